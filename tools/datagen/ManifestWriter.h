#ifndef DATAGEN_MANIFESTWRITER_H
#define DATAGEN_MANIFESTWRITER_H

#include <string>
#include <utility>
#include <vector>

namespace Fenwix
{
namespace DataGen
{

typedef std::vector<std::pair<std::string, std::string>> AttributeList;

// One entry of the resource manifest: its tag ("Image", "Sound" or "Font"), group, id, path and
// further attributes in order.
struct ManifestEntry
{
	std::string mTag;
	std::string mGroup;
	std::string mId;
	std::string mPath;
	AttributeList mExtra;
};

// The resource manifest: groups in the order they are first named, entries in the order added.
// Every entry carries its id and a non-empty path; no defaults are used, so each line reads alone.
// A later screen may look up and replace what an earlier one added.
class ManifestWriter
{
public:
	// False for an entry without group, id or path, an id already used by an entry of the same tag,
	// or text that is not plain ASCII.
	[[nodiscard]] bool AddImage(const std::string& theGroup, const std::string& theId, const std::string& thePath,
	                            const AttributeList& theExtra = AttributeList());
	[[nodiscard]] bool AddSound(const std::string& theGroup, const std::string& theId, const std::string& thePath);
	[[nodiscard]] bool AddFont(const std::string& theGroup, const std::string& theId, const std::string& thePath);

	// The entry of theTag with theId, or null.
	const ManifestEntry* Find(const std::string& theTag, const std::string& theId) const;
	// Gives the entry of theTag with theId a new path and attributes; it keeps its group and place.
	// False when there is no such entry or the new values are refused as by the Add operations.
	[[nodiscard]] bool Replace(const std::string& theTag, const std::string& theId, const std::string& thePath,
	                           const AttributeList& theExtra = AttributeList());

	std::string ToXml() const;

private:
	[[nodiscard]] bool Add(const ManifestEntry& theEntry);
	static bool CheckEntry(const ManifestEntry& theEntry);

	std::vector<std::string> mGroups;
	std::vector<ManifestEntry> mEntries;
};

} // namespace DataGen
} // namespace Fenwix

#endif
