#ifndef GAME_SCENES_SCENEDRAWING_H
#define GAME_SCENES_SCENEDRAWING_H

// Small drawing aids of scenes and cut-scenes: a textured quad as two triangles, and a clip that
// narrows the context's own and gives it back.

#include "core/Rect.h"
#include "images/Image.h"

#include <cstdint>

namespace Fenwix
{

class Graphics;

// The rectangle (x, y, w, h) textured with (uL, vT) to (uR, vB) in one colour: the top-left,
// top-right and bottom-right corners, then the top-left, bottom-right and bottom-left ones.
void FillQuad(TriVertex theTriangles[2][3], float x, float y, float w, float h, float uL, float vT, float uR,
			  float vB, uint32_t theColor);

// Keeps the context's clip rectangle and restores it when it goes.
class SceneClip
{
public:
	explicit SceneClip(Graphics* g);
	~SceneClip();
	SceneClip(const SceneClip&) = delete;
	SceneClip& operator=(const SceneClip&) = delete;

	// The kept clip narrowed to the rectangle (relative to the translation); negative sizes clip
	// everything away.
	void Within(int x, int y, int w, int h);

private:
	Graphics* mGraphics;
	TRect<int> mKept;
};

} // namespace Fenwix

#endif
