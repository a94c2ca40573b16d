/*
 * Feeds XML texts to the properties parser and checks which values reach the application and which
 * error text comes back. Parse wraps a text in a Buffer and uses a new parser for every call,
 * while mApp lasts for the whole test, so values from an earlier parse are still there in the next
 * one. The cases cover the accepted forms, repeated ids, a table of faults with their messages,
 * and parsing from a file.
 */
#include "app/PropertiesParser.h"

#include "app/FenwixAppBase.h"
#include "core/Buffer.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace Fenwix;

namespace
{

class PropertiesParserTest : public testing::Test
{
protected:
	// Parses the text from a buffer; mError gets the parser's error text.
	bool Parse(const std::string& theText)
	{
		Buffer aBuffer;
		aBuffer.SetData(reinterpret_cast<const unsigned char*>(theText.data()), static_cast<int>(theText.size()));
		PropertiesParser aParser(&mApp);
		bool aParsed = aParser.ParsePropertiesBuffer(aBuffer);
		mError = aParser.GetErrorText();
		return aParsed;
	}

	// Init is never called: storing and reading properties needs neither a window nor sound.
	FenwixAppBase mApp;
	std::string mError;
};

TEST_F(PropertiesParserTest, ReadsAllFiveKindsFromSeveralPropertiesElements)
{
	// The text opens with a UTF-8 byte order mark, which must be skipped. Comments and processing
	// instructions are passed over too, even between values.
	EXPECT_TRUE(Parse("\xef\xbb\xbf<?xml version=\"1.0\"?>\n<!-- game variables -->\n<Properties>\n"
	                  "  <String id=\"title\">  Hello   world &amp; \"more  &lt;\" </String>\n"
	                  "  <StringArray id=\"list\"><String>one</String><String></String><String>two</String></StringArray>\n"
	                  "  <Boolean id=\"flag\">yes</Boolean>\n"
	                  "  <Integer id=\"hex\">0x10</Integer>\n"
	                  "  <Double id=\"d\">-.25</Double>\n"
	                  "</Properties>\n"
	                  "<Properties><?note anywhere?><Integer id=\"seven\"> 7 </Integer><String>no id</String></Properties>\n"))
		<< mError;
	// Space at the ends is dropped and a run of spaces becomes one, but inside the double quotes
	// both spaces stay. Entities are decoded.
	EXPECT_EQ("Hello world & \"more  <\"", mApp.GetString("title"));
	EXPECT_EQ((std::vector<std::string>{"one", "", "two"}), mApp.GetStringVector("list"));
	EXPECT_TRUE(mApp.GetBoolean("flag"));
	// The 0x prefix selects base 16, so 0x10 is 16.
	EXPECT_EQ(16, mApp.GetInteger("hex"));
	EXPECT_DOUBLE_EQ(-0.25, mApp.GetDouble("d"));
	EXPECT_EQ(7, mApp.GetInteger("seven"));
	EXPECT_EQ("no id", mApp.GetString(""));
}

TEST_F(PropertiesParserTest, BooleanWordsInAnyCase)
{
	const struct
	{
		const char* mText;
		bool mValue;
	} kWords[] = {{"yes", true}, {"On", true}, {"TRUE", true}, {"true", true}, {"1", true},
	              {"off", false}, {"False", false}, {"no", false}, {"0", false}};
	for (const auto& aWord : kWords)
	{
		// The opposite value is stored first, so a parse that stored nothing would be noticed.
		mApp.SetBoolean("b", !aWord.mValue);
		EXPECT_TRUE(Parse(std::string("<Properties><Boolean id=\"b\">") + aWord.mText + "</Boolean></Properties>"))
			<< aWord.mText;
		EXPECT_EQ(aWord.mValue, mApp.GetBoolean("b")) << aWord.mText;
	}
}

TEST_F(PropertiesParserTest, LaterValuesReplaceButArraysKeepTheFirstList)
{
	EXPECT_TRUE(Parse("<Properties><Integer id=\"n\">1</Integer><Integer id=\"n\">2</Integer>"
	                  "<StringArray id=\"a\"><String>first</String></StringArray>"
	                  "<StringArray id=\"a\"><String>second</String></StringArray>"
	                  "<String id=\"empty\"></String></Properties>"));
	EXPECT_EQ(2, mApp.GetInteger("n"));
	// The second list for the same id is dropped whole; it is neither appended nor put in place of
	// the first.
	EXPECT_EQ(std::vector<std::string>{"first"}, mApp.GetStringVector("a"));
	// An element without text still makes an entry, so the default passed below is not used.
	EXPECT_EQ(1u, mApp.mStringProperties.count("empty"));
	EXPECT_EQ("", mApp.GetString("empty", "default"));
}

TEST_F(PropertiesParserTest, UnfinishedDocumentKeepsWhatWasRead)
{
	// The closing tag is missing, yet the end of the text counts as success and not as an error.
	EXPECT_TRUE(Parse("<Properties><Integer id=\"n\">3</Integer>"));
	EXPECT_EQ(3, mApp.GetInteger("n"));
}

struct ErrorCase
{
	const char* mDocument;
	const char* mError;
};

const ErrorCase kErrors[] = {
	{"<Other/>", "Invalid Section 'Other' on Line 1"},
	{"stray<Properties/>", "Element Not Expected 'stray' on Line 1"},
	{"<Properties>\nstray</Properties>", "Element Not Expected 'stray' on Line 2"},
	{"<Properties><Float id=\"f\">1</Float></Properties>", "Invalid Section 'Float' on Line 1"},
	{"<Properties><String id=\"s\"><b/></String></Properties>", "Unexpected Section: 'b' on Line 1"},
	{"<Properties><StringArray id=\"a\"><Item/></StringArray></Properties>", "Invalid Section 'Item' on Line 1"},
	{"<Properties><StringArray id=\"a\">x</StringArray></Properties>", "Element Not Expected 'x' on Line 1"},
	{"<Properties><StringArray id=\"a\"><String><i/></String></StringArray></Properties>",
	 "Unexpected Section: 'i' on Line 1"},
	{"<Properties><Boolean id=\"b\">maybe</Boolean></Properties>", "Invalid Boolean Value: 'MAYBE' on Line 1"},
	{"<Properties><Integer id=\"n\">1 2</Integer></Properties>", "Invalid Integer Value: '1 2' on Line 1"},
	{"<Properties><Double id=\"d\">1e5</Double></Properties>", "Invalid Double Value: '1e5' on Line 1"},
	{"<Properties><String id=\"s\">caf\xc3\xa9</String></Properties>", "Illegal Character on Line 1"},
	{"<Properties>\n\n</Wrong>", "End 'Wrong' Doesn't Match Start 'Properties' on Line 3"},
};

TEST_F(PropertiesParserTest, FailuresNameTheFaultAndTheLine)
{
	for (const ErrorCase& aCase : kErrors)
	{
		EXPECT_FALSE(Parse(aCase.mDocument)) << aCase.mDocument;
		EXPECT_EQ(aCase.mError, mError) << aCase.mDocument;
	}
}

TEST_F(PropertiesParserTest, ValuesBeforeAFailureStay)
{
	// Values are stored as they are read, and a failure does not take them back. The faulty
	// element itself leaves no entry, not even a zero.
	EXPECT_FALSE(Parse("<Properties><Integer id=\"n\">5</Integer><Integer id=\"m\">x</Integer></Properties>"));
	EXPECT_EQ(5, mApp.GetInteger("n"));
	EXPECT_EQ(0u, mApp.mIntProperties.count("m"));
}

TEST_F(PropertiesParserTest, FileFailuresNameTheFile)
{
	TempFolder aFolder;
	const std::string aPath = aFolder.File("props.xml");
	// The bad value stands on the third line, which the message must name along with the path.
	// Parsing from a buffer adds no file name.
	WriteTextFile(aPath, "<Properties>\n<Integer id=\"n\">4</Integer>\n<Boolean id=\"b\">x</Boolean></Properties>");
	PropertiesParser aFailing(&mApp);
	EXPECT_FALSE(aFailing.ParsePropertiesFile(aPath));
	EXPECT_EQ("Invalid Boolean Value: 'X' on Line 3 in File '" + aPath + "'", aFailing.GetErrorText());
	EXPECT_EQ(4, mApp.GetInteger("n"));

	// A file that cannot be opened has its own message, without a line number. A second parser
	// keeps the first one's error text out of the check.
	PropertiesParser aMissing(&mApp);
	EXPECT_FALSE(aMissing.ParsePropertiesFile(aFolder.File("missing.xml")));
	EXPECT_EQ("Unable to open file " + aFolder.File("missing.xml"), aMissing.GetErrorText());
}

} // namespace
