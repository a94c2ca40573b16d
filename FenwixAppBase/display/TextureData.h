#ifndef FENWIX_DISPLAY_TEXTUREDATA_H
#define FENWIX_DISPLAY_TEXTUREDATA_H

#include "core/Color.h"
#include "core/Rect.h"

#include <SDL_opengl.h>
#include <cmath>
#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace Fenwix
{

class FenwixMatrix3;
class MemoryImage;
struct TriVertex;

enum PixelFormat
{
	PixelFormat_Unknown = 0,
	PixelFormat_A8R8G8B8 = 1,
	PixelFormat_A4R4G4B4 = 2,
	PixelFormat_R5G6B5 = 4,
	PixelFormat_Palette8 = 8
};

// One OpenGL texture of an image.
struct TextureDataPiece
{
	GLuint mTexture = 0;
	int mWidth = 0;
	int mHeight = 0;
};

// An image's OpenGL textures: the picture cut into 64x64 pieces, row by row, made at its first
// draw on the OpenGL screen and refilled when its pixels change.
class TextureData
{
public:
	std::vector<TextureDataPiece> mTextures;
	int mWidth;
	int mHeight;
	int mTexVecWidth;
	int mTexVecHeight;
	int mTexPieceWidth;
	int mTexPieceHeight;
	int mBitsChangedCount;
	int mTexMemSize;
	float mMaxTotalU;
	float mMaxTotalV;
	PixelFormat mPixelFormat;
	uint32_t mImageFlags;

public:
	TextureData();
	TextureData(const TextureData&) = delete;
	TextureData& operator=(const TextureData&) = delete;
	~TextureData();

	void ReleaseTextures();
	void CreateTextureDimensions(MemoryImage* theImage);
	void CreateTextures(MemoryImage* theImage);
	void CheckCreateTextures(MemoryImage* theImage);
	// Reads the pieces back into theBits (the image's size, ARGB); false when GL reports an error.
	bool ReadPixels(uint32_t* theBits) const;

	GLuint GetTexture(int x, int y, int& width, int& height, float& u1, float& v1, float& u2, float& v2);
	GLuint GetTextureF(float x, float y, float& width, float& height, float& u1, float& v1, float& u2, float& v2);
	void Blt(float theX, float theY, const TRect<int>& theSrcRect, const Color& theColor);
	void BltTransformed(const FenwixMatrix3& theTrans, const TRect<int>& theSrcRect, const Color& theColor,
						const TRect<int>* theClipRect, float theX, float theY, bool center);
	void BltTriangles(const TriVertex theVertices[][3], int theNumTriangles, unsigned int theColor, float tx,
					  float ty);

private:
	// The size of the picture the pieces were cut for.
	int PictureWidth() const { return static_cast<int>(std::lround(mMaxTotalU * mTexPieceWidth)); }
	int PictureHeight() const { return static_cast<int>(std::lround(mMaxTotalV * mTexPieceHeight)); }
	bool FillPiece(MemoryImage* theImage, TextureDataPiece& thePiece, int theX, int theY, bool isNew);
	void BltTriangleOverPieces(const TriVertex* theTriangle, unsigned int theColor, float tx, float ty);
};

// The filtering of the textured draw under way, set by the renderer before it hands over.
extern bool gTextureLinearFilter;

void GetBestTextureDimensions(int& theWidth, int& theHeight, bool isEdge, bool usePow2, unsigned int theImageFlags);
int GetClosestPowerOf2Above(int n);
bool IsPowerOf2(int n);
// A 32-bit surface whose bytes in memory are red, green, blue, alpha; cleared to zero.
SDL_Surface* CreateTextureSurface(int w, int h);
void CopyImageToSurface(MemoryImage* theImage, SDL_Surface* surface, int offx, int offy, int texWidth,
						int texHeight);
void CopyImageToSurface8888(void* theDest, uint32_t theDestPitch, SDL_Surface* surf, MemoryImage* theImage,
							int offx, int offy, int theWidth, int theHeight, bool rightPad);
GLuint CreateTexture(SDL_Surface* surface);
void SetLinearFilter(bool linearFilter);

} // namespace Fenwix

#endif
