#ifndef FENWIX_SOUND_SDLMIXERSOUNDINSTANCE_H
#define FENWIX_SOUND_SDLMIXERSOUNDINSTANCE_H

#include "sound/SoundInstance.h"

struct Mix_Chunk;

namespace Fenwix
{

class SDLMixerSoundManager;

// A sound instance playing one SDL_mixer chunk on one SDL_mixer channel.
class SDLMixerSoundInstance : public SoundInstance
{
public:
	SDLMixerSoundManager* mSDLMixerSoundManagerP;
	Mix_Chunk* mSample;
	int mChannel;
	bool mAutoRelease;
	bool mReleased;
	float mBasePan;
	float mBaseVolume;
	float mBasePitch;
	float mPan;
	float mVolume;
	float mPitch;
	bool mHasPlayed;

public:
	SDLMixerSoundInstance(SDLMixerSoundManager* theManager, int theChannel, Mix_Chunk* theSample);
	~SDLMixerSoundInstance() override;

	void Release() override;
	void SetBaseVolume(double theBaseVolume) override;
	void SetBasePan(int theBasePan) override;
	void AdjustPitch(double theNumSteps) override;
	void SetVolume(double theVolume) override;
	void SetPan(int thePosition) override;
	bool Play(bool looping, bool autoRelease) override;
	void Stop() override;
	bool IsPlaying() override;
	bool IsReleased() override;
	double GetVolume() override;

	virtual void AdjustBasePitch(float thePitch);

	void RehupVolume();
	void RehupPan();
	void RehupPitch();

	// The chunk volume (0 to 128 before SDL_mixer's own limit) that RehupVolume applies.
	int ComputeChunkVolume() const;
	// The left and right panning levels that RehupPan applies.
	static void ComputePanning(float thePan, int& theLeft, int& theRight);
};

} // namespace Fenwix

#endif
