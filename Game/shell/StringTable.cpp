/*
 * Reads an XML list of named values into the application's typed settings. LoadStringTable has
 * ParseFile fill a document, then passes each child of the "variables" element to StoreEntry,
 * whose choice of setter follows the element's tag.
 */
#include "shell/StringTable.h"

#include "core/FenwixAppBase.h"
#include "shell/TextNumbers.h"

#include <tinyxml.h>

#include <climits>
#include <cstring>

namespace Fenwix
{

const char* const gStringTableFile = "Data/Lang/Eng/lang.xml";

namespace
{

// The bits of a 32-bit unsigned number as an int, FFFFFFFF giving -1.
int BitsAsInt(uint32_t theBits)
{
	if (theBits <= static_cast<uint32_t>(INT_MAX))
		return static_cast<int>(theBits);
	// Converting a value above INT_MAX directly would depend on the compiler before C++20, so the
	// complement is negated instead: FFFFFFFE has the complement 1, giving -1 - 1 = -2.
	return -static_cast<int>(~theBits) - 1;
}

// Only the words "false" and "FALSE" and the empty text are false.
bool BoolValue(const char* theText)
{
	return *theText != 0 && strcmp(theText, "false") != 0 && strcmp(theText, "FALSE") != 0;
}

// An entry without a name is skipped, a missing "val" counts as empty text, and an element with an
// unknown tag is ignored.
void StoreEntry(FenwixAppBase& theApp, const TiXmlElement& theEntry)
{
	const char* aName = theEntry.Attribute("name");
	if (aName == nullptr)
		return;
	const char* aValue = theEntry.Attribute("val");
	if (aValue == nullptr)
		aValue = "";
	const std::string& aKind = theEntry.ValueStr();
	if (aKind == "int")
		theApp.SetInteger(aName, TextToInt(aValue));
	else if (aKind == "float")
		theApp.SetDouble(aName, static_cast<double>(TextToFloat(aValue)));
	else if (aKind == "string")
		theApp.SetString(aName, StringToWString(aValue));
	else if (aKind == "bool")
		theApp.SetBoolean(aName, BoolValue(aValue));
	else if (aKind == "hex")
		theApp.SetInteger(aName, BitsAsInt(HexTextToUInt32(aValue)));
}

// Returns false if the file cannot be opened or parsed. theError may be null, and it is written
// only on failure.
bool ParseFile(const FenwixString& theFile, TiXmlDocument& theDocument, FenwixString* theError)
{
	FILE* aFile = OpenDataFile(theFile);
	if (aFile == nullptr)
	{
		if (theError != nullptr)
			*theError = "Unable to open file " + theFile;
		return false;
	}
	bool aParsed = theDocument.LoadFile(aFile);
	// LoadFile leaves the handle open, so it is closed here whether or not parsing worked; the
	// error row and text are kept in the document and can still be read afterwards.
	fclose(aFile);
	if (!aParsed && theError != nullptr)
		*theError = StrFormat("%s(%d): %s", theFile.c_str(), theDocument.ErrorRow(), theDocument.ErrorDesc());
	return aParsed;
}

} // namespace

bool LoadStringTable(FenwixAppBase& theApp, const FenwixString& theFile, FenwixString* theError)
{
	TiXmlDocument aDocument;
	if (!ParseFile(theFile, aDocument, theError))
		return false;
	const TiXmlElement* aList = aDocument.FirstChildElement("variables");
	// A well-formed file without this element counts as loaded and stores nothing.
	if (aList == nullptr)
		return true;
	for (const TiXmlElement* anEntry = aList->FirstChildElement(); anEntry != nullptr;
	     anEntry = anEntry->NextSiblingElement())
		StoreEntry(theApp, *anEntry);
	return true;
}

} // namespace Fenwix
