#ifndef DATAGEN_STORYSCENES_H
#define DATAGEN_STORYSCENES_H

#include "DataSet.h"
#include "SceneSpec.h"

#include <string>
#include <utility>
#include <vector>

namespace Fenwix
{
namespace DataGen
{

// The scenes the story plays in: the script's 23 and the library that the treasury's chain adds.
// Each holds the objects that the script, the scene settings and the story's chains name (items,
// their slots, targets and shadows by their suffixes, the objects the chains and the mini-games'
// effects move), fillers for the random fills, a thumbnail and a few sounds; the night scenes a
// lighting layer, the boy's room rain, and the scenes played in picture mode their silhouette
// picture ("Data/<n>/<n>_.jpg", the atlas's alpha as a grey picture: its own alpha companion).
// Every object lies inside the play area, left of the side panel at x 845. An object the side panel
// may list bears the name the panel lists it by, whole and at the readable size on its shape. Scenes show the effects
// of the naming rules where a player expects them (StoryArt.h draws them and the backgrounds they
// belong to): each effect but the water, which the game keeps hidden, is seen in some scene.
[[nodiscard]] bool AddStoryScenes(DataSet& theDataSet);

// The scene as AddStoryScenes writes it with theOptions; false, with the reason kept, for a name
// that is not a story scene or a layout without room.
[[nodiscard]] bool StorySceneSpec(const std::string& theName, const DataSetOptions_t& theOptions, SceneSpec& theScene);

// Fillers: objects no rule knows, for the random fills. Their names hold no digit, start with no
// name the story or the naming rules use, and give display names distinct from every other
// object's of their scene. Without options a scene has a few more than the fills of its longest
// stay take (a few in all when it has no fill); with mFillersEqualFirstFill exactly its first
// fill.
int StoryFillerCount(const std::string& theScene, const DataSetOptions_t& theOptions);
const std::vector<std::string>& StoryFillerNames();

// The item lines' own texts: the original name whose line the side panel writes differently (the
// string "#" + name), and that text.
const std::vector<std::pair<std::string, std::string>>& StoryItemLineTexts();

// A clue id whose text makes a story item show a box when found: the item's own id (type name +
// "_at_" + scene, lower case), or, when other objects of the scene share its display name, the
// group's id "all_" + that name + "_at_" + scene, which the last one found gives once.
struct StoryClue_s
{
	std::string mId;
	std::string mScene;
	// The item's display name, or the group's.
	std::string mName;
	bool mGroup;
};

// The clues of every item the script and the treasury's chain list, each once, in the order the
// items are first added.
std::vector<StoryClue_s> StoryItemClues();

// The scenes whose silhouettes are written: those the script plays in picture mode.
std::vector<std::string> StoryPictureModeScenes();

} // namespace DataGen
} // namespace Fenwix

#endif
