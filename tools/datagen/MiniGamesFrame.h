#ifndef DATAGEN_MINIGAMESFRAME_H
#define DATAGEN_MINIGAMESFRAME_H

#include "DataSet.h"

namespace Fenwix
{
namespace DataGen
{

// The texts every scene game's side panel and diary page use: the panel's skip, reset and solve
// later entries and their questions, and the captions of clue messages.
[[nodiscard]] bool AddMiniGameFrameTexts(DataSet& theDataSet);

// Scene "Hanoi_Towers": the three columns "Column_1" to "Column_3" (24 by 208, centred at x 250,
// 500 and 750, y 430, first in the object list), the disks at rest "Disk_1_put" to "Disk_5_put"
// and in hand "Disk_1" to "Disk_5" (200, 168, 136, 104 and 72 wide, 24 high), all five on the
// first column as the game starts; one sound. Texts: "hanoi_towers" and the activation of the
// game by Boy_Room's items.
[[nodiscard]] bool AddHanoiTowers(DataSet& theDataSet);

} // namespace DataGen
} // namespace Fenwix

#endif
