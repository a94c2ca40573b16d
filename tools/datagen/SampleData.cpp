#include "SampleData.h"

#include "DataSet.h"
#include "MenuData.h"
#include "ShellData.h"
#include "TestScene.h"

namespace Fenwix
{
namespace DataGen
{

bool WriteSampleData(const std::string& theRoot)
{
	DataSet aDataSet(theRoot);
	return aDataSet.Start() && AddShellData(aDataSet) && AddTestScene(aDataSet) && AddMenuData(aDataSet) &&
	       aDataSet.Finish();
}

} // namespace DataGen
} // namespace Fenwix
