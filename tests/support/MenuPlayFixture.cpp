/*
 * Drives the running game through its main menu, mixing real input with direct changes to the
 * player's state. A test normally crafts profiles first, then calls StartMenu, since the menu and
 * player are reached through the board and exist only once it does. Clicks and typing are followed
 * by waits on game state, and answers to message boxes are arranged before the action that opens
 * them. Box handling relies on the count of boxes in the log, which tells a new box from one
 * already answered. OpenStoryGame bypasses the menu and enters episodes on the player directly.
 */
#include "support/MenuPlayFixture.h"

#include "menus/MainMenu.h"
#include "menus/MenuLine.h"
#include "play/EpisodeRules.h"
#include "play/Player.h"
#include "play/ScreenSelect.h"
#include "shell/BigMessage.h"
#include "shell/Board.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Fenwix
{
namespace Test
{

MainMenu* MenuPlayFixture::Menu()
{
	// Looked up afresh on each call, so it follows a restart; a pointer a test kept from before
	// Restart belongs to the old game.
	return mApp->mBoard->mMenu;
}

Player& MenuPlayFixture::ThePlayer()
{
	return *Menu()->mPlayer;
}

std::string MenuPlayFixture::Home() const
{
	return AppTestDriver::HomeFolder();
}

std::string MenuPlayFixture::Text(const char* theId)
{
	return mApp->GetString(theId);
}

void MenuPlayFixture::Craft(int theNumber, const std::string& theName, const CraftedGame_t& theGame)
{
	// A failed ASSERT leaves only this helper; the calling test runs on unless it checks for fatal
	// failures itself.
	ASSERT_TRUE(CraftProfile(Home(), theNumber, theName, theGame));
}

void MenuPlayFixture::StartMenu(const char* theLastProfile)
{
	if (theLastProfile != nullptr)
		mApp->RegistryWriteString("LastProfile", theLastProfile);
	RunUntilBoard();
	RunSteps(1);
}

void MenuPlayFixture::EnterName(const std::string& theName)
{
	TypeText(theName + "\n");
	RunUntil([&] { return Menu()->mNewGame == nullptr; }, 500, "the new-profile dialog to close");
}

void MenuPlayFixture::ClickMenuItem(int theItem)
{
	MenuLine aLine = Menu()->MenuLayout();
	// Half the width right of the item's left edge and half the height above the baseline: an item
	// at 100, 60 wide, is clicked at x = 130.
	ClickAt(aLine.mX[theItem] + aLine.mWidth[theItem] / 2, MenuLine::BASELINE - aLine.mHeight / 2);
}

void MenuPlayFixture::Quit()
{
	// Arranged before the click, because the click is what opens the question.
	AnswerNextBox(Text("QUIT"), BoxAnswer::Ok);
	ClickMenuItem(MainMenu::ITEM_QUIT);
	RunUntil([&] { return mApp->mShutdown.load(); }, 500, "the game to quit");
}

std::string MenuPlayFixture::LastProfile()
{
	std::string aName;
	mApp->RegistryReadString("LastProfile", &aName);
	return aName;
}

void MenuPlayFixture::Restart()
{
	// The new game starts without the test's scripts: AnswerEveryBox is asked for again.
	bAnswering = false;
	std::string aReason;
	ASSERT_TRUE(RestartGame(Options(), aReason)) << aReason;
}

void MenuPlayFixture::QuitAndReload(const std::string& theName)
{
	Quit();
	Restart();
	// Names the profile explicitly, so the reload doesn't depend on which one the old game
	// recorded last.
	StartMenu(theName.c_str());
}

Player* MenuPlayFixture::StandAt(int theChapter, int theEpisode)
{
	// Only the flag and the two ids change; no screen is built for the episode.
	Menu()->bMenu = true;
	Menu()->mPlayer->mActiveChapterID = theChapter;
	Menu()->mPlayer->mActiveEpisodeID = theEpisode;
	return Menu()->mPlayer;
}

void MenuPlayFixture::AnswerEveryBox()
{
	// A second call while answering must not start a second chain, or one box would get two
	// Enters.
	if (!bAnswering)
	{
		// A box already open is in the log but still needs its answer: with 3 logged and one open
		// the count starts at 2, so the third is answered. With none open it starts at 3 and waits
		// for a fourth.
		mBoxesAnswered = BigMessage::IsMessageBox() ? Log().mBoxes.size() - 1 : Log().mBoxes.size();
		AnswerNextOpenBox();
	}
	bAnswering = true;
}

// One Enter a box, pressed from inside its wait; a box may open as the last one closes.
void MenuPlayFixture::AnswerNextOpenBox()
{
	// The log must have grown past the answered count, so a box that is still open after its Enter
	// isn't pressed again.
	When([this] { return bAnswering && BigMessage::IsMessageBox() && Log().mBoxes.size() > mBoxesAnswered; },
		 [this] {
			 // The count is taken before the key goes out, then the next wait is set up, so a box
			 // that follows at once finds an answer ready.
			 mBoxesAnswered = Log().mBoxes.size();
			 PressKey(SDLK_RETURN);
			 AnswerNextOpenBox();
		 });
}

void MenuPlayFixture::QuietTips(const std::vector<std::string>& theKept)
{
	for (const char* aTip : {"TIP_PLAY", "TIP_CLUES", "TIP_TIMER", "TIP_HINT", "TIP_DESTINATION", "TIP_DESTINATION_1",
							 "TIP_DESTINATION_2", "TIP_DIARY", "TIP_TURNPAGE", "TIP_CLOSEDIARY", "TIP_PUZZLE"})
	{
		if (std::find(theKept.begin(), theKept.end(), aTip) == theKept.end())
			ThePlayer().SetTipShown(aTip);
	}
}

void MenuPlayFixture::QuietPlayer()
{
	ThePlayer().bSelectGameMode = false;
	QuietTips();
}

int MenuPlayFixture::OpenStoryGame(const GamePlace_t& thePlace)
{
	Player& aPlayer = ThePlayer();
	// The games of the place before go: their scenes let go of them first.
	if (aPlayer.mScreenSelect != nullptr)
	{
		for (ScnFileInfo_s& anEntry : aPlayer.mScreenSelect->mScreens)
			anEntry.mSubEventListener = nullptr;
	}
	aPlayer.ErasePuzzles();
	Menu()->bMenu = false;
	// Another chapter: the first episode entered builds its screen afresh.
	aPlayer.mActiveChapterID = -1;
	// A screen is built up over several episodes, so every scene episode from its first up to the
	// wanted one is entered in order.
	for (int anEpisode = FirstEpisodeOfScreen(thePlace.mChapter, thePlace.mEpisode); anEpisode <= thePlace.mEpisode;
		 anEpisode++)
	{
		if (!IsSceneEpisode(thePlace.mChapter, anEpisode))
			continue;
		mApp->SetString(EpisodeKey(thePlace.mChapter, anEpisode, "OBJECTIVE"), L"");
		aPlayer.ChapterSelected(thePlace.mChapter, anEpisode);
		// The next episode, or the scene search below, must not start before the screen exists and
		// the page effect is over.
		RunUntil([&] { return aPlayer.mScreenSelect != nullptr && !mApp->IsPageEffect(); }, 500, "the episode");
	}
	ScreenSelect& aScreen = *aPlayer.mScreenSelect;
	int aScene = -1;
	// A scene matches by its puzzle level or by the id of a game it already holds. The search
	// doesn't stop at a match, so the last one wins.
	for (size_t i = 0; i < aScreen.mScreens.size(); i++)
	{
		const ScnFileInfo_s& anEntry = aScreen.mScreens[i];
		if (anEntry.mPuzzleLevel == thePlace.mID ||
			(anEntry.mSubEventListener != nullptr && anEntry.mSubEventListener->mID == thePlace.mID))
			aScene = static_cast<int>(i);
	}
	if (aScene == -1)
	{
		ADD_FAILURE() << "no scene of chapter " << thePlace.mChapter << " episode " << thePlace.mEpisode
					  << " has game " << thePlace.mID;
		return -1;
	}
	aScreen.InitScreen(aScene);
	aScreen.SetActiveScreen(aScene);
	// Making the scene active may already have opened its game; a second one is not spawned over
	// it.
	if (aScreen.ActiveGame() == nullptr)
		aScreen.SpawnPuzzle();
	return aScene;
}

void MenuPlayFixture::ClickAndAnswer(const std::function<void()>& theClick, const char* theQuestion,
									 BoxAnswer theAnswer)
{
	// Taken before the click, so the check below counts only the boxes the click caused: exactly
	// one with a question, none without.
	size_t aBoxes = Log().mBoxes.size();
	if (theQuestion != nullptr)
		AnswerNextBox("", theAnswer);
	theClick();
	RunUntilInputDone();
	// The extra steps give a box that shouldn't come time to show up in the log.
	RunSteps(5);
	ASSERT_EQ(Log().mBoxes.size(), aBoxes + (theQuestion != nullptr ? 1 : 0));
	if (theQuestion != nullptr)
	{
		EXPECT_EQ(Log().mBoxes.back().mText, Text(theQuestion));
	}
}

} // namespace Test
} // namespace Fenwix
