#ifndef DATAGEN_MENUDATA_H
#define DATAGEN_MENUDATA_H

#include "DataSet.h"

namespace Fenwix
{
namespace DataGen
{

// The main menu's data:
//   - the scene "MainMenu": a study drawn as its background (panelled wall, cork boards at the
//     sides, candles under the candle flames, the fireplace in the middle, a dark band behind the
//     menu line); six case files
//     (case_1 to case_6) in two columns on the cork boards, each over its half-transparent
//     case_k_shadow; the menu items' objects Play, Profiles, Options and Quit, each a warm light
//     centred on its word of the menu line as the game lays the line out from its font (a
//     decoration, never opaque: the menu lights it while the mouse is on the word); the
//     fireplace's glow (EFFECT_FIREPLACE, a decoration over the flames at 480-583, 460-603). Only
//     the lights lie on the menu line (baseline 740); the welcome lines about (524, 200-260) are
//     left clear.
//   - the scene "Logo", drawn 382 pixels to the right over the fireplace: one decoration.
//   - the scene "NewGame", drawn 122 pixels to the right: the dialog's dark panel NEW_GAME_BG in
//     the middle of the screen with a field for the name, and its button OK_Unpressed, OK_Pressed
//     and Ok_HIGLIGHT (no labels: the game writes them) at one place below the name.
//   - the scene "Diary": one type whose frame 0 is the bookmark tab and frame 1 the open book
//     (896 by 616); no objects.
// None but the menu has a background picture: the others are drawn over another screen. The
// object manifest places the objects of the logo and the dialog where the game draws them.
//   - the texts of the menu, its dialog and its messages, and the diary's clue heading and credits.
[[nodiscard]] bool AddMenuData(DataSet& theDataSet);

} // namespace DataGen
} // namespace Fenwix

#endif
