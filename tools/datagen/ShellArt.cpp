#include "ShellArt.h"
#include "Palette.h"

#include "Label.h"
#include "Shapes.h"

#include <cmath>

namespace Fenwix
{
namespace DataGen
{

namespace
{
const int SCREEN_WIDTH = 1024;
const int SCREEN_HEIGHT = 768;

const int MESSAGE_BOX_WIDTH = 336;  // the message's 300-pixel layout at x 13, with margins
const int MESSAGE_BOX_HEIGHT = 216; // two thirds of it stay below the 150-pixel smallest box
const int TOOLTIP_WIDTH = 304;      // the 273-pixel text at x 9, caption centred at width/2 - 5
const int TOOLTIP_HEIGHT = 160;     // the box shows height - 30: text centred on y 68, button at y 105

const Rgb FAINT_LABEL{170, 160, 190};

void FillVerticalGradient(Raster& theRaster, Rgb theTop, Rgb theBottom)
{
	for (int y = 0; y < theRaster.Height(); ++y)
		theRaster.FillColor(0, y, theRaster.Width(), 1, Mix(theTop, theBottom, static_cast<double>(y) / theRaster.Height()));
}

std::vector<PointF> SplashShape(int theShape)
{
	const double aMiddleX = SCREEN_WIDTH / 2.0;
	const double aMiddleY = SCREEN_HEIGHT / 2.0;
	switch (theShape)
	{
	case 0:
		return EllipsePoints(aMiddleX, aMiddleY, 300.0, 300.0);
	case 1:
		return {{aMiddleX, aMiddleY - 320.0}, {aMiddleX + 420.0, aMiddleY}, {aMiddleX, aMiddleY + 320.0}, {aMiddleX - 420.0, aMiddleY}};
	default:
		return StarPoints(aMiddleX, aMiddleY + 20.0, 360.0, 170.0, 5);
	}
}

// One arrow cel: a wedge from the side of the box to the point the tooltip shows, per arrow id.
std::vector<PointF> ArrowWedge(int theId, double theLeft)
{
	const double s = TOOLTIP_ARROW_CEL_SIZE;
	const double x = theLeft;
	switch (theId)
	{
	case 0: return {{x, s * 0.25}, {x + s, s * 0.5}, {x, s * 0.75}};
	case 1: return {{x, s * 0.55}, {x + s, 0.0}, {x + s * 0.45, s}};
	case 2: return {{x + s * 0.45, 0.0}, {x + s, s}, {x, s * 0.45}};
	case 3: return {{x + s * 0.55, 0.0}, {x + s, s * 0.45}, {x, s}};
	case 4: return {{x, 0.0}, {x + s, s * 0.55}, {x + s * 0.55, s}};
	default: return {{x + s, s * 0.25}, {x + s, s * 0.75}, {x, s * 0.5}};
	}
}

// A flame standing on the bottom of its frame, swaying and flickering from frame to frame.
std::vector<PointF> FlameOutline(int theFrame, double theScale)
{
	const double aMiddle = theFrame * FLAME_FRAME_WIDTH + FLAME_FRAME_WIDTH / 2.0;
	const double aBase = FLAME_FRAME_HEIGHT - 4.0;
	const double aHeight = (86.0 + 14.0 * std::sin(theFrame * 0.45)) * theScale;
	const double aHalfWidth = (21.0 + 4.0 * std::sin(theFrame * 0.7)) * theScale;
	const double aSway = 9.0 * std::sin(theFrame * 0.35);
	const int aSteps = 24;
	std::vector<PointF> aLeft, aRight;
	for (int i = 0; i <= aSteps; ++i)
	{
		double t = static_cast<double>(i) / aSteps;
		double aWidth = aHalfWidth * std::pow(1.0 - t, 0.8) * std::sqrt(std::sin(M_PI / 2.0 * std::fmin(1.0, t * 4.0 + 0.15)));
		double y = aBase - aHeight * t;
		double aCentre = aMiddle + aSway * t * t;
		aLeft.push_back(PointF{aCentre - aWidth, y});
		aRight.push_back(PointF{aCentre + aWidth, y});
	}
	std::vector<PointF> anOutline(aLeft.begin(), aLeft.end());
	anOutline.insert(anOutline.end(), aRight.rbegin(), aRight.rend());
	return anOutline;
}
} // namespace

Picture DrawSplash(int theShape)
{
	Picture aPicture{Raster(SCREEN_WIDTH, SCREEN_HEIGHT, Rgb{0, 0, 0}, 255), false, {}};
	static const Rgb SHAPE_COLORS[] = {{210, 170, 80}, {80, 170, 160}, {190, 60, 70}};
	FillVerticalGradient(aPicture.mRaster, Rgb{18, 24, 52}, Rgb{64, 40, 70});
	aPicture.mRaster.FillPolygonColor(SplashShape(theShape), SHAPE_COLORS[theShape % 3]);
	// A light plate keeps the game's name readable where it reaches past the shape.
	aPicture.mRaster.FillPolygonColor(CutCornerRect(192, 344, 640, 80, 16), Rgb{236, 228, 206});
	DrawLabel(aPicture.mRaster, "QUILLORY", Box{208, 352, 608, 64}, WARM_INK, 48);
	DrawLabel(aPicture.mRaster, "Quillory placeholder data", Box{0, 700, SCREEN_WIDTH, 40}, FAINT_LABEL, 20);
	return aPicture;
}

Picture DrawLoadingBar(int theWidth, int theHeight, Rgb theColor)
{
	return Picture{Raster(theWidth, theHeight, theColor, 255), false, {}};
}

Picture DrawMessageBox()
{
	Picture aPicture{Raster(MESSAGE_BOX_WIDTH, MESSAGE_BOX_HEIGHT, Rgb{0, 0, 0}, 0), true, {}};
	DrawSteppedPanel(aPicture.mRaster, 2, Rgb{44, 40, 72}, Rgb{170, 135, 60});
	aPicture.mExactSpots = {{MESSAGE_BOX_WIDTH / 2, MESSAGE_BOX_HEIGHT / 2}, {MESSAGE_BOX_WIDTH / 2, MESSAGE_BOX_HEIGHT - 30},
	                        {2, 2}, {MESSAGE_BOX_WIDTH - 3, MESSAGE_BOX_HEIGHT - 3}};
	return aPicture;
}

Picture DrawTooltip()
{
	Picture aPicture{Raster(TOOLTIP_WIDTH, TOOLTIP_HEIGHT, Rgb{0, 0, 0}, 0), true, {}};
	DrawSteppedPanel(aPicture.mRaster, 2, Rgb{30, 62, 54}, Rgb{120, 185, 150});
	aPicture.mExactSpots = {{TOOLTIP_WIDTH / 2, TOOLTIP_HEIGHT / 2}, {2, 2}, {TOOLTIP_WIDTH - 3, TOOLTIP_HEIGHT - 3}};
	return aPicture;
}

Picture DrawSmallButton(int theWidth, int theHeight, Rgb theFill, Rgb theBorder)
{
	// Drawn as a nine-piece box with the label on top, so it carries no name of its own.
	Picture aPicture{Raster(theWidth, theHeight, theBorder, 0), true, {}};
	aPicture.mRaster.FillPolygonAlpha(CutCornerRect(0, 0, theWidth, theHeight, 4));
	aPicture.mRaster.FillPolygonColor(CutCornerRect(3, 3, theWidth - 6, theHeight - 6, 3), theFill);
	aPicture.mExactSpots = {{theWidth / 2, theHeight / 2}};
	return aPicture;
}

Picture DrawTooltipArrows()
{
	const int aSize = TOOLTIP_ARROW_CEL_SIZE;
	Picture aPicture{Raster(aSize * TOOLTIP_ARROW_CELS, aSize, Rgb{120, 185, 150}, 0), true, {}};
	for (int anId = 0; anId < TOOLTIP_ARROW_CELS; ++anId)
	{
		std::vector<PointF> aWedge = ArrowWedge(anId, anId * aSize);
		aPicture.mRaster.FillPolygonAlpha(aWedge);
		aPicture.mRaster.FillPolygonColor(Shrink(aWedge, 0.7), Rgb{30, 62, 54});
	}
	return aPicture;
}

Picture DrawFlameStrip()
{
	Picture aPicture{Raster(FLAME_FRAMES * FLAME_FRAME_WIDTH, FLAME_FRAME_HEIGHT, Rgb{230, 80, 20}, 0), true, {}};
	for (int aFrame = 0; aFrame < FLAME_FRAMES; ++aFrame)
	{
		aPicture.mRaster.FillPolygonAlpha(FlameOutline(aFrame, 1.0));
		aPicture.mRaster.FillPolygonColor(FlameOutline(aFrame, 0.7), Rgb{255, 170, 40});
		aPicture.mRaster.FillPolygonColor(FlameOutline(aFrame, 0.4), Rgb{255, 240, 170});
	}
	return aPicture;
}

Picture DrawFireworks()
{
	// Stretched to each particle's square and drawn additively: a small star-shaped glow.
	Picture aPicture{Raster(32, 32, Rgb{0, 0, 0}, 0), true, {}};
	DrawGlow(aPicture.mRaster, 16.0, Rgb{255, 250, 230}, Rgb{255, 150, 40}, 4);
	return aPicture;
}

Picture DrawBigFlare()
{
	Picture aPicture{Raster(128, 128, Rgb{0, 0, 0}, 0), true, {}};
	DrawGlow(aPicture.mRaster, 64.0, Rgb{255, 245, 210}, Rgb{255, 120, 60}, 8);
	return aPicture;
}

Picture DrawSparkle()
{
	// One of the ring of sparkles around a hinted object, turned about its centre.
	Picture aPicture{Raster(24, 24, Rgb{255, 255, 190}, 0), true, {}};
	aPicture.mRaster.FillPolygonAlpha(StarPoints(12.0, 12.0, 12.0, 3.0, 4));
	aPicture.mRaster.FillPolygonColor(StarPoints(12.0, 12.0, 6.0, 2.0, 4), Rgb{255, 255, 255});
	return aPicture;
}

Picture DrawCursor()
{
	const std::vector<PointF> anArrow = {{1, 1}, {1, 26}, {8, 20}, {13, 31}, {18, 29}, {13, 18}, {22, 18}};
	Picture aPicture{Raster(32, 32, Rgb{255, 255, 255}, 0), true, {}};
	aPicture.mRaster.FillPolygonAlpha(anArrow);
	aPicture.mRaster.FillPolygonColor(Shrink(anArrow, 0.75), Rgb{40, 30, 90});
	return aPicture;
}

} // namespace DataGen
} // namespace Fenwix
