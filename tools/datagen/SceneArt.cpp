#include "SceneArt.h"
#include "Palette.h"

#include "SceneFiles.h"
#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace Fenwix
{
namespace DataGen
{

namespace
{
const Rgb SHAPE_COLORS[] = {{200, 150, 60}, {70, 150, 200}, {190, 80, 90}, {90, 170, 90},
                            {160, 100, 190}, {210, 200, 80}, {80, 190, 180}};
const int SHAPE_KINDS = 7;
const Rgb BACKGROUND_TOP{34, 44, 40};
const Rgb BACKGROUND_BOTTOM{70, 60, 44};

// Whether the block at column theColumn, row theRow of a theColumns by theRows grid is part of
// shape theShape. Every shape holds the middle block (or the middle two or four).
bool ShapeHoldsBlock(int theShape, int theColumn, int theRow, int theColumns, int theRows)
{
	bool isMiddleColumn = theColumn == (theColumns - 1) / 2 || theColumn == theColumns / 2;
	bool isMiddleRow = theRow == (theRows - 1) / 2 || theRow == theRows / 2;
	if (isMiddleColumn && isMiddleRow)
		return true;
	// Distances from the middle in halves of the grid: 0 in the middle, 1 at the outer blocks.
	double dx = theColumns > 1 ? std::fabs(2.0 * theColumn + 1.0 - theColumns) / (theColumns - 1) : 0.0;
	double dy = theRows > 1 ? std::fabs(2.0 * theRow + 1.0 - theRows) / (theRows - 1) : 0.0;
	switch (theShape % SHAPE_KINDS)
	{
	case 0: return true;                                            // square
	case 1: return dx + dy <= 1.34;                                 // diamond
	case 2: return isMiddleColumn || isMiddleRow;                   // cross
	case 3: return dx * dx + dy * dy <= 1.0;                        // disc
	case 4: return dx <= dy;                                        // hourglass
	case 5: return isMiddleRow || theRow == 0;                      // a bar with a top rail
	default: return dx <= (theRow + 1.0) / theRows;                 // triangle, point up
	}
}

// The shape of a sector: the index of the first type whose frames show it, else the sector's own.
int ShapeOf(const SceneSpec& theScene, int theSector, std::string* theLabel)
{
	for (size_t t = 0; t < theScene.mTypes.size(); ++t)
	{
		size_t anEnd = t + 1 < theScene.mTypes.size() ? static_cast<size_t>(theScene.mTypes[t + 1].mFirstFrame)
		                                               : theScene.mFrames.size();
		for (size_t f = static_cast<size_t>(theScene.mTypes[t].mFirstFrame); f < anEnd; ++f)
		{
			if (theScene.mFrames[f] == theSector)
			{
				*theLabel = theScene.mTypes[t].mLabel;
				return static_cast<int>(t);
			}
		}
	}
	theLabel->clear();
	return theSector;
}

bool UnderLabel(const LabelLayout_t& theLabel, int theX, int theY, int theWidth, int theHeight)
{
	// A pixel's margin either side of each line, where a glyph's edge may reach.
	return std::any_of(theLabel.mLines.begin(), theLabel.mLines.end(), [&](const LabelLine_t& aLine) {
		return theX < aLine.mLeft + aLine.mWidth + 1 && aLine.mLeft - 1 < theX + theWidth &&
		       theY < aLine.mTop + aLine.mHeight && aLine.mTop < theY + theHeight;
	});
}

// The shape's blocks, and every block the label crosses, so that the whole text stands on it.
void DrawSector(Raster& theAtlas, const SceneSpec& theScene, int theSector, bool theShapeIsAlpha)
{
	const SceneSector_t& s = theScene.mSectors[static_cast<size_t>(theSector)];
	std::string aText;
	int aShape = ShapeOf(theScene, theSector, &aText);
	LabelLayout_t aLabel = ShapeLabel(aText, Box{s.mLeft, s.mTop, s.mRight - s.mLeft, s.mBottom - s.mTop});
	int aColumns = (s.mRight - s.mLeft + ALPHA_BLOCK - 1) / ALPHA_BLOCK;
	int aRows = (s.mBottom - s.mTop + ALPHA_BLOCK - 1) / ALPHA_BLOCK;
	for (int aRow = 0; aRow < aRows; ++aRow)
	{
		for (int aColumn = 0; aColumn < aColumns; ++aColumn)
		{
			int x = s.mLeft + aColumn * ALPHA_BLOCK;
			int y = s.mTop + aRow * ALPHA_BLOCK;
			int w = std::min(ALPHA_BLOCK, s.mRight - x);
			int h = std::min(ALPHA_BLOCK, s.mBottom - y);
			if (!ShapeHoldsBlock(aShape, aColumn, aRow, aColumns, aRows) && !UnderLabel(aLabel, x, y, w, h))
				continue;
			theAtlas.FillColor(x, y, w, h, SHAPE_COLORS[aShape % SHAPE_KINDS]);
			if (theShapeIsAlpha)
				theAtlas.FillAlpha(x, y, w, h, 255);
		}
	}
	DrawLaidOutLabel(theAtlas, aLabel, INK);
}

const SectorPicture_t* PictureOf(const SceneSpec& theScene, int theSector)
{
	for (const SectorPicture_t& aPicture : theScene.mPictures)
		if (aPicture.mSector == theSector)
			return &aPicture;
	return nullptr;
}

void PutPicture(Raster& theAtlas, const SceneSector_t& theSector, const Raster& thePicture)
{
	for (int y = 0; y < thePicture.Height(); ++y)
		for (int x = 0; x < thePicture.Width(); ++x)
		{
			theAtlas.PaintColor(theSector.mLeft + x, theSector.mTop + y, thePicture.ColorAt(x, y), 255);
			theAtlas.FillAlpha(theSector.mLeft + x, theSector.mTop + y, 1, 1, thePicture.AlphaAt(x, y));
		}
}

int BlockEnd(int theEdge)
{
	return (theEdge + ALPHA_BLOCK - 1) / ALPHA_BLOCK * ALPHA_BLOCK;
}

bool OverlapsOtherSector(const SceneSpec& theScene, size_t theSector, int theRight, int theBottom)
{
	const SceneSector_t& s = theScene.mSectors[theSector];
	for (size_t i = 0; i < theScene.mSectors.size(); ++i)
	{
		const SceneSector_t& o = theScene.mSectors[i];
		if (i != theSector && o.mLeft < theRight && s.mLeft < o.mRight && o.mTop < theBottom && s.mTop < o.mBottom &&
		    o.mRight > o.mLeft && o.mBottom > o.mTop)
			return true;
	}
	return false;
}

// The pixels between a sector's right or bottom edge and the end of its last blocks take the alpha
// of the sector's pixel beside them, so that a shape or picture whose size is no multiple of 8
// still has one alpha per block. Left alone where another sector lies there.
void CarryAlphaToBlockEnds(Raster& theAtlas, const SceneSpec& theScene, size_t theSector)
{
	const SceneSector_t& s = theScene.mSectors[theSector];
	int aRight = std::min(BlockEnd(s.mRight), theAtlas.Width());
	int aBottom = std::min(BlockEnd(s.mBottom), theAtlas.Height());
	if (s.mRight <= s.mLeft || s.mBottom <= s.mTop || (aRight == s.mRight && aBottom == s.mBottom) ||
	    OverlapsOtherSector(theScene, theSector, aRight, aBottom))
		return;
	for (int y = s.mTop; y < aBottom; ++y)
		for (int x = s.mLeft; x < aRight; ++x)
			if (x >= s.mRight || y >= s.mBottom)
				theAtlas.FillAlpha(x, y, 1, 1, theAtlas.AlphaAt(std::min(x, s.mRight - 1), std::min(y, s.mBottom - 1)));
}

Raster DrawGradient(int theWidth, int theHeight, Rgb theTop, Rgb theBottom)
{
	Raster aRaster(theWidth, theHeight, theTop, 255);
	for (int y = 0; y < theHeight; ++y)
		aRaster.FillColor(0, y, theWidth, 1, Mix(theTop, theBottom, static_cast<double>(y) / theHeight));
	return aRaster;
}


} // namespace

LabelLayout_t ShapeLabel(const std::string& theText, Box theShape)
{
	return LayOutLabel(theText, Box{theShape.mX + 1, theShape.mY + 1, theShape.mWidth - 2, theShape.mHeight - 2},
	                   std::min(16, std::max(theShape.mHeight / 3, 1)));
}

LabelLayout_t SectorLabel(const SceneSpec& theScene, int theSector)
{
	const SceneSector_t& s = theScene.mSectors[static_cast<size_t>(theSector)];
	std::string aText;
	ShapeOf(theScene, theSector, &aText);
	if (PictureOf(theScene, theSector) != nullptr)
		return LabelLayout_t();
	return ShapeLabel(aText, Box{s.mLeft, s.mTop, s.mRight - s.mLeft, s.mBottom - s.mTop});
}

Raster DrawSceneAtlas(const SceneSpec& theScene)
{
	bool isShapeAlpha = theScene.mAlpha.empty();
	Raster anAtlas(theScene.mAtlasWidth, theScene.mAtlasHeight, Rgb{200, 200, 206}, 0);
	for (size_t i = 0; i < theScene.mSectors.size(); ++i)
	{
		const SectorPicture_t* aPicture = PictureOf(theScene, static_cast<int>(i));
		if (aPicture == nullptr)
			DrawSector(anAtlas, theScene, static_cast<int>(i), isShapeAlpha);
		else
			PutPicture(anAtlas, theScene.mSectors[i], aPicture->mPicture);
		if (aPicture == nullptr || aPicture->bExactAlpha)
			CarryAlphaToBlockEnds(anAtlas, theScene, i);
	}
	for (const AlphaRect_t& aRect : theScene.mAlpha)
		anAtlas.FillAlpha(aRect.mX, aRect.mY, aRect.mWidth, aRect.mHeight,
		                  static_cast<uint8_t>(std::min(std::max(aRect.mAlpha, 0), 255)));
	return anAtlas;
}

bool IsSoftAlphaBlock(const SceneSpec& theScene, int theBlockX, int theBlockY)
{
	for (const SectorPicture_t& aPicture : theScene.mPictures)
	{
		const SceneSector_t& s = theScene.mSectors[static_cast<size_t>(aPicture.mSector)];
		if (!aPicture.bExactAlpha && theBlockX >= s.mLeft && theBlockX < s.mRight && theBlockY >= s.mTop &&
		    theBlockY < s.mBottom)
			return true;
	}
	return false;
}

// Backgrounds carry no name: the game draws over all of them, and a name there reads as part of
// the picture.
Raster DrawSceneBackground(const SceneSpec& theScene)
{
	Raster aBackground = DrawGradient(theScene.mWidth, theScene.mHeight, BACKGROUND_TOP, BACKGROUND_BOTTOM);
	if (theScene.mDrawBackground)
		theScene.mDrawBackground(aBackground);
	return aBackground;
}

// The background as lightning shows it: pale, so that the layer brightens the scene as it flashes.
Raster DrawSceneLighting(const SceneSpec& theScene)
{
	return DrawGradient(theScene.mWidth, theScene.mHeight, Rgb{225, 230, 250}, Rgb{150, 160, 195});
}

// The thumbnail stands for the scene where a player chooses one: the scene in small, its objects
// over its background, with no name on it (the destination list writes the scene's title). Each
// of its pixels shows the middle of the part of the scene it stands for.
Raster DrawSceneThumbnail(const SceneSpec& theScene, const Raster* theBackground, const Raster& theAtlas)
{
	Raster aThumbnail = theBackground != nullptr ? ScaleDown(*theBackground, THUMBNAIL_WIDTH, THUMBNAIL_HEIGHT)
	                                             : DrawGradient(THUMBNAIL_WIDTH, THUMBNAIL_HEIGHT, BACKGROUND_TOP, BACKGROUND_BOTTOM);
	const int aStepX = theScene.mWidth / THUMBNAIL_WIDTH, aStepY = theScene.mHeight / THUMBNAIL_HEIGHT;
	for (const SceneObject_t& o : theScene.mObjects)
	{
		if (o.mScale <= 0 || aStepX <= 0 || aStepY <= 0)
			continue;
		const SceneSector_t& s = theScene.mSectors[static_cast<size_t>(SectorOf(theScene, o))];
		int aWidth = (s.mRight - s.mLeft) * o.mScale / 100, aHeight = (s.mBottom - s.mTop) * o.mScale / 100;
		int aLeft = o.mX - aWidth / 2, aTop = o.mY - aHeight / 2;
		for (int y = std::max(0, aTop / aStepY); y < THUMBNAIL_HEIGHT && y * aStepY < aTop + aHeight; ++y)
			for (int x = std::max(0, aLeft / aStepX); x < THUMBNAIL_WIDTH && x * aStepX < aLeft + aWidth; ++x)
			{
				int aSceneX = x * aStepX + aStepX / 2 - aLeft, aSceneY = y * aStepY + aStepY / 2 - aTop;
				if (aSceneX < 0 || aSceneY < 0 || aSceneX >= aWidth || aSceneY >= aHeight)
					continue;
				int aSourceX = s.mLeft + aSceneX * 100 / o.mScale, aSourceY = s.mTop + aSceneY * 100 / o.mScale;
				aThumbnail.PaintColor(x, y, theAtlas.ColorAt(aSourceX, aSourceY), theAtlas.AlphaAt(aSourceX, aSourceY));
			}
	}
	return aThumbnail;
}

Raster DrawSceneRain(const SceneSpec& theScene)
{
	const int SIZE = 128;
	const int STREAK_SPACING = 16;
	Raster aRain(SIZE, SIZE, Rgb{190, 200, 215}, 0);
	for (int y = 0; y < SIZE; ++y)
	{
		for (int x = (y / 2) % STREAK_SPACING; x < SIZE; x += STREAK_SPACING)
			aRain.PaintAlpha(x, y, 128);
	}
	return aRain;
}

} // namespace DataGen
} // namespace Fenwix
