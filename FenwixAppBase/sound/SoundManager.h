/*
 * Abstract interface through which callers load samples into slots by number, set each slot's base
 * volume and pan, and obtain instances to play them.
 */
#ifndef FENWIX_SOUND_SOUNDMANAGER_H
#define FENWIX_SOUND_SOUNDMANAGER_H

#include "core/Common.h"

namespace Fenwix
{

class SoundInstance;

// Numbered slots of loaded sound samples, played through sound instances.
class SoundManager
{
public:
	virtual ~SoundManager() {}

	virtual bool Initialized() = 0;
	virtual bool LoadSound(unsigned int theSfxID, const FenwixString& theFilename) = 0;
	// Picks a free slot itself and returns its number; the SDL_mixer manager returns -1 if none is
	// free or loading fails.
	virtual int LoadSound(const FenwixString& theFilename) = 0;
	virtual void ReleaseSound(unsigned int theSfxID) = 0;
	virtual void SetVolume(double theVolume) = 0;
	virtual bool SetBaseVolume(unsigned int theSfxID, double theBaseVolume) = 0;
	virtual bool SetBasePan(unsigned int theSfxID, int theBasePan) = 0;
	// May return null, for example when no channel is free in the SDL_mixer manager.
	virtual SoundInstance* GetSoundInstance(unsigned int theSfxID) = 0;
	virtual void ReleaseSounds() = 0;
	virtual void ReleaseChannels() = 0;
	virtual double GetMasterVolume() = 0;
	virtual void SetMasterVolume(double theVolume) = 0;
	virtual void Flush() = 0;
	virtual void SetCooperativeWindow(void* theHWnd, bool isWindowed) = 0;
	virtual void StopAllSounds() = 0;
	virtual int GetFreeSoundId() = 0;
	virtual int GetNumSounds() = 0;
};

} // namespace Fenwix

#endif
