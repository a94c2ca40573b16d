#include "core/Common.h"

#include <cstdio>
#include <cstdlib>

namespace Fenwix
{

void AssertFailed(const char* theFile, unsigned theLine, const char* theExpression)
{
	fprintf(stderr, "%s:%u: failed assertion `%s'\n", theFile, theLine, theExpression);
	fflush(stderr);
	abort();
}

} // namespace Fenwix
