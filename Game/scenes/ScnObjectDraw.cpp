/*
 * Turns an object's pose, tint and atlas sector into draw calls. Draw either has Project build a
 * textured quad, which stays cached in t while bProjected is set, or works out an integer source
 * rectangle and corner and hands them to DrawPicture, first in black for a shadow and then for the
 * picture itself. Both routes take their tint from ObjectColor and the shake offset from the
 * ScnFile. The cached triangles hold position, texture and colour together, so a change to any of
 * these shows only once bProjected is cleared and Project runs again.
 */
#include "scenes/ScnObject.h"

#include "core/Color.h"
#include "graphics/Graphics.h"
#include "scenes/SceneMath.h"
#include "scenes/ScnFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Fenwix
{

namespace
{

const int SHADOW_OPACITY = 64;

// Limits a channel to 0 to 255: 300 becomes 255 and -5 becomes 0.
int Channel(int64_t theValue)
{
	return static_cast<int>(std::clamp<int64_t>(theValue, 0, 255));
}

// The object's tint: its colour, halved when it is dark, and its opacity, scaled by the scene's
// unless a dark object is projected.
Color ObjectColor(const ScnObject& theObject, int theGlobalAlpha, bool isProjected)
{
	const int64_t anAlpha = TruncToInt(theObject.mAlpha);
	const int aDivisor = theObject.bDark ? 2 : 1;
	// An opacity of 200 under a scene opacity of 128 gives 200 * 128 / 256 = 100. The 64-bit type
	// keeps the product from overflowing when the object's opacity is set very high.
	const int64_t aScaledAlpha = anAlpha * theGlobalAlpha / 256;
	return Color(Channel(theObject.mR / aDivisor), Channel(theObject.mG / aDivisor), Channel(theObject.mB / aDivisor),
				 Channel(theObject.bDark && isProjected ? anAlpha : aScaledAlpha));
}

// Rejects a source rectangle that leaves the atlas or that the crops have shrunk to nothing; Draw
// then skips the object.
bool IsInside(const TRect<int>& theSource, const Image& theImage)
{
	return theSource.mX >= 0 && theSource.mY >= 0 && theSource.mWidth > 0 && theSource.mHeight > 0 &&
		   theSource.mX + theSource.mWidth <= theImage.GetWidth() &&
		   theSource.mY + theSource.mHeight <= theImage.GetHeight();
}

} // namespace

void ScnObject::Draw(Graphics* g, Image* img, ScnFile* sectoring)
{
	if (g == nullptr || img == nullptr || sectoring == nullptr)
		return;
	// Scale is a percentage and rotation is in degrees, so 100 and 0 are the unchanged pose.
	const bool isScaled = scale != 100;
	const bool isRotated = rotation != 0;
	if (bUnlockedCenter || (isScaled && isRotated && sectoring->IsOpenGL()))
	{
		Project(img, sectoring);
		// The renderer takes a vertex colour of opacity 0 as opaque: a clear object is not drawn.
		if (bProjected && (t[0][0].color >> 24) != 0)
			g->DrawTrianglesTex(img, t, 2);
		return;
	}
	const int aLeft = sectoring->GetLeft(frameID);
	const int aTop = sectoring->GetTop(frameID);
	// A sector that reaches past the atlas edge is cut there: one from 480 to 520 in an atlas 512
	// wide gives 32, not 40.
	const int w = std::min(sectoring->GetTileWidth(frameID), img->GetWidth() - aLeft);
	const int h = std::min(sectoring->GetTileHeight(frameID), img->GetHeight() - aTop);
	const TRect<int> aSource(aLeft + cropLeft, aTop + cropTop, w - cropLeft - cropRight, h - cropTop - cropBottom);
	if (!IsInside(aSource, *img))
		return;
	const int X = TruncToInt(x - w / 2 + sectoring->mOffsetX);
	const int Y = TruncToInt(y - h / 2 + sectoring->mOffsetY);
	const int SW = static_cast<int16_t>(TruncToInt(w * scale / 100));
	const int SH = static_cast<int16_t>(TruncToInt(h * scale / 100));
	// Only a stretched picture is placed by its scaled size. With x at 100, no shake, a width of
	// 50 and a scale of 150, SW is 75 and the corner lies at 100 - 37 = 63; unscaled it would lie
	// at 75.
	const int aCornerX = isScaled && !isRotated ? TruncToInt(x - SW / 2 + sectoring->mOffsetX) : X;
	const int aCornerY = isScaled && !isRotated ? TruncToInt(y - SH / 2 + sectoring->mOffsetY) : Y;
	// The shadow goes first so that the picture covers it. mShadowLevel is its distance in pixels,
	// both right and down.
	if (mShadowLevel != 0 && !bDark)
	{
		g->SetColorizeImages(true);
		g->SetColor(Color(0, 0, 0, SHADOW_OPACITY));
			DrawPicture(g, img, aSource, aCornerX + mShadowLevel, aCornerY + mShadowLevel, SW, SH);
		g->SetColorizeImages(false);
	}
	// Colorizing is switched on only when it would change something, and off again afterwards so
	// that it does not tint what is drawn next.
	const bool isTinted = mAlpha != 255 || bDark || mR != 255 || mG != 255 || mB != 255 ||
						  sectoring->mGlobalAlpha != 255;
	if (isTinted)
	{
		g->SetColorizeImages(true);
		g->SetColor(ObjectColor(*this, sectoring->mGlobalAlpha, false));
	}
	DrawPicture(g, img, aSource, aCornerX, aCornerY, SW, SH);
	if (isTinted)
		g->SetColorizeImages(false);
}

// Turned, stretched or plain; an object both scaled and rotated is drawn plainly.
void ScnObject::DrawPicture(Graphics* g, Image* img, const TRect<int>& theSource, int theX, int theY, int theWidth,
							int theHeight) const
{
	const bool isScaled = scale != 100;
	const bool isRotated = rotation != 0;
	if (!isScaled && isRotated)
		g->DrawImageRotated(img, theX, theY, rotation * SceneMath::PI / 180, &theSource);
	else if (isScaled && !isRotated)
		g->DrawImage(img, TRect<int>(theX, theY, theWidth, theHeight), theSource);
	else
		g->DrawImage(img, theX, theY, theSource);
}

// The texture rectangle starts a row down and takes the crops twice, which keeps bilinear sampling
// off the neighbouring sectors of the atlas.
void ScnObject::Project(Image* img, ScnFile* sectoring)
{
	if (bProjected || img == nullptr || sectoring == nullptr || !sectoring->mTables.HasTables())
		return;
	const int PW = img->GetWidth();
	const int PH = img->GetHeight();
	if (PW <= 0 || PH <= 0)
		return;
	const int aLeft = sectoring->GetLeft(frameID);
	const int aTop = sectoring->GetTop(frameID);
	const int aRight = aLeft + sectoring->GetTileWidth(frameID);
	const int aBottom = aTop + sectoring->GetTileHeight(frameID);
	const int U = aLeft + cropLeft;
	const int V = aTop + cropTop + 1;
	// With a sector from 0 to 64 and crops of 4 on both sides, U is 4 and WQ is 64 - 4 - 4 - 4 =
	// 52, so the texture runs from 4 to 56. Vertically, without crops, V is 1 and HQ is 63.
	const int WQ = static_cast<int16_t>(aRight - U - cropLeft - cropRight);
	const int HQ = static_cast<int16_t>(aBottom - V - cropTop - cropBottom);
	const float uL = static_cast<float>(U) / PW;
	const float uR = static_cast<float>(U + WQ) / PW;
	const float vT = static_cast<float>(V) / PH;
	const float vB = static_cast<float>(V + HQ) / PH;
	const uint32_t aColor = static_cast<uint32_t>(ObjectColor(*this, sectoring->mGlobalAlpha, true).ToInt());

	// The quad takes its size from the trimmed texture, so at scale 100 one atlas pixel covers one
	// scene pixel.
	const float SW = WQ * scale / 100;
	const float SH = HQ * scale / 100;
	const float aCorners[4][2] = {{-SW / 2, -SH / 2}, {SW / 2, -SH / 2}, {SW / 2, SH / 2}, {-SW / 2, SH / 2}};
	// Without a pivot the corners turn about the object's centre; with one, the quad's centre is
	// placed relative to (mCX, mCY) and everything turns about that.
	float aRelativeX = 0;
	float aRelativeY = 0;
	float aPivotX = x + sectoring->mOffsetX;
	float aPivotY = y + sectoring->mOffsetY;
	if (bUnlockedCenter)
	{
		// The shake offset moves the quad relative to the pivot, while the pivot itself stays at
		// (mCX, mCY).
		aRelativeX = static_cast<float>(TruncToInt(x - mCX + sectoring->mOffsetX));
		aRelativeY = static_cast<float>(TruncToInt(y - mCY + sectoring->mOffsetY));
		aPivotX = static_cast<float>(mCX);
		aPivotY = static_cast<float>(mCY);
	}
	const double anAngle = rotation * SceneMath::PI / 180;
	const float aCos = static_cast<float>(std::cos(anAngle));
	const float aSin = static_cast<float>(std::sin(anAngle));
	// Top-left, top-right, bottom-right, bottom-left.
	const float aTexture[4][2] = {{uL, vT}, {uR, vT}, {uR, vB}, {uL, vB}};
	TriVertex aCorner[4];
	for (int i = 0; i < 4; i++)
	{
		const float aX = aRelativeX + aCorners[i][0];
		const float aY = aRelativeY + aCorners[i][1];
		// With y growing downwards a positive angle turns counterclockwise: at 90 degrees a corner
		// at (10, 0) goes to (0, -10), above the pivot.
		aCorner[i] = TriVertex(aCos * aX + aSin * aY + aPivotX, aCos * aY - aSin * aX + aPivotY, aTexture[i][0],
							   aTexture[i][1], aColor);
	}
	// The two triangles share the diagonal from top-left to bottom-right and together cover the
	// quad.
	t[0][0] = aCorner[0];
	t[0][1] = aCorner[1];
	t[0][2] = aCorner[2];
	t[1][0] = aCorner[0];
	t[1][1] = aCorner[2];
	t[1][2] = aCorner[3];
	bProjected = true;
}

} // namespace Fenwix
