/*
 * Declares the interface through which songs are registered under a number picked by the caller
 * and then played, faded, paused or unloaded by it. A derived player overrides the operations it
 * supports; the others go on doing nothing.
 */
#ifndef FENWIX_SOUND_MUSICINTERFACE_H
#define FENWIX_SOUND_MUSICINTERFACE_H

#include "core/Common.h"

namespace Fenwix
{

// Background music by song id. Every operation of this base does nothing, so it is the silent
// music player.
class MusicInterface
{
public:
	// Virtual so that deleting a player through this type also runs the derived cleanup.
	virtual ~MusicInterface() {}

	virtual bool LoadMusic(int theSongId, const FenwixString& theFileName);
	virtual void PlayMusic(int theSongId, int theOffset = 0, bool noLoop = false);
	virtual void StopMusic(int theSongId);
	virtual void PauseMusic(int theSongId);
	virtual void ResumeMusic(int theSongId);
	virtual void StopAllMusic();
	virtual void UnloadMusic(int theSongId);
	virtual void UnloadAllMusic();
	virtual void PauseAllMusic();
	virtual void ResumeAllMusic();
	// Default arguments follow the static type of the call, so overrides should repeat the same
	// values.
	virtual void FadeIn(int theSongId, int theOffset = -1, double theSpeed = 0.002, bool noLoop = false);
	virtual void FadeOut(int theSongId, bool stopSong = true, double theSpeed = 0.004);
	virtual void FadeOutAll(bool stopSong = true, double theSpeed = 0.004);
	virtual void SetSongVolume(int theSongId, double theVolume);
	virtual void SetSongMaxVolume(int theSongId, double theMaxVolume);
	virtual bool IsPlaying(int theSongId);
	virtual void SetVolume(double theVolume);
	virtual void SetMusicAmplify(int theSongId, double theAmp);
	virtual void Update();
};

} // namespace Fenwix

#endif
