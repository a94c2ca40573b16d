/*
 * Writes a raster as a colour JPEG and, on request, its alpha as a second, grey JPEG, then decodes
 * both from disk to compare them with the raster. WritePicture refuses a bad request before it
 * writes, and a failing step ends the run there, with files already written left in place. For the
 * colour file just the size is compared, since lossy coding may shift its values.
 */
#include "PictureWriter.h"

#include "JpegWriter.h"
#include "Output.h"

#include <algorithm>

namespace Fenwix
{
namespace DataGen
{

namespace
{
// JPEG transforms a grey picture in squares of this size, so coding errors from an edge stay
// inside its own square.
const int BLOCK = 8;

// Takes the pixel position of the block's top left corner, which must lie inside the raster.
// Blocks cut by the right or bottom edge are judged by the pixels they have: in a raster 20 wide,
// the block at 16 compares columns 16 to 19.
bool BlockIsUniform(const Raster& theRaster, int theBlockX, int theBlockY)
{
	uint8_t aFirst = theRaster.AlphaAt(theBlockX, theBlockY);
	for (int y = theBlockY; y < std::min(theBlockY + BLOCK, theRaster.Height()); ++y)
		for (int x = theBlockX; x < std::min(theBlockX + BLOCK, theRaster.Width()); ++x)
			if (theRaster.AlphaAt(x, y) != aFirst)
				return false;
	return true;
}

std::string Where(const std::string& thePath, int theX, int theY)
{
	return thePath + " at " + std::to_string(theX) + "," + std::to_string(theY);
}

// Relies on the caller having matched the sizes and the single component, as it indexes the
// decoded samples by raster position.
bool CheckUniformBlocks(const std::string& thePath, const Raster& theRaster, const DecodedJpeg& theDecoded)
{
	for (int aBlockY = 0; aBlockY < theRaster.Height(); aBlockY += BLOCK)
		for (int aBlockX = 0; aBlockX < theRaster.Width(); aBlockX += BLOCK)
		{
			if (!BlockIsUniform(theRaster, aBlockX, aBlockY))
				continue;
			for (int y = aBlockY; y < std::min(aBlockY + BLOCK, theRaster.Height()); ++y)
				for (int x = aBlockX; x < std::min(aBlockX + BLOCK, theRaster.Width()); ++x)
					if (theDecoded.mSamples[static_cast<size_t>(y) * theDecoded.mWidth + x] != theRaster.AlphaAt(x, y))
						return Fail("alpha not exact in " + Where(thePath, x, y));
		}
	return true;
}

// Looks at the raster alone: it proves that a spot's block is flat, and CheckUniformBlocks then
// proves that flat blocks came back exact.
bool CheckSpots(const std::string& thePath, const Raster& theRaster, const std::vector<Spot>& theSpots)
{
	for (const Spot& aSpot : theSpots)
	{
		// This comes before the block test because AlphaAt does not check its position.
		if (aSpot.mX < 0 || aSpot.mY < 0 || aSpot.mX >= theRaster.Width() || aSpot.mY >= theRaster.Height())
			return Fail("exact spot outside " + Where(thePath, aSpot.mX, aSpot.mY));
		// Integer division rounds down to the block's corner: a spot at 21,13 belongs to the block
		// at 16,8.
		if (!BlockIsUniform(theRaster, aSpot.mX / BLOCK * BLOCK, aSpot.mY / BLOCK * BLOCK))
			return Fail("exact spot in a block of mixed alpha: " + Where(thePath, aSpot.mX, aSpot.mY));
	}
	return true;
}

bool CheckAlphaCompanion(const std::string& thePath, const Raster& theRaster, const std::vector<Spot>& theSpots)
{
	DecodedJpeg aDecoded;
	if (!DecodeJpeg(thePath, aDecoded))
		return false;
	if (aDecoded.mWidth != theRaster.Width() || aDecoded.mHeight != theRaster.Height() || aDecoded.mComponents != 1)
		return Fail("alpha companion decodes to another shape: " + thePath);
	return CheckSpots(thePath, theRaster, theSpots) && CheckUniformBlocks(thePath, theRaster, aDecoded);
}
} // namespace

std::string AlphaCompanionName(const std::string& theName)
{
	// Only the last part of the path gets the underscore: "a/b" becomes "a/_b", and a name without
	// a slash starts at 0.
	size_t aSlash = theName.rfind('/');
	size_t aFileStart = aSlash == std::string::npos ? 0 : aSlash + 1;
	return theName.substr(0, aFileStart) + "_" + theName.substr(aFileStart);
}

bool WritePicture(const std::string& theRoot, const std::string& theName, const Raster& theRaster, bool theWithAlpha,
                  const std::vector<Spot>& theExactSpots)
{
	// The empty test must stay first, as back() needs at least one character.
	if (theName.empty() || theName.back() == '_')
		return Fail("picture name would make the loader read it as its own alpha: " + theName);
	if (!theWithAlpha && !theExactSpots.empty())
		return Fail("exact alpha asked of a picture without alpha: " + theName);
	std::string aColorPath = theRoot + "/" + theName + ".jpg";
	DecodedJpeg aDecoded;
	if (!WriteColorJpeg(aColorPath, theRaster, COLOR_QUALITY) || !DecodeJpeg(aColorPath, aDecoded))
		return false;
	if (aDecoded.mWidth != theRaster.Width() || aDecoded.mHeight != theRaster.Height())
		return Fail("picture decodes to another size: " + aColorPath);
	if (!theWithAlpha)
		return true;
	std::string anAlphaPath = theRoot + "/" + AlphaCompanionName(theName) + ".jpg";
	return WriteGreyJpeg(anAlphaPath, theRaster.Width(), theRaster.Height(), theRaster.AlphaBytes(), ALPHA_QUALITY) &&
	       CheckAlphaCompanion(anAlphaPath, theRaster, theExactSpots);
}

} // namespace DataGen
} // namespace Fenwix
