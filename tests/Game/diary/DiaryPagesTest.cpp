/*
 * Checks the diary's page model without drawing it: sections laid out as pairs of pages, with
 * bookmarks holding the first page of each. Inserting into a section fills a free page of its last
 * pair or opens a new pair, which pushes the later bookmarks and the shown page along by two. The
 * tests compare pages, bookmarks and shown page after each insertion, then save and load a diary
 * and feed it damaged saves.
 */
#include "diary/DiaryPages.h"

#include "app/FenwixAppBase.h"
#include "common/Serialize.h"

#include "gamesupport/SaveDamage.h"

#include <gtest/gtest.h>

using namespace Fenwix;

namespace
{

// The first page of each bookmark, in order.
std::vector<int> BookmarkPages(const DiaryPages& theDiary)
{
	std::vector<int> aPages;
	for (const Bookmark_t& aBookmark : theDiary.mBookmarks)
		aPages.push_back(aBookmark.mPageID);
	return aPages;
}

// Builds the markup expected for a clue page: a heading with its running number, then the clue
// under the smaller heading. Numbers start at 1 and count clues, not pages.
std::string ClueText(int theNumber, const std::string& theClue)
{
	return "[h1][text=CLUE] #" + std::to_string(theNumber) + "[br][h0][text=" + theClue + "]";
}

// A diary that is open: it records the turns instead of jumping.
class OpenDiary : public DiaryPages
{
public:
	OpenDiary() : DiaryPages(nullptr) {}
	std::vector<int> mTurns;

protected:
	// Leaves mPageID alone, so a test can tell a requested turn from the shift that an insertion
	// makes.
	void TurnTo(int thePageID) override { mTurns.push_back(thePageID); }
};

class DiaryPagesTest : public ::testing::Test
{
protected:
	void SetText(const std::string& theId, const std::string& theText)
	{
		mApp.SetString(theId, StringToWString(theText));
	}

	// Must stay declared before mDiary, which is built with its address and so has to be destroyed
	// first.
	FenwixAppBase mApp;
	DiaryPages mDiary{&mApp};
};

TEST_F(DiaryPagesTest, ANewDiaryHasSixEmptyPagesInFourSections)
{
	EXPECT_EQ(mDiary.mPages, std::vector<std::string>(6));
	EXPECT_EQ(mDiary.mPagesAlpha, std::vector<float>(6, 1.0f));
	ASSERT_EQ(mDiary.mBookmarks.size(), 5u);
	const char* const aTitles[] = {"STORY", "CLUES", "PUZZLES", "CREDITS", "CLOSE"};
	for (int i = 0; i < 5; i++)
		EXPECT_EQ(mDiary.mBookmarks[i].mTitle, aTitles[i]);
	// STORY and CLUES share page 0 because the story section has no pages yet; CLOSE has no page,
	// hence -1.
	EXPECT_EQ(BookmarkPages(mDiary), (std::vector<int>{0, 0, 2, 4, -1}));
	EXPECT_EQ(mDiary.mPageID, 0);
	EXPECT_EQ(mDiary.mPrevPageID, 0);
	EXPECT_EQ(mDiary.FindBookmark("PUZZLES"), &mDiary.mBookmarks[2]);
	EXPECT_EQ(mDiary.FindBookmark("puzzles"), nullptr) << "titles compare exactly";
}

TEST_F(DiaryPagesTest, CluesFillTheLastPairThenOpenANewOne)
{
	mDiary.InsertClue("CLUE_A");
	EXPECT_EQ(mDiary.mPages[0], ClueText(1, "CLUE_A"));
	mDiary.InsertClue("CLUE_B");
	EXPECT_EQ(mDiary.mPages[1], ClueText(2, "CLUE_B"));
	EXPECT_EQ(BookmarkPages(mDiary), (std::vector<int>{0, 0, 2, 4, -1}));

	// Moves the shown page off the clues first, so that the jump to the new clue can be seen.
	mDiary.mPageID = mDiary.mPrevPageID = 4;
	mDiary.InsertClue("CLUE_C");
	EXPECT_EQ(mDiary.mPages.size(), 8u);
	EXPECT_EQ(mDiary.mPages[2], ClueText(3, "CLUE_C"));
	EXPECT_EQ(mDiary.mPages[3], "");
	// The new pair goes in at page 2, so PUZZLES moves from 2 to 4 and CREDITS from 4 to 6, while
	// CLUES keeps its start.
	EXPECT_EQ(BookmarkPages(mDiary), (std::vector<int>{0, 0, 4, 6, -1}));
	EXPECT_EQ(mDiary.mPageID, 2) << "the closed diary shows the new clue's pair";
	EXPECT_EQ(mDiary.mPrevPageID, 2);

	mDiary.InsertClue("CLUE_C");
	EXPECT_EQ(mDiary.mPages[3], ClueText(4, "CLUE_C")) << "a repeated id makes another page";
	mDiary.InsertClue("CLUE_E");
	EXPECT_EQ(mDiary.mPages[4], ClueText(5, "CLUE_E"));
	EXPECT_EQ(BookmarkPages(mDiary), (std::vector<int>{0, 0, 6, 8, -1}));
}

TEST_F(DiaryPagesTest, AnOpenDiaryTurnsToTheNewClueInstead)
{
	OpenDiary aDiary;
	aDiary.mPageID = aDiary.mPrevPageID = 4;
	aDiary.InsertClue("A");
	aDiary.InsertClue("B");
	aDiary.InsertClue("C");
	// A and B fill pages 0 and 1, the same pair, so both turn to 0; C opens the pair at 2. Turns
	// name the left page of a pair.
	EXPECT_EQ(aDiary.mTurns, (std::vector<int>{0, 0, 2}));
	EXPECT_EQ(aDiary.mPageID, 6) << "the shown credits page moved on with its section";
}

TEST_F(DiaryPagesTest, StoryPagesOneAtATime)
{
	mDiary.InsertPage("STORY", "S1");
	// The empty story section has no pair to fill, so S1 opens one in front of the clues and the
	// six pages become eight.
	EXPECT_EQ(mDiary.mPages, (std::vector<std::string>{"S1", "", "", "", "", "", "", ""}));
	EXPECT_EQ(BookmarkPages(mDiary), (std::vector<int>{0, 2, 4, 6, -1}));
	EXPECT_EQ(mDiary.mPageID, 0);

	mDiary.InsertPage("STORY", "S2");
	EXPECT_EQ(mDiary.mPages[1], "S2");
	EXPECT_EQ(mDiary.mPages.size(), 8u);

	mDiary.InsertPage("STORY", "S3");
	EXPECT_EQ(mDiary.mPages[2], "S3");
	EXPECT_EQ(mDiary.mPages[3], "");
	EXPECT_EQ(BookmarkPages(mDiary), (std::vector<int>{0, 4, 6, 8, -1}));
	EXPECT_EQ(mDiary.mPageID, 2);

	// Both overloads are tried, since each has to look up the section by its title.
	mDiary.InsertPage("NOWHERE", "X");
	mDiary.InsertPage("NOWHERE", "X", "Y", 1.0f);
	EXPECT_EQ(mDiary.mPages.size(), 10u) << "an unknown section changes nothing";
}

TEST_F(DiaryPagesTest, PuzzleAndCreditsPairs)
{
	mDiary.InsertPuzzle("PUZZLE_SUDOKU");
	EXPECT_EQ(mDiary.mPages[2], "PUZZLE_SUDOKU_LEFT");
	EXPECT_EQ(mDiary.mPages[3], "PUZZLE_SUDOKU_RIGHT");
	EXPECT_EQ(mDiary.mPageID, 2);
	// An empty name clears the pair in place, without removing its pages, and returns the shown
	// page to 0.
	mDiary.InsertPuzzle("");
	EXPECT_EQ(mDiary.mPages[2], "");
	EXPECT_EQ(mDiary.mPages[3], "");
	EXPECT_EQ(mDiary.mPageID, 0);

	mDiary.InsertCredits(false);
	EXPECT_EQ(mDiary.mPages[4], "CREDITS_LEFT");
	EXPECT_EQ(mDiary.mPages[5], "CREDITS_RIGHT");
	EXPECT_EQ(mDiary.mPageID, 4);
	EXPECT_EQ(mDiary.mPrevPageID, 4);
	// True empties the credits pair, the reverse of the call above, and goes back to the first
	// page.
	mDiary.InsertCredits(true);
	EXPECT_EQ(mDiary.mPages[4], "");
	EXPECT_EQ(mDiary.mPageID, 0);
}

TEST_F(DiaryPagesTest, ChapterStoryByIds)
{
	// The texts only mark which ids exist: the pages hold the ids themselves, so "a" or "b" never
	// shows up in them.
	SetText("CHAPTER_1_0", "a");
	SetText("CHAPTER_1_1", "b");
	SetText("CHAPTER_1_2", "c");
	SetText("CHAPTER_1_0_FINAL", "z");
	mDiary.InitStory(1);
	// Three story pages take two pairs, leaving page 3 blank; with the six pages of the other
	// sections that makes ten.
	EXPECT_EQ(mDiary.mPages, (std::vector<std::string>{"CHAPTER_1_0", "CHAPTER_1_1", "CHAPTER_1_2", "", "", "", "",
	                                                   "", "", ""}));
	EXPECT_EQ(mDiary.mPagesAlpha[0], 0.0f);
	EXPECT_EQ(mDiary.mPagesAlpha[3], 0.0f);
	EXPECT_EQ(mDiary.mPageID, 0);

	// The final text starts a pair of its own at page 4 although page 3 is blank, so CLUES moves
	// from 4 to 6.
	mDiary.InitFinal(1);
	EXPECT_EQ(mDiary.mPages[4], "CHAPTER_1_0_FINAL");
	EXPECT_EQ(mDiary.mPages[5], "");
	EXPECT_EQ(mDiary.mPageID, 4) << "shows the first page it added";
	EXPECT_EQ(BookmarkPages(mDiary), (std::vector<int>{0, 6, 8, 10, -1}));
}

TEST_F(DiaryPagesTest, StoryAndCluesOfTheEarlierChapters)
{
	DiaryPages aFresh(&mApp);
	// Chapter 0 has none before it, so the diary must stay like a new one.
	mDiary.UpdateStoryAndClues(0);
	EXPECT_EQ(mDiary.mPages, aFresh.mPages);

	SetText("STORY_0_0", "pic_a");
	SetText("STORY_0_1", "pic_b");
	SetText("STORY_1_0", "pic_c");
	SetText("STORY_2_0", "not_yet");
	SetText("CLUE_0_0", "first clue");
	SetText("CLUE_1_0", "second clue");
	SetText("CLUE_1_2", "after a gap: never read");
	// The argument is exclusive: 2 reads chapters 0 and 1 and leaves STORY_2_0 out. Within a
	// chapter, reading stops at the first missing number, so CLUE_1_2 is not reached without
	// CLUE_1_1.
	mDiary.UpdateStoryAndClues(2);
	// Unlike the chapter pages, these use the looked-up text: it names the picture and, after
	// "intro", the text id below it.
	EXPECT_EQ(mDiary.mPages[0], "[img=pic_a][text=intropic_a]");
	EXPECT_EQ(mDiary.mPages[1], "[img=pic_b][text=intropic_b]");
	EXPECT_EQ(mDiary.mPages[2], "[img=pic_c][text=intropic_c]");
	EXPECT_EQ(mDiary.mPages[3], "");
	EXPECT_EQ(mDiary.mPages[4], ClueText(1, "first clue")) << "the clue's text, not its id";
	// Clue numbers run on across chapters instead of starting again at 1.
	EXPECT_EQ(mDiary.mPages[5], ClueText(2, "second clue"));
	EXPECT_EQ(mDiary.mPages.size(), 10u);
	EXPECT_EQ(mDiary.mPageID, 0);
}

TEST_F(DiaryPagesTest, RoundTripShowsPageZeroWithEmptyCredits)
{
	mDiary.InsertClue("A");
	mDiary.InsertClue("B");
	mDiary.InsertClue("C");
	mDiary.InsertPuzzle("PUZZLE_SUDOKU");
	// 0.25 survives the three decimals the save writes, so the alphas can be compared exactly
	// after loading.
	mDiary.mPagesAlpha[1] = 0.25f;
	mDiary.InsertCredits(false);
	CSerialization aStore;
	mDiary.save(&aStore);
	// Three clues take two pairs, putting the puzzles at 4 and the credits at 6, where
	// InsertCredits left the shown page. The save keeps that 6, yet the load starts at 0.
	EXPECT_EQ(aStore.Read("mPageID"), "6");
	EXPECT_EQ(aStore.Read("mPagesAlpha_0"), "1.000");
	EXPECT_EQ(aStore.Read("mBookmarksTitle_4"), "CLOSE");

	DiaryPages aLoaded(nullptr);
	std::string anError;
	ASSERT_TRUE(aLoaded.Load(aStore, &anError)) << anError;
	std::vector<std::string> anExpected = mDiary.mPages;
	// The credits pair comes back empty but keeps its place, so the bookmarks still match.
	anExpected[6] = anExpected[7] = "";
	EXPECT_EQ(aLoaded.mPages, anExpected);
	EXPECT_EQ(aLoaded.mPagesAlpha, mDiary.mPagesAlpha);
	EXPECT_EQ(BookmarkPages(aLoaded), (std::vector<int>{0, 0, 4, 6, -1}));
	EXPECT_EQ(aLoaded.mPageID, 0);
	EXPECT_EQ(aLoaded.mPrevPageID, 0);
}

// Each case spoils one value of a whole diary; the load must refuse it and change nothing.
TEST_F(DiaryPagesTest, LoadChecksRefuseAndChangeNothing)
{
	CSerialization aWhole;
	// The undamaged save is a new diary: six pages, with bookmarks at 0, 0, 2, 4 and -1. The cases
	// below are wrong against those numbers; CREDITS at 2, for instance, would start where PUZZLES
	// does.
	mDiary.save(&aWhole);
	Fenwix::Test::ExpectDamagedSavesRefused(
		aWhole,
		{
			{"mPageID", nullptr},
			{"mBookmarksSize", "4"},
			{"mBookmarksSize", "6"},
			{"mBookmarksSize", "-1"},
			{"mBookmarksTitle_1", "PUZZLES"},
			{"mBookmarksTitle_2", "CLUES"},
			{"mBookmarksTitle_4", "close"},
			{"mBookmarksTitle_0", nullptr},
			{"mBookmarksPageID_2", "3"},       // odd
			{"mBookmarksPageID_1", "6"},       // after the puzzles
			{"mBookmarksPageID_3", "8"},       // beyond the pages
			{"mBookmarksPageID_3", "2"},       // an empty puzzle section
			{"mBookmarksPageID_0", "-2"},
			{"mBookmarksPageID_4", "0"},       // the closing mark has no page
			{"mBookmarksPageID_3", "1e3"},
			{"mPagesSize", "5"},               // not whole pairs
			{"mPagesSize", "4"},               // the credits pair is missing
			{"mPagesSize", "-2"},
			{"mPagesSize", "100000000"},
			{"mPagesSize", "8"},               // entries 6 and 7 are missing
			{"mPagesText_5", nullptr},
			{"mPagesAlpha_2", "1.5"},
			{"mPagesAlpha_2", "-0.1"},
			{"mPagesAlpha_2", "inf"},
		},
		[] {
			// The target differs from the saved diary in its clue, credits and shown page, so a
			// load that changed part of it before refusing would show.
			DiaryPages aDiary(nullptr);
			aDiary.InsertClue("KEEP");
			aDiary.InsertCredits(false);
			return aDiary;
		},
		[](const DiaryPages& theDiary) {
			return std::make_tuple(theDiary.mPages, theDiary.mPageID, BookmarkPages(theDiary));
		});
}

} // namespace
