#ifndef TESTS_GAME_PLAY_STORYDATASET_H
#define TESTS_GAME_PLAY_STORYDATASET_H

// The data set that story tests play on: the sample set written with fixed fillers (every first
// fill takes every filler) and empty message texts (the boxes play opens anyway close by
// themselves, and those opened only for a text do not open).

#include <string>

namespace Fenwix
{
namespace Test
{

// Its folder, written at the first call of the test program and removed at its end; empty when it
// could not be written.
const std::string& StoryDataFolder();

} // namespace Test
} // namespace Fenwix

#endif
