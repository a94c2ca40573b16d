/*
 * Drives the writer through its calls and compares the complete output text, indentation and line
 * ends included. An element's start tag stays open for attributes until a child starts or the
 * element stops, and closing the document ends whatever is still open. The tests also fix what
 * happens on misuse: the first refused call makes the writer fail, and nothing more is written
 * after it. Output goes to a file or to memory, and one test requires both to be equal.
 */
#include "core/XMLWriter.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace Fenwix;

namespace
{

// Expected at the head of every document, since opening alone already writes it.
const char* kDeclaration = "<?xml version=\"1.0\" ?>\n";

class XMLWriterTest : public testing::Test
{
protected:
	// A failed assertion here keeps the test body from running, so no test works on a writer
	// without a file.
	void SetUp() override { ASSERT_TRUE(mWriter.OpenFile(Path())); }

	std::string Path() const { return mFolder.File("out.xml"); }

	// Closing comes first because it writes the missing end tags and completes the file. Reading
	// earlier could see only part of the text.
	std::string CloseAndRead()
	{
		mWriter.CloseFile();
		return ReadTextFile(Path());
	}

	// Members are destroyed in reverse order, so the writer goes before the folder that holds its
	// file.
	TempFolder mFolder;
	XMLWriter mWriter;
};

TEST_F(XMLWriterTest, IndentsChildrenAndClosesChildlessElementsOnOneLine)
{
	mWriter.StartElement("A");
	mWriter.WriteAttribute("x", "1");
	mWriter.StartElement("B");
	mWriter.WriteAttribute("y", 2);
	mWriter.StartElement("C");
	mWriter.WriteAttribute("f", 0.5f);
	mWriter.WriteAttribute("n", -3);
	mWriter.StopElement();
	mWriter.StopElement();
	// D and A are left open on purpose: CloseFile has to end D as "<D/>" and then write "</A>".
	mWriter.StartElement("D");
	EXPECT_EQ(std::string(kDeclaration) +
	              "<A x=\"1\">\n"
	              "\t<B y=\"2\">\n"
	              "\t\t<C f=\"0.500000\" n=\"-3\"/>\n"
	              "\t</B>\n"
	              "\t<D/>\n"
	              "</A>\n",
	          CloseAndRead());
	EXPECT_FALSE(mWriter.HasFailed());
}

TEST_F(XMLWriterTest, EmptyDocumentIsTheDeclarationAlone)
{
	EXPECT_EQ(2, mWriter.GetCurrentLineNum());
	EXPECT_EQ(kDeclaration, CloseAndRead());
}

TEST_F(XMLWriterTest, BadNamesAreWrittenWithWarningComments)
{
	mWriter.StartElement("root");
	mWriter.StartElement("my-node");
	// The start tag is still open at this point, so the warning about the attribute can only
	// follow the element, whereas the one about the node name comes before it.
	mWriter.WriteAttribute("bad name", "v");
	mWriter.StopElement();
	EXPECT_EQ(std::string(kDeclaration) +
	              "<root>\n"
	              "<!--  WARNING: my-node is an Invalid Node Name. -->\n"
	              "\t<my-node bad name=\"v\"/>\n"
	              "<!--  WARNING: bad name is an invalid Attribute Name. -->\n"
	              "</root>\n",
	          CloseAndRead());
	EXPECT_FALSE(mWriter.HasFailed());
}

TEST_F(XMLWriterTest, QueuedCommentsComeOutNewestFirst)
{
	mWriter.Comment("first");
	mWriter.Comment("second");
	mWriter.StartElement("a");
	// The tag of "a" is still open, so this comment waits until "<a/>" has been written. The two
	// queued earlier come out before the element, in reverse order.
	mWriter.Comment("after");
	EXPECT_EQ(std::string(kDeclaration) + "<!--  second -->\n<!--  first -->\n<a/>\n<!--  after -->\n",
	          CloseAndRead());
}

TEST_F(XMLWriterTest, RecordFormWritesAttributesInNameOrder)
{
	XMLElement anElement;
	anElement.mValue = "e";
	EXPECT_TRUE(XMLWriter::AddAttribute(&anElement, "z", "1"));
	EXPECT_TRUE(XMLWriter::AddAttribute(&anElement, "a", "2"));
	// False means that the name was already present. The value is still replaced by "3" and the
	// iterator list still grows to three entries.
	EXPECT_FALSE(XMLWriter::AddAttribute(&anElement, "z", "3"));
	EXPECT_EQ(3u, anElement.mAttributeIteratorList.size());
	EXPECT_TRUE(mWriter.StartElement(&anElement));
	// Each attribute is written once, in the map's order and not in the order of the calls.
	EXPECT_EQ(std::string(kDeclaration) + "<e a=\"2\" z=\"3\"/>\n", CloseAndRead());
}

TEST_F(XMLWriterTest, ValuesAreEncodedAndReadBackUnchanged)
{
	// Holds the markup characters, double spaces, a newline, a tab, a two-byte UTF-8 character and
	// a trailing slash, which must not be taken for the end of the element on reading.
	const std::string aValue = "a  b\nc<d&e\"f'g>h=i\t\xc3\xa9/";
	mWriter.StartElement("v");
	mWriter.WriteAttribute("value", aValue);
	EXPECT_EQ(std::string(kDeclaration) +
	              "<v value=\"a  b&#10;c&lt;d&amp;e&quot;f&apos;g&gt;h=i&#9;\xc3\xa9/\"/>\n",
	          CloseAndRead());

	XMLParser aParser;
	ASSERT_TRUE(aParser.OpenFile(Path()));
	XMLElement anElement;
	// Skips the event for the declaration. The type is tested only after a successful read, so an
	// element that was never filled is not inspected.
	do
		ASSERT_TRUE(aParser.NextElement(&anElement));
	while (anElement.mType != XML_START);
	EXPECT_EQ(aValue, anElement.mAttributes["value"]);
}

// The calls are a plain function pointer, so the lambdas in the table cannot capture anything and
// get the writer as an argument.
struct RefusalCase
{
	const char* mName;
	void (*mCalls)(XMLWriter* theWriter);
	const char* mErrorText;
	const char* mFileText;
};

const RefusalCase kRefusals[] = {
	{"AttributeAfterChild",
	 [](XMLWriter* theWriter) {
		 theWriter->StartElement("P");
		 theWriter->StartElement("C");
		 theWriter->StopElement();
		 // Starting C closed the start tag of P, so P can take no more attributes. D is then
		 // refused too and is absent from the expected text.
		 theWriter->WriteAttribute("late", "1");
		 theWriter->StartElement("D");
	 },
	 "Attributes Section already closed for P", "<P>\n\t<C/>\n"},
	{"AttributeWithoutElement", [](XMLWriter* theWriter) { theWriter->WriteAttribute("x", "1"); },
	 "No Element Nodes Open for Writing Attributes.", ""},
	{"StopWithoutStart",
	 [](XMLWriter* theWriter) {
		 theWriter->StartElement("a");
		 theWriter->StopElement();
		 theWriter->StopElement();
	 },
	 "Stop Element Calls do not match StartElement Calls.", "<a/>\n"},
};

TEST_F(XMLWriterTest, RefusedOperationsFailAndStopAllFurtherWriting)
{
	for (const RefusalCase& aCase : kRefusals)
	{
		SCOPED_TRACE(aCase.mName);
		// A failure sticks to its writer, so each case needs a new one. Reopening the same path
		// replaces the previous case's text.
		XMLWriter aWriter;
		ASSERT_TRUE(aWriter.OpenFile(Path()));
		aCase.mCalls(&aWriter);
		EXPECT_TRUE(aWriter.HasFailed());
		EXPECT_EQ(aCase.mErrorText, aWriter.GetErrorText());
		EXPECT_FALSE(aWriter.StartElement("more"));
		EXPECT_FALSE(aWriter.StopElement());
		// Closing succeeds even after a refusal, but it no longer writes end tags: P stays without
		// "</P>" in the first case.
		EXPECT_TRUE(aWriter.CloseFile());
		EXPECT_EQ(std::string(kDeclaration) + aCase.mFileText, ReadTextFile(Path()));
	}
}

TEST(XMLWriter, OperationsWithoutAFileFail)
{
	XMLWriter aWriter;
	EXPECT_FALSE(aWriter.StartElement("a"));
	EXPECT_EQ("No File Opened for writing", aWriter.GetErrorText());
	EXPECT_FALSE(aWriter.WriteAttribute("a", "b"));
	EXPECT_FALSE(aWriter.StopElement());
	EXPECT_FALSE(aWriter.CloseFile());
	EXPECT_EQ("File not Open", aWriter.GetErrorText());
	EXPECT_FALSE(aWriter.OpenFile("/nonexistent-folder/out.xml"));
	EXPECT_EQ("Unable to open file /nonexistent-folder/out.xml", aWriter.GetErrorText());
	// The line number is 0 when the last open failed.
	EXPECT_EQ(0, aWriter.GetCurrentLineNum());
}

TEST(XMLWriter, DestroyingWithoutCloseLeavesElementsUnterminated)
{
	TempFolder aFolder;
	{
		XMLWriter aWriter;
		ASSERT_TRUE(aWriter.OpenFile(aFolder.File("out.xml")));
		aWriter.StartElement("a");
		aWriter.StartElement("b");
	}
	// Only CloseFile ends elements. The tag of b was still open for attributes, so the text stops
	// right after its name.
	EXPECT_EQ(std::string(kDeclaration) + "<a>\n\t<b", ReadTextFile(aFolder.File("out.xml")));
}

// /dev/full accepts the open and fails every write that reaches it.
// The same calls give the same text in memory as in a file; a file opened after a memory document
// takes the next calls again.
TEST(XMLWriter, MemoryDocumentHoldsWhatTheFileWould)
{
	TempFolder aFolder;
	XMLWriter aWriter;
	std::string aTexts[2];
	// The first pass writes to memory and the second to a file, both with the same writer, so the
	// switch between targets is tested as well.
	for (int i = 0; i < 2; i++)
	{
		if (i == 0)
			aWriter.OpenMemory();
		else
			ASSERT_TRUE(aWriter.OpenFile(aFolder.File("out.xml")));
		aWriter.StartElement("Registry");
		aWriter.StartElement("Key");
		aWriter.WriteAttribute("ID", "a<b");
		aWriter.Comment("note");
		EXPECT_TRUE(aWriter.CloseFile());
		EXPECT_FALSE(aWriter.HasFailed());
		aTexts[i] = i == 0 ? aWriter.GetDocument() : ReadTextFile(aFolder.File("out.xml"));
	}
	EXPECT_EQ(aTexts[0], aTexts[1]);
	EXPECT_EQ(std::string(kDeclaration) + "<Registry>\n\t<Key ID=\"a&lt;b\"/>\n<!--  note -->\n</Registry>\n", aTexts[0]);
	// A closed document accepts no further elements.
	EXPECT_FALSE(aWriter.StartElement("After"));
}

TEST(XMLWriter, FailedWriteIsReportedByCloseFile)
{
	XMLWriter aWriter;
	ASSERT_TRUE(aWriter.OpenFile("/dev/full"));
	aWriter.StartElement("a");
	// Buffered text may not reach the device before the close, so the result of StartElement
	// proves nothing here and CloseFile has to report the loss.
	EXPECT_FALSE(aWriter.CloseFile());
	EXPECT_TRUE(aWriter.HasFailed());
	EXPECT_EQ("Unable to write file /dev/full", aWriter.GetErrorText());
}

} // namespace
