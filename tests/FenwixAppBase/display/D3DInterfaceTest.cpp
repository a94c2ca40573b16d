/*
 * Draws through the renderer into a 128 by 96 screen, reads the frame back and compares chosen
 * pixels with values worked out by hand. The fixture creates the application, takes the renderer
 * from its device and clears the screen to opaque black, so an untouched pixel reads 0xFF000000.
 * Edges are checked with a pixel just inside and one just outside. The last test draws one scene
 * both here and on an image in memory, and requires the two pictures to agree closely.
 */
#include "support/DisplayFixture.h"

#include "display/D3DInterface.h"
#include "display/TextureData.h"

#include <cmath>
#include <cstdlib>

namespace Fenwix
{
namespace Test
{
namespace
{

// Each OpenGL drawing operation, read back from the frame with glReadPixels.
class D3DInterfaceTest : public DisplayFixture
{
protected:
	// Belongs to the device and is only borrowed here. It is valid once SetUp has run.
	D3DInterface* mRenderer = nullptr;

	void SetUp() override
	{
		if (!MakeApp(true))
			FENWIX_NO_DISPLAY();
		// The renderer is fetched only after the device has confirmed 3D mode, and its error text
		// explains a failure.
		ASSERT_TRUE(Device()->mIs3D) << Device()->mErrorString;
		mRenderer = Device()->mD3DInterface;
		// The tests compare against black, so they need a known background before their first
		// drawing.
		mRenderer->FillRect(TRect<int>(0, 0, 128, 96), Color::Black, 0);
	}

	// A picture whose every pixel differs: red from x, green from y, blue fixed.
	static void Gradient(DDImage& theImage, int w, int h)
	{
		// Width and height must stay within 128. From there on the doubled coordinate no longer
		// fits in a byte and the pixels would stop being distinct.
		std::vector<uint32_t> aBits;
		for (int y = 0; y < h; y++)
			for (int x = 0; x < w; x++)
				aBits.push_back(0xFF000000 | (uint32_t(x * 2) << 16) | (uint32_t(y * 2) << 8) | 0x5A);
		theImage.SetBits(aBits.data(), w, h);
	}

	// Must stay in step with the formula in Gradient, as it supplies the expected value for each
	// source pixel.
	static uint32_t GradientPixel(int x, int y) { return 0xFF000000 | (uint32_t(x * 2) << 16) | (uint32_t(y * 2) << 8) | 0x5A; }
};

TEST_F(D3DInterfaceTest, InitialisesWithBoundedProbeAndClearError)
{
	EXPECT_TRUE(D3DInterface::mErrorString.empty());
	EXPECT_TRUE(mRenderer->mHasContext);
	EXPECT_GE(gMinTextureWidth, 1);
	EXPECT_LE(gMaxTextureWidth, 1024);
	EXPECT_NE(mRenderer->custom_cursor_texture, 0u);
}

TEST_F(D3DInterfaceTest, FillRectInEachDrawMode)
{
	// The rectangle is given as position and size, so it covers 10 to 29 and pixel 30 stays black.
	mRenderer->FillRect(TRect<int>(10, 10, 20, 20), Color(100, 50, 200), 0);
	mRenderer->FillRect(TRect<int>(10, 10, 5, 5), Color(100, 250, 100), 1);
	// Every non-zero draw mode adds.
	mRenderer->FillRect(TRect<int>(20, 20, 5, 5), Color(100, 0, 0), 2);
	std::vector<uint32_t> aPixels = ReadScreen();
	EXPECT_EQ(ScreenPixel(aPixels, 9, 9), 0xFF000000u);
	EXPECT_EQ(ScreenPixel(aPixels, 29, 29), 0xFF6432C8u);
	EXPECT_EQ(ScreenPixel(aPixels, 30, 30), 0xFF000000u);
	// Red is 100 + 100 = 200, or C8. Green 50 + 250 and blue 200 + 100 both pass 255 and stop at
	// FF instead of wrapping.
	EXPECT_EQ(ScreenPixel(aPixels, 12, 12), 0xFFC8FFFFu);
	EXPECT_EQ(ScreenPixel(aPixels, 22, 22), 0xFFC832C8u);
}

TEST_F(D3DInterfaceTest, BltPutsEveryPixelInPlaceAcrossPieces)
{
	DDImage anImage(Device());
	Gradient(anImage, 100, 30);
	mRenderer->Blt(&anImage, 10, 20, TRect<int>(0, 0, 100, 30), Color::White, 0, false);
	std::vector<uint32_t> aPixels = ReadScreen();
	for (int y = 0; y < 30; y++)
		for (int x = 0; x < 100; x += 7)
			ASSERT_EQ(ScreenPixel(aPixels, 10 + x, 20 + y), GradientPixel(x, y)) << x << "," << y;
	EXPECT_EQ(ScreenPixel(aPixels, 110, 20), 0xFF000000u);
	// Steps of 7 reach source column 63 but skip 64, so both are checked here, where a join
	// between texture pieces would show as a gap or a repeated column.
	EXPECT_EQ(ScreenPixel(aPixels, 73, 20), GradientPixel(63, 0));
	EXPECT_EQ(ScreenPixel(aPixels, 74, 20), GradientPixel(64, 0));
}

TEST_F(D3DInterfaceTest, SourceBeyondThePictureDrawsOnlyThePicture)
{
	DDImage anImage(Device());
	Gradient(anImage, 10, 10);
	// The source begins 5 pixels before the picture, so picture pixel (0, 0) lands at 20 + 5 = 25
	// and the screen before it stays black. The picture is not shifted to the destination corner.
	mRenderer->Blt(&anImage, 20, 20, TRect<int>(-5, -5, 30, 30), Color::White, 0, false);
	TRect<int> aClip(0, 0, 128, 96);
	// From source column 5 only 5 columns are left, which fill 60 to 64 and leave 65 black.
	mRenderer->BltClipF(&anImage, 60, 20, TRect<int>(5, 5, 100, 100), &aClip, Color::White, 0);
	std::vector<uint32_t> aPixels = ReadScreen();
	EXPECT_EQ(ScreenPixel(aPixels, 24, 24), 0xFF000000u);
	EXPECT_EQ(ScreenPixel(aPixels, 25, 25), GradientPixel(0, 0));
	EXPECT_EQ(ScreenPixel(aPixels, 34, 34), GradientPixel(9, 9));
	EXPECT_EQ(ScreenPixel(aPixels, 35, 34), 0xFF000000u);
	EXPECT_EQ(ScreenPixel(aPixels, 60, 20), GradientPixel(5, 5));
	EXPECT_EQ(ScreenPixel(aPixels, 65, 20), 0xFF000000u);
}

TEST_F(D3DInterfaceTest, BltBlendsByAlphaAndModulatesByColour)
{
	DDImage anImage(Device());
	// Alpha 0x80 is about half: red becomes 255 * 128 / 255 = 128, green 64, and blue 32 from the
	// picture plus 127 from the background. One level of tolerance allows for rounding in the
	// graphics driver.
	Fill(anImage, 4, 4, 0x80FF8040);
	mRenderer->FillRect(TRect<int>(0, 0, 8, 8), Color(0, 0, 255), 0);
	mRenderer->Blt(&anImage, 0, 0, TRect<int>(0, 0, 4, 4), Color::White, 0, false);
	DDImage anOpaque(Device());
	Fill(anOpaque, 4, 4, 0xFFFFFFFF);
	// White multiplied by a colour gives that colour exactly, so no tolerance is needed for this
	// one.
	mRenderer->Blt(&anOpaque, 4, 4, TRect<int>(0, 0, 4, 4), Color(255, 128, 0), 0, false);
	std::vector<uint32_t> aPixels = ReadScreen();
	uint32_t aBlend = ScreenPixel(aPixels, 1, 1);
	EXPECT_NEAR(int((aBlend >> 16) & 0xFF), 128, 1);
	EXPECT_NEAR(int((aBlend >> 8) & 0xFF), 64, 1);
	EXPECT_NEAR(int(aBlend & 0xFF), 32 + 127, 1);
	EXPECT_EQ(ScreenPixel(aPixels, 5, 5), 0xFFFF8000u);
}

TEST_F(D3DInterfaceTest, MirrorStretchAndRotate)
{
	DDImage anImage(Device());
	Gradient(anImage, 8, 8);
	mRenderer->BltMirror(&anImage, 0, 0, TRect<int>(0, 0, 8, 8), Color::White, 0, false);
	// Doubling 8 pixels to 16 shows each source pixel twice, so column x comes from x / 2 and row
	// 5 from row 2. Smoothing between pixels would break the exact comparison.
	mRenderer->StretchBlt(&anImage, TRect<int>(20, 0, 16, 16), TRect<int>(0, 0, 8, 8), nullptr, Color::White, 0,
						  true, false);
	// A half turn about the centre maps (x, y) to (7 - x, 7 - y).
	mRenderer->BltRotated(&anImage, 40, 0, nullptr, Color::White, 0, M_PI, 4, 4, TRect<int>(0, 0, 8, 8));
	std::vector<uint32_t> aPixels = ReadScreen();
	for (int x = 0; x < 8; x++)
		EXPECT_EQ(ScreenPixel(aPixels, x, 3), GradientPixel(7 - x, 3)) << x;
	for (int x = 0; x < 16; x++)
		EXPECT_EQ(ScreenPixel(aPixels, 20 + x, 5), GradientPixel(x / 2, 2)) << x;
	// Local (1, 2) comes from (6, 5). A mirror on one axis would give a different pixel, so this
	// tells the half turn from a flip.
	EXPECT_EQ(ScreenPixel(aPixels, 41, 2), GradientPixel(6, 5));
}

TEST_F(D3DInterfaceTest, ClippedBltStopsAtTheClipRectangle)
{
	DDImage anImage(Device());
	Fill(anImage, 20, 20, 0xFF00FF00);
	// The clip covers 5 to 14 on both axes, which makes 4 and 15 the first pixels outside.
	TRect<int> aClip(5, 5, 10, 10);
	mRenderer->BltClipF(&anImage, 0, 0, TRect<int>(0, 0, 20, 20), &aClip, Color::White, 0);
	std::vector<uint32_t> aPixels = ReadScreen();
	EXPECT_EQ(ScreenPixel(aPixels, 4, 7), 0xFF000000u);
	EXPECT_EQ(ScreenPixel(aPixels, 5, 5), 0xFF00FF00u);
	EXPECT_EQ(ScreenPixel(aPixels, 14, 14), 0xFF00FF00u);
	EXPECT_EQ(ScreenPixel(aPixels, 15, 10), 0xFF000000u);
	EXPECT_EQ(ScreenPixel(aPixels, 10, 15), 0xFF000000u);
}

TEST_F(D3DInterfaceTest, LinesTrianglesAndPolygons)
{
	// A y of 5.5 is the centre of pixel row 5, so the line falls clearly on that row and not
	// between two.
	mRenderer->DrawLine(10, 5.5, 60, 5.5, Color(255, 0, 0), 0);
	TriVertex a(10, 20), b(40, 20), c(10, 50);
	mRenderer->DrawTriangle(a, b, c, Color(0, 0, 255), 0);
	const TPoint<int> aSquare[4] = {TPoint<int>(60, 20), TPoint<int>(100, 20), TPoint<int>(100, 60),
									TPoint<int>(60, 60)};
	// The clip spans x from 70 to 169 and y from 0 to 39. Of the square's pixels, (65, 30) is too
	// far left and (75, 45) too low, so both stay black.
	TRect<int> aClip(70, 0, 100, 40);
	mRenderer->FillPoly(aSquare, 4, &aClip, Color(0, 255, 0), 0, 0, 0);
	// Two points enclose no area, so the pixels checked below must keep the colours of the earlier
	// calls.
	mRenderer->FillPoly(aSquare, 2, nullptr, Color::White, 0, 0, 0);
	std::vector<uint32_t> aPixels = ReadScreen();
	EXPECT_EQ(ScreenPixel(aPixels, 30, 5), 0xFFFF0000u);
	EXPECT_EQ(ScreenPixel(aPixels, 30, 9), 0xFF000000u);
	EXPECT_EQ(ScreenPixel(aPixels, 15, 25), 0xFF0000FFu);
	// The long side of the triangle runs along x + y = 60. This pixel sums to 80 and lies outside,
	// while (15, 25) sums to 40.
	EXPECT_EQ(ScreenPixel(aPixels, 35, 45), 0xFF000000u);
	EXPECT_EQ(ScreenPixel(aPixels, 75, 30), 0xFF00FF00u);
	EXPECT_EQ(ScreenPixel(aPixels, 65, 30), 0xFF000000u);
	EXPECT_EQ(ScreenPixel(aPixels, 75, 45), 0xFF000000u);
}

// The whole picture as two triangles drawn one to one.
void DrawAsTriangles(D3DInterface* theRenderer, DDImage& theImage, float w, float h, float tx)
{
	// The two triangles share the diagonal from the top right to the bottom left corner, and their
	// texture coordinates span the picture from 0 to 1.
	const TriVertex aTriangles[2][3] = {{TriVertex(0, 0, 0, 0), TriVertex(w, 0, 1, 0), TriVertex(0, h, 0, 1)},
										{TriVertex(w, 0, 1, 0), TriVertex(w, h, 1, 1), TriVertex(0, h, 0, 1)}};
	theRenderer->DrawTrianglesTex(aTriangles, 2, Color::White, 0, &theImage, tx, 0, false);
}

TEST_F(D3DInterfaceTest, TexturedTrianglesOnOneAndOnManyPieces)
{
	DDImage aSmall(Device());
	Gradient(aSmall, 32, 32);
	// At 80 by 70 the picture passes 64 in both directions, unlike the 32 by 32 one.
	DDImage aLarge(Device());
	Gradient(aLarge, 80, 70);
	DrawAsTriangles(mRenderer, aSmall, 32, 32, 0);
	DrawAsTriangles(mRenderer, aLarge, 80, 70, 40);
	std::vector<uint32_t> aPixels = ReadScreen();
	// The centres of these pixels lie exactly on the shared diagonal, where a gap between the two
	// triangles would leave black.
	for (int i = 0; i < 32; i += 3)
		EXPECT_EQ(ScreenPixel(aPixels, i, 31 - i), GradientPixel(i, 31 - i)) << i;
	for (int i = 0; i < 70; i += 3)
		EXPECT_EQ(ScreenPixel(aPixels, 40 + i % 80, i), GradientPixel(i % 80, i)) << i;
	// The diagonal run above stays at equal coordinates, so this adds a pixel off it, past 64 on
	// both axes.
	EXPECT_EQ(ScreenPixel(aPixels, 40 + 66, 65), GradientPixel(66, 65));
}

TEST_F(D3DInterfaceTest, VertexColoursModulateTriangles)
{
	DDImage anImage(Device());
	Fill(anImage, 8, 8, 0xFFFFFFFF);
	// The vertex colours have a zero top byte, yet the result must be opaque red: zero alpha here
	// does not make the triangle invisible.
	const TriVertex aTriangles[1][3] = {
		{TriVertex(0, 0, 0, 0, 0x00FF0000), TriVertex(40, 0, 1, 0, 0x00FF0000), TriVertex(0, 40, 0, 1, 0x00FF0000)}};
	mRenderer->DrawTrianglesTex(aTriangles, 1, Color::White, 0, &anImage, 0, 0, false);
	std::vector<uint32_t> aPixels = ReadScreen();
	EXPECT_EQ(ScreenPixel(aPixels, 5, 5), 0xFFFF0000u);
}

TEST_F(D3DInterfaceTest, MinimisedWindowDrawsNothing)
{
	// Finishes the scene begun by SetUp. Otherwise mSceneBegun could still be true from that fill
	// and the check below would say nothing about the minimised state.
	mRenderer->Flush();
	mApp->mPhysMinimized = true;
	mRenderer->FillRect(TRect<int>(0, 0, 10, 10), Color::White, 0);
	EXPECT_FALSE(mRenderer->mSceneBegun);
	// Restored before the frame is read, so that only the fill happened while minimised.
	mApp->mPhysMinimized = false;
	std::vector<uint32_t> aPixels = ReadScreen();
	EXPECT_EQ(ScreenPixel(aPixels, 5, 5), 0xFF000000u);
}

TEST_F(D3DInterfaceTest, TransformStack)
{
	FenwixTransform2D aShift;
	aShift.Translate(50, 0);
	mRenderer->PushTransform(aShift, true);
	EXPECT_EQ(mRenderer->mTransformStack.size(), 1u);
	// The new transform is combined with the one below it: 50 + 50 = 100.
	mRenderer->PushTransform(aShift, true);
	EXPECT_FLOAT_EQ(mRenderer->mTransformStack.back().m02, 100.0f);
	// Drops back to a shift of 50, so the fill at 0 to 9 has to appear at 50 to 59.
	mRenderer->PopTransform();
	mRenderer->FillRect(TRect<int>(0, 0, 10, 10), Color::White, 0);
	mRenderer->PopTransform();
	// The stack is already empty here, and one pop too many must leave it so.
	mRenderer->PopTransform();
	EXPECT_TRUE(mRenderer->mTransformStack.empty());
	std::vector<uint32_t> aPixels = ReadScreen();
	EXPECT_EQ(ScreenPixel(aPixels, 5, 5), 0xFF000000u);
	EXPECT_EQ(ScreenPixel(aPixels, 55, 5), 0xFFFFFFFFu);
}

// One scene of fills and blits (opaque, translucent, tinted, additive) on any destination.
void DrawScene(Image* theTarget, DDImage& theGradient, DDImage& theGlass)
{
	// Covers the whole picture with an opaque colour first, so the rest of the scene does not
	// depend on what the target held.
	theTarget->FillRect(TRect<int>(0, 0, 128, 96), Color(20, 40, 60), 0);
	theTarget->FillRect(TRect<int>(8, 8, 50, 30), Color(250, 200, 10, 100), 0);
	theTarget->Blt(&theGradient, 30, 20, TRect<int>(0, 0, 70, 40), Color::White, 0);
	theTarget->Blt(&theGlass, 50, 40, TRect<int>(0, 0, 40, 40), Color::White, 0);
	theTarget->Blt(&theGradient, 0, 60, TRect<int>(0, 0, 70, 30), Color(255, 128, 64, 200), 0);
	theTarget->Blt(&theGlass, 80, 10, TRect<int>(0, 0, 40, 40), Color(255, 255, 255, 160), 1);
}

// The OpenGL frame and the software picture of the same scene agree to within 3 levels per
// channel: the two blend with different rounding.
TEST_F(D3DInterfaceTest, SceneMatchesTheSoftwarePath)
{
	// 70 by 40 stays within the range in which every pixel of the gradient is different.
	DDImage aGradient(Device()), aGlass(Device());
	Gradient(aGradient, 70, 40);
	Fill(aGlass, 40, 40, 0x8040C0FF);
	DrawScene(Screen(), aGradient, aGlass);
	std::vector<uint32_t> aFrame = ReadScreen();

	// The software picture needs no application behind it. It starts black and has the screen's
	// size, so pixel i means the same place in both.
	MemoryImage aSoftware(nullptr);
	std::vector<uint32_t> aBlack(128 * 96, 0xFF000000);
	aSoftware.SetBits(aBlack.data(), 128, 96);
	DrawScene(&aSoftware, aGradient, aGlass);
	const uint32_t* aBits = aSoftware.GetBits();
	// Keeps the largest difference over all pixels. Shifts of 0, 8 and 16 cover blue, green and
	// red, and alpha is not compared.
	int aWorst = 0;
	for (size_t i = 0; i < aFrame.size(); i++)
		for (int aShift = 0; aShift <= 16; aShift += 8)
			aWorst = std::max(aWorst, std::abs(int(aFrame[i] >> aShift & 0xFF) - int(aBits[i] >> aShift & 0xFF)));
	EXPECT_LE(aWorst, 3);
	// Fixes one value, so the test cannot pass merely because both pictures are wrong in the same
	// way. Pixel (95, 25) takes red 65 * 2 = 130 from the gradient. The additive glass contributes
	// 64 scaled by 128/255 and 160/255, about 20, which makes 150 or 0x96.
	EXPECT_EQ(aBits[25 * 128 + 95] >> 16 & 0xFF, 0x96u);
}

} // namespace
} // namespace Test
} // namespace Fenwix
