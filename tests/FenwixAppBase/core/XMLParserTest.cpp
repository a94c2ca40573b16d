/*
 * Feeds short documents to the parser and compares the events it gives with the expected ones. The
 * events are flattened into one string, so a single comparison covers their order, kind, name,
 * section and attributes as well as how the document ended. Documents come from a string or from a
 * temporary file, the latter to exercise the byte decoders. The last test runs generated markup
 * and checks only that parsing stops and the line number stays valid.
 */
#include "core/XMLParser.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace Fenwix;

namespace
{

// Start and end events carry their section after '@', which is empty at the top level. An unknown
// type becomes "?", so it shows up as a mismatch instead of disappearing.
std::string Describe(const XMLElement& theElement)
{
	switch (theElement.mType)
	{
	case XML_START:
	{
		std::string aText = "<" + theElement.mValue;
		for (const XMLParamMap::value_type& anAttribute : theElement.mAttributes)
			aText += " " + anAttribute.first + "=\"" + anAttribute.second + "\"";
		return aText + ">@" + theElement.mSection;
	}
	case XML_END:
		return "</" + theElement.mValue + ">@" + theElement.mSection;
	case XML_TEXT:
		return "T'" + theElement.mValue + "'";
	case XML_INSTRUCTION:
		return "I'" + theElement.mValue + "''" + theElement.mInstruction + "'";
	case XML_COMMENT:
		return "C'" + theElement.mValue + "''" + theElement.mInstruction + "'";
	default:
		return "?";
	}
}

// Every event, then "end" or the failure with its line.
std::string ReadAll(XMLParser* theParser)
{
	std::string aResult;
	XMLElement anElement;
	while (theParser->NextElement(&anElement))
		aResult += Describe(anElement) + " ";
	// NextElement returns false both at a normal end and on an error, so only HasFailed tells the
	// two apart.
	if (theParser->HasFailed())
		return aResult + "fail '" + theParser->GetErrorText() + "' line " +
		       std::to_string(theParser->GetCurrentLineNum());
	return aResult + "end";
}

// Comments are off unless asked for, and this must be set before the first element is read.
std::string ParseString(const std::string& theDocument, bool allowComments = false)
{
	XMLParser aParser;
	aParser.AllowComments(allowComments);
	aParser.SetStringSource(theDocument);
	return ReadAll(&aParser);
}

// One document and the exact text ReadAll must produce for it.
struct EventCase
{
	const char* mDocument;
	const char* mEvents;
};

// GoogleTest finds this overload by argument type and uses it to show the failing document.
// Without it the parameter would be printed as the raw bytes of two pointers.
void PrintTo(const EventCase& theCase, std::ostream* theStream)
{
	*theStream << testing::PrintToString(theCase.mDocument);
}

class XMLParserEvents : public testing::TestWithParam<EventCase>
{
};

TEST_P(XMLParserEvents, GivesTheEventsInOrder)
{
	EXPECT_EQ(GetParam().mEvents, ParseString(GetParam().mDocument));
}

// Some rows fix behaviour that differs from standard XML. A slash just before the closing quote
// ends the element, so b="dir/" gives the value "dir" and an end event. Single quotes do not
// group, so 'x y' splits into two attributes. An unknown entity such as &x; vanishes from the
// text. A comment without a space after "<!--" is read as a start element, and an unclosed element
// at the end of the input is not an error.
const EventCase kEventCases[] = {
	{"", "end"},
	{" \t\r\n ", "end"},
	{"<a><b>", "<a>@ <b>@a end"},
	{"<a/>", "<a>@ </a>@a end"},
	{"<a><b/><c x=\"1\"></c></a>", "<a>@ <b>@a </b>@a/b <c x=\"1\">@a </c>@a/c </a>@a end"},
	{"<a b=\"c\"/>", "<a b=\"c\">@ </a>@a end"},
	{"<a b=\"c\" />", "<a b=\"c\">@ </a>@a end"},
	{"<a b=\"dir/\">", "<a b=\"dir\">@ </a>@a end"},
	{"<a b='x y'>", "<a b=\"'x\" y'=\"\">@ end"},
	{"<a b c=\"d\">", "<a b=\"\" c=\"d\">@ end"},
	{"<a b = \"c\">", "<a b=\"c\">@ end"},
	{"<a b=\"\" c=\"d\">", "<a b=\"\" c=\"d\">@ end"},
	{"<a b=\"&lt;&amp;&quot;\">", "<a b=\"<&\"\">@ end"},
	{"<a>  one   two  </a>", "<a>@ T'one two' </a>@a end"},
	{"<a>say \"a<b\"</a>", "<a>@ T'say \"a<b\"' </a>@a end"},
	{"<a>&lt;a&gt; &x;</a>", "<a>@ T'<a> &' </a>@a end"},
	{"<a></a >", "<a>@ </a>@a end"},
	{"<?xml version=\"1.0\"?><r/>", "I'xml'' version=\"1.0\"' <r>@ </r>@r end"},
	{"<!-- note --><a/>", "<a>@ </a>@a end"},
	{"<!--note-->", "<!--note-->@ end"},
	{"<a>x \"y</a>", "<a>@ fail 'Unexpected End of File' line 1"},
	{"<a", "fail 'Unexpected End of File' line 1"},
	{"</a>", "fail 'Unexpected End' line 1"},
	{"<a></b>", "<a>@ fail 'End 'b' Doesn't Match Start 'a'' line 1"},
	{"<a><b></a>", "<a>@ <b>@a fail 'End 'a' Doesn't Match Start 'b'' line 1"},
	{"x>", "fail 'Unexpected '>'' line 1"},
	{"<a <b>", "fail 'Unexpected '<'' line 1"},
	{"<a>\n\n\x01</a>", "<a>@ fail 'Illegal Character' line 3"},
	{"<a>\n\xe9</a>", "<a>@ fail 'Illegal Character' line 2"},
	{"\xef\xbb\xbf<a/>", "fail 'Illegal Character' line 1"},
};

INSTANTIATE_TEST_SUITE_P(Documents, XMLParserEvents, testing::ValuesIn(kEventCases),
						 [](const testing::TestParamInfo<EventCase>& theInfo) {
							 // Test names may hold only letters, digits and underscores, so the
							 // case's index is used instead of the document text.
							 return "Document" + std::to_string(theInfo.index);
						 });

TEST(XMLParser, CommentsAreEventsOnlyWhenAllowed)
{
	// A comment arrives with "!--" as its value and its text as the instruction. The leading space
	// or tab is dropped, the trailing space stays, and a '>' inside does not end it.
	EXPECT_EQ("C'!--''note ' <a>@ </a>@a end", ParseString("<!-- note --><a/>", true));
	EXPECT_EQ("<a>@ C'!--''a > b ' </a>@a end", ParseString("<a><!--\ta > b --></a>", true));
}

TEST(XMLParser, SectionIsTheRawNameBeforeEntityDecoding)
{
	// The names are decoded to "x&" but the sections still hold "x&amp;". Code that matches on
	// sections must use the undecoded spelling.
	EXPECT_EQ("<x&>@ <x&>@x&amp; </x&>@x&amp;/x&amp; end", ParseString("<x&amp;><x&amp;/>"));
}

// Written values must read back as they were: an '=' inside quotes is part of the value, bytes
// 128-255 are kept, and a value that ends the tag ("/>") is decoded once only.
TEST(XMLParser, QuotedValuesKeepEqualsSignsAndHighBytes)
{
	EXPECT_EQ("<a b=\"x=y\">@ end", ParseString("<a b=\"x=y\">"));
	EXPECT_EQ("<a b=\"=\">@ </a>@a end", ParseString("<a b=\"=\"/>"));
	EXPECT_EQ("<a n\xe9=\"Ren\xe9\xff\">@ end", ParseString("<a \"n\xe9\"=\"Ren\xe9\xff\">"));
	EXPECT_EQ("<a>@ T'\"caf\xe9\"' </a>@a end", ParseString("<a>\"caf\xe9\"</a>"));
	// One decoding turns &amp;lt; into &lt;, while a second would turn it into '<'.
	EXPECT_EQ("<a b=\"&lt;\">@ </a>@a end", ParseString("<a b=\"&amp;lt;\"/>"));
	// With a real "/>" after the quote, only that slash ends the element and the one inside the
	// value stays.
	EXPECT_EQ("<a b=\"x/\">@ </a>@a end", ParseString("<a b=\"x/\"/>"));
}

TEST(XMLParser, RepeatedAttributeKeepsTheLastValueAndIsListedTwice)
{
	XMLParser aParser;
	aParser.SetStringSource(std::string("<a b=\"1\" c=\"2\" b=\"3\">"));
	XMLElement anElement;
	ASSERT_TRUE(aParser.NextElement(&anElement));
	// The map holds b and c, while the iterator list has one entry for each time an attribute was
	// written, three here.
	EXPECT_EQ(2u, anElement.mAttributes.size());
	EXPECT_EQ("3", anElement.mAttributes["b"]);
	std::string anOrder;
	for (XMLParamMap::iterator anIt : anElement.mAttributeIteratorList)
		anOrder += anIt->first + "=" + anIt->second + " ";
	// Both entries for b point at the same map element, so the first one shows the later value 3
	// as well.
	EXPECT_EQ("b=3 c=2 b=3 ", anOrder);
}

TEST(XMLParser, WideStringSourceKeepsTheLowByteOfEachCharacter)
{
	XMLParser aParser;
	aParser.SetStringSource(FenwixWString(L"<a\x161>\n\n<"));
	EXPECT_EQ("<aa>@ fail 'Unexpected End of File' line 3", ReadAll(&aParser));
}

TEST(XMLParser, MissingFileFailsAtLineZeroAndKeepsTheOldName)
{
	TempFolder aFolder;
	WriteTextFile(aFolder.File("ok.xml"), "<a/>");
	XMLParser aParser;
	ASSERT_TRUE(aParser.OpenFile(aFolder.File("ok.xml")));
	// Opening a file sets the line to 1 before anything is read. The failed open below resets it
	// to 0 but leaves the file name alone.
	EXPECT_EQ(1, aParser.GetCurrentLineNum());
	EXPECT_FALSE(aParser.OpenFile(aFolder.File("missing.xml")));
	EXPECT_TRUE(aParser.HasFailed());
	EXPECT_EQ("Unable to open file " + aFolder.File("missing.xml"), aParser.GetErrorText());
	EXPECT_EQ(0, aParser.GetCurrentLineNum());
	EXPECT_EQ(aFolder.File("ok.xml"), aParser.GetFileName());
}

// The folder lives until ReadAll has returned, so the file stays in place for the whole parse.
std::string ParseFile(const std::string& theBytes)
{
	TempFolder aFolder;
	WriteTextFile(aFolder.File("doc.xml"), theBytes);
	XMLParser aParser;
	EXPECT_TRUE(aParser.OpenFile(aFolder.File("doc.xml")));
	return ReadAll(&aParser);
}

// Files are read through the decoder their byte-order mark selects; each character keeps its low byte.
TEST(XMLParser, FileEncodingFollowsTheByteOrderMark)
{
	EXPECT_EQ("<a>@ T'x y' </a>@a fail 'Unexpected End' line 3", ParseFile("<a>\nx y</a>\n</b>"));
	// The two bytes C3 A9 decode to U+00E9, which is kept as the single byte E9. The next two
	// inputs are malformed UTF-8: a lead byte without its continuation byte, and an overlong form
	// of zero.
	EXPECT_EQ("<a b=\"\xe9\">@ end", ParseFile("\xef\xbb\xbf<a b=\"\xc3\xa9\">"));
	EXPECT_EQ("<a>@ fail 'Illegal Character' line 1", ParseFile("\xef\xbb\xbf<a>\xc3\x28"));
	EXPECT_EQ("<a>@ fail 'Illegal Character' line 1", ParseFile("\xef\xbb\xbf<a>\xc0\x80"));
	// The length is given because the text contains zero bytes, at which a plain C string would
	// end: 2 bytes of mark and 4 characters of 2 bytes make 10.
	EXPECT_EQ("<ab>@ end", ParseFile(std::string("\xff\xfe<\0a\0b\0>\0", 10)));
	EXPECT_EQ("<ab>@ end", ParseFile(std::string("\xfe\xff\0<\0a\0b\0>", 10)));
	// U+1F641 from a surrogate pair keeps its low byte 'A'; a lone high surrogate ends the input.
	EXPECT_EQ("<aA>@ end", ParseFile(std::string("\xff\xfe<\0a\0\x3d\xd8\x41\xde>\0", 12)));
	EXPECT_EQ("fail 'Unexpected End of File' line 1", ParseFile(std::string("\xff\xfe<\0a\0\x3d\xd8>\0", 10)));
}

TEST(XMLParser, ForcedEncodingReadsFilesWithoutAMark)
{
	TempFolder aFolder;
	WriteTextFile(aFolder.File("be.xml"), std::string("\0<\0a\0>", 6));
	XMLParser aParser;
	// The encoding has to be chosen before the file is opened, since the file has no mark to
	// select a decoder.
	aParser.SetEncodingType(XMLParser::UTF_16_BE);
	ASSERT_TRUE(aParser.OpenFile(aFolder.File("be.xml")));
	EXPECT_EQ("<a>@ end", ReadAll(&aParser));
}

} // namespace

namespace
{

// Fragments of markup shuffled into many small documents: every one must end, with or without a
// failure, and keep the reader's own state consistent (the sanitizer build checks the memory).
TEST(XMLParser, ArbitraryMarkupAlwaysEnds)
{
	const char* kFragments[] = {"<", ">", "/", "?", "!--", "--", "\"", "=", " ", "\n", "a", "&amp;", "&", ";",
	                         "\xe9", "\x01", "</a>", "<a>", "<?x", "?>", "<!-- ", " -->", "b=\"c/\"", "/>"};
	const size_t kFragmentCount = sizeof(kFragments) / sizeof(kFragments[0]);
	// A fixed seed makes every run produce the same 3000 documents, so a failure can be repeated.
	unsigned aSeed = 12345;
	for (int aDocument = 0; aDocument < 3000; aDocument++)
	{
		std::string aText;
		for (int aFragment = 0; aFragment < 12; aFragment++)
		{
			aSeed = aSeed * 1103515245u + 12345u;
			// The upper bits are used because the low bits of this kind of generator repeat after
			// short cycles.
			aText += kFragments[(aSeed >> 16) % kFragmentCount];
		}
		XMLParser aParser;
		aParser.AllowComments(aDocument % 2 == 0);
		aParser.SetStringSource(aText);
		XMLElement anElement;
		int anEvents = 0;
		// The cap turns a parser that never stops into a failed check instead of a hung test.
		// Twelve short fragments come nowhere near 1000 events.
		while (aParser.NextElement(&anElement) && anEvents < 1000)
			anEvents++;
		EXPECT_LT(anEvents, 1000) << aText;
		EXPECT_GE(aParser.GetCurrentLineNum(), 1);
	}
}

} // namespace
