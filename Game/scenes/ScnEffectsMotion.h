#ifndef GAME_SCENES_SCNEFFECTSMOTION_H
#define GAME_SCENES_SCNEFFECTSMOTION_H

// Motion: the screen shake (its clock is ScnFile::UpdateQuake, its offsets move every drawing and
// are taken off hit tests) and objects that bob, sway or drift with the scene's clock.

namespace Fenwix
{

class ScnFile;
class ScnObject;

namespace SceneEffects
{

// With OpenGL a lily bobs, tilts and breathes; without it, it lies still, unscaled and unrotated.
void PoseLily(ScnFile& theScene, ScnObject& theObject);
// With OpenGL a hovering creature circles its home, slightly enlarged; without it, it keeps still.
void PoseCreature(ScnFile& theScene, ScnObject& theObject);
// A balloon drifts right from x = 825 to 1045 at 5 pixels per second, then starts again at a new
// height between 50 and 299.
void PoseBalloon(ScnFile& theScene, ScnObject& theObject);
// A palm sways on a small circle about its home.
void PosePalm(ScnFile& theScene, ScnObject& theObject);

} // namespace SceneEffects
} // namespace Fenwix

#endif
