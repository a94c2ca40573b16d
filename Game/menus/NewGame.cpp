#include "menus/NewGame.h"

#include "common/Corvane.h"
#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "menus/MainMenu.h"
#include "scenes/ScnObject.h"
#include "shell/MenuText.h"
#include "shell/ShellApp.h"

#include <cctype>

namespace Fenwix
{

namespace
{

const MenuDialog::Button_t OK_BUTTON = {"OK_Unpressed", "OK_Pressed", "Ok_HIGLIGHT"};
const char* const OK_ANCHOR = "Ok_Unpressed";
const char* const BACKGROUND = "NEW_GAME_BG";
const char BACKSPACE = 8;
const char ENTER = 13;
// The caret shows for a quarter second in every half second.
const float CARET_RATE = 4;
// The name and its caret stand this far left of the background's centre.
const int TYPED_NAME_SHIFT = 10;

bool IsNameCharacter(unsigned char theChar, bool isFirst)
{
	return isalpha(theChar) || (theChar >= '0' && theChar <= '9') || (theChar == ' ' && !isFirst) || theChar >= 192;
}

} // namespace

NewGame::NewGame(ShellApp* theApp, MainMenu* theMenu)
	: MenuDialog(LISTENER_NEW_GAME, theApp, "NewGame", BACKGROUND, OFFSET_OVER_MENU), mMenu(theMenu)
{
	ResetButton(OK_BUTTON);
}

void NewGame::Update(float theSeconds)
{
	fT += theSeconds;
}

void NewGame::MouseDown(int x, int y, int theClickCount)
{
	if (mResult != RESULT_OPEN || mHighlightID == -1)
		return;
	PressButton(OK_BUTTON);
	mHighlightID = HitTest(x, y);
}

// The pressed button keeps its look when the name is asked about and kept: a further click on it
// accepts again.
void NewGame::MouseUp(int x, int y, int theClickCount)
{
	if (IsHighlighted(OK_BUTTON.mPressed))
		return Typein();
	ResetButton(OK_BUTTON);
	mHighlightID = HitTest(x, y);
}

void NewGame::KeyChar(char theChar)
{
	if (mResult != RESULT_OPEN)
		return;
	if (theChar == BACKSPACE)
	{
		if (!mText.empty())
			mText.pop_back();
	}
	else if (theChar == ENTER)
		Typein();
	else if (bCanEnter && mText.size() < ProfileStore::MAX_NAME_LENGTH &&
			 IsNameCharacter(static_cast<unsigned char>(theChar), mText.empty()))
		mText += theChar;
}

// The list is read again, as the folder may have changed meanwhile. A profile file that does not
// open may hold any name: no new one is taken while there is one.
void NewGame::Typein()
{
	if (mText.empty())
		mText = mApp->GetString("DETECTIVE");
	mMenu->UpdateProfiles();
	std::string anUnreadable = mMenu->mProfiles.UnreadableFiles();
	if (mMenu->mProfiles.Find(mText) != nullptr)
	{
		if (!mApp->Ask("GAMEEXIST", "GAMEEXIST_HEADER"))
			return;
	}
	else if (!anUnreadable.empty())
		return mMenu->TellFiles("PROFILEUNREADABLE", anUnreadable);
	mResult = RESULT_NAME_ACCEPTED;
}

void NewGame::Draw(Graphics* g)
{
	MenuDialog::Draw(g);
	if (FONT_CORVANEMEDIUM == nullptr)
		return;
	g->SetFont(FONT_CORVANEMEDIUM);
	int h = FONT_CORVANEMEDIUM->GetHeight();
	int aTop = BackgroundTop();
	DrawTitle(g, FONT_CORVANEMEDIUM, mApp->GetString("NEWGAME"), static_cast<int>(h * 0.7 + aTop + 10 + 15),
			  static_cast<int>(h * 0.7 + aTop + 15 + 15), 1);
	if (ScnObject* anAnchor = Object(OK_ANCHOR))
		DrawButtonLabel(g, OK_BUTTON, OK_ANCHOR, mApp->GetString("OK"), static_cast<int>(h * 0.3 + anAnchor->y - 1));
	ScnObject* aBackground = mBackgroundID < 0 ? nullptr : objects[static_cast<size_t>(mBackgroundID)].get();
	if (aBackground != nullptr)
		DrawName(g, static_cast<int>(aBackground->y));
	bCanEnter = FONT_CORVANEMEDIUM->StringWidth(mText) < MAX_NAME_WIDTH;
}

void NewGame::DrawName(Graphics* g, int theBaseline)
{
	int aCentre = BackgroundCentreX() - TYPED_NAME_SHIFT;
	g->SetColor(TextColor());
	WriteCentred(g, mText, aCentre, theBaseline);
	if (mResult == RESULT_OPEN && static_cast<int>(fT * CARET_RATE) % 2 == 1)
		WriteLeft(g, "_", aCentre + FONT_CORVANEMEDIUM->StringWidth(mText) / 2, theBaseline);
}

} // namespace Fenwix
