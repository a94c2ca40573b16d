#ifndef TESTS_SUPPORT_SAMPLEDATA_H
#define TESTS_SUPPORT_SAMPLEDATA_H

#include <string>

namespace Fenwix
{

// The placeholder data set that the build generates (target sample_data_set, program sample_data) for the program and tests.
inline std::string SampleDataFolder()
{
	return std::string(FENWIX_TEST_BINARY_DIR) + "/data";
}

} // namespace Fenwix

#endif
