#include "images/TexturedShape.h"

#include "images/MemoryImage.h"

namespace Fenwix
{

// The draw mode is not used: additive and normal draws look the same on this path.
void SWHelper::SWDrawShape(XYZStruct* theVerts, int theNumVerts, MemoryImage* theImage, const Color& theColor,
						   int theDrawMode, const TRect<int>& theClipRect, void* theSurface, int thePitch,
						   int thePixelFormat, bool blend, bool vertexColor)
{
	SWTexture aTexture = {};
	if (theImage != nullptr)
	{
		theImage->CommitBits();
		aTexture = {theImage->GetBits(), theImage->mWidth, theImage->mHeight,
					theImage->mHasAlpha || theImage->mHasTrans};
	}
	SWDrawShapeTexels(theVerts, theNumVerts, theImage != nullptr ? &aTexture : nullptr, theColor, theClipRect,
					  theSurface, thePitch, thePixelFormat, blend, vertexColor);
}

} // namespace Fenwix
