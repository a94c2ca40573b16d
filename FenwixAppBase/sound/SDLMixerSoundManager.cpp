/*
 * Loads samples into numbered slots and hands out instances that play them, each instance tied to
 * the mixer channel whose index it has in mPlayingSounds. A request for an instance first finds a
 * channel, deleting a released instance if need be, then copies the slot's base settings into the
 * new one. The manager owns both chunks and instances, and an instance must let go of its chunk
 * before the chunk is freed. The recursive lock lets locked methods call one another.
 */
#include "sound/SDLMixerSoundManager.h"

#include "sound/SDLMixerSoundInstance.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cstdio>

namespace Fenwix
{

SDLMixerSoundManager::SDLMixerSoundManager() : mMasterVolume(1.0f), mOpenedAudio(false)
{
	if (Mix_OpenAudio(44100, AUDIO_S16MSB, 2, 1024) == -1)
		printf("Mix_OpenAudio failed: %s\n", SDL_GetError());
	else
		mOpenedAudio = true;
	Mix_AllocateChannels(MAX_CHANNELS);
	for (int i = 0; i < MAX_SOURCE_SOUNDS; i++)
	{
		mSourceSounds[i] = nullptr;
		mBaseVolumes[i] = 1.0f;
		mBasePans[i] = 0;
		mBasePitches[i] = 1.0f;
	}
	std::fill(mPlayingSounds, mPlayingSounds + MAX_CHANNELS, nullptr);
	mLastReleaseTick = SDL_GetTicks();
}

// The music interface may hold its own opening of the device; closing only ours leaves it usable.
SDLMixerSoundManager::~SDLMixerSoundManager()
{
	// Instances go first because they point at the chunks, and the chunks are freed while the
	// device is still open.
	StopAllSounds();
	ReleaseChannels();
	ReleaseSounds();
	if (mOpenedAudio)
		Mix_CloseAudio();
}

bool SDLMixerSoundManager::Initialized()
{
	int aFrequency = 0;
	Uint16 aFormat = 0;
	int aChannels = 0;
	// Mix_QuerySpec returns how many times the device has been opened, so an opening made
	// elsewhere counts too.
	return Mix_QuerySpec(&aFrequency, &aFormat, &aChannels) > 0;
}

Mix_Chunk* SDLMixerSoundManager::LoadChunk(const FenwixString& theFilename)
{
	static const char* const kSuffixes[] = {"", ".wav", ".ogg", ".mp3"};
	for (const char* aSuffix : kSuffixes)
	{
		// The bare name comes first, so a name with its extension works as given; "click" goes on
		// to "click.wav" and so forth. A file that opens but can't be decoded also moves on to the
		// next suffix.
		FenwixString aName = theFilename + aSuffix;
		SDL_RWops* aStream = SDL_RWFromFile(ResolveDataPath(aName).c_str(), "rb");
		if (aStream == nullptr)
			continue;
		// The 1 makes SDL_mixer close the stream, even when loading fails.
		Mix_Chunk* aChunk = Mix_LoadWAV_RW(aStream, 1);
		if (aChunk != nullptr)
			return aChunk;
	}
	return nullptr;
}

bool SDLMixerSoundManager::LoadSound(unsigned int theSfxID, const FenwixString& theFilename)
{
	if (theSfxID >= MAX_SOURCE_SOUNDS)
		return false;
	std::lock_guard<std::recursive_mutex> aGuard(mTablesLock);
	// The old sample goes before the new one is read, so a failed load leaves the slot empty.
	ReleaseSound(theSfxID);
	// Without a device the load counts as done with the slot left empty; GetSoundInstance then
	// gives out an instance without a sample.
	if (!Initialized())
		return true;
	Mix_Chunk* aChunk = LoadChunk(ReplaceBackSlashes(theFilename));
	mSourceSounds[theSfxID] = aChunk;
	return aChunk != nullptr;
}

int SDLMixerSoundManager::LoadSound(const FenwixString& theFilename)
{
	// Held across both steps, so that no other load takes the free slot in between.
	std::lock_guard<std::recursive_mutex> aGuard(mTablesLock);
	int anId = GetFreeSoundId();
	if (anId == -1 || !LoadSound((unsigned int)anId, theFilename))
		return -1;
	return anId;
}

void SDLMixerSoundManager::ReleaseSound(unsigned int theSfxID)
{
	if (theSfxID >= MAX_SOURCE_SOUNDS)
		return;
	std::lock_guard<std::recursive_mutex> aGuard(mTablesLock);
	Mix_Chunk* aChunk = mSourceSounds[theSfxID];
	if (aChunk == nullptr)
		return;
	// Instances playing this chunk must stop and forget it before it is freed. They stay in the
	// table, marked released, until their channel is reclaimed.
	for (SDLMixerSoundInstance* anInstance : mPlayingSounds)
	{
		if (anInstance != nullptr && anInstance->mSample == aChunk)
			anInstance->Release();
	}
	Mix_FreeChunk(aChunk);
	mSourceSounds[theSfxID] = nullptr;
}

void SDLMixerSoundManager::SetVolume(double theVolume)
{
	std::lock_guard<std::recursive_mutex> aGuard(mTablesLock);
	mMasterVolume = (float)theVolume;
	for (SDLMixerSoundInstance* anInstance : mPlayingSounds)
	{
		if (anInstance != nullptr)
			anInstance->RehupVolume();
	}
}

bool SDLMixerSoundManager::SetBaseVolume(unsigned int theSfxID, double theBaseVolume)
{
	if (theSfxID >= MAX_SOURCE_SOUNDS)
		return false;
	// Read when an instance is created; existing instances keep the volume they have.
	mBaseVolumes[theSfxID] = (float)theBaseVolume;
	return true;
}

bool SDLMixerSoundManager::SetBasePan(unsigned int theSfxID, int theBasePan)
{
	if (theSfxID >= MAX_SOURCE_SOUNDS)
		return false;
	mBasePans[theSfxID] = theBasePan;
	return true;
}

bool SDLMixerSoundManager::SetBasePitch(unsigned int theSfxID, float theBasePitch)
{
	if (theSfxID >= MAX_SOURCE_SOUNDS)
		return false;
	mBasePitches[theSfxID] = theBasePitch;
	return true;
}

SoundInstance* SDLMixerSoundManager::GetSoundInstance(unsigned int theSfxID)
{
	if (theSfxID >= MAX_SOURCE_SOUNDS)
		return nullptr;
	std::lock_guard<std::recursive_mutex> aGuard(mTablesLock);
	int aFreeChannel = FindFreeChannel();
	if (aFreeChannel == -1)
		return nullptr;
	Mix_Chunk* aSample = nullptr;
	if (Initialized())
	{
		aSample = mSourceSounds[theSfxID];
		if (aSample == nullptr)
			return nullptr;
	}
	SDLMixerSoundInstance* anInstance = new SDLMixerSoundInstance(this, aFreeChannel, aSample);
	// The table entry claims the channel and owns the instance, so callers must not delete it, nor
	// use it once it is released, as a later channel search may delete it.
	mPlayingSounds[aFreeChannel] = anInstance;
	anInstance->SetBasePan(mBasePans[theSfxID]);
	anInstance->SetBaseVolume(mBaseVolumes[theSfxID]);
	anInstance->AdjustBasePitch(mBasePitches[theSfxID]);
	return anInstance;
}

void SDLMixerSoundManager::ReleaseSounds()
{
	for (unsigned int i = 0; i < MAX_SOURCE_SOUNDS; i++)
		ReleaseSound(i);
}

void SDLMixerSoundManager::ReleaseChannels()
{
	std::lock_guard<std::recursive_mutex> aGuard(mTablesLock);
	for (SDLMixerSoundInstance*& anInstance : mPlayingSounds)
	{
		if (anInstance == nullptr)
			continue;
		anInstance->Release();
		delete anInstance;
		anInstance = nullptr;
	}
}

double SDLMixerSoundManager::GetMasterVolume()
{
	return 0.0;
}

void SDLMixerSoundManager::SetMasterVolume(double theVolume)
{
}

void SDLMixerSoundManager::Flush()
{
}

void SDLMixerSoundManager::SetCooperativeWindow(void* theHWnd, bool isWindowed)
{
}

void SDLMixerSoundManager::StopAllSounds()
{
	std::lock_guard<std::recursive_mutex> aGuard(mTablesLock);
	for (SDLMixerSoundInstance* anInstance : mPlayingSounds)
	{
		if (anInstance == nullptr)
			continue;
		// Stop clears the flag; putting it back lets IsReleased reclaim the channel of an
		// auto-release instance stopped here.
		bool anAutoRelease = anInstance->mAutoRelease;
		anInstance->Stop();
		anInstance->mAutoRelease = anAutoRelease;
	}
}

int SDLMixerSoundManager::GetFreeSoundId()
{
	std::lock_guard<std::recursive_mutex> aGuard(mTablesLock);
	for (int i = 0; i < MAX_SOURCE_SOUNDS; i++)
	{
		if (mSourceSounds[i] == nullptr)
			return i;
	}
	return -1;
}

int SDLMixerSoundManager::GetNumSounds()
{
	std::lock_guard<std::recursive_mutex> aGuard(mTablesLock);
	return (int)std::count_if(mSourceSounds, mSourceSounds + MAX_SOURCE_SOUNDS,
							  [](Mix_Chunk* theChunk) { return theChunk != nullptr; });
}

int SDLMixerSoundManager::FindFreeChannel()
{
	std::lock_guard<std::recursive_mutex> aGuard(mTablesLock);
	unsigned int aTick = SDL_GetTicks();
	// The unsigned difference stays right when the tick counter wraps: from 4294967000 to 1000 it
	// is 1296, which is enough for a sweep.
	if (aTick - mLastReleaseTick > 1000)
	{
		ReleaseFreeChannels();
		mLastReleaseTick = aTick;
	}
	for (int i = 0; i < MAX_CHANNELS; i++)
	{
		SDLMixerSoundInstance*& anInstance = mPlayingSounds[i];
		if (anInstance == nullptr)
			return i;
		// A channel whose sound has ended is reused at once, without waiting for the sweep. If
		// none qualifies, the result is -1.
		if (anInstance->IsReleased())
		{
			delete anInstance;
			anInstance = nullptr;
			return i;
		}
	}
	return -1;
}

void SDLMixerSoundManager::ReleaseFreeChannels()
{
	std::lock_guard<std::recursive_mutex> aGuard(mTablesLock);
	for (SDLMixerSoundInstance*& anInstance : mPlayingSounds)
	{
		if (anInstance != nullptr && anInstance->IsReleased())
		{
			delete anInstance;
			anInstance = nullptr;
		}
	}
}

} // namespace Fenwix
