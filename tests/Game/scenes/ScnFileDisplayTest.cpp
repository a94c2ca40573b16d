#include "BothRenderersFixture.h"
#include "ListenerHost.h"

#include "DrawingScenes.h"
#include "display/DDInterface.h"
#include "graphics/Graphics.h"
#include "scenes/ParticleSystem.h"
#include "scenes/ScnFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace Fenwix;
using namespace Fenwix::Test;
using Fenwix::DataGen::GalleryObject;

namespace
{

// Scenes of the sample data drawn by the game in software and again through OpenGL, each after
// the same steps from the same seed.
class SceneDisplayTest : public SceneTest::BothRenderersFixture
{
protected:
	// The frame of theScene, made ready by theSetUp and run for theSteps steps from one seed, drawn
	// as the investigation screen draws it: the scene, then its overlay; theDrawn, if given, looks
	// at the scene as drawn.
	Frame SceneFrame(const std::string& theScene, const std::function<void(ScnFile&)>& theSetUp, int theSteps,
					 const std::string& theShot, const std::function<void(ScnFile&)>& theDrawn = nullptr)
	{
		RunUntilBoard();
		std::unique_ptr<ScnFile> aScene(new ScnFile(mApp.get(), theScene, false, false, true));
		theSetUp(*aScene);
		srand(1234);
		for (int aStep = 0; aStep < theSteps; aStep++)
			aScene->Update(1.0f);
		SceneTest::ListenerHost aHost;
		aHost.mDraw = [&](Graphics* g) {
			aScene->Draw(g, 0);
			aScene->Draw(g, 1);
		};
		aHost.Show(*mApp->mWidgetManager);
		Frame aFrame = SaveShot(theShot + (IsOpenGL() ? "-opengl" : "-software"));
		mApp->mWidgetManager->RemoveWidget(&aHost);
		if (theDrawn)
			theDrawn(*aScene);
		return aFrame;
	}
};

// Every look an object can have, one per object of "Gallery", at half the scene's opacity; after
// 0.6 s the hint's ring is growing and the picked-up object swells.
void GiveGalleryLooks(ScnFile& theScene)
{
	auto Object = [&](GalleryObject theObject) -> ScnObject& { return *theScene.objects[theObject]; };
	theScene.mGlobalAlpha = 128;
	Object(DataGen::GALLERY_GLASS).mAlpha = 110;
	Object(DataGen::GALLERY_TINTED).mG = 140;
	Object(DataGen::GALLERY_TINTED).mB = 60;
	Object(DataGen::GALLERY_DARK).bDark = true;
	Object(DataGen::GALLERY_SHADOWED).mShadowLevel = 6;
	ScnObject& aCropped = Object(DataGen::GALLERY_CROPPED);
	aCropped.cropLeft = 8;
	aCropped.cropTop = 4;
	aCropped.cropRight = 16;
	aCropped.cropBottom = 8;
	theScene.Hint(DataGen::GALLERY_HINTED);
	theScene.PickupObject(DataGen::GALLERY_LIFTED, 900, 700);
	ScnObject& aPivot = Object(DataGen::GALLERY_PIVOT);
	aPivot.bUnlockedCenter = true;
	aPivot.mCX = static_cast<int>(aPivot.x) - 60;
	aPivot.mCY = static_cast<int>(aPivot.y);
}

// The largest difference of a channel between a pixel of theFirst and the closest matching pixel
// of theSecond within theReach pixels of the same place (either frame may be the first).
int WorstNearby(const Frame& theFirst, const Frame& theSecond, int theReach, int* theX, int* theY)
{
	int aWorst = 0;
	for (int y = 0; y < theFirst.mHeight; y++)
		for (int x = 0; x < theFirst.mWidth; x++)
		{
			const uint32_t aPixel = theFirst.At(x, y);
			int aBest = 255;
			for (int dy = -theReach; dy <= theReach && aBest > 0; dy++)
				for (int dx = -theReach; dx <= theReach && aBest > 0; dx++)
				{
					const int u = x + dx;
					const int v = y + dy;
					if (u < 0 || v < 0 || u >= theSecond.mWidth || v >= theSecond.mHeight)
						continue;
					const uint32_t anOther = theSecond.At(u, v);
					int aDifference = 0;
					for (int aShift : {0, 8, 16})
						aDifference = std::max(aDifference, std::abs(static_cast<int>((aPixel >> aShift) & 0xFF) -
																	 static_cast<int>((anOther >> aShift) & 0xFF)));
					aBest = std::min(aBest, aDifference);
				}
			if (aBest > aWorst)
			{
				aWorst = aBest;
				*theX = x;
				*theY = y;
			}
		}
	return aWorst;
}

} // namespace

// The effects scene with every effect running: the water shown, the fireplace lit, random
// lightning, a puff of steam on entering.
void StartEffects(ScnFile& theScene)
{
	theScene.EnterScene();
	theScene.bRandomLighting = true;
	theScene.bEffectFireplaceDoFire = true;
	for (const char* aName : {"EFFECT_WATER", "EFFECT_FOG_WATER"})
		theScene.FindObjByName(aName)->bOffscreen = false;
}

// Whether the 48 by 32 rectangle about (x, y) differs from the one about (theEmptyX, y), where only
// the background shows, in some channel by more than 12 levels on average: something is drawn.
bool ShowsSomething(const Frame& theFrame, int x, int y, int theEmptyX)
{
	const uint32_t aPlace = MeanColor(theFrame, x - 24, y - 16, 48, 32);
	const uint32_t aBackground = MeanColor(theFrame, theEmptyX - 24, y - 16, 48, 32);
	int aDifference = 0;
	for (int aShift : {0, 8, 16})
		aDifference = std::max(aDifference, std::abs(static_cast<int>((aPlace >> aShift) & 0xFF) -
													 static_cast<int>((aBackground >> aShift) & 0xFF)));
	return aDifference > 12;
}

// The gallery in software and through OpenGL agree within these tolerances: over the frame, a
// mean difference of at most half a level per channel; any pixel at most 128 levels from the
// other frame's pixel in its place, and at most 64 from the closest one within a pixel of it.
// The renderers sample, blend and round their own ways at the edges of turned, stretched and
// projected pictures (the first measure was 0.12, 93 and 46 when written).
TEST_F(SceneDisplayTest, GalleryLooksAlikeInBothRenderers)
{
	const int STEPS = 60;
	Frame aSoftware = SceneFrame("Gallery", GiveGalleryLooks, STEPS, "gallery");
	std::string aReason;
	if (!RestartInOpenGL(aReason))
		GTEST_SKIP() << aReason;
	Frame anOpenGL = SceneFrame("Gallery", GiveGalleryLooks, STEPS, "gallery");
	ASSERT_FALSE(aSoftware.IsEmpty());
	ASSERT_FALSE(anOpenGL.IsEmpty());
	const FrameDifference aDifference = Compare(anOpenGL, aSoftware);
	EXPECT_LE(aDifference.mMean, 0.5);
	EXPECT_LE(aDifference.mWorst, 128) << "at " << aDifference.mWorstX << "," << aDifference.mWorstY;
	int x = 0;
	int y = 0;
	EXPECT_LE(WorstNearby(anOpenGL, aSoftware, 1, &x, &y), 64) << "at " << x << "," << y;
	EXPECT_LE(WorstNearby(aSoftware, anOpenGL, 1, &x, &y), 64) << "at " << x << "," << y;
	// Not two empty scenes: the plain, turned, stretched and lifted objects show in both.
	const DataGen::SceneSpec aGallery = DataGen::GallerySceneSpec();
	for (const Frame* aFrame : {&aSoftware, &anOpenGL})
		for (GalleryObject anObject : {DataGen::GALLERY_PLAIN, DataGen::GALLERY_TURNED, DataGen::GALLERY_STRETCHED,
									   DataGen::GALLERY_LIFTED})
		{
			const DataGen::SceneObject_t& aPlace = aGallery.mObjects[anObject];
			// Objects stand 200 pixels apart and 180 from the right edge.
			EXPECT_TRUE(ShowsSomething(*aFrame, aPlace.mX, aPlace.mY, std::min(aPlace.mX + 100, 1000))) << anObject;
		}
}

// A few seconds into the effects scene, in both renderers: the fixed flame burns at the left edge,
// the water shows in its place, and the steam stays inside its frame.
TEST_F(SceneDisplayTest, EffectsSceneAfterAFewSeconds)
{
	const int STEPS = 300;
	std::vector<Frame> aFrames = {SceneFrame("Effects", StartEffects, STEPS, "effects")};
	std::string aReason;
	if (RestartInOpenGL(aReason))
		aFrames.push_back(SceneFrame("Effects", StartEffects, STEPS, "effects"));
	for (const Frame& aFrame : aFrames)
	{
		ASSERT_FALSE(aFrame.IsEmpty());
		EXPECT_GT((MeanColor(aFrame, 2, 420, 20, 50) >> 16) & 0xFF, 150u) << "the flame's red";
		EXPECT_TRUE(ShowsSomething(aFrame, 460, 530, 1000)) << "the water";
		EXPECT_FALSE(ShowsSomething(aFrame, 760, 640, 1000)) << "steam outside its frame";
	}
	if (aFrames.size() < 2)
		GTEST_SKIP() << aReason;
}

// The story's scenes a few seconds after the player comes in, with the effects of the naming rules
// where a player expects them: the river under the bridge with its lilies, the sewer's channel with
// flies over it and steam from its pipe, butterflies over the garden, smoke and steam at the
// station's engine.
TEST_F(SceneDisplayTest, StoryScenesShowTheirEffects)
{
	const int STEPS = 300;
	auto Enter = [](ScnFile& theScene) { theScene.EnterScene(); };
	auto IsWater = [](uint32_t theColor) {
		return static_cast<int>(theColor & 0xFF) > static_cast<int>((theColor >> 16) & 0xFF) + 20;
	};
	auto Insects = [](const ScnFile& theScene, bool theFlies) {
		return std::count_if(theScene.mFly.begin(), theScene.mFly.end(),
							 [&](const Fly_s& anInsect) { return anInsect.bFly == theFlies; });
	};
	auto Particles = [](const std::unique_ptr<CParticleSystem>& theEmitter) {
		return theEmitter ? theEmitter->mParticles.size() : 0u;
	};

	Frame aBridge = SceneFrame("Bridge", Enter, STEPS, "bridge");
	EXPECT_TRUE(IsWater(MeanColor(aBridge, 20, 700, 800, 60))) << "the river";
	EXPECT_TRUE(ShowsSomething(aBridge, 180, 640, 780)) << "a lily on the river";

	size_t aSteam = 0;
	Frame aSewer = SceneFrame("Sewer", Enter, STEPS, "sewer", [&](ScnFile& theSewer) {
		EXPECT_EQ(Insects(theSewer, true), 16) << "the flies";
		aSteam = Particles(theSewer.mPS_steam);
	});
	EXPECT_TRUE(IsWater(MeanColor(aSewer, 20, 700, 800, 60))) << "the channel";
	EXPECT_GT(aSteam, 0u) << "a puff of steam from the pipe";

	SceneFrame("Garden", Enter, STEPS, "garden",
			   [&](ScnFile& theGarden) { EXPECT_EQ(Insects(theGarden, false), 2) << "the butterflies"; });

	SceneFrame("Train_Station", Enter, STEPS, "train-station", [&](ScnFile& theStation) {
		EXPECT_GT(Particles(theStation.mPS_smoke), 0u) << "smoke from the engine's funnel";
		EXPECT_GT(Particles(theStation.mPS_steam), 0u) << "steam from the engine";
	});
	SceneFrame("Museum", Enter, STEPS, "museum");
}
