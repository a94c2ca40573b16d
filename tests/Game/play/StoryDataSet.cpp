/*
 * Generates the data in a static's initializer, so a failed write is not retried: later calls
 * return the same empty path.
 */
#include "StoryDataSet.h"

#include "support/TempFolder.h"

#include "SampleData.h"

namespace Fenwix
{
namespace Test
{

const std::string& StoryDataFolder()
{
	// Declared before gPath, whose initializer writes into it.
	static TempFolder gFolder;
	static const std::string gPath = [] {
		DataGen::DataSetOptions_t anOptions;
		anOptions.mFillersEqualFirstFill = true;
		anOptions.mEmptyMessageTexts = true;
		return DataGen::WriteSampleData(gFolder.Path(), anOptions) ? gFolder.Path() : std::string();
	}();
	return gPath;
}

} // namespace Test
} // namespace Fenwix
