#ifndef DATAGEN_WAVWRITER_H
#define DATAGEN_WAVWRITER_H

#include <cstdint>
#include <string>
#include <vector>

namespace Fenwix
{
namespace DataGen
{

// A mono 16-bit PCM RIFF WAVE file, the plainest form every mixer loads.
[[nodiscard]] bool WriteWav(const std::string& thePath, const std::vector<int16_t>& theSamples, int theSampleRate);

} // namespace DataGen
} // namespace Fenwix

#endif
