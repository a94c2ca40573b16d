// The diary in the story, played under the main menu on the generated data: the episode that ends
// with the dancing men opens the diary on them, waits while they are unsolved, keeps them in the
// profile, and goes on once their pieces lie home.
#include "Game/menus/MenuDialogFixture.h"

#include "diary/Diary.h"
#include "diary/Puzzle.h"
#include "play/ScreenSelect.h"
#include "scenes/Intro.h"
#include "shell/BigMessage.h"
#include "support/DataFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace Fenwix;
using namespace Fenwix::Test;

namespace
{

// The contrast of two colours (0xRRGGBB) as the web's accessibility guidelines measure it: 1 for
// the same colour to 21 for black and white; 4.5 is their mark for text to read well.
double Contrast(uint32_t theFirst, uint32_t theSecond)
{
	auto Luminance = [](uint32_t theColour) {
		double aSum = 0.0;
		const double WEIGHTS[3] = {0.2126, 0.7152, 0.0722};
		for (int c = 0; c < 3; ++c)
		{
			double v = ((theColour >> (16 - 8 * c)) & 0xFF) / 255.0;
			aSum += WEIGHTS[c] * (v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
		}
		return aSum;
	};
	double a = Luminance(theFirst), b = Luminance(theSecond);
	return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

class DiaryPlayTest : public MenuDialogFixture
{
protected:
	GameOptions_t Options() override
	{
		GameOptions_t anOptions = MenuDialogFixture::Options();
		anOptions.mDataFolder = QuietDataFolder();
		return anOptions;
	}

	void TearDown() override
	{
		gCheatMode = 0;
		MenuDialogFixture::TearDown();
	}

	Player& ThePlayer() { return *Menu()->mPlayer; }
	Diary& TheDiary() { return *Menu()->mDiary; }

	// The tips are the play tests' business: a bubble would take the click after it.
	void QuietTips()
	{
		ThePlayer().bSelectGameMode = false;
		for (const char* aTip : {"TIP_CLUES", "TIP_TIMER", "TIP_HINT", "TIP_DESTINATION", "TIP_DESTINATION_1",
								 "TIP_DESTINATION_2", "TIP_DIARY", "TIP_TURNPAGE", "TIP_CLOSEDIARY"})
			ThePlayer().SetTipShown(aTip);
	}

	void WaitForPlay(int theEpisode)
	{
		RunUntil([&] { return ThePlayer().mActiveEpisodeID == theEpisode && !mApp->IsMessageBox(); }, 600,
				 "episode " + std::to_string(theEpisode));
		RunUntil([&] { return !mApp->IsPageEffect(); }, 300, "the page to turn");
	}

	// The centre row of the tab of the bookmark titled theTitle, as the diary lays its tabs out.
	int TabY(const std::string& theTitle)
	{
		const Diary& d = TheDiary();
		int y = Diary::TAB_Y;
		for (const Bookmark_t& aMark : d.mBookmarks)
		{
			if (d.bMenu && &aMark < &d.mBookmarks[d.mBookmarks.size() - 2])
				continue;
			auto Empty = [&](int i) { return i < 0 || i >= static_cast<int>(d.mPages.size()) || d.mPages[i].empty(); };
			if (aMark.mPageID != -1 && Empty(aMark.mPageID) && Empty(aMark.mPageID + 1))
				continue;
			if (aMark.mTitle == theTitle)
				return y;
			y += Diary::TAB_STEP;
		}
		ADD_FAILURE() << "no tab " << theTitle;
		return 0;
	}

	void ClickTab(const std::string& theTitle)
	{
		MoveMouseTo(Diary::TAB_X, TabY(theTitle));
		RunSteps(2);
		ClickAt(Diary::TAB_X, TabY(theTitle));
		RunUntilInputDone();
		RunSteps(2);
	}

	// The colour of the tab picture where the titles are written: the mean of its inside, within its
	// border and the light line along it.
	uint32_t TabColour()
	{
		Diary& d = TheDiary();
		const int aTab = d.GetFrame(0, 0);
		const int BORDER = 12;
		uint64_t aSums[3] = {0, 0, 0};
		int aCount = 0;
		for (int y = BORDER; y < d.GetTileHeight(aTab) - BORDER; ++y)
			for (int x = BORDER; x < d.GetTileWidth(aTab) - BORDER; ++x, ++aCount)
			{
				uint32_t aPixel = static_cast<uint32_t>(ScnFile::GetFrameAlpha(aTab, x, y, d.img.get(), &d, true));
				for (int c = 0; c < 3; ++c)
					aSums[c] += (aPixel >> (16 - 8 * c)) & 0xFF;
			}
		return static_cast<uint32_t>((aSums[0] / aCount) << 16 | (aSums[1] / aCount) << 8 | aSums[2] / aCount);
	}

	// Ada's new game, its opening cut-scene ended, until the first episode's screen plays.
	void PlayTheFirstEpisode()
	{
		CraftProfiles({"Ada"});
		StartMenu("Ada");
		QuietTips();
		ClickMenuItem("Play");
		RunUntil([&] { return ThePlayer().mIntro != nullptr; }, 100, "the opening cut-scene");
		ThePlayer().mIntro->bFinished = true;
		WaitForPlay(1);
	}

	// The journal button of the panel clicked, the diary open and drawn.
	void OpenJournal()
	{
		DrawFrame();
		int aJournalX = 0;
		int aJournalY = 0;
		ThePlayer().mScreenSelect->JournalPoint(&aJournalX, &aJournalY);
		ClickAt(aJournalX, aJournalY);
		RunUntil([&] { return Menu()->bDiary && TheDiary().t == 1.0f; }, 100, "the journal");
		RunSteps(2);
	}
	void CloseJournal()
	{
		ClickTab("CLOSE");
		RunUntil([&] { return !Menu()->bDiary; }, 100, "the diary to close");
		RunSteps(2);
	}
};

TEST_F(DiaryPlayTest, TheDancingMenOpenTheDiaryWaitAndLetTheStoryGoOnOnceSolved)
{
	PlayTheFirstEpisode();
	// The first two episodes are the play tests'; this one ends with the dancing men.
	ThePlayer().AllCluesFound();
	WaitForPlay(2);
	ThePlayer().AllCluesFound();
	WaitForPlay(3);
	ScreenSelect& aScreen = *ThePlayer().mScreenSelect;
	ASSERT_EQ(aScreen.mScreens.size(), 3u);
	gCheatMode = 1;
	for (int aScene : {2, 1, 0})
	{
		aScreen.SetActiveScreen(aScene);
		PressKey(SDLK_RETURN);
		RunUntilInputDone();
		RunUntil([&] { return aScreen.mScreens[static_cast<size_t>(aScene)].mClues == 0; }, 600,
				 "the items of " + aScreen.mScreens[static_cast<size_t>(aScene)].mName);
	}
	gCheatMode = 0;
	RunUntil([&] { return Menu()->bDiary && TheDiary().t == 1.0f; }, 1500, "the diary on the puzzle");
	RunSteps(2);
	int aPuzzles = TheDiary().FindBookmark("PUZZLES")->mPageID;
	EXPECT_EQ(TheDiary().mPageID, aPuzzles);
	EXPECT_EQ(TheDiary().mPages[static_cast<size_t>(aPuzzles)], "PUZZLE_0_3_LEFT");
	EXPECT_EQ(TheDiary().mPages[static_cast<size_t>(aPuzzles) + 1], "PUZZLE_0_3_RIGHT");
	EXPECT_EQ(ThePlayer().mPaused, 1);
	// The book of the sample data, 900 by 620, centred at (455, 400).
	EXPECT_EQ(TheDiary().BookCorner().mX, 455 - TheDiary().GetTileWidth(TheDiary().GetFrame(0, 1)) / 2);
	EXPECT_EQ(TheDiary().BookCorner().mY, 400 - TheDiary().GetTileHeight(TheDiary().GetFrame(0, 1)) / 2);
	ASSERT_NE(ThePlayer().FindPuzzle(LISTENER_DANCING_MEN), nullptr) << "the page made the puzzle";
	Frame aPuzzleFrame = SaveShot("puzzle");

	// The instructions wrap inside their page: where the left page's frame meets the gutter (dark
	// brown, not the text's black), no text runs.
	const TRect<int> aLeftPage = TheDiary().PageFrame(false);
	int anInked = 0;
	for (int y = aLeftPage.mY; y < aLeftPage.mY + aLeftPage.mHeight / 2; y++)
		for (int x = aLeftPage.mX + aLeftPage.mWidth - 8; x < aLeftPage.mX + aLeftPage.mWidth; x++)
			anInked += PixelNear(aPuzzleFrame, x, y, 0x000000, 40) ? 1 : 0;
	EXPECT_EQ(anInked, 0) << "text at the gutter";

	// The current section's title, in red, and the others', in white, stand out on the tab.
	EXPECT_GE(Contrast(TabColour(), 0xFF0000), 4.0);
	EXPECT_GE(Contrast(TabColour(), 0xFFFFFF), 4.5);

	// The pieces lie on the page, where the player can take them, and no two look alike: the
	// picture tells where each belongs.
	Puzzle& aLaid = *dynamic_cast<Puzzle*>(ThePlayer().FindPuzzle(LISTENER_DANCING_MEN));
	const TRect<int>& aPage = aLaid.mClipRect;
	std::vector<const ScnObject*> aPieces;
	for (const auto& anObject : aLaid.objects)
		if (anObject->bPuzzleElement)
			aPieces.push_back(anObject.get());
	ASSERT_EQ(aPieces.size(), 4u);
	for (const ScnObject* aPiece : aPieces)
	{
		int aWidth = aLaid.GetTileWidth(aPiece->frameID), aHeight = aLaid.GetTileHeight(aPiece->frameID);
		int aLeft = static_cast<int>(aPiece->x) + aLaid.mOffsetX - aWidth / 2;
		int aTop = static_cast<int>(aPiece->y) + aLaid.mOffsetY - aHeight / 2;
		EXPECT_TRUE(aLeft >= aPage.mX && aTop >= aPage.mY && aLeft + aWidth <= aPage.mX + aPage.mWidth &&
		            aTop + aHeight <= aPage.mY + aPage.mHeight)
			<< aLaid.GetTypeName(aPiece->type) << " at " << aLeft << "," << aTop << " off the page";
	}
	for (size_t i = 0; i < aPieces.size(); ++i)
		for (size_t j = i + 1; j < aPieces.size(); ++j)
		{
			const int aFrameI = aPieces[i]->frameID, aFrameJ = aPieces[j]->frameID;
			int aDiffering = 0;
			for (int y = 0; y < aLaid.GetTileHeight(aFrameI); ++y)
				for (int x = 0; x < aLaid.GetTileWidth(aFrameI); ++x)
				{
					uint32_t a = static_cast<uint32_t>(ScnFile::GetFrameAlpha(aFrameI, x, y, aLaid.img.get(), &aLaid, true));
					uint32_t b = static_cast<uint32_t>(ScnFile::GetFrameAlpha(aFrameJ, x, y, aLaid.img.get(), &aLaid, true));
					for (int aShift : {0, 8, 16})
						if (std::abs(static_cast<int>((a >> aShift) & 0xFF) - static_cast<int>((b >> aShift) & 0xFF)) > 24)
						{
							++aDiffering;
							break;
						}
				}
			EXPECT_GT(aDiffering, 400) << "pieces " << i << " and " << j << " look alike";
		}

	// Closed unsolved: the scene waits, the profile keeps the puzzle and its page.
	ClickTab("CLOSE");
	RunUntil([&] { return !Menu()->bDiary; }, 100, "the diary to close");
	RunSteps(300);
	EXPECT_EQ(ThePlayer().mActiveEpisodeID, 3);
	ASSERT_TRUE(Menu()->SaveGame("Ada"));
	CSerialization aSaved = ReadProfile(AppTestDriver::HomeFolder(), 0);
	EXPECT_EQ(aSaved.ReadI("mPuzzlesInProgress.size"), 1);
	EXPECT_EQ(aSaved.ReadI("mPuzzlesInProgress.mID_0"), LISTENER_DANCING_MEN);
	EXPECT_EQ(aSaved.Read("puzzle_11_mIDName"), "dancing_men");
	EXPECT_EQ(aSaved.ReadI("puzzle_11_mID"), LISTENER_DANCING_MEN);
	EXPECT_EQ(aSaved.Read(CSerialization::IP("mPagesText", aPuzzles)), "PUZZLE_0_3_LEFT");
	EXPECT_EQ(aSaved.Read(CSerialization::IP("mPagesText", aPuzzles + 1)), "PUZZLE_0_3_RIGHT");

	// The journal button opens the diary again; on the puzzle's pair the pieces carried home solve it.
	OpenJournal();
	if (TheDiary().mPageID != aPuzzles)
		ClickTab("PUZZLES");
	ASSERT_EQ(TheDiary().mPageID, aPuzzles);
	Puzzle* aMen = dynamic_cast<Puzzle*>(ThePlayer().FindPuzzle(LISTENER_DANCING_MEN));
	ASSERT_NE(aMen, nullptr);
	CarryPiecesHome(*aMen);
	EXPECT_TRUE(aMen->IsPuzzleSolved());
	SaveShot("solved");
	ClickTab("CLOSE");
	RunUntil([&] { return ThePlayer().mActiveEpisodeID == 4; }, 600, "the cut-scene of episode 4");
	EXPECT_NE(ThePlayer().mIntro, nullptr);
	RunSteps(2);
	ASSERT_TRUE(Menu()->SaveGame("Ada"));
	aSaved = ReadProfile(AppTestDriver::HomeFolder(), 0);
	EXPECT_EQ(aSaved.ReadI("mPuzzlesInProgress.size"), 0);
	EXPECT_EQ(aSaved.Read(CSerialization::IP("mPagesText", aPuzzles)), "");
}

// The diary closed by its Close tab keeps no hover for its next opening: opened again from the
// journal button, a press where the pointer stayed (on the button, on no tab) leaves it open, and
// so does a double-click on the button, whose second press comes before the diary's first update.
TEST_F(DiaryPlayTest, TheJournalOpenedAgainIgnoresTheTabHoveredWhenItClosed)
{
	PlayTheFirstEpisode();
	int aJournalX = 0;
	int aJournalY = 0;
	ThePlayer().mScreenSelect->JournalPoint(&aJournalX, &aJournalY);

	OpenJournal();
	CloseJournal();
	OpenJournal();
	SaveShot("opened-again");
	// A press and release without a move, as a player clicks without touching the mouse.
	mDriver->MouseDown(Step(), aJournalX, aJournalY);
	mDriver->MouseUp(Step(), aJournalX, aJournalY);
	RunUntilInputDone();
	RunSteps(5);
	EXPECT_TRUE(Menu()->bDiary) << "a press on no tab closed the diary";
	EXPECT_FALSE(TheDiary().bClose);

	if (Menu()->bDiary)
		CloseJournal();
	DrawFrame();
	ClickAt(aJournalX, aJournalY);
	ClickAt(aJournalX, aJournalY);
	RunUntilInputDone();
	RunSteps(5);
	EXPECT_TRUE(Menu()->bDiary) << "the double-click's second press closed the diary";
	EXPECT_FALSE(TheDiary().bClose);
	SaveShot("double-clicked");
}

} // namespace
