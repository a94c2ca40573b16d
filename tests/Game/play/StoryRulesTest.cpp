// The story's rules of found objects on small scenes: mini-games opened by their activation
// objects, Simon's shelf, the zodiac's quake and basement, the treasure wall, the chest, the
// treasury's writing that opens the library, and the snake hunt; and what the side panel draws of
// them: the item list, the header, the hint meter's sparkles, the journal's marks and the item
// picture.
#include "PanelRecording.h"
#include "PlayFixture.h"

#include "JpegWriter.h"

#include "common/CheatMode.h"
#include "common/Corvane.h"
#include "play/GameTable.h"
#include "play/SnakeHunt.h"
#include "shell/BigMessage.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Fenwix;
using namespace Fenwix::Test;
using namespace PlayTest;

namespace
{

// A scene game under its activation name, a diary puzzle when so made.
class NamedGame : public CEventListener
{
public:
	NamedGame(int theID, const char* theName, bool isDiaryPuzzle) : CEventListener(theID), bDiary(isDiaryPuzzle)
	{
		mIDName = theName;
	}
	bool IsDiaryPuzzle() override { return bDiary; }

	bool bDiary;
};

const int SLIDE = ScnObject::FLAG_SLIDE_DOWN;
const int FADE_IN = ScnObject::FLAG_FADE_IN;

class StoryRulesTest : public PlayFixture
{
protected:
	void SetUp() override
	{
		PlayFixture::SetUp();
		if (IsSkipped())
			return;
		// No story episode runs unless a test enters one.
		ThePlayer().mActiveChapterID = 9;
		SetString("foundclue", "Clue found");
		// The sample data's clues of the story's books, snakes and skulls are not these scenes'.
		for (const char* aScene : {"library", "raylot_room", "treasury", "helen_room_night", "cabinet"})
			for (const char* aGroup : {"book", "snake", "skull", "bullet hole", "bullet shell", "apple"})
				SetString(std::string("all_") + aGroup + "_at_" + aScene, "");
	}

	void TearDown() override
	{
		for (auto& aRow : mOldRows)
			SetGameMaker(aRow.first, aRow.second);
		PlayFixture::TearDown();
	}

	// The table makes a NamedGame for theID, named theName, and counts them.
	void FakeGameFor(int theID, const char* theName)
	{
		mOldRows.push_back(std::make_pair(theID, SetGameMaker(theID, [this, theID, theName](const GameContext_s&) {
			                                  mMade++;
			                                  return new NamedGame(theID, theName, false);
		                                  })));
	}

	// The activation entries of theGame name theObjects, and no more.
	void SetActivation(const std::string& theGame, const std::vector<std::string>& theObjects)
	{
		for (size_t n = 1; n <= 15; n++)
			SetString("activate_" + theGame + "_" + std::to_string(n), n <= theObjects.size() ? theObjects[n - 1] : "");
		SetString("activate_" + theGame, "");
	}

	ScnFileInfo_s& Entry(int theIndex = 0) { return ThePlayer().mScreenSelect->mScreens[static_cast<size_t>(theIndex)]; }

	// The object marked found, as its pick-up leaves it, and reported.
	void Found(const std::string& theType)
	{
		ScnFile& aFile = SceneFile(0);
		int anIndex = aFile.FindObjByNameID(theType.c_str());
		ASSERT_NE(anIndex, -1) << theType;
		aFile.objects[static_cast<size_t>(anIndex)]->bPickedup = true;
		aFile.objects[static_cast<size_t>(anIndex)]->bOffscreen = true;
		ThePlayer().OnPickup(&aFile, anIndex);
	}

	std::vector<std::string> PanelTexts() { return PanelDraw(*ThePlayer().mScreenSelect).Texts(); }

	int mMade = 0;
	std::vector<std::pair<int, GameMaker>> mOldRows;
};

bool Has(const std::vector<std::string>& theTexts, const std::string& theText)
{
	return std::find(theTexts.begin(), theTexts.end(), theText) != theTexts.end();
}

// An activation entry counts once the object it names, by display or type name, is picked up and
// gone; "all" means every item; an object the scene lacks is never found; a game of that name in
// progress is not opened again.
TEST_F(StoryRulesTest, TheGameOpensOnlyOnceEveryActivationObjectIsFound)
{
	FakeGameFor(LISTENER_SAFE, "safe");
	AddScene(MakeScene("Raylot_room", {{"Book_1", 300, 300}, {"Book_2", 400, 300}, {"Apple", 80, 80}}));
	struct Case
	{
		const char* mName;
		std::vector<std::string> mEntries; // empty: the single key says "All"
		std::vector<std::string> mFound;
		int mMade;
	};
	const Case aCases[] = {
		{"one of two", {"Book_1", "Book_2"}, {"Book_1"}, 0},
		{"both", {"Book_1", "Book_2"}, {"Book_1", "Book_2"}, 1},
		{"by type name in any case", {"BOOK_2"}, {"Book_2"}, 1},
		{"by display name: the first book", {"Book"}, {"Book_2"}, 0},
		{"by display name, found", {"Book"}, {"Book_1"}, 1},
		{"a missing object never counts", {"Book_1", "Nothing"}, {"Book_1", "Book_2", "Apple"}, 0},
		{"all, one left", {}, {"Book_1", "Book_2"}, 0},
	};
	for (const Case& aCase : aCases)
	{
		SCOPED_TRACE(aCase.mName);
		mMade = 0;
		SetActivation("safe", aCase.mEntries);
		if (aCase.mEntries.empty())
			SetString("activate_safe", "All");
		StartScreen({"Raylot_room"});
		SetItems({"Book_1", "Book_2", "Apple"});
		Entry().mPuzzleLevel = LISTENER_SAFE;
		for (const std::string& anObject : aCase.mFound)
			Found(anObject);
		EXPECT_EQ(mMade, aCase.mMade);
		// Found again with the game in progress: no second game.
		Found(aCase.mFound.back());
		EXPECT_EQ(mMade, aCase.mMade);
		EndScreen();
	}
}

// Simon: the last book found slides the shelf down; the game opens at the end of the slide, once.
TEST_F(StoryRulesTest, SimonsShelfSlidesThenTheGameOpens)
{
	FakeGameFor(LISTENER_SIMON, "simon");
	AddScene(MakeScene("Library", {{"Book_1", 300, 300}, {"Book_2", 400, 300}, {"SHELF", 600, 400, 80, 40},
	                               {"Apple", 80, 80}}));
	SetActivation("simon", {"Book_1", "Book_2"});
	StartScreen({"Library"});
	SetItems({"Book_1", "Book_2", "Apple"});
	Entry().mPuzzleLevel = LISTENER_SIMON;
	ScnObject& aShelf = Object(0, "SHELF");
	Found("Book_1");
	EXPECT_EQ(aShelf.flags & SLIDE, 0u);
	Found("Book_2");
	EXPECT_NE(aShelf.flags & SLIDE, 0u);
	EXPECT_EQ(mMade, 0) << "not before the slide ends";
	RunUntil([&] { return mMade > 0; }, 600, "the game at the slide's end");
	EXPECT_GT(aShelf.y, aShelf.oy);
	EXPECT_EQ(aShelf.flags & SLIDE, 0u);
	ASSERT_NE(ThePlayer().mScreenSelect->ActiveGame(), nullptr);
	// The game in progress: another find starts no second slide.
	Found("Apple");
	EXPECT_EQ(aShelf.flags & SLIDE, 0u);
	RunSteps(50);
	EXPECT_EQ(mMade, 1);
}

// Zodiac: the last activation object starts the quake, the basement's half slide and the wall's
// sound; the slide's end shows the basement and fades both pieces in; the first fade's end opens the
// game, the second nothing more.
TEST_F(StoryRulesTest, ZodiacQuakesOpensTheBasementThenTheGame)
{
	FakeGameFor(LISTENER_ZODIAC, "zodiac");
	AddScene(MakeScene("Treasury", {{"Apple", 80, 80}, {"Basket", 140, 80}, {"BASEMENT", 300, 400, 80, 40},
	                                {"Puzzle_1", 300, 500}, {"Puzzle_2", 400, 500, 40, 60}}));
	SetActivation("zodiac", {"Apple"});
	StartScreen({"Treasury"});
	SetItems({"Apple", "Basket"});
	Entry().mPuzzleLevel = LISTENER_ZODIAC;
	ScnFile& aFile = SceneFile(0);
	ScnObject& aBasement = Object(0, "BASEMENT");
	ScnObject& aPiece1 = Object(0, "Puzzle_1");
	ScnObject& aPiece2 = Object(0, "Puzzle_2");
	aBasement.bOffscreen = aPiece1.bOffscreen = aPiece2.bOffscreen = true;
	aBasement.mAlpha = 100;

	Click(80, 80);
	RunUntil([&] { return aFile.fQuakeTime > 0.0f; }, 300, "the quake");
	EXPECT_GT(aFile.fQuakeTime, 2.9f);
	EXPECT_NE(aBasement.flags & SLIDE, 0u);
	EXPECT_FLOAT_EQ(aBasement.fSlideRange, 0.5f);
	EXPECT_EQ(Log().SoundCount(SOUND_WALL), 1);
	EXPECT_EQ(mMade, 0);

	RunUntil([&] { return (aPiece1.flags & FADE_IN) != 0; }, 600, "the basement's slide to end");
	EXPECT_FALSE(aBasement.bOffscreen);
	EXPECT_EQ(aBasement.mAlpha, 255);
	EXPECT_NE(aPiece2.flags & FADE_IN, 0u);
	EXPECT_LT(aPiece1.mAlpha, 255);
	EXPECT_EQ(Log().SoundCount(SOUND_WALL), 2);
	EXPECT_EQ(mMade, 0);

	RunUntil([&] { return mMade > 0; }, 600, "the game at the first fade's end");
	RunUntil([&] { return (aPiece1.flags & FADE_IN) == 0 && (aPiece2.flags & FADE_IN) == 0; }, 600,
	         "both pieces faded in");
	EXPECT_EQ(mMade, 1);
	EXPECT_EQ(Log().SoundCount(SOUND_WALL), 2);
}

// The wall's slide shows the treasure fading in with its sound; the open chest's fade gives the
// prism's clue with its box.
TEST_F(StoryRulesTest, WallRevealsTheTreasureAndTheOpenChestGivesThePrism)
{
	AddScene(MakeScene("Crypt", {{"Apple", 80, 80}, {"WALL", 300, 300, 80, 40}, {"TREASURE", 300, 300},
	                             {"Chest_open", 500, 400}}));
	SetString("prism_at_crypt", "A prism in the chest");
	StartScreen({"Crypt"});
	SetItems({"Apple"});
	ScnObject& aWall = Object(0, "WALL");
	ScnObject& aTreasure = Object(0, "TREASURE");
	ScnObject& aChest = Object(0, "Chest_open");
	aTreasure.bOffscreen = true;
	aTreasure.mAlpha = 0;
	aWall.flags |= SLIDE;
	RunUntil([&] { return (aTreasure.flags & FADE_IN) != 0; }, 600, "the wall's slide to end");
	EXPECT_FALSE(aTreasure.bOffscreen);
	EXPECT_EQ(Log().SoundCount(SOUND_TREASURE), 1);
	RunUntil([&] { return aTreasure.mAlpha == 255; }, 600, "the treasure to fade in");

	AnswerNextBox("Clue found", BoxAnswer::Ok);
	aChest.mAlpha = 0;
	aChest.flags |= FADE_IN;
	RunUntil([&] { return Log().FindBox("Clue found") != nullptr && !mApp->IsMessageBox(); }, 600,
	         "the prism's clue");
	EXPECT_EQ(Log().FindBox("Clue found")->mText, "A prism in the chest");
	const std::vector<std::string>& aPages = mHarness->mDiary->mPages;
	EXPECT_NE(std::find_if(aPages.begin(), aPages.end(),
	                       [](const std::string& thePage) { return thePage.find("prism_at_crypt") != std::string::npos; }),
	          aPages.end());
	EXPECT_EQ(Log().SoundCount(SOUND_TREASURE), 1);
}

// The writing's pick-up adds the skulls and the library, from inside the scene's update and after
// the clue's modal box has run further steps of the game.
TEST_F(StoryRulesTest, TheWritingOpensTheLibraryWithSimonBehindItsBooks)
{
	std::vector<TestObject> aTreasury = {{"Writing", 300, 300}, {"Apple", 80, 80}};
	std::vector<TestObject> aLibrary = Fillers(14);
	for (int n = 1; n <= 10; n++)
	{
		aTreasury.push_back({"Skull_" + std::to_string(n), 60 * n, 500});
		aLibrary.push_back({"Book_" + std::to_string(n), 60 * n, 500});
	}
	AddScene(MakeScene("Treasury", aTreasury));
	AddScene(MakeScene("Library", aLibrary));
	SetString("writing_at_treasury", "A writing on the wall");
	StartScreen({"Treasury"});
	SetItems({"Writing", "Apple"});
	ScreenSelect& aScreen = *ThePlayer().mScreenSelect;
	OnNextBox("Clue found", [&] {
		// Meanwhile the list of scenes moves in memory.
		for (int i = 0; i < 20; i++)
			aScreen.mScreens.reserve(aScreen.mScreens.capacity() + 1);
		PressKey(SDLK_RETURN);
	});
	Click(300, 300);
	RunUntil([&] { return aScreen.mScreens.size() == 2; }, 400, "the library");
	RunSteps(5);
	ScnFileInfo_s& aLibraryEntry = Entry(1);
	EXPECT_EQ(aLibraryEntry.mName, "Library");
	EXPECT_EQ(aLibraryEntry.mPuzzleLevel, LISTENER_SIMON);
	ASSERT_NE(aLibraryEntry.mFile, nullptr);
	EXPECT_EQ(aLibraryEntry.mFile->mItems.size(), 21u);
	EXPECT_EQ(aLibraryEntry.mClues, 21) << "counted again by making the scene active again";
	EXPECT_EQ(aScreen.mActiveScreenID, 0);
	ScnFile& aFile = SceneFile(0);
	ASSERT_EQ(aFile.mItems.size(), 12u);
	for (int n = 1; n <= 10; n++)
		EXPECT_EQ(aFile.GetObjectName(aFile.mItems[static_cast<size_t>(n + 1)]), "Skull_" + std::to_string(n));
}

// The snake episode: one snake listed at a time, fading in; after each find thunder and a flash
// list the next within 0.1 to 2.1 s; the tenth is always "Snake_10"; the episode ends only after it.
TEST_F(StoryRulesTest, SnakesComeOneByOneAndTheTenthEndsTheEpisode)
{
	std::vector<TestObject> aScene = Fillers(3);
	for (int n = 1; n <= SNAKE_COUNT; n++)
		aScene.push_back({SnakeName(n), 70 * n, 400});
	AddScene(MakeScene("Helen_room_night", aScene));
	SetString("contour", "Outlines: %d");
	for (const char* anId : {"CHAPTER_2_8_OBJECTIVE", "CHAPTER_2_8_COMPLETE", "CHAPTER_2_9_OBJECTIVE"})
		SetString(anId, "");
	Player& aPlayer = ThePlayer();
	aPlayer.mActiveChapterID = 2;
	aPlayer.ChapterSelected(2, 8);
	RunUntil([&] { return !mApp->IsPageEffect(); }, 200, "the page to turn");
	ASSERT_NE(aPlayer.mScreenSelect, nullptr);
	ScnFile& aFile = SceneFile(0);
	// Steps are not drawn: the atlas that hit tests read is loaded here.
	aFile.LoadImages();
	std::vector<std::string> anOrder;
	for (int aFind = 0; aFind < SNAKE_COUNT; aFind++)
	{
		SCOPED_TRACE(aFind);
		ASSERT_EQ(aFile.mItems.size(), 1u);
		ScnObject& aSnake = *aFile.objects[static_cast<size_t>(aFile.mItems[0])];
		anOrder.push_back(aFile.GetObjectName(aFile.mItems[0]));
		RunUntil([&] { return aSnake.mAlpha >= 255; }, 300, "the snake to fade in");
		EXPECT_TRUE(Has(PanelTexts(), "Outlines: " + std::to_string(SNAKE_COUNT - aFind)));
		ClickAt(static_cast<int>(aSnake.x), static_cast<int>(aSnake.y));
		RunUntil([&] { return aSnake.bPickedup && aSnake.bOffscreen; }, 300, "the snake to be caught");
		if (aFind + 1 == SNAKE_COUNT)
			break;
		EXPECT_GE(aPlayer.fLightingTimeout, 0.09f);
		EXPECT_LE(aPlayer.fLightingTimeout, 2.11f);
		EXPECT_EQ(aPlayer.mActiveEpisodeID, 8);
		// Paused by the open diary, the lightning waits.
		mHarness->bDiary = true;
		float aTimeout = aPlayer.fLightingTimeout;
		RunSteps(30);
		EXPECT_FLOAT_EQ(aPlayer.fLightingTimeout, aTimeout);
		mHarness->bDiary = false;
		aPlayer.mPaused = 0;
		int aStart = Step();
		int aThunder = Log().SoundCount(SOUND_THUNDER1) + Log().SoundCount(SOUND_THUNDER2);
		RunUntil([&] { return !aFile.mItems.empty() && aFile.objects[static_cast<size_t>(aFile.mItems[0])].get() != &aSnake; },
		         300, "the next snake");
		EXPECT_GE(Step() - aStart, 9);
		EXPECT_LE(Step() - aStart, 212);
		EXPECT_EQ(Log().SoundCount(SOUND_THUNDER1) + Log().SoundCount(SOUND_THUNDER2), aThunder + 1);
		EXPECT_GT(aFile.fLightingEffect, 0.0f);
	}
	EXPECT_EQ(anOrder.front(), "Snake_1");
	EXPECT_EQ(anOrder.back(), "Snake_10");
	std::vector<std::string> aSorted = anOrder;
	std::sort(aSorted.begin(), aSorted.end());
	EXPECT_EQ(std::unique(aSorted.begin(), aSorted.end()), aSorted.end()) << "each snake once";
	RunUntil([&] { return aPlayer.mActiveEpisodeID == 9; }, 300, "the episode to end");
}

// The item list: a line per display name with its count from 2, kept while a found object animates;
// a line whose one object was picked greys and is struck as the object fades; the header counts
// every scene's items and leaves every "%" but its number as it stands.
TEST_F(StoryRulesTest, TheItemListCountsGreysAndStrikes)
{
	AddScene(MakeScene("Cabinet", {{"bullet_hole_1", 300, 300},
	                               {"bullet_hole_2", 400, 300},
	                               {"bullet_hole_3", 500, 300},
	                               {"bullet_shell", 300, 400},
	                               {"bullet_shell_1", 400, 400},
	                               {"Apple", 80, 80}}));
	SetString("findobjects", "%s %n 100%% Find %d");
	SetString("Bullet hole", "");
	SetString("Bullet shell", "");
	StartScreen({"Cabinet", "Garden"});
	SetItems({"bullet_hole_1", "bullet_hole_2", "bullet_hole_3", "bullet_shell", "bullet_shell_1", "Apple"});
	Entry(1).mClues = 4;
	std::vector<std::string> aTexts = PanelTexts();
	EXPECT_TRUE(Has(aTexts, "%s %n 100% Find 10")) << "both scenes count";
	EXPECT_TRUE(Has(aTexts, "Bullet hole (3)"));
	EXPECT_TRUE(Has(aTexts, "Bullet shell (2)"));
	EXPECT_TRUE(Has(aTexts, "Apple"));

	ScnObject& aHole = Object(0, "bullet_hole_2");
	Click(400, 300);
	RunUntil([&] { return aHole.bPickedup; }, 100, "the hole's pick-up");
	RunSteps(30);
	ASSERT_FALSE(aHole.bOffscreen);
	EXPECT_TRUE(Has(PanelTexts(), "Bullet hole (3)")) << "while it animates";
	RunUntil([&] { return aHole.bOffscreen; }, 300, "the hole to go");
	EXPECT_TRUE(Has(PanelTexts(), "Bullet hole (2)"));

	ScnObject& anApple = Object(0, "Apple");
	Click(80, 80);
	RunUntil([&] { return anApple.bPickedup && anApple.mAlpha < 200 && anApple.mAlpha > 20; }, 300, "the apple to fade");
	PanelDraw aDraw(*ThePlayer().mScreenSelect);
	int anAlpha = static_cast<int>(anApple.mAlpha);
	const RecordingFont::Drawn_s* aLine = aDraw.mSmall.Find("Apple");
	ASSERT_NE(aLine, nullptr);
	int aGrey = anAlpha / 2 + 128;
	EXPECT_EQ(aLine->mColor, Color(aGrey, aGrey, aGrey, 255));
	int aStrike = static_cast<int>(30.0f * static_cast<float>(255 - anAlpha) / 255.0f);
	ASSERT_EQ(aDraw.Strikes().size(), 1u);
	EXPECT_EQ(aDraw.Strikes()[0], "FillRect (" + std::to_string(886 + 55 - 15) + "," + std::to_string(aLine->mY - 5) +
	                                  "," + std::to_string(aStrike) + ",1) rgba(128,128,128,255) 0");
	RunUntil([&] { return anApple.bOffscreen; }, 300, "the apple to go");
	PanelDraw aGone(*ThePlayer().mScreenSelect);
	ASSERT_NE(aGone.mSmall.Find("Apple"), nullptr);
	EXPECT_EQ(aGone.mSmall.Find("Apple")->mColor, Color(128, 128, 128, 255));
	ASSERT_EQ(aGone.Strikes().size(), 1u);
	EXPECT_NE(aGone.Strikes()[0].find(",30,1)"), std::string::npos) << aGone.Strikes()[0];
}

// With the cheat the list starts 5 pixels higher, leaves out the lines with nothing left and stops
// once it has passed y 450.
TEST_F(StoryRulesTest, TheCheatsListSkipsFoundLinesAndStopsAbove450)
{
	std::vector<TestObject> anObjects;
	std::vector<std::string> aTypes;
	for (int i = 0; i < 30; i++)
	{
		std::string aType = std::string("Item") + static_cast<char>('a' + i % 26) + static_cast<char>('a' + i / 26);
		anObjects.push_back({aType, 60 + 30 * (i % 25), 300 + 50 * (i / 25), 20, 20});
		aTypes.push_back(aType);
	}
	AddScene(MakeScene("Garage", anObjects));
	StartScreen({"Garage"});
	SetItems(aTypes);
	Object(0, aTypes[0]).bOffscreen = true;
	struct Case
	{
		int mCheat;
		const char* mFirst;
		int mFirstBaseline;
		size_t mLines;
	};
	// Lines 11 pixels apart: from 215 all 30; from 210 the 22 whose tops lie up to 441 (the next at 452).
	const Case aCases[] = {{0, "Itemaa", 225, 30}, {1, "Itemba", 220, 22}};
	for (const Case& aCase : aCases)
	{
		SCOPED_TRACE(aCase.mCheat);
		gCheatMode = aCase.mCheat;
		PanelDraw aDraw(*ThePlayer().mScreenSelect);
		gCheatMode = 0;
		std::vector<const RecordingFont::Drawn_s*> aLines;
		for (const RecordingFont::Drawn_s& aDrawn : aDraw.mSmall.mDrawn)
		{
			if (aDrawn.mText.compare(0, 4, "Item") == 0)
				aLines.push_back(&aDrawn);
		}
		ASSERT_EQ(aLines.size(), aCase.mLines);
		EXPECT_EQ(aLines[0]->mText, aCase.mFirst);
		EXPECT_EQ(aLines[0]->mY, aCase.mFirstBaseline);
	}
}

// The refilled meter blinks on odd tenths with sparkles at the filling; a diary puzzle in progress
// puts pulsing marks on the journal (30 pixels left with one scene) and a recurring reminder.
TEST_F(StoryRulesTest, SparklesFollowTheBlinkAndMarksShowAWaitingPuzzle)
{
	AddScene(MakeScene("Cabinet", Fillers(3)));
	StartScreen({"Cabinet"});
	SetItems({"Apple"});
	ScreenSelect& aScreen = *ThePlayer().mScreenSelect;
	ThePlayer().fHint = 1.0f;
	ThePlayer().fBlinkHint = 0.75f;
	PanelDraw aDraw(*ThePlayer().mScreenSelect);
	ScnObject& aFilling = *aScreen.PanelObject("Hint_interior");
	EXPECT_FLOAT_EQ(aScreen.ps->fDefPPS, 0.05f);
	EXPECT_FLOAT_EQ(aScreen.ps->fX, aFilling.x + 845);
	EXPECT_FLOAT_EQ(aScreen.ps->fY, aFilling.y);
	EXPECT_TRUE(aFilling.bOffscreen) << "hidden again after the draw";
	EXPECT_TRUE(aDraw.mLarge.mDrawn.empty()) << "no marks without a puzzle";
	ThePlayer().fBlinkHint = 0.0f;
	PanelDraw aResting(aScreen);
	EXPECT_FLOAT_EQ(aScreen.ps->fDefPPS, 0.0f);

	ThePlayer().mPuzzlesInProgress.push_back(new NamedGame(LISTENER_DANCING_MEN, "dancing", true));
	aScreen.fTime = 0.1f;
	PanelDraw aMarks(*ThePlayer().mScreenSelect);
	int anAlpha = std::abs(static_cast<int>(255.0f * std::sin(0.4f)));
	ASSERT_EQ(aMarks.mLarge.mDrawn.size(), 2u);
	EXPECT_EQ(aMarks.mLarge.mDrawn[0].mText, "?");
	EXPECT_EQ(aMarks.mLarge.mDrawn[0].mColor, Color(0, 0, 0, anAlpha));
	EXPECT_EQ(aMarks.mLarge.mDrawn[1].mColor, Color(128, 0, 0, anAlpha));
	// Journal at 900 on the screen, 30 left with one scene; centred on its x.
	EXPECT_EQ(aMarks.mLarge.mDrawn[1].mX, 870 - 5);
	EXPECT_EQ(aMarks.mLarge.mDrawn[0].mX, 872 - 5);
	EXPECT_EQ(aMarks.mLarge.mDrawn[0].mY - aMarks.mLarge.mDrawn[1].mY, 2);
	EXPECT_EQ(ThePlayer().mTip, "TIP_PUZZLE");
	EXPECT_FLOAT_EQ(ThePlayer().fTipTimeout, 5.0f);
	EXPECT_FALSE(ThePlayer().TipShown("TIP_PUZZLE")) << "it comes back after each showing";
}

// Picture mode: the next item's outline from the scene's silhouette, loaded on first use, at
// (941, 300), the first snake 45 pixels left in the snake episode; without the picture nothing.
TEST_F(StoryRulesTest, ThePictureShowsTheNextItemsOutline)
{
	std::vector<TestObject> anObjects = Fillers(2);
	anObjects.push_back({"Snake_1", 300, 400});
	anObjects.push_back({"Snake_2", 400, 400});
	AddScene(MakeScene("Helen_room_night", anObjects));
	StartScreen({"Helen_room_night"});
	ThePlayer().mScreenSelect->bPictureMode = true;
	SetItems({"Snake_1", "Apple"});
	PanelDraw aNone(*ThePlayer().mScreenSelect);
	EXPECT_EQ(SceneFile(0).img_alpha, nullptr);

	int aWidth = SceneFile(0).img->GetWidth();
	int aHeight = SceneFile(0).img->GetHeight();
	ASSERT_TRUE(DataGen::WriteGreyJpeg(mFolder + "/Data/Helen_room_night/Helen_room_night_.jpg", aWidth, aHeight,
	                                   std::vector<uint8_t>(static_cast<size_t>(aWidth * aHeight), 255), 100));
	PanelDraw aStill(*ThePlayer().mScreenSelect);
	EXPECT_EQ(SceneFile(0).img_alpha, nullptr) << "a picture that failed is not looked for again";

	EndScreen();
	StartScreen({"Helen_room_night"});
	ThePlayer().mScreenSelect->bPictureMode = true;
	SetItems({"Snake_1", "Apple"});
	ThePlayer().mActiveChapterID = SNAKE_CHAPTER;
	ThePlayer().mActiveEpisodeID = SNAKE_EPISODE;
	ScnFile& aFile = SceneFile(0);
	ScnObject& aSnake = Object(0, "Snake_1");
	ScnObject aPose = aSnake;
	PanelDraw aFirst(*ThePlayer().mScreenSelect);
	ASSERT_NE(aFile.img_alpha, nullptr);
	std::vector<const RecordedCall*> aCalls = aFirst.CallsWith(aFile.img_alpha.get());
	ASSERT_EQ(aCalls.size(), 1u);
	EXPECT_EQ(aSnake.x, aPose.x);
	EXPECT_EQ(aSnake.y, aPose.y);

	SetItems({"Snake_2", "Apple"});
	PanelDraw aSecond(*ThePlayer().mScreenSelect);
	std::vector<const RecordedCall*> aSecondCalls = aSecond.CallsWith(aFile.img_alpha.get());
	ASSERT_EQ(aSecondCalls.size(), 1u);
	ASSERT_FALSE(aCalls[0]->mNumbers.empty());
	EXPECT_EQ(aSecondCalls[0]->mNumbers[0] - aCalls[0]->mNumbers[0], 45) << aCalls[0]->mText;
}

} // namespace
