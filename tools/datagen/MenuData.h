#ifndef DATAGEN_MENUDATA_H
#define DATAGEN_MENUDATA_H

#include "DataSet.h"
#include "SceneSpec.h"

namespace Fenwix
{
namespace DataGen
{

// The scene "MainMenu": six case boards (case_1 to case_6) in two columns at the sides, each over
// its half-transparent case_k_shadow; the menu items' objects Play, Profiles, Options and Quit as
// plaques on the mantel, either side of the fireplace (EFFECT_FIREPLACE, a decoration over the
// flames at 480-583, 460-603); two candelabras under the candle flames. The menu line (baseline
// 740) and the welcome lines about (524, 200-260) are left clear.
SceneSpec MainMenuSceneSpec();
// The scene "Logo", drawn 382 pixels to the right over the fireplace: one decoration, no background.
SceneSpec LogoSceneSpec();
// The scene "NewGame", drawn 122 pixels to the right: the dialog's background NEW_GAME_BG in the
// middle of the screen and its button OK_Unpressed, OK_Pressed and Ok_HIGLIGHT at one place below
// the name; no background picture.
SceneSpec NewGameSceneSpec();
// The scene "Diary": one type whose frame 0 is the bookmark tab and frame 1 the open book
// (896 by 616); no objects, no background.
SceneSpec DiarySceneSpec();

// The four scenes and the texts of the main menu, its new-profile dialog and its messages, and
// the diary's clue heading and credits pages. The object manifest places the objects of the logo
// and the dialog where the game draws them, shifted right.
[[nodiscard]] bool AddMenuData(DataSet& theDataSet);

} // namespace DataGen
} // namespace Fenwix

#endif
