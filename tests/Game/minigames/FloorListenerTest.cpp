/*
 * Plays the floor game inside a hosted application, by mouse and keyboard, and compares the
 * scene's objects with the rules behind them. A block is picked up with a click, follows the mouse
 * along its line, and is let go with a second click or when the mouse leaves the board; bringing
 * the key block out ends a stage, and the third stage ends the game. Moves come from the solutions
 * in the sample data, and expected positions from the generator's layouts. Saving, damaged saves,
 * the cheat key and a scene without one of its stages are covered as well.
 */
#include "minigames/Floor.h"

#include "common/CheatMode.h"
#include "common/Corvane.h"
#include "common/Serialize.h"
#include "shell/GameApp.h"
#include "gamesupport/MiniGameHarness.h"
#include "support/DataFolders.h"
#include "gamesupport/SceneGameSolutions.h"
#include "support/TempFolder.h"
#include "widgets/Widget.h"

#include "FloorStages.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

using namespace Fenwix;
using Fenwix::Test::BoxAnswer;
using Fenwix::Test::Frame;

namespace
{

// Stage 1 as the generator lays it out: the exit marker, the key block in row 2 from column 0, a
// vertical block of three in column 3 from row 0 beyond it, a horizontal block of two below that.
const int KEY = 1;
// Positions are block centres. Cells are 107 pixels wide and the board starts at x = 120, so a
// block two cells long from column 0 has its centre at 120 + 107 = 227.
const int KEY_X = 227;
// Row 2, counted from 0, starts at 68 + 2 * 107 = 282, and its middle is 335.
const int KEY_Y = 335;
// The left edge of column 3: 120 + 3 * 107 = 441.
const int BLOCKER_LEFT = 441;

std::vector<DataGen::FloorMove_t> Solution(int theStage)
{
	return Fenwix::Test::ReadFloorSolution(SampleDataFolder(), theStage);
}

// Opens a fresh floor game for each test and gives the tests mouse helpers that wait until the
// input has been handled, so that the rules can be checked right after a call.
class FloorListenerTest : public Fenwix::Test::MiniGameFixture
{
protected:
	void SetUp() override
	{
		// A skip in the base set-up leaves that function alone, so it has to be asked for here
		// before the host is used.
		MiniGameFixture::SetUp();
		if (IsSkipped())
			return;
		// The flag is global and the cheat test sets it to 1, which would otherwise carry over
		// into tests run later in the same process.
		gCheatMode = 0;
		Host([](GameApp* theApp, MiniGameHost* theHost) { return new Floor(theApp, theHost); }, LISTENER_FLOOR);
		mHost->Open();
		DrawFrame();
	}

	// For use while the game is in progress: the cast checks nothing, and a finished game is no
	// longer there to refer to.
	Floor& Game() { return *static_cast<Floor*>(mHost->InProgress()); }

	void Click(int x, int y)
	{
		ClickAt(x, y);
		RunUntilInputDone();
		DrawFrame();
	}
	void MoveTo(int x, int y)
	{
		MoveMouseTo(x, y);
		RunUntilInputDone();
	}
	// Plays a stage's solution; the last slide takes the key block out without a click.
	void PlayStage(int theStage)
	{
		std::vector<DataGen::FloorMove_t> aMoves = Solution(theStage);
		for (size_t i = 0; i < aMoves.size(); ++i)
		{
			const DataGen::FloorMove_t& aMove = aMoves[i];
			Click(aMove.mFromX, aMove.mFromY);
			// The solution names a block by its index in the stage's layout. ASSERT leaves
			// PlayStage alone, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
			ASSERT_EQ(Game().mRules.Held(), aMove.mSlide.mObject) << "stage " << theStage << " slide " << i;
			// On the last slide this move already ends the stage, so a further click would land on
			// the next stage's blocks or, after stage 3, on no game at all.
			MoveTo(aMove.mToX, aMove.mToY);
			if (i + 1 < aMoves.size())
				Click(aMove.mToX, aMove.mToY);
		}
	}
	// The scene's objects are the current stage's, where the rules have them.
	void ExpectMirrored()
	{
		const FloorLayout& aBlocks = Game().mRules.Objects();
		// Must stop here on a difference, since the loop indexes both lists with the same i.
		ASSERT_EQ(Game().objects.size(), aBlocks.size());
		for (size_t i = 0; i < aBlocks.size(); ++i)
		{
			EXPECT_EQ(Game().GetTypeName(Game().objects[i]->type), aBlocks[i].mName) << i;
			EXPECT_EQ(Game().objects[i]->x, aBlocks[i].mX) << i;
			EXPECT_EQ(Game().objects[i]->y, aBlocks[i].mY) << i;
		}
	}
	const ScnObject& Key() { return *Game().objects[KEY]; }
};

TEST_F(FloorListenerTest, TheGeneratorsSolutionsWinTheThreeStagesAndThePanelTellsTheStage)
{
	EXPECT_EQ(Game().mID, LISTENER_FLOOR);
	EXPECT_EQ(Game().mIDName, "floor");
	EXPECT_FALSE(Game().IsDiaryPuzzle());
	EXPECT_TRUE(Game().CanRestart());
	EXPECT_FALSE(Game().bBroken);
	EXPECT_EQ(Game().GetInfo(), mApp->GetString("floor") + "\n\nStage 1 of 3");
	ExpectMirrored();
	for (int aStage = 1; aStage <= 3; ++aStage)
	{
		ASSERT_NO_FATAL_FAILURE(PlayStage(aStage));
		// The third win ends the game, so Game() must not be used past this point.
		if (aStage == 3)
			break;
		EXPECT_EQ(Game().mRules.Round(), aStage + 1);
		EXPECT_FALSE(Game().mRules.IsHolding());
		// The sound comes once per stage brought to its end, so the count equals the stage just
		// played.
		EXPECT_EQ(Log().SoundCount(SOUND_FOUND), aStage);
		EXPECT_EQ(Game().GetInfo(), mApp->GetString("floor") + "\n\nStage " + std::to_string(aStage + 1) + " of 3");
		ExpectMirrored();
		DrawFrame();
		SaveShot("stage_" + std::to_string(aStage + 1));
	}
	EXPECT_EQ(mHost->mQuits, 1);
	// Quitting and deleting are separate: the game object goes at a later step than the win.
	RunUntil([&] { return mHost->mDeleted == 1; }, 50, "the game's deletion at the next step");
}

TEST_F(FloorListenerTest, TheBlockFollowsOnlyAlongItsRowAndStopsAtTheBlockBeyond)
{
	Click(KEY_X, KEY_Y);
	ASSERT_EQ(Game().mRules.Held(), KEY);
	// Row 2 ends at 68 + 3 * 107 = 389, so y = 395 lies below it: the block stays put but is still
	// held.
	MoveTo(300, KEY_Y + 60);
	EXPECT_EQ(Key().x, KEY_X) << "the mouse below the row moved the block";
	EXPECT_TRUE(Game().mRules.IsHolding());
	// y = 285 is just inside the row's top edge at 282, so the block follows again.
	MoveTo(300, KEY_Y - 50);
	EXPECT_EQ(Key().x, 300);
	MoveTo(740, KEY_Y);
	// Half the key block is 107 pixels, so its right edge touches the blocker at 441 when its
	// centre is at 334. The exit is not reached and the stage goes on.
	EXPECT_EQ(Key().x, BLOCKER_LEFT - 107) << "the key block passed the block beyond it";
	EXPECT_EQ(Game().mRules.Round(), 1);
	EXPECT_TRUE(Game().mRules.IsHolding());
	EXPECT_EQ(Log().SoundCount(SOUND_FOUND), 0);

	// Let go between cells, it stays there until the reset lays the stage out again.
	MoveTo(280, KEY_Y);
	Click(280, KEY_Y);
	EXPECT_FALSE(Game().mRules.IsHolding());
	EXPECT_EQ(Key().x, 280);
	EXPECT_EQ(Log().SoundCount(SOUND_SLIDE), 1);
	// The reset asks for confirmation in a box, so the answer has to be lined up before Reset is
	// called.
	AnswerNextBox(mApp->GetString("TIP33_HEADER"), BoxAnswer::Ok);
	ASSERT_TRUE(mHost->Reset());
	EXPECT_EQ(Key().x, KEY_X);
	ExpectMirrored();
}

TEST_F(FloorListenerTest, TheMouseLeavingTheBoardDropsTheBlockWithTheSlideSound)
{
	struct Drop_t
	{
		int mX, mY;
		bool isDropped;
	};
	// Pairs on both sides of each border: x from 120 to 762 and y from 68 to 708 keep the block in
	// hand, and one pixel further drops it.
	const Drop_t CASES[] = {{119, KEY_Y, true},  {120, KEY_Y, false}, {762, KEY_Y, false}, {763, KEY_Y, true},
	                        {300, 67, true},     {300, 68, false},    {300, 708, false},   {300, 709, true}};
	int aSounds = 0;
	for (const Drop_t& aCase : CASES)
	{
		SCOPED_TRACE(std::to_string(aCase.mX) + ", " + std::to_string(aCase.mY));
		// Called directly, this lays the stage out again without the question box.
		Game().Restart();
		Click(KEY_X, KEY_Y);
		ASSERT_TRUE(Game().mRules.IsHolding());
		MoveTo(aCase.mX, aCase.mY);
		EXPECT_EQ(Game().mRules.IsHolding(), !aCase.isDropped);
		// The log is not emptied between cases, so the expected count runs on over all of them.
		aSounds += aCase.isDropped;
		EXPECT_EQ(Log().SoundCount(SOUND_SLIDE), aSounds);
		EXPECT_EQ(Game().mRules.Round(), 1);
		if (aCase.isDropped)
			continue;
		// Puts the block down so that the next case starts with an empty hand. This makes a slide
		// sound too, counted on the next line.
		Click(aCase.mX, aCase.mY);
		++aSounds;
	}
}

TEST_F(FloorListenerTest, ResetReloadsOnlyTheCurrentStage)
{
	ASSERT_NO_FATAL_FAILURE(PlayStage(1));
	ASSERT_EQ(Game().mRules.Round(), 2);
	const DataGen::FloorMove_t aFirst = Solution(2).front();
	Click(aFirst.mFromX, aFirst.mFromY);
	MoveTo(aFirst.mToX, aFirst.mToY);
	Click(aFirst.mToX, aFirst.mToY);
	const FloorLayout aStage2 = DataGen::FloorStageLayout(2);
	const ScnObject& aMoved = *Game().objects[aFirst.mSlide.mObject];
	// Makes sure the first slide did move the block, or the comparison after the reset would prove
	// nothing.
	ASSERT_TRUE(aMoved.x != aStage2[aFirst.mSlide.mObject].mX || aMoved.y != aStage2[aFirst.mSlide.mObject].mY);
	// Picks the same block up again, so that the reset also has to empty the hand.
	Click(aFirst.mToX, aFirst.mToY);
	ASSERT_TRUE(Game().mRules.IsHolding());
	AnswerNextBox(mApp->GetString("TIP33_HEADER"), BoxAnswer::Ok);
	ASSERT_TRUE(mHost->Reset());
	EXPECT_EQ(Game().mRules.Round(), 2);
	EXPECT_FALSE(Game().mRules.IsHolding());
	// Compares with the rules; the loop after it compares with the generator's stage 2, so that
	// both being wrong in the same way is noticed.
	ExpectMirrored();
	for (size_t i = 0; i < aStage2.size(); ++i)
	{
		EXPECT_EQ(Game().objects[i]->x, aStage2[i].mX) << i;
		EXPECT_EQ(Game().objects[i]->y, aStage2[i].mY) << i;
	}
}

TEST_F(FloorListenerTest, TheKeyBlockAndTheExitAreRedInsideTheBoardsClip)
{
	Frame aFrame = SaveShot("stage_1");
	// Grey has about equal channels, so a red value more than 60 above the green marks the tint.
	auto IsRed = [&](int x, int y) {
		uint32_t aPixel = aFrame.At(x, y);
		int aRed = (aPixel >> 16) & 0xFF;
		int aGreen = (aPixel >> 8) & 0xFF;
		return aRed > aGreen + 60;
	};
	EXPECT_TRUE(IsRed(KEY_X - 90, KEY_Y - 40));
	EXPECT_TRUE(IsRed(756, KEY_Y));
	// The point (456, 80) is inside the vertical block, 15 pixels right of its left edge in row 0.
	EXPECT_FALSE(IsRed(BLOCKER_LEFT + 15, 80)) << "a plain block is tinted grey";
	// The key block reaches left to 227 - 107 = 120, so x = 121 would be red if the clip did not
	// cut it off.
	EXPECT_FALSE(IsRed(121, KEY_Y - 40)) << "the key block is drawn outside the clip";
}

TEST_F(FloorListenerTest, ASavedStageComesBackUnsnappedAndDamagedValuesGiveTheFreshGame)
{
	ASSERT_NO_FATAL_FAILURE(PlayStage(1));
	const DataGen::FloorMove_t aFirst = Solution(2).front();
	Click(aFirst.mFromX, aFirst.mFromY);
	// Half way along a slide of two cells is itself a cell position; the extra pixel takes the
	// block off it, so that a load that snapped would show.
	MoveTo((aFirst.mFromX + aFirst.mToX) / 2 + 1, (aFirst.mFromY + aFirst.mToY) / 2 + 1);
	CSerialization aSaved;
	ASSERT_TRUE(Game().save(&aSaved));

	Floor aLoaded(mApp.get(), mHost.get());
	testing::internal::CaptureStderr();
	ASSERT_TRUE(aLoaded.load(&aSaved));
	EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
	EXPECT_EQ(aLoaded.mRules.Round(), 2);
	// The game was saved with the block in hand, but a loaded game starts with the hand empty and
	// the block where it was.
	EXPECT_FALSE(aLoaded.mRules.IsHolding());
	ASSERT_EQ(aLoaded.objects.size(), Game().objects.size());
	for (size_t i = 0; i < aLoaded.objects.size(); ++i)
	{
		EXPECT_EQ(aLoaded.objects[i]->x, Game().objects[i]->x) << i;
		EXPECT_EQ(aLoaded.objects[i]->y, Game().objects[i]->y) << i;
	}

	struct Refused_t
	{
		const char* mName;
		const char* mKey;
		const char* mValue;
	};
	// Each row spoils one key of the good save; a null value stands for removing the key.
	const Refused_t CASES[] = {
		{"a fourth stage", "mRound", "4"},
		{"two stages in all", "mMaxRounds", "2"},
		{"a block off the board", "floor_x_2", "40"},
		{"a value that does not parse", "floor_y_3", "3x"},
		{"a position missing", "floor_x_1", nullptr},
	};
	for (const Refused_t& aCase : CASES)
	{
		SCOPED_TRACE(aCase.mName);
		Floor aGame(mApp.get(), mHost.get());
		// A fresh copy per case, so that one case's damage does not reach the next.
		CSerialization aStore = aSaved;
		if (aCase.mValue == nullptr)
			aStore.GSerializationStorage.erase(aCase.mKey);
		else
			aStore.Write(aCase.mKey, aCase.mValue);
		testing::internal::CaptureStderr();
		// Load reports success for a refused save too: the refusal shows in the one line on stderr
		// and in the game being back at stage 1.
		EXPECT_TRUE(aGame.load(&aStore));
		std::string anError = testing::internal::GetCapturedStderr();
		EXPECT_EQ(std::count(anError.begin(), anError.end(), '\n'), 1) << anError;
		EXPECT_NE(anError.find("floor"), std::string::npos) << anError;
		EXPECT_EQ(aGame.mRules.Round(), 1);
		const FloorLayout aStage1 = DataGen::FloorStageLayout(1);
		ASSERT_EQ(aGame.objects.size(), aStage1.size());
		for (size_t i = 0; i < aStage1.size(); ++i)
			EXPECT_EQ(aGame.objects[i]->x, aStage1[i].mX) << i;
	}
}

TEST_F(FloorListenerTest, TheCheatKeyWinsAtOnceOnlyInTheCheatMode)
{
	// With the cheat mode off the key must do nothing, and the steps after it give a wrong win
	// time to appear.
	Game().KeyChar(13);
	RunSteps(5);
	EXPECT_EQ(mHost->mQuits, 0);
	gCheatMode = 1;
	PressKey(SDLK_RETURN);
	RunUntil([&] { return mHost->mQuits == 1; }, 300, "the cheat's win");
}

// The sample set but for a "floor" scene without its third stage.
class BrokenFloorTest : public Fenwix::Test::MiniGameFixture
{
protected:
	// Builds a data folder of links in which "floor" is a real directory, so that a single file
	// can be left out of it. The directory has to exist before the links are put in.
	Fenwix::Test::GameOptions_t Options() override
	{
		Fenwix::Test::GameOptions_t anOptions;
		EXPECT_TRUE(Fenwix::Test::LinkSampleDataBut(mFolder.Path(), "floor"));
		mkdir(mFolder.File("Data/floor").c_str(), 0755);
		Fenwix::Test::LinkAllBut(SampleDataFolder() + "/Data/floor", mFolder.File("Data/floor"), "floor_3.dat");
		anOptions.mDataFolder = mFolder.Path();
		return anOptions;
	}

	// A member and not a local of Options, because the game reads from the folder long after
	// Options has returned.
	TempFolder mFolder;
};

TEST_F(BrokenFloorTest, AMissingStageIsNamedAndTheGameEndsAtItsFirstUpdate)
{
	Host([](GameApp* theApp, MiniGameHost* theHost) { return new Floor(theApp, theHost); }, LISTENER_FLOOR);
	// Capturing starts before Open, since the missing file is reported while the game is being
	// opened.
	testing::internal::CaptureStderr();
	Floor* aGame = static_cast<Floor*>(mHost->Open());
	std::string anError = testing::internal::GetCapturedStderr();
	EXPECT_NE(anError.find("\"floor\" has no object file \"floor_3.dat\""), std::string::npos) << anError;
	EXPECT_EQ(std::count(anError.begin(), anError.end(), '\n'), 1) << anError;
	EXPECT_TRUE(aGame->bBroken);
	DrawFrame();
	RunUntil([&] { return mHost->mQuits == 1; }, 300, "the win road");
	// One update was enough: the broken game ends itself at the first one, by the same road as a
	// win.
	EXPECT_EQ(mHost->mUpdates, 1);
}

} // namespace
