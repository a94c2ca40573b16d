#ifndef DATAGEN_SAMPLEDATA_H
#define DATAGEN_SAMPLEDATA_H

#include "DataSet.h"

#include <string>

namespace Fenwix
{
namespace DataGen
{

// Writes the whole placeholder data set the game runs on into theRoot: the shell's resources and
// texts, the scenes, the story's scenes, pictures and texts, in the variant theOptions choose. The
// same call always writes the same bytes. False, with the reason kept (Output.h), when anything
// cannot be made; the resource manifest is then missing.
[[nodiscard]] bool WriteSampleData(const std::string& theRoot, const DataSetOptions_t& theOptions = DataSetOptions_t());

} // namespace DataGen
} // namespace Fenwix

#endif
