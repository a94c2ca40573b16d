// The investigation screen in the running game: the scene list, finding and carrying items, random
// clicking, the panel's buttons and when a scene counts as finished.
#include "PlayFixture.h"

#include "common/CheatMode.h"
#include "common/Corvane.h"
#include "images/Image.h"
#include "shell/BigMessage.h"
#include "shell/Tooltip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace Fenwix;
using namespace Fenwix::Test;
using namespace PlayTest;

namespace
{

class ScreenSelectTest : public PlayFixture
{
protected:
	void SetUp() override
	{
		PlayFixture::SetUp();
		if (IsSkipped())
			return;
		std::vector<TestObject> aCabinet = Fillers(8);
		// Across the scene's right edge.
		aCabinet.push_back({"Lamp", 853, 400});
		AddScene(MakeScene("Cabinet", aCabinet));
		AddScene(MakeScene("Garden", Fillers(3)));
		AddScene(MakeScene("Garage", Fillers(2)));
	}

	void TearDown() override
	{
		gCheatMode = 0;
		PlayFixture::TearDown();
	}

	int ItemsLeft() { return ThePlayer().mScreenSelect->ActiveEntry()->mClues; }
};

TEST_F(ScreenSelectTest, ErasingASceneKeepsTheActiveOneWherePossible)
{
	const struct
	{
		int mActive;
		int mErased;
		std::string mActiveAfter; // "" for none
	} CASES[] = {
		{0, 0, "Garden"},  // the first and active one goes: the new first
		{2, 0, "Garage"},  // one before the active one goes: the same scene
		{1, 1, "Cabinet"}, // the active one goes: the one before it
		{0, 2, "Cabinet"}, // one after it goes
		{1, 3, "Garden"},  // outside the list: nothing changes
		{1, -1, "Garden"},
	};
	for (const auto& aCase : CASES)
	{
		ScreenSelect& aScreen = StartScreen({"Cabinet", "Garden", "Garage"});
		aScreen.SetActiveScreen(aCase.mActive);
		aScreen.EraseScreen(aCase.mErased);
		ASSERT_NE(aScreen.ActiveEntry(), nullptr) << aCase.mErased;
		EXPECT_EQ(aScreen.ActiveEntry()->mName, aCase.mActiveAfter) << aCase.mActive << " erasing " << aCase.mErased;
		EXPECT_EQ(aScreen.mScreens.size(), aCase.mErased >= 0 && aCase.mErased < 3 ? 2u : 3u);
		EndScreen();
	}
	ScreenSelect& aScreen = StartScreen({"Cabinet"});
	aScreen.EraseScreen(0);
	EXPECT_EQ(aScreen.mActiveScreenID, -1);
	EXPECT_TRUE(aScreen.mScreens.empty());
}

TEST_F(ScreenSelectTest, AClickFindsTheItemUnderItAndItFliesToTheJournal)
{
	StartScreen({"Cabinet"});
	SetItems({"Apple", "Basket", "Lamp"});
	ScnObject& anApple = Object(0, "Apple");
	Click(80, 80);
	EXPECT_TRUE(anApple.bPickedup);
	EXPECT_EQ(Log().SoundCount(SOUND_FOUND), 1);
	// With one scene the journal stands 30 pixels left of its place.
	EXPECT_EQ(anApple.mTargetX, 900 - 30);
	EXPECT_EQ(anApple.mTargetY, 650);
	RunUntil([&] { return ItemsLeft() == 2; }, 200, "the apple to go");
	EXPECT_TRUE(anApple.bOffscreen);

	// The scene ends at x 853: the lamp lying across it is found left of it and not right of it.
	Click(854, 400);
	EXPECT_FALSE(Object(0, "Lamp").bPickedup);
	EXPECT_EQ(Log().SoundCount(SOUND_MISSED), 0) << "a click on the panel is not a miss";
	Click(853, 400);
	EXPECT_TRUE(Object(0, "Lamp").bPickedup);

	// What is not on the list is a miss.
	Click(80 + 60 * 2, 80);
	EXPECT_FALSE(Object(0, "Candle").bPickedup);
	EXPECT_EQ(Log().SoundCount(SOUND_MISSED), 1);
}

TEST_F(ScreenSelectTest, PictureModeFindsOnlyTheFirstItemLeft)
{
	StartScreen({"Cabinet"}).bPictureMode = true;
	SetItems({"Apple", "Basket"});
	Click(140, 80);
	EXPECT_FALSE(Object(0, "Basket").bPickedup);
	EXPECT_EQ(Log().SoundCount(SOUND_MISSED), 1);
	Click(80, 80);
	EXPECT_TRUE(Object(0, "Apple").bPickedup);
	Click(140, 80);
	EXPECT_TRUE(Object(0, "Basket").bPickedup);
}

TEST_F(ScreenSelectTest, ClickingTooFastCostsThirtySecondsOrTheHint)
{
	SetString("STATUS2_HEADER", "Too fast");
	SetString("STATUS2_TEXT", "Thirty seconds lost");
	SetString("STATUS2_TEXT_NOTIMER", "Hint lost");
	const struct
	{
		bool bRelaxed;
		int mStepsApart;
		const char* mMessage; // null: no penalty
	} CASES[] = {
		{false, 10, "Thirty seconds lost"},
		{true, 10, "Hint lost"},
		{false, 60, nullptr},
	};
	for (const auto& aCase : CASES)
	{
		Player& aPlayer = ThePlayer();
		aPlayer.bRelaxedMode = aCase.bRelaxed;
		aPlayer.SetTime(45);
		aPlayer.fHint = 1.0f;
		StartScreen({"Cabinet"});
		SetItems({"Apple"});
		size_t aBoxes = Log().mBoxes.size();
		float aTimeAtBox = -1.0f;
		float aHintAtBox = -1.0f;
		if (aCase.mMessage != nullptr)
			OnNextBox("Too fast", [&] {
				aTimeAtBox = aPlayer.mTime;
				aHintAtBox = aPlayer.fHint;
				PressKey(SDLK_RETURN);
			});
		int aStart = Step();
		for (int i = 0; i < 3; i++)
			mDriver->Click(aStart + i * aCase.mStepsApart, 600, 600);
		if (aCase.mMessage == nullptr)
		{
			RunSteps(3 * aCase.mStepsApart + 20);
			EXPECT_EQ(Log().mBoxes.size(), aBoxes);
			EXPECT_GT(aPlayer.mTime, 2690.0f);
		}
		else
		{
			RunUntil([&] { return aTimeAtBox >= 0.0f && !mApp->IsMessageBox(); }, 500, "the box to be answered");
			ASSERT_EQ(Log().mBoxes.size(), aBoxes + 1);
			EXPECT_EQ(Log().mBoxes.back().mText, aCase.mMessage);
			EXPECT_EQ(aHintAtBox, aCase.bRelaxed ? 0.0f : 1.0f);
			EXPECT_NEAR(aTimeAtBox, aCase.bRelaxed ? 2700.0f : 2670.0f, 0.5f);
		}
		EXPECT_EQ(Log().SoundCount(SOUND_MISSED), 3 * static_cast<int>(&aCase - CASES + 1));
		EndScreen();
	}
}

TEST_F(ScreenSelectTest, TheHintMarksAnItemLeftAndThenWantsTheMeterRefilled)
{
	SetString("STATUS1_HEADER", "Hint empty");
	StartScreen({"Cabinet"});
	SetItems({"Apple", "Basket"});
	Click(80, 80);
	Click(911, 525);
	EXPECT_FALSE(Object(0, "Apple").bHint) << "found already";
	EXPECT_TRUE(Object(0, "Basket").bHint);
	EXPECT_EQ(ThePlayer().fHint, 0.0f);
	EXPECT_TRUE(ThePlayer().TipShown("TIP_HINT"));
	AnswerNextBox("Hint empty", BoxAnswer::Ok);
	Click(911, 525);
	EXPECT_NE(Log().FindBox("Hint empty"), nullptr);
}

TEST_F(ScreenSelectTest, APressOnTheClockPausesAndOpensTheMenu)
{
	StartScreen({"Cabinet"});
	SetItems({"Apple"});
	Click(940, 158);
	RunSteps(2);
	EXPECT_EQ(mHarness->mOptionsShown, 0);
	Click(940, 94);
	RunSteps(2);
	EXPECT_EQ(mHarness->mOptionsShown, 1);
	EXPECT_EQ(ThePlayer().mPaused, 0) << "the menu answered Continue";
}

TEST_F(ScreenSelectTest, TheDestinationListTakesThePlayerToAnotherScene)
{
	StartScreen({"Cabinet", "Garden"});
	SetItems({"Apple"});
	SceneFile(1).AddManualItem("Apple");
	ThePlayer().mScreenSelect->SetActiveScreen(0);
	ASSERT_TRUE(ThePlayer().mScreenSelect->MultipleScreens());
	Click(970, 650);
	EXPECT_TRUE(ThePlayer().mScreenSelect->bDestinationSelect);
	// The garden is the list's only entry, its top at y 220.
	Click(940, 270);
	EXPECT_EQ(ThePlayer().mScreenSelect->ActiveEntry()->mName, "Garden");
	EXPECT_FALSE(ThePlayer().mScreenSelect->bDestinationSelect);
}

// A finished place's reminder to pick another waits five seconds before it shows; a place chosen
// meanwhile, with objects left to find, is not told that everything in it is found: the frame over
// it shows no bubble where the reminder's would stand.
TEST_F(ScreenSelectTest, AFinishedPlacesPendingReminderIsDroppedWhenAnotherPlaceIsChosen)
{
	SetString("TIP", "Tip");
	SetString("TIP_DESTINATION_2", "Everything here is found: pick another place.");
	Player& aPlayer = ThePlayer();
	// After the first chapter the reminder needs no introduction.
	aPlayer.mActiveChapterID = 1;
	ScreenSelect& aScreen = StartScreen({"Cabinet", "Garden"});
	SceneFile(1).AddManualItem("Apple");
	SetItems({"Apple"});
	Click(80, 80);
	RunUntil([&] { return aPlayer.fTipTimeout > 0.0f && aPlayer.mTip == "TIP_DESTINATION_2"; }, 500,
			 "the reminder to wait for its time");
	ASSERT_TRUE(aScreen.bDestinationSelect);
	RunSteps(100);

	// The garden, the list's only entry.
	Click(940, 270);
	ASSERT_EQ(aScreen.ActiveEntry()->mName, "Garden");
	EXPECT_EQ(aPlayer.fTipTimeout, 0.0f) << "the reminder is dropped";
	EXPECT_FALSE(aPlayer.TipShown("TIP_DESTINATION_2"));
	Frame anEntered = SaveShot("garden-entered");
	// The reminder would have shown after the rest of its five seconds, and stood five more.
	RunSteps(600);
	Frame aLater = SaveShot("garden-six-seconds-later");
	for (const TooltipRecord& aTip : Log().mTooltips)
		EXPECT_NE(aTip.mText, "Everything here is found: pick another place.") << "at step " << aTip.mStep;
	Image* aBox = IMAGE_TOOLTIP;
	Image* anArrows = IMAGE_TOOLTIP_ARROWS;
	ASSERT_TRUE(aBox != nullptr && anArrows != nullptr);
	TooltipPlacement_t aPlace = Tooltip::Place(872, 311, aBox->GetWidth(), aBox->GetHeight(), anArrows->GetCelWidth(),
											   anArrows->GetCelHeight(), 1024, 768);
	// The scene's part of that place: the panel's clock beside it runs on.
	int aLeft = std::max(aPlace.mDlgX, 0);
	int aWidth = std::min(aPlace.mDlgX + aBox->GetWidth(), 853) - aLeft;
	EXPECT_EQ(MeanColor(aLater, aLeft, aPlace.mDlgY, aWidth, aBox->GetHeight()),
			  MeanColor(anEntered, aLeft, aPlace.mDlgY, aWidth, aBox->GetHeight()))
		<< "the scene beneath the reminder's place is unchanged";
}

// Carrying: a press on an item with a slot lifts it, the next press drops it. It lands when the
// squares around the slot and around the mouse (each its tile width + 20 on a side) meet, when
// it is over a drag target's pixels, or over the slot of another piece of its group; otherwise it
// glides home.
TEST_F(ScreenSelectTest, ACarriedItemLandsByTheSquaresOfItsTileWidth)
{
	AddScene(MakeScene("Museum", {{"Key", 200, 300, 40, 120},
	                              {"Key_Box", 500, 300, 40, 120},
	                              {"Gem", 200, 500},
	                              {"Gem_incomplete", 700, 300},
	                              {"Pedestal", 700, 520},
	                              {"Writing", 600, 650},
	                              {"Skeleton_2_Complete", 300, 650},
	                              {"Skeleton_3", 100, 650},
	                              {"Skeleton_3_Complete", 400, 650},
	                              {"Valve_1", 100, 150},
	                              {"Valve_1_placed", 300, 150},
	                              {"Valve_2", 500, 150},
	                              {"Valve_2_placed", 700, 150}}));
	AddScene(MakeScene("Crypt", {{"Coin", 100, 300}, {"Coin_Box", 100, 600}, {"DRAG_TARGET", 600, 300, 80, 80}}));
	const struct
	{
		const char* mWhat;
		const char* mScene;
		const char* mItem;
		int mX;
		int mY;
		bool bLands;
		std::function<void(ScnFile&)> mSetUp;
	} CASES[] = {
		{"squares meet on the left", "Museum", "Key", 441, 300, true, nullptr},
		{"squares apart on the left", "Museum", "Key", 439, 300, false, nullptr},
		{"tall tiles count by their width: below", "Museum", "Key", 500, 355, true, nullptr},
		{"tall tiles count by their width: further below", "Museum", "Key", 500, 361, false, nullptr},
		{"the drag target's rectangle replaces the slot's", "Museum", "Gem", 700, 540, true,
		 [](ScnFile& f) { f.FindObjByName("Gem")->mDragTarget = f.FindObjByName("Pedestal"); }},
		{"a hidden drag target takes nothing", "Museum", "Gem", 700, 520, false,
		 [](ScnFile& f) {
			 f.FindObjByName("Gem")->mDragTarget = f.FindObjByName("Pedestal");
			 f.FindObjByName("Pedestal")->bOffscreen = true;
		 }},
		{"a bone before the second stands", "Museum", "Skeleton_3", 400, 650, false,
		 [](ScnFile& f) { f.FindObjByName("Skeleton_2_Complete")->bOffscreen = true; }},
		{"a bone after the second stands", "Museum", "Skeleton_3", 400, 650, true, nullptr},
		{"over another piece's slot of the group", "Museum", "Valve_1", 700, 150, true,
		 [](ScnFile& f) { f.FindObjByName("Valve_1")->mGroupID = f.FindObjByName("Valve_2")->mGroupID = 1; }},
		{"the scene's DRAG_TARGET pixels", "Crypt", "Coin", 620, 310, true, nullptr},
		{"beside the scene's DRAG_TARGET", "Crypt", "Coin", 400, 300, false, nullptr},
	};
	for (const auto& aCase : CASES)
	{
		SCOPED_TRACE(aCase.mWhat);
		StartScreen({aCase.mScene});
		ScnFile& aFile = SceneFile(0);
		if (aCase.mSetUp)
			aCase.mSetUp(aFile);
		SetItems({aCase.mItem});
		ScnObject& anItem = Object(0, aCase.mItem);
		ScnObject* aSlot = anItem.mBox;
		ASSERT_NE(aSlot, nullptr);
		bool bSlotShown = !aSlot->bOffscreen;
		Click(static_cast<int>(anItem.x), static_cast<int>(anItem.y));
		ASSERT_EQ(ThePlayer().mScreenSelect->mPickupObject, &anItem);
		EXPECT_TRUE(anItem.bOffscreen) << "carried, the item leaves its place";
		EXPECT_EQ(ItemsLeft(), 1);
		int aFound = Log().SoundCount(SOUND_FOUND);
		Click(aCase.mX, aCase.mY);
		EXPECT_EQ(ThePlayer().mScreenSelect->mPickupObject, nullptr);
		EXPECT_EQ(anItem.bPickedup, aCase.bLands);
		EXPECT_EQ(Log().SoundCount(SOUND_FOUND), aFound + (aCase.bLands ? 1 : 0));
		if (!aCase.bLands)
		{
			EXPECT_FALSE(anItem.bOffscreen);
			EXPECT_NE(anItem.flags & ScnObject::FLAG_GLIDE_HOME, 0u);
			EXPECT_EQ(anItem.mBox, aSlot);
		}
		else if (std::string(aCase.mItem) == "Valve_1")
		{
			// The pieces took each other's slots: the first now fills the second's.
			EXPECT_EQ(anItem.mBox, nullptr);
			EXPECT_EQ(Object(0, "Valve_2").mBox, aSlot);
			EXPECT_FALSE(Object(0, "Valve_2_placed").bOffscreen);
		}
		else if (!bSlotShown)
		{
			// A hidden slot shows where the item was dropped and glides home.
			EXPECT_FALSE(aSlot->bOffscreen);
			EXPECT_NE(aSlot->flags & ScnObject::FLAG_GLIDE_HOME, 0u);
			EXPECT_EQ(aSlot->x, static_cast<float>(aCase.mX));
		}
		else
		{
			// A shown slot fades, and so does the drag target.
			EXPECT_NE(aSlot->flags & ScnObject::FLAG_FADE_OUT, 0u);
			EXPECT_TRUE(Object(0, "Pedestal").bOffscreen);
		}
		EndScreen();
	}
}

TEST_F(ScreenSelectTest, TheMoonstoneInPlaceListsTheWriting)
{
	AddScene(MakeScene("Treasury", {{"Moonstone", 200, 300}, {"Moonstone_incomplete", 500, 300}, {"Writing", 600, 500}}));
	StartScreen({"Treasury"});
	Object(0, "Moonstone").mOriginalObjectName = "Moonstone";
	SetItems({"Moonstone"});
	Click(200, 300);
	Click(500, 300);
	ASSERT_TRUE(Object(0, "Moonstone").bPickedup);
	ScnFile& aFile = SceneFile(0);
	EXPECT_EQ(aFile.mItems.back(), aFile.FindObjByNameID("Writing"));
}

// A game in progress of the player's list that the test solves when it likes.
class SolvableGame : public CEventListener
{
public:
	SolvableGame(int theID, bool isDiaryPuzzle) : CEventListener(theID), bDiary(isDiaryPuzzle) {}
	bool IsPuzzleSolved() override { return bSolved; }
	bool IsDiaryPuzzle() override { return bDiary; }
	bool bSolved = false;

private:
	bool bDiary;
};

// A scene whose items are all gone still waits for its delay, a quake, a moving object or a diary
// puzzle before the episode ends.
TEST_F(ScreenSelectTest, AFinishedSceneWaitsWhileItIsBusy)
{
	const struct
	{
		const char* mWhat;
		std::function<void(Player&, ScnFile&)> mBusy;
		int mMinSteps;
		int mMaxSteps;
		// Ends the business that does not end by itself.
		std::function<void(Player&, ScnFile&)> mEnd;
		// The steps count from the business's start, not from the item's end.
		bool bFromStart;
	} CASES[] = {
		{"the scene's own half second", nullptr, 50, 150, nullptr, false},
		{"a delay of 8 s", [](Player&, ScnFile& f) { f.fAllItemsFoundDelay = 8.0f; }, 800, 900, nullptr, false},
		{"an object fading out", [](Player&, ScnFile& f) { f.FindObjByName("Basket")->flags |= 0x20; }, 50, 200,
		 nullptr, false},
		// The quake runs down in the scene's own update, from the moment it starts.
		{"a quake of 3 s", [](Player&, ScnFile& f) { f.fQuakeTime = 3.0f; }, 300, 400, nullptr, true},
		{"a diary puzzle in progress",
		 [](Player& p, ScnFile&) { p.mPuzzlesInProgress.push_back(new SolvableGame(11, true)); }, 300,
		 100000, [](Player& p, ScnFile&) { static_cast<SolvableGame*>(p.mPuzzlesInProgress[0])->bSolved = true; },
		 false},
	};
	for (const auto& aCase : CASES)
	{
		SCOPED_TRACE(aCase.mWhat);
		Player& aPlayer = ThePlayer();
		RunUntil([&] { return !mApp->IsPageEffect(); }, 100, "the page to turn");
		// A chapter without a script: the end of the episode changes nothing but its number.
		aPlayer.mActiveChapterID = 9;
		aPlayer.mActiveEpisodeID = 0;
		StartScreen({"Cabinet"});
		SetItems({"Apple"});
		int aStart = Step();
		if (aCase.mBusy)
			aCase.mBusy(aPlayer, SceneFile(0));
		Click(80, 80);
		RunUntil([&] { return ItemsLeft() == 0; }, 200, "the apple to go");
		int aGone = aCase.bFromStart ? aStart : Step();
		if (aCase.mEnd)
		{
			RunSteps(aCase.mMinSteps);
			EXPECT_EQ(aPlayer.mActiveEpisodeID, 0);
			aCase.mEnd(aPlayer, SceneFile(0));
		}
		// Then the empty message that the scene is done comes and goes by itself.
		RunUntil([&] { return aPlayer.mActiveEpisodeID == 1; }, 1000, "the episode to end");
		EXPECT_GE(Step() - aGone, aCase.mMinSteps);
		EXPECT_LE(Step() - aGone, aCase.mMaxSteps);
		EndScreen();
	}
}

// An episode with a diary puzzle opens the journal on the puzzle's pages from the journal button,
// paused; closed unsolved, the scene waits; the journal button opens it there again; solved, the
// puzzle pair is emptied and the next episode comes.
TEST_F(ScreenSelectTest, AnEpisodeWithADiaryPuzzleOpensTheJournalOnItAndWaitsForIt)
{
	Player& aPlayer = ThePlayer();
	RunUntil([&] { return !mApp->IsPageEffect(); }, 100, "the page to turn");
	aPlayer.mActiveChapterID = 9;
	aPlayer.mActiveEpisodeID = 0;
	SetString("PUZZLE_9_0", "dancing_men");
	StartScreen({"Cabinet"});
	SetItems({"Apple"});
	Click(80, 80);
	RunUntil([&] { return mHarness->bDiary; }, 400, "the journal to open");
	DiaryPages& aJournal = *mHarness->Journal();
	int aPuzzles = aJournal.FindBookmark("PUZZLES")->mPageID;
	EXPECT_EQ(aJournal.mPages[static_cast<size_t>(aPuzzles)], "PUZZLE_9_0_LEFT");
	EXPECT_EQ(aJournal.mPages[static_cast<size_t>(aPuzzles) + 1], "PUZZLE_9_0_RIGHT");
	EXPECT_EQ(aJournal.mPageID, aPuzzles);
	EXPECT_EQ(aPlayer.mPaused, 1);
	// With one scene the journal stands 30 pixels left of its place.
	ASSERT_EQ(mHarness->mDiaryOpenings.size(), 1u);
	EXPECT_EQ(mHarness->mDiaryOpenings[0], std::make_pair(900 - 30, 650));

	// The journal's pages made the puzzle; it is closed unsolved, on another page.
	SolvableGame* aGame = new SolvableGame(11, true);
	aGame->mIDName = "dancing_men";
	aPlayer.mPuzzlesInProgress.push_back(aGame);
	aJournal.mPageID = aJournal.mPrevPageID = 0;
	mHarness->bDiary = false;
	aPlayer.mPaused = 0;
	RunSteps(300);
	EXPECT_EQ(aPlayer.mActiveEpisodeID, 0) << "the scene waits for the puzzle";
	EXPECT_EQ(mHarness->mDiaryOpenings.size(), 1u);

	Click(900 - 30, 650);
	EXPECT_TRUE(mHarness->bDiary) << "the journal button opens the journal";
	EXPECT_EQ(aJournal.mPageID, aPuzzles) << "on the unsolved puzzle";
	EXPECT_EQ(aPlayer.mPaused, 1);
	mHarness->bDiary = false;
	aPlayer.mPaused = 0;

	aGame->bSolved = true;
	RunUntil([&] { return aPlayer.mActiveEpisodeID == 1; }, 400, "the episode to end");
	EXPECT_TRUE(aPlayer.mPuzzlesInProgress.empty());
	EXPECT_EQ(aJournal.mPages[static_cast<size_t>(aPuzzles)], "");
	EndScreen();
}

} // namespace
