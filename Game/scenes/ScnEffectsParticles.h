#ifndef GAME_SCENES_SCNEFFECTSPARTICLES_H
#define GAME_SCENES_SCNEFFECTSPARTICLES_H

// Smoke and steam: the scene's two emitters (made by the naming rules at the first smoke and steam
// objects), run by ScnFile::UpdateSmoke and UpdateSteam and drawn with their objects as templates.
// Steam comes in puffs of 4 seconds every 15 to 25 seconds, each with a hiss.

namespace Fenwix
{

class Graphics;
class ScnFile;
class ScnObject;

namespace SceneEffects
{

// The object drawn at every smoke particle instead of at its own place.
void DrawSmoke(ScnFile& theScene, Graphics* g, ScnObject& theObject);
// The object drawn at every steam particle, growing and fading as it travels, kept inside the
// sector of "STATIC_STEAM" (inset by 2 pixels) when the scene has that object.
void DrawSteam(ScnFile& theScene, Graphics* g, ScnObject& theObject);

} // namespace SceneEffects
} // namespace Fenwix

#endif
