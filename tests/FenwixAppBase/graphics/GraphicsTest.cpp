/*
 * Checks the drawing state of Graphics and how rectangles and lines pass through it: translation
 * first, then the clip, then a call on the destination image. A RecordingImage turns each such
 * call into a line of text, so an expected list fixes the calls, their order and their arguments
 * at once. The state tests cover defaults, saving and restoring, copying and the scale origin, and
 * the clip tests show which operations replace the clip and which only narrow it.
 */
#include "graphics/Graphics.h"

#include "support/RecordingImage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

using namespace Fenwix;
using Texts = std::vector<std::string>;

namespace
{

TEST(GraphicsStateTest, NewContextStartsUnscaledOpaqueBlackWithColourMarkupAndWholeImageClip)
{
	RecordingImage anImage(640, 480);
	Graphics g(&anImage);
	EXPECT_EQ(g.mDestImage, &anImage);
	EXPECT_EQ(g.mClipRect, TRect<int>(0, 0, 640, 480));
	EXPECT_EQ(g.GetColor(), Color(0, 0, 0, 255));
	EXPECT_EQ(g.mTransX, 0);
	EXPECT_EQ(g.mTransY, 0);
	EXPECT_EQ(g.mScaleX, 1);
	EXPECT_EQ(g.mScaleY, 1);
	EXPECT_TRUE(g.mWriteColoredString);
	EXPECT_FALSE(g.GetColorizeImages());
	EXPECT_FALSE(g.GetFastStretch());
	EXPECT_FALSE(g.GetLinearBlend());
	EXPECT_FALSE(g.Is3D());
	EXPECT_EQ(g.GetDrawMode(), 0);
	EXPECT_EQ(g.GetFont(), nullptr);
	EXPECT_TRUE(g.mStateStack.empty());
}

TEST(GraphicsStateTest, ContextWithoutImageMeasuresButNeverDraws)
{
	// With no image the context falls back to a shared static one, whose empty size also keeps the
	// clip empty, even after SetClipRect asks for 100 by 100. The draws below carry no
	// expectation: the test holds if they return.
	Graphics g(nullptr);
	EXPECT_EQ(g.mDestImage, &GraphicsState::mStaticImage);
	EXPECT_EQ(g.mClipRect, TRect<int>(0, 0, 0, 0));
	g.SetClipRect(0, 0, 100, 100);
	EXPECT_EQ(g.mClipRect, TRect<int>(0, 0, 0, 0));
	g.FillRect(0, 0, 10, 10);
	g.DrawLine(0, 0, 10, 10);
	g.DrawImage(&GraphicsState::mStaticImage, 0, 0);
}

TEST(GraphicsStateTest, SetDrawModeAlwaysStoresNormalButACopiedStateKeepsAdditive)
{
	RecordingImage anImage(100, 100);
	Graphics g(&anImage);
	// The setter leaves the mode at 0 whatever it is given. The mode can only be seen to change by
	// writing the field directly, as below; it then survives the copy and reaches the image as the
	// final 1 of the recorded call.
	g.SetDrawMode(1);
	EXPECT_EQ(g.GetDrawMode(), 0);

	g.mDrawMode = 1;
	Graphics aCopy(g);
	aCopy.FillRect(0, 0, 1, 1);
	EXPECT_EQ(anImage.Texts(), Texts{"FillRect (0,0,1,1) rgba(0,0,0,255) 1"});
}

TEST(GraphicsStateTest, ScaleOriginIsFixedWhereTheTranslationWasWhenSet)
{
	RecordingImage anImage(100, 100);
	Graphics g(&anImage);
	// The origin is the translation at the time of the call plus the given point: 10 + 5 = 15 and
	// 0 + 5 = 5. The later Translate moves mTransX to 17 but must leave the origin alone.
	g.TranslateF(10, 0);
	g.SetScale(2, 3, 5, 5);
	g.Translate(7, 7);
	EXPECT_EQ(g.mScaleX, 2);
	EXPECT_EQ(g.mScaleY, 3);
	EXPECT_EQ(g.mScaleOrigX, 15);
	EXPECT_EQ(g.mScaleOrigY, 5);
	EXPECT_EQ(g.mTransX, 17);
	EXPECT_EQ(g.mTransY, 7);
}

TEST(GraphicsStateTest, PopStateRestoresThePushedStateAndAnEmptyStackIsReportedAndIgnored)
{
	RecordingImage anImage(100, 100);
	Graphics g(&anImage);
	// Colour, translation and clip are all changed after the push, so a state that is only partly
	// restored would show up.
	g.PushState();
	g.SetColor(Color(255, 0, 0));
	g.Translate(10, 20);
	g.ClipRect(0, 0, 5, 5);
	g.PopState();
	EXPECT_EQ(g.GetColor(), Color(0, 0, 0, 255));
	EXPECT_EQ(g.mTransX, 0);
	EXPECT_EQ(g.mTransY, 0);
	EXPECT_EQ(g.mClipRect, TRect<int>(0, 0, 100, 100));

	g.SetColor(Color(0, 255, 0));
	// Capturing has to begin before the pop, which writes its report to the error stream. The
	// pattern takes any source line number, so moving code in Graphics does not break the test.
	testing::internal::CaptureStderr();
	g.PopState();
	const std::string anError = testing::internal::GetCapturedStderr();
	EXPECT_THAT(anError, testing::MatchesRegex("FenwixAppBase/Graphics:[0-9]+: failed assertion "
											   "`mStateStack.size\\(\\) > 0'\n"));
	// The failed pop must leave the current colour as it was just set.
	EXPECT_EQ(g.GetColor(), Color(0, 255, 0));
}

TEST(GraphicsStateTest, CopiesTakeTheCurrentStateButNotTheSavedOnes)
{
	RecordingImage anImage(100, 100);
	Graphics g(&anImage);
	g.Translate(3, 4);
	g.PushState();
	g.SetColor(Color(9, 9, 9));
	// Create returns a new context that the caller has to delete. The saved state stays with the
	// source, so the copy starts with an empty stack, and moving the copy does not move the
	// source.
	std::unique_ptr<Graphics> aCopy(g.Create());
	EXPECT_TRUE(aCopy->mStateStack.empty());
	EXPECT_EQ(aCopy->mTransX, 3);
	EXPECT_EQ(aCopy->GetColor(), Color(9, 9, 9));
	aCopy->Translate(1, 1);
	EXPECT_EQ(g.mTransX, 3);
}

TEST(GraphicsClipTest, SetClipRectStaysInsideTheImageAndClipRectOnlyNarrows)
{
	RecordingImage anImage(100, 80);
	Graphics g(&anImage);
	g.SetClipRect(-10, -10, 500, 500);
	EXPECT_EQ(g.mClipRect, TRect<int>(0, 0, 100, 80));
	g.ClipRect(10, 10, 20, 20);
	EXPECT_EQ(g.mClipRect, TRect<int>(10, 10, 20, 20));
	// A larger rectangle leaves the clip as it is, since ClipRect intersects with the present one;
	// SetClipRect, next, starts again from the whole image.
	g.ClipRect(0, 0, 100, 100);
	EXPECT_EQ(g.mClipRect, TRect<int>(10, 10, 20, 20));
	g.SetClipRect(TRect<int>(0, 0, 50, 50));
	EXPECT_EQ(g.mClipRect, TRect<int>(0, 0, 50, 50));
	// ClipRect takes its rectangle in translated coordinates, so (0,0,10,10) lands at (5,6).
	g.Translate(5, 6);
	g.ClipRect(TRect<int>(0, 0, 10, 10));
	EXPECT_EQ(g.mClipRect, TRect<int>(5, 6, 10, 10));
	// Moved to (105,106) this misses the clip entirely. The empty result is all zeros and does not
	// keep the position of the rectangle.
	g.ClipRect(100, 100, 5, 5);
	EXPECT_EQ(g.mClipRect, TRect<int>(0, 0, 0, 0));
	g.ClearClipRect();
	EXPECT_EQ(g.mClipRect, TRect<int>(0, 0, 100, 80));
}

TEST(GraphicsShapeTest, RectanglesAreTranslatedByTruncatedSumAndClipped)
{
	// One translation along x, the rectangle to fill and the single call expected from it.
	struct Case
	{
		float mTransX;
		TRect<int> mRect;
		const char* mExpected;
	};
	const Case aCases[] = {
		{10, TRect<int>(0, 0, 5, 5), "FillRect (10,0,5,5) rgba(0,0,0,255) 0"},
		// -1 + 0.6 = -0.4 truncates toward zero.
		{0.6f, TRect<int>(-1, 0, 1, 1), "FillRect (0,0,1,1) rgba(0,0,0,255) 0"},
		{0, TRect<int>(-5, -5, 10, 10), "FillRect (0,0,5,5) rgba(0,0,0,255) 0"},
		{0, TRect<int>(95, 0, 10, 10), "FillRect (95,0,5,10) rgba(0,0,0,255) 0"},
		// Wholly outside: still handed on, empty.
		{0, TRect<int>(200, 200, 10, 10), "FillRect (0,0,0,0) rgba(0,0,0,255) 0"},
	};
	for (const Case& aCase : aCases)
	{
		RecordingImage anImage(100, 100);
		Graphics g(&anImage);
		g.TranslateF(aCase.mTransX, 0);
		g.FillRect(aCase.mRect);
		EXPECT_EQ(anImage.Texts(), Texts{aCase.mExpected}) << aCase.mExpected;
	}
}

TEST(GraphicsShapeTest, TransparentColourSkipsFillAndOutlineButNotClearOrLines)
{
	RecordingImage anImage(100, 100);
	Graphics g(&anImage);
	// Zero alpha suppresses FillRect and DrawRect, but ClearRect and DrawLine do not look at it.
	// The cleared width is cut by the image edge: from x 1, 99 of the 200 pixels remain.
	g.SetColor(Color(255, 255, 255, 0));
	g.Translate(1, 2);
	g.FillRect(0, 0, 5, 5);
	g.DrawRect(0, 0, 5, 5);
	g.ClearRect(0, 0, 200, 5);
	g.DrawLine(0, 0, 5, 0);
	EXPECT_EQ(anImage.Texts(), (Texts{"ClearRect (1,2,99,5)", "DrawLine 1 2 6 2 rgba(255,255,255,0) 0"}));
}

TEST(GraphicsShapeTest, OutlineInsideTheClipIsOneCallElseFourClippedFills)
{
	RecordingImage anImage(100, 100);
	Graphics g(&anImage);
	// An outline of size 10 reaches pixel 10, so it is 11 pixels wide and high. Here it fits
	// inside the clip and is handed on whole.
	g.DrawRect(TRect<int>(0, 0, 10, 10));
	EXPECT_EQ(anImage.Texts(), Texts{"DrawRect (0,0,10,10) rgba(0,0,0,255) 0"});

	anImage.mCalls.clear();
	// The clip now ends at pixel 9 and cuts off the right and bottom sides, which forces four
	// separate fills. Those two sides arrive with zero width or height. The vertical sides start
	// at row 1 and are 9 high, so no corner is painted twice.
	g.SetClipRect(0, 0, 10, 10);
	g.DrawRect(0, 0, 10, 10);
	EXPECT_EQ(anImage.Texts(), (Texts{"FillRect (0,0,10,1) rgba(0,0,0,255) 0", "FillRect (0,10,10,0) rgba(0,0,0,255) 0",
									  "FillRect (0,1,1,9) rgba(0,0,0,255) 0",
									  "FillRect (10,1,0,9) rgba(0,0,0,255) 0"}));
}

TEST(GraphicsShapeTest, LinesAreClippedToTheLastPixelInsideTheClip)
{
	struct Case
	{
		int mStartX, mStartY, mEndX, mEndY;
		const char* mExpected; // nullptr: nothing drawn
	};
	// The clip holds pixels 0 to 9, and line ends are inclusive, so a cut line stops at 9 and not
	// at 10. The line given from right to left comes out from left to right. A line starting at x
	// 10 or y 10 is already outside.
	const Case aCases[] = {
		{-10, 5, 20, 5, "DrawLine 0 5 9 5 rgba(0,0,0,255) 0"},
		{20, 5, -10, 5, "DrawLine 0 5 9 5 rgba(0,0,0,255) 0"},
		{-5, -5, 15, 15, "DrawLine 0 0 9 9 rgba(0,0,0,255) 0"},
		{5, -10, 5, 20, "DrawLine 5 0 5 9 rgba(0,0,0,255) 0"},
		{2, 3, 4, 5, "DrawLine 2 3 4 5 rgba(0,0,0,255) 0"},
		{-20, 5, -11, 5, nullptr},
		{-3, 0, -3, 9, nullptr},
		{0, -3, 9, -3, nullptr},
		{10, 0, 20, 9, nullptr},
		{0, 10, 9, 20, nullptr},
	};
	for (const Case& aCase : aCases)
	{
		RecordingImage anImage(100, 100);
		Graphics g(&anImage);
		g.SetClipRect(0, 0, 10, 10);
		g.DrawLine(aCase.mStartX, aCase.mStartY, aCase.mEndX, aCase.mEndY);
		// Stays empty for a case without expected text, so that any call at all fails it.
		Texts anExpected;
		if (aCase.mExpected != nullptr)
			anExpected.push_back(aCase.mExpected);
		EXPECT_EQ(anImage.Texts(), anExpected) << aCase.mStartX << "," << aCase.mStartY;
	}
}

TEST(GraphicsShapeTest, LineEndsKeepTheFractionOfTheTranslation)
{
	RecordingImage anImage(100, 100);
	Graphics g(&anImage);
	// Lines add the translation without cutting it to whole pixels, unlike rectangles. Both
	// fractions are exact in binary, so the recorded text is stable.
	g.TranslateF(0.5f, 0.25f);
	g.DrawLineAA(0, 0, 4, 0);
	ASSERT_EQ(anImage.mCalls.size(), 1u);
	EXPECT_EQ(anImage.mCalls[0].mText, "DrawLineAA 0.5 0.25 4.5 0.25 rgba(0,0,0,255) 0");
}

} // namespace
