#include "minigames/Domino.h"

#include "common/CheatMode.h"
#include "common/Serialize.h"
#include "application/GameApp.h"
#include "gamesupport/MiniGameHarness.h"
#include "support/DataFolders.h"
#include "support/TempFolder.h"
#include "widgets/Widget.h"

#include "SceneBuilder.h"
#include "SceneWriter.h"
#include "DominoPlaces.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <utility>

using namespace Fenwix;
using Fenwix::Test::BoxAnswer;
using Fenwix::Test::Frame;
using Fenwix::Test::PixelNear;

namespace
{

using DominoPlaces::PlaceX;
using DominoPlaces::PlaceY;

const char* const DROP_SOUND = "Data/domino/snd/1";
const unsigned SEED = 38;
// The digit pictures' paper, inside their one-pixel border.
const uint32_t DIGIT_PAPER = 0xF6F0E2;

class DominoListenerTest : public Fenwix::Test::MiniGameFixture
{
protected:
	void SetUp() override
	{
		MiniGameFixture::SetUp();
		if (IsSkipped())
			return;
		gCheatMode = 0;
		srand(SEED);
		Host([](GameApp* theApp, MiniGameHost* theHost) { return new Domino(theApp, theHost); }, LISTENER_DOMINO);
		mHost->Open();
		DrawFrame();
	}

	Domino& Game() { return *static_cast<Domino*>(mHost->InProgress()); }

	void Click(int x, int y)
	{
		ClickAt(x, y);
		RunUntilInputDone();
		DrawFrame();
	}
	void MoveTo(int x, int y)
	{
		MoveMouseTo(x, y);
		RunUntilInputDone();
	}
	// Takes what lies at (theFromX, theFromY), carries it to (theToX, theToY) and clicks there.
	void Carry(int theFromX, int theFromY, int theToX, int theToY)
	{
		Click(theFromX, theFromY);
		MoveTo(theToX, theToY);
		Click(theToX, theToY);
	}
	void TileToPlace(int theTile, int theShadow)
	{
		const ScnObject& aTile = *Game().mTile[theTile];
		Carry(static_cast<int>(aTile.x), static_cast<int>(aTile.y), PlaceX(theShadow), PlaceY(theShadow));
	}
	int DropSounds()
	{
		int aCount = 0;
		for (const Fenwix::Test::SoundRecord& aSound : Log().mSounds)
			aCount += aSound.mFile.find(DROP_SOUND) != std::string::npos;
		return aCount;
	}
	// The scene's objects agree with the rules: tiles and places shown or hidden, positions.
	void ExpectMirrored()
	{
		for (int i = 0; i < DominoRules::kTiles; ++i)
		{
			int aTile = Game().mRules.PlaceTile(i);
			EXPECT_EQ(Game().mTileShadow[i]->bOffscreen, aTile < 0) << "place " << i;
			const DominoObject_t* aView = Game().mRules.Object(Game().mTile[i]->mID);
			EXPECT_EQ(Game().mTile[i]->bOffscreen, aView->bHidden) << "tile " << i;
			EXPECT_EQ(Game().mTile[i]->x, aView->mX) << "tile " << i;
			EXPECT_EQ(Game().mTile[i]->y, aView->mY) << "tile " << i;
		}
	}
};

TEST_F(DominoListenerTest, CarryingEachTileToItsPlaceWinsWithASoundPerPutDown)
{
	EXPECT_EQ(Game().mID, LISTENER_DOMINO);
	EXPECT_EQ(Game().mIDName, "domino");
	EXPECT_FALSE(Game().IsDiaryPuzzle());
	EXPECT_TRUE(Game().CanRestart());
	EXPECT_EQ(Game().GetInfo(), mApp->GetString("domino"));
	EXPECT_FALSE(Game().GetInfo().empty());
	EXPECT_FALSE(Game().bBroken);
	for (int t = 0; t < 8; ++t)
	{
		TileToPlace(t, t);
		ASSERT_EQ(Game().mRules.PlaceTile(t), t) << "tile " << t;
		ExpectMirrored();
	}
	EXPECT_EQ(mHost->mQuits, 0);
	SaveShot("eight_placed");
	// The ninth put-down takes the win road; the game is gone by the frame after it.
	TileToPlace(8, 8);
	EXPECT_EQ(mHost->mQuits, 1);
	EXPECT_EQ(mHost->InProgress(), nullptr);
	EXPECT_EQ(DropSounds(), 9);
	RunUntil([&] { return mHost->mDeleted == 1; }, 50, "the game's deletion at the next step");
}

TEST_F(DominoListenerTest, PutDownsRefuseAFilledPlaceAndADisagreeingEdgeAndTakeBackATileTakenOut)
{
	TileToPlace(0, 0);
	// Tile 4 into the filled place 0 goes back where it came from.
	const float aStartX = Game().mTile[4]->x;
	const float aStartY = Game().mTile[4]->y;
	TileToPlace(4, 0);
	EXPECT_EQ(Game().mRules.PlaceTile(0), 0);
	EXPECT_EQ(Game().mTile[4]->x, aStartX);
	EXPECT_EQ(Game().mTile[4]->y, aStartY);
	EXPECT_FALSE(Game().mTile[4]->bOffscreen);

	// A tile whose left edge disagrees with tile 0's right edge is refused next to it.
	int aMisfit = -1;
	for (int t = 1; t < 9 && aMisfit < 0; ++t)
		if (Game().mRules.Number(t, 0) != Game().mRules.Number(0, 2))
			aMisfit = t;
	ASSERT_GE(aMisfit, 0) << "the deal of seed " << SEED << " has no misfit";
	TileToPlace(aMisfit, 1);
	EXPECT_EQ(Game().mRules.PlaceTile(1), -1);
	// A place with no neighbour on the board accepts any tile.
	TileToPlace(aMisfit, 8);
	EXPECT_EQ(Game().mRules.PlaceTile(8), aMisfit);

	// A click on a filled place takes its tile out; dropped on the place again, it goes back in.
	Click(PlaceX(0), PlaceY(0));
	ASSERT_TRUE(Game().mRules.IsHolding());
	EXPECT_EQ(Game().mRules.HeldId(), Game().mTile[0]->mID);
	EXPECT_TRUE(Game().mTileShadow[0]->bOffscreen);
	EXPECT_EQ(Game().objects.back().get(), Game().mTile[0]) << "the tile in hand is drawn on top";
	MoveTo(PlaceX(0) + 30, PlaceY(0) + 20);
	Click(PlaceX(0) + 30, PlaceY(0) + 20);
	EXPECT_EQ(Game().mRules.PlaceTile(0), 0);

	// Taken out and put down away from every place, it stands there and is taken again from there.
	Carry(PlaceX(0), PlaceY(0), 334, 390);
	EXPECT_EQ(Game().mRules.PlaceTile(0), -1);
	EXPECT_EQ(Game().mTile[0]->x, 334);
	EXPECT_EQ(Game().mTile[0]->y, 390);
	Carry(334, 390, PlaceX(0), PlaceY(0));
	EXPECT_EQ(Game().mRules.PlaceTile(0), 0);
	ExpectMirrored();
	EXPECT_EQ(DropSounds(), 7);
	EXPECT_EQ(mHost->mQuits, 0);
}

TEST_F(DominoListenerTest, TheTileInHandStaysInsideTheBoundsByHalfItsSize)
{
	const ScnObject& aTile = *Game().mTile[2];
	const int aHalfWidth = Game().GetTileWidth(aTile.frameID) / 2;
	const int aHalfHeight = Game().GetTileHeight(aTile.frameID) / 2;
	Click(static_cast<int>(aTile.x), static_cast<int>(aTile.y));
	ASSERT_TRUE(Game().mRules.IsHolding());
	struct Point_t
	{
		int mX, mY;
		int mExpectedX, mExpectedY;
	};
	// The bounds are 120, 68, 762 and 710.
	for (const Point_t& aPoint : {Point_t{3, 3, 120 + aHalfWidth, 68 + aHalfHeight},
	                              Point_t{1000, 760, 762 - aHalfWidth, 710 - aHalfHeight}, Point_t{500, 400, 500, 400}})
	{
		MoveTo(aPoint.mX, aPoint.mY);
		EXPECT_EQ(aTile.x, aPoint.mExpectedX) << aPoint.mX;
		EXPECT_EQ(aTile.y, aPoint.mExpectedY) << aPoint.mY;
	}
}

TEST_F(DominoListenerTest, DigitsAreDrawnAtTheirEdgesOfTilesAndFilledPlaces)
{
	TileToPlace(4, 4);
	Frame aFrame = SaveShot("digits");
	struct Drawn_t
	{
		const ScnObject* mObject;
		bool isPlace;
	};
	for (const Drawn_t& aDrawn : {Drawn_t{Game().mTile[0], false}, Drawn_t{Game().mTileShadow[4], true}})
		for (int e = 0; e < DominoRules::kEdges; ++e)
		{
			int aDx = 0;
			int aDy = 0;
			DominoRules::DigitOffset(e, aDrawn.isPlace, aDx, aDy);
			int aX = static_cast<int>(aDrawn.mObject->x) + aDx;
			int aY = static_cast<int>(aDrawn.mObject->y) + aDy;
			SCOPED_TRACE("edge " + std::to_string(e) + (aDrawn.isPlace ? " of the place" : " of the tile"));
			// The digit's paper shows from 10 px up and left of its centre to 7 px down and right.
			EXPECT_TRUE(PixelNear(aFrame, aX - 9, aY - 9, DIGIT_PAPER, 8));
			EXPECT_TRUE(PixelNear(aFrame, aX + 6, aY + 6, DIGIT_PAPER, 8));
			EXPECT_FALSE(PixelNear(aFrame, aX - 12, aY - 12, DIGIT_PAPER, 24));
			EXPECT_FALSE(PixelNear(aFrame, aX + 9, aY + 9, DIGIT_PAPER, 24));
		}
}

// Tiles are told apart by their digits alone: every tile shows one face, and so does every place,
// so a tile put in any place looks there as it did off the board, its digits on the middle of its
// face either way.
TEST_F(DominoListenerTest, ATilePutInAnotherPlaceLooksThereAsItDidOffTheBoard)
{
	// The middle place has no neighbour on the board yet: it takes any tile.
	TileToPlace(2, 4);
	ASSERT_EQ(Game().mRules.PlaceTile(4), 2);
	SaveShot("tile-3-in-the-middle");
	const ScnObject& aPlace = *Game().mTileShadow[4];
	for (int t = 0; t < DominoRules::kTiles; ++t)
		EXPECT_EQ(Game().mTile[t]->frameID, Game().mTile[0]->frameID) << "tile " << t;
	for (int p = 0; p < DominoRules::kTiles; ++p)
		EXPECT_EQ(Game().mTileShadow[p]->frameID, aPlace.frameID) << "place " << p;

	// About the middle of the digits the game draws on each, the same pixels in both pictures (the
	// atlas is a JPEG: alike within a few levels) out to beyond the digits' outer edges.
	const ScnObject& aTile = *Game().mTile[2];
	auto DigitsMiddle = [](const ScnObject& theObject, bool isPlace) {
		int aLeftX = 0, aLeftY = 0, aTopX = 0, aTopY = 0, aRightX = 0, aRightY = 0, aBottomX = 0, aBottomY = 0;
		DominoRules::DigitOffset(0, isPlace, aLeftX, aLeftY);
		DominoRules::DigitOffset(1, isPlace, aTopX, aTopY);
		DominoRules::DigitOffset(2, isPlace, aRightX, aRightY);
		DominoRules::DigitOffset(3, isPlace, aBottomX, aBottomY);
		return std::make_pair(static_cast<int>(theObject.x) + (aLeftX + aRightX) / 2,
		                      static_cast<int>(theObject.y) + (aTopY + aBottomY) / 2);
	};
	const std::pair<int, int> aPlaceMiddle = DigitsMiddle(aPlace, true);
	const std::pair<int, int> aTileMiddle = DigitsMiddle(aTile, false);
	const int REACH = 45;
	int aDiffering = 0;
	for (int dy = -REACH; dy <= REACH; ++dy)
		for (int dx = -REACH; dx <= REACH; ++dx)
		{
			uint32_t aShown = static_cast<uint32_t>(
				aPlace.GetAlpha(aPlaceMiddle.first + dx, aPlaceMiddle.second + dy, Game().img.get(), &Game(), true));
			uint32_t aTiles = static_cast<uint32_t>(
				aTile.GetAlpha(aTileMiddle.first + dx, aTileMiddle.second + dy, Game().img.get(), &Game(), true));
			for (int aShift : {0, 8, 16, 24})
				if (std::abs(static_cast<int>((aShown >> aShift) & 0xFF) - static_cast<int>((aTiles >> aShift) & 0xFF)) > 16)
				{
					++aDiffering;
					break;
				}
		}
	EXPECT_EQ(aDiffering, 0) << "pixels of the face differ between the place's picture and the tile's";
}

TEST_F(DominoListenerTest, ThePanelsResetPutsTheFileBackAndKeepsTheDigits)
{
	std::vector<std::pair<float, float>> aStart;
	for (const ScnObject* aTile : Game().mTile)
		aStart.push_back({aTile->x, aTile->y});
	std::vector<int> aDigits;
	for (int i = 0; i < 36; ++i)
		aDigits.push_back(Game().mRules.Number(i / 4, i % 4));
	TileToPlace(3, 3);
	Carry(static_cast<int>(Game().mTile[5]->x), static_cast<int>(Game().mTile[5]->y), 440, 390);
	AnswerNextBox(mApp->GetString("TIP33_HEADER"), BoxAnswer::Ok);
	ASSERT_TRUE(mHost->Reset());
	DrawFrame();
	for (int t = 0; t < 9; ++t)
	{
		EXPECT_EQ(Game().mTile[t]->x, aStart[t].first) << t;
		EXPECT_EQ(Game().mTile[t]->y, aStart[t].second) << t;
		EXPECT_FALSE(Game().mTile[t]->bOffscreen) << t;
		EXPECT_TRUE(Game().mTileShadow[t]->bOffscreen) << t;
		EXPECT_EQ(Game().mTileShadow[t]->flags, 0u) << t;
		EXPECT_EQ(Game().mRules.PlaceTile(t), -1) << t;
	}
	for (int i = 0; i < 36; ++i)
		EXPECT_EQ(Game().mRules.Number(i / 4, i % 4), aDigits[i]) << i;
	// The reloaded scene's objects answer clicks.
	TileToPlace(3, 3);
	EXPECT_EQ(Game().mRules.PlaceTile(3), 3);
}

TEST_F(DominoListenerTest, ASaveWithATileTakenOutRestoresItOffItsPlaceInFileOrder)
{
	TileToPlace(0, 0);
	TileToPlace(1, 1);
	Click(PlaceX(1), PlaceY(1));
	MoveTo(PlaceX(1) + 60, PlaceY(1) + 100);
	ASSERT_TRUE(Game().mRules.IsHolding());
	CSerialization aStore;
	ASSERT_TRUE(Game().save(&aStore));

	srand(SEED + 1);
	Domino aLoaded(mApp.get(), mHost.get());
	testing::internal::CaptureStderr();
	ASSERT_TRUE(aLoaded.load(&aStore));
	EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
	EXPECT_EQ(aLoaded.mRules.PlaceTile(0), 0);
	EXPECT_EQ(aLoaded.mRules.PlaceTile(1), -1);
	EXPECT_TRUE(aLoaded.mTileShadow[1]->bOffscreen);
	EXPECT_FALSE(aLoaded.mTileShadow[0]->bOffscreen);
	EXPECT_FALSE(aLoaded.mTile[1]->bOffscreen);
	EXPECT_EQ(aLoaded.mTile[1]->x, PlaceX(1) + 60);
	EXPECT_EQ(aLoaded.mTile[1]->y, PlaceY(1) + 100);
	EXPECT_FALSE(aLoaded.mRules.IsHolding());
	for (int i = 0; i < 36; ++i)
		EXPECT_EQ(aLoaded.mRules.Number(i / 4, i % 4), Game().mRules.Number(i / 4, i % 4)) << i;
	for (size_t i = 0; i < aLoaded.objects.size(); ++i)
		EXPECT_EQ(aLoaded.objects[i]->mID, static_cast<int>(i));
}

TEST_F(DominoListenerTest, ARefusedProfileGivesTheFreshGameAndOneLine)
{
	TileToPlace(0, 0);
	CSerialization aSaved;
	Game().save(&aSaved);
	struct Refused_t
	{
		const char* mName;
		const char* mKey;
		const char* mValue;
	};
	const Refused_t CASES[] = {
		{"a digit out of range", "domino_number_5", "10"},
		{"a tile in two places", "domino_shadow_id_4", "0"},
		{"a value that does not parse", "domino_x_3", "12a"},
		{"a key missing", "domino_y_7", nullptr},
	};
	for (const Refused_t& aCase : CASES)
	{
		SCOPED_TRACE(aCase.mName);
		srand(SEED);
		Domino aGame(mApp.get(), mHost.get());
		CSerialization aStore = aSaved;
		if (aCase.mValue == nullptr)
			aStore.GSerializationStorage.erase(aCase.mKey);
		else
			aStore.Write(aCase.mKey, aCase.mValue);
		testing::internal::CaptureStderr();
		EXPECT_TRUE(aGame.load(&aStore));
		std::string anError = testing::internal::GetCapturedStderr();
		EXPECT_EQ(std::count(anError.begin(), anError.end(), '\n'), 1) << anError;
		EXPECT_NE(anError.find("domino"), std::string::npos) << anError;
		EXPECT_EQ(aGame.mRules.PlaceTile(0), -1);
		EXPECT_TRUE(aGame.mTileShadow[0]->bOffscreen);
		EXPECT_FALSE(aGame.mTile[0]->bOffscreen);
	}
}

TEST_F(DominoListenerTest, TheCheatKeyWinsAtOnceOnlyInTheCheatMode)
{
	Game().KeyChar(13);
	RunSteps(5);
	EXPECT_EQ(mHost->mQuits, 0);
	gCheatMode = 1;
	PressKey(SDLK_RETURN);
	RunUntil([&] { return mHost->mQuits == 1; }, 300, "the cheat's win");
}

} // namespace
