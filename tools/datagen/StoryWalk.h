#ifndef DATAGEN_STORYWALK_H
#define DATAGEN_STORYWALK_H

#include "play/StoryScript.h"

#include <functional>
#include <string>
#include <vector>

namespace Fenwix
{
namespace DataGen
{

// A step of the story script with the scene it acts on, as the investigation screen's list of
// scenes stands when the step runs.
struct StoryWalkStep_s
{
	int mChapter;
	int mEpisode;
	const StoryStep_s* mStep;
	// The scene the step adds, erases, makes active or changes; empty for a step that names no
	// scene or one the list lacks (such a step does nothing in the game).
	std::string mScene;
	// Which stay of that scene in a list: a scene that joins a list is loaded anew, so items found
	// and fills made in one stay are gone in the next. -1 with no scene.
	int mStay;
	// The screen finds its items in list order and shows them as silhouettes.
	bool mPictureMode;
};

// Calls theVisit for every step of every episode, in the script's order, following the list of
// scenes: a new chapter and a cut-scene that drops the screen start an empty list.
void WalkStory(const std::function<void(const StoryWalkStep_s&)>& theVisit);
// Every step WalkStory visits, in its order.
std::vector<StoryWalkStep_s> StoryWalkSteps();

// Whether a step kind acts on a scene's objects or items (hide, show, reset, add, fill, clear,
// game, settings).
bool IsSceneContentStep(StoryStepKind theKind);

} // namespace DataGen
} // namespace Fenwix

#endif
