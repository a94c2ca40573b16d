#ifndef DATAGEN_CUTSCENEDATA_H
#define DATAGEN_CUTSCENEDATA_H

#include "DataSet.h"
#include "Raster.h"

namespace Fenwix
{
namespace DataGen
{

// The cut-scene player's test pictures under "Data/cutscene/", named so that no script frame shows
// them: "wide", 1300 by 600, captioned under its own id, and "small", 800 by 400, captioned under
// "introsmall". The wide picture is blocks of colour that show where
// it lies: its first 276 columns CUT_LEFT and its columns from 1024 on CUT_RIGHT; between them rows
// above 104 CUT_SKY, rows from 496 on CUT_WATER and the rest CUT_MIDDLE. The small one is CUT_SMALL.
const char* const CUTSCENE_WIDE = "wide";
const char* const CUTSCENE_SMALL = "small";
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

// The pictures, the ornaments and the pictures' captions. The chapter titles' words are the
// story's texts.
[[nodiscard]] bool AddCutsceneData(DataSet& theDataSet);

} // namespace DataGen
} // namespace Fenwix

#endif
