/*
 * Runs the input, the result and the shared texts of a dialog with two buttons and two marks; a
 * derived dialog supplies MarkClicked. MouseDown turns the highlighted button into its pressed
 * picture, and MouseUp takes that picture as proof of a click and passes a result to Choose. In
 * play the result waits in mFinalResult until Update copies it to mResult, which ends the loop in
 * RunModal.
 */
#include "menus/SettingsDialog.h"

#include "common/Corvane.h"
#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "scenes/ScnObject.h"
#include "shell/MenuText.h"
#include "shell/ShellApp.h"

namespace Fenwix
{

const MenuDialog::Button_t SettingsDialog::FIRST_BUTTON = {"OK_Unpressed copy", "OK_Pressed copy",
														   "OK_MouseOn copy"};
const MenuDialog::Button_t SettingsDialog::SECOND_BUTTON = {"CREDITS_Unpressed", "CREDITS_Pressed",
															"CREDITS_MouseOn"};
const char* const SettingsDialog::FIRST_CHECK = "CHECK_1";
const char* const SettingsDialog::FIRST_BOX = "BOX_1";
const char* const SettingsDialog::SECOND_CHECK = "CHECK_3";
const char* const SettingsDialog::SECOND_BOX = "BOX_3";

SettingsDialog::SettingsDialog(ShellApp* theApp, const char* theScene, bool isInPlay)
	: MenuDialog(LISTENER_OPTIONS, theApp, theScene, "OPTIONS_BG", isInPlay ? OFFSET_IN_PLAY : OFFSET_OVER_MENU),
	  bInGame(isInPlay)
{
	ResetButtons();
}

void SettingsDialog::Update(float theSeconds)
{
	if (!bInGame)
		return;
	if (mFinalResult == RESULT_OPEN)
	{
		fPosY = 0;
		return;
	}
	// Setting mResult lets RunModal return once the current application step is over.
	mResult = mFinalResult;
	fPosY = static_cast<float>(HIDDEN_POS_Y);
}

void SettingsDialog::MouseDown(int x, int y, int theClickCount)
{
	if (!IsOpen() || mHighlightID == -1)
		return;
	if (!PressButton(FIRST_BUTTON))
		PressButton(SECOND_BUTTON);
	// The press may have changed the picture under the mouse, and MouseUp compares the highlight
	// with the pressed pictures, so it is looked up again.
	mHighlightID = HitTest(x, y);
}

void SettingsDialog::MouseUp(int x, int y, int theClickCount)
{
	if (!IsOpen())
		return;
	if (IsHighlighted(SECOND_BUTTON.mPressed))
		Choose(RESULT_SECOND);
	else if (IsHighlighted(FIRST_BUTTON.mPressed))
		Choose(RESULT_FIRST);
	else if (IsHighlighted(FIRST_CHECK) || IsHighlighted(FIRST_BOX))
		MarkClicked(FIRST_CHECK);
	else if (IsHighlighted(SECOND_CHECK) || IsHighlighted(SECOND_BOX))
		MarkClicked(SECOND_CHECK);
	// Must follow the tests above, which depend on the pressed pictures.
	ResetButtons();
	mHighlightID = HitTest(x, y);
}

bool SettingsDialog::IsOpen() const
{
	// In play mResult is still open between the click and the next Update; testing mFinalResult
	// too keeps a second click from changing the answer.
	return mResult == RESULT_OPEN && mFinalResult == RESULT_OPEN;
}

// A step that finds the application shutting down runs nothing and says so: the result is then
// still open.
int SettingsDialog::RunModal()
{
	while (mResult == RESULT_OPEN && mApp->UpdateAppStep(nullptr))
	{
	}
	return mResult;
}

void SettingsDialog::Choose(int theResult)
{
	if (bInGame)
		mFinalResult = theResult;
	else
		mResult = theResult;
}

void SettingsDialog::ResetButtons()
{
	ResetButton(FIRST_BUTTON);
	ResetButton(SECOND_BUTTON);
}

bool SettingsDialog::DrawTexts(Graphics* g, const char* theTitleId)
{
	mFontColor = TextColor();
	if (FONT_CORVANE == nullptr || FONT_CORVANEMEDIUM == nullptr)
		return false;
	int h = FONT_CORVANEMEDIUM->GetHeight();
	// With a font height of 20, a background top of 0 and mDeltaHeaderY at 15, this gives 18 + 0 +
	// 15 + 15 = 48.
	int aTitleY = static_cast<int>(h * 0.9 + BackgroundTop() + mDeltaHeaderY + 15);
	DrawTitle(g, FONT_CORVANE, mApp->GetString(theTitleId), aTitleY, aTitleY + 3, 2, mDeltaX);
	g->SetFont(FONT_CORVANEMEDIUM);
	const char* const aLabels[2][2] = {{"CONTINUE", "MAINMENU"}, {"OK", "CREDITS"}};
	const Button_t* const aButtons[2] = {&FIRST_BUTTON, &SECOND_BUTTON};
	for (int i = 0; i < 2; i++)
	{
		// The label hangs on the button's mouse-over object; without that object the label is left
		// out.
		if (ScnObject* anAnchor = Object(aButtons[i]->mMouseOn))
			DrawButtonLabel(g, *aButtons[i], aButtons[i]->mMouseOn, mApp->GetString(aLabels[bInGame ? 0 : 1][i]),
							static_cast<int>(h * 0.3 + anAnchor->y + mDeltaY + 2));
	}
	g->SetColor(mFontColor);
	return true;
}

void SettingsDialog::DrawMarkCaptions(Graphics* g, const char* theFirstId, const char* theSecondId, int theShiftX,
									  int theShiftY)
{
	// The font is used without a null test, so call this only after DrawTexts has returned true;
	// it also set the font and colour used here.
	int h = FONT_CORVANEMEDIUM->GetHeight();
	const char* const aMarks[2][2] = {{FIRST_CHECK, theFirstId}, {SECOND_CHECK, theSecondId}};
	for (const auto& aMark : aMarks)
		if (ScnObject* aCheck = Object(aMark[0]))
			WriteLeft(g, mApp->GetString(aMark[1]), static_cast<int>(aCheck->x + theShiftX + mOffsetX),
					  static_cast<int>(h * 0.3 + aCheck->y + theShiftY));
}

} // namespace Fenwix
