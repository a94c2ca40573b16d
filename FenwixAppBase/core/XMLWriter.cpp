/*
 * Turns a run of start, attribute and stop calls into indented XML text, sent to a file or
 * gathered in memory. The end of a start tag is held back: while mOpenAttributes is set the tag
 * lacks its bracket, and the next start or stop call picks ">" or "/>". mSectionStack holds the
 * names of the open elements, which give both the indentation and the end tags. Notes and warnings
 * wait in mWarningStack for a place between tags. After a failure the element and attribute calls
 * refuse.
 */
#include "core/XMLWriter.h"

#include <cerrno>
#include <unistd.h>

namespace Fenwix
{

XMLWriter::XMLWriter() : mOpenAttributes(false)
{
}

bool XMLWriter::AddAttribute(XMLElement* theElement, const FenwixString& theAttributeKey,
                             const FenwixString& theAttributeValue)
{
	return AddXMLAttribute(theElement, theAttributeKey, theAttributeValue);
}

bool XMLWriter::OpenFile(const std::string& theFileName)
{
	if (!TakeFile(fopen(theFileName.c_str(), "w"), theFileName))
		return false;
	mInMemory = false;
	BeginDocument();
	return true;
}

void XMLWriter::OpenMemory()
{
	if (mFile != nullptr)
		fclose(mFile);
	mFile = nullptr;
	mInMemory = true;
	mDocument.clear();
	mFileName.clear();
	BeginDocument();
}

void XMLWriter::BeginDocument()
{
	ResetState();
	WriteLine("<?xml version=\"1.0\" ?>");
}

bool XMLWriter::CloseFile()
{
	// A successful StopElement pops one name, so the loop comes to an end; after a failure it
	// returns false and the remaining elements stay unended.
	while (!mSectionStack.empty() && StopElement())
		;
	if (mInMemory)
	{
		// Only the mode is dropped: mDocument stays readable until the next OpenMemory clears it.
		mInMemory = false;
		return true;
	}
	if (mFile == nullptr)
	{
		Fail("File not Open");
		return false;
	}
	// A full disk often shows only when the buffer goes out, so the flush and close decide.
	// Files that cannot be synced (EINVAL: a pipe, a device) are fine once flushed.
	bool aWritten = fflush(mFile) == 0 && (fsync(fileno(mFile)) == 0 || errno == EINVAL);
	// fclose stands first in the condition so that it runs even when the flush failed.
	aWritten = fclose(mFile) == 0 && aWritten;
	mFile = nullptr;
	if (!aWritten)
		Fail("Unable to write file " + mFileName);
	return aWritten;
}

bool XMLWriter::StartElement(const FenwixString& theElementName)
{
	if (!CheckFileOpen() || mHasFailed)
		return false;
	// A tag still open here belongs to the parent. For b inside a, the calls give "<a>", then a
	// tab and "<b/>", then "</a>".
	if (mOpenAttributes)
		WriteLine(">");
	if (!ValidateElementNodeName(theElementName))
		Warn(theElementName + " is an Invalid Node Name.");
	WriteNotes();
	// The depth is taken before the push, so it counts enclosing elements only.
	WriteIndent(mSectionStack.size());
	mSectionStack.push(theElementName);
	Write("<" + theElementName);
	mOpenAttributes = true;
	return !mHasFailed;
}

bool XMLWriter::StartElement(XMLElement* theElement)
{
	if (!StartElement(theElement->mValue))
		return false;
	// The map yields the attributes sorted by name, whatever order they were added in.
	for (const XMLParamMap::value_type& anAttribute : theElement->mAttributes)
		if (!WriteAttribute(anAttribute.first, anAttribute.second))
			return false;
	return true;
}

bool XMLWriter::WriteAttribute(const FenwixString& theAttributeKey, const FenwixString& theAttributeValue)
{
	if (!CheckFileOpen() || mHasFailed)
		return false;
	if (!mOpenAttributes)
	{
		if (mSectionStack.empty())
			Fail("No Element Nodes Open for Writing Attributes.");
		else
			Fail("Attributes Section already closed for " + mSectionStack.top());
		return false;
	}
	// The warning cannot go inside the open tag; it appears before the next child or after this
	// element's end.
	if (!ValidateElementNodeName(theAttributeKey))
		Warn(theAttributeKey + " is an invalid Attribute Name.");
	Write(" " + theAttributeKey + "=\"" + XMLEncodeAttribute(theAttributeValue) + "\"");
	return !mHasFailed;
}

bool XMLWriter::WriteAttribute(const FenwixString& theAttributeKey, int theAttributeValue)
{
	return WriteAttribute(theAttributeKey, StrFormat("%d", theAttributeValue));
}

bool XMLWriter::WriteAttribute(const FenwixString& theAttributeKey, float theAttributeValue)
{
	// "%f" keeps six decimals: 0.5 becomes "0.500000".
	return WriteAttribute(theAttributeKey, StrFormat("%f", theAttributeValue));
}

void XMLWriter::Comment(const FenwixString& theComment)
{
	mWarningStack.push(theComment);
}

bool XMLWriter::StopElement()
{
	if (!CheckFileOpen() || mHasFailed)
		return false;
	if (mSectionStack.empty())
	{
		Fail("Stop Element Calls do not match StartElement Calls.");
		return false;
	}
	// The name is copied because pop destroys the string that top refers to.
	FenwixString aName = mSectionStack.top();
	mSectionStack.pop();
	if (mOpenAttributes)
		WriteLine("/>");
	else
	{
		WriteIndent(mSectionStack.size());
		WriteLine("</" + aName + ">");
	}
	// The parent's start tag was finished when this child began, so it takes no more attributes
	// either.
	mOpenAttributes = false;
	WriteNotes();
	return !mHasFailed;
}

bool XMLWriter::CheckFileOpen()
{
	if (mFile != nullptr || mInMemory)
		return true;
	Fail("No File Opened for writing");
	return false;
}

bool XMLWriter::ValidateElementNodeName(const FenwixString& theNodeName)
{
	// An empty name passes, as there is no character to reject.
	for (char aChar : theNodeName)
	{
		bool aValid = (aChar >= '0' && aChar <= '9') || (aChar >= 'A' && aChar <= 'Z') ||
		              (aChar >= 'a' && aChar <= 'z') || aChar == '_';
		if (!aValid)
			return false;
	}
	return true;
}

void XMLWriter::Warn(const FenwixString& theWarning)
{
	mWarningStack.push("WARNING: " + theWarning);
}

// A failed write is kept as the writer's failure, so that every later operation refuses.
void XMLWriter::Write(const FenwixString& theText)
{
	if (mInMemory)
	{
		mDocument += theText;
		return;
	}
	// The first failure is the one kept. Empty text, as from an indent of depth 0, writes 0 of 0
	// bytes and counts as success.
	if (fwrite(theText.data(), 1, theText.size(), mFile) != theText.size() && !mHasFailed)
		Fail("Unable to write file " + mFileName);
}

void XMLWriter::WriteLine(const FenwixString& theText)
{
	Write(theText + "\n");
	mLineNum++;
}

void XMLWriter::WriteIndent(size_t theDepth)
{
	Write(FenwixString(theDepth, '\t'));
}

void XMLWriter::WriteNotes()
{
	// Being a stack, it gives the latest note first.
	while (!mWarningStack.empty())
	{
		WriteLine("<!--  " + mWarningStack.top() + " -->");
		mWarningStack.pop();
	}
}

} // namespace Fenwix
