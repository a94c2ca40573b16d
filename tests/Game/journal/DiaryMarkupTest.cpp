#include "journal/DiaryMarkup.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

using namespace Fenwix;

namespace
{

typedef std::vector<std::string> Tokens;

std::string Describe(const DiaryToken_t& theToken)
{
	switch (theToken.mType)
	{
	case DiaryTokenType::Text:
		return (theToken.bInButton ? "button text:" : "text:") + theToken.mText;
	case DiaryTokenType::Font:
		if (theToken.mFont == DiaryFont::Large)
			return "font:L";
		return theToken.mFont == DiaryFont::Medium ? "font:M" : "font:S";
	case DiaryTokenType::Break:
		return "br";
	case DiaryTokenType::Image:
		return "img:" + theToken.mText;
	case DiaryTokenType::Button:
		return (theToken.bOpensButton ? "open:" : "close:") + theToken.mAction + ":" + theToken.mText;
	case DiaryTokenType::Puzzle:
		return "puzzle:" + std::to_string(theToken.mPuzzleID);
	}
	return "?";
}

// Scans theText with a string table and the names of the solved puzzles in progress.
Tokens Scan(const std::string& theText, const std::map<std::string, std::string>& theStrings = {},
			const std::set<std::string>& theSolved = {})
{
	DiaryMarkup aMarkup(
		theText,
		[&](const FenwixString& theId) {
			auto anIt = theStrings.find(theId);
			return anIt == theStrings.end() ? FenwixString() : anIt->second;
		},
		[&](const FenwixString& theName) { return theSolved.count(theName) > 0; });
	Tokens aTokens;
	DiaryToken_t aToken;
	while (aMarkup.Next(&aToken))
		aTokens.push_back(Describe(aToken));
	return aTokens;
}

TEST(DiaryMarkupTest, ClueListPageExpandsItsTextsInPlace)
{
	std::map<std::string, std::string> aStrings = {{"CLUE", "Clue"}, {"hole_at_cabinet", "A bullet hole."}};
	EXPECT_EQ(Scan("[h1][text=CLUE] #3[br][h0][text=hole_at_cabinet]", aStrings),
			  (Tokens{"font:L", "text:Clue #3", "br", "font:M", "text:A bullet hole."}));
}

// Each tag is known by a prefix of fixed length and takes its argument from a fixed offset,
// whatever stands between.
TEST(DiaryMarkupTest, TagsMatchFixedPrefixesAndArgumentOffsets)
{
	struct Case
	{
		std::string mTag;
		Tokens mTokens;
	};
	const Case aCases[] = {
		{"[h1]", {"font:L"}},
		{"[h1 large]", {"font:L"}},
		{"[h0]", {"font:M"}},
		{"[h-]", {"font:S"}},
		{"[H1]", {}},
		{"[br]", {"br"}},
		{"[img=desk]", {"img:desk"}},
		{"[imgdesk]", {}},
		{"[skip=sudoku]", {"open:skip:sudoku"}},
		{"[skipXsudoku]", {"open:skip:sudoku"}},
		{"[skip]", {"open:skip:"}},
		{"[skip=]", {"open:skip:"}},
		{"[shuffle=mahjong]", {"open:shuffle:mahjong"}},
		{"[restart=checkers]", {"open:restart:checkers"}},
		{"[sudoku]", {"puzzle:10"}},
		{"[mahjong]", {"puzzle:16"}},
		{"[mahjonX]", {"puzzle:16"}},
		{"[mahjo]", {}},
		{"[checkers]", {"puzzle:9"}},
		{"[dancing_men]", {"puzzle:11"}},
		{"[raylot_map]", {"puzzle:13"}},
		{"[decode]", {"puzzle:12"}},
		{"[morse]", {"puzzle:20"}},
		{"[textX]", {}},
		{"[unknown tag]", {}},
	};
	for (const Case& aCase : aCases)
		EXPECT_EQ(Scan("a" + aCase.mTag), [&] {
			Tokens aTokens{"text:a"};
			aTokens.insert(aTokens.end(), aCase.mTokens.begin(), aCase.mTokens.end());
			return aTokens;
		}()) << aCase.mTag;
}

// "[complete" and "[incomplete" arguments start at fixed offsets too: "[completeXp]" names "p".
TEST(DiaryMarkupTest, VisibleFlagHidesTextRunsOnly)
{
	const std::string aPage = "[completeXp]done[img=desk][sudoku][br][h1][incomplete=p]todo";
	EXPECT_EQ(Scan(aPage, {}, {"p"}), (Tokens{"text:done", "img:desk", "puzzle:10", "br", "font:L"}));
	EXPECT_EQ(Scan(aPage, {}, {}), (Tokens{"img:desk", "puzzle:10", "br", "font:L", "text:todo"}));
	EXPECT_EQ(Scan("[complete=p]a[incomplete=p]b", {}, {"q"}), (Tokens{"text:b"}));
}

TEST(DiaryMarkupTest, ButtonTagsOpenAndCloseRegionsAndSetVisibility)
{
	const std::string aPage = "[skip=sudoku]Skip[skip] then [shuffle=mahjong]Shuffle[restart=mahjong]Both[shuffle]R"
							  "[restart]end";
	EXPECT_EQ(Scan(aPage), (Tokens{"open:skip:sudoku", "button text:Skip", "close:skip:", "text: then ",
								   "open:shuffle:mahjong", "button text:Shuffle", "open:restart:mahjong",
								   "button text:Both", "close:shuffle:", "button text:R", "close:restart:",
								   "text:end"}));
	// A solved puzzle hides its button's text; the closing tag names no puzzle and shows again.
	EXPECT_EQ(Scan("[skip=sudoku]Skip[skip]after", {}, {"sudoku"}),
			  (Tokens{"open:skip:sudoku", "close:skip:", "text:after"}));
}

TEST(DiaryMarkupTest, TextTagRescansFromTheStartKeepingFlags)
{
	std::map<std::string, std::string> aStrings = {
		{"INNER", "[h-]in[br]"}, {"HIDDEN", "secret"}, {"EMPTY", ""}};
	EXPECT_EQ(Scan("a[text=INNER]b", aStrings), (Tokens{"text:a", "font:S", "text:in", "br", "text:b"}));
	// The expansion is scanned as markup while the rest keeps its place after it.
	EXPECT_EQ(Scan("[incomplete=p][text=HIDDEN] tail", aStrings, {"p"}), Tokens{});
	EXPECT_EQ(Scan("[skip=x][text=HIDDEN][skip]", aStrings),
			  (Tokens{"open:skip:x", "button text:secret", "close:skip:"}));
	// An id without a text leaves only what followed the tag.
	EXPECT_EQ(Scan("[text=MISSING]rest", aStrings), (Tokens{"text:rest"}));
	EXPECT_EQ(Scan("[text=EMPTY]", aStrings), Tokens{});
}

TEST(DiaryMarkupTest, TextExpansionsAreCappedPerScan)
{
	// A text that names itself: each expansion yields "B" once more, up to the cap; the tag
	// beyond it is skipped.
	std::map<std::string, std::string> aStrings = {{"SELF", "B[text=SELF]"}};
	Tokens anExpected{"text:A"};
	anExpected.insert(anExpected.end(), DiaryMarkup::MAX_TEXT_EXPANSIONS, "text:B");
	EXPECT_EQ(Scan("A[text=SELF]", aStrings), anExpected);

	// A text that names itself twice: each expansion leaves one more tag and "x" behind.
	aStrings = {{"TWICE", "[text=TWICE][text=TWICE]x"}};
	EXPECT_EQ(Scan("[text=TWICE]", aStrings), Tokens(DiaryMarkup::MAX_TEXT_EXPANSIONS, "text:x"));

	// The cap belongs to one scan: every page draw makes a new scanner.
	EXPECT_EQ(Scan("A[text=SELF]", {{"SELF", "B[text=SELF]"}}).size(), anExpected.size());
}

// A tag without "]" ends the text and takes effect with an empty argument.
TEST(DiaryMarkupTest, UnterminatedTagEndsTheText)
{
	struct Case
	{
		std::string mPage;
		Tokens mTokens;
	};
	const Case aCases[] = {
		{"ab[h1 more text", {"text:ab", "font:L"}},
		{"ab[skip=sudoku more", {"text:ab", "open:skip:"}},
		{"ab[img=desk", {"text:ab"}},
		{"ab[text=CLUE", {"text:ab"}},
		{"ab[", {"text:ab"}},
		{"ab]cd", {"text:ab]cd"}},
	};
	for (const Case& aCase : aCases)
		EXPECT_EQ(Scan(aCase.mPage, {{"CLUE", "Clue"}}), aCase.mTokens) << aCase.mPage;
}

// Page texts come from profiles: a picture name stays a plain file under the pictures folder.
TEST(DiaryMarkupTest, PictureNamesWithPathsYieldNothing)
{
	for (const char* aName : {"../secret", "a/b", "a\\b", "..", "/etc/passwd", "x..y", ""})
		EXPECT_EQ(Scan(std::string("[img=") + aName + "]after"), Tokens{"text:after"}) << aName;
	EXPECT_EQ(Scan("[img=letter.jpg]"), Tokens{"img:letter.jpg"});
}

} // namespace
