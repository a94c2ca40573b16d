/*
 * Checks how puzzle pieces are laid out, carried, fixed at home, solved and saved. The layout
 * tests call free functions directly with worked numbers. The others build a Puzzle through
 * MakePuzzle on a small generated scene and drive it by mouse and key calls, mostly through Carry.
 * Home is (80, 80) for piece_1 and (120, 120) for piece_2; both start away from it, so a piece
 * found at home was put there by the code under test.
 */
#include "diary/Puzzle.h"

#include "Game/scenes/SceneFixture.h"
#include "common/CheatMode.h"
#include "common/Serialize.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace Fenwix;

namespace
{

// A picture puzzle of two 10 by 10 pieces with their place marks, and the whole picture (40 by 40
// at (100, 100)); or, as "decode", the same pieces as word tiles under a text.
class PuzzleTest : public SceneTest::SceneFixture
{
protected:
	void WritePuzzleScene(const std::string& theName, const char* theWhole)
	{
		using SceneBytes::Record;
		std::vector<SceneBytes::Sector> aSectors = {{0, 0, 40, 40}, {40, 0, 50, 10}, {50, 0, 60, 10}};
		std::vector<SceneBytes::Type> aTypes = {
			{theWhole, 0}, {"piece_1", 1}, {"piece_2", 2}, {"piece_1_Shadow", 3}, {"piece_2_Shadow", 4}};
		// Each record gives x, y, the type number and flags. The pieces come after the picture and
		// the two place marks, so piece_1 is record 3, the index the last test uses to spoil its
		// saved x.
		std::vector<Record> aRecords = {
			{100, 100, 0, ScnObject::FLAG_EFFECT}, {80, 80, 3, ScnObject::FLAG_EFFECT},
			{120, 120, 4, ScnObject::FLAG_EFFECT}, {80, 80, 1, 0}, {120, 120, 2, 0}};
		WriteScene(theName, SceneBytes::Scr(aSectors, {0, 1, 1, 2, 2}, aTypes), SceneBytes::Dat(aRecords));
		SetAtlas(theName, {64, 16, [](int, int) { return 0xFF808080u; }});
	}

	std::unique_ptr<Puzzle> MakePuzzle(const std::string& theName, int theID)
	{
		WritePuzzleScene(theName, theName == "decode" ? "TEXT" : "FINAL");
		auto aPuzzle = std::make_unique<Puzzle>(mApp.get(), theName);
		aPuzzle->mID = theID;
		aPuzzle->mIDName = theName == "puzzle_dancing_men" ? "dancing_men" : theName;
		aPuzzle->LoadImages();
		aPuzzle->mClipRect = TRect<int>(0, 0, 400, 400);
		// Apart from each other and from home, where a click finds each alone.
		Piece(*aPuzzle, "piece_1").x = 200;
		Piece(*aPuzzle, "piece_1").y = 300;
		Piece(*aPuzzle, "piece_2").x = 300;
		Piece(*aPuzzle, "piece_2").y = 300;
		return aPuzzle;
	}

	// Looks the index up on each call, as it can change: piece_1 starts at 3 and is 0 once fixed
	// and loaded again. The name must exist in the scene.
	static ScnObject& Piece(Puzzle& thePuzzle, const char* theName)
	{
		return *thePuzzle.objects[static_cast<size_t>(thePuzzle.FindObjByNameID(theName))];
	}

	// Carries the piece from where it lies to theX, theY and lays it down there.
	static void Carry(Puzzle& thePuzzle, const char* theName, int theX, int theY)
	{
		ScnObject& aPiece = Piece(thePuzzle, theName);
		int aFromX = static_cast<int>(aPiece.x) + thePuzzle.mOffsetX;
		int aFromY = static_cast<int>(aPiece.y) + thePuzzle.mOffsetY;
		// Mouse calls take window coordinates while a piece's x and y are the page's, so the
		// offset is added. One click picks up and a second lays down, with no release between. The
		// assertion leaves only Carry, not the calling test.
		thePuzzle.MouseDown(aFromX, aFromY, 1);
		ASSERT_GE(thePuzzle.mSelectedObject, 0) << theName << " was not picked up";
		thePuzzle.MouseMove(theX + thePuzzle.mOffsetX, theY + thePuzzle.mOffsetY);
		thePuzzle.MouseDown(theX + thePuzzle.mOffsetX, theY + thePuzzle.mOffsetY, 1);
	}

	void TearDown() override
	{
		gCheatMode = 0;
		SceneFixture::TearDown();
	}
};

TEST(PuzzleLayoutTest, DropsAreClampedLeftAndUpperBoundFirst)
{
	const TRect<int> CLIP(100, 200, 300, 400);
	struct Case
	{
		const char* mWhat;
		TPoint<int> mCentre;
		TRect<int> mClip;
		TPoint<int> mExpected;
	} CASES[] = {
		{"inside stays", {200, 300}, CLIP, {200, 300}},
		{"left of the clip", {0, 300}, CLIP, {110, 300}},
		{"right of it", {999, 300}, CLIP, {390, 300}},
		{"above: half a tile less 16", {200, 0}, CLIP, {200, 200 + 10 - 16}},
		{"below: half a tile less 32 past the bottom", {200, 999}, CLIP, {200, 600 - 10 + 32}},
		{"a clip narrower than the piece: the right bound wins", {0, 300}, TRect<int>(100, 200, 10, 400), {100, 300}},
		{"a clip lower than the piece: the lower bound wins", {200, 999}, TRect<int>(100, 200, 300, 0), {200, 222}},
	};
	for (const Case& c : CASES)
	{
		// The two tens are half the piece's width and height, so the x bounds are 100 + 10 = 110
		// and 400 - 10 = 390. In the clip 10 wide they cross, 110 on the left and 110 - 10 = 100
		// on the right, and the result is 100.
		TPoint<int> aResult = ClampToClip(c.mCentre, 10, 10, c.mClip);
		EXPECT_EQ(c.mExpected.mX, aResult.mX) << c.mWhat;
		EXPECT_EQ(c.mExpected.mY, aResult.mY) << c.mWhat;
	}
}

TEST(PuzzleLayoutTest, DecodeRowsWrapPastX350WithTheHeightOfTheTilesBefore)
{
	// 16 + 100 + 16 + 100 + 16 = 248: the third tile's centre would lie at 248 + 120 = 368, past
	// 350; the row's height is the 40 of the tiles before, not its own 90.
	std::vector<TPoint<int>> aCentres = DecodeRows({{100, 30}, {100, 40}, {240, 90}, {60, 20}}, 500);
	ASSERT_EQ(4u, aCentres.size());
	EXPECT_EQ(66, aCentres[0].mX);
	EXPECT_EQ(182, aCentres[1].mX);
	EXPECT_EQ(500, aCentres[1].mY);
	EXPECT_EQ(16 + 120, aCentres[2].mX);
	EXPECT_EQ(540, aCentres[2].mY);
	// The tile that wrapped opens the new row, and the next follows it there.
	EXPECT_EQ(16 + 240 + 16 + 30, aCentres[3].mX);
	EXPECT_EQ(540, aCentres[3].mY);
}

TEST(PuzzleLayoutTest, EmptyOrNegativeRangesStillGiveANumber)
{
	// A remainder by 0 is undefined in C++, so ranges with no number in them must give 0, just as
	// range 1 does.
	for (int aRange : {0, -5, 1})
		EXPECT_EQ(0, RandomBelow(aRange)) << aRange;
}

TEST_F(PuzzleTest, APieceNineteenPixelsFromHomeStaysTwentyDoesNot)
{
	struct Case
	{
		const char* mScene;
		int mOff;
		bool mStays;
	} CASES[] = {{"puzzle_dancing_men", 19, true}, {"puzzle_dancing_men", 20, false}, {"decode", 19, true},
				 {"decode", 20, false}};
	for (const Case& c : CASES)
	{
		SCOPED_TRACE(std::string(c.mScene) + " " + std::to_string(c.mOff));
		std::unique_ptr<Puzzle> aPuzzle = MakePuzzle(c.mScene, 11);
		aPuzzle->mOffsetX = 100;
		aPuzzle->mOffsetY = 50;
		if (std::string(c.mScene) == "decode")
			aPuzzle->InitDecodeElements();
		// The mark is hidden in a fresh puzzle, so it is shown by hand; otherwise the check that
		// fixing hides it would prove nothing.
		Piece(*aPuzzle, "piece_1").mShadow->bOffscreen = false;
		// The piece is off on both axes at once: at 19 it lands on (99, 61), about 27 from home in
		// a straight line, and still stays. The limit of 20 thus holds for each axis by itself.
		Carry(*aPuzzle, "piece_1", 80 + c.mOff, 80 - c.mOff);
		EXPECT_EQ(-1, aPuzzle->mSelectedObject);
		ScnObject& aPiece = Piece(*aPuzzle, "piece_1");
		EXPECT_EQ(c.mStays, aPiece.x == 80.0f && aPiece.y == 80.0f);
		EXPECT_EQ(c.mStays, aPiece.mShadow->bOffscreen);
		if (aPuzzle->bPuzzleDecode)
			EXPECT_EQ(!c.mStays, aPiece.bPuzzleElement);
		else
			EXPECT_EQ(c.mStays, aPiece.bDark);
		EXPECT_FALSE(aPuzzle->IsPuzzleSolved());
	}
}

TEST_F(PuzzleTest, BothPiecesHomeShowOnlyThePicture)
{
	std::unique_ptr<Puzzle> aPuzzle = MakePuzzle("puzzle_dancing_men", 11);
	EXPECT_TRUE(Piece(*aPuzzle, "piece_1").mShadow->bOffscreen);
	Carry(*aPuzzle, "piece_1", 80, 80);
	// A click on a fixed piece picks nothing up; one on the empty page neither.
	aPuzzle->MouseDown(80, 80, 1);
	EXPECT_EQ(-1, aPuzzle->mSelectedObject);
	aPuzzle->MouseDown(300, 5, 1);
	EXPECT_EQ(-1, aPuzzle->mSelectedObject);
	Carry(*aPuzzle, "piece_2", 110, 125);
	EXPECT_TRUE(aPuzzle->IsPuzzleSolved());
	for (const auto& anObject : aPuzzle->objects)
		EXPECT_EQ(anObject->mObjectName != "Final", anObject->bOffscreen) << anObject->mObjectName;
}

TEST_F(PuzzleTest, EnterSolvesOnlyWithTheCheat)
{
	std::unique_ptr<Puzzle> aPuzzle = MakePuzzle("decode", 12);
	aPuzzle->InitDecodeElements();
	// 13 is the carriage return. This first press shows that the key does not solve the puzzle
	// without the cheat.
	aPuzzle->KeyChar(13);
	EXPECT_FALSE(aPuzzle->IsPuzzleSolved());
	gCheatMode = 1;
	aPuzzle->KeyChar(13);
	EXPECT_TRUE(aPuzzle->IsPuzzleSolved());
	EXPECT_EQ(80.0f, Piece(*aPuzzle, "piece_1").x);
	EXPECT_EQ(120.0f, Piece(*aPuzzle, "piece_2").y);
}

TEST_F(PuzzleTest, APageTooSmallForThePiecesStillLaysThemOut)
{
	std::unique_ptr<Puzzle> aPuzzle = MakePuzzle("puzzle_dancing_men", 11);
	aPuzzle->mClipRect = TRect<int>(0, 500, 5, 0);
	aPuzzle->InitPuzzleElements();
	// The clip is 5 wide and of no height, too small for a piece of 10 by 10. The x of 5 is half
	// the piece's width from the left edge at 0.
	EXPECT_EQ(5.0f, Piece(*aPuzzle, "piece_1").x);
	EXPECT_FALSE(Piece(*aPuzzle, "piece_1").mShadow->bOffscreen) << "a laid-out piece shows its place mark";
}

TEST_F(PuzzleTest, TwoPuzzlesInOneProfileKeepTheirOwnStates)
{
	std::unique_ptr<Puzzle> aMen = MakePuzzle("puzzle_dancing_men", 11);
	std::unique_ptr<Puzzle> aMap = MakePuzzle("raylot_map", 13);
	Carry(*aMen, "piece_1", 80, 80);
	Carry(*aMap, "piece_2", 200, 300);
	CSerialization aStore("");
	aMen->save(&aStore);
	aMap->save(&aStore);
	EXPECT_EQ("dancing_men", aStore.Read("puzzle_11_mIDName"));
	EXPECT_EQ(13, aStore.ReadI("puzzle_13_mID"));

	// The fresh puzzles start with piece_1 loose and the map's piece_2 at x 300, so the fixed
	// piece and the 200 checked below must come from the store.
	std::unique_ptr<Puzzle> aMenAgain = MakePuzzle("puzzle_dancing_men", 11);
	std::unique_ptr<Puzzle> aMapAgain = MakePuzzle("raylot_map", 13);
	ASSERT_TRUE(aMenAgain->load(&aStore));
	ASSERT_TRUE(aMapAgain->load(&aStore));
	EXPECT_TRUE(Piece(*aMenAgain, "piece_1").bDark);
	EXPECT_EQ(0, aMenAgain->FindObjByNameID("piece_1")) << "a fixed piece lies at the bottom";
	EXPECT_FALSE(Piece(*aMapAgain, "piece_1").bDark);
	EXPECT_EQ(200.0f, Piece(*aMapAgain, "piece_2").x);
	EXPECT_EQ(300.0f, Piece(*aMapAgain, "piece_2").y);
}

TEST_F(PuzzleTest, AStateOfAnotherPuzzleOrBeyondThePageIsRefused)
{
	std::unique_ptr<Puzzle> aMen = MakePuzzle("puzzle_dancing_men", 11);
	CSerialization aStore("");
	aMen->save(&aStore);
	// Both puzzles have ID 11 and so share their keys in the store; the ID name has to tell them
	// apart.
	std::unique_ptr<Puzzle> aMap = MakePuzzle("raylot_map", 11);
	aMap->mIDName = "raylot_map";
	EXPECT_FALSE(aMap->load(&aStore));

	aStore.WriteI("puzzle_11_x_3", 2000000000);
	std::unique_ptr<Puzzle> aMenAgain = MakePuzzle("puzzle_dancing_men", 11);
	// A refused load must leave the pieces alone: piece_1 is still at its start of 200.
	EXPECT_FALSE(aMenAgain->load(&aStore));
	EXPECT_EQ(200.0f, Piece(*aMenAgain, "piece_1").x);
}

} // namespace
