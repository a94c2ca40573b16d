/*
 * Draws an image flipped left to right onto a display image: both entry points pass through one
 * helper, which locks the destination, takes the source's native words, checks bounds and then
 * runs the alpha or the additive loops.
 */
#include "display/DDInterface.h"
#include "surface/SurfaceBlit.h"

namespace Fenwix
{

namespace
{
// The mirrored draws walk the destination right to left; every source, whatever
// its alpha, colour or own surface, goes through the run-length loops.
void MirroredBlit(DDImage& theDest, Image* theImage, int theX, int theY, const TRect<int>& theSrcRect,
				  const Color& theColor, bool isAdditive)
{
	// Set ahead of the checks, so the image counts as drawn even when the blit then stops early.
	theImage->mDrawn = true;
	if (dynamic_cast<MemoryImage*>(theImage) == nullptr)
		return;
	SurfaceLock aLock(theDest, false);
	const SurfaceTarget* aTarget = aLock.Target();
	if (aTarget == nullptr)
		return;
	SourceView aSource = TakeNativeWords(theImage, theDest.mDDInterface);
	// Comes before the run tables are requested, so a refused blit never asks the image for them.
	if (!CanBlit(*aTarget, aSource, theX, theY, theSrcRect))
		return;
	BlitArgs anArgs{aTarget, aSource, nullptr, theX, theY, theSrcRect, WeightedColor(theColor)};
	if (isAdditive)
	{
		anArgs.mRuns = aSource.mImage->GetRLAdditiveData(theDest.mDDInterface);
		SurfaceAdditiveBlend(anArgs, BlitDirection::kMirrored);
		return;
	}
	anArgs.mRuns = aSource.mImage->GetRLAlphaData();
	SurfaceAlphaBlend(anArgs, BlitDirection::kMirrored);
}
} // namespace

void DDImage::NormalBltMirror(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect, const Color& theColor)
{
	MirroredBlit(*this, theImage, theX, theY, theSrcRect, theColor, false);
}

void DDImage::AdditiveBltMirror(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect,
								const Color& theColor)
{
	MirroredBlit(*this, theImage, theX, theY, theSrcRect, theColor, true);
}

} // namespace Fenwix
