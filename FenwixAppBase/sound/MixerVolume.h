#ifndef FENWIX_SOUND_MIXERVOLUME_H
#define FENWIX_SOUND_MIXERVOLUME_H

namespace Fenwix
{

// Truncates a 0 to 128 mixer volume toward zero. SDL_mixer limits volumes above 128 to 128 and
// treats every negative volume as a query, so clamping to those bounds first changes no result and
// keeps the float-to-int conversion defined for any input.
inline int ClampedMixerVolume(float theVolume)
{
	if (!(theVolume > -1.0f))
		return theVolume < 0.0f ? -1 : 0;
	if (theVolume >= 128.0f)
		return 128;
	return (int)theVolume;
}

} // namespace Fenwix

#endif
