/*
 * Compares lower-cased copies of both strings, so the result's sign follows lower-case order.
 */
#include "platform/CaseCompare.h"

#include <cctype>
#include <cstring>
#include <string>

namespace Fenwix
{

namespace
{

std::string LowerCopy(const char* theText)
{
	std::string aCopy(theText);
	for (char& aChar : aCopy)
		aChar = (char)tolower((unsigned char)aChar);
	return aCopy;
}

} // namespace

int stricmp(const char* a, const char* b)
{
	return strcmp(LowerCopy(a).c_str(), LowerCopy(b).c_str());
}

int strnicmp(const char* a, const char* b, int count)
{
	// A negative count would become a huge size_t; as 0 it makes the strings equal.
	return strncmp(LowerCopy(a).c_str(), LowerCopy(b).c_str(), count < 0 ? 0 : (size_t)count);
}

} // namespace Fenwix
