#ifndef GAME_JOURNAL_DIARYPAGES_H
#define GAME_JOURNAL_DIARYPAGES_H

// The diary's contents: a book of pages in pairs (left 2k, right 2k + 1) divided into sections by
// bookmarks, the operations that add story pages, numbered clues, the current diary puzzle and the
// credits, and the diary's part of a profile. It draws nothing: the diary screen shows these pages
// and turns to the pair an insertion asks for.
//
// A page holds either a string-table id, whose text carries the page's markup, or markup itself.
// Sections keep whole pairs; the bookmarks are always "STORY", "CLUES", "PUZZLES", "CREDITS" and the
// closing mark "CLOSE" (page -1), in that order, and each of the clue, puzzle and credits sections
// holds at least one pair.

#include <string>
#include <vector>

namespace Fenwix
{

class CSerialization;
class ShellApp;
class Intro;

struct Bookmark_t
{
	std::string mTitle; // a string-table id, also the section's name
	int mPageID;        // the section's first page; -1 for the closing mark

	Bookmark_t() : mPageID(0) {}
	Bookmark_t(const std::string& theTitle, int thePageID) : mTitle(theTitle), mPageID(thePageID) {}
};

class DiaryPages
{
public:
	std::vector<std::string> mPages;
	// One mark per page: 1 once the page has been shown, below 1 before.
	std::vector<float> mPagesAlpha;
	std::vector<Bookmark_t> mBookmarks;
	int mPageID;     // the left page shown (even)
	int mPrevPageID; // the left page shown before the last turn; mPageID when no turn is pending

public:
	// Six empty pages: an empty story section, then one empty pair each for the clues, the puzzle
	// and the credits. Texts are looked up in theApp's string table.
	explicit DiaryPages(ShellApp* theApp);
	virtual ~DiaryPages() {}

	// The first bookmark titled exactly theTitle, or null.
	Bookmark_t* FindBookmark(const std::string& theTitle);
	// Adds the pair at the end of the section titled theBookmark and shows it.
	void InsertPage(const std::string& theBookmark, const std::string& theLeft, const std::string& theRight,
	                float theDefAlpha);
	// Adds one page to the section, filling the right page of its last pair before opening a new
	// pair, and shows the pair that holds it.
	void InsertPage(const std::string& theBookmark, const std::string& thePage);
	// Adds a page for the clue id theClue with the next clue number, and shows it.
	void InsertClue(const std::string& theClue);
	// Shows the diary puzzle thePuzzle ("<id>_LEFT" and "<id>_RIGHT") in the puzzle section's first
	// pair; an empty id empties the pair and shows page 0.
	void InsertPuzzle(const std::string& thePuzzle);
	// Fills the credits pair and shows it, or empties it and shows page 0.
	void InsertCredits(bool bClear);
	// Add a chapter's story pages by their ids "CHAPTER_<c>_<p>" (or "..._FINAL") and show the first.
	void InitStory(int theChapterID);
	// Adds a story page "[img=<picture>][text=<caption id>]" for each frame of the cut-scene that
	// has a picture, and shows the first.
	void InitStory(const Intro& theCutScene);
	void InitFinal(int theChapterID);
	// Adds the story pages and clues of the chapters before theChapterID and shows the first story
	// page added.
	void UpdateStoryAndClues(int theChapterID);

	// The pages, marks and bookmarks; the shown page is saved but a loaded diary shows page 0 with
	// an empty credits pair. load takes the contents only when every key is present and the
	// sections are whole (the five bookmarks in order, even and rising first pages within the
	// pages, the closing mark last); otherwise it changes nothing and returns false.
	bool save(CSerialization* theStore);
	bool load(CSerialization* theStore);
	// load, keeping the reason for a refusal in theError.
	bool Load(const CSerialization& theStore, std::string* theError);

protected:
	// Shows the pair whose left page is thePageID at once: the rule of a closed diary. An open
	// diary turns the page to it instead.
	virtual void TurnTo(int thePageID);

private:
	// The end of the section of bookmark theIndex: the next bookmark's first page, or the number of
	// pages for the last section before the closing mark.
	int SectionEnd(size_t theIndex) const;
	// The first page of the section after the story, where new story pages go.
	int StoryEnd() const;
	// The index of the first bookmark titled theTitle, -1 for none.
	int FindBookmarkIndex(const std::string& theTitle) const;
	// Inserts a pair at theAt, or appends it when theAt lies outside the pages; returns the index of
	// its left page.
	int InsertPair(int theAt, const std::string& theLeft, const std::string& theRight, float theAlpha);
	// After a pair was added to the section of bookmark theIndex: the shown page moves on by the
	// pair when it lay at or after the next bookmark's first page.
	void ShiftShownPage(size_t theIndex);
	// After a pair was added to the section of bookmark theIndex: the later sections start 2 later.
	void ShiftLaterBookmarks(size_t theIndex);
	// Writes the first pair of a section and shows it, or shows page 0 when theLeft is empty.
	void FillPair(const std::string& theBookmark, const std::string& theLeft, const std::string& theRight);
	void InsertChapterPages(int theChapterID, const char* theSuffix);
	std::string Text(const std::string& theId) const;

	// The string table the chapter pages are looked up in; may be null (no texts).
	ShellApp* mTextSource;
};

} // namespace Fenwix

#endif
