/*
 * Gives the base music player bodies that do nothing, so a program can make the same calls with or
 * without music. No call keeps any state.
 */
#include "sound/MusicInterface.h"

namespace Fenwix
{

// Opens no file; false tells the caller that no song was registered.
bool MusicInterface::LoadMusic(int theSongId, const FenwixString& theFileName)
{
	return false;
}

void MusicInterface::PlayMusic(int theSongId, int theOffset, bool noLoop)
{
}

void MusicInterface::StopMusic(int theSongId)
{
}

void MusicInterface::PauseMusic(int theSongId)
{
}

void MusicInterface::ResumeMusic(int theSongId)
{
}

void MusicInterface::StopAllMusic()
{
}

void MusicInterface::UnloadMusic(int theSongId)
{
}

void MusicInterface::UnloadAllMusic()
{
}

void MusicInterface::PauseAllMusic()
{
}

void MusicInterface::ResumeAllMusic()
{
}

void MusicInterface::FadeIn(int theSongId, int theOffset, double theSpeed, bool noLoop)
{
}

void MusicInterface::FadeOut(int theSongId, bool stopSong, double theSpeed)
{
}

void MusicInterface::FadeOutAll(bool stopSong, double theSpeed)
{
}

void MusicInterface::SetSongVolume(int theSongId, double theVolume)
{
}

void MusicInterface::SetSongMaxVolume(int theSongId, double theMaxVolume)
{
}

bool MusicInterface::IsPlaying(int theSongId)
{
	// No song ever starts here, so code waiting for one to end goes on at once.
	return false;
}

void MusicInterface::SetVolume(double theVolume)
{
}

void MusicInterface::SetMusicAmplify(int theSongId, double theAmp)
{
}

// Nothing is put off for later, so there is nothing to advance.
void MusicInterface::Update()
{
}

} // namespace Fenwix
