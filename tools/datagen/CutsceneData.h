#ifndef DATAGEN_CUTSCENEDATA_H
#define DATAGEN_CUTSCENEDATA_H

#include "DataSet.h"
#include "Raster.h"

namespace Fenwix
{
namespace DataGen
{

// The cut-scene's pictures under "Data/cutscene/": "01", 1300 by 600, captioned under its own id,
// and "02", 800 by 400, captioned under "intro02". Picture 01 is blocks of colour that show where
// it lies: its first 276 columns CUT_LEFT and its columns from 1024 on CUT_RIGHT; between them rows
// above 104 CUT_SKY, rows from 496 on CUT_WATER and the rest CUT_MIDDLE. Picture 02 is CUT_SMALL.
const char* const CUTSCENE_WIDE = "01";
const char* const CUTSCENE_SMALL = "02";
const Rgb CUT_LEFT{150, 60, 40};
const Rgb CUT_RIGHT{40, 70, 150};
const Rgb CUT_SKY{235, 180, 90};
const Rgb CUT_MIDDLE{80, 130, 100};
const Rgb CUT_WATER{20, 40, 60};
const Rgb CUT_SMALL{160, 120, 190};
// The ornaments of the bars, "Data/images/gui/vignette" (512 by 64) and "vignetteb" (512 by 96):
// each a band of its colour across the middle, with a diamond at the centre.
const Rgb VIGNETTE_TOP{230, 190, 100};
const Rgb VIGNETTE_BOTTOM{200, 160, 80};

// The pictures, the ornaments, their captions and the texts of chapter titles ("Chapter", "Day",
// "location_1" to "location_3").
[[nodiscard]] bool AddCutsceneData(DataSet& theDataSet);

} // namespace DataGen
} // namespace Fenwix

#endif
