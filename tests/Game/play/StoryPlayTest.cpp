// The story played on the generated data set, hosted by the test's stand-in for the main menu.

#include "PanelRecording.h"
#include "StoryFixture.h"

#include "common/Corvane.h"
#include "common/Serialize.h"
#include "play/GameTable.h"
#include "play/SnakeHunt.h"
#include "shell/BigMessage.h"
#include "scenes/Intro.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace Fenwix;
using namespace PlayTest;

namespace
{

class StoryPlayTest : public StoryFixture
{
};

// The opening: the cut-scene clicked through, the fifteen items of the cabinet found by clicks,
// and the third episode saved with the cabinet and the garden, which a fresh player loads again.
TEST_F(StoryPlayTest, TheOpeningPlaysToTheGardenAndIsSavedThere)
{
	Player& aPlayer = ThePlayer();
	aPlayer.ChapterSelected(0, 0);
	ASSERT_NE(aPlayer.mIntro, nullptr);
	EXPECT_EQ(mHarness->mStoryPictures.size(), 4u) << "the opening's story pages";
	SkipCutScene();
	ASSERT_NE(aPlayer.mScreenSelect, nullptr);
	EXPECT_EQ(aPlayer.mActiveEpisodeID, 1);
	ASSERT_EQ(aPlayer.mScreenSelect->ActiveEntry()->mName, "Cabinet");
	EXPECT_EQ(aPlayer.mScreenSelect->ActiveEntry()->mClues, 15);
	SaveShot("cabinet");

	EXPECT_EQ(FindEveryItem(), 15);
	RunUntil([&] { return aPlayer.mActiveEpisodeID == 2; }, 1000, "the second scene episode");
	ScreenSelect& aScreen = *aPlayer.mScreenSelect;
	ASSERT_EQ(aScreen.mScreens.size(), 2u);
	EXPECT_EQ(aScreen.mScreens[0].mName, "Cabinet");
	EXPECT_EQ(aScreen.mScreens[1].mName, "Garden");
	for (int anItem : aScreen.mScreens[0].mFile->mItems)
		EXPECT_TRUE(aScreen.mScreens[0].mFile->objects[static_cast<size_t>(anItem)]->bPickedup) << anItem;
	SaveShot("cabinet-done");

	CSerialization aStore;
	ASSERT_TRUE(aPlayer.save(&aStore));
	EXPECT_EQ(aStore.Read("mActiveChapterID"), "0");
	EXPECT_EQ(aStore.Read("mActiveEpisodeID"), "2");
	EXPECT_EQ(aStore.Read("mActiveEventListener->mID"), std::to_string(LISTENER_SCREEN_SELECT));
	EXPECT_EQ(aStore.Read("mScreens.mName_0"), "Cabinet");
	EXPECT_EQ(aStore.Read("mScreens.mName_1"), "Garden");

	Player aLoaded(mApp.get(), nullptr);
	aLoaded.mHost = mHarness.get();
	std::string aWhy;
	ASSERT_TRUE(aLoaded.Load(aStore, &aWhy)) << aWhy;
	ASSERT_NE(aLoaded.mScreenSelect, nullptr);
	EXPECT_EQ(aLoaded.mActiveEventListener, aLoaded.mScreenSelect);
	EXPECT_EQ(aLoaded.mScreenSelect->mScreens.size(), 2u);
	EXPECT_EQ(aLoaded.mScreenSelect->mScreens[0].mClues, 0);
	EXPECT_GT(aLoaded.mScreenSelect->mScreens[1].mClues, 0);
}

// The driver's clicks on a scene half played: the items found stay on the scene's list, marked
// picked up, and only those still to find are clicked, each of them a find, none a miss.
TEST_F(StoryPlayTest, FindingEveryItemClicksOnlyTheItemsLeft)
{
	Player& aPlayer = ThePlayer();
	aPlayer.ChapterSelected(0, 0);
	SkipCutScene();
	ASSERT_NE(aPlayer.mScreenSelect, nullptr);
	ScnFile& aCabinet = *aPlayer.mScreenSelect->ActiveEntry()->mFile;
	ASSERT_EQ(aCabinet.mItems.size(), 15u);
	const int aMissed = Log().SoundCount(SOUND_MISSED);
	const int aFound = Log().SoundCount(SOUND_FOUND);
	EXPECT_EQ(FindEveryItem(10), 5);
	EXPECT_EQ(FindEveryItem(), 10);
	EXPECT_EQ(Log().SoundCount(SOUND_MISSED), aMissed) << "a click found nothing";
	EXPECT_EQ(Log().SoundCount(SOUND_FOUND), aFound + 15);
}

// The cabinet's three bullet holes, clicked within a second: the list counts them while they
// animate, the last gives the group's clue once, with the diary's tip; the emptied line is grey
// and struck through.
TEST_F(StoryPlayTest, TheCabinetsHolesGiveOneClueAndTheirLineIsStruck)
{
	Player& aPlayer = ThePlayer();
	SetString("foundclue", "Clue found");
	SetString("all_bullet hole_at_cabinet", "Three shots were fired here.");
	aPlayer.EraseTip("TIP_DIARY");
	aPlayer.ChapterSelected(0, 0);
	SkipCutScene();
	ScreenSelect& aScreen = *aPlayer.mScreenSelect;
	ASSERT_EQ(aScreen.ActiveEntry()->mName, "Cabinet");
	SaveShot("cabinet");
	PanelDraw aStart(aScreen);
	EXPECT_TRUE(aStart.Wrote("Bullet hole (3)"));
	EXPECT_TRUE(aStart.Wrote("Bullet shell (2)"));

	AnswerNextBox("Clue found", Fenwix::Test::BoxAnswer::Ok);
	ClickObject("Cabinet", "bullet_hole_1");
	RunSteps(40);
	EXPECT_TRUE(PanelDraw(aScreen).Wrote("Bullet hole (3)")) << "while the found hole animates";
	ClickObject("Cabinet", "bullet_hole_2");
	RunSteps(40);
	ClickObject("Cabinet", "bullet_hole_3");
	RunUntil([&] { return Log().FindBox("Clue found") != nullptr && !BigMessage::IsMessageBox(); }, 400,
	         "the group's clue");
	RunSteps(200);
	int aBoxes = static_cast<int>(std::count_if(Log().mBoxes.begin(), Log().mBoxes.end(),
	                                            [](const Fenwix::Test::MessageBoxRecord& theBox) { return theBox.mCaption == "Clue found"; }));
	EXPECT_EQ(aBoxes, 1);
	const std::vector<std::string>& aPages = mHarness->mDiary->mPages;
	EXPECT_EQ(std::count(aPages.begin(), aPages.end(), "[h1][text=CLUE] #1[br][h0][text=all_bullet hole_at_cabinet]"), 1);
	EXPECT_EQ(std::count_if(aPages.begin(), aPages.end(),
	                        [](const std::string& thePage) { return thePage.find("[text=CLUE]") != std::string::npos; }),
	          1);
	EXPECT_TRUE(aPlayer.TipShown("TIP_DIARY"));
	EXPECT_EQ(aPlayer.mTip, "TIP_DIARY");

	PanelDraw aDone(aScreen);
	const Fenwix::Test::RecordingFont::Drawn_s* aLine = aDone.mSmall.Find("Bullet hole");
	ASSERT_NE(aLine, nullptr);
	EXPECT_EQ(aLine->mColor, Color(128, 128, 128, 255));
	EXPECT_FALSE(aDone.Strikes().empty());
	SaveShot("struck-line");
}

// The treasury: the moonstone carried to its target lists the writing; the writing found adds the
// skulls there and the library, with its books, eleven more items and Simon, as the save shows.
TEST_F(StoryPlayTest, TheMoonstonesWritingOpensTheLibrary)
{
	int aMade = 0;
	GameMaker anOld = SetGameMaker(LISTENER_ZODIAC, [&](const GameContext_s&) {
		aMade++;
		CEventListener* aGame = new CEventListener(LISTENER_ZODIAC);
		aGame->mIDName = "zodiac";
		return aGame;
	});
	Player& aPlayer = ThePlayer();
	aPlayer.ChapterSelected(5, 5);
	RunUntil([&] { return !mApp->IsPageEffect(); }, 300, "the page to turn");
	ScreenSelect& aScreen = *aPlayer.mScreenSelect;
	ASSERT_EQ(aScreen.ActiveEntry()->mName, "Treasury");
	SaveShot("treasury");
	ClickObject("Treasury", "Moonstone");
	RunUntil([&] { return aScreen.mPickupObject != nullptr; }, 100, "the moonstone carried");
	ClickObject("Treasury", "Moonstone_Target");
	ScnFile& aTreasury = *aScreen.ActiveEntry()->mFile;
	int aWriting = aTreasury.FindObjByNameID("Writing");
	RunUntil([&] { return std::count(aTreasury.mItems.begin(), aTreasury.mItems.end(), aWriting) == 1; }, 300,
	         "the writing listed");
	RunSteps(100);
	EXPECT_TRUE(PanelDraw(aScreen).Wrote("Writing"));
	SaveShot("writing");

	ClickObject("Treasury", "Writing");
	RunUntil([&] { return aScreen.mScreens.size() == 2; }, 400, "the library");
	RunSteps(5);
	CSerialization aStore;
	ASSERT_TRUE(aPlayer.save(&aStore));
	EXPECT_EQ(aStore.Read("mScreens.mName_1"), "Library");
	EXPECT_EQ(aStore.Read("mScreens.mCluesCount_1"), "21");
	EXPECT_EQ(aStore.Read("mScreens.mPuzzleLevel_1"), std::to_string(LISTENER_SIMON));
	std::vector<std::string> aListed;
	for (int anItem : aTreasury.mItems)
		aListed.push_back(aTreasury.GetObjectName(anItem));
	for (int n = 1; n <= 10; n++)
		EXPECT_EQ(std::count(aListed.begin(), aListed.end(), "Skull_" + std::to_string(n)), 1) << n;
	// The writing also completes the zodiac's activation: the quake and the basement come first.
	RunUntil([&] { return aMade == 1; }, 1500, "the zodiac after the basement");
	SaveShot("zodiac");
	SetGameMaker(LISTENER_ZODIAC, anOld);
}

// The snake hunt: each snake clicked at its centre as it appears, the outline shown in the panel;
// the tenth ends the episode.
TEST_F(StoryPlayTest, TheSnakeHuntEndsWithTheTenthSnake)
{
	Player& aPlayer = ThePlayer();
	aPlayer.ChapterSelected(2, 8);
	RunUntil([&] { return !mApp->IsPageEffect(); }, 300, "the page to turn");
	ScreenSelect& aScreen = *aPlayer.mScreenSelect;
	ScnFile& aScene = *aScreen.ActiveEntry()->mFile;
	EXPECT_TRUE(aScreen.bPictureMode);
	for (int aFind = 1; aFind <= SNAKE_COUNT; aFind++)
	{
		SCOPED_TRACE(aFind);
		RunUntil([&] { return !aScene.mItems.empty() && aScene.objects[static_cast<size_t>(aScene.mItems[0])]->mAlpha >= 255; },
		         400, "the next snake");
		ScnObject& aSnake = *aScene.objects[static_cast<size_t>(aScene.mItems[0])];
		std::string aName = aScene.GetObjectName(aScene.mItems[0]);
		if (aFind == 1)
		{
			SaveShot("first-snake");
			ASSERT_NE(aScene.img_alpha, nullptr) << "the silhouette, loaded by the panel's draw";
		}
		EXPECT_EQ(aName == "Snake_10", aFind == SNAKE_COUNT) << aName;
		EXPECT_EQ(aPlayer.mActiveEpisodeID, 8);
		ClickObject("Helen_room_night", aName);
		RunUntil([&] { return aSnake.bPickedup && aSnake.bOffscreen; }, 300, "the snake caught");
	}
	RunUntil([&] { return aPlayer.mActiveEpisodeID == 9; }, 400, "the episode's end");
}

} // namespace
