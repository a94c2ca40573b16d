/*
 * Draws the sprites and backgrounds of four code games, places them and writes the games' texts.
 * Each scene function registers pictures with a SceneBuilder, places them under the same names,
 * hands over a background painter and lets AddBuiltScene write the result. Sockets and buttons of
 * the two ring games meet because both take their positions from RingX and RingY. SignOutline
 * draws the zodiac's buttons and also the code strip that AddSimon writes, which keeps the clue
 * and the buttons alike.
 */
#include "MiniGamesCode.h"

#include "MiniGameData.h"
#include "PictureWriter.h"
#include "Shapes.h"
#include "SpriteArt.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Fenwix
{
namespace DataGen
{

namespace
{
const int DIALS = 5;
const int ROLL_X = 420;
const int ROLL_Y = 380;
const int ROLL_WIDTH = 200;
const int DIGIT_WIDTH = 32;
const int DIGIT_HEIGHT = 40;

// The buttons' middles lie over the digits: the game puts digit k at ROLL's left + 19 + k (w/5 + 1).
int DialX(int theDial)
{
	// ROLL's left edge is 420 - 100 = 320 and the step is 200 / 5 + 1 = 41, so the dials stand at
	// x 339, 380, 421, 462 and 503.
	return ROLL_X - ROLL_WIDTH / 2 + 19 + theDial * (ROLL_WIDTH / 5 + 1);
}

Raster DrawDigitColumn()
{
	Raster aDigits(DIGIT_WIDTH, 9 * DIGIT_HEIGHT, Rgb{236, 230, 214}, 255);
	for (int n = 1; n <= 9; ++n)
	{
		OutlineRect(aDigits, 0, (n - 1) * DIGIT_HEIGHT, DIGIT_WIDTH, DIGIT_HEIGHT, 1, Rgb{160, 150, 130});
		DrawLabel(aDigits, std::to_string(n), Box{2, (n - 1) * DIGIT_HEIGHT + 4, DIGIT_WIDTH - 4, DIGIT_HEIGHT - 8},
		          SPRITE_INK, 28);
	}
	return aDigits;
}

// Arrow heads on the block grid, pointing up or down.
bool ArrowUp(int c, int r, int theColumns, int)
{
	// Row r fills the columns within r of the middle, one more on either side per row. With eight
	// columns row 0 fills 3 and 4, where |2c - 7| / 2 rounds down to 0, and row 3 fills all eight.
	return r >= std::abs(2 * c + 1 - theColumns) / 2;
}

bool ArrowDown(int c, int r, int theColumns, int theRows)
{
	return ArrowUp(c, theRows - 1 - r, theColumns, theRows);
}

bool DiscBlocks(int c, int r, int theColumns, int theRows)
{
	double dx = c + 0.5 - theColumns / 2.0;
	double dy = r + 0.5 - theRows / 2.0;
	// Tests the block's centre. On an 8 by 8 grid the limit is 16: corner block (0, 0) gives 24.5
	// and stays empty, (0, 2) gives 14.5 and is filled.
	return dx * dx + dy * dy <= (theColumns / 2.0) * (theRows / 2.0);
}

// A wheel of theSpokes spokes in a rim, turned by theTurn radians.
std::vector<PointF> WheelOutline(double theRadius, int theSpokes, double theTurn)
{
	std::vector<PointF> aPoints;
	for (int i = 0; i < theSpokes * 4; ++i)
	{
		// Four points make a spoke, at -0.27, -0.09, 0.09 and 0.27 radians from its middle: the
		// outer two lie near the hub, the inner two at full radius. From twelve spokes on, a pitch
		// of 0.52 radians, neighbours would overlap.
		double anAngle = theTurn + (i / 4) * 2.0 * M_PI / theSpokes + ((i % 4) - 1.5) * 0.18;
		double aRadius = (i % 4 == 0 || i % 4 == 3) ? theRadius * 0.3 : theRadius;
		aPoints.push_back(
		    PointF{theRadius + 2.0 + aRadius * std::cos(anAngle), theRadius + 2.0 + aRadius * std::sin(anAngle)});
	}
	return aPoints;
}

void DrawSafeDoor(Raster& theBackground)
{
	theBackground.FillColor(200, 200, 620, 380, Rgb{86, 92, 100});
	OutlineRect(theBackground, 200, 200, 620, 380, 6, Rgb{50, 54, 60});
	OutlineRect(theBackground, ROLL_X - ROLL_WIDTH / 2 - 8, ROLL_Y - DIGIT_HEIGHT / 2 - 8, ROLL_WIDTH + 16,
	            DIGIT_HEIGHT + 16, 4, Rgb{190, 170, 110});
}

// The zodiac's twelve signs: triangles, squares and pentagons, then stars of three, four and five
// tips, first standing on their base, then turned by half a corner.
std::vector<PointF> SignOutline(int theSign, double theX, double theY, double theRadius)
{
	// Signs 1 to 12 each get a shape of their own. Sign 5 has index 4: four tips, a star, not
	// turned. Sign 9 has index 8: five corners, no star, turned by 36 degrees. Sign 13 would
	// repeat sign 7.
	int anIndex = theSign - 1;
	int aCorners = 3 + anIndex % 3;
	bool isStar = (anIndex / 3) % 2 == 1;
	double aTurn = anIndex >= 6 ? M_PI / aCorners : 0.0;
	std::vector<PointF> aPoints;
	int aSteps = isStar ? 2 * aCorners : aCorners;
	for (int i = 0; i < aSteps; ++i)
	{
		double anAngle = 2.0 * M_PI * i / aSteps - M_PI / 2.0 + aTurn;
		double aRadius = isStar && i % 2 == 1 ? theRadius * 0.4 : theRadius;
		aPoints.push_back(PointF{theX + aRadius * std::cos(anAngle), theY + aRadius * std::sin(anAngle)});
	}
	return aPoints;
}

// A round button on the block grid showing sign theSign and its number.
Raster DrawSignButton(int theSign, int theSize, Rgb theFill)
{
	Raster aButton = BlockSprite(theSize, theSize, theFill, DiscBlocks, "");
	aButton.FillPolygonColor(SignOutline(theSign, theSize / 2.0, theSize / 2.0 - 4.0, theSize * 0.3), SPRITE_INK);
	// Drawn after the sign because the two can overlap: at size 80 the sign's circle reaches down
	// to y 36 + 24 = 60, while this box starts at y 54.
	DrawLabel(aButton, std::to_string(theSign), Box{theSize / 2 - 12, theSize - 26, 24, 18}, Rgb{255, 255, 255}, 14);
	return aButton;
}

const int SIMON_BUTTONS = 8;
const int RING_X = 440;
const int RING_Y = 384;
const int RING_RADIUS = 250;

int RingX(double theAngle)
{
	// Angles start at the top and grow clockwise, hence the sine for x and the negated cosine in
	// RingY. Button 3 of 12 has the angle pi / 2 and lands at (690, 384).
	return RING_X + static_cast<int>(std::lround(RING_RADIUS * std::sin(theAngle)));
}

int RingY(double theAngle)
{
	return RING_Y - static_cast<int>(std::lround(RING_RADIUS * std::cos(theAngle)));
}

// The sequence game turns its code round the overlay, which stands in the top left corner, off
// the pedestal: the win's clue box, centred on the screen, leaves the five symbols in sight.
const int SIMON_OVERLAY_X = 110;
const int SIMON_OVERLAY_Y = 136;

// The code the zodiac asks for, in the order the sequence game reveals it.
const int ZODIAC_CODE[] = {1, 5, 6, 9, 11};
const int SYMBOL_CELL = 60;

Raster DrawCodeSymbols()
{
	// The colour is white all over and the shapes live in the alpha alone. The count 5 is written
	// out here and in the loop; a code of another length has to change both.
	Raster aSymbols(5 * SYMBOL_CELL, SYMBOL_CELL, Rgb{255, 255, 255}, 0);
	for (int k = 0; k < 5; ++k)
		aSymbols.FillPolygonAlpha(
		    SignOutline(ZODIAC_CODE[k], k * SYMBOL_CELL + SYMBOL_CELL / 2.0, SYMBOL_CELL / 2.0, SYMBOL_CELL * 0.42));
	return aSymbols;
}

// A ring round the middle, where the sequence game turns the code symbols.
Raster DrawOverlay()
{
	const double aMiddle = 100.0;
	Raster anOverlay(200, 200, Rgb{120, 100, 160}, 0);
	for (int y = 0; y < anOverlay.Height(); ++y)
		for (int x = 0; x < anOverlay.Width(); ++x)
		{
			// Measured from the pixel's centre, coverage is full from 80.5 to 97.5 and fades to
			// nothing at 79.5 and 98.5, which smooths both edges. A distance of 98 gives 0.5 and
			// so alpha 128.
			double aDistance = std::hypot(x + 0.5 - aMiddle, y + 0.5 - aMiddle);
			double aCoverage =
			    std::min(std::max(98.5 - aDistance, 0.0), 1.0) * std::min(std::max(aDistance - 79.5, 0.0), 1.0);
			anOverlay.PaintAlpha(x, y, static_cast<int>(std::lround(aCoverage * 255.0)));
		}
	return anOverlay;
}

void DrawPedestal(Raster& theBackground, int theSockets, int theSize)
{
	FillDisc(theBackground, RING_X, RING_Y, RING_RADIUS + theSize / 2 + 20, Rgb{70, 64, 78});
	// Painted over the larger disc, this leaves a band 20 pixels wider than the buttons on either
	// side. For the sequence game's 96-pixel buttons the radii are 318 and 182.
	FillDisc(theBackground, RING_X, RING_Y, RING_RADIUS - theSize / 2 - 20, Rgb{50, 46, 58});
	for (int k = 1; k <= theSockets; ++k)
	{
		double anAngle = 2.0 * M_PI * k / theSockets;
		FillDisc(theBackground, RingX(anAngle), RingY(anAngle), theSize / 2.0 - 4.0, Rgb{34, 30, 40});
	}
}

void DrawSimonPedestal(Raster& theBackground)
{
	DrawPedestal(theBackground, SIMON_BUTTONS, 96);
}

void DrawZodiacPedestal(Raster& theBackground)
{
	DrawPedestal(theBackground, 12, 80);
}

// Picklock.
const int PIN_X[] = {300, 360, 420, 480, 540};
const int PIN_WIDTH = 30;
const int PIN_HEIGHT = 160;
// Sprites are placed by their middle, so the pins go to y 500 - 80 = 420 and reach up to 340.
const int PIN_REST_BOTTOM = 500;

// The pick: a shaft along the middle row and a tip across the last column.
bool PickBlocks(int c, int r, int theColumns, int)
{
	return r == 1 || c == theColumns - 1;
}

void DrawDoor(Raster& theBackground)
{
	theBackground.FillColor(150, 100, 560, 560, Rgb{96, 70, 48});
	theBackground.FillColor(208, 147, 432, 465, Rgb{30, 26, 24});
}
} // namespace

bool AddSafe(DataSet& theDataSet)
{
	SceneBuilder aScene("safe");
	aScene.AddPicture("DIGITS", DrawDigitColumn());
	aScene.AddPicture("ROLL", BlockSprite(ROLL_WIDTH, DIGIT_HEIGHT, Rgb{190, 170, 110}, AllBlocks, ""));
	for (int k = 1; k <= DIALS; ++k)
	{
		const std::string aDial = "Dial_" + std::to_string(k);
		aScene.AddPicture(aDial + "_up", BlockSprite(32, 32, PaletteColor(k), ArrowUp, ""));
		aScene.AddPicture(aDial + "_down", BlockSprite(32, 32, Mix(PaletteColor(k), SPRITE_INK, 0.25), ArrowDown, ""));
	}
	// Six spokes repeat every 60 degrees. Wheel_2 is turned by just that and looks unturned, while
	// Wheel_1 is turned by 30, so its spokes fill the other's gaps.
	for (int f = 1; f <= 2; ++f)
		aScene.AddPicture("Wheel_" + std::to_string(f),
		                  PolygonSprite(124, 124, WheelOutline(60.0, 6, f * M_PI / 6.0), Rgb{200, 190, 170}, ""),
		                  false);
	aScene.Place("DIGITS", DialX(0), ROLL_Y, 0x2);
	aScene.Place("ROLL", ROLL_X, ROLL_Y, 0x2);
	for (int k = 1; k <= DIALS; ++k)
	{
		// The names count from 1, DialX from 0. The up buttons end at y 346 and the down buttons
		// start at 414, clear of ROLL's frame at 352 to 408.
		aScene.Place("Dial_" + std::to_string(k) + "_up", DialX(k - 1), ROLL_Y - 50);
		aScene.Place("Dial_" + std::to_string(k) + "_down", DialX(k - 1), ROLL_Y + 50);
	}
	aScene.Place("Wheel_1", 720, ROLL_Y, 0x2);
	aScene.Place("Wheel_2", 720, ROLL_Y, 0x2);
	aScene.Spec().mSounds = 2;
	aScene.Spec().mDrawBackground = DrawSafeDoor;
	return AddBuiltScene(theDataSet, aScene);
}

bool AddSimon(DataSet& theDataSet)
{
	SceneBuilder aScene("simon");
	aScene.AddPicture("twirl", PolygonSprite(120, 120, StarPoints(60.0, 60.0, 58.0, 20.0, 6), Rgb{230, 200, 80}, ""),
	                  false);
	aScene.AddPicture("overlay", DrawOverlay(), false);
	for (int k = 1; k <= SIMON_BUTTONS; ++k)
	{
		Rgb aColor = PaletteColor(k);
		aScene.AddPicture(std::to_string(k),
		                  BlockSprite(96, 96, Mix(aColor, SPRITE_INK, 0.35), DiscBlocks, std::to_string(k)));
		aScene.AddPicture(std::to_string(k) + "p", BlockSprite(96, 96, Mix(aColor, Rgb{255, 255, 255}, 0.5), DiscBlocks,
		                                                       std::to_string(k)));
	}
	aScene.Place("twirl", RING_X, RING_Y, 0x2);
	aScene.Place("overlay", SIMON_OVERLAY_X, SIMON_OVERLAY_Y, 0x2);
	for (int k = 1; k <= SIMON_BUTTONS; ++k)
	{
		double anAngle = 2.0 * M_PI * k / SIMON_BUTTONS;
		aScene.Place(std::to_string(k), RingX(anAngle), RingY(anAngle));
		aScene.Place(std::to_string(k) + "p", RingX(anAngle), RingY(anAngle));
	}
	aScene.Spec().mSounds = SIMON_BUTTONS;
	aScene.Spec().mDrawBackground = DrawSimonPedestal;
	return AddBuiltScene(theDataSet, aScene) &&
	       WritePicture(theDataSet.Root(), "Data/pics/zcode", DrawCodeSymbols(), true);
}

bool AddZodiac(DataSet& theDataSet)
{
	SceneBuilder aScene("zodiac");
	aScene.AddPicture("twirl", PolygonSprite(160, 160, StarPoints(80.0, 80.0, 78.0, 26.0, 12), Rgb{120, 160, 220}, ""),
	                  false);
	for (int k = 1; k <= 12; ++k)
		aScene.AddPicture(std::to_string(k), DrawSignButton(k, 80, Rgb{214, 200, 160}));
	aScene.Place("twirl", RING_X, RING_Y, 0x2);
	for (int k = 1; k <= 12; ++k)
	{
		double anAngle = 2.0 * M_PI * k / 12.0;
		aScene.Place(std::to_string(k), RingX(anAngle), RingY(anAngle));
	}
	aScene.Spec().mDrawBackground = DrawZodiacPedestal;
	return AddBuiltScene(theDataSet, aScene);
}

bool AddPicklock(DataSet& theDataSet)
{
	SceneBuilder aScene("picklock");
	aScene.AddPicture("Field", BlockSprite(496, 528, Rgb{120, 96, 64}, AllBlocks, ""));
	aScene.AddPicture("lock", BlockSprite(432, 464, Rgb{176, 150, 90}, AllBlocks, ""));
	aScene.AddPicture("picklock", BlockSprite(160, 24, Rgb{190, 196, 206}, PickBlocks, ""));
	for (int k = 1; k <= 5; ++k)
		aScene.AddPicture("BAR" + std::to_string(k),
		                  BlockSprite(PIN_WIDTH, PIN_HEIGHT, PaletteColor(k + 4), AllBlocks, std::to_string(k)));
	aScene.Place("Field", 424, 379, 0x2);
	aScene.Place("lock", 424, 379, 0x2);
	// At rest the pick spans x 77 to 237: its tip is inside the lock, which begins at 208, and
	// short of the first pin's edge at 285.
	aScene.Place("picklock", 157, 505, 0x2);
	for (int k = 1; k <= 5; ++k)
		aScene.Place("BAR" + std::to_string(k), PIN_X[k - 1], PIN_REST_BOTTOM - PIN_HEIGHT / 2);
	aScene.Spec().mSounds = 2;
	aScene.Spec().mDrawBackground = DrawDoor;
	return AddBuiltScene(theDataSet, aScene);
}

bool AddCodeGameTexts(DataSet& theDataSet)
{
	// The && leaves the shared texts out when one of the games' own ids is refused.
	return AddTexts(theDataSet,
	                {{"safe", "Set the five dials to the right combination."},
	                 {"simon", "Repeat the sequence of lights. Each round you finish shows one more sign."},
	                 {"zodiac", "Press the five signs of the code."},
	                 {"picklock", "Lift each pin to its height, from the first to the last."},
	                 {"SIMON_FAILED_TEXT", "That was the wrong button. Watch the sequence again."},
	                 {"SIMON_FAILED_HEADER", "Wrong"}}) &&
	       AddSharedTexts(theDataSet,
	                      {{"diaries_at_raylot_room", "The safe held the household diaries of Raylot Manor."},
	                       {"zodiac_code_at_library", "Five signs turned round the lights: the zodiac's code."},
	                       {"TIP_PUZZLE_ZODIAC", "The signs of the code are shown elsewhere. Look for them first."},
	                       {"TIP", "Tip"},
	                       {"foundclue", "A clue"},
	                       {"CLUE", "Clue"},
	                       {"activate_zodiac_1", "Writing"}});
}

} // namespace DataGen
} // namespace Fenwix
