/*
 * Plays background music through SDL_mixer, which has one music stream, so stopping, pausing and
 * fading out act on that stream whatever id they are given. Songs are kept by id in mMusicMap;
 * PlayMusic and FadeIn mark one active and record it in mCurrentMusic. A fade-in requested during
 * a fade-out waits in mPendingFade until Update finds the stream free, so Update has to be called
 * regularly.
 */
#include "sound/SDLMixerMusicInterface.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cstdio>

#include "sound/MixerVolume.h"

namespace Fenwix
{

SDLMixerMusicInterface::SDLMixerMusicInterface(void* theHWnd)
	: mMasterVolume(1.0f), mCurrentMusic(-1), mOpenedAudio(false)
{
	// A failed opening leaves mOpenedAudio false, so the destructor closes no opening that is not
	// its own.
	if (Mix_OpenAudio(22050, AUDIO_S16MSB, 2, 1024) == -1)
		printf("Mix_OpenAudio failed: %s\n", SDL_GetError());
	else
		mOpenedAudio = true;
}

// The sound manager may hold its own opening of the device; closing only ours leaves it usable.
SDLMixerMusicInterface::~SDLMixerMusicInterface()
{
	// Songs are halted and freed while the device is still open, and only then is it closed.
	StopAllMusic();
	UnloadAllMusic();
	if (mOpenedAudio)
		Mix_CloseAudio();
}

bool SDLMixerMusicInterface::LoadMusic(int theSongId, const FenwixString& theFileName)
{
	Mix_Music* aMusic = Mix_LoadMUS(ResolveDataPath(theFileName).c_str());
	if (aMusic == nullptr)
	{
		// The game plays on without the song; songs are registered once, so this comes once.
		fprintf(stderr, "Cannot load the music %s: %s\n", theFileName.c_str(), Mix_GetError());
		return false;
	}
	if (mMusicMap.count(theSongId) != 0)
	{
		// The song registered first stays; the stream just opened would otherwise be lost.
		Mix_FreeMusic(aMusic);
		return true;
	}
	mMusicMap[theSongId].music = aMusic;
	return true;
}

void SDLMixerMusicInterface::PlayMusic(int theSongId, int theOffset, bool noLoop)
{
	DeactivateAllMusic();
	// Otherwise Update would later start the waiting song over this one.
	mPendingFade.reset();
	SDLMixerMusicMap::iterator anItr = mMusicMap.find(theSongId);
	if (anItr == mMusicMap.end())
		return;
	SDLMixerMusicInfo& anInfo = anItr->second;
	anInfo.mIsActive = true;
	// A count of -1 repeats the song until it is stopped; 1 plays it once.
	Mix_PlayMusic(anInfo.music, noLoop ? 1 : -1);
	if (theOffset != 0)
		Mix_SetMusicPosition((double)theOffset);
	ApplyVolume(anInfo);
	mCurrentMusic = theSongId;
}

void SDLMixerMusicInterface::FadeIn(int theSongId, int theOffset, double theSpeed, bool noLoop)
{
	DeactivateAllMusic();
	mPendingFade.reset();
	SDLMixerMusicMap::iterator anItr = mMusicMap.find(theSongId);
	if (anItr == mMusicMap.end() || anItr->second.music == nullptr)
		return;
	SDLMixerMusicInfo& anInfo = anItr->second;
	anInfo.mIsActive = true;
	SDLMixerPendingFade aFade{anInfo.music, noLoop ? 1 : -1, FadeTime(theSpeed), (double)theOffset};
	// Starting a fade-in while the old song fades out would make SDL_mixer block until that ends,
	// so the request is stored for Update.
	if (Mix_FadingMusic() == MIX_FADING_OUT)
		mPendingFade = aFade;
	else
		StartFade(aFade);
	mCurrentMusic = theSongId;
}

void SDLMixerMusicInterface::StartFade(const SDLMixerPendingFade& theFade)
{
	Mix_FadeInMusicPos(theFade.mMusic, theFade.mLoops, theFade.mMilliseconds, theFade.mPosition);
}

void SDLMixerMusicInterface::HaltMusic()
{
	// Without this, a song still waiting would start after the stop.
	mPendingFade.reset();
	Mix_HaltMusic();
}

void SDLMixerMusicInterface::StopMusic(int theSongId)
{
	HaltMusic();
}

void SDLMixerMusicInterface::StopAllMusic()
{
	HaltMusic();
}

void SDLMixerMusicInterface::PauseMusic(int theSongId)
{
	Mix_PauseMusic();
}

void SDLMixerMusicInterface::PauseAllMusic()
{
	Mix_PauseMusic();
}

void SDLMixerMusicInterface::ResumeMusic(int theSongId)
{
	Mix_ResumeMusic();
}

void SDLMixerMusicInterface::ResumeAllMusic()
{
	Mix_ResumeMusic();
}

void SDLMixerMusicInterface::FadeOut(int theSongId, bool stopSong, double theSpeed)
{
	FadeOutAll(true, theSpeed);
}

// A song still waiting to fade in is dropped, as if it had started and faded out at once.
void SDLMixerMusicInterface::FadeOutAll(bool stopSong, double theSpeed)
{
	mPendingFade.reset();
	Mix_FadeOutMusic(FadeTime(theSpeed));
}

void SDLMixerMusicInterface::UnloadMusic(int theSongId)
{
	SDLMixerMusicMap::iterator anItr = mMusicMap.find(theSongId);
	if (anItr == mMusicMap.end())
		return;
	// The waiting fade holds the bare music pointer, which is about to be freed.
	if (mPendingFade && mPendingFade->mMusic == anItr->second.music)
		mPendingFade.reset();
	if (anItr->second.music != nullptr)
		Mix_FreeMusic(anItr->second.music);
	mMusicMap.erase(anItr);
}

void SDLMixerMusicInterface::UnloadAllMusic()
{
	mPendingFade.reset();
	for (SDLMixerMusicMap::value_type& anEntry : mMusicMap)
	{
		if (anEntry.second.music != nullptr)
			Mix_FreeMusic(anEntry.second.music);
	}
	mMusicMap.clear();
}

void SDLMixerMusicInterface::SetSongVolume(int theSongId, double theVolume)
{
	SDLMixerMusicMap::iterator anItr = mMusicMap.find(theSongId);
	if (anItr == mMusicMap.end())
		return;
	// Stored even while the song is silent, so that the next PlayMusic applies it.
	anItr->second.mVolume = (float)theVolume;
	if (anItr->second.mIsActive && Mix_PlayingMusic() != 0)
		ApplyVolume(anItr->second);
}

void SDLMixerMusicInterface::SetVolume(double theVolume)
{
	mMasterVolume = (float)theVolume;
	// The check also proves that the id is in the map, so the lookup below cannot add an entry,
	// for instance for the initial -1.
	if (IsActiveAndPlaying(mCurrentMusic))
		ApplyVolume(mMusicMap[mCurrentMusic]);
}

bool SDLMixerMusicInterface::IsPlaying(int theSongId)
{
	return IsActiveAndPlaying(theSongId);
}

void SDLMixerMusicInterface::Update()
{
	if (!mPendingFade || Mix_FadingMusic() == MIX_FADING_OUT)
		return;
	// Copied first, because the reset destroys the stored value.
	SDLMixerPendingFade aFade = *mPendingFade;
	mPendingFade.reset();
	StartFade(aFade);
}

// Called before a song is marked active, which keeps at most one entry active.
void SDLMixerMusicInterface::DeactivateAllMusic()
{
	for (SDLMixerMusicMap::value_type& anEntry : mMusicMap)
	{
		if (anEntry.second.music != nullptr)
			anEntry.second.mIsActive = false;
	}
}

int SDLMixerMusicInterface::FadeTime(double theSpeed)
{
	if (theSpeed <= 0.0)
		return 0;
	double aTime = 1.0 / theSpeed;
	return aTime >= 2147483647.0 ? 2147483647 : (int)aTime;
}

int SDLMixerMusicInterface::ComputeMusicVolume(float theSongVolume) const
{
	// Both volumes are fractions of 1: 0.5 and 0.5 give 32 of 128.
	return ClampedMixerVolume(mMasterVolume * theSongVolume * 128.0f);
}

void SDLMixerMusicInterface::ApplyVolume(const SDLMixerMusicInfo& theInfo)
{
	Mix_VolumeMusic(ComputeMusicVolume(theInfo.mVolume));
}

bool SDLMixerMusicInterface::IsActiveAndPlaying(int theSongId) const
{
	SDLMixerMusicMap::const_iterator anItr = mMusicMap.find(theSongId);
	// A waiting fade-in counts as playing, so its song does not look finished between the end of
	// the old one and the next Update.
	return anItr != mMusicMap.end() && anItr->second.mIsActive && (Mix_PlayingMusic() != 0 || mPendingFade.has_value());
}

} // namespace Fenwix
