#ifndef FENWIX_WIDGETS_EDITWIDGET_H
#define FENWIX_WIDGETS_EDITWIDGET_H

#include "widgets/Widget.h"

#include <list>

namespace Fenwix
{

class Font;

// What the owner of an edit field decides and hears. Listeners are never deleted through this
// interface.
class EditListener
{
public:
	virtual void EditWidgetText(int theId, const FenwixString& theString) = 0;
	virtual bool AllowKey(int theId, SDLKey theKey) = 0;
	virtual bool AllowChar(int theId, char theChar) = 0;
	virtual bool AllowText(int theId, const FenwixString& theText) = 0;

protected:
	~EditListener() {}
};

// Colours of a new field: background, outline, text, caret and selection box, text inside it.
extern int gEditWidgetColors[5][3];

// A single-line text field with a blinking caret, a selection, horizontal scrolling, one level of
// undo, limits by characters and by pixels, and an optional password character. There is no
// clipboard: copy and paste move no text.
class EditWidget : public Widget
{
public:
	enum
	{
		COLOR_BKG,
		COLOR_OUTLINE,
		COLOR_TEXT,
		COLOR_HILITE,
		COLOR_HILITE_TEXT
	};

	// A font the text must fit in; a width of 0 or less means the field's mMaxPixels.
	struct WidthCheck
	{
		Font* mFont;
		int mWidth;
	};

	int mId;
	FenwixString mString;
	FenwixString mPasswordDisplayString;
	Font* mFont;
	std::list<WidthCheck> mWidthCheckList;
	EditListener* mEditListener;
	bool mShowingCursor;
	bool mDrawSelOverride;
	bool mHadDoubleClick;
	int mCursorPos;
	// The selection's other end; -1, or equal to the caret, means no selection.
	int mHilitePos;
	int mBlinkAcc;
	int mBlinkDelay;
	int mLeftPos;
	int mMaxChars;
	int mMaxPixels;
	char mPasswordChar;
	FenwixString mUndoString;
	int mUndoCursor;
	int mUndoHilitePos;
	int mLastModifyIdx;

public:
	EditWidget(int theId, EditListener* theEditListener);
	~EditWidget() override;

	virtual void ProcessKey(SDLKey theKey, char theChar);
	virtual void HiliteWord();
	virtual void SetFont(Font* theFont, Font* theWidthCheckFont = nullptr);
	virtual void SetText(const FenwixString& theText, bool leftPosToZero = true);
	virtual bool IsPartOfWord(char theChar);
	virtual int GetCharAt(int x, int y);
	virtual void FocusCursor(bool bigJump);

	void AddWidthCheckFont(Font* theFont, int theMaxPixels = -1);
	void ClearWidthCheckFonts();
	FenwixString GetDisplayString();

	using WidgetContainer::MarkDirty;
	void MarkDirty() override;
	void Update() override;
	void Draw(Graphics* g) override;
	using Widget::Resize;
	void Resize(int theX, int theY, int theWidth, int theHeight) override;
	bool WantsFocus() override { return true; }
	void GotFocus() override;
	void LostFocus() override;
	void KeyChar(char theChar) override;
	void KeyDown(SDLKey theKey) override;
	void MouseEnter() override;
	void MouseLeave() override;
	using Widget::MouseDown;
	using Widget::MouseUp;
	void MouseDown(int x, int y, int theBtnNum, int theClickCount) override;
	void MouseUp(int x, int y, int theBtnNum, int theClickCount) override;
	void MouseDrag(int x, int y) override;

private:
	bool HasSelection() const { return mHilitePos != -1 && mHilitePos != mCursorPos; }
	bool IsKeyHeld(SDLKey theLeft, SDLKey theRight);
	void DeleteSelection();
	bool HandleControlChar(char theChar, bool* removeHilite, bool* bigChange);
	void HandleKey(SDLKey theKey, char theChar, bool shiftDown, bool controlDown, bool* removeHilite,
				   bool* bigChange);
	void MoveLeft(bool shiftDown, bool controlDown);
	void MoveRight(bool shiftDown, bool controlDown);
	void Backspace(bool* bigChange);
	void DeleteForward(bool* bigChange);
	bool InsertChar(char theChar, bool* bigChange);
	void EnforceMaxPixels();
	void TrimToWidth(Font* theFont, int theWidth);
	int TextWidth(const FenwixString& theString, int theLength);
	void DrawTextPass(Graphics* g, bool isCaretPass);
};

} // namespace Fenwix

#endif
