#ifndef FENWIX_SURFACE_SURFACEDRAW_H
#define FENWIX_SURFACE_SURFACEDRAW_H

// The surface drawers as the display image calls them, each on a surface it has
// locked and described (DescribeSurface): blits, lines, rotated and stretched
// draws in the display's own pixel layout.

#include "surface/SurfaceFormat.h"

#include <cstddef>

namespace Fenwix
{

enum class SurfaceBlend
{
	kAlpha,
	kCopy,
	kAdditive
};

enum class BlitDirection
{
	kForward,
	kMirrored
};

// Draws theSrcRect of theImage with its top-left (mirrored: top-right) pixel at
// (theX, theY), through the source's run tables; nothing unless the source has
// native words for theDisplay and both rectangles lie inside their images.
void BlitOntoSurface(const SurfaceTarget& theTarget, Image* theImage, NativeDisplay* theDisplay, int theX, int theY,
					 const TRect<int>& theSrcRect, const Color& theColor, SurfaceBlend theBlend,
					 BlitDirection theDirection);

// A one-pixel line and an anti-aliased one in normal mode; ends outside the
// surface draw nothing.
void DrawLineOntoSurface(const SurfaceTarget& theTarget, double theStartX, double theStartY, double theEndX,
						 double theEndY, const Color& theColor);
void DrawLineAAOntoSurface(const SurfaceTarget& theTarget, double theStartX, double theStartY, double theEndX,
						   double theEndY, const Color& theColor);

// Source colours as 0xAARRGGBB, counted from the source rectangle's top-left
// pixel.
struct RotateArgbReader
{
	const uint32_t* mOrigin;
	uint32_t operator[](ptrdiff_t i) const { return mOrigin[i]; }
};

struct RotatePaletteReader
{
	const uint32_t* mTable;
	const uint8_t* mOrigin;
	uint32_t operator[](ptrdiff_t i) const { return mTable[mOrigin[i]]; }
};

// The pixels a rotated draw reads: a palette source by its index bytes even
// when it also has 32-bit pixels.
struct RotateSource
{
	RotateArgbReader mArgb;
	RotatePaletteReader mPalette;
	bool mIsPalette;
};

// A rotated draw: the destination rectangle the clip helper gave, the position
// and centre it used, the angle and the source rectangle's size within a source
// theStride pixels wide.
struct SurfaceRotation
{
	TRect<double> mDestRect;
	float mX;
	float mY;
	float mCenterX;
	float mCenterY;
	double mRot;
	int mSrcWidth;
	int mSrcHeight;
	ptrdiff_t mStride;
};

bool IsDrawableRotation(float theX, float theY, const TRect<int>& theSrcRect, double theRot, float theCenterX,
						float theCenterY);
// Commits the source and takes the pixels of theSrcRect; false when the
// rectangle is not inside the source or it has no pixels. Done before the
// destination is locked.
bool PrepareRotateSource(MemoryImage& theSource, const TRect<int>& theSrcRect, RotateSource* theOut);
// Draws with the bilinear footprint, white, tinted or (any mode but normal)
// additive.
void RotateOntoSurface(const SurfaceTarget& theTarget, const RotateSource& theSource,
					   const SurfaceRotation& theRotation, const Color& theColor, int theDrawMode);

// The nearest-pixel stretch of theSrc onto theDestRect, mirrored or not, in
// normal mode; nothing unless the destination rectangle is on the surface and
// the source has native words covering theSrc.
void StretchOntoSurface(const SurfaceTarget& theTarget, Image* theImage, NativeDisplay* theDisplay,
						const TRect<int>& theDestRect, const TRect<double>& theSrc, const Color& theColor,
						bool isMirrored);

// The filtered stretch of theSrc onto theDestRect (both clipped), drawn a row at a time as the
// blit draws a picture of the filtered pixels over transparency: with theColor, alpha-blended
// (SurfaceBlend::kAlpha) or added (kAdditive). Nothing unless the destination rectangle is on a
// surface whose words carry alpha.
void FilteredStretchOntoSurface(const SurfaceTarget& theTarget, Image* theImage, NativeDisplay* theDisplay,
								const TRect<int>& theDestRect, const TRect<double>& theSrc, const Color& theColor,
								SurfaceBlend theBlend);

} // namespace Fenwix

#endif
