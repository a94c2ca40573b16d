#ifndef DATAGEN_PANELART_H
#define DATAGEN_PANELART_H

#include "Raster.h"

#include <string>

namespace Fenwix
{
namespace DataGen
{

// The side panel's pictures. None carries a name: the game writes the clock, the header, the item
// list and the menu button's label over the panel, and the buttons show what they do.

// The panel's background, as wide as the panel: dark leather with a brass edge towards the scene,
// and the clock's dial about theClockX, theClockY (panel pixels), under the hands and the time.
void DrawPanelBackground(Raster& theBackground, int theClockX, int theClockY);

// The picture of the panel object theType ("Journal", "Hint_highlight_interior", "Minute" ...),
// theWidth by theHeight; false for a name the panel has no picture for. Opaque, but for a hand's
// lower half.
bool PanelPicture(const std::string& theType, int theWidth, int theHeight, Raster& thePicture);

} // namespace DataGen
} // namespace Fenwix

#endif
