#ifndef FENWIX_SURFACE_SURFACEBLIT_H
#define FENWIX_SURFACE_SURFACEBLIT_H

// The run-length blit families onto a locked surface: the alpha blend, the
// plain copy and the additive blend, forward or mirrored. Internal to surface/.

#include "surface/SurfaceDraw.h"

namespace Fenwix
{

// One blit: theSrcRect of the source drawn with its top-left (or, mirrored,
// top-right) pixel at (mX, mY). The rectangles are inside the source and the
// surface.
struct BlitArgs
{
	const SurfaceTarget* mTarget;
	SourceView mSource;
	const uint8_t* mRuns;
	int mX;
	int mY;
	TRect<int> mSrcRect;
	WeightedColor mColor;
};

void SurfaceAlphaBlend(const BlitArgs& theArgs, BlitDirection theDirection);
void SurfaceAdditiveBlend(const BlitArgs& theArgs, BlitDirection theDirection);
void SurfacePlainCopy(const BlitArgs& theArgs);

// The common checks of the four blits: the source has words to read and both
// rectangles lie in their images; false when the blit must draw nothing.
bool CanBlit(const SurfaceTarget& theTarget, const SourceView& theSource, int theX, int theY,
			 const TRect<int>& theSrcRect);

} // namespace Fenwix

#endif
