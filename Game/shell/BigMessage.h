#ifndef GAME_SHELL_BIGMESSAGE_H
#define GAME_SHELL_BIGMESSAGE_H

#include "core/Common.h"
#include "core/Rect.h"
#include "widgets/Dialog.h"

namespace Fenwix
{

class BigButton;
class Graphics;
class ShellApp;

// The game's one modal message box: a caption, a message with optional "[img=name]" pictures and
// "[br]" line breaks, and OK or OK and Cancel. It fades in and out; an answer chosen while it fades
// in is applied once it has fully appeared. Screens beneath keep updating and ask ShellApp whether a
// box is open to stand still meanwhile; ShellApp::ShowMessage shows one and waits for the answer.
class BigMessage : public Dialog
{
public:
	enum
	{
		RESULT_OK = 1000,
		RESULT_CANCEL = 1001
	};

	ShellApp& mApp;
	Image* img = nullptr;
	BigButton* mOkButton;
	BigButton* mCancelButton = nullptr;
	FenwixString mMessage;
	FenwixString big_message_caption;
	// Fade level, 0 to the height of the box picture.
	float fSize = 0;
	// Height of the laid-out box; -1 until laid out.
	int mMessageBoxHeight = -1;
	int mSavedResult;
	// 0 fading in, 1 fully shown.
	int mAppearState = 0;
	// Loading the first picture of the message was tried (it is tried once).
	bool mTriedPicture = false;

public:
	BigMessage(ShellApp& theApp, const FenwixString& theMessage, const FenwixString& caption, bool bShowCancel);
	~BigMessage() override;

	// Registers the box as the application's modal dialog and waits for the answer: true for OK.
	// The dialog registry deletes the box when the wait ends.
	bool DoModal();
	// Sizes the box to the picture's width and 150 + theContentHeight, centred on the application's
	// area, and places its buttons along its bottom.
	void LayOut(int theContentHeight);

	void UpdateF(float theFrac) override;
	void Draw(Graphics* g) override;
	void KeyDown(SDLKey theKey) override;
	void MouseDown(int x, int y, int theClickCount) override;
	void ButtonDepress(int theId) override;

private:
	int FadeAlpha() const;
	void DrawCaption(Graphics* g, int theAlpha);
	// Writes the message into theRect from its top down and returns the room left below it.
	TRect<int> DrawMessage(Graphics* g, int theAlpha);
	void WritePending(Graphics* g, FenwixString& thePending, TRect<int>& theRect,
					  int theLineSpacing, int theAlpha);
	void DrawPicture(Graphics* g, const FenwixString& theName, TRect<int>& theRect,
					 int theAlpha);
	void PlaceButtons();
	int BoxPictureHeight() const;
};

} // namespace Fenwix

#endif
