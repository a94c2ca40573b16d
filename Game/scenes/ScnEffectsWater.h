#ifndef GAME_SCENES_SCNEFFECTSWATER_H
#define GAME_SCENES_SCNEFFECTSWATER_H

// Water: wavy water and fog over water drawn in horizontal bands, drifting fog, and fish swimming to
// and fro (a gold fish with its mirrored picture for the way back). All of it follows the scene's
// clock; nothing is kept between frames.

namespace Fenwix
{

class Graphics;
class ScnFile;
class ScnObject;

namespace SceneEffects
{

// With bDrawEffects the object is drawn band by band (a twentieth of its height, at least 2 rows),
// each band taking a picture row shifted by a sine that grows towards the bottom; fog over water
// also drifts right at 10 pixels per second in two copies. Hidden from the normal draw either way.
void DrawWaves(ScnFile& theScene, Graphics* g, ScnObject& theObject);
// The fog drifts right at 10 pixels per second in two seamless copies: the first is drawn here, the
// scene draws the second. A sector of no width does not drift.
void DrawFog(ScnFile& theScene, Graphics* g, ScnObject& theObject);
// Swims 150 pixels either way of home, fading out as it leaves home, turned while it swims right.
void SwimFish(ScnFile& theScene, ScnObject& theObject);
// Swims 45 pixels either way of home; on the way right "GOLD_FISH_MIRROR", when there is one,
// swims in its place.
void SwimGoldFish(ScnFile& theScene, ScnObject& theObject);

} // namespace SceneEffects
} // namespace Fenwix

#endif
