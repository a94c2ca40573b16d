#include "MessageBoxOnScreen.h"

#include "GameScreens.h"

namespace GameE2E
{

namespace
{

// The rim, its light band and the start of the fill, from either side of the box picture.
const int EDGE = 12;
// A pixel drawn from the picture keeps its colour up to the renderer's rounding.
const int SAME_COLOR = 24;
// The rows about the screen's middle that every box covers (the smallest is 150 high); a box's
// writing differs from another's in far more of their pixels than 1 in 200.
const int INSIDE_ROWS = 70;
const int DIFFERENT_SHARE = 200;

int BoxLeft(const Fenwix::Test::Frame& theScreen, const Fenwix::Test::Frame& thePicture)
{
	return (theScreen.mWidth - thePicture.mWidth) / 2;
}

} // namespace

MessageBoxOnScreen::MessageBoxOnScreen(const std::string& theDataFolder)
	: mPicture(PictureFile(theDataFolder + "/images/message_box"))
{
}

bool MessageBoxOnScreen::IsShown(const Fenwix::Test::Frame& theScreen) const
{
	if (!IsReadable() || theScreen.IsEmpty() || theScreen.mWidth < mPicture.mWidth)
		return false;
	const int aLeft = BoxLeft(theScreen, mPicture);
	const int aRow = mPicture.mHeight / 2;
	const int aWidth = mPicture.mWidth;
	for (int x = 0; x < EDGE; x++)
	{
		for (int aColumn : {x, aWidth - 1 - x})
		{
			if (ColorDistance(theScreen.At(aLeft + aColumn, theScreen.mHeight / 2) & 0xFFFFFF,
							  mPicture.At(aColumn, aRow) & 0xFFFFFF) > SAME_COLOR)
				return false;
		}
	}
	return true;
}

bool MessageBoxOnScreen::IsSameBox(const Fenwix::Test::Frame& theScreen, const Fenwix::Test::Frame& theOther) const
{
	if (theScreen.mWidth != theOther.mWidth || theScreen.mHeight != theOther.mHeight || !IsShown(theScreen) ||
		!IsShown(theOther))
		return false;
	const int aLeft = BoxLeft(theScreen, mPicture) + EDGE;
	const int aRight = BoxLeft(theScreen, mPicture) + mPicture.mWidth - EDGE;
	const int aMiddle = theScreen.mHeight / 2;
	int aPixels = 0;
	int aDiffering = 0;
	for (int y = aMiddle - INSIDE_ROWS; y <= aMiddle + INSIDE_ROWS; y++)
	{
		for (int x = aLeft; x < aRight; x++)
		{
			aPixels++;
			int aDistance = ColorDistance(theScreen.At(x, y) & 0xFFFFFF, theOther.At(x, y) & 0xFFFFFF);
			aDiffering += aDistance > SAME_COLOR ? 1 : 0;
		}
	}
	return aDiffering * DIFFERENT_SHARE < aPixels;
}

} // namespace GameE2E
