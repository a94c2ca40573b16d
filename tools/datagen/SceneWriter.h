#ifndef DATAGEN_SCENEWRITER_H
#define DATAGEN_SCENEWRITER_H

#include "DataSet.h"
#include "SceneSpec.h"

#include <string>

namespace Fenwix
{
namespace DataGen
{

// Writes a scene's own files under theRoot (SceneSpec.h lists them): the tables and object lists
// field by field, the atlas with its alpha companion (read back and checked to be exact in every
// pixel), the background, the lighting layer when asked, the thumbnail and the sounds. False, with
// the reason kept (Output.h), for a scene CheckScene refuses, an atlas whose alpha is not one
// value per 8 by 8 block, or a file that cannot be written.
[[nodiscard]] bool WriteSceneFiles(const std::string& theRoot, const SceneSpec& theScene);

// WriteSceneFiles, and "properties/extra.xml" holding this scene's element alone when it has extra
// sounds: a scene of its own in a test's temporary folder. Nothing else under theRoot changes.
[[nodiscard]] bool WriteScene(const std::string& theRoot, const SceneSpec& theScene);

// WriteSceneFiles under the data set's root, and the scene's extra sounds, strings and default
// object list added to the data set's shared files.
[[nodiscard]] bool AddScene(DataSet& theDataSet, const SceneSpec& theScene);

// The objects of the scene's default list as the object manifest lists them, display names as the
// naming rule gives them.
std::vector<ObjectEntry_t> SceneObjectEntries(const SceneSpec& theScene);

} // namespace DataGen
} // namespace Fenwix

#endif
