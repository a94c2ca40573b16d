/*
 * Plays the real game from its main menu on behalf of a test, by clicks and keys where it can and
 * by setting fields of the menu and player where it cannot. Most helpers act and then step the
 * game with RunUntil until a condition on the menu, the player or the screen holds, failing by
 * step budget. Anything that must react while the game runs, such as answering a box or working a
 * dialog, is registered before the click that brings it about. The play helpers build on
 * StartWith, which crafts the profile before the menu starts and leaves box answering on. That
 * answering is shared state: the helpers that quit stop it first, and it has to be asked for again
 * after a restart.
 */
#include "gamesupport/MenuPlayFixture.h"

#include "common/CheatMode.h"
#include "diary/Diary.h"
#include "menus/GameMode.h"
#include "menus/MainMenu.h"
#include "menus/MenuDialog.h"
#include "menus/MenuLine.h"
#include "menus/Options.h"
#include "play/EpisodeRules.h"
#include "play/Player.h"
#include "scenes/Intro.h"
#include "shell/BigMessage.h"
#include "application/Board.h"
#include "shell/Tooltip.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Fenwix
{
namespace Test
{

namespace
{

// Where the pointer rests between a panel command and the next click: below the commands, off the
// buttons.
const int REST_X = 1000;
const int REST_Y = 740;
// The clock at the panel's top, which opens the in-game menu.
const int CLOCK_X = 940;
const int CLOCK_Y = 94;

} // namespace

void MenuPlayFixture::TearDown()
{
	StopAnswering();
	// The cheat mode is a global, so a value left here would carry over into the next test of the
	// same process.
	gCheatMode = 0;
	for (auto& aMaker : mOldMakers)
		SetGameMaker(aMaker.first, aMaker.second);
	mOldMakers.clear();
	StoryDriver::TearDown();
}

MainMenu* MenuPlayFixture::Menu()
{
	// The board is not checked for null, so this and all that goes through it needs StartMenu or
	// RunUntilBoard to have run.
	return mApp->mBoard->mMenu;
}

Player& MenuPlayFixture::ThePlayer()
{
	// The player belongs to the current menu: do not hold the reference across Restart.
	return *Menu()->mPlayer;
}

std::string MenuPlayFixture::Home() const
{
	return AppTestDriver::HomeFolder();
}

std::string MenuPlayFixture::Text(const char* theId)
{
	return mApp->GetString(theId);
}

void MenuPlayFixture::Craft(int theNumber, const std::string& theName, const CraftedGame_t& theGame)
{
	ASSERT_TRUE(CraftProfile(Home(), theNumber, theName, theGame));
}

void MenuPlayFixture::StartMenu(const char* theLastProfile)
{
	// Written before the board exists, because the menu picks its profile from this setting as it
	// starts.
	if (theLastProfile != nullptr)
		mApp->RegistryWriteString("LastProfile", theLastProfile);
	RunUntilBoard();
	RunSteps(1);
}

void MenuPlayFixture::EnterName(const std::string& theName)
{
	TypeText(theName + "\n");
	RunUntil([&] { return Menu()->mNewGame == nullptr; }, 500, "the new-profile dialog to close");
}

void MenuPlayFixture::ClickMenuItem(int theItem)
{
	MenuLine aLine = Menu()->MenuLayout();
	// The line's y is a baseline with the text above it, so the middle is half a height up.
	// Across, an item at x 100 that is 80 wide is clicked at 140.
	ClickAt(aLine.mX[theItem] + aLine.mWidth[theItem] / 2, MenuLine::BASELINE - aLine.mHeight / 2);
}

void MenuPlayFixture::Quit()
{
	// The answer is arranged before the click, since the box waits for its answer inside the
	// game's own run and the test gets no turn in between.
	AnswerNextBox(Text("QUIT"), BoxAnswer::Ok);
	ClickMenuItem(MainMenu::ITEM_QUIT);
	RunUntil([&] { return mApp->mShutdown.load(); }, 500, "the game to quit");
}

std::string MenuPlayFixture::LastProfile()
{
	std::string aName;
	mApp->RegistryReadString("LastProfile", &aName);
	return aName;
}

void MenuPlayFixture::Restart()
{
	// The new game starts without the test's scripts: AnswerEveryBox is asked for again.
	bAnswering = false;
	std::string aReason;
	ASSERT_TRUE(RestartGame(Options(), aReason)) << aReason;
}

void MenuPlayFixture::QuitAndReload(const std::string& theName)
{
	Quit();
	Restart();
	StartMenu(theName.c_str());
}

Player* MenuPlayFixture::StandAt(int theChapter, int theEpisode)
{
	// Only these fields are written; no screen is built and no page is turned here.
	Menu()->bMenu = true;
	Menu()->mPlayer->mActiveChapterID = theChapter;
	Menu()->mPlayer->mActiveEpisodeID = theEpisode;
	return Menu()->mPlayer;
}

void MenuPlayFixture::AnswerEveryBox()
{
	// A second call while answering is on must change nothing: it would reset the count and add
	// another watcher.
	if (!bAnswering)
	{
		// The count decides which boxes are still owed an answer. With three boxes logged and the
		// third still open it starts at 2, so 3 > 2 holds and that box is answered; with none open
		// it starts at 3 and the fourth is the first answered. This relies on a box being logged
		// by the time it is open.
		mBoxesAnswered = mApp->IsMessageBox() ? Log().mBoxes.size() - 1 : Log().mBoxes.size();
		AnswerNextOpenBox();
	}
	bAnswering = true;
}

// One Enter a box, pressed from inside its wait; a box may open as the last one closes.
void MenuPlayFixture::AnswerNextOpenBox()
{
	When([this] { return bAnswering && mApp->IsMessageBox() && Log().mBoxes.size() > mBoxesAnswered; },
		 [this] {
			 // Raised before the key is pressed, so the same box, still open while the key is on
			 // its way, does not meet the condition again. The watcher serves one box only, which
			 // is why the action registers the next one.
			 mBoxesAnswered = Log().mBoxes.size();
			 PressKey(SDLK_RETURN);
			 AnswerNextOpenBox();
		 });
}

void MenuPlayFixture::QuietTips(const std::vector<std::string>& theKept)
{
	for (const char* aTip : {"TIP_PLAY", "TIP_CLUES", "TIP_TIMER", "TIP_HINT", "TIP_DESTINATION", "TIP_DESTINATION_1",
							 "TIP_DESTINATION_2", "TIP_DIARY", "TIP_TURNPAGE", "TIP_CLOSEDIARY", "TIP_PUZZLE"})
	{
		// Compares by content, as one side is a std::string. A name in theKept that is not in the
		// list above has no effect.
		if (std::find(theKept.begin(), theKept.end(), aTip) == theKept.end())
			ThePlayer().SetTipShown(aTip);
	}
}

void MenuPlayFixture::QuietPlayer()
{
	ThePlayer().bSelectGameMode = false;
	QuietTips();
}

void MenuPlayFixture::ClickAndAnswer(const std::function<void()>& theClick, const char* theQuestion,
									 BoxAnswer theAnswer)
{
	// Counted beforehand so that the check below sees only the boxes this click brought: from 2
	// boxes, a question must make 3, and no question must leave 2.
	size_t aBoxes = Log().mBoxes.size();
	if (theQuestion != nullptr)
		AnswerNextBox("", theAnswer);
	theClick();
	RunUntilInputDone();
	// Gives a box that opens a little after the input time to reach the log, so an unexpected one
	// is caught as well.
	RunSteps(5);
	ASSERT_EQ(Log().mBoxes.size(), aBoxes + (theQuestion != nullptr ? 1 : 0));
	if (theQuestion != nullptr)
	{
		// The count has just been shown to have grown by one, so the last record is this click's
		// box.
		EXPECT_EQ(Log().mBoxes.back().mText, Text(theQuestion));
	}
}

// --- Play from a profile ---

void MenuPlayFixture::StartWith(const CraftedGame_t& theGame, const std::vector<std::string>& theKeptTips)
{
	Craft(0, PROFILE, theGame);
	StartMenu(PROFILE);
	// Stops here if the menu loaded some other profile, before that player is changed. A fatal
	// assertion only returns from this function, so callers wrap the call in
	// ASSERT_NO_FATAL_FAILURE to stop as well.
	ASSERT_EQ(Menu()->mProfileName, PROFILE);
	ThePlayer().bSelectGameMode = false;
	QuietTips(theKeptTips);
	AnswerEveryBox();
}

void MenuPlayFixture::ClickPlay()
{
	ClickMenuItem(MainMenu::ITEM_PLAY);
	RunUntil([&] { return !Menu()->bMenu; }, 200, "play to start");
}

void MenuPlayFixture::PlayFrom(int theChapter, int theEpisode, const std::vector<std::string>& theKeptTips)
{
	CraftedGame_t aGame;
	aGame.mChaptersUnlocked = theChapter;
	aGame.mActiveChapterID = theChapter;
	aGame.mActiveEpisodeID = theEpisode;
	ASSERT_NO_FATAL_FAILURE(StartWith(aGame, theKeptTips));
	if (theEpisode == 0)
	{
		ClickPlay();
		return;
	}
	// A profile without a screen starts its chapter afresh: the episode is entered as the chapter's
	// play would enter it, under the menu as its host.
	Menu()->bMenu = false;
	ThePlayer().ChapterSelected(theChapter, theEpisode);
}

void MenuPlayFixture::PlayChapter(int theChapter)
{
	CraftedGame_t aGame;
	aGame.mChaptersUnlocked = theChapter;
	aGame.mCheat = 1;
	aGame.mActiveChapterID = theChapter;
	ASSERT_NO_FATAL_FAILURE(StartWith(aGame));
	ClickMenuItem(MainMenu::ITEM_PLAY);
	RunUntil([&] { return ThePlayer().mIntro != nullptr; }, 200, "the chapter's cut-scene");
	// Ends the cut-scene without clicking through it; Settle then waits until the player has let
	// go of it and a scene is shown.
	ThePlayer().mIntro->bFinished = true;
	Settle(500);
	DrawFrame();
}

void MenuPlayFixture::PlayFromCutScene(int theChapter, int theEpisodeBefore)
{
	CraftedGame_t aGame;
	aGame.mChaptersUnlocked = theChapter;
	aGame.mActiveChapterID = theChapter;
	aGame.mActiveEpisodeID = theEpisodeBefore;
	aGame.bInCutScene = true;
	aGame.mCheat = 1;
	ASSERT_NO_FATAL_FAILURE(StartWith(aGame));
	// Returns as soon as the menu is gone. Settle is not called, as it waits for the cut-scene to
	// be over, and the cut-scene is what the test wants to see.
	ClickPlay();
}

void MenuPlayFixture::PlayInto(int theChapter, std::initializer_list<int> theEpisodes)
{
	CraftedGame_t aGame;
	aGame.mChaptersUnlocked = theChapter;
	aGame.mActiveChapterID = theChapter;
	aGame.mCheat = 1;
	ASSERT_NO_FATAL_FAILURE(StartWith(aGame));
	// The episodes are entered on the player while the menu is still up, so the click on Play goes
	// on from where the last of them left the story.
	for (int anEpisode : theEpisodes)
		ThePlayer().ChapterSelected(theChapter, anEpisode);
	ClickPlay();
}

void MenuPlayFixture::PlayTheOpening(bool isRelaxed)
{
	AnswerEveryBox();
	// The game-mode dialog lays its marks out as it is drawn.
	When([&] { return Menu()->mGameMode != nullptr; },
		 [this, isRelaxed] {
			 // Every step must draw while the dialog is up, or its marks would have no place to be
			 // clicked. If the dialog is noticed at step 100, the relaxed mark is clicked at 102
			 // and Continue at 105; for a timed game no mark is clicked and the dialog's own
			 // choice stands.
			 mApp->mDrawSteps = true;
			 At(Step() + 2, [this, isRelaxed] {
				 if (isRelaxed)
					 ClickObject("GameMode", "CHECK_3");
				 At(Step() + 3, [this] { ClickObject("GameMode", "OK_Unpressed copy"); });
			 });
		 });
	ClickMenuItem(MainMenu::ITEM_PLAY);
	RunUntil([&] { return ThePlayer().mIntro != nullptr; }, 100, "the opening cut-scene");
	SkipCutScene();
	RunUntil([&] { return !ThePlayer().bSelectGameMode && Menu()->mGameMode == nullptr; }, 1000, "the game mode");
	mApp->mDrawSteps = false;
	WaitForPlay(1, 1000);
	StopAnswering();
}

// --- In play ---

ScreenSelect& MenuPlayFixture::Screen()
{
	return *ThePlayer().mScreenSelect;
}

CEventListener* MenuPlayFixture::Game()
{
	// Screen() dereferences the player's screen, so the checks come first; wait conditions can
	// then poll this before a screen exists.
	return Menu() != nullptr && ThePlayer().mScreenSelect != nullptr ? Screen().ActiveGame() : nullptr;
}

std::string MenuPlayFixture::SceneName()
{
	if (ThePlayer().mScreenSelect == nullptr || Screen().ActiveEntry() == nullptr)
		return "";
	return Screen().ActiveEntry()->mName;
}

void MenuPlayFixture::WaitForPlay(int theEpisode, int theMaxSteps)
{
	RunUntil(
		[&] {
			return !Menu()->bMenu && ThePlayer().mActiveEpisodeID == theEpisode && ThePlayer().mScreenSelect != nullptr &&
				   !mApp->IsMessageBox();
		},
		theMaxSteps, "episode " + std::to_string(theEpisode));
	// The page turn has its own budget of 300 steps, on top of theMaxSteps.
	RunUntil([&] { return !mApp->IsPageEffect(); }, 300, "the page to turn");
	DrawFrame();
}

void MenuPlayFixture::Settle(int theMaxSteps)
{
	RunUntil(
		[&] {
			return !mApp->IsPageEffect() && !mApp->IsMessageBox() && ThePlayer().mIntro == nullptr &&
				   !SceneName().empty();
		},
		theMaxSteps, "a scene in play");
	RunSteps(5);
}

void MenuPlayFixture::EnterScene(const std::string& theName)
{
	for (size_t i = 0; i < Screen().mScreens.size(); i++)
	{
		// Names are matched exactly and the first match is entered.
		if (Screen().mScreens[i].mName != theName)
			continue;
		int anIndex = static_cast<int>(i);
		Screen().InitScreen(anIndex);
		Screen().SetActiveScreen(anIndex);
		DrawFrame();
		return;
	}
	// This records a failure but does not end the test, which goes on in the scene that was active
	// before.
	ADD_FAILURE() << "no scene " << theName;
}

void MenuPlayFixture::EnterScreenOf(int theChapter, int theEpisode)
{
	Player& aPlayer = ThePlayer();
	// The games of the place before go: their scenes let go of them first.
	if (aPlayer.mScreenSelect != nullptr)
	{
		for (ScnFileInfo_s& anEntry : aPlayer.mScreenSelect->mScreens)
			anEntry.mSubEventListener = nullptr;
	}
	aPlayer.ErasePuzzles();
	Menu()->bMenu = false;
	// Another chapter: the first episode entered builds its screen afresh.
	aPlayer.mActiveChapterID = -1;
	// Starts at the episode that first builds this screen and goes up in order, since later ones
	// add to it. If that is 2 and episode 4 is wanted, then 2, 3 and 4 are entered, less those
	// that are not scene episodes.
	for (int anEpisode = FirstEpisodeOfScreen(theChapter, theEpisode); anEpisode <= theEpisode; anEpisode++)
	{
		if (!IsSceneEpisode(theChapter, anEpisode))
			continue;
		// Emptied before the episode is entered, because entering it is what would tell the
		// objective. Nothing here puts the text back.
		mApp->SetString(EpisodeKey(theChapter, anEpisode, "OBJECTIVE"), L"");
		aPlayer.ChapterSelected(theChapter, anEpisode);
		RunUntil([&] { return aPlayer.mScreenSelect != nullptr && !mApp->IsPageEffect(); }, 500, "the episode");
	}
}

int MenuPlayFixture::OpenStoryGame(const GamePlace_t& thePlace)
{
	EnterScreenOf(thePlace.mChapter, thePlace.mEpisode);
	int aScene = -1;
	for (size_t i = 0; i < Screen().mScreens.size(); i++)
	{
		const ScnFileInfo_s& anEntry = Screen().mScreens[i];
		// A scene counts by the game it is set to open or by a game it already holds. The search
		// does not stop at a match, so of scenes 1 and 3 both matching, 3 is taken.
		if (anEntry.mPuzzleLevel == thePlace.mID ||
			(anEntry.mSubEventListener != nullptr && anEntry.mSubEventListener->mID == thePlace.mID))
			aScene = static_cast<int>(i);
	}
	if (aScene == -1)
	{
		ADD_FAILURE() << "no scene of chapter " << thePlace.mChapter << " episode " << thePlace.mEpisode
					  << " has game " << thePlace.mID;
		return -1;
	}
	Screen().InitScreen(aScene);
	Screen().SetActiveScreen(aScene);
	// Activating the scene may already have opened its game; a second one is not to be spawned
	// over it.
	if (Screen().ActiveGame() == nullptr)
		Screen().SpawnPuzzle();
	return aScene;
}

void MenuPlayFixture::OpenGameIn(const std::string& theScene)
{
	// Goes on through at most four scenes. Box answering must be on, as Settle waits for boxes to
	// be gone and does not close them itself.
	for (int aScene = 0; aScene < 4 && SceneName() != theScene; aScene++)
	{
		Settle();
		// Looked at again because the story may have moved to the wanted scene while settling;
		// another Enter would then act on that scene.
		if (SceneName() == theScene)
			break;
		std::string aBefore = SceneName();
		PressKey(SDLK_RETURN);
		// The name is empty while no scene is shown, so a changed name alone would not mean that
		// the next scene has come.
		RunUntil([&] { return SceneName() != aBefore && !SceneName().empty(); }, 3000, "the story to go on");
	}
	Settle();
	ASSERT_EQ(SceneName(), theScene);
	// The game may have opened by itself on entering the scene, and then no key is needed.
	if (Game() == nullptr)
	{
		PressKey(SDLK_RETURN);
		RunUntil([&] { return Game() != nullptr; }, 3000, "the game of " + theScene + " to open");
	}
	RunUntil([&] { return !mApp->IsMessageBox(); }, 300, "the game to show");
	MoveTo(REST_X, REST_Y);
}

void MenuPlayFixture::AwaitGame(int theID)
{
	auto isShown = [&] {
		return Game() != nullptr && Game()->mID == theID && !mApp->IsMessageBox() && !mApp->IsPageEffect();
	};
	// Each round ends at the game or at a cut-scene, which is skipped. After three rounds the last
	// wait reports the failure if the game has still not come.
	for (int aCutScene = 0; aCutScene < 3 && !isShown(); aCutScene++)
	{
		RunUntil([&] { return isShown() || ThePlayer().mIntro != nullptr; }, 3000, "the next game");
		if (ThePlayer().mIntro != nullptr)
			SkipCutScene();
	}
	RunUntil(isShown, 3000, "the next game to show");
	MoveTo(REST_X, REST_Y);
}

void MenuPlayFixture::FakeGame(int theID, const char* theName)
{
	// SetGameMaker hands back the maker it replaces, which is kept for TearDown. The new maker
	// holds this fixture and the pointer theName, not a copy of the text, so the text must outlive
	// its use, as a literal does. The count is shared by all faked games.
	mOldMakers.push_back(std::make_pair(theID, SetGameMaker(theID, [this, theID, theName](const GameContext_s&) {
											mGamesMade++;
											CEventListener* aGame = new CEventListener(theID);
											aGame->mIDName = theName;
											return aGame;
										})));
}

// --- The pointer ---

void MenuPlayFixture::MoveTo(int x, int y)
{
	MoveMouseTo(x, y);
	RunUntilInputDone();
	DrawFrame();
}

void MenuPlayFixture::Click(int x, int y)
{
	MoveTo(x, y);
	ClickAt(x, y);
	RunUntilInputDone();
	DrawFrame();
}

bool MenuPlayFixture::ClickCommand(bool ScreenSelect::*theHighlight)
{
	// The search draws frames as it goes, because a command's highlight is only set by drawing. It
	// yields the row alone; the column is the fixed 940 below.
	int y = PanelCommandAt(Screen(), theHighlight, [this] { DrawFrame(); });
	if (y == -1)
		return false;
	Click(940, y);
	// The command's question, or the empty box of a game that leaves, closes first.
	RunUntil([&] { return !mApp->IsMessageBox(); }, 500, "the box to close");
	MoveTo(REST_X, REST_Y);
	return true;
}

void MenuPlayFixture::Skip()
{
	// Must come first: ClickCommand waits for the question to close, so something has to be
	// answering it.
	AnswerEveryBox();
	ASSERT_TRUE(ClickCommand(&ScreenSelect::bSkipHighlight)) << "skip is offered";
	RunUntil([&] { return Game() == nullptr && !mApp->IsMessageBox(); }, 500, "the skipped game to close");
}

void MenuPlayFixture::Reset()
{
	AnswerEveryBox();
	ASSERT_TRUE(ClickCommand(&ScreenSelect::bResetHighlight)) << "reset is offered";
}

// --- Leaving and playing on ---

void MenuPlayFixture::LeaveToMenu()
{
	// A tip's bubble takes the next mouse-down: the player clicks it away first.
	if (mApp->IsTooltip() && !Log().mTooltips.empty())
	{
		ClickAt(Log().mTooltips.back().mX, Log().mTooltips.back().mY);
		RunUntil([&] { return !mApp->IsTooltip(); }, 100, "the tip to close");
	}
	// The dialog is ended by setting its result, not by a click; BackToMenu is the way that clicks
	// its button.
	When([&] { return Menu()->mInGameOptions != nullptr; },
		 [&] { Menu()->mInGameOptions->mFinalResult = SettingsDialog::RESULT_SECOND; });
	DrawFrame();
	std::pair<int, int> aButton = ObjectCentre("Menu", "Menu_pressed");
	// The object's centre does not include the panel menu's sideways shift, so it is added: centre
	// 900 with an offset of 40 is clicked at 940.
	ClickAt(aButton.first + Screen().mMenu->mOffsetX, aButton.second);
	RunUntil([&] { return Menu()->bMenu && Menu()->mInGameOptions == nullptr && !mApp->IsPageEffect(); }, 500, "the main menu");
	DrawFrame();
}

void MenuPlayFixture::BackToMenu()
{
	// The dialog's buttons answer the pointer they were drawn under.
	When([&] { return Menu()->mInGameOptions != nullptr; },
		 [this] {
			 // Steps draw from here until the menu is back, so that the button has been drawn by
			 // the time it is clicked two steps later.
			 mApp->mDrawSteps = true;
			 At(Step() + 2, [this] {
				 std::pair<int, int> aMainMenu = ObjectCentre("Options", "CREDITS_Unpressed");
				 ClickAt(aMainMenu.first - MenuDialog::OFFSET_OVER_MENU, aMainMenu.second);
			 });
		 });
	DrawFrame();
	ClickAt(CLOCK_X, CLOCK_Y);
	RunUntil([&] { return Menu()->bMenu && Menu()->mInGameOptions == nullptr; }, 500, "the main menu");
	mApp->mDrawSteps = false;
	RunUntil([&] { return !mApp->IsPageEffect(); }, 300, "the page to turn");
}

CSerialization MenuPlayFixture::LeaveAndQuit()
{
	LeaveToMenu();
	// Quit arranges its own answer to its question; the standing one would press Enter on the same
	// box.
	StopAnswering();
	Quit();
	return Profile(0);
}

CSerialization MenuPlayFixture::CloseAndRead()
{
	StopAnswering();
	QuitByClosingWindow();
	return Profile(0);
}

void MenuPlayFixture::ReloadAndPlay()
{
	Restart();
	StartMenu(PROFILE);
	// Acts on the new game's player, so it comes after StartMenu, and before Play, which could
	// otherwise open the game-mode dialog.
	QuietPlayer();
	AnswerEveryBox();
	ClickPlay();
	Settle(1500);
	DrawFrame();
}

void MenuPlayFixture::QuitMidGameAndPlayAgain()
{
	LeaveAndQuit();
	ReloadAndPlay();
	RunUntil([&] { return Game() != nullptr; }, 100, "the game in progress");
	MoveTo(REST_X, REST_Y);
}

// --- The diary ---

Diary& MenuPlayFixture::TheDiary()
{
	return *Menu()->mDiary;
}

void MenuPlayFixture::WaitForDiary()
{
	RunUntil([&] { return Menu()->bDiary && TheDiary().t == 1.0f && !mApp->IsPageEffect(); }, 1500, "the diary");
	RunSteps(2);
	DrawFrame();
}

void MenuPlayFixture::ClickTab(const std::string& theTitle)
{
	// Probes downwards in half tab steps, so that no tab is stepped over: with a step of 60 the
	// pointer stops every 30. Each move draws a frame, which updates the highlighted bookmark read
	// below.
	for (int y = Diary::TAB_Y; y < 768; y += Diary::TAB_STEP / 2)
	{
		MoveTo(Diary::TAB_X, y);
		int aTab = TheDiary().mHighlightBookmark;
		// A negative index means that no tab is lit at this height.
		if (aTab >= 0 && TheDiary().mBookmarks[static_cast<size_t>(aTab)].mTitle == theTitle)
		{
			ClickAt(Diary::TAB_X, y);
			RunUntilInputDone();
			RunUntil([&] { return !mApp->IsPageEffect(); }, 300, "the page to turn");
			RunSteps(2);
			DrawFrame();
			return;
		}
	}
	FAIL() << "no tab " << theTitle;
}

void MenuPlayFixture::CloseTheDiary()
{
	// Closing is itself a tab, so it is found by the same search.
	ClickTab("CLOSE");
	RunUntil([&] { return !Menu()->bDiary; }, 300, "the diary to close");
}

} // namespace Test
} // namespace Fenwix
