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

// The clock's dial, as large as the circle a click pauses the game in, and the window in its middle
// where the game writes the time or "Paused": the hands turn outside it, so they never cross the text.
const int CLOCK_DIAL_RADIUS = 60;
const int CLOCK_WINDOW_RADIUS = 42;

// A clock hand's picture, theLength from the clock's centre to its tip and theBase pixels wide where
// it leaves the window, tapering to its tip; centred on the clock's centre, which the game turns it
// about, and clear but for the hand. Its width is no multiple of 8, so that the atlas keeps a clear
// gutter beside it: turning a picture, the OpenGL renderer samples the texels just past its edges.
const int HAND_WIDTH = 14;
Raster HandPicture(int theLength, double theBase);

// The panel's background, as wide as the panel: dark leather with a brass edge towards the scene,
// and the clock's dial about theClockX, theClockY (panel pixels), under the hands and the time.
void DrawPanelBackground(Raster& theBackground, int theClockX, int theClockY);

// The picture of the panel button or filling theType ("Journal", "Hint_highlight_interior" ...),
// theWidth by theHeight, opaque; false for a name the panel has no such picture for.
bool PanelPicture(const std::string& theType, int theWidth, int theHeight, Raster& thePicture);

} // namespace DataGen
} // namespace Fenwix

#endif
