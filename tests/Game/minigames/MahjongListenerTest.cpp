/*
 * Plays the Mahjong mini game through its host with real clicks and key presses, and reads the
 * outcome from the rules, the sound log, the drawn frame and the saves. SetUp opens a seeded game
 * at a page offset; the tests then either use that deal or load a small known board over it.
 * Clicks are given as board places and turned into screen points, then run until the input is
 * handled and a new frame is drawn. The global cheat flag is shared by the tests, so it is reset
 * around each one.
 */
#include "minigames/Mahjong.h"

#include "common/CheatMode.h"
#include "common/Corvane.h"
#include "common/Serialize.h"
#include "application/GameApp.h"
#include "gamesupport/MiniGameHarness.h"

#include "MiniGamesDiary.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

using namespace Fenwix;

namespace
{

// Where the diary would put the game on a page.
const int OFFSET_X = 160;
const int OFFSET_Y = 90;

// Fields go layer, column, row, kind, whereas calcPos, getAt and BodyCentre take row, column,
// layer; swapping them by mistake still compiles.
struct Tile_t
{
	int mL, mX, mY, mKind;
};

// A free pair of kind 5 in the side columns, and a stack of kind 7 whose lower tile is covered.
const std::vector<Tile_t> SMALL_BOARD = {{0, 0, 0, 5}, {0, 6, 0, 5}, {0, 3, 5, 7}, {1, 3, 5, 7}};

// Saving an empty board first writes a key for every place, because a save with a missing key is
// refused. The tiles then replace the zeros at their places.
CSerialization StoreOf(const std::vector<Tile_t>& theTiles)
{
	CSerialization aStore;
	MahjongRules().Save(aStore);
	for (const Tile_t& aTile : theTiles)
		aStore.WriteI(CSerialization::IP("Mahjong", MahjongRules::calcPos(aTile.mY, aTile.mX, aTile.mL)), aTile.mKind);
	return aStore;
}

class MahjongListenerTest : public Fenwix::Test::MiniGameFixture
{
protected:
	void SetUp() override
	{
		MiniGameFixture::SetUp();
		// A skip in the base SetUp returns only from that function, so without this check the rest
		// would run with no game set up.
		if (IsSkipped())
			return;
		gCheatMode = 0;
		// Must come before Host: the constructor already deals, and it draws from rand.
		srand(23);
		Host([](GameApp* theApp, MiniGameHost*) { return new Mahjong(theApp, nullptr); }, LISTENER_MAHJONG);
		mHost->Open();
		Game().mOffsetX = OFFSET_X;
		Game().mOffsetY = OFFSET_Y;
		DrawFrame();
	}
	void TearDown() override
	{
		gCheatMode = 0;
		MiniGameFixture::TearDown();
	}

	// Valid only once SetUp has hosted the game; the cast relies on the factory there creating a
	// Mahjong.
	Mahjong& Game() { return *static_cast<Mahjong*>(mHost->InProgress()); }

	// The screen point theDX, theDY from the centre of a place's blank body.
	static std::pair<int, int> OnBody(int theL, int theX, int theY, int theDX = 0, int theDY = 0)
	{
		int aCentreX = 0;
		int aCentreY = 0;
		MahjongRules::BodyCentre(theY, theX, theL, &aCentreX, &aCentreY);
		return {OFFSET_X + aCentreX + theDX, OFFSET_Y + aCentreY + theDY};
	}
	void Click(std::pair<int, int> thePoint)
	{
		ClickAt(thePoint.first, thePoint.second);
		RunUntilInputDone();
		DrawFrame();
	}
	// Sound counts are running totals for the whole test, not per click.
	int Buttons() { return Log().SoundCount(SOUND_BTN); }
	int Pairs() { return Log().SoundCount(SOUND_FOUND); }
	int Selected() { return Game().mRules.Selected(); }
};

TEST_F(MahjongListenerTest, TheGeneratedLayoutIsDealtInEvenKindsAndASeedRepeatsTheDeal)
{
	EXPECT_EQ(Game().mIDName, "mahjong");
	EXPECT_TRUE(Game().IsDiaryPuzzle());
	EXPECT_FALSE(Game().CanRestart());
	ASSERT_EQ(Game().mRules.Count(), DataGen::MAHJONG_TILES) << "every marked place of the sample layout";
	std::map<int, int> aKinds;
	for (int aPlace = 0; aPlace < MahjongRules::kPlaces; aPlace++)
		if (Game().mRules.getAt(aPlace) != 0)
			aKinds[Game().mRules.getAt(aPlace)]++;
	EXPECT_EQ(aKinds.size(), 12u);
	for (const auto& aKind : aKinds)
		EXPECT_EQ(aKind.second % 2, 0) << "kind " << aKind.first;
	SaveShot("dealt");

	CSerialization aFirst;
	CSerialization aSecond;
	// Each constructor call deals, so seeding again right before it must give the same save.
	srand(99);
	Mahjong(mApp.get(), nullptr).save(&aFirst);
	srand(99);
	Mahjong(mApp.get(), nullptr).save(&aSecond);
	EXPECT_EQ(aFirst.GSerializationStorage, aSecond.GSerializationStorage);
	// No srand here: the deal carries on from where the second one left rand, and so comes out
	// different.
	Game().Restart();
	CSerialization aThird;
	Game().save(&aThird);
	EXPECT_NE(aThird.GSerializationStorage, aFirst.GSerializationStorage) << "another seed deals another board";

	// The shuffle button moves tiles about and never takes one off.
	Game().Shuffle();
	EXPECT_EQ(Game().mRules.Count(), DataGen::MAHJONG_TILES);
}

// The cases form one sequence, each starting from the selection and tiles the previous one left,
// so they cannot be reordered. The click that completes a pair gives both sounds: buttons go from
// 7 to 8 and pairs from 0 to 1. A covered tile adds a button sound but leaves the selection alone,
// while empty table clears it silently.
TEST_F(MahjongListenerTest, ClicksFindTheTopMostBodyAtThePageOffsetsAndTakePairsOff)
{
	CSerialization aBoard = StoreOf(SMALL_BOARD);
	ASSERT_TRUE(Game().load(&aBoard));
	DrawFrame();
	const int COVERED = MahjongRules::calcPos(5, 3, 0);
	const int ON_TOP = MahjongRules::calcPos(5, 3, 1);
	const int LEFT = MahjongRules::calcPos(0, 0, 0);
	const int RIGHT = MahjongRules::calcPos(0, 6, 0);
	// The lower tile of the stack shows only at its lower right, beyond the upper one's body.
	std::pair<int, int> aCoveredCorner = OnBody(0, 3, 5, 20, 20);

	struct Case_t
	{
		const char* mWhat;
		std::pair<int, int> mAt;
		int mSelected, mButtons, mPairs;
	} CASES[] = {
		{"empty table: nothing", OnBody(0, 3, 9), -1, 0, 0},
		{"a free tile is selected", OnBody(0, 0, 0), LEFT, 1, 0},
		{"a second click on the selected tile keeps it selected", OnBody(0, 0, 0, -15, 20), LEFT, 2, 0},
		{"a covered tile only sounds", aCoveredCorner, LEFT, 3, 0},
		{"the centre of the covered tile is the upper tile's body", OnBody(0, 3, 5), ON_TOP, 4, 0},
		{"empty table clears the selection", OnBody(0, 5, 9), -1, 4, 0},
		{"a free tile with nothing selected", OnBody(0, 6, 0), RIGHT, 5, 0},
		{"the upper tile of another kind takes it", OnBody(1, 3, 5), ON_TOP, 6, 0},
		{"back to the free pair", OnBody(0, 6, 0), RIGHT, 7, 0},
		{"the second of the pair takes both off", OnBody(0, 0, 0), -1, 8, 1},
		{"a removed tile is table", OnBody(0, 0, 0), -1, 8, 1},
	};
	for (const Case_t& aCase : CASES)
	{
		SCOPED_TRACE(aCase.mWhat);
		Click(aCase.mAt);
		EXPECT_EQ(Selected(), aCase.mSelected);
		EXPECT_EQ(Buttons(), aCase.mButtons);
		EXPECT_EQ(Pairs(), aCase.mPairs);
	}
	EXPECT_EQ(Game().mRules.Count(), 2);
	EXPECT_EQ(Game().mRules.getAt(COVERED), 7);
	EXPECT_FALSE(Game().IsPuzzleSolved());

	// The last pair lies on itself: the shuffle moves the upper tile away (two tiles need no
	// support), and both are then free.
	Game().Shuffle();
	DrawFrame();
	// The points are collected before any click, since the second click takes both tiles off the
	// board.
	std::vector<std::pair<int, int>> aTiles;
	for (int aL = 0; aL < MahjongRules::kLayers; aL++)
		for (int anX = 0; anX < MahjongRules::kColumns; anX++)
			for (int aY = 0; aY < MahjongRules::kRows; aY++)
				if (Game().mRules.getAt(aY, anX, aL) != 0)
				{
					EXPECT_TRUE(Game().mRules.pieceSelectable(aY, anX, aL)) << aL << "," << anX << "," << aY;
					aTiles.push_back(OnBody(aL, anX, aY));
				}
	// Has to stop the test on failure, as the two clicks below index the list.
	ASSERT_EQ(aTiles.size(), 2u);
	Click(aTiles[0]);
	Click(aTiles[1]);
	EXPECT_TRUE(Game().IsPuzzleSolved());
	EXPECT_EQ(Pairs(), 2);
	SaveShot("cleared");
}

TEST_F(MahjongListenerTest, TilesAreTintedByLayerAndTheSelectedOneRed)
{
	CSerialization aBoard = StoreOf(SMALL_BOARD);
	ASSERT_TRUE(Game().load(&aBoard));
	// Selects the right tile of the free pair; the left one stays plain for comparison.
	Click(OnBody(0, 6, 0));
	Fenwix::Test::Frame aFrame = SaveShot("selected");
	// Right of the face, on the blank body only.
	struct Rgb_t
	{
		int mRed, mGreen;
	};
	// Samples 21 px right of the body centre. Red is in bits 16 to 23 of the pixel and green in
	// bits 8 to 15.
	auto Body = [&](int theL, int theX, int theY) {
		std::pair<int, int> aPoint = OnBody(theL, theX, theY, 21, 0);
		uint32_t aPixel = aFrame.At(aPoint.first, aPoint.second);
		return Rgb_t{static_cast<int>(aPixel >> 16 & 0xFF), static_cast<int>(aPixel >> 8 & 0xFF)};
	};
	Rgb_t aPlain = Body(0, 0, 0);
	Rgb_t aSelected = Body(0, 6, 0);
	Rgb_t anUpper = Body(1, 3, 5);
	EXPECT_LT(std::abs(aPlain.mRed - aPlain.mGreen), 20) << "grey tint";
	// Compares how far red exceeds green in the two tiles, so a slight colour cast in the tile
	// picture itself does not matter.
	EXPECT_GT(aSelected.mRed - aSelected.mGreen, aPlain.mRed - aPlain.mGreen + 15) << "the selected tile is red";
	// Layer 1's tint is 195 against layer 0's 175: about a ninth lighter in either renderer.
	EXPECT_GT(anUpper.mRed, aPlain.mRed + 5) << "a higher layer is lighter";
}

// Both conditions are needed, the cheat flag and the Return key, so each is first tried without
// the other.
TEST_F(MahjongListenerTest, TheCheatKeySolvesAndSolvingAgainChangesNothing)
{
	PressKey(SDLK_RETURN);
	RunUntilInputDone();
	EXPECT_FALSE(Game().IsPuzzleSolved()) << "no cheat mode";
	gCheatMode = 1;
	PressKey(SDLK_a);
	RunUntilInputDone();
	EXPECT_FALSE(Game().IsPuzzleSolved()) << "another key";
	PressKey(SDLK_RETURN);
	RunUntilInputDone();
	EXPECT_TRUE(Game().IsPuzzleSolved());
	EXPECT_EQ(Game().mRules.Count(), 0);
	Game().SolvePuzzle();
	EXPECT_TRUE(Game().IsPuzzleSolved());
	EXPECT_EQ(Pairs(), 0) << "solving is silent";
}

TEST_F(MahjongListenerTest, AGameInProgressComesBackAndDamagedSavesGiveTheFreshDeal)
{
	CSerialization aPlayed;
	Game().save(&aPlayed);
	// The constructor deals a board of its own, so equal saves below show that load replaced it.
	Mahjong aLoaded(mApp.get(), nullptr);
	ASSERT_TRUE(aLoaded.load(&aPlayed));
	CSerialization aSavedAgain;
	aLoaded.save(&aSavedAgain);
	EXPECT_EQ(aSavedAgain.GSerializationStorage, aPlayed.GSerializationStorage);
	EXPECT_EQ(aLoaded.mRules.Count(), DataGen::MAHJONG_TILES);
	EXPECT_EQ(aLoaded.mRules.Selected(), -1);

	// Kinds run from 1 to 12 with 0 for an empty place, so 13 and -1 are out of range. The last
	// entry concerns the final place, 503, which a check that stopped early would miss.
	const std::vector<Fenwix::Test::SaveDamage> DAMAGES = {
		{"Mahjong_0", "13"},
		{"Mahjong_0", "-1"},
		{"Mahjong_0", "5x"},
		{"Mahjong_0", "7", "odd number of times"}, // kind 5 once, kind 7 three times
		{"Mahjong_503", static_cast<const char*>(nullptr)},
	};
	Fenwix::Test::ExpectRefusedLoadsKeepTheFreshGame(
		StoreOf(SMALL_BOARD), DAMAGES, [&] { return new Mahjong(mApp.get(), nullptr); }, "mahjong");
}

} // namespace
