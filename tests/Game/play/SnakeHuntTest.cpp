// The order in which the snake episode shows its snakes.
#include "play/SnakeHunt.h"

#include <gtest/gtest.h>

using namespace Fenwix;

namespace
{

// Snakes 2 to 10 picked up or not, from a string of 9 characters: 'x' picked, '.' left.
std::vector<bool> Picked(const std::string& theSnakes)
{
	std::vector<bool> aPicked;
	for (char c : theSnakes)
		aPicked.push_back(c == 'x');
	return aPicked;
}

TEST(SnakeHuntTest, NextSnakeFollowsTheCountingRule)
{
	struct Case
	{
		std::string mSnakes; // 2..10
		int mRandom;
		int mNext;
	};
	const Case aCases[] = {
		// Nine left: k = r % 8 chooses the first for 0 and 1, then the k-th.
		{".........", 0, 2},
		{".........", 1, 2},
		{".........", 2, 3},
		{".........", 7, 8},
		{".........", 8, 2},
		// Snake 9 only when it is the only one left before snake 10.
		{"xxxxxxx..", 12345, 9},
		// Picked ones are passed by; of three left the middle one waits for its turn.
		{"x.x.xxxx.", 1, 3},
		{"x.x.xxxx.", 2, 3},
		// The last one left is always snake 10.
		{"xxxxxxxx.", 3, 10},
		// None left.
		{"xxxxxxxxx", 3, 0},
	};
	for (const Case& aCase : aCases)
		EXPECT_EQ(NextSnake(Picked(aCase.mSnakes), aCase.mRandom), aCase.mNext) << aCase.mSnakes << " " << aCase.mRandom;
}

TEST(SnakeHuntTest, SnakeTenComesLastWhateverTheRandomNumbers)
{
	for (int aSeed = 0; aSeed < 50; aSeed++)
	{
		std::vector<bool> aPicked(9, false);
		std::vector<int> anOrder;
		for (unsigned aRandom = static_cast<unsigned>(aSeed); anOrder.size() < 9; aRandom = aRandom * 69069u + 1u)
		{
			int aNext = NextSnake(aPicked, static_cast<int>(aRandom >> 17));
			ASSERT_GE(aNext, 2);
			ASSERT_FALSE(aPicked[static_cast<size_t>(aNext - 2)]) << "snake " << aNext << " shown twice";
			aPicked[static_cast<size_t>(aNext - 2)] = true;
			anOrder.push_back(aNext);
		}
		EXPECT_EQ(anOrder.back(), 10);
		EXPECT_EQ(NextSnake(aPicked, aSeed), 0);
	}
}

} // namespace
