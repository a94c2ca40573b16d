/*
 * Draws through a Graphics and checks which blit it passes on and with what numbers. The
 * destination in most tests is a RecordingImage that turns each call into a line of text, and the
 * sources are Pictures that carry a name and a size. Calls returns those lines and empties the
 * list, so a test can check several rounds in turn. The last test uses real MemoryImages and
 * compares pixels, which ties the source cuts to what is seen.
 */
#include "graphics/Graphics.h"

#include "graphics/Transform.h"
#include "images/MemoryImage.h"
#include "support/RecordingImage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

using namespace Fenwix;
using Texts = std::vector<std::string>;

namespace
{

// A source image known by name in the recorded calls.
class Picture : public Image
{
public:
	Picture(const char* theName, int theWidth, int theHeight, int theRows = 1, int theCols = 1)
	{
		mFilePath = theName;
		mWidth = theWidth;
		mHeight = theHeight;
		mNumRows = theRows;
		mNumCols = theCols;
	}
};

class GraphicsImagesTest : public testing::Test
{
protected:
	RecordingImage mDest{640, 480};
	Graphics g{&mDest};
	Picture mPicture{"pic", 10, 6};

	// Tests that need a call's matrix or vertices must read mDest.mCalls before this, since it
	// clears them.
	Texts Calls()
	{
		Texts aTexts = mDest.Texts();
		mDest.mCalls.clear();
		return aTexts;
	}
};

TEST_F(GraphicsImagesTest, EachPositionRuleTreatsAFractionalTranslationItsOwnWay)
{
	// 10.7 + 5 is 15.7. The two integer draws cut it to 15 and the float draw keeps the fraction.
	g.TranslateF(10.7f, 0);
	g.DrawImage(&mPicture, 5, 0);
	g.DrawImage(&mPicture, TRect<int>(5, 0, 10, 6), TRect<int>(0, 0, 10, 6));
	g.DrawImageF(&mPicture, 5, 0);
	EXPECT_EQ(Calls(), (Texts{"Blt pic 15 0 (0,0,10,6) rgba(255,255,255,255) 0",
							  "StretchBlt pic (15,0,10,6) (0,0,10,6) (0,0,640,480) rgba(255,255,255,255) 0 0",
							  "BltF pic 15.7 0 (0,0,10,6) (0,0,640,480) rgba(255,255,255,255) 0"}));
}

TEST_F(GraphicsImagesTest, TranslationRulesDifferForNegativeFractions)
{
	g.TranslateF(0.6f, 0);
	// The sum is -0.4. The positioned draw treats it as -1 and loses one column at the clip,
	// leaving a source of (1,0,9,6), while the stretched one treats it as 0 and keeps the full
	// width.
	g.DrawImage(&mPicture, -1, 0);
	g.DrawImage(&mPicture, TRect<int>(-1, 0, 10, 6), TRect<int>(0, 0, 10, 6));
	EXPECT_THAT(Calls(), testing::ElementsAre(testing::StartsWith("Blt pic 0 0 (1,0,9,6)"),
											  testing::StartsWith("StretchBlt pic (0,0,10,6)")));
}

TEST_F(GraphicsImagesTest, ImagesTakeWhiteUnlessColourised)
{
	// The set colour has no effect until colourising is switched on; before that the blit gets
	// opaque white.
	g.SetColor(Color(10, 20, 30, 40));
	g.mFastStretch = true;
	g.DrawImage(&mPicture, 0, 0, 20, 12);
	g.SetColorizeImages(true);
	g.DrawImageMirror(&mPicture, 0, 0, true);
	EXPECT_EQ(Calls(), (Texts{"StretchBlt pic (0,0,20,12) (0,0,10,6) (0,0,640,480) rgba(255,255,255,255) 0 1",
							  "BltMirror pic 0 0 (0,0,10,6) rgba(10,20,30,40) 0"}));
}

TEST_F(GraphicsImagesTest, ScaleStretchesIntegerPositionDrawsAboutItsOrigin)
{
	Picture aPicture("five", 5, 3);
	// Each SetScale replaces the one before. At 2 about (0,0), 10 becomes 20. At 0.5 the size 2.5
	// by 1.5 goes up to 3 by 2. About (100,100), 90 becomes 100 - 10 * 2 = 80 and 110 becomes 120.
	g.SetScale(2, 2, 0, 0);
	g.DrawImage(&aPicture, 10, 10);
	g.SetScale(0.5f, 0.5f, 0, 0);
	g.DrawImage(&aPicture, 10, 10, TRect<int>(0, 0, 5, 3));
	g.SetScale(2, 2, 100, 100);
	g.DrawImage(&aPicture, 90, 110);
	// Every other draw ignores the scale.
	g.DrawImageF(&aPicture, 1, 1);
	g.DrawImageMirror(&aPicture, 1, 1, true);
	EXPECT_EQ(Calls(), (Texts{"StretchBlt five (20,20,10,6) (0,0,5,3) (0,0,640,480) rgba(255,255,255,255) 0 0",
							  "StretchBlt five (5,5,3,2) (0,0,5,3) (0,0,640,480) rgba(255,255,255,255) 0 0",
							  "StretchBlt five (80,120,10,6) (0,0,5,3) (0,0,640,480) rgba(255,255,255,255) 0 0",
							  "BltF five 1 1 (0,0,5,3) (0,0,640,480) rgba(255,255,255,255) 0",
							  "BltMirror five 1 1 (0,0,5,3) rgba(255,255,255,255) 0"}));
}

TEST_F(GraphicsImagesTest, ClippedBlitsCutTheSourceOnTheMatchingSide)
{
	Picture aWide("wide", 100, 10);
	// At -30 the clip hides 30 columns on the left. A plain draw loses source columns 0 to 29, but
	// a mirrored one shows its right end there, so it must lose 70 to 99. At 50 the overrun past
	// 120 turns this round: plain loses the right end, mirrored the left.
	g.SetClipRect(0, 0, 120, 480);
	g.DrawImage(&aWide, -30, 0);
	g.DrawImageMirror(&aWide, -30, 0, true);
	g.DrawImage(&aWide, 50, 0);
	g.DrawImageMirror(&aWide, 50, 0, true);
	g.DrawImageMirror(&aWide, 50, 0, false);
	g.DrawImage(&aWide, 200, 0);
	g.DrawImageMirror(&aWide, 200, 0, true);
	// Seven draws give five lines because the two at 200 lie wholly outside the clip.
	EXPECT_EQ(Calls(), (Texts{"Blt wide 0 0 (30,0,70,10) rgba(255,255,255,255) 0",
							  "BltMirror wide 0 0 (0,0,70,10) rgba(255,255,255,255) 0",
							  "Blt wide 50 0 (0,0,70,10) rgba(255,255,255,255) 0",
							  "BltMirror wide 50 0 (30,0,70,10) rgba(255,255,255,255) 0",
							  "Blt wide 50 0 (0,0,70,10) rgba(255,255,255,255) 0"}));
}

// Every draw taking a source rectangle refuses one that is not wholly inside the image; the
// positioned draw does so silently, the others report it and go on.
TEST_F(GraphicsImagesTest, SourceRectanglesOutsideTheImageAreNotDrawn)
{
	struct Draw
	{
		const char* mName;
		bool mReports;
		std::function<void(Graphics&, Image*, const TRect<int>&)> mCall;
	};
	const FenwixTransform2D anIdentity(true);
	const std::vector<Draw> aDraws = {
		{"DrawImage", false, [](Graphics& g, Image* i, const TRect<int>& r) { g.DrawImage(i, 0, 0, r); }},
		{"DrawImageScaled", false,
		 [](Graphics& g, Image* i, const TRect<int>& r)
		 {
			 g.SetScale(2, 2, 0, 0);
			 g.DrawImage(i, 0, 0, r);
		 }},
		{"DrawImageMirror", true,
		 [](Graphics& g, Image* i, const TRect<int>& r) { g.DrawImageMirror(i, 0, 0, r, true); }},
		{"DrawImageF", true, [](Graphics& g, Image* i, const TRect<int>& r) { g.DrawImageF(i, 0, 0, r); }},
		{"Stretched", true,
		 [](Graphics& g, Image* i, const TRect<int>& r) { g.DrawImage(i, TRect<int>(0, 0, 50, 50), r); }},
		{"StretchedMirror", true,
		 [](Graphics& g, Image* i, const TRect<int>& r) { g.DrawImageMirror(i, TRect<int>(0, 0, 50, 50), r, true); }},
		{"Rotated", true, [](Graphics& g, Image* i, const TRect<int>& r) { g.DrawImageRotated(i, 0, 0, 1.0, &r); }},
		{"Matrix", true,
		 [&anIdentity](Graphics& g, Image* i, const TRect<int>& r) { g.DrawImageMatrix(i, anIdentity, r, 0, 0); }},
	};
	// One broken rule each: left, top, width, height, right at 6 + 5 = 11 of 10, bottom at 2 + 5 =
	// 7 of 6, and a right edge that would overflow int if it were simply added.
	const TRect<int> aBadSources[] = {TRect<int>(-1, 0, 5, 5), TRect<int>(0, -1, 5, 5), TRect<int>(0, 0, -1, 5),
									  TRect<int>(0, 0, 5, -1), TRect<int>(6, 0, 5, 5),  TRect<int>(0, 2, 5, 5),
									  TRect<int>(2147483647, 0, 1, 1)};
	for (const Draw& aDraw : aDraws)
	{
		for (const TRect<int>& aSource : aBadSources)
		{
			RecordingImage aDest(100, 100);
			Graphics aGraphics(&aDest);
			testing::internal::CaptureStderr();
			aDraw.mCall(aGraphics, &mPicture, aSource);
			const std::string anError = testing::internal::GetCapturedStderr();
			EXPECT_TRUE(aDest.mCalls.empty()) << aDraw.mName << " " << aSource.mX << "," << aSource.mY;
			if (aDraw.mReports)
				EXPECT_THAT(anError, testing::HasSubstr("FenwixAppBase/Graphics:")) << aDraw.mName;
			else
				EXPECT_EQ(anError, "") << aDraw.mName;
		}
		// 5 + 5 = 10 and 3 + 3 = 6 end exactly on the picture's edges, so the bound is inclusive
		// and the draw must go through once.
		RecordingImage aDest(100, 100);
		Graphics aGraphics(&aDest);
		aDraw.mCall(aGraphics, &mPicture, TRect<int>(5, 3, 5, 3));
		EXPECT_EQ(aDest.mCalls.size(), 1u) << aDraw.mName << " draws a source touching the far corner";
	}
}

TEST_F(GraphicsImagesTest, ReportedSourceFaultUsesTheAssertionText)
{
	testing::internal::CaptureStderr();
	// The report quotes the failing condition word for word, so renaming theSrcRect or theImage in
	// the checked method changes this text; only the line number is left open.
	g.DrawImageF(&mPicture, 0, 0, TRect<int>(0, 0, 11, 6));
	EXPECT_THAT(testing::internal::GetCapturedStderr(),
				testing::MatchesRegex("FenwixAppBase/Graphics:[0-9]+: failed assertion "
									  "`theSrcRect.mX \\+ theSrcRect.mWidth <= theImage->GetWidth\\(\\)'\n"));
}

TEST_F(GraphicsImagesTest, RotationCentresDefaultToTheSourceHalvesInIntegerOrFloat)
{
	Picture aSquare("sq", 5, 5);
	const TRect<int> aSource(1, 1, 3, 4);
	g.TranslateF(0.5f, 1);
	// The integer form halves 5 to 2 and the float form to 2.5. With a source of 3 by 4 the centre
	// is 1 and 2, from its size and not its position.
	g.DrawImageRotated(&aSquare, 10, 20, 0.25);
	g.DrawImageRotatedF(&aSquare, 10, 20, 0.25);
	g.DrawImageRotated(&aSquare, 10, 20, 0.25, &aSource);
	g.DrawImageRotated(&aSquare, 10, 20, 0.25, 7, 8, nullptr);
	EXPECT_EQ(Calls(), (Texts{"BltRotated sq 10.5 21 (0,0,5,5) (0,0,640,480) rgba(255,255,255,255) 0 0.25 2 2",
							  "BltRotated sq 10.5 21 (0,0,5,5) (0,0,640,480) rgba(255,255,255,255) 0 0.25 2.5 2.5",
							  "BltRotated sq 10.5 21 (1,1,3,4) (0,0,640,480) rgba(255,255,255,255) 0 0.25 1 2",
							  "BltRotated sq 10.5 21 (0,0,5,5) (0,0,640,480) rgba(255,255,255,255) 0 0.25 7 8"}));
}

TEST_F(GraphicsImagesTest, MatrixDrawPassesTranslationClipAndLinearBlend)
{
	FenwixTransform2D aMatrix(true);
	aMatrix.Scale(2, 3);
	g.TranslateF(1.5f, 2);
	g.SetLinearBlend(true);
	// Only the position takes the translation, 10 + 1.5 and 20 + 2; the matrix must arrive with
	// its factors 2 and 3 untouched. The closing 1 is the linear blend flag.
	g.DrawImageMatrix(&mPicture, aMatrix, 10, 20);
	ASSERT_EQ(mDest.mCalls.size(), 1u);
	EXPECT_EQ(mDest.mCalls[0].mText,
			  "BltMatrix pic 11.5 22 (0,0,640,480) rgba(255,255,255,255) 0 (0,0,10,6) 1");
	EXPECT_EQ(mDest.mCalls[0].mMatrix.m00, 2);
	EXPECT_EQ(mDest.mCalls[0].mMatrix.m11, 3);
	EXPECT_EQ(mDest.mCalls[0].mImage, &mPicture);
}

TEST_F(GraphicsImagesTest, TransformsPickThePlainRotatedMirroredOrStretchedDraw)
{
	struct Case
	{
		const char* mName;
		std::function<void(Transform&)> mBuild;
		bool mUseFloat;
		const char* mExpected;
	};
	// The 10 by 6 picture's centre lands on (20, 30) plus the transform's translation.
	const Case aCases[] = {
		{"translate", [](Transform& t) { t.Translate(3, 4); }, false,
		 "Blt pic 18 31 (0,0,10,6) rgba(255,255,255,255) 0"},
		{"translateF", [](Transform& t) { t.Translate(3, 4); }, true,
		 "BltF pic 18.5 31.5 (0,0,10,6) (0,0,640,480) rgba(255,255,255,255) 0"},
		{"mirror", [](Transform& t) { t.Scale(-1, 1); }, false,
		 "BltMirror pic 15 27 (0,0,10,6) rgba(255,255,255,255) 0"},
		{"mirror tall", [](Transform& t) { t.Scale(-1, 2); }, false,
		 "StretchBltMirror pic (15,24,10,12) (0,0,10,6) (0,0,640,480) rgba(255,255,255,255) 0 0"},
		{"scale", [](Transform& t) { t.Scale(2, 0.5f); }, false,
		 "StretchBlt pic (10,28,20,3) (0,0,10,6) (0,0,640,480) rgba(255,255,255,255) 0 0"},
		{"rotate", [](Transform& t) { t.RotateRad(0.5f); }, false,
		 "BltRotated pic 15 27 (0,0,10,6) (0,0,640,480) rgba(255,255,255,255) 0 0.5 5 3"},
		{"rotateF", [](Transform& t) { t.RotateRad(0.5f); }, true,
		 "BltRotated pic 15.5 27.5 (0,0,10,6) (0,0,640,480) rgba(255,255,255,255) 0 0.5 5 3"},
		{"complex",
		 [](Transform& t)
		 {
			 // Rotation joined with scale fits none of the simpler blits, so the matrix one is
			 // used, and it takes the centre (20, 30) itself and not a corner.
			 t.RotateRad(0.5f);
			 t.Scale(2, 2);
		 },
		 false, "BltMatrix pic 20 30 (0,0,640,480) rgba(255,255,255,255) 0 (0,0,10,6) 0"},
	};
	for (const Case& aCase : aCases)
	{
		// Built anew each round, as operations add up inside a Transform.
		Transform aTransform;
		aCase.mBuild(aTransform);
		if (aCase.mUseFloat)
			g.DrawImageTransformF(&mPicture, aTransform, 20, 30);
		else
			g.DrawImageTransform(&mPicture, aTransform, 20, 30);
		EXPECT_EQ(Calls(), Texts{aCase.mExpected}) << aCase.mName;
	}
}

TEST_F(GraphicsImagesTest, TransformWithASourceRectangleCentresThatPart)
{
	Transform aTransform;
	// Half of the 4 by 2 part is taken off, 20 - 2 and 30 - 1; the whole picture's size plays no
	// role.
	g.DrawImageTransform(&mPicture, aTransform, TRect<int>(2, 2, 4, 2), 20, 30);
	g.DrawImageTransformF(&mPicture, aTransform, TRect<int>(2, 2, 4, 2), 20, 30);
	EXPECT_EQ(Calls(), (Texts{"Blt pic 18 29 (2,2,4,2) rgba(255,255,255,255) 0",
							  "BltF pic 18.5 29.5 (2,2,4,2) (0,0,640,480) rgba(255,255,255,255) 0"}));
}

TEST_F(GraphicsImagesTest, TrianglesKeepTheirVerticesAndGetTheTranslationApart)
{
	const TriVertex aTriangles[2][3] = {{TriVertex(0, 0, 0, 0), TriVertex(10, 0, 1, 0), TriVertex(0, 10, 0, 1)},
										{TriVertex(1, 2), TriVertex(3, 4), TriVertex(5, 6, 0.5f, 0.5f, 0xFF00FF00)}};
	// The translation travels as two arguments of its own, so the vertices must come through
	// unshifted: the second x stays 10 and does not become 12.5.
	g.TranslateF(2.5f, 3);
	g.SetLinearBlend(true);
	g.DrawTrianglesTex(&mPicture, aTriangles, 2);
	g.SetLinearBlend(false);
	g.DrawTriangleTex(&mPicture, aTriangles[1][0], aTriangles[1][1], aTriangles[1][2]);
	ASSERT_EQ(mDest.mCalls.size(), 2u);
	EXPECT_EQ(mDest.mCalls[0].mText, "BltTrianglesTex pic 2 (0,0,640,480) rgba(255,255,255,255) 0 2.5 3 1");
	EXPECT_EQ(mDest.mCalls[1].mText, "BltTrianglesTex pic 1 (0,0,640,480) rgba(255,255,255,255) 0 2.5 3 0");
	ASSERT_EQ(mDest.mCalls[0].mVertices.size(), 6u);
	EXPECT_EQ(mDest.mCalls[0].mVertices[1].x, 10);
	EXPECT_EQ(mDest.mCalls[0].mVertices[1].u, 1);
	ASSERT_EQ(mDest.mCalls[1].mVertices.size(), 3u);
	EXPECT_EQ(mDest.mCalls[1].mVertices[2].x, 5);
	EXPECT_EQ(mDest.mCalls[1].mVertices[2].color, 0xFF00FF00u);
	EXPECT_EQ(mDest.mCalls[1].mVertices[0].color, 0u);
}

TEST_F(GraphicsImagesTest, CelsAreNumberedRowByRowAndOffSheetCelsAreNotDrawn)
{
	struct Case
	{
		int mRows, mCols, mCel;
		const char* mExpected; // nullptr: nothing drawn
	};
	// With 2 rows and 4 columns a cel is 10 by 10. Cel 5 is column 5 % 4 = 1 and row 5 / 4 = 1, at
	// (10,10), and 7 is the last. Counts of -1 by -1 have a product of 1, so a check of the
	// product alone would let cel 0 pass.
	const Case aCases[] = {
		{1, 4, 5, nullptr},
		{2, 4, 5, "Blt sheet 0 0 (10,10,10,10) rgba(255,255,255,255) 0"},
		{2, 4, 0, "Blt sheet 0 0 (0,0,10,10) rgba(255,255,255,255) 0"},
		{2, 4, 7, "Blt sheet 0 0 (30,10,10,10) rgba(255,255,255,255) 0"},
		{2, 4, 8, nullptr},
		{2, 4, -1, nullptr},
		{0, 4, 0, nullptr},
		{2, 0, 0, nullptr},
		{-1, -1, 0, nullptr},
	};
	for (const Case& aCase : aCases)
	{
		Picture aSheet("sheet", 40, 20, aCase.mRows, aCase.mCols);
		g.DrawImageCel(&aSheet, 0, 0, aCase.mCel);
		Texts anExpected;
		if (aCase.mExpected != nullptr)
			anExpected.push_back(aCase.mExpected);
		EXPECT_EQ(Calls(), anExpected) << aCase.mRows << "x" << aCase.mCols << " cel " << aCase.mCel;
	}
}

TEST_F(GraphicsImagesTest, CelsStretchIntoARectangleAndAnimationsPickTheirCel)
{
	Picture aSheet("sheet", 40, 20, 2, 4);
	g.DrawImageCel(&aSheet, TRect<int>(1, 2, 30, 40), 6);
	// Column 4 is past the last column, 3, so this draws nothing and the expected list has three
	// lines.
	g.DrawImageCel(&aSheet, TRect<int>(1, 2, 30, 40), 4, 0);
	g.DrawImageCel(&aSheet, 3, 4, 3, 1);

	AnimInfo anAnim;
	anAnim.mAnimType = AnimType_Loop;
	anAnim.mFrameDelay = 10;
	// Eight cels at a delay of 10 put time 25 in frame 25 / 10 = 2, which is the third cel of the
	// top row.
	anAnim.Compute(8);
	aSheet.mAnimInfo = &anAnim;
	g.DrawImageAnim(&aSheet, 0, 0, 25);
	// anAnim is destroyed before the sheet, so its address is taken back here.
	aSheet.mAnimInfo = nullptr;
	EXPECT_EQ(Calls(), (Texts{"StretchBlt sheet (1,2,30,40) (20,10,10,10) (0,0,640,480) rgba(255,255,255,255) 0 0",
							  "Blt sheet 3 4 (30,10,10,10) rgba(255,255,255,255) 0",
							  "Blt sheet 0 0 (20,0,10,10) rgba(255,255,255,255) 0"}));
}

TEST_F(GraphicsImagesTest, BoxKeepsCornersAndTilesEdgesAndCentre)
{
	Picture aFrame("frame", 30, 30);
	// The frame is read as three by three cells of 10. The inner area of 80 by 30 takes 8 tiles
	// along the top and bottom, 3 down each side and 8 * 3 = 24 in the centre.
	g.DrawImageBox(TRect<int>(0, 0, 100, 50), &aFrame);
	std::vector<std::string> aTopEdge;
	int aCentrePieces = 0;
	for (const RecordedCall& aCall : mDest.mCalls)
	{
		if (aCall.mText.find("(10,0,10,10)") != std::string::npos)
			aTopEdge.push_back(aCall.mText);
		if (aCall.mText.find("(10,10,10,10)") != std::string::npos)
			aCentrePieces++;
	}
	const Texts aCalls = Calls();
	ASSERT_EQ(aCalls.size(), 4u + 16u + 6u + 24u);
	EXPECT_EQ(Texts(aCalls.begin(), aCalls.begin() + 4),
			  (Texts{"Blt frame 0 0 (0,0,10,10) rgba(255,255,255,255) 0",
					 "Blt frame 90 0 (20,0,10,10) rgba(255,255,255,255) 0",
					 "Blt frame 0 40 (0,20,10,10) rgba(255,255,255,255) 0",
					 "Blt frame 90 40 (20,20,10,10) rgba(255,255,255,255) 0"}));
	ASSERT_EQ(aTopEdge.size(), 8u);
	EXPECT_EQ(aTopEdge.front(), "Blt frame 10 0 (10,0,10,10) rgba(255,255,255,255) 0");
	EXPECT_EQ(aTopEdge.back(), "Blt frame 80 0 (10,0,10,10) rgba(255,255,255,255) 0");
	EXPECT_EQ(aCentrePieces, 24);
	EXPECT_EQ(g.mClipRect, TRect<int>(0, 0, 640, 480));
}

TEST_F(GraphicsImagesTest, BoxCutsTheLastTileAtTheBandEdge)
{
	Picture aFrame("frame", 30, 30);
	g.Translate(100, 0);
	// The band runs from 110 to 185, 75 wide. Seven tiles fill 70 and the eighth, at 180, is cut
	// to 5 so that it does not run into the corner piece at 185.
	g.DrawImageBox(TRect<int>(0, 0, 30, 30), TRect<int>(0, 0, 95, 30), &aFrame);
	const Texts aCalls = Calls();
	EXPECT_THAT(aCalls, testing::Contains("Blt frame 180 0 (10,0,5,10) rgba(255,255,255,255) 0"));
	EXPECT_THAT(aCalls, testing::Contains("Blt frame 185 0 (20,0,10,10) rgba(255,255,255,255) 0"));
	EXPECT_THAT(aCalls, testing::Not(testing::Contains(testing::HasSubstr("Blt frame 190"))));
}

TEST_F(GraphicsImagesTest, BoxWithAnEmptySourceDrawsNothing)
{
	g.DrawImageBox(TRect<int>(0, 0, 0, 30), TRect<int>(0, 0, 100, 50), &mPicture);
	g.DrawImageBox(TRect<int>(0, 0, 30, -1), TRect<int>(0, 0, 100, 50), &mPicture);
	EXPECT_TRUE(Calls().empty());
}

// The source cut made by the context lines up with the image's own blit: a clipped draw leaves
// exactly the whole cel's pixels inside the clip.
TEST(GraphicsImagesPixelTest, ClippedCelMatchesTheWholeCelInsideTheClip)
{
	std::vector<uint32_t> aSheetPixels(8 * 4);
	// Gives each of the 32 pixels its own opaque colour. The largest step, 31 * 7 = 217, stays
	// below 256, so no channel carries into the next.
	for (size_t i = 0; i < aSheetPixels.size(); i++)
		aSheetPixels[i] = 0xFF000000u | static_cast<uint32_t>(i * 0x070503);
	MemoryImage aSheet(nullptr);
	aSheet.SetBits(aSheetPixels.data(), 8, 4);
	aSheet.mNumCols = 2;

	// Cel 1 is the sheet's right half, blitted by the image itself at (2, 1).
	MemoryImage aWhole(nullptr);
	aWhole.Create(8, 8);
	aWhole.Blt(&aSheet, 2, 1, TRect<int>(4, 0, 4, 4), Color::White, 0);

	MemoryImage aClipped(nullptr);
	aClipped.Create(8, 8);
	Graphics g(&aClipped);
	g.Translate(2, 1);
	// The clip is in translated coordinates: 1 + 2 = 3 with a width of 3 covers columns 3 to 5 of
	// the target, and the cel fills rows 1 to 4.
	g.ClipRect(1, 0, 3, 8);
	g.DrawImageCel(&aSheet, 0, 0, 1);

	const uint32_t* aWholeBits = aWhole.GetBits();
	const uint32_t* aClippedBits = aClipped.GetBits();
	for (int y = 0; y < 8; y++)
		for (int x = 0; x < 8; x++)
		{
			const bool anInside = x >= 3 && x <= 5 && y >= 1 && y <= 4;
			EXPECT_EQ(aClippedBits[y * 8 + x], anInside ? aWholeBits[y * 8 + x] : 0u) << x << "," << y;
			if (anInside)
			{
				// Keeps two blank pictures from passing as equal.
				EXPECT_NE(aClippedBits[y * 8 + x], 0u);
			}
		}
}

} // namespace
