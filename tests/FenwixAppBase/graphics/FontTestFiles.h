#ifndef FENWIX_TESTS_GRAPHICS_FONTTESTFILES_H
#define FENWIX_TESTS_GRAPHICS_FONTTESTFILES_H

#include "core/Common.h"

namespace Fenwix
{

// The path of theName in a folder of this test program's own, removed when the program ends, so
// that test programs running side by side never share a file.
FenwixString FontTestPath(const FenwixString& theName);
// Writes theText to FontTestPath(theName) and returns that path.
FenwixString WriteFontTestFile(const FenwixString& theName, const FenwixString& theText);

} // namespace Fenwix

#endif
