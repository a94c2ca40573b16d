#ifndef GAME_JOURNAL_DIARYMARKUP_H
#define GAME_JOURNAL_DIARYMARKUP_H

// The scanner of a diary page's markup. A page text is plain text between tags; a tag runs from
// "[" to the next "]" (or to the end of the text, which it then ends, with an empty argument).
// Tags are told apart by a prefix of fixed length and carry their argument from a fixed offset,
// so "[mahjongs]" places the mahjong puzzle and "[skip]" closes a skip button. The scanner yields,
// one at a time, what the page draws: text runs, font changes, line breaks, pictures, button
// tags and diary puzzles. It keeps the state that decides what is yielded: the visible flag of
// "[complete=", "[incomplete=" and the button tags (it hides text runs only), the open button
// regions, and the "[text=" expansions, which replace the rest of the text with a string-table
// text and scan again from its start, at most MAX_TEXT_EXPANSIONS times per scanner, so that a
// text naming itself ends.
//
// A page draw makes one scanner and walks it:
//
//   DiaryMarkup aMarkup(aPageText, [&](const FenwixString& theId) { return mApp->GetString(theId); },
//                       [&](const FenwixString& theName) { return IsSolved(theName); });
//   DiaryToken_t aToken;
//   while (aMarkup.Next(&aToken))
//       ... draw aToken ...
//
// Both callbacks are called while scanning, at the tag that needs them.

#include "core/Common.h"

#include <functional>

namespace Fenwix
{

enum class DiaryTokenType
{
	Text,   // mText: a run of plain text (only while the visible flag is on); bInButton
	Font,   // mFont
	Break,  // "[br": the flow moves down by the line height
	Image,  // mText: the picture's name, a plain file name under "Data/Pics/"
	Button, // mAction, mText: the puzzle it acts on (empty for a closing tag); bOpensButton
	Puzzle  // mPuzzleID: the listener id of the diary puzzle to place
};

// "[h1", "[h0" and "[h-".
enum class DiaryFont
{
	Large,
	Medium,
	Small
};

struct DiaryToken_t
{
	DiaryTokenType mType = DiaryTokenType::Text;
	FenwixString mText;
	FenwixString mAction; // "skip", "shuffle" or "restart"
	DiaryFont mFont = DiaryFont::Medium;
	int mPuzzleID = 0;
	bool bInButton = false;    // a button region is open around this run
	bool bOpensButton = false; // the tag opens its kind's region; otherwise it closes it
};

class DiaryMarkup
{
public:
	// The string-table text of an id ("" when there is none).
	typedef std::function<FenwixString(const FenwixString&)> StringLookup_t;
	// Whether a diary puzzle of that name is in progress and solved.
	typedef std::function<bool(const FenwixString&)> SolvedQuery_t;

	static const int MAX_TEXT_EXPANSIONS = 16;

public:
	DiaryMarkup(const FenwixString& theText, StringLookup_t theLookup, SolvedQuery_t theIsSolved);

	// The next piece of the page into *theToken; false at the end of the text.
	bool Next(DiaryToken_t* theToken);

private:
	FenwixString mText;
	size_t mPos = 0;
	StringLookup_t mLookup;
	SolvedQuery_t mIsSolved;
	bool mVisible = true;
	bool mButtonOpen[3] = {false, false, false}; // skip, shuffle, restart
	int mExpansions = 0;

	bool TakeRun(DiaryToken_t* theToken);
	bool TakeTag(DiaryToken_t* theToken);
	bool IsSolved(const FenwixString& theName) const;
	void ExpandText(const FenwixString& theId, size_t theRestStart);
};

} // namespace Fenwix

#endif
