#ifndef FENWIX_SOUND_SDLMIXERSOUNDMANAGER_H
#define FENWIX_SOUND_SDLMIXERSOUNDMANAGER_H

#include "sound/SoundManager.h"

#include <cstdint>
#include <mutex>

struct Mix_Chunk;

namespace Fenwix
{

class SDLMixerSoundInstance;

// The sound manager over SDL_mixer: 256 sample slots and 32 mixing channels.
class SDLMixerSoundManager : public SoundManager
{
public:
	enum
	{
		MAX_SOURCE_SOUNDS = 256,
		MAX_CHANNELS = 32
	};

	Mix_Chunk* mSourceSounds[MAX_SOURCE_SOUNDS];
	float mBaseVolumes[MAX_SOURCE_SOUNDS];
	int mBasePans[MAX_SOURCE_SOUNDS];
	float mBasePitches[MAX_SOURCE_SOUNDS];
	SDLMixerSoundInstance* mPlayingSounds[MAX_CHANNELS];
	float mMasterVolume;
	unsigned int mLastReleaseTick;

	// The resource manager loads sounds on the loading thread while the main thread plays them.
	std::recursive_mutex mTablesLock;
	// Whether this manager's own Mix_OpenAudio succeeded, so that it closes only that opening.
	bool mOpenedAudio;

public:
	SDLMixerSoundManager();
	~SDLMixerSoundManager() override;

	bool Initialized() override;
	bool LoadSound(unsigned int theSfxID, const FenwixString& theFilename) override;
	int LoadSound(const FenwixString& theFilename) override;
	void ReleaseSound(unsigned int theSfxID) override;
	void SetVolume(double theVolume) override;
	bool SetBaseVolume(unsigned int theSfxID, double theBaseVolume) override;
	bool SetBasePan(unsigned int theSfxID, int theBasePan) override;
	SoundInstance* GetSoundInstance(unsigned int theSfxID) override;
	void ReleaseSounds() override;
	void ReleaseChannels() override;
	double GetMasterVolume() override;
	void SetMasterVolume(double theVolume) override;
	void Flush() override;
	void SetCooperativeWindow(void* theHWnd, bool isWindowed) override;
	void StopAllSounds() override;
	int GetFreeSoundId() override;
	int GetNumSounds() override;

	virtual bool SetBasePitch(unsigned int theSfxID, float theBasePitch);

	int FindFreeChannel();
	void ReleaseFreeChannels();

private:
	static Mix_Chunk* LoadChunk(const FenwixString& theFilename);
};

} // namespace Fenwix

#endif
