#ifndef TESTS_SUPPORT_DATAFOLDERS_H
#define TESTS_SUPPORT_DATAFOLDERS_H

// The data sets the build writes for the program and the tests (tools/datagen's targets
// sample_data_set and sample_data_variants, program sample_data), once per build.

#include <string>

namespace Fenwix
{

// The placeholder data set the game runs on.
inline std::string SampleDataFolder()
{
	return std::string(FENWIX_TEST_BINARY_DIR) + "/data";
}

namespace Test
{

// The sample set with the texts play shows in message boxes empty, so that its boxes close by
// themselves ("sample_data --empty-message-texts").
inline std::string QuietDataFolder()
{
	return std::string(FENWIX_TEST_BINARY_DIR) + "/data-quiet";
}

// The sample set with fixed fillers: each story scene has as many fillers as its first fill
// takes, so that the fill lists them all and no item is left to chance
// ("sample_data --fillers-equal-first-fill").
inline std::string FillersDataFolder()
{
	return std::string(FENWIX_TEST_BINARY_DIR) + "/data-fillers";
}

// Both: the set story tests play on.
inline std::string StoryDataFolder()
{
	return std::string(FENWIX_TEST_BINARY_DIR) + "/data-story";
}

} // namespace Test
} // namespace Fenwix

#endif
