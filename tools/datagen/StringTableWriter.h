#ifndef DATAGEN_STRINGTABLEWRITER_H
#define DATAGEN_STRINGTABLEWRITER_H

#include <string>
#include <utility>
#include <vector>

namespace Fenwix
{
namespace DataGen
{

// The game's string table: a "variables" list of "string" entries (the game reads only texts), in
// the order added. Each screen adds the texts it shows; a later screen may look up and replace
// what an earlier one wrote. Ids and texts are plain ASCII.
class StringTableWriter
{
public:
	// False for an empty id, an id already added, or text that is not plain ASCII.
	[[nodiscard]] bool AddString(const std::string& theId, const std::string& theText);
	// Adds the text unless theId has one already, which stays: for the texts several screens share
	// (whichever comes first writes it). False only for an id or text AddString refuses.
	[[nodiscard]] bool AddStringIfMissing(const std::string& theId, const std::string& theText);
	// False when no text has this id, or the new one is not plain ASCII; the entry keeps its place.
	[[nodiscard]] bool ReplaceString(const std::string& theId, const std::string& theText);
	// The text of theId, or null when there is none.
	const std::string* FindString(const std::string& theId) const;

	std::string ToXml() const;

private:
	std::vector<std::pair<std::string, std::string>> mEntries;
};

} // namespace DataGen
} // namespace Fenwix

#endif
