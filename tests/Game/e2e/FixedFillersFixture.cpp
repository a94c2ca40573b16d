/*
 * Drives the real main menu into the story and back by scripted input. Reactions to dialogs are
 * registered with When before the click that opens them, then RunUntil steps the game until the
 * wanted state shows or its step limit is reached. Drawing during steps is switched on only while
 * a dialog has to be clicked.
 */
#include "FixedFillersFixture.h"

#include "common/CheatMode.h"
#include "menus/GameMode.h"
#include "menus/MainMenu.h"
#include "menus/MenuDialog.h"
#include "menus/Options.h"
#include "play/Player.h"
#include "support/DataFolders.h"
#include "shell/BigMessage.h"

#include <gtest/gtest.h>

namespace Fenwix
{
namespace Test
{

GameOptions_t FixedFillersFixture::Options()
{
	GameOptions_t anOptions = MenuPlayFixture::Options();
	anOptions.mDataFolder = FillersDataFolder();
	return anOptions;
}

void FixedFillersFixture::TearDown()
{
	gCheatMode = 0;
	MenuPlayFixture::TearDown();
}

void FixedFillersFixture::PlayTheOpening(bool isRelaxed)
{
	AnswerEveryBox();
	// The game-mode dialog lays its marks out as it is drawn.
	When([] { return GameMode::mDlg != nullptr; },
		 [this, isRelaxed] {
			 mApp->mDrawSteps = true;
			 // These callbacks run after the enclosing one has returned, so they capture by value.
			 // The check mark is clicked two steps after the dialog appears and OK three steps
			 // later, so the choice is made before the dialog closes.
			 At(Step() + 2, [this, isRelaxed] {
				 if (isRelaxed)
					 ClickObject("GameMode", "CHECK_3");
				 At(Step() + 3, [this] { ClickObject("GameMode", "OK_Unpressed copy"); });
			 });
		 });
	ClickMenuItem(MainMenu::ITEM_PLAY);
	RunUntil([&] { return ThePlayer().mIntro != nullptr; }, 100, "the opening cut-scene");
	SkipCutScene();
	RunUntil([&] { return !ThePlayer().bSelectGameMode && GameMode::mDlg == nullptr; }, 1000, "the game mode");
	mApp->mDrawSteps = false;
	WaitForEpisode(1);
	StopAnswering();
}

void FixedFillersFixture::BackToMenu()
{
	When([] { return Options::mDlg != nullptr; },
		 [this] {
			 mApp->mDrawSteps = true;
			 At(Step() + 2, [this] {
				 std::pair<int, int> aMainMenu = ObjectCentre("Options", "CREDITS_Unpressed");
				 ClickAt(aMainMenu.first - MenuDialog::OFFSET_OVER_MENU, aMainMenu.second);
			 });
		 });
	DrawFrame();
	ClickAt(940, 94);
	RunUntil([&] { return Menu()->bMenu && Options::mDlg == nullptr; }, 500, "the main menu");
	mApp->mDrawSteps = false;
	RunUntil([&] { return !mApp->IsPageEffect(); }, 300, "the page to turn");
}

void FixedFillersFixture::WaitForEpisode(int theEpisode, int theMaxSteps)
{
	// Waits in two stages, because the page may still be turning when the episode number is
	// already right and no box is open.
	RunUntil([&] { return ThePlayer().mActiveEpisodeID == theEpisode && !BigMessage::IsMessageBox(); }, theMaxSteps,
			 "episode " + std::to_string(theEpisode));
	RunUntil([&] { return !mApp->IsPageEffect(); }, 300, "the page to turn");
}

} // namespace Test
} // namespace Fenwix
