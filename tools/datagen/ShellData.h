#ifndef DATAGEN_SHELLDATA_H
#define DATAGEN_SHELLDATA_H

#include "DataSet.h"
#include "FontBuilder.h"

namespace Fenwix
{
namespace DataGen
{

// Resource groups the game loads by name.
const char* const GROUP_INIT = "Init";
const char* const GROUP_TITLE_SCREEN = "TitleScreen";
const char* const GROUP_MAIN = "CORVANE";

// The font of the main menu's items, FONT_CORVANE.
const FontRecipe& MenuItemFont();

// Everything the game shell needs to start and show its title, message box and tooltip: the 32
// named resources in their three groups, the splash pictures, the music tracks and the shell's texts.
[[nodiscard]] bool AddShellData(DataSet& theDataSet);

} // namespace DataGen
} // namespace Fenwix

#endif
