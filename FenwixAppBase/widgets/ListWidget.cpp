/*
 * Stores and paints one column of text rows and keeps linked columns in step: changes to whole
 * rows walk Chain() and are applied to each column in it, while SetLine changes this column alone.
 * The line count and page size go out to mScrollbar, and ScrollPosition takes in the position that
 * Draw and MouseMove use to turn rows into pixels and back. MouseMove sets the hilited row and
 * MouseDown reports it to the listener; a click does not change the selection, which is left to
 * SetSelect.
 */
#include "widgets/ListWidget.h"

#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "widgets/ScrollbarWidget.h"
#include "widgets/StockWidgetHelpers.h"
#include "widgets/WidgetManager.h"

#include <algorithm>

namespace Fenwix
{

int gInitialListWidgetColors[6][3] = {{255, 255, 255}, {255, 255, 255}, {0, 0, 0},
									  {0, 192, 0},	   {0, 0, 128},		{255, 255, 255}};

// With a font, the row height is read once here and stays fixed if mFont is replaced later;
// without one it is -1.
ListWidget::ListWidget(int theId, Font* theFont, ListListener* theListListener)
	: mId(theId),
	  mFont(theFont),
	  mScrollbar(nullptr),
	  mJustify(0),
	  mPosition(0),
	  mPageSize(0),
	  mHiliteIdx(-1),
	  mSelectIdx(-1),
	  mListListener(theListListener),
	  mParent(nullptr),
	  mChild(nullptr),
	  mSortFromChild(false),
	  mDrawOutline(true),
	  mMaxNumericPlaces(0),
	  mItemHeight(theFont != nullptr ? theFont->GetHeight() : -1),
	  mDrawSelectWhenHilited(false),
	  mDoFingerWhenHilited(true)
{
	SetColors(gInitialListWidgetColors, 6);
}

// Climbs mParent to the top, using aChain to notice a loop, then rebuilds it downwards through
// mChild. Both links must be set: a list that its top column does not reach through mChild is
// absent from the result.
std::vector<ListWidget*> ListWidget::Chain()
{
	std::vector<ListWidget*> aChain;
	ListWidget* aTop = this;
	while (aTop->mParent != nullptr && std::find(aChain.begin(), aChain.end(), aTop->mParent) == aChain.end())
	{
		aChain.push_back(aTop);
		aTop = aTop->mParent;
	}
	aChain.clear();
	for (ListWidget* aList = aTop; aList != nullptr; aList = aList->mChild)
	{
		if (std::find(aChain.begin(), aChain.end(), aList) != aChain.end())
			break;
		aChain.push_back(aList);
	}
	return aChain;
}

// If two columns link to each other in a loop, the last one's mChild is the first, but nothing
// follows the last in the chain, so the result is null and GetSortKey's recursion ends.
ListWidget* ListWidget::NextColumn()
{
	std::vector<ListWidget*> aChain = Chain();
	auto aSelf = std::find(aChain.begin(), aChain.end(), this);
	if (aSelf == aChain.end() || aSelf + 1 == aChain.end() || *(aSelf + 1) != mChild)
		return nullptr;
	return mChild;
}

int ListWidget::ItemHeight()
{
	if (mItemHeight != -1)
		return mItemHeight;
	return mFont != nullptr ? mFont->GetHeight() : 0;
}

void ListWidget::InsertAt(size_t theIdx, const FenwixString& theLine, const Color& theColor)
{
	size_t anIdx = std::min(theIdx, mLines.size());
	mLines.insert(mLines.begin() + (std::ptrdiff_t)anIdx, theLine);
	mLineColors.insert(mLineColors.begin() + (std::ptrdiff_t)std::min(anIdx, mLineColors.size()), theColor);
	MarkDirty();
}

// An alphabetical insert goes before the first greater line, so equal lines keep their order of
// arrival and the list must already be sorted: adding b to a, c gives index 1. The other columns
// get a dash as a placeholder that SetLine can replace.
int ListWidget::AddLine(const FenwixString& theLine, bool alphabetical)
{
	size_t anIdx = mLines.size();
	if (alphabetical)
	{
		auto aFirstAfter = std::find_if(mLines.begin(), mLines.end(),
										[&](const FenwixString& aLine) { return theLine.compare(aLine) < 0; });
		anIdx = (size_t)(aFirstAfter - mLines.begin());
	}
	Color aColor = GetColor(COLOR_TEXT);
	for (ListWidget* aList : Chain())
		aList->InsertAt(anIdx, aList == this ? theLine : FenwixString("-"), aColor);
	if (mScrollbar != nullptr)
		mScrollbar->SetMaxValue((double)mLines.size());
	return (int)anIdx;
}

void ListWidget::SetLine(int theIdx, const FenwixString& theString)
{
	if (!IsLine(theIdx))
		return;
	mLines[(size_t)theIdx] = theString;
	MarkDirty();
}

int ListWidget::GetLineCount()
{
	return (int)mLines.size();
}

FenwixString ListWidget::GetStringAt(int theIdx)
{
	return IsLine(theIdx) ? mLines[(size_t)theIdx] : FenwixString();
}

int ListWidget::GetLineIdx(const FenwixString& theLine)
{
	auto aLine = std::find(mLines.begin(), mLines.end(), theLine);
	return aLine == mLines.end() ? -1 : (int)(aLine - mLines.begin());
}

void ListWidget::SetLineColor(int theIdx, const Color& theColor)
{
	if (!IsLine(theIdx))
		return;
	for (ListWidget* aList : Chain())
	{
		if ((size_t)theIdx < aList->mLineColors.size())
			aList->mLineColors[(size_t)theIdx] = theColor;
		aList->MarkDirty();
	}
}

void ListWidget::SetColor(const FenwixString& theLine, const Color& theColor)
{
	SetLineColor(GetLineIdx(theLine), theColor);
}

void ListWidget::SetColor(int theIdx, const Color& theColor)
{
	Widget::SetColor(theIdx, theColor);
}

// The selection follows its line; the hilite stays on the row under the mouse while that row
// still holds a line.
void ListWidget::EraseAt(size_t theIdx)
{
	if (theIdx < mLines.size())
		mLines.erase(mLines.begin() + (std::ptrdiff_t)theIdx);
	if (theIdx < mLineColors.size())
		mLineColors.erase(mLineColors.begin() + (std::ptrdiff_t)theIdx);
	// With row 5 selected, erasing row 2 moves the selection to 4, and erasing row 5 clears it.
	if (mSelectIdx == (int)theIdx)
		mSelectIdx = -1;
	else if (mSelectIdx > (int)theIdx)
		mSelectIdx--;
	if (!IsLine(mHiliteIdx))
		mHiliteIdx = -1;
	MarkDirty();
}

void ListWidget::RemoveLine(int theIdx)
{
	if (!IsLine(theIdx))
		return;
	for (ListWidget* aList : Chain())
		aList->EraseAt((size_t)theIdx);
	if (mScrollbar != nullptr)
		mScrollbar->SetMaxValue((double)mLines.size());
}

void ListWidget::RemoveAll()
{
	for (ListWidget* aList : Chain())
	{
		aList->mLines.clear();
		aList->mLineColors.clear();
		aList->mSelectIdx = -1;
		aList->mHiliteIdx = -1;
		aList->MarkDirty();
	}
	if (mScrollbar != nullptr)
		mScrollbar->SetMaxValue(0);
}

void ListWidget::SetSelect(int theSelectIdx)
{
	for (ListWidget* aList : Chain())
	{
		aList->mSelectIdx = theSelectIdx;
		aList->MarkDirty();
	}
}

// The new index is stored before the listener is told, and an unchanged one is not reported.
// Callers mark the list dirty themselves.
void ListWidget::SetHilite(int theHiliteIdx, bool notifyListener)
{
	int anOldIdx = mHiliteIdx;
	mHiliteIdx = theHiliteIdx;
	if (anOldIdx != theHiliteIdx && notifyListener && mListListener != nullptr)
		mListListener->ListHiliteChanged(mId, anOldIdx, theHiliteIdx);
}

int ListWidget::GetOptimalWidth()
{
	int aWidest = 0;
	if (mFont != nullptr)
	{
		for (const FenwixString& aLine : mLines)
			aWidest = std::max(aWidest, mFont->StringWidth(aLine));
	}
	return aWidest + 16;
}

// The extra 8 pixels are the 4-pixel margins above and below the rows: ten rows of 15 need 158.
int ListWidget::GetOptimalHeight()
{
	return TruncToInt((double)ItemHeight() * (double)mLines.size() + 8);
}

// Zeros in front make numbers compare correctly as text: with mMaxNumericPlaces at 3, 7 becomes
// 007 and sorts before 010. The keys of the columns after this one are joined on, or put first
// with mSortFromChild.
FenwixString ListWidget::GetSortKey(int theIdx)
{
	FenwixString aKey = GetStringAt(theIdx);
	if (mMaxNumericPlaces > 0 && aKey.size() < (size_t)mMaxNumericPlaces)
		aKey.insert(0, (size_t)mMaxNumericPlaces - aKey.size(), '0');
	ListWidget* aChild = NextColumn();
	if (aChild == nullptr)
		return aKey;
	FenwixString aChildKey = aChild->GetSortKey(theIdx);
	return mSortFromChild ? aChildKey + aKey : aKey + aChildKey;
}

void ListWidget::Sort(bool ascending)
{
	std::vector<FenwixString> aKeys;
	std::vector<size_t> anOrder;
	for (size_t i = 0; i < mLines.size(); i++)
	{
		aKeys.push_back(GetSortKey((int)i));
		anOrder.push_back(i);
	}
	// A stable sort keeps equal keys in their order, as the pairwise swaps of a bubble sort do.
	std::stable_sort(anOrder.begin(), anOrder.end(), [&](size_t a, size_t b) {
		int aCompare = aKeys[a].compare(aKeys[b]);
		return ascending ? aCompare < 0 : aCompare > 0;
	});
	for (ListWidget* aList : Chain())
		aList->Reorder(anOrder);
}

void ListWidget::Reorder(const std::vector<size_t>& theOrder)
{
	if (mLines.size() != theOrder.size() || mLineColors.size() != theOrder.size())
		return;
	std::vector<FenwixString> aLines;
	std::vector<Color> aColors;
	int aNewSelect = -1;
	for (size_t i = 0; i < theOrder.size(); i++)
	{
		aLines.push_back(mLines[theOrder[i]]);
		aColors.push_back(mLineColors[theOrder[i]]);
		// With the order 2, 0, 1 and row 0 selected, the selection becomes 1.
		if ((int)theOrder[i] == mSelectIdx)
			aNewSelect = (int)i;
	}
	mLines.swap(aLines);
	mLineColors.swap(aColors);
	mSelectIdx = aNewSelect;
	MarkDirty();
}

void ListWidget::ScrollPosition(int theId, double thePosition)
{
	std::vector<ListWidget*> aChain = Chain();
	auto aSelf = std::find(aChain.begin(), aChain.end(), this);
	// Goes from the last column back to this one; columns before it keep their position, so the
	// bar must report to the first column to scroll the whole table.
	for (auto aList = aChain.end(); aList != aSelf;)
	{
		--aList;
		(*aList)->mPosition = thePosition;
		(*aList)->MarkDirty();
	}
}

void ListWidget::Resize(int theX, int theY, int theWidth, int theHeight)
{
	Widget::Resize(theX, theY, theWidth, theHeight);
	int anItemHeight = ItemHeight();
	double aPageSize = 1.0;
	// A page is counted in rows and may be fractional: a height of 118 with rows of 20 gives 5.5.
	// Too small a height, or no row height, leaves 1, which also avoids dividing by zero.
	if (anItemHeight > 0 && (long long)theHeight > (long long)anItemHeight + 8)
		aPageSize = ((double)theHeight - 8) / anItemHeight;
	mPageSize = aPageSize;
	if (mScrollbar != nullptr)
		mScrollbar->SetPageSize(aPageSize);
}

void ListWidget::OrderInManagerChanged()
{
	Widget::OrderInManagerChanged();
	if (mWidgetManager == nullptr)
		return;
	ListWidget* aChild = NextColumn();
	if (aChild != nullptr)
		mWidgetManager->PutInfront(aChild, this);
	if (mScrollbar != nullptr)
		mWidgetManager->PutInfront(mScrollbar, this);
}

void ListWidget::RemovedFromManager(WidgetManager* theManager)
{
	Widget::RemovedFromManager(theManager);
	if (mListListener != nullptr)
		mListListener->ListClosed(mId);
}

void ListWidget::MouseMove(int x, int y)
{
	int anItemHeight = ItemHeight();
	int aRow = -1;
	if (anItemHeight > 0)
	{
		// At y 50, with rows of 20 and position 2.5, this is 4.8, so row 4. The top margin can
		// give a little less than 0, which truncates to row 0.
		double aPlace = ((double)y - 4) / anItemHeight + mPosition;
		aRow = aPlace > -1 ? TruncToInt(aPlace) : -1;
	}
	if (!IsLine(aRow))
		aRow = -1;
	// Staying on a row causes no redraw and no listener call.
	if (aRow == mHiliteIdx)
		return;
	for (ListWidget* aList : Chain())
	{
		aList->SetHilite(aRow, true);
		aList->MarkDirty();
	}
	ShowFinger(mHiliteIdx != -1 && mDoFingerWhenHilited);
}

void ListWidget::MouseLeave()
{
	for (ListWidget* aList : Chain())
	{
		aList->SetHilite(-1, true);
		aList->MarkDirty();
	}
	ShowFinger(false);
}

void ListWidget::MouseDown(int x, int y, int theBtnNum, int theClickCount)
{
	// The row comes from the last hilite change, not from y.
	if (mHiliteIdx != -1 && mListListener != nullptr)
		mListListener->ListClicked(mId, mHiliteIdx, theClickCount);
}

void ListWidget::MouseWheel(int theDelta)
{
	if (mScrollbar == nullptr || theDelta == 0)
		return;
	mScrollbar->SetValue(theDelta > 0 ? mScrollbar->mValue - 5 : mScrollbar->mValue + 5);
}

void ListWidget::Draw(Graphics* g)
{
	g->SetColor(GetColor(COLOR_BKG));
	g->FillRect(0, 0, mWidth, mHeight);
	if (mFont != nullptr)
	{
		// Clipping is set on copies, so g can still draw the outline at the edges. Text keeps 4
		// pixels from the sides, but selection bars reach them.
		Graphics anItemG(*g);
		anItemG.ClipRect(4, 4, mWidth - 8, mHeight - 8);
		anItemG.SetFont(mFont);
		Graphics aSelectG(*g);
		aSelectG.ClipRect(0, 4, mWidth, mHeight - 8);
		long long aFirst = std::max(0, TruncToInt(mPosition));
		// The extra row covers one cut off at the bottom: position 2.9 with a page of 5.9 shows
		// rows 2 to 8. An empty list gives -1 and draws no rows.
		long long aLast = std::min((long long)mLines.size() - 1,
								   (long long)TruncToInt(mPosition) + TruncToInt(mPageSize) + 1);
		for (long long i = aFirst; i <= aLast; i++)
			DrawLine(&anItemG, &aSelectG, (int)i);
	}
	if (mDrawOutline)
	{
		g->SetColor(GetColor(COLOR_OUTLINE));
		g->DrawRect(0, 0, mWidth - 1, mHeight - 1);
	}
}

void ListWidget::DrawLine(Graphics* theItemG, Graphics* theSelectG, int theIdx)
{
	bool usesFontHeight = mItemHeight == -1;
	int anItemHeight = usesFontHeight ? mFont->GetHeight() : mItemHeight;
	int anItemOffset = usesFontHeight ? 0 : (mItemHeight - mFont->GetHeight()) / 2;
	int y = TruncToInt((theIdx - mPosition) * anItemHeight) + 4;
	if (theIdx == mSelectIdx || (theIdx == mHiliteIdx && mDrawSelectWhenHilited))
	{
		theSelectG->SetColor(GetColor(COLOR_SELECT));
		theSelectG->FillRect(0, y, mWidth, anItemHeight);
	}
	// The hilite wins over the selection, and both over the line's own colour. With a colour table
	// that lacks a sixth entry, selected text keeps the line's colour.
	if (theIdx == mHiliteIdx)
		theItemG->SetColor(GetColor(COLOR_HILITE));
	else if (theIdx == mSelectIdx && mColors.size() > 5)
		theItemG->SetColor(GetColor(COLOR_SELECT_TEXT));
	else
		theItemG->SetColor((size_t)theIdx < mLineColors.size() ? mLineColors[(size_t)theIdx] : GetColor(COLOR_TEXT));
	const FenwixString& aLine = mLines[(size_t)theIdx];
	int aTextWidth = mFont->StringWidth(aLine);
	int x = 4;
	if (mJustify == 1)
		x = (mWidth - aTextWidth) / 2;
	else if (mJustify != 0)
		x = mWidth - aTextWidth - 4;
	theItemG->DrawString(aLine, x, y + anItemOffset + mFont->GetAscent());
}

} // namespace Fenwix
