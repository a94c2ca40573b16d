#ifndef DATAGEN_TESTSCENE_H
#define DATAGEN_TESTSCENE_H

#include "DataSet.h"
#include "SceneSpec.h"

namespace Fenwix
{
namespace DataGen
{

// The scene "Test" of the sample set, the smallest scene that shows each kind of object: a 64 by 32
// atlas (opaque at x 0-47, alpha 128 at x 48-63) of two 32-pixel sectors; frames 0, 1, 1; the
// types "Old_key_2", "Cover" and "portal_Garden" starting at frames 0, 1 and 2; a key at
// (100,100) under a decoration (flag 0x2) at the same place and a portal at (500,100); the string
// "Old key" = "Rusty key"; a rain picture, the twelve numbered sounds and two extra sounds.
SceneSpec TestSceneSpec();

[[nodiscard]] bool AddTestScene(DataSet& theDataSet);

} // namespace DataGen
} // namespace Fenwix

#endif
