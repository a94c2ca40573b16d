#ifndef DATAGEN_SCENEFILES_H
#define DATAGEN_SCENEFILES_H

#include "SceneSpec.h"

#include <string>
#include <vector>

namespace Fenwix
{
namespace DataGen
{

// The bytes of a scene's ".scr" file, field by field: the sector count and sectors, the frame
// count and frames, the type count and types (32 bytes of NUL-padded name and the first frame).
// 16-bit fields are little-endian. Nothing is checked, so that tests can encode scenes the game
// must refuse; CheckScene says whether a scene is sound.
std::string ScrBytes(const SceneSpec& theScene);
// The bytes of an object list: the 12-byte header, then 13 bytes per object.
std::string DatBytes(const SceneHeader_t& theHeader, const std::vector<SceneObject_t>& theObjects);

// False, with the reason kept, for a scene the game's readers would refuse or that the files cannot
// hold: a name unfit for a folder and an XML element, counts and fields outside their widths,
// frames naming no sector, first frames outside the frame list or out of order, objects naming no
// type or no frame of their type, sectors outside the atlas, pictures that do not fit their sector
// (or a soft one off the block grid) and two pictures of one sector.
[[nodiscard]] bool CheckScene(const SceneSpec& theScene);

// The sector an object of the scene shows (its type's first frame plus its frame number).
int SectorOf(const SceneSpec& theScene, const SceneObject_t& theObject);
// The sector of the first frame of the type named theType; -1 when the scene has no such type.
int SectorOfType(const SceneSpec& theScene, const std::string& theType);

} // namespace DataGen
} // namespace Fenwix

#endif
