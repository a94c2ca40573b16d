/*
 * Feeds the descriptor parser with files, single lines and hand-built element trees, and checks
 * the commands, values and errors that come out. LoadDescriptor and ParseDescriptorLine lead to
 * HandleCommand, where RecordingParser notes each command as text. The conversion tests bypass
 * that path: ParseList turns text into a list, and GetValues and the DataTo calls read it against
 * the parser's defines. Defines must be in place before a conversion that names them, and the
 * recording parser deletes them when it goes.
 */
#include "graphics/DescParser.h"

#include "FontTestFiles.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace Fenwix;

namespace
{

// Records every command as its printable form with the line it began on.
class RecordingParser : public DescParser
{
public:
	std::vector<FenwixString> mCommands;
	std::vector<int> mLines;
	std::vector<FenwixString> mErrors;

	// The base call still runs and its result is returned, so recording an error does not change
	// how parsing goes on.
	bool Error(const FenwixString& theError) override
	{
		mErrors.push_back(theError);
		return DescParser::Error(theError);
	}

	// The line number has to be taken here, since it is back at 0 once LoadDescriptor returns.
	// Returning true lets the load continue with the next command.
	bool HandleCommand(const ListDataElement& theParams) override
	{
		mCommands.push_back(DataElementToString(&theParams));
		mLines.push_back(mCurrentLineNum);
		return true;
	}

	// Takes ownership of theValue, which must come from new. Names are given in upper case,
	// because lookups find "abc" under "ABC". Define a name once per parser: a replaced value is
	// not deleted.
	void Define(const FenwixString& theName, DataElement* theValue) { mDefineMap[theName] = theValue; }

	~RecordingParser() override
	{
		for (auto& anEntry : mDefineMap)
			delete anEntry.second;
	}
};

// The caller deletes the returned list. A parse failure is recorded without ending the test, and
// the list is still returned.
ListDataElement* ParseList(DescParser& theParser, const FenwixString& theText)
{
	ListDataElement* aList = new ListDataElement();
	EXPECT_TRUE(theParser.ParseToList(theText, aList, false, nullptr)) << theText;
	return aList;
}

} // namespace

TEST(DescParserTest, GathersCommandsFromFile)
{
	struct Case
	{
		const char* mText;
		std::vector<FenwixString> mCommands;
		std::vector<int> mLines;
	};
	// A semicolon ends a command, though the last may go without one, and a line break inside a
	// command merely separates words. A hash within a word, as in b#c, is kept, while a line
	// beginning with one is dropped even inside an open string. A string continued on the next
	// line keeps the break but loses the indentation, and a backslash vanishes, leaving the
	// character after it.
	const Case aCases[] = {
		{"\n  \n# only a comment; 'still comment\n\t# another\n", {}, {}},
		{"A 1; # note\nB 2", {"(A, 1)", "(B, 2)"}, {1, 2}},
		{"X 'a;b';", {"(X, 'a;b')"}, {1}},
		{"\n\nCmd 1;", {"(Cmd, 1)"}, {3}},
		{"A b#c;", {"(A, b#c)"}, {1}},
		{"A 1;\r\nB\r\n  2;", {"(A, 1)", "(B, 2)"}, {1, 2}},
		{"S 'ab\n   cd';", {"(S, 'ab\ncd')"}, {1}},
		{"S 'ab\n# gone\ncd';", {"(S, 'ab\ncd')"}, {1}},
		{"SetX \"it\\\"s\";", {"(SetX, \"it\"s\")"}, {1}},
		{"P a\\b;", {"(P, ab)"}, {1}},
		{"Final (1 2)", {"(Final, (1, 2))"}, {1}},
	};
	for (const Case& aCase : aCases)
	{
		RecordingParser aParser;
		EXPECT_TRUE(aParser.LoadDescriptor(WriteFontTestFile("gather.txt", aCase.mText))) << aCase.mText;
		EXPECT_EQ(aParser.mCommands, aCase.mCommands) << aCase.mText;
		EXPECT_EQ(aParser.mLines, aCase.mLines) << aCase.mText;
		// The line state is cleared after a load, ready for another file.
		EXPECT_EQ(aParser.mCurrentLineNum, 0);
		EXPECT_TRUE(aParser.mCurrentLine.empty());
	}
}

TEST(DescParserTest, EscapedQuoteStaysInsideString)
{
	RecordingParser aParser;
	ListDataElement* aList = ParseList(aParser, "SetX \"it\\\"s\"");
	ASSERT_EQ(aList->mElementVector.size(), 2u);
	// The token has lost its backslash but kept the inner quote, so Unquote sees a lone quote mark
	// and drops it, giving its.
	const FenwixString& aToken = static_cast<SingleDataElement*>(aList->mElementVector[1])->mString;
	EXPECT_EQ(aToken, "\"it\"s\"");
	EXPECT_EQ(aParser.Unquote(aToken), "its");
	delete aList;
}

TEST(DescParserTest, TokenizesWordsQuotesAndLists)
{
	RecordingParser aParser;
	// Spaces, tabs and commas separate alike, and separators alone give an empty list. A closing
	// quote does not end a word, so 'a'b stays one element, and a bracket inside quotes is plain
	// text.
	const std::pair<const char*, const char*> aCases[] = {
		{"Define Name (1, 2 3)", "(Define, Name, (1, 2, 3))"},
		{"Cmd a (b)", "(Cmd, a, (b))"},
		{"Cmd (a (b c)) d", "(Cmd, (a, (b, c)), d)"},
		{"Cmd 'a b, c' \"x y\"", "(Cmd, 'a b, c', \"x y\")"},
		{"Cmd 'a'b", "(Cmd, 'a'b)"},
		{"Cmd '('", "(Cmd, '(')"},
		{"Cmd ()", "(Cmd, ())"},
		{"  \t, ", "()"},
	};
	for (const auto& aCase : aCases)
	{
		ListDataElement* aList = ParseList(aParser, aCase.first);
		EXPECT_EQ(aParser.DataElementToString(aList), aCase.second);
		delete aList;
	}
}

TEST(DescParserTest, ReportsEveryParseError)
{
	// The last case is well formed as a list but fails because a command must begin with a word.
	// None of these lines reaches HandleCommand.
	const std::pair<const char*, const char*> aCases[] = {
		{"Cmd a(b)", "Unexpected List Start"},
		{"Cmd )", "Unexpected List End"},
		{"Cmd 'a", "Unterminated Single Quotes"},
		{"Cmd \"a", "Unterminated Double Quotes"},
		{"Cmd (a", "Unterminated List"},
		{"(a) b", "Missing Command"},
	};
	for (const auto& aCase : aCases)
	{
		RecordingParser aParser;
		EXPECT_FALSE(aParser.ParseDescriptorLine(aCase.first)) << aCase.first;
		EXPECT_EQ(aParser.mError, aCase.second);
		EXPECT_TRUE(aParser.mCommands.empty());
	}
}

TEST(DescParserTest, EmptyCommandSucceedsWithoutHandling)
{
	RecordingParser aParser;
	EXPECT_TRUE(aParser.ParseDescriptorLine(""));
	EXPECT_TRUE(aParser.ParseDescriptorLine(" ,\n"));
	EXPECT_TRUE(aParser.mCommands.empty());
}

TEST(DescParserTest, FailedCommandStopsLoadAndKeepsFirstErrorWithLineAndFile)
{
	RecordingParser aParser;
	FenwixString aPath = WriteFontTestFile("broken.txt", "A 1;\n\nB (2;\nC 3;\nD a(b);");
	EXPECT_FALSE(aParser.LoadDescriptor(aPath));
	EXPECT_EQ(aParser.mCommands, std::vector<FenwixString>{"(A, 1)"});
	EXPECT_EQ(aParser.mError, "Unterminated List");
	EXPECT_EQ(aParser.mFirstError, "Unterminated List on Line 3 in File '" + aPath + "'");
	EXPECT_EQ(aParser.mCurrentLineNum, 0);

	// A new load clears both messages left by the failed one.
	EXPECT_TRUE(aParser.LoadDescriptor(WriteFontTestFile("fine.txt", "E 1;")));
	EXPECT_TRUE(aParser.mError.empty());
	EXPECT_TRUE(aParser.mFirstError.empty());
}

TEST(DescParserTest, UnopenableFileFailsWithoutMessage)
{
	RecordingParser aParser;
	EXPECT_FALSE(aParser.LoadDescriptor(FontTestPath("no/such/descriptor.txt")));
	// Only the return value tells of this failure, so a caller cannot rely on the error text.
	EXPECT_TRUE(aParser.mErrors.empty());
	EXPECT_TRUE(aParser.mFirstError.empty());
}

TEST(DescParserTest, DeepListNestingIsAnError)
{
	RecordingParser aParser;
	// The command's own list counts as one level, so MAX_LIST_DEPTH - 1 brackets are the most that
	// fit.
	FenwixString aDeepest = "Cmd " + FenwixString(DescParser::MAX_LIST_DEPTH - 1, '(') +
							FenwixString(DescParser::MAX_LIST_DEPTH - 1, ')');
	EXPECT_TRUE(aParser.ParseDescriptorLine(aDeepest));
	// The depth is reported before the missing closing brackets are.
	EXPECT_FALSE(aParser.ParseDescriptorLine("Cmd " + FenwixString(100000, '(')));
	EXPECT_EQ(aParser.mError, "List Nesting Too Deep");
}

TEST(DescParserTest, DefinesCannotNestPastTheLimit)
{
	RecordingParser aParser;
	ListDataElement* aValue = new ListDataElement();
	aValue->mElementVector.push_back(new SingleDataElement("1"));
	// The value starts one list deep and gains MAX_LIST_DEPTH - 2 more, ending at MAX_LIST_DEPTH -
	// 1.
	for (int i = 1; i < DescParser::MAX_LIST_DEPTH - 1; ++i)
	{
		ListDataElement* anOuter = new ListDataElement();
		anOuter->mElementVector.push_back(aValue);
		aValue = anOuter;
	}
	aParser.Define("DEEP", aValue);
	ListDataElement* aSource = ParseList(aParser, "(Deep)");
	ListDataElement aValues;
	// The inner list (Deep) adds one level to the define and just reaches the limit. Resolving
	// aSource, which wraps that list in another, goes one past it, although the source text itself
	// is shallow.
	EXPECT_TRUE(aParser.GetValues(static_cast<ListDataElement*>(aSource->mElementVector[0]), &aValues));
	EXPECT_FALSE(aParser.GetValues(aSource, &aValues));
	EXPECT_EQ(aParser.mError, "List Nesting Too Deep");
	delete aSource;
}

TEST(DescParserTest, UnquotesAndRecognisesImmediates)
{
	RecordingParser aParser;
	// Two quotes in a row stand for one quote mark, which is why a bare pair gives ' and not an
	// empty string. The other kind of quote is ordinary text.
	const std::pair<const char*, const char*> anUnquoted[] = {
		{"'it''s'", "it's"}, {"\"abc\"", "abc"}, {"abc", "abc"}, {"'a\"b'", "a\"b"}, {"''", "'"}, {"", ""},
	};
	for (const auto& aCase : anUnquoted)
		EXPECT_EQ(aParser.Unquote(aCase.first), aCase.second) << aCase.first;
	// The start of the text decides: 9x and a lone minus count although they are not numbers,
	// while .5 does not and would be looked up as a name.
	for (const char* anImmediate : {"0", "9x", "-", "+1", "'a'", "\"b\""})
		EXPECT_TRUE(aParser.IsImmediate(anImmediate)) << anImmediate;
	for (const char* aName : {"", "a", "_1", ".5", "(1)"})
		EXPECT_FALSE(aParser.IsImmediate(aName)) << aName;
}

TEST(DescParserTest, ResolvesValuesThroughDefines)
{
	RecordingParser aParser;
	aParser.Define("ABC", new SingleDataElement("'X'"));
	ListDataElement* aPair = new ListDataElement();
	aPair->mElementVector.push_back(new SingleDataElement("5"));
	aPair->mElementVector.push_back(new SingleDataElement("6"));
	aParser.Define("PAIR", aPair);

	ListDataElement* aSource = ParseList(aParser, "'q''r' -1 abc (Pair) pair");
	ListDataElement aValues;
	ASSERT_TRUE(aParser.GetValues(aSource, &aValues));
	// Literals lose their quotes, but a define's value is copied as stored, so 'X' keeps them. The
	// name in brackets stays inside its own list, hence ((5, 6)) against (5, 6) for the bare name.
	EXPECT_EQ(aParser.DataElementToString(&aValues), "(q'r, -1, 'X', ((5, 6)), (5, 6))");
	delete aSource;

	aSource = ParseList(aParser, "1 nothing 3");
	EXPECT_FALSE(aParser.GetValues(aSource, &aValues));
	EXPECT_EQ(aParser.mError, "Unable to Dereference \"nothing\"");
	delete aSource;
}

TEST(DescParserTest, ConvertsSingleValues)
{
	RecordingParser aParser;
	FenwixString aString;
	SingleDataElement aWord("abc");
	// An undefined word stands for itself here, unlike in GetValues, where it is an error. Once
	// ABC is defined, the same element yields the define's value, unquoted.
	EXPECT_TRUE(aParser.DataToString(&aWord, &aString));
	EXPECT_EQ(aString, "abc");
	aParser.Define("ABC", new SingleDataElement("'X'"));
	EXPECT_TRUE(aParser.DataToString(&aWord, &aString));
	EXPECT_EQ(aString, "X");
	SingleDataElement aQuoted("\"a b\"");
	EXPECT_TRUE(aParser.DataToString(&aQuoted, &aString));
	EXPECT_EQ(aString, "a b");
	ListDataElement aList;
	EXPECT_FALSE(aParser.DataToString(&aList, &aString));
	aParser.Define("L", new ListDataElement());
	SingleDataElement aListName("l");
	// A name that resolves to a list fails just as the list itself does.
	EXPECT_FALSE(aParser.DataToString(&aListName, &aString));

	int anInt = 7;
	SingleDataElement aHex("0x1F");
	EXPECT_TRUE(aParser.DataToInt(&aHex, &anInt));
	EXPECT_EQ(anInt, 31);
	aParser.Define("N", new SingleDataElement("12"));
	SingleDataElement aNumberName("n");
	EXPECT_TRUE(aParser.DataToInt(&aNumberName, &anInt));
	EXPECT_EQ(anInt, 12);
	SingleDataElement aPlus("+1");
	// IsImmediate accepts +1, yet the conversion refuses it and overwrites the earlier 12 with 0.
	// Such failures return false without calling Error.
	EXPECT_FALSE(aParser.DataToInt(&aPlus, &anInt));
	EXPECT_EQ(anInt, 0);
	EXPECT_TRUE(aParser.mErrors.empty());
}

TEST(DescParserTest, ConvertsVectorsAndLists)
{
	RecordingParser aParser;
	ListDataElement* aWidths = new ListDataElement();
	aWidths->mElementVector.push_back(new SingleDataElement("5"));
	aWidths->mElementVector.push_back(new SingleDataElement("6"));
	aParser.Define("WIDTHS", aWidths);
	aParser.Define("ONE", new SingleDataElement("1"));

	// The arguments are indexed 0 to 5 in this order; Widths and one resolve through the defines
	// above.
	ListDataElement* aSource = ParseList(aParser, "(1 'b' 3) Widths (1 x 3) (0.5 -2) one (1 (2))");
	std::vector<DataElement*>& anArgs = aSource->mElementVector;
	std::vector<FenwixString> aStrings;
	EXPECT_TRUE(aParser.DataToStringVector(anArgs[0], &aStrings));
	EXPECT_EQ(aStrings, (std::vector<FenwixString>{"1", "b", "3"}));
	std::vector<int> anInts;
	EXPECT_TRUE(aParser.DataToIntVector(anArgs[1], &anInts));
	EXPECT_EQ(anInts, (std::vector<int>{5, 6}));
	// Conversion stops at 'b' with the 1 before it already stored, and the earlier 5 and 6 are
	// gone. After a failure the vector therefore holds a partial result.
	EXPECT_FALSE(aParser.DataToIntVector(anArgs[0], &anInts));
	EXPECT_EQ(anInts, (std::vector<int>{1}));
	EXPECT_FALSE(aParser.DataToIntVector(anArgs[2], &anInts));
	EXPECT_EQ(aParser.mError, "Unable to Dereference \"x\"");
	std::vector<double> aDoubles;
	EXPECT_TRUE(aParser.DataToDoubleVector(anArgs[3], &aDoubles));
	EXPECT_EQ(aDoubles, (std::vector<double>{0.5, -2.0}));

	// Cleared because the unresolved x left a message; staying empty shows that a single value in
	// place of a list fails silently.
	aParser.mError.clear();
	EXPECT_FALSE(aParser.DataToStringVector(anArgs[4], &aStrings));
	EXPECT_TRUE(aParser.mError.empty());
	EXPECT_FALSE(aParser.DataToStringVector(anArgs[5], &aStrings));
	EXPECT_TRUE(aStrings.empty());

	ListDataElement aList;
	EXPECT_TRUE(aParser.DataToList(anArgs[1], &aList));
	EXPECT_EQ(aParser.DataElementToString(&aList), "(5, 6)");
	// The elements are copies, so the list and the define can each be deleted on their own.
	EXPECT_NE(aList.mElementVector[0], aWidths->mElementVector[0]);
	EXPECT_TRUE(aParser.DataToList(anArgs[5], &aList));
	EXPECT_EQ(aParser.DataElementToString(&aList), "(1, (2))");
	EXPECT_FALSE(aParser.DataToList(anArgs[4], &aList));
	delete aSource;
}

TEST(DescParserTest, ListCopiesAreDeep)
{
	ListDataElement anInner;
	anInner.mElementVector.push_back(new SingleDataElement("a"));
	ListDataElement anOuter;
	// Duplicate gives anOuter a heap copy of its own, as anInner lives on the stack.
	anOuter.mElementVector.push_back(anInner.Duplicate());
	ListDataElement aCopy(anOuter);
	ListDataElement anAssigned;
	// Filled beforehand so that assignment has to replace the old content rather than append to
	// it.
	anAssigned.mElementVector.push_back(new SingleDataElement("old"));
	anAssigned = anOuter;
	for (ListDataElement* aList : {&aCopy, &anAssigned})
	{
		ASSERT_EQ(aList->mElementVector.size(), 1u);
		ListDataElement* aSub = static_cast<ListDataElement*>(aList->mElementVector[0]);
		EXPECT_TRUE(aSub->mIsList);
		// A shared inner list would tie the copy to the original's lifetime.
		EXPECT_NE(aSub, anOuter.mElementVector[0]);
		EXPECT_EQ(static_cast<SingleDataElement*>(aSub->mElementVector[0])->mString, "a");
	}
}
