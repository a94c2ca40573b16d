#ifndef TESTS_SUPPORT_SCENEGAMESOLUTIONS_H
#define TESTS_SUPPORT_SCENEGAMESOLUTIONS_H

// What tests that play the scene games read to choose their clicks: the floor stages' solutions
// the generator writes beside the data, where a word reads in the word search's grid, and the
// clicks that turn the pipes to a solution.

#include "minigames/Plumber.h"
#include "minigames/Word.h"

#include "FloorStages.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace Fenwix
{
namespace Test
{

// The generator's solution of floor stage theStage in theDataFolder; a test failure when it is
// missing or does not read.
inline std::vector<DataGen::FloorMove_t> ReadFloorSolution(const std::string& theDataFolder, int theStage)
{
	std::ifstream aFile(theDataFolder + "/" + DataGen::FloorSolutionPath(theStage));
	std::stringstream aText;
	aText << aFile.rdbuf();
	std::vector<DataGen::FloorMove_t> aMoves;
	EXPECT_TRUE(DataGen::ParseFloorSolution(aText.str(), aMoves)) << "stage " << theStage;
	EXPECT_FALSE(aMoves.empty()) << "stage " << theStage;
	return aMoves;
}

// Where theWord reads in the grid, from its first letter to its last, or {-1, ...}.
inline WordRules::Selection FindWordInGrid(const WordRules& theRules, const std::string& theWord)
{
	int aLength = static_cast<int>(theWord.size());
	for (int aRow = 0; aRow < WordRules::kH; ++aRow)
		for (int aColumn = 0; aColumn < WordRules::kW; ++aColumn)
			for (int aDx = -1; aDx <= 1; ++aDx)
				for (int aDy = -1; aDy <= 1; ++aDy)
				{
					int aLastX = aColumn + (aLength - 1) * aDx;
					int aLastY = aRow + (aLength - 1) * aDy;
					if ((aDx == 0 && aDy == 0) || !WordRules::IsOnGrid(aLastX, aLastY))
						continue;
					int k = 0;
					while (k < aLength && theRules.Letter(aColumn + k * aDx, aRow + k * aDy) == theWord[k])
						++k;
					if (k == aLength)
						return {aColumn, aRow, aLastX, aLastY};
				}
	return {-1, -1, -1, -1};
}

// The quarter turns that make a pipe of theKind one of theWanted; -1 when no turning does (the
// valve, the outlet and empty cells never turn).
inline int QuarterTurns(int theKind, int theWanted)
{
	int aKind = theKind;
	for (int aTurns = 0; aTurns < 4; aTurns++, aKind = PlumberRules::Turned(aKind))
	{
		if (aKind == theWanted)
			return aTurns;
	}
	return -1;
}

// Turns every middle-row pipe of theRules to its kind in theWanted by as many clicks as it takes
// quarter turns, theClick(column, row) clicking once; each click is checked to have turned its pipe.
inline void TurnPipesTo(const PlumberRules& theRules, const std::vector<PlumberCell>& theWanted,
						const std::function<void(int, int)>& theClick)
{
	for (int aRow = 1; aRow < PlumberRules::kH - 1; aRow++)
		for (int aColumn = 0; aColumn < PlumberRules::kW; aColumn++)
		{
			const int aWanted = theWanted[static_cast<size_t>(aColumn + aRow * PlumberRules::kW)].mType;
			const int aTurns = QuarterTurns(theRules.Cell(aColumn, aRow).mType, aWanted);
			ASSERT_GE(aTurns, 0) << "no turning gives " << aColumn << "," << aRow << " the kind " << aWanted;
			for (int aTurn = 1; aTurn <= aTurns; aTurn++)
			{
				const int aKind = theRules.Cell(aColumn, aRow).mType;
				theClick(aColumn, aRow);
				ASSERT_EQ(theRules.Cell(aColumn, aRow).mType, PlumberRules::Turned(aKind))
					<< "turn " << aTurn << " of " << aTurns << " at " << aColumn << "," << aRow;
			}
		}
}

} // namespace Test
} // namespace Fenwix

#endif
