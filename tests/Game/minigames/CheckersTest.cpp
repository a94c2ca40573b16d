#include "minigames/Checkers.h"
#include "common/Serialize.h"
#include "gamesupport/CheckersSolution.h"
#include "gamesupport/SaveDamage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Fenwix::CheckersRules;
using Fenwix::CSerialization;

const int kSize = CheckersRules::kSize;

// Rows top to bottom: ' ' off the board, 'o' a peg, '.' an empty hole.
typedef std::vector<std::string> Picture;

const Picture kFresh = {"  ooo  ", "  ooo  ", "ooooooo", "ooo.ooo", "ooooooo", "  ooo  ", "  ooo  "};

Picture Draw(const CheckersRules& theRules)
{
	Picture aPicture(kSize, std::string(kSize, ' '));
	for (int aY = 0; aY < kSize; aY++)
		for (int anX = 0; anX < kSize; anX++)
			if (!theRules.IsHidden(anX, aY))
				aPicture[aY][anX] = theRules.IsDraught(anX, aY) ? 'o' : '.';
	return aPicture;
}

void WriteBoard(CSerialization& theStore, const std::string& theName, const Picture& thePicture)
{
	for (int aY = 0; aY < kSize; aY++)
		for (int anX = 0; anX < kSize; anX++)
			theStore.WriteB(CSerialization::IP2(theName.c_str(), anX, aY), thePicture[aY][anX] == 'o');
}

CheckersRules FromPicture(const Picture& thePicture)
{
	CSerialization aStore;
	aStore.WriteI("checkers_undo_size", 0);
	WriteBoard(aStore, "checkers", thePicture);
	CheckersRules aRules;
	EXPECT_TRUE(aRules.Load(aStore)) << aRules.LoadError();
	return aRules;
}

// The mouse over the centre of hole (X, Y).
struct Point
{
	int x;
	int y;
};

Point At(int theX, int theY)
{
	Point aPoint = {0, 0};
	CheckersRules::HoleCentre(theX, theY, &aPoint.x, &aPoint.y);
	return aPoint;
}

CheckersRules::PutDown_t Jump(CheckersRules& theRules, int theFromX, int theFromY, int theToX, int theToY)
{
	Point aFrom = At(theFromX, theFromY);
	Point aTo = At(theToX, theToY);
	EXPECT_TRUE(theRules.PickUp(aFrom.x, aFrom.y));
	return theRules.PutDown(aTo.x, aTo.y);
}

TEST(CheckersRulesTest, FreshBoardAndHoleCentres)
{
	CheckersRules aRules;
	EXPECT_EQ(Draw(aRules), kFresh);
	EXPECT_EQ(aRules.DraughtsLeft(), 32);
	EXPECT_EQ(aRules.Selected(), -1);
	EXPECT_FALSE(aRules.IsPuzzleSolved());

	const struct
	{
		int mX, mY, mCentreX, mCentreY;
	} aCases[] = {{2, 0, 123, 49}, {0, 2, 43, 128}, {3, 3, 163, 163}, {6, 4, 283, 201}, {4, 6, 203, 278}};
	for (const auto& aCase : aCases)
	{
		Point aCentre = At(aCase.mX, aCase.mY);
		EXPECT_EQ(aCentre.x, aCase.mCentreX) << aCase.mX << "," << aCase.mY;
		EXPECT_EQ(aCentre.y, aCase.mCentreY) << aCase.mX << "," << aCase.mY;
	}
}

TEST(CheckersRulesTest, APegIsHitWithinASquaredDistanceOf399RowByRow)
{
	// Hole (3, 0) is centred at (163, 49); in column 2, rows 2 and 3 are centred at y 128 and 163.
	const struct
	{
		int mX, mY, mSelected;
	} aCases[] = {
		{163, 49, 3}, {182, 55, 3}, {182, 56, -1}, {183, 49, -1},
		{123, 146, 2 * 7 + 2}, // within reach of rows 2 and 3: the first row wins
		{123, 150, 3 * 7 + 2},
		{0, 0, -1},   {-100000, 100000, -1},
	};
	for (const auto& aCase : aCases)
	{
		CheckersRules aRules;
		EXPECT_EQ(aRules.PickUp(aCase.mX, aCase.mY), aCase.mSelected >= 0) << aCase.mX << "," << aCase.mY;
		EXPECT_EQ(aRules.Selected(), aCase.mSelected) << aCase.mX << "," << aCase.mY;
		EXPECT_EQ(aRules.UndoSize(), aCase.mSelected >= 0 ? 1 : 0);
	}
}

TEST(CheckersRulesTest, TheFirstMoveCanOnlyEndInTheCentre)
{
	int aJumps = 0;
	for (int aY = 0; aY < kSize; aY++)
		for (int anX = 0; anX < kSize; anX++)
		{
			CheckersRules aRules;
			if (!aRules.IsDraught(anX, aY))
				continue;
			CheckersRules::PutDown_t aResult = Jump(aRules, anX, aY, 3, 3);
			if (aResult == CheckersRules::kJumped)
			{
				aJumps++;
				EXPECT_EQ(aRules.UndoSize(), 1);
				EXPECT_EQ(aRules.DraughtsLeft(), 31);
			}
			else
			{
				EXPECT_EQ(Draw(aRules), kFresh);
				EXPECT_EQ(aRules.UndoSize(), 0);
			}
		}
	EXPECT_EQ(aJumps, 4);
}

TEST(CheckersRulesTest, PutDownJumpsOrReturnsThePegWithoutItsUndoEntry)
{
	const Picture aBoard = {"  ...  ", "  ...  ", "..oo...", "...o...", ".......", "  ...  ", "  ...  "};
	const struct
	{
		const char* mName;
		Point mTo;
		CheckersRules::PutDown_t mResult;
		Picture mAfter;
	} aCases[] = {
		{"along the row", At(4, 2), CheckersRules::kJumped,
		 {"  ...  ", "  ...  ", "....o..", "...o...", ".......", "  ...  ", "  ...  "}},
		{"diagonal", At(4, 4), CheckersRules::kJumped,
		 {"  ...  ", "  ...  ", "...o...", ".......", "....o..", "  ...  ", "  ...  "}},
		{"over an occupied hole", At(3, 2), CheckersRules::kReturned, aBoard},
		{"over a hidden corner", At(1, 1), CheckersRules::kReturned, aBoard},
		{"outside the board", {-60, 400}, CheckersRules::kReturned, aBoard},
		{"its own hole", At(2, 2), CheckersRules::kReturned, aBoard},
		{"one place away", At(2, 3), CheckersRules::kReturned, aBoard},
		{"three places away", At(2, 5), CheckersRules::kReturned, aBoard},
		{"over an empty hole", At(2, 4), CheckersRules::kReturned, aBoard},
		{"knight's move", At(3, 4), CheckersRules::kReturned, aBoard},
	};
	for (const auto& aCase : aCases)
	{
		SCOPED_TRACE(aCase.mName);
		CheckersRules aRules = FromPicture(aBoard);
		Point aFrom = At(2, 2);
		ASSERT_TRUE(aRules.PickUp(aFrom.x, aFrom.y));
		EXPECT_EQ(aRules.UndoSize(), 1);
		EXPECT_EQ(aRules.PutDown(aCase.mTo.x, aCase.mTo.y), aCase.mResult);
		EXPECT_EQ(Draw(aRules), aCase.mAfter);
		EXPECT_EQ(aRules.Selected(), -1);
		EXPECT_EQ(aRules.UndoSize(), aCase.mResult == CheckersRules::kJumped ? 1 : 0);
		EXPECT_EQ(aRules.PutDown(aCase.mTo.x, aCase.mTo.y), CheckersRules::kNoPegInHand);
	}
}

TEST(CheckersRulesTest, AFullGameEndsWithOnePegAndThenIgnoresInput)
{
	CheckersRules aRules;
	for (const Fenwix::Test::PegJump_s& aMove : Fenwix::Test::PEG_SOLUTION)
	{
		EXPECT_FALSE(aRules.IsPuzzleSolved());
		ASSERT_EQ(Jump(aRules, aMove.mFromX, aMove.mFromY, aMove.mToX, aMove.mToY), CheckersRules::kJumped)
			<< aMove.mFromX << "," << aMove.mFromY << " to " << aMove.mToX << "," << aMove.mToY;
	}
	EXPECT_TRUE(aRules.IsPuzzleSolved());
	EXPECT_EQ(aRules.DraughtsLeft(), 1);
	EXPECT_TRUE(aRules.IsDraught(3, 3));
	EXPECT_EQ(aRules.UndoSize(), 31);
	Point aCentre = At(3, 3);
	EXPECT_FALSE(aRules.PickUp(aCentre.x, aCentre.y));
	EXPECT_EQ(aRules.DraughtsLeft(), 1);
}

TEST(CheckersRulesTest, SkipLeavesTheCentrePegAndRestartTheFreshBoard)
{
	CheckersRules aRules;
	ASSERT_EQ(Jump(aRules, 3, 1, 3, 3), CheckersRules::kJumped);
	Point aPeg = At(3, 0);
	ASSERT_TRUE(aRules.PickUp(aPeg.x, aPeg.y));
	aRules.SolvePuzzle();
	EXPECT_EQ(aRules.Selected(), -1);
	EXPECT_EQ(aRules.UndoSize(), 1);
	EXPECT_EQ(Draw(aRules), Picture({"  ...  ", "  ...  ", ".......", "...o...", ".......", "  ...  ", "  ...  "}));
	EXPECT_TRUE(aRules.IsPuzzleSolved());

	aRules.Restart();
	EXPECT_EQ(Draw(aRules), kFresh);
	EXPECT_EQ(aRules.UndoSize(), 0);
	EXPECT_FALSE(aRules.IsPuzzleSolved());
}

TEST(CheckersRulesTest, SaveWritesAPegInHandBackInItsHoleWithoutItsUndoEntry)
{
	CheckersRules aRules;
	ASSERT_EQ(Jump(aRules, 3, 1, 3, 3), CheckersRules::kJumped);
	ASSERT_EQ(Jump(aRules, 1, 2, 3, 2), CheckersRules::kJumped);
	Point aPeg = At(4, 0);
	ASSERT_TRUE(aRules.PickUp(aPeg.x, aPeg.y));
	CSerialization aStore;
	aRules.Save(aStore);
	EXPECT_EQ(aStore.GSerializationStorage.size(), 1u + 3u * 49u);
	EXPECT_EQ(aStore.Read("checkers_undo_size"), "2");
	EXPECT_EQ(aStore.Read("checkers_4_0"), "1");
	EXPECT_EQ(aStore.Read("checkers_3_3"), "1");
	EXPECT_EQ(aStore.Read("checkers_undo_0_3_3"), "0");
	EXPECT_EQ(aStore.Read("checkers_undo_1_3_3"), "1");
	EXPECT_EQ(aStore.Read("checkers_undo_1_3_1"), "0");

	CheckersRules aLoaded;
	ASSERT_TRUE(aLoaded.Load(aStore)) << aLoaded.LoadError();
	const Picture aExpected = {"  ooo  ", "  o.o  ", "o..oooo", "ooooooo", "ooooooo", "  ooo  ", "  ooo  "};
	EXPECT_EQ(Draw(aLoaded), aExpected);
	EXPECT_EQ(aLoaded.UndoSize(), 2);
	EXPECT_EQ(aLoaded.Selected(), -1);
	CSerialization aResaved;
	aLoaded.Save(aResaved);
	EXPECT_EQ(aResaved.GSerializationStorage, aStore.GSerializationStorage);
}

TEST(CheckersRulesTest, DamagedSavesLeaveTheGameAlone)
{
	CheckersRules aSaved;
	ASSERT_EQ(Jump(aSaved, 3, 1, 3, 3), CheckersRules::kJumped);
	CSerialization aGood;
	aSaved.Save(aGood);
	Fenwix::Test::ExpectDamagedSavesRefused(
		aGood,
		{
			{"checkers_undo_size", nullptr},
			{"checkers_undo_size", "-1"},
			{"checkers_undo_size", "32"},        // beyond 31 jumps
			{"checkers_undo_size", "2"},         // an undo board missing
			{"checkers_3_4", nullptr},
			{"checkers_undo_0_2_2", nullptr},
			{"checkers_3_4", "2"},
			{"checkers_3_4", "true"},
			{"checkers_0_0", "1"},               // a peg on a hidden cell
			{"checkers_undo_0_6_6", "1"},        // a peg on a hidden cell of an undo board
		},
		[] { return CheckersRules(); },
		[](const CheckersRules& theRules) { return std::make_pair(Draw(theRules), theRules.UndoSize()); });

	// No peg at all, or a peg in every one of the 33 holes.
	Picture aFull = kFresh;
	aFull[3][3] = 'o';
	const Picture aCounts[] = {Picture(kSize, std::string(kSize, '.')), aFull};
	for (const Picture& aPicture : aCounts)
	{
		CSerialization aStore;
		aStore.WriteI("checkers_undo_size", 0);
		WriteBoard(aStore, "checkers", aPicture);
		CheckersRules aRules;
		EXPECT_FALSE(aRules.Load(aStore));
		EXPECT_EQ(Draw(aRules), kFresh);
	}
}

} // namespace
