/*
 * Plays one chunk on one fixed mixer channel. The volume and pan setters store a value and then
 * push it to SDL_mixer through a Rehup method, which does nothing without a sample. Release ends
 * an instance by dropping its sample but leaves the object for the manager to delete, and
 * IsReleased does the same once an auto-release playback has finished.
 */
#include "sound/SDLMixerSoundInstance.h"

#include "sound/MixerVolume.h"
#include "sound/SDLMixerSoundManager.h"

#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>

namespace Fenwix
{

SDLMixerSoundInstance::SDLMixerSoundInstance(SDLMixerSoundManager* theManager, int theChannel, Mix_Chunk* theSample)
	: mSDLMixerSoundManagerP(theManager),
	  mSample(theSample),
	  mChannel(theChannel),
	  mAutoRelease(false),
	  mReleased(false),
	  mBasePan(0.0f),
	  mBaseVolume(1.0f),
	  mBasePitch(1.0f),
	  mPan(0.0f),
	  mVolume(1.0f),
	  mPitch(1.0f),
	  mHasPlayed(false)
{
	RehupVolume();
}

SDLMixerSoundInstance::~SDLMixerSoundInstance()
{
	Release();
	mSample = nullptr;
	mChannel = -1;
}

void SDLMixerSoundInstance::Release()
{
	// Stop returns early on a null sample, so it must run before the sample is cleared. A second
	// Release, such as the destructor's, therefore leaves the channel alone.
	Stop();
	mSample = nullptr;
	mReleased = true;
}

void SDLMixerSoundInstance::SetBaseVolume(double theBaseVolume)
{
	mBaseVolume = (float)theBaseVolume;
	RehupVolume();
}

void SDLMixerSoundInstance::SetBasePan(int theBasePan)
{
	mBasePan = (float)(theBasePan / 100);
	RehupPan();
}

void SDLMixerSoundInstance::AdjustPitch(double theNumSteps)
{
	mPitch = (float)theNumSteps;
	RehupPitch();
}

void SDLMixerSoundInstance::AdjustBasePitch(float thePitch)
{
	mBasePitch = thePitch;
	RehupPitch();
}

void SDLMixerSoundInstance::SetVolume(double theVolume)
{
	mVolume = (float)theVolume;
	RehupVolume();
}

void SDLMixerSoundInstance::SetPan(int thePosition)
{
	mPan = (float)(thePosition / 100);
	RehupPan();
}

bool SDLMixerSoundInstance::Play(bool looping, bool autoRelease)
{
	Stop();
	// Stop clears this flag, so it is set only afterwards.
	mAutoRelease = autoRelease;
	if (mSample == nullptr)
		return false;
	Mix_PlayChannelTimed(mChannel, mSample, looping ? -1 : 0, -1);
	mHasPlayed = true;
	return true;
}

void SDLMixerSoundInstance::Stop()
{
	if (mSample == nullptr)
		return;
	Mix_HaltChannel(mChannel);
	mAutoRelease = false;
}

bool SDLMixerSoundInstance::IsPlaying()
{
	return Mix_Playing(mChannel) != 0;
}

bool SDLMixerSoundInstance::IsReleased()
{
	// The end of playback is noticed only when this is polled, as the manager does while looking
	// for a free channel.
	if (!mReleased && mAutoRelease && mHasPlayed && !IsPlaying())
		Release();
	return mReleased;
}

double SDLMixerSoundInstance::GetVolume()
{
	return mVolume;
}

int SDLMixerSoundInstance::ComputeChunkVolume() const
{
	return ClampedMixerVolume(mBaseVolume * mVolume * mSDLMixerSoundManagerP->mMasterVolume * 128.0f);
}

void SDLMixerSoundInstance::ComputePanning(float thePan, int& theLeft, int& theRight)
{
	// The two levels add up to 255, so both fit RehupPan's Uint8 casts: a pan of 50 gives 64 left
	// and 191 right, 100 gives 0 and 255, and larger pans are clamped.
	float aPan = std::min(std::max(thePan / 100.0f, -1.0f), 1.0f);
	int aTurn = (int)(std::fabs(aPan) * 128.0f);
	if (aPan >= 0.0f)
	{
		theLeft = 128 - aTurn;
		theRight = 127 + aTurn;
	}
	else
	{
		theLeft = 127 + aTurn;
		theRight = 128 - aTurn;
	}
}

void SDLMixerSoundInstance::RehupVolume()
{
	if (mSample != nullptr)
		Mix_VolumeChunk(mSample, ComputeChunkVolume());
}

void SDLMixerSoundInstance::RehupPan()
{
	if (mSample == nullptr)
		return;
	int aLeft = 0;
	int aRight = 0;
	ComputePanning(mPan, aLeft, aRight);
	Mix_SetPanning(mChannel, (Uint8)aLeft, (Uint8)aRight);
}

// SDL_mixer 1.2 has no pitch control, so stored pitches stay unapplied.
void SDLMixerSoundInstance::RehupPitch()
{
}

} // namespace Fenwix
