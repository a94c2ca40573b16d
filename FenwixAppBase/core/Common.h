#ifndef FENWIX_CORE_COMMON_H
#define FENWIX_CORE_COMMON_H

#include <cstdint>
#include <string>

namespace Fenwix
{

typedef std::string FenwixString;
typedef std::wstring FenwixWString;

// Prints "<file>:<line>: failed assertion `<expression>'" to stderr and stops the program.
[[noreturn]] void AssertFailed(const char* theFile, unsigned theLine, const char* theExpression);

} // namespace Fenwix

// Invariant checks stay on in every build.
#define FENWIX_ASSERT(theExpression) \
	((theExpression) ? (void)0 : ::Fenwix::AssertFailed(__FILE__, __LINE__, #theExpression))

#endif
