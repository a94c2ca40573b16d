/*
 * Plays the miner mini-game as a player would, with mouse and key events sent to a Miner in a test
 * host, and checks cells, sounds, boxes and quits. A test seeds rand, opens the host, then clicks
 * or holds on cell centres and steps until a condition is met. Cells are read straight from the
 * game's rules, by an index that runs along the rows. Later tests load a field built by hand, load
 * damaged saves into fresh games, and open the game on a scene that lacks an object.
 */
#include "minigames/Miner.h"

#include "common/CheatMode.h"
#include "common/Serialize.h"
#include "shell/GameApp.h"
#include "gamesupport/MiniGameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace Fenwix;
using Fenwix::Test::BoxAnswer;

namespace
{

const char* const UNCOVER_SOUND = "Data/miner/snd/1";
const char* const FLAG_SOUND = "Data/miner/snd/2";
const int CELLS = MinerRules::kW * MinerRules::kH;

// A saved field: the twirls, the cells still covered and the flags, nothing sinking.
CSerialization SavedField(const std::set<int>& theTwirls, const std::set<int>& theCovered, const std::set<int>& theFlags)
{
	// A load refuses a field with a key missing, so the whole set is written: two for the field
	// and four for each cell, 2 + 4 * 81 = 326. With miner_bReset false the field counts as
	// already begun, so the first click on it clears no twirls away.
	CSerialization aStore;
	aStore.WriteB("miner_bFailed", false);
	aStore.WriteB("miner_bReset", false);
	for (int anIndex = 0; anIndex < CELLS; anIndex++)
	{
		aStore.WriteB(CSerialization::IP("miner_Twirl_", anIndex), theTwirls.count(anIndex) != 0);
		aStore.WriteB(CSerialization::IP("miner_Earth_", anIndex), theCovered.count(anIndex) != 0);
		aStore.WriteB(CSerialization::IP("miner_Flag_", anIndex), theFlags.count(anIndex) != 0);
		aStore.WriteF(CSerialization::IP("miner_Sink_", anIndex), 0.0f);
	}
	return aStore;
}

// What a save keeps of a cell.
struct Kept_t
{
	bool bTwirl;
	bool bEarth;
	bool bFlag;
	// The number of twirls around the cell. SavedField writes no key for it, so a load has to work
	// it out from the twirls; comparing it here checks that.
	int mTwirls;
	bool operator==(const Kept_t& theOther) const
	{
		return bTwirl == theOther.bTwirl && bEarth == theOther.bEarth && bFlag == theOther.bFlag &&
			   mTwirls == theOther.mTwirls;
	}
};

std::vector<Kept_t> Kept(const MinerRules& theRules)
{
	std::vector<Kept_t> aCells;
	for (const MinerCell& aCell : theRules.Cells())
		aCells.push_back({aCell.bTwirl, aCell.bEarth, aCell.bFlag, aCell.mTwirls});
	return aCells;
}

class MinerGameTest : public Fenwix::Test::MiniGameFixture
{
protected:
	void SetUp() override
	{
		MiniGameFixture::SetUp();
		if (IsSkipped())
			return;
		// A global that the cheat test sets to 1, so it needs a known start in each test.
		gCheatMode = 0;
		Host([](GameApp* theApp, MiniGameHost* theHost) { return new Miner(theApp, theHost); }, LISTENER_MINER);
	}

	// The deal draws on rand, so the seed has to come before Open for a test to get the same field
	// each time.
	void Open(unsigned theSeed)
	{
		srand(theSeed);
		mHost->Open();
	}
	Miner& Game() { return *static_cast<Miner*>(mHost->InProgress()); }
	const MinerCell& Cell(int theIndex) { return Game().mRules.Cells()[theIndex]; }

	static int X(int theIndex) { return MinerRules::CentreX(theIndex % MinerRules::kW); }
	static int Y(int theIndex) { return MinerRules::CentreY(theIndex / MinerRules::kW); }
	void ClickCell(int theIndex)
	{
		ClickAt(X(theIndex), Y(theIndex));
		RunUntilInputDone();
	}
	void Press(int theIndex)
	{
		mDriver->MouseDown(Step(), X(theIndex), Y(theIndex));
		RunUntilInputDone();
	}
	void Release(int theIndex)
	{
		mDriver->MouseUp(Step(), X(theIndex), Y(theIndex));
		RunUntilInputDone();
	}
	// A released cell starts at a sinking of 1, and a cell that opens sets its neighbours sinking
	// in the same step. The field therefore does not look settled halfway through a spreading
	// area, and waiting for this right after a click works.
	bool IsSettled()
	{
		const std::vector<MinerCell>& aCells = Game().mRules.Cells();
		return std::none_of(aCells.begin(), aCells.end(), [](const MinerCell& theCell) { return theCell.fSink > 0; });
	}
	int CountCells(const std::function<bool(const MinerCell&)>& theTest)
	{
		const std::vector<MinerCell>& aCells = Game().mRules.Cells();
		return static_cast<int>(std::count_if(aCells.begin(), aCells.end(), theTest));
	}
};

TEST_F(MinerGameTest, TheFirstClickOnATwirlIsSafeShowsNoCountAndOpensAnArea)
{
	Open(3);
	EXPECT_EQ(Game().mIDName, "miner");
	EXPECT_EQ(Game().GetInfo(), mApp->GetString("miner"));
	EXPECT_FALSE(Game().IsDiaryPuzzle());
	EXPECT_TRUE(Game().HaveMenu());
	EXPECT_EQ(Game().mTwirl->cropTop + Game().mTwirl->cropBottom + Game().mTwirl->cropLeft + Game().mTwirl->cropRight, 4);
	// A twirl away from the edge.
	int aTwirl = -1;
	for (int anIndex = MinerRules::kW + 1; anIndex < CELLS && aTwirl < 0; anIndex++)
		if (Cell(anIndex).bTwirl && anIndex % MinerRules::kW != 0 && anIndex % MinerRules::kW != MinerRules::kW - 1)
			aTwirl = anIndex;
	ASSERT_GE(aTwirl, 0);
	// Counted before the click, since the click takes these twirls away. The clicked cell is in
	// the sum too: with two more around it aNearby is 3, and 17 - 3 = 14 twirls must be left.
	int aNearby = 0;
	for (int aRow = -1; aRow <= 1; aRow++)
		for (int aColumn = -1; aColumn <= 1; aColumn++)
			aNearby += Cell(aTwirl + aColumn + aRow * MinerRules::kW).bTwirl;
	ClickCell(aTwirl);
	EXPECT_EQ(SoundPlays(UNCOVER_SOUND), 1);
	RunUntil([&] { return IsSettled(); }, 500, "the area to open");
	EXPECT_FALSE(Cell(aTwirl).bEarth);
	EXPECT_FALSE(Cell(aTwirl).bTwirl);
	EXPECT_EQ(Cell(aTwirl).mTwirls, 0);
	EXPECT_FALSE(Cell(aTwirl + 1).bEarth);
	EXPECT_FALSE(Cell(aTwirl - MinerRules::kW).bEarth);
	EXPECT_FALSE(Game().mRules.IsFailed());
	EXPECT_EQ(CountCells([](const MinerCell& theCell) { return theCell.bTwirl; }), MinerRules::kTwirls - aNearby)
		<< "the twirls taken away are not placed elsewhere";
	// Still one play: the cells uncovered by spreading make no sound of their own.
	EXPECT_EQ(SoundPlays(UNCOVER_SOUND), 1);
	SaveShot("opened");
}

TEST_F(MinerGameTest, AHoldOf50StepsFlagsAndItsReleaseDoesNothing)
{
	Open(5);
	const int aCell = 40;
	// Read before the press, so the step that brings the mouse down is the first of the 50.
	int aStart = mHost->mUpdates;
	Press(aCell);
	RunUntil([&] { return Cell(aCell).bFlag; }, 100, "the flag");
	EXPECT_EQ(mHost->mUpdates - aStart, 50);
	EXPECT_EQ(SoundPlays(FLAG_SOUND), 1);
	Release(aCell);
	// A cell that had begun to sink would be gone after two steps, so five are enough to show that
	// the release started nothing.
	RunSteps(5);
	EXPECT_TRUE(Cell(aCell).bEarth);
	EXPECT_EQ(SoundPlays(UNCOVER_SOUND), 0);
	SaveShot("flagged");

	ClickCell(aCell);
	RunSteps(5);
	EXPECT_TRUE(Cell(aCell).bEarth);
	EXPECT_TRUE(Cell(aCell).bFlag);
	Press(aCell);
	RunUntil([&] { return !Cell(aCell).bFlag; }, 100, "the flag lifted");
	Release(aCell);
	EXPECT_TRUE(Cell(aCell).bEarth);
	EXPECT_EQ(SoundPlays(FLAG_SOUND), 2);

	// The held cell stays selected wherever the mouse goes; the release uncovers it.
	Press(aCell);
	MoveMouseTo(X(aCell + 2), Y(aCell + 2));
	RunUntilInputDone();
	Release(aCell + 2);
	RunUntil([&] { return !Cell(aCell).bEarth; }, 10, "the held cell uncovered");
	EXPECT_EQ(SoundPlays(UNCOVER_SOUND), 1);
}

TEST_F(MinerGameTest, ATwirlRevealsTheFieldTheBoxComesASecondLaterThenANewField)
{
	Open(7);
	// Uses up the protection of the first click, which would otherwise take the twirl away instead
	// of failing. In the corner that click clears a block of four cells, so at least 17 - 4 = 13
	// twirls are left to hit.
	ClickCell(0);
	RunUntil([&] { return IsSettled(); }, 500, "the first area");
	int aTwirl = -1;
	for (int anIndex = 0; anIndex < CELLS && aTwirl < 0; anIndex++)
		if (Cell(anIndex).bTwirl && Cell(anIndex).bEarth)
			aTwirl = anIndex;
	ASSERT_GE(aTwirl, 0);
	ClickCell(aTwirl);
	ASSERT_TRUE(Game().mRules.IsFailed());
	int aClicked = mHost->mUpdates;
	RunUntil([&] { return CountCells([](const MinerCell& theCell) { return theCell.bEarth; }) == 0; }, 100,
			 "the field revealed");
	SaveShot("revealed");

	const std::string aHeader = mApp->GetString(MinerRules::kFailedHeader);
	int aBoxAt = -1;
	int aCoveredUnderTheBox = -1;
	// The figures are taken while the box is up, because answering it leads to a new field and the
	// revealed one is gone by the time RunUntil returns. The hook and the answer have to be in
	// place before the steps run.
	OnNextBox(aHeader, [&] {
		aBoxAt = mHost->mUpdates;
		aCoveredUnderTheBox = CountCells([](const MinerCell& theCell) { return theCell.bEarth; });
	});
	AnswerNextBox(aHeader, BoxAnswer::Ok);
	RunUntil([&] { return aBoxAt >= 0 && Game().mRules.IsNew(); }, 500, "the failure and a new field");
	EXPECT_GE(aBoxAt - aClicked, 100);
	EXPECT_EQ(aCoveredUnderTheBox, 0);
	EXPECT_EQ(Log().FindBox(aHeader)->mText, mApp->GetString(MinerRules::kFailedText));
	EXPECT_FALSE(Log().FindBox(aHeader)->mText.empty());
	EXPECT_EQ(CountCells([](const MinerCell& theCell) { return theCell.bEarth && !theCell.bFlag; }), CELLS);
	EXPECT_FALSE(Game().mRules.IsFailed());
	// Unlike a win, a failure does not end the game.
	EXPECT_EQ(mHost->mQuits, 0);
}

TEST_F(MinerGameTest, TheLastSafeCellWinsASecondAfterItIsUncoveredFlagsPlayNoPart)
{
	Open(1);
	std::set<int> aTwirls;
	// Seventeen twirls at 0, 4, 8 and so on up to 16 * 4 = 64. Cell 80 lies past the last of them,
	// so it is safe, and it is the one safe cell still covered.
	for (int anIndex = 0; anIndex < MinerRules::kTwirls; anIndex++)
		aTwirls.insert(anIndex * 4);
	std::set<int> aCovered = aTwirls;
	aCovered.insert(80);
	// One right flag and one wrong one. The flag on 0 stays, the other twirls have none, and the
	// game is still won.
	CSerialization aStore = SavedField(aTwirls, aCovered, {0, 80});
	ASSERT_TRUE(Game().load(&aStore));
	ClickCell(80);
	EXPECT_TRUE(Cell(80).bEarth) << "a flagged cell ignores the click";
	Press(80);
	RunUntil([&] { return !Cell(80).bFlag; }, 100, "the flag lifted");
	Release(80);
	ClickCell(80);
	RunUntil([&] { return !Cell(80).bEarth; }, 10, "the last safe cell uncovered");
	int anUncovered = mHost->mUpdates;
	RunUntil([&] { return mHost->mQuits == 1; }, 400, "the win");
	// Counted from the step after the one it went in, the wait must exceed 1 s.
	EXPECT_EQ(mHost->mUpdates - anUncovered, 101);
}

TEST_F(MinerGameTest, ASavedFieldComesBackWithItsTwirlsFlagsAndCountsADamagedOneIsRefused)
{
	Open(8);
	ClickCell(30);
	RunUntil([&] { return IsSettled(); }, 500, "the first area");
	int aCovered = -1;
	for (int anIndex = CELLS - 1; anIndex >= 0 && aCovered < 0; anIndex--)
		if (Cell(anIndex).bEarth)
			aCovered = anIndex;
	Press(aCovered);
	RunUntil([&] { return Cell(aCovered).bFlag; }, 100, "the flag");
	Release(aCovered);
	CSerialization aStore;
	ASSERT_TRUE(Game().save(&aStore));
	Miner aLoaded(mApp.get(), mHost.get());
	ASSERT_TRUE(aLoaded.load(&aStore));
	EXPECT_TRUE(Kept(aLoaded.mRules) == Kept(Game().mRules));
	EXPECT_FALSE(aLoaded.mRules.IsNew());

	struct Damage_t
	{
		const char* mName;
		std::function<void(CSerialization&)> mDamage;
	};
	// Each case breaks one rule of a save: a key must be there, a boolean cannot be 2, a sinking
	// does not pass 1, and there are at most 17 twirls. The last case sets cells 0 to 17, which
	// makes at least 18 whatever the saved field holds.
	const Damage_t CASES[] = {
		{"a key missing", [](CSerialization& theStore) { theStore.GSerializationStorage.erase("miner_Flag__7"); }},
		{"a boolean of 2", [](CSerialization& theStore) { theStore.Write("miner_Earth__3", "2"); }},
		{"a sinking of 1.5", [](CSerialization& theStore) { theStore.Write("miner_Sink__3", "1.500"); }},
		{"18 twirls", [](CSerialization& theStore) {
			 for (int anIndex = 0; anIndex < 18; anIndex++)
				 theStore.WriteB(CSerialization::IP("miner_Twirl_", anIndex), true);
		 }},
	};
	for (const Damage_t& aCase : CASES)
	{
		SCOPED_TRACE(aCase.mName);
		CSerialization aDamaged = aStore;
		aCase.mDamage(aDamaged);
		Miner aFresh(mApp.get(), mHost.get());
		std::vector<Kept_t> aDealt = Kept(aFresh.mRules);
		testing::internal::CaptureStderr();
		// The load reports success even though the save is refused: the game keeps the field it
		// was dealt and writes one line with its name to stderr.
		EXPECT_TRUE(aFresh.load(&aDamaged));
		std::string anError = testing::internal::GetCapturedStderr();
		EXPECT_TRUE(Kept(aFresh.mRules) == aDealt);
		EXPECT_TRUE(aFresh.mRules.IsNew());
		EXPECT_EQ(std::count(anError.begin(), anError.end(), '\n'), 1) << anError;
		EXPECT_NE(anError.find("\"miner\""), std::string::npos) << anError;
	}
}

TEST_F(MinerGameTest, EnterWinsOnlyInTheCheatMode)
{
	Open(2);
	PressKey(SDLK_RETURN);
	RunSteps(5);
	EXPECT_EQ(mHost->mQuits, 0);
	gCheatMode = 1;
	PressKey(SDLK_RETURN);
	RunUntil([&] { return mHost->mQuits == 1; }, 300, "the cheat's win");
}

// The sample set but for a "miner" scene lacking "TWIRL".
class BrokenMinerTest : public Fenwix::Test::ReplacedSceneFixture
{
protected:
	DataGen::SceneBuilder Scene() override
	{
		DataGen::SceneBuilder aBuilder("miner");
		for (const char* aName : {"EARTH_1", "EARTH_2", "EARTH_3", "EARTH_4", "FLAG"})
		{
			aBuilder.AddShape(aName, 71, 71);
			aBuilder.Place(aName, 500, 400);
		}
		return aBuilder;
	}
};

TEST_F(BrokenMinerTest, ASceneLackingTheTwirlIsNamedAndTheGameEndsAtItsFirstUpdate)
{
	Host([](GameApp* theApp, MiniGameHost* theHost) { return new Miner(theApp, theHost); }, LISTENER_MINER);
	// The message is written during Open, so the capture has to start first.
	testing::internal::CaptureStderr();
	Miner* aGame = static_cast<Miner*>(mHost->Open());
	std::string anError = testing::internal::GetCapturedStderr();
	EXPECT_EQ(anError, "Scene \"miner\" has no object \"TWIRL\" for its mini-game\n");
	EXPECT_TRUE(aGame->bBroken);
	// Sent straight to the game before its first update, as that update ends it. Mouse and drawing
	// have to cope with the missing picture until then.
	aGame->MouseMove(125, 100);
	aGame->MouseDown(125, 100, 1);
	aGame->MouseUp(125, 100, 1);
	DrawFrame();
	RunUntil([&] { return mHost->mQuits == 1; }, 300, "the win road");
	EXPECT_EQ(mHost->mUpdates, 1);
}

} // namespace
