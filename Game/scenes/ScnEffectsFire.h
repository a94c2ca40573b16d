#ifndef GAME_SCENES_SCNEFFECTSFIRE_H
#define GAME_SCENES_SCNEFFECTSFIRE_H

// Fire: the fireplace's glow (its update is ScnFile::UpdateFireplace) and the flames of the strip
// IMAGE_FLAME, 33 frames of 60 by 120 pixels side by side, played from its right end to its left.
// Flames are drawn with the context's colourising off, so they show at full strength.

namespace Fenwix
{

class Graphics;
class ScnFile;
class ScnObject;

namespace SceneEffects
{

// The fireplace takes the glow as its opacity and, with bEffectFireplaceDoFire, lights the fixed
// flame; from then on objects with a "_Fireplace" overlay glow with it.
void DrawFireplace(ScnFile& theScene, Graphics* g, ScnObject& theObject);
// The flame at the left edge of the scene: the right half of each strip frame.
void DrawFixedFlame(ScnFile& theScene, Graphics* g);
// A flame over the object's sector instead of the object; the object's index puts flames of one
// scene out of step.
void DrawObjectFlame(ScnFile& theScene, Graphics* g, ScnObject& theObject);

} // namespace SceneEffects
} // namespace Fenwix

#endif
