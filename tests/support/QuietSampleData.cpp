#include "support/QuietSampleData.h"

#include "support/TempFolder.h"

#include "DataSet.h"
// The generator's, not the support folder's header of the same name.
#include <SampleData.h>

#include <memory>

namespace Fenwix
{
namespace Test
{

std::string QuietSampleDataFolder()
{
	static std::unique_ptr<::TempFolder> gFolder;
	static bool gWritten = false;
	if (gFolder == nullptr)
	{
		gFolder.reset(new ::TempFolder());
		DataGen::DataSetOptions_t anOptions;
		anOptions.mEmptyMessageTexts = true;
		gWritten = DataGen::WriteSampleData(gFolder->Path(), anOptions);
	}
	return gWritten ? gFolder->Path() : std::string();
}

} // namespace Test
} // namespace Fenwix
