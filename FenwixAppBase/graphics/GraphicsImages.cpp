// The drawing context's image operations: positioned, stretched, mirrored, rotated, matrix and
// transform draws, textured triangles, cels and nine-piece boxes.

#include "graphics/Graphics.h"

#include "graphics/GraphicsHelpers.h"
#include "graphics/Transform.h"

#include <cmath>
#include <cstdint>

namespace Fenwix
{

namespace
{

// Rule of the integer-position draws: the translation is truncated before it is added.
int AddTruncated(int theValue, float theTranslation)
{
	// The 64-bit sum cannot wrap before it is clamped. The result can differ from TranslatedRect,
	// which truncates the sum: -1 with a translation of 0.5 gives -1 here but 0 there.
	return ClampToInt(static_cast<int64_t>(theValue) + TruncToInt(theTranslation));
}

TRect<int> FullRect(const Image* theImage)
{
	return TRect<int>(0, 0, theImage->GetWidth(), theImage->GetHeight());
}

// Whether the source rectangle lies wholly inside the image; with theReport each broken
// condition is printed.
bool SourceInside(const Image* theImage, const TRect<int>& theSrcRect, bool theReport)
{
	// Added in 64 bits, so a large position plus a large width cannot wrap to a small value and
	// pass. A rectangle ending exactly at the image edge is accepted: 54 + 10 fits a width of 64,
	// 60 + 10 does not.
	const bool aRightInside = static_cast<int64_t>(theSrcRect.mX) + theSrcRect.mWidth <= theImage->GetWidth();
	const bool aBottomInside = static_cast<int64_t>(theSrcRect.mY) + theSrcRect.mHeight <= theImage->GetHeight();
	// Needed besides the edge tests, since a rectangle at -5 with width 10 would pass those. Zero
	// sizes are accepted.
	const bool aPlaced =
		theSrcRect.mX >= 0 && theSrcRect.mY >= 0 && theSrcRect.mWidth >= 0 && theSrcRect.mHeight >= 0;
	if (theReport)
	{
		if (!aRightInside)
			ReportGraphicsFault(__LINE__, "theSrcRect.mX + theSrcRect.mWidth <= theImage->GetWidth()");
		if (!aBottomInside)
			ReportGraphicsFault(__LINE__, "theSrcRect.mY + theSrcRect.mHeight <= theImage->GetHeight()");
		if (!aPlaced)
			ReportGraphicsFault(__LINE__, "theSrcRect.mX >= 0 && theSrcRect.mY >= 0 && theSrcRect.mWidth >= 0 && "
										  "theSrcRect.mHeight >= 0");
	}
	return aRightInside && aBottomInside && aPlaced;
}

// The source rectangle of one cel; false when the cel is not on the sheet.
bool CelSource(const Image* theImageStrip, int theCelCol, int theCelRow, TRect<int>* theSrcRect)
{
	const int aNumCols = theImageStrip->mNumCols;
	const int aNumRows = theImageStrip->mNumRows;
	// Rejecting counts below 1 first keeps the divisions below from dividing by zero. On false,
	// theSrcRect is left as it was.
	if (aNumCols < 1 || aNumRows < 1 || theCelCol < 0 || theCelRow < 0 || theCelCol >= aNumCols ||
		theCelRow >= aNumRows)
		return false;
	// Integer division drops the remainder: a sheet 100 wide with 3 columns has cels of 33, column
	// 2 starts at 66 and the last pixel column belongs to no cel.
	const int aCelWidth = theImageStrip->GetWidth() / aNumCols;
	const int aCelHeight = theImageStrip->GetHeight() / aNumRows;
	*theSrcRect = TRect<int>(aCelWidth * theCelCol, aCelHeight * theCelRow, aCelWidth, aCelHeight);
	return true;
}

} // namespace

const Color& Graphics::ImageColor() const
{
	// Without colorizing, white is handed to the image operations, so mColor has no effect on
	// them. The result is a reference, so it follows later changes of mColor while colorizing is
	// on.
	return mColorizeImages ? mColor : Color::White;
}

void Graphics::DrawImage(Image* theImage, int theX, int theY)
{
	DrawImage(theImage, theX, theY, FullRect(theImage));
}

void Graphics::DrawImage(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect)
{
	// A source outside the image is dropped without a report here, unlike in the stretched,
	// mirrored and float-position draws, which print the broken condition.
	if (!SourceInside(theImage, theSrcRect, false))
		return;
	// Exactly 1 on both axes takes the plain copy; any other factor needs a stretch, because the
	// destination size changes.
	if (mScaleX != 1 || mScaleY != 1)
	{
		DrawImageScaled(theImage, theX, theY, theSrcRect);
		return;
	}
	const int aX = AddTruncated(theX, mTransX);
	const int aY = AddTruncated(theY, mTransY);
	mDestImage->BltClipped(theImage, aX, aY, theSrcRect, mClipRect, ImageColor(), mDrawMode);
}

// The scale moves the position about the scale origin and grows the size, rounding outward.
void Graphics::DrawImageScaled(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect)
{
	// The translation is truncated before scaling, as in the unscaled draw, so both start from the
	// same whole pixel.
	const float aX = static_cast<float>(AddTruncated(theX, mTransX));
	const float aY = static_cast<float>(AddTruncated(theY, mTransY));
	const float aScaledX = (aX - mScaleOrigX) * mScaleX;
	const float aScaledY = (aY - mScaleOrigY) * mScaleY;
	const float aWidth = static_cast<float>(theSrcRect.mWidth) * mScaleX;
	const float aHeight = static_cast<float>(theSrcRect.mHeight) * mScaleY;
	// The offset from the origin is rounded down before the origin is added, and the size is
	// rounded up. With origin 100, position 105 and scale 1.5, the offset 7.5 becomes 7 and the
	// image starts at 107; a width of 5 becomes 7.5 and then 8.
	const TRect<int> aDest(TruncToInt(mScaleOrigX + std::floor(static_cast<double>(aScaledX))),
						   TruncToInt(mScaleOrigY + std::floor(static_cast<double>(aScaledY))),
						   TruncToInt(std::ceil(static_cast<double>(aWidth))),
						   TruncToInt(std::ceil(static_cast<double>(aHeight))));
	mDestImage->StretchBlt(theImage, aDest, theSrcRect, mClipRect, ImageColor(), mDrawMode, mFastStretch);
}

void Graphics::DrawImage(Image* theImage, const TRect<int>& theDestRect, const TRect<int>& theSrcRect)
{
	if (!SourceInside(theImage, theSrcRect, true))
		return;
	// The destination size is taken as given: mScaleX and mScaleY are not applied, and clipping is
	// left to the destination image, which receives mClipRect.
	mDestImage->StretchBlt(theImage, TranslatedRect(theDestRect.mX, theDestRect.mY, theDestRect.mWidth,
												   theDestRect.mHeight),
						   theSrcRect, mClipRect, ImageColor(), mDrawMode, mFastStretch);
}

void Graphics::DrawImage(Image* theImage, int theX, int theY, int theStretchedWidth, int theStretchedHeight)
{
	// No source check is needed, because the source is the whole image.
	mDestImage->StretchBlt(theImage, TranslatedRect(theX, theY, theStretchedWidth, theStretchedHeight),
						   FullRect(theImage), mClipRect, ImageColor(), mDrawMode, mFastStretch);
}

void Graphics::DrawImageF(Image* theImage, float theX, float theY)
{
	// The position keeps its fraction, and the context's scale is not applied.
	mDestImage->BltF(theImage, theX + mTransX, theY + mTransY, FullRect(theImage), mClipRect, ImageColor(),
					 mDrawMode);
}

void Graphics::DrawImageF(Image* theImage, float theX, float theY, const TRect<int>& theSrcRect)
{
	if (!SourceInside(theImage, theSrcRect, true))
		return;
	mDestImage->BltF(theImage, theX + mTransX, theY + mTransY, theSrcRect, mClipRect, ImageColor(), mDrawMode);
}

void Graphics::DrawImageMirror(Image* theImage, int theX, int theY, bool mirror)
{
	DrawImageMirror(theImage, theX, theY, FullRect(theImage), mirror);
}

void Graphics::DrawImageMirror(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect, bool mirror)
{
	// Without mirroring this is the ordinary integer-position draw, including its handling of the
	// scale and its silent source check.
	if (!mirror)
	{
		DrawImage(theImage, theX, theY, theSrcRect);
		return;
	}
	if (!SourceInside(theImage, theSrcRect, true))
		return;
	const int aX = AddTruncated(theX, mTransX);
	const int aY = AddTruncated(theY, mTransY);
	// The clipping is done here because BltMirror receives no clip rectangle. If nothing remains,
	// the draw ends before a source is computed.
	const TRect<int> aDest = TRect<int>(aX, aY, theSrcRect.mWidth, theSrcRect.mHeight).Intersection(mClipRect);
	if (aDest.mWidth <= 0 || aDest.mHeight <= 0)
		return;
	// Drawn reversed, so columns cut off on the left of the destination come off the right of the source.
	const TRect<int> aSrc(theSrcRect.mX + (theSrcRect.mWidth - aDest.mWidth) - (aDest.mX - aX),
						  theSrcRect.mY + aDest.mY - aY, aDest.mWidth, aDest.mHeight);
	// For a source at 0 of width 10 drawn at 0 and clipped to columns 3 to 7, the source starts at
	// 0 + (10 - 5) - 3 = 2. Columns 2 to 6 are used, and destination column 3 shows source column
	// 6, as in the full mirrored image.
	mDestImage->BltMirror(theImage, aDest.mX, aDest.mY, aSrc, ImageColor(), mDrawMode);
}

void Graphics::DrawImageMirror(Image* theImage, const TRect<int>& theDestRect, const TRect<int>& theSrcRect,
							   bool mirror)
{
	if (!mirror)
	{
		DrawImage(theImage, theDestRect, theSrcRect);
		return;
	}
	if (!SourceInside(theImage, theSrcRect, true))
		return;
	mDestImage->StretchBltMirror(theImage, TranslatedRect(theDestRect.mX, theDestRect.mY, theDestRect.mWidth,
														 theDestRect.mHeight),
								 theSrcRect, mClipRect, ImageColor(), mDrawMode, mFastStretch);
}

void Graphics::DrawImageRotated(Image* theImage, int theX, int theY, double theRot, const TRect<int>* theSrcRect)
{
	const TRect<int> aSrc = theSrcRect != nullptr ? *theSrcRect : FullRect(theImage);
	// The centre is half the size in whole pixels, so a width of 5 gives 2, where the float
	// variant gives 2.5. The original pointer is passed on, so null still means the whole image
	// and a given rectangle is still checked at the end of the chain.
	DrawImageRotated(theImage, theX, theY, theRot, aSrc.mWidth / 2, aSrc.mHeight / 2, theSrcRect);
}

void Graphics::DrawImageRotated(Image* theImage, int theX, int theY, double theRot, int theRotCenterX,
								int theRotCenterY, const TRect<int>* theSrcRect)
{
	// Only the caller's values are whole numbers here; the translation is added later as a float
	// and keeps its fraction.
	DrawImageRotatedF(theImage, static_cast<float>(theX), static_cast<float>(theY), theRot,
					  static_cast<float>(theRotCenterX), static_cast<float>(theRotCenterY), theSrcRect);
}

void Graphics::DrawImageRotatedF(Image* theImage, float theX, float theY, double theRot,
								 const TRect<int>* theSrcRect)
{
	const TRect<int> aSrc = theSrcRect != nullptr ? *theSrcRect : FullRect(theImage);
	DrawImageRotatedF(theImage, theX, theY, theRot, static_cast<float>(aSrc.mWidth / 2.0),
					  static_cast<float>(aSrc.mHeight / 2.0), theSrcRect);
}

void Graphics::DrawImageRotatedF(Image* theImage, float theX, float theY, double theRot, float theRotCenterX,
								 float theRotCenterY, const TRect<int>* theSrcRect)
{
	// The other rotated draws end up here, so this one check covers them. It is skipped for null,
	// which selects the whole image.
	if (theSrcRect != nullptr && !SourceInside(theImage, *theSrcRect, true))
		return;
	const TRect<int> aSrc = theSrcRect != nullptr ? *theSrcRect : FullRect(theImage);
	mDestImage->BltRotated(theImage, theX + mTransX, theY + mTransY, aSrc, mClipRect, ImageColor(), mDrawMode, theRot,
						   theRotCenterX, theRotCenterY);
}

void Graphics::DrawImageMatrix(Image* theImage, const FenwixMatrix3& theMatrix, float x, float y)
{
	DrawImageMatrix(theImage, theMatrix, FullRect(theImage), x, y);
}

void Graphics::DrawImageMatrix(Image* theImage, const FenwixMatrix3& theMatrix, const TRect<int>& theSrcRect,
							   float x, float y)
{
	if (!SourceInside(theImage, theSrcRect, true))
		return;
	// Takes mLinearBlend instead of mFastStretch. The position is the sum of floats, without
	// truncation.
	mDestImage->BltMatrix(theImage, mTransX + x, mTransY + y, theMatrix, mClipRect, ImageColor(), mDrawMode,
						  theSrcRect, mLinearBlend);
}

void Graphics::DrawImageTransform(Image* theImage, const Transform& theTransform, float x, float y)
{
	// The last argument selects whole-pixel positions for simple transforms; the F variants pass
	// true to keep the fraction where the chosen draw can use it. The source rectangle is checked
	// by the draw that is finally called.
	DrawImageTransformHelper(theImage, theTransform, FullRect(theImage), x, y, false);
}

void Graphics::DrawImageTransform(Image* theImage, const Transform& theTransform, const TRect<int>& theSrcRect,
								  float x, float y)
{
	DrawImageTransformHelper(theImage, theTransform, theSrcRect, x, y, false);
}

void Graphics::DrawImageTransformF(Image* theImage, const Transform& theTransform, float x, float y)
{
	DrawImageTransformHelper(theImage, theTransform, FullRect(theImage), x, y, true);
}

void Graphics::DrawImageTransformF(Image* theImage, const Transform& theTransform, const TRect<int>& theSrcRect,
								   float x, float y)
{
	DrawImageTransformHelper(theImage, theTransform, theSrcRect, x, y, true);
}

// The transform's origin is the centre of the source rectangle. Simple transforms use the plain,
// rotated, mirrored or stretched draws; the +0.5 rounds positive positions to the nearest pixel.
void Graphics::DrawImageTransformHelper(Image* theImage, const Transform& theTransform,
										const TRect<int>& theSrcRect, float x, float y, bool useFloat)
{
	const Transform& T = theTransform;
	const float hw = static_cast<float>(theSrcRect.mWidth) / 2;
	const float hh = static_cast<float>(theSrcRect.mHeight) / 2;
	// Tested first, since the simple paths below each read only some of the transform's fields.
	// With useFloat on the OpenGL screen even simple transforms go through the matrix. x and y are
	// passed without taking off half the size, unlike below.
	if (T.mComplex || (useFloat && IsOpenGLScreen(mDestImage)))
	{
		DrawImageMatrix(theImage, T.GetMatrix(), theSrcRect, x, y);
		return;
	}
	if (T.mHaveRot)
	{
		// The translation made before the rotation shifts the pivot inside the image. For a width
		// of 20 and mTransX1 of 4, cx is 6; with x at 100 and mTransX2 at 0, px is 94.5. The
		// whole-pixel draw starts at 94, and its pivot lands on 94 + 6 = 100.
		const float cx = hw - T.mTransX1;
		const float cy = hh - T.mTransY1;
		const float px = (T.mTransX2 + x) - cx + 0.5f;
		const float py = (T.mTransY2 + y) - cy + 0.5f;
		if (useFloat)
			DrawImageRotatedF(theImage, px, py, T.mRot, cx, cy, &theSrcRect);
		else
			DrawImageRotated(theImage, TruncToInt(px), TruncToInt(py), T.mRot, TruncToInt(cx), TruncToInt(cy),
							 &theSrcRect);
		return;
	}
	if (T.mHaveScale)
	{
		// A pure left-right flip keeps the size, so it needs no stretching. The position is cut to
		// whole pixels even when useFloat is set.
		if (T.mScaleX == -1 && T.mScaleY == 1)
		{
			const float px = ((T.mTransX1 + x) + T.mTransX2 - hw) + 0.5f;
			const float py = ((T.mTransY1 + y) + T.mTransY2 - hh) + 0.5f;
			DrawImageMirror(theImage, TruncToInt(px), TruncToInt(py), theSrcRect, true);
			return;
		}
		// The flip is carried by aMirror, so the half width stays positive and unscaled when
		// mScaleX is -1.
		const bool aMirror = T.mScaleX == -1;
		const float sw = aMirror ? hw : T.mScaleX * hw;
		const float sh = T.mScaleY * hh;
		// Subtracting the scaled half size keeps the image centred. A source 20 wide scaled by 2
		// has sw 20, so with x at 100 and no translation it starts at 80 and is 40 wide.
		const float px = (T.mTransX2 + x) - sw;
		const float py = (T.mTransY2 + y) - sh;
		const TRect<int> aDest(TruncToInt(px), TruncToInt(py), TruncToInt(sw + sw), TruncToInt(sh + sh));
		DrawImageMirror(theImage, aDest, theSrcRect, aMirror);
		return;
	}
	// With neither rotation nor scale the two translations simply add up. A source 5 wide at x 10
	// gives 10 - 2.5 + 0.5 = 8 and covers columns 8 to 12, centred on 10.
	const float px = ((T.mTransX1 + x) + T.mTransX2 - hw) + 0.5f;
	const float py = ((T.mTransY1 + y) + T.mTransY2 - hh) + 0.5f;
	if (useFloat)
		DrawImageF(theImage, px, py, theSrcRect);
	else
		DrawImage(theImage, TruncToInt(px), TruncToInt(py), theSrcRect);
}

void Graphics::DrawTrianglesTex(Image* theTexture, const TriVertex (*theVertices)[3], int theNumTriangles)
{
	// The vertices are not changed here; the translation goes along as separate values, fraction
	// included.
	mDestImage->BltTrianglesTex(theTexture, theVertices, theNumTriangles, mClipRect, ImageColor(), mDrawMode, mTransX,
								mTransY, mLinearBlend);
}

void Graphics::DrawTriangleTex(Image* theTexture, const TriVertex& theVertex1, const TriVertex& theVertex2,
							   const TriVertex& theVertex3)
{
	// Copies the vertices into an array of one triangle, the shape that the batch call takes.
	const TriVertex aTriangle[1][3] = {{theVertex1, theVertex2, theVertex3}};
	DrawTrianglesTex(theTexture, aTriangle, 1);
}

void Graphics::DrawImageCel(Image* theImageStrip, int theX, int theY, int theCel)
{
	// Checked before the remainder and the division, which would otherwise divide by zero.
	if (theImageStrip->mNumCols < 1)
		return;
	// Cels are numbered row by row: with 4 columns, cel 6 is column 2 of row 1. A negative number
	// gives a negative column or row, which CelSource rejects.
	DrawImageCel(theImageStrip, theX, theY, theCel % theImageStrip->mNumCols, theCel / theImageStrip->mNumCols);
}

void Graphics::DrawImageCel(Image* theImageStrip, const TRect<int>& theDestRect, int theCel)
{
	if (theImageStrip->mNumCols < 1)
		return;
	DrawImageCel(theImageStrip, theDestRect, theCel % theImageStrip->mNumCols, theCel / theImageStrip->mNumCols);
}

void Graphics::DrawImageCel(Image* theImageStrip, int theX, int theY, int theCelCol, int theCelRow)
{
	TRect<int> aSrc;
	// A cel outside the sheet draws nothing. One inside goes through the integer-position draw, so
	// the context's scale applies.
	if (CelSource(theImageStrip, theCelCol, theCelRow, &aSrc))
		DrawImage(theImageStrip, theX, theY, aSrc);
}

void Graphics::DrawImageCel(Image* theImageStrip, const TRect<int>& theDestRect, int theCelCol, int theCelRow)
{
	TRect<int> aSrc;
	// The cel is stretched to the destination rectangle, and the context's scale plays no part.
	if (CelSource(theImageStrip, theCelCol, theCelRow, &aSrc))
		DrawImage(theImageStrip, theDestRect, aSrc);
}

void Graphics::DrawImageAnim(Image* theImageAnim, int theX, int theY, int theTime)
{
	// The image picks the cel for theTime; a number beyond its sheet draws nothing.
	DrawImageCel(theImageAnim, theX, theY, theImageAnim->GetAnimCel(theTime));
}

void Graphics::DrawImageBox(const TRect<int>& theDest, Image* theComponentImage)
{
	DrawImageBox(FullRect(theComponentImage), theDest, theComponentImage);
}

// Corners are drawn once; edges and centre are tiled, never stretched, and each group is cut by a
// copy of this context clipped to its band.
void Graphics::DrawImageBox(const TRect<int>& theSrc, const TRect<int>& theDest, Image* theComponentImage)
{
	const TRect<int>& S = theSrc;
	const TRect<int>& D = theDest;
	// From width 1 upward the middle piece is at least 1 wide, and likewise for the height, so the
	// divisions for the tile counts cannot be by zero.
	if (S.mWidth <= 0 || S.mHeight <= 0)
		return;
	const int cw = S.mWidth / 3;
	const int ch = S.mHeight / 3;
	// The middle takes what the thirds leave over: a width of 10 splits into 3, 4 and 3.
	const int cmw = S.mWidth - 2 * cw;
	const int cmh = S.mHeight - 2 * ch;
	// The left and top of the far corners, measured back from the destination's end. A destination
	// narrower than two corners makes them overlap.
	const int aRight = D.mX + D.mWidth - cw;
	const int aBottom = D.mY + D.mHeight - ch;

	DrawImage(theComponentImage, D.mX, D.mY, TRect<int>(S.mX, S.mY, cw, ch));
	DrawImage(theComponentImage, aRight, D.mY, TRect<int>(S.mX + cw + cmw, S.mY, cw, ch));
	DrawImage(theComponentImage, D.mX, aBottom, TRect<int>(S.mX, S.mY + ch + cmh, cw, ch));
	DrawImage(theComponentImage, aRight, aBottom, TRect<int>(S.mX + cw + cmw, S.mY + ch + cmh, cw, ch));

	// Rounds up so the tiles cover the whole gap. With a destination 100 wide, corners of 3 and a
	// middle of 4, (94 + 3) / 4 gives 24 tiles, 96 pixels for a gap of 94. If the corners leave no
	// gap, the count is not positive and the loops do not run.
	const int aColumns = (D.mWidth - 2 * cw + cmw - 1) / cmw;
	const int aRows = (D.mHeight - 2 * ch + cmh - 1) / cmh;

	Graphics anEdges(*this);
	// Cuts the overshoot of the last tile before it reaches the right corners. The clip is
	// narrowed in the copy, so this context's own clip stays as it was for the caller and for the
	// bands that follow.
	anEdges.ClipRect(D.mX + cw, D.mY, D.mWidth - 2 * cw, D.mHeight);
	for (int i = 0; i < aColumns; i++)
	{
		anEdges.DrawImage(theComponentImage, D.mX + cw + i * cmw, D.mY, TRect<int>(S.mX + cw, S.mY, cmw, ch));
		anEdges.DrawImage(theComponentImage, D.mX + cw + i * cmw, aBottom,
						  TRect<int>(S.mX + cw, S.mY + ch + cmh, cmw, ch));
	}

	Graphics aSides(*this);
	// Made from this context again, not from anEdges, whose clip already excludes the left and
	// right columns where these pieces go.
	aSides.ClipRect(D.mX, D.mY + ch, D.mWidth, D.mHeight - 2 * ch);
	for (int j = 0; j < aRows; j++)
	{
		aSides.DrawImage(theComponentImage, D.mX, D.mY + ch + j * cmh, TRect<int>(S.mX, S.mY + ch, cw, cmh));
		aSides.DrawImage(theComponentImage, aRight, D.mY + ch + j * cmh,
						 TRect<int>(S.mX + cw + cmw, S.mY + ch, cw, cmh));
	}

	Graphics aCentre(*this);
	// Narrowed on both axes, because the centre tiles can overshoot to the right and at the bottom
	// and would cover the borders already drawn.
	aCentre.ClipRect(D.mX + cw, D.mY + ch, D.mWidth - 2 * cw, D.mHeight - 2 * ch);
	for (int i = 0; i < aColumns; i++)
		for (int j = 0; j < aRows; j++)
			aCentre.DrawImage(theComponentImage, D.mX + cw + i * cmw, D.mY + ch + j * cmh,
							  TRect<int>(S.mX + cw, S.mY + ch, cmw, cmh));
}

} // namespace Fenwix
