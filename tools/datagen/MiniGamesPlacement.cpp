/*
 * Draws the scenes of the mirror, word-search and ball-ring games and adds them with their texts
 * to the data set. Direction vectors drive most of the shapes: Arm turns one into a band from a
 * square's middle to its edge, and bends, rays and selection caps are put together from such
 * bands. Pieces start as white shapes on a clear raster, and the selection's are then recoloured
 * and made translucent. Each scene method adds its pictures, places objects under the same names
 * as samples, and sets the sounds and background before building.
 */
#include "MiniGamesPlacement.h"

#include "MiniGameData.h"
#include "Shapes.h"
#include "SpriteArt.h"

#include "minigames/Prism.h"
#include "minigames/Word.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Fenwix
{
namespace DataGen
{

namespace
{
const Rgb WHITE{255, 255, 255};
// DrawMirror's block rules and the star's middle at 16 count on a cell of 32 pixels, four blocks a
// side.
const int CELL = PrismRules::kCellSize;

// Directions k times 45 degrees clockwise from up, as the mirrors' normals run.
void Direction(int theIndex, int& theDx, int& theDy)
{
	// Y grows downward, so (0, -1) is up. Diagonal steps are not of unit length; Arm divides by
	// the length itself.
	const int DX[] = {0, 1, 1, 1, 0, -1, -1, -1};
	const int DY[] = {-1, -1, 0, 1, 1, 1, 0, -1};
	// Adding 8 before the second remainder also wraps negative indices: -1 gives 7, up and left.
	// DrawBend relies on this for orientation 0.
	theDx = DX[((theIndex % 8) + 8) % 8];
	theDy = DY[((theIndex % 8) + 8) % 8];
}

// A mirror on the block grid across its normal; the face side bright, the back dark.
Raster DrawMirror(int theOrientation)
{
	int aNx, aNy;
	Direction(theOrientation, aNx, aNy);
	Raster aMirror = BlockSprite(CELL, CELL, Rgb{70, 70, 80}, [theOrientation](int c, int r, int, int) {
		// Opposite orientations share a bar, hence the remainder by 4; they differ in which side
		// is bright. With the normal up or down the bar lies flat in rows 1 and 2; with the normal
		// up and right it follows the diagonal c = r.
		switch (theOrientation % 4)
		{
		case 0: return r == 1 || r == 2;
		case 2: return c == 1 || c == 2;
		case 1: return std::abs(c - r) <= 1;
		default: return std::abs(c + r - 3) <= 1;
		}
	}, "");
	// Brightens the opaque pixels whose offset from the middle, multiplied with the normal,
	// exceeds 1. For orientation 0 the bar covers y 8 to 23: rows 8 to 14 turn bright, 15 to 23
	// stay dark.
	for (int y = 0; y < CELL; ++y)
		for (int x = 0; x < CELL; ++x)
			if (aMirror.AlphaAt(x, y) != 0 && (x + 0.5 - CELL / 2.0) * aNx + (y + 0.5 - CELL / 2.0) * aNy > 1.0)
				aMirror.PaintColor(x, y, Rgb{220, 230, 240}, 255);
	return aMirror;
}

// A band theWidth wide from the middle of a theSize square on in direction (theDx, theDy) to the
// square's edge or corner.
std::vector<PointF> Arm(double theSize, int theDx, int theDy, double theWidth)
{
	// The direction must not be (0, 0), as its length is a divisor.
	double aLength = std::hypot(theDx, theDy);
	double ux = theDx / aLength, uy = theDy / aLength;
	double aMiddle = theSize / 2.0;
	// On a diagonal the length is 1.41, so in a 32-pixel square the reach is 22.6, which is 16
	// along both axes and ends in the corner. Straight directions reach 16, the edge.
	double aReach = aMiddle * aLength;
	double aHalf = theWidth / 2.0;
	// The near end starts half a width behind the middle, so that two arms meeting there overlap
	// and leave no notch.
	return {{aMiddle - ux * aHalf - uy * aHalf, aMiddle - uy * aHalf + ux * aHalf},
	        {aMiddle + ux * aReach - uy * aHalf, aMiddle + uy * aReach + ux * aHalf},
	        {aMiddle + ux * aReach + uy * aHalf, aMiddle + uy * aReach - ux * aHalf},
	        {aMiddle - ux * aHalf + uy * aHalf, aMiddle - uy * aHalf - ux * aHalf}};
}

// A ray bending at a mirror of the orientation: arms toward the directions either side of its
// normal. White, for the game to tint with the ray's colour.
Raster DrawBend(int theOrientation)
{
	Raster aBend(CELL, CELL, WHITE, 0);
	// The neighbouring directions are 45 degrees either side of the normal, so the arms meet at a
	// right angle: orientation 0 joins up-left and up-right.
	for (int aSide : {-1, 1})
	{
		int dx, dy;
		Direction(theOrientation + aSide, dx, dy);
		aBend.FillPolygonAlpha(Arm(CELL, dx, dy, 5.0));
	}
	return aBend;
}

// A straight ray segment along (theDx, theDy) through the whole picture.
Raster DrawRay(int theWidth, int theHeight, int theDx, int theDy)
{
	Raster aRay(theWidth, theHeight, WHITE, 0);
	// Arm works on a square, so the ray is laid out in one with the longer side and then shifted
	// to the picture's middle. For 32 by 8 the shift is 12 down the y axis, which brings the
	// band's middle from 16 to 4.
	double aSize = std::max(theWidth, theHeight);
	std::vector<PointF> aBand = Arm(aSize, theDx, theDy, 5.0);
	std::vector<PointF> aBack = Arm(aSize, -theDx, -theDy, 5.0);
	aBand.insert(aBand.end(), aBack.begin(), aBack.end());
	double aShiftX = (aSize - theWidth) / 2.0, aShiftY = (aSize - theHeight) / 2.0;
	for (PointF& aPoint : aBand)
	{
		aPoint.mX -= aShiftX;
		aPoint.mY -= aShiftY;
	}
	// The first four points are one arm, the last four the opposite one. They are filled apart
	// because all eight in one outline would not describe a band.
	aRay.FillPolygonAlpha(std::vector<PointF>(aBand.begin(), aBand.begin() + 4));
	aRay.FillPolygonAlpha(std::vector<PointF>(aBand.begin() + 4, aBand.end()));
	return aRay;
}

void DrawMirrorBoard(Raster& theBackground)
{
	const struct
	{
		int mX, mY;
		Rgb mColor;
	} SOURCES[] = {{13, 1, {230, 60, 60}}, {14, 3, {60, 200, 80}}, {16, 4, {70, 110, 240}}};
	for (int r = 0; r < PrismRules::kHeight; ++r)
		for (int c = 0; c < PrismRules::kWidth; ++c)
		{
			int x = PrismRules::kLeft + c * CELL, y = PrismRules::kTop + r * CELL;
			theBackground.FillColor(x, y, CELL, CELL,
			                        PrismRules::IsProtected(c, r) ? Rgb{44, 40, 52} : Rgb{30, 30, 38});
			OutlineRect(theBackground, x, y, CELL, CELL, 1, Rgb{60, 60, 72});
		}
	// Drawn after the cells, which would otherwise paint over the discs. The coordinates in
	// SOURCES are column and row.
	for (const auto& aSource : SOURCES)
		FillDisc(theBackground, PrismRules::CellCentreX(aSource.mX), PrismRules::CellCentreY(aSource.mY), 9.0,
		         aSource.mColor);
}

// Word: the selection's pieces, translucent so that the letters below show through.
const int SELECTION_ALPHA = 110;
const int CAP = 48;

// Scales a sprite's alpha down to the selection's.
Raster Translucent(Raster thePiece)
{
	Raster aPiece(thePiece.Width(), thePiece.Height(), Rgb{250, 200, 60}, 0);
	for (int y = 0; y < thePiece.Height(); ++y)
		for (int x = 0; x < thePiece.Width(); ++x)
			aPiece.PaintAlpha(x, y, thePiece.AlphaAt(x, y) * SELECTION_ALPHA / 255);
	return aPiece;
}

// A cap: a disc with a band toward the rest of the run, (theDx, theDy).
Raster DrawCap(int theDx, int theDy)
{
	Raster aCap(CAP, CAP, WHITE, 0);
	// The disc is 40 pixels across, as wide as the band and as the straight middle pieces are
	// thick, so the parts of a run meet at one width. Both shapes are joined before the alpha is
	// scaled, so their overlap is not scaled twice.
	aCap.FillPolygonAlpha(EllipsePoints(CAP / 2.0, CAP / 2.0, 20.0, 20.0));
	aCap.FillPolygonAlpha(Arm(CAP, theDx, theDy, 40.0));
	return Translucent(aCap);
}

Raster DrawStraightMiddle(int theWidth, int theHeight)
{
	return Translucent(Raster(theWidth, theHeight, WHITE, 255));
}

Raster DrawDiagonalMiddle(int theDx, int theDy)
{
	return Translucent(DrawRay(40, 40, theDx, theDy));
}

void DrawLetterGrid(Raster& theBackground)
{
	theBackground.FillColor(WordRules::kX, WordRules::kY, WordRules::kW * WordRules::kDX,
	                        WordRules::kH * WordRules::kDY, Rgb{232, 222, 196});
	// The frame lies wholly outside the letters' area: 3 pixels thick, it starts 3 pixels before
	// it and is 6 longer each way.
	OutlineRect(theBackground, WordRules::kX - 3, WordRules::kY - 3, WordRules::kW * WordRules::kDX + 6,
	            WordRules::kH * WordRules::kDY + 6, 3, Rgb{120, 96, 70});
}

// Artefact: the circle the balls lie in.
const int CIRCLE_X = 440;
const int CIRCLE_Y = 385;
const int CIRCLE_RADIUS = 290;

void DrawRingBoard(Raster& theBackground)
{
	// The larger disc goes first; the smaller one covers all but a rim of 8 pixels.
	FillDisc(theBackground, CIRCLE_X, CIRCLE_Y, CIRCLE_RADIUS + 34, Rgb{120, 96, 60});
	FillDisc(theBackground, CIRCLE_X, CIRCLE_Y, CIRCLE_RADIUS + 26, Rgb{52, 44, 40});
}

Raster DrawGear(int theGear)
{
	// From 40 pixels and 8 teeth for gear 0 to 68 pixels and 15 teeth for gear 7, the tips a pixel
	// inside the picture.
	int aSize = 40 + 4 * theGear;
	double aMiddle = aSize / 2.0;
	return PolygonSprite(aSize, aSize, StarPoints(aMiddle, aMiddle, aMiddle - 1.0, aMiddle * 0.78, 8 + theGear),
	                     Rgb{220, 220, 220}, "");
}
} // namespace

bool AddPrism(DataSet& theDataSet)
{
	SceneBuilder aScene("prism");
	for (int k = 1; k <= 8; ++k)
		aScene.AddPicture("MIRROR_" + std::to_string(k), DrawMirror(k - 1));
	for (int k = 1; k <= 8; ++k)
		aScene.AddPicture("CORNER_" + std::to_string(k), DrawBend(k % 8), false);
	aScene.AddPicture("STAR", PolygonSprite(CELL, CELL, StarPoints(16.0, 16.0, 15.0, 6.5, 5), WHITE, ""), false);
	aScene.AddPicture("RAYH", DrawRay(CELL, 8, 1, 0), false);
	aScene.AddPicture("RAYV", DrawRay(8, CELL, 0, 1), false);
	// RAYL falls from top left to bottom right, RAYR rises from bottom left to top right.
	aScene.AddPicture("RAYL", DrawRay(CELL, CELL, 1, 1), false);
	aScene.AddPicture("RAYR", DrawRay(CELL, CELL, 1, -1), false);
	const char* const RAYS[] = {"RAYH", "RAYV", "RAYL", "RAYR"};
	for (const char* aRay : RAYS)
		aScene.AddAlias(std::string(aRay) + "_1", aRay);
	// The game hides them all; here they stand in a row below the board, the "_1" copies last.
	int aColumn = 0;
	// Takes the next free cell column at each call and starts a new row 40 pixels lower after
	// kWidth objects. The counter is captured by reference, so the order of the calls sets both
	// the positions and the object order.
	auto aPlace = [&aScene, &aColumn](const std::string& theName) {
		aScene.Place(theName, PrismRules::CellCentreX(aColumn % PrismRules::kWidth),
		             PrismRules::kTop + PrismRules::kHeight * CELL + 24 + 40 * (aColumn / PrismRules::kWidth));
		++aColumn;
	};
	for (int k = 1; k <= 8; ++k)
		aPlace("MIRROR_" + std::to_string(k));
	for (int k = 1; k <= 8; ++k)
		aPlace("CORNER_" + std::to_string(k));
	aPlace("STAR");
	for (const char* aRay : RAYS)
		aPlace(aRay);
	for (const char* aRay : RAYS)
		aPlace(std::string(aRay) + "_1");
	aScene.Spec().mSounds = 2;
	aScene.Spec().mDrawBackground = DrawMirrorBoard;
	return AddBuiltScene(theDataSet, aScene);
}

bool AddWord(DataSet& theDataSet)
{
	SceneBuilder aScene("word");
	aScene.AddPicture("VBAR", DrawRay(8, WordRules::kDY, 0, 1), false);
	aScene.AddPicture("HBAR", DrawRay(WordRules::kDX, 8, 1, 0), false);
	const struct
	{
		const char* mName;
		int mDx, mDy; // a cap's way into the run
	} CAPS[] = {{"SEL_HORZ_BOTTOM", 1, 0},       {"SEL_HORZ_TOP", -1, 0},        {"SEL_VERT_TOP", 0, 1},
	            {"SEL_VERT_BOTTOM", 0, -1},      {"SEL_DIAG_RIGHT_BOTTOM", 1, 1}, {"SEL_DIAG_RIGHT_TOP", -1, -1},
	            {"SEL_DIAG_LEFT_TOP", 1, -1},    {"SEL_DIAG_LEFT_BOTTOM", -1, 1}};
	// The direction tells which end a cap closes: SEL_HORZ_BOTTOM points right into the run, so it
	// is the left end.
	for (const auto& aCap : CAPS)
		aScene.AddPicture(aCap.mName, DrawCap(aCap.mDx, aCap.mDy), false);
	aScene.AddPicture("SEL_HORZ_MIDDLE", DrawStraightMiddle(60, 40), false);
	aScene.AddPicture("SEL_VERT_MIDDLE", DrawStraightMiddle(40, 60), false);
	// The double underscore is part of the type's name and has to be spelled alike in NAMES below.
	aScene.AddPicture("SEL_DIAG__RIGHT_MIDDLE", DrawDiagonalMiddle(1, 1), false);
	aScene.AddPicture("SEL_DIAG__LEFT_MIDDLE", DrawDiagonalMiddle(1, -1), false);
	const char* const NAMES[] = {"VBAR",          "HBAR",          "SEL_HORZ_BOTTOM",       "SEL_HORZ_MIDDLE",
	                             "SEL_HORZ_TOP",  "SEL_VERT_BOTTOM", "SEL_VERT_MIDDLE",     "SEL_VERT_TOP",
	                             "SEL_DIAG_LEFT_BOTTOM", "SEL_DIAG__LEFT_MIDDLE", "SEL_DIAG_LEFT_TOP",
	                             "SEL_DIAG_RIGHT_BOTTOM", "SEL_DIAG__RIGHT_MIDDLE", "SEL_DIAG_RIGHT_TOP"};
	// Eleven objects a row, so the last three of the fourteen start a second row.
	for (size_t i = 0; i < sizeof(NAMES) / sizeof(NAMES[0]); ++i)
		aScene.Place(NAMES[i], WordRules::kX + 29 + WordRules::kDX * static_cast<int>(i % 11),
		             WordRules::kY + 29 + WordRules::kDY * static_cast<int>(i / 11));
	aScene.Spec().mSounds = 1;
	aScene.Spec().mDrawBackground = DrawLetterGrid;
	return AddBuiltScene(theDataSet, aScene);
}

bool AddArtefact(DataSet& theDataSet)
{
	SceneBuilder aScene("artefact");
	aScene.AddPicture("Ball", PolygonSprite(58, 58, EllipsePoints(29.0, 29.0, 28.5, 28.5), Rgb{245, 240, 230}, ""),
	                  false);
	for (int k = 1; k <= 8; ++k)
		aScene.AddPicture("gear_" + std::to_string(k), DrawGear(k - 1), false);
	aScene.Place("Ball", CIRCLE_X, CIRCLE_Y);
	// The centres run from x 230 to 720 in steps of 70, just more than the largest gear's 68
	// pixels, so the pictures do not touch.
	for (int k = 1; k <= 8; ++k)
		aScene.Place("gear_" + std::to_string(k), CIRCLE_X - 280 + 70 * k, CIRCLE_Y + CIRCLE_RADIUS + 50);
	aScene.Spec().mSounds = 2;
	aScene.Spec().mDrawBackground = DrawRingBoard;
	return AddBuiltScene(theDataSet, aScene);
}

bool AddPlacementGameTexts(DataSet& theDataSet)
{
	TextList aTexts = {
	    {"prism",
	     "Place and turn the mirrors so that each star is lit by its own colour; the white star needs all three."},
	    {"PRISM_OK_TEXT", "All four stars shine: the prism is complete."},
	    {"PRISM_OK_HEADER", "Well done"},
	    {"word", "Find the hidden words: click the first letter of a word, then the last."},
	    {"word_1", "Words to find:"},
	    {"artefact", "Turn the rings of balls until each word can be read along a straight line. Words to find:"},
	    {"artefact_word_1", "RAVEN"},
	    {"artefact_word_2", "CROWN"},
	    {"artefact_word_3", "MOON"},
	    {"ARTEFACT_OK_TEXT", "The three words glow and the artefact clicks open."},
	    {"ARTEFACT_OK_HEADER", "Well done"},
	};
	const char* const WORDS[] = {"CLUE",   "WITNESS", "ALIBI", "MOTIVE", "LETTER",
	                             "POISON", "DIARY",   "SAFE",  "CLOCK",  "RING"};
	// The keys count from 1: "word_word_1" is CLUE and "word_word_10" is RING. The bound must
	// match WORDS.
	for (int i = 0; i < 10; ++i)
		aTexts.push_back({"word_word_" + std::to_string(i + 1), WORDS[i]});
	return AddTexts(theDataSet, aTexts);
}

} // namespace DataGen
} // namespace Fenwix
