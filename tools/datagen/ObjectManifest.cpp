/*
 * Turns the list of placed objects into tab-separated text and back, and looks objects up by scene
 * and name. Load reads a whole file and hands it to Parse, which splits each line, converts its
 * fields and appends an entry, so the list keeps the order of the text. ToText writes the layout
 * that Parse expects, and a change to the columns has to be made in both.
 */
#include "ObjectManifest.h"

#include "Output.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <strings.h>

namespace Fenwix
{
namespace DataGen
{

namespace
{
const int FIELDS = 9;

std::vector<std::string> SplitTabs(const std::string& theLine)
{
	// Starting with one empty field makes n tabs give n + 1 fields, so a trailing tab still yields
	// an empty last field and the count in Parse stays exact.
	std::vector<std::string> aFields(1);
	for (char aChar : theLine)
	{
		if (aChar == '\t')
			aFields.emplace_back();
		else
			aFields.back() += aChar;
	}
	return aFields;
}

bool ReadNumber(const std::string& theField, int& theNumber)
{
	// strtol would turn an empty field into 0 with nothing left over, which the checks below would
	// accept.
	if (theField.empty())
		return false;
	errno = 0;
	char* anEnd = nullptr;
	long aValue = std::strtol(theField.c_str(), &anEnd, 10);
	// The end must be the string's end, so "12a" fails, and so does a last field with a carriage
	// return behind it. The range test matters where long is wider than int.
	if (errno != 0 || *anEnd != '\0' || aValue < INT_MIN || aValue > INT_MAX)
		return false;
	theNumber = static_cast<int>(aValue);
	return true;
}

// Indexes the fields unchecked: the caller makes sure beforehand that there are FIELDS of them.
bool ReadEntry(const std::vector<std::string>& theFields, ObjectEntry_t& theEntry)
{
	theEntry.mScene = theFields[0];
	theEntry.mType = theFields[2];
	theEntry.mName = theFields[3];
	return ReadNumber(theFields[1], theEntry.mIndex) && ReadNumber(theFields[4], theEntry.mX) &&
	       ReadNumber(theFields[5], theEntry.mY) && ReadNumber(theFields[6], theEntry.mWidth) &&
	       ReadNumber(theFields[7], theEntry.mHeight) && ReadNumber(theFields[8], theEntry.mFlags);
}
} // namespace

// The scene must match in case, unlike the names. The pointer goes into mEntries, so adding
// entries or parsing again can invalidate it.
const ObjectEntry_t* ObjectManifest::Find(const std::string& theScene, const std::string& theName) const
{
	for (const ObjectEntry_t& anEntry : mEntries)
	{
		if (anEntry.mScene == theScene &&
		    (strcasecmp(anEntry.mType.c_str(), theName.c_str()) == 0 || strcasecmp(anEntry.mName.c_str(), theName.c_str()) == 0))
			return &anEntry;
	}
	return nullptr;
}

void ObjectManifest::ShiftScene(const std::string& theScene, int theOffsetX)
{
	for (ObjectEntry_t& anEntry : mEntries)
		if (anEntry.mScene == theScene)
			anEntry.mX += theOffsetX;
}

std::string ObjectManifest::ToText() const
{
	std::string aText = "# scene\tindex\ttype\tname\tx\ty\twidth\theight\tflags\n";
	for (const ObjectEntry_t& e : mEntries)
	{
		aText += e.mScene + "\t" + std::to_string(e.mIndex) + "\t" + e.mType + "\t" + e.mName + "\t" + std::to_string(e.mX) +
		         "\t" + std::to_string(e.mY) + "\t" + std::to_string(e.mWidth) + "\t" + std::to_string(e.mHeight) + "\t" +
		         std::to_string(e.mFlags) + "\n";
	}
	return aText;
}

bool ObjectManifest::Parse(const std::string& theText)
{
	mEntries.clear();
	size_t aStart = 0;
	// Blank and comment lines count too, so the number in the error message is the line's place in
	// the text.
	for (int aLine = 1; aStart < theText.size(); ++aLine)
	{
		size_t anEnd = theText.find('\n', aStart);
		std::string aText = theText.substr(aStart, anEnd == std::string::npos ? std::string::npos : anEnd - aStart);
		aStart = anEnd == std::string::npos ? theText.size() : anEnd + 1;
		if (aText.empty() || aText[0] == '#')
			continue;
		std::vector<std::string> aFields = SplitTabs(aText);
		ObjectEntry_t anEntry{};
		if (aFields.size() != FIELDS || !ReadEntry(aFields, anEntry))
		{
			mEntries.clear();
			return Fail("object manifest line " + std::to_string(aLine) + " is not nine fields with numbers: " + aText);
		}
		mEntries.push_back(anEntry);
	}
	return true;
}

bool ObjectManifest::Load(const std::string& thePath)
{
	std::ifstream aStream(thePath, std::ios::binary);
	if (!aStream)
		return Fail("cannot read " + thePath);
	std::string aText((std::istreambuf_iterator<char>(aStream)), std::istreambuf_iterator<char>());
	return Parse(aText);
}

} // namespace DataGen
} // namespace Fenwix
