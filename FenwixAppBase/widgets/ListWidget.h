#ifndef FENWIX_WIDGETS_LISTWIDGET_H
#define FENWIX_WIDGETS_LISTWIDGET_H

#include "widgets/ScrollListener.h"
#include "widgets/Widget.h"

#include <vector>

namespace Fenwix
{

class Font;
class ScrollbarWidget;

// What the owner of a list hears. Listeners are never deleted through this interface.
class ListListener
{
public:
	virtual void ListClicked(int theId, int theIdx, int theClickCount) = 0;
	virtual void ListClosed(int theId) = 0;
	virtual void ListHiliteChanged(int theId, int theOldIdx, int theNewIdx) = 0;

protected:
	~ListListener() {}
};

// Colours of a new list: background, outline, new line text, hilited text, selection bar,
// selected text.
extern int gInitialListWidgetColors[6][3];

// A column of single-line texts with a hilite under the mouse and a selection set by the owner.
// Lists linked through mParent and mChild are the columns of one table and share lines, hilite,
// selection, order and scrolling.
class ListWidget : public Widget, public ScrollListener
{
public:
	enum
	{
		COLOR_BKG,
		COLOR_OUTLINE,
		COLOR_TEXT,
		COLOR_HILITE,
		COLOR_SELECT,
		COLOR_SELECT_TEXT
	};

	int mId;
	Font* mFont;
	ScrollbarWidget* mScrollbar;
	// 0 left, 1 centred, anything else right.
	int mJustify;
	std::vector<FenwixString> mLines;
	std::vector<Color> mLineColors;
	double mPosition;
	double mPageSize;
	int mHiliteIdx;
	int mSelectIdx;
	ListListener* mListListener;
	// The neighbouring columns. These hide the tree's parent link inside this class on purpose:
	// owners link columns through these names; the tree's link stays WidgetContainer::mParent.
	ListWidget* mParent;
	ListWidget* mChild;
	bool mSortFromChild;
	bool mDrawOutline;
	int mMaxNumericPlaces;
	// -1: ask the font at each use.
	int mItemHeight;
	bool mDrawSelectWhenHilited;
	bool mDoFingerWhenHilited;

public:
	ListWidget(int theId, Font* theFont, ListListener* theListListener);

	virtual FenwixString GetSortKey(int theIdx);
	virtual void Sort(bool ascending);
	virtual FenwixString GetStringAt(int theIdx);
	virtual int AddLine(const FenwixString& theLine, bool alphabetical);
	virtual void SetLine(int theIdx, const FenwixString& theString);
	virtual int GetLineCount();
	virtual int GetLineIdx(const FenwixString& theLine);
	virtual void SetColor(const FenwixString& theLine, const Color& theColor);
	virtual void SetLineColor(int theIdx, const Color& theColor);
	virtual void RemoveLine(int theIdx);
	virtual void RemoveAll();
	virtual int GetOptimalWidth();
	virtual int GetOptimalHeight();
	void ScrollPosition(int theId, double thePosition) override;
	virtual void SetSelect(int theSelectIdx);

	void SetHilite(int theHiliteIdx, bool notifyListener);

	void RemovedFromManager(WidgetManager* theManager) override;
	void Draw(Graphics* g) override;
	void OrderInManagerChanged() override;
	void SetColor(int theIdx, const Color& theColor) override;
	using Widget::Resize;
	void Resize(int theX, int theY, int theWidth, int theHeight) override;
	void MouseLeave() override;
	void MouseMove(int x, int y) override;
	using Widget::MouseDown;
	void MouseDown(int x, int y, int theBtnNum, int theClickCount) override;
	void MouseWheel(int theDelta) override;

private:
	// Every column of this list's table, top first; a loop in the links ends the walk.
	std::vector<ListWidget*> Chain();
	// mChild, unless the links loop back from it.
	ListWidget* NextColumn();
	int ItemHeight();
	bool IsLine(int theIdx) const { return theIdx >= 0 && (size_t)theIdx < mLines.size(); }
	void InsertAt(size_t theIdx, const FenwixString& theLine, const Color& theColor);
	void EraseAt(size_t theIdx);
	void Reorder(const std::vector<size_t>& theOrder);
	void DrawLine(Graphics* theItemG, Graphics* theSelectG, int theIdx);
};

} // namespace Fenwix

#endif
