#ifndef TESTS_SUPPORT_CHECKERSSOLUTION_H
#define TESTS_SUPPORT_CHECKERSSOLUTION_H

// A solution of the peg solitaire from its fresh board: 31 jumps, each from hole (X, Y) to hole
// (X, Y), ending with the one peg left in the centre hole.

namespace Fenwix
{
namespace Test
{

struct PegJump_s
{
	int mFromX;
	int mFromY;
	int mToX;
	int mToY;
};

const PegJump_s PEG_SOLUTION[] = {
	{3, 1, 3, 3}, {1, 2, 3, 2}, {2, 0, 2, 2}, {4, 0, 2, 0}, {3, 2, 1, 2}, {0, 2, 2, 2}, {4, 2, 4, 0},
	{6, 2, 4, 2}, {2, 3, 2, 1}, {2, 0, 2, 2}, {0, 3, 2, 3}, {2, 3, 2, 1}, {4, 3, 2, 3}, {6, 3, 4, 3},
	{4, 3, 4, 1}, {4, 0, 4, 2}, {2, 4, 2, 2}, {2, 1, 2, 3}, {0, 4, 2, 4}, {3, 4, 1, 4}, {4, 5, 4, 3},
	{6, 4, 4, 4}, {2, 6, 2, 4}, {2, 3, 2, 5}, {4, 6, 2, 6}, {2, 6, 2, 4}, {1, 4, 3, 4}, {3, 4, 5, 4},
	{4, 2, 4, 4}, {5, 4, 3, 4}, {3, 5, 3, 3},
};

} // namespace Test
} // namespace Fenwix

#endif
