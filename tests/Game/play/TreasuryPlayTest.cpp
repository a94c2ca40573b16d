// The treasury of chapter 5 in the real game under its main menu, with cheat mode on: the writing
// adds the library and opens the zodiac, which refuses the right code while the library is
// unfinished; the library's sequence game is lost once and won, showing the five signs; back in
// the treasury the code opens the wall. The panel's skip ends the sequence game, and a Quit with
// it half played keeps its stage.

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
#include "support/MenuPlayFixture.h"
#include "support/DataFolders.h"

#include "FakeSceneGame.h"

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
		aGame.mCheat = 1;
		Craft(0, "bob", aGame);
		StartMenu("bob");
	}

	ScreenSelect& Screen() { return *ThePlayer().mScreenSelect; }
	template <class T>
	T* Game()
	{
		return ThePlayer().mScreenSelect != nullptr ? dynamic_cast<T*>(Screen().ActiveGame()) : nullptr;
	}
	std::string ActiveScene() { return Screen().ActiveEntry() != nullptr ? Screen().ActiveEntry()->mName : ""; }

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
		ASSERT_EQ(ActiveScene(), "Treasury");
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
		RunUntil([&] { return Game<Zodiac>() != nullptr; }, 1500, "the zodiac");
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
	void ClickSigns()
	{
		for (int aSign : CODE)
		{
			CloseTip();
			ClickObject("zodiac", std::to_string(aSign));
			RunUntilInputDone();
		}
	}

	// Through the panel's destination button to the first scene of the list.
	void GoToFirstDestination(const std::string& theScene)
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
		ClickAt(FIRST_DESTINATION_X, FIRST_DESTINATION_Y);
		// The screen takes no clicks while the page turns to the scene.
		RunUntil([&] { return ActiveScene() == theScene && !mApp->IsPageEffect(); }, 300, theScene);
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
			ASSERT_EQ(Game<Simon>(), nullptr) << "the game opens only once the named books are found";
			ClickObject("Library", aBook);
			RunUntilInputDone();
			EXPECT_TRUE(aLibrary.FindObjByName(aBook.c_str())->bPickedup) << aBook;
			RunSteps(100);
		}
		EXPECT_EQ(Log().SoundCount(SOUND_MISSED), aMissed) << "no click on a book misses";
		RunUntil([&] { return Game<Simon>() != nullptr; }, 1500, "the sequence game");
		DrawFrame();
	}

	void WaitForEntry()
	{
		RunUntil([&] { return Game<Simon>() != nullptr && !Game<Simon>()->mRules.IsPlayingBack(); }, 1500,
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
		for (int aButton : Game<Simon>()->mRules.Sequence())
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
	ASSERT_NE(Game<Zodiac>(), nullptr);
	for (ScnObject* aSign : Game<Zodiac>()->mDial)
		EXPECT_FALSE(aSign->bOffscreen);

	ASSERT_NO_FATAL_FAILURE(GoToFirstDestination("Library"));
	ASSERT_NO_FATAL_FAILURE(OpenTheSequenceGame());
	SaveShot("sequence-game");

	// Lost once: the same stage again.
	WaitForEntry();
	const std::vector<int> aSequence = Game<Simon>()->mRules.Sequence();
	AnswerNextBox(Text(SimonRules::kFailedHeader), BoxAnswer::Ok);
	ClickButton((aSequence[0] + 3) % SimonRules::kButtons);
	RunUntil([&] { return Log().FindBox(Text(SimonRules::kFailedHeader)) != nullptr && !BigMessage::IsMessageBox(); },
	         300, "the failure");
	EXPECT_EQ(Game<Simon>()->mRules.Sequence(), aSequence);

	Simon* aSimon = Game<Simon>();
	int aSymbols = -1;
	OnNextBox(Text(SimonRules::kClueHeader), [&] { aSymbols = BlackSymbols(SaveShot("five-signs"), *aSimon); });
	AnswerNextBox(Text(SimonRules::kClueHeader), BoxAnswer::Ok);
	for (int aStage = 0; aStage < SimonRules::kStages; ++aStage)
		PlayStage();
	RunUntil([&] { return Game<Simon>() == nullptr && !BigMessage::IsMessageBox(); }, 500, "the win");
	EXPECT_EQ(aSymbols, 5);
	const std::vector<std::string>& aPages = aPlayer.mHost->Journal()->mPages;
	EXPECT_TRUE(std::any_of(aPages.begin(), aPages.end(), [](const std::string& thePage) {
		return thePage.find("[text=zodiac_code_at_library]") != std::string::npos;
	}));
	EXPECT_EQ(aPlayer.FindPuzzle(LISTENER_SIMON), nullptr);

	// The library's items left; the last still flies to the journal after its second.
	FindEveryItem();
	RunUntil([&] { return Screen().mScreens[1].mClues == 0; }, 300, "the library's last item");
	if (ActiveScene() != "Treasury")
	{
		ASSERT_NO_FATAL_FAILURE(GoToFirstDestination("Treasury"));
	}
	ASSERT_NE(Game<Zodiac>(), nullptr);
	ScnFile& aTreasury = *Screen().ActiveEntry()->mFile;
	ClickSigns();
	RunUntil([&] { return Game<Zodiac>() == nullptr && !BigMessage::IsMessageBox(); }, 300, "the zodiac won");
	EXPECT_EQ(Screen().mScreens.size(), 1u);
	EXPECT_EQ(ActiveScene(), "Treasury");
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
	// The zodiac's tip, on its way since the writing was found, would take a book's click.
	RunUntil([] { return Tooltip::IsTooltipBox(); }, 600, "the zodiac's tip");
	CloseTip();
	ASSERT_NO_FATAL_FAILURE(GoToFirstDestination("Library"));
	ASSERT_NO_FATAL_FAILURE(OpenTheSequenceGame());
	PlayStage();
	PlayStage();
	RunUntil([&] { return Game<Simon>()->mRules.CurrentWord() == 1; }, 10, "two stages done");

	Menu()->bMenu = true;
	QuitAndReload("bob");
	EXPECT_EQ(Profile(0).Read("simon_currentWord"), "1");
	ClickMenuItem(MainMenu::ITEM_PLAY);
	RunUntil([&] { return !Menu()->bMenu && !mApp->IsPageEffect(); }, 300, "play");
	ASSERT_EQ(ActiveScene(), "Library");
	ASSERT_NE(Game<Simon>(), nullptr);
	EXPECT_EQ(Game<Simon>()->mRules.CurrentWord(), 1);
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
	RunUntil([&] { return Game<Simon>() == nullptr && !BigMessage::IsMessageBox(); }, 500, "the skip");
	EXPECT_EQ(ThePlayer().FindPuzzle(LISTENER_SIMON), nullptr);
	EXPECT_NE(Log().FindBox(Text(SimonRules::kClueHeader)), nullptr);
	EXPECT_NEAR(ThePlayer().mTime, aTime - 600.0f, 5.0f);
}

} // namespace
