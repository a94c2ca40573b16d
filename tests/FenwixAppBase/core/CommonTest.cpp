/*
 * Pins down the string, number, XML, path and file helpers, mostly with tables of input and
 * expected output. Narrow and wide overloads are often fed the same text, so a change to one has
 * to be made to the other. Several expected results are unusual on purpose of the table, such as
 * "-" being a number or an unknown entity losing its name, and callers may see them. The
 * DataPathTest fixture builds a small tree on disk, and its tests look names up there without
 * regard to case.
 */
#include "core/Common.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <utility>

using namespace Fenwix;

TEST(CaseTest, OnlyAsciiLettersChange)
{
	// In Latin-1 0xE4 and 0xC4 are a small and a capital letter, so a conversion that followed
	// such a locale would change them.
	const FenwixString aText = "aZ09_\xE4\xC4\xFF";
	EXPECT_EQ(StringToUpper(aText), "AZ09_\xE4\xC4\xFF");
	EXPECT_EQ(StringToLower(aText), "az09_\xE4\xC4\xFF");
	EXPECT_EQ(Upper(FenwixString("mIx")), "MIX");
	EXPECT_EQ(Lower(FenwixString("mIx")), "mix");
	EXPECT_EQ(Upper(FenwixWString(L"a\u00e4")), L"A\u00e4");
	EXPECT_EQ(StringToLower(FenwixWString(L"AB")), L"ab");
}

TEST(WideStringTest, BytesBecomeTheirUnsignedValues)
{
	const FenwixWString aWide = StringToWString("A\xE9");
	ASSERT_EQ(aWide.size(), 2u);
	EXPECT_EQ(aWide[0], L'A');
	// Where char is signed, 0xE9 is negative and would widen to a huge or negative value without a
	// cast to unsigned char.
	EXPECT_EQ(aWide[1], static_cast<wchar_t>(0xE9));
}

TEST(WideStringTest, UnconvertibleTextGivesEmptyString)
{
	EXPECT_EQ(WStringToString(L"plain"), "plain");
	// One character that can't be converted gives an empty result, the same as for empty input.
	EXPECT_EQ(WStringToString(FenwixWString(1, static_cast<wchar_t>(-5))), "");
	const FenwixWString aLong(20000, L'x');
	EXPECT_EQ(WStringToString(aLong), FenwixString(20000, 'x'));
}

// One row of the table; mValue is what the output holds afterwards, on rejection too.
struct IntCase
{
	const char* mText;
	bool mAccepted;
	int mValue;
};

TEST(StringToIntTest, AcceptsDecimalAndHexRejectsTheRest)
{
	// A sign and "0x" are not accepted together, but "-x1F" is -31. A bare "-" or "0x" counts as
	// 0. Large values wrap modulo 2^32: 4294967297 becomes 1 and 0xFFFFFFFF becomes -1.
	const IntCase kCases[] = {
		{"0", true, 0},		  {"123", true, 123},	{"-42", true, -42},	 {"0x1F", true, 31},
		{"0X1f", true, 31},	  {"-x1F", true, -31},	{"-0x1F", false, 0}, {"x1", false, 0},
		{"12a", false, 0},	  {" 1", false, 0},		{"+1", false, 0},	 {"-", true, 0},
		{"0x", true, 0},	  {"", false, 0},		{"1x2", false, 0},	 {"0xFFFFFFFF", true, -1},
		{"4294967297", true, 1}, {"2147483648", true, static_cast<int>(0x80000000u)},
	};
	for (const IntCase& aCase : kCases)
	{
		// Starting at 77 shows that a rejected text still overwrites the output with 0.
		int aValue = 77;
		EXPECT_EQ(StringToInt(FenwixString(aCase.mText), &aValue), aCase.mAccepted) << aCase.mText;
		EXPECT_EQ(aValue, aCase.mValue) << aCase.mText;
		int aWideValue = 77;
		EXPECT_EQ(StringToInt(StringToWString(aCase.mText), &aWideValue), aCase.mAccepted) << aCase.mText;
		EXPECT_EQ(aWideValue, aCase.mValue) << aCase.mText;
	}
}

// A wide character beyond a byte is no digit, even when its low byte is one.
TEST(HexDigitTest, EitherCaseAndNothingElse)
{
	// The characters '/', ':', '@' and 'g' border the digit and letter ranges. 0x141 has the low
	// byte of 'A' and would pass if it were cut to a char.
	const std::pair<long, int> kCases[] = {{'0', 0},  {'9', 9},	  {'a', 10},	 {'F', 15},	 {'f', 15},
										   {'g', -1}, {'/', -1}, {':', -1},	 {'@', -1}, {0x141, -1},
										   {-1, -1},  {0, -1}};
	for (const std::pair<long, int>& aCase : kCases)
		EXPECT_EQ(HexDigitValue(aCase.first), aCase.second) << aCase.first;
	int aValue = 0;
	EXPECT_FALSE(StringToInt(FenwixWString(L"0x1\x141"), &aValue));
}

TEST(StringToIntTest, LongTextsWrapWithoutOverflow)
{
	int aValue = 0;
	// Signed overflow is undefined in C++, so such lengths are safe to test only if the sum wraps
	// in an unsigned type. Just the hex value is checked: its low 32 bits are all ones, hence -1.
	EXPECT_TRUE(StringToInt(FenwixString(60, '9'), &aValue));
	EXPECT_TRUE(StringToInt(FenwixString("-") + FenwixString(60, '9'), &aValue));
	EXPECT_TRUE(StringToInt(FenwixString("0x") + FenwixString(40, 'F'), &aValue));
	EXPECT_EQ(aValue, -1);
}

struct DoubleCase
{
	const char* mText;
	bool mAccepted;
	double mValue;
};

TEST(StringToDoubleTest, AcceptsPlainDecimalsOnly)
{
	// Exponents, a plus sign, spaces and a second point are refused, unlike with strtod. A lone
	// "." passes as 0.
	const DoubleCase kCases[] = {
		{"1.5", true, 1.5}, {"-.5", true, -0.5}, {"1.", true, 1.0},	 {".", true, 0.0},
		{"12", true, 12.0}, {"1e3", false, 0.0}, {"1.2.3", false, 0.0}, {"", false, 0.0},
		{"+1", false, 0.0}, {" 1", false, 0.0},	 {"0.25", true, 0.25},
	};
	for (const DoubleCase& aCase : kCases)
	{
		double aValue = 77;
		EXPECT_EQ(StringToDouble(FenwixString(aCase.mText), &aValue), aCase.mAccepted) << aCase.mText;
		EXPECT_DOUBLE_EQ(aValue, aCase.mValue) << aCase.mText;
		double aWideValue = 77;
		EXPECT_EQ(StringToDouble(StringToWString(aCase.mText), &aWideValue), aCase.mAccepted) << aCase.mText;
		EXPECT_DOUBLE_EQ(aWideValue, aCase.mValue) << aCase.mText;
	}
}

TEST(CommaSeperateTest, GroupsOfThreeFromTheRight)
{
	EXPECT_EQ(CommaSeperate(1234567), "1,234,567");
	EXPECT_EQ(CommaSeperate(1000), "1,000");
	EXPECT_EQ(CommaSeperate(999), "999");
	EXPECT_EQ(CommaSeperate(0), "0");
	// A negative number gives an empty string, not "-5".
	EXPECT_EQ(CommaSeperate(-5), "");
	EXPECT_EQ(CommaSeperate(2147483647), "2,147,483,647");
}

TEST(StrFormatTest, TextsBeyondTheStackBufferComeBackWhole)
{
	EXPECT_EQ(StrFormat("%d-%s", 12, "ab"), "12-ab");
	// The lengths lie around 160 and 320, where the terminating zero decides whether a text still
	// fits a buffer of that size.
	for (size_t aLength : {159u, 160u, 161u, 320u, 321u, 5000u})
	{
		const FenwixString aText(aLength, 'q');
		EXPECT_EQ(StrFormat("%s", aText.c_str()), aText) << aLength;
	}
}

TEST(StrFormatTest, HugeTextIsCutAtTheLargestBuffer)
{
	const FenwixString aText(1400000, 'z');
	// 1310720 is 160 doubled 13 times. Longer text is cut there without an error.
	EXPECT_EQ(StrFormat("%s", aText.c_str()).size(), 1310720u);
}

TEST(XMLEntityTest, EncodesMarkupAndRunsOfSpaces)
{
	// The first space of a run stays and those after it become &nbsp;, so single spaces are left
	// as they are.
	EXPECT_EQ(XMLEncodeString("a  b"), "a &nbsp;b");
	EXPECT_EQ(XMLEncodeString("   "), " &nbsp;&nbsp;");
	EXPECT_EQ(XMLEncodeString("<a href=\"x\">'&'</a>"),
			  "&lt;a href=&quot;x&quot;&gt;&apos;&amp;&apos;&lt;/a&gt;");
	// A line feed becomes &cr; while a carriage return passes unchanged.
	EXPECT_EQ(XMLEncodeString("1\n2\r"), "1&cr;2\r");
	EXPECT_EQ(XMLEncodeString(FenwixWString(L"a  <")), L"a &nbsp;&lt;");
}

TEST(XMLEntityTest, DecodesOneLevelAndSwallowsUnknownEntities)
{
	EXPECT_EQ(XMLDecodeString("&lt;b&gt;"), "<b>");
	// An unknown name is dropped up to its semicolon and the ampersand stays. This also hits plain
	// text: in "a & b; c" the " b;" is lost.
	EXPECT_EQ(XMLDecodeString("&foo;x"), "&x");
	EXPECT_EQ(XMLDecodeString("&;x"), "&x");
	EXPECT_EQ(XMLDecodeString("a & b; c"), "a & c");
	EXPECT_EQ(XMLDecodeString("&lt"), "&lt");
	// One pass only: &amp; becomes an ampersand, and the "lt;" behind it is not looked at again.
	EXPECT_EQ(XMLDecodeString("&amp;lt;"), "&lt;");
	EXPECT_EQ(XMLDecodeString("&quot;&apos;&nbsp;&cr;"), "\"' \n");
	EXPECT_EQ(XMLDecodeString(FenwixWString(L"&gt;&amp;")), L">&");
}

TEST(XMLEntityTest, DecodingUndoesEncoding)
{
	const FenwixString aText = "x < y && \"q\"\n  'end'  ";
	EXPECT_EQ(XMLDecodeString(XMLEncodeString(aText)), aText);
}

TEST(XMLEntityTest, CharacterReferencesDecodeToCharactersXmlAllows)
{
	// The fourth row holds characters XML 1.0 forbids. The fifth holds malformed references: no
	// digits, a capital X, a letter among decimal digits, and eight digits where seven are still
	// accepted.
	const std::pair<const char*, FenwixString> CASES[] = {
		{"&#233;&#xE9;", "\xc3\xa9\xc3\xa9"},
		{"&#9;&#10;&#13;&#32;", "\t\n\r "},
		{"&#x1F3B2;", "\xf0\x9f\x8e\xb2"},
		{"&#0;|&#x1;|&#xFFFE;|&#xD800;|&#x110000;", "&|&|&|&|&"},
		{"&#;|&#x;|&#X41;|&#4a;|&#00000065;", "&|&|&|&|&"},
		{"&#0000065;", "A"},
	};
	for (const auto& aCase : CASES)
		EXPECT_EQ(XMLDecodeString(aCase.first), aCase.second) << aCase.first;
	// A wide result holds the character itself instead of UTF-8 bytes.
	EXPECT_EQ(XMLDecodeString(FenwixWString(L"&#233;&#x1F3B2;")), FenwixWString(L"\u00e9\U0001F3B2"));
}

// Whatever bytes an attribute value holds, it is written as well-formed XML 1.0 in UTF-8, and a
// valid UTF-8 value decodes back to itself.
TEST(XMLEntityTest, AttributeValuesAreWellFormedXmlInUtf8)
{
	const std::string FFFD = "\xef\xbf\xbd";
	// Bad input is usually replaced byte by byte, so a three-byte surrogate gives three marks, but
	// the four bytes beyond U+10FFFF give one. Tabs and line ends become references because an XML
	// parser turns raw ones in attributes into spaces.
	const struct
	{
		const char* mWhat;
		std::string mValue;
		std::string mWritten;
	} CASES[] = {
		{"markup", "<a href=\"x\">'&'</a>", "&lt;a href=&quot;x&quot;&gt;&apos;&amp;&apos;&lt;/a&gt;"},
		{"runs of spaces", " a  b   ", " a  b   "},
		{"white space", "1\t2\n3\r", "1&#9;2&#10;3&#13;"},
		{"UTF-8 of two to four bytes", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xb2\x7f",
		 "\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xb2\x7f"},
		{"a character cut short", "n\xc3", "n" + FFFD},
		{"Latin-1", "\xe9l\xe8ve", FFFD + "l" + FFFD + "ve"},
		{"control characters", std::string("a\x01\x1f\0b", 5), "a" + FFFD + FFFD + FFFD + "b"},
		{"U+FFFE and a surrogate", "\xef\xbf\xbe\xed\xa0\x80", FFFD + FFFD + FFFD + FFFD + FFFD + FFFD},
		{"an overlong slash", "\xc0\xaf", FFFD + FFFD},
		{"beyond U+10FFFF", "\xf4\x90\x80\x80.", FFFD + "."},
	};
	for (const auto& aCase : CASES)
	{
		EXPECT_EQ(XMLEncodeAttribute(aCase.mValue), aCase.mWritten) << aCase.mWhat;
		// A replaced byte can't be recovered, so only values written without U+FFFD are decoded
		// again.
		if (aCase.mWritten.find(FFFD) == std::string::npos)
		{
			EXPECT_EQ(XMLDecodeString(aCase.mWritten), aCase.mValue) << aCase.mWhat;
		}
	}
}

TEST(StrFindNoCaseTest, FindsFirstMatchIgnoringCase)
{
	EXPECT_EQ(StrFindNoCase("Hello World", "WORLD"), 6);
	EXPECT_EQ(StrFindNoCase("abcabc", "CA"), 2);
	EXPECT_EQ(StrFindNoCase("abc", "abcd"), -1);
	EXPECT_EQ(StrFindNoCase("abc", ""), 0);
	// An empty needle is found at 0, but not in an empty text.
	EXPECT_EQ(StrFindNoCase("", ""), -1);
	EXPECT_EQ(StrFindNoCase("\xC4x", "\xC4X"), 0);
	// Folding covers ASCII only, so these Latin-1 partners differ.
	EXPECT_EQ(StrFindNoCase("\xE4", "\xC4"), -1);
}

TEST(StrPrefixNoCaseTest, LooksAtNoMoreThanMaxLength)
{
	EXPECT_TRUE(StrPrefixNoCase("Data/Pics", "data", 100));
	EXPECT_TRUE(StrPrefixNoCase("abcdef", "ABCxyz", 3));
	EXPECT_FALSE(StrPrefixNoCase("abcdef", "ABCxyz", 4));
	// The text ends before the prefix does. With a limit of 2, as in the next line, the missing
	// character is not looked at.
	EXPECT_FALSE(StrPrefixNoCase("ab", "abc", 10));
	EXPECT_TRUE(StrPrefixNoCase("ab", "abc", 2));
	EXPECT_TRUE(StrPrefixNoCase("x", "y", 0));
	EXPECT_TRUE(StrPrefixNoCase("x", "y", -3));
}

TEST(PathTest, FileNameAndDirectory)
{
	EXPECT_EQ(GetFileName("dir/sub\\file.txt", true), "file");
	EXPECT_EQ(GetFileName("dir/sub\\file.txt"), "file.txt");
	// A dot in a directory name does not start an extension.
	EXPECT_EQ(GetFileName("a.b/c", true), "c");
	EXPECT_EQ(GetFileName("plain.txt"), "plain.txt");
	EXPECT_EQ(GetFileName("plain.txt", true), "plain");
	EXPECT_EQ(GetFileDir("a/b/c.txt"), "a/b");
	EXPECT_EQ(GetFileDir("a/b/c.txt", true), "a/b/");
	EXPECT_EQ(GetFileDir("a\\c.txt", true), "a\\");
	EXPECT_EQ(GetFileDir("c.txt"), "");
	// One slash is removed, not the whole run.
	EXPECT_EQ(RemoveTrailingSlash("a//"), "a/");
	EXPECT_EQ(RemoveTrailingSlash("a"), "a");
	EXPECT_EQ(RemoveTrailingSlash(""), "");
}

TEST(PathTest, SeparatorRewriting)
{
	EXPECT_EQ(ReplaceBackSlashes("a\\b"), "a/b");
	// Two backslashes in a row become one slash.
	EXPECT_EQ(ReplaceBackSlashes("a\\\\b"), "a/b");
	EXPECT_EQ(ReplaceBackSlashes("\\a/b\\"), "/a/b/");
	EXPECT_EQ(BuildIniName("A\\B/C", "."), "A.B.C");
	// Each separator is replaced by the whole second argument, and a slash inside that argument is
	// not replaced again.
	EXPECT_EQ(BuildIniName("Co/Game", "_/"), "Co_/Game");
}

struct PathFromCase
{
	const char* mRelPath;
	const char* mDir;
	const char* mExpected;
};

TEST(PathTest, GetPathFromFoldsLeadingSegments)
{
	// Leading "./" and "../" are folded against the directory, later ones are kept. A ".." in the
	// directory can't be cancelled, so "../../f" from "../d" stays "../../f". Rooted and drive
	// paths come back as given, and a directory with backslashes turns the result's slashes into
	// backslashes.
	const PathFromCase kCases[] = {
		{"../fonts/a.png", "images/ui", "images/fonts/a.png"},
		{"a.png", "images", "images/a.png"},
		{"./a.png", "images/", "images/a.png"},
		{"x/../y.png", "d", "d/x/../y.png"},
		{"/abs/f", "d", "/abs/f"},
		{"f", "", "f"},
		{"../f", "a\\b", "a\\f"},
		{"../x", "/", "x"},
		{"C:\\x", "d", "C:\\x"},
		{"../../f", "a/b/c", "a/f"},
		{"../f", "../d", "../f"},
		{"../../f", "../d", "../../f"},
		{"../f", "C:\\d\\e", "C:\\d\\f"},
		{"sub/f", "a\\b", "a\\b\\sub\\f"},
	};
	for (const PathFromCase& aCase : kCases)
		EXPECT_EQ(GetPathFrom(aCase.mRelPath, aCase.mDir), aCase.mExpected)
			<< aCase.mRelPath << " from " << aCase.mDir;
}

TEST(PathTest, AppDataFolderIsEmpty)
{
	EXPECT_EQ(GetAppDataFolder(), "");
}

// A small tree with mixed-case names, made in a fresh temporary folder.
class DataPathTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		MkDir(mRoot + "/Data/Pics");
		MkDir(mRoot + "/Sounds");
		WriteTextFile(mRoot + "/Data/Pics/Cat.JPG", "cat");
		WriteTextFile(mRoot + "/Sounds/steam.ogg", "steam");
	}

	// Takes over the open file and closes it; theFile must not be null. The int keeps EOF apart
	// from a 0xFF byte.
	static FenwixString ReadAll(FILE* theFile)
	{
		FenwixString aText;
		for (int aChar; (aChar = fgetc(theFile)) != EOF;)
			aText.push_back(static_cast<char>(aChar));
		fclose(theFile);
		return aText;
	}

	TempFolder mFolder;
	// Initialized from mFolder, so it must stay declared after it.
	FenwixString mRoot = mFolder.Path();
};

TEST_F(DataPathTest, ResolvesComponentsWithoutRegardToCase)
{
	EXPECT_EQ(ResolveDataPath(mRoot + "/Data/Pics/Cat.JPG"), mRoot + "/Data/Pics/Cat.JPG");
	EXPECT_EQ(ResolveDataPath(mRoot + "/data/pics/cat.jpg"), mRoot + "/Data/Pics/Cat.JPG");
	EXPECT_EQ(ResolveDataPath(mRoot + "\\DATA\\pics\\CAT.jpg"), mRoot + "/Data/Pics/Cat.JPG");
	EXPECT_EQ(ResolveDataPath(mRoot + "/data/pics/"), mRoot + "/Data/Pics/");
}

TEST_F(DataPathTest, MissingFileKeepsTheGivenPath)
{
	// If one component is missing, the others keep their given case too, though Data/Pics exists.
	// Backslashes are still turned.
	EXPECT_EQ(ResolveDataPath(mRoot + "\\data\\pics\\dog.jpg"), mRoot + "/data/pics/dog.jpg");
	EXPECT_EQ(OpenDataFile(mRoot + "/data/pics/dog.jpg"), nullptr);
}

TEST_F(DataPathTest, OpensRelativePathsFromTheWorkingDirectory)
{
	char aPrevious[4096];
	// The working directory belongs to the whole process. It is restored before the opened files
	// are checked, so a failure there can't leave later tests in the temporary folder.
	ASSERT_NE(getcwd(aPrevious, sizeof(aPrevious)), nullptr);
	ASSERT_EQ(chdir(mRoot.c_str()), 0);
	FILE* aFile = OpenDataFile("Sounds\\STEAM.ogg");
	FILE* aPicture = OpenDataFile("data/Pics/cat.jpg", "r");
	EXPECT_EQ(ResolveDataPath("./sounds/Steam.OGG"), "./Sounds/steam.ogg");
	ASSERT_EQ(chdir(aPrevious), 0);
	ASSERT_NE(aFile, nullptr);
	EXPECT_EQ(ReadAll(aFile), "steam");
	ASSERT_NE(aPicture, nullptr);
	EXPECT_EQ(ReadAll(aPicture), "cat");
}

TEST_F(DataPathTest, MkDirMakesEveryLevelAndAllowAllAccessOpensTheFile)
{
	MkDir(mRoot + "/x/y\\z");
	struct stat aStat;
	// MkDir does not split at a backslash here: "y\z" is a single folder name.
	EXPECT_EQ(stat((mRoot + "/x/y\\z").c_str(), &aStat), 0);
	MkDir(mRoot + "/p/q/r");
	ASSERT_EQ(stat((mRoot + "/p/q/r").c_str(), &aStat), 0);
	EXPECT_TRUE(S_ISDIR(aStat.st_mode));

	const FenwixString aFile = mRoot + "/Sounds/steam.ogg";
	ASSERT_EQ(chmod(aFile.c_str(), 0600), 0);
	EXPECT_TRUE(AllowAllAccess(aFile));
	ASSERT_EQ(stat(aFile.c_str(), &aStat), 0);
	// The mask drops the file type bits. Starting from 0600 makes the added rights visible.
	EXPECT_EQ(aStat.st_mode & 0777, 0666u);
	// A missing file also counts as success.
	EXPECT_TRUE(AllowAllAccess(mRoot + "/none"));
}
