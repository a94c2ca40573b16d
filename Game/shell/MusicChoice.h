#ifndef GAME_SHELL_MUSICCHOICE_H
#define GAME_SHELL_MUSICCHOICE_H

// Which music plays: the menu theme on the menu and in the diary, the frame's song during a
// cut-scene, a random scene track in play, and the rain loop while the scene has rain. Nothing is
// remembered here: what plays is asked of the music interface on every call, and only songs that
// are not playing are started, so calling it every step keeps the music steady.

#include <vector>

namespace Fenwix
{

class MusicInterface;

// Song ids, as the application registers the music files.
enum SongId
{
	SONG_MENU = 0,
	SONG_FIRST_TRACK = 1, // the scene tracks are 1 to 4
	SONG_LAST_TRACK = 4,
	SONG_RAIN = 5,
	SONG_INTRO = 6,
	SONG_OUTRO = 7
};

// The song of a cut-scene at frame position theFrame: that frame's song, or the intro song before
// the first frame, after the last one and for a position that is not a number.
int CutSceneSong(float theFrame, const std::vector<int>& theFrameSongs);

// bMainTheme: the menu theme, or theCutSceneSong while a cut-scene runs (-1 when none does).
// Otherwise a random scene track, kept while one plays unless bForceChange. bRain: the rain loop
// on top.
void ShuffleMusic(MusicInterface* theMusic, bool bMainTheme, bool bForceChange, bool bRain, int theCutSceneSong);

} // namespace Fenwix

#endif
