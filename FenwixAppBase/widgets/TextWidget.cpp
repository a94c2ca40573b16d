/*
 * Stores text as logical lines and wraps them into physical lines, which drawing, scrolling and
 * selection all count in. AddLine wraps just the new line, while Resize wraps everything again for
 * the new width. mLineMap runs parallel to mPhysicalLines and leads back to the logical line,
 * which trimming and resizing rely on. A scroll bar, if there is one, holds the scroll value and
 * reports it through ScrollPosition, and Draw reads the copy kept in mPosition. Mouse positions
 * become character and line indices in mHiliteArea, from which the highlight and the copied text
 * are derived.
 */
#include "widgets/TextWidget.h"

#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "widgets/ScrollbarWidget.h"
#include "widgets/StockWidgetHelpers.h"

#include <algorithm>

namespace Fenwix
{

namespace
{

const size_t kEscapeLength = 4;
const Color gSelectionColor(0, 0, 128);

bool IsEscape(const FenwixString& theString, size_t theIdx)
{
	// Where char is signed, the byte 0xFF reads as -1 and would not equal 255 without the cast.
	return (unsigned char)theString[theIdx] == TextWidget::kColorEscape;
}

// Visits the plain pieces between escapes and the colour of each whole escape, in order. An escape
// cut short by the end of the string has no colour and no width: nothing past the end is read.
template <class PieceFn, class ColorFn>
void WalkColorString(const FenwixString& theString, PieceFn thePieceFn, ColorFn theColorFn)
{
	FenwixString aPiece;
	size_t i = 0;
	while (i < theString.size())
	{
		if (!IsEscape(theString, i))
		{
			aPiece += theString[i++];
			continue;
		}
		// The piece is handed over before the colour, so that text in front of an escape is still
		// handled in the old colour.
		if (!aPiece.empty())
			thePieceFn(aPiece);
		aPiece.clear();
		if (theString.size() - i >= kEscapeLength)
			theColorFn(Color((unsigned char)theString[i + 1], (unsigned char)theString[i + 2],
							 (unsigned char)theString[i + 3]));
		i += std::min(kEscapeLength, theString.size() - i);
	}
	if (!aPiece.empty())
		thePieceFn(aPiece);
}

// Builds the four bytes that WalkColorString reads back as a colour; alpha is not carried.
FenwixString EscapeOf(const Color& theColor)
{
	FenwixString anEscape(1, (char)TextWidget::kColorEscape);
	anEscape += (char)theColor.mRed;
	anEscape += (char)theColor.mGreen;
	anEscape += (char)theColor.mBlue;
	return anEscape;
}

size_t FirstNonSpace(const FenwixString& theLine, size_t thePos)
{
	while (thePos < theLine.size() && theLine[thePos] == ' ')
		thePos++;
	return thePos;
}

// Colour bytes of an escape may be 32; they are not spaces.
size_t FirstSpace(const FenwixString& theLine, size_t thePos)
{
	while (thePos < theLine.size() && theLine[thePos] != ' ')
		thePos += IsEscape(theLine, thePos) ? std::min(kEscapeLength, theLine.size() - thePos) : 1;
	return std::min(thePos, theLine.size());
}

// The bytes of [theStart, theEnd) that are not part of an escape.
FenwixString PlainBytes(const FenwixString& theLine, size_t theStart, size_t theEnd)
{
	// The walk starts at 0 even when theStart is larger, because only from the beginning can it
	// tell escape bytes from text. A range that starts inside an escape therefore yields none of
	// its colour bytes.
	FenwixString aText;
	size_t i = 0;
	while (i < theLine.size() && i < theEnd)
	{
		if (IsEscape(theLine, i))
		{
			i += kEscapeLength;
			continue;
		}
		if (i >= theStart)
			aText += theLine[i];
		i++;
	}
	return aText;
}

} // namespace

TextWidget::TextWidget()
	: mFont(nullptr), mScrollbar(nullptr), mPosition(0), mPageSize(0), mStickToBottom(true), mMaxLines(2048)
{
	mHiliteArea[0][0] = mHiliteArea[0][1] = 0;
	mHiliteArea[1][0] = mHiliteArea[1][1] = 0;
}

std::vector<FenwixString> TextWidget::GetLines()
{
	return mLogicalLines;
}

// Replaces the logical lines only; the physical lines are rebuilt from them by Resize.
void TextWidget::SetLines(std::vector<FenwixString> theNewLines)
{
	mLogicalLines = std::move(theNewLines);
}

double TextWidget::ScrollValue()
{
	return mScrollbar != nullptr ? mScrollbar->mValue : mPosition;
}

int TextWidget::FontHeight()
{
	return mFont != nullptr ? mFont->GetHeight() : 0;
}

void TextWidget::Clear()
{
	// The lines go first, so that KeepSelectionInLines finds none and puts both selection ends at
	// (0, 0).
	mLogicalLines.clear();
	mPhysicalLines.clear();
	mLineMap.clear();
	mPosition = 0;
	KeepSelectionInLines();
	if (mScrollbar != nullptr)
		mScrollbar->SetMaxValue(0);
	MarkDirty();
}

void TextWidget::ScrollPosition(int theId, double thePosition)
{
	mPosition = thePosition;
	MarkDirty();
}

// Escapes add no width. The pieces are summed in long long and the total is then limited to int.
int TextWidget::GetColorStringWidth(const FenwixString& theString)
{
	if (mFont == nullptr)
		return 0;
	long long aWidth = 0;
	WalkColorString(
		theString, [&](const FenwixString& aPiece) { aWidth += mFont->StringWidth(aPiece); }, [](const Color&) {});
	return (int)std::clamp<long long>(aWidth, INT_MIN, INT_MAX);
}

// Gives the colour in force at the end of the string, black if it holds no whole escape. Wrapping
// uses it to carry a colour over to the next physical line.
Color TextWidget::GetLastColor(const FenwixString& theString)
{
	Color aColor(0, 0, 0);
	WalkColorString(
		theString, [](const FenwixString&) {}, [&](const Color& theColor) { aColor = theColor; });
	return aColor;
}

// Picks the gap between characters nearest the pixel by measuring ever longer prefixes. With
// characters 10 wide the midpoints are 5 and 15, so pixel 14 gives index 1 and pixel 15 gives 2.
// Each prefix is measured from its start, so the cost grows with the square of the length.
int TextWidget::GetStringIndex(const FenwixString& theString, int thePixel)
{
	int anIndex = 0;
	long long aPrevWidth = 0;
	for (size_t i = 0; i < theString.size(); i++)
	{
		long long aWidth = GetColorStringWidth(theString.substr(0, i + 1));
		if (thePixel >= (aPrevWidth + aWidth) / 2)
			anIndex = (int)i + 1;
		aPrevWidth = aWidth;
	}
	return anIndex;
}

// Without useColors the escapes are still skipped, but the text keeps the colour already set in g;
// the white selected text depends on this.
void TextWidget::DrawColorString(Graphics* g, const FenwixString& theString, int x, int y, bool useColors)
{
	if (useColors)
		g->SetColor(Color::Black);
	long long aDrawn = 0;
	WalkColorString(
		theString,
		[&](const FenwixString& aPiece) {
			g->DrawString(aPiece, TruncToInt((double)x + aDrawn), y);
			aDrawn += g->StringWidth(aPiece);
		},
		[&](const Color& theColor) {
			if (useColors)
				g->SetColor(theColor);
		});
}

void TextWidget::DrawColorStringHilited(Graphics* g, const FenwixString& theString, int x, int y, int theStartPos,
										int theEndPos)
{
	// The whole line is drawn first in its own colours. The box then covers the selected part, and
	// the whole line is drawn again in white, clipped to the box, so the selected characters land
	// exactly where they were.
	DrawColorString(g, theString, x, y, true);
	size_t aStart = (size_t)std::clamp<long long>(theStartPos, 0, (long long)theString.size());
	size_t anEnd = (size_t)std::clamp<long long>(theEndPos, 0, (long long)theString.size());
	if (aStart >= anEnd || mFont == nullptr)
		return;
	int anOffset = GetColorStringWidth(theString.substr(0, aStart));
	int aWidth = GetColorStringWidth(theString.substr(0, anEnd)) - anOffset;
	TRect<int> aBox(x + anOffset, y - mFont->GetAscent(), aWidth, mFont->GetHeight());
	g->SetColor(gSelectionColor);
	g->FillRect(aBox);
	Graphics aSelectedG(*g);
	aSelectedG.ClipRect(aBox);
	aSelectedG.SetColor(Color::White);
	DrawColorString(&aSelectedG, theString, x, y, false);
}

void TextWidget::AddToPhysicalLines(int theIdx, const FenwixString& theLine)
{
	// Both vectors grow together here, which keeps one map entry for each physical line.
	auto Emit = [&](const FenwixString& theText) {
		mPhysicalLines.push_back(theText);
		mLineMap.push_back(theIdx);
	};
	// Draw leaves a margin of 4 pixels on either side.
	int aWrapWidth = mWidth - 8;
	if (GetColorStringWidth(theLine) <= aWrapWidth)
	{
		Emit(theLine);
		return;
	}
	FenwixString aCurrent;
	size_t p = 0;
	while (p < theLine.size())
	{
		// A step takes the spaces before a word together with the word, from p to e, so spacing
		// inside a line is kept. A word is not split, even when it is wider than the line.
		size_t q = FirstNonSpace(theLine, p);
		size_t e = FirstSpace(theLine, q);
		FenwixString aCandidate = aCurrent + theLine.substr(p, e - p);
		if (GetColorStringWidth(aCandidate) > aWrapWidth)
		{
			Emit(aCurrent);
			// The continuation restarts the colour, since each physical line is drawn from black,
			// and swaps the leading spaces for an indent of two. If nine characters fit, "aaaa
			// bbbb cccc" becomes "aaaa bbbb" and "  cccc", the latter behind an escape.
			aCurrent = EscapeOf(GetLastColor(aCurrent)) + "  " + theLine.substr(q, e - q);
		}
		else
			aCurrent = aCandidate;
		p = e;
	}
	// An empty line gets here when the widget is narrower than 8 pixels, as even a width of 0 is
	// then too much. It still yields one physical line.
	if (!aCurrent.empty() || theLine.empty())
		Emit(aCurrent);
}

void TextWidget::AddLine(const FenwixString& theLine)
{
	FenwixString aLine = theLine.empty() ? FenwixString(" ") : theLine;
	// Asked before the maximum grows, because the added lines would otherwise make a view at the
	// bottom look scrolled up.
	bool wasAtBottom = mScrollbar != nullptr && mScrollbar->AtBottom();
	mLogicalLines.push_back(aLine);
	// Trimming comes before wrapping, so that the index passed to AddToPhysicalLines is the line's
	// place after the trim.
	if ((long long)mLogicalLines.size() > (long long)mMaxLines)
		TrimOldest();
	AddToPhysicalLines((int)mLogicalLines.size() - 1, aLine);
	if (mScrollbar != nullptr)
	{
		mScrollbar->SetMaxValue((double)mPhysicalLines.size());
		if (wasAtBottom)
			mScrollbar->GoToBottom();
	}
	MarkDirty();
}

// Selection ends and the view count physical lines, so they move up by the physical lines that
// went with the dropped logical ones. The newest line always stays.
void TextWidget::TrimOldest()
{
	long long aCount = (long long)mLogicalLines.size();
	if (aCount < 2)
		return;
	// Ten more than needed are dropped, so that trimming is not repeated for each line. With a
	// limit of 2048, the 2049th line drops 11 and leaves 2038, and the next ten lines fit without
	// a trim.
	size_t aDropped = (size_t)std::clamp<long long>(aCount - mMaxLines + 10, 1, aCount - 1);
	mLogicalLines.erase(mLogicalLines.begin(), mLogicalLines.begin() + (std::ptrdiff_t)aDropped);
	size_t aPhysical = 0;
	// The map's entries ascend, so the physical lines of the dropped logical lines are all at the
	// front.
	while (aPhysical < mLineMap.size() && mLineMap[aPhysical] < (long long)aDropped)
		aPhysical++;
	mPhysicalLines.erase(mPhysicalLines.begin(), mPhysicalLines.begin() + (std::ptrdiff_t)aPhysical);
	mLineMap.erase(mLineMap.begin(), mLineMap.begin() + (std::ptrdiff_t)aPhysical);
	// The remaining entries are renumbered to index the shortened mLogicalLines.
	for (int& anEntry : mLineMap)
		anEntry -= (int)aDropped;
	for (auto& anEnd : mHiliteArea)
	{
		anEnd[1] = (int)std::max<long long>((long long)anEnd[1] - (long long)aPhysical, INT_MIN);
		// An end that stood on a dropped line moves to the start of the remaining text.
		if (anEnd[1] < 0)
			anEnd[0] = anEnd[1] = 0;
	}
	KeepSelectionInLines();
	if (mScrollbar != nullptr)
		mScrollbar->SetValue(mScrollbar->mValue - (double)aPhysical);
	else
		mPosition = std::max(0.0, mPosition - (double)aPhysical);
}

// An end past the last line moves to the end of the text; with no lines both ends are (0, 0).
void TextWidget::KeepSelectionInLines()
{
	for (auto& anEnd : mHiliteArea)
	{
		if (mPhysicalLines.empty() || anEnd[1] < 0)
		{
			anEnd[0] = anEnd[1] = 0;
			continue;
		}
		if ((size_t)anEnd[1] >= mPhysicalLines.size())
		{
			anEnd[1] = (int)mPhysicalLines.size() - 1;
			anEnd[0] = (int)mPhysicalLines.back().size();
		}
		// The line may be shorter after a new wrap, so the character index is limited as well.
		anEnd[0] = std::clamp(anEnd[0], 0, (int)mPhysicalLines[(size_t)anEnd[1]].size());
	}
}

void TextWidget::Resize(int theX, int theY, int theWidth, int theHeight)
{
	Widget::Resize(theX, theY, theWidth, theHeight);
	int aFontHeight = FontHeight();
	double aPageSize = 1.0;
	// Four pixels of margin at top and bottom are taken off: a height of 113 with a font height of
	// 10 gives 10.5 lines. A widget too low for this, or without a font, counts as one line.
	if (aFontHeight > 0 && (long long)theHeight > (long long)aFontHeight + 16)
		aPageSize = ((double)theHeight - 8) / aFontHeight;
	int aTopLine = 0;
	// Physical indices change with the wrap, so the logical line at the top is remembered before
	// the map is cleared. Afterwards the view starts at that line's first physical line.
	if (!mLineMap.empty())
		aTopLine = mLineMap[(size_t)std::clamp(TruncToInt(ScrollValue()), 0, (int)mLineMap.size() - 1)];
	mPhysicalLines.clear();
	mLineMap.clear();
	size_t aTopPhysical = 0;
	for (size_t i = 0; i < mLogicalLines.size(); i++)
	{
		if ((int)i == aTopLine)
			aTopPhysical = mPhysicalLines.size();
		AddToPhysicalLines((int)i, mLogicalLines[i]);
	}
	KeepSelectionInLines();
	mPageSize = aPageSize;
	if (mScrollbar == nullptr)
	{
		mPosition = (double)aTopPhysical;
		return;
	}
	// Asked before the bar receives the new maximum, page size and value.
	bool wasAtBottom = mScrollbar->AtBottom();
	mScrollbar->SetMaxValue((double)mPhysicalLines.size());
	mScrollbar->SetPageSize(TruncToInt(aPageSize));
	mScrollbar->SetValue((double)aTopPhysical);
	if (mStickToBottom && wasAtBottom)
		mScrollbar->GoToBottom();
}

void TextWidget::Draw(Graphics* g)
{
	g->SetColor(Color::White);
	g->FillRect(0, 0, mWidth, mHeight);
	if (mFont == nullptr)
		return;
	Graphics aTextG(*g);
	aTextG.ClipRect(4, 4, mWidth - 8, mHeight - 8);
	aTextG.SetColor(Color::Black);
	aTextG.SetFont(mFont);
	long long aFirst = std::max(0, TruncToInt(mPosition));
	long long aLast = std::min((long long)mPhysicalLines.size() - 1, aFirst + TruncToInt(mPageSize) + 1);
	for (long long i = aFirst; i <= aLast; i++)
	{
		int y = (int)(i - aFirst) * mFont->GetHeight() + mFont->GetAscent() + 4;
		int aRange[2];
		GetSelectedIndices((int)i, aRange);
		DrawColorStringHilited(&aTextG, mPhysicalLines[(size_t)i], 4, y, aRange[0], aRange[1]);
	}
}

bool TextWidget::SelectionReversed()
{
	// Lines are compared first, and characters only when both ends are on the same line.
	return mHiliteArea[1][1] < mHiliteArea[0][1] ||
		   (mHiliteArea[1][1] == mHiliteArea[0][1] && mHiliteArea[1][0] < mHiliteArea[0][0]);
}

void TextWidget::GetSelectedIndices(int theLineIdx, int* theIndices)
{
	theIndices[0] = theIndices[1] = 0;
	if (theLineIdx < 0 || (size_t)theLineIdx >= mPhysicalLines.size())
		return;
	int aLength = (int)mPhysicalLines[(size_t)theLineIdx].size();
	for (int anEnd = 0; anEnd < 2; anEnd++)
	{
		int aLine = mHiliteArea[anEnd][1];
		if (aLine < theLineIdx)
			theIndices[anEnd] = 0;
		else if (aLine == theLineIdx)
			theIndices[anEnd] = std::clamp(mHiliteArea[anEnd][0], 0, aLength);
		else
			theIndices[anEnd] = aLength;
	}
	if (SelectionReversed())
		std::swap(theIndices[0], theIndices[1]);
}

FenwixString TextWidget::GetSelection()
{
	bool isReversed = SelectionReversed();
	int aFrom = std::max(0, mHiliteArea[isReversed ? 1 : 0][1]);
	// Without lines this is -1, so the loop does not run and the result is empty.
	int aTo = std::min(mHiliteArea[isReversed ? 0 : 1][1], (int)mPhysicalLines.size() - 1);
	FenwixString aText;
	for (int aLine = aFrom; aLine <= aTo; aLine++)
	{
		if (aLine > aFrom)
			aText += "\r\n";
		int aRange[2];
		GetSelectedIndices(aLine, aRange);
		aText += PlainBytes(mPhysicalLines[(size_t)aLine], (size_t)aRange[0], (size_t)aRange[1]);
	}
	return aText;
}

// Takes coordinates relative to the text, with the margin already removed. A point above gives the
// start of the whole text, and one below the last line gives its end. With no lines and y not
// negative, thePosArray keeps its old contents, so the caller must have set it.
void TextWidget::GetTextIndexAt(int x, int y, int* thePosArray)
{
	if (y < 0)
	{
		thePosArray[0] = thePosArray[1] = 0;
		return;
	}
	int aFontHeight = FontHeight();
	double aPlace = ScrollValue() + (aFontHeight > 0 ? (double)y / aFontHeight : 0.0);
	int aLine = TruncToInt(aPlace);
	if (aLine >= 0 && (size_t)aLine < mPhysicalLines.size())
	{
		thePosArray[0] = GetStringIndex(mPhysicalLines[(size_t)aLine], x);
		thePosArray[1] = aLine;
	}
	else if (!mPhysicalLines.empty())
	{
		thePosArray[0] = (int)mPhysicalLines.back().size();
		thePosArray[1] = (int)mPhysicalLines.size() - 1;
	}
}

void TextWidget::MouseDown(int x, int y, int theClickCount)
{
	Widget::MouseDown(x, y, theClickCount);
	GetTextIndexAt(x - 4, y - 4, mHiliteArea[0]);
	// Both ends start at the same place, an empty selection, and MouseDrag then moves only the
	// second.
	mHiliteArea[1][0] = mHiliteArea[0][0];
	mHiliteArea[1][1] = mHiliteArea[0][1];
	MarkDirty();
}

void TextWidget::MouseDrag(int x, int y)
{
	GetTextIndexAt(x - 4, y - 4, mHiliteArea[1]);
	MarkDirty();
}

} // namespace Fenwix
