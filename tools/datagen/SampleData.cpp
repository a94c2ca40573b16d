#include "SampleData.h"

#include "CutScenes.h"
#include "CutsceneData.h"
#include "DataSet.h"
#include "DialogData.h"
#include "DrawingScenes.h"
#include "MenuData.h"
#include "MiniGameData.h"
#include "PanelAndMap.h"
#include "ShellData.h"
#include "StoryScenes.h"
#include "StoryStrings.h"
#include "TestScene.h"

namespace Fenwix
{
namespace DataGen
{

namespace
{
// Every part of the data set, in the order it is written: each screen's part adds its files,
// resources and texts here.
bool (*const DATA_PARTS[])(DataSet&) = {
	AddShellData,
	AddTestScene,
	AddMenuData,
	AddMiniGameData,
	AddDrawingScenes,
	AddCutsceneData,
	AddDialogData,
	AddStoryStrings,
	AddPanelAndMap,
	AddStoryScenes,
	AddCutScenes,
};
} // namespace

bool WriteSampleData(const std::string& theRoot, const DataSetOptions_t& theOptions)
{
	DataSet aDataSet(theRoot, theOptions);
	if (!aDataSet.Start())
		return false;
	for (bool (*anAddPart)(DataSet&) : DATA_PARTS)
	{
		if (!anAddPart(aDataSet))
			return false;
	}
	return aDataSet.Finish();
}

} // namespace DataGen
} // namespace Fenwix
