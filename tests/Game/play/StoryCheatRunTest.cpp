// The whole story played through the real main menu with the cheat: Enter finds a scene's items,
// solves its mini-game and the diary's puzzles; the destination list leads to the scenes with work
// left; cut-scenes are clicked through. Every scene episode is saved and read back, and every story
// scene kept as a screenshot.
#include "support/DataFolders.h"
#include "gamesupport/MenuPlayFixture.h"

#include "common/CheatMode.h"
#include "diary/Diary.h"
#include "menus/MainMenu.h"
#include "play/GameTable.h"
#include "play/Player.h"
#include "play/ScreenSelect.h"
#include "scenes/Intro.h"
#include "scenes/ScnFile.h"
#include "shell/BigMessage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace Fenwix;
using namespace Fenwix::Test;

namespace
{

// The scenes of the investigation screen in each scene episode, as the story's script leaves them.
const std::map<std::pair<int, int>, std::string> SCENE_EPISODES = {
	{{0, 1}, "Cabinet"},
	{{0, 2}, "Cabinet Garden"},
	{{0, 3}, "Cabinet Garden Garage"},
	{{1, 1}, "Helen_room Boy_Room"},
	{{1, 3}, "Swamp"},
	{{1, 5}, "Fighting_Cock_inn"},
	{{1, 6}, "Fighting_Cock_inn Tavern"},
	{{1, 8}, "Fighting_Cock_inn_night"},
	{{2, 1}, "Entrance"},
	{{2, 2}, "Entrance Raylot_room"},
	{{2, 3}, "Raylot_room"},
	{{2, 4}, "Raylot_room"},
	{{2, 6}, "Swamp"},
	{{2, 8}, "Helen_room_night"},
	{{2, 10}, "Cabinet Garden Garage"},
	{{3, 1}, "Train_Station Slum"},
	{{3, 3}, "Museum"},
	{{3, 5}, "Slum"},
	{{3, 7}, "Slum_night"},
	{{3, 9}, "Telegraphe"},
	{{4, 1}, "Wating_room"},
	{{4, 3}, "Wating_room"},
	{{4, 5}, "Cemetery"},
	{{4, 6}, "Cemetery Crypt"},
	{{4, 8}, "Museum"},
	{{5, 1}, "Bridge"},
	{{5, 3}, "Sewer"},
	{{5, 5}, "Treasury"},
};

class StoryCheatRunTest : public MenuPlayFixture
{
protected:
	// Fixed fillers (every first fill takes every filler, so no item is left to chance), message
	// texts as generated: every box is answered by the test's script.
	GameOptions_t Options() override
	{
		GameOptions_t anOptions = MenuPlayFixture::Options();
		anOptions.mDataFolder = FillersDataFolder();
		return anOptions;
	}

	std::set<std::pair<int, int>> mSaved;
	std::set<std::string> mShot;
	std::set<int> mPuzzlesSolved;
	bool isMoonstonePlaced = false;

	// The saved scenes of the episode under way, read back from the profile.
	void SaveAndReadBack()
	{
		std::pair<int, int> anEpisode(ThePlayer().mActiveChapterID, ThePlayer().mActiveEpisodeID);
		SCOPED_TRACE(std::to_string(anEpisode.first) + "/" + std::to_string(anEpisode.second));
		ASSERT_TRUE(Menu()->SaveGame("bob"));
		CSerialization aProfile = Profile(0);
		std::ostringstream aNames;
		int aCount = aProfile.ReadI("mScreens.size");
		for (int i = 0; i < aCount; i++)
			aNames << (i > 0 ? " " : "") << aProfile.Read(CSerialization::IP("mScreens.mName", i));
		EXPECT_EQ(aNames.str(), SCENE_EPISODES.at(anEpisode));
		EXPECT_EQ(aProfile.ReadI("mActiveChapterID"), anEpisode.first);
		EXPECT_EQ(aProfile.ReadI("mActiveEpisodeID"), anEpisode.second);
		mSaved.insert(anEpisode);
	}

	// The diary opened on an episode's puzzle: Enter solves the puzzle its page shows, the CLOSE
	// tab, found by hovering the tabs, goes on.
	void SolveTheDiaryPuzzle()
	{
		Diary& aDiary = *Menu()->mDiary;
		RunUntil([&] { return aDiary.t == 1.0f; }, 200, "the diary to open");
		DrawFrame();
		SaveShot("diary-" + std::to_string(ThePlayer().mActiveChapterID) + "-" +
				 std::to_string(ThePlayer().mActiveEpisodeID));
		ASSERT_EQ(aDiary.mActiveListeners.size(), 1u) << "the page shows the episode's puzzle";
		CEventListener* aPuzzle = aDiary.mActiveListeners[0];
		PressKey(SDLK_RETURN);
		RunUntilInputDone();
		RunSteps(2);
		// Peg solitaire has no cheat key: it is ended as the page's Skip ends it.
		if (aPuzzle->mID == LISTENER_CHECKERS)
			aPuzzle->SolvePuzzle();
		ASSERT_TRUE(aPuzzle->IsPuzzleSolved()) << "Enter solves the puzzle " << aPuzzle->mID;
		mPuzzlesSolved.insert(aPuzzle->mID);
		size_t aClose = aDiary.mBookmarks.size() - 1;
		for (int y = Diary::TAB_Y; y < 768 && aDiary.mHighlightBookmark != static_cast<int>(aClose); y += Diary::TAB_STEP)
		{
			MoveMouseTo(Diary::TAB_X, y);
			RunUntilInputDone();
			DrawFrame();
		}
		ASSERT_EQ(aDiary.mHighlightBookmark, static_cast<int>(aClose)) << "the CLOSE tab";
		ClickAt(Diary::TAB_X, aDiary.mMouseY);
		RunUntil([&] { return !Menu()->bDiary; }, 200, "the diary to close");
	}

	// One move of the player on the investigation screen: false when there is none to make yet.
	bool PlayTheScreen(ScreenSelect& theScreen)
	{
		ScnFileInfo_s* anEntry = theScreen.ActiveEntry();
		if (anEntry == nullptr)
		{
			PressKey(SDLK_RETURN);
			return true;
		}
		if (mShot.insert(anEntry->mName).second)
		{
			RunUntil([&] { return !mApp->IsPageEffect(); }, 300, "the page to turn");
			SaveShot(std::to_string(ThePlayer().mActiveChapterID) + "-" + std::to_string(ThePlayer().mActiveEpisodeID) +
					 "-" + anEntry->mName);
		}
		if (anEntry->mName == "Treasury" && !isMoonstonePlaced)
			PlaceTheMoonstone(theScreen);
		else if (IsZodiacBeforeTheLibrary(theScreen))
			GoToTheNextScene(theScreen);
		else if (theScreen.ActiveGame() != nullptr || !ItemsInView(*anEntry->mFile).empty())
			PressKey(SDLK_RETURN);
		else if (anEntry->mClues == 0 && theScreen.MultipleScreens())
			GoToTheNextScene(theScreen);
		else
			return false;
		return true;
	}

	void GoToTheNextScene(ScreenSelect& theScreen)
	{
		DrawFrame();
		// The panel's destination button, then the list's first entry, whose top is at y 220.
		ClickAt(theScreen.bDestinationSelect ? 940 : 911, theScreen.bDestinationSelect ? 270 : 630);
	}

	// The zodiac's code is learnt in the library, which a player visits before entering it.
	bool IsZodiacBeforeTheLibrary(ScreenSelect& theScreen) const
	{
		return theScreen.ActiveGame() != nullptr && theScreen.ActiveGame()->mID == LISTENER_ZODIAC &&
			   mShot.count("Library") == 0 && theScreen.MultipleScreens();
	}

	// The treasury's moonstone, which Enter would only find, carried to its place as a player
	// would: the writing it uncovers leads to the library.
	void PlaceTheMoonstone(ScreenSelect& theScreen)
	{
		ClickObject("Treasury", "Moonstone");
		RunUntil([&] { return theScreen.mPickupObject != nullptr; }, 100, "the moonstone carried");
		ClickObject("Treasury", "Moonstone_Target");
		ScnFile& aTreasury = *theScreen.ActiveEntry()->mFile;
		int aWriting = aTreasury.FindObjByNameID("Writing");
		RunUntil([&] { return std::count(aTreasury.mItems.begin(), aTreasury.mItems.end(), aWriting) == 1; }, 300,
				 "the writing listed");
		isMoonstonePlaced = true;
	}

	// The objects of the scene's list still to find that show.
	static std::vector<int> ItemsInView(ScnFile& theFile)
	{
		std::vector<int> anItems;
		for (int anItem : theFile.mItems)
		{
			const ScnObject& anObject = *theFile.objects[static_cast<size_t>(anItem)];
			if (!anObject.bPickedup && !anObject.bOffscreen && anObject.mAlpha > 0)
				anItems.push_back(anItem);
		}
		return anItems;
	}

	// What every move changes: where the story stands, what shows, and in a scene what is left to
	// find and whether its game or the list of destinations is open.
	std::string PlayState()
	{
		Player& aPlayer = ThePlayer();
		std::ostringstream aState;
		aState << "episode " << aPlayer.mActiveChapterID << "/" << aPlayer.mActiveEpisodeID
			   << (Menu()->bMenu ? ", menu" : "") << (aPlayer.mIntro != nullptr ? ", cut-scene" : "")
			   << (Menu()->bDiary ? ", diary" : "");
		ScreenSelect* aScreen = aPlayer.mScreenSelect;
		if (aScreen == nullptr)
			return aState.str();
		ScnFileInfo_s* anEntry = aScreen->ActiveEntry();
		if (anEntry == nullptr)
			return aState.str() + ", no scene";
		aState << ", " << anEntry->mName << " with " << anEntry->mClues << " to find, in view:";
		for (int anItem : ItemsInView(*anEntry->mFile))
			aState << " " << anItem;
		if (aScreen->ActiveGame() != nullptr)
			aState << ", game " << aScreen->ActiveGame()->mID;
		if (aScreen->bDestinationSelect)
			aState << ", destinations";
		return aState.str();
	}
};

TEST_F(StoryCheatRunTest, EnterAndTheDestinationsPlayTheStoryToItsEnd)
{
	StartMenu();
	EnterName("bob");
	QuietTips();
	AnswerEveryBox();
	TypeText("qazmer");
	RunUntil([&] { return gCheatMode == 1 && !mApp->IsMessageBox(); }, 500, "the cheat");
	PlayTheOpening(false);
	AnswerEveryBox();

	std::pair<int, int> aLast(-2, -2);
	for (int aMove = 0; aMove < 4000 && !(Menu()->bMenu && ThePlayer().mActiveChapterID == -1); aMove++)
	{
		Player& aPlayer = ThePlayer();
		std::pair<int, int> anEpisode(aPlayer.mActiveChapterID, aPlayer.mActiveEpisodeID);
		const std::string aBefore = PlayState();
		bool isMove = true;
		if (aPlayer.mIntro != nullptr)
			SkipCutScene();
		else if (Menu()->bDiary)
			SolveTheDiaryPuzzle();
		else if (aPlayer.mScreenSelect != nullptr)
		{
			if (anEpisode != aLast && SCENE_EPISODES.count(anEpisode) != 0)
				SaveAndReadBack();
			isMove = PlayTheScreen(*aPlayer.mScreenSelect);
		}
		else
			isMove = false;
		aLast = anEpisode;
		if (HasFatalFailure())
			return;
		// A move is made once: one that changes nothing fails here, naming where it was made.
		if (isMove)
			RunUntil([&] { return PlayState() != aBefore; }, 3000, "a move to act at " + aBefore);
		int aNext = Step() + 30;
		RunUntil([&] { return Step() >= aNext; }, 3000, "the next move");
	}
	StopAnswering();
	EXPECT_TRUE(Menu()->bMenu);
	EXPECT_EQ(ThePlayer().mActiveChapterID, -1);
	EXPECT_EQ(ThePlayer().mActiveEpisodeID, -1);
	SaveShot("the-end");
	EXPECT_EQ(mSaved.size(), SCENE_EPISODES.size());
	for (int anID : {LISTENER_DANCING_MEN, LISTENER_RAYLOT_MAP, LISTENER_DECODE})
		EXPECT_EQ(mPuzzlesSolved.count(anID), 1u) << anID;
	EXPECT_EQ(mShot.size(), 24u) << "every story scene";
	Quit();
	CSerialization aProfile = Profile(0);
	EXPECT_EQ(aProfile.Read("mActiveChapterID"), "-1");
	EXPECT_EQ(aProfile.Read("mActiveEpisodeID"), "-1");
}

} // namespace
