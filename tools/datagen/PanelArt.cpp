/*
 * Paints the side panel's pictures in code: its background with the clock dial, the clock hands,
 * and the buttons in their three states. PanelPicture chooses a drawing by the object's type name,
 * reading the state from the name, then lays a symbol over a plate or returns a plain filling.
 * Shapes are painted back to front, so the order of the drawing calls decides what stays visible.
 */
#include "PanelArt.h"
#include "Palette.h"

#include "Shapes.h"
#include "SpriteArt.h"

#include <cmath>

namespace Fenwix
{
namespace DataGen
{

namespace
{

// The order matters: Plate uses the value as an index into its fill colours.
enum class ButtonState
{
	Plain,
	Highlight,
	Pressed
};

bool EndsWith(const std::string& theText, const std::string& theEnd)
{
	// The length test comes first because the subtraction would wrap round for a text shorter than
	// the ending.
	return theText.size() >= theEnd.size() && theText.compare(theText.size() - theEnd.size(), theEnd.size(), theEnd) == 0;
}

bool StartsWith(const std::string& theText, const std::string& theStart)
{
	return theText.compare(0, theStart.size(), theStart) == 0;
}

ButtonState StateOf(const std::string& theType)
{
	// Searched anywhere in the name, since a filling has its state in the middle, as in
	// "Hint_highlight_interior".
	if (theType.find("_highlight") != std::string::npos)
		return ButtonState::Highlight;
	return theType.find("_pressed") != std::string::npos ? ButtonState::Pressed : ButtonState::Plain;
}

Raster Plate(int theWidth, int theHeight, ButtonState theState)
{
	const Rgb FILLS[] = {{120, 86, 52}, {156, 114, 70}, {84, 58, 36}};
	Rgb aFill = FILLS[static_cast<int>(theState)];
	Raster aPlate(theWidth, theHeight, aFill, 255);
	DrawSteppedPanel(aPlate, 1, aFill, BRASS);
	return aPlate;
}

// A closed book: its cover and the edge of its pages.
void DrawBook(Raster& thePicture)
{
	const int w = thePicture.Width(), h = thePicture.Height();
	thePicture.FillColor(w / 5, h / 6, w * 3 / 5, h * 2 / 3, Rgb{130, 40, 36});
	// On a 56 by 56 button the cover spans x 11 to 44 and y 9 to 46; the pages take x 40 to 44,
	// flush with its right edge, and y 12 to 43.
	thePicture.FillColor(w * 4 / 5 - 4, h / 6 + 3, 4, h * 2 / 3 - 6, PALE_PARCHMENT);
	thePicture.FillColor(w / 5 + 3, h / 6, 3, h * 2 / 3, Rgb{90, 24, 22});
}

// A folded map with a route across it.
void DrawMap(Raster& thePicture)
{
	const double w = thePicture.Width(), h = thePicture.Height();
	for (int k = 0; k < 3; ++k)
	{
		double aLeft = w * (0.18 + 0.22 * k);
		// Alternating the slant makes neighbouring strips meet: strip 0 has its top at 0.2 h on
		// the left and 0.26 h on the right, strip 1 runs from 0.26 h back to 0.2 h, and strip 2
		// starts there again.
		double aSlant = k % 2 == 0 ? 0.0 : 0.06 * h;
		thePicture.FillPolygonColor({{aLeft, 0.2 * h + aSlant}, {aLeft + 0.22 * w, 0.2 * h + 0.06 * h - aSlant},
		                             {aLeft + 0.22 * w, 0.8 * h + 0.06 * h - aSlant}, {aLeft, 0.8 * h + aSlant}},
		                            k == 1 ? Mix(PALE_PARCHMENT, WARM_INK, 0.15) : PALE_PARCHMENT);
	}
	// Four dashes climb to the right; each covers 0.06 of the width and the next starts 0.13
	// further on, which leaves gaps of 0.07.
	for (int k = 0; k < 4; ++k)
		thePicture.FillPolygonColor(StrokePoints(w * (0.25 + 0.13 * k), h * (0.7 - 0.12 * k), w * (0.31 + 0.13 * k),
		                                         h * (0.64 - 0.12 * k), 2.5),
		                            Rgb{180, 40, 36});
}

// The hint's well, which its filling rises in.
void DrawWell(Raster& thePicture)
{
	const int w = thePicture.Width(), h = thePicture.Height();
	thePicture.FillColor(w / 2 - 22, h / 2 - 26, 44, 52, BRASS);
	// The hollow is 40 by 48, the size PanelAndMap.cpp gives the hint's fillings, so the two have
	// to change together. The brass beneath shows as a 2-pixel rim.
	thePicture.FillColor(w / 2 - 20, h / 2 - 24, 40, 48, Rgb{40, 30, 24});
}

Raster Filling(int theWidth, int theHeight, ButtonState theState)
{
	Raster aFilling(theWidth, theHeight, Rgb{0, 0, 0}, 255);
	// The sign picks the direction: positive mixes towards white, negative towards the ink with
	// the sign turned round.
	const double aLight = theState == ButtonState::Highlight ? 0.25 : theState == ButtonState::Pressed ? -0.2 : 0.0;
	for (int y = 0; y < theHeight; ++y)
	{
		Rgb aGold = Mix(Rgb{255, 214, 100}, Rgb{226, 142, 40}, static_cast<double>(y) / theHeight);
		aFilling.FillColor(0, y, theWidth, 1, aLight >= 0 ? Mix(aGold, Rgb{255, 255, 255}, aLight) : Mix(aGold, WARM_INK, -aLight));
	}
	return aFilling;
}

} // namespace

void DrawPanelBackground(Raster& theBackground, int theClockX, int theClockY)
{
	const int w = theBackground.Width(), h = theBackground.Height();
	for (int y = 0; y < h; ++y)
		theBackground.FillColor(0, y, w, 1, Mix(Rgb{58, 40, 30}, Rgb{40, 28, 22}, static_cast<double>(y) / h));
	theBackground.FillColor(0, 0, 3, h, BRASS);
	// The discs go from largest to smallest, each leaving a ring of the one before: 4 pixels of
	// brass round the dial, and 2 pixels of rim round the window.
	FillDisc(theBackground, theClockX, theClockY, CLOCK_DIAL_RADIUS + 4.0, BRASS);
	FillDisc(theBackground, theClockX, theClockY, CLOCK_DIAL_RADIUS, PALE_PARCHMENT);
	// The window's rim, which the hands start from.
	FillDisc(theBackground, theClockX, theClockY, CLOCK_WINDOW_RADIUS, Mix(PALE_PARCHMENT, BRASS, 0.6));
	FillDisc(theBackground, theClockX, theClockY, CLOCK_WINDOW_RADIUS - 2.0, PALE_PARCHMENT);
	for (int k = 0; k < 12; ++k)
	{
		// Angles run clockwise from the top, because sine goes to x and y grows downwards: k = 0
		// is straight up, k = 3 points right. Every third mark is twice as thick.
		double anAngle = k * M_PI / 6.0;
		double anInner = CLOCK_DIAL_RADIUS - 8.0, anOuter = CLOCK_DIAL_RADIUS - 2.0;
		theBackground.FillPolygonColor(StrokePoints(theClockX + anInner * std::sin(anAngle), theClockY - anInner * std::cos(anAngle),
		                                            theClockX + anOuter * std::sin(anAngle), theClockY - anOuter * std::cos(anAngle),
		                                            k % 3 == 0 ? 3.0 : 1.5),
		                               WARM_INK);
	}
}

Raster HandPicture(int theLength, double theBase)
{
	const double aMiddle = HAND_WIDTH / 2.0;
	// The row where the hand reaches the window. A length of CLOCK_WINDOW_RADIUS + 8 gives row 8,
	// so the hand widens from 2 pixels at row 0 to theBase at row 8, and everything below stays
	// clear.
	const double aRim = theLength - CLOCK_WINDOW_RADIUS;
	// Twice the length puts the clock's centre in the middle of the picture, the point the hand
	// turns about. The ink fills the whole colour plane; alpha alone gives the shape.
	Raster aHand(HAND_WIDTH, 2 * theLength, WARM_INK, 0);
	aHand.FillPolygonAlpha(
	    {{aMiddle - 1.0, 0.0}, {aMiddle + 1.0, 0.0}, {aMiddle + theBase / 2.0, aRim}, {aMiddle - theBase / 2.0, aRim}});
	return aHand;
}

bool PanelPicture(const std::string& theType, int theWidth, int theHeight, Raster& thePicture)
{
	ButtonState aState = StateOf(theType);
	// Tested before the button names, because "Hint_interior" also starts with "Hint" and would
	// otherwise get a plate. Names that match nothing, such as "Hour", leave thePicture untouched
	// and return false, which PanelSceneSpec takes as a reason to skip them.
	if (EndsWith(theType, "_interior"))
		thePicture = Filling(theWidth, theHeight, aState);
	else if (StartsWith(theType, "Journal") || StartsWith(theType, "Hint") || StartsWith(theType, "Destination") ||
	         StartsWith(theType, "Menu"))
	{
		thePicture = Plate(theWidth, theHeight, aState);
		if (StartsWith(theType, "Journal"))
			DrawBook(thePicture);
		else if (StartsWith(theType, "Hint"))
			DrawWell(thePicture);
		else if (StartsWith(theType, "Destination"))
			DrawMap(thePicture);
	}
	else
		return false;
	return true;
}

} // namespace DataGen
} // namespace Fenwix
