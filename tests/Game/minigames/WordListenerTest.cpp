/*
 * Plays the word search through the hosted game, with mouse and key input, where the rules' own
 * tests call the rules directly. The fixture deals a seeded grid, and its helpers turn grid cells
 * into mouse moves and clicks, letting the input drain after each so that the game sees every step
 * in turn. Results are read from the rules, the sound log and the host's quit count. A second
 * fixture swaps in a scene with most sprites absent, to follow the path from load error to early
 * end.
 */
#include "minigames/Word.h"

#include "common/CheatMode.h"
#include "common/Corvane.h"
#include "common/Serialize.h"
#include "shell/GameApp.h"
#include "gamesupport/MiniGameHarness.h"
#include "gamesupport/SceneGameSolutions.h"

#include "SceneBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using namespace Fenwix;

namespace
{

const char* const TEST_SOUND = "Data/word/snd/1";


class WordListenerTest : public Fenwix::Test::MiniGameFixture
{
protected:
	void SetUp() override
	{
		MiniGameFixture::SetUp();
		// A skip raised in the base SetUp does not leave this function by itself, and without the
		// return the game would still be hosted.
		if (IsSkipped())
			return;
		gCheatMode = 0;
		// The deal draws from rand(), so the seed must come before the game is built for the same
		// grid to appear on each run.
		srand(37);
		Host([](GameApp* theApp, MiniGameHost* theHost) { return new Word(theApp, theHost); }, LISTENER_WORD);
		mHost->Open();
		DrawFrame();
	}

	Word& Game() { return *static_cast<Word*>(mHost->InProgress()); }

	// Waits for the move to be handled, as the direction of a selection depends on which cells the
	// pointer passes.
	void MoveToCell(int theColumn, int theRow)
	{
		MoveMouseTo(WordRules::CellCentreX(theColumn), WordRules::CellCentreY(theRow));
		RunUntilInputDone();
	}
	void ClickCell(int theColumn, int theRow)
	{
		MoveToCell(theColumn, theRow);
		ClickAt(WordRules::CellCentreX(theColumn), WordRules::CellCentreY(theRow));
		RunUntilInputDone();
		DrawFrame();
	}
	// Anchors at one end, passes the neighbour toward the other end, and clicks there.
	void Select(int theX1, int theY1, int theX2, int theY2)
	{
		ClickCell(theX1, theY1);
		// The sign of the difference, as a step of -1, 0 or 1: from column 7 to column 2 it is 0 -
		// 1 = -1, so the neighbour passed is column 6.
		int aSx = (theX2 > theX1) - (theX2 < theX1);
		int aSy = (theY2 > theY1) - (theY2 < theY1);
		MoveToCell(theX1 + aSx, theY1 + aSy);
		ClickCell(theX2, theY2);
	}
	// The sound plays once per tested selection, hit or miss, so its count tells a tested
	// selection from a dropped one.
	int Tests() { return SoundPlays(TEST_SOUND); }
	int FoundCount() { return static_cast<int>(std::count(Game().mRules.WordFound().begin(), Game().mRules.WordFound().end(), true)); }
	// Finds word theWord by clicks, backward (from its last letter) when asked.
	void Find(int theWord, bool isBackward)
	{
		// A negative mX1 means the word was not located. The assertion ends only this helper, so a
		// caller that must stop too wraps the call in ASSERT_NO_FATAL_FAILURE.
		WordRules::Selection aPlace = Fenwix::Test::FindWordInGrid(Game().mRules, Game().mRules.Words()[theWord]);
		ASSERT_GE(aPlace.mX1, 0) << Game().mRules.Words()[theWord];
		if (isBackward)
			Select(aPlace.mX2, aPlace.mY2, aPlace.mX1, aPlace.mY1);
		else
			Select(aPlace.mX1, aPlace.mY1, aPlace.mX2, aPlace.mY2);
	}
};

TEST_F(WordListenerTest, EveryWordFoundByTwoClicksWinsAndEachTestSounds)
{
	EXPECT_EQ(Game().mIDName, "word");
	EXPECT_FALSE(Game().IsDiaryPuzzle());
	EXPECT_EQ(Game().mVBar->cropLeft, 1);
	const std::vector<std::string>& aWords = Game().mRules.Words();
	ASSERT_GE(aWords.size(), 5u) << "the sample words mostly find a place";
	for (size_t i = 0; i < aWords.size(); ++i)
		EXPECT_EQ(aWords[i], mApp->GetString("word_word_" + std::to_string(i + 1))) << "no sample word is dropped";
	SaveShot("dealt");

	// A cell two away without passing a neighbour leaves a one-cell selection, which is dropped.
	ClickCell(5, 5);
	ClickCell(7, 5);
	EXPECT_EQ(Tests(), 0);
	// Three cells no word is as long as: tested and missed.
	Select(0, 0, 2, 0);
	EXPECT_EQ(Tests(), 1);
	EXPECT_EQ(Log().SoundCount(SOUND_FOUND), 0);

	Find(0, false);
	Find(1, true);
	EXPECT_EQ(FoundCount(), 2);
	EXPECT_EQ(Tests(), 3);
	EXPECT_EQ(Log().SoundCount(SOUND_FOUND), 2);
	// Found words leave the list: with words 0 and 1 found, it starts at index 2, after the title,
	// the intro and an empty line.
	std::string anInfo = mApp->GetString("word") + "\n" + mApp->GetString("word_1") + "\n";
	for (size_t i = 2; i < aWords.size(); ++i)
		anInfo += "\n" + aWords[i];
	EXPECT_EQ(Game().GetInfo(), anInfo);
	// A found word selected again is only tested.
	Find(0, true);
	EXPECT_EQ(FoundCount(), 2);
	EXPECT_EQ(Tests(), 4);
	// Anchors at (1, 1), picks the diagonal by way of (2, 2) and stretches it to (5, 5). It stays
	// open for the shot, and the later click on (5, 5) closes it before the next search.
	ClickCell(1, 1);
	MoveToCell(2, 2);
	MoveToCell(5, 5);
	DrawFrame();
	SaveShot("two_found_one_in_progress");
	ClickCell(5, 5);

	for (size_t i = 2; i < aWords.size(); ++i)
		ASSERT_NO_FATAL_FAILURE(Find(static_cast<int>(i), i % 2 == 1));
	EXPECT_EQ(mHost->mQuits, 1);
	// Two plays matched two words earlier, so the one play beyond the word count comes after that
	// check.
	EXPECT_EQ(Log().SoundCount(SOUND_FOUND), static_cast<int>(aWords.size()) + 1);
}

TEST_F(WordListenerTest, EveryPieceADirectionDrawsIsASceneSprite)
{
	const int DIRECTIONS[][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}};
	for (const auto& aDirection : DIRECTIONS)
	{
		// Four cells long, so middles are drawn as well as both caps; from (5, 5) the ends stay
		// within 2 to 8, on the grid.
		WordRules::Selection aRun = {5, 5, 5 + 3 * aDirection[0], 5 + 3 * aDirection[1]};
		for (const WordRules::SelectionPiece_t& aPiece : WordRules::SelectionPieces(aRun))
		{
			ScnObject* aSprite = Game().SelPiece(aPiece.mName);
			ASSERT_NE(aSprite, nullptr) << aPiece.mName;
			EXPECT_EQ(aSprite, Game().FindObjByName(aPiece.mName)) << aPiece.mName;
			EXPECT_TRUE(aSprite->bOffscreen) << aPiece.mName;
		}
	}
	// The diagonal middles are spelled with two underscores after DIAG, so the single-underscore
	// spelling must find nothing.
	EXPECT_EQ(Game().SelPiece("SEL_DIAG_LEFT_MIDDLE"), nullptr);
}

TEST_F(WordListenerTest, TheCheatKeyWinsAtOnce)
{
	PressKey(SDLK_RETURN);
	RunUntilInputDone();
	// Gives a wrongly accepted key time to show up as a quit.
	RunSteps(5);
	EXPECT_EQ(mHost->mQuits, 0) << "Enter without the cheat";
	gCheatMode = 1;
	PressKey(SDLK_RETURN);
	RunUntil([&] { return mHost->mQuits == 1; }, 300, "the cheat's win");
	gCheatMode = 0;
}

TEST_F(WordListenerTest, FoundWordsComeBackAndDamagedSavesGiveTheFreshGrid)
{
	Find(0, false);
	Find(1, true);
	// Leaves a selection anchored but unfinished; the loaded game must come back without it.
	ClickCell(3, 3);
	CSerialization aSaved;
	ASSERT_TRUE(Game().save(&aSaved));

	Word aLoaded(mApp.get(), mHost.get());
	ASSERT_TRUE(aLoaded.load(&aSaved));
	for (int r = 0; r < WordRules::kH; ++r)
		for (int c = 0; c < WordRules::kW; ++c)
			ASSERT_EQ(aLoaded.mRules.Letter(c, r), Game().mRules.Letter(c, r)) << c << "," << r;
	EXPECT_EQ(aLoaded.mRules.Words(), Game().mRules.Words());
	EXPECT_EQ(aLoaded.mRules.WordFound(), Game().mRules.WordFound());
	ASSERT_EQ(aLoaded.mRules.Selections().size(), 2u);
	EXPECT_EQ(aLoaded.mRules.Selections()[1].mX1, Game().mRules.Selections()[1].mX1);
	EXPECT_FALSE(aLoaded.mRules.IsMouseDown());
	EXPECT_EQ(aLoaded.GetInfo(), Game().GetInfo());

	// Each entry spoils one key of the good save: a size off from 11 * 11 = 121, a cell that is no
	// letter, too many words, an absent flag, or one selection for two found words.
	const std::vector<Fenwix::Test::SaveDamage> DAMAGES = {
		{"mData.size", "120"},
		{"mData_7", "0"},
		{"mWords.size", "11"},
		{"mWordFound_0", static_cast<const char*>(nullptr)},
		{"mSelection.size", "1"},
		{"mWord_2", "ZZZZZ"}, // not found and nowhere in the grid
	};
	Fenwix::Test::ExpectRefusedLoadsKeepTheFreshGame(
		aSaved, DAMAGES, [&] { return new Word(mApp.get(), mHost.get()); }, "word");
}

// The sample set but for a "word" scene lacking objects.
class BrokenWordTest : public Fenwix::Test::OwnSceneFixture
{
protected:
	std::string SceneName() const override { return "word"; }
	void AddObjects(DataGen::SceneBuilder& theScene) const override
	{
		// Only the two bars exist, so the SEL_ pieces are what the load error has to name.
		theScene.AddShape("VBAR", 8, 56);
		theScene.AddShape("HBAR", 56, 8);
		theScene.Place("VBAR", 300, 300);
		theScene.Place("HBAR", 400, 300);
	}
};

TEST_F(BrokenWordTest, ASceneLackingObjectsIsNamedAndTheGameEndsAtItsFirstUpdate)
{
	Host([](GameApp* theApp, MiniGameHost* theHost) { return new Word(theApp, theHost); }, LISTENER_WORD);
	// Capturing starts before Open(), which is when the missing objects are reported.
	testing::internal::CaptureStderr();
	Word* aGame = static_cast<Word*>(mHost->Open());
	std::string anError = testing::internal::GetCapturedStderr();
	EXPECT_NE(anError.find("\"word\" has no object \"SEL_HORZ_BOTTOM\""), std::string::npos) << anError;
	EXPECT_EQ(anError.find("\"VBAR\""), std::string::npos) << anError;
	EXPECT_TRUE(aGame->bBroken);
	// Clicks reach the game directly, before its first update, so input and drawing must both cope
	// with the absent sprites.
	aGame->MouseDown(200, 200, 1);
	aGame->MouseDown(400, 200, 1);
	DrawFrame();
	RunUntil([&] { return mHost->mQuits == 1; }, 300, "the win road");
	EXPECT_EQ(mHost->mUpdates, 1);
}

} // namespace
