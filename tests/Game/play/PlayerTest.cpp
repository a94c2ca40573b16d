/*
 * Checks a Player's clock, tips, games in progress and saved profile by setting its open fields
 * and reading them back, with null for both constructor arguments. Games in progress are heap
 * fakes that the player owns; each sets a flag when deleted, which shows whether erasing was
 * immediate or put off. The saving tests pass the values through a CSerialization store of keys
 * and texts. The cheat mode is a global that saving and loading carry along, so the fixture clears
 * it around each test.
 */
#include "play/Player.h"

#include "common/CheatMode.h"
#include "common/Serialize.h"

#include "gamesupport/SaveDamage.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Fenwix;

namespace
{

// A game in progress that records its deletion and can erase itself from inside a handler.
class FakeGame : public CEventListener
{
public:
	// theDeleted is written in the destructor, so the flag must outlive the object. The fixture's
	// mPlayer outlives a test's locals: a fake that points at a local flag has to be deleted
	// before the test body ends.
	FakeGame(int theID, const std::string& theName, bool* theDeleted, bool isSolved = false, bool isDiary = true)
		: CEventListener(theID), mDeleted(theDeleted), bSolved(isSolved), bDiary(isDiary)
	{
		mIDName = theName;
	}
	~FakeGame() override { *mDeleted = true; }

	// Needs mPlayer set first. It calls ErasePuzzle on the very object whose handler is running,
	// the case that forbids deleting at once.
	void MouseDown(int x, int y, int theClickCount) override
	{
		mPlayer->ErasePuzzle(mID);
		mClicksAfterErase++; // the object must still be alive here
	}
	bool IsPuzzleSolved() override { return bSolved; }
	bool IsDiaryPuzzle() override { return bDiary; }

	Player* mPlayer = nullptr;
	int mClicksAfterErase = 0;

private:
	bool* mDeleted;
	bool bSolved;
	bool bDiary;
};

class PlayerTest : public ::testing::Test
{
protected:
	void SetUp() override { gCheatMode = 0; }
	void TearDown() override { gCheatMode = 0; }

	Player mPlayer{nullptr, nullptr};
};

TEST_F(PlayerTest, StartsWithAFullMeterAndFortyFiveMinutes)
{
	EXPECT_EQ(mPlayer.mID, LISTENER_PLAYER);
	EXPECT_EQ(mPlayer.mMaxTime, 45);
	// The limit is kept in minutes and the clock in seconds: 45 * 60 = 2700.
	EXPECT_FLOAT_EQ(mPlayer.mTime, 2700.0f);
	EXPECT_FLOAT_EQ(mPlayer.mCurrentTime, 2700.0f);
	EXPECT_FLOAT_EQ(mPlayer.fHint, 1.0f);
	EXPECT_EQ(mPlayer.mActiveChapterID, 0);
	EXPECT_EQ(mPlayer.mActiveEpisodeID, 0);
	// -1 is a valid value and loads again; the damage cases below show -2 refused.
	EXPECT_EQ(mPlayer.mChaptersUnlocked, -1);
	EXPECT_FALSE(mPlayer.bRelaxedMode);
	EXPECT_TRUE(mPlayer.bSelectGameMode);
	EXPECT_EQ(mPlayer.mActiveEventListener, nullptr);
	for (int aValue : mPlayer.mDifficulty)
		EXPECT_EQ(aValue, 0);
}

TEST_F(PlayerTest, ClockStrings)
{
	const struct
	{
		// Fractions are cut, not rounded: 59.9 gives 00:59 and 119.99 gives 01:59. Minutes are
		// padded to two digits but may grow to three, as 6000 / 60 = 100 shows.
		float mSeconds;
		const char* mText;
	} aCases[] = {
		{2700.0f, "45:00"}, {70.0f, "01:10"}, {59.9f, "00:59"}, {0.0f, "00:00"},
		{150.0f, "02:30"},  {119.99f, "01:59"}, {5999.0f, "99:59"}, {6000.0f, "100:00"},
	};
	for (const auto& aCase : aCases)
	{
		mPlayer.mCurrentTime = aCase.mSeconds;
		EXPECT_EQ(mPlayer.GetTimeString(), aCase.mText) << aCase.mSeconds;
	}
	mPlayer.mCurrentTime = 70.0f;
	EXPECT_EQ(mPlayer.GetMinutes(), "01");
	EXPECT_EQ(mPlayer.GetSeconds(), "10");

	// SetTime takes minutes and resets the running clock too: the string was 01:10 and now reads
	// 02:00.
	mPlayer.SetTime(2);
	EXPECT_EQ(mPlayer.mMaxTime, 2);
	EXPECT_FLOAT_EQ(mPlayer.mTime, 120.0f);
	EXPECT_EQ(mPlayer.GetTimeString(), "02:00");
}

TEST_F(PlayerTest, OneTipPendingAtATimeAndEachOnlyOnce)
{
	EXPECT_TRUE(mPlayer.Tip("TIP_PLAY", 470, 650, 2.0f));
	EXPECT_FLOAT_EQ(mPlayer.fTipTimeout, 2.0f);
	EXPECT_EQ(mPlayer.mTip, "TIP_PLAY");
	EXPECT_EQ(mPlayer.mTipX, 470);
	// A refused tip is not listed as shown, so it can still be given later, as TIP_CLUES is below.
	EXPECT_FALSE(mPlayer.Tip("TIP_CLUES", 1, 2, 0.1f)) << "a tip is pending";
	EXPECT_FALSE(mPlayer.TipShown("TIP_CLUES"));

	// Ends the wait by hand; with no tip pending, the next refusal can only come from the list of
	// shown tips.
	mPlayer.fTipTimeout = 0.0f;
	EXPECT_FALSE(mPlayer.Tip("TIP_PLAY", 1, 2, 0.1f)) << "shown before";
	EXPECT_TRUE(mPlayer.Tip("TIP_CLUES", 872, 311, 0.1f));

	// Marking a new name as shown clears the timeout of whichever tip is pending, here the 0.1 of
	// TIP_CLUES.
	mPlayer.SetTipShown("TIP_HINT");
	EXPECT_FLOAT_EQ(mPlayer.fTipTimeout, 0.0f) << "the pending tip is dropped";
	mPlayer.fTipTimeout = 1.0f;
	mPlayer.SetTipShown("TIP_HINT");
	EXPECT_FLOAT_EQ(mPlayer.fTipTimeout, 1.0f) << "already listed: nothing changes";
	EXPECT_EQ(mPlayer.mTipsShown, (std::vector<std::string>{"TIP_PLAY", "TIP_CLUES", "TIP_HINT"}));

	mPlayer.fTipTimeout = 0.0f;
	// Taking a name off the list lets that tip be given again; a name that is not listed is passed
	// over.
	mPlayer.EraseTip("TIP_PLAY");
	mPlayer.EraseTip("TIP_UNKNOWN");
	EXPECT_TRUE(mPlayer.Tip("TIP_PLAY", 0, 0, 1.0f));
}

TEST_F(PlayerTest, AGameErasingItselfLivesUntilTheNextUpdate)
{
	bool isDeleted = false;
	FakeGame* aGame = new FakeGame(LISTENER_SUDOKU, "sudoku", &isDeleted);
	aGame->mPlayer = &mPlayer;
	// The player owns the game from here on, so the test never deletes it.
	mPlayer.mPuzzlesInProgress.push_back(aGame);

	aGame->MouseDown(0, 0, 1);
	EXPECT_EQ(aGame->mClicksAfterErase, 1);
	EXPECT_FALSE(isDeleted);
	// Erased means gone from lookups at once, while the object itself waits in mPuzzlesToErase.
	EXPECT_EQ(mPlayer.FindPuzzle(LISTENER_SUDOKU), nullptr);
	EXPECT_TRUE(mPlayer.mPuzzlesInProgress.empty());

	mPlayer.Update(1.0f);
	EXPECT_TRUE(isDeleted);
	EXPECT_TRUE(mPlayer.mPuzzlesToErase.empty());
}

TEST_F(PlayerTest, LookupsAndErasingTakeTheFirstMatch)
{
	bool aDeleted[4] = {};
	// Two games share id and name to show which one is taken. The first is solved, the second is
	// unsolved but no diary puzzle, and the third is solved.
	mPlayer.mPuzzlesInProgress = {new FakeGame(16, "mahjong", &aDeleted[0], true),
	                              new FakeGame(16, "mahjong", &aDeleted[1], false, false),
	                              new FakeGame(9, "checkers", &aDeleted[2], true)};
	CEventListener* aFirst = mPlayer.mPuzzlesInProgress[0];
	CEventListener* aSecond = mPlayer.mPuzzlesInProgress[1];
	EXPECT_EQ(mPlayer.FindPuzzle(16), aFirst);
	EXPECT_EQ(mPlayer.FindPuzzle("mahjong"), aFirst);
	EXPECT_EQ(mPlayer.FindPuzzle("Mahjong"), nullptr) << "names compare exactly";
	// Only unsolved games count, so the second one alone makes this true.
	EXPECT_TRUE(mPlayer.PuzzlesInProgress());
	EXPECT_FALSE(mPlayer.DiaryPuzzlesInProgress()) << "the unsolved one is no diary puzzle";

	// Removes a single match: the other game with id 16 stays and is found next. After "checkers"
	// goes too and 99 matches nothing, one game is left and two wait.
	mPlayer.ErasePuzzle(16);
	EXPECT_EQ(mPlayer.FindPuzzle(16), aSecond);
	mPlayer.ErasePuzzle("checkers");
	mPlayer.ErasePuzzle(99);
	EXPECT_EQ(mPlayer.mPuzzlesInProgress.size(), 1u);
	EXPECT_EQ(mPlayer.mPuzzlesToErase.size(), 2u);

	// Empties only the list in progress; the two games already waiting stay until the next Update.
	mPlayer.ErasePuzzles();
	EXPECT_TRUE(aDeleted[1]) << "ErasePuzzles deletes at once";
	EXPECT_FALSE(aDeleted[0]);
	EXPECT_FALSE(mPlayer.PuzzlesInProgress());

	{
		// The inner scope destroys this player without an Update, while its game is still waiting
		// for deletion.
		Player aPlayer(nullptr, nullptr);
		aPlayer.mPuzzlesInProgress.push_back(new FakeGame(10, "sudoku", &aDeleted[3]));
		aPlayer.ErasePuzzle(10);
	}
	EXPECT_TRUE(aDeleted[3]) << "the player deletes what waits for deletion too";
	mPlayer.Update(1.0f);
	EXPECT_TRUE(aDeleted[0] && aDeleted[2]);
}

TEST_F(PlayerTest, SavesTheConstructorValues)
{
	CSerialization aStore;
	mPlayer.save(&aStore);
	// The 19 keys below other than the difficulties, plus mDifficulty_0 to mDifficulty_28, make 19
	// + 29 = 48.
	EXPECT_EQ(aStore.GSerializationStorage.size(), 48u);
	const std::pair<const char*, const char*> anExpected[] = {
		{"PlayerSaved", "1"},      {"fGlobalTime", "0.000"},   {"mTime", "2700.000"},     {"mMaxTime", "45"},
		{"mActiveEpisodeID", "0"}, {"mActiveChapterID", "0"},  {"mChaptersUnlocked", "-1"}, {"fHint", "1"},
		{"mKeys", "0"},            {"mLevelID", "0"},          {"bRelaxedMode", "0"},     {"bSelectGameMode", "1"},
		{"QAZMER", "0"},           {"mDifficulty_0", "0"},     {"mDifficulty_28", "0"},   {"mTipsShownSize", "0"},
		{"fTipTimeout", "0.000"},  {"mTip", ""},               {"mTipX", "0"},            {"mTipY", "0"},
		{"mPuzzlesInProgress.size", "0"},
	};
	for (const auto& aKey : anExpected)
	{
		// Presence is asserted first, so a missing key is reported as missing and not as a wrong
		// text.
		ASSERT_EQ(aStore.GSerializationStorage.count(aKey.first), 1u) << aKey.first;
		EXPECT_EQ(aStore.Read(aKey.first), aKey.second) << aKey.first;
	}
	// With no active listener the id key is left out altogether.
	EXPECT_EQ(aStore.GSerializationStorage.count("mActiveEventListener->mID"), 0u);
}

TEST_F(PlayerTest, RoundTrip)
{
	// mTime and mCurrentTime differ on purpose, to show that the saved mTime sets both after
	// loading.
	mPlayer.mTime = 1234.5f;
	mPlayer.mCurrentTime = 1300.0f;
	mPlayer.mMaxTime = 30;
	mPlayer.fHint = 0.99f;
	mPlayer.mActiveChapterID = 3;
	mPlayer.mActiveEpisodeID = 7;
	mPlayer.mChaptersUnlocked = 4;
	mPlayer.bRelaxedMode = true;
	mPlayer.bSelectGameMode = false;
	// The last element, with a negative value, covers the end of the array and the sign.
	mPlayer.mDifficulty[28] = -5;
	mPlayer.mTipsShown = {"TIP_PLAY", "TIP_HINT"};
	mPlayer.fTipTimeout = 0.1f;
	mPlayer.mTip = "TIP_HINT";
	mPlayer.mTipX = 911;
	mPlayer.mTipY = 525;
	mPlayer.fGlobalTime = 99.0f;
	gCheatMode = 1;
	CSerialization aStore;
	mPlayer.save(&aStore);

	// Cleared between save and load, so the 1 expected at the end can only come from the store.
	gCheatMode = 0;
	Player aLoaded(nullptr, nullptr);
	std::string anError;
	ASSERT_TRUE(aLoaded.Load(aStore, &anError)) << anError;
	EXPECT_FLOAT_EQ(aLoaded.mTime, 1234.5f);
	EXPECT_FLOAT_EQ(aLoaded.mCurrentTime, 1234.5f) << "the clock starts at the real time";
	EXPECT_EQ(aLoaded.mMaxTime, 30);
	EXPECT_FLOAT_EQ(aLoaded.fHint, 0.0f) << "a meter short of full comes back empty";
	EXPECT_EQ(aLoaded.mActiveChapterID, 3);
	EXPECT_EQ(aLoaded.mActiveEpisodeID, 7);
	EXPECT_EQ(aLoaded.mChaptersUnlocked, 4);
	EXPECT_TRUE(aLoaded.bRelaxedMode);
	EXPECT_FALSE(aLoaded.bSelectGameMode);
	EXPECT_EQ(aLoaded.mDifficulty[28], -5);
	EXPECT_EQ(aLoaded.mTipsShown, mPlayer.mTipsShown);
	EXPECT_FLOAT_EQ(aLoaded.fTipTimeout, 0.1f);
	EXPECT_EQ(aLoaded.mTip, "TIP_HINT");
	EXPECT_EQ(aLoaded.mTipX, 911);
	EXPECT_EQ(aLoaded.mTipY, 525);
	EXPECT_FLOAT_EQ(aLoaded.fGlobalTime, 0.0f) << "play time is not read back";
	EXPECT_EQ(gCheatMode, 1);
}

TEST_F(PlayerTest, ATipCountOfZeroIgnoresStrayEntries)
{
	CSerialization aStore;
	mPlayer.save(&aStore);
	// The count stays 0 while an entry for index 0 exists: the count decides how many entries are
	// read.
	aStore.Write("mTipsShown_0", "TIP_PLAY");
	Player aLoaded(nullptr, nullptr);
	// A tip held before the load must go, as loading replaces the list and does not add to it.
	aLoaded.mTipsShown.push_back("OLD");
	ASSERT_TRUE(aLoaded.load(&aStore));
	EXPECT_TRUE(aLoaded.mTipsShown.empty());
}

// A player whose values differ from any saved ones; made in place, as a player is not copied.
struct KeptPlayer : Player
{
	KeptPlayer() : Player(nullptr, nullptr)
	{
		// The saved profile holds 2700, -1 and the tips A and B, so even one value taken over from
		// a refused load would show.
		mTime = 5.0f;
		mChaptersUnlocked = 2;
		mTipsShown = {"KEEP"};
	}
};

// Each case spoils one value of a whole profile; the load must refuse it and change nothing.
TEST_F(PlayerTest, LoadChecksRefuseAndChangeNothing)
{
	// Two tips make a count of 3 wrong by one missing entry.
	mPlayer.mTipsShown = {"A", "B"};
	CSerialization aWhole;
	mPlayer.save(&aWhole);
	Fenwix::Test::ExpectDamagedSavesRefused(
		aWhole,
		{
			{"PlayerSaved", nullptr},
			{"PlayerSaved", "0"},
			{"mTime", "-1.000"},
			{"mTime", "nan"},
			{"mTime", "1e30"},
			{"mMaxTime", "-45"},
			{"mMaxTime", "45.5"},
			{"fHint", "2"},
			{"mActiveChapterID", "6"},
			{"mActiveEpisodeID", "-2"},
			{"mChaptersUnlocked", "-2"},
			{"bRelaxedMode", "yes"},
			{"QAZMER", "2"},
			{"mDifficulty_28", nullptr},
			{"mKeys", "99999999999"},
			{"mTipsShownSize", "-1"},
			{"mTipsShownSize", "2000000000"},
			{"mTipsShownSize", "3"}, // only two entries are present
			{"fTipTimeout", "-0.5"},
			{"mTip", nullptr},
			{"mTipX", "1.5"},
			{"mPuzzlesInProgress.size", "-1"},
			{"mPuzzlesInProgress.size", "1"}, // no id for entry 0
		},
		[] { return KeptPlayer(); },
		[](const Player& thePlayer) {
			// The state compared around a refused load. The cheat mode is part of it, because a
			// load changes that global as well as the player.
			return std::make_tuple(thePlayer.mTime, thePlayer.mChaptersUnlocked, thePlayer.mTipsShown, gCheatMode);
		});
}

} // namespace
