// The peg solitaire and the lock picking in the story, played under the main menu on the generated
// data: the inn of chapter 1 episode 5 ends on the diary's peg solitaire page, which keeps the
// episode waiting, survives a Quit and a new start, restarts and skips from its page, and lets the
// story go on once one peg is left; the crypt of chapter 4 episode 6 opens the lock, whose pins set
// to the heights read from its state open the chest, and whose skip on the side panel ends it.

#include "support/DataFolders.h"

#include "diary/Diary.h"
#include "diary/DiaryMarkup.h"
#include "menus/MainMenu.h"
#include "menus/Options.h"
#include "minigames/Checkers.h"
#include "minigames/Picklock.h"
#include "play/ScreenSelect.h"
#include "shell/BigMessage.h"
#include "shell/GameApp.h"
#include "gamesupport/CheckersSolution.h"
#include "gamesupport/MenuPlayFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Fenwix;
using namespace Fenwix::Test;

namespace
{

const char* const SKIP_CAPTION = "Skip";
const char* const RESTART_CAPTION = "Reset";
const char* const PEGS_SOLVED = "Only one peg is left.";

class CheckersPicklockPlayTest : public MenuPlayFixture
{
protected:
	// Fixed fillers and empty message texts: boxes that play opens anyway close by themselves.
	GameOptions_t Options() override
	{
		GameOptions_t anOptions = MenuPlayFixture::Options();
		anOptions.mDataFolder = StoryDataFolder();
		return anOptions;
	}

	// The questions of the skip and restart commands, answered by their captions.
	void NameQuestions()
	{
		mApp->SetString("TIP32_TEXT", L"Skip?");
		mApp->SetString("TIP32_HEADER", L"Skip");
		mApp->SetString("TIP33_TEXT", L"Again?");
		mApp->SetString("TIP33_HEADER", L"Reset");
	}
	// Ada's profile without the cheat, the episodes given played into one after the other, and Play on
	// the menu; no box answered but by the test.
	void PlayIntoWithoutTheCheat(int theChapter, std::initializer_list<int> theEpisodes)
	{
		CraftedGame_t aGame;
		aGame.mChaptersUnlocked = theChapter;
		aGame.mActiveChapterID = theChapter;
		Craft(0, "Ada", aGame);
		StartMenu("Ada");
		NameQuestions();
		QuietPlayer();
		for (int anEpisode : theEpisodes)
			ThePlayer().ChapterSelected(theChapter, anEpisode);
		ClickMenuItem(MainMenu::ITEM_PLAY);
		WaitForPlay(*(theEpisodes.end() - 1), 600);
	}

	// --- The diary ---
	// Clicks the right page's button for theAction, found where the mouse lights it.
	void ClickPageButton(const std::string& theAction)
	{
		const TRect<int> aPage = TheDiary().PageFrame(true);
		const int x = aPage.mX + aPage.mWidth / 2;
		for (int y = aPage.mY; y < aPage.mY + aPage.mHeight; y += 4)
		{
			MoveMouseTo(x, y);
			RunUntilInputDone();
			DrawFrame();
			if (TheDiary().mActiveButton.bHighlight && TheDiary().mActiveButton.mAction == theAction)
			{
				EXPECT_EQ(TheDiary().mActiveButton.mParam, "checkers");
				ClickAt(x, y);
				RunUntilInputDone();
				RunSteps(5);
				MoveMouseTo(aPage.mX, aPage.mY);
				RunUntilInputDone();
				DrawFrame();
				return;
			}
		}
		FAIL() << "no button " << theAction;
	}
	// Whether the right page shows its text for a solved game, reading the page as the diary does.
	bool ShowsComplete()
	{
		const std::string& aPage = TheDiary().mPages[static_cast<size_t>(TheDiary().mPageID + 1)];
		DiaryMarkup aMarkup(
			mApp->GetString(aPage), [this](const FenwixString& theId) { return mApp->GetString(theId); },
			[this](const FenwixString& theName) {
				CEventListener* aGame = ThePlayer().FindPuzzle(theName);
				return aGame != nullptr && aGame->IsPuzzleSolved();
			});
		DiaryToken_t aToken;
		while (aMarkup.Next(&aToken))
			if (aToken.mText.find(PEGS_SOLVED) != std::string::npos)
				return true;
		return false;
	}

	// --- The pegs ---
	Checkers* Pegs() { return dynamic_cast<Checkers*>(ThePlayer().FindPuzzle(LISTENER_CHECKERS)); }
	std::pair<int, int> Hole(int theX, int theY)
	{
		int x = 0;
		int y = 0;
		CheckersRules::HoleCentre(theX, theY, &x, &y);
		return {x + Pegs()->mOffsetX, y + Pegs()->mOffsetY};
	}
	// A peg dragged from its hole to another with the button held, as a player does.
	void Jump(const PegJump_s& theJump)
	{
		ASSERT_NE(Pegs(), nullptr);
		ASSERT_TRUE(Pegs()->mRules.IsDraught(theJump.mFromX, theJump.mFromY));
		std::pair<int, int> aFrom = Hole(theJump.mFromX, theJump.mFromY);
		std::pair<int, int> aTo = Hole(theJump.mToX, theJump.mToY);
		const int aLeft = Pegs()->mRules.DraughtsLeft();
		mDriver->MouseMove(Step(), aFrom.first, aFrom.second);
		mDriver->MouseDown(Step() + 1, aFrom.first, aFrom.second);
		mDriver->MouseMove(Step() + 2, aTo.first, aTo.second);
		RunUntilInputDone();
		// The diary answers a release by the button lit at the last frame, as a player sees it.
		DrawFrame();
		mDriver->MouseUp(Step(), aTo.first, aTo.second);
		RunUntilInputDone();
		DrawFrame();
		ASSERT_EQ(Pegs()->mRules.DraughtsLeft(), aLeft - 1)
			<< theJump.mFromX << "," << theJump.mFromY << " to " << theJump.mToX << "," << theJump.mToY;
	}
	std::string Board()
	{
		std::string aBoard;
		for (int y = 0; y < CheckersRules::kSize; y++)
			for (int x = 0; x < CheckersRules::kSize; x++)
				aBoard += Pegs()->mRules.IsHidden(x, y) ? ' ' : Pegs()->mRules.IsDraught(x, y) ? 'o' : '.';
		return aBoard;
	}
	// The inn's items found: the diary opens on the pegs' page.
	void EndTheInn()
	{
		PlayIntoWithoutTheCheat(1, {5});
		ASSERT_EQ(Screen().mScreens.size(), 1u);
		ASSERT_EQ(Screen().mScreens[0].mName, "Fighting_Cock_inn");
		EXPECT_GT(FindEveryItem(), 0);
		WaitForDiary();
	}

	// --- The lock ---
	Picklock* Lock() { return dynamic_cast<Picklock*>(Screen().ActiveGame()); }
	// The crypt's items found: the lock opens.
	void OpenTheLock()
	{
		PlayIntoWithoutTheCheat(4, {5, 6});
		ASSERT_EQ(Screen().mScreens.size(), 2u);
		ASSERT_EQ(Screen().ActiveEntry()->mName, "Crypt");
		EXPECT_GT(FindEveryItem(), 0);
		RunUntil([&] { return Lock() != nullptr && !BigMessage::IsMessageBox(); }, 1000, "the lock");
		DrawFrame();
	}
	// The pin pressed, lifted theLift pixels with the button held, held while it rises, released.
	void LiftPin(int thePin, int theLift)
	{
		const int x = static_cast<int>(Lock()->mBar[thePin]->x);
		const int y = static_cast<int>(Lock()->mBar[thePin]->y) + 30;
		mDriver->MouseMove(Step(), x, y);
		mDriver->MouseDown(Step() + 1, x, y);
		mDriver->MouseMove(Step() + 2, x, y - theLift);
		mDriver->MouseUp(Step() + 60, x, y - theLift);
		RunUntilInputDone();
		DrawFrame();
	}
};

TEST_F(CheckersPicklockPlayTest, TheInnEndsOnThePegsWhichOutlastAQuitAndLetTheStoryGoOnWhenSolved)
{
	ASSERT_NO_FATAL_FAILURE(EndTheInn());
	const int aPuzzles = TheDiary().FindBookmark("PUZZLES")->mPageID;
	ASSERT_EQ(TheDiary().mPageID, aPuzzles);
	EXPECT_EQ(TheDiary().mPages[static_cast<size_t>(aPuzzles)], "PUZZLE_1_5_LEFT");
	EXPECT_EQ(TheDiary().mPages[static_cast<size_t>(aPuzzles) + 1], "PUZZLE_1_5_RIGHT");
	ASSERT_NE(Pegs(), nullptr) << "the page made the pegs";
	// Alone on the left page: at the top of its text column, 165 px left of its middle.
	const TRect<int> aLeft = TheDiary().PageFrame(false);
	EXPECT_EQ(Pegs()->mOffsetX, aLeft.mX + aLeft.mWidth / 2 - 165);
	EXPECT_EQ(Pegs()->mOffsetY, aLeft.mY);
	EXPECT_FALSE(ShowsComplete());
	SaveShot("pegs-page");

	// Two jumps, then the page's restart: the fresh board.
	ASSERT_NO_FATAL_FAILURE(Jump(PEG_SOLUTION[0]));
	ASSERT_NO_FATAL_FAILURE(Jump(PEG_SOLUTION[1]));
	AnswerNextBox(RESTART_CAPTION, BoxAnswer::Ok);
	ClickPageButton("restart");
	EXPECT_NE(Log().FindBox(RESTART_CAPTION), nullptr);
	EXPECT_EQ(Pegs()->mRules.DraughtsLeft(), 32);
	EXPECT_EQ(Pegs()->mRules.UndoSize(), 0);

	// Half played and closed: the episode waits.
	const int HALF = 12;
	for (int aJump = 0; aJump < HALF; aJump++)
		ASSERT_NO_FATAL_FAILURE(Jump(PEG_SOLUTION[aJump]));
	const std::string aHalfPlayed = Board();
	SaveShot("pegs-half-played");
	CloseTheDiary();
	RunSteps(300);
	EXPECT_EQ(ThePlayer().mActiveEpisodeID, 5);

	// Quit through the panel's menu button, its dialog's "Main menu" (the dialog's own tests click
	// it) and the menu; a new start and Play: as it was.
	const ScnObject* aMenuButton = Screen().mMenu->FindObjByName("Menu");
	ASSERT_NE(aMenuButton, nullptr);
	When([] { return Options::mDlg != nullptr; }, [] { Options::mDlg->mFinalResult = SettingsDialog::RESULT_SECOND; });
	Click(static_cast<int>(aMenuButton->x) + Screen().mMenu->mOffsetX, static_cast<int>(aMenuButton->y));
	RunUntil([&] { return Menu()->bMenu && !mApp->IsPageEffect(); }, 300, "the menu");
	QuitAndReload("Ada");
	CSerialization aSaved = Profile(0);
	EXPECT_EQ(aSaved.Read("mPuzzlesInProgress.size"), "1");
	EXPECT_EQ(aSaved.Read("mPuzzlesInProgress.mID_0"), "9");
	EXPECT_EQ(aSaved.Read("checkers_undo_size"), std::to_string(HALF));
	NameQuestions();
	ClickMenuItem(MainMenu::ITEM_PLAY);
	WaitForPlay(5);
	ASSERT_NE(Pegs(), nullptr) << "the profile brought the pegs back";
	EXPECT_EQ(Board(), aHalfPlayed);
	EXPECT_EQ(Pegs()->mRules.UndoSize(), HALF);

	// The journal opens the diary again; on the pegs' page the rest of the solution is played.
	int aJournalX = 0;
	int aJournalY = 0;
	Screen().JournalPoint(&aJournalX, &aJournalY);
	Click(aJournalX, aJournalY);
	WaitForDiary();
	if (TheDiary().mPageID != aPuzzles)
		ClickTab("PUZZLES");
	ASSERT_EQ(TheDiary().mPageID, aPuzzles);
	SaveShot("pegs-after-restart");
	for (size_t aJump = HALF; aJump < sizeof(PEG_SOLUTION) / sizeof(PEG_SOLUTION[0]); aJump++)
		ASSERT_NO_FATAL_FAILURE(Jump(PEG_SOLUTION[aJump]));
	EXPECT_TRUE(Pegs()->IsPuzzleSolved());
	EXPECT_TRUE(ShowsComplete());
	SaveShot("pegs-solved");

	CloseTheDiary();
	RunUntil([&] { return ThePlayer().mActiveEpisodeID == 6; }, 600, "the next episode");
	EXPECT_EQ(ThePlayer().FindPuzzle(LISTENER_CHECKERS), nullptr);
	EXPECT_EQ(TheDiary().mPages[static_cast<size_t>(aPuzzles)], "");
}

TEST_F(CheckersPicklockPlayTest, ThePegsSkippedFromTheirPageCostTenMinutesAndEndTheEpisode)
{
	ASSERT_NO_FATAL_FAILURE(EndTheInn());
	ASSERT_NE(Pegs(), nullptr);
	ThePlayer().mTime = 1000.0f;
	AnswerNextBox(SKIP_CAPTION, BoxAnswer::Ok);
	ClickPageButton("skip");
	EXPECT_NE(Log().FindBox(SKIP_CAPTION), nullptr);
	EXPECT_TRUE(Pegs()->IsPuzzleSolved());
	EXPECT_EQ(Pegs()->mRules.DraughtsLeft(), 1);
	EXPECT_TRUE(Pegs()->mRules.IsDraught(3, 3));
	EXPECT_LE(ThePlayer().mTime, 400.0f);
	EXPECT_TRUE(ShowsComplete());
	SaveShot("pegs-skipped");
	CloseTheDiary();
	RunUntil([&] { return ThePlayer().mActiveEpisodeID == 6; }, 600, "the next episode");
}

TEST_F(CheckersPicklockPlayTest, TheCryptsLockPickedAtTheHeightsOfItsStateOpensTheChest)
{
	ASSERT_NO_FATAL_FAILURE(OpenTheLock());
	SaveShot("lock-open");
	ScnFile& aCrypt = *Screen().ActiveEntry()->mFile;
	ScnObject* aChest = aCrypt.FindObjByName("Chest_Open");
	ASSERT_NE(aChest, nullptr);
	for (int aPin = 0; aPin < PicklockRules::kPins; aPin++)
	{
		LiftPin(aPin, (4 - Lock()->mRules.Code(aPin)) * 20);
		ASSERT_EQ(Lock()->mRules.Current(), aPin + 1);
	}
	SaveShot("lock-pins-set");
	RunUntil([&] { return Screen().ActiveGame() == nullptr; }, 600, "the lock to open");
	EXPECT_EQ(ThePlayer().FindPuzzle(LISTENER_PICKLOCK), nullptr);
	EXPECT_EQ(aChest->mAlpha, 0.0f) << "the open chest fades in from nothing";
	RunUntil([&] { return aChest->mAlpha >= 255.0f; }, 600, "the open chest");
	EXPECT_FALSE(aChest->bOffscreen);
	SaveShot("chest-open");
}

TEST_F(CheckersPicklockPlayTest, TheLockSkippedOnTheSidePanelEnds)
{
	ASSERT_NO_FATAL_FAILURE(OpenTheLock());
	ThePlayer().mTime = 1000.0f;
	int aSkipY = -1;
	for (int y = 380; y < 560 && aSkipY < 0; y += 4)
	{
		MoveMouseTo(940, y);
		RunUntilInputDone();
		DrawFrame();
		if (Screen().bSkipHighlight)
			aSkipY = y;
	}
	ASSERT_GE(aSkipY, 0) << "the panel offers the skip";
	AnswerNextBox(SKIP_CAPTION, BoxAnswer::Ok);
	ClickAt(940, aSkipY);
	RunUntil([&] { return Screen().ActiveGame() == nullptr; }, 600, "the skip");
	EXPECT_NE(Log().FindBox(SKIP_CAPTION), nullptr);
	EXPECT_EQ(ThePlayer().FindPuzzle(LISTENER_PICKLOCK), nullptr);
	EXPECT_LE(ThePlayer().mTime, 400.0f);
	RunSteps(100);
	DrawFrame();
	SaveShot("lock-skipped");
}

} // namespace
