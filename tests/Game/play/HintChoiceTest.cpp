#include "play/HintChoice.h"

#include <gtest/gtest.h>

#include <string>

using namespace Fenwix;

namespace
{

// A list written as letters: 'o' to find, 'p' picked up, 'h' hinted, 's' to find with a slot.
std::vector<HintCandidate_s> Items(const std::string& theList)
{
	std::vector<HintCandidate_s> anItems;
	for (char c : theList)
		anItems.push_back({c == 'p', c == 'h', c == 's'});
	return anItems;
}

TEST(HintChoiceTest, ASlottedItemFirstElseTheRandomOneAmongThoseLeft)
{
	const struct
	{
		const char* mList;
		bool bCheat;
		bool bPictureMode;
		int mRandom;
		int mChosen;
	} aCases[] = {
		{"", false, false, 0, -1},
		{"pph", false, false, 7, -1},
		{"ooo", false, false, 0, 0},
		{"ooo", false, false, 2, 2},
		{"ooo", false, false, 5, 2},          // 5 % 3 = 2
		{"phoo", false, false, 1, 3},         // the 2nd of those left
		{"oosos", false, false, 0, 2},        // the first slotted one, whatever the number
		{"oosos", false, false, 3, 2},
		{"ohps", false, false, 0, 3},
		{"ooooo", false, true, 4, 0},         // picture mode: always the first left
		{"pooo", false, true, 2, 1},
		{"ppsoo", false, true, 0, 2},         // a slotted item still comes first
		{"oooooooooooooooooooooooo", false, false, 23, 23},
		{"oooooooooooooooooooooooo", true, false, 23, 3},  // the cheat picks among the first ten: 23 % 10
		{"ppoooooooooooooooooooooo", true, false, 19, 11}, // ...of those left
	};
	for (const auto& aCase : aCases)
		EXPECT_EQ(ChooseHintItem(Items(aCase.mList), aCase.bCheat, aCase.bPictureMode, aCase.mRandom), aCase.mChosen)
		    << aCase.mList << " random " << aCase.mRandom;
}

} // namespace
