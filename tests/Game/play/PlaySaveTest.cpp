// Saved play: the active screen and every key of the investigation screen through a profile's
// store, and the checks a loaded store must pass.
#include "FakeSceneGame.h"
#include "PlayFixture.h"

#include "common/Serialize.h"
#include "scenes/Intro.h"
#include "gamesupport/SaveDamage.h"

#include <gtest/gtest.h>

using namespace Fenwix;
using namespace Fenwix::Test;
using namespace PlayTest;

namespace
{

class PlaySaveTest : public PlayFixture
{
protected:
	void SetUp() override
	{
		PlayFixture::SetUp();
		if (IsSkipped())
			return;
		AddScene(MakeScene("Cabinet", Fillers(8)));
	}

	// A player loaded from theStore with the harness as its host.
	std::unique_ptr<Player> Loaded(const CSerialization& theStore, bool* isLoaded, std::string* theWhy = nullptr)
	{
		std::unique_ptr<Player> aPlayer(new Player(mApp.get()));
		aPlayer->mHost = mHarness.get();
		*isLoaded = aPlayer->Load(theStore, theWhy);
		return aPlayer;
	}

	// The Cabinet with its eight fillers to find, five found, one of the others hinted, and a
	// decoration's state changed.
	CSerialization SaveThreeOfEightLeft()
	{
		ThePlayer().mActiveChapterID = 0;
		ThePlayer().mActiveEpisodeID = 1;
		StartScreen({"Cabinet"});
		SetItems({"Apple", "Basket", "Candle", "Dagger", "Envelope", "Feather", "Glove", "Helmet"});
		for (int i = 0; i < 5; i++)
			Click(80 + 60 * i, 80);
		RunUntil([&] { return ThePlayer().mScreenSelect->ActiveEntry()->mClues == 3; }, 300, "five items to go");
		Object(0, "Glove").bHint = true;
		Object(0, "Helmet").flags |= 0x80;
		CSerialization aStore;
		ThePlayer().save(&aStore);
		return aStore;
	}
};

TEST_F(PlaySaveTest, AScreenWithThreeOfEightLeftComesBackAsItWas)
{
	CSerialization aStore = SaveThreeOfEightLeft();
	EXPECT_EQ(aStore.Read("mActiveEventListener->mID"), "4");
	EXPECT_EQ(aStore.Read("mScreens.size"), "1");
	EXPECT_EQ(aStore.Read("mScreens.mName_0"), "Cabinet");
	EXPECT_EQ(aStore.Read("mScreens.mInitialClues_0"), "3");
	EXPECT_EQ(aStore.Read("mScreens.mCluesCount_0"), "8");
	EXPECT_EQ(aStore.Read("mScreens.mCluesPickedup_0_0"), "1");
	EXPECT_EQ(aStore.Read("mScreens.mCluesHint_0_6"), "1");
	EXPECT_EQ(aStore.Read("mScreens.mObjectOffscreen_0_0"), "1");

	bool isLoaded = false;
	std::string aWhy;
	std::unique_ptr<Player> aPlayer = Loaded(aStore, &isLoaded, &aWhy);
	ASSERT_TRUE(isLoaded) << aWhy;
	ASSERT_NE(aPlayer->mScreenSelect, nullptr);
	EXPECT_EQ(aPlayer->mActiveEventListener, aPlayer->mScreenSelect);
	EXPECT_EQ(aPlayer->mActiveEpisodeID, 1);
	ScreenSelect& aScreen = *aPlayer->mScreenSelect;
	ASSERT_NE(aScreen.ActiveEntry(), nullptr);
	EXPECT_EQ(aScreen.ActiveEntry()->mClues, 3);
	ScnFile& aFile = *aScreen.ActiveEntry()->mFile;
	EXPECT_EQ(aFile.mItems, SceneFile(0).mItems);
	for (size_t i = 0; i < aFile.objects.size(); i++)
	{
		const ScnObject& aSaved = *SceneFile(0).objects[i];
		const ScnObject& aRead = *aFile.objects[i];
		EXPECT_EQ(aRead.bOffscreen, aSaved.bOffscreen) << i;
		EXPECT_EQ(aRead.flags, aSaved.flags) << i;
		EXPECT_EQ(aRead.bPickedup, aSaved.bPickedup) << i;
		EXPECT_EQ(aRead.bHint, aSaved.bHint) << i;
	}
	CSerialization aSecond;
	aPlayer->save(&aSecond);
	EXPECT_EQ(aSecond.Read("mScreens.mInitialClues_0"), "3");
	// Everything else comes back the same, but the play time, which is not read.
	aSecond.GSerializationStorage.erase("fGlobalTime");
	aStore.GSerializationStorage.erase("fGlobalTime");
	EXPECT_EQ(aSecond.GSerializationStorage, aStore.GSerializationStorage);
}

// A damaged store changes nothing: every name, size and index is checked before the screen is
// taken. An item index no scene file can have (one of 32767 objects or more) is damage; one the
// scene lacks is not (a later data set may have fewer objects).
TEST_F(PlaySaveTest, AStoreThatFailsACheckLoadsNothing)
{
	const CSerialization aWhole = SaveThreeOfEightLeft();
	const SaveDamage EDITS[] = {
		{"mActiveEventListener->mID", "5"},
		{"mScreens.size", "33"},
		{"mScreens.size", "2"},
		{"mActiveScreenID", "1"},
		{"mScreens.mName_0", "Attic"},
		{"mScreens.mChildName_0", "../Cabinet"},
		{"mScreens.mInitialClues_0", "-1"},
		{"mScreens.mPuzzleLevel_0", "29"},
		{"mScreens.mCluesCount_0", "9"},
		{"mScreens.mClues_0_2", "-1"},
		{"mScreens.mClues_0_2", "32767"},
		{"mScreens.mCluesPickedup_0_2", "yes"},
		{"mScreens.mObjectOffscreen_0_3", nullptr},
		{"mScreens.mObjectFlags_0_3", nullptr},
		{"mScreens.mObjectFlags_0_1", "4096"},
		{"mScreens.mSubEventListener_0", "3"},
		{"fClickTimeout", "-1"},
	};
	for (const SaveDamage& anEdit : EDITS)
	{
		bool isLoaded = true;
		std::string aWhy;
		std::unique_ptr<Player> aPlayer = Loaded(anEdit.Applied(aWhole), &isLoaded, &aWhy);
		EXPECT_FALSE(isLoaded) << anEdit.Describe();
		EXPECT_FALSE(aWhy.empty()) << anEdit.Describe();
		EXPECT_EQ(aPlayer->mScreenSelect, nullptr) << anEdit.Describe();
		EXPECT_EQ(aPlayer->mActiveEpisodeID, 0) << anEdit.Describe() << ": the player's values stay too";
	}
}

// Play resumes an episode at its screen; a store with neither screen nor cut-scene starts the
// chapter instead of showing nothing.
TEST_F(PlaySaveTest, AnEpisodeWithoutItsScreenStartsAgainFromTheChapter)
{
	CSerialization aWhole = SaveThreeOfEightLeft();
	aWhole.GSerializationStorage.erase("mActiveEventListener->mID");
	const struct
	{
		int mEpisode;
		int mLoaded;
	} CASES[] = {{3, 0}, {0, 0}, {-1, -1}};
	for (const auto& aCase : CASES)
	{
		aWhole.WriteI("mActiveEpisodeID", aCase.mEpisode);
		bool isLoaded = false;
		std::unique_ptr<Player> aPlayer = Loaded(aWhole, &isLoaded);
		ASSERT_TRUE(isLoaded);
		EXPECT_EQ(aPlayer->mScreenSelect, nullptr);
		EXPECT_EQ(aPlayer->mActiveEpisodeID, aCase.mLoaded) << aCase.mEpisode;
	}
}

// Saved during a cut-scene, the next episode starts at once; the screen that waits through the
// cut-scene of chapter 4 comes back with it, so that the episode after it goes on there.
TEST_F(PlaySaveTest, ACutSceneSavedIsSkippedAndTheScreenItKeepsComesBack)
{
	CSerialization aStore = SaveThreeOfEightLeft();
	Player& aPlayer = ThePlayer();
	aPlayer.mActiveChapterID = 4;
	aPlayer.mActiveEpisodeID = 2;
	aPlayer.mIntro = new Intro(mApp.get(), 0, false);
	aPlayer.mActiveEventListener = aPlayer.mIntro;
	aStore = CSerialization();
	aPlayer.save(&aStore);
	EXPECT_EQ(aStore.Read("mActiveEventListener->mID"), "8");
	EXPECT_EQ(aStore.Read("mScreens.size"), "1");

	mHarness.reset();
	mHarness.reset(new PlayHarness(mApp.get()));
	ASSERT_TRUE(ThePlayer().Load(aStore, nullptr));
	ASSERT_NE(ThePlayer().mIntro, nullptr);
	ASSERT_NE(ThePlayer().mScreenSelect, nullptr);
	EXPECT_EQ(ThePlayer().mActiveEventListener, nullptr);
	RunSteps(2);
	EXPECT_EQ(ThePlayer().mIntro, nullptr);
	EXPECT_EQ(ThePlayer().mActiveEpisodeID, 3);
	ASSERT_NE(ThePlayer().mScreenSelect, nullptr);
	EXPECT_EQ(ThePlayer().mActiveEventListener, ThePlayer().mScreenSelect);
	ASSERT_EQ(ThePlayer().mScreenSelect->mScreens.size(), 1u);
	EXPECT_EQ(ThePlayer().mScreenSelect->mScreens[0].mPuzzleLevel, LISTENER_PRISM);
}

// Two games in progress, one running in the scene and one left for later, come back in their
// order with their own state, the scene's running again; an id the program has no game for is
// skipped, a game whose own keys fail its checks starts fresh, and an oversized list is refused.
TEST_F(PlaySaveTest, GamesInProgressComeBackWithTheirStateAndTheirScene)
{
	FakeGameRows aRows({LISTENER_HANOI_TOWERS, LISTENER_SIMON});
	ThePlayer().mActiveChapterID = 0;
	ThePlayer().mActiveEpisodeID = 1;
	ScreenSelect& aScreen = StartScreen({"Cabinet"});
	SetItems({"Apple"});
	ScnFileInfo_s& anEntry = aScreen.mScreens[0];
	const int CLICKS[] = {3, 5};
	const int IDS[] = {LISTENER_SIMON, LISTENER_HANOI_TOWERS};
	for (int i = 0; i < 2; i++)
	{
		anEntry.mPuzzleLevel = IDS[i];
		aScreen.SpawnPuzzle();
		ASSERT_NE(aScreen.ActiveGame(), nullptr);
		static_cast<FakeSceneGame*>(aScreen.ActiveGame())->mClicks = CLICKS[i];
	}
	// The first was left for later before the second opened.
	CSerialization aStore;
	ThePlayer().save(&aStore);
	EXPECT_EQ(aStore.Read("mPuzzlesInProgress.size"), "2");
	EXPECT_EQ(aStore.Read("mPuzzlesInProgress.mID_0"), "26");
	EXPECT_EQ(aStore.Read("mPuzzlesInProgress.mID_1"), "15");
	EXPECT_EQ(aStore.Read("mScreens.mSubEventListener_0"), "15");
	EXPECT_EQ(aStore.Read("fake_game_26"), "3");
	EXPECT_EQ(aStore.Read("fake_game_15"), "5");

	struct Case
	{
		SaveDamage mEdit;
		bool bLoaded;
		std::vector<int> mGames;  // ids, in order
		std::vector<int> mClicks; // of each
	};
	const Case CASES[] = {
		{{"as saved", std::vector<KeyEdit>()}, true, {26, 15}, {3, 5}},
		{{"an id without a game",
		  {{"mPuzzlesInProgress.size", "3"}, {"mPuzzlesInProgress.mID_1", "99"}, {"mPuzzlesInProgress.mID_2", "15"}}},
		 true,
		 {26, 15},
		 {3, 5}},
		{{"mPuzzlesInProgress.mID_1", "8"}, true, {26}, {3}}, // the cut-scene's id: no game
		{{"fake_game_15", "5x"}, true, {26, 15}, {3, 0}},
		{{"mPuzzlesInProgress.size", "65"}, false, {}, {}},
	};
	for (const Case& aCase : CASES)
	{
		CSerialization anEdited = aCase.mEdit.Applied(aStore);
		SCOPED_TRACE(aCase.mEdit.Describe());
		bool isLoaded = false;
		std::unique_ptr<Player> aPlayer = Loaded(anEdited, &isLoaded);
		ASSERT_EQ(isLoaded, aCase.bLoaded);
		ASSERT_EQ(aPlayer->mPuzzlesInProgress.size(), aCase.mGames.size());
		for (size_t i = 0; i < aCase.mGames.size(); i++)
		{
			const FakeSceneGame& aGame = *static_cast<FakeSceneGame*>(aPlayer->mPuzzlesInProgress[i]);
			EXPECT_EQ(aGame.mID, aCase.mGames[i]);
			EXPECT_EQ(aGame.mClicks, aCase.mClicks[i]);
			EXPECT_EQ(aGame.mHost, aPlayer->mScreenSelect) << "scene games run in the loaded screen";
		}
		if (isLoaded)
		{
			EXPECT_EQ(aPlayer->mScreenSelect->ActiveGame(), aPlayer->FindPuzzle(LISTENER_HANOI_TOWERS));
		}
	}
	EXPECT_EQ(aRows.mMade, 2 + 7);
}

} // namespace
