// The story's rules played through the real main menu on the generated data: the cabinet's
// bullet holes, the treasury's writing that opens the library, and the snake hunt; each run ends
// by saving the profile, through the menu's Quit where the panel is shown.
#include "gamesupport/MenuPlayFixture.h"

#include "PanelRecording.h"

#include "play/Player.h"
#include "play/ScreenSelect.h"
#include "play/SnakeHunt.h"
#include "scenes/Intro.h"
#include "scenes/ScnFile.h"
#include "shell/BigMessage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Fenwix;
using namespace Fenwix::Test;

namespace
{

class StoryMenuPlayTest : public MenuPlayFixture
{
protected:
	std::vector<std::string> SavedPages(const CSerialization& theProfile)
	{
		std::vector<std::string> aPages;
		for (int i = 0; i < theProfile.ReadI("mPagesSize"); i++)
			aPages.push_back(theProfile.Read(CSerialization::IP("mPagesText", i)));
		return aPages;
	}

	int CountBoxes(const std::string& theCaption)
	{
		return static_cast<int>(std::count_if(Log().mBoxes.begin(), Log().mBoxes.end(),
											  [&](const MessageBoxRecord& theBox) { return theBox.mCaption == theCaption; }));
	}
};

// The three holes clicked within a second: the list counts them while they animate, one clue box
// comes, the diary's tip follows, the emptied line is grey and struck; the profile keeps one clue
// page for them, after the objective's.
TEST_F(StoryMenuPlayTest, TheCabinetsHolesGiveOneCluePageThatTheProfileKeeps)
{
	PlayFrom(0, 0, {"TIP_DIARY"});
	RunUntil([&] { return ThePlayer().mIntro != nullptr; }, 100, "the opening cut-scene");
	// Clicks through the cut-scene would meet the objective's box inside their steps.
	ThePlayer().mIntro->bFinished = true;
	WaitForPlay(1);
	ASSERT_EQ(Screen().ActiveEntry()->mName, "Cabinet");
	PlayTest::PanelDraw aStart(Screen());
	EXPECT_TRUE(aStart.Wrote("Bullet hole (3)"));
	EXPECT_TRUE(aStart.Wrote("Bullet shell (2)"));

	const std::string FOUND = Text("foundclue");
	int aStartStep = Step();
	ClickObject("Cabinet", "bullet_hole_1");
	RunSteps(40);
	EXPECT_TRUE(PlayTest::PanelDraw(Screen()).Wrote("Bullet hole (3)")) << "while the found hole animates";
	ClickObject("Cabinet", "bullet_hole_2");
	RunSteps(40);
	ClickObject("Cabinet", "bullet_hole_3");
	RunUntilInputDone();
	EXPECT_LT(Step() - aStartStep, 100) << "three clicks within a second";
	RunUntil([&] { return CountBoxes(FOUND) == 1 && !BigMessage::IsMessageBox(); }, 400, "the group's clue");
	RunUntil([&] { return !Log().mTooltips.empty(); }, 1000, "the diary's tip");
	EXPECT_EQ(Log().mTooltips.back().mText, Text("TIP_DIARY"));
	EXPECT_EQ(CountBoxes(FOUND), 1);

	PlayTest::PanelDraw aDone(Screen());
	const RecordingFont::Drawn_s* aLine = aDone.mSmall.Find("Bullet hole");
	ASSERT_NE(aLine, nullptr);
	EXPECT_EQ(aLine->mColor, Color(128, 128, 128, 255));
	EXPECT_FALSE(aDone.Strikes().empty());
	SaveShot("struck-line");

	CSerialization aProfile = LeaveAndQuit();
	std::vector<std::string> aClues;
	for (const std::string& aPage : SavedPages(aProfile))
	{
		if (aPage.find("[text=CLUE]") != std::string::npos)
			aClues.push_back(aPage);
	}
	// The opening's objective gave the first clue.
	const std::vector<std::string> CLUES = {"[h1][text=CLUE] #1[br][h0][text=CHAPTER_0_1_CLUE]",
											"[h1][text=CLUE] #2[br][h0][text=all_bullet hole_at_cabinet]"};
	EXPECT_EQ(aClues, CLUES);
	EXPECT_EQ(CountBoxes(FOUND), 1);
}

// Chapter 5 episode 5: the moonstone carried to its target lists the writing; the writing found
// adds the skulls and the library, as Quit saves them.
TEST_F(StoryMenuPlayTest, TheMoonstonesWritingSavesTheLibraryAndTheSkulls)
{
	FakeGame(LISTENER_ZODIAC, "zodiac");
	FakeGame(LISTENER_SIMON, "simon");
	PlayFrom(5, 5);
	WaitForPlay(5);
	ASSERT_EQ(Screen().ActiveEntry()->mName, "Treasury");
	ClickObject("Treasury", "Moonstone");
	RunUntil([&] { return Screen().mPickupObject != nullptr; }, 100, "the moonstone carried");
	ClickObject("Treasury", "Moonstone_Target");
	ScnFile& aTreasury = *Screen().ActiveEntry()->mFile;
	int aWriting = aTreasury.FindObjByNameID("Writing");
	RunUntil([&] { return std::count(aTreasury.mItems.begin(), aTreasury.mItems.end(), aWriting) == 1; }, 300,
			 "the writing listed");
	// The empty slot over the writing fades out: until it has gone it takes the clicks.
	ScnObject& aSlot = *aTreasury.FindObjByName("Moonstone_incomplete");
	RunUntil([&] { return aSlot.bOffscreen; }, 300, "the empty slot to fade");
	EXPECT_TRUE(PlayTest::PanelDraw(Screen()).Wrote("Writing"));
	SaveShot("writing");

	ClickObject("Treasury", "Writing");
	RunUntil([&] { return Screen().mScreens.size() == 2 && !BigMessage::IsMessageBox(); }, 400, "the library");
	RunSteps(5);
	CSerialization aProfile = LeaveAndQuit();
	EXPECT_EQ(aProfile.Read("mScreens.mName_0"), "Treasury");
	EXPECT_EQ(aProfile.Read("mScreens.mName_1"), "Library");
	EXPECT_EQ(aProfile.ReadI("mScreens.mCluesCount_1"), 21);
	EXPECT_EQ(aProfile.ReadI("mScreens.mPuzzleLevel_1"), LISTENER_SIMON);
	std::vector<std::string> aListed;
	for (int k = 0; k < aProfile.ReadI("mScreens.mCluesCount_0"); k++)
		aListed.push_back(aTreasury.GetObjectName(aProfile.ReadI(CSerialization::IP2("mScreens.mClues", 0, k))));
	for (int n = 1; n <= 10; n++)
		EXPECT_EQ(std::count(aListed.begin(), aListed.end(), "Skull_" + std::to_string(n)), 1) << n;
	EXPECT_EQ(mGamesMade, 0) << "the menu came before the basement's game";
}

// Chapter 2 episode 8: each snake clicked as it comes, the item picture showing its outline; the
// tenth ends the episode: the window closed in the next one's cut-scene saves that.
TEST_F(StoryMenuPlayTest, TheTenthSnakeEndsTheEpisode)
{
	PlayFrom(2, 8);
	WaitForPlay(8);
	ScnFile& aScene = *Screen().ActiveEntry()->mFile;
	EXPECT_TRUE(Screen().bPictureMode);
	for (int aFind = 1; aFind <= SNAKE_COUNT; aFind++)
	{
		SCOPED_TRACE(aFind);
		RunUntil([&] { return !aScene.mItems.empty() && aScene.objects[static_cast<size_t>(aScene.mItems[0])]->mAlpha >= 255; },
				 400, "the next snake");
		ScnObject& aSnake = *aScene.objects[static_cast<size_t>(aScene.mItems[0])];
		std::string aName = aScene.GetObjectName(aScene.mItems[0]);
		if (aFind == 1)
		{
			SaveShot("item-picture");
			ASSERT_NE(aScene.img_alpha, nullptr) << "the silhouette, loaded by the panel's draw";
		}
		EXPECT_EQ(aName == "Snake_10", aFind == SNAKE_COUNT) << aName;
		ClickObject(Screen().ActiveEntry()->mName, aName);
		RunUntil([&] { return aSnake.bPickedup && aSnake.bOffscreen; }, 300, "the snake caught");
	}
	RunUntil([&] { return ThePlayer().mActiveEpisodeID == 9 && ThePlayer().mIntro != nullptr; }, 600,
			 "the next episode's cut-scene");
	CSerialization aProfile = CloseAndRead();
	EXPECT_EQ(aProfile.ReadI("mActiveChapterID"), 2);
	EXPECT_EQ(aProfile.ReadI("mActiveEpisodeID"), 9);
}

} // namespace
