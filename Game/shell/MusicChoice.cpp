/*
 * Turns the state of the game into fades on the music interface. ShuffleMusic settles the main
 * song first and the rain loop separately after it; CutSceneSong supplies the id that a running
 * cut-scene passes to it.
 */
#include "shell/MusicChoice.h"

#include "sound/MusicInterface.h"

#include <cstdlib>

namespace Fenwix
{

namespace
{

// Speeds are volume fractions per millisecond, so 1 / 0.004 gives 250 ms.
const double FADE_OUT_SPEED = 0.004; // 250 ms
const double FADE_IN_SPEED = 0.002;  // 500 ms
const double RAIN_FADE_IN_SPEED = 0.02;

bool IsSceneTrackPlaying(MusicInterface* theMusic)
{
	for (int aSong = SONG_FIRST_TRACK; aSong <= SONG_LAST_TRACK; aSong++)
		if (theMusic->IsPlaying(aSong))
			return true;
	return false;
}

void SwitchTo(MusicInterface* theMusic, int theSong, int theOffset)
{
	theMusic->FadeOutAll(true, FADE_OUT_SPEED);
	theMusic->FadeIn(theSong, theOffset, FADE_IN_SPEED, false);
}

} // namespace

int CutSceneSong(float theFrame, const std::vector<int>& theFrameSongs)
{
	// Written so that a position that is not a number fails the test.
	if (!(theFrame >= 0.0f && theFrame < static_cast<float>(theFrameSongs.size())))
		return SONG_INTRO;
	// The cast drops the fraction, so position 2.9 takes the song of frame 2; the test above keeps
	// the index inside the vector, an empty one included.
	return theFrameSongs[static_cast<size_t>(theFrame)];
}

void ShuffleMusic(MusicInterface* theMusic, bool bMainTheme, bool bForceChange, bool bRain, int theCutSceneSong)
{
	if (bMainTheme)
	{
		// Zero is a valid song id, so only a negative value means that no cut-scene runs.
		bool isCutScene = theCutSceneSong >= 0;
		int aSong = isCutScene ? theCutSceneSong : SONG_MENU;
		if (!theMusic->IsPlaying(aSong))
			SwitchTo(theMusic, aSong, isCutScene ? 0 : -1);
	}
	else if (bForceChange || !IsSceneTrackPlaying(theMusic))
		SwitchTo(theMusic, rand() % (SONG_LAST_TRACK - SONG_FIRST_TRACK + 1) + SONG_FIRST_TRACK, -1);

	if (bRain && !theMusic->IsPlaying(SONG_RAIN))
		theMusic->FadeIn(SONG_RAIN, -1, RAIN_FADE_IN_SPEED, false);
	else if (!bRain && theMusic->IsPlaying(SONG_RAIN))
		theMusic->FadeOut(SONG_RAIN, true, FADE_OUT_SPEED);
}

} // namespace Fenwix
