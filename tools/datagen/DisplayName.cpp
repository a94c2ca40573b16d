/*
 * Builds the display text in one pass over the type name and then tidies its ends; an empty name
 * or one starting with a digit gives an empty string.
 */
#include "DisplayName.h"

#include <cctype>

namespace Fenwix
{
namespace DataGen
{

std::string DisplayNameOf(const std::string& theTypeName)
{
	std::string aName;
	for (char aChar : theTypeName)
	{
		if (std::isdigit(static_cast<unsigned char>(aChar)))
			break;
		aName += aChar == '_' ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(aChar)));
	}
	if (!aName.empty())
		aName[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(aName[0])));
	while (!aName.empty() && aName.back() == ' ')
		aName.pop_back();
	return aName;
}

} // namespace DataGen
} // namespace Fenwix
