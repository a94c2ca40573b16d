/*
 * Checks LoadStringTable, which reads an XML file of named values into the property maps of the
 * application object. Each test writes its XML to a file, loads it and then looks into the maps or
 * at the error text. The tests fix how each kind of entry is converted, which element of the
 * document counts, and that a broken file stores nothing even when good entries come before the
 * fault.
 */
#include "common/StringTable.h"

#include "app/FenwixAppBase.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <climits>

using namespace Fenwix;

namespace
{

// A string table file in a fresh folder, loaded into a fresh application object.
class StringTableTest : public ::testing::Test
{
protected:
	// Writes the same file anew on each call and loads into the same mApp, so a test that calls
	// this in a loop has to check the maps after every round.
	bool Load(const std::string& theXml)
	{
		std::string aPath = mFolder.File("lang.xml");
		WriteTextFile(aPath, theXml);
		return LoadStringTable(mApp, aPath, &mError);
	}

	TempFolder mFolder;
	FenwixAppBase mApp;
	FenwixString mError;
};

// The prefix of each name tells the kind of its entry. The encoding line matters for s_high, whose
// byte 0xE9 stands for one character in ISO-8859-1.
const char* const gTypingFixture =
	"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
	"<!-- entries of every kind; the comment, the text and the unknown tag are skipped -->\n"
	"<variables>\n"
	"  <int name=\"i_plain\" val=\"42\"/>\n"
	"  <int name=\"i_blanks\" val=\"  -7 apples\"/>\n"
	"  <int name=\"i_word\" val=\"seven\"/>\n"
	"  <int name=\"i_missing\"/>\n"
	"  <int name=\"i_huge\" val=\"99999999999\"/>\n"
	"  <float name=\"f_half\" val=\"2.5\"/>\n"
	"  <float name=\"f_tenth\" val=\"0.1\"/>\n"
	"  <float name=\"f_missing\"/>\n"
	"  <string name=\"s_text\" val=\"Hello, &quot;Watson&quot; &amp; co\"/>\n"
	"  <string name=\"s_empty\" val=\"\"/>\n"
	"  <string name=\"s_high\" val=\"caf\xE9\"/>\n"
	"  <string name=\"s_missing\"/>\n"
	"  <bool name=\"b_true\" val=\"true\"/>\n"
	"  <bool name=\"b_TRUE\" val=\"TRUE\"/>\n"
	"  <bool name=\"b_false\" val=\"false\"/>\n"
	"  <bool name=\"b_FALSE\" val=\"FALSE\"/>\n"
	"  <bool name=\"b_False\" val=\"False\"/>\n"
	"  <bool name=\"b_no\" val=\"no\"/>\n"
	"  <bool name=\"b_zero\" val=\"0\"/>\n"
	"  <bool name=\"b_empty\" val=\"\"/>\n"
	"  <bool name=\"b_missing\"/>\n"
	"  <hex name=\"h_prefixed\" val=\"0x1F\"/>\n"
	"  <hex name=\"h_bare\" val=\"1f\"/>\n"
	"  <hex name=\"h_all_ones\" val=\"FFFFFFFF\"/>\n"
	"  <hex name=\"h_sign_bit\" val=\"80000000\"/>\n"
	"  <hex name=\"h_int_max\" val=\"7fffffff\"/>\n"
	"  <hex name=\"h_negated\" val=\"-2\"/>\n"
	"  <hex name=\"h_junk\" val=\"zz\"/>\n"
	"  <hex name=\"h_missing\"/>\n"
	"  some text between the entries\n"
	"  <colour name=\"u_unknown\" val=\"7\"/>\n"
	"  <int val=\"5\"/>\n"
	"</variables>\n";

} // namespace

TEST_F(StringTableTest, EachKindIsConvertedByItsRule)
{
	ASSERT_TRUE(Load(gTypingFixture)) << mError;

	struct IntCase { const char* mName; int mValue; };
	// Decimal text follows lenient integer parsing and stops at the limits: "99999999999" becomes
	// INT_MAX. Hex text is taken as a 32-bit pattern, with or without 0x, so FFFFFFFF is -1 and
	// 80000000 is INT_MIN. An entry with no val or with no number in it is still stored, as 0.
	const IntCase anInts[] = {
		{"i_plain", 42}, {"i_blanks", -7}, {"i_word", 0}, {"i_missing", 0}, {"i_huge", INT_MAX},
		{"h_prefixed", 31}, {"h_bare", 31}, {"h_all_ones", -1}, {"h_sign_bit", INT_MIN},
		{"h_int_max", INT_MAX}, {"h_negated", -2},
		{"h_junk", 0}, {"h_missing", 0},
	};
	for (const IntCase& aCase : anInts)
	{
		// Must come before the lookup with [], which would insert a missing name with the value 0,
		// hide its absence and spoil the size check further down.
		ASSERT_EQ(mApp.mIntProperties.count(aCase.mName), 1u) << aCase.mName;
		EXPECT_EQ(mApp.mIntProperties[aCase.mName], aCase.mValue) << aCase.mName;
	}

	EXPECT_EQ(mApp.mDoubleProperties.at("f_half"), 2.5);
	// The value goes through a float on its way to the double, so the map holds 0.1 as a float
	// rounds it. Comparing with 0.1 itself would fail.
	EXPECT_EQ(mApp.mDoubleProperties.at("f_tenth"), 0.100000001490116119384765625);
	EXPECT_EQ(mApp.mDoubleProperties.at("f_missing"), 0.0);

	EXPECT_EQ(mApp.GetString("s_text"), "Hello, \"Watson\" & co");
	EXPECT_EQ(mApp.GetString("s_empty"), "");
	// GetString gives "" for an undefined name too, so only the count shows that an empty string
	// was really stored.
	EXPECT_EQ(mApp.mStringProperties.count("s_empty"), 1u);
	// Strings are kept wide: the byte 0xE9 becomes U+00E9 in the map, and GetString turns it back
	// into the single byte.
	EXPECT_EQ(mApp.mStringProperties.at("s_high"), FenwixWString(L"caf\u00E9"));
	EXPECT_EQ(mApp.GetString("s_high"), "caf\xE9");
	EXPECT_EQ(mApp.GetString("s_missing"), "");
	EXPECT_EQ(mApp.GetString("never_defined"), "");

	struct BoolCase { const char* mName; bool mValue; };
	// Only "false", "FALSE", an empty val and a missing val give false. Other text gives true, and
	// that includes "False", "no" and "0".
	const BoolCase aBools[] = {
		{"b_true", true}, {"b_TRUE", true}, {"b_false", false}, {"b_FALSE", false},
		{"b_False", true}, {"b_no", true}, {"b_zero", true}, {"b_empty", false}, {"b_missing", false},
	};
	for (const BoolCase& aCase : aBools)
	{
		ASSERT_EQ(mApp.mBoolProperties.count(aCase.mName), 1u) << aCase.mName;
		EXPECT_EQ(mApp.mBoolProperties[aCase.mName], aCase.mValue) << aCase.mName;
	}

	// The unknown tag and the entry without a name store nothing anywhere.
	EXPECT_EQ(mApp.mIntProperties.size(), sizeof(anInts) / sizeof(anInts[0]));
	EXPECT_EQ(mApp.mIntProperties.count(""), 0u);
	EXPECT_EQ(mApp.mIntProperties.count("u_unknown"), 0u);
	EXPECT_EQ(mApp.mStringProperties.size(), 4u);
	EXPECT_EQ(mApp.mBoolProperties.size(), sizeof(aBools) / sizeof(aBools[0]));
	EXPECT_EQ(mApp.mDoubleProperties.size(), 3u);
}

TEST_F(StringTableTest, HexOfAnyLengthSaturates)
{
	// What counts is the value and not the number of digits: 400 F's are held at FFFFFFFF, which
	// is -1 as an int, while 300 zeros before "2a" still give 42. The third case, 0x100000000, is
	// just one above the 32-bit range and is held at the same limit.
	std::string aMany(400, 'F');
	std::string aLeadingZeros = std::string(300, '0') + "2a";
	ASSERT_TRUE(Load("<variables><hex name=\"many\" val=\"" + aMany + "\"/><hex name=\"zeros\" val=\"" +
	                 aLeadingZeros + "\"/><hex name=\"one_over\" val=\"0x100000000\"/></variables>"));
	EXPECT_EQ(mApp.mIntProperties.at("many"), -1);
	EXPECT_EQ(mApp.mIntProperties.at("zeros"), 42);
	EXPECT_EQ(mApp.mIntProperties.at("one_over"), -1);
}

TEST_F(StringTableTest, LaterEntryReplacesAnEarlierOneOfTheSameMap)
{
	ASSERT_TRUE(Load("<variables>"
	                 "<string name=\"title\" val=\"first\"/>"
	                 "<string name=\"title\" val=\"second\"/>"
	                 "<int name=\"title\" val=\"3\"/>"
	                 "<bool name=\"title\" val=\"true\"/>"
	                 "<float name=\"title\" val=\"1.5\"/>"
	                 "<int name=\"shared\" val=\"10\"/>"
	                 "<hex name=\"shared\" val=\"ff\"/>"
	                 "<hex name=\"back\" val=\"ff\"/>"
	                 "<int name=\"back\" val=\"10\"/>"
	                 "</variables>"));
	// The name "title" is used by four kinds and each keeps its own value, because a later entry
	// replaces an earlier one only within one map.
	EXPECT_EQ(mApp.GetString("title"), "second");
	EXPECT_EQ(mApp.mIntProperties.at("title"), 3);
	EXPECT_TRUE(mApp.mBoolProperties.at("title"));
	EXPECT_EQ(mApp.mDoubleProperties.at("title"), 1.5);
	// "int" and "hex" land in the same map.
	EXPECT_EQ(mApp.mIntProperties.at("shared"), 255);
	EXPECT_EQ(mApp.mIntProperties.at("back"), 10);
}

TEST_F(StringTableTest, OnlyTheFirstVariablesElementOfTheDocumentCounts)
{
	// The nested string lies inside a group and is not a direct child of the variables element, so
	// it is passed over, as is the whole second element.
	ASSERT_TRUE(Load("<?xml version=\"1.0\"?><!-- variables --><variables>"
	                 "<group><string name=\"nested\" val=\"x\"/></group>"
	                 "<string name=\"first\" val=\"1\"/></variables>"
	                 "<variables><string name=\"second\" val=\"2\"/></variables>"));
	EXPECT_EQ(mApp.GetString("first"), "1");
	EXPECT_EQ(mApp.GetString("second"), "");
	EXPECT_EQ(mApp.GetString("nested"), "");
}

TEST_F(StringTableTest, DocumentWithAnotherRootLoadsAndDefinesNothing)
{
	// Well-formed XML with another root is no error. The result is true and the maps stay empty,
	// so success alone does not prove that anything was defined.
	EXPECT_TRUE(Load("<strings><variables><string name=\"inner\" val=\"x\"/></variables></strings>"));
	EXPECT_TRUE(mApp.mStringProperties.empty());
	EXPECT_TRUE(mApp.mIntProperties.empty());
}

TEST_F(StringTableTest, BrokenOrMissingFileStoresNothingAndSaysWhy)
{
	// In the first case two good entries precede the missing end tags. Neither may reach the maps,
	// so the document has to parse as a whole before values are stored.
	const char* const aBroken[] = {
		"<variables><string name=\"a\" val=\"kept?\"/><int name=\"b\" val=\"1\">",
		"<variables><string name=\"a\" val=\"unterminated/></variables>",
		"",
		"   \n",
	};
	for (const char* aXml : aBroken)
	{
		// Cleared so that the message checked below must come from this round.
		mError.clear();
		EXPECT_FALSE(Load(aXml)) << aXml;
		EXPECT_NE(mError.find("lang.xml"), std::string::npos) << mError;
		EXPECT_TRUE(mApp.mStringProperties.empty()) << aXml;
		EXPECT_TRUE(mApp.mIntProperties.empty()) << aXml;
	}
	EXPECT_FALSE(LoadStringTable(mApp, mFolder.File("missing.xml"), &mError));
	EXPECT_EQ(mError, "Unable to open file " + mFolder.File("missing.xml"));
	// The error text is optional; a caller may leave the argument out and still gets the result.
	EXPECT_FALSE(LoadStringTable(mApp, mFolder.File("missing.xml")));
}

TEST_F(StringTableTest, FileIsFoundWithoutRegardToCase)
{
	ASSERT_EQ(mkdir(mFolder.File("data").c_str(), 0755), 0);
	ASSERT_EQ(mkdir(mFolder.File("data/LANG").c_str(), 0755), 0);
	ASSERT_EQ(mkdir(mFolder.File("data/LANG/eng").c_str(), 0755), 0);
	// The names on disk mix upper and lower case, and the load below has to find the file through
	// gStringTableFile all the same.
	WriteTextFile(mFolder.File("data/LANG/eng/Lang.XML"), "<variables><string name=\"hi\" val=\"hello\"/></variables>");
	EXPECT_TRUE(LoadStringTable(mApp, mFolder.Path() + "/" + gStringTableFile));
	EXPECT_EQ(mApp.GetString("hi"), "hello");
}

// Found by fuzzing: TinyXML steps over a whole UTF-8 sequence at once, so a file that ended inside
// one sent it past the end of its buffer.
TEST_F(StringTableTest, FileEndingInsideAUTF8SequenceStoresNothingAndSaysWhy)
{
	// Each text ends with the first byte of a longer sequence: 0xC3 announces two bytes, 0xE0
	// three, 0xF2 and 0xF4 four. The cuts fall in plain text, in an attribute value, in a tag name
	// and in a comment.
	const char* const aCut[] = {
		"<variables><int name=\"a\" val=\"1\"/>tail\xF2",
		"<variables><int name=\"a\" val=\"1\"/><string name=\"s\" val=\"\xE0",
		"<variables><int name=\"a\" val=\"1\"/><int\xC3",
		"<variables><int name=\"a\" val=\"1\"/><!-- \xF4",
	};
	for (const char* aXml : aCut)
	{
		mError.clear();
		EXPECT_FALSE(Load(aXml)) << aXml;
		EXPECT_NE(mError.find("lang.xml"), std::string::npos) << mError;
		EXPECT_TRUE(mApp.mIntProperties.empty()) << aXml;
	}
	// The same kind of cut after the closed root element does no harm, and the entry is loaded.
	ASSERT_TRUE(Load("<variables><int name=\"a\" val=\"1\"/></variables>\n\xF2"));
	EXPECT_EQ(mApp.mIntProperties.at("a"), 1);
}

TEST_F(StringTableTest, EveryKindOfLineEndCountsAsOneLine)
{
	ASSERT_TRUE(Load("<variables>\r\n<string name=\"crlf\" val=\"a\r\nb\"/>\r"
	                 "<string name=\"cr\" val=\"a\rb\"/>\n<string name=\"lf\" val=\"a\nb\"/></variables>"));
	// The line ends inside the values are brought to one form, so all three strings are equal.
	EXPECT_EQ(mApp.GetString("crlf"), mApp.GetString("lf"));
	EXPECT_EQ(mApp.GetString("cr"), mApp.GetString("lf"));

	EXPECT_FALSE(Load("<variables>\r\n<int name=\"a\"/>\r<int name=\"b\"/>\n\r\n<int name=\"c\" = />\n</variables>"));
	EXPECT_NE(mError.find("lang.xml(5)"), std::string::npos) << mError;
}
