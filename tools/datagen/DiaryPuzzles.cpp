#include "DiaryPuzzles.h"

#include "Label.h"
#include "MiniGameData.h"
#include "SpriteArt.h"

#include <string>
#include <vector>

namespace Fenwix
{
namespace DataGen
{

namespace
{

const int FLAG_DECORATION = 0x2;
const int PICTURE_SIZE = 200;
const int PICTURE_CENTRE = 200;
const int PIECE_SIZE = 80;

// A picture of coloured bands with a label, so that each quarter looks different.
Raster DrawPicture(Rgb theColor, const std::string& theLabel)
{
	Raster aPicture(PICTURE_SIZE, PICTURE_SIZE, theColor, 255);
	for (int k = 0; k < 4; ++k)
		aPicture.FillColor(k * 50, k * 50, 50, 50, PaletteColor(k));
	DrawLabel(aPicture, theLabel, Box{10, 80, 180, 40}, SPRITE_INK, 28);
	return aPicture;
}

// Piece k shows the quarter of the picture around its home.
Raster CutPiece(const Raster& thePicture, int thePiece)
{
	PuzzleHome_s aHome = PicturePieceHome(thePiece);
	int aLeft = aHome.mX - PIECE_SIZE / 2 - (PICTURE_CENTRE - PICTURE_SIZE / 2);
	int aTop = aHome.mY - PIECE_SIZE / 2 - (PICTURE_CENTRE - PICTURE_SIZE / 2);
	Raster aPiece(PIECE_SIZE, PIECE_SIZE, Rgb{0, 0, 0}, 255);
	for (int y = 0; y < PIECE_SIZE; ++y)
		for (int x = 0; x < PIECE_SIZE; ++x)
			aPiece.PaintColor(x, y, thePicture.ColorAt(aLeft + x, aTop + y), 255);
	OutlineRect(aPiece, 0, 0, PIECE_SIZE, PIECE_SIZE, 2, SPRITE_INK);
	return aPiece;
}

Raster PlaceMark(int theWidth, int theHeight)
{
	Raster aMark(theWidth, theHeight, Rgb{120, 110, 95}, 96);
	OutlineRect(aMark, 0, 0, theWidth, theHeight, 2, SPRITE_INK);
	return aMark;
}

bool AddPicturePuzzle(DataSet& theDataSet, const std::string& theScene, Rgb theColor, const std::string& theLabel)
{
	SceneBuilder aScene(theScene);
	Raster aPicture = DrawPicture(theColor, theLabel);
	aScene.AddPicture("FINAL", aPicture, false);
	aScene.AddPicture("piece_Shadow", PlaceMark(PIECE_SIZE, PIECE_SIZE), false);
	for (int k = 1; k <= PICTURE_PIECES; ++k)
	{
		aScene.AddPicture("piece_" + std::to_string(k), CutPiece(aPicture, k));
		aScene.AddAlias("piece_" + std::to_string(k) + "_Shadow", "piece_Shadow");
	}
	aScene.Place("FINAL", PICTURE_CENTRE, PICTURE_CENTRE, FLAG_DECORATION);
	for (int k = 1; k <= PICTURE_PIECES; ++k)
	{
		PuzzleHome_s aHome = PicturePieceHome(k);
		aScene.Place("piece_" + std::to_string(k) + "_Shadow", aHome.mX, aHome.mY, FLAG_DECORATION);
	}
	for (int k = 1; k <= PICTURE_PIECES; ++k)
	{
		PuzzleHome_s aHome = PicturePieceHome(k);
		aScene.Place("piece_" + std::to_string(k), aHome.mX, aHome.mY);
	}
	aScene.Spec().mBackground = false;
	return AddBuiltScene(theDataSet, aScene);
}

struct Word_s
{
	const char* mText;
	int mWidth;
	int mX;
	int mY;
};

// The words at their places in the text: two lines inside "TEXT".
const Word_s WORDS[] = {
	{"MEET", 90, 80, 50}, {"AT", 60, 170, 50}, {"THE", 80, 260, 50}, {"OLD", 80, 120, 95}, {"MILL", 100, 250, 95},
};
const int WORD_HEIGHT = 32;

bool AddDecodePuzzle(DataSet& theDataSet)
{
	SceneBuilder aScene("decode");
	Raster aText(360, 120, Rgb{236, 228, 206}, 255);
	OutlineRect(aText, 0, 0, 360, 120, 2, SPRITE_INK);
	aScene.AddPicture("TEXT", aText, false);
	for (const Word_s& aWord : WORDS)
	{
		std::string aType = std::string("word_") + aWord.mText;
		aScene.AddPicture(aType, BlockSprite(aWord.mWidth, WORD_HEIGHT, Rgb{250, 244, 224}, AllBlocks, aWord.mText));
		aScene.AddPicture(aType + "_Shadow", PlaceMark(aWord.mWidth, WORD_HEIGHT), false);
	}
	aScene.Place("TEXT", 200, 70, FLAG_DECORATION);
	for (const Word_s& aWord : WORDS)
		aScene.Place(std::string("word_") + aWord.mText + "_Shadow", aWord.mX, aWord.mY, FLAG_DECORATION);
	for (const Word_s& aWord : WORDS)
		aScene.Place(std::string("word_") + aWord.mText, aWord.mX, aWord.mY);
	aScene.Spec().mBackground = false;
	return AddBuiltScene(theDataSet, aScene);
}

// The left page of a diary puzzle: heading, help until solved, the Skip button, the solved text.
std::string LeftPage(const std::string& theName, const std::string& theTitle, const std::string& theHelp,
					 const std::string& theSolved)
{
	return "[h1]" + theTitle + "[br][h0][incomplete=" + theName + "]" + theHelp + "[br][br][skip=" + theName +
		   "]Skip[skip][complete=" + theName + "]" + theSolved;
}

} // namespace

PuzzleHome_s PicturePieceHome(int thePiece)
{
	int aColumn = (thePiece - 1) % 2;
	int aRow = (thePiece - 1) / 2;
	return PuzzleHome_s{PICTURE_CENTRE - 50 + 100 * aColumn, PICTURE_CENTRE - 50 + 100 * aRow};
}

bool AddDiaryPuzzleScenes(DataSet& theDataSet)
{
	return AddPicturePuzzle(theDataSet, "puzzle_dancing_men", Rgb{214, 196, 160}, "Dancing men") &&
		   AddPicturePuzzle(theDataSet, "raylot_map", Rgb{170, 200, 160}, "Raylot") && AddDecodePuzzle(theDataSet);
}

bool AddDiaryPuzzleTexts(DataSet& theDataSet)
{
	const struct
	{
		const char* mKey;
		const char* mName;
		const char* mTitle;
		const char* mHelp;
		const char* mSolved;
	} PUZZLES[] = {
		{"PUZZLE_0_3", "dancing_men", "The dancing men",
		 "Put the torn drawing together: click a piece to lift it, click again to lay it down on its mark.",
		 "The drawing is whole again."},
		{"PUZZLE_2_4", "raylot_map", "The map of Raylot",
		 "Put the map together: click a piece to lift it, click again to lay it down on its mark.",
		 "The map is whole again."},
		{"PUZZLE_3_7", "decode", "The coded note",
		 "Lay each word on its place in the note: click a word to lift it, click again to lay it down.",
		 "The note reads: MEET AT THE OLD MILL."},
	};
	// The diary's tab titles; "CREDITS" is the options dialog's button text too.
	TextList aTexts = {{"STORY", "Story"}, {"CLUES", "Clues"}, {"PUZZLES", "Puzzles"}, {"CLOSE", "Close"}};
	for (const auto& aPuzzle : PUZZLES)
	{
		std::string aKey = aPuzzle.mKey;
		aTexts.push_back({aKey, aPuzzle.mName});
		aTexts.push_back({aKey + "_LEFT", LeftPage(aPuzzle.mName, aPuzzle.mTitle, aPuzzle.mHelp, aPuzzle.mSolved)});
		aTexts.push_back({aKey + "_RIGHT", std::string("[") + aPuzzle.mName + "]"});
	}
	return AddTexts(theDataSet, aTexts);
}

} // namespace DataGen
} // namespace Fenwix
