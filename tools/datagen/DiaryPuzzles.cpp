#include "DiaryPuzzles.h"

#include "MiniGameData.h"
#include "Shapes.h"
#include "SpriteArt.h"

#include <cmath>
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
// The picture's top lies at the puzzle's origin: the game lays half the pieces between the page's
// top and that origin, which the page's blank lines above the puzzle move down.
const int PICTURE_CENTRE_X = 200;
const int PICTURE_CENTRE_Y = PICTURE_SIZE / 2;
const int PIECE_SIZE = 80;
const int QUARTER = PICTURE_SIZE / 2;
// Five lines of the page's font, 110 pixels: more than a piece is high, so that the pieces laid
// above the picture start on the page, and little enough to leave room for those below it.
const int PICTURE_LINES_ABOVE = 5;

// A dancing man in a pose of his own: the angles, in degrees from straight down, of his left and
// right arm and leg, and whether he holds a flag.
struct Pose_s
{
	double mLeftArm, mRightArm, mLeftLeg, mRightLeg;
	bool bFlag;
};

PointF Reach(PointF theFrom, double theDegrees, double theLength)
{
	double aRadians = theDegrees * M_PI / 180.0;
	return PointF{theFrom.mX + std::sin(aRadians) * theLength, theFrom.mY + std::cos(aRadians) * theLength};
}

void DrawLimb(Raster& thePicture, PointF theFrom, double theDegrees, double theLength, bool theFlag)
{
	PointF anEnd = Reach(theFrom, theDegrees, theLength);
	thePicture.FillPolygonColor(StrokePoints(theFrom.mX, theFrom.mY, anEnd.mX, anEnd.mY, 5.0), SPRITE_INK);
	if (theFlag)
		thePicture.FillPolygonColor({anEnd, {anEnd.mX + 14.0, anEnd.mY + 5.0}, {anEnd.mX, anEnd.mY + 10.0}},
		                            Rgb{190, 50, 40});
}

// A stick figure standing in the middle of the quarter at (theLeft, theTop).
void DrawDancingMan(Raster& thePicture, int theLeft, int theTop, const Pose_s& thePose)
{
	const double x = theLeft + QUARTER / 2.0;
	const PointF aNeck{x, theTop + 32.0};
	const PointF aHip{x, theTop + 60.0};
	FillDisc(thePicture, x, theTop + 24.0, 8.0, SPRITE_INK);
	thePicture.FillPolygonColor(StrokePoints(aNeck.mX, aNeck.mY, aHip.mX, aHip.mY, 5.0), SPRITE_INK);
	DrawLimb(thePicture, aNeck, thePose.mLeftArm, 22.0, false);
	DrawLimb(thePicture, aNeck, thePose.mRightArm, 22.0, thePose.bFlag);
	DrawLimb(thePicture, aHip, thePose.mLeftLeg, 26.0, false);
	DrawLimb(thePicture, aHip, thePose.mRightLeg, 26.0, false);
}

// Four dancing men, each in a pose of his own on a quarter of its own colour: every piece differs.
Raster DrawDancingMen()
{
	const Pose_s POSES[PICTURE_PIECES] = {{-150.0, 150.0, -30.0, 30.0, false},
	                                      {-60.0, 120.0, -20.0, 60.0, true},
	                                      {-100.0, 40.0, -45.0, 0.0, false},
	                                      {-30.0, -160.0, 10.0, 80.0, true}};
	const Rgb PAPERS[PICTURE_PIECES] = {{240, 226, 190}, {200, 228, 196}, {240, 196, 210}, {204, 210, 240}};
	Raster aPicture(PICTURE_SIZE, PICTURE_SIZE, PAPERS[0], 255);
	for (int k = 0; k < PICTURE_PIECES; ++k)
	{
		int aLeft = k % 2 * QUARTER;
		int aTop = k / 2 * QUARTER;
		aPicture.FillColor(aLeft, aTop, QUARTER, QUARTER, PAPERS[k]);
		DrawDancingMan(aPicture, aLeft, aTop, POSES[k]);
	}
	OutlineRect(aPicture, 0, 0, PICTURE_SIZE, PICTURE_SIZE, 2, SPRITE_INK);
	return aPicture;
}

// A map of fields, a river and a road, whose quarters all look different.
Raster DrawMap()
{
	const Rgb FIELDS[PICTURE_PIECES] = {{170, 200, 150}, {200, 196, 140}, {150, 184, 140}, {206, 180, 132}};
	Raster aPicture(PICTURE_SIZE, PICTURE_SIZE, FIELDS[0], 255);
	for (int k = 0; k < PICTURE_PIECES; ++k)
		aPicture.FillColor(k % 2 * QUARTER, k / 2 * QUARTER, QUARTER, QUARTER, FIELDS[k]);
	aPicture.FillPolygonColor({{0, 40}, {60, 70}, {120, 60}, {200, 150}, {200, 172}, {112, 80}, {60, 92}, {0, 60}},
	                          Rgb{80, 130, 200});
	aPicture.FillPolygonColor(StrokePoints(30.0, 200.0, 150.0, 0.0, 6.0), Rgb{140, 100, 60});
	FillDisc(aPicture, 150.0, 150.0, 12.0, Rgb{170, 60, 50});
	FillDisc(aPicture, 48.0, 150.0, 7.0, Rgb{90, 80, 70});
	OutlineRect(aPicture, 0, 0, PICTURE_SIZE, PICTURE_SIZE, 2, SPRITE_INK);
	return aPicture;
}

// Piece k shows the part of the picture around its home.
Raster CutPiece(const Raster& thePicture, int thePiece)
{
	PuzzleHome_s aHome = PicturePieceHome(thePiece);
	int aLeft = aHome.mX - PIECE_SIZE / 2 - (PICTURE_CENTRE_X - PICTURE_SIZE / 2);
	int aTop = aHome.mY - PIECE_SIZE / 2 - (PICTURE_CENTRE_Y - PICTURE_SIZE / 2);
	Raster aPiece(PIECE_SIZE, PIECE_SIZE, Rgb{0, 0, 0}, 255);
	for (int y = 0; y < PIECE_SIZE; ++y)
		for (int x = 0; x < PIECE_SIZE; ++x)
			aPiece.PaintColor(x, y, thePicture.ColorAt(aLeft + x, aTop + y), 255);
	OutlineRect(aPiece, 0, 0, PIECE_SIZE, PIECE_SIZE, 2, SPRITE_INK);
	return aPiece;
}

// A piece's mark on the page: its part of the picture, faded, as the paper under a torn drawing
// keeps the trace of what lay there.
Raster FaintPiece(const Raster& thePicture, int thePiece)
{
	const Rgb MARK_PAPER{214, 204, 184};
	const uint8_t MARK_ALPHA = 150;
	Raster aPiece = CutPiece(thePicture, thePiece);
	Raster aMark(PIECE_SIZE, PIECE_SIZE, MARK_PAPER, MARK_ALPHA);
	for (int y = 0; y < PIECE_SIZE; ++y)
		for (int x = 0; x < PIECE_SIZE; ++x)
			aMark.FillColor(x, y, 1, 1, Mix(aPiece.ColorAt(x, y), MARK_PAPER, 0.6));
	return aMark;
}

Raster PlaceMark(int theWidth, int theHeight)
{
	Raster aMark(theWidth, theHeight, Rgb{120, 110, 95}, 96);
	OutlineRect(aMark, 0, 0, theWidth, theHeight, 2, SPRITE_INK);
	return aMark;
}

bool AddPicturePuzzle(DataSet& theDataSet, const std::string& theScene, const Raster& thePicture)
{
	SceneBuilder aScene(theScene);
	aScene.AddPicture("FINAL", thePicture, false);
	for (int k = 1; k <= PICTURE_PIECES; ++k)
	{
		aScene.AddPicture("piece_" + std::to_string(k), CutPiece(thePicture, k));
		aScene.AddPicture("piece_" + std::to_string(k) + "_Shadow", FaintPiece(thePicture, k), false);
	}
	aScene.Place("FINAL", PICTURE_CENTRE_X, PICTURE_CENTRE_Y, FLAG_DECORATION);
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
	return PuzzleHome_s{PICTURE_CENTRE_X - QUARTER / 2 + QUARTER * aColumn, PICTURE_CENTRE_Y - QUARTER / 2 + QUARTER * aRow};
}

bool AddDiaryPuzzleScenes(DataSet& theDataSet)
{
	return AddPicturePuzzle(theDataSet, "puzzle_dancing_men", DrawDancingMen()) &&
		   AddPicturePuzzle(theDataSet, "raylot_map", DrawMap()) && AddDecodePuzzle(theDataSet);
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
		// Blank lines above the puzzle on its page: room for the pieces laid above a picture.
		int mLinesAbove;
	} PUZZLES[] = {
		{"PUZZLE_0_3", "dancing_men", "The dancing men",
		 "Put the torn drawing together: click a piece to lift it, click again to lay it down on its mark.",
		 "The drawing is whole again.", PICTURE_LINES_ABOVE},
		{"PUZZLE_2_4", "raylot_map", "The map of Raylot",
		 "Put the map together: click a piece to lift it, click again to lay it down on its mark.",
		 "The map is whole again.", PICTURE_LINES_ABOVE},
		{"PUZZLE_3_7", "decode", "The coded note",
		 "Lay each word on its place in the note: click a word to lift it, click again to lay it down.",
		 "The note reads: MEET AT THE OLD MILL.", 0},
	};
	// The diary's tab titles; "CREDITS" is the options dialog's button text too.
	TextList aTexts = {{"STORY", "Story"}, {"CLUES", "Clues"}, {"PUZZLES", "Puzzles"}, {"CLOSE", "Close"}};
	for (const auto& aPuzzle : PUZZLES)
	{
		std::string aKey = aPuzzle.mKey;
		aTexts.push_back({aKey, aPuzzle.mName});
		aTexts.push_back({aKey + "_LEFT", LeftPage(aPuzzle.mName, aPuzzle.mTitle, aPuzzle.mHelp, aPuzzle.mSolved)});
		std::string aRight;
		for (int i = 0; i < aPuzzle.mLinesAbove; ++i)
			aRight += "[br]";
		aTexts.push_back({aKey + "_RIGHT", aRight + "[" + aPuzzle.mName + "]"});
	}
	return AddTexts(theDataSet, aTexts);
}

} // namespace DataGen
} // namespace Fenwix
