// A diary page's markup of any bytes. The input is the page text, then, after each zero byte, a
// string-table text: "[text=" looks a text up by its id's bytes, so a page may name itself or its
// texts one another. Whatever the text, the scanner ends, within the bounds its expansions allow,
// and yields only what a page can draw: plain picture names, known puzzles, buttons that open and
// close in turn.

#include "diary/DiaryMarkup.h"
#include "shell/EventListener.h"

#include "FuzzSupport.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace Fenwix;
using FuzzSupport::Check;

namespace
{

std::vector<std::string> Split(const std::string& theBytes)
{
	std::vector<std::string> aParts(1);
	for (char aByte : theBytes)
	{
		if (aByte == '\0')
			aParts.emplace_back();
		else
			aParts.back() += aByte;
	}
	return aParts;
}

// An id names text i when its bytes add up to i modulo the number of texts.
std::string Lookup(const std::vector<std::string>& theParts, const std::string& theId)
{
	if (theParts.size() < 2)
		return "";
	size_t aSum = 0;
	for (unsigned char aByte : theId)
		aSum += aByte;
	return theParts[1 + aSum % (theParts.size() - 1)];
}

void CheckToken(const DiaryToken_t& theToken, bool (&theOpen)[3])
{
	static const std::set<int> PUZZLES = {LISTENER_SUDOKU,      LISTENER_MAHJONG,    LISTENER_CHECKERS,
										  LISTENER_DANCING_MEN, LISTENER_RAYLOT_MAP, LISTENER_DECODE,
										  LISTENER_MORSE};
	static const char* const ACTIONS[] = {"skip", "shuffle", "restart"};
	switch (theToken.mType)
	{
	case DiaryTokenType::Image:
		Check(!theToken.mText.empty() && theToken.mText.find_first_of("/\\") == std::string::npos &&
				  theToken.mText.find("..") == std::string::npos,
			  "a picture name that leaves the pictures' folder");
		break;
	case DiaryTokenType::Puzzle:
		Check(PUZZLES.count(theToken.mPuzzleID) == 1, "an unknown puzzle");
		break;
	case DiaryTokenType::Button:
	{
		int aKind = 0;
		while (aKind < 3 && theToken.mAction != ACTIONS[aKind])
			aKind++;
		Check(aKind < 3, "an unknown button action");
		Check(theToken.bOpensButton != theOpen[aKind], "a button region opened twice or closed unopened");
		theOpen[aKind] = theToken.bOpensButton;
		break;
	}
	case DiaryTokenType::Text:
		Check(!theToken.mText.empty() && theToken.mText[0] != '[', "an empty run or one holding a tag");
		Check(theToken.bInButton == (theOpen[0] || theOpen[1] || theOpen[2]), "a run misses its button region");
		break;
	case DiaryTokenType::Font:
	case DiaryTokenType::Break:
		break;
	}
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize)
{
	const std::vector<std::string> aParts = Split(FuzzSupport::Bytes(theData, theSize));
	size_t aLongest = 0;
	for (const std::string& aPart : aParts)
		aLongest = std::max(aLongest, aPart.size());
	DiaryMarkup aMarkup(
		aParts[0], [&](const FenwixString& theId) { return Lookup(aParts, theId); },
		[&](const FenwixString& theName) { return theName.size() % 2 == 1; });

	// Each token consumes at least one byte of a text no longer than the page and its expansions.
	const size_t aLimit = aParts[0].size() + DiaryMarkup::MAX_TEXT_EXPANSIONS * aLongest;
	size_t aTokens = 0;
	bool anOpen[3] = {false, false, false};
	DiaryToken_t aToken;
	while (aMarkup.Next(&aToken))
	{
		Check(++aTokens <= aLimit, "the scanner yields more tokens than its text has bytes");
		CheckToken(aToken, anOpen);
	}
	return 0;
}
