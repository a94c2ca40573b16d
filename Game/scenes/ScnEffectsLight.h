#ifndef GAME_SCENES_SCNEFFECTSLIGHT_H
#define GAME_SCENES_SCNEFFECTSLIGHT_H

// Light: the lighting layer over the background with its random lightning and thunder, the lens
// flare, the light rays and the moon-stone light. Their clocks run in ScnFile::UpdateLighting,
// UpdateFlare and UpdateGodrays; the lighting layer itself is drawn by ScnFile::Draw.

namespace Fenwix
{

class ScnFile;
class ScnObject;

namespace SceneEffects
{

// The flare swells and brightens with its intensity.
void PoseFlare(ScnFile& theScene, ScnObject& theObject);
// The rays show as bright as their intensity.
void PoseRays(ScnFile& theScene, ScnObject& theObject);
// Without a box on "Moonstone" the light stands above "Basement" and grows as "Wall" and the
// basement leave their places (a scene without "Wall" counts it as unmoved); with one it pulses
// on the moon stone. Nothing without "Moonstone" or "Basement".
void PoseMoonstoneLight(ScnFile& theScene, ScnObject& theObject);

} // namespace SceneEffects
} // namespace Fenwix

#endif
