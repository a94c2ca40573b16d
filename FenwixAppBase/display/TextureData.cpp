/*
 * Cuts a memory image into a grid of OpenGL textures, keeps them in step with the image, and finds
 * the texture and coordinates for a position in it. CheckCreateTextures compares size, flags and
 * change count with the last upload; on a difference CreateTextures refills the pieces through
 * staging surfaces in GL byte order. GetTexture and GetTextureF clip a request to one piece, so a
 * larger area takes several calls. ReadPixels goes the other way and rebuilds the image's pixels
 * from the textures. The texture work needs a current GL context.
 */
#include "display/TextureData.h"

#include "display/D3DInterface.h"
#include "images/MemoryImage.h"

#include <SDL.h>
#include <algorithm>
#include <cstring>
#include <vector>

namespace Fenwix
{

bool gTextureLinearFilter = false;

// Pieces are 64 by 64 whatever the image size or flags. As this is a power of two, CreateTexture
// adds no margin to a piece.
void GetBestTextureDimensions(int& theWidth, int& theHeight, bool isEdge, bool usePow2, unsigned int theImageFlags)
{
	theWidth = 64;
	theHeight = 64;
}

// Gives the smallest power of two not below n: 64 stays 64, 65 becomes 128, and zero or less gives
// 1. Stopping at 1 << 30 keeps the shift from overflowing.
int GetClosestPowerOf2Above(int n)
{
	int aPower = 1;
	while (aPower < n && aPower < (1 << 30))
		aPower <<= 1;
	return aPower;
}

// Clearing the lowest set bit of a power of two leaves nothing: 64 & 63 is 0. Zero would pass that
// test too, hence the check for n > 0.
bool IsPowerOf2(int n)
{
	return n > 0 && (n & (n - 1)) == 0;
}

// GL reads GL_RGBA / GL_UNSIGNED_BYTE texels as the bytes red, green, blue, alpha in memory; the
// masks that give that order depend on the machine's byte order.
SDL_Surface* CreateTextureSurface(int w, int h)
{
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
	const Uint32 aRed = 0xFF000000, aGreen = 0x00FF0000, aBlue = 0x0000FF00, anAlpha = 0x000000FF;
#else
	const Uint32 aRed = 0x000000FF, aGreen = 0x0000FF00, aBlue = 0x00FF0000, anAlpha = 0xFF000000;
#endif
	SDL_Surface* aSurface = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, aRed, aGreen, aBlue, anAlpha);
	// Texels that no image pixel covers stay transparent black. The size uses the pitch because
	// rows may be padded.
	if (aSurface != nullptr && aSurface->pixels != nullptr)
		memset(aSurface->pixels, 0, static_cast<size_t>(aSurface->pitch) * static_cast<size_t>(h));
	return aSurface;
}

// Fits an 8-bit level into a channel by dropping the low bits it has no room for. In a 5-6-5 red
// channel, 0xFF loses 3 bits to become 31 and moves up 11 to 0xF800. A zero mask gives 0.
static uint32_t MapChannel(uint32_t theValue, Uint8 theLoss, Uint8 theShift, Uint32 theMask)
{
	return ((theValue >> theLoss) << theShift) & theMask;
}

// Converts pixels held as 0xAARRGGBB to the surface's layout. The source rectangle must lie inside
// the image, since nothing is clipped here; CopyImageToSurface does that beforehand.
void CopyImageToSurface8888(void* theDest, uint32_t theDestPitch, SDL_Surface* surf, MemoryImage* theImage,
							int offx, int offy, int theWidth, int theHeight, bool rightPad)
{
	const SDL_PixelFormat* f = surf->format;
	// An image with a colour table is read through its indices, so its full-colour bits are not
	// requested.
	const uint32_t* aBits = theImage->mColorTable == nullptr ? theImage->GetBits() : nullptr;
	if (aBits == nullptr && theImage->mColorTable == nullptr)
		return;
	for (int aRow = 0; aRow < theHeight; aRow++)
	{
		uint32_t* aDest = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(theDest) +
													  static_cast<size_t>(aRow) * theDestPitch);
		size_t aSource = static_cast<size_t>(offy + aRow) * theImage->mWidth + offx;
		for (int x = 0; x < theWidth; x++)
		{
			uint32_t c = aBits != nullptr ? aBits[aSource + x]
										  : theImage->mColorTable[theImage->mColorIndices[aSource + x]];
			aDest[x] = MapChannel((c >> 16) & 0xFF, f->Rloss, f->Rshift, f->Rmask) |
					   MapChannel((c >> 8) & 0xFF, f->Gloss, f->Gshift, f->Gmask) |
					   MapChannel(c & 0xFF, f->Bloss, f->Bshift, f->Bmask) |
					   MapChannel(c >> 24, f->Aloss, f->Ashift, f->Amask);
		}
		// Repeats the last pixel one column further, so linear filtering at the image's edge
		// blends with the same colour and not with transparent black. The destination row needs
		// room for theWidth + 1 pixels.
		if (rightPad)
			aDest[theWidth] = aDest[theWidth - 1];
	}
}

void CopyImageToSurface(MemoryImage* theImage, SDL_Surface* surface, int offx, int offy, int texWidth,
						int texHeight)
{
	// The last piece of a row may be only partly covered. For an image 100 wide and offx 64,
	// min(64, 36) leaves 36 columns, and column 36 then repeats column 35.
	int aWidth = std::min(texWidth, theImage->mWidth - offx);
	int aHeight = std::min(texHeight, theImage->mHeight - offy);
	bool rightPad = aWidth < texWidth;
	bool bottomPad = aHeight < texHeight;
	if (aWidth <= 0 || aHeight <= 0)
		return;
	CopyImageToSurface8888(surface->pixels, surface->pitch, surface, theImage, offx, offy, aWidth, aHeight,
						   rightPad);
	// Copying a whole finished row downwards also carries its padded right pixel, which fills the
	// corner.
	if (bottomPad)
	{
		uint8_t* aPixels = static_cast<uint8_t*>(surface->pixels);
		memcpy(aPixels + static_cast<size_t>(aHeight) * surface->pitch,
			   aPixels + static_cast<size_t>(aHeight - 1) * surface->pitch, surface->pitch);
	}
}

// The staging copy goes row by row, so alpha is copied whatever the surfaces' blending flags say.
GLuint CreateTexture(SDL_Surface* surface)
{
	// The surface must have 4 bytes per pixel in the staging surface's channel order, because the
	// rows are copied raw. The result is 0 when no texture could be made.
	int aWidth = GetClosestPowerOf2Above(surface->w);
	int aHeight = GetClosestPowerOf2Above(surface->h);
	SDL_Surface* aStaging = CreateTextureSurface(aWidth, aHeight);
	if (aStaging == nullptr)
		return 0;
	for (int y = 0; y < surface->h; y++)
		memcpy(static_cast<uint8_t*>(aStaging->pixels) + static_cast<size_t>(y) * aStaging->pitch,
			   static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
			   static_cast<size_t>(surface->w) * 4);
	GLuint aTexture = 0;
	glGenTextures(1, &aTexture);
	glBindTexture(GL_TEXTURE_2D, aTexture);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
	// Clamping keeps filtering at one border from picking up texels of the opposite border.
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
	// GL counts row length in texels, hence the pitch divided by 4. It is set back to 0 after the
	// upload because the setting is global and would skew later uploads.
	glPixelStorei(GL_UNPACK_ROW_LENGTH, aStaging->pitch / 4);
	glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, aWidth, aHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, aStaging->pixels);
	glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
	SDL_FreeSurface(aStaging);
	return aTexture;
}

// Changes only the texture bound at the time of the call, as these parameters belong to the
// texture.
void SetLinearFilter(bool linearFilter)
{
	GLint aFilter = linearFilter ? GL_LINEAR : GL_NEAREST;
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, aFilter);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, aFilter);
}

TextureData::TextureData()
	: mWidth(0), mHeight(0), mTexVecWidth(0), mTexVecHeight(0), mTexPieceWidth(64), mTexPieceHeight(64),
	  mBitsChangedCount(0), mTexMemSize(0), mMaxTotalU(0), mMaxTotalV(0), mPixelFormat(PixelFormat_Unknown),
	  mImageFlags(0)
{
}

TextureData::~TextureData()
{
	ReleaseTextures();
}

void TextureData::ReleaseTextures()
{
	for (TextureDataPiece& aPiece : mTextures)
	{
		// A piece can still be without a texture when CreateTextures stopped early.
		if (aPiece.mTexture != 0)
			glDeleteTextures(1, &aPiece.mTexture);
	}
	mTextures.clear();
	mTexMemSize = 0;
}

void TextureData::CreateTextureDimensions(MemoryImage* theImage)
{
	int aWidth = theImage->mWidth;
	int aHeight = theImage->mHeight;
	GetBestTextureDimensions(mTexPieceWidth, mTexPieceHeight, false, true, mImageFlags);
	// Rounds up so that a partly filled piece is counted: a width of 100 gives (100 + 63) / 64 = 2
	// columns, while mMaxTotalU becomes 100 / 64 = 1.5625, the image's extent in pieces.
	mTexVecWidth = (aWidth + mTexPieceWidth - 1) / mTexPieceWidth;
	mTexVecHeight = (aHeight + mTexPieceHeight - 1) / mTexPieceHeight;
	TextureDataPiece aPiece;
	aPiece.mWidth = mTexPieceWidth;
	aPiece.mHeight = mTexPieceHeight;
	mTextures.assign(static_cast<size_t>(mTexVecWidth) * static_cast<size_t>(mTexVecHeight), aPiece);
	mMaxTotalU = static_cast<float>(aWidth) / mTexPieceWidth;
	mMaxTotalV = static_cast<float>(aHeight) / mTexPieceHeight;
}

// A new piece gets its own texture and adds its bytes to the total, 64 * 64 * 4 = 16384. An
// existing one keeps its texture and has its texels overwritten, which leaves the total alone.
bool TextureData::FillPiece(MemoryImage* theImage, TextureDataPiece& thePiece, int theX, int theY, bool isNew)
{
	SDL_Surface* aStaging = CreateTextureSurface(thePiece.mWidth, thePiece.mHeight);
	if (aStaging == nullptr)
		return false;
	CopyImageToSurface(theImage, aStaging, theX, theY, thePiece.mWidth, thePiece.mHeight);
	bool isMade = true;
	if (isNew)
	{
		thePiece.mTexture = CreateTexture(aStaging);
		isMade = thePiece.mTexture != 0;
		if (isMade)
			mTexMemSize += thePiece.mWidth * thePiece.mHeight * 4;
	}
	else
	{
		glBindTexture(GL_TEXTURE_2D, thePiece.mTexture);
		glPixelStorei(GL_UNPACK_ROW_LENGTH, aStaging->pitch / 4);
		glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, thePiece.mWidth, thePiece.mHeight, GL_RGBA, GL_UNSIGNED_BYTE,
						aStaging->pixels);
		glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
	}
	SDL_FreeSurface(aStaging);
	return isMade;
}

void TextureData::CreateTextures(MemoryImage* theImage)
{
	theImage->DeleteSWBuffers();
	theImage->CommitBits();
	bool isNew = theImage->mWidth != mWidth || theImage->mHeight != mHeight || theImage->mD3DFlags != mImageFlags;
	if (isNew)
	{
		// The old textures must go first, because CreateTextureDimensions overwrites the list that
		// holds their names.
		ReleaseTextures();
		mImageFlags = theImage->mD3DFlags;
		CreateTextureDimensions(theImage);
	}
	// Pieces are visited row by row, which matches the aCol + aRow * mTexVecWidth index used by
	// the lookups.
	int aPieceIndex = 0;
	for (int y = 0; y < theImage->mHeight; y += mTexPieceHeight)
	{
		for (int x = 0; x < theImage->mWidth; x += mTexPieceWidth)
		{
			if (!FillPiece(theImage, mTextures[aPieceIndex++], x, y, isNew))
				return;
		}
	}
	// Recorded only after the last piece succeeds, so after a failure an image of a new size still
	// counts as changed.
	mWidth = theImage->mWidth;
	mHeight = theImage->mHeight;
	mBitsChangedCount = theImage->mBitsChangedCount;
}

void TextureData::CheckCreateTextures(MemoryImage* theImage)
{
	if (theImage->mWidth == mWidth && theImage->mHeight == mHeight &&
		theImage->mBitsChangedCount == mBitsChangedCount && theImage->mD3DFlags == mImageFlags)
		return;
	CreateTextures(theImage);
}

// theBits must have room for mWidth * mHeight pixels. A false result may leave it partly written.
bool TextureData::ReadPixels(uint32_t* theBits) const
{
	// Errors left over from earlier GL calls are drained, so the check at the end speaks for this
	// readback alone.
	while (glGetError() != GL_NO_ERROR)
	{
	}
	std::vector<uint8_t> aTexels(static_cast<size_t>(mTexPieceWidth) * mTexPieceHeight * 4);
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	for (int aRow = 0; aRow < mTexVecHeight; aRow++)
	{
		for (int aCol = 0; aCol < mTexVecWidth; aCol++)
		{
			const TextureDataPiece& aPiece = mTextures[aCol + aRow * mTexVecWidth];
			if (aPiece.mTexture == 0)
				return false;
			glBindTexture(GL_TEXTURE_2D, aPiece.mTexture);
			glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, aTexels.data());
			// Edge pieces give back only the part the image covers, which leaves out the padding.
			int aWidth = std::min(mTexPieceWidth, mWidth - aCol * mTexPieceWidth);
			int aHeight = std::min(mTexPieceHeight, mHeight - aRow * mTexPieceHeight);
			for (int y = 0; y < aHeight; y++)
			{
				for (int x = 0; x < aWidth; x++)
				{
					const uint8_t* t = &aTexels[(static_cast<size_t>(y) * mTexPieceWidth + x) * 4];
					size_t anIndex = static_cast<size_t>(aRow * mTexPieceHeight + y) * mWidth + aCol * mTexPieceWidth + x;
					// Bytes 0x10, 0x20, 0x30, 0xFF in memory become the pixel 0xFF102030.
					theBits[anIndex] = (uint32_t(t[3]) << 24) | (uint32_t(t[0]) << 16) | (uint32_t(t[1]) << 8) | t[2];
				}
			}
		}
	}
	return glGetError() == GL_NO_ERROR;
}

GLuint TextureData::GetTexture(int x, int y, int& width, int& height, float& u1, float& v1, float& u2, float& v2)
{
	int aCol = x / mTexPieceWidth;
	int aRow = y / mTexPieceHeight;
	const TextureDataPiece& aPiece = mTextures[aCol + aRow * mTexVecWidth];
	int aLeft = x % mTexPieceWidth;
	int aTop = y % mTexPieceHeight;
	int aRight = std::min(aLeft + width, aPiece.mWidth);
	int aBottom = std::min(aTop + height, aPiece.mHeight);
	width = aRight - aLeft;
	height = aBottom - aTop;
	u1 = static_cast<float>(aLeft) / aPiece.mWidth;
	v1 = static_cast<float>(aTop) / aPiece.mHeight;
	u2 = static_cast<float>(aRight) / aPiece.mWidth;
	v2 = static_cast<float>(aBottom) / aPiece.mHeight;
	return aPiece.mTexture;
}

// The same lookup for fractional positions: x = 70.5 falls in column 1 at 6.5, so u1 is 0.1015625.
// The cast truncates towards zero, so positions must not be negative.
GLuint TextureData::GetTextureF(float x, float y, float& width, float& height, float& u1, float& v1, float& u2,
								float& v2)
{
	int aCol = static_cast<int>(x / mTexPieceWidth);
	int aRow = static_cast<int>(y / mTexPieceHeight);
	const TextureDataPiece& aPiece = mTextures[aCol + aRow * mTexVecWidth];
	float aLeft = x - aCol * mTexPieceWidth;
	float aTop = y - aRow * mTexPieceHeight;
	float aRight = std::min(aLeft + width, static_cast<float>(aPiece.mWidth));
	float aBottom = std::min(aTop + height, static_cast<float>(aPiece.mHeight));
	width = aRight - aLeft;
	height = aBottom - aTop;
	u1 = aLeft / aPiece.mWidth;
	v1 = aTop / aPiece.mHeight;
	u2 = aRight / aPiece.mWidth;
	v2 = aBottom / aPiece.mHeight;
	return aPiece.mTexture;
}

} // namespace Fenwix
