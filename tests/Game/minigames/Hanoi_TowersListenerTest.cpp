/*
 * Plays a five-disk tower puzzle inside its mini-game host, with simulated clicks, keys and
 * message boxes. The fixture opens the game and draws it once; its helpers then lift a disk with
 * one click and put it down with the next, and read the result from the rules and the resting
 * pictures. Boards are also set directly, by writing a save and loading it. A win is not
 * immediate: the game quits on the tenth update after it is solved and is deleted one step later,
 * so the tests run steps until the host's counters change.
 */
#include "minigames/Hanoi_Towers.h"

#include "common/CheatMode.h"
#include "common/Corvane.h"
#include "common/Serialize.h"
#include "shell/BigMessage.h"
#include "application/GameApp.h"
#include "gamesupport/MiniGameHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Fenwix;
using Fenwix::Test::BoxAnswer;

namespace
{

const int COLUMN_X[] = {250, 500, 750};
const char* const DROP_SOUND = "Data/Hanoi_Towers/snd/1";

// A board as fifteen saved places, column by column from the bottom; -1 empty.
typedef std::vector<std::vector<int>> Towers;

// theBoard must have three columns, even if they are empty. Places above a column's disks are
// written as -1, so every save holds the full fifteen keys, named Hanoi_Stack_column_level.
CSerialization SavedBoard(const Towers& theBoard)
{
	CSerialization aStore;
	for (int aColumn = 0; aColumn < 3; aColumn++)
		for (int aLevel = 0; aLevel < 5; aLevel++)
		{
			const std::vector<int>& aPlaces = theBoard[aColumn];
			int aValue = aLevel < static_cast<int>(aPlaces.size()) ? aPlaces[aLevel] : -1;
			aStore.WriteI(CSerialization::IP2("Hanoi_Stack", aColumn, aLevel), aValue);
		}
	return aStore;
}

// Reads each column up to its first -1, which gives the same form that SavedBoard() takes, so
// boards can be compared directly.
Towers BoardOf(const HanoiTowers& theGame)
{
	Towers aBoard(3);
	for (int aColumn = 0; aColumn < 3; aColumn++)
		for (int aLevel = 0; aLevel < 5 && theGame.mRules.At(aColumn, aLevel) != -1; aLevel++)
			aBoard[aColumn].push_back(theGame.mRules.At(aColumn, aLevel));
	return aBoard;
}

// Disk 0 is the largest and lies at the bottom; disk 4 is the smallest.
const Towers FRESH = {{0, 1, 2, 3, 4}, {}, {}};

class HanoiTowersTest : public Fenwix::Test::MiniGameFixture
{
protected:
	void SetUp() override
	{
		MiniGameFixture::SetUp();
		// A skip in the base SetUp() returns only from that function, so it has to be asked for
		// here before a game is hosted.
		if (IsSkipped())
			return;
		// The cheat flag is global and some tests set it, so it is cleared before each one.
		gCheatMode = 0;
		Host([](GameApp* theApp, MiniGameHost* theHost) { return new HanoiTowers(theApp, theHost); },
			 LISTENER_HANOI_TOWERS);
		mHost->Open();
		// Shown before the first click, as in play: the scene's pictures, which its hit test reads,
		// load with its first draw.
		DrawFrame();
	}

	// Usable only while a game is in progress: after a win InProgress() is null.
	HanoiTowers& Game() { return *static_cast<HanoiTowers*>(mHost->InProgress()); }

	// A click, and the frame a player sees before the next one.
	void Click(int x, int y)
	{
		ClickAt(x, y);
		RunUntilInputDone();
		DrawFrame();
	}
	// Clicks the middle of disk theDisk where it rests.
	void ClickDisk(int theDisk)
	{
		Click(static_cast<int>(Game().mDiskPut[theDisk]->x), static_cast<int>(Game().mDiskPut[theDisk]->y));
	}
	// Carries the disk in hand to theX and clicks there.
	void DropAt(int theX, int theY = 300)
	{
		MoveMouseTo(theX, theY);
		Click(theX, theY);
	}
	// Moves the top disk of a column by two clicks. The checks are fatal, so a refused lift or
	// drop ends the move where it went wrong.
	void Move(int theFrom, int theTo)
	{
		int aDisk = TopOf(theFrom);
		ASSERT_GE(aDisk, 0) << "column " << theFrom << " is empty";
		ClickDisk(aDisk);
		ASSERT_EQ(Game().mRules.DiskInHand(), aDisk);
		DropAt(COLUMN_X[theTo]);
		ASSERT_EQ(TopOf(theTo), aDisk) << "from " << theFrom << " to " << theTo;
	}
	// Only values from 0 up are disks, so empty places do not count as the top.
	int TopOf(int theColumn)
	{
		int aTop = -1;
		for (int aLevel = 0; aLevel < 5; aLevel++)
			if (Game().mRules.At(theColumn, aLevel) >= 0)
				aTop = Game().mRules.At(theColumn, aLevel);
		return aTop;
	}
	// Moves theDisks top disks by way of theVia. Two disks from 0 to 2 go 0 to 1, 0 to 2, 1 to 2.
	// A fatal check leaves only the function it is in, so each call is wrapped to stop the whole
	// recursion at the first failed move.
	void Solve(int theDisks, int theFrom, int theTo, int theVia)
	{
		if (theDisks == 0)
			return;
		ASSERT_NO_FATAL_FAILURE(Solve(theDisks - 1, theFrom, theVia, theTo));
		ASSERT_NO_FATAL_FAILURE(Move(theFrom, theTo));
		ASSERT_NO_FATAL_FAILURE(Solve(theDisks - 1, theVia, theTo, theFrom));
	}
	int DropSounds() { return SoundPlays(DROP_SOUND); }
	// Every disk at rest stands on its column's x, 15 + 25 px a level above the column's bottom.
	void ExpectPlaced()
	{
		for (int aColumn = 0; aColumn < 3; aColumn++)
			for (int aLevel = 0; aLevel < 5; aLevel++)
			{
				int aDisk = Game().mRules.At(aColumn, aLevel);
				if (aDisk < 0)
					continue;
				EXPECT_EQ(Game().mDiskPut[aDisk]->x, COLUMN_X[aColumn]) << "disk " << aDisk;
				// The bottom disk stands at 430 + 104 - 15 = 519, the fifth at 519 - 100 = 419.
				EXPECT_EQ(Game().mDiskPut[aDisk]->y, 430 + 104 - 15 - 25 * aLevel) << "disk " << aDisk;
			}
	}
};

TEST_F(HanoiTowersTest, TheScriptedSolutionWinsThroughTheHostAndTheGameGoesAtTheNextStep)
{
	EXPECT_EQ(Game().mID, LISTENER_HANOI_TOWERS);
	EXPECT_EQ(Game().mIDName, "hanoi_towers");
	EXPECT_FALSE(Game().IsDiaryPuzzle());
	EXPECT_TRUE(Game().CanRestart());
	EXPECT_EQ(Game().GetInfo(), mApp->GetString("hanoi_towers"));
	EXPECT_FALSE(Game().GetInfo().empty());
	for (int aDisk = 0; aDisk < 5; aDisk++)
	{
		EXPECT_EQ(Game().mDisk[aDisk]->cropLeft, 1);
		EXPECT_EQ(Game().mDiskPut[aDisk]->cropLeft, 1);
	}
	ExpectPlaced();
	Move(0, 2);
	SaveShot("first_move");

	Game().Restart();
	DrawFrame();
	ASSERT_NO_FATAL_FAILURE(Solve(5, 0, 2, 1));
	// One drop from the move before the restart, then 2^5 - 1 = 31 for the five disks.
	EXPECT_EQ(DropSounds(), 1 + 31);
	// The board is looked at before the steps below run, because Game() has nothing to refer to
	// once the win has come.
	EXPECT_EQ(BoardOf(Game()), (Towers{{}, {}, {0, 1, 2, 3, 4}}));
	ExpectPlaced();
	SaveShot("solved");
	RunUntil([&] { return mHost->mQuits == 1; }, 300, "the win");
	EXPECT_EQ(mHost->InProgress(), nullptr);
	// The host gives the game up during the game's own update, where deleting it would destroy the
	// object still running. The deletion therefore waits for the next step.
	EXPECT_EQ(mHost->mDeleted, 0) << "deleted inside its own update";
	int aWinStep = Step();
	RunUntil([&] { return mHost->mDeleted == 1; }, 50, "the game's deletion at the next step");
	EXPECT_EQ(Step(), aWinStep + 1);
	EXPECT_EQ(Log().SoundCount(SOUND_FOUND), 1);
}

// mDisk must be the top disk of its column in mBoard, or the first click lifts nothing. mExpected
// is the whole board after the drop.
struct Drop_t
{
	const char* mName;
	Towers mBoard;
	int mDisk;
	int mDropX;
	Towers mExpected;
};

// GoogleTest calls this to show a parameter in its messages, in place of a dump of the object's
// bytes.
void PrintTo(const Drop_t& theCase, std::ostream* theStream)
{
	*theStream << theCase.mName;
}

class HanoiTowersDropTest : public HanoiTowersTest, public ::testing::WithParamInterface<Drop_t>
{
};

TEST_P(HanoiTowersDropTest, TheClickAfterALiftPutsTheDiskDownWithTheSound)
{
	const Drop_t& aCase = GetParam();
	CSerialization aStore = SavedBoard(aCase.mBoard);
	// The board is loaded into the hosted game and drawn, so that the click finds the disks at
	// their loaded places.
	ASSERT_TRUE(Game().load(&aStore));
	DrawFrame();
	ClickDisk(aCase.mDisk);
	ASSERT_EQ(Game().mRules.DiskInHand(), aCase.mDisk);
	DropAt(aCase.mDropX);
	EXPECT_EQ(Game().mRules.DiskInHand(), -1);
	EXPECT_EQ(BoardOf(Game()), aCase.mExpected);
	EXPECT_EQ(DropSounds(), 1);
	ExpectPlaced();
}

// A drop counts for a column less than 100 pixels away: 401 is 99 from the middle one at 500,
// while 399 is 101 from it and 149 from the first, so the disk goes back. A smaller disk
// underneath also sends it back. Going back makes the drop sound as well.
INSTANTIATE_TEST_SUITE_P(
	Cases, HanoiTowersDropTest,
	::testing::Values(
		Drop_t{"OnAnEmptyColumn", FRESH, 4, 740, {{0, 1, 2, 3}, {}, {4}}},
		Drop_t{"OnALargerDisk", {{0, 1, 2, 3}, {}, {4}}, 3, 500, {{0, 1, 2}, {3}, {4}}},
		Drop_t{"OnASmallerDiskGoesBack", {{0, 1, 2, 3}, {4}, {}}, 3, 500, {{0, 1, 2, 3}, {4}, {}}},
		Drop_t{"BackOnItsOwnColumn", FRESH, 4, 260, FRESH},
		Drop_t{"FirstColumnWithin99Px", FRESH, 4, 401, {{0, 1, 2, 3}, {4}, {}}},
		Drop_t{"NoColumnWithin100PxGoesBack", FRESH, 4, 399, FRESH},
		Drop_t{"OnTheSidePanelGoesBack", FRESH, 4, 950, FRESH}),
	[](const ::testing::TestParamInfo<Drop_t>& theInfo) { return std::string(theInfo.param.mName); });

TEST_F(HanoiTowersTest, OnlyATopDiskLiftsAndTheDiskInHandFollowsTheMouse)
{
	// Disk 3 lies under disk 4, so the click on it must lift neither.
	ClickDisk(3);
	EXPECT_EQ(Game().mRules.DiskInHand(), -1);
	Click(800, 150);
	EXPECT_EQ(Game().mRules.DiskInHand(), -1);
	EXPECT_EQ(DropSounds(), 0);

	ScnObject& aPut = *Game().mDiskPut[4];
	// The click is 20 right of and 5 below the disk's centre, and the disk keeps that distance in
	// hand: the mouse at (620, 200) puts it at (600, 195).
	Click(static_cast<int>(aPut.x) + 20, static_cast<int>(aPut.y) + 5);
	ASSERT_EQ(Game().mRules.DiskInHand(), 4);
	EXPECT_EQ(Game().mRules.At(0, 4), HanoiTowersRules::kLiftedFrom);
	MoveMouseTo(620, 200);
	RunUntilInputDone();
	EXPECT_EQ(Game().mDisk[4]->x, 600);
	EXPECT_EQ(Game().mDisk[4]->y, 195);
	SaveShot("in_hand");
}

// mStart brings the game to a won state without a move; the two ways must lead to the same delay.
struct WinDelay_t
{
	const char* mName;
	std::function<void(HanoiTowers&)> mStart;
};

void PrintTo(const WinDelay_t& theCase, std::ostream* theStream)
{
	*theStream << theCase.mName;
}

class HanoiTowersWinDelayTest : public HanoiTowersTest, public ::testing::WithParamInterface<WinDelay_t>
{
};

TEST_P(HanoiTowersWinDelayTest, WinsOnTheTenthUpdateAfter)
{
	GetParam().mStart(Game());
	// Counted from after mStart, so the number covers just the updates between the trigger and the
	// win.
	int anUpdates = mHost->mUpdates;
	RunUntil([&] { return mHost->mQuits == 1; }, 300, "the win");
	EXPECT_EQ(mHost->mUpdates - anUpdates, 10);
}

INSTANTIATE_TEST_SUITE_P(
	Cases, HanoiTowersWinDelayTest,
	::testing::Values(WinDelay_t{"CheatKey",
								 [](HanoiTowers& theGame) {
									 gCheatMode = 1;
									 theGame.KeyChar(13);
								 }},
					  WinDelay_t{"LoadedSolvedBoard",
								 [](HanoiTowers& theGame) {
									 CSerialization aStore = SavedBoard({{}, {}, {0, 1, 2, 3, 4}});
									 theGame.load(&aStore);
								 }}),
	[](const ::testing::TestParamInfo<WinDelay_t>& theInfo) { return std::string(theInfo.param.mName); });

TEST_F(HanoiTowersTest, EnterWithoutTheCheatAndOtherCharactersDoNothing)
{
	struct Key_t
	{
		int mCheat;
		char mChar;
	};
	// Character 13 is tried with the cheat off, the others with it on, so neither condition alone
	// is enough to win.
	for (const Key_t& aKey : {Key_t{0, 13}, Key_t{1, 10}, Key_t{1, 32}, Key_t{1, 'a'}})
	{
		gCheatMode = aKey.mCheat;
		Game().KeyChar(aKey.mChar);
	}
	gCheatMode = 1;
	PressKey(SDLK_SPACE);
	// 30 steps leave time for a win, which takes ten updates, to show itself if one had been
	// started.
	RunSteps(30);
	EXPECT_EQ(mHost->mQuits, 0);
	EXPECT_EQ(BoardOf(Game()), FRESH);
	// Enter reaches the game as the character 13 through the input road.
	PressKey(SDLK_RETURN);
	RunUntil([&] { return mHost->mQuits == 1; }, 300, "the cheat's win");
}

TEST_F(HanoiTowersTest, AFullMiddleColumnIsNoWin)
{
	// The full tower counts only on the last column.
	CSerialization aStore = SavedBoard({{}, {0, 1, 2, 3, 4}, {}});
	Game().load(&aStore);
	RunSteps(30);
	EXPECT_EQ(mHost->mQuits, 0);
}

TEST_F(HanoiTowersTest, ASaveWithADiskInHandKeepsFiveDisks)
{
	Move(0, 2);
	ClickDisk(3);
	// Disk 3 has left its place on column 0 at this point. The save must write it back there, or
	// the loaded board would have four disks.
	ASSERT_EQ(Game().mRules.DiskInHand(), 3);
	CSerialization aStore;
	ASSERT_TRUE(Game().save(&aStore));
	HanoiTowers aLoaded(mApp.get(), mHost.get());
	ASSERT_TRUE(aLoaded.load(&aStore));
	EXPECT_EQ(BoardOf(aLoaded), (Towers{{0, 1, 2, 3}, {}, {4}}));
	EXPECT_EQ(aLoaded.mRules.DiskInHand(), -1);
}

TEST_F(HanoiTowersTest, ARefusedProfileGivesTheFreshGameAndOneLine)
{
	struct Refused_t
	{
		const char* mName;
		std::function<void(CSerialization&)> mDamage;
	};
	// The save starts as {{0, 1, 2}, {3}, {4}}. The second case spoils the place of disk 3; the
	// third turns disk 4 into another disk 0, so one disk is doubled and one is gone.
	const Refused_t CASES[] = {
		{"no keys", [](CSerialization& theStore) { theStore.GSerializationStorage.clear(); }},
		{"a value that does not parse", [](CSerialization& theStore) { theStore.Write("Hanoi_Stack_1_0", "2x"); }},
		{"a disk twice", [](CSerialization& theStore) { theStore.WriteI("Hanoi_Stack_2_0", 0); }},
		{"a zero for every place", [](CSerialization& theStore) {
			 for (auto& anEntry : theStore.GSerializationStorage)
				 anEntry.second = "0";
		 }},
	};
	for (const Refused_t& aCase : CASES)
	{
		SCOPED_TRACE(aCase.mName);
		HanoiTowers aGame(mApp.get(), mHost.get());
		// This board is a valid one and differs from the fresh one, so finding FRESH after the
		// load shows that nothing of the damaged save was kept.
		CSerialization aStore = SavedBoard({{0, 1, 2}, {3}, {4}});
		aCase.mDamage(aStore);
		testing::internal::CaptureStderr();
		// A refused profile is not a failed load: the result is still true and the player gets a
		// new game.
		EXPECT_TRUE(aGame.load(&aStore));
		std::string anError = testing::internal::GetCapturedStderr();
		EXPECT_EQ(BoardOf(aGame), FRESH);
		// No win may be counting down on the fresh board.
		EXPECT_EQ(aGame.mRules.Timeout(), 0.0f);
		EXPECT_EQ(std::count(anError.begin(), anError.end(), '\n'), 1) << anError;
		EXPECT_NE(anError.find("hanoi_towers"), std::string::npos) << anError;
	}
}

TEST_F(HanoiTowersTest, SolveLaterResumesTheSameGameAsItWas)
{
	Move(0, 2);
	Move(0, 1);
	// The pointer is kept to show that Open() brings back the same object and not a new game with
	// the same board.
	CEventListener* aGame = mHost->Attached();
	mHost->SolveLater();
	EXPECT_EQ(mHost->Attached(), nullptr);
	int anUpdates = mHost->mUpdates;
	RunSteps(20);
	EXPECT_EQ(mHost->mUpdates, anUpdates);
	EXPECT_EQ(mHost->Open(), aGame);
	EXPECT_EQ(BoardOf(Game()), (Towers{{0, 1, 2}, {3}, {4}}));
}

TEST_F(HanoiTowersTest, TheGameStandsStillUnderAMessageBox)
{
	gCheatMode = 1;
	Game().KeyChar(13);
	int aStart = mHost->mUpdates;
	// Part of the win delay passes before the box opens, so the box interrupts a countdown that is
	// under way.
	RunSteps(3);
	int anUpdates = 0;
	float aTimeout = 0;
	At(Step(), [&] {
		anUpdates = mHost->mUpdates;
		aTimeout = Game().mRules.Timeout();
		mApp->ShowMessage("A word between moves", "Pause", false);
	});
	// Set up before RunUntil(), because the box opens while the steps run. The two values are
	// noted just before ShowMessage(), so any update under the box would show as a difference
	// here.
	OnNextBox("Pause", [&] {
		EXPECT_EQ(mHost->mUpdates, anUpdates);
		EXPECT_EQ(Game().mRules.Timeout(), aTimeout);
		EXPECT_EQ(Game().mGlobalAlpha, 255);
	});
	AnswerNextBox("Pause", BoxAnswer::Ok);
	RunUntil([&] { return mHost->mQuits == 1; }, 300, "the win");
	// Ten in all, as without a box: the time it was open neither shortened nor lengthened the
	// delay.
	EXPECT_EQ(mHost->mUpdates - aStart, 10);
	ASSERT_NE(Log().FindBox("Pause"), nullptr);
	EXPECT_EQ(Log().FindBox("Pause")->mAnswer, BoxAnswer::Ok);
}

TEST_F(HanoiTowersTest, ThePanelsResetAsksAndSkipTakes600Seconds)
{
	Move(0, 2);
	// The answer has to be in place before Reset() is called, since Reset() returns only after the
	// box is answered.
	AnswerNextBox(mApp->GetString("TIP33_HEADER"), BoxAnswer::Cancel);
	EXPECT_FALSE(mHost->Reset());
	EXPECT_EQ(TopOf(2), 4);
	AnswerNextBox(mApp->GetString("TIP33_HEADER"), BoxAnswer::Ok);
	EXPECT_TRUE(mHost->Reset());
	EXPECT_EQ(BoardOf(Game()), FRESH);
	EXPECT_EQ(Log().FindBox(mApp->GetString("TIP33_HEADER"))->mText, mApp->GetString("TIP33_TEXT"));

	// One second short of 600, so the skip is refused; no answer is queued for it.
	mHost->mTime = 599;
	EXPECT_FALSE(mHost->Skip());
	// A skip costs 600 seconds of the stored time, which leaves 700 - 600 = 100, and ends the game
	// like a win.
	mHost->mTime = 700;
	AnswerNextBox(mApp->GetString("TIP32_HEADER"), BoxAnswer::Ok);
	EXPECT_TRUE(mHost->Skip());
	EXPECT_FLOAT_EQ(mHost->mTime, 100);
	EXPECT_EQ(mHost->mQuits, 1);
	EXPECT_EQ(Log().FindBox(mApp->GetString("TIP32_HEADER"))->mText, mApp->GetString("TIP32_TEXT"));
}

} // namespace
