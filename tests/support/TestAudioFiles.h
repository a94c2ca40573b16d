#ifndef TESTS_SUPPORT_TESTAUDIOFILES_H
#define TESTS_SUPPORT_TESTAUDIOFILES_H

#include "core/Common.h"

namespace Fenwix
{
namespace Test
{

// Writes a 16-bit mono PCM WAV file holding a sine tone; false when the file cannot be written.
bool WriteToneWav(const FenwixString& thePath, int theMilliseconds, int theFrequency = 440,
				  int theSampleRate = 22050);
// Encodes a tone as Ogg Vorbis with the oggenc tool; false when the tool is missing or fails.
bool WriteToneOgg(const FenwixString& thePath, int theMilliseconds, int theFrequency = 440);

} // namespace Test
} // namespace Fenwix

#endif
