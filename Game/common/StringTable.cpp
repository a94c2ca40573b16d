#include "common/StringTable.h"

#include "app/FenwixAppBase.h"
#include "common/TextNumbers.h"

#include <tinyxml.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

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
	return -static_cast<int>(~theBits) - 1;
}

// Only the words "false" and "FALSE" and the empty text are false.
bool BoolValue(const char* theText)
{
	return *theText != 0 && strcmp(theText, "false") != 0 && strcmp(theText, "FALSE") != 0;
}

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

bool ReadBytes(FILE* theFile, std::string* theBytes)
{
	char aBuffer[4096];
	size_t aRead;
	while ((aRead = fread(aBuffer, 1, sizeof(aBuffer), theFile)) > 0)
		theBytes->append(aBuffer, aRead);
	return ferror(theFile) == 0;
}

// What TinyXML's own file loader hands its parser: the text up to the first zero byte, with "\r\n"
// and a lone "\r" made "\n". The zeros after it are ours: TinyXML steps over a whole UTF-8
// sequence at once and peeks at the bytes after some, so a file that ends inside a sequence
// would send it past the end of the text.
std::string DocumentText(const std::string& theBytes)
{
	const size_t kLongestUTF8Step = 4;
	std::string aText;
	for (size_t i = 0; i < theBytes.size() && theBytes[i] != 0; ++i)
	{
		if (theBytes[i] != '\r')
		{
			aText += theBytes[i];
			continue;
		}
		aText += '\n';
		if (i + 1 < theBytes.size() && theBytes[i + 1] == '\n')
			++i;
	}
	aText.append(2 * kLongestUTF8Step, '\0');
	return aText;
}

} // namespace

bool LoadXmlDocument(const FenwixString& theFile, TiXmlDocument& theDocument, FenwixString* theError)
{
	FILE* aFile = OpenDataFile(theFile);
	if (aFile == nullptr)
	{
		if (theError != nullptr)
			*theError = "Unable to open file " + theFile;
		return false;
	}
	std::string aBytes;
	bool aRead = ReadBytes(aFile, &aBytes);
	fclose(aFile);
	if (!aRead)
	{
		if (theError != nullptr)
			*theError = "Unable to read file " + theFile;
		return false;
	}
	theDocument.Parse(DocumentText(aBytes).c_str());
	if (theDocument.Error() && theError != nullptr)
		*theError = StrFormat("%s(%d): %s", theFile.c_str(), theDocument.ErrorRow(), theDocument.ErrorDesc());
	return !theDocument.Error();
}

bool LoadStringTable(FenwixAppBase& theApp, const FenwixString& theFile, FenwixString* theError)
{
	TiXmlDocument aDocument;
	if (!LoadXmlDocument(theFile, aDocument, theError))
		return false;
	const TiXmlElement* aList = aDocument.FirstChildElement("variables");
	if (aList == nullptr)
		return true;
	for (const TiXmlElement* anEntry = aList->FirstChildElement(); anEntry != nullptr;
	     anEntry = anEntry->NextSiblingElement())
		StoreEntry(theApp, *anEntry);
	return true;
}

} // namespace Fenwix
