#ifndef DATAGEN_CUTSCENES_H
#define DATAGEN_CUTSCENES_H

#include "DataSet.h"

#include <string>
#include <vector>

namespace Fenwix
{
namespace DataGen
{

// The pictures of the story's cut-scenes, "Data/cutscene/<name>.jpg", larger than the band they
// pan across in either direction, and their small copies "Data/Pics/<name>.jpg" for the diary's
// story pages.
[[nodiscard]] bool AddCutScenes(DataSet& theDataSet);

// The picture names the script's cut-scenes show, each once, in the order they first come.
std::vector<std::string> CutScenePictureNames();

const int CUT_SCENE_WIDTH = 1152;
const int CUT_SCENE_HEIGHT = 576;
// The small copies are this many times smaller each way.
const int CUT_SCENE_SMALL_FACTOR = 4;

} // namespace DataGen
} // namespace Fenwix

#endif
