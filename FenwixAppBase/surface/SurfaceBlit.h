#ifndef FENWIX_SURFACE_SURFACEBLIT_H
#define FENWIX_SURFACE_SURFACEBLIT_H

// The run-length blit families onto a locked surface: the alpha blend, the
// plain copy and the additive blend, forward or mirrored. Internal to surface/.

#include "surface/SurfaceDraw.h"

#include <vector>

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

// Draws one row of native words, given as a one-row source (RowBuffers::Row), with the runs
// found into theRuns (room for the row's width).
void BlitWordRow(const BlitArgs& theRow, uint8_t* theRuns, SurfaceBlend theBlend, BlitDirection theDirection);

// The buffers of a draw that makes its native words a row at a time, sized once per draw.
struct RowBuffers
{
	std::vector<uint32_t> mWords;
	std::vector<uint8_t> mRuns;

	explicit RowBuffers(int theWidth);
	// theArgs with mWords as its source, drawn as destination row theY.
	BlitArgs Row(const BlitArgs& theArgs, int theY);
};

// The common checks of the four blits: the source has words to read and both
// rectangles lie in their images; false when the blit must draw nothing.
bool CanBlit(const SurfaceTarget& theTarget, const SourceView& theSource, int theX, int theY,
			 const TRect<int>& theSrcRect);

} // namespace Fenwix

#endif
