#include "minigames/Prism.h"
#include "common/Serialize.h"
#include "gamesupport/SaveDamage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <utility>

namespace
{

using Fenwix::CSerialization;
using Fenwix::PrismRules;

struct MirrorSpec
{
	int mX, mY, mMirror;
};

// The six mirrors of a profile, as the game saves them.
CSerialization MirrorStore(const std::vector<MirrorSpec>& theMirrors)
{
	CSerialization aStore;
	for (size_t i = 0; i < theMirrors.size(); ++i)
	{
		int anIndex = static_cast<int>(i);
		aStore.WriteI(CSerialization::IP("prism_Mirror_x", anIndex), theMirrors[i].mX);
		aStore.WriteI(CSerialization::IP("prism_Mirror_y", anIndex), theMirrors[i].mY);
		aStore.WriteI(CSerialization::IP("prism_Mirror_mirror", anIndex), theMirrors[i].mMirror);
	}
	return aStore;
}

const std::vector<MirrorSpec> kSolution = {{9, 1, 3}, {9, 9, 7}, {16, 5, 7}, {8, 5, 3}, {7, 10, 0}, {6, 9, 2}};

// Mirrors parked on the bottom row, out of every ray's way, besides the ones a test places.
std::vector<MirrorSpec> WithParked(std::vector<MirrorSpec> theMirrors)
{
	for (int aColumn = 0; theMirrors.size() < 6; ++aColumn)
		theMirrors.push_back({aColumn, 11, 0});
	return theMirrors;
}

PrismRules Loaded(const std::vector<MirrorSpec>& theMirrors)
{
	PrismRules aRules;
	EXPECT_TRUE(aRules.Load(MirrorStore(theMirrors))) << aRules.LoadError();
	return aRules;
}

int ScreenX(int theColumn)
{
	return PrismRules::CellCentreX(theColumn);
}

int ScreenY(int theRow)
{
	return PrismRules::CellCentreY(theRow);
}

std::set<int> ColoursOn(const PrismRules& theRules, int theX, int theY)
{
	std::set<int> aColours;
	for (const PrismRules::PrismCell& aCell : theRules.Cells())
		if (aCell.mX == theX && aCell.mY == theY)
			aColours.insert(aCell.mRayColor);
	return aColours;
}

TEST(PrismTest, MirrorsStopOrReflectLikeRealMirrors)
{
	const int aNormals[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
	for (int anOrientation = 0; anOrientation < 8; ++anOrientation)
		for (int aDx = -1; aDx <= 1; ++aDx)
			for (int aDy = -1; aDy <= 1; ++aDy)
			{
				if (aDx == 0 && aDy == 0)
					continue;
				SCOPED_TRACE(testing::Message() << "mirror " << anOrientation << " ray " << aDx << "," << aDy);
				int aNx = aNormals[anOrientation][0];
				int aNy = aNormals[anOrientation][1];
				int aDot = aDx * aNx + aDy * aNy;
				bool isHeadOn = aDx == -aNx && aDy == -aNy;
				int aHit = PrismRules::RayIntersectMirror(anOrientation, aDx, aDy);
				EXPECT_EQ(aHit >= 0, aDot >= 0 || isHeadOn);
				if (aHit >= 0)
					continue;
				// Reflection d - 2 (d.n / n.n) n, which is a right angle for every ray that is not stopped.
				int aNormSquared = aNx * aNx + aNy * aNy;
				int aWantDx = aDx - 2 * aDot * aNx / aNormSquared;
				int aWantDy = aDy - 2 * aDot * aNy / aNormSquared;
				int aTurn = PrismRules::GetMirrorDir(PrismRules::GetRay(aDx, aDy), anOrientation);
				ASSERT_NE(aTurn, 0);
				EXPECT_EQ(aTurn > 0 ? -aDy : aDy, aWantDx);
				EXPECT_EQ(aTurn > 0 ? aDx : -aDx, aWantDy);
			}
}

TEST(PrismTest, RaysEndAtTheEdgeOrHalfwayIntoAStoppingMirror)
{
	// Red runs left from (13, 1): without a mirror in its row it ends at the edge on a plain segment.
	PrismRules aFree = Loaded(WithParked({}));
	std::vector<PrismRules::PrismCell> aRed;
	for (const PrismRules::PrismCell& aCell : aFree.Cells())
		if (aCell.mRayColor == 1)
			aRed.push_back(aCell);
	ASSERT_EQ(aRed.size(), 14u);
	EXPECT_EQ(aRed.back().mX, 0);
	EXPECT_FALSE(aRed.back().bEnd);
	EXPECT_EQ(aRed.back().mRay, 0);

	// Facing right, a mirror at (10, 1) meets red head on; facing up it shows red its edge.
	for (int anOrientation : {2, 0})
	{
		PrismRules aStopped = Loaded(WithParked({{10, 1, anOrientation}}));
		const PrismRules::PrismCell* anEnd = nullptr;
		for (const PrismRules::PrismCell& aCell : aStopped.Cells())
			if (aCell.mRayColor == 1 && aCell.bEnd)
				anEnd = &aCell;
		ASSERT_NE(anEnd, nullptr) << anOrientation;
		EXPECT_EQ(anEnd->mX, 10);
		EXPECT_EQ(anEnd->mMx, 1);
		EXPECT_EQ(anEnd->mMy, 0);
		EXPECT_EQ(ColoursOn(aStopped, 9, 1).count(1), 0u);
	}
}

TEST(PrismTest, TheKnownSolutionLightsEveryStarAndWinsAfterTwoSeconds)
{
	PrismRules aRules = Loaded(kSolution);
	EXPECT_TRUE(aRules.IsComplete());
	for (const PrismRules::RayTarget& aTarget : aRules.Targets())
		EXPECT_TRUE(aTarget.bOk) << aTarget.mX << "," << aTarget.mY;
	// The red star is crossed by green as well and is still lit; the white one by all three.
	EXPECT_EQ(ColoursOn(aRules, 9, 8), (std::set<int>{1, 2}));
	EXPECT_EQ(ColoursOn(aRules, 8, 9), (std::set<int>{1, 2, 4}));
	// The bend at (9, 1) uses corner picture (3 + 7) mod 8.
	bool isBent = false;
	for (const PrismRules::PrismCell& aCell : aRules.Cells())
		if (aCell.mX == 9 && aCell.mY == 1)
			isBent = aCell.bCorner && aCell.mRay == 2;
	EXPECT_TRUE(isBent);

	for (int aStep = 1; aStep <= 200; ++aStep)
		ASSERT_FALSE(aRules.Update(1.0f)) << aStep;
	EXPECT_TRUE(aRules.Update(1.0f));
}

TEST(PrismTest, TheWhiteStarNeedsAllThreeColours)
{
	// The blue mirror at (8, 5) turned to face down shows blue its edge: blue stops there.
	std::vector<MirrorSpec> aBroken = kSolution;
	aBroken[3].mMirror = 4;
	PrismRules aRules = Loaded(aBroken);
	EXPECT_EQ(ColoursOn(aRules, 8, 9), (std::set<int>{1, 2}));
	EXPECT_FALSE(aRules.Targets()[3].bOk);
	EXPECT_FALSE(aRules.IsComplete());
	for (int aStep = 0; aStep < 300; ++aStep)
		ASSERT_FALSE(aRules.Update(1.0f));
}

TEST(PrismTest, TimeCompleteAddsUpAcrossInterruptions)
{
	PrismRules aRules = Loaded(kSolution);
	for (int aStep = 0; aStep < 150; ++aStep)
		ASSERT_FALSE(aRules.Update(1.0f));
	// Lift the blue mirror and put it down on its own cell twice: it faces another way, then back.
	const int aBlue = 3;
	auto aTurn = [&]() {
		aRules.Carry(aRules.MirrorAt(ScreenX(8), ScreenY(5)), ScreenX(8), ScreenY(5));
		aRules.PutDown(ScreenX(8), ScreenY(5));
	};
	for (int aTurns = 0; aTurns < 8; ++aTurns)
	{
		aTurn();
		bool isSolved = aRules.Mirrors()[aBlue].mMirror == 3;
		EXPECT_EQ(aRules.IsComplete(), isSolved) << aTurns;
		for (int aStep = 0; aStep < 100 && !isSolved; ++aStep)
			ASSERT_FALSE(aRules.Update(1.0f));
	}
	for (int aStep = 1; aStep <= 50; ++aStep)
		ASSERT_FALSE(aRules.Update(1.0f)) << aStep;
	EXPECT_TRUE(aRules.Update(1.0f));
}

TEST(PrismTest, DealsSixFreeMirrorsRepeatablyFromTheSeed)
{
	for (unsigned aSeed = 1; aSeed <= 200; ++aSeed)
	{
		srand(aSeed);
		PrismRules aFirst;
		srand(aSeed);
		PrismRules aSecond;
		ASSERT_EQ(aFirst.Mirrors().size(), 6u);
		std::set<std::pair<int, int>> aCells;
		for (size_t i = 0; i < 6; ++i)
		{
			const PrismRules::Mirror& aMirror = aFirst.Mirrors()[i];
			EXPECT_EQ(aMirror.mX, aSecond.Mirrors()[i].mX);
			EXPECT_EQ(aMirror.mY, aSecond.Mirrors()[i].mY);
			EXPECT_EQ(aMirror.mMirror, aSecond.Mirrors()[i].mMirror);
			EXPECT_TRUE(PrismRules::GetCell(aMirror.mX, aMirror.mY));
			EXPECT_FALSE(PrismRules::IsProtected(aMirror.mX, aMirror.mY));
			EXPECT_EQ(aFirst.IsTarget(aMirror.mX, aMirror.mY), nullptr);
			aCells.insert({aMirror.mX, aMirror.mY});
		}
		EXPECT_EQ(aCells.size(), 6u);
		// No mirror stands on a ray, so the straight rays are what the deal traced.
		for (const PrismRules::PrismCell& aCell : aFirst.Cells())
			ASSERT_FALSE(aCell.bCorner || aCell.bEnd) << aSeed;
	}
}

struct DropCase
{
	const char* mWhat;
	int mX, mY; // screen point of the drop
	bool isMoved;
};

TEST(PrismTest, PutDownRefusesStarsMirrorsTheCornerAndOffBoard)
{
	// The mirror carried is the one parked at (0, 11); another stands at (1, 11).
	const DropCase aCases[] = {
		{"a star", ScreenX(8), ScreenY(7), false},
		{"another mirror", ScreenX(1), ScreenY(11), false},
		{"the corner", ScreenX(16), ScreenY(4), false},
		{"right of the board", ScreenX(18), ScreenY(3), false},
		{"below the board", ScreenX(3), ScreenY(12), false},
		{"source 1's cell", ScreenX(13), ScreenY(1), true},
		{"a free cell", ScreenX(3), ScreenY(3), true},
		{"just left of the board (truncated to column 0)", PrismRules::kLeft - 10, ScreenY(3), true},
	};
	for (const DropCase& aCase : aCases)
	{
		SCOPED_TRACE(aCase.mWhat);
		PrismRules aRules = Loaded(WithParked({}));
		int aMirror = aRules.MirrorAt(ScreenX(0), ScreenY(11));
		ASSERT_EQ(aMirror, 0);
		aRules.Carry(aMirror, ScreenX(0) + 3, ScreenY(11) - 2);
		EXPECT_EQ(aRules.CarriedCentreX(100), 97);
		EXPECT_EQ(aRules.CarriedCentreY(100), 102);
		// The first put-down always changes the score from its start.
		EXPECT_TRUE(aRules.PutDown(aCase.mX, aCase.mY));
		EXPECT_EQ(aRules.Carried(), -1);
		const PrismRules::Mirror& aPut = aRules.Mirrors()[0];
		bool isMoved = aPut.mX != 0 || aPut.mY != 11;
		EXPECT_EQ(isMoved, aCase.isMoved);
		EXPECT_EQ(aPut.mMirror, 0);
	}
}

TEST(PrismTest, PutDownOnItsOwnCellTurnsClockwiseAndRetraces)
{
	PrismRules aRules = Loaded(WithParked({{10, 1, 2}, {3, 3, 7}}));
	EXPECT_EQ(aRules.MirrorAt(ScreenX(10) + 15, ScreenY(1) - 15), 0);
	EXPECT_EQ(aRules.MirrorAt(ScreenX(11), ScreenY(1)), -1);
	EXPECT_TRUE(ColoursOn(aRules, 10, 2).empty());
	aRules.Carry(0, ScreenX(10), ScreenY(1));
	aRules.PutDown(ScreenX(10), ScreenY(1));
	EXPECT_EQ(aRules.Mirrors()[0].mMirror, 3);
	// Facing down-right now, the mirror turns red down: the trace follows at once.
	EXPECT_EQ(ColoursOn(aRules, 10, 2), std::set<int>{1});
	aRules.Carry(1, ScreenX(3), ScreenY(3));
	EXPECT_FALSE(aRules.PutDown(ScreenX(3), ScreenY(3))) << "the score did not change";
	EXPECT_EQ(aRules.Mirrors()[1].mMirror, 0);
}

TEST(PrismTest, SaveAndLoadRoundTripWithTheCarriedMirrorOnItsCell)
{
	PrismRules aRules = Loaded(kSolution);
	aRules.Carry(aRules.MirrorAt(ScreenX(9), ScreenY(9)), ScreenX(9), ScreenY(9));
	CSerialization aStore;
	aRules.Save(aStore);
	EXPECT_EQ(aStore.GSerializationStorage.size(), 18u);
	EXPECT_EQ(aStore.Read("prism_Mirror_x_1"), "9");
	EXPECT_EQ(aStore.Read("prism_Mirror_mirror_5"), "2");

	srand(7);
	PrismRules aFresh;
	ASSERT_TRUE(aFresh.Load(aStore)) << aFresh.LoadError();
	EXPECT_TRUE(aFresh.IsComplete());
	EXPECT_EQ(aFresh.Carried(), -1);
	for (size_t i = 0; i < 6; ++i)
		EXPECT_EQ(aFresh.Mirrors()[i].mX, kSolution[i].mX);
}

TEST(PrismTest, DamagedMirrorsLeaveTheDealAlone)
{
	Fenwix::Test::ExpectDamagedSavesRefused(
		MirrorStore(kSolution),
		{
			{"prism_Mirror_x_0", "18"},
			{"prism_Mirror_x_0", "-1"},
			{"prism_Mirror_y_2", "12"},
			{"prism_Mirror_mirror_4", "8"},
			{"prism_Mirror_mirror_4", "x"},
			{"prism_Mirror_y_5", nullptr},
			{"prism_Mirror_y_3", "7"},  // (8, 7): the blue star
			{"prism_Mirror_x_0", "16"}, // (16, 1): the corner
			{"prism_Mirror_x_1", "8"},  // (8, 9): the white star
			{"prism_Mirror_y_1", "1"},  // (9, 1): the first mirror's cell
		},
		[] {
			srand(3);
			return PrismRules();
		},
		[](const PrismRules& theRules) {
			std::vector<std::pair<int, int>> aMirrors;
			for (const PrismRules::Mirror& aMirror : theRules.Mirrors())
				aMirrors.emplace_back(aMirror.mX, aMirror.mMirror);
			return aMirrors;
		});
}

} // namespace
