/*
 * Drives a story session through the menu with simulated clicks, waiting on the game's state
 * between them. PlayChapter or ReloadAndPlay has to run first, because the scene and panel helpers
 * dereference the player's screen, which RunUntilPlaying waits for. LeaveAndQuit followed by
 * ReloadAndPlay gives a resumed game, under the same profile name that PlayChapter crafted.
 */
#include "MenuStoryFixture.h"

#include "menus/MainMenu.h"
#include "menus/Options.h"
#include "scenes/Intro.h"
#include "shell/BigMessage.h"

#include <gtest/gtest.h>

using namespace Fenwix;
using namespace Fenwix::Test;

namespace PlayTest
{

namespace
{

// The centre of the panel's Menu button.
const int MENU_X = 941;
const int MENU_Y = 725;

} // namespace

void MenuStoryFixture::PlayChapter(int theChapter)
{
	CraftedGame_t aGame;
	aGame.mChaptersUnlocked = theChapter;
	aGame.mCheat = 1;
	aGame.mActiveChapterID = theChapter;
	Craft(0, "bob", aGame);
	StartMenu("bob");
	QuietPlayer();
	AnswerEveryBox();
	ClickMenuItem(MainMenu::ITEM_PLAY);
	RunUntil([&] { return ThePlayer().mIntro != nullptr; }, 200, "the chapter's cut-scene");
	// Ends the cut-scene at once; RunUntilPlaying then waits for mIntro to become null.
	ThePlayer().mIntro->bFinished = true;
	RunUntilPlaying();
}

void MenuStoryFixture::EnterScene(const std::string& theName)
{
	for (size_t i = 0; i < Screen().mScreens.size(); i++)
	{
		// The first scene of that name wins; with none, the failure is recorded but the test runs
		// on in the scene it was in.
		if (Screen().mScreens[i].mName != theName)
			continue;
		int anIndex = static_cast<int>(i);
		Screen().InitScreen(anIndex);
		Screen().SetActiveScreen(anIndex);
		DrawFrame();
		return;
	}
	ADD_FAILURE() << "no scene " << theName;
}

void MenuStoryFixture::LeaveAndQuit()
{
	// Registered before the click, so the answer is in place when the options open.
	When([&] { return Menu()->mInGameOptions != nullptr; },
		 [&] { Menu()->mInGameOptions->mFinalResult = SettingsDialog::RESULT_SECOND; });
	Click(MENU_X, MENU_Y);
	RunUntil([&] { return Menu()->bMenu && Menu()->mInGameOptions == nullptr && !mApp->IsPageEffect(); }, 300,
			 "the menu after Main menu");
	DrawFrame();
	Quit();
}

void MenuStoryFixture::ReloadAndPlay()
{
	Restart();
	StartMenu("bob");
	QuietPlayer();
	AnswerEveryBox();
	ClickMenuItem(MainMenu::ITEM_PLAY);
	RunUntil([&] { return !Menu()->bMenu; }, 100, "play");
	RunUntilPlaying();
}

bool MenuStoryFixture::ClickCommand(bool ScreenSelect::*theHighlight)
{
	// Only the height is searched for, -1 meaning that the command is not there; the click's x is
	// fixed.
	int y = PanelCommandAt(Screen(), theHighlight, [this] { DrawFrame(); });
	if (y == -1)
		return false;
	Click(940, y);
	// The command's question, or the empty box of a game that leaves, closes first; then the
	// pointer leaves the panel, so that no command stays lit for the next click.
	RunUntil([&] { return !mApp->IsMessageBox(); }, 300, "the box to close");
	MoveMouseTo(400, 700);
	RunUntilInputDone();
	DrawFrame();
	return true;
}

void MenuStoryFixture::Click(int x, int y)
{
	ClickAt(x, y);
	RunUntilInputDone();
	DrawFrame();
}

void MenuStoryFixture::RunUntilPlaying()
{
	RunUntil(
		[&] {
			return ThePlayer().mScreenSelect != nullptr && ThePlayer().mIntro == nullptr && !mApp->IsPageEffect() &&
				   !mApp->IsMessageBox();
		},
		500, "the episode's screen");
	DrawFrame();
}

} // namespace PlayTest
