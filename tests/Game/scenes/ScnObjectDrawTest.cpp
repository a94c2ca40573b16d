#include "SceneFixture.h"

#include "graphics/Graphics.h"
#include "images/MemoryImage.h"
#include "support/RecordingImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

using namespace Fenwix;
using SceneBytes::Dat;
using SceneBytes::Scr;
using SceneTest::Picture;
using SceneTest::SceneFixture;

namespace
{

// A 64 by 32 atlas: sector 0 is 40 by 20 at the top left, sector 1 reaches past the atlas' right
// and bottom edges. "Crate" shows sector 0 and "Beam" sector 1, both placed at (100, 50).
class ObjectDrawTest : public SceneFixture
{
protected:
	std::unique_ptr<ScnFile> mScene;

	void SetUp() override
	{
		SceneFixture::SetUp();
		WriteScene("crates", Scr({{0, 0, 40, 20}, {50, 10, 80, 40}}, {0, 1}, {{"Crate", 0}, {"Beam", 1}}),
				   Dat({{100, 50, 0}, {100, 50, 1}}));
		// Opaque, blue throughout, red and green telling the pixel.
		SetAtlas("crates", Picture{64, 32, [](int x, int y) { return 0xFF0000FFu | (x * 4 << 16) | (y * 8 << 8); }});
		mScene = Load("crates");
		ASSERT_EQ(2u, mScene->objects.size());
	}

	void TearDown() override
	{
		mScene.reset();
		SceneFixture::TearDown();
	}

	ScnObject& Crate() { return *mScene->objects[0]; }
	// A crate as the scene placed it, to start each case from.
	std::unique_ptr<ScnObject> NewCrate() { return ScnFile::NewObj(mScene.get(), 0, 100, 50); }

	// The calls that drawing theObject hands to a recording screen.
	std::vector<std::string> DrawnBy(ScnObject& theObject)
	{
		RecordingImage aScreen(1024, 768);
		Graphics g(&aScreen);
		theObject.Draw(&g, mScene->img.get(), mScene.get());
		return aScreen.Texts();
	}
};

struct PictureCase
{
	const char* mWhat;
	std::function<void(ScnObject&, ScnFile&)> mPose;
	std::vector<std::string> mCalls;
};

} // namespace

// The picture path: sector cut to the atlas, crops, position from the uncropped size, shadow under
// the object, colour and opacity, and turned or stretched pictures.
TEST_F(ObjectDrawTest, PicturePathDrawsTheSectorAsItsPoseSays)
{
	const std::string CLIP = "(0,0,1024,768)";
	const PictureCase CASES[] = {
		{"plain", [](ScnObject&, ScnFile&) {}, {"Blt - 80 40 (0,0,40,20) rgba(255,255,255,255) 0"}},
		{"shaken", [](ScnObject&, ScnFile& s) { s.mOffsetX = 3, s.mOffsetY = -2; },
		 {"Blt - 83 38 (0,0,40,20) rgba(255,255,255,255) 0"}},
		{"cropped: the corner stays where the whole sector would be",
		 [](ScnObject& o, ScnFile&) { o.cropLeft = 3, o.cropTop = 1, o.cropRight = 4, o.cropBottom = 2; },
		 {"Blt - 80 40 (3,1,33,17) rgba(255,255,255,255) 0"}},
		{"turned about the source's centre", [](ScnObject& o, ScnFile&) { o.rotation = 30; },
		 {"BltRotated - 80 40 (0,0,40,20) " + CLIP + " rgba(255,255,255,255) 0 0.523599 20 10"}},
		{"stretched about the centre", [](ScnObject& o, ScnFile&) { o.scale = 150; },
		 {"StretchBlt - (70,35,60,30) (0,0,40,20) " + CLIP + " rgba(255,255,255,255) 0 0"}},
		{"a stretched size is cut to 16 bits", [](ScnObject& o, ScnFile&) { o.scale = 82000; },
		 {"StretchBlt - (16468,-8150,-32736,16400) (0,0,40,20) " + CLIP + " rgba(255,255,255,255) 0 0"}},
		{"scaled and turned without OpenGL: neither", [](ScnObject& o, ScnFile&) { o.scale = 150, o.rotation = 30; },
		 {"Blt - 80 40 (0,0,40,20) rgba(255,255,255,255) 0"}},
		{"shadow first, black at 64, moved by its level", [](ScnObject& o, ScnFile&) { o.mShadowLevel = 3; },
		 {"Blt - 83 43 (0,0,40,20) rgba(0,0,0,64) 0", "Blt - 80 40 (0,0,40,20) rgba(255,255,255,255) 0"}},
		{"shadow of a scaled and turned object: unscaled and unturned",
		 [](ScnObject& o, ScnFile&) { o.mShadowLevel = 2, o.scale = 50, o.rotation = 10; },
		 {"Blt - 82 42 (0,0,40,20) rgba(0,0,0,64) 0", "Blt - 80 40 (0,0,40,20) rgba(255,255,255,255) 0"}},
		{"dark: halved colour, no shadow; a tinted opaque object has 255 * 255 / 256",
		 [](ScnObject& o, ScnFile&) { o.bDark = true, o.mShadowLevel = 3; },
		 {"Blt - 80 40 (0,0,40,20) rgba(127,127,127,254) 0"}},
		{"tinted and translucent", [](ScnObject& o, ScnFile&) { o.mR = 200, o.mG = 10, o.mAlpha = 100.7f; },
		 {"Blt - 80 40 (0,0,40,20) rgba(200,10,255,99) 0"}},
		{"the scene's opacity 128 makes an opaque object 127", [](ScnObject&, ScnFile& s) { s.mGlobalAlpha = 128; },
		 {"Blt - 80 40 (0,0,40,20) rgba(255,255,255,127) 0"}},
		{"a sector past the atlas is cut to it", [](ScnObject& o, ScnFile&) { o.frameID = 1; },
		 {"Blt - 93 39 (50,10,14,22) rgba(255,255,255,255) 0"}},
		{"crops that leave nothing draw nothing", [](ScnObject& o, ScnFile&) { o.cropLeft = o.cropRight = 20; }, {}},
	};
	for (const PictureCase& aCase : CASES)
	{
		Crate() = *NewCrate();
		mScene->mOffsetX = mScene->mOffsetY = 0;
		mScene->mGlobalAlpha = 255;
		aCase.mPose(Crate(), *mScene);
		EXPECT_EQ(aCase.mCalls, DrawnBy(Crate())) << aCase.mWhat;
	}
}

// Scaled and rotated objects go through the triangles only with OpenGL; a pivot always does.
TEST_F(ObjectDrawTest, TrianglesForScaledAndTurnedObjectsUnderOpenGLAndForPivots)
{
	struct Case
	{
		bool mIs3D;
		float mScale;
		float mRotation;
		bool mPivot;
		bool mTriangles;
	};
	const Case CASES[] = {
		{true, 150, 30, false, true},  {false, 150, 30, false, false}, {true, 100, 30, false, false},
		{true, 150, 0, false, false},  {false, 100, 0, true, true},
	};
	for (const Case& aCase : CASES)
	{
		mApp->mIs3D = aCase.mIs3D;
		Crate() = *NewCrate();
		Crate().scale = aCase.mScale;
		Crate().rotation = aCase.mRotation;
		Crate().bUnlockedCenter = aCase.mPivot;
		std::vector<std::string> aCalls = DrawnBy(Crate());
		ASSERT_EQ(1u, aCalls.size());
		EXPECT_EQ(aCase.mTriangles, aCalls[0].compare(0, 15, "BltTrianglesTex") == 0) << aCalls[0];
		EXPECT_EQ(aCase.mTriangles, Crate().bProjected);
	}
	// Projected at opacity 0 (1 * 255 / 256), the triangles are not drawn: the renderer would take
	// that vertex colour for opaque.
	mScene->mGlobalAlpha = 1;
	Crate().bProjected = false;
	EXPECT_TRUE(DrawnBy(Crate()).empty());
	EXPECT_TRUE(Crate().bProjected);
}

// Corners turn about the centre, or about the pivot; the texture starts a row down and takes the
// crops twice; the colour carries the scene's opacity unless the object is dark.
TEST_F(ObjectDrawTest, ProjectFillsTheQuadsCornersTextureAndColour)
{
	struct Case
	{
		const char* mWhat;
		std::function<void(ScnObject&, ScnFile&)> mPose;
		float mCorners[4][2];
		float mTexture[4];	// uL, vT, uR, vB
		uint32_t mColor;
	};
	const float u40 = 40.0f / 64;
	const Case CASES[] = {
		{"upright; an opaque object has 255 * 255 / 256", [](ScnObject&, ScnFile&) {}, {{80, 40.5f}, {120, 40.5f}, {120, 59.5f}, {80, 59.5f}},
		 {0, 1.0f / 32, u40, 20.0f / 32}, 0xFEFFFFFF},
		{"a quarter turn at 1.5 times, shaken",
		 [](ScnObject& o, ScnFile& s) { o.rotation = 90, o.scale = 150, s.mOffsetX = 3; },
		 {{88.75f, 80}, {88.75f, 20}, {117.25f, 20}, {117.25f, 80}}, {0, 1.0f / 32, u40, 20.0f / 32}, 0xFEFFFFFF},
		{"crops taken twice", [](ScnObject& o, ScnFile&) { o.cropLeft = 2, o.cropTop = 1, o.cropRight = 3, o.cropBottom = 4; },
		 {{83.5f, 43.5f}, {116.5f, 43.5f}, {116.5f, 56.5f}, {83.5f, 56.5f}},
		 {2.0f / 64, 2.0f / 32, 35.0f / 64, 15.0f / 32}, 0xFEFFFFFF},
		{"a pivot 10 to the left, a quarter turn",
		 [](ScnObject& o, ScnFile&) { o.bUnlockedCenter = true, o.mCX = 90, o.mCY = 50, o.rotation = 90; },
		 {{80.5f, 60}, {80.5f, 20}, {99.5f, 20}, {99.5f, 60}}, {0, 1.0f / 32, u40, 20.0f / 32}, 0xFEFFFFFF},
		{"tint with the scene's opacity", [](ScnObject& o, ScnFile& s) { o.mR = 200, o.mG = 100, o.mB = 50, s.mGlobalAlpha = 128; },
		 {{80, 40.5f}, {120, 40.5f}, {120, 59.5f}, {80, 59.5f}}, {0, 1.0f / 32, u40, 20.0f / 32}, 0x7FC86432},
		{"dark: halved, without the scene's opacity",
		 [](ScnObject& o, ScnFile& s) { o.mR = 200, o.mG = 100, o.mB = 50, o.bDark = true, s.mGlobalAlpha = 128; },
		 {{80, 40.5f}, {120, 40.5f}, {120, 59.5f}, {80, 59.5f}}, {0, 1.0f / 32, u40, 20.0f / 32}, 0xFF643219},
	};
	for (const Case& aCase : CASES)
	{
		Crate() = *NewCrate();
		mScene->mOffsetX = 0;
		mScene->mGlobalAlpha = 255;
		aCase.mPose(Crate(), *mScene);
		Crate().Project(mScene->img.get(), mScene.get());
		ASSERT_TRUE(Crate().bProjected) << aCase.mWhat;
		const TriVertex* v[6] = {&Crate().t[0][0], &Crate().t[0][1], &Crate().t[0][2],
								 &Crate().t[1][0], &Crate().t[1][1], &Crate().t[1][2]};
		const int CORNER_OF[6] = {0, 1, 2, 0, 2, 3};
		const float U_OF[4] = {aCase.mTexture[0], aCase.mTexture[2], aCase.mTexture[2], aCase.mTexture[0]};
		const float V_OF[4] = {aCase.mTexture[1], aCase.mTexture[1], aCase.mTexture[3], aCase.mTexture[3]};
		for (int i = 0; i < 6; i++)
		{
			const int c = CORNER_OF[i];
			EXPECT_NEAR(aCase.mCorners[c][0], v[i]->x, 1e-3) << aCase.mWhat << " vertex " << i;
			EXPECT_NEAR(aCase.mCorners[c][1], v[i]->y, 1e-3) << aCase.mWhat << " vertex " << i;
			EXPECT_FLOAT_EQ(U_OF[c], v[i]->u) << aCase.mWhat << " vertex " << i;
			EXPECT_FLOAT_EQ(V_OF[c], v[i]->v) << aCase.mWhat << " vertex " << i;
			EXPECT_EQ(aCase.mColor, v[i]->color) << aCase.mWhat << " vertex " << i;
		}
	}
}

// The triangles are kept until the pose changes; without a table or with an atlas of no size
// nothing is projected, and nothing drawn.
TEST_F(ObjectDrawTest, ProjectKeepsItsTrianglesAndNeedsATableAndAnAtlasWithASize)
{
	Crate().Project(mScene->img.get(), mScene.get());
	const TriVertex aFirst = Crate().t[0][0];
	Crate().x = 300;
	Crate().Project(mScene->img.get(), mScene.get());
	EXPECT_EQ(aFirst.x, Crate().t[0][0].x);
	Crate().bProjected = false;
	Crate().Project(mScene->img.get(), mScene.get());
	EXPECT_EQ(aFirst.x + 200, Crate().t[0][0].x);

	MemoryImage anEmpty;
	MemoryImage aFlat;
	aFlat.Create(64, 0);
	for (Image* anAtlas : {static_cast<Image*>(&anEmpty), static_cast<Image*>(&aFlat)})
	{
		Crate().bProjected = false;
		Crate().bUnlockedCenter = true;
		Crate().Project(anAtlas, mScene.get());
		EXPECT_FALSE(Crate().bProjected);
		RecordingImage aScreen(1024, 768);
		Graphics g(&aScreen);
		Crate().Draw(&g, anAtlas, mScene.get());
		EXPECT_TRUE(aScreen.mCalls.empty());
	}

	WriteDat("untabled", Dat({}));
	std::unique_ptr<ScnFile> anUntabled = Load("untabled");
	ScnObject aLoose;
	aLoose.bUnlockedCenter = true;
	aLoose.Project(mScene->img.get(), anUntabled.get());
	EXPECT_FALSE(aLoose.bProjected);
}

// The pixels further than theDistance steps (across or diagonally) from every pixel of theOther.
int FarFrom(const std::set<std::pair<int, int>>& thePixels, const std::set<std::pair<int, int>>& theOther,
			int theDistance)
{
	int aFar = 0;
	for (const auto& aPixel : thePixels)
	{
		bool isNear = false;
		for (int dy = -theDistance; dy <= theDistance && !isNear; dy++)
			for (int dx = -theDistance; dx <= theDistance && !isNear; dx++)
				isNear = theOther.count({aPixel.first + dx, aPixel.second + dy}) > 0;
		aFar += isNear ? 0 : 1;
	}
	return aFar;
}

// The turned picture and the two triangles of one object cover the same pixels up to the edges (the
// triangles leave out the texture's top row, and the two samplers round the edges their own ways);
// a turn the wrong way would move the corners by many pixels. Every pixel covered is a hit on the
// object.
TEST_F(ObjectDrawTest, TurnedObjectCoversTheSamePixelsEitherWayAndIsHitWhereDrawn)
{
	for (float aRotation : {30.0f, -65.0f, 180.0f})
	{
		Crate() = *NewCrate();
		Crate().rotation = aRotation;
		auto Covered = [&](bool throughTriangles) {
			MemoryImage aScreen;
			aScreen.Create(200, 120);
			Graphics g(&aScreen);
			g.SetColor(Color::Black);
			g.FillRect(0, 0, 200, 120);
			Crate().bUnlockedCenter = throughTriangles;
			Crate().mCX = 100;
			Crate().mCY = 50;
			Crate().bProjected = false;
			Crate().Draw(&g, mScene->img.get(), mScene.get());
			std::set<std::pair<int, int>> aPixels;
			const uint32_t* aBits = aScreen.GetBits();
			for (int y = 0; y < aScreen.GetHeight(); y++)
				for (int x = 0; x < aScreen.GetWidth(); x++)
					if ((aBits[y * aScreen.GetWidth() + x] & 0xFF) > 0x80)
						aPixels.insert({x, y});
			return aPixels;
		};
		const std::set<std::pair<int, int>> aTurned = Covered(false);
		const std::set<std::pair<int, int>> aTriangles = Covered(true);
		Crate().bUnlockedCenter = false;
		// 800 pixels, less what the edges lose.
		EXPECT_NEAR(760, static_cast<double>(aTurned.size()), 100) << aRotation;
		EXPECT_NEAR(760, static_cast<double>(aTriangles.size()), 100) << aRotation;
		EXPECT_EQ(0, FarFrom(aTurned, aTriangles, 1)) << aRotation;
		// The software blitter of turned pictures leaves out up to two rows or columns at the
		// edges (at 180 degrees it covers 38 by 18 of the 40 by 20 pixels).
		EXPECT_EQ(0, FarFrom(aTriangles, aTurned, 3)) << aRotation;
		int aMissed = 0;
		for (const auto& aPixel : aTurned)
			aMissed += mScene->GetObjectAt(aPixel.first, aPixel.second, 1, false) == 0 ? 0 : 1;
		EXPECT_EQ(0, aMissed) << aRotation << ": drawn pixels whose hit test misses the object";
	}
}
