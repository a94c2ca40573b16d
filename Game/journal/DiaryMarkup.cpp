/*
 * Splits a diary text into tokens for text runs, fonts, breaks, pictures, puzzles and buttons.
 * Next hands each stretch to TakeTag or TakeRun; both move mPos on and return true just when they
 * have filled a token, so hidden text and unknown tags are passed over within one call. mVisible
 * and mButtonOpen carry over from tag to tag, which makes a token depend on the tags before it. A
 * text tag rewrites mText itself, and reading starts again at its beginning.
 */
#include "journal/DiaryMarkup.h"

#include "shell/EventListener.h"

#include <utility>

namespace Fenwix
{

namespace
{

enum class TagKind
{
	Font,
	Button,
	Complete,
	Incomplete,
	Image,
	Puzzle,
	Text,
	Break
};

// How one tag is recognised and read. Matching stops at the prefix, so "[brown]" counts as a
// break.
struct TagRule_s
{
	const char* mPrefix;
	size_t mCompared;       // how many characters of mPrefix must match
	// "[skip" is 5 long and its argument starts at 6, passing over one separator: "[skip sudoku]"
	// gives "sudoku".
	size_t mArgumentStart;  // offset of the argument from the "["; 0 for none
	TagKind mKind;
	int mValue;             // font, button kind or puzzle listener id
};

// Indexed by the mValue of the button rules, as mButtonOpen is, so the order must match theirs.
const char* const BUTTON_ACTIONS[] = {"skip", "shuffle", "restart"};

// In the order they are tried; the first match wins.
const TagRule_s TAG_RULES[] = {
	{"[h1", 3, 0, TagKind::Font, static_cast<int>(DiaryFont::Large)},
	{"[skip", 5, 6, TagKind::Button, 0},
	{"[shuffle", 8, 9, TagKind::Button, 1},
	{"[restart", 8, 9, TagKind::Button, 2},
	{"[complete", 9, 10, TagKind::Complete, 0},
	{"[incomplete", 11, 12, TagKind::Incomplete, 0},
	{"[h-", 3, 0, TagKind::Font, static_cast<int>(DiaryFont::Small)},
	{"[h0", 3, 0, TagKind::Font, static_cast<int>(DiaryFont::Medium)},
	{"[img=", 5, 5, TagKind::Image, 0},
	{"[sudoku", 7, 0, TagKind::Puzzle, LISTENER_SUDOKU},
	{"[mahjong", 7, 0, TagKind::Puzzle, LISTENER_MAHJONG},
	{"[checkers", 9, 0, TagKind::Puzzle, LISTENER_CHECKERS},
	{"[dancing_men", 12, 0, TagKind::Puzzle, LISTENER_DANCING_MEN},
	{"[raylot_map", 11, 0, TagKind::Puzzle, LISTENER_RAYLOT_MAP},
	{"[decode", 7, 0, TagKind::Puzzle, LISTENER_DECODE},
	{"[morse", 6, 0, TagKind::Puzzle, LISTENER_MORSE},
	{"[text=", 6, 6, TagKind::Text, 0},
	{"[br", 3, 0, TagKind::Break, 0},
};

const TagRule_s* FindRule(const FenwixString& theText, size_t thePos)
{
	for (const TagRule_s& aRule : TAG_RULES)
		if (theText.compare(thePos, aRule.mCompared, aRule.mPrefix, aRule.mCompared) == 0)
			return &aRule;
	return nullptr;
}

// Page texts come from the profile: a picture name must stay a plain name under "Data/Pics/".
bool IsPlainPictureName(const FenwixString& theName)
{
	return !theName.empty() && theName.find_first_of("/\\") == FenwixString::npos &&
		   theName.find("..") == FenwixString::npos;
}

} // namespace

DiaryMarkup::DiaryMarkup(const FenwixString& theText, StringLookup_t theLookup, SolvedQuery_t theIsSolved)
	: mText(theText), mLookup(std::move(theLookup)), mIsSolved(std::move(theIsSolved))
{
}

bool DiaryMarkup::Next(DiaryToken_t* theToken)
{
	while (mPos < mText.size())
	{
		bool aTaken = mText[mPos] == '[' ? TakeTag(theToken) : TakeRun(theToken);
		if (aTaken)
			return true;
	}
	return false;
}

bool DiaryMarkup::TakeRun(DiaryToken_t* theToken)
{
	size_t anEnd = mText.find('[', mPos);
	if (anEnd == FenwixString::npos)
		anEnd = mText.size();
	size_t aStart = mPos;
	mPos = anEnd;
	// Hidden text is consumed without a token. This test covers text runs alone; font, break,
	// picture, puzzle and button tags still give tokens.
	if (!mVisible)
		return false;
	*theToken = DiaryToken_t();
	theToken->mType = DiaryTokenType::Text;
	theToken->mText = mText.substr(aStart, anEnd - aStart);
	theToken->bInButton = mButtonOpen[0] || mButtonOpen[1] || mButtonOpen[2];
	return true;
}

bool DiaryMarkup::TakeTag(DiaryToken_t* theToken)
{
	size_t aClose = mText.find(']', mPos);
	const TagRule_s* aRule = FindRule(mText, mPos);
	FenwixString anArgument;
	// The start must lie before the "]", or the length would wrap below zero: "[skip]" closes at
	// 5, before 6, and so has an empty argument.
	if (aRule != nullptr && aRule->mArgumentStart > 0 && aClose != FenwixString::npos &&
		mPos + aRule->mArgumentStart < aClose)
		anArgument = mText.substr(mPos + aRule->mArgumentStart, aClose - mPos - aRule->mArgumentStart);
	// A tag that is never closed takes the rest of the text with it, yet its rule still applies.
	size_t aRestStart = aClose == FenwixString::npos ? mText.size() : aClose + 1;
	mPos = aRestStart;
	if (aRule == nullptr)
		return false;

	*theToken = DiaryToken_t();
	switch (aRule->mKind)
	{
	case TagKind::Font:
		theToken->mType = DiaryTokenType::Font;
		theToken->mFont = static_cast<DiaryFont>(aRule->mValue);
		return true;
	case TagKind::Break:
		theToken->mType = DiaryTokenType::Break;
		return true;
	case TagKind::Puzzle:
		theToken->mType = DiaryTokenType::Puzzle;
		theToken->mPuzzleID = aRule->mValue;
		return true;
	case TagKind::Image:
		if (!IsPlainPictureName(anArgument))
			return false;
		theToken->mType = DiaryTokenType::Image;
		theToken->mText = anArgument;
		return true;
	case TagKind::Complete:
		// Holds for the text that follows, until the next complete, incomplete or button tag sets
		// it anew.
		mVisible = IsSolved(anArgument);
		return false;
	case TagKind::Incomplete:
		mVisible = !IsSolved(anArgument);
		return false;
	case TagKind::Button:
		mVisible = !IsSolved(anArgument);
		theToken->mType = DiaryTokenType::Button;
		theToken->mAction = BUTTON_ACTIONS[aRule->mValue];
		theToken->mText = anArgument;
		// The same tag opens and closes: in "[skip sudoku]Skip[skip sudoku]" the first opens the
		// button, the run gets bInButton, and the second closes it. Each kind has its own flag.
		theToken->bOpensButton = !mButtonOpen[aRule->mValue];
		mButtonOpen[aRule->mValue] = theToken->bOpensButton;
		return true;
	case TagKind::Text:
		ExpandText(anArgument, aRestStart);
		return false;
	}
	return false;
}

bool DiaryMarkup::IsSolved(const FenwixString& theName) const
{
	// Without a query nothing counts as solved, so text after a complete tag is hidden.
	return mIsSolved && mIsSolved(theName);
}

// Beyond the limit the tag is skipped like an unknown one.
void DiaryMarkup::ExpandText(const FenwixString& theId, size_t theRestStart)
{
	// The limit ends the reading of a text that names itself, which would otherwise expand
	// forever.
	if (mExpansions >= MAX_TEXT_EXPANSIONS)
		return;
	++mExpansions;
	FenwixString aText = mLookup ? mLookup(theId) : FenwixString();
	// The looked-up text goes in front of the unread rest, and what was already read is dropped.
	// Starting at 0 lets tags inside the new text work too: "a[br]" before a rest of "b" reads as
	// "a[br]b".
	aText.append(mText, theRestStart, FenwixString::npos);
	mText = std::move(aText);
	mPos = 0;
}

} // namespace Fenwix
