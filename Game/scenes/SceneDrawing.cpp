/*
 * Builds textured quads from two triangles and narrows a graphics context's clip for the length of
 * a scope. The context must outlive its SceneClip, whose destructor writes the kept rectangle
 * back.
 */
#include "scenes/SceneDrawing.h"

#include "graphics/Graphics.h"

#include <algorithm>

namespace Fenwix
{

void FillQuad(TriVertex theTriangles[2][3], float x, float y, float w, float h, float uL, float vT, float uR,
			  float vB, uint32_t theColor)
{
	const TriVertex aTopLeft(x, y, uL, vT, theColor);
	const TriVertex aBottomRight(x + w, y + h, uR, vB, theColor);
	theTriangles[0][0] = aTopLeft;
	theTriangles[0][1] = TriVertex(x + w, y, uR, vT, theColor);
	theTriangles[0][2] = aBottomRight;
	theTriangles[1][0] = aTopLeft;
	theTriangles[1][1] = aBottomRight;
	theTriangles[1][2] = TriVertex(x, y + h, uL, vB, theColor);
}

SceneClip::SceneClip(Graphics* g) : mGraphics(g), mKept(g->mClipRect)
{
}

SceneClip::~SceneClip()
{
	mGraphics->mClipRect = mKept;
}

void SceneClip::Within(int x, int y, int w, int h)
{
	// Restarting from the kept clip makes successive calls independent; otherwise each could only
	// shrink the area left by the last.
	mGraphics->mClipRect = mKept;
	mGraphics->ClipRect(x, y, std::max(w, 0), std::max(h, 0));
}

} // namespace Fenwix
