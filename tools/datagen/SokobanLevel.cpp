/*
 * Builds a small Sokoban level from a text map, draws it as three one-pixel-per-cell pictures, and
 * proves that the game's own decoder and solver accept it. CheckSokobanLevel runs that round trip
 * in memory, before an atlas is needed; ReadSokobanAtlas does the reading half from a finished
 * atlas, and SameSokobanCells can then compare the two levels. Cells are stored row by row
 * throughout, so cell (c, r) is at r * mW + c.
 */
#include "SokobanLevel.h"

#include "Output.h"

#include "images/ImageLib.h"

#include <memory>

namespace Fenwix
{
namespace DataGen
{

namespace
{
// '#' wall, '$' stone, '.' place, ' ' floor.
const char* const LEVEL[] = {
	"########",
	"#      #",
	"# $ #  #",
	"#  $  .#",
	"# .#$  #",
	"#    . #",
	"########",
};

// The default branch serves kPlaces and gives the function a result for every value.
bool Marks(const SokobanCell& theCell, SokobanLayer theLayer)
{
	switch (theLayer)
	{
	case SokobanLayer::kWalls: return theCell.bWall;
	case SokobanLayer::kStones: return theCell.bStone;
	default: return theCell.bLocation;
	}
}

// Packs each pixel as opaque 0xAARRGGBB, row by row: white becomes 0xFFFFFFFF and black
// 0xFF000000.
SokobanSector_t SectorPixels(const Raster& thePicture)
{
	SokobanSector_t aSector;
	aSector.mWidth = thePicture.Width();
	aSector.mHeight = thePicture.Height();
	for (int y = 0; y < thePicture.Height(); ++y)
		for (int x = 0; x < thePicture.Width(); ++x)
		{
			Rgb c = thePicture.ColorAt(x, y);
			aSector.mPixels.push_back(0xFF000000u | uint32_t(c.mRed) << 16 | uint32_t(c.mGreen) << 8 | c.mBlue);
		}
	return aSector;
}

// Tries each cell as the top left of a block. The bounds stop one short of the last row and
// column, so the neighbours at i + 1 and i + mW exist; a map one cell wide or high has no block.
bool HasPlaceBlock(const SokobanMap_t& theLevel)
{
	for (int r = 0; r + 1 < theLevel.mH; ++r)
		for (int c = 0; c + 1 < theLevel.mW; ++c)
		{
			int i = r * theLevel.mW + c;
			if (theLevel.mCells[i].bLocation && theLevel.mCells[i + 1].bLocation &&
			    theLevel.mCells[i + theLevel.mW].bLocation && theLevel.mCells[i + theLevel.mW + 1].bLocation)
				return true;
		}
	return false;
}
} // namespace

// The first row sets the width for all, so every row of LEVEL must be at least that long, or
// aRow[c] would read past its end. A space leaves all three flags false, which is floor.
SokobanMap_t SokobanLevel()
{
	SokobanMap_t aLevel;
	aLevel.mW = static_cast<int>(std::string(LEVEL[0]).size());
	aLevel.mH = static_cast<int>(sizeof(LEVEL) / sizeof(LEVEL[0]));
	for (const char* aRow : LEVEL)
		for (int c = 0; c < aLevel.mW; ++c)
		{
			SokobanCell aCell;
			aCell.bWall = aRow[c] == '#';
			aCell.bStone = aRow[c] == '$';
			aCell.bLocation = aRow[c] == '.';
			aLevel.mCells.push_back(aCell);
		}
	return aLevel;
}

Raster SokobanMapPicture(const SokobanMap_t& theLevel, SokobanLayer theLayer)
{
	Raster aPicture(theLevel.mW, theLevel.mH, Rgb{0, 0, 0}, 255);
	for (int r = 0; r < theLevel.mH; ++r)
		for (int c = 0; c < theLevel.mW; ++c)
			if (Marks(theLevel.mCells[static_cast<size_t>(r * theLevel.mW + c)], theLayer))
				aPicture.FillColor(c, r, 1, 1, Rgb{255, 255, 255});
	return aPicture;
}

bool SameSokobanCells(const SokobanMap_t& theFirst, const SokobanMap_t& theSecond)
{
	// Comparing the cell counts too keeps the index below valid for both vectors.
	if (theFirst.mW != theSecond.mW || theFirst.mH != theSecond.mH || theFirst.mCells.size() != theSecond.mCells.size())
		return false;
	for (size_t i = 0; i < theFirst.mCells.size(); ++i)
	{
		const SokobanCell& a = theFirst.mCells[i];
		const SokobanCell& b = theSecond.mCells[i];
		if (a.bWall != b.bWall || a.bStone != b.bStone || a.bLocation != b.bLocation)
			return false;
	}
	return true;
}

bool CheckSokobanLevel(const SokobanMap_t& theLevel)
{
	SokobanMap_t aRead;
	std::string anError;
	if (!DecodeSokobanMap(SectorPixels(SokobanMapPicture(theLevel, SokobanLayer::kWalls)),
	                      SectorPixels(SokobanMapPicture(theLevel, SokobanLayer::kStones)),
	                      SectorPixels(SokobanMapPicture(theLevel, SokobanLayer::kPlaces)), aRead, anError))
		return Fail("sokoban level: " + anError);
	if (!SameSokobanCells(aRead, theLevel))
		return Fail("sokoban level: its map pictures read back as another level");
	// The cells were just found equal, so testing theLevel here also covers aRead.
	if (HasPlaceBlock(theLevel))
		return Fail("sokoban level: four places form a 2 by 2 block");
	std::vector<SokobanPush_t> aPushes;
	// Solves the level as read back, which is the one the game would play; only the existence of a
	// solution counts, and the pushes are dropped.
	if (!SolveSokobanMap(aRead, aPushes))
		return Fail("sokoban level: no sequence of pushes wins it");
	return true;
}

bool ReadSokobanAtlas(const std::string& theAtlas, const SceneSector_t (&theMaps)[3], SokobanMap_t& theLevel)
{
	std::unique_ptr<ImageLib::Image> anAtlas(ImageLib::GetImage(theAtlas));
	if (anAtlas == nullptr)
		return Fail("cannot load the atlas " + theAtlas);
	SokobanSector_t aSectors[3];
	for (int k = 0; k < 3; ++k)
	{
		const SceneSector_t& s = theMaps[k];
		// Right and bottom are exclusive, so they may equal the atlas size. A sector from (10, 20)
		// to (18, 27) gives 8 by 7 pixels.
		if (s.mLeft < 0 || s.mTop < 0 || s.mRight > anAtlas->mWidth || s.mBottom > anAtlas->mHeight)
			return Fail("a map sector lies outside the atlas " + theAtlas);
		aSectors[k].mWidth = s.mRight - s.mLeft;
		aSectors[k].mHeight = s.mBottom - s.mTop;
		for (int y = s.mTop; y < s.mBottom; ++y)
			for (int x = s.mLeft; x < s.mRight; ++x)
				aSectors[k].mPixels.push_back(anAtlas->mBits[static_cast<size_t>(y) * anAtlas->mWidth + x]);
	}
	std::string anError;
	// A failed decode falls through to Fail, which records the reason and supplies the result.
	return DecodeSokobanMap(aSectors[0], aSectors[1], aSectors[2], theLevel, anError) ||
	       Fail("the maps of " + theAtlas + ": " + anError);
}

} // namespace DataGen
} // namespace Fenwix
