/*
 * Plays Simon inside its host with mouse and key input, and reads the results from the recorded
 * sounds, boxes, clues and quits. A stage begins with a playback that ignores presses, so the
 * cases wait for its end before they click the sequence, which they read from the game's own
 * rules. The symbols won are counted by the pixels of drawn frames.
 */
#include "minigames/Simon.h"

#include "common/CheatMode.h"
#include "common/Corvane.h"
#include "common/Serialize.h"
#include "shell/BigMessage.h"
#include "shell/GameApp.h"
#include "support/Frame.h"
#include "gamesupport/MiniGameHarness.h"

#include "SceneBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

using namespace Fenwix;
using Fenwix::Test::BoxAnswer;
using Fenwix::Test::Frame;
using Fenwix::Test::SaveDamage;

namespace
{

const uint32_t BLACK = 0x000000;

// Buttons count from 0 but their sounds from 1: button 0 plays "Data/simon/snd/1".
std::string ButtonSound(int theButton)
{
	return "Data/simon/snd/" + std::to_string(theButton + 1);
}

class SimonListenerTest : public Fenwix::Test::MiniGameFixture
{
protected:
	void SetUp() override
	{
		MiniGameFixture::SetUp();
		// A skip in the base set-up only returns from that function, so this one has to stop by
		// itself.
		if (IsSkipped())
			return;
		gCheatMode = 0;
		// Seeded before the game is made, so that its sequences are the same in each run.
		srand(41);
		Host([](GameApp* theApp, MiniGameHost* theHost) { return new Simon(theApp, theHost); }, LISTENER_SIMON);
		mHost->Open();
		DrawFrame();
	}

	Simon& Game() { return *static_cast<Simon*>(mHost->InProgress()); }

	void WaitForEntry()
	{
		// The longest playback is the last stage's: one element of lead and seven shown, 8 / 0.015
		// or about 534 steps, well within the limit.
		RunUntil([&] { return !Game().mRules.IsPlayingBack(); }, 1500, "the end of the playback");
	}
	std::pair<int, int> Centre(int theButton) { return ObjectCentre("simon", std::to_string(theButton + 1)); }
	// A click on the button's centre, moving the mouse there first as a player does.
	void ClickButton(int theButton)
	{
		std::pair<int, int> aCentre = Centre(theButton);
		MoveMouseTo(aCentre.first, aCentre.second);
		ClickAt(aCentre.first, aCentre.second);
		// The click is queued for coming steps, so without this wait the caller would look at the
		// game before the click reached it.
		RunUntilInputDone();
	}
	// The centre of symbol theSymbol's cell as the top layer draws it now.
	std::pair<int, int> SymbolCentre(int theSymbol)
	{
		// The symbols turn with time, so the result fits only a frame drawn at the game's present
		// time. All five are asked for, also when fewer have been won, so that a missing one can
		// be looked for.
		for (const SimonSymbolDraw_t& aDraw : SimonRules::SymbolLayers(5, Game().mRules.Time(), Game().mOverlay->x,
		                                                                Game().mOverlay->y, 255))
			if (aDraw.mLayer == 9 && aDraw.mSymbol == theSymbol)
				return {aDraw.mLeft + SimonRules::kSymbolSize / 2, aDraw.mTop + SimonRules::kSymbolSize / 2};
		return {0, 0};
	}
	// How many of the five symbols' centres are drawn black in theFrame at the game's time now.
	int BlackSymbols(const Frame& theFrame)
	{
		int aCount = 0;
		for (int k = 0; k < 5; ++k)
		{
			std::pair<int, int> aCentre = SymbolCentre(k);
			if (Fenwix::Test::PixelNear(theFrame, aCentre.first, aCentre.second, BLACK, 24))
				++aCount;
		}
		return aCount;
	}
};

TEST_F(SimonListenerTest, ThePlaybackSoundsOnItsStepHoldsWhilePausedAndIgnoresPresses)
{
	EXPECT_EQ(Game().mIDName, "simon");
	EXPECT_FALSE(Game().IsDiaryPuzzle());
	EXPECT_TRUE(Game().HaveMenu());
	EXPECT_EQ(Game().GetInfo(), mApp->GetString("simon"));
	ASSERT_NE(Game().zcode, nullptr);
	const std::vector<int> aSequence = Game().mRules.Sequence();
	ASSERT_EQ(aSequence.size(), 3u);

	// Four elements' time at 1.5 elements a second: element 0 starts on update 267.
	RunUntil([&] { return mHost->mUpdates == 266; }, 400, "the wait before the playback");
	EXPECT_EQ(SoundPlays(ButtonSound(aSequence[0])), 0);
	RunUntil([&] { return mHost->mUpdates == 267; }, 10, "the next update");
	EXPECT_EQ(SoundPlays(ButtonSound(aSequence[0])), 1);
	DrawFrame();
	SaveShot("first-lit");

	// This click falls in the playback, so it must neither hold a button nor enter one.
	ClickButton(aSequence[1]);
	EXPECT_EQ(Game().mRules.Pushed(), -1);
	EXPECT_TRUE(Game().mRules.Typed().empty());

	const float aTime = Game().mRules.PlaybackTime();
	mHost->bPaused = true;
	// 200 steps would move the playback by three elements, 200 * 0.015, if the pause did not hold
	// it.
	RunSteps(200);
	EXPECT_EQ(Game().mRules.PlaybackTime(), aTime);
	mHost->bPaused = false;
	WaitForEntry();
	// At least one play and not exactly one, since a button may come twice in a sequence, though
	// not twice in a row.
	for (int aButton : aSequence)
		EXPECT_GE(SoundPlays(ButtonSound(aButton)), 1) << aButton;
}

TEST_F(SimonListenerTest, AWrongButtonShowsTheFailureAndTheSameStagePlaysAgain)
{
	const std::vector<int> aSequence = Game().mRules.Sequence();
	WaitForEntry();

	// Pressed on the right button but released away from it: nothing is entered.
	std::pair<int, int> aRight = Centre(aSequence[0]);
	// The playback has already sounded this button, so only the difference shows that the press
	// sounded it again.
	const int aPlays = SoundPlays(ButtonSound(aSequence[0]));
	mDriver->MouseMove(Step(), aRight.first, aRight.second);
	mDriver->MouseDown(Step(), aRight.first, aRight.second);
	mDriver->MouseUp(Step() + 1, 20, 20);
	RunUntilInputDone();
	EXPECT_EQ(Game().mRules.Pushed(), -1);
	EXPECT_TRUE(Game().mRules.Typed().empty());
	EXPECT_EQ(SoundPlays(ButtonSound(aSequence[0])), aPlays + 1);

	const std::string aHeader = mApp->GetString(SimonRules::kFailedHeader);
	// The answer is arranged before the click, as the box comes up while the steps run.
	AnswerNextBox(aHeader, BoxAnswer::Ok);
	// The next button round is a wrong one whatever the first is, and the remainder keeps it in
	// range.
	ClickButton((aSequence[0] + 1) % SimonRules::kButtons);
	// The box is logged while it is still up, so the wait also asks that it has closed before the
	// state is read.
	RunUntil([&] { return Log().FindBox(aHeader) != nullptr && !BigMessage::IsMessageBox(); }, 300, "the failure");
	EXPECT_EQ(Log().FindBox(aHeader)->mText, mApp->GetString(SimonRules::kFailedText));
	EXPECT_EQ(Game().mRules.Sequence(), aSequence);
	EXPECT_TRUE(Game().mRules.Typed().empty());
	EXPECT_LT(Game().mRules.PlaybackTime(), 0.0f);
	EXPECT_EQ(mHost->mQuits, 0);
}

TEST_F(SimonListenerTest, FiveStagesWinWithTheClueOverAllFiveSymbols)
{
	const std::string aHeader = mApp->GetString(SimonRules::kClueHeader);
	// Stays -1 if the hook never runs, which the check for 5 at the end would catch.
	int aSymbolsUnderTheClue = -1;
	OnNextBox(aHeader, [&] {
		aSymbolsUnderTheClue = BlackSymbols(SaveShot("clue"));
		EXPECT_EQ(Game().mRules.Symbols(), 5);
	});
	AnswerNextBox(aHeader, BoxAnswer::Ok);
	for (int aStage = 0; aStage < SimonRules::kStages; ++aStage)
	{
		// A copy, because the stage's last click deals a new sequence while the loop below still
		// walks through this one.
		const std::vector<int> aSequence = Game().mRules.Sequence();
		ASSERT_EQ(aSequence.size(), static_cast<size_t>(aStage + 3));
		WaitForEntry();
		DrawFrame();
		// One symbol comes with each finished stage, so stage 0 starts with none and the last with
		// four; the fifth is seen only under the clue.
		EXPECT_EQ(BlackSymbols(ReadFrame()), aStage) << "symbols before stage " << aStage + 1;
		if (aStage == 2)
			SaveShot("two-symbols");
		for (int aButton : aSequence)
			ClickButton(aButton);
	}
	RunUntil([&] { return mHost->mQuits == 1; }, 300, "the win");
	EXPECT_EQ(aSymbolsUnderTheClue, 5);
	EXPECT_EQ(mHost->mClues, std::vector<std::string>{SimonRules::kClue});
	ASSERT_NE(Log().FindBox(aHeader), nullptr);
	EXPECT_EQ(Log().FindBox(aHeader)->mText, mApp->GetString(SimonRules::kClue));
}

TEST_F(SimonListenerTest, TheCheatKeyWinsWithTheClue)
{
	// Without the cheat mode the key must do nothing.
	PressKey(SDLK_RETURN);
	RunUntilInputDone();
	EXPECT_EQ(mHost->mQuits, 0);

	gCheatMode = 1;
	AnswerNextBox(mApp->GetString(SimonRules::kClueHeader), BoxAnswer::Ok);
	PressKey(SDLK_RETURN);
	RunUntil([&] { return mHost->mQuits == 1; }, 300, "the win");
	EXPECT_EQ(mHost->mClues, std::vector<std::string>{SimonRules::kClue});
	gCheatMode = 0;
}

TEST_F(SimonListenerTest, TheStageSurvivesASaveAndDamagedValuesGiveTheFreshGame)
{
	CSerialization aStore;
	// The saved number is the index of the last finished stage: 3 means four symbols won and the
	// last sequence, of seven, still to play.
	aStore.WriteI("simon_currentWord", 3);
	ASSERT_TRUE(Game().load(&aStore));
	EXPECT_EQ(Game().mRules.Symbols(), 4);
	EXPECT_EQ(Game().mRules.Sequence().size(), 7u);
	EXPECT_EQ(Game().mRules.PlaybackTime(), -4.0f);
	CSerialization aSaved;
	ASSERT_TRUE(Game().save(&aSaved));
	// Saving gives back just the one value, so the sequence itself is not kept.
	EXPECT_EQ(aSaved.GSerializationStorage, aStore.GSerializationStorage);

	Fenwix::Test::ExpectRefusedLoadsKeepTheFreshGame(
	    aStore,
	    {SaveDamage("simon_currentWord", "-2"), SaveDamage("simon_currentWord", "4"),
	     SaveDamage("simon_currentWord", "2x"), SaveDamage("simon_currentWord", nullptr)},
	    [&] { return new Simon(mApp.get(), mHost.get()); }, "simon");
}

class BrokenSimonTest : public Fenwix::Test::OwnSceneFixture
{
protected:
	std::string SceneName() const override { return "simon"; }
	void AddObjects(DataGen::SceneBuilder& theScene) const override
	{
		// Eight numbered objects alone are too few: the error must name "1p" and "overlay" but not
		// "8", which is there.
		for (int k = 1; k <= 8; ++k)
		{
			theScene.AddShape(std::to_string(k), 48, 48);
			theScene.Place(std::to_string(k), 100 * k, 300);
		}
	}
};

TEST_F(BrokenSimonTest, ASceneLackingObjectsIsNamedAndTheGameEndsAtItsFirstUpdate)
{
	Host([](GameApp* theApp, MiniGameHost* theHost) { return new Simon(theApp, theHost); }, LISTENER_SIMON);
	// The capture starts before Open, during which the lacking objects are reported.
	testing::internal::CaptureStderr();
	Simon* aGame = static_cast<Simon*>(mHost->Open());
	std::string anError = testing::internal::GetCapturedStderr();
	EXPECT_NE(anError.find("\"simon\" has no object \"1p\""), std::string::npos) << anError;
	EXPECT_NE(anError.find("\"overlay\""), std::string::npos) << anError;
	EXPECT_EQ(anError.find("\"8\""), std::string::npos) << anError;
	EXPECT_TRUE(aGame->bBroken);
	DrawFrame();
	// A press on the place of object "1", to show that a broken game withstands input before its
	// first update ends it.
	aGame->MouseDown(100, 300, 1);
	aGame->MouseUp(100, 300, 1);
	AnswerNextBox(mApp->GetString(SimonRules::kClueHeader), BoxAnswer::Ok);
	RunUntil([&] { return mHost->mQuits == 1; }, 300, "the win road");
	EXPECT_EQ(mHost->mUpdates, 1);
}

} // namespace
