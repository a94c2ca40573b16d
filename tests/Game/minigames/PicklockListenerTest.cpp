/*
 * Plays the lock game through a host that feeds it scripted mouse and key input step by step, then
 * checks what a player would notice: sounds, pixels, positions of the pins and the win. SetUp
 * seeds the random codes, opens the game and draws once, after which Lift carries out a whole
 * press, drag, hold and release. The lifts are worked out from the code the game has dealt, so the
 * tests do not depend on particular code values. A second fixture replaces the scene with one that
 * lacks a pin and follows how the game ends itself.
 */
#include "minigames/Picklock.h"

#include "common/CheatMode.h"
#include "common/Serialize.h"
#include "play/GameTable.h"
#include "shell/GameApp.h"
#include "gamesupport/MiniGameHarness.h"

#include "SceneBuilder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace Fenwix;

namespace
{

const char* const LANDING_SOUND = "Data/picklock/snd/1";
const char* const ALL_SET_SOUND = "Data/picklock/snd/2";
// The sample scene's colours: the pick, the door around the lock's window and the unclipped plate.
const uint32_t PICK = 0xBEC4CE;
const uint32_t DOOR = 0x604630;
const uint32_t FIELD = 0x786040;

// Keeps one seeded game open per test. Lift, RightLift and WrongLift read the game's own pins and
// codes, so they are valid only while a game is in progress.
class PicklockListenerTest : public Fenwix::Test::MiniGameFixture
{
protected:
	void SetUp() override
	{
		MiniGameFixture::SetUp();
		// A skipped base set-up leaves the test without a game, so nothing below may run.
		if (IsSkipped())
			return;
		// The cheat mode is a global shared by the tests, hence the reset both here and in
		// TearDown.
		gCheatMode = 0;
		srand(17);
		Host([](GameApp* theApp, MiniGameHost* theHost) { return new Picklock(theApp, theHost); }, LISTENER_PICKLOCK);
		mHost->Open();
		// Its pictures, which the hit test reads, load with the first draw.
		DrawFrame();
	}
	void TearDown() override
	{
		gCheatMode = 0;
		MiniGameFixture::TearDown();
	}

	Picklock& Game() { return *static_cast<Picklock*>(mHost->InProgress()); }

	// Presses the pin, drags it theLift pixels up, holds it there for theHoldSteps and releases it.
	void Lift(int thePin, int theLift, int theHoldSteps = 60)
	{
		// The press point is taken from where the pin is now, 30 pixels below its position, so a
		// pin that has moved can still be hit.
		const int x = static_cast<int>(Game().mBar[thePin]->x);
		const int y = static_cast<int>(Game().mBar[thePin]->y) + 30;
		mDriver->MouseMove(Step(), x, y);
		mDriver->MouseDown(Step() + 1, x, y);
		mDriver->MouseMove(Step() + 2, x, y - theLift);
		// The hold gives the pin time to ease up to its level before the release; without it the
		// pin would hardly have left the bottom.
		mDriver->MouseUp(Step() + 3 + theHoldSteps, x, y - theLift);
		RunUntilInputDone();
		DrawFrame();
	}
	// The lift that sets the pin right.
	int RightLift(int thePin) { return (4 - Game().mRules.Code(thePin)) * 20; }
	// Code 3 needs a lift of 20, so 40 is wrong there; the other codes need 40, 60 or 80, so 20 is
	// wrong for them.
	int WrongLift(int thePin) { return Game().mRules.Code(thePin) == 3 ? 40 : 20; }
};

TEST_F(PicklockListenerTest, FiveRightLiftsOpenTheLockAndTheGameWinsAsItPassesX100)
{
	EXPECT_EQ(Game().mIDName, "picklock");
	EXPECT_FALSE(Game().IsDiaryPuzzle());
	EXPECT_TRUE(Game().HaveMenu());
	EXPECT_EQ(Game().GetInfo(), mApp->GetString("picklock"));
	for (int aPin = 0; aPin < PicklockRules::kPins; ++aPin)
	{
		Lift(aPin, RightLift(aPin));
		ASSERT_EQ(Game().mRules.Current(), aPin + 1);
	}
	EXPECT_EQ(SoundPlays(ALL_SET_SOUND), 1);
	EXPECT_EQ(SoundPlays(LANDING_SOUND), 0);

	// Taken before the win, since the host may have no game in progress afterwards while the
	// checks below still read the lock and the pick.
	Picklock* aGame = &Game();
	float aLockBefore = aGame->mLock->x;
	float aLockAtWin = aLockBefore;
	// The condition runs repeatedly and keeps the last lock position before the quit and the one
	// at the quit, so the two values lie on either side of 100.
	RunUntil(
		[&] {
			if (mHost->mQuits == 0)
				aLockBefore = aGame->mLock->x;
			else
				aLockAtWin = aGame->mLock->x;
			return mHost->mQuits == 1;
		},
		600, "the lock to slide away");
	EXPECT_GE(aLockBefore, 100.0f);
	EXPECT_LT(aLockAtWin, 100.0f);
	EXPECT_TRUE(aGame->mPicklock->bOffscreen);
}

TEST_F(PicklockListenerTest, AWrongHeightDropsEveryPinWithOneLandingSoundEach)
{
	RunSteps(100);
	EXPECT_EQ(SoundPlays(LANDING_SOUND), 0) << "pins lying at the bottom land no more";
	Lift(0, RightLift(0));
	Lift(1, RightLift(1));
	const float aRaised = Game().mBar[1]->y;
	RunSteps(100);
	EXPECT_EQ(Game().mBar[1]->y, aRaised) << "a right pin stays up";
	EXPECT_EQ(SoundPlays(LANDING_SOUND), 0);

	// Three landings follow: the two pins that were set and the wrong one just released. The last
	// two pins never left the bottom.
	Lift(2, WrongLift(2));
	EXPECT_EQ(Game().mRules.Current(), 0);
	RunSteps(300);
	EXPECT_EQ(SoundPlays(LANDING_SOUND), 3);
	for (int aPin = 0; aPin < PicklockRules::kPins; ++aPin)
		EXPECT_EQ(Game().mBar[aPin]->y, 420.0f) << "pin " << aPin;
	// Released without a lift of 20 pixels: a reset too, with nothing to land.
	Lift(0, 19);
	EXPECT_EQ(Game().mRules.Current(), 0);
	RunSteps(100);
	EXPECT_EQ(SoundPlays(LANDING_SOUND), 3);
	EXPECT_EQ(mHost->mQuits, 0);
}

TEST_F(PicklockListenerTest, EveryObjectButTheFieldIsClippedToTheLockWindowAndTheCurrentPinIsLit)
{
	Fenwix::Test::Frame aFrame = SaveShot("fresh");
	// The pick rests across the window's left edge at x 208: cut there.
	EXPECT_TRUE(Fenwix::Test::PixelNear(aFrame, 220, 505, PICK, 24));
	EXPECT_TRUE(Fenwix::Test::PixelNear(aFrame, 150, 505, DOOR, 24));
	// The plate reaches beyond the window.
	EXPECT_TRUE(Fenwix::Test::PixelNear(aFrame, 190, 130, FIELD, 24));

	const int x = static_cast<int>(Game().mBar[0]->x);
	// Pin 0 is the current one in the fresh frame. Once it is set, pin 1 takes over and pin 0 is
	// read again at its raised height.
	const uint32_t aLit = aFrame.At(x, 420);
	Lift(0, RightLift(0));
	const uint32_t aDimmed = ReadFrame().At(x, static_cast<int>(Game().mBar[0]->y));
	// Each colour channel should be about half as bright: one of 200 may come out between 88 and
	// 112.
	for (int aShift : {16, 8, 0})
		EXPECT_NEAR(static_cast<int>((aDimmed >> aShift) & 0xFF), static_cast<int>((aLit >> aShift) & 0xFF) / 2, 12)
			<< std::hex << aLit << " " << aDimmed;
}

TEST_F(PicklockListenerTest, OnlyEnterInTheCheatModeWins)
{
	// The winning case has to come last, because the three cases share one game and its count of
	// quits.
	const struct
	{
		int mCheat;
		SDLKey mKey;
		int mQuits;
	} CASES[] = {{0, SDLK_RETURN, 0}, {1, SDLK_a, 0}, {1, SDLK_RETURN, 1}};
	for (const auto& aCase : CASES)
	{
		gCheatMode = aCase.mCheat;
		PressKey(aCase.mKey);
		RunUntilInputDone();
		RunSteps(5);
		EXPECT_EQ(mHost->mQuits, aCase.mQuits) << "cheat " << aCase.mCheat << " key " << aCase.mKey;
	}
}

TEST_F(PicklockListenerTest, ASavedLockComesBackWithItsPinsAndDamagedSavesGiveTheFreshLock)
{
	Lift(0, RightLift(0));
	Lift(1, RightLift(1));
	CSerialization aSaved;
	ASSERT_TRUE(Game().save(&aSaved));

	// Another seed for the second game, so that matching codes point to the save and not to an
	// equal deal.
	srand(99);
	Picklock aLoaded(mApp.get(), mHost.get());
	ASSERT_TRUE(aLoaded.load(&aSaved));
	EXPECT_EQ(aLoaded.mRules.Current(), 2);
	for (int aPin = 0; aPin < PicklockRules::kPins; ++aPin)
		EXPECT_EQ(aLoaded.mRules.Code(aPin), Game().mRules.Code(aPin));
	// Positions are saved as whole numbers, so the loaded pin stands at the truncated height.
	EXPECT_EQ(aLoaded.mBar[1]->y, static_cast<int>(Game().mBar[1]->y));
	EXPECT_LT(aLoaded.mBar[1]->y, 420.0f);

	// With two pins set, the damage is a current pin beyond 5, a code beyond 3, a chosen height on
	// a pin not yet reached and a missing coordinate.
	Fenwix::Test::ExpectRefusedLoadsKeepTheFreshGame(
		aSaved,
		{{"picklock_current", "6"}, {"picklock_code__3", "4"}, {"picklock_selected_code__4", "1"},
		 {"picklock_x_0", static_cast<const char*>(nullptr)}},
		[&] { return new Picklock(mApp.get(), mHost.get()); }, "picklock");
}

// The sample set but for a "picklock" scene lacking its third pin.
class BrokenPicklockTest : public Fenwix::Test::OwnSceneFixture
{
protected:
	std::string SceneName() const override { return "picklock"; }
	void AddObjects(DataGen::SceneBuilder& theScene) const override
	{
		// BAR3 is the one left out.
		for (const char* aName : {"lock", "picklock", "BAR1", "BAR2", "BAR4", "BAR5"})
		{
			theScene.AddShape(aName, 30, 30);
			theScene.Place(aName, 400, 400);
		}
	}
};

TEST_F(BrokenPicklockTest, ASceneLackingAPinIsNamedAndTheGameEndsAtItsFirstUpdate)
{
	Host([](GameApp* theApp, MiniGameHost* theHost) { return new Picklock(theApp, theHost); }, LISTENER_PICKLOCK);
	// The message is written while the game opens, so the capture has to start before that.
	testing::internal::CaptureStderr();
	Picklock* aGame = static_cast<Picklock*>(mHost->Open());
	std::string anError = testing::internal::GetCapturedStderr();
	EXPECT_NE(anError.find("\"picklock\" has no object \"BAR3\""), std::string::npos) << anError;
	EXPECT_TRUE(aGame->bBroken);
	// Input and drawing must do no harm to a game without its parts, even before the first update
	// ends it.
	aGame->MouseDown(400, 400, 1);
	aGame->MouseMove(400, 300);
	aGame->MouseUp(400, 300, 1);
	DrawFrame();
	RunUntil([&] { return mHost->mQuits == 1; }, 300, "the win road");
	EXPECT_EQ(mHost->mUpdates, 1);
}

} // namespace
