/*
 * Keeps the diary's pages in one flat list and divides it by bookmarks that hold page indices. An
 * insertion finds its section's end, adds two pages with their alphas, corrects the shown page,
 * asks for it through TurnTo and then moves the later bookmarks. The story loaders repeat such
 * insertions and set the shown page themselves at the end. Load reads into separate lists, checks
 * them and swaps them in only when they are whole.
 */
#include "journal/DiaryPages.h"

#include "common/SavedStateReader.h"
#include "common/Serialize.h"
#include "scenes/Intro.h"
#include "shell/ShellApp.h"

#include <climits>

namespace Fenwix
{

namespace
{

const char* const BOOKMARK_TITLES[] = {"STORY", "CLUES", "PUZZLES", "CREDITS", "CLOSE"};
const int BOOKMARK_COUNT = sizeof(BOOKMARK_TITLES) / sizeof(BOOKMARK_TITLES[0]);
const char* const CLUES = "CLUES";
const char* const STORY = "STORY";
// Far more pages than six chapters of story, clues and puzzles fill.
const int MAX_PAGES = 4096;
// Each chapter has at most this many story pictures and clues of its own.
const int ENTRIES_PER_CHAPTER = 10;
// Story page pairs of a chapter: "CHAPTER_<c>_0" up to "CHAPTER_<c>_19".
const int LAST_STORY_LEFT_PAGE = 18;

const char* const KEY_BOOKMARK_PAGE = "mBookmarksPageID";
const char* const KEY_BOOKMARK_TITLE = "mBookmarksTitle";
const char* const KEY_PAGE_TEXT = "mPagesText";
const char* const KEY_PAGE_ALPHA = "mPagesAlpha";

bool IsEven(int theValue)
{
	return theValue % 2 == 0;
}

// The five bookmarks in their order, the closing mark last; the others on even pages within the
// pages, rising, with at least one pair in each section that the diary writes into.
void CheckSections(const std::vector<Bookmark_t>& theBookmarks, int thePageCount, SavedStateReader& theReader)
{
	for (int i = 0; i < BOOKMARK_COUNT; i++)
		if (theBookmarks[i].mTitle != BOOKMARK_TITLES[i])
			return theReader.Fail("bookmark " + std::to_string(i) + " is not " + BOOKMARK_TITLES[i]);
	if (theBookmarks[BOOKMARK_COUNT - 1].mPageID != -1)
		return theReader.Fail("the closing bookmark has a page");
	if (!IsEven(thePageCount))
		return theReader.Fail("the pages do not come in pairs");
	int aPrevious = 0;
	for (int i = 0; i < BOOKMARK_COUNT - 1; i++)
	{
		int aPage = theBookmarks[i].mPageID;
		// Only the story may be empty, so CLUES may share its page, while PUZZLES and CREDITS must
		// start at least 2 after the mark before. First pages 0, 0, 2, 4 in 6 pages pass; 0, 0, 0,
		// 2 fail at bookmark 2.
		int aLeast = i <= 1 ? aPrevious : aPrevious + 2;
		if (aPage < aLeast || aPage >= thePageCount || !IsEven(aPage))
			return theReader.Fail("bookmark " + std::to_string(i) + " is on page " + std::to_string(aPage));
		aPrevious = aPage;
	}
	if (thePageCount - aPrevious < 2)
		return theReader.Fail("the last section has no pair");
}

} // namespace

DiaryPages::DiaryPages(ShellApp* theApp) : mPageID(0), mPrevPageID(0), mTextSource(theApp)
{
	for (int i = 0; i < BOOKMARK_COUNT; i++)
		mBookmarks.push_back(Bookmark_t(BOOKMARK_TITLES[i], i == BOOKMARK_COUNT - 1 ? -1 : 0));
	// The marks start at 0 and these insertions spread them out: STORY and CLUES stay at 0,
	// PUZZLES ends at 2 and CREDITS at 4. During construction TurnTo is this class's own version,
	// not an override.
	InsertPage(CLUES, "", "", 1.0f);
	InsertPage("PUZZLES", "", "", 1.0f);
	InsertPage("CREDITS", "", "", 1.0f);
	mPageID = mPrevPageID = 0;
}

std::string DiaryPages::Text(const std::string& theId) const
{
	return mTextSource != nullptr ? mTextSource->GetString(theId) : std::string();
}

Bookmark_t* DiaryPages::FindBookmark(const std::string& theTitle)
{
	int anIndex = FindBookmarkIndex(theTitle);
	return anIndex < 0 ? nullptr : &mBookmarks[anIndex];
}

int DiaryPages::FindBookmarkIndex(const std::string& theTitle) const
{
	for (size_t i = 0; i < mBookmarks.size(); i++)
		if (mBookmarks[i].mTitle == theTitle)
			return static_cast<int>(i);
	return -1;
}

int DiaryPages::SectionEnd(size_t theIndex) const
{
	// The closing mark's page is -1 and cannot serve as an end, so CREDITS, index 3 of 5, ends at
	// the page count.
	if (theIndex + 2 >= mBookmarks.size())
		return static_cast<int>(mPages.size());
	return mBookmarks[theIndex + 1].mPageID;
}

int DiaryPages::StoryEnd() const
{
	int aStory = FindBookmarkIndex(STORY);
	if (aStory < 0)
		return 0;
	if (static_cast<size_t>(aStory) + 1 < mBookmarks.size())
		return mBookmarks[aStory + 1].mPageID;
	return static_cast<int>(mPages.size());
}

int DiaryPages::InsertPair(int theAt, const std::string& theLeft, const std::string& theRight, float theAlpha)
{
	if (theAt < 0 || theAt >= static_cast<int>(mPages.size()))
		theAt = static_cast<int>(mPages.size());
	mPages.insert(mPages.begin() + theAt, {theLeft, theRight});
	// Both lists must grow at the same index, since a page and its alpha are matched by position.
	mPagesAlpha.insert(mPagesAlpha.begin() + theAt, 2, theAlpha);
	return theAt;
}

void DiaryPages::ShiftShownPage(size_t theIndex)
{
	// Compares with the next bookmark's page as it was before the insertion, so it must run before
	// ShiftLaterBookmarks. With CLUES on page 2 and page 4 shown, a new story pair moves the shown
	// page to 6, where the same contents now lie.
	if (theIndex + 1 < mBookmarks.size() && mPageID >= mBookmarks[theIndex + 1].mPageID)
	{
		mPageID += 2;
		mPrevPageID += 2;
	}
}

void DiaryPages::ShiftLaterBookmarks(size_t theIndex)
{
	// The closing mark keeps its -1; adding 2 would make it page 1.
	for (size_t i = theIndex + 1; i < mBookmarks.size(); i++)
		if (mBookmarks[i].mPageID != -1)
			mBookmarks[i].mPageID += 2;
}

void DiaryPages::TurnTo(int thePageID)
{
	mPageID = mPrevPageID = thePageID;
}

void DiaryPages::InsertPage(const std::string& theBookmark, const std::string& theLeft, const std::string& theRight,
                            float theDefAlpha)
{
	int anIndex = FindBookmarkIndex(theBookmark);
	if (anIndex < 0)
		return;
	int aPair = InsertPair(SectionEnd(anIndex), theLeft, theRight, theDefAlpha);
	ShiftShownPage(anIndex);
	TurnTo(aPair);
	ShiftLaterBookmarks(anIndex);
}

void DiaryPages::InsertPage(const std::string& theBookmark, const std::string& thePage)
{
	int anIndex = FindBookmarkIndex(theBookmark);
	if (anIndex < 0)
		return;
	int anEnd = SectionEnd(anIndex);
	bool isAtEnd = anEnd < 0 || anEnd >= static_cast<int>(mPages.size());
	int aLast = isAtEnd ? static_cast<int>(mPages.size()) - 1 : anEnd - 1;
	// An empty section starts where the next one does, so the page before its end is not its own
	// and must not be filled.
	bool isSectionEmpty = !isAtEnd && mBookmarks[anIndex].mPageID == mBookmarks[anIndex + 1].mPageID;
	if (isSectionEmpty || aLast < 0 || !mPages[aLast].empty())
	{
		int aPair = InsertPair(anEnd, thePage, "", 1.0f);
		ShiftShownPage(anIndex);
		TurnTo(aPair);
		ShiftLaterBookmarks(anIndex);
		return;
	}
	mPages[aLast] = thePage;
	// Rounds down to the pair's left page: filling page 5 shows 4.
	TurnTo(aLast - aLast % 2);
}

void DiaryPages::InsertClue(const std::string& theClue)
{
	int aClues = FindBookmarkIndex(CLUES);
	if (aClues < 0 || static_cast<size_t>(aClues) + 1 >= mBookmarks.size())
		return;
	int anEnd = mBookmarks[aClues + 1].mPageID;
	if (anEnd < 2 || anEnd > static_cast<int>(mPages.size()))
		return;
	// These references go stale once a pair is inserted, so the branch that calls InsertPage
	// returns at once.
	std::string& aLeft = mPages[anEnd - 2];
	std::string& aRight = mPages[anEnd - 1];
	// Each clue takes one page, so with only the last right page free, the section's page count is
	// the new number. A section from 4 to 8 with page 7 empty gives 4; with page 7 filled, the
	// clue opens a pair as number 5. An empty last pair, as in a new diary, gives 1.
	int aNumber = anEnd - mBookmarks[aClues].mPageID;
	if (aLeft.empty() && aRight.empty())
		aNumber = 1;
	else if (!aRight.empty())
		aNumber++;
	std::string aText = StrFormat("[h1][text=CLUE] #%d[br][h0][text=%s]", aNumber, theClue.c_str());
	if (aLeft.empty() && aRight.empty())
		aLeft = aText;
	else if (!aRight.empty())
		return InsertPage(CLUES, aText, "", 1.0f);
	else
		aRight = aText;
	TurnTo(anEnd - 2);
}

void DiaryPages::FillPair(const std::string& theBookmark, const std::string& theLeft, const std::string& theRight)
{
	Bookmark_t* aBookmark = FindBookmark(theBookmark);
	if (aBookmark == nullptr || aBookmark->mPageID < 0 || aBookmark->mPageID + 1 >= static_cast<int>(mPages.size()))
		return;
	int aPage = aBookmark->mPageID;
	mPages[aPage] = theLeft;
	mPages[aPage + 1] = theRight;
	// Sets both page numbers directly, so an override of TurnTo has no part in it.
	mPageID = mPrevPageID = theLeft.empty() ? 0 : aPage;
}

void DiaryPages::InsertPuzzle(const std::string& thePuzzle)
{
	if (thePuzzle.empty())
		FillPair("PUZZLES", "", "");
	else
		FillPair("PUZZLES", thePuzzle + "_LEFT", thePuzzle + "_RIGHT");
}

void DiaryPages::InsertCredits(bool bClear)
{
	if (bClear)
		FillPair("CREDITS", "", "");
	else
		FillPair("CREDITS", "CREDITS_LEFT", "CREDITS_RIGHT");
}

void DiaryPages::InsertChapterPages(int theChapterID, const char* theSuffix)
{
	// Taken before the loop, because each inserted story pair moves the story's end by 2.
	int aStart = StoryEnd();
	for (int aPage = 0; aPage <= LAST_STORY_LEFT_PAGE; aPage += 2)
	{
		std::string aLeft = StrFormat("CHAPTER_%d_%d%s", theChapterID, aPage, theSuffix);
		// A missing left text ends the chapter; a missing right one only leaves that page blank.
		// With texts for pages 0, 1 and 2 alone, two pairs are added, the second with an empty
		// right page.
		if (Text(aLeft).empty())
			break;
		std::string aRight = StrFormat("CHAPTER_%d_%d%s", theChapterID, aPage + 1, theSuffix);
		if (Text(aRight).empty())
			aRight.clear();
		InsertPage(STORY, aLeft, aRight, 0.0f);
	}
	mPageID = mPrevPageID = aStart;
}

void DiaryPages::InitStory(int theChapterID)
{
	InsertChapterPages(theChapterID, "");
}

void DiaryPages::InitStory(const Intro& theCutScene)
{
	int aStart = StoryEnd();
	// A frame without a picture is passed over and does not end the loop.
	for (const Frame_t& aFrame : theCutScene.frames)
		if (!aFrame.imgname.empty())
			InsertPage(STORY, StrFormat("[img=%s][text=%s]", aFrame.imgname.c_str(), aFrame.tcomment.c_str()));
	mPageID = mPrevPageID = aStart;
}

void DiaryPages::InitFinal(int theChapterID)
{
	InsertChapterPages(theChapterID, "_FINAL");
}

void DiaryPages::UpdateStoryAndClues(int theChapterID)
{
	if (theChapterID == 0)
		return;
	int aStart = StoryEnd();
	for (int aChapter = 0; aChapter < theChapterID; aChapter++)
		for (int i = 0; i < ENTRIES_PER_CHAPTER; i++)
		{
			// The first missing entry ends this chapter's list only; the outer loop goes on. The
			// text found is the picture's name and also builds the caption id: p1 gives
			// [img=p1][text=introp1].
			std::string aPicture = Text(StrFormat("STORY_%d_%d", aChapter, i));
			if (aPicture.empty())
				break;
			InsertPage(STORY, StrFormat("[img=%s][text=intro%s]", aPicture.c_str(), aPicture.c_str()));
		}
	for (int aChapter = 0; aChapter < theChapterID; aChapter++)
		for (int i = 0; i < ENTRIES_PER_CHAPTER; i++)
		{
			// The text found is itself the id that InsertClue puts into its text tag, so the
			// clue's words take a second lookup.
			std::string aClue = Text(StrFormat("CLUE_%d_%d", aChapter, i));
			if (aClue.empty())
				break;
			InsertClue(aClue);
		}
	// Clue pairs go in behind the story, so they leave this index as it was.
	mPageID = mPrevPageID = aStart;
}

bool DiaryPages::save(CSerialization* theStore)
{
	theStore->WriteI("mPageID", mPageID);
	theStore->WriteI("mBookmarksSize", static_cast<int>(mBookmarks.size()));
	for (size_t i = 0; i < mBookmarks.size(); i++)
	{
		theStore->WriteI(CSerialization::IP(KEY_BOOKMARK_PAGE, static_cast<int>(i)), mBookmarks[i].mPageID);
		theStore->Write(CSerialization::IP(KEY_BOOKMARK_TITLE, static_cast<int>(i)), mBookmarks[i].mTitle);
	}
	theStore->WriteI("mPagesSize", static_cast<int>(mPages.size()));
	for (size_t i = 0; i < mPages.size(); i++)
	{
		theStore->Write(CSerialization::IP(KEY_PAGE_TEXT, static_cast<int>(i)), mPages[i]);
		theStore->WriteF(CSerialization::IP(KEY_PAGE_ALPHA, static_cast<int>(i)), mPagesAlpha[i]);
	}
	return true;
}

bool DiaryPages::load(CSerialization* theStore)
{
	return Load(*theStore, nullptr);
}

bool DiaryPages::Load(const CSerialization& theStore, std::string* theError)
{
	SavedStateReader aReader(theStore);
	aReader.Int("mPageID", INT_MIN, INT_MAX); // saved, but a loaded diary opens at page 0
	int aBookmarkCount = aReader.Int("mBookmarksSize", BOOKMARK_COUNT, BOOKMARK_COUNT);
	std::vector<Bookmark_t> aBookmarks;
	for (int i = 0; i < aBookmarkCount && aReader.Ok(); i++)
	{
		int aPage = aReader.Int(CSerialization::IP(KEY_BOOKMARK_PAGE, i), -1, MAX_PAGES);
		aBookmarks.push_back(Bookmark_t(aReader.Text(CSerialization::IP(KEY_BOOKMARK_TITLE, i)), aPage));
	}
	int aPageCount = aReader.Int("mPagesSize", 0, MAX_PAGES);
	std::vector<std::string> aPages;
	std::vector<float> anAlphas;
	for (int i = 0; i < aPageCount && aReader.Ok(); i++)
	{
		aPages.push_back(aReader.Text(CSerialization::IP(KEY_PAGE_TEXT, i)));
		anAlphas.push_back(aReader.Float(CSerialization::IP(KEY_PAGE_ALPHA, i), 0.0f, 1.0f));
	}
	// The check indexes all five bookmarks, so it must not run after a failed read.
	if (aReader.Ok())
		CheckSections(aBookmarks, aPageCount, aReader);
	if (!aReader.Ok())
	{
		if (theError != nullptr)
			*theError = aReader.Error();
		return false;
	}
	mBookmarks.swap(aBookmarks);
	mPages.swap(aPages);
	mPagesAlpha.swap(anAlphas);
	// Must follow the swap, since it edits the loaded pages; the check has ensured that a credits
	// pair exists. It also resets both page numbers to 0.
	InsertCredits(true);
	return true;
}

} // namespace Fenwix
