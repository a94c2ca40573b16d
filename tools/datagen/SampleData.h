#ifndef DATAGEN_SAMPLEDATA_H
#define DATAGEN_SAMPLEDATA_H

#include <string>

namespace Fenwix
{
namespace DataGen
{

// Writes the whole placeholder data set the game runs on into theRoot: the shell's resources and
// texts, and the scenes. The same call always writes the same bytes. False, with the reason kept
// (Output.h), when anything cannot be made; the resource manifest is then missing.
[[nodiscard]] bool WriteSampleData(const std::string& theRoot);

} // namespace DataGen
} // namespace Fenwix

#endif
