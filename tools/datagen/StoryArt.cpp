/*
 * Paints the translucent effect pictures of the story scenes and the scenery behind them. An
 * effect picture usually starts clear, gathers shapes that set colour and alpha together, and ends
 * in LimitAlpha or ShadeAlpha, which hold it to TRANSLUCENT_MOST; that cap has to come last, since
 * a later shape could raise the alpha again. Sizes are fractions of the requested width and
 * height, so the pictures scale. Backgrounds take another path: StoryBackground looks up a drawing
 * function by scene name, and that function paints colour onto a raster the caller supplies, at
 * fixed pixel positions.
 */
#include "StoryArt.h"

#include "Shapes.h"
#include "SpriteArt.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace Fenwix
{
namespace DataGen
{

namespace
{
const Rgb WATER{52, 96, 150};
const Rgb RIPPLE{120, 170, 210};
const Rgb STONE{96, 88, 80};
const Rgb SOOT{26, 20, 18};
const Rgb WOOD{110, 76, 44};

// Multiplies every pixel's alpha by theFactor(x, y) and keeps it below TRANSLUCENT_MOST.
void ShadeAlpha(Raster& thePicture, const std::function<double(int x, int y)>& theFactor)
{
	// The factor is clamped to 0..1, so shading can only lower an alpha. A full 255 with factor 1
	// comes out as 230, and fractions are cut off by the cast.
	for (int y = 0; y < thePicture.Height(); ++y)
		for (int x = 0; x < thePicture.Width(); ++x)
		{
			double anAlpha = thePicture.AlphaAt(x, y) * std::min(1.0, std::max(0.0, theFactor(x, y)));
			thePicture.FillAlpha(x, y, 1, 1, static_cast<uint8_t>(std::min<double>(anAlpha, TRANSLUCENT_MOST)));
		}
}

// A factor of 1 leaves every alpha alone except those above the cap.
void LimitAlpha(Raster& thePicture)
{
	ShadeAlpha(thePicture, [](int, int) { return 1.0; });
}

// A polygon in theColor whose coverage is the picture's alpha.
void FillShape(Raster& thePicture, const std::vector<PointF>& theOutline, Rgb theColor)
{
	// Both layers need the outline: colour alone would stay invisible on a clear picture, and
	// alpha alone would show whatever colour was there before.
	thePicture.FillPolygonColor(theOutline, theColor);
	thePicture.FillPolygonAlpha(theOutline);
}

void FillStroke(Raster& thePicture, double x0, double y0, double x1, double y1, double theWidth, Rgb theColor)
{
	FillShape(thePicture, StrokePoints(x0, y0, x1, y1, theWidth), theColor);
}

// A soft disc or ellipse of theColor filling the picture, theMost opaque in its middle.
Raster SoftBlob(int theWidth, int theHeight, Rgb theColor, double theMost)
{
	Raster aBlob(theWidth, theHeight, theColor, 255);
	// Maps pixel centres to -1..1 on both axes, so the same formula gives a disc or an ellipse.
	// Opacity falls in a straight line from the middle to the rim: with theMost at 150, a point
	// halfway out has alpha 75, and the corners, more than 1 away, are clear.
	ShadeAlpha(aBlob, [&](int x, int y) {
		double dx = (x + 0.5) / theWidth * 2.0 - 1.0;
		double dy = (y + 0.5) / theHeight * 2.0 - 1.0;
		return theMost / 255.0 * std::max(0.0, 1.0 - std::sqrt(dx * dx + dy * dy));
	});
	return aBlob;
}

// X mirrors only the horizontal positions: in a width of 100 the eye moves from 17 to 83. The tail
// starts at 0.7 of the width, inside the body that ends at 0.76, so no gap shows. The eye is
// colour only and relies on the body's alpha beneath it.
Raster FishShape(int theWidth, int theHeight, Rgb theColor, bool theFacingRight)
{
	Raster aFish(theWidth, theHeight, theColor, 0);
	double w = theWidth, h = theHeight;
	// Drawn facing left; a fish facing right is its mirror image.
	auto X = [&](double theX) { return theFacingRight ? w - theX : theX; };
	std::vector<PointF> aBody = EllipsePoints(X(0.4 * w), h / 2, 0.36 * w, 0.38 * h);
	FillShape(aFish, aBody, theColor);
	FillShape(aFish, {{X(0.7 * w), h / 2}, {X(w - 1), 0.1 * h}, {X(w - 1), 0.9 * h}}, Mix(theColor, SPRITE_INK, 0.25));
	FillDisc(aFish, X(0.17 * w), 0.42 * h, std::max(1.0, h / 10), SPRITE_INK);
	LimitAlpha(aFish);
	return aFish;
}

// theSpread scales both the distance of the wings from the middle and their width, so the upper
// wings keep touching the body line. In a width of 100 the right one covers 50 to 100 at spread 1,
// and 50 to 72.5 at 0.45. The body is stroked last to cover the seam.
Raster Wings(int theWidth, int theHeight, double theSpread)
{
	const Rgb WING{240, 170, 60};
	Raster aButterfly(theWidth, theHeight, WING, 0);
	double w = theWidth, h = theHeight;
	for (double aSide : {-1.0, 1.0})
	{
		FillShape(aButterfly, EllipsePoints(w / 2 + aSide * theSpread * w / 4, 0.38 * h, theSpread * w / 4, 0.34 * h), WING);
		FillShape(aButterfly, EllipsePoints(w / 2 + aSide * theSpread * w / 5, 0.74 * h, theSpread * w / 6, 0.22 * h),
		          Rgb{220, 110, 60});
		FillDisc(aButterfly, w / 2 + aSide * theSpread * w / 4, 0.36 * h, std::max(1.0, h / 12), SPRITE_INK);
	}
	FillStroke(aButterfly, w / 2, 0.15 * h, w / 2, 0.9 * h, 2.0, SPRITE_INK);
	LimitAlpha(aButterfly);
	return aButterfly;
}

// Darkens the water row by row from theWater at the top. A ripple row's offset follows from its y:
// with theTop at 584 the rows at 594, 612 and 630 start at x 18, 54 and 0. If theTop is at or
// below the bottom edge, no water is drawn.
void DrawRiver(Raster& theBackground, int theTop, Rgb theWater)
{
	const int aHeight = theBackground.Height() - theTop;
	for (int y = 0; y < aHeight; ++y)
		theBackground.FillColor(0, theTop + y, theBackground.Width(), 1,
		                        Mix(theWater, Rgb{20, 40, 70}, static_cast<double>(y) / aHeight));
	// Ripples: short light dashes, row after row, shifted from row to row.
	for (int y = theTop + 10; y < theBackground.Height(); y += 18)
		for (int x = (y * 37) % 90; x < theBackground.Width(); x += 90)
			theBackground.FillColor(x, y, 36, 2, Mix(theWater, RIPPLE, 0.6));
	// The bank takes the four rows above theTop, so the water still begins exactly there.
	theBackground.FillColor(0, theTop - 4, theBackground.Width(), 4, Rgb{70, 60, 40});
}

// The river goes first because the piers stand in it. With RIVER_TOP at 584 the deck starts at 514
// and its shaded underside ends at 546; the piers run from there to 624, 40 pixels into the water.
void DrawBridge(Raster& theBackground)
{
	DrawRiver(theBackground, RIVER_TOP, WATER);
	// The deck crosses the river on two piers; the railing's posts stand along it.
	const int aDeckTop = RIVER_TOP - 70;
	theBackground.FillColor(0, aDeckTop, theBackground.Width(), 28, WOOD);
	theBackground.FillColor(0, aDeckTop + 28, theBackground.Width(), 4, Mix(WOOD, SOOT, 0.6));
	for (int x = 20; x < theBackground.Width(); x += 60)
		theBackground.FillColor(x, aDeckTop - 30, 6, 30, WOOD);
	theBackground.FillColor(0, aDeckTop - 34, theBackground.Width(), 5, WOOD);
	for (int aPier : {220, 620})
		theBackground.FillColor(aPier, aDeckTop + 32, 40, RIVER_TOP - aDeckTop - 32 + 40, STONE);
}

void DrawSewer(Raster& theBackground)
{
	// Brick courses, staggered, above the channel.
	for (int y = 0; y < CHANNEL_TOP; y += 24)
	{
		// Courses are 24 pixels high and bricks 64 wide; odd courses shift their joints by 32,
		// half a brick.
		theBackground.FillColor(0, y, theBackground.Width(), 1, Rgb{30, 28, 24});
		for (int x = (y / 24) % 2 * 32; x < theBackground.Width(); x += 64)
			theBackground.FillColor(x, y, 1, 24, Rgb{30, 28, 24});
	}
	// Drawn after the bricks, so that its bank covers the foot of the last course.
	DrawRiver(theBackground, CHANNEL_TOP, Rgb{50, 80, 70});
	// The pipe whose steam hisses into the tunnel.
	theBackground.FillColor(720, 236, theBackground.Width() - 720, 28, Rgb{90, 96, 100});
	theBackground.FillColor(712, 230, 12, 40, Rgb{70, 74, 78});
}

// The lawn blends downwards from row 420; on a picture no taller than that the loop does not run,
// so the division by the remaining height is never by zero. The pond's earth-coloured ellipse is 8
// pixels larger each way than the water, which leaves a bank around it.
void DrawGarden(Raster& theBackground)
{
	for (int y = 420; y < theBackground.Height(); ++y)
		theBackground.FillColor(0, y, theBackground.Width(), 1,
		                        Mix(Rgb{60, 86, 48}, Rgb{44, 70, 36}, (y - 420.0) / (theBackground.Height() - 420)));
	theBackground.FillPolygonColor(EllipsePoints(POND_X, POND_Y, 140.0, 66.0), Rgb{70, 60, 40});
	theBackground.FillPolygonColor(EllipsePoints(POND_X, POND_Y, 132.0, 58.0), WATER);
}

// The hearth at the scene's left edge, where the game draws its fixed flame.
void DrawHearth(Raster& theBackground)
{
	// The opening is 52 pixels wide and, 14 below HEARTH_TOP, runs from 374 to 500, which encloses
	// the fixed flame's box of (0, 375) to (45, 491). Change the hearth constants only with that
	// box in mind.
	const int anOpening = HEARTH_WIDTH - 20;
	theBackground.FillColor(0, HEARTH_TOP - 16, HEARTH_WIDTH + 16, 16, WOOD);
	theBackground.FillColor(0, HEARTH_TOP, HEARTH_WIDTH, HEARTH_BOTTOM - HEARTH_TOP, STONE);
	// Soot is laid over the stone block, leaving stone above the opening and to its right, where
	// the joints are drawn.
	theBackground.FillColor(0, HEARTH_TOP + 14, anOpening, HEARTH_BOTTOM - HEARTH_TOP - 14, SOOT);
	for (int y = HEARTH_TOP + 12; y < HEARTH_BOTTOM; y += 20)
		theBackground.FillColor(anOpening, y, HEARTH_WIDTH - anOpening, 2, Mix(STONE, SOOT, 0.5));
	theBackground.FillColor(0, HEARTH_BOTTOM, HEARTH_WIDTH + 24, 10, Mix(STONE, SOOT, 0.3));
}

void DrawTrainStation(Raster& theBackground)
{
	// The platform's edge and the engine standing at it, its funnel under the smoke.
	theBackground.FillColor(0, 560, theBackground.Width(), 6, Rgb{150, 140, 110});
	theBackground.FillColor(540, 380, 300, 150, Rgb{40, 44, 48});
	// The funnel ends at 382, two pixels into the engine's body, so the two join without a gap.
	theBackground.FillColor(680, 320, 40, 62, Rgb{40, 44, 48});
	theBackground.FillColor(672, 312, 56, 10, Rgb{60, 64, 68});
	for (int x : {590, 680, 770})
		FillDisc(theBackground, x, 540, 30.0, Rgb{70, 60, 54});
}

void DrawMuseum(Raster& theBackground)
{
	// The high window the light falls through.
	theBackground.FillColor(60, 24, 120, 110, Rgb{160, 170, 180});
	// The frame goes over the pane, inside its edges; the bar after it is centred, at 117 to 123
	// in a window from 60 to 180.
	OutlineRect(theBackground, 60, 24, 120, 110, 6, WOOD);
	theBackground.FillColor(117, 24, 6, 110, WOOD);
}
} // namespace

Raster WaterPicture(int theWidth, int theHeight)
{
	// Starts at the alpha cap, and the ripples change colour only, so no LimitAlpha is needed.
	Raster aWater(theWidth, theHeight, WATER, TRANSLUCENT_MOST);
	for (int y = 6; y < theHeight; y += 12)
		for (int x = (y * 29) % 70; x < theWidth; x += 70)
			aWater.FillColor(x, y, 28, 2, RIPPLE);
	return aWater;
}

Raster FogPicture(int theWidth, int theHeight)
{
	Raster aFog(theWidth, theHeight, Rgb{222, 226, 230}, 255);
	ShadeAlpha(aFog, [&](int x, int y) {
		// The squared sine is near 0 at the top and bottom rows and 1 in the middle, so the band
		// has no hard edge.
		double aBand = std::sin(M_PI * (y + 0.5) / theHeight);
		// Three whole waves fit the width, so the pattern at the right edge continues at the left
		// one. The wisps vary between 0.5 and 1, which puts the densest fog at 0.45 of 255, an
		// alpha of 114.
		double aWisps = 0.75 + 0.25 * std::sin(2.0 * M_PI * 3.0 * x / theWidth);
		return 0.45 * aBand * aBand * aWisps;
	});
	return aFog;
}

Raster FishPicture(int theWidth, int theHeight)
{
	return FishShape(theWidth, theHeight, Rgb{160, 176, 190}, false);
}

Raster GoldFishPicture(int theWidth, int theHeight)
{
	return FishShape(theWidth, theHeight, Rgb{240, 140, 40}, false);
}

Raster GoldFishMirrorPicture(int theWidth, int theHeight)
{
	return FishShape(theWidth, theHeight, Rgb{240, 140, 40}, true);
}

Raster LilyPicture(int theWidth, int theHeight)
{
	Raster aLily(theWidth, theHeight, Rgb{70, 150, 80}, 0);
	double w = theWidth, h = theHeight;
	// The pad, a notch cut from its centre to its rim.
	std::vector<PointF> aPad = {{w / 2, h / 2}};
	// The rim points run from 25 to 335 degrees and close through the centre, leaving a 50-degree
	// notch open to the right. The sine is subtracted because y grows downwards.
	for (int aDegrees = 25; aDegrees <= 335; aDegrees += 10)
		aPad.push_back({w / 2 + 0.48 * w * std::cos(aDegrees * M_PI / 180), h / 2 - 0.46 * h * std::sin(aDegrees * M_PI / 180)});
	FillShape(aLily, aPad, Rgb{70, 150, 80});
	// The flower is colour only, so it shows just where the pad is opaque.
	FillDisc(aLily, 0.4 * w, 0.45 * h, std::max(2.0, h / 6), Rgb{236, 160, 196});
	LimitAlpha(aLily);
	return aLily;
}

Raster BalloonPicture(int theWidth, int theHeight)
{
	Raster aBalloon(theWidth, theHeight, Rgb{200, 60, 50}, 0);
	double w = theWidth, h = theHeight;
	FillShape(aBalloon, EllipsePoints(w / 2, 0.36 * h, 0.46 * w, 0.35 * h), Rgb{200, 60, 50});
	FillShape(aBalloon, EllipsePoints(w / 2, 0.36 * h, 0.16 * w, 0.35 * h), Rgb{236, 200, 80});
	// The ropes start at 0.66 of the height, just inside the envelope's lower edge, and end at the
	// basket's rim, so the parts look joined.
	FillStroke(aBalloon, 0.3 * w, 0.66 * h, 0.4 * w, 0.84 * h, 1.5, SPRITE_INK);
	FillStroke(aBalloon, 0.7 * w, 0.66 * h, 0.6 * w, 0.84 * h, 1.5, SPRITE_INK);
	FillShape(aBalloon, {{0.36 * w, 0.84 * h}, {0.64 * w, 0.84 * h}, {0.62 * w, h - 1}, {0.38 * w, h - 1}}, WOOD);
	LimitAlpha(aBalloon);
	return aBalloon;
}

Raster PalmPicture(int theWidth, int theHeight)
{
	const Rgb LEAF{60, 140, 70};
	Raster aPalm(theWidth, theHeight, LEAF, 0);
	double w = theWidth, h = theHeight;
	PointF aCrown{0.52 * w, 0.28 * h};
	FillShape(aPalm, {{0.3 * w, 0.82 * h}, {0.7 * w, 0.82 * h}, {0.64 * w, h - 1}, {0.36 * w, h - 1}}, Rgb{150, 90, 60});
	// The trunk starts slightly below the pot's rim and ends at the crown, from which the fronds
	// spread.
	FillStroke(aPalm, 0.5 * w, 0.84 * h, aCrown.mX, aCrown.mY, 0.08 * w, WOOD);
	for (double aDegrees : {-160.0, -120.0, -80.0, -40.0, 0.0, 200.0})
	{
		double aRadians = aDegrees * M_PI / 180;
		// The tip swings less in height than in width and is lowered by 0.06 of the height, so the
		// fronds droop: at 0 degrees it ends at 0.98 of the width and 0.34 of the height.
		FillStroke(aPalm, aCrown.mX, aCrown.mY, aCrown.mX + 0.46 * w * std::cos(aRadians),
		           aCrown.mY + 0.2 * h * std::sin(aRadians) + 0.06 * h, 0.09 * w, LEAF);
	}
	LimitAlpha(aPalm);
	return aPalm;
}

Raster FlyPicture(int theWidth, int theHeight)
{
	Raster aFly(theWidth, theHeight, SOOT, 0);
	FillShape(aFly, EllipsePoints(theWidth / 2.0, theHeight * 0.6, theWidth * 0.22, theHeight * 0.3), SOOT);
	FillShape(aFly, EllipsePoints(theWidth * 0.3, theHeight * 0.3, theWidth * 0.2, theHeight * 0.16), Rgb{150, 150, 160});
	FillShape(aFly, EllipsePoints(theWidth * 0.7, theHeight * 0.3, theWidth * 0.2, theHeight * 0.16), Rgb{150, 150, 160});
	LimitAlpha(aFly);
	return aFly;
}

Raster ButterflyPicture(int theWidth, int theHeight)
{
	return Wings(theWidth, theHeight, 1.0);
}

Raster ButterflyRaisedPicture(int theWidth, int theHeight)
{
	// Only the spread differs from the other frame; size and body line match, so the body stays in
	// place between the two.
	return Wings(theWidth, theHeight, 0.45);
}

Raster FlarePicture(int theWidth, int theHeight)
{
	Raster aFlare(theWidth, theHeight, Rgb{0, 0, 0}, 0);
	DrawGlow(aFlare, theWidth / 2.0, Rgb{255, 250, 220}, Rgb{255, 190, 110}, 6);
	// Caps whatever alpha DrawGlow has written.
	LimitAlpha(aFlare);
	return aFlare;
}

Raster RaysPicture(int theWidth, int theHeight)
{
	Raster aRays(theWidth, theHeight, Rgb{255, 244, 200}, 0);
	double w = theWidth, h = theHeight;
	aRays.FillPolygonAlpha({{0.0, 0.0}, {0.4 * w, 0.0}, {w, h}, {0.45 * w, h}});
	// The beam fades from 0.55 at the top, an alpha of 140, to about 0.15 at the bottom.
	// ShadeAlpha applies the cap itself.
	ShadeAlpha(aRays, [&](int, int y) { return 0.55 - 0.4 * y / h; });
	return aRays;
}

Raster SmokePicture(int theWidth, int theHeight)
{
	return SoftBlob(theWidth, theHeight, Rgb{150, 150, 150}, 150.0);
}

Raster SteamPicture(int theWidth, int theHeight)
{
	return SoftBlob(theWidth, theHeight, Rgb{240, 242, 246}, 190.0);
}

Raster SteamFramePicture(int theWidth, int theHeight)
{
	// Alpha 0 throughout: the picture has a size but nothing to see.
	return Raster(theWidth, theHeight, Rgb{200, 205, 210}, 0);
}

Raster GlowPicture(int theWidth, int theHeight)
{
	return SoftBlob(theWidth, theHeight, Rgb{255, 150, 60}, 170.0);
}

Raster CandlePicture(int theWidth, int theHeight)
{
	Raster aCandle(theWidth, theHeight, Rgb{236, 228, 200}, 0);
	double w = theWidth, h = theHeight;
	FillShape(aCandle, {{0.3 * w, 0.45 * h}, {0.7 * w, 0.45 * h}, {0.7 * w, h - 1}, {0.3 * w, h - 1}}, Rgb{236, 228, 200});
	FillShape(aCandle, EllipsePoints(w / 2, 0.24 * h, 0.22 * w, 0.2 * h), Rgb{255, 150, 40});
	// The pale core lies wholly within the orange flame and is painted after it, or it would be
	// hidden.
	FillShape(aCandle, EllipsePoints(w / 2, 0.28 * h, 0.1 * w, 0.12 * h), Rgb{255, 236, 160});
	LimitAlpha(aCandle);
	return aCandle;
}

// Names must match exactly, including case. For any other scene the result is an empty function,
// which the caller must test before calling, as calling it would throw std::bad_function_call.
std::function<void(Raster&)> StoryBackground(const std::string& theScene)
{
	static const std::map<std::string, std::function<void(Raster&)>> BACKGROUNDS = {
		{"Bridge", DrawBridge},       {"Sewer", DrawSewer},         {"Garden", DrawGarden},
		{"Helen_room", DrawHearth},   {"Helen_room_night", DrawHearth}, {"Tavern", DrawHearth},
		{"Train_Station", DrawTrainStation}, {"Museum", DrawMuseum}};
	auto aBackground = BACKGROUNDS.find(theScene);
	return aBackground == BACKGROUNDS.end() ? std::function<void(Raster&)>() : aBackground->second;
}

} // namespace DataGen
} // namespace Fenwix
