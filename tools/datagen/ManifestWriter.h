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

// The resource manifest: groups in the order they are first named, entries in the order added.
// Every entry carries its id and a non-empty path; no defaults are used, so each line reads alone.
class ManifestWriter
{
public:
	void AddImage(const std::string& theGroup, const std::string& theId, const std::string& thePath,
	              const AttributeList& theExtra = AttributeList());
	void AddSound(const std::string& theGroup, const std::string& theId, const std::string& thePath);
	void AddFont(const std::string& theGroup, const std::string& theId, const std::string& thePath);

	std::string ToXml() const;

private:
	struct Entry
	{
		std::string mTag;
		std::string mId;
		std::string mPath;
		AttributeList mExtra;
	};
	struct Group
	{
		std::string mName;
		std::vector<Entry> mEntries;
	};

	void Add(const std::string& theGroup, Entry theEntry);

	std::vector<Group> mGroups;
};

} // namespace DataGen
} // namespace Fenwix

#endif
