/*
 * Plays the sokoban mini-game inside a hosted application and checks what a player would notice:
 * stones moving, message boxes, sounds, saves and the moment the game quits. The fixture opens the
 * game through the host; the tests ask its rules for screen positions, click there and run steps
 * until a slide, a box or the win has come. Answers to message boxes are queued before the action
 * that raises them. Expected stones come from the data generator or from a record taken at the
 * start.
 */
#include "minigames/Sokoban.h"

#include "common/CheatMode.h"
#include "common/Corvane.h"
#include "common/Serialize.h"
#include "application/GameApp.h"
#include "gamesupport/MiniGameHarness.h"

#include "SokobanLevel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace Fenwix;
using Fenwix::Test::BoxAnswer;

namespace
{

enum
{
	LEFT,
	UP,
	RIGHT,
	DOWN
};

// The generated level's cells that hold stones, row by row.
std::vector<int> StoneCells(const std::vector<SokobanCell>& theCells)
{
	std::vector<int> aStones;
	for (size_t anIndex = 0; anIndex < theCells.size(); anIndex++)
		if (theCells[anIndex].bStone)
			aStones.push_back(static_cast<int>(anIndex));
	return aStones;
}

class SokobanGameTest : public Fenwix::Test::MiniGameFixture
{
protected:
	void SetUp() override
	{
		MiniGameFixture::SetUp();
		// A skip raised in the base SetUp() ends just that function, so it has to be tested here
		// before the host is used.
		if (IsSkipped())
			return;
		// The flag is a global that the cheat test leaves at 1, so it is cleared before a game
		// opens.
		gCheatMode = 0;
		Host([](GameApp* theApp, MiniGameHost* theHost) { return new Sokoban(theApp, theHost); }, LISTENER_SOKOBAN);
		mHost->Open();
	}

	// The cast is unchecked and the pointer comes from the host, so this may be called only while
	// a Sokoban is in progress; after a win the game goes.
	Sokoban& Game() { return *static_cast<Sokoban*>(mHost->InProgress()); }
	const SokobanRules& Rules() { return Game().mRules; }

	void Click(int x, int y)
	{
		ClickAt(x, y);
		RunUntilInputDone();
	}
	// Selects the stone at theCell and clicks its arrow theDir: the slide starts.
	void StartPush(int theCell, int theDir)
	{
		Click(Rules().CentreX(theCell), Rules().CentreY(theCell));
		ASSERT_EQ(Rules().Selected(), theCell);
		ASSERT_TRUE(Rules().IsAvailable(theDir)) << "cell " << theCell << " direction " << theDir;
		Click(Rules().ArrowX(theCell, theDir), Rules().ArrowY(theCell, theDir));
		ASSERT_TRUE(Rules().IsSliding());
	}
	void Push(int theCell, int theDir)
	{
		ASSERT_NO_FATAL_FAILURE(StartPush(theCell, theDir));
		RunUntil([&] { return !Rules().IsSliding(); }, 50, "the slide's end");
	}
	int Neighbour(int theCell, int theDir)
	{
		// Cells are numbered row by row, so a step up or down is one row's width: with a width of
		// 7, UP from cell 16 gives 9. There is no bounds check, and a step over the left or right
		// edge would land in the adjoining row.
		const int aSteps[4] = {-1, -Rules().Width(), 1, Rules().Width()};
		return theCell + aSteps[theDir];
	}
};

TEST_F(SokobanGameTest, TheLevelReadFromTheAtlasIsTheGeneratedOneAtTileRefsPlace)
{
	EXPECT_EQ(Game().mID, LISTENER_SOKOBAN);
	EXPECT_EQ(Game().mIDName, "sokoban");
	EXPECT_EQ(Game().GetInfo(), mApp->GetString("sokoban"));
	EXPECT_FALSE(Game().GetInfo().empty());
	EXPECT_FALSE(Game().IsDiaryPuzzle());
	EXPECT_TRUE(Game().CanRestart());
	EXPECT_FALSE(Game().bBroken);
	const SokobanMap_t aLevel = DataGen::SokobanLevel();
	ASSERT_EQ(Rules().Width(), aLevel.mW);
	ASSERT_EQ(Rules().Height(), aLevel.mH);
	for (size_t anIndex = 0; anIndex < aLevel.mCells.size(); anIndex++)
	{
		const SokobanCell& aCell = Rules().Cells()[anIndex];
		EXPECT_EQ(aCell.bWall, aLevel.mCells[anIndex].bWall) << anIndex;
		EXPECT_EQ(aCell.bStone, aLevel.mCells[anIndex].bStone) << anIndex;
		EXPECT_EQ(aCell.bLocation, aLevel.mCells[anIndex].bLocation) << anIndex;
	}
	std::pair<int, int> aTileRef = ObjectCentre("sokoban", "TILE_REF");
	EXPECT_EQ(Rules().Pitch(), 64);
	EXPECT_EQ(Rules().CentreX(0), aTileRef.first);
	EXPECT_EQ(Rules().CentreY(0), aTileRef.second);
}

TEST_F(SokobanGameTest, TheSearchedSolutionPlayedByClicksWins)
{
	std::vector<SokobanPush_t> aPushes;
	ASSERT_TRUE(SolveSokobanMap(DataGen::SokobanLevel(), aPushes));
	ASSERT_FALSE(aPushes.empty());
	for (size_t aPush = 0; aPush < aPushes.size(); aPush++)
	{
		if (aPush == 1)
		{
			Click(Rules().CentreX(aPushes[1].mCell), Rules().CentreY(aPushes[1].mCell));
			MoveMouseTo(Rules().ArrowX(aPushes[1].mCell, aPushes[1].mDir), Rules().ArrowY(aPushes[1].mCell, aPushes[1].mDir));
			RunUntilInputDone();
			SaveShot("selected");
		}
		// The last slide's end wins, and the game goes.
		if (aPush + 1 == aPushes.size())
		{
			// Push() would go on asking Rules() about a game that may already be gone, so the last
			// slide is just started and the host's quit count is awaited below.
			ASSERT_NO_FATAL_FAILURE(StartPush(aPushes[aPush].mCell, aPushes[aPush].mDir));
			break;
		}
		ASSERT_NO_FATAL_FAILURE(Push(aPushes[aPush].mCell, aPushes[aPush].mDir)) << "push " << aPush;
		EXPECT_EQ(Rules().Selected(), Neighbour(aPushes[aPush].mCell, aPushes[aPush].mDir));
	}
	SaveShot("last_slide");
	RunUntil([&] { return mHost->mQuits == 1; }, 300, "the win");
	EXPECT_EQ(Log().SoundCount(SOUND_SLIDE), static_cast<int>(aPushes.size()));
	EXPECT_EQ(Log().FindBox(mApp->GetString(SokobanRules::kFailedHeader)), nullptr);
}

TEST_F(SokobanGameTest, AStonePushedIntoACornerFailsAndTheLevelIsReadAfresh)
{
	// The stone at column 2, row 2 goes up against the top wall, then left into the corner.
	const int aStone = 2 + 2 * Rules().Width();
	const std::vector<int> aStart = StoneCells(Rules().Cells());
	Push(aStone, UP);
	EXPECT_EQ(mHost->mQuits, 0);
	EXPECT_EQ(Log().FindBox(mApp->GetString(SokobanRules::kFailedHeader)), nullptr);
	const std::string aHeader = mApp->GetString(SokobanRules::kFailedHeader);
	std::vector<int> aStonesUnderTheBox;
	// Records the stones while the box is up: they must still differ from the start, since the
	// level is read again after the answer.
	OnNextBox(aHeader, [&] { aStonesUnderTheBox = StoneCells(Rules().Cells()); });
	AnswerNextBox(aHeader, BoxAnswer::Ok);
	StartPush(Neighbour(aStone, UP), LEFT);
	// The box opens before the level is restored, so waiting for the box alone would stop too
	// early.
	RunUntil([&] { return Log().FindBox(aHeader) != nullptr && StoneCells(Rules().Cells()) == aStart; }, 100,
			 "the failure and the level afresh");
	EXPECT_EQ(Log().FindBox(aHeader)->mText, mApp->GetString(SokobanRules::kFailedText));
	EXPECT_NE(aStonesUnderTheBox, aStart);
	EXPECT_EQ(Rules().Selected(), -1);
	EXPECT_EQ(mHost->mQuits, 0);
	SaveShot("afresh");
}

TEST_F(SokobanGameTest, DuringASlideClicksAreIgnoredAndASaveKeepsEveryStone)
{
	const int aStone = 2 + 2 * Rules().Width();
	const int anOther = StoneCells(Rules().Cells()).back();
	StartPush(aStone, DOWN);
	Click(Rules().CentreX(anOther), Rules().CentreY(anOther));
	EXPECT_EQ(Rules().Selected(), -1);
	EXPECT_TRUE(Rules().IsSliding());
	CSerialization aStore;
	// Saved in mid-slide, when the moving stone is in no cell. The save has to enter it at its
	// destination, which is why the loaded stones are compared below with those of the finished
	// slide.
	ASSERT_TRUE(Game().save(&aStore));
	EXPECT_EQ(aStore.Read("mIDName"), "sokoban");
	EXPECT_EQ(aStore.Read("mID"), "21");
	DrawFrame();

	RunUntil([&] { return !Rules().IsSliding(); }, 50, "the slide's end");
	EXPECT_EQ(Rules().Selected(), Neighbour(aStone, DOWN));
	EXPECT_EQ(Log().SoundCount(SOUND_SLIDE), 1);
	Sokoban aLoaded(mApp.get(), mHost.get());
	ASSERT_TRUE(aLoaded.load(&aStore));
	EXPECT_EQ(StoneCells(aLoaded.mRules.Cells()), StoneCells(Rules().Cells()));
	EXPECT_EQ(aLoaded.mRules.Selected(), -1);
}

TEST_F(SokobanGameTest, ThePanelsResetEndsASlideAndRestoresTheLevel)
{
	const std::vector<int> aStart = StoneCells(Rules().Cells());
	const int aStone = 2 + 2 * Rules().Width();
	Push(aStone, DOWN);
	StartPush(Neighbour(aStone, DOWN), UP);
	// The answer has to be waiting beforehand, because the state is checked as soon as Reset()
	// returns.
	AnswerNextBox(mApp->GetString("TIP33_HEADER"), BoxAnswer::Ok);
	EXPECT_TRUE(mHost->Reset());
	EXPECT_FALSE(Rules().IsSliding());
	EXPECT_EQ(StoneCells(Rules().Cells()), aStart);
	EXPECT_EQ(Rules().Selected(), -1);
	RunSteps(30);
	EXPECT_EQ(StoneCells(Rules().Cells()), aStart);
	EXPECT_EQ(mHost->mQuits, 0);
}

TEST_F(SokobanGameTest, DamagedValuesGiveTheLevelAsReadAndOneLine)
{
	// A stone is moved before saving, so a load that accepted the values would show stones other
	// than the generated ones.
	Push(2 + 2 * Rules().Width(), DOWN);
	CSerialization aSaved;
	ASSERT_TRUE(Game().save(&aSaved));
	const int aWall = 0;
	const std::string aStoneKey = CSerialization::IP("mCells_", StoneCells(Rules().Cells()).front());
	struct Damage_t
	{
		const char* mName;
		std::function<void(CSerialization&)> mDamage;
	};
	// The wall case moves the stone from its cell to cell 0, a wall, so the number of stones stays
	// right and the wall alone is at fault. The last case clears the stone without a replacement,
	// so the count is one short.
	const Damage_t CASES[] = {
		{"no keys", [](CSerialization& theStore) { theStore.GSerializationStorage.clear(); }},
		{"another id", [](CSerialization& theStore) { theStore.WriteI("mID", 20); }},
		{"another name", [](CSerialization& theStore) { theStore.Write("mIDName", "soko"); }},
		{"a cell of 2", [](CSerialization& theStore) { theStore.Write("mCells__9", "2"); }},
		{"a stone on a wall",
		 [&](CSerialization& theStore) {
			 theStore.WriteB(aStoneKey, false);
			 theStore.WriteB(CSerialization::IP("mCells_", aWall), true);
		 }},
		{"a stone lost", [&](CSerialization& theStore) { theStore.WriteB(aStoneKey, false); }},
	};
	for (const Damage_t& aCase : CASES)
	{
		SCOPED_TRACE(aCase.mName);
		CSerialization aStore = aSaved;
		aCase.mDamage(aStore);
		Sokoban aFresh(mApp.get(), mHost.get());
		// Capturing starts after construction, so the line counted below comes from the load.
		testing::internal::CaptureStderr();
		// A refused save still gives true: the game goes on with the level as read.
		EXPECT_TRUE(aFresh.load(&aStore));
		std::string anError = testing::internal::GetCapturedStderr();
		EXPECT_EQ(StoneCells(aFresh.mRules.Cells()), StoneCells(DataGen::SokobanLevel().mCells));
		EXPECT_EQ(aFresh.mID, LISTENER_SOKOBAN);
		EXPECT_EQ(aFresh.mIDName, "sokoban");
		EXPECT_EQ(std::count(anError.begin(), anError.end(), '\n'), 1) << anError;
		EXPECT_NE(anError.find("\"sokoban\""), std::string::npos) << anError;
	}
}

TEST_F(SokobanGameTest, EnterWinsOnlyInTheCheatMode)
{
	PressKey(SDLK_RETURN);
	RunSteps(5);
	EXPECT_EQ(mHost->mQuits, 0);
	gCheatMode = 1;
	PressKey(SDLK_RETURN);
	RunUntil([&] { return mHost->mQuits == 1; }, 300, "the cheat's win");
}

} // namespace
