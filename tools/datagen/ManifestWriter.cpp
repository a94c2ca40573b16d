/*
 * Collects the entries of the resource manifest and turns them into XML. The public add functions
 * differ only in the tag they give and all pass through Add, which checks an entry before storing
 * anything. Replace runs the same check on its new values, so whatever ToXml writes has passed it.
 * Groups and entries are kept in two separate lists that are joined by group name when the XML is
 * made.
 */
#include "ManifestWriter.h"

#include "Output.h"
#include "XmlText.h"

#include <algorithm>

namespace Fenwix
{
namespace DataGen
{

bool ManifestWriter::AddImage(const std::string& theGroup, const std::string& theId, const std::string& thePath,
                              const AttributeList& theExtra)
{
	return Add(ManifestEntry{"Image", theGroup, theId, thePath, theExtra});
}

bool ManifestWriter::AddSound(const std::string& theGroup, const std::string& theId, const std::string& thePath)
{
	return Add(ManifestEntry{"Sound", theGroup, theId, thePath, AttributeList()});
}

bool ManifestWriter::AddFont(const std::string& theGroup, const std::string& theId, const std::string& thePath)
{
	return Add(ManifestEntry{"Font", theGroup, theId, thePath, AttributeList()});
}

// The tag is not checked here: it is one of three fixed words when adding, and that of an existing
// entry when replacing.
bool ManifestWriter::CheckEntry(const ManifestEntry& theEntry)
{
	if (theEntry.mGroup.empty() || theEntry.mId.empty() || theEntry.mPath.empty())
		return Fail("manifest entry without group, id or path: " + theEntry.mId);
	bool isPlain = CheckPlainText(theEntry.mGroup, "group name") && CheckPlainText(theEntry.mId, "resource id") &&
	               CheckPlainText(theEntry.mPath, "path of " + theEntry.mId);
	// Once a text has been refused, isPlain keeps the remaining ones from being checked, so just
	// the first is reported.
	for (const auto& anAttribute : theEntry.mExtra)
		isPlain = isPlain && CheckPlainText(anAttribute.first, "attribute name") &&
		          CheckPlainText(anAttribute.second, "attribute of " + theEntry.mId);
	return isPlain;
}

bool ManifestWriter::Add(const ManifestEntry& theEntry)
{
	if (!CheckEntry(theEntry))
		return false;
	// Ids are unique within a tag only: an Image and a Sound may share one.
	if (Find(theEntry.mTag, theEntry.mId) != nullptr)
		return Fail("resource id used twice: " + theEntry.mId);
	// Comes after both checks, so a refused entry leaves no empty group behind.
	if (std::find(mGroups.begin(), mGroups.end(), theEntry.mGroup) == mGroups.end())
		mGroups.push_back(theEntry.mGroup);
	mEntries.push_back(theEntry);
	return true;
}

// The pointer leads into mEntries, so a later add may leave it dangling. Use it at once or copy
// the entry.
const ManifestEntry* ManifestWriter::Find(const std::string& theTag, const std::string& theId) const
{
	for (const ManifestEntry& anEntry : mEntries)
	{
		if (anEntry.mTag == theTag && anEntry.mId == theId)
			return &anEntry;
	}
	return nullptr;
}

bool ManifestWriter::Replace(const std::string& theTag, const std::string& theId, const std::string& thePath,
                             const AttributeList& theExtra)
{
	const ManifestEntry* anOld = Find(theTag, theId);
	if (anOld == nullptr)
		return Fail("no " + theTag + " to replace with id " + theId);
	ManifestEntry aNew{theTag, anOld->mGroup, theId, thePath, theExtra};
	if (!CheckEntry(aNew))
		return false;
	// Find gives a const pointer, so its distance from the start serves as the index for writing.
	// Keeping the slot and the group keeps the entry's place in the XML.
	mEntries[static_cast<size_t>(anOld - mEntries.data())] = aNew;
	return true;
}

std::string ManifestWriter::ToXml() const
{
	std::string aText = "<?xml version=\"1.0\"?>\n<ResourceManifest>\n";
	for (const std::string& aGroup : mGroups)
	{
		aText += "  <Resources id=" + XmlAttribute(aGroup) + ">\n";
		// Goes through all entries for each group, so entries added in mixed order still come
		// together: A1, B1, A2 is written as A1, A2 under A and B1 under B.
		for (const ManifestEntry& anEntry : mEntries)
		{
			if (anEntry.mGroup != aGroup)
				continue;
			aText += "    <" + anEntry.mTag + " id=" + XmlAttribute(anEntry.mId) + " path=" + XmlAttribute(anEntry.mPath);
			// Names are written as they are; only values go through XmlAttribute.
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
