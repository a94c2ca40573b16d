#ifndef GAME_SCENES_SCNEFFECTSINSECTS_H
#define GAME_SCENES_SCNEFFECTSINSECTS_H

// Insects: swarms of flies and single butterflies (records Fly_s in ScnFile::mFly) that fly from
// one random point to the next around their object. ScnFile::UpdateInsects moves them; the swarm
// is made on its object's first draw.

namespace Fenwix
{

class Graphics;
class ScnFile;
class ScnObject;

namespace SceneEffects
{

// Draws the object once per insect of its swarm, at the insect; a butterfly turned to its heading,
// its wings flapping between the pictures whose type names end in 1 and 2 (it keeps its picture
// when the second is missing). The object is hidden from the normal draw and keeps its place.
void DrawSwarm(ScnFile& theScene, Graphics* g, ScnObject& theObject);

} // namespace SceneEffects
} // namespace Fenwix

#endif
