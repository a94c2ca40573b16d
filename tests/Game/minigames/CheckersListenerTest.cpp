#include "minigames/Checkers.h"

#include "common/Corvane.h"
#include "common/Serialize.h"
#include "play/GameTable.h"
#include "shell/GameApp.h"
#include "gamesupport/CheckersSolution.h"
#include "gamesupport/MiniGameHarness.h"

#include "SceneBuilder.h"

#include <gtest/gtest.h>

#include <string>

using namespace Fenwix;
using Fenwix::Test::PEG_SOLUTION;
using Fenwix::Test::PegJump_s;

namespace
{

// Where a diary page would put the board: its origin, which the hole centres are relative to.
const int OFFSET_X = 300;
const int OFFSET_Y = 150;
// The sample scene's colours: the peg picture's face and an empty hole.
const uint32_t PEG_FACE = 0xCEC4B4;
const uint32_t EMPTY_HOLE = 0x3C2616;

// The game as the diary makes it, through the table; the recording host only draws it and passes it
// the input of the event pump, in screen coordinates as the diary does.
CEventListener* MakeCheckers(GameApp* theApp)
{
	return MakeGame(LISTENER_CHECKERS, GameContext_s{theApp, nullptr, nullptr});
}

class CheckersListenerTest : public Fenwix::Test::MiniGameFixture
{
protected:
	void SetUp() override
	{
		MiniGameFixture::SetUp();
		if (IsSkipped())
			return;
		Host([](GameApp* theApp, MiniGameHost*) { return MakeCheckers(theApp); }, LISTENER_CHECKERS);
		mHost->Open();
		Game().mOffsetX = OFFSET_X;
		Game().mOffsetY = OFFSET_Y;
		DrawFrame();
	}

	Checkers& Game() { return *static_cast<Checkers*>(mHost->InProgress()); }

	static int HoleX(int theX, int theY)
	{
		int aX = 0;
		int aY = 0;
		CheckersRules::HoleCentre(theX, theY, &aX, &aY);
		return aX + OFFSET_X;
	}
	static int HoleY(int theX, int theY)
	{
		int aX = 0;
		int aY = 0;
		CheckersRules::HoleCentre(theX, theY, &aX, &aY);
		return aY + OFFSET_Y;
	}

	// A press on the peg, the mouse carried to the point with the button held, and a frame there.
	void Lift(int theX, int theY, int theToX, int theToY)
	{
		mDriver->MouseMove(Step(), HoleX(theX, theY), HoleY(theX, theY));
		mDriver->MouseDown(Step() + 1, HoleX(theX, theY), HoleY(theX, theY));
		mDriver->MouseMove(Step() + 2, theToX, theToY);
		RunUntilInputDone();
	}
	void Release(int theX, int theY)
	{
		mDriver->MouseUp(Step(), theX, theY);
		RunUntilInputDone();
	}
	int Sounds(int theSound) { return Log().SoundCount(theSound); }
};

TEST_F(CheckersListenerTest, APegDraggedOverAnotherJumpsAndAnyOtherReleaseSendsItBack)
{
	EXPECT_EQ(Game().mID, LISTENER_CHECKERS);
	EXPECT_EQ(Game().mIDName, "checkers");
	EXPECT_TRUE(Game().IsDiaryPuzzle());
	EXPECT_FALSE(Game().IsPuzzleSolved());
	Fenwix::Test::Frame aFresh = ReadFrame();
	EXPECT_TRUE(Fenwix::Test::PixelNear(aFresh, HoleX(3, 1), HoleY(3, 1), PEG_FACE, 24));
	EXPECT_TRUE(Fenwix::Test::PixelNear(aFresh, HoleX(3, 3), HoleY(3, 3), EMPTY_HOLE, 24));

	// Carried: its hole shows empty and the peg follows the mouse, also off the board.
	Lift(3, 1, 700, 600);
	EXPECT_EQ(Game().mRules.Selected(), 1 * 7 + 3);
	EXPECT_EQ(Sounds(SOUND_BTN), 1);
	Fenwix::Test::Frame aCarried = SaveShot("carried");
	EXPECT_TRUE(Fenwix::Test::PixelNear(aCarried, HoleX(3, 1), HoleY(3, 1), EMPTY_HOLE, 24));
	EXPECT_TRUE(Fenwix::Test::PixelNear(aCarried, 700, 600, PEG_FACE, 24));
	// Released off the board: back in its hole, the move forgotten.
	Release(700, 600);
	EXPECT_EQ(Game().mRules.Selected(), -1);
	EXPECT_TRUE(Game().mRules.IsDraught(3, 1));
	EXPECT_EQ(Game().mRules.UndoSize(), 0);
	EXPECT_EQ(Sounds(SOUND_SWING), 0);

	// Released within 19 px of the centre hole: a jump over (3, 2).
	Lift(3, 1, HoleX(3, 3) + 11, HoleY(3, 3) - 15);
	Release(HoleX(3, 3) + 11, HoleY(3, 3) - 15);
	EXPECT_EQ(Sounds(SOUND_SWING), 1);
	EXPECT_EQ(Game().mRules.UndoSize(), 1);
	EXPECT_EQ(Game().mRules.DraughtsLeft(), 31);
	Fenwix::Test::Frame aJumped = SaveShot("jumped");
	EXPECT_TRUE(Fenwix::Test::PixelNear(aJumped, HoleX(3, 3), HoleY(3, 3), PEG_FACE, 24));
	EXPECT_TRUE(Fenwix::Test::PixelNear(aJumped, HoleX(3, 2), HoleY(3, 2), EMPTY_HOLE, 24));
	EXPECT_TRUE(Fenwix::Test::PixelNear(aJumped, HoleX(3, 1), HoleY(3, 1), EMPTY_HOLE, 24));
}

TEST_F(CheckersListenerTest, TheSolutionLeavesOnePegAndTheSolvedBoardTakesNoInput)
{
	for (const PegJump_s& aJump : PEG_SOLUTION)
	{
		ASSERT_FALSE(Game().IsPuzzleSolved());
		Game().MouseDown(HoleX(aJump.mFromX, aJump.mFromY), HoleY(aJump.mFromX, aJump.mFromY), 1);
		Game().MouseUp(HoleX(aJump.mToX, aJump.mToY), HoleY(aJump.mToX, aJump.mToY), 1);
	}
	EXPECT_TRUE(Game().IsPuzzleSolved());
	const int aLifts = Sounds(SOUND_BTN);
	Lift(3, 3, HoleX(3, 5), HoleY(3, 5));
	Release(HoleX(3, 5), HoleY(3, 5));
	EXPECT_TRUE(Game().mRules.IsDraught(3, 3));
	EXPECT_EQ(Game().mRules.Selected(), -1);
	EXPECT_EQ(Sounds(SOUND_BTN), aLifts);
	SaveShot("solved");

	// The diary's restart deals the fresh board and forgets the moves; its skip leaves one peg.
	Game().Restart();
	EXPECT_FALSE(Game().IsPuzzleSolved());
	EXPECT_EQ(Game().mRules.DraughtsLeft(), 32);
	EXPECT_EQ(Game().mRules.UndoSize(), 0);
	Game().SolvePuzzle();
	EXPECT_TRUE(Game().IsPuzzleSolved());
	EXPECT_TRUE(Game().mRules.IsDraught(3, 3));
}

TEST_F(CheckersListenerTest, APegInHandIsSavedInItsHoleAndDamagedSavesGiveTheFreshBoard)
{
	Lift(3, 1, HoleX(3, 3), HoleY(3, 3));
	Release(HoleX(3, 3), HoleY(3, 3));
	Lift(1, 2, 500, 500);
	CSerialization aSaved;
	ASSERT_TRUE(Game().save(&aSaved));
	EXPECT_EQ(aSaved.Read("checkers_undo_size"), "1");
	EXPECT_EQ(aSaved.Read("checkers_1_2"), "1");

	std::unique_ptr<CEventListener> aLoaded(MakeCheckers(mApp.get()));
	ASSERT_TRUE(aLoaded->load(&aSaved));
	const Checkers& aGame = static_cast<const Checkers&>(*aLoaded);
	EXPECT_EQ(aGame.mRules.DraughtsLeft(), 31);
	EXPECT_TRUE(aGame.mRules.IsDraught(1, 2));
	EXPECT_TRUE(aGame.mRules.IsDraught(3, 3));
	EXPECT_EQ(aGame.mRules.Selected(), -1);
	EXPECT_EQ(aGame.mRules.UndoSize(), 1);

	Fenwix::Test::ExpectRefusedLoadsKeepTheFreshGame(
		aSaved,
		{{"checkers_undo_size", "5"}, {"checkers_2_0", static_cast<const char*>(nullptr)}, {"checkers_6_6", "1"}, {"checkers_undo_0_3_3", "x"}},
		[&] { return MakeCheckers(mApp.get()); }, "checkers");
}

// The sample set but for a "Checkers" scene without the peg picture.
class PeglessCheckersTest : public Fenwix::Test::OwnSceneFixture
{
protected:
	std::string SceneName() const override { return "Checkers"; }
	void AddObjects(DataGen::SceneBuilder& theScene) const override
	{
		theScene.AddShape("knob", 20, 20);
		theScene.Place("knob", 100, 100);
	}
};

TEST_F(PeglessCheckersTest, ABoardWithoutItsPegPictureIsNamedAndCountsAsSolved)
{
	testing::internal::CaptureStderr();
	std::unique_ptr<CEventListener> aGame(MakeCheckers(mApp.get()));
	std::string anError = testing::internal::GetCapturedStderr();
	EXPECT_NE(anError.find("\"Checkers\" has no object \"draught\""), std::string::npos) << anError;
	EXPECT_TRUE(aGame->IsPuzzleSolved());
	aGame->MouseDown(43, 49, 1);
	aGame->MouseUp(123, 49, 1);
	EXPECT_EQ(Log().SoundCount(SOUND_BTN), 0);
	Host([](GameApp* theApp, MiniGameHost*) { return MakeCheckers(theApp); }, LISTENER_CHECKERS);
	mHost->Open();
	DrawFrame();
}

} // namespace
