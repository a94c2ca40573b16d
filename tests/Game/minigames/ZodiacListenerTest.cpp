/*
 * Plays the zodiac through a mini-game host with driven mouse and key input, then checks what
 * shows outside: dial objects going offscreen, sounds, and the host's count of quits. The main
 * fixture hosts the game and opens it in the first of two default scenes, where the code is
 * accepted. Tests reopen it with other scenes to try the gate. Two further fixtures build their
 * own scene, one with an extra object and one lacking objects the game needs. Signs are named from
 * 1 in the scene but indexed from 0 in the dial, so sign 3 is entry 2.
 */
#include "minigames/Zodiac.h"

#include "common/CheatMode.h"
#include "common/Corvane.h"
#include "shell/BigMessage.h"
#include "shell/GameApp.h"
#include "gamesupport/MiniGameHarness.h"

#include "SceneBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Fenwix;

namespace
{

// The signs of the code, by their names in the scene.
const int CODE[] = {1, 5, 6, 9, 11};

class ZodiacListenerTest : public Fenwix::Test::MiniGameFixture
{
protected:
	void SetUp() override
	{
		MiniGameFixture::SetUp();
		// A skip raised in the base set-up returns only from that function, so without this test
		// the game would still be hosted and opened.
		if (IsSkipped())
			return;
		// The cheat mode is a global that outlives a test, so each test of this fixture starts
		// with it off.
		gCheatMode = 0;
		Host([](GameApp* theApp, MiniGameHost* theHost) { return new Zodiac(theApp, theHost); }, LISTENER_ZODIAC);
		Open({EpisodeScene_t(), EpisodeScene_t()}, 0);
	}

	// Opens the game in scene theHost of the episode theScenes (none for -1).
	void Open(std::vector<EpisodeScene_t> theScenes, int theHost)
	{
		CEventListener* aGame = mHost->Open();
		// With -1 no scene refers to the game, though the host still runs it.
		if (theHost >= 0)
			theScenes[static_cast<size_t>(theHost)].mGame = aGame;
		// The scenes are handed over after opening, because the host's entry has to point at the
		// listener that opening returns.
		mHost->mScenes = theScenes;
		DrawFrame();
	}

	// Asks the host each time instead of keeping a pointer, since a test may open the game more
	// than once.
	Zodiac& Game() { return *static_cast<Zodiac*>(mHost->Attached()); }

	std::pair<int, int> Centre(int theSign) { return ObjectCentre("zodiac", std::to_string(theSign)); }
	// Waits for the driven input to finish, so a caller can look at the dial straight after the
	// click.
	void ClickSign(int theSign)
	{
		std::pair<int, int> aCentre = Centre(theSign);
		MoveMouseTo(aCentre.first, aCentre.second);
		ClickAt(aCentre.first, aCentre.second);
		RunUntilInputDone();
	}
	void ClickCode()
	{
		for (int aSign : CODE)
			ClickSign(aSign);
	}
	// Counts the dial objects that are offscreen, which is how a pressed sign appears in the
	// scene.
	int Pressed()
	{
		int aCount = 0;
		for (int k = 0; k < ZodiacRules::kButtons; ++k)
			aCount += Game().mDial[k]->bOffscreen ? 1 : 0;
		return aCount;
	}
};

TEST_F(ZodiacListenerTest, TheCodeWinsWithinASecondOfTheLastReleaseOnceTheSecondSceneIsDone)
{
	EXPECT_EQ(Game().mIDName, "zodiac");
	EXPECT_FALSE(Game().HaveMenu());
	EXPECT_FALSE(Game().IsDiaryPuzzle());
	EXPECT_EQ(Game().GetInfo(), mApp->GetString("zodiac"));
	EXPECT_EQ(mHost->mTips, std::vector<std::string>{"TIP_PUZZLE_ZODIAC at Destination after 5"});

	ClickCode();
	EXPECT_EQ(Pressed(), 5);
	EXPECT_EQ(Log().SoundCount(SOUND_BUTTON), 5);
	DrawFrame();
	SaveShot("code");
	// Taken after the fifth release, so the difference below counts only the updates the check
	// needed. The limit of 200 leaves room for a late win to fail on the count of 100 instead of
	// on a timeout.
	const int aReleased = mHost->mUpdates;
	RunUntil([&] { return mHost->mQuits == 1; }, 200, "the win");
	EXPECT_LE(mHost->mUpdates - aReleased, 100);
	EXPECT_EQ(Log().SoundCount(SOUND_MISSED), 0);
}

TEST_F(ZodiacListenerTest, AnExtraSignReleasesAllWithTheMissedSound)
{
	ClickCode();
	// Sign 2 is not in the code, so all five right signs plus one wrong must be rejected together.
	ClickSign(2);
	EXPECT_EQ(Pressed(), 6);
	// Longer than the 100 updates a check may take, so the rejection has happened by the end.
	RunSteps(150);
	EXPECT_EQ(Pressed(), 0);
	EXPECT_EQ(Log().SoundCount(SOUND_MISSED), 1);
	EXPECT_EQ(mHost->mQuits, 0);
	EXPECT_FALSE(Game().mRules.IsCheckPending());
}

// The episode's second scene is read where the host lists it; an episode that has none, or a
// zodiac that runs in it, passes.
TEST_F(ZodiacListenerTest, TheGateRejectsTheCodeWhileTheSecondSceneIsUnfinished)
{
	struct GateCase
	{
		const char* mWhat;
		EpisodeScene_t mSecond;
		bool bSecondExists;
		int mHostScene;
		bool bWins;
	};
	EpisodeScene_t aClues;
	aClues.mClues = 3;
	EpisodeScene_t aToOpen;
	aToOpen.mPuzzleLevel = LISTENER_SIMON;
	EpisodeScene_t aRunning;
	// Must outlive the loop, because the scene copied into the table keeps only a pointer to it.
	const CEventListener aSimon(LISTENER_SIMON);
	aRunning.mGame = &aSimon;
	// The last case repeats the unfinished scene of the first but puts the zodiac itself there, so
	// only the host's place turns the rejection into a win.
	const GateCase aCases[] = {
		{"clues left", aClues, true, 0, false},
		{"a game to open", aToOpen, true, 0, false},
		{"a game running", aRunning, true, 0, false},
		{"the second scene done", EpisodeScene_t(), true, 0, true},
		{"one scene", EpisodeScene_t(), false, 0, true},
		{"the zodiac in the second scene", aClues, true, 1, true},
	};
	for (const GateCase& aCase : aCases)
	{
		SCOPED_TRACE(aCase.mWhat);
		std::vector<EpisodeScene_t> aScenes(1);
		if (aCase.bSecondExists)
			aScenes.push_back(aCase.mSecond);
		Open(aScenes, aCase.mHostScene);
		// Quits and sounds add up over the cases, so each case compares with the counts at its own
		// start.
		const int aQuits = mHost->mQuits;
		const int aMissed = Log().SoundCount(SOUND_MISSED);
		ClickCode();
		// Stops at either outcome, so a wrong one is reported by the expectations below and not as
		// a timeout.
		RunUntil([&] { return mHost->mQuits > aQuits || Log().SoundCount(SOUND_MISSED) > aMissed; }, 300, "the check");
		// A message box left open would still be up when the next case starts.
		RunUntil([&] { return !BigMessage::IsMessageBox(); }, 50, "the box to close");
		EXPECT_EQ(mHost->mQuits - aQuits, aCase.bWins ? 1 : 0);
		EXPECT_EQ(Log().SoundCount(SOUND_MISSED) - aMissed, aCase.bWins ? 0 : 1);
	}
}

TEST_F(ZodiacListenerTest, ADragOffShowsTheSignAndAReleaseAwayStartsNoCheck)
{
	std::pair<int, int> aSign = Centre(3);
	ScnObject* aDial = Game().mDial[2];
	mDriver->MouseMove(Step(), aSign.first, aSign.second);
	mDriver->MouseDown(Step(), aSign.first, aSign.second);
	RunUntilInputDone();
	EXPECT_TRUE(aDial->bOffscreen);
	// 200 pixels to the right is off the 3, so the object must come back while the mouse button is
	// still down.
	mDriver->MouseMove(Step(), aSign.first + 200, aSign.second);
	RunUntilInputDone();
	EXPECT_FALSE(aDial->bOffscreen);
	mDriver->MouseUp(Step(), aSign.first + 200, aSign.second);
	RunUntilInputDone();
	EXPECT_FALSE(aDial->bOffscreen);
	EXPECT_FALSE(Game().mRules.IsCheckPending());

	// Dragged off and back: the release over it presses it.
	mDriver->MouseDown(Step(), aSign.first, aSign.second);
	// Successive steps keep the order of leaving, returning and releasing; the release is then
	// judged by the last position.
	mDriver->MouseMove(Step() + 1, aSign.first + 200, aSign.second);
	mDriver->MouseMove(Step() + 2, aSign.first, aSign.second);
	mDriver->MouseUp(Step() + 3, aSign.first, aSign.second);
	RunUntilInputDone();
	EXPECT_TRUE(aDial->bOffscreen);
	EXPECT_TRUE(Game().mRules.IsCheckPending());
}

TEST_F(ZodiacListenerTest, TheCheatKeyWins)
{
	PressKey(SDLK_RETURN);
	RunUntilInputDone();
	// Without the cheat mode the same key does nothing, which shows that the later win comes from
	// the mode.
	EXPECT_EQ(mHost->mQuits, 0);
	gCheatMode = 1;
	PressKey(SDLK_RETURN);
	RunUntil([&] { return mHost->mQuits == 1; }, 100, "the win");
	// Put back so that tests run later in the same process don't inherit it.
	gCheatMode = 0;
}

// A scene with a pickable object besides the twelve signs.
class ZodiacWithALampTest : public Fenwix::Test::OwnSceneFixture
{
protected:
	std::string SceneName() const override { return "zodiac"; }
	void AddObjects(DataGen::SceneBuilder& theScene) const override
	{
		// The signs stand in a row, sign k at x 70 * k, so the 2 is at 140 and the 12 at 840.
		for (int k = 1; k <= 12; ++k)
		{
			theScene.AddShape(std::to_string(k), 48, 48);
			theScene.Place(std::to_string(k), 70 * k, 300);
		}
		theScene.AddShape("twirl", 64, 64);
		theScene.Place("twirl", 500, 600, 0x2);
		theScene.AddShape("Lamp", 48, 48);
		theScene.Place("Lamp", 500, 450);
	}
};

// Presses the lamp and the wrong sign 2. The rejection brings back the sign but leaves the lamp
// hidden, so it restores the dial and not whatever was pressed.
TEST_F(ZodiacWithALampTest, AnotherObjectPressedStaysHiddenAfterARejection)
{
	Host([](GameApp* theApp, MiniGameHost* theHost) { return new Zodiac(theApp, theHost); }, LISTENER_ZODIAC);
	Zodiac* aGame = static_cast<Zodiac*>(mHost->Open());
	ASSERT_FALSE(aGame->bBroken);
	DrawFrame();
	ScnObject* aLamp = aGame->FindObjByName("Lamp");
	ASSERT_NE(aLamp, nullptr);
	for (const std::pair<int, int>& aPoint : {std::make_pair(500, 450), std::make_pair(70 * 2, 300)})
	{
		MoveMouseTo(aPoint.first, aPoint.second);
		ClickAt(aPoint.first, aPoint.second);
		RunUntilInputDone();
	}
	EXPECT_TRUE(aLamp->bOffscreen);
	EXPECT_TRUE(aGame->mDial[1]->bOffscreen);
	RunSteps(150);
	EXPECT_EQ(Log().SoundCount(SOUND_MISSED), 1);
	EXPECT_FALSE(aGame->mDial[1]->bOffscreen);
	EXPECT_TRUE(aLamp->bOffscreen);
}

// Builds signs 1 to 11 only: the twelfth and the twirl are both absent.
class BrokenZodiacTest : public Fenwix::Test::OwnSceneFixture
{
protected:
	std::string SceneName() const override { return "zodiac"; }
	void AddObjects(DataGen::SceneBuilder& theScene) const override
	{
		for (int k = 1; k <= 11; ++k)
		{
			theScene.AddShape(std::to_string(k), 48, 48);
			theScene.Place(std::to_string(k), 70 * k, 300);
		}
	}
};

TEST_F(BrokenZodiacTest, ASceneLackingObjectsIsNamedAndTheGameEndsAtItsFirstUpdate)
{
	Host([](GameApp* theApp, MiniGameHost* theHost) { return new Zodiac(theApp, theHost); }, LISTENER_ZODIAC);
	// The capture has to surround the opening, since that is when the complaint about the scene is
	// written.
	testing::internal::CaptureStderr();
	Zodiac* aGame = static_cast<Zodiac*>(mHost->Open());
	std::string anError = testing::internal::GetCapturedStderr();
	EXPECT_NE(anError.find("\"zodiac\" has no object \"12\""), std::string::npos) << anError;
	EXPECT_NE(anError.find("\"twirl\""), std::string::npos) << anError;
	// The 11 is in the scene, so naming it would mean the report lists more than what is absent.
	EXPECT_EQ(anError.find("\"11\""), std::string::npos) << anError;
	EXPECT_TRUE(aGame->bBroken);
	DrawFrame();
	// Calls the game directly at the place of sign 1, since a broken game must also withstand a
	// press and release before its first update.
	aGame->MouseDown(70, 300, 1);
	aGame->MouseUp(70, 300, 1);
	RunUntil([&] { return mHost->mQuits == 1; }, 300, "the win road");
	// The game ends through the same quit as a win, after a single update, so a bad scene can't
	// trap the player.
	EXPECT_EQ(mHost->mUpdates, 1);
}

} // namespace
