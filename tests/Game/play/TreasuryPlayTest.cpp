// The treasury of chapter 5 in the real game under its main menu, with cheat mode on: the writing
// adds the library and opens the zodiac, which refuses the right code while the library is
// unfinished; the library's sequence game is lost once and won, showing the five signs; back in
// the treasury the code opens the wall. The panel's skip ends the sequence game, and a Quit with
// it half played keeps its stage. The panel hides its hint button while a scene's game is to open
// and draws the destination list's buttons. Without the cheat, the zodiac never opens before the
// library exists.

#include "common/CheatMode.h"
#include "common/Corvane.h"
#include "diary/DiaryPages.h"
#include "menus/MainMenu.h"
#include "minigames/Simon.h"
#include "minigames/Zodiac.h"
#include "play/PlayHost.h"
#include "play/Player.h"
#include "play/ScreenSelect.h"
#include "shell/BigMessage.h"
#include "shell/GameApp.h"
#include "shell/Tooltip.h"
#include "support/Frame.h"
#include "gamesupport/MenuPlayFixture.h"
#include "support/DataFolders.h"

#include "FakeSceneGame.h"
#include "PanelRecording.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Fenwix;
using namespace Fenwix::Test;

namespace
{

const int CODE[] = {1, 5, 6, 9, 11};
// The destination list's first entry.
const int FIRST_DESTINATION_X = 940;
const int FIRST_DESTINATION_Y = 270;

class TreasuryPlayTest : public MenuPlayFixture
{
protected:
	// No clue box of the story waits on the items.
	GameOptions_t Options() override
	{
		GameOptions_t anOptions = MenuPlayFixture::Options();
		anOptions.mDataFolder = QuietDataFolder();
		return anOptions;
	}

	void SetUp() override
	{
		MenuPlayFixture::SetUp();
		if (IsSkipped())
			return;
		CraftedGame_t aGame;
		aGame.mCheat = Cheat();
		Craft(0, "bob", aGame);
		StartMenu("bob");
	}

	// The profile's cheat mode.
	virtual int Cheat() const { return 1; }

	// The treasury of chapter 5 episode 5, played from the menu without the game-mode question; the tips of the first chapters
	// counted as shown, so that no bubble takes a click.
	void PlayTheTreasury()
	{
		Player* aPlayer = StandAt(5, 5);
		// The game mode is the dialogs' business; play here is timed.
		aPlayer->bSelectGameMode = false;
		for (const char* aTip : {"TIP_CLUES", "TIP_TIMER", "TIP_HINT", "TIP_DESTINATION", "TIP_DESTINATION_1",
		                         "TIP_DESTINATION_2", "TIP_DIARY"})
			aPlayer->SetTipShown(aTip);
		aPlayer->ChapterSelected(5, 5);
		Menu()->bMenu = false;
		RunUntil([&] { return aPlayer->mScreenSelect != nullptr && !mApp->IsPageEffect(); }, 500, "the treasury");
		ASSERT_EQ(SceneName(), "Treasury");
		// The scene's pictures load as it is first drawn; clicks are tested on them.
		DrawFrame();
	}

	// The moonstone carried to its target, then the writing found: the library joins the episode
	// and the zodiac opens after the basement's quake.
	void FindTheWriting()
	{
		ClickObject("Treasury", "Moonstone");
		RunUntil([&] { return Screen().mPickupObject != nullptr; }, 100, "the moonstone carried");
		DrawFrame();
		ClickObject("Treasury", "Moonstone_Target");
		ScnFile& aTreasury = *Screen().ActiveEntry()->mFile;
		int aWriting = aTreasury.FindObjByNameID("Writing");
		RunUntil([&] { return std::count(aTreasury.mItems.begin(), aTreasury.mItems.end(), aWriting) == 1; }, 300,
		         "the writing listed");
		RunSteps(100);
		ClickObject("Treasury", "Writing");
		RunUntil([&] { return Screen().mScreens.size() == 2; }, 400, "the library");
		RunUntil([&] { return GameAs<Zodiac>() != nullptr; }, 1500, "the zodiac");
		DrawFrame();
	}

	// A tip's bubble takes the next mouse-down (the finished library's comes back every few
	// seconds): it is clicked away below the signs.
	void CloseTip()
	{
		RunSteps(20);
		if (!Tooltip::IsTooltipBox())
			return;
		ClickAt(512, 740);
		RunUntil([] { return !Tooltip::IsTooltipBox(); }, 300, "the tip to close");
	}
	// The zodiac's tip, on its way since the writing was found, would take the next click.
	void CloseTheZodiacTip()
	{
		RunUntil([] { return Tooltip::IsTooltipBox(); }, 600, "the zodiac's tip");
		CloseTip();
	}
	void ClickSigns()
	{
		for (int aSign : CODE)
		{
			CloseTip();
			ClickObject("zodiac", std::to_string(aSign));
			RunUntilInputDone();
		}
	}

	// The panel's destination list, through its button.
	void OpenDestinations()
	{
		DrawFrame();
		if (!Screen().bDestinationSelect)
		{
			std::pair<int, int> aButton = ObjectCentre("Menu", "Destination");
			ClickAt(aButton.first + Screen().mMenu->mOffsetX, aButton.second);
			RunUntilInputDone();
			DrawFrame();
		}
		ASSERT_TRUE(Screen().bDestinationSelect);
	}
	// Through the panel's destination button to the first scene of the list.
	void GoToFirstDestination(const std::string& theScene)
	{
		ASSERT_NO_FATAL_FAILURE(OpenDestinations());
		ClickAt(FIRST_DESTINATION_X, FIRST_DESTINATION_Y);
		// The screen takes no clicks while the page turns to the scene.
		RunUntil([&] { return SceneName() == theScene && !mApp->IsPageEffect(); }, 300, theScene);
		DrawFrame();
	}

	// The library's ten books, found before the sequence game opens: the shelf slides down once the
	// books the story names ("activate_simon_<n>") are found, the game opens over the scene, and the
	// slid shelf covers the books below it, so those named go last. Every click finds its book.
	void OpenTheSequenceGame()
	{
		ScnFile& aLibrary = *Screen().ActiveEntry()->mFile;
		std::vector<std::string> aNamed;
		for (int n = 1; n <= 15; n++)
		{
			std::string aBook = mApp->GetString("activate_simon_" + std::to_string(n));
			if (!aBook.empty())
				aNamed.push_back(aBook);
		}
		ASSERT_FALSE(aNamed.empty());
		std::vector<std::string> aBooks;
		for (int n = 1; n <= 10; n++)
			if (std::find(aNamed.begin(), aNamed.end(), "Book_" + std::to_string(n)) == aNamed.end())
				aBooks.push_back("Book_" + std::to_string(n));
		aBooks.insert(aBooks.end(), aNamed.begin(), aNamed.end());
		const int aMissed = Log().SoundCount(SOUND_MISSED);
		for (const std::string& aBook : aBooks)
		{
			ASSERT_EQ(GameAs<Simon>(), nullptr) << "the game opens only once the named books are found";
			ClickObject("Library", aBook);
			RunUntilInputDone();
			EXPECT_TRUE(aLibrary.FindObjByName(aBook.c_str())->bPickedup) << aBook;
			RunSteps(100);
		}
		EXPECT_EQ(Log().SoundCount(SOUND_MISSED), aMissed) << "no click on a book misses";
		RunUntil([&] { return GameAs<Simon>() != nullptr; }, 1500, "the sequence game");
		DrawFrame();
	}

	void WaitForEntry()
	{
		RunUntil([&] { return GameAs<Simon>() != nullptr && !GameAs<Simon>()->mRules.IsPlayingBack(); }, 1500,
		         "the end of the playback");
	}
	void ClickButton(int theButton)
	{
		ClickObject("simon", std::to_string(theButton + 1));
		RunUntilInputDone();
	}
	void PlayStage()
	{
		WaitForEntry();
		for (int aButton : GameAs<Simon>()->mRules.Sequence())
			ClickButton(aButton);
	}
	int BlackSymbols(const Frame& theFrame, Simon& theGame)
	{
		int aCount = 0;
		for (const SimonSymbolDraw_t& aDraw : SimonRules::SymbolLayers(5, theGame.mRules.Time(), theGame.mOverlay->x,
		                                                                theGame.mOverlay->y, 255))
			if (aDraw.mLayer == 9 &&
			    PixelNear(theFrame, aDraw.mLeft + SimonRules::kSymbolSize / 2, aDraw.mTop + SimonRules::kSymbolSize / 2,
			              0x000000, 24))
				++aCount;
		return aCount;
	}
};


TEST_F(TreasuryPlayTest, TheZodiacWaitsForTheLibrarysSequenceGameAndThenOpensTheWall)
{
	ASSERT_NO_FATAL_FAILURE(PlayTheTreasury());
	ASSERT_NO_FATAL_FAILURE(FindTheWriting());
	Player& aPlayer = ThePlayer();
	EXPECT_EQ(aPlayer.mTip, "TIP_PUZZLE_ZODIAC");
	std::pair<int, int> aDestination = ObjectCentre("Menu", "Destination");
	EXPECT_EQ(aPlayer.mTipX, aDestination.first + Screen().mMenu->mOffsetX);
	RunUntil([] { return Tooltip::IsTooltipBox(); }, 600, "the zodiac's tip");
	SaveShot("zodiac-tip");

	// The library is unfinished: the right code is refused.
	const int aMissed = Log().SoundCount(SOUND_MISSED);
	ClickSigns();
	RunUntil([&] { return Log().SoundCount(SOUND_MISSED) == aMissed + 1; }, 200, "the code refused");
	ASSERT_NE(GameAs<Zodiac>(), nullptr);
	for (ScnObject* aSign : GameAs<Zodiac>()->mDial)
		EXPECT_FALSE(aSign->bOffscreen);

	ASSERT_NO_FATAL_FAILURE(GoToFirstDestination("Library"));
	ASSERT_NO_FATAL_FAILURE(OpenTheSequenceGame());
	SaveShot("sequence-game");

	// Lost once: the same stage again.
	WaitForEntry();
	const std::vector<int> aSequence = GameAs<Simon>()->mRules.Sequence();
	AnswerNextBox(Text(SimonRules::kFailedHeader), BoxAnswer::Ok);
	ClickButton((aSequence[0] + 3) % SimonRules::kButtons);
	RunUntil([&] { return Log().FindBox(Text(SimonRules::kFailedHeader)) != nullptr && !BigMessage::IsMessageBox(); },
	         300, "the failure");
	EXPECT_EQ(GameAs<Simon>()->mRules.Sequence(), aSequence);

	// The win's clue box, looked at once it stands fully open, leaves the five signs in sight. Its
	// first drawing lays it out: the frame after that shows it as the player sees it.
	Simon* aSimon = GameAs<Simon>();
	int aSymbols = -1;
	OnNextBox(Text(SimonRules::kClueHeader), [&] {
		DrawFrame();
		aSymbols = BlackSymbols(SaveShot("five-signs"), *aSimon);
		PressKey(SDLK_RETURN);
	});
	for (int aStage = 0; aStage < SimonRules::kStages; ++aStage)
		PlayStage();
	RunUntil([&] { return GameAs<Simon>() == nullptr && !BigMessage::IsMessageBox(); }, 500, "the win");
	EXPECT_EQ(aSymbols, 5);
	const std::vector<std::string>& aPages = aPlayer.mHost->Journal()->mPages;
	EXPECT_TRUE(std::any_of(aPages.begin(), aPages.end(), [](const std::string& thePage) {
		return thePage.find("[text=zodiac_code_at_library]") != std::string::npos;
	}));
	EXPECT_EQ(aPlayer.FindPuzzle(LISTENER_SIMON), nullptr);

	// The library's items left; the last still flies to the journal after its second.
	FindEveryItem();
	RunUntil([&] { return Screen().mScreens[1].mClues == 0; }, 300, "the library's last item");
	if (SceneName() != "Treasury")
	{
		ASSERT_NO_FATAL_FAILURE(GoToFirstDestination("Treasury"));
	}
	ASSERT_NE(GameAs<Zodiac>(), nullptr);
	ScnFile& aTreasury = *Screen().ActiveEntry()->mFile;
	ClickSigns();
	RunUntil([&] { return GameAs<Zodiac>() == nullptr && !BigMessage::IsMessageBox(); }, 300, "the zodiac won");
	EXPECT_EQ(Screen().mScreens.size(), 1u);
	EXPECT_EQ(SceneName(), "Treasury");
	ASSERT_NE(aTreasury.FindObjByName("WALL"), nullptr);
	EXPECT_NE(aTreasury.FindObjByName("WALL")->flags & ScnObject::FLAG_SLIDE_DOWN, 0);
	for (int n = 1; n <= 10; n++)
		EXPECT_TRUE(aTreasury.FindObjByName(("Skull_" + std::to_string(n)).c_str())->bOffscreen) << n;
	RunSteps(100);
	DrawFrame();
	SaveShot("wall-open");
}

TEST_F(TreasuryPlayTest, QuitKeepsTheSequenceGamesStageAndThePanelsSkipEndsIt)
{
	ASSERT_NO_FATAL_FAILURE(PlayTheTreasury());
	ASSERT_NO_FATAL_FAILURE(FindTheWriting());
	CloseTheZodiacTip();
	ASSERT_NO_FATAL_FAILURE(GoToFirstDestination("Library"));
	ASSERT_NO_FATAL_FAILURE(OpenTheSequenceGame());
	PlayStage();
	PlayStage();
	RunUntil([&] { return GameAs<Simon>()->mRules.CurrentWord() == 1; }, 10, "two stages done");

	Menu()->bMenu = true;
	QuitAndReload("bob");
	EXPECT_EQ(Profile(0).Read("simon_currentWord"), "1");
	ClickMenuItem(MainMenu::ITEM_PLAY);
	RunUntil([&] { return !Menu()->bMenu && !mApp->IsPageEffect(); }, 300, "play");
	ASSERT_EQ(SceneName(), "Library");
	ASSERT_NE(GameAs<Simon>(), nullptr);
	EXPECT_EQ(GameAs<Simon>()->mRules.CurrentWord(), 1);
	DrawFrame();
	SaveShot("two-signs-again");

	const float aTime = ThePlayer().mTime;
	mApp->SetString("TIP32_TEXT", L"Skip?");
	mApp->SetString("TIP32_HEADER", L"Skip");
	AnswerNextBox("Skip", BoxAnswer::Ok);
	AnswerNextBox(Text(SimonRules::kClueHeader), BoxAnswer::Ok);
	int y = PlayTest::PanelCommandAt(Screen(), &ScreenSelect::bSkipHighlight, [this] { DrawFrame(); });
	ASSERT_NE(y, -1);
	ClickAt(940, y);
	RunUntil([&] { return GameAs<Simon>() == nullptr && !BigMessage::IsMessageBox(); }, 500, "the skip");
	EXPECT_EQ(ThePlayer().FindPuzzle(LISTENER_SIMON), nullptr);
	EXPECT_NE(Log().FindBox(Text(SimonRules::kClueHeader)), nullptr);
	EXPECT_NEAR(ThePlayer().mTime, aTime - 600.0f, 5.0f);
}

// A scene whose game is still to open keeps the hint button hidden, also after the pointer has
// moved over the panel: the treasury before its zodiac opens, the library before its sequence game.
TEST_F(TreasuryPlayTest, TheHintButtonStaysHiddenWhileTheScenesGameIsToOpen)
{
	ASSERT_NO_FATAL_FAILURE(PlayTheTreasury());
	ScnFile& aPanel = *Screen().mMenu;
	const std::pair<int, int> aHint = ObjectCentre("Menu", "Hint");
	auto isHintHidden = [&] {
		return aPanel.FindObjByName("Hint")->bOffscreen && aPanel.FindObjByName("Hint_highlight")->bOffscreen &&
		       aPanel.FindObjByName("Hint_pressed")->bOffscreen;
	};
	auto movePointer = [&] {
		for (const std::pair<int, int>& aPoint : {std::make_pair(940, 400), std::make_pair(aHint.first + 845, aHint.second)})
		{
			MoveMouseTo(aPoint.first, aPoint.second);
			RunUntilInputDone();
			EXPECT_TRUE(isHintHidden()) << "the pointer at " << aPoint.first << "," << aPoint.second;
		}
	};
	ASSERT_NE(Screen().ActiveEntry()->mPuzzleLevel, 0) << "the zodiac is to open";
	EXPECT_TRUE(isHintHidden()) << "entering the treasury";
	movePointer();
	SaveShot("treasury");

	ASSERT_NO_FATAL_FAILURE(FindTheWriting());
	CloseTheZodiacTip();
	ASSERT_NO_FATAL_FAILURE(GoToFirstDestination("Library"));
	ASSERT_EQ(Screen().ActiveEntry()->mPuzzleLevel, LISTENER_SIMON);
	EXPECT_TRUE(isHintHidden()) << "entering the library";
	movePointer();
	SaveShot("library");
}

// Each entry of the destination list carries the panel's pressed hint button under its picture,
// dark unless the entry is under the pointer; the panel's object is put back afterwards.
TEST_F(TreasuryPlayTest, TheDestinationEntriesDrawTheButtonDarkUnlessHighlighted)
{
	ASSERT_NO_FATAL_FAILURE(PlayTheTreasury());
	ASSERT_NO_FATAL_FAILURE(FindTheWriting());
	CloseTheZodiacTip();
	ASSERT_NO_FATAL_FAILURE(OpenDestinations());
	ScnFile& aPanel = *Screen().mMenu;
	ScnObject& aButton = *aPanel.FindObjByName("Hint_pressed");
	const int w = aPanel.GetTileWidth(aButton.frameID);
	const int h = aPanel.GetTileHeight(aButton.frameID);
	// The first entry's top is at 220; its button is centred on (941 - 30, 220 + 90).
	const int X = 941 - 30 - w / 2;
	const int Y = 220 + 90 - h / 2;
	const float aHomeX = aButton.x;
	const float aHomeY = aButton.y;
	const bool isHidden = aButton.bOffscreen;
	// The colour of the one drawing of the button at the entry's place.
	auto buttonColor = [&] {
		PlayTest::PanelDraw aDraw(Screen());
		std::vector<std::string> aColors;
		for (const RecordedCall* aCall : aDraw.CallsWith(aPanel.img.get()))
		{
			const std::vector<double>& n = aCall->mNumbers;
			if (n.size() >= 6 && n[0] == X && n[1] == Y && n[2] == aPanel.GetLeft(aButton.frameID) &&
			    n[3] == aPanel.GetTop(aButton.frameID) && n[4] == w && n[5] == h)
				aColors.push_back(aCall->mText.substr(aCall->mText.find("rgba(")));
		}
		EXPECT_EQ(aColors.size(), 1u) << "one button drawn for the one entry";
		return aColors.empty() ? std::string() : aColors[0];
	};

	MoveMouseTo(400, 700);
	RunUntilInputDone();
	ASSERT_EQ(Screen().mHighlightID, -1);
	EXPECT_EQ(buttonColor().rfind("rgba(127,127,127,", 0), 0u) << "dark";
	MoveMouseTo(FIRST_DESTINATION_X, FIRST_DESTINATION_Y);
	RunUntilInputDone();
	ASSERT_EQ(Screen().mHighlightID, 1);
	EXPECT_EQ(buttonColor().rfind("rgba(255,255,255,", 0), 0u) << "lit";
	EXPECT_EQ(aButton.x, aHomeX);
	EXPECT_EQ(aButton.y, aHomeY);
	EXPECT_EQ(aButton.bOffscreen, isHidden);
	EXPECT_FALSE(aButton.bDark);
	SaveShot("destinations");
}

// Without the cheat Enter sends no item away, and the zodiac opens only once the writing has added
// the library: normal play never meets the zodiac before the sequence game's scene exists, and the
// right code is refused while that scene is unfinished.
class TreasuryWithoutCheatTest : public TreasuryPlayTest
{
protected:
	int Cheat() const override { return 0; }
};

TEST_F(TreasuryWithoutCheatTest, TheZodiacOpensOnlyOnceTheLibraryIsThere)
{
	ASSERT_NO_FATAL_FAILURE(PlayTheTreasury());
	ASSERT_EQ(gCheatMode, 0);
	ScnFile& aTreasury = *Screen().ActiveEntry()->mFile;
	PressKey(SDLK_RETURN);
	RunUntilInputDone();
	RunSteps(300);
	for (int anItem : aTreasury.mItems)
		EXPECT_FALSE(aTreasury.objects[static_cast<size_t>(anItem)]->bPickedup) << anItem;
	EXPECT_EQ(GameAs<Zodiac>(), nullptr);

	size_t aScenesAtOpening = 0;
	When([&] { return GameAs<Zodiac>() != nullptr; }, [&] { aScenesAtOpening = Screen().mScreens.size(); });
	ASSERT_NO_FATAL_FAILURE(FindTheWriting());
	// The step's actions run once the wait has seen the zodiac.
	RunSteps(1);
	EXPECT_EQ(aScenesAtOpening, 2u);
	const int aMissed = Log().SoundCount(SOUND_MISSED);
	ClickSigns();
	RunUntil([&] { return Log().SoundCount(SOUND_MISSED) == aMissed + 1; }, 200, "the code refused");
	EXPECT_NE(GameAs<Zodiac>(), nullptr);
}

} // namespace
