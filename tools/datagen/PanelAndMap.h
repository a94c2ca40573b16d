#ifndef DATAGEN_PANELANDMAP_H
#define DATAGEN_PANELANDMAP_H

#include "DataSet.h"
#include "SceneSpec.h"

namespace Fenwix
{
namespace DataGen
{

// The investigation screen's side panel and its scene list:
//   "Menu": the panel, drawn from x 845 with its background as wide as the panel (PanelArt.h: no
//   name on it, the clock's dial); its 17 button objects, each state variant on its plain object's
//   spot and later in the object list; the clock hands turning about the clock's centre; and the
//   relaxed mode's logo "logo_panel_small".
//   "map": one object per scene the story can hold, named after it; never drawn.
[[nodiscard]] bool AddPanelAndMap(DataSet& theDataSet);

[[nodiscard]] bool PanelSceneSpec(SceneSpec& theScene);
[[nodiscard]] bool MapSceneSpec(SceneSpec& theScene);

// The panel's fixed points on the screen: the clock's centre, the hint button, the journal button
// (30 pixels further left when the episode has one scene), the destination and menu buttons.
const int PANEL_LEFT = 845;
const int CLOCK_X = 940;
const int CLOCK_Y = 94;
const int HINT_X = 911;
const int HINT_Y = 525;
const int JOURNAL_X = 971;
const int JOURNAL_Y = 630;
const int DESTINATION_X = 911;
const int DESTINATION_Y = 630;
const int MENU_X = 941;
const int MENU_Y = 725;

} // namespace DataGen
} // namespace Fenwix

#endif
