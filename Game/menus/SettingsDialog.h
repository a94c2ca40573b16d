#ifndef GAME_MENUS_SETTINGSDIALOG_H
#define GAME_MENUS_SETTINGSDIALOG_H

// What the game-mode and options dialogs share: the background "OPTIONS_BG", two buttons (the
// first Continue or OK, the second Main menu or Credits), two check marks over their boxes, the
// title and the button labels, and the two ways of answering.
//
// In play the dialog is shown modally (ShowModal): the game hands it input, steps and drawing
// while the call runs application steps, and a button's result is latched in mFinalResult and
// reaches mResult at the next update, the dialog drawn transparent in that last frame. Over the
// main menu a button's result goes to mResult at once and the menu sets fPosY.

#include "core/Color.h"
#include "menus/MenuDialog.h"

#include <memory>
#include <string>

namespace Fenwix
{

class SettingsDialog : public MenuDialog
{
public:
	static const int RESULT_FIRST = 1;	// Continue, or OK over the menu
	static const int RESULT_SECOND = 2; // Main menu, or Credits over the menu

	static const Button_t FIRST_BUTTON;
	static const Button_t SECOND_BUTTON;
	// The two marks, each over its box.
	static const char* const FIRST_CHECK;
	static const char* const FIRST_BOX;
	static const char* const SECOND_CHECK;
	static const char* const SECOND_BOX;

	// The chosen result, copied into mResult by the next Update (in play).
	int mFinalResult = RESULT_OPEN;
	// Nudges of the texts: labels down, the title and slider captions right, the title down.
	int mDeltaY = -5;
	int mDeltaX = 5;
	int mDeltaHeaderY = 15;
	// The text colour, set at each draw.
	Color mFontColor;
	// Shown in play (modally) rather than over the main menu.
	bool bInGame;

public:
	SettingsDialog(ShellApp* theApp, const char* theScene, bool isInPlay);

	// In play, the result latch.
	void Update(float theSeconds) override;
	// Presses a button under the mouse, while no result is chosen.
	void MouseDown(int x, int y, int theClickCount) override;
	// While no result is chosen: a pressed button gives its result, a click on a mark or its box
	// goes to MarkClicked. Then both buttons are reset.
	void MouseUp(int x, int y, int theClickCount) override;

	// Neither result is chosen yet.
	bool IsOpen() const;
	// Runs application steps until the dialog has a result or the application shuts down; the
	// result, or RESULT_OPEN after a shutdown.
	int RunModal();

	// Makes a dialog T in play (with theApp and theArgs) and shows it modally while it is held in
	// theSlot, which tells the game which dialog to hand its input to; theSlot is cleared when it
	// returns. RESULT_OPEN at once, making nothing, while theSlot holds one.
	template <class T, class... Args>
	static int ShowModal(T*& theSlot, ShellApp* theApp, Args... theArgs)
	{
		if (theSlot != nullptr)
			return RESULT_OPEN;
		std::unique_ptr<T> aDialog(new T(theApp, theArgs...));
		struct SlotClear
		{
			T*& mSlot;
			~SlotClear() { mSlot = nullptr; }
		} aClear{theSlot};
		theSlot = aDialog.get();
		return aDialog->RunModal();
	}

protected:
	// The button's result: latched in play, at once over the menu.
	void Choose(int theResult);
	// Both buttons unpressed.
	void ResetButtons();
	// The shared texts: the title of theTitleId and the labels of the two buttons, in play
	// "CONTINUE" and "MAINMENU", over the menu "OK" and "CREDITS". Sets the font to the medium one
	// and the colour to mFontColor for what the dialog writes after; false without fonts.
	bool DrawTexts(Graphics* g, const char* theTitleId);
	// The marks' captions, theFirstId's and theSecondId's texts, each starting theShiftX right of
	// its mark's x (plus the offset) on the baseline (int)(h * 0.3 + the mark's y + theShiftY).
	void DrawMarkCaptions(Graphics* g, const char* theFirstId, const char* theSecondId, int theShiftX, int theShiftY);
	// A click on the mark theCheck (FIRST_CHECK or SECOND_CHECK) or its box.
	virtual void MarkClicked(const char* theCheck) = 0;
};

} // namespace Fenwix

#endif
