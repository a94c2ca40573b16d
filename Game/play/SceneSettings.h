#ifndef GAME_PLAY_SCENESETTINGS_H
#define GAME_PLAY_SCENESETTINGS_H

// Gives a loaded scene the story's settings of one row (StoryScript.h): the speeds and switches of
// its effects and the links and looks of particular objects. An object the scene lacks is passed
// over.

namespace Fenwix
{

class ScnFile;
struct SceneSettings_s;

void ApplySceneSettings(ScnFile& theScene, const SceneSettings_s& theRow);

} // namespace Fenwix

#endif
