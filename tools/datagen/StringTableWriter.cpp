/*
 * Collects id and text pairs in a vector and turns them into XML in the order they were added.
 * Entries are checked on the way in, so ToXml only has to escape them. Lookups scan the whole
 * list.
 */
#include "StringTableWriter.h"

#include "Output.h"
#include "XmlText.h"

namespace Fenwix
{
namespace DataGen
{

bool StringTableWriter::AddString(const std::string& theId, const std::string& theText)
{
	if (theId.empty())
		return Fail("string table entry without an id");
	if (FindString(theId) != nullptr)
		return Fail("string table id used twice: " + theId);
	if (!CheckPlainText(theId, "string id") || !CheckPlainText(theText, "text of " + theId))
		return false;
	mEntries.emplace_back(theId, theText);
	return true;
}

bool StringTableWriter::AddStringIfMissing(const std::string& theId, const std::string& theText)
{
	// An id already present ends the test here, so theText is then neither compared nor checked.
	return FindString(theId) != nullptr || AddString(theId, theText);
}

bool StringTableWriter::ReplaceString(const std::string& theId, const std::string& theText)
{
	for (auto& anEntry : mEntries)
	{
		if (anEntry.first != theId)
			continue;
		// Checked before the assignment, so a refused text leaves the old one in place.
		if (!CheckPlainText(theText, "text of " + theId))
			return false;
		anEntry.second = theText;
		return true;
	}
	return Fail("no string to replace with id " + theId);
}

const std::string* StringTableWriter::FindString(const std::string& theId) const
{
	for (const auto& anEntry : mEntries)
	{
		// The pointer leads into mEntries: adding a string may move the entries and leave it
		// dangling.
		if (anEntry.first == theId)
			return &anEntry.second;
	}
	return nullptr;
}

std::string StringTableWriter::ToXml() const
{
	std::string aText = "<?xml version=\"1.0\"?>\n<variables>\n";
	for (const auto& anEntry : mEntries)
		aText += "  <string name=" + XmlAttribute(anEntry.first) + " val=" + XmlAttribute(anEntry.second) + "/>\n";
	return aText + "</variables>\n";
}

} // namespace DataGen
} // namespace Fenwix
