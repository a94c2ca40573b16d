/*
 * Drives a crafted profile from the main menu into a scene and its game, waiting on conditions
 * with a limit of steps instead of fixed delays. A run starts with one of the two Play methods,
 * goes on to OpenGameIn, and then skips, resets or leaves the game. StartWith turns on the cheat
 * mode that OpenGameIn's key presses need, and the answering of boxes, which lasts until
 * StopAnswering.
 */
#include "SceneGameRun.h"

#include "FakeSceneGame.h"

#include "menus/MainMenu.h"
#include "menus/Options.h"
#include "play/Player.h"
#include "scenes/Intro.h"
#include "shell/BigMessage.h"

#include <gtest/gtest.h>

using namespace Fenwix;
using namespace Fenwix::Test;

namespace PlayTest
{

CEventListener* SceneGameRun::Game()
{
	// The menu is tested first because Screen() goes through the player. Null also means that the
	// scene has no game open, which the waits below rely on.
	return Menu() != nullptr && Screen() != nullptr ? Screen()->ActiveGame() : nullptr;
}

std::string SceneGameRun::SceneName()
{
	// Between scenes the name is empty; waits for a new scene must exclude that, or they would end
	// too early.
	if (Screen() == nullptr || Screen()->ActiveEntry() == nullptr)
		return "";
	return Screen()->ActiveEntry()->mName;
}

void SceneGameRun::PlayFromCutScene(int theChapter, int theEpisodeBefore)
{
	CraftedGame_t aGame;
	aGame.mChaptersUnlocked = theChapter;
	aGame.mActiveChapterID = theChapter;
	aGame.mActiveEpisodeID = theEpisodeBefore;
	aGame.bInCutScene = true;
	StartWith(aGame);
	ClickPlay();
}

void SceneGameRun::PlayInto(int theChapter, std::initializer_list<int> theEpisodes)
{
	CraftedGame_t aGame;
	aGame.mChaptersUnlocked = theChapter;
	aGame.mActiveChapterID = theChapter;
	StartWith(aGame);
	// Runs on the live player after the menu has started and before Play is clicked; {5, 6}
	// selects episode 5 and then 6.
	for (int anEpisode : theEpisodes)
		ThePlayer().ChapterSelected(theChapter, anEpisode);
	ClickPlay();
}

void SceneGameRun::StartWith(const CraftedGame_t& theGame)
{
	CraftedGame_t aGame = theGame;
	// Set on the copy, so it holds whatever the caller crafted.
	aGame.mCheat = 1;
	Craft(0, PROFILE, aGame);
	StartMenu(PROFILE);
	ASSERT_EQ(Menu()->mProfileName, PROFILE);
	QuietPlayer();
	AnswerEveryBox();
}

void SceneGameRun::ClickPlay()
{
	ClickMenuItem(MainMenu::ITEM_PLAY);
	// Only the menu is gone at this point; a scene may not be shown yet, which is what Settle
	// waits for.
	RunUntil([&] { return !Menu()->bMenu; }, 200, "play to start");
}

void SceneGameRun::Settle(int theMaxSteps)
{
	RunUntil(
		[&] {
			// A cut-scene is waited out here, not clicked through as in AwaitGame.
			return !mApp->IsPageEffect() && !mApp->IsMessageBox() && ThePlayer().mIntro == nullptr &&
			       !SceneName().empty();
		},
		theMaxSteps, "a scene in play");
	RunSteps(5);
}

void SceneGameRun::OpenGameIn(const std::string& theScene)
{
	// Passes at most four scenes, so a story that never reaches theScene ends in the assertion
	// below and not in an endless loop.
	for (int aScene = 0; aScene < 4 && SceneName() != theScene; aScene++)
	{
		Settle();
		if (SceneName() == theScene)
			break;
		// Taken before the key press, so that the change of scene can be seen against it.
		std::string aBefore = SceneName();
		PressKey(SDLK_RETURN);
		RunUntil([&] { return SceneName() != aBefore && !SceneName().empty(); }, 3000, "the story to go on");
	}
	Settle();
	// A failed assertion leaves only this function; callers need ASSERT_NO_FATAL_FAILURE to stop
	// as well.
	ASSERT_EQ(SceneName(), theScene);
	// A game already open needs no key press.
	if (Game() == nullptr)
	{
		PressKey(SDLK_RETURN);
		RunUntil([&] { return Game() != nullptr; }, 3000, "the game of " + theScene + " to open");
	}
	RunUntil([&] { return !mApp->IsMessageBox(); }, 300, "the game to show");
	// The pointer's first report (the window's centre under Xvfb) is in before the first click.
	MoveTo(1000, 740);
}

void SceneGameRun::AwaitGame(int theID)
{
	auto isShown = [&] {
		// The id is compared because the game before may still be the active one.
		return Game() != nullptr && Game()->mID == theID && !mApp->IsMessageBox() && !mApp->IsPageEffect();
	};
	for (int aCutScene = 0; aCutScene < 3 && !isShown(); aCutScene++)
	{
		// Stops at a cut-scene too, since the game would not show until it is skipped; up to three
		// are.
		RunUntil([&] { return isShown() || ThePlayer().mIntro != nullptr; }, 3000, "the next game");
		if (ThePlayer().mIntro != nullptr)
			SkipCutScene();
	}
	RunUntil(isShown, 3000, "the next game to show");
	MoveTo(1000, 740);
}

// The panel's commands take their highlight from the last frame drawn, as the game draws one after
// every step: a frame after the move keeps a command left under the pointer from running on the
// next release elsewhere.
void SceneGameRun::MoveTo(int x, int y)
{
	MoveMouseTo(x, y);
	RunUntilInputDone();
	DrawFrame();
}

void SceneGameRun::Click(int x, int y)
{
	// The frame drawn by the move gives the command its highlight before the button goes down.
	MoveTo(x, y);
	ClickAt(x, y);
	RunUntilInputDone();
	DrawFrame();
}

bool SceneGameRun::ClickCommand(bool ScreenSelect::*theHighlight)
{
	// The highlight member picks the command, so one search serves both skip and reset; only its
	// height is looked up, the column is fixed at 940.
	int y = PanelCommandAt(*Screen(), theHighlight, [this] { DrawFrame(); });
	if (y == -1)
		return false;
	Click(940, y);
	return true;
}

void SceneGameRun::Skip()
{
	// Switched on before the click, as the command asks its question in a box that must be
	// answered.
	AnswerEveryBox();
	ASSERT_TRUE(ClickCommand(&ScreenSelect::bSkipHighlight)) << "skip is offered";
	RunUntil([&] { return Game() == nullptr && !mApp->IsMessageBox(); }, 500, "the skipped game to close");
}

void SceneGameRun::Reset()
{
	AnswerEveryBox();
	ASSERT_TRUE(ClickCommand(&ScreenSelect::bResetHighlight)) << "reset is offered";
	// Unlike after a skip, the game stays open, so only the box is waited for.
	RunUntil([&] { return !mApp->IsMessageBox(); }, 500, "the reset question to close");
	MoveTo(1000, 740);
}

void SceneGameRun::QuitMidGameAndPlayAgain()
{
	// Registered before the click that opens the menu; it sets the dialog's result directly
	// instead of clicking its button.
	When([&] { return Menu()->mInGameOptions != nullptr; },
	     [&] { Menu()->mInGameOptions->mFinalResult = SettingsDialog::RESULT_SECOND; });
	DrawFrame();
	ClickAt(940, 94);
	RunUntil([&] { return Menu()->bMenu && Menu()->mInGameOptions == nullptr; }, 500, "the main menu");
	StopAnswering();
	QuitAndReload(PROFILE);
	// Must follow the reload, because loading sets this flag from the profile.
	ThePlayer().bSelectGameMode = false;
	AnswerEveryBox();
	ClickMenuItem(MainMenu::ITEM_PLAY);
	RunUntil([&] { return !Menu()->bMenu; }, 200, "play to go on");
	Settle();
	// No cheat key here: the game has to come back from the save by itself.
	RunUntil([&] { return Game() != nullptr; }, 100, "the game in progress");
	MoveTo(1000, 740);
}

} // namespace PlayTest
