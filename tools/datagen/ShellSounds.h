#ifndef DATAGEN_SHELLSOUNDS_H
#define DATAGEN_SHELLSOUNDS_H

#include "DataSet.h"

namespace Fenwix
{
namespace DataGen
{

// The 16 named sound effects (WAV files in "sounds/", listed in the main group) and the eight
// music tracks the game registers at start-up ("music/*.ogg", not in the manifest).
[[nodiscard]] bool AddShellSounds(DataSet& theDataSet);
[[nodiscard]] bool AddMusicTracks(DataSet& theDataSet);

} // namespace DataGen
} // namespace Fenwix

#endif
