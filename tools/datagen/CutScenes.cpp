/*
 * Collects the names of the pictures that the story's frame steps show, then draws one picture per
 * name and writes it at full size and again scaled down. A picture's place in the name list picks
 * its hue, so reordering the script's frames can recolour the pictures. The first failed write
 * stops the loop and leaves the files already written.
 */
#include "CutScenes.h"

#include "Label.h"
#include "PictureWriter.h"
#include "StoryWalk.h"

#include <algorithm>

namespace Fenwix
{
namespace DataGen
{

namespace
{
const int GRID = 64;

// A dusky gradient of the picture's own hue, a grid that shows the pan, and the name large.
Raster DrawCutScene(const std::string& theName, size_t theIndex)
{
	const Rgb HUES[] = {{120, 70, 50}, {50, 90, 120}, {90, 110, 60}, {110, 60, 110}, {130, 110, 50}};
	// The hues repeat after five pictures: index 7 takes hue 7 % 5 = 2.
	Rgb aTop = HUES[theIndex % (sizeof(HUES) / sizeof(HUES[0]))];
	Raster aPicture(CUT_SCENE_WIDTH, CUT_SCENE_HEIGHT, aTop, 255);
	// Without the cast, y / CUT_SCENE_HEIGHT would be an integer division giving 0 for every row,
	// and the gradient would vanish.
	for (int y = 0; y < CUT_SCENE_HEIGHT; ++y)
		aPicture.FillColor(0, y, CUT_SCENE_WIDTH, 1,
		                   Mix(aTop, Rgb{15, 12, 20}, static_cast<double>(y) / CUT_SCENE_HEIGHT));
	const Rgb aLine = Mix(aTop, Rgb{255, 255, 255}, 0.35);
	for (int x = 0; x < CUT_SCENE_WIDTH; x += GRID)
		aPicture.FillColor(x, 0, 2, CUT_SCENE_HEIGHT, aLine);
	for (int y = 0; y < CUT_SCENE_HEIGHT; y += GRID)
		aPicture.FillColor(0, y, CUT_SCENE_WIDTH, 2, aLine);
	DrawLabel(aPicture, theName, Box{CUT_SCENE_WIDTH / 4, CUT_SCENE_HEIGHT / 4, CUT_SCENE_WIDTH / 2, CUT_SCENE_HEIGHT / 2},
	          Rgb{240, 230, 200}, CUT_SCENE_HEIGHT / 3);
	return aPicture;
}

} // namespace

std::vector<std::string> CutScenePictureNames()
{
	std::vector<std::string> aNames;
	WalkStory([&](const StoryWalkStep_s& theStep) {
		const std::string& aName = theStep.mStep->mName;
		// The linear search drops repeated names yet keeps first-seen order, which a sorted set
		// would lose.
		if (theStep.mStep->mKind == STORY_FRAME && std::find(aNames.begin(), aNames.end(), aName) == aNames.end())
			aNames.push_back(aName);
	});
	return aNames;
}

bool AddCutScenes(DataSet& theDataSet)
{
	std::vector<std::string> aNames = CutScenePictureNames();
	for (size_t i = 0; i < aNames.size(); ++i)
	{
		Raster aPicture = DrawCutScene(aNames[i], i);
		if (!WritePicture(theDataSet.Root(), "Data/cutscene/" + aNames[i], aPicture, false) ||
		    !WritePicture(theDataSet.Root(), "Data/Pics/" + aNames[i], ScaleDown(aPicture, CUT_SCENE_WIDTH / CUT_SCENE_SMALL_FACTOR, CUT_SCENE_HEIGHT / CUT_SCENE_SMALL_FACTOR), false))
			return false;
	}
	return true;
}

} // namespace DataGen
} // namespace Fenwix
