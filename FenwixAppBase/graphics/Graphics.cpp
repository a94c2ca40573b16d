// The drawing context's state, stack, clipping, rectangles and lines.

#include "graphics/Graphics.h"

#include "display/DDImage.h"

#include "graphics/GraphicsHelpers.h"

#include <cstdio>
#include <utility>

namespace Fenwix
{

// Turns rectangle and line requests into calls on the destination image, using a state that
// callers set beforehand. Shape calls add the translation, cut the result to mClipRect and pass it
// on, in most cases with mColor and mDrawMode. The clip is held in destination pixels, so a later
// Translate does not move it. PushState and PopState must be paired; they save and restore the
// whole state, destination, font and clip included. The scale is stored here, but the rectangles
// and lines do not apply it.
Image GraphicsState::mStaticImage;
const TPoint<int>* Graphics::mPFPoints = nullptr;

bool ReportGraphicsFault(unsigned theLine, const char* theExpression)
{
	std::fprintf(stderr, "%s:%u: failed assertion `%s'\n", "FenwixAppBase/Graphics", theLine, theExpression);
	return false;
}

bool IsOpenGLScreen(const Image* theImage)
{
	return DDImage::Check3D(const_cast<Image*>(theImage));
}

GraphicsState::GraphicsState()
{
}

void GraphicsState::CopyStateFrom(const GraphicsState* theState)
{
	*this = *theState;
}

// mDestImage must be set before ClearClipRect, which reads its size. mIs3D is worked out once here
// and afterwards changes only when a state is copied in.
Graphics::Graphics(Image* theDestImage)
	: mPFActiveEdgeList(nullptr), mPFNumActiveEdges(0), mPFNumVertices(0)
{
	mTransX = 0;
	mTransY = 0;
	mScaleX = 1;
	mScaleY = 1;
	mScaleOrigX = 0;
	mScaleOrigY = 0;
	mFont = nullptr;
	mDrawMode = DRAWMODE_NORMAL;
	mColorizeImages = false;
	mFastStretch = false;
	mWriteColoredString = true;
	mLinearBlend = false;
	mDestImage = theDestImage != nullptr ? theDestImage : &mStaticImage;
	mIs3D = theDestImage != nullptr && IsOpenGLScreen(theDestImage);
	ClearClipRect();
}

// Only the state is copied: the new context starts with an empty state stack and no polygon fill
// in progress, so it cannot pop states pushed on the original.
Graphics::Graphics(const Graphics& theGraphics)
	: GraphicsState(), mPFActiveEdgeList(nullptr), mPFNumActiveEdges(0), mPFNumVertices(0)
{
	CopyStateFrom(&theGraphics);
}

Graphics::~Graphics()
{
}

Graphics* Graphics::Create()
{
	return new Graphics(*this);
}

void Graphics::PushState()
{
	// Stores just the GraphicsState part of this object, so the stack does not contain itself.
	mStateStack.push_back(*this);
}

void Graphics::PopState()
{
	if (!GRAPHICS_CHECK(mStateStack.size() > 0))
		return;
	// The copy has to come before pop_back, which destroys the saved entry. With an empty stack
	// the call is reported and the current state stays.
	CopyStateFrom(&mStateStack.back());
	mStateStack.pop_back();
}

Font* Graphics::GetFont()
{
	return mFont;
}

void Graphics::SetFont(Font* theFont)
{
	mFont = theFont;
}

void Graphics::SetColor(const Color& theColor)
{
	mColor = theColor;
}

const Color& Graphics::GetColor()
{
	return mColor;
}

void Graphics::SetDrawMode(int)
{
	mDrawMode = DRAWMODE_NORMAL;
}

int Graphics::GetDrawMode()
{
	return mDrawMode;
}

void Graphics::SetColorizeImages(bool colorizeImages)
{
	mColorizeImages = colorizeImages;
}

bool Graphics::GetColorizeImages()
{
	return mColorizeImages;
}

void Graphics::SetFastStretch(bool fastStretch)
{
	mFastStretch = fastStretch;
}

bool Graphics::GetFastStretch()
{
	return mFastStretch;
}

void Graphics::SetLinearBlend(bool linear)
{
	mLinearBlend = linear;
}

bool Graphics::GetLinearBlend()
{
	return mLinearBlend;
}

bool Graphics::Is3D()
{
	return mIs3D;
}

// Adds to the current translation instead of replacing it: 10 and then 5 give 15.
void Graphics::Translate(int theTransX, int theTransY)
{
	mTransX += static_cast<float>(theTransX);
	mTransY += static_cast<float>(theTransY);
}

void Graphics::TranslateF(float theTransX, float theTransY)
{
	mTransX += theTransX;
	mTransY += theTransY;
}

// Replaces the earlier factors. The origin is fixed with the translation of this moment: with
// mTransX 100 and theOrigX 20 it stays at 120, even if Translate is called later.
void Graphics::SetScale(float theScaleX, float theScaleY, float theOrigX, float theOrigY)
{
	mScaleX = theScaleX;
	mScaleY = theScaleY;
	mScaleOrigX = mTransX + theOrigX;
	mScaleOrigY = mTransY + theOrigY;
}

TRect<int> Graphics::TranslatedRect(int theX, int theY, int theWidth, int theHeight) const
{
	// The sum is truncated toward zero, not the translation alone: -3 with a translation of 1.5
	// gives -1.5 and so -1. The size is passed through unchanged.
	return TRect<int>(TruncToInt(static_cast<float>(theX) + mTransX), TruncToInt(static_cast<float>(theY) + mTransY),
					  theWidth, theHeight);
}

void Graphics::ClearClipRect()
{
	mClipRect = TRect<int>(0, 0, mDestImage->GetWidth(), mDestImage->GetHeight());
}

void Graphics::SetClipRect(int theX, int theY, int theWidth, int theHeight)
{
	// Starts from the whole destination, not from the current clip, so it can widen a narrowed
	// clip but cannot reach outside the image.
	const TRect<int> aDestRect(0, 0, mDestImage->GetWidth(), mDestImage->GetHeight());
	mClipRect = aDestRect.Intersection(TranslatedRect(theX, theY, theWidth, theHeight));
}

void Graphics::SetClipRect(const TRect<int>& theRect)
{
	SetClipRect(theRect.mX, theRect.mY, theRect.mWidth, theRect.mHeight);
}

void Graphics::ClipRect(int theX, int theY, int theWidth, int theHeight)
{
	// Can only narrow the clip. To get the former area back, callers use PushState and PopState
	// around it or set a new clip.
	mClipRect = mClipRect.Intersection(TranslatedRect(theX, theY, theWidth, theHeight));
}

void Graphics::ClipRect(const TRect<int>& theRect)
{
	ClipRect(theRect.mX, theRect.mY, theRect.mWidth, theRect.mHeight);
}

void Graphics::FillRect(int theX, int theY, int theWidth, int theHeight)
{
	if (mColor.mAlpha == 0)
		return;
	mDestImage->FillRect(TranslatedRect(theX, theY, theWidth, theHeight).Intersection(mClipRect), mColor, mDrawMode);
}

void Graphics::FillRect(const TRect<int>& theRect)
{
	FillRect(theRect.mX, theRect.mY, theRect.mWidth, theRect.mHeight);
}

void Graphics::DrawRect(int theX, int theY, int theWidth, int theHeight)
{
	if (mColor.mAlpha == 0)
		return;
	const TRect<int> anOutline = TranslatedRect(theX, theY, theWidth, theHeight);
	// The outline covers one pixel more than the given size: width 10 touches columns 0 to 10. If
	// this larger rectangle equals its intersection with the clip, nothing is cut off and one call
	// draws it all.
	const TRect<int> aFullRect(anOutline.mX, anOutline.mY, theWidth + 1, theHeight + 1);
	if (aFullRect == aFullRect.Intersection(mClipRect))
	{
		mDestImage->DrawRect(anOutline, mColor, mDrawMode);
		return;
	}
	// Partly clipped outlines become four fills, each clipped by FillRect. FillRect adds the
	// translation itself, so the caller's coordinates are used here. The sides start one row down
	// and are one shorter, so that a translucent colour is not laid twice on the corners.
	FillRect(theX, theY, theWidth + 1, 1);
	FillRect(theX, theY + theHeight, theWidth + 1, 1);
	FillRect(theX, theY + 1, 1, theHeight - 1);
	FillRect(theX + theWidth, theY + 1, 1, theHeight - 1);
}

void Graphics::DrawRect(const TRect<int>& theRect)
{
	DrawRect(theRect.mX, theRect.mY, theRect.mWidth, theRect.mHeight);
}

void Graphics::ClearRect(int theX, int theY, int theWidth, int theHeight)
{
	mDestImage->ClearRect(TranslatedRect(theX, theY, theWidth, theHeight).Intersection(mClipRect));
}

void Graphics::ClearRect(const TRect<int>& theRect)
{
	ClearRect(theRect.mX, theRect.mY, theRect.mWidth, theRect.mHeight);
}

// The end points keep the fraction of the translation; false when nothing is left inside the clip.
bool Graphics::ClipLine(int theStartX, int theStartY, int theEndX, int theEndY, double* thePoints)
{
	thePoints[0] = static_cast<float>(theStartX) + mTransX;
	thePoints[1] = static_cast<float>(theStartY) + mTransY;
	thePoints[2] = static_cast<float>(theEndX) + mTransX;
	thePoints[3] = static_cast<float>(theEndY) + mTransY;
	return DrawLineClipHelper(&thePoints[0], &thePoints[1], &thePoints[2], &thePoints[3]);
}

void Graphics::DrawLine(int theStartX, int theStartY, int theEndX, int theEndY)
{
	double p[4];
	if (ClipLine(theStartX, theStartY, theEndX, theEndY, p))
		mDestImage->DrawLine(p[0], p[1], p[2], p[3], mColor, mDrawMode);
}

void Graphics::DrawLineAA(int theStartX, int theStartY, int theEndX, int theEndY)
{
	double p[4];
	if (ClipLine(theStartX, theStartY, theEndX, theEndY, p))
		mDestImage->DrawLineAA(p[0], p[1], p[2], p[3], mColor, mDrawMode);
}

// The left and top edges are inclusive; the right and bottom limits are the last pixel inside.
// Each division happens only once the segment is known to cross that edge, so it is never by zero.
bool Graphics::DrawLineClipHelper(double* theStartX, double* theStartY, double* theEndX, double* theEndY)
{
	double sx = *theStartX, sy = *theStartY, ex = *theEndX, ey = *theEndY;
	const double cx = mClipRect.mX, cy = mClipRect.mY, cw = mClipRect.mWidth, ch = mClipRect.mHeight;

	// Ordering by x lets the left edge be tested against the start and the right edge against the
	// end. The results may therefore come back with the end points exchanged.
	if (ex < sx)
	{
		std::swap(sx, ex);
		std::swap(sy, ey);
	}
	if (sx < cx)
	{
		if (ex < cx)
			return false;
		// Moves the start along the slope. With the clip's left edge at 0, a line from (-10,0) to
		// (10,20) gets sy = 0 + 10 * (20 / 20) = 10 and starts at (0,10).
		sy = sy + (cx - sx) * ((ey - sy) / (ex - sx));
		sx = cx;
	}
	if (ex >= cx + cw)
	{
		// With a clip of zero width the start is at or beyond this limit whenever the left test
		// has passed, so nothing is drawn.
		if (sx >= cx + cw)
			return false;
		ey = ey + ((cx + cw - 1) - ex) * ((ey - sy) / (ex - sx));
		ex = cx + cw - 1;
	}
	// Ordered again, now by y, because the top and bottom tests need the upper point first. This
	// has to follow the x cuts, which change sy and ey.
	if (ey < sy)
	{
		std::swap(sx, ex);
		std::swap(sy, ey);
	}
	if (sy < cy)
	{
		if (ey < cy)
			return false;
		sx = sx + (cy - sy) * ((ex - sx) / (ey - sy));
		sy = cy;
	}
	if (ey >= cy + ch)
	{
		if (sy >= cy + ch)
			return false;
		ex = ex + ((cy + ch - 1) - ey) * ((ex - sx) / (ey - sy));
		ey = cy + ch - 1;
	}
	*theStartX = sx;
	*theStartY = sy;
	*theEndX = ex;
	*theEndY = ey;
	return true;
}

} // namespace Fenwix
