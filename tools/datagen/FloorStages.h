#ifndef DATAGEN_FLOORSTAGES_H
#define DATAGEN_FLOORSTAGES_H

#include "minigames/Floor.h"

#include <string>
#include <vector>

namespace Fenwix
{
namespace DataGen
{

// The three stages of the sliding floor blocks, each on the 6 by 6 board of 107-pixel cells from
// (120, 68): the exit marker "Exit_left" (48 by 96, flag 0x2) at the right end of the key row,
// then the blocks "Block_2h" (214 by 107), "Block_3h" (321 by 107), "Block_2v" (107 by 214),
// "Block_3v" (107 by 321) and the one key block "Key_block" (214 by 107, flag 0x1) in row 2,
// centred on whole cells. Stage 1 is won in 3 slides, stage 2 in 8 and stage 3 in 12; another
// stage number gives an empty layout.
FloorLayout FloorStageLayout(int theStage);

// The block pictures' sizes by type name.
struct FloorBlockType_t
{
	const char* mName;
	int mWidth;
	int mHeight;
};
const std::vector<FloorBlockType_t>& FloorBlockTypes();

// One slide of a stage's solution as a player makes it: press at the block's centre (mFromX,
// mFromY), move the mouse to (mToX, mToY), where the block's centre lands with its top-left cell at
// (mSlide.mColumn, mSlide.mRow), and press again to let go. The last slide takes the key block to
// column 6: the move alone makes it leave the board.
struct FloorMove_t
{
	FloorSlide_t mSlide;
	int mFromX;
	int mFromY;
	int mToX;
	int mToY;
};

// The fewest slides that win the stage (`SolveFloorStage`) with their mouse ways; false, with the
// reason kept, for a stage that cannot be won.
[[nodiscard]] bool SolveFloorStageMoves(const FloorLayout& theLayout, std::vector<FloorMove_t>& theMoves);

// "Data/floor/floor_<k>.solution", beside the stage's object file: comment lines starting with
// '#', then one slide a line, "object column row fromX fromY toX toY" (object: the block's index in
// the stage's object file).
std::string FloorSolutionPath(int theStage);
std::string FloorSolutionText(int theStage, const std::vector<FloorMove_t>& theMoves);
[[nodiscard]] bool ParseFloorSolution(const std::string& theText, std::vector<FloorMove_t>& theMoves);

} // namespace DataGen
} // namespace Fenwix

#endif
