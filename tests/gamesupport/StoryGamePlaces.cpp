/*
 * Walks the story script's chapters and episodes and works out from their steps where a game first
 * opens, which episodes are played in a scene, and where the episodes sharing one screen begin.
 * Nothing is kept between calls, so each reads the script again.
 */
#include "gamesupport/StoryGamePlaces.h"

#include "play/StoryScript.h"

#include <set>

namespace Fenwix
{
namespace Test
{

namespace
{

bool HasStep(const StoryEpisode_s& theEpisode, StoryStepKind theKind)
{
	for (const StoryStep_s& aStep : theEpisode.mSteps)
		if (aStep.mKind == theKind)
			return true;
	return false;
}

} // namespace

void PrintTo(const GamePlace_t& thePlace, std::ostream* theStream)
{
	*theStream << "game " << thePlace.mID << " at chapter " << thePlace.mChapter << " episode " << thePlace.mEpisode;
}

std::vector<GamePlace_t> StoryGamePlaces()
{
	std::vector<GamePlace_t> aPlaces;
	std::set<int> aSeen;
	for (int aChapter = 0; aChapter < STORY_CHAPTER_COUNT; aChapter++)
	{
		// The first episode number without an entry ends the chapter, so episodes count up from 0
		// without gaps.
		for (int anEpisode = 0; FindStoryEpisode(aChapter, anEpisode) != nullptr; anEpisode++)
		{
			for (const StoryStep_s& aStep : FindStoryEpisode(aChapter, anEpisode)->mSteps)
			{
				// The kind is tested first, so other steps' values never enter aSeen; a repeated
				// game fails the insert and keeps its first place.
				if (aStep.mKind == STORY_GAME && aSeen.insert(aStep.mValue).second)
					aPlaces.push_back({aStep.mValue, aChapter, anEpisode});
			}
		}
	}
	return aPlaces;
}

GamePlace_t StoryGamePlace(int theID)
{
	for (const GamePlace_t& aPlace : StoryGamePlaces())
		if (aPlace.mID == theID)
			return aPlace;
	return {-1, -1, -1};
}

bool IsSceneEpisode(int theChapter, int theEpisode)
{
	const StoryEpisode_s* anEpisode = FindStoryEpisode(theChapter, theEpisode);
	if (anEpisode == nullptr)
		return false;
	for (StoryStepKind aKind : {STORY_PLAY_CUT_SCENE, STORY_CHAPTER_CHANGE, STORY_ALL_CLUES_FOUND, STORY_END_OF_STORY})
		if (HasStep(*anEpisode, aKind))
			return false;
	return true;
}

int FirstEpisodeOfScreen(int theChapter, int theEpisode)
{
	// With a drop only in episode 2, theEpisode 4 checks episodes 3 and 2, then gives 3; a drop in
	// theEpisode itself does not count.
	for (int anEpisode = theEpisode; anEpisode > 0; anEpisode--)
		if (HasStep(*FindStoryEpisode(theChapter, anEpisode - 1), STORY_DROP_SCREEN))
			return anEpisode;
	return 0;
}

} // namespace Test
} // namespace Fenwix
