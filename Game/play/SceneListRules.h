#ifndef GAME_PLAY_SCENELISTRULES_H
#define GAME_PLAY_SCENELISTRULES_H

// The rules of the investigation screen's list of scenes that need no scene loaded: when there is
// somewhere else to go, which scenes the destination list offers and where, which scene is active
// after one is removed, and when a scene whose items are all found is still busy.

#include <cstdint>
#include <vector>

namespace Fenwix
{

// One scene of the list, as far as these rules look at it.
struct SceneProgress_s
{
	int mClues; // items still to find
	bool bGame; // a mini-game is to open, or runs, in the scene
};

// Whether another scene than theActive still has work: items to find or a mini-game. Never with
// fewer than two scenes. This is when the panel offers the destination button.
bool MultipleScreens(const std::vector<SceneProgress_s>& theScenes, int theActive);

// The scenes the destination list offers, in list order: every other scene whose count is not 0 or
// which has a mini-game.
std::vector<int> DestinationScenes(const std::vector<SceneProgress_s>& theScenes, int theActive);
// The top of entry n of the destination list, and the entry under a point of the screen, -1 for
// none.
int DestinationEntryTop(int n);
int DestinationEntryAt(int x, int y, int theEntryCount);

// Whether a finished scene turns destination selection on by itself: in the first chapter only
// once the tip that explains the destination list has been shown.
bool DestinationSelectAllowed(bool bDestinationTipShown, int theChapter);
// Destination selection as a scene is made active: off, but on when the scene has nothing left to
// find, no mini-game and somewhere else to go (and it is allowed).
bool DestinationSelectOnEntering(const std::vector<SceneProgress_s>& theScenes, int theActive,
                                 bool bDestinationTipShown, int theChapter);

// The active index after scene theErased has left a list that now holds theCount scenes: a scene
// at or before the active one moves it down by one, never below the first; -1 for an empty list.
// No active scene (-1) stays so.
int ActiveAfterErase(int theActive, int theErased, int theCount);

// Object flags of the transitions that keep a scene busy: fading out, fading in, sliding down.
const uint32_t BUSY_OBJECT_FLAGS = 0x20 | 0x80 | 0x100;
bool ObjectKeepsSceneBusy(uint32_t theFlags);

// What else keeps a scene whose items are all found from counting as finished.
struct SceneActivity_s
{
	float fQuakeTime;
	bool bDiaryPuzzles; // a diary puzzle is in progress
	bool bObjectsBusy;  // some object of the scene is in a transition of BUSY_OBJECT_FLAGS
};

// One step of theSeconds of a scene with no items left: its delay before it counts as finished runs
// down, and the scene is busy while the delay lasts, the picture quakes, a diary puzzle is in
// progress or an object moves.
bool SceneBusy(float& theAllItemsFoundDelay, float theSeconds, const SceneActivity_s& theActivity);

} // namespace Fenwix

#endif
