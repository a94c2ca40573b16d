#ifndef DATAGEN_OGGWRITER_H
#define DATAGEN_OGGWRITER_H

#include <cstdint>
#include <string>
#include <vector>

namespace Fenwix
{
namespace DataGen
{

// A mono Ogg Vorbis file at a low variable bit rate. The stream's serial number is fixed, so the
// same samples always give the same bytes.
[[nodiscard]] bool WriteOgg(const std::string& thePath, const std::vector<int16_t>& theSamples, int theSampleRate);

} // namespace DataGen
} // namespace Fenwix

#endif
