/*
 * Shows the menu's profile list and turns clicks into a selection, a scroll position, a deletion
 * or a result. A mouse-down either presses the highlighted button or selects a row; the button's
 * action waits for the mouse-up. The list itself belongs to the menu and is read afresh through
 * mMenu, so mActiveProfile and mScrollY are plain indices that must be brought back into range
 * whenever the list shrinks.
 */
#include "menus/Profile.h"

#include "common/Corvane.h"
#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "menus/MainMenu.h"
#include "platform/CaseCompare.h"
#include "scenes/ScnObject.h"
#include "shell/MenuText.h"
#include "shell/ShellApp.h"

#include <algorithm>

namespace Fenwix
{

namespace
{

// The arrows' names have a double underscore before "Unpressed" and "MouseOn" but a single one
// before "Pressed". A name that matches no object makes Show do nothing and IsShown return false.
const MenuDialog::Button_t ARROW_UP = {"Arrow_UP__Unpressed", "Arrow_UP_Pressed", "Arrow_UP__MouseOn"};
const MenuDialog::Button_t ARROW_DOWN = {"Arrow_DOWN__Unpressed", "Arrow_DOWN_Pressed", "Arrow_DOWN__MouseOn"};
const MenuDialog::Button_t CANCEL = {"CANCEL_Unpressed", "CANCEL_Pressed", "CANCEL_MouseOn"};
const MenuDialog::Button_t DELETE = {"DELETE_Unpressed", "DELETE_Pressed", "DELETE_MouseOn"};
const MenuDialog::Button_t ACCEPT = {"ACCEPT_Unpressed", "ACCEPT_Pressed", "ACCEPT_MouseOn"};
const MenuDialog::Button_t NEW = {"NEW_Unpressed", "NEW_Pressed", "NEW_MouseOn"};
// The order in which a mouse-down tries the buttons.
const MenuDialog::Button_t* const BUTTONS[] = {&ARROW_UP, &ARROW_DOWN, &CANCEL, &DELETE, &ACCEPT, &NEW};

// Labelled buttons and their string-table texts.
struct Label_t
{
	const MenuDialog::Button_t* mButton;
	const char* mTextId;
};
const Label_t LABELS[] = {{&NEW, "NEW"}, {&DELETE, "DELETE"}, {&CANCEL, "CANCEL"}, {&ACCEPT, "ACCEPT"}};

// The names are clipped to this rectangle, its left edge moved by the offset.
const int CLIP_LEFT = 222;
const int CLIP_TOP = 148;
const int CLIP_WIDTH = 300;
const int CLIP_HEIGHT = 245;
// Names are centred this far left of the background's centre.
const int LIST_NAME_SHIFT = 30;

} // namespace

Profile::Profile(ShellApp* theApp, MainMenu* theMenu)
	: MenuDialog(LISTENER_PROFILE, theApp, "Profile", "PROFILE_BG", OFFSET_OVER_MENU), mMenu(theMenu)
{
	for (const Button_t* aButton : BUTTONS)
		ResetButton(*aButton);
	const std::vector<SavedGameProfile>& aList = mMenu->mProfiles.mProfileList;
	const SavedGameProfile* aCurrent = mMenu->mProfiles.Find(mMenu->mProfileName);
	// The subtraction gives a row index only because Find returns a pointer into this same list.
	if (!mMenu->mProfileName.empty() && aCurrent != nullptr)
		mActiveProfile = static_cast<int>(aCurrent - aList.data());
}

int Profile::ProfileCount() const
{
	return static_cast<int>(mMenu->mProfiles.mProfileList.size());
}

int Profile::RowAt(int x, int y, int theRowHeight, int theScrollY, int theCount)
{
	// A row height of 0, which MouseDown passes when the font is missing, is turned away here
	// before the division.
	if (theRowHeight <= 0 || x < ROWS_LEFT || x > ROWS_RIGHT || y <= ROWS_TOP || y >= ROWS_BOTTOM)
		return -1;
	// With rows 30 high, y 300 and a scroll of 1, this is 62 / 30 + 1 = row 3, which counts only
	// if there are at least four profiles.
	int aRow = (y - ROWS_TOP) / theRowHeight + theScrollY;
	return aRow >= 0 && aRow < theCount ? aRow : -1;
}

int Profile::ClampScroll(int theScrollY, int theCount)
{
	// The lower bound is applied last: three profiles give an upper limit of -2, and the result is
	// still 0. Eight profiles allow a scroll of up to 3.
	return std::max(0, std::min(theScrollY, theCount - VISIBLE_ROWS));
}

void Profile::KeepSelection(int theCount, int* theActive, int* theScrollY)
{
	// Deleting the last of six rows moves the selection from 5 to 4 and a scroll of 1 back to 0;
	// an empty list gives -1.
	if (*theActive >= theCount)
		*theActive = theCount - 1;
	*theScrollY = ClampScroll(*theScrollY, theCount);
}

void Profile::MouseDown(int x, int y, int theClickCount)
{
	if (mResult != RESULT_OPEN)
		return;
	if (mHighlightID != -1)
	{
		for (const Button_t* aButton : BUTTONS)
			if (PressButton(*aButton))
				break;
		// The press has swapped the objects, and MouseUp acts only if the highlight is the
		// "_Pressed" one, even when the mouse has not moved in between.
		mHighlightID = HitTest(x, y);
		return;
	}
	int aRowHeight = FONT_CORVANEMEDIUM != nullptr ? FONT_CORVANEMEDIUM->GetHeight() : 0;
	int aRow = RowAt(x, y, aRowHeight, mScrollY, ProfileCount());
	if (aRow >= 0)
		mActiveProfile = aRow;
}

void Profile::MouseUp(int x, int y, int theClickCount)
{
	// Moving off the button before letting go changes the highlight, so no branch matches and the
	// press is dropped.
	if (IsHighlighted(ARROW_DOWN.mPressed))
		mScrollY = ClampScroll(mScrollY + 1, ProfileCount());
	else if (IsHighlighted(ARROW_UP.mPressed))
		mScrollY = std::max(mScrollY - 1, 0);
	else if (IsHighlighted(NEW.mPressed))
		mResult = RESULT_NEW;
	else if (IsHighlighted(DELETE.mPressed))
		DeleteSelected();
	else if (IsHighlighted(ACCEPT.mPressed))
		mResult = RESULT_ACCEPT;
	else if (IsHighlighted(CANCEL.mPressed))
		mResult = RESULT_CANCEL;
	// The reset comes after the tests and covers all buttons, so one that was pressed and then
	// left is restored too.
	for (const Button_t* aButton : BUTTONS)
		ResetButton(*aButton);
	mHighlightID = HitTest(x, y);
}

// The row's entry is copied first: rebuilding the list replaces it. A file that another profile
// has taken meanwhile, or that cannot be removed, stays and shows again in the rebuilt list.
void Profile::DeleteSelected()
{
	if (!mApp->Ask("TIP36_TEXT", "TIP36_HEADER"))
		return;
	// Tested after the question, so a yes with no row selected deletes nothing.
	if (mActiveProfile < 0 || mActiveProfile >= ProfileCount())
		return;
	SavedGameProfile aRow = mMenu->mProfiles.mProfileList[static_cast<size_t>(mActiveProfile)];
	mMenu->DeleteProfile(aRow);
	// The count is taken again here because DeleteProfile has rebuilt the list.
	KeepSelection(ProfileCount(), &mActiveProfile, &mScrollY);
}

void Profile::Draw(Graphics* g)
{
	MenuDialog::Draw(g);
	if (FONT_CORVANE == nullptr || FONT_CORVANEMEDIUM == nullptr)
		return;
	int h = FONT_CORVANEMEDIUM->GetHeight();
	int aTop = BackgroundTop();
	DrawTitle(g, FONT_CORVANE, mApp->GetString("PROFILES"), static_cast<int>(h * 1.7 + aTop - 10 + 15),
			  static_cast<int>(h * 0.9 + aTop + 20 + 15), 2);
	// DrawTitle has left FONT_CORVANE in the context, while the rows and button labels are written
	// in whatever font is set there.
	g->SetFont(FONT_CORVANEMEDIUM);
	DrawRows(g, h, Alpha());
	for (const Label_t& aLabel : LABELS)
		if (ScnObject* anAnchor = Object(aLabel.mButton->mUnpressed))
			DrawButtonLabel(g, *aLabel.mButton, aLabel.mButton->mUnpressed, mApp->GetString(aLabel.mTextId),
							static_cast<int>(h * 0.3 + anAnchor->y - 3));
}

void Profile::DrawRows(Graphics* g, int h, int theAlpha)
{
	const std::vector<SavedGameProfile>& aList = mMenu->mProfiles.mProfileList;
	int aCentre = BackgroundCentreX() - LIST_NAME_SHIFT;
	g->SetClipRect(mOffsetX + CLIP_LEFT, CLIP_TOP, CLIP_WIDTH, CLIP_HEIGHT);
	// The loop runs on to the end of the list and leaves it to the clip rectangle to cut off the
	// rows below.
	for (int i = std::max(mScrollY, 0); i < static_cast<int>(aList.size()); i++)
	{
		g->SetColor(i == mActiveProfile ? Color(255, 150, 100, theAlpha) : TextColor());
		// Each name's baseline is the bottom of its cell in RowAt: with h 30 and a scroll of 2,
		// row 2 is hit from 239 to 267 and written at 268.
		WriteCentred(g, aList[static_cast<size_t>(i)].mProfileName, aCentre, ROWS_TOP + (i - mScrollY + 1) * h);
	}
	// Draw writes the button labels next, and they would be clipped to the list without this.
	g->SetClipRect(0, 0, mApp->ScreenWidth(), mApp->ScreenHeight());
}

} // namespace Fenwix
