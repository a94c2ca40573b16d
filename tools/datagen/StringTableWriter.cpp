#include "StringTableWriter.h"

#include "Output.h"
#include "XmlText.h"

namespace Fenwix
{
namespace DataGen
{

void StringTableWriter::AddString(const std::string& theId, const std::string& theText)
{
	if (theId.empty())
		Fail("string table entry without an id");
	for (const auto& anEntry : mEntries)
		if (anEntry.first == theId)
			Fail("string table id used twice: " + theId);
	mEntries.emplace_back(theId, theText);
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
