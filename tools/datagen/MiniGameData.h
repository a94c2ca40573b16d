#ifndef DATAGEN_MINIGAMEDATA_H
#define DATAGEN_MINIGAMEDATA_H

#include "DataSet.h"
#include "SceneBuilder.h"

#include <string>
#include <utility>
#include <vector>

namespace Fenwix
{
namespace DataGen
{

// The data of the seventeen mini-games: their scenes, their data files and their texts, added
// game by game in the order of the list in MiniGameData.cpp.
[[nodiscard]] bool AddMiniGameData(DataSet& theDataSet);

// Shared by the mini-games' parts of the generator.
typedef std::vector<std::pair<std::string, std::string>> TextList;
// A game's own texts: an id another part has written already is an error.
[[nodiscard]] bool AddTexts(DataSet& theDataSet, const TextList& theTexts);
// Texts other screens show too (panel entries, captions, clues of host scenes): whichever part
// comes first writes them, and a later one may replace them.
[[nodiscard]] bool AddSharedTexts(DataSet& theDataSet, const TextList& theTexts);
// Builds the scene and writes it into the data set.
[[nodiscard]] bool AddBuiltScene(DataSet& theDataSet, const SceneBuilder& theBuilder);

} // namespace DataGen
} // namespace Fenwix

#endif
