/*
 * Registers the captions and chapter texts, then draws two cut-scene pictures and two ornaments in
 * memory and writes them under the data root. The texts go first and a failure returns at once, so
 * no picture is written when a text is refused. The edges of the colour blocks are fixed here but
 * described in the header, so the two must change together.
 */
#include "CutsceneData.h"

#include "Label.h"
#include "PictureWriter.h"
#include "Shapes.h"

#include <string>
#include <vector>

namespace Fenwix
{
namespace DataGen
{

namespace
{

const Rgb LABEL{240, 235, 220};

Raster DrawWidePicture()
{
	const int WIDTH = 1300;
	const int HEIGHT = 600;
	const int LEFT_END = 276;
	const int RIGHT_START = 1024;
	const int SKY_END = 104;
	const int WATER_START = 496;
	// The later fills leave columns 276 to 1023 of rows 104 to 495 in this first colour, a block
	// 748 by 392.
	Raster aPicture(WIDTH, HEIGHT, CUT_MIDDLE, 255);
	aPicture.FillColor(LEFT_END, 0, RIGHT_START - LEFT_END, SKY_END, CUT_SKY);
	aPicture.FillColor(LEFT_END, WATER_START, RIGHT_START - LEFT_END, HEIGHT - WATER_START, CUT_WATER);
	aPicture.FillColor(0, 0, LEFT_END, HEIGHT, CUT_LEFT);
	aPicture.FillColor(RIGHT_START, 0, WIDTH - RIGHT_START, HEIGHT, CUT_RIGHT);
	// The box covers columns 420 to 879 and rows 340 to 419, inside the middle block, so the other
	// four blocks stay one flat colour.
	DrawLabel(aPicture, "cut-scene 01", Box{420, 340, 460, 80}, LABEL, 48);
	return aPicture;
}

Raster DrawSmallPicture()
{
	Raster aPicture(800, 400, CUT_SMALL, 255);
	DrawLabel(aPicture, "cut-scene 02", Box{170, 240, 460, 80}, LABEL, 48);
	return aPicture;
}

// A band across the middle and a diamond at the centre, over transparency; the band follows the
// 8-pixel grid so that its opacity is exact.
Raster DrawOrnament(int theHeight, Rgb theColor)
{
	const int WIDTH = 512;
	const int BAND = 16;
	Raster anOrnament(WIDTH, theHeight, theColor, 0);
	// Integer division rounds the top down to a whole block: with blocks of 8, height 64 gives 32
	// - 8 = 24 and height 96 gives 48 - 8 = 40.
	const int aTop = (theHeight / 2 - BAND / 2) / ALPHA_BLOCK * ALPHA_BLOCK;
	anOrnament.FillAlpha(16, aTop, WIDTH - 32, BAND, 255);
	const double aMiddle = aTop + BAND / 2.0;
	anOrnament.FillPolygonAlpha({{WIDTH / 2.0, aMiddle - 24}, {WIDTH / 2.0 + 40, aMiddle}, {WIDTH / 2.0, aMiddle + 24},
								 {WIDTH / 2.0 - 40, aMiddle}});
	return anOrnament;
}

} // namespace

bool AddCutsceneData(DataSet& theDataSet)
{
	const std::string aRoot = theDataSet.Root();
	const std::vector<std::pair<const char*, const char*>> CAPTIONS = {
		{CUTSCENE_WIDE, "Fog lies over the harbour at dusk."},
		{"intro02", "A letter waits on the inspector's desk."},
	};
	// Chapter titles share these with other screens; whichever part comes first writes them.
	const std::vector<std::pair<const char*, const char*>> SHARED = {
		{"Chapter", "Chapter"},
		{"Day", "Day"},
		{"location_1", "The harbour"},
		{"location_2", "Hobwick police station"},
		{"location_3", "The old mill"},
	};
	for (const auto& aText : CAPTIONS)
	{
		if (!theDataSet.Strings().AddString(aText.first, aText.second))
			return false;
	}
	for (const auto& aText : SHARED)
	{
		if (!theDataSet.Strings().AddStringIfMissing(aText.first, aText.second))
			return false;
	}
	// The points passed with the ornaments are their diamonds' centres, 24 + 8 = 32 and 40 + 8 =
	// 48 rows down, so they must move with the band.
	return WritePicture(aRoot, std::string("Data/cutscene/") + CUTSCENE_WIDE, DrawWidePicture(), false) &&
		   WritePicture(aRoot, std::string("Data/cutscene/") + CUTSCENE_SMALL, DrawSmallPicture(), false) &&
		   WritePicture(aRoot, "Data/images/gui/vignette", DrawOrnament(64, VIGNETTE_TOP), true, {{256, 32}}) &&
		   WritePicture(aRoot, "Data/images/gui/vignetteb", DrawOrnament(96, VIGNETTE_BOTTOM), true, {{256, 48}});
}

} // namespace DataGen
} // namespace Fenwix
