#include "SampleData.h"

#include "CutsceneData.h"
#include "DataSet.h"
#include "DrawingScenes.h"
#include "MiniGameData.h"
#include "ShellData.h"
#include "TestScene.h"

namespace Fenwix
{
namespace DataGen
{

bool WriteSampleData(const std::string& theRoot)
{
	DataSet aDataSet(theRoot);
	return aDataSet.Start() && AddShellData(aDataSet) && AddTestScene(aDataSet) && AddMiniGameData(aDataSet) &&
	       AddDrawingScenes(aDataSet) && AddCutsceneData(aDataSet) && aDataSet.Finish();
}

} // namespace DataGen
} // namespace Fenwix
