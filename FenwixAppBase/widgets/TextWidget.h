#ifndef FENWIX_WIDGETS_TEXTWIDGET_H
#define FENWIX_WIDGETS_TEXTWIDGET_H

#include "widgets/ScrollListener.h"
#include "widgets/Widget.h"

#include <vector>

namespace Fenwix
{

class Font;
class ScrollbarWidget;

// A scrolling text log. Lines may switch colour in mid-line with the escape 0xFF R G B; they are
// word-wrapped to the width, the oldest dropped beyond mMaxLines, and text can be selected with
// the mouse and copied out as plain text.
class TextWidget : public Widget, public ScrollListener
{
public:
	static const unsigned char kColorEscape = 0xFF;

	Font* mFont;
	ScrollbarWidget* mScrollbar;
	std::vector<FenwixString> mLogicalLines;
	std::vector<FenwixString> mPhysicalLines;
	// For each physical line, the logical line it came from.
	std::vector<int> mLineMap;
	double mPosition;
	double mPageSize;
	bool mStickToBottom;
	// [0] the anchor, [1] the moving end; each a character index, then a physical line index.
	int mHiliteArea[2][2];
	int mMaxLines;

public:
	TextWidget();

	virtual std::vector<FenwixString> GetLines();
	virtual void SetLines(std::vector<FenwixString> theNewLines);
	virtual void Clear();
	virtual void DrawColorString(Graphics* g, const FenwixString& theString, int x, int y, bool useColors);
	virtual void DrawColorStringHilited(Graphics* g, const FenwixString& theString, int x, int y, int theStartPos,
										int theEndPos);
	virtual int GetStringIndex(const FenwixString& theString, int thePixel);
	virtual int GetColorStringWidth(const FenwixString& theString);
	virtual Color GetLastColor(const FenwixString& theString);
	virtual void AddToPhysicalLines(int theIdx, const FenwixString& theLine);
	virtual void AddLine(const FenwixString& theLine);
	virtual bool SelectionReversed();
	virtual void GetSelectedIndices(int theLineIdx, int* theIndices);
	void ScrollPosition(int theId, double thePosition) override;
	virtual void GetTextIndexAt(int x, int y, int* thePosArray);
	virtual FenwixString GetSelection();

	void Draw(Graphics* g) override;
	using Widget::Resize;
	void Resize(int theX, int theY, int theWidth, int theHeight) override;
	void KeyDown(SDLKey theKey) override {}
	using Widget::MouseDown;
	void MouseDown(int x, int y, int theClickCount) override;
	void MouseDrag(int x, int y) override;

private:
	double ScrollValue();
	int FontHeight();
	void TrimOldest();
	void KeepSelectionInLines();
};

} // namespace Fenwix

#endif
