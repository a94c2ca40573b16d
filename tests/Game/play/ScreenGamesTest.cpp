// Mini-games opened by a finished scene through the game table, and what scene callbacks, games
// and the end of an episode may do to the screen while it is updating.
#include "FakeSceneGame.h"
#include "PlayFixture.h"

#include "play/GameTable.h"
#include "common/CheatMode.h"
#include "common/Corvane.h"
#include "scenes/Intro.h"
#include "shell/BigMessage.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace Fenwix;
using namespace Fenwix::Test;
using namespace PlayTest;

namespace
{

class ScreenGamesTest : public PlayFixture
{
protected:
	void SetUp() override
	{
		PlayFixture::SetUp();
		if (IsSkipped())
			return;
		AddScene(MakeScene("Boy_Room", Fillers(3)));
		AddScene(MakeScene("Cabinet", Fillers(3)));
		AddScene(MakeScene("Garden", Fillers(3)));
	}

	// The first scene with one item and the game theGame to open once it is found; the item is
	// found.
	void FindTheLastItem(int theGame)
	{
		ThePlayer().mActiveChapterID = 9;
		StartScreen({"Boy_Room"});
		SetItems({"Apple"});
		ThePlayer().mScreenSelect->mScreens[0].mPuzzleLevel = theGame;
		Click(80, 80);
	}

	FakeGameRows mRows{{LISTENER_HANOI_TOWERS, LISTENER_MAHJONG}};
};

TEST_F(ScreenGamesTest, AFinishedSceneOpensItsGameFromTheTableOnce)
{
	FindTheLastItem(LISTENER_HANOI_TOWERS);
	Player& aPlayer = ThePlayer();
	RunUntil([&] { return aPlayer.mScreenSelect->ActiveGame() != nullptr; }, 400, "the game to open");
	EXPECT_EQ(mRows.mMade, 1);
	EXPECT_EQ(mRows.mScreenGiven, aPlayer.mScreenSelect);
	ASSERT_EQ(aPlayer.mPuzzlesInProgress.size(), 1u);
	FakeSceneGame& aGame = *static_cast<FakeSceneGame*>(aPlayer.mPuzzlesInProgress[0]);
	EXPECT_EQ(aPlayer.mScreenSelect->mScreens[0].mPuzzleLevel, 0);
	RunSteps(3);
	EXPECT_EQ(aGame.mAlpha, 255);
	EXPECT_GE(aGame.mSteps, 3);
	EXPECT_EQ(aPlayer.mActiveEpisodeID, 0) << "the scene is not finished while its game runs";

	// Opened again, the game in progress comes back as it was: not made, not listed twice.
	ScnFileInfo_s& anEntry = *aPlayer.mScreenSelect->ActiveEntry();
	anEntry.mSubEventListener = nullptr;
	anEntry.mPuzzleLevel = LISTENER_HANOI_TOWERS;
	aPlayer.mScreenSelect->SpawnPuzzle();
	EXPECT_EQ(mRows.mMade, 1);
	EXPECT_EQ(aPlayer.mPuzzlesInProgress.size(), 1u);
	EXPECT_EQ(aPlayer.mScreenSelect->ActiveGame(), &aGame);
}

// A scene opens only scene games: a diary game's row, or an id without a row, gives none, and the
// scene then ends the episode as one without a game does.
TEST_F(ScreenGamesTest, ASceneOpensNoDiaryGameAndNoGameWithoutARow)
{
	for (int aGame : {LISTENER_MAHJONG, LISTENER_SAFE})
	{
		SCOPED_TRACE(aGame);
		FindTheLastItem(aGame);
		Player& aPlayer = ThePlayer();
		RunUntil([&] { return aPlayer.mActiveEpisodeID == 1; }, 400, "the episode to end");
		EXPECT_EQ(mRows.mMade, 0);
		EXPECT_TRUE(aPlayer.mPuzzlesInProgress.empty());
		aPlayer.mActiveEpisodeID = 0;
		EndScreen();
		RunUntil([&] { return !mApp->IsPageEffect(); }, 100, "the page to turn");
	}
}

// The clue's message box of a found item runs further steps inside the scene's update; meanwhile
// the list of scenes grows (moving its entries) and the scene updating leaves it. Its file lives
// until the step is over, and the screen reads its entries afresh.
TEST_F(ScreenGamesTest, TheListMayChangeWhileTheSceneUpdatesItsFoundItem)
{
	SetString("foundclue", "Clue found");
	SetString("apple_at_boy_room", "An apple");
	FindTheLastItem(0);
	ScreenSelect& aScreen = *ThePlayer().mScreenSelect;
	OnNextBox("Clue found", [&] {
		for (int i = 0; i < 30; i++)
			aScreen.AddScreen(i % 2 == 0 ? "Cabinet" : "Garden", 0, "", 0);
		aScreen.EraseScreen(0);
		PressKey(SDLK_RETURN);
	});
	RunUntil([&] { return Log().FindBox("Clue found") != nullptr && !mApp->IsMessageBox(); }, 400, "the clue");
	RunSteps(5);
	EXPECT_EQ(aScreen.mScreens.size(), 30u);
	ASSERT_NE(aScreen.ActiveEntry(), nullptr);
	EXPECT_EQ(aScreen.ActiveEntry()->mName, "Cabinet");
}

// A game may change the scenes from inside its own update, its own scene included.
TEST_F(ScreenGamesTest, AGameMayChangeTheScenesFromInsideItsUpdate)
{
	FindTheLastItem(LISTENER_HANOI_TOWERS);
	Player& aPlayer = ThePlayer();
	RunUntil([&] { return aPlayer.mScreenSelect->ActiveGame() != nullptr; }, 400, "the game to open");
	FakeSceneGame& aGame = *static_cast<FakeSceneGame*>(aPlayer.mScreenSelect->ActiveGame());
	ScreenSelect& aScreen = *aPlayer.mScreenSelect;
	bool bDone = false;
	aGame.mOnUpdate = [&] {
		if (bDone)
			return;
		bDone = true;
		for (int i = 0; i < 20; i++)
			aScreen.AddScreen("Garden", 0, "", 0);
		aScreen.EraseScreen(0);
		aPlayer.ErasePuzzle(aGame.mID);
	};
	RunSteps(5);
	EXPECT_EQ(aScreen.mScreens.size(), 20u);
	EXPECT_TRUE(aPlayer.mPuzzlesInProgress.empty());
	EXPECT_TRUE(aPlayer.mPuzzlesToErase.empty()) << "deleted at the next step";
}

// The end of an episode is asked for from inside the screen's update; the next episode, a
// cut-scene, lets the screen go. It is deleted only once the step is over.
TEST_F(ScreenGamesTest, TheScreenThatEndsItsEpisodeOutlivesItsUpdate)
{
	Player& aPlayer = ThePlayer();
	aPlayer.mActiveChapterID = 0;
	aPlayer.mActiveEpisodeID = 3;
	StartScreen({"Cabinet"});
	SetItems({"Apple"});
	Click(80, 80);
	RunUntil([&] { return aPlayer.mActiveEpisodeID == 4; }, 400, "the cut-scene");
	EXPECT_EQ(aPlayer.mScreenSelect, nullptr);
	EXPECT_EQ(aPlayer.mActiveEventListener, aPlayer.mIntro);
	RunSteps(3);
}

// The win road taken from inside each of the game's handlers: the game is solved and left at
// once, drawn at opacity 0 under the empty box, and deleted only at the player's next step.
TEST_F(ScreenGamesTest, AGameWonFromInsideItsHandlersIsDeletedAtTheNextStep)
{
	enum Road
	{
		FROM_UPDATE,
		FROM_CLICK,
		FROM_CHEAT_KEY
	};
	for (Road aRoad : {FROM_UPDATE, FROM_CLICK, FROM_CHEAT_KEY})
	{
		SCOPED_TRACE(aRoad);
		FindTheLastItem(LISTENER_HANOI_TOWERS);
		Player& aPlayer = ThePlayer();
		RunUntil([&] { return aPlayer.mScreenSelect->ActiveGame() != nullptr; }, 400, "the game to open");
		FakeSceneGame& aGame = *static_cast<FakeSceneGame*>(aPlayer.mScreenSelect->ActiveGame());
		int aDeleted = *mRows.mDeleted;
		int aSolved = -1;
		int anAlpha = -1;
		bool bErasedInside = false;
		// What the game sees right after the host's win road returned, still inside its handler.
		aGame.mAfterWin = [&] {
			aSolved = aGame.mSolved;
			anAlpha = aGame.mAlpha;
			bErasedInside = aPlayer.mPuzzlesToErase.size() == 1 && *mRows.mDeleted == aDeleted &&
			                aPlayer.mScreenSelect->ActiveGame() == nullptr;
		};
		if (aRoad == FROM_UPDATE)
			aGame.mOnUpdate = [&] {
				aGame.mOnUpdate = nullptr;
				aGame.Win();
			};
		else if (aRoad == FROM_CLICK)
			Click(300, 300);
		else
		{
			gCheatMode = 1;
			PressKey(SDLK_RETURN);
		}
		RunUntil([&] { return *mRows.mDeleted == aDeleted + 1; }, 200, "the game to go");
		gCheatMode = 0;
		EXPECT_EQ(aSolved, 1);
		EXPECT_TRUE(bErasedInside);
		EXPECT_EQ(anAlpha, 0) << "drawn at 0 under the empty box";
		ScreenSelect& aScreen = *aPlayer.mScreenSelect;
		EXPECT_EQ(aScreen.ActiveGame(), nullptr);
		EXPECT_EQ(aScreen.mScreens[0].mPuzzleLevel, 0);
		EXPECT_TRUE(aPlayer.mPuzzlesInProgress.empty());
		EXPECT_TRUE(aPlayer.mPuzzlesToErase.empty());
		aPlayer.mActiveEpisodeID = 0;
		EndScreen();
		RunUntil([&] { return !mApp->IsPageEffect(); }, 100, "the page to turn");
	}
}

// The effects a won game has on its scene, by game.
TEST_F(ScreenGamesTest, AWonGameChangesItsScene)
{
	std::vector<TestObject> anObjects = Fillers(1);
	for (const char* aName : {"Chest_Open", "Tunel", "Valve_1_placed", "Valve_10_placed"})
		anObjects.push_back({aName, 400, 400});
	AddScene(MakeScene("Attic", anObjects));
	FakeGameRows aRows({LISTENER_PICKLOCK, LISTENER_SOKOBAN, LISTENER_PLUMBER});
	struct Case
	{
		int mGame;
		std::function<void(ScnFile&)> mCheck;
	};
	auto FadesIn = [](ScnObject& theObject) {
		EXPECT_EQ(theObject.mAlpha, 0);
		EXPECT_NE(theObject.flags & ScnObject::FLAG_FADE_IN, 0u);
	};
	const Case CASES[] = {
		{LISTENER_PICKLOCK, [&](ScnFile& theFile) { FadesIn(*theFile.FindObjByName("Chest_Open")); }},
		{LISTENER_SOKOBAN,
		 [](ScnFile& theFile) {
			 EXPECT_TRUE(theFile.bAnimate);
			 EXPECT_FLOAT_EQ(theFile.fAnimateDelay, 2.0f);
			 EXPECT_FLOAT_EQ(theFile.fAnimateSpeed, 3.0f);
		 }},
		{LISTENER_PLUMBER,
		 [&](ScnFile& theFile) {
			 FadesIn(*theFile.FindObjByName("Tunel"));
			 EXPECT_FLOAT_EQ(theFile.fQuakeTime, 5.0f);
			 for (const char* aValve : {"Valve_1_placed", "Valve_10_placed"})
				 EXPECT_NE(theFile.FindObjByName(aValve)->flags & ScnObject::FLAG_FADE_OUT, 0u) << aValve;
		 }},
	};
	for (const Case& aCase : CASES)
	{
		SCOPED_TRACE(aCase.mGame);
		ThePlayer().mActiveChapterID = 9;
		ScreenSelect& aScreen = StartScreen({"Attic"});
		SetItems({});
		ScnFile& aFile = SceneFile(0);
		aFile.bAnimate = false;
		aScreen.mScreens[0].mPuzzleLevel = aCase.mGame;
		aScreen.SpawnPuzzle();
		ASSERT_NE(aScreen.ActiveGame(), nullptr);
		aScreen.PuzzleQuit(0, true);
		EXPECT_EQ(aScreen.ActiveGame(), nullptr);
		aCase.mCheck(aFile);
		EndScreen();
	}
}

// The zodiac opens the way: the second scene and the simon game go, the wall slides in the scene
// left while it quakes, its skulls vanish, and the episode ends only after the scene's 8 s.
TEST_F(ScreenGamesTest, WinningTheZodiacOpensTheWallAndEndsTheEpisodeLater)
{
	std::vector<TestObject> anObjects = Fillers(1);
	anObjects.push_back({"WALL", 400, 300, 80, 80});
	anObjects.push_back({"Skull_1", 600, 300});
	anObjects.push_back({"Skull_2", 650, 300});
	AddScene(MakeScene("Library", anObjects));
	FakeGameRows aRows({LISTENER_ZODIAC, LISTENER_SIMON});
	Player& aPlayer = ThePlayer();
	aPlayer.mActiveChapterID = 9;
	ScreenSelect& aScreen = StartScreen({"Library", "Garden"});
	aScreen.SetActiveScreen(1);
	aScreen.mScreens[1].mPuzzleLevel = LISTENER_SIMON;
	aScreen.SpawnPuzzle();
	aScreen.mScreens[1].mSubEventListener = nullptr;
	aScreen.SetActiveScreen(0);
	SetItems({});
	aScreen.mScreens[0].mPuzzleLevel = LISTENER_ZODIAC;
	aScreen.SpawnPuzzle();
	ASSERT_EQ(aPlayer.mPuzzlesInProgress.size(), 2u);

	Click(300, 300);
	EXPECT_EQ(aScreen.mScreens.size(), 1u);
	EXPECT_EQ(aPlayer.FindPuzzle(LISTENER_SIMON), nullptr);
	EXPECT_EQ(aPlayer.FindPuzzle(LISTENER_ZODIAC), nullptr);
	ScnFile& aFile = SceneFile(0);
	ScnObject& aWall = Object(0, "WALL");
	EXPECT_NE(aWall.flags & ScnObject::FLAG_SLIDE_DOWN, 0u);
	EXPECT_FLOAT_EQ(aWall.fSlideRange, 0.8f);
	EXPECT_GT(aFile.fQuakeTime, 4.5f);
	EXPECT_TRUE(Object(0, "Skull_1").bOffscreen);
	EXPECT_TRUE(Object(0, "Skull_2").bOffscreen);
	EXPECT_TRUE(aScreen.bAllCluesFound);
	EXPECT_EQ(Log().SoundCount(SOUND_EARTHQUAKE), 1);
	int aWon = Step();
	RunUntil([&] { return aPlayer.mActiveEpisodeID == 1; }, 1500, "the episode to end");
	EXPECT_GE(Step() - aWon, 800) << "the scene waits 8 s";
}

class GameCommandsTest : public ScreenGamesTest
{
protected:
	void SetUp() override
	{
		ScreenGamesTest::SetUp();
		if (IsSkipped())
			return;
		for (const char* anId : {"skip_puzzle", "reset_puzzle", "solve_later"})
			SetString(anId, anId);
		SetString("TIP32_TEXT", "Skip for 10 minutes?");
		SetString("TIP32_TEXT_NOTIMER", "Skip?");
		SetString("TIP32_HEADER", "Skip");
		SetString("TIP33_TEXT", "Start again?");
		SetString("TIP33_HEADER", "Reset");
	}

	// A game opened while the scene has theItems left, as an activating item opens it.
	FakeSceneGame& OpenGame(const std::vector<std::string>& theItems)
	{
		ThePlayer().mActiveChapterID = 9;
		ScreenSelect& aScreen = StartScreen({"Boy_Room"});
		SetItems(theItems);
		aScreen.mScreens[0].mPuzzleLevel = LISTENER_HANOI_TOWERS;
		aScreen.SpawnPuzzle();
		RunSteps(2);
		return *static_cast<FakeSceneGame*>(aScreen.ActiveGame());
	}
	int CommandY(bool ScreenSelect::*theHighlight)
	{
		return PanelCommandAt(*ThePlayer().mScreenSelect, theHighlight, [this] { DrawFrame(); });
	}
	// Clicks the command at height y, seen in a frame first as a player sees it.
	void ClickCommand(int y)
	{
		MoveMouseTo(940, y);
		RunUntilInputDone();
		DrawFrame();
		Click(940, y);
	}
	ScreenSelect& Screen() { return *ThePlayer().mScreenSelect; }
};

// Skip is offered from 600 s left, asks with the text of the mode, takes 600 s in timed mode and
// takes the win road; the game leaves the list at the next step.
TEST_F(GameCommandsTest, SkipCostsTenMinutesAndIsOfferedOnlyWithThem)
{
	FakeSceneGame* aGame = &OpenGame({"Apple"});
	ThePlayer().mTime = 599.0f;
	EXPECT_EQ(CommandY(&ScreenSelect::bSkipHighlight), -1);

	struct Case
	{
		bool bRelaxed;
		BoxAnswer mAnswer;
		const char* mText;
		float mTimeLeft;
		bool bSkipped;
	};
	const Case CASES[] = {
		{false, BoxAnswer::Cancel, "Skip for 10 minutes?", 700.0f, false},
		{false, BoxAnswer::Ok, "Skip for 10 minutes?", 100.0f, true},
		{true, BoxAnswer::Ok, "Skip?", 700.0f, true},
	};
	for (const Case& aCase : CASES)
	{
		SCOPED_TRACE(aCase.mText);
		if (Screen().ActiveGame() == nullptr)
		{
			EndScreen();
			aGame = &OpenGame({"Apple"});
		}
		ThePlayer().bRelaxedMode = aCase.bRelaxed;
		ThePlayer().mTime = 700.0f;
		int y = CommandY(&ScreenSelect::bSkipHighlight);
		ASSERT_NE(y, -1);
		int aDeleted = *mRows.mDeleted;
		AnswerNextBox("Skip", aCase.mAnswer);
		ClickCommand(y);
		ASSERT_NE(Log().FindBox("Skip"), nullptr);
		EXPECT_EQ(Log().FindBox("Skip")->mText, aCase.mText);
		EXPECT_LE(ThePlayer().mTime, aCase.mTimeLeft);
		EXPECT_GT(ThePlayer().mTime, aCase.mTimeLeft - 5.0f);
		EXPECT_EQ(aGame->mSolved, aCase.bSkipped ? 1 : 0);
		if (aCase.bSkipped)
		{
			EXPECT_EQ(Screen().ActiveGame(), nullptr);
			EXPECT_TRUE(ThePlayer().mPuzzlesInProgress.empty());
			RunUntil([&] { return *mRows.mDeleted == aDeleted + 1; }, 10, "the skipped game to be deleted");
		}
		Log().mBoxes.clear();
	}
}

// Solve later is offered while items are left: the game leaves the scene with its state and the
// next opening for its id resumes it, listed once.
TEST_F(GameCommandsTest, SolveLaterKeepsTheGameForTheNextOpening)
{
	FakeSceneGame& aGame = OpenGame({"Apple", "Basket"});
	aGame.mWinningClicks = 0;
	Click(300, 300);
	Click(300, 300);
	int y = CommandY(&ScreenSelect::bSolveLaterHighlight);
	ASSERT_NE(y, -1);
	ClickCommand(y);
	EXPECT_EQ(Screen().ActiveGame(), nullptr);
	ASSERT_EQ(ThePlayer().mPuzzlesInProgress.size(), 1u);
	EXPECT_EQ(ThePlayer().mPuzzlesInProgress[0], &aGame);
	RunSteps(3);
	EXPECT_EQ(*mRows.mDeleted, 0);

	Screen().mScreens[0].mPuzzleLevel = LISTENER_HANOI_TOWERS;
	Screen().SpawnPuzzle();
	EXPECT_EQ(Screen().ActiveGame(), &aGame);
	EXPECT_EQ(aGame.mClicks, 2);
	EXPECT_EQ(ThePlayer().mPuzzlesInProgress.size(), 1u);
	EXPECT_EQ(mRows.mMade, 1);

	// With nothing left to find it is not offered.
	SetItems({});
	EXPECT_EQ(CommandY(&ScreenSelect::bSolveLaterHighlight), -1);
}

// Reset is offered only to a game that can restart, asks, and restarts on OK; a game without the
// panel's menu gets no command at all.
TEST_F(GameCommandsTest, ResetAsksAndRestartsAGameThatCan)
{
	FakeSceneGame& aGame = OpenGame({"Apple"});
	int y = CommandY(&ScreenSelect::bResetHighlight);
	ASSERT_NE(y, -1);
	int aSkipY = CommandY(&ScreenSelect::bSkipHighlight);
	int aLaterY = CommandY(&ScreenSelect::bSolveLaterHighlight);
	EXPECT_GT(aSkipY, y) << "skip lowest";
	EXPECT_LT(aLaterY, y) << "each further command above the one before";
	for (BoxAnswer anAnswer : {BoxAnswer::Cancel, BoxAnswer::Ok})
	{
		AnswerNextBox("Reset", anAnswer);
		ClickCommand(y);
	}
	EXPECT_EQ(aGame.mRestarts, 1);
	ASSERT_NE(Log().FindBox("Reset"), nullptr);
	EXPECT_EQ(Log().FindBox("Reset")->mText, "Start again?");

	// The frame after the box still shows the pointer over the command; a click on the game
	// before the next frame is the game's, not a second reset.
	aGame.mWinningClicks = 0;
	DrawFrame();
	ASSERT_TRUE(Screen().bResetHighlight);
	AnswerNextBox("Reset", BoxAnswer::Ok);
	Click(300, 300);
	EXPECT_EQ(aGame.mClicks, 1);
	EXPECT_EQ(aGame.mRestarts, 1);

	aGame.bCanRestart = false;
	EXPECT_EQ(CommandY(&ScreenSelect::bResetHighlight), -1);
	aGame.bHaveMenu = false;
	EXPECT_EQ(CommandY(&ScreenSelect::bSkipHighlight), -1);
	EXPECT_EQ(CommandY(&ScreenSelect::bSolveLaterHighlight), -1);
}

// Solve later leaves the game through an empty box, an invisible pause that answers itself: while
// it is open, the frame is the one drawn without it, its OK button included, in either renderer.
class EmptyBoxWindowTest : public GameCommandsTest, public ::testing::WithParamInterface<Renderer>
{
protected:
	GameOptions_t Options() override
	{
		GameOptions_t anOptions;
		anOptions.mRenderer = GetParam();
		return anOptions;
	}
};

TEST_P(EmptyBoxWindowTest, SolveLaterPausesWithoutShowingTheBox)
{
	ASSERT_EQ(IsOpenGL(), GetParam() == Renderer::OpenGL);
	FakeSceneGame& aGame = OpenGame({"Apple", "Basket"});
	aGame.mWinningClicks = 0;
	int y = CommandY(&ScreenSelect::bSolveLaterHighlight);
	ASSERT_NE(y, -1);
	Frame aShown;
	Frame aHidden;
	OnNextBox("", [&] {
		aShown = SaveShot("pause");
		mApp->MessageBox()->SetVisible(false);
		aHidden = SaveShot("pause-without-the-box");
		mApp->MessageBox()->SetVisible(true);
	});
	ClickCommand(y);
	ASSERT_EQ(Log().mBoxes.size(), 1u);
	EXPECT_EQ(Log().mBoxes[0].mText, "");
	EXPECT_EQ(Log().mBoxes[0].mAnswer, BoxAnswer::Ok);
	EXPECT_EQ(Screen().ActiveGame(), nullptr) << "the game left the scene";
	ASSERT_FALSE(aShown.IsEmpty());
	FrameDifference aDifference = Compare(aShown, aHidden);
	EXPECT_EQ(aDifference.mDifferingPixels, 0)
		<< "the box drew something, worst at " << aDifference.mWorstX << "," << aDifference.mWorstY;
}

INSTANTIATE_TEST_SUITE_P(Renderers, EmptyBoxWindowTest, ::testing::Values(Renderer::Software, Renderer::OpenGL),
						 [](const ::testing::TestParamInfo<Renderer>& theInfo) {
							 return theInfo.param == Renderer::OpenGL ? "OpenGL" : "Software";
						 });

} // namespace
