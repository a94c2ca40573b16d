/*
 * Holds the state and default behaviour that widgets inherit: visibility, colours, focus,
 * geometry, mouse codes and text drawing. A change of state marks the widget dirty and, where the
 * mouse may be affected, has the manager look at the mouse again. Calls to the manager are
 * guarded, because a widget may exist outside a tree. Mouse calls carrying the manager's codes are
 * split into button and click count and passed to the four-argument overloads. Layout works out a
 * new rectangle from flags and applies it through Resize.
 */
#include "widgets/Widget.h"

#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "images/Image.h"
#include "widgets/WidgetApp.h"
#include "widgets/WidgetManager.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace Fenwix
{

// One setting shared by all widgets, lent to the Graphics for the length of a text call.
bool Widget::mWriteColoredString = true;

namespace
{

// GetColor returns it by reference, so it has to outlive the call.
const Color gDefaultWidgetColor;

// The manager's click-count codes: 3 is the middle button, other positive codes the left button
// with that count, negative codes the right button.
void MapClickCode(int theCode, int* theBtnNum, int* theClickCount)
{
	// Tested first, because 3 would otherwise pass as a left click with a count of 3. A code of -2
	// becomes button 1 with count 2, and INT_MIN, which cannot be negated, gives INT_MAX.
	if (theCode == 3)
	{
		*theBtnNum = 2;
		*theClickCount = 1;
	}
	else if (theCode >= 0)
	{
		*theBtnNum = 0;
		*theClickCount = theCode;
	}
	else
	{
		*theBtnNum = 1;
		*theClickCount = theCode < -INT_MAX ? INT_MAX : -theCode;
	}
}

// The rectangle in progress; each layout flag changes one of its fields and may read what earlier
// flags set.
struct LayoutBox
{
	int mL, mT, mW, mH;
};

// Amounts added to a computed position or size. For the flags 0x10 to 0x80 they are the position
// or size itself.
struct LayoutPads
{
	int mLeft, mTop, mWidth, mHeight;
};

void ApplyLayoutFlag(int theFlag, const TRect<int>& theRel, const LayoutPads& thePads, LayoutBox& theBox)
{
	int aRight = theRel.mX + theRel.mWidth;
	int aBottom = theRel.mY + theRel.mHeight;
	switch (theFlag)
	{
	case 0x1: theBox.mW = theRel.mWidth + thePads.mWidth; break;
	case 0x2: theBox.mH = theRel.mHeight + thePads.mHeight; break;
	case 0x10: theBox.mL = thePads.mLeft; break;
	case 0x20: theBox.mT = thePads.mTop; break;
	case 0x40: theBox.mW = thePads.mWidth; break;
	case 0x80: theBox.mH = thePads.mHeight; break;
	// The next four place the box outside the relative widget: above, below, right and left. With
	// the widget at x 100, a box 30 wide and a left pad of -5, flag 0x800 gives 100 - 30 - 5 = 65.
	case 0x100: theBox.mT = theRel.mY - theBox.mH + thePads.mTop; break;
	case 0x200: theBox.mT = aBottom + thePads.mTop; break;
	case 0x400: theBox.mL = aRight + thePads.mLeft; break;
	case 0x800: theBox.mL = theRel.mX - theBox.mW + thePads.mLeft; break;
	// The next four line up the matching edges: left, right, top and bottom.
	case 0x1000: theBox.mL = theRel.mX + thePads.mLeft; break;
	case 0x2000: theBox.mL = aRight - theBox.mW + thePads.mLeft; break;
	case 0x4000: theBox.mT = theRel.mY + thePads.mTop; break;
	case 0x8000: theBox.mT = aBottom - theBox.mH + thePads.mTop; break;
	// The next four keep the box's left or top and stretch it to an edge of the relative widget.
	// If that widget's right edge is at 210 and the box starts at 50, flag 0x10000 gives a width
	// of 160.
	case 0x10000: theBox.mW = aRight - theBox.mL + thePads.mWidth; break;
	case 0x20000: theBox.mW = theRel.mX - theBox.mL + thePads.mWidth; break;
	case 0x40000: theBox.mH = theRel.mY - theBox.mT + thePads.mHeight; break;
	case 0x80000: theBox.mH = aBottom - theBox.mT + thePads.mHeight; break;
	case 0x100000: theBox.mL = theRel.mX + (theRel.mWidth - theBox.mW) / 2 + thePads.mLeft; break;
	case 0x200000: theBox.mT = theRel.mY + (theRel.mHeight - theBox.mH) / 2 + thePads.mTop; break;
	default: break;
	}
}

} // namespace

Widget::Widget()
	: mVisible(true),
	  mMouseVisible(true),
	  mDisabled(false),
	  mHasFocus(false),
	  mIsDown(false),
	  mIsOver(false),
	  mHasTransparencies(false),
	  mDoFinger(false),
	  mWantsFocus(false),
	  mTabPrev(nullptr),
	  mTabNext(nullptr)
{
}

void Widget::SetVisible(bool isVisible)
{
	if (mVisible == isVisible)
		return;
	mVisible = isVisible;
	if (isVisible)
		MarkDirty();
	else
		MarkDirtyFull();
	// With this widget shown or hidden, a mouse that has not moved may be over a different one.
	if (mWidgetManager != nullptr)
		mWidgetManager->RehupMouse();
}

void Widget::SetColors(int theColors[][3], int theNumColors)
{
	// The old list is dropped completely, so indices beyond the new count fall back to the
	// defaults of GetColor.
	mColors.clear();
	for (int i = 0; i < theNumColors; i++)
		SetColor(i, Color(theColors[i][0], theColors[i][1], theColors[i][2]));
	MarkDirty();
}

void Widget::SetColors(int theColors[][4], int theNumColors)
{
	mColors.clear();
	for (int i = 0; i < theNumColors; i++)
		SetColor(i, Color(theColors[i][0], theColors[i][1], theColors[i][2], theColors[i][3]));
	MarkDirty();
}

void Widget::SetColor(int theIdx, const Color& theColor)
{
	if (theIdx < 0)
		return;
	if ((size_t)theIdx >= mColors.size())
		mColors.resize((size_t)theIdx + 1);
	mColors[(size_t)theIdx] = theColor;
	MarkDirty();
}

// The reference may point into mColors, so it must not be kept across SetColors or a SetColor that
// enlarges the list.
const Color& Widget::GetColor(int theIdx)
{
	if (theIdx < 0 || (size_t)theIdx >= mColors.size())
		return gDefaultWidgetColor;
	return mColors[(size_t)theIdx];
}

Color Widget::GetColor(int theIdx, const Color& theDefaultColor)
{
	// The caller's default is for indices outside the list; an entry that merely filled a gap in
	// SetColor is returned as it is.
	if (theIdx < 0 || (size_t)theIdx >= mColors.size())
		return theDefaultColor;
	return mColors[(size_t)theIdx];
}

void Widget::SetDisabled(bool isDisabled)
{
	if (mDisabled == isDisabled)
		return;
	mDisabled = isDisabled;
	if (isDisabled && mWidgetManager != nullptr)
		mWidgetManager->DisableWidget(this);
	MarkDirty();
	// Once enabled, a widget under a resting mouse is sent the last position again, so it need not
	// wait for a movement.
	if (!isDisabled && mWidgetManager != nullptr &&
		Contains(mWidgetManager->mLastMouseX, mWidgetManager->mLastMouseY))
		mWidgetManager->MousePosition(mWidgetManager->mLastMouseX, mWidgetManager->mLastMouseY);
}

void Widget::ShowFinger(bool on)
{
	if (mWidgetManager != nullptr && mWidgetManager->mApp != nullptr)
		mWidgetManager->mApp->SetCursor(on ? 1 : 0);
}

void Widget::Resize(int theX, int theY, int theWidth, int theHeight)
{
	if (mX == theX && mY == theY && mWidth == theWidth && mHeight == theHeight)
		return;
	// The old area is marked before the coordinates change and the new one after, so that both are
	// repainted.
	MarkDirtyFull();
	mX = theX;
	mY = theY;
	mWidth = theWidth;
	mHeight = theHeight;
	MarkDirty();
	if (mWidgetManager != nullptr)
		mWidgetManager->RehupMouse();
}

void Widget::Resize(const TRect<int>& theRect)
{
	Resize(theRect.mX, theRect.mY, theRect.mWidth, theRect.mHeight);
}

void Widget::Move(int theNewX, int theNewY)
{
	// Goes through the virtual Resize, so an override such as TextWidget's runs on a plain move
	// too.
	Resize(theNewX, theNewY, mWidth, mHeight);
}

bool Widget::WantsFocus()
{
	return mWantsFocus;
}

void Widget::DrawOverlay(Graphics* g, int thePriority)
{
	DrawOverlay(g);
}

void Widget::GotFocus()
{
	mHasFocus = true;
}

void Widget::LostFocus()
{
	mHasFocus = false;
}

void Widget::KeyDown(SDLKey theKey)
{
	if (theKey != SDLK_TAB || mWidgetManager == nullptr)
		return;
	// Tab moves the focus forward and Shift with Tab moves it back. Without a neighbour on that
	// side the focus stays.
	bool isShift = mWidgetManager->mKeyDown[SDLK_LSHIFT] || mWidgetManager->mKeyDown[SDLK_RSHIFT];
	Widget* aTarget = isShift ? mTabPrev : mTabNext;
	if (aTarget != nullptr)
		mWidgetManager->SetFocus(aTarget);
}

void Widget::MouseDown(int x, int y, int theClickCount)
{
	int aBtnNum;
	int aCount;
	MapClickCode(theClickCount, &aBtnNum, &aCount);
	MouseDown(x, y, aBtnNum, aCount);
}

void Widget::MouseUp(int x, int y, int theLastDownButtonId)
{
	// Both simpler and fuller forms are called, so a subclass may override whichever it needs.
	MouseUp(x, y);
	int aBtnNum;
	int aCount;
	MapClickCode(theLastDownButtonId, &aBtnNum, &aCount);
	MouseUp(x, y, aBtnNum, aCount);
}

bool Widget::IsPointVisible(int x, int y)
{
	return true;
}

TRect<int> Widget::WriteCenteredLine(Graphics* g, int anOffset, const FenwixString& theLine)
{
	Font* aFont = g->GetFont();
	if (aFont == nullptr)
		return TRect<int>();
	int aWidth = aFont->StringWidth(theLine);
	// A width of 200 and a line of 60 put the text at 70. anOffset is the baseline, so the
	// returned rectangle starts one ascent higher.
	int x = (mWidth - aWidth) / 2;
	g->DrawString(theLine, x, anOffset);
	return TRect<int>(x, anOffset - aFont->GetAscent(), aWidth, aFont->GetHeight());
}

TRect<int> Widget::WriteCenteredLine(Graphics* g, int anOffset, const FenwixString& theLine, Color theColor1,
									 Color theColor2, const TPoint<int>& theShadowOffset)
{
	Font* aFont = g->GetFont();
	if (aFont == nullptr)
		return TRect<int>();
	int aWidth = aFont->StringWidth(theLine);
	int x = (mWidth - aWidth) / 2;
	// The shadow is drawn first, so that the text lies over it.
	g->SetColor(theColor2);
	g->DrawString(theLine, x + theShadowOffset.mX, anOffset + theShadowOffset.mY);
	g->SetColor(theColor1);
	g->DrawString(theLine, x, anOffset);
	// The rectangle covers text and shadow together: an offset of (2, -1) leaves the left side,
	// moves the top up by 1 and adds 2 to the width and 1 to the height.
	return TRect<int>(x + std::min(0, theShadowOffset.mX), anOffset - aFont->GetAscent() + std::min(0, theShadowOffset.mY),
					  aWidth + std::abs(theShadowOffset.mX), aFont->GetHeight() + std::abs(theShadowOffset.mY));
}

int Widget::WriteString(Graphics* g, const FenwixString& theString, int theX, int theY, int theWidth,
						int theJustification, bool drawString, int theOffset, int theLength)
{
	// The caller's setting is put back afterwards, because g is used for other drawing as well.
	bool wasColored = g->mWriteColoredString;
	g->mWriteColoredString = mWriteColoredString;
	int aWidth = g->WriteString(theString, theX, theY, theWidth, theJustification, drawString, theOffset, theLength,
								-1);
	g->mWriteColoredString = wasColored;
	return aWidth;
}

int Widget::WriteWordWrapped(Graphics* g, const TRect<int>& theRect, const FenwixString& theLine, int theLineSpacing,
							 int theJustification)
{
	bool wasColored = g->mWriteColoredString;
	g->mWriteColoredString = mWriteColoredString;
	int aHeight = g->WriteWordWrapped(theRect, theLine, theLineSpacing, theJustification, nullptr, -1, nullptr);
	g->mWriteColoredString = wasColored;
	return aHeight;
}

int Widget::GetWordWrappedHeight(Graphics* g, int theWidth, const FenwixString& theLine, int aLineSpacing)
{
	return g->GetWordWrappedHeight(theWidth, theLine, aLineSpacing, nullptr);
}

int Widget::GetNumDigits(int theNumber)
{
	int aDigits = 1;
	// The power is long long because it must pass theNumber, and for numbers above a billion the
	// next power of ten does not fit an int. For 250 it passes 10 and 100, giving 3, and 0 counts
	// as one digit.
	for (long long aPower = 10; aPower <= theNumber; aPower *= 10)
		aDigits++;
	return aDigits;
}

void Widget::WriteNumberFromStrip(Graphics* g, int theNumber, int theX, int theY, Image* theNumberStrip,
								  int aSpacing)
{
	// The strip holds ten cells of equal width, for 0 to 9 from left to right.
	int aDigitWidth = theNumberStrip->GetWidth() / 10;
	int aDigits = GetNumDigits(theNumber);
	long long aDivisor = 1;
	for (int i = 1; i < aDigits; i++)
		aDivisor *= 10;
	for (int i = 0; i < aDigits; i++, aDivisor /= 10)
	{
		// For 305 the divisors 100, 10 and 1 give 3, 0 and 5.
		int aDigit = std::abs((int)((theNumber / aDivisor) % 10));
		int x = theX + i * (aSpacing + aDigitWidth);
		// A new copy for each digit starts from g's own clip. The strip is drawn shifted left by
		// the digit's cells, so only that digit shows in the clip.
		Graphics aDigitG(*g);
		aDigitG.ClipRect(x, theY, aDigitWidth, theNumberStrip->GetHeight());
		aDigitG.DrawImage(theNumberStrip, x - aDigitWidth * aDigit, theY);
	}
}

bool Widget::Contains(int theX, int theY)
{
	// The point is in the same coordinates as mX and mY; the right and bottom edges are outside.
	return theX >= mX && theX < mX + mWidth && theY >= mY && theY < mY + mHeight;
}

TRect<int> Widget::GetInsetRect()
{
	return TRect<int>(mX + mMouseInsets.mLeft, mY + mMouseInsets.mTop,
					  mWidth - mMouseInsets.mLeft - mMouseInsets.mRight,
					  mHeight - mMouseInsets.mTop - mMouseInsets.mBottom);
}

void Widget::Update()
{
	WidgetContainer::Update();
}

void Widget::DeferOverlay(int thePriority)
{
	if (mWidgetManager != nullptr)
		mWidgetManager->DeferOverlay(this, thePriority);
}

void Widget::Layout(int theLayoutFlags, Widget* theRelativeWidget, int theLeftPad, int theTopPad, int theWidthPad,
					int theHeightPad)
{
	// A child's position counts from its parent's corner, so the parent itself is taken to be at
	// (0, 0). The relative widget is read in either case and must not be null.
	bool isParent = theRelativeWidget == mParent;
	TRect<int> aRel(isParent ? 0 : theRelativeWidget->mX, isParent ? 0 : theRelativeWidget->mY,
					theRelativeWidget->mWidth, theRelativeWidget->mHeight);
	LayoutPads aPads{theLeftPad, theTopPad, theWidthPad, theHeightPad};
	LayoutBox aBox{mX, mY, mWidth, mHeight};
	// Flags are applied in ascending order, and this matters: a width set by 0x1 is known when
	// 0x800 places the box to the left, and centring comes last, when the size is settled.
	for (int aFlag = 0x1; aFlag <= 0x200000; aFlag <<= 1)
	{
		if (theLayoutFlags & aFlag)
			ApplyLayoutFlag(aFlag, aRel, aPads, aBox);
	}
	Resize(aBox.mL, aBox.mT, aBox.mW, aBox.mH);
}

// Runs while the parent link still stands, so the marks reach the area the widget covered.
void Widget::WidgetRemovedHelper()
{
	if (mWidgetManager == nullptr)
		return;
	// Children are taken out before their parent. The loop runs over a copy, so changes to
	// mWidgets during the calls do not disturb it.
	for (Widget* aWidget : WidgetList(mWidgets))
		aWidget->WidgetRemovedHelper();
	WidgetManager* aManager = mWidgetManager;
	aManager->DisableWidget(this);
	aManager->ForgetModalWidget(this);
	RemovedFromManager(aManager);
	MarkDirtyFull(this);
	// Cleared last, so that the preceding calls still find the manager.
	mWidgetManager = nullptr;
}

} // namespace Fenwix
