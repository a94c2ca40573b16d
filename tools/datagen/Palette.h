#ifndef DATAGEN_PALETTE_H
#define DATAGEN_PALETTE_H

#include "Raster.h"

namespace Fenwix
{
namespace DataGen
{

// Colours several pictures share. Menus, dialogs and scenes write in a cool ink on parchment; the
// panel and the shell's pictures in a warmer ink on a paler parchment.
inline constexpr Rgb INK{25, 20, 30};
inline constexpr Rgb WARM_INK{30, 24, 20};
inline constexpr Rgb PARCHMENT{236, 222, 190};
inline constexpr Rgb PALE_PARCHMENT{236, 226, 200};
inline constexpr Rgb BRASS{196, 160, 84};
inline constexpr Rgb DARK_WOOD{64, 46, 36};

} // namespace DataGen
} // namespace Fenwix

#endif
