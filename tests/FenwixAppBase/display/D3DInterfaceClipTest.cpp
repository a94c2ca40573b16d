/*
 * Tests the vertex arithmetic behind clipped drawing on plain data, without a window or a
 * renderer. Polygons are built in a vertex list, cut against a line, a rectangle or the unit
 * texture square, and then inspected in place. Clipping makes new vertices by interpolation, so
 * the tests check texture coordinates and colours as well as positions.
 */
#include "display/D3DInterface.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace Fenwix
{
namespace
{

// Takes the position first for readability, while the structure itself starts with the texture
// coordinates and the colour.
D3DTLVERTEX Vertex(float x, float y, float u = 0, float v = 0, uint32_t theColor = 0xFFFFFFFF)
{
	return D3DTLVERTEX{u, v, theColor, x, y, 0};
}

uint32_t RGBA(unsigned char r, unsigned char g, unsigned char b, unsigned char a)
{
	// The bytes are stored blue first. Copying them with memcpy gives the packed colour without
	// reading one type through a pointer to another.
	FenwixRGBA aBytes{b, g, r, a};
	uint32_t aColor;
	memcpy(&aColor, &aBytes, sizeof(aColor));
	return aColor;
}

TEST(D3DInterfaceClipTest, ClipPointKeepsTheInsideAndCutsTheCrossings)
{
	// Each call handles one edge and adds the crossing point, if there is one, and then the second
	// vertex if it is inside. The first vertex is not added, because in a closed polygon the
	// previous edge ends on it. That is why 12 to 20 yields only 20.
	struct Case
	{
		const char* mName;
		float mX1, mX2;
		std::vector<float> mOut;
	};
	// Left clip line at x = 10: less-than marks the outside.
	const Case aCases[] = {
		{"both outside", 0, 5, {}},
		{"outside to inside", 0, 20, {10, 20}},
		{"inside to outside", 20, 0, {10}},
		{"both inside", 12, 20, {20}},
		{"on the line counts as inside", 10, 0, {10}},
	};
	for (const Case& aCase : aCases)
	{
		PointClipper<std::less<float>> aClipper;
		VertexList anOut;
		aClipper.ClipPoint(0, 10, Vertex(aCase.mX1, 0), Vertex(aCase.mX2, 0), anOut);
		ASSERT_EQ(anOut.size(), static_cast<int>(aCase.mOut.size())) << aCase.mName;
		for (int i = 0; i < anOut.size(); i++)
			EXPECT_FLOAT_EQ(anOut[i].sx, aCase.mOut[i]) << aCase.mName;
	}
}

TEST(D3DInterfaceClipTest, QuadCrossingTheRightEdgeEndsOnIt)
{
	VertexList aList;
	aList.push_back(Vertex(10, 10, 0, 0));
	aList.push_back(Vertex(10, 30, 0, 1));
	aList.push_back(Vertex(50, 30, 1, 1));
	aList.push_back(Vertex(50, 10, 1, 0));
	ClipPolyToRect(TRect<int>(0, 0, 40, 100), aList);
	ASSERT_EQ(aList.size(), 4);
	int anOnEdge = 0;
	for (int i = 0; i < aList.size(); i++)
	{
		EXPECT_LE(aList[i].sx, 40.0f);
		if (aList[i].sx == 40.0f)
		{
			anOnEdge++;
			// The cut lies at (40 - 10) / (50 - 10) = 0.75 of the edge, and u runs from 0 to 1
			// along it.
			EXPECT_FLOAT_EQ(aList[i].tu, 0.75f);
		}
	}
	EXPECT_EQ(anOnEdge, 2);
}

TEST(D3DInterfaceClipTest, PolygonOutsideVanishes)
{
	VertexList aList;
	aList.push_back(Vertex(-30, -30));
	aList.push_back(Vertex(-20, -30));
	aList.push_back(Vertex(-20, -10));
	ClipPolyToRect(TRect<int>(0, 0, 40, 40), aList);
	EXPECT_EQ(aList.size(), 0);
}

TEST(D3DInterfaceClipTest, TextureClipKeepsTheUnitSquare)
{
	VertexList aList;
	aList.push_back(Vertex(0, 0, -0.5f, 0.25f));
	aList.push_back(Vertex(0, 0, 1.5f, 0.25f));
	aList.push_back(Vertex(0, 0, 0.5f, 0.75f));
	DoPolyTextureClip(aList);
	ASSERT_GT(aList.size(), 2);
	for (int i = 0; i < aList.size(); i++)
	{
		EXPECT_GE(aList[i].tu, 0.0f);
		EXPECT_LE(aList[i].tu, 1.0f);
	}
}

TEST(D3DInterfaceClipTest, InterpolateTruncatesColourSteps)
{
	D3DTLVERTEX a = Vertex(0, 0, 0, 0, RGBA(0, 100, 255, 10));
	D3DTLVERTEX b = Vertex(10, 20, 1, 2, RGBA(255, 0, 0, 11));
	D3DTLVERTEX aMid = Interpolate(a, b, 0.5f);
	EXPECT_FLOAT_EQ(aMid.sx, 5);
	EXPECT_FLOAT_EQ(aMid.sy, 10);
	EXPECT_FLOAT_EQ(aMid.tv, 1);
	// The step is truncated toward zero, not the result. Red gains 127 of 127.5, blue loses 127
	// and so ends at 128, and alpha gains 0 of 0.5.
	EXPECT_EQ(aMid.color, RGBA(127, 50, 128, 10));
	EXPECT_EQ(Interpolate(a, a, 0.5f).color, a.color);
	// Index 4 selects the second texture coordinate, and an index with no coordinate gives 0.
	EXPECT_EQ(GetCoord(b, 4), 2.0f);
	EXPECT_EQ(GetCoord(b, 7), 0.0f);
}

TEST(D3DInterfaceClipTest, VertexListGrowsOnTheHeapAndCopies)
{
	VertexList aList;
	// 250 vertices are more than the list's built-in array holds, which forces the move to the
	// heap checked below.
	for (int i = 0; i < 250; i++)
		aList.push_back(Vertex(static_cast<float>(i), 0));
	EXPECT_EQ(aList.size(), 250);
	EXPECT_NE(aList.mVerts, aList.mStackVerts);
	VertexList aCopy(aList);
	EXPECT_EQ(aCopy.size(), 250);
	EXPECT_FLOAT_EQ(aCopy[249].sx, 249);
	VertexList aSmall;
	aSmall.push_back(Vertex(1, 1));
	aCopy = aSmall;
	EXPECT_EQ(aCopy.size(), 1);
	aCopy.clear();
	EXPECT_EQ(aCopy.size(), 0);
}

} // namespace
} // namespace Fenwix
