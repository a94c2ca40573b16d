#ifndef TESTS_SUPPORT_QUIETSAMPLEDATA_H
#define TESTS_SUPPORT_QUIETSAMPLEDATA_H

#include <string>

namespace Fenwix
{
namespace Test
{

// The sample set with the story's message texts left empty, so that the boxes play opens close by
// themselves: written once for the test program into a temporary folder, removed at its end.
// Empty when it could not be written.
std::string QuietSampleDataFolder();

} // namespace Test
} // namespace Fenwix

#endif
