/*
 * Runs the mini-games' generator parts one after another on a single DataSet and gives those parts
 * helpers for writing texts and scenes. Failure travels up as false: the first text, scene or part
 * that fails ends the run, and nothing here takes back what was added before it.
 */
#include "MiniGameData.h"

#include "MiniGamesCode.h"
#include "DiaryPuzzles.h"
#include "MiniGamesDiary.h"
#include "MiniGamesFrame.h"
#include "MiniGamesLosable.h"
#include "MiniGamesPlacement.h"
#include "MiniGamesSliding.h"
#include "SceneWriter.h"

namespace Fenwix
{
namespace DataGen
{

bool AddTexts(DataSet& theDataSet, const TextList& theTexts)
{
	for (const auto& aText : theTexts)
		if (!theDataSet.Strings().AddString(aText.first, aText.second))
			return false;
	return true;
}

bool AddSharedTexts(DataSet& theDataSet, const TextList& theTexts)
{
	for (const auto& aText : theTexts)
		if (!theDataSet.Strings().AddStringIfMissing(aText.first, aText.second))
			return false;
	return true;
}

bool AddBuiltScene(DataSet& theDataSet, const SceneBuilder& theBuilder)
{
	SceneSpec aScene;
	return theBuilder.Build(aScene) && AddScene(theDataSet, aScene);
}

bool AddMiniGameData(DataSet& theDataSet)
{
	typedef bool (*Part)(DataSet&);
	// The texts foundclue and CLUE come from both AddDiaryGameTexts and AddCodeGameTexts, so both
	// have to pass them through AddSharedTexts.
	const Part PARTS[] = {
		AddMiniGameFrameTexts, AddHanoiTowers,
		AddCheckers, AddSudoku, AddMahjong, AddMorse, AddDiaryGameTexts,
		AddDiaryPuzzleScenes, AddDiaryPuzzleTexts,
		AddPlumber, AddMiner, AddSokoban, AddLosableGameTexts,
		AddSafe, AddSimon, AddZodiac, AddPicklock, AddCodeGameTexts,
		AddPrism, AddWord, AddArtefact, AddPlacementGameTexts,
		AddDomino, AddFloor, AddSlidingGameTexts,
	};
	for (Part aPart : PARTS)
		if (!aPart(theDataSet))
			return false;
	return true;
}

} // namespace DataGen
} // namespace Fenwix
