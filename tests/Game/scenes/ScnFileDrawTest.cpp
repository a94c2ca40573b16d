#include "SceneDrawFixture.h"

#include "common/Corvane.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

using namespace Fenwix;
using SceneBytes::Dat;
using SceneBytes::Scr;
using SceneTest::Picture;
using SceneTest::SceneDrawFixture;
using SceneTest::StandInImage;

namespace
{

Picture Blank(int theWidth, int theHeight)
{
	return Picture{theWidth, theHeight, [](int, int) { return 0xFF808080u; }};
}

// "hall": a 20 by 20 sector and a 40 by 30 one. Objects 0 to 6 are cups, a vase, a portal and more
// cups at x = 50 + 100 i, y = 100; 7 is a lamp at (750, 100) with its light overlay 8 over it.
class SceneDrawTest : public SceneDrawFixture
{
protected:
	void SetUp() override
	{
		SceneDrawFixture::SetUp();
		std::vector<SceneBytes::Record> aRecords;
		const int TYPES[] = {0, 1, 2, 0, 0, 0, 0};
		for (int i = 0; i < 7; i++)
			aRecords.push_back({50 + 100 * i, 100, TYPES[i]});
		aRecords.push_back({750, 100, 3});
		aRecords.push_back({750, 100, 4});
		WriteScene("hall",
				   Scr({{0, 0, 20, 20}, {20, 0, 60, 30}}, {0, 1, 0, 0, 1},
					   {{"Cup", 0}, {"Vase", 1}, {"portal_Garden", 2}, {"Lamp", 3}, {"Lamp_Lighting", 4}}),
				   Dat(aRecords));
		SetAtlas("hall", Blank(64, 32));
		mApp->mPictures["Data\\hall\\hall_bg"] = Blank(64, 48);
		mApp->mPictures["Data\\hall\\hall_bg_1"] = Blank(64, 48);
		LoadHooked("hall");
		ASSERT_EQ(9u, mScene->objects.size());
	}

	ScnObject& Object(int theIndex) { return *mScene->objects[static_cast<size_t>(theIndex)]; }

	// The sparkles of the last drawing: where each was laid and how it was turned.
	std::vector<RecordedCall> Sparkles() const { return CallsOf(IMAGE_ARROW); }
};

std::string Cup(int x, int y, int theAlpha = 255)
{
	char aText[96];
	std::snprintf(aText, sizeof(aText), "Blt atlas %d %d (0,0,20,20) rgba(255,255,255,%d) 0", x, y, theAlpha);
	return aText;
}

} // namespace

// Mode 0: the hooks with no object around the background, the lighting layer at its intensity,
// the objects in order with their hooks and light overlays, the popping ones last. Hidden, clear,
// portal and zooming picked-up objects are passed by without their hooks.
TEST_F(SceneDrawTest, SceneModeDrawsLayersInOrderWithTheHooks)
{
	mScene->mOffsetX = 2;
	mScene->mOffsetY = 1;
	mScene->mLightingAnimIntensity = 50;
	Object(1).bAnimated = true;
	Object(3).mAlpha = 0;
	Object(4).bOffscreen = true;
	Object(5).bPickedup = true;
	Object(6).bPickedup = true;
	Object(6).bZoomOnPickup = false;
	const std::vector<std::string> EXPECTED = {
		"drawing -",
		"Blt bg 2 1 (0,0,64,48) rgba(255,255,255,255) 0",
		"drawn -",
		"Blt lighting 2 1 (0,0,64,48) rgba(255,255,255,50) 0",
		"drawing 0",
		Cup(42, 91),
		"drawn 0",
		"drawing 6",
		Cup(642, 91),
		"drawn 6",
		"drawing 7",
		Cup(742, 91),
		// The overlay at the lighting layer's intensity: 50 * 255 / 256.
		"Blt atlas 732 86 (20,0,40,30) rgba(255,255,255,49) 0",
		"drawn 7",
		"drawing 1",
		"Blt atlas 132 86 (20,0,40,30) rgba(255,255,255,255) 0",
		"drawn 1",
	};
	EXPECT_EQ(EXPECTED, DrawMode(0));
	EXPECT_EQ(EXPECTED, DrawMode(2));
	// Mode 1: the zooming pick-up alone, without hooks, until it is hidden.
	EXPECT_EQ(std::vector<std::string>({Cup(542, 91)}), DrawMode(1));
	Object(5).bOffscreen = true;
	EXPECT_TRUE(DrawMode(1).empty());
	EXPECT_TRUE(DrawMode(3).empty());
}

// The overlay glows with the lighting layer, else with the fireplace once it has been drawn, else
// not at all; the lighting layer shows only above 0.
TEST_F(SceneDrawTest, LightOverlayFollowsTheLightingLayerOrTheFireplace)
{
	struct Case
	{
		float mLighting;
		bool mFireplace;
		bool mFireplaceDrawn;
		float mGlow;
		int mOverlayAlpha;	// -1: no overlay
	};
	const Case CASES[] = {
		{100, false, false, 0, 99}, {0, true, true, 60, 59}, {0, true, false, 60, -1},
		{0, false, true, 60, -1},	{0, true, true, 0, -1},
	};
	for (const Case& aCase : CASES)
	{
		mScene->mLightingAnimIntensity = aCase.mLighting;
		mScene->bEffectFireplace = aCase.mFireplace;
		mScene->bEffectFireplaceDrawn = aCase.mFireplaceDrawn;
		mScene->mBgAnimIntensity = aCase.mGlow;
		std::vector<std::string> aCalls = DrawMode(0);
		std::vector<std::string> anOverlays;
		for (const std::string& aCall : aCalls)
			if (aCall.find("atlas 730 85") != std::string::npos)
				anOverlays.push_back(aCall);
		if (aCase.mOverlayAlpha < 0)
			EXPECT_TRUE(anOverlays.empty()) << aCase.mLighting << " " << aCase.mGlow;
		else
			EXPECT_EQ(std::vector<std::string>({"Blt atlas 730 85 (20,0,40,30) rgba(255,255,255," +
												std::to_string(aCase.mOverlayAlpha) + ") 0"}),
					  anOverlays);
		EXPECT_EQ(aCase.mLighting > 0, aCalls[3].compare(0, 12, "Blt lighting") == 0);
	}
}

// A hinted object pulses in mode 0: drawn plainly, then once more at 0 to 64 (its opacity is 255
// afterwards) and without its light overlay; its ring of sparkles is drawn in mode 1 instead of it.
TEST_F(SceneDrawTest, HintedObjectPulsesInModeZeroAndGetsItsRingInModeOne)
{
	StandInImage anArrow(IMAGE_ARROW, 10, 10);
	mNames[anArrow.Get()] = "arrow";
	mScene->mLightingAnimIntensity = 100;
	for (int i = 0; i < 9; i++)
		Object(i).bOffscreen = i != 0 && i != 7;
	Object(0).bHint = true;
	Object(7).bHint = true;
	for (float aTime : {0.0f, 0.1f, 0.3f, 0.5f})
	{
		mScene->fTime = aTime;
		const int aPulse = static_cast<int>(32 + 32 * std::sin(5 * aTime)) * 255 / 256;
		const std::vector<std::string> aCalls = DrawMode(0);
		// After the background's hooks and the lighting layer.
		EXPECT_EQ(std::vector<std::string>({"drawing 0", Cup(40, 90), Cup(40, 90, aPulse), "drawn 0", "drawing 7",
											Cup(740, 90), Cup(740, 90, aPulse), "drawn 7"}),
				  std::vector<std::string>(aCalls.begin() + 4, aCalls.end()))
			<< aTime;
		EXPECT_EQ(255, Object(0).mAlpha);
	}
	Object(7).bHint = false;
	Object(0).fHintTime = 2;
	mScene->fTime = 0.75f;
	std::vector<std::string> aRing = DrawMode(1);
	ASSERT_EQ(11u, aRing.size()) << "a 20 by 20 object is ringed as if 50 by 50";
	// The first sparkle at angle 2 * 0.25, 0.8 of the ring's size from the centre, turned by a + pi.
	std::vector<RecordedCall> aSparkles = Sparkles();
	EXPECT_EQ(64, aSparkles[0].mNumbers[0]);
	EXPECT_EQ(130, aSparkles[0].mNumbers[1]);
	EXPECT_NEAR(0.5 + M_PI, aSparkles[0].mNumbers[11], 1e-6);
	EXPECT_NE(std::string::npos, aRing[0].find("rgba(255,255,255,100)")) << aRing[0];
}

// The ring grows in the first second of the hint, then shows every other half second.
TEST_F(SceneDrawTest, SparkleRingGrowsThenBlinks)
{
	StandInImage anArrow(IMAGE_ARROW, 10, 10);
	Object(1).bHint = true;	 // 40 by 30: a ring of 50 by 50 all the same
	struct Case
	{
		float mHintTime;
		float mTime;
		size_t mSparkles;
		float mRadius;	// 0.8 of the ring's size
	};
	const Case CASES[] = {
		{0.5f, 1.2f, 11, 40 * 0.5f}, {0.99f, 0, 11, 40 * 0.99f}, {2, 1.2f, 0, 0}, {2, 1.5f, 11, 40}, {3, 2.1f, 0, 0},
	};
	for (const Case& aCase : CASES)
	{
		Object(1).fHintTime = aCase.mHintTime;
		mScene->fTime = aCase.mTime;
		DrawMode(1);
		std::vector<RecordedCall> aSparkles = Sparkles();
		ASSERT_EQ(aCase.mSparkles, aSparkles.size()) << aCase.mHintTime << " " << aCase.mTime;
		if (aSparkles.empty())
			continue;
		const double anAngle = aCase.mHintTime * 0.25;
		EXPECT_NEAR(std::sin(anAngle) * aCase.mRadius + 150 - 5, aSparkles[0].mNumbers[0], 1);
		EXPECT_NEAR(anAngle + M_PI, aSparkles[0].mNumbers[11], 1e-6);
	}
}

// The ring goes on to the drag target, or else the box, of every ringed object, and stops at an
// object already ringed, so that linked objects that point back at each other end the chain.
TEST_F(SceneDrawTest, SparkleChainFollowsDragTargetsAndBoxesAndStopsAtAnObjectRingedBefore)
{
	StandInImage anArrow(IMAGE_ARROW, 10, 10);
	for (int i = 0; i < 9; i++)
		Object(i).bOffscreen = true;
	// The update keeps the hint clocks of the linked objects in step.
	for (int i : {0, 3, 5})
		Object(i).fHintTime = 2;
	mScene->fTime = 0.75f;
	Object(0).bHint = true;
	Object(0).mDragTarget = &Object(3);
	Object(0).mBox = &Object(4);  // passed over: the drag target comes first
	Object(3).mBox = &Object(5);
	Object(5).mDragTarget = &Object(0);
	Object(5).mBox = &Object(6);
	DrawMode(1);
	std::vector<RecordedCall> aSparkles = Sparkles();
	ASSERT_EQ(33u, aSparkles.size());
	// Each ring about its own object: 0, 3 and 5.
	const int CENTRES[] = {50, 350, 550};
	for (int aRing = 0; aRing < 3; aRing++)
		EXPECT_NEAR(std::sin(0.5) * 40 + CENTRES[aRing] - 5, aSparkles[static_cast<size_t>(aRing * 11)].mNumbers[0], 1)
			<< aRing;
}

// A portal is never drawn, hinted or not, shown or not; hooks are not called for it.
TEST_F(SceneDrawTest, PortalIsNeverDrawn)
{
	StandInImage anArrow(IMAGE_ARROW, 10, 10);
	for (int i = 0; i < 9; i++)
		Object(i).bOffscreen = i != 2;
	ScnObject& aPortal = Object(2);
	aPortal.mAlpha = 255;
	aPortal.bHint = true;
	aPortal.bPickedup = true;
	for (int aMode : {0, 1})
	{
		std::vector<std::string> aCalls = DrawMode(aMode);
		for (const std::string& aCall : aCalls)
			EXPECT_EQ(std::string::npos, aCall.find("atlas")) << aCall;
		EXPECT_TRUE(Sparkles().empty());
		EXPECT_EQ(aMode == 0 ? 3u : 0u, aCalls.size());
	}
}

// The pictures load on the first drawing even without a context; without the atlas nothing is
// drawn and the hooks are not called.
TEST_F(SceneDrawTest, PicturesLoadOnTheFirstDrawingAndNothingIsDrawnWithoutTheAtlas)
{
	mApp->mImageRequests.clear();
	mScene = std::make_unique<SceneTest::HookedScene>(mApp.get(), "hall", false, false, false);
	EXPECT_EQ(nullptr, mScene->img);
	mScene->Draw(nullptr, 0);
	EXPECT_NE(nullptr, mScene->img);
	EXPECT_NE(nullptr, mScene->img_bg_1);
	EXPECT_EQ(1, mApp->mImageRequests["Data\\hall\\hall"]);
	mScene->Draw(nullptr, 0);
	EXPECT_EQ(1, mApp->mImageRequests["Data\\hall\\hall"]);

	mScene->img.reset();
	EXPECT_TRUE(DrawMode(0).empty());
}

// The atlas' opacity picture drawn for one object, stretched over a rectangle as two white
// triangles; nothing without it or for an object that is not there.
TEST_F(SceneDrawTest, ObjectAlphaIsTheSectorOfTheOpacityPictureStretched)
{
	RecordingImage aScreen(1024, 768);
	Graphics g(&aScreen);
	mScene->DrawObjectAlpha(&g, 1, 10, 20, 80, 60);
	EXPECT_TRUE(aScreen.mCalls.empty());
	mScene->img_alpha.reset(mApp->GetImage("Data\\hall\\hall", true));
	for (int anId : {-1, 9})
		mScene->DrawObjectAlpha(&g, anId, 10, 20, 80, 60);
	EXPECT_TRUE(aScreen.mCalls.empty());
	mScene->DrawObjectAlpha(&g, 1, 10, 20, 80, 60);
	ASSERT_EQ(1u, aScreen.mCalls.size());
	const std::vector<TriVertex>& v = aScreen.mCalls[0].mVertices;
	ASSERT_EQ(6u, v.size());
	const float EXPECTED[6][4] = {{10, 20, 20.0f / 64, 0},		{90, 20, 60.0f / 64, 0},	 {90, 80, 60.0f / 64, 30.0f / 32},
								  {10, 20, 20.0f / 64, 0},		{90, 80, 60.0f / 64, 30.0f / 32}, {10, 80, 20.0f / 64, 30.0f / 32}};
	for (int i = 0; i < 6; i++)
	{
		EXPECT_EQ(EXPECTED[i][0], v[i].x) << i;
		EXPECT_EQ(EXPECTED[i][1], v[i].y) << i;
		EXPECT_FLOAT_EQ(EXPECTED[i][2], v[i].u) << i;
		EXPECT_FLOAT_EQ(EXPECTED[i][3], v[i].v) << i;
		EXPECT_EQ(0xFFFFFFFFu, v[i].color) << i;
	}
}
