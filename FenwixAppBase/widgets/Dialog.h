#ifndef FENWIX_WIDGETS_DIALOG_H
#define FENWIX_WIDGETS_DIALOG_H

#include "core/Common.h"
#include "widgets/Widget.h"

#include <climits>

namespace Fenwix
{

class DialogListener;
class Image;

// The framework dialog: a header, lines of text, a footer and up to two buttons. While it waits
// for an answer its result is the largest int; a button sets the result to its id.
class Dialog : public Widget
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
		BUTTON_HEIGHT = 40,
		LINE_HEIGHT = 20
	};

	Image* mComponentImage;
	Image* mButtonComponentImage;
	int mId;
	bool mIsModal;
	int mResult;
	FenwixString mDialogHeader;
	FenwixString mDialogLines;
	FenwixString mDialogFooter;
	int mButtonMode;
	DialogListener* mDialogListener;
	int mPressedButton;

public:
	Dialog(Image* theComponentImage, Image* theButtonComponentImage, int theId, bool isModal,
		   const FenwixString& theDialogHeader, const FenwixString& theDialogLines,
		   const FenwixString& theDialogFooter, int theButtonMode);

	virtual bool IsModal();
	virtual int GetPreferredHeight(int theWidth);
	virtual int WaitForResult(bool autoKill = true);

	void MouseDown(int x, int y, int theClickCount) override;
	void MouseUp(int x, int y, int theClickCount) override;

	// The id of the button under a dialog-relative point, or 0.
	int GetButtonAt(int x, int y);

private:
	int CountTextLines() const;
};

} // namespace Fenwix

#endif
