#include "minigames/Artefact.h"

#include "common/CheatMode.h"
#include "common/Corvane.h"
#include "common/Serialize.h"
#include "shell/GameApp.h"
#include "gamesupport/MiniGameHarness.h"

#include "SceneBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using namespace Fenwix;
using Fenwix::Test::BoxAnswer;

namespace
{

const char* const TURN_SOUND = "Data/artefact/snd/1";
const char* const WORD_SOUND = "Data/artefact/snd/2";

// A word laid on grid row mRow (1 to 9) from the row's ball mFirst on, left to right.
struct Line_t
{
	const char* mWord;
	int mRow;
	int mFirst;
};

int RowY(int theRow)
{
	return 161 + 56 * (theRow - 1);
}

// The balls of a grid row, left to right.
std::vector<int> RowBalls(const ArtefactRules& theRules, int theRow)
{
	std::vector<int> aBalls;
	for (size_t i = 0; i < theRules.Balls().size(); ++i)
		if (static_cast<int>(theRules.Balls()[i].y) == RowY(theRow))
			aBalls.push_back(static_cast<int>(i));
	return aBalls;
}

// The balls on their grid places with the letters of theLines, and single letters where
// theSingles puts them (row, ball of the row, letter); no word counted found yet.
CSerialization SavedLayout(const ArtefactRules& theRules, const std::vector<Line_t>& theLines,
						   const std::vector<Line_t>& theSingles)
{
	std::vector<char> aSymbols(theRules.Balls().size(), 0);
	for (const Line_t& aLine : theLines)
		for (size_t k = 0; aLine.mWord[k] != 0; ++k)
			aSymbols[RowBalls(theRules, aLine.mRow).at(aLine.mFirst + k)] = aLine.mWord[k];
	for (const Line_t& aSingle : theSingles)
		aSymbols[RowBalls(theRules, aSingle.mRow).at(aSingle.mFirst)] = aSingle.mWord[0];
	CSerialization aStore;
	for (size_t i = 0; i < aSymbols.size(); ++i)
	{
		int anIndex = static_cast<int>(i);
		aStore.WriteI(CSerialization::IP("artefact_ball_x", anIndex), static_cast<int>(theRules.Balls()[i].x));
		aStore.WriteI(CSerialization::IP("artefact_ball_y", anIndex), static_cast<int>(theRules.Balls()[i].y));
		aStore.WriteI(CSerialization::IP("artefact_ball_symbol", anIndex), aSymbols[i]);
		aStore.WriteB(CSerialization::IP("artefact_ball_ok", anIndex), false);
	}
	for (int w = 1; w <= 3; ++w)
	{
		aStore.WriteB(CSerialization::IP("artefact_word_ok", w), false);
		aStore.WriteB(CSerialization::IP("artefact_word_find", w), true);
	}
	return aStore;
}

// The letter on the ball at a grid place, 0 when none or no ball.
char LetterAt(const ArtefactRules& theRules, int theX, int theY)
{
	for (const Artefact_ball& aBall : theRules.Balls())
		if (static_cast<int>(aBall.x) == theX && static_cast<int>(aBall.y) == theY)
			return aBall.mSymbol;
	return 0;
}

const std::vector<Line_t> RAVEN_AND_CROWN = {{"RAVEN", 5, 2}, {"CROWN", 7, 0}};
// MOON's letters apart, at the ends of the first and last rows.
const std::vector<Line_t> MOON_SCATTERED = {{"M", 1, 0}, {"O", 1, 5}, {"O", 9, 0}, {"N", 9, 5}};
// The first ball of row 5, on the rim: its click turns nothing but checks the words.
const int RIM_X = 152;
const int RIM_Y = 385;

class ArtefactListenerTest : public Fenwix::Test::MiniGameFixture
{
protected:
	void SetUp() override
	{
		MiniGameFixture::SetUp();
		if (IsSkipped())
			return;
		gCheatMode = 0;
		srand(37);
		Host([](GameApp* theApp, MiniGameHost* theHost) { return new Artefact(theApp, theHost); },
			 LISTENER_ARTEFACT);
		mHost->Open();
		DrawFrame();
	}

	Artefact& Game() { return *static_cast<Artefact*>(mHost->InProgress()); }

	void Load(const std::vector<Line_t>& theLines, const std::vector<Line_t>& theSingles)
	{
		CSerialization aStore = SavedLayout(Game().mRules, theLines, theSingles);
		ASSERT_TRUE(Game().mRules.Load(aStore)) << Game().mRules.LoadError();
	}
	// Hovers the point, clicks it and lets the turn run out.
	void TurnAt(int x, int y)
	{
		MoveMouseTo(x, y);
		ClickAt(x, y);
		RunUntilInputDone();
		RunUntil([&] { return !Game().mRules.IsRotating(); }, 30, "the turn's end");
		DrawFrame();
	}
	int Plays(const char* theSound) { return SoundPlays(theSound); }
};

TEST_F(ArtefactListenerTest, ABrokenWordIsToFindAgainAndSoundsOnlyAtItsFirstFind)
{
	EXPECT_EQ(Game().mIDName, "artefact");
	EXPECT_FALSE(Game().IsDiaryPuzzle());
	EXPECT_FALSE(Game().CanRestart());
	ASSERT_EQ(Game().mRules.Words()[0], "RAVEN");
	ASSERT_EQ(Game().mRules.Words()[1], "CROWN");
	ASSERT_EQ(Game().mRules.Words()[2], "MOON");
	const std::string aTitle = mApp->GetString("artefact");
	EXPECT_EQ(Game().GetInfo(), aTitle + "\nRAVEN\nCROWN\nMOON");
	SaveShot("dealt");

	Load(RAVEN_AND_CROWN, MOON_SCATTERED);
	TurnAt(RIM_X, RIM_Y);
	EXPECT_EQ(Plays(TURN_SOUND), 1);
	EXPECT_EQ(Plays(WORD_SOUND), 2);
	EXPECT_EQ(Game().GetInfo(), aTitle + "\nMOON");
	SaveShot("two_words");

	// The ring about (312, 329) holds R and A of RAVEN in row 5; a sixth counter-clockwise moves R
	// to A's place and A up to the right.
	TurnAt(312, 329);
	EXPECT_EQ(LetterAt(Game().mRules, 344, 385), 'R');
	EXPECT_EQ(LetterAt(Game().mRules, 376, 329), 'A');
	EXPECT_EQ(LetterAt(Game().mRules, 280, 385), 0);
	EXPECT_EQ(Game().GetInfo(), aTitle + "\nRAVEN\nMOON");
	EXPECT_EQ(Plays(TURN_SOUND), 2);
	EXPECT_EQ(Plays(WORD_SOUND), 2);
	SaveShot("raven_broken");

	for (int aTurn = 0; aTurn < 5; ++aTurn)
		TurnAt(312, 329);
	EXPECT_EQ(LetterAt(Game().mRules, 280, 385), 'R');
	EXPECT_EQ(Game().GetInfo(), aTitle + "\nMOON");
	EXPECT_EQ(Plays(WORD_SOUND), 2);
	EXPECT_EQ(mHost->mQuits, 0);
}

TEST_F(ArtefactListenerTest, TheThreeWordsFoundWinWithTheMessage)
{
	Load({{"RAVEN", 5, 2}, {"CROWN", 7, 0}, {"MOON", 3, 1}}, {});
	const std::string aHeader = mApp->GetString("ARTEFACT_OK_HEADER");
	AnswerNextBox(aHeader, BoxAnswer::Ok);
	MoveMouseTo(RIM_X, RIM_Y);
	ClickAt(RIM_X, RIM_Y);
	RunUntil([&] { return mHost->mQuits == 1; }, 300, "the win");
	EXPECT_EQ(Plays(WORD_SOUND), 3);
	ASSERT_NE(Log().FindBox(aHeader), nullptr);
	EXPECT_EQ(Log().FindBox(aHeader)->mText, mApp->GetString("ARTEFACT_OK_TEXT"));
	EXPECT_EQ(Log().SoundCount(SOUND_FOUND), 1);
}

TEST_F(ArtefactListenerTest, TheCheatKeyWinsWithTheMessage)
{
	gCheatMode = 1;
	const std::string aHeader = mApp->GetString("ARTEFACT_OK_HEADER");
	AnswerNextBox(aHeader, BoxAnswer::Ok);
	PressKey(SDLK_RETURN);
	RunUntil([&] { return mHost->mQuits == 1; }, 300, "the cheat's win");
	EXPECT_NE(Log().FindBox(aHeader), nullptr);
	gCheatMode = 0;
}

TEST_F(ArtefactListenerTest, SavedBallsComeBackAndDamagedSavesGiveTheFreshDeal)
{
	Load(RAVEN_AND_CROWN, MOON_SCATTERED);
	TurnAt(RIM_X, RIM_Y);
	// Saved in the middle of a turn: the turn is not kept.
	MoveMouseTo(312, 329);
	ClickAt(312, 329);
	RunUntilInputDone();
	ASSERT_TRUE(Game().mRules.IsRotating());
	CSerialization aSaved;
	ASSERT_TRUE(Game().save(&aSaved));

	Artefact aLoaded(mApp.get(), mHost.get());
	ASSERT_TRUE(aLoaded.load(&aSaved));
	EXPECT_EQ(LetterAt(aLoaded.mRules, 280, 385), 'R');
	EXPECT_EQ(LetterAt(aLoaded.mRules, 344, 385), 'A');
	EXPECT_EQ(aLoaded.GetInfo(), mApp->GetString("artefact") + "\nMOON");
	EXPECT_FALSE(aLoaded.mRules.IsRotating());

	const std::vector<Fenwix::Test::SaveDamage> DAMAGES = {
		{"artefact_ball_x_0", "121"},
		{"artefact_ball_y_3", static_cast<const char*>(nullptr)},
		{"artefact_ball_symbol_69", "256"},
		{"artefact_word_ok_2", "2"},
		{"two balls on one place", {{"artefact_ball_x_1", "344"}, {"artefact_ball_x_2", "344"}}},
		{"a letter no word has", [](CSerialization& theStore) {
			 for (auto& anEntry : theStore.GSerializationStorage)
				 if (anEntry.first.find("artefact_ball_symbol_") == 0 && anEntry.second == "77")
					 anEntry.second = "81";
		 }},
	};
	Fenwix::Test::ExpectRefusedLoadsKeepTheFreshGame(
		aSaved, DAMAGES, [&] { return new Artefact(mApp.get(), mHost.get()); }, "artefact");
}

// The sample set but for a "artefact" scene lacking objects.
class BrokenArtefactTest : public Fenwix::Test::OwnSceneFixture
{
protected:
	std::string SceneName() const override { return "artefact"; }
	void AddObjects(DataGen::SceneBuilder& theScene) const override
	{
		theScene.AddShape("Ball", 56, 56);
		theScene.Place("Ball", 440, 385);
	}
};

TEST_F(BrokenArtefactTest, ASceneLackingObjectsIsNamedAndTheGameEndsAtItsFirstUpdate)
{
	Host([](GameApp* theApp, MiniGameHost* theHost) { return new Artefact(theApp, theHost); }, LISTENER_ARTEFACT);
	testing::internal::CaptureStderr();
	Artefact* aGame = static_cast<Artefact*>(mHost->Open());
	std::string anError = testing::internal::GetCapturedStderr();
	EXPECT_NE(anError.find("\"artefact\" has no object \"gear_1\""), std::string::npos) << anError;
	EXPECT_EQ(anError.find("\"Ball\""), std::string::npos) << anError;
	EXPECT_TRUE(aGame->bBroken);
	aGame->MouseMove(440, 385);
	aGame->MouseDown(440, 385, 1);
	DrawFrame();
	AnswerNextBox(mApp->GetString("ARTEFACT_OK_HEADER"), BoxAnswer::Ok);
	RunUntil([&] { return mHost->mQuits == 1; }, 300, "the win road");
	EXPECT_EQ(mHost->mUpdates, 1);
}

} // namespace
