#ifndef DATAGEN_DISPLAYNAME_H
#define DATAGEN_DISPLAYNAME_H

#include <string>

namespace Fenwix
{
namespace DataGen
{

// The name the game shows for an object of a type, before the string table is asked: the type
// name in lower case with blanks for underscores, cut before its first digit, with its first letter
// in upper case and no trailing blanks ("Old_key_2" gives "Old key"). The string table's text under
// that name, when there is one, is what the player sees.
std::string DisplayNameOf(const std::string& theTypeName);

} // namespace DataGen
} // namespace Fenwix

#endif
