#ifndef FENWIX_CORE_XMLWRITER_H
#define FENWIX_CORE_XMLWRITER_H

#include "core/XMLFileState.h"
#include "core/XMLParser.h"

#include <cstdio>
#include <stack>

namespace Fenwix
{

// Writes an XML file element by element, one tab of indentation per enclosing element.
// Bad element and attribute names are written anyway, with a warning comment in the file.
// Attribute values may hold any bytes: they are written as well-formed XML in UTF-8
// (XMLEncodeAttribute), which the reader gives back as they were when they were valid UTF-8.
class XMLWriter : public XMLFileState
{
public:
	XMLWriter();
	// Closes a file that is still open without ending its elements.
	virtual ~XMLWriter() = default;

	// Lets a caller build a record for StartElement(XMLElement*); true when the name was new.
	static bool AddAttribute(XMLElement* theElement, const FenwixString& theAttributeKey,
	                         const FenwixString& theAttributeValue);

	bool OpenFile(const std::string& theFileName);
	// Writes the document into memory instead, for a caller that puts it in place in one piece
	// (ReplaceFileContents): CloseFile ends it there and GetDocument gives it.
	void OpenMemory();
	const std::string& GetDocument() const { return mDocument; }
	// Ends every open element and closes the file; false when the file could not be flushed and
	// closed completely, as well as when no file was open.
	bool CloseFile();

	bool StartElement(const FenwixString& theElementName);
	bool StartElement(XMLElement* theElement);
	bool WriteAttribute(const FenwixString& theAttributeKey, const FenwixString& theAttributeValue);
	bool WriteAttribute(const FenwixString& theAttributeKey, int theAttributeValue);
	bool WriteAttribute(const FenwixString& theAttributeKey, float theAttributeValue);
	void Comment(const FenwixString& theComment);
	bool StopElement();

protected:
	bool CheckFileOpen();
	bool ValidateElementNodeName(const FenwixString& theNodeName);
	void Warn(const FenwixString& theWarning);

	bool mOpenAttributes;
	std::stack<FenwixString> mSectionStack;
	std::stack<FenwixString> mWarningStack;
	bool mInMemory = false;
	std::string mDocument;

private:
	void BeginDocument();
	void Write(const FenwixString& theText);
	void WriteLine(const FenwixString& theText);
	void WriteIndent(size_t theDepth);
	void WriteNotes();
};

} // namespace Fenwix

#endif
