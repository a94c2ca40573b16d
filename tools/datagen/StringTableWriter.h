#ifndef DATAGEN_STRINGTABLEWRITER_H
#define DATAGEN_STRINGTABLEWRITER_H

#include <string>
#include <vector>

namespace Fenwix
{
namespace DataGen
{

// The game's string table: a "variables" list of "string" entries (the game reads only texts).
// Each screen adds the texts it shows; an id added twice is a mistake in the generator.
class StringTableWriter
{
public:
	void AddString(const std::string& theId, const std::string& theText);

	std::string ToXml() const;

private:
	std::vector<std::pair<std::string, std::string>> mEntries;
};

} // namespace DataGen
} // namespace Fenwix

#endif
