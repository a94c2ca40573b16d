#ifndef DATAGEN_DIALOGDATA_H
#define DATAGEN_DIALOGDATA_H

#include "DataSet.h"
#include "SceneSpec.h"

namespace Fenwix
{
namespace DataGen
{

// The dialogs are drawn as the menu's own dialog is: dark wooden panels framed in brass, buttons
// without labels (the game writes them), a light box under each check mark (a cross of blocks).
//
// The scene "Profile", drawn 122 pixels to the right over the main menu: PROFILE_BG in the middle
// of the screen with a sunken list where the rows are, the buttons NEW_, DELETE_, ACCEPT_ and
// CANCEL_ in a line below the rows, the arrows Arrow_UP_ and Arrow_DOWN_ right of them (the
// "_Unpressed" and "_MouseOn" names with two underscores, "_Pressed" with one); no object inside
// the rows' hit region (screen x 323-621, y 238-398). Every button's three objects lie on one
// another.
SceneSpec ProfileSceneSpec();
// The scene "GameMode", drawn where it stands (in play): OPTIONS_BG in the middle of the screen,
// the buttons "OK_... copy" and CREDITS_ below, the marks CHECK_1 and CHECK_3 each over its box.
SceneSpec GameModeSceneSpec();
// The scene "Options": as "GameMode", and the slider knobs CHECKER_1 (music) and CHECKER_2
// (sound) where a volume of 0.85 puts them, on grooves drawn in the background. The background is
// centred over the track, so it stands left of the middle in play and about the middle over the
// main menu (122 pixels to the right); the object manifest lists it over the menu.
SceneSpec OptionsSceneSpec();

// The three scenes and the texts of the profile, game-mode and options dialogs.
[[nodiscard]] bool AddDialogData(DataSet& theDataSet);

} // namespace DataGen
} // namespace Fenwix

#endif
