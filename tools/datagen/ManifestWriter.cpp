#include "ManifestWriter.h"

#include "Output.h"
#include "XmlText.h"

namespace Fenwix
{
namespace DataGen
{

void ManifestWriter::AddImage(const std::string& theGroup, const std::string& theId, const std::string& thePath,
                              const AttributeList& theExtra)
{
	Add(theGroup, Entry{"Image", theId, thePath, theExtra});
}

void ManifestWriter::AddSound(const std::string& theGroup, const std::string& theId, const std::string& thePath)
{
	Add(theGroup, Entry{"Sound", theId, thePath, AttributeList()});
}

void ManifestWriter::AddFont(const std::string& theGroup, const std::string& theId, const std::string& thePath)
{
	Add(theGroup, Entry{"Font", theId, thePath, AttributeList()});
}

void ManifestWriter::Add(const std::string& theGroup, Entry theEntry)
{
	if (theGroup.empty() || theEntry.mId.empty() || theEntry.mPath.empty())
		Fail("manifest entry without group, id or path: " + theEntry.mId);
	for (const Group& aGroup : mGroups)
		for (const Entry& anEntry : aGroup.mEntries)
			if (anEntry.mTag == theEntry.mTag && anEntry.mId == theEntry.mId)
				Fail("resource id used twice: " + theEntry.mId);
	for (Group& aGroup : mGroups)
		if (aGroup.mName == theGroup)
		{
			aGroup.mEntries.push_back(theEntry);
			return;
		}
	mGroups.push_back(Group{theGroup, {theEntry}});
}

std::string ManifestWriter::ToXml() const
{
	std::string aText = "<?xml version=\"1.0\"?>\n<ResourceManifest>\n";
	for (const Group& aGroup : mGroups)
	{
		aText += "  <Resources id=" + XmlAttribute(aGroup.mName) + ">\n";
		for (const Entry& anEntry : aGroup.mEntries)
		{
			aText += "    <" + anEntry.mTag + " id=" + XmlAttribute(anEntry.mId) + " path=" + XmlAttribute(anEntry.mPath);
			for (const auto& anAttribute : anEntry.mExtra)
				aText += " " + anAttribute.first + "=" + XmlAttribute(anAttribute.second);
			aText += "/>\n";
		}
		aText += "  </Resources>\n";
	}
	return aText + "</ResourceManifest>\n";
}

} // namespace DataGen
} // namespace Fenwix
