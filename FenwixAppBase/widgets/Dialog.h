#ifndef FENWIX_WIDGETS_DIALOG_H
#define FENWIX_WIDGETS_DIALOG_H

#include "core/Common.h"
#include "core/Insets.h"
#include "widgets/ButtonListener.h"
#include "widgets/Widget.h"

#include <climits>

namespace Fenwix
{

class DialogButton;
class DialogListener;
class Font;
class Image;

extern FenwixString DIALOG_YES_STRING;
extern FenwixString DIALOG_NO_STRING;
extern FenwixString DIALOG_OK_STRING;
extern FenwixString DIALOG_CANCEL_STRING;

// Colours of a new dialog: header, lines, footer, button labels, button labels while over, and
// the plain look's fill and outline.
extern int gDialogColors[7][3];

// The framework's box widget: a header, lines, a footer and up to two buttons. The buttons are
// top-level widgets beside the dialog, not its children. While it waits for an answer its result
// is the largest int.
class Dialog : public Widget, public ButtonListener
{
public:
	enum
	{
		BUTTONS_NONE = 0,
		BUTTONS_YES_NO = 1,
		BUTTONS_OK_CANCEL = 2,
		BUTTONS_FOOTER = 3
	};
	enum
	{
		ID_YES = 1000,
		ID_NO = 1001,
		ID_OK = 1000,
		ID_CANCEL = 1001,
		ID_FOOTER = 1000
	};
	enum
	{
		COLOR_HEADER,
		COLOR_LINES,
		COLOR_FOOTER,
		COLOR_BUTTON_TEXT,
		COLOR_BUTTON_TEXT_HILITE,
		COLOR_BKG,
		COLOR_OUTLINE,
		NUM_COLORS
	};
	enum
	{
		NO_RESULT = INT_MAX
	};

	DialogListener* mDialogListener;
	Image* mComponentImage;
	DialogButton* mYesButton;
	DialogButton* mNoButton;
	int mNumButtons;
	FenwixString mDialogHeader;
	FenwixString mDialogFooter;
	FenwixString mDialogLines;
	int mButtonMode;
	Font* mHeaderFont;
	Font* mLinesFont;
	int mTextAlign;
	int mLineSpacingOffset;
	int mButtonHeight;
	Insets mBackgroundInsets;
	Insets mContentInsets;
	int mSpaceAfterHeader;
	bool mDragging;
	int mDragMouseX;
	int mDragMouseY;
	int mId;
	bool mIsModal;
	int mResult;
	int mButtonHorzSpacing;
	int mButtonSidePadding;

public:
	Dialog(Image* theComponentImage, Image* theButtonComponentImage, int theId, bool isModal,
		   const FenwixString& theDialogHeader, const FenwixString& theDialogLines,
		   const FenwixString& theDialogFooter, int theButtonMode);
	~Dialog() override;

	void AddedToManager(WidgetManager* theWidgetManager) override;
	void RemovedFromManager(WidgetManager* theWidgetManager) override;
	void Update() override;
	void Draw(Graphics* g) override;
	void OrderInManagerChanged() override;
	void SetColor(int theIdx, const Color& theColor) override;
	void Resize(int theX, int theY, int theWidth, int theHeight) override;
	void MouseDown(int x, int y, int theClickCount) override { Widget::MouseDown(x, y, theClickCount); }
	void MouseUp(int x, int y) override { Widget::MouseUp(x, y); }
	void MouseUp(int x, int y, int theClickCount) override { Widget::MouseUp(x, y, theClickCount); }
	void MouseDown(int x, int y, int theBtnNum, int theClickCount) override;
	void MouseUp(int x, int y, int theBtnNum, int theClickCount) override;
	void MouseDrag(int x, int y) override;

	virtual void SetButtonFont(Font* theFont);
	virtual void SetHeaderFont(Font* theFont);
	virtual void SetLinesFont(Font* theFont);
	virtual int GetPreferredHeight(int theWidth);
	virtual bool IsModal();
	virtual int WaitForResult(bool autoKill = true);
	void ButtonPress(int theId) override;
	void ButtonDepress(int theId) override;
	void ButtonDownTick(int theId) override;

	// Fonts are the creator's to set; there is nothing to load here.
	void EnsureFonts() {}

	// The Widget and ButtonListener overloads stay reachable by their names.
	using Widget::Resize;
	using ButtonListener::ButtonPress;

private:
	// One running WaitForResult of this dialog. The dialog may be deleted by a step of its own
	// wait (killed during an update at the wait's depth); the destructor then leaves its last
	// result here, so that the wait never reads the dialog again.
	struct Wait
	{
		Wait* mOuter;
		bool mDeleted;
		int mResult;
	};
	// The innermost running wait, or null.
	Wait* mWait = nullptr;

	void MakeButtons(Image* theButtonComponentImage);
	void LayoutButtons();
	void DrawBox(Graphics* g);
	// The width the lines wrap to in a dialog theWidth wide, and their line spacing.
	int LinesWidth(int theWidth);
	int LineSpacing();
	void SetCursor(int theCursorNum);
};

} // namespace Fenwix

#endif
