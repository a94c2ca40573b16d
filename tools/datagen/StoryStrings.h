#ifndef DATAGEN_STORYSTRINGS_H
#define DATAGEN_STORYSTRINGS_H

#include "DataSet.h"

#include <string>

namespace Fenwix
{
namespace DataGen
{

// The texts of play: every scene episode's objective and completion (and some headers and diary
// clues), the scenes' titles, the clue texts of the story's items and groups, the activation
// entries of the library's and the treasury's games, the side panel's header formats, labels and
// commands, the status and numbered tips' boxes, the timed tips, the one "#" override of an item
// line, the cut-scenes' chapter, day and place words and picture captions, and the opening's story
// pictures and clues that a diary made for a later chapter is given. Texts other parts
// write too (the mini-games' commands, "TIP", "foundclue", the zodiac's activation) keep the text
// written first. With the option mEmptyMessageTexts every text of these shown in a message box is
// empty.
[[nodiscard]] bool AddStoryStrings(DataSet& theDataSet);

// The scene's title in the destination list, as its "title_" string gives it.
std::string StorySceneTitle(const std::string& theScene);

} // namespace DataGen
} // namespace Fenwix

#endif
