#include "images/Image.h"

#include <climits>
#include <cstdint>

namespace Fenwix
{

namespace
{
int ClampToInt(int64_t theValue)
{
	return theValue > INT_MAX ? INT_MAX : static_cast<int>(theValue);
}
}

void AnimInfo::SetPerFrameDelay(int theFrame, int theTime)
{
	if (theFrame < 0)
		return;
	if (mPerFrameDelay.size() <= static_cast<size_t>(theFrame))
		mPerFrameDelay.resize(static_cast<size_t>(theFrame) + 1, 0);
	mPerFrameDelay[theFrame] = theTime;
}

void AnimInfo::Compute(int theNumCels, int theBeginFrameTime, int theEndFrameTime)
{
	mNumCels = theNumCels > 0 ? theNumCels : 1;
	if (mFrameDelay <= 0)
		mFrameDelay = 1;

	if (mAnimType == AnimType_PingPong && mNumCels > 1)
	{
		mFrameMap.clear();
		for (int i = 0; i < theNumCels; i++)
			mFrameMap.push_back(i);
		for (int i = theNumCels - 2; i >= 1; i--)
			mFrameMap.push_back(i);
	}
	if (!mFrameMap.empty())
		mNumCels = static_cast<int>(mFrameMap.size());

	if (theBeginFrameTime > 0)
		SetPerFrameDelay(0, theBeginFrameTime);
	if (theEndFrameTime > 0)
		SetPerFrameDelay(mNumCels - 1, theEndFrameTime);

	if (mPerFrameDelay.empty())
		mTotalAnimTime = ClampToInt(static_cast<int64_t>(mFrameDelay) * mNumCels);
	else
	{
		mPerFrameDelay.resize(mNumCels, 0);
		int64_t aTotal = 0;
		for (int& aDelay : mPerFrameDelay)
		{
			if (aDelay < 1)
				aDelay = mFrameDelay;
			aTotal += aDelay;
		}
		mTotalAnimTime = ClampToInt(aTotal);
	}

	if (!mFrameMap.empty())
		mFrameMap.resize(mNumCels);
}

int AnimInfo::GetPerFrameCel(int theTime) const
{
	int64_t aTime = theTime;
	for (int i = 0; i < mNumCels && i < static_cast<int>(mPerFrameDelay.size()); i++)
	{
		aTime -= mPerFrameDelay[i];
		if (aTime < 0)
			return i;
	}
	return mNumCels - 1;
}

int AnimInfo::GetCel(int theTime) const
{
	// Before Compute there is no cycle to take the time modulo; times before the start show the
	// first step.
	if (mTotalAnimTime <= 0 || mNumCels <= 0)
		return 0;
	if (theTime < 0)
		theTime = 0;

	if (mAnimType == AnimType_Once && theTime >= mTotalAnimTime)
		return mFrameMap.empty() ? mNumCels - 1 : mFrameMap.back();

	int aTime = theTime % mTotalAnimTime;
	int aStep = mPerFrameDelay.empty() ? (aTime / mFrameDelay) % mNumCels : GetPerFrameCel(aTime);
	if (mFrameMap.empty())
		return aStep;
	return aStep < static_cast<int>(mFrameMap.size()) ? mFrameMap[aStep] : mFrameMap.back();
}

Image::Image(const Image& theImage)
	: mWidth(theImage.mWidth), mHeight(theImage.mHeight), mNumRows(theImage.mNumRows),
	  mNumCols(theImage.mNumCols), mAnimInfo(theImage.mAnimInfo ? new AnimInfo(*theImage.mAnimInfo) : nullptr)
{
}

Image::~Image()
{
	delete mAnimInfo;
}

bool Image::PolyFill3D(const TPoint<int>[], int, const TRect<int>*, const Color&, int, int, int, bool)
{
	return false;
}

void Image::FillRect(const TRect<int>&, const Color&, int)
{
}

void Image::DrawRect(const TRect<int>& theRect, const Color& theColor, int theDrawMode)
{
	int x = theRect.mX, y = theRect.mY, w = theRect.mWidth, h = theRect.mHeight;
	FillRect(TRect<int>(x, y, w + 1, 1), theColor, theDrawMode);
	FillRect(TRect<int>(x, y + h, w + 1, 1), theColor, theDrawMode);
	FillRect(TRect<int>(x, y + 1, 1, h - 1), theColor, theDrawMode);
	FillRect(TRect<int>(x + w, y + 1, 1, h - 1), theColor, theDrawMode);
}

void Image::ClearRect(const TRect<int>&)
{
}

void Image::DrawLine(double, double, double, double, const Color&, int)
{
}

void Image::DrawLineAA(double, double, double, double, const Color&, int)
{
}

void Image::FillScanLines(const Span* theSpans, int theSpanCount, const Color& theColor, int theDrawMode)
{
	for (int i = 0; i < theSpanCount; i++)
		FillRect(TRect<int>(theSpans[i].mX, theSpans[i].mY, theSpans[i].mWidth, 1), theColor, theDrawMode);
}

void Image::FillScanLinesWithCoverage(const Span*, int, const Color&, int, const unsigned char*, int, int, int, int)
{
}

void Image::Blt(Image*, int, int, const TRect<int>&, const Color&, int)
{
}

void Image::BltF(Image*, float, float, const TRect<int>&, const TRect<int>&, const Color&, int)
{
}

void Image::BltRotated(Image*, float, float, const TRect<int>&, const TRect<int>&, const Color&, int, double, float,
					   float)
{
}

void Image::StretchBlt(Image*, const TRect<int>&, const TRect<int>&, const TRect<int>&, const Color&, int, bool)
{
}

void Image::BltMatrix(Image*, float, float, const FenwixMatrix3&, const TRect<int>&, const Color&, int,
					  const TRect<int>&, bool)
{
}

void Image::BltTrianglesTex(Image*, const TriVertex[][3], int, const TRect<int>&, const Color&, int, float, float,
							bool)
{
}

void Image::BltMirror(Image*, int, int, const TRect<int>&, const Color&, int)
{
}

void Image::StretchBltMirror(Image*, const TRect<int>&, const TRect<int>&, const TRect<int>&, const Color&, int,
							 bool)
{
}

int Image::GetCelWidth() const
{
	return mNumCols > 0 ? mWidth / mNumCols : 0;
}

int Image::GetCelHeight() const
{
	return mNumRows > 0 ? mHeight / mNumRows : 0;
}

TRect<int> Image::GetCelRect(int theCel) const
{
	// A grid without columns has no cels: the empty rectangle draws nothing.
	if (mNumCols <= 0 || mNumRows <= 0)
		return TRect<int>();
	int aCelWidth = GetCelWidth();
	int aCelHeight = GetCelHeight();
	return TRect<int>(aCelWidth * (theCel % mNumCols), aCelHeight * (theCel / mNumCols), aCelWidth, aCelHeight);
}

TRect<int> Image::GetCelRect(int theCol, int theRow) const
{
	int aCelWidth = GetCelWidth();
	int aCelHeight = GetCelHeight();
	return TRect<int>(theCol * aCelWidth, theRow * aCelHeight, aCelWidth, aCelHeight);
}

int Image::GetAnimCel(int theTime) const
{
	return mAnimInfo ? mAnimInfo->GetCel(theTime) : 0;
}

TRect<int> Image::GetAnimCelRect(int theTime) const
{
	if (mNumCols <= 0 || mNumRows <= 0)
		return TRect<int>();
	int aCel = GetAnimCel(theTime);
	int aCelWidth = GetCelWidth();
	int aCelHeight = GetCelHeight();
	if (mNumCols < 2)
		return TRect<int>(0, aCel * aCelHeight, mWidth, aCelHeight);
	return TRect<int>(aCel * aCelWidth, 0, aCelWidth, mHeight);
}

void Image::BltClipped(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect,
						const TRect<int>& theClipRect, const Color& theColor, int theDrawMode)
{
	const TRect<int> aDest = TRect<int>(theX, theY, theSrcRect.mWidth, theSrcRect.mHeight).Intersection(theClipRect);
	if (aDest.mWidth <= 0 || aDest.mHeight <= 0)
		return;
	const TRect<int> aSrc(theSrcRect.mX + aDest.mX - theX, theSrcRect.mY + aDest.mY - theY, aDest.mWidth,
						  aDest.mHeight);
	Blt(theImage, aDest.mX, aDest.mY, aSrc, theColor, theDrawMode);
}

void Image::CopyAttributes(const Image* from)
{
	mNumCols = from->mNumCols;
	mNumRows = from->mNumRows;
	delete mAnimInfo;
	mAnimInfo = from->mAnimInfo ? new AnimInfo(*from->mAnimInfo) : nullptr;
}

} // namespace Fenwix
