#ifndef DATAGEN_DIARYPUZZLES_H
#define DATAGEN_DIARYPUZZLES_H

#include "DataSet.h"

namespace Fenwix
{
namespace DataGen
{

// The diary's picture and decode puzzles, drawn at the page's offsets (the scene's x 200 is the
// page's middle, its y 0 the place on the page where the puzzle starts).
//
// "puzzle_dancing_men" and "raylot_map": the whole picture "FINAL" (200 by 200 at (200, 100), its
// top at the origin, a decoration so that it is no piece) and four 80 by 80 pieces "piece_<k>",
// each a different part of the picture (the dancing men each in a pose of his own), their homes on
// the quarters of the picture, each with a place mark "piece_<k>_Shadow" there showing its part of
// the picture faintly, as on a torn drawing. "decode": the text
// "TEXT" (360 by 120 at (200, 70), a decoration) and five word tiles "word_<k>" at most 150 pixels
// wide, at their places in the text, each with a place mark. The place marks are decorations too.
[[nodiscard]] bool AddDiaryPuzzleScenes(DataSet& theDataSet);

// The diary's tab titles but the credits', and the episodes that end with these puzzles (chapter 0
// episode 3, chapter 2 episode 4, chapter 3 episode 7) with their pages: heading, help, the Skip
// button and the solved text on the left page, the puzzle alone on the right, a picture puzzle
// below blank lines that leave room on the page for the pieces the game lays above the picture.
[[nodiscard]] bool AddDiaryPuzzleTexts(DataSet& theDataSet);

// Where the pieces of a picture puzzle belong: piece k's home.
struct PuzzleHome_s
{
	int mX;
	int mY;
};
PuzzleHome_s PicturePieceHome(int thePiece);
const int PICTURE_PIECES = 4;

} // namespace DataGen
} // namespace Fenwix

#endif
