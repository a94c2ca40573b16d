/*
 * Turns each drawing call into a RecordedCall and appends it to mCalls, so the log keeps the order
 * of drawing. The overrides share CallWriter, whose chained methods add to the text and the
 * numbers together; the order of the chain is therefore the order in which a test finds the
 * arguments. Arrays and the matrix do not fit that text and are copied into fields of their own.
 * No pixel is touched, and the arguments are logged as they come, without clipping or checking.
 */
#include "RecordingImage.h"

#include <cstdio>

namespace Fenwix
{

namespace
{

// Builds one call's text and numbers argument by argument.
class CallWriter
{
public:
	// Read directly at the end of a chain. The methods return a reference to the writer, so a
	// temporary one lives until push_back has copied this.
	RecordedCall mCall;

	explicit CallWriter(const char* theName) { mCall.mText = theName; }

	// The text holds six significant digits while mNumbers keeps the double: 0.12345678 is written
	// as 0.123457, and 1234567 as 1.23457e+06. Flags come through here too, as 0 or 1.
	CallWriter& Number(double theValue)
	{
		char aText[32];
		std::snprintf(aText, sizeof(aText), " %g", theValue);
		mCall.mText += aText;
		mCall.mNumbers.push_back(theValue);
		return *this;
	}

	CallWriter& Rect(const TRect<int>& theRect)
	{
		char aText[64];
		// Four ints of at most 11 characters, with punctuation and the terminator, take 51 bytes,
		// so the buffer cannot cut the text short.
		std::snprintf(aText, sizeof(aText), " (%d,%d,%d,%d)", theRect.mX, theRect.mY, theRect.mWidth, theRect.mHeight);
		mCall.mText += aText;
		for (int aValue : {theRect.mX, theRect.mY, theRect.mWidth, theRect.mHeight})
			mCall.mNumbers.push_back(aValue);
		return *this;
	}

	// The colour goes into the text alone and only the draw mode reaches mNumbers: a FillRect
	// leaves five numbers, x, y, width, height and mode. Checks by index must count that way.
	CallWriter& Paint(const Color& theColor, int theDrawMode)
	{
		char aText[64];
		std::snprintf(aText, sizeof(aText), " rgba(%d,%d,%d,%d)", theColor.mRed, theColor.mGreen, theColor.mBlue,
					  theColor.mAlpha);
		mCall.mText += aText;
		return Number(theDrawMode);
	}

	// A null image and one without a path both read "-" in the text; mImage tells them apart. Only
	// the pointer is kept, so the image must outlive any check that looks inside it.
	CallWriter& Source(Image* theImage)
	{
		mCall.mImage = theImage;
		mCall.mText += " ";
		mCall.mText += theImage == nullptr || theImage->mFilePath.empty() ? "-" : theImage->mFilePath;
		return *this;
	}
};

} // namespace

// Sets the size only; no pixel storage is set up here.
RecordingImage::RecordingImage(int theWidth, int theHeight)
{
	mWidth = theWidth;
	mHeight = theHeight;
}

std::vector<std::string> RecordingImage::Texts() const
{
	std::vector<std::string> aTexts;
	for (const RecordedCall& aCall : mCalls)
		aTexts.push_back(aCall.mText);
	return aTexts;
}

bool RecordingImage::PolyFill3D(const TPoint<int> theVertices[], int theNumVertices, const TRect<int>* theClipRect,
								const Color& theColor, int theDrawMode, int tx, int ty, bool convex)
{
	// The clip rectangle is dereferenced at once, so callers must pass one.
	CallWriter aWriter("PolyFill3D");
	aWriter.Number(theNumVertices)
		.Rect(*theClipRect)
		.Paint(theColor, theDrawMode)
		.Number(tx)
		.Number(ty)
		.Number(convex);
	// A negative count gives an empty polygon instead of a backward range, while the text still
	// shows the count as it was passed.
	aWriter.mCall.mPolygon.assign(theVertices, theVertices + (theNumVertices > 0 ? theNumVertices : 0));
	mCalls.push_back(aWriter.mCall);
	// The call is logged whichever answer the test has set, so a test can see both this attempt
	// and whatever the caller draws after a false.
	return mPolyFill3DResult;
}

void RecordingImage::FillRect(const TRect<int>& theRect, const Color& theColor, int theDrawMode)
{
	mCalls.push_back(CallWriter("FillRect").Rect(theRect).Paint(theColor, theDrawMode).mCall);
}

void RecordingImage::DrawRect(const TRect<int>& theRect, const Color& theColor, int theDrawMode)
{
	mCalls.push_back(CallWriter("DrawRect").Rect(theRect).Paint(theColor, theDrawMode).mCall);
}

void RecordingImage::ClearRect(const TRect<int>& theRect)
{
	mCalls.push_back(CallWriter("ClearRect").Rect(theRect).mCall);
}

void RecordingImage::DrawLine(double theStartX, double theStartY, double theEndX, double theEndY,
							  const Color& theColor, int theDrawMode)
{
	mCalls.push_back(CallWriter("DrawLine")
						 .Number(theStartX)
						 .Number(theStartY)
						 .Number(theEndX)
						 .Number(theEndY)
						 .Paint(theColor, theDrawMode)
						 .mCall);
}

void RecordingImage::DrawLineAA(double theStartX, double theStartY, double theEndX, double theEndY,
								const Color& theColor, int theDrawMode)
{
	mCalls.push_back(CallWriter("DrawLineAA")
						 .Number(theStartX)
						 .Number(theStartY)
						 .Number(theEndX)
						 .Number(theEndY)
						 .Paint(theColor, theDrawMode)
						 .mCall);
}

void RecordingImage::FillScanLines(const Span* theSpans, int theSpanCount, const Color& theColor, int theDrawMode)
{
	CallWriter aWriter("FillScanLines");
	aWriter.Number(theSpanCount).Paint(theColor, theDrawMode);
	// Copied because the caller's array need only last for the call. The count must not be
	// negative; the text shows the count but not the spans.
	aWriter.mCall.mSpans.assign(theSpans, theSpans + theSpanCount);
	mCalls.push_back(aWriter.mCall);
}

void RecordingImage::FillScanLinesWithCoverage(const Span* theSpans, int theSpanCount, const Color& theColor,
											   int theDrawMode, const unsigned char* theCoverage, int theCoverX,
											   int theCoverY, int theCoverWidth, int theCoverHeight)
{
	CallWriter aWriter("FillScanLinesWithCoverage");
	// The grid's place and size are logged as one rectangle after the draw mode, so they are
	// numbers 2 to 5, behind the span count and the mode.
	aWriter.Number(theSpanCount)
		.Paint(theColor, theDrawMode)
		.Rect(TRect<int>(theCoverX, theCoverY, theCoverWidth, theCoverHeight));
	aWriter.mCall.mSpans.assign(theSpans, theSpans + theSpanCount);
	// Reads width times height bytes with no gap between rows, so a 4 by 3 grid takes 12. Each
	// factor is widened first, which keeps the product out of int range limits.
	aWriter.mCall.mCoverage.assign(theCoverage, theCoverage + size_t(theCoverWidth) * size_t(theCoverHeight));
	mCalls.push_back(aWriter.mCall);
}

void RecordingImage::Blt(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect, const Color& theColor,
						 int theDrawMode)
{
	mCalls.push_back(CallWriter("Blt")
						 .Source(theImage)
						 .Number(theX)
						 .Number(theY)
						 .Rect(theSrcRect)
						 .Paint(theColor, theDrawMode)
						 .mCall);
}

void RecordingImage::BltF(Image* theImage, float theX, float theY, const TRect<int>& theSrcRect,
						  const TRect<int>& theClipRect, const Color& theColor, int theDrawMode)
{
	// Floats are widened to double unrounded: 0.1f is kept as about 0.100000001, so compare the
	// number with 0.1f, not 0.1.
	mCalls.push_back(CallWriter("BltF")
						 .Source(theImage)
						 .Number(theX)
						 .Number(theY)
						 .Rect(theSrcRect)
						 .Rect(theClipRect)
						 .Paint(theColor, theDrawMode)
						 .mCall);
}

void RecordingImage::BltRotated(Image* theImage, float theX, float theY, const TRect<int>& theSrcRect,
								const TRect<int>& theClipRect, const Color& theColor, int theDrawMode, double theRot,
								float theRotCenterX, float theRotCenterY)
{
	mCalls.push_back(CallWriter("BltRotated")
						 .Source(theImage)
						 .Number(theX)
						 .Number(theY)
						 .Rect(theSrcRect)
						 .Rect(theClipRect)
						 .Paint(theColor, theDrawMode)
						 .Number(theRot)
						 .Number(theRotCenterX)
						 .Number(theRotCenterY)
						 .mCall);
}

void RecordingImage::StretchBlt(Image* theImage, const TRect<int>& theDestRect, const TRect<int>& theSrcRect,
								const TRect<int>& theClipRect, const Color& theColor, int theDrawMode,
								bool fastStretch)
{
	// In mNumbers the destination is 0 to 3, the source 4 to 7, the clip 8 to 11, the mode 12 and
	// the stretch flag 13.
	mCalls.push_back(CallWriter("StretchBlt")
						 .Source(theImage)
						 .Rect(theDestRect)
						 .Rect(theSrcRect)
						 .Rect(theClipRect)
						 .Paint(theColor, theDrawMode)
						 .Number(fastStretch)
						 .mCall);
}

void RecordingImage::BltMatrix(Image* theImage, float x, float y, const FenwixMatrix3& theMatrix,
							   const TRect<int>& theClipRect, const Color& theColor, int theDrawMode,
							   const TRect<int>& theSrcRect, bool blend)
{
	CallWriter aWriter("BltMatrix");
	aWriter.Source(theImage)
		.Number(x)
		.Number(y)
		.Rect(theClipRect)
		.Paint(theColor, theDrawMode)
		.Rect(theSrcRect)
		.Number(blend);
	// Neither the text nor mNumbers shows the matrix, so two calls that differ only there look
	// alike until mMatrix is compared.
	aWriter.mCall.mMatrix = theMatrix;
	mCalls.push_back(aWriter.mCall);
}

void RecordingImage::BltTrianglesTex(Image* theTexture, const TriVertex theVertices[][3], int theNumTriangles,
									 const TRect<int>& theClipRect, const Color& theColor, int theDrawMode, float tx,
									 float ty, bool blend)
{
	CallWriter aWriter("BltTrianglesTex");
	aWriter.Source(theTexture)
		.Number(theNumTriangles)
		.Rect(theClipRect)
		.Paint(theColor, theDrawMode)
		.Number(tx)
		.Number(ty)
		.Number(blend);
	// Triangles are flattened three vertices at a time: corner 1 of triangle 2 lands at index 3 *
	// 2 + 1 = 7. A count of zero or less adds none.
	for (int i = 0; i < theNumTriangles; i++)
		aWriter.mCall.mVertices.insert(aWriter.mCall.mVertices.end(), theVertices[i], theVertices[i] + 3);
	mCalls.push_back(aWriter.mCall);
}

void RecordingImage::BltMirror(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect,
							   const Color& theColor, int theDrawMode)
{
	// Logs the same arguments in the same order as Blt; only the name tells the two apart.
	mCalls.push_back(CallWriter("BltMirror")
						 .Source(theImage)
						 .Number(theX)
						 .Number(theY)
						 .Rect(theSrcRect)
						 .Paint(theColor, theDrawMode)
						 .mCall);
}

void RecordingImage::StretchBltMirror(Image* theImage, const TRect<int>& theDestRect, const TRect<int>& theSrcRect,
									  const TRect<int>& theClipRect, const Color& theColor, int theDrawMode,
									  bool fastStretch)
{
	mCalls.push_back(CallWriter("StretchBltMirror")
						 .Source(theImage)
						 .Rect(theDestRect)
						 .Rect(theSrcRect)
						 .Rect(theClipRect)
						 .Paint(theColor, theDrawMode)
						 .Number(fastStretch)
						 .mCall);
}

} // namespace Fenwix
