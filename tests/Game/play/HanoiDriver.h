#ifndef TESTS_GAME_PLAY_HANOIDRIVER_H
#define TESTS_GAME_PLAY_HANOIDRIVER_H

// The Hanoi towers played by clicks as a player plays them, on any play fixture that gives the
// screen (Screen()) and a click followed by a drawn frame (Click(x, y)): the top disk lifted at its
// place and put on a column, and the whole tower moved by the classic recursion.

#include "minigames/Hanoi_Towers.h"
#include "play/ScreenSelect.h"
#include "scenes/ScnObject.h"

#include <gtest/gtest.h>

#include <vector>

namespace PlayTest
{

// The boy's room's items that open the towers once all are found.
inline const char* const HANOI_ACTIVATING_ITEMS[] = {"Hanoi_Tower", "Hanoi_Disk_1", "Hanoi_Disk_2", "Hanoi_Disk_3",
                                                     "Hanoi_Disk_4"};

template <class Fixture>
class HanoiDriver : public Fixture
{
protected:
	Fenwix::HanoiTowers* Towers() { return dynamic_cast<Fenwix::HanoiTowers*>(this->Screen().ActiveGame()); }

	// The towers' top disk on theColumn, -1 when it is empty; fails the test when they are closed.
	int TopOf(int theColumn)
	{
		if (Towers() == nullptr)
		{
			ADD_FAILURE() << "the towers are closed";
			return -1;
		}
		int aTop = -1;
		for (int aLevel = 0; aLevel < 5; aLevel++)
			if (Towers()->mRules.At(theColumn, aLevel) >= 0)
				aTop = Towers()->mRules.At(theColumn, aLevel);
		return aTop;
	}
	void Move(int theFrom, int theTo)
	{
		static const int COLUMN_X[] = {250, 500, 750};
		ASSERT_NE(Towers(), nullptr) << "the towers are closed";
		int aDisk = TopOf(theFrom);
		ASSERT_GE(aDisk, 0) << "column " << theFrom << " is empty";
		const Fenwix::ScnObject& aPut = *Towers()->mDiskPut[aDisk];
		this->Click(static_cast<int>(aPut.x), static_cast<int>(aPut.y));
		ASSERT_EQ(Towers()->mRules.DiskInHand(), aDisk);
		this->MoveMouseTo(COLUMN_X[theTo], 300);
		this->Click(COLUMN_X[theTo], 300);
		ASSERT_EQ(TopOf(theTo), aDisk) << "from " << theFrom << " to " << theTo;
	}
	void Solve(int theDisks, int theFrom, int theTo, int theVia)
	{
		if (theDisks == 0)
			return;
		ASSERT_NO_FATAL_FAILURE(Solve(theDisks - 1, theFrom, theVia, theTo));
		ASSERT_NO_FATAL_FAILURE(Move(theFrom, theTo));
		ASSERT_NO_FATAL_FAILURE(Solve(theDisks - 1, theVia, theTo, theFrom));
	}
	// Every disk's column and level as the towers hold them.
	std::vector<int> Disks()
	{
		std::vector<int> aDisks;
		for (int aColumn = 0; aColumn < 3 && Towers() != nullptr; aColumn++)
			for (int aLevel = 0; aLevel < 5; aLevel++)
				aDisks.push_back(Towers()->mRules.At(aColumn, aLevel));
		return aDisks;
	}
};

} // namespace PlayTest

#endif
