// The safe on its generated scene, hosted by the recording screen: the first update hands the
// sudoku's page to the diary, the buttons turn the dials, the combination turns the wheel and opens
// the safe 1.5 s later with its clue, the sudoku ended and the puzzle page cleared.
#include "minigames/Safe.h"

#include "common/CheatMode.h"
#include "common/Corvane.h"
#include "common/Serialize.h"
#include "shell/BigMessage.h"
#include "shell/GameApp.h"
#include "gamesupport/MiniGameHarness.h"

#include "SceneBuilder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace Fenwix;
using namespace Fenwix::Test;

namespace
{

const char* const DIAL_SOUND = "Data/safe/snd/1";
const char* const OPENING_SOUND = "Data/safe/snd/2";

// A profile's safe showing theDials ("49351"), its sudoku page given or not.
CSerialization SavedDials(const std::string& theDials, bool isInitialized)
{
	CSerialization aStore;
	aStore.WriteB("Safe_initialized", isInitialized);
	for (int aDial = 0; aDial < SafeRules::kDials; aDial++)
		aStore.WriteI(CSerialization::IP("Safe_", aDial), theDials[static_cast<size_t>(aDial)] - '0');
	return aStore;
}

class SafeListenerTest : public Fenwix::Test::MiniGameFixture
{
protected:
	void SetUp() override
	{
		MiniGameFixture::SetUp();
		if (IsSkipped())
			return;
		gCheatMode = 0;
		srand(11);
		Host([](GameApp* theApp, MiniGameHost* theHost) { return new Safe(theApp, theHost); }, LISTENER_SAFE);
		mHost->Open();
		// The scene loads its pictures, which its hit test needs, at its first drawing.
		DrawFrame();
	}
	void TearDown() override
	{
		gCheatMode = 0;
		MiniGameFixture::TearDown();
	}

	Safe& Game() { return *static_cast<Safe*>(mHost->InProgress()); }
	std::string Shown()
	{
		std::string aDials;
		for (int aDial = 0; aDial < SafeRules::kDials; aDial++)
			aDials += std::to_string(Game().mRules.Number(aDial));
		return aDials;
	}
	void Load(const std::string& theDials, bool isInitialized)
	{
		CSerialization aStore = SavedDials(theDials, isInitialized);
		ASSERT_TRUE(Game().load(&aStore));
		ASSERT_EQ(Shown(), theDials);
	}
	ScnObject& Button(const std::string& theName) { return *Game().FindObjByName(theName.c_str()); }
	// The puzzle section's first pair of the host's diary.
	std::pair<std::string, std::string> PuzzlePages()
	{
		int aPage = mHost->mJournal.FindBookmark("PUZZLES")->mPageID;
		return {mHost->mJournal.mPages[static_cast<size_t>(aPage)], mHost->mJournal.mPages[static_cast<size_t>(aPage) + 1]};
	}
};

TEST_F(SafeListenerTest, TheFirstUpdateGivesTheSudokuPageAndOpensTheDiaryOnce)
{
	EXPECT_EQ(Game().mIDName, "safe");
	EXPECT_FALSE(Game().IsDiaryPuzzle());
	EXPECT_FALSE(Game().HaveMenu());
	EXPECT_FALSE(Game().GetInfo().empty());
	EXPECT_EQ(Game().GetInfo(), mApp->GetString("safe"));
	EXPECT_TRUE(Game().mDigits->bOffscreen);
	Load("12345", false);
	EXPECT_EQ(mHost->mDiaryOpenings, 0);
	RunUntil([&] { return mHost->mUpdates == 1; }, 10, "the first update");
	EXPECT_EQ(mHost->mDiaryOpenings, 1);
	EXPECT_EQ(PuzzlePages(), std::make_pair(std::string("PUZZLE_SUDOKU_LEFT"), std::string("PUZZLE_SUDOKU_RIGHT")));
	EXPECT_EQ(mHost->mJournal.mPageID, mHost->mJournal.FindBookmark("PUZZLES")->mPageID);
	RunSteps(10);
	EXPECT_EQ(mHost->mDiaryOpenings, 1);

	// A profile saved after the page was given does not give it again.
	CSerialization aStore;
	Game().save(&aStore);
	EXPECT_EQ(aStore.Read("Safe_initialized"), "1");
	EXPECT_EQ(aStore.Read("Safe__2"), "3");
	Safe aLoaded(mApp.get(), mHost.get());
	ASSERT_TRUE(aLoaded.load(&aStore));
	aLoaded.Update(1.0f);
	EXPECT_EQ(mHost->mDiaryOpenings, 1);
	EXPECT_EQ(aLoaded.mRules.Number(4), 5);
}

struct Turn_t
{
	const char* mName;
	const char* mButton;
	const char* mBefore;
	const char* mAfter;
};

void PrintTo(const Turn_t& theCase, std::ostream* theStream)
{
	*theStream << theCase.mName;
}

class SafeTurnTest : public SafeListenerTest, public ::testing::WithParamInterface<Turn_t>
{
};

// The press hides the button while it is held and plays the button sound; the release turns the
// dial ("up" down, "down" up, wrapping), plays the dial's sound and shows the button again.
TEST_P(SafeTurnTest, APressAndReleaseTurnTheDial)
{
	const Turn_t& aCase = GetParam();
	Load(aCase.mBefore, true);
	ScnObject& aButton = Button(aCase.mButton);
	int x = static_cast<int>(aButton.x);
	int y = static_cast<int>(aButton.y);
	Game().MouseDown(x, y, 1);
	EXPECT_TRUE(aButton.bOffscreen);
	EXPECT_EQ(Shown(), aCase.mBefore);
	Game().MouseUp(x, y, 1);
	EXPECT_FALSE(aButton.bOffscreen);
	EXPECT_EQ(Shown(), aCase.mAfter);
	EXPECT_EQ(Log().SoundCount(SOUND_BTN), 1);
	EXPECT_EQ(SoundPlays(DIAL_SOUND), 1);
	EXPECT_TRUE(Game().mDigits->bOffscreen) << "an effect object stays hidden";
}

INSTANTIATE_TEST_SUITE_P(Cases, SafeTurnTest,
						 ::testing::Values(Turn_t{"UpTurnsDownFrom1To9", "Dial_3_up", "12145", "12945"},
										   Turn_t{"DownTurnsUpFrom9To1", "Dial_3_down", "12945", "12145"},
										   Turn_t{"DownTurnsTheFirstUp", "Dial_1_down", "42345", "52345"},
										   Turn_t{"UpTurnsTheLastDown", "Dial_5_up", "12342", "12341"}),
						 [](const ::testing::TestParamInfo<Turn_t>& theInfo) { return std::string(theInfo.param.mName); });

TEST_F(SafeListenerTest, APressOnNothingDoesNothing)
{
	Load("12345", true);
	Game().MouseDown(60, 700, 1);
	Game().MouseUp(60, 700, 1);
	EXPECT_EQ(Shown(), "12345");
	EXPECT_EQ(Log().SoundCount(SOUND_BTN), 0);
	EXPECT_EQ(SoundPlays(DIAL_SOUND), 0);
}

// The digits are drawn over ROLL, half transparent, from 19 px right of its left edge, w/5 + 1
// apart, each from its band of the strip.
TEST_F(SafeListenerTest, TheDialsAreDrawnFromTheStripAcrossRoll)
{
	Load("12349", true);
	DrawFrame();
	ScnObject& aRoll = Button("ROLL");
	int aWidth = Game().GetTileWidth(aRoll.frameID);
	EXPECT_EQ(aRoll.mAlpha, 128);
	EXPECT_FLOAT_EQ(Game().mDigits->y, aRoll.y);
	EXPECT_FLOAT_EQ(Game().mDigits->x, aRoll.x - aWidth / 2 + 19 + 5 * (aWidth / 5.0f + 1));
	EXPECT_EQ(Game().GetTop(Game().mDigits->frameID), 8 * 40) << "the last dial's 9";
	EXPECT_EQ(Game().GetTileHeight(Game().mDigits->frameID), 40);
	SaveShot("dials");
}

// Dials dealt or set to the combination open at once: the opening sound, the wheel at ten frames
// a second, presses ignored; after more than 1.5 s the clue and its box, the sudoku erased, the
// puzzle page cleared and the win road.
TEST_F(SafeListenerTest, TheCombinationOpensTheSafeWithTheClueAfterOneAndAHalfSeconds)
{
	Load("49351", false);
	float aTimeAtBox = 0;
	int anUpdatesAtBox = 0;
	const std::string aCaption = mApp->GetString("foundclue");
	OnNextBox(aCaption, [&] {
		aTimeAtBox = Game().mRules.Time();
		anUpdatesAtBox = mHost->mUpdates;
		EXPECT_TRUE(mHost->mErased.empty()) << "the sudoku is erased after the answer";
	});
	AnswerNextBox(aCaption, BoxAnswer::Ok);
	RunUntil([&] { return mHost->mUpdates == 1; }, 10, "the first update");
	EXPECT_EQ(mHost->mDiaryOpenings, 1) << "the page comes first";
	EXPECT_EQ(SoundPlays(OPENING_SOUND), 1);

	ScnObject& aButton = Button("Dial_1_up");
	for (int aStep = 0; aStep < 140; aStep++)
	{
		int aFrame = static_cast<int>(Game().mRules.Time() * 10) % 3;
		ASSERT_EQ(Game().mWheel[0]->bOffscreen, aFrame != 1) << Game().mRules.Time();
		ASSERT_EQ(Game().mWheel[1]->bOffscreen, aFrame != 2) << Game().mRules.Time();
		RunSteps(1);
	}
	Game().MouseDown(static_cast<int>(aButton.x), static_cast<int>(aButton.y), 1);
	EXPECT_FALSE(aButton.bOffscreen);
	Game().MouseUp(static_cast<int>(aButton.x), static_cast<int>(aButton.y), 1);
	EXPECT_EQ(Shown(), "49351");
	EXPECT_EQ(Log().SoundCount(SOUND_BTN), 0);

	RunUntil([&] { return mHost->mQuits == 1; }, 400, "the win road");
	EXPECT_GT(aTimeAtBox, 1.5f);
	EXPECT_LE(aTimeAtBox, 1.5f + 0.0101f);
	EXPECT_EQ(anUpdatesAtBox, mHost->mUpdates);
	const MessageBoxRecord* aBox = Log().FindBox(aCaption);
	ASSERT_NE(aBox, nullptr);
	EXPECT_EQ(aBox->mText, mApp->GetString("diaries_at_raylot_room"));
	EXPECT_EQ(mHost->mErased, std::vector<int>{LISTENER_SUDOKU});
	EXPECT_EQ(PuzzlePages(), std::make_pair(std::string(), std::string()));
	int aClues = mHost->mJournal.FindBookmark("CLUES")->mPageID;
	EXPECT_NE(mHost->mJournal.mPages[static_cast<size_t>(aClues)].find("[text=diaries_at_raylot_room]"), std::string::npos);
	EXPECT_EQ(SoundPlays(OPENING_SOUND), 1);
	EXPECT_EQ(Log().SoundCount(SOUND_FOUND), 1);
}

// Enter opens the safe only in the cheat mode; the opening stands still under a box.
TEST_F(SafeListenerTest, TheCheatSetsTheCombinationAndTheOpeningWaitsUnderABox)
{
	Load("12345", true);
	Game().KeyChar(13);
	Game().KeyChar('a');
	EXPECT_EQ(Shown(), "12345");
	gCheatMode = 1;
	Game().KeyChar('a');
	EXPECT_EQ(Shown(), "12345");
	Game().KeyChar(13);
	EXPECT_EQ(Shown(), "49351");
	RunSteps(20);
	float aTime = 0;
	At(Step(), [&] {
		aTime = Game().mRules.Time();
		BigMessage::showMessageDialog("A word in between", "Pause", false);
	});
	OnNextBox("Pause", [&] { EXPECT_EQ(Game().mRules.Time(), aTime); });
	AnswerNextBox("Pause", BoxAnswer::Ok);
	AnswerNextBox(mApp->GetString("foundclue"), BoxAnswer::Ok);
	RunUntil([&] { return mHost->mQuits == 1; }, 400, "the win road");
	EXPECT_GT(aTime, 0.0f);
	ASSERT_NE(Log().FindBox("Pause"), nullptr);
}

TEST_F(SafeListenerTest, ARefusedProfileGivesTheFreshDialsAndOneLine)
{
	Fenwix::Test::ExpectRefusedLoadsKeepTheFreshGame(
		SavedDials("12345", true), {{"Safe__2", "10"}, {"Safe_initialized", nullptr}},
		[&] { return new Safe(mApp.get(), mHost.get()); }, "safe");
}

// The sample set but for a "safe" scene without its wheel's second frame.
class BrokenSafeTest : public Fenwix::Test::OwnSceneFixture
{
protected:
	std::string SceneName() const override { return "safe"; }
	void AddObjects(DataGen::SceneBuilder& theScene) const override
	{
		theScene.AddShape("ROLL", 200, 40);
		theScene.AddShape("DIGITS", 32, 360);
		theScene.AddShape("Wheel_1", 100, 100);
		theScene.Place("ROLL", 420, 380, 0x2);
		theScene.Place("DIGITS", 340, 380, 0x2);
		theScene.Place("Wheel_1", 720, 380, 0x2);
	}
};

TEST_F(BrokenSafeTest, ASceneLackingAWheelIsNamedAndTheGameEndsAtItsFirstUpdate)
{
	Host([](GameApp* theApp, MiniGameHost* theHost) { return new Safe(theApp, theHost); }, LISTENER_SAFE);
	testing::internal::CaptureStderr();
	Safe* aGame = static_cast<Safe*>(mHost->Open());
	std::string anError = testing::internal::GetCapturedStderr();
	EXPECT_EQ(anError, "Scene \"safe\" has no object \"Wheel_2\" for its mini-game\n");
	EXPECT_TRUE(aGame->bBroken);
	aGame->MouseDown(420, 380, 1);
	aGame->MouseUp(420, 380, 1);
	aGame->KeyChar(13);
	DrawFrame();
	RunUntil([&] { return mHost->mQuits == 1; }, 300, "the win road");
	EXPECT_EQ(mHost->mUpdates, 1);
	EXPECT_EQ(mHost->mDiaryOpenings, 0);
}

} // namespace
