#include "scenes/ScnObject.h"

#include "scenes/ScnFile.h"
#include "scenes/ScnFormat.h"

#include <cmath>

namespace Fenwix
{

ScnObject::ScnObject()
{
	Defaults();
}

void ScnObject::Read(FILE* theFile)
{
	x = ox = ScnFormat::ReadShort(theFile);
	y = oy = ScnFormat::ReadShort(theFile);
	frameID = ScnFormat::ReadShort(theFile);
	oframe = frameID;
	scale = ScnFormat::ReadShort(theFile);
	rotation = ScnFormat::ReadShort(theFile);
	type = static_cast<uint16_t>(ScnFormat::ReadShort(theFile));
	flags = ScnFormat::ReadByte(theFile);
	if (flags & FLAG_EFFECT)
		cropTop = cropBottom = cropLeft = cropRight = 1;
	Defaults();
}

void ScnObject::Defaults()
{
	mDefScale = scale;
	mDefRotation = rotation;
	mDefX = x;
	mDefY = y;
}

void ScnObject::SetDefaults()
{
	mAlpha = 255;
	scale = mDefScale;
	rotation = mDefRotation;
	x = mDefX;
	y = mDefY;
	cropRight = cropTop = cropBottom = cropLeft = 0;
	flags &= ~static_cast<uint32_t>(FLAG_FADE_OUT | FLAG_FADE_IN);
	bOffscreen = false;
	bPickedup = false;
	bProjected = false;
}

bool ScnObject::InPlace() const
{
	// The rotation is truncated towards zero, as an integer conversion would; the float test
	// cannot overflow for any rotation an owner sets.
	return std::trunc(rotation) == 0 && std::fabs(x - ox) < 20 && std::fabs(y - oy) < 20;
}

void ScnObject::AutoDisappear()
{
	flags |= FLAG_DISAPPEAR;
	mAlpha = 0;
}

int ScnObject::GetAlpha(int theX, int theY, Image* theImage, const ScnFile* theScene, bool theColor) const
{
	if (theScene == nullptr)
		return 0;
	const int aWidth = theScene->GetTileWidth(frameID);
	const int aHeight = theScene->GetTileHeight(frameID);
	const double aDX = static_cast<double>(theX) - x;
	const double aDY = static_cast<double>(theY) - y;
	double aColumn = aWidth / 2 + aDX;
	double aRow = aHeight / 2 + aDY;
	if (rotation != 0)
	{
		const double anAngle = rotation * M_PI / 180;
		aColumn = aWidth / 2 + std::cos(anAngle) * aDX - std::sin(anAngle) * aDY;
		aRow = aHeight / 2 + std::cos(anAngle) * aDY + std::sin(anAngle) * aDX;
	}
	// Truncated towards zero: a point up to a pixel left of or above the sector still lands on it.
	if (!(aColumn > -1 && aColumn < aWidth && aRow > -1 && aRow < aHeight))
		return 0;
	return ScnFile::GetFrameAlpha(frameID, static_cast<int>(aColumn), static_cast<int>(aRow), theImage, theScene,
								  theColor);
}

} // namespace Fenwix
