#ifndef FENWIX_SOUND_SDLMIXERMUSICINTERFACE_H
#define FENWIX_SOUND_SDLMIXERMUSICINTERFACE_H

#include "sound/MusicInterface.h"

#include <map>
#include <optional>

typedef struct _Mix_Music Mix_Music;

namespace Fenwix
{

// One registered song.
class SDLMixerMusicInfo
{
public:
	Mix_Music* music = nullptr;
	float mVolume = 1.0f;
	bool mStopOnFade = false;
	bool mRepeats = false;
	int mPosition = 0;
	bool mIsActive = false;
};

// A fade-in that waits for the song fading out to end.
struct SDLMixerPendingFade
{
	Mix_Music* mMusic;
	int mLoops;
	int mMilliseconds;
	double mPosition;
};

// Music over SDL_mixer's single music stream: one song plays at a time.
class SDLMixerMusicInterface : public MusicInterface
{
public:
	typedef std::map<int, SDLMixerMusicInfo> SDLMixerMusicMap;

	SDLMixerMusicMap mMusicMap;
	float mMasterVolume;
	int mCurrentMusic;
	// Whether this interface's own Mix_OpenAudio succeeded, so that it closes only that opening.
	bool mOpenedAudio;
	// SDL_mixer starts a song only once the one fading out has gone, and waits for that on the
	// calling thread; a fade-in asked for meanwhile is kept here and started by Update instead.
	std::optional<SDLMixerPendingFade> mPendingFade;

public:
	explicit SDLMixerMusicInterface(void* theHWnd);
	~SDLMixerMusicInterface() override;

	bool LoadMusic(int theSongId, const FenwixString& theFileName) override;
	void PlayMusic(int theSongId, int theOffset = 0, bool noLoop = false) override;
	void StopMusic(int theSongId) override;
	void PauseMusic(int theSongId) override;
	void ResumeMusic(int theSongId) override;
	void StopAllMusic() override;
	void UnloadMusic(int theSongId) override;
	void UnloadAllMusic() override;
	void PauseAllMusic() override;
	void ResumeAllMusic() override;
	void FadeIn(int theSongId, int theOffset = -1, double theSpeed = 0.002, bool noLoop = false) override;
	void FadeOut(int theSongId, bool stopSong = true, double theSpeed = 0.004) override;
	void FadeOutAll(bool stopSong = true, double theSpeed = 0.004) override;
	void SetSongVolume(int theSongId, double theVolume) override;
	bool IsPlaying(int theSongId) override;
	void SetVolume(double theVolume) override;
	void Update() override;

	void DeactivateAllMusic();

	// Milliseconds of a fade at the given speed; speeds of 0 or below give an immediate change.
	static int FadeTime(double theSpeed);
	// The SDL_mixer music volume (0 to 128) for a song volume under the current master volume.
	int ComputeMusicVolume(float theSongVolume) const;

private:
	void StartFade(const SDLMixerPendingFade& theFade);
	void HaltMusic();
	void ApplyVolume(const SDLMixerMusicInfo& theInfo);
	bool IsActiveAndPlaying(int theSongId) const;
};

} // namespace Fenwix

#endif
