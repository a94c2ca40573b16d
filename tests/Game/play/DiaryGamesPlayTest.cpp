// The mahjong and Morse diary games in the story, played through the main menu on the generated
// data: chapter 3 ends its episode 5 with the mahjong and its episode 9 with the Morse text. The
// diary opens on the game's page, the page's buttons act on it, a game half played survives Quit
// and a new start, and once it is solved the page says so and the story goes on.

#include "common/Corvane.h"
#include "diary/Diary.h"
#include "menus/MainMenu.h"
#include "minigames/Mahjong.h"
#include "minigames/Morse.h"
#include "play/ScreenSelect.h"
#include "shell/BigMessage.h"
#include "gamesupport/MenuPlayFixture.h"
#include "support/DataFolders.h"
#include "support/RecordingFont.h"

#include "MiniGamesDiary.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace Fenwix;
using namespace Fenwix::Test;

namespace
{

typedef std::pair<int, int> Point_t;

class DiaryGamesPlayTest : public MenuPlayFixture
{
protected:
	// Story texts empty: the boxes that play opens close by themselves; the games' clues keep theirs.
	GameOptions_t Options() override
	{
		GameOptions_t anOptions = MenuPlayFixture::Options();
		anOptions.mDataFolder = QuietDataFolder();
		return anOptions;
	}


	// The page buttons' questions, which play's empty texts would close unanswered.
	void AskingTexts()
	{
		mApp->SetString("TIP32_TEXT", L"Skip the puzzle?");
		mApp->SetString("TIP32_HEADER", L"Skip");
		mApp->SetString("TIP33_TEXT", L"Start the puzzle again?");
		mApp->SetString("TIP33_HEADER", L"Restart");
	}
	// A new profile in play, where the story starts chapter 3's episode as the one before it ends,
	// played to its end: every item found by the cheat key, and a scene game that the items open
	// won by it too.
	void PlayToTheDiaryGame(int theEpisode)
	{
		Craft(0, "ada");
		StartMenu("ada");
		AskingTexts();
		QuietPlayer();
		StandAt(3, theEpisode - 1);
		ClickMenuItem(MainMenu::ITEM_PLAY);
		RunUntil([&] { return !Menu()->bMenu; }, 100, "play");
		ThePlayer().ChapterSelected(3, theEpisode);
		WaitForPlay(theEpisode);
		gCheatMode = 1;
		for (int aScene = static_cast<int>(Screen().mScreens.size()) - 1; aScene >= 0; aScene--)
		{
			Screen().SetActiveScreen(aScene);
			PressKey(SDLK_RETURN);
			RunUntilInputDone();
			RunUntil([&] { return Screen().mScreens[static_cast<size_t>(aScene)].mClues == 0; }, 900,
					 "the items of " + Screen().mScreens[static_cast<size_t>(aScene)].mName);
		}
		RunUntil([&] { return Menu()->bDiary || Screen().ActiveGame() != nullptr; }, 1500, "the episode's end");
		if (!Menu()->bDiary)
		{
			RunUntil([&] { return !mApp->IsMessageBox(); }, 300, "the game's opening");
			PressKey(SDLK_RETURN);
			RunUntilInputDone();
		}
		gCheatMode = 0;
		WaitForDiary();
	}

	using MenuPlayFixture::Click;
	void Click(Point_t thePoint) { Click(thePoint.first, thePoint.second); }
	// The journal button, and the puzzles' pages unless the diary opens on them.
	void OpenThePuzzlePages()
	{
		DrawFrame();
		int x = 0;
		int y = 0;
		Screen().JournalPoint(&x, &y);
		ClickAt(x, y);
		WaitForDiary();
		if (TheDiary().mPageID != TheDiary().FindBookmark("PUZZLES")->mPageID)
			ClickTab("PUZZLES");
		ASSERT_EQ(TheDiary().mPageID, TheDiary().FindBookmark("PUZZLES")->mPageID);
	}

	// The diary's pages are open on the episode's puzzle pair, the game made by the left page and
	// placed on it as its half width says.
	void ExpectThePuzzlePages(int theEpisode, int theHalfWidth, ScnFile& theGame)
	{
		int aPuzzles = TheDiary().FindBookmark("PUZZLES")->mPageID;
		std::string aPair = "PUZZLE_3_" + std::to_string(theEpisode);
		EXPECT_EQ(TheDiary().mPageID, aPuzzles);
		EXPECT_EQ(TheDiary().mPages[static_cast<size_t>(aPuzzles)], aPair + "_LEFT");
		EXPECT_EQ(TheDiary().mPages[static_cast<size_t>(aPuzzles) + 1], aPair + "_RIGHT");
		TRect<int> aPage = TheDiary().PageFrame(false);
		EXPECT_EQ(theGame.mOffsetX, aPage.mX + aPage.mWidth / 2 - theHalfWidth);
		EXPECT_EQ(theGame.mOffsetY, aPage.mY);
		EXPECT_EQ(ThePlayer().mPaused, 1);
	}

	// The page button of theAction: the mouse is run down the right page until a draw finds the
	// button under it. A button found before is looked for first where it was: the page lays its
	// buttons out the same way at each draw.
	Point_t FindButton(const std::string& theAction)
	{
		std::map<std::string, Point_t>::const_iterator aFound = mButtons.find(theAction);
		if (aFound != mButtons.end() && IsButtonAt(theAction, aFound->second))
			return aFound->second;
		TRect<int> aPage = TheDiary().PageFrame(true);
		int x = aPage.mX + aPage.mWidth / 2;
		for (int y = aPage.mY; y < aPage.mY + aPage.mHeight; y += 6)
		{
			if (IsButtonAt(theAction, {x, y}))
				return mButtons[theAction] = {x, y};
		}
		ADD_FAILURE() << "no button " << theAction;
		return {0, 0};
	}
	// Whether a draw with the mouse at thePoint lights the button of theAction.
	bool IsButtonAt(const std::string& theAction, Point_t thePoint)
	{
		MoveMouseTo(thePoint.first, thePoint.second);
		RunUntilInputDone();
		DrawFrame();
		return TheDiary().mActiveButton.bHighlight && TheDiary().mActiveButton.mAction == theAction;
	}
	std::map<std::string, Point_t> mButtons;
	// Clicks the button; a question it asks is answered yes.
	void PressButton(const std::string& theAction, bool isAsking)
	{
		Point_t aButton = FindButton(theAction);
		size_t aBoxes = Log().mBoxes.size();
		if (isAsking)
			AnswerNextBox("", BoxAnswer::Ok);
		const int aSounds = Log().SoundCount(SOUND_BUTTON);
		ClickAt(aButton.first, aButton.second);
		RunUntilInputDone();
		RunUntil([&] { return !mApp->IsMessageBox(); }, 300, "the question to close");
		DrawFrame();
		ASSERT_EQ(Log().mBoxes.size(), aBoxes + (isAsking ? 1 : 0)) << theAction;
		// A button that asks nothing acts at once, with its sound.
		if (!isAsking)
		{
			ASSERT_EQ(Log().SoundCount(SOUND_BUTTON), aSounds + 1) << theAction << " pressed";
		}
	}

	// What the diary's pages write in the medium font at one draw.
	bool PagesWrite(const std::string& theText)
	{
		RecordingFont aFont(8);
		Font* anOld = FONT_CORVANEMEDIUM;
		FONT_CORVANEMEDIUM = &aFont;
		DrawFrame();
		FONT_CORVANEMEDIUM = anOld;
		DrawFrame();
		for (const std::string& aText : aFont.Texts())
			if (aText.find(theText) != std::string::npos)
				return true;
		return false;
	}

	// Quit on the menu that the in-game options lead to, a new start, the profile loaded and Play:
	// the story stands where it stood.
	void QuitAndPlayAgain(int theEpisode)
	{
		CloseTheDiary();
		Menu()->ShowMenu();
		RunSteps(2);
		QuitAndReload("ada");
		AskingTexts();
		QuietPlayer();
		ClickMenuItem(MainMenu::ITEM_PLAY);
		WaitForPlay(theEpisode);
	}

	// Whether the rectangle lies on the left page, above the page's number at its bottom.
	void ExpectOnTheLeftPage(int theLeft, int theTop, int theRight, int theBottom, const std::string& theWhat)
	{
		TRect<int> aPage = TheDiary().PageFrame(false);
		int aNumberTop = aPage.mY + aPage.mHeight - FONT_CORVANEMEDIUM->GetHeight();
		EXPECT_TRUE(theLeft >= aPage.mX && theRight <= aPage.mX + aPage.mWidth && theTop >= aPage.mY &&
		            theBottom <= aNumberTop)
			<< theWhat << " at " << theLeft << "," << theTop << " to " << theRight << "," << theBottom
			<< " leaves the page " << aPage.mX << "," << aPage.mY << " to " << aPage.mX + aPage.mWidth << ","
			<< aNumberTop;
	}
	// Every tile of the stack on the page, the bodies as the game draws them.
	void ExpectTheStackOnItsPage(Mahjong& theGame)
	{
		ScnObject* aBody = theGame.FindObjByName("tile_empty");
		ASSERT_NE(aBody, nullptr);
		int aWidth = theGame.GetTileWidth(aBody->frameID), aHeight = theGame.GetTileHeight(aBody->frameID);
		for (int L = 0; L < MahjongRules::kLayers; L++)
			for (int X = 0; X < MahjongRules::kColumns; X++)
				for (int Y = 0; Y < MahjongRules::kRows; Y++)
				{
					if (theGame.mRules.getAt(Y, X, L) == 0)
						continue;
					int x = 0, y = 0;
					MahjongRules::BodyCentre(Y, X, L, &x, &y);
					x += theGame.mOffsetX - aWidth / 2;
					y += theGame.mOffsetY - aHeight / 2;
					ExpectOnTheLeftPage(x, y, x + aWidth, y + aHeight,
					                    "the tile of layer " + std::to_string(L) + " column " + std::to_string(X) +
					                        " row " + std::to_string(Y));
				}
	}
	// Every strip of paper and the codes on it on the page, clear of the gutter, and the legend's last
	// row above the page's number.
	void ExpectTheStripsOnTheirPage(Morse& theGame)
	{
		int aWidth = theGame.GetTileWidth(theGame.mPaper->frameID);
		int aHeight = theGame.GetTileHeight(theGame.mPaper->frameID);
		MorseRules aCopy = theGame.mRules;
		MorseLayout_t aLayout = aCopy.Layout(theGame.mOffsetX, theGame.mOffsetY, aWidth);
		ASSERT_FALSE(aLayout.mStrips.empty());
		for (const MorseStrip_t& aStrip : aLayout.mStrips)
		{
			int aLeft = aStrip.mPaperX - aWidth / 2 + theGame.mOffsetX;
			int aTop = aStrip.mPaperY - aHeight / 2 + theGame.mOffsetY;
			ExpectOnTheLeftPage(aLeft, aTop, aLeft + aWidth, aTop + aHeight, "a strip");
			// A large code is four marks 20 pixels apart from the cursor.
			for (const MorseLetter_t& aLetter : aStrip.mLetters)
				EXPECT_LE(aLetter.mX + theGame.mOffsetX + 3 * 20 + theGame.GetTileWidth(theGame.mLine->frameID) / 2,
				          aLeft + aWidth)
					<< "a code runs off its strip";
		}
		const int LEGEND_ROWS = 6, LEGEND_ROW_STEP = 20, LEGEND_FIRST_ROW = 30;
		int aLastRow = aLayout.mNextPaperY + LEGEND_FIRST_ROW + (LEGEND_ROWS - 1) * LEGEND_ROW_STEP + theGame.mOffsetY;
		TRect<int> aPage = TheDiary().PageFrame(false);
		EXPECT_LE(aLastRow, aPage.mY + aPage.mHeight - FONT_CORVANEMEDIUM->GetHeight()) << "the legend";
	}

	Mahjong* TheMahjong() { return dynamic_cast<Mahjong*>(ThePlayer().FindPuzzle(LISTENER_MAHJONG)); }
	Morse* TheMorse() { return dynamic_cast<Morse*>(ThePlayer().FindPuzzle(LISTENER_MORSE)); }

	static std::string Board(CEventListener& theGame)
	{
		CSerialization aStore;
		theGame.save(&aStore);
		std::string aBoard;
		for (const auto& anEntry : aStore.GSerializationStorage)
			aBoard += anEntry.first + "=" + anEntry.second + "\n";
		return aBoard;
	}

	// The first free pair of one kind; {-1, -1} when there is none.
	static std::pair<int, int> FreePair(const MahjongRules& r)
	{
		std::vector<int> aFree;
		for (int aPlace = 0; aPlace < MahjongRules::kPlaces; aPlace++)
		{
			int aY = aPlace % MahjongRules::kRows;
			int anX = aPlace / MahjongRules::kRows % MahjongRules::kColumns;
			int aL = aPlace / (MahjongRules::kRows * MahjongRules::kColumns);
			if (!r.pieceSelectable(aY, anX, aL))
				continue;
			for (int anOther : aFree)
				if (r.getAt(anOther) == r.getAt(aPlace))
					return {anOther, aPlace};
			aFree.push_back(aPlace);
		}
		return {-1, -1};
	}
	// One move: the first free pair of one kind clicked, which leaves the table, or, when there is
	// none, the shuffle pressed; each checked to have acted.
	void MakeAMove(Mahjong& theGame)
	{
		const std::pair<int, int> aPair = FreePair(theGame.mRules);
		if (aPair.first < 0)
		{
			ASSERT_NO_FATAL_FAILURE(PressButton("shuffle", false));
			return;
		}
		const int aCount = theGame.mRules.Count();
		ClickPlace(theGame, aPair.first);
		ClickPlace(theGame, aPair.second);
		ASSERT_EQ(theGame.mRules.Count(), aCount - 2) << "the pair at " << aPair.first << " and " << aPair.second;
	}
	// A free tile's body is nobody else's at its centre. The mouse is moved there and drawn first:
	// the diary answers a page button as the last draw found it under the mouse.
	void ClickPlace(Mahjong& theGame, int thePlace)
	{
		int x = 0;
		int y = 0;
		MahjongRules::BodyCentre(thePlace % MahjongRules::kRows, thePlace / MahjongRules::kRows % MahjongRules::kColumns,
								 thePlace / (MahjongRules::kRows * MahjongRules::kColumns), &x, &y);
		Click({x + theGame.mOffsetX, y + theGame.mOffsetY});
	}

	// The Morse text's letter at thePosition carried from the legend onto its code; true once it is
	// there.
	bool DecodeLetter(Morse& theGame, int thePosition)
	{
		char aLetter = theGame.mRules.Text()[thePosition];
		MorseRules aCopy = theGame.mRules;
		MorseLayout_t aLayout =
			aCopy.Layout(theGame.mOffsetX, theGame.mOffsetY, theGame.GetTileWidth(theGame.mPaper->frameID));
		int x = 0;
		int y = 0;
		MorseRules::LegendPosition(aLetter - 'A', aLayout.mNextPaperY, &x, &y);
		Click({x + theGame.mOffsetX + 30, y + theGame.mOffsetY - 10});
		for (const MorseStrip_t& aStrip : aLayout.mStrips)
			for (const MorseLetter_t& aPlace : aStrip.mLetters)
				if (aPlace.mPosition == thePosition)
					Click({aPlace.mX + theGame.mOffsetX + 40, aStrip.mPaperY + theGame.mOffsetY});
		return theGame.mRules.RefChar(thePosition) == aLetter;
	}
};


TEST_F(DiaryGamesPlayTest, TheMahjongEndsEpisodeFiveItsButtonsWorkItSurvivesAQuitAndSolvedTheStoryGoesOn)
{
	PlayToTheDiaryGame(5);
	Mahjong* aGame = TheMahjong();
	ASSERT_NE(aGame, nullptr) << "the page made the game";
	ExpectThePuzzlePages(5, 187, *aGame);
	ASSERT_EQ(aGame->mRules.Count(), DataGen::MAHJONG_TILES);
	EXPECT_TRUE(PagesWrite("Shuffle"));
	EXPECT_FALSE(PagesWrite("The table is clear."));
	SaveShot("page");
	ExpectTheStackOnItsPage(*aGame);

	// Restart deals afresh, the shuffle moves tiles and keeps them all.
	ASSERT_GE(FreePair(aGame->mRules).first, 0);
	ASSERT_NO_FATAL_FAILURE(MakeAMove(*aGame));
	ASSERT_NO_FATAL_FAILURE(PressButton("restart", true));
	EXPECT_EQ(aGame->mRules.Count(), DataGen::MAHJONG_TILES);
	std::string aDealt = Board(*aGame);
	ASSERT_NO_FATAL_FAILURE(PressButton("shuffle", false));
	EXPECT_EQ(aGame->mRules.Count(), DataGen::MAHJONG_TILES);
	EXPECT_NE(Board(*aGame), aDealt);
	SaveShot("shuffled");
	ExpectTheStackOnItsPage(*aGame);

	for (int aMove = 0; aMove < 10; aMove++)
		ASSERT_NO_FATAL_FAILURE(MakeAMove(*aGame));
	ASSERT_LT(aGame->mRules.Count(), DataGen::MAHJONG_TILES);
	std::string aHalfPlayed = Board(*aGame);
	SaveShot("half-played");

	QuitAndPlayAgain(5);
	ASSERT_NE(TheMahjong(), nullptr);
	EXPECT_EQ(Board(*TheMahjong()), aHalfPlayed);
	OpenThePuzzlePages();
	aGame = TheMahjong();
	ASSERT_NE(aGame, nullptr);
	SaveShot("as-it-was");

	// The pairs left and the shuffles the deal calls for, which are few.
	for (int aMove = 0; aMove < 400 && !aGame->IsPuzzleSolved(); aMove++)
		ASSERT_NO_FATAL_FAILURE(MakeAMove(*aGame));
	ASSERT_TRUE(aGame->IsPuzzleSolved());
	EXPECT_TRUE(PagesWrite("The table is clear."));
	EXPECT_FALSE(PagesWrite("Shuffle")) << "the buttons go with the solved game";
	SaveShot("solved");
	CloseTheDiary();
	RunUntil([&] { return ThePlayer().mActiveEpisodeID == 6; }, 900, "episode 6");
}

TEST_F(DiaryGamesPlayTest, TheMorseTextEndsEpisodeNineSurvivesAQuitAndDecodedTheStoryGoesOn)
{
	PlayToTheDiaryGame(9);
	Morse* aGame = TheMorse();
	ASSERT_NE(aGame, nullptr) << "the page made the game";
	ExpectThePuzzlePages(9, 200, *aGame);
	EXPECT_EQ(aGame->mRules.GetClipRect(), TheDiary().PageFrame(false));
	EXPECT_EQ(aGame->mRules.Text(), mApp->GetString("morse_text"));
	SaveShot("page");
	ExpectTheStripsOnTheirPage(*aGame);

	const std::string aText = aGame->mRules.Text();
	int aPosition = 0;
	for (int aPlaced = 0; aPlaced < 5; aPosition++)
		if (aGame->mRules.RefChar(aPosition) == 0)
		{
			ASSERT_TRUE(DecodeLetter(*aGame, aPosition)) << aPosition;
			aPlaced++;
		}
	std::string aHalfPlayed = Board(*aGame);
	SaveShot("half-played");

	QuitAndPlayAgain(9);
	ASSERT_NE(TheMorse(), nullptr);
	EXPECT_EQ(Board(*TheMorse()), aHalfPlayed);
	OpenThePuzzlePages();
	aGame = TheMorse();
	ASSERT_NE(aGame, nullptr);
	SaveShot("as-it-was");

	for (; aPosition < static_cast<int>(aText.size()); aPosition++)
	{
		if (aGame->mRules.RefChar(aPosition) == 0)
		{
			ASSERT_TRUE(DecodeLetter(*aGame, aPosition)) << aPosition;
		}
	}
	ASSERT_TRUE(aGame->IsPuzzleSolved());
	EXPECT_TRUE(PagesWrite("The message is decoded."));
	SaveShot("solved");
	CloseTheDiary();
	RunUntil([&] { return ThePlayer().mActiveChapterID == 4; }, 900, "chapter 4");
}

// Skip asks, takes 600 s off the clock and solves the game of the page.
TEST_F(DiaryGamesPlayTest, TheSkipButtonSolvesEitherGameForTenMinutes)
{
	struct Case_t
	{
		int mEpisode;
		const char* mSolvedText;
	} CASES[] = {{5, "The table is clear."}, {9, "The message is decoded."}};
	for (const Case_t& aCase : CASES)
	{
		SCOPED_TRACE(aCase.mEpisode);
		if (aCase.mEpisode != CASES[0].mEpisode)
			Restart();
		PlayToTheDiaryGame(aCase.mEpisode);
		CEventListener* aGame = ThePlayer().FindPuzzle(aCase.mEpisode == 5 ? LISTENER_MAHJONG : LISTENER_MORSE);
		ASSERT_NE(aGame, nullptr);
		float aClock = ThePlayer().mTime;
		PressButton("skip", true);
		EXPECT_TRUE(aGame->IsPuzzleSolved());
		EXPECT_EQ(Log().mBoxes.back().mText, "Skip the puzzle?");
		EXPECT_NEAR(ThePlayer().mTime, std::max(aClock - 600.0f, 0.0f), 1.0f);
		EXPECT_TRUE(PagesWrite(aCase.mSolvedText));
		CloseTheDiary();
		// Episode 9 is chapter 3's last game: the chapter changes.
		RunUntil(
			[&] { return ThePlayer().mActiveChapterID != 3 || ThePlayer().mActiveEpisodeID > aCase.mEpisode; }, 900,
			"the story to go on");
	}
}

} // namespace
