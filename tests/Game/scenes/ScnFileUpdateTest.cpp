/*
 * Steps scenes through time and checks what Update does to their objects: clocks, "ANIM" cycles,
 * frame animation, fades, slides, glides, pops, pick-ups and hints. A step of 1.0 is a hundredth
 * of a second, so the expected step counts are times multiplied by 100. Finished transitions reach
 * the listener in mOnPickup while Update is still walking the objects from last to first, so a
 * listener may reload, reorder or update the scene in the middle of a step. The last test runs
 * inside the real application, where a listener opens a message box that keeps updating the scene
 * while it waits.
 */
#include "SceneFixture.h"

#include "shell/BigMessage.h"
#include "gamesupport/GameFixture.h"
#include "widgets/Widget.h"
#include "widgets/WidgetManager.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Fenwix;
using SceneBytes::Dat;
using SceneBytes::Scr;
using SceneTest::PickupRecorder;
using SceneTest::SceneFixture;

namespace
{

// Three sectors of 32 by 32. "Wheel" turns through all three; every other type shows sector 0.
std::string StageScr(const std::vector<std::string>& theNames)
{
	std::vector<SceneBytes::Type> aTypes = {{"Wheel", 0}};
	std::vector<int> aFrames = {0, 1, 2};
	for (const std::string& aName : theNames)
	{
		// The start index is the table's size before the type's own frame is added. For "Cup"
		// alone the starts are "Wheel" 0, "Cup" 3 and "Rug" 4, and as the table then has 4
		// entries, "Rug" has no frame.
		aTypes.push_back({aName, static_cast<int>(aFrames.size())});
		aFrames.push_back(0);
	}
	aTypes.push_back({"Rug", static_cast<int>(aFrames.size())});
	return Scr({{0, 0, 32, 32}, {32, 0, 64, 32}, {64, 0, 96, 32}}, aFrames, aTypes);
}

// One object per name at (100, 100), of types 1, 2, ...
std::string StageDat(size_t theCount)
{
	std::vector<SceneBytes::Record> aRecords;
	for (size_t i = 0; i < theCount; i++)
		aRecords.push_back({100, 100, static_cast<int>(i + 1)});
	return Dat(aRecords);
}

class UpdateTest : public SceneFixture
{
protected:
	std::unique_ptr<ScnFile> LoadStage(const std::vector<std::string>& theNames)
	{
		WriteScene("stage", StageScr(theNames), StageDat(theNames.size()));
		auto aScene = Load("stage");
		aScene->mOnPickup = &mListener;
		return aScene;
	}

	// Steps until the listener has heard theReports reports, at most theMaxSteps; the steps run.
	int StepsUntilReports(ScnFile& theScene, size_t theReports, int theMaxSteps = 1000)
	{
		int aSteps = 0;
		while (mListener.mReports.size() < theReports && aSteps < theMaxSteps)
		{
			theScene.Update(1.0f);
			aSteps++;
		}
		return aSteps;
	}

	PickupRecorder mListener;
};

} // namespace

TEST_F(UpdateTest, ClockAndRainAdvanceWithTheStep)
{
	auto aScene = LoadStage({"Cup"});
	aScene->fRainSpeed = 2;
	// 50 units are half a second. At speed 2 the rain moves 400, which is 4 for each unit of step
	// and of speed.
	aScene->Update(50.0f);
	EXPECT_FLOAT_EQ(0.5f, aScene->fTime);
	EXPECT_FLOAT_EQ(400, aScene->fRainOffset);
}

TEST_F(UpdateTest, AnimPicturesCrossFadeInALoop)
{
	auto aScene = LoadStage({"ANIM_1", "ANIM_2", "ANIM_3"});
	Steps(*aScene, 10);
	// A cross-fade takes a third of a second, so 10 steps are 0.3 of it: the first picture has
	// lost 0.3 of 255 and the second has gained it. The two opacities add up to 255.
	EXPECT_EQ(179, aScene->objects[0]->mAlpha);
	EXPECT_EQ(76, aScene->objects[1]->mAlpha);
	EXPECT_FALSE(aScene->objects[1]->bOffscreen);
	EXPECT_TRUE(aScene->objects[2]->bOffscreen);
	// Past the last picture the first one comes back.
	Steps(*aScene, 80);
	EXPECT_TRUE(aScene->objects[1]->bOffscreen);
	EXPECT_FALSE(aScene->objects[2]->bOffscreen);
	EXPECT_FALSE(aScene->objects[0]->bOffscreen);
	EXPECT_TRUE(aScene->bAnimate);
}

TEST_F(UpdateTest, SingleAnimPictureFadesOutOverAndOver)
{
	auto aScene = LoadStage({"ANIM_only"});
	Steps(*aScene, 10);
	EXPECT_EQ(179, aScene->objects[0]->mAlpha);
	// Step 33 is 0.99 of the fade, almost transparent; step 35 is 1.05, so the next round has
	// begun near full opacity.
	Steps(*aScene, 23);
	EXPECT_LT(aScene->objects[0]->mAlpha, 10);
	Steps(*aScene, 2);
	EXPECT_GT(aScene->objects[0]->mAlpha, 240);
}

TEST_F(UpdateTest, OneWayAnimBuildsUpOnceAfterItsDelay)
{
	auto aScene = LoadStage({"ANIM_1", "ANIM_2", "ANIM_3"});
	aScene->bOneWayAnim = true;
	aScene->fAnimateDelay = 0.5f;
	Steps(*aScene, 50);
	// The animation clock stands still until the delay of 50 steps is over, so the cycle's steps
	// are counted from here.
	EXPECT_EQ(0, aScene->fTimeAnimate);
	EXPECT_TRUE(aScene->objects[1]->bOffscreen);
	Steps(*aScene, 34);
	// At cycle step 34 the first fade is over and the third picture has just started. Unlike in
	// the loop, pictures already shown stay opaque under the new one.
	EXPECT_EQ(255, aScene->objects[0]->mAlpha);
	EXPECT_EQ(255, aScene->objects[1]->mAlpha);
	EXPECT_FALSE(aScene->objects[2]->bOffscreen);
	EXPECT_LT(aScene->objects[2]->mAlpha, 20);
	Steps(*aScene, 32);
	EXPECT_TRUE(aScene->bAnimate);
	// Three pictures need two fades of a third of a second, 66.7 steps, so step 34 + 32 + 1 = 67
	// is the first one past the end.
	Steps(*aScene, 1);
	EXPECT_FALSE(aScene->bAnimate) << "done at step 67 of the cycle";
	for (int i = 0; i < 3; i++)
		EXPECT_EQ(255, aScene->objects[static_cast<size_t>(i)]->mAlpha);
	Steps(*aScene, 100);
	EXPECT_EQ(255, aScene->objects[2]->mAlpha);
}

TEST_F(UpdateTest, FrameAnimationTurnsAtTenFramesASecondUnlessTheTypeHasNone)
{
	// Flag 0x1 makes both objects run through the frames of their type. Frame n of "Wheel" is
	// sector n, so frameID tells the frame directly.
	WriteScene("stage", StageScr({"Rim"}), Dat({{100, 100, 0, 0x1}, {100, 100, 1, 0x1}}));
	auto aScene = Load("stage");
	ScnObject& aWheel = *aScene->objects[0];
	aScene->Update(10.0f);
	EXPECT_EQ(1, aWheel.frameID);
	aScene->Update(10.0f);
	EXPECT_EQ(2, aWheel.frameID);
	// The third tenth of a second wraps from the last frame to the first.
	aScene->Update(10.0f);
	EXPECT_EQ(0, aWheel.frameID);
	// An owner gives the second object a type without frames: it keeps its picture.
	aScene->objects[1]->type = 2;
	aScene->Update(10.0f);
	EXPECT_EQ(0, aScene->objects[1]->frameID);
}

TEST_F(UpdateTest, TransitionsReportAsTheirOrderSays)
{
	auto aScene = LoadStage({"FadeOut", "FadeIn", "Slide", "Vanish"});
	aScene->objects[0]->flags |= ScnObject::FLAG_FADE_OUT;
	aScene->objects[1]->flags |= ScnObject::FLAG_FADE_IN;
	aScene->objects[1]->mAlpha = 0;
	// A fade-in starts from an object that is transparent and off screen; the transition itself
	// has to bring it back.
	aScene->objects[1]->bOffscreen = true;
	aScene->objects[2]->flags |= ScnObject::FLAG_SLIDE_DOWN;
	aScene->objects[2]->fSlideRange = 0.5f;
	aScene->objects[3]->AutoDisappear();
	aScene->objects[3]->mAlpha = 100;

	// The slide of 16 pixels at 128 a second ends first, reported with its flag still set.
	EXPECT_NEAR(13, StepsUntilReports(*aScene, 1), 1);
	EXPECT_EQ(2, mListener.mReports[0].mIndex);
	EXPECT_NE(0u, mListener.mReports[0].mFlags & ScnObject::FLAG_SLIDE_DOWN);
	EXPECT_EQ(0u, aScene->objects[2]->flags & ScnObject::FLAG_SLIDE_DOWN);
	// A step moves 1.28 pixels, so 12 steps are too short and the 13th ends at 16.64: the slide
	// may overshoot its range by less than a step.
	EXPECT_GE(aScene->objects[2]->y - 100, 16);

	// Both fades take a second. The fade-in is reported before its flag is cleared, the fade-out
	// after.
	EXPECT_NEAR(87, StepsUntilReports(*aScene, 3), 2);
	ASSERT_EQ(3u, mListener.mReports.size());
	for (size_t i = 1; i < 3; i++)
	{
		const PickupRecorder::Report& aReport = mListener.mReports[i];
		ASSERT_TRUE(aReport.mIndex == 0 || aReport.mIndex == 1);
		EXPECT_EQ(aReport.mIndex == 1 ? static_cast<uint32_t>(ScnObject::FLAG_FADE_IN) : 0u,
				  aReport.mFlags & (ScnObject::FLAG_FADE_IN | ScnObject::FLAG_FADE_OUT));
	}
	// One report for each fade; which of the two comes first is left open.
	EXPECT_NE(mListener.mReports[1].mIndex, mListener.mReports[2].mIndex);
	EXPECT_EQ(255, aScene->objects[1]->mAlpha);
	EXPECT_FALSE(aScene->objects[1]->bOffscreen);
	EXPECT_TRUE(aScene->objects[0]->bOffscreen);
	EXPECT_EQ(0, aScene->objects[0]->mAlpha);
	EXPECT_TRUE(aScene->objects[3]->bOffscreen) << "the auto-disappearing object has faded, unreported";
	EXPECT_EQ(ScnObject::FLAG_DISAPPEAR, aScene->objects[3]->flags);

	// FLAG_DISAPPEAR outlives the fade, unlike the other transition flags, so raising the opacity
	// is enough to start it again.
	aScene->objects[3]->mAlpha = 30;
	Steps(*aScene, 100);
	EXPECT_EQ(0, aScene->objects[3]->mAlpha) << "raised again, it fades again";
	EXPECT_EQ(3u, mListener.mReports.size());
}

TEST_F(UpdateTest, TransitionsWithNothingLeftToDoEndInTheNextStep)
{
	auto aScene = LoadStage({"NoRange", "NoSector", "Opaque"});
	aScene->objects[0]->flags |= ScnObject::FLAG_SLIDE_DOWN;
	aScene->objects[0]->fSlideRange = 0;
	aScene->objects[1]->flags |= ScnObject::FLAG_SLIDE_DOWN;
	// The stage has only three sectors, so 9 has no height and any range of it is 0 pixels.
	aScene->objects[1]->frameID = 9;
	// The opacity is already 255, so the fade-in has only bOffscreen left to change.
	aScene->objects[2]->flags |= ScnObject::FLAG_FADE_IN;
	aScene->objects[2]->bOffscreen = true;
	aScene->Update(1.0f);
	// All three end in the same step and are reported from the last object to the first.
	EXPECT_EQ(std::vector<int>({2, 1, 0}), mListener.Indexes());
	for (const PickupRecorder::Report& aReport : mListener.mReports)
		EXPECT_NE(0u, aReport.mFlags & (ScnObject::FLAG_SLIDE_DOWN | ScnObject::FLAG_FADE_IN));
	for (const auto& anObject : aScene->objects)
	{
		EXPECT_EQ(0u, anObject->flags);
		EXPECT_EQ(100, anObject->y) << "nothing moved";
	}
	EXPECT_FALSE(aScene->objects[2]->bOffscreen);
}

TEST_F(UpdateTest, GlideHomeComesWithinAPixelIn44StepsThenSnaps)
{
	auto aScene = LoadStage({"Piece"});
	ScnObject& aPiece = *aScene->objects[0];
	aPiece.x = 200;
	aPiece.flags |= ScnObject::FLAG_GLIDE_HOME;
	// The distance shrinks by a tenth in each step: 100 * 0.9^43 is 1.08 and 100 * 0.9^44 is 0.97.
	// Shrinking alone would never arrive, so the step after that puts the object exactly home and
	// clears the flag.
	Steps(*aScene, 43);
	EXPECT_GT(aPiece.x - 100, 1);
	Steps(*aScene, 1);
	EXPECT_LT(aPiece.x - 100, 1);
	EXPECT_NE(0u, aPiece.flags & ScnObject::FLAG_GLIDE_HOME);
	Steps(*aScene, 1);
	EXPECT_EQ(100, aPiece.x);
	EXPECT_EQ(0u, aPiece.flags);
	EXPECT_TRUE(mListener.mReports.empty());
}

TEST_F(UpdateTest, PopShrinksBackTo100)
{
	auto aScene = LoadStage({"Bubble"});
	ScnObject& aBubble = *aScene->objects[0];
	aBubble.bAnimated = true;
	aBubble.scale = 150;
	// The scale drops by 15 a step: 150, 135, 120, 105. The fourth step would reach 90 and is
	// stopped at 100, which also ends the pop.
	Steps(*aScene, 3);
	EXPECT_FLOAT_EQ(105, aBubble.scale);
	Steps(*aScene, 1);
	EXPECT_EQ(100, aBubble.scale);
	EXPECT_FALSE(aBubble.bAnimated);
}

TEST_F(UpdateTest, PickUpPulsesFadesAndReportsOnce)
{
	auto aScene = LoadStage({"Key", "Ring"});
	ScnObject& aKey = *aScene->objects[0];
	ScnObject& aRing = *aScene->objects[1];
	aRing.bZoomOnPickup = false;
	aScene->PickupObject(0, 0, 0);
	aScene->PickupObject(1, 0, 0);

	// The ring does not zoom: it starts to fade at once and ends half a second later.
	EXPECT_EQ(51, StepsUntilReports(*aScene, 1));
	EXPECT_EQ(1, mListener.mReports[0].mIndex);
	EXPECT_EQ(100, aRing.scale);
	EXPECT_TRUE(aRing.bOffscreen);

	float aLargest = aKey.scale;
	// The wait for the ring took the first 51 steps, so this loop carries on to step 90. The
	// largest scale is collected on the way because the peak's exact step does not matter.
	for (int aStep = 52; aStep <= 90; aStep++)
	{
		aScene->Update(1.0f);
		aLargest = std::fmax(aLargest, aKey.scale);
	}
	EXPECT_GT(aLargest, 170) << "the key swells";
	EXPECT_NEAR(100, aKey.scale, 5) << "and is back after about 0.9 s";
	// Step 125 is halfway through the key's fade from 1 s to 1.5 s, so about half of 255 is left.
	Steps(*aScene, 35);
	EXPECT_NEAR(127, aKey.mAlpha, 3) << "fading since 1 s";
	// 1.5 s summed in single precision steps take 151 steps.
	EXPECT_EQ(26, StepsUntilReports(*aScene, 2));
	EXPECT_EQ(0, mListener.mReports[1].mIndex);
	EXPECT_TRUE(aKey.bOffscreen);
	Steps(*aScene, 50);
	EXPECT_EQ(2u, mListener.mReports.size());
}

TEST_F(UpdateTest, HintClockRunsForTheObjectItsBoxAndItsDragTarget)
{
	auto aScene = LoadStage({"Key", "Key_Box", "Lock"});
	ScnObject& aKey = *aScene->objects[0];
	// The scene itself paired the two objects by their names, "Key" and "Key_Box"; the drag target
	// is set by hand.
	ASSERT_EQ(aScene->objects[1].get(), aKey.mBox);
	aKey.mDragTarget = aScene->objects[2].get();
	aScene->Hint(0);
	aScene->Update(50.0f);
	EXPECT_FLOAT_EQ(0.5f, aKey.fHintTime);
	EXPECT_FLOAT_EQ(0.5f, aScene->objects[1]->fHintTime);
	EXPECT_FLOAT_EQ(0.5f, aScene->objects[2]->fHintTime);
}

// The listener reloads the scene while an object's fade-in is being reported: the fade-in's flag
// is then cleared on the old object, which must still be there.
TEST_F(UpdateTest, ListenerMayReloadAndUpdateAgainDuringAReport)
{
	auto aScene = LoadStage({"Slide", "Fade", "Cup"});
	// A second object file for the same stage, which the listener loads as number 1.
	WriteDat("stage", StageDat(3), 1);
	// Each old object is set up to finish in the very next step, so one still being processed
	// after the reload would show up as an extra report.
	aScene->objects[0]->flags |= ScnObject::FLAG_SLIDE_DOWN;
	aScene->objects[0]->fSlideRange = 0;
	aScene->objects[1]->flags |= ScnObject::FLAG_FADE_OUT;
	aScene->objects[1]->mAlpha = 1;
	aScene->objects[2]->flags |= ScnObject::FLAG_FADE_IN;
	aScene->objects[2]->mAlpha = 254;
	aScene->PickupObject(2, 0, 0);
	aScene->objects[2]->fPickedupTime = 1.5f;
	int aCalls = 0;
	mListener.mAction = [&aCalls](ScnFile* theScene, int theIndex) {
		// The nested Update below reports too and calls this listener again; without the guard it
		// would reload the scene once more.
		if (aCalls++ > 0)
			return;
		ASSERT_TRUE(theScene->FetchDatFile(1));
		theScene->objects[2]->flags |= ScnObject::FLAG_FADE_OUT;
		theScene->objects[2]->mAlpha = 1;
		theScene->Update(1.0f);
	};
	aScene->Update(1.0f);
	// The old third object's fade-in, then the new third's fade-out in the nested step; the other
	// old objects, with their slide, fade-out and pick-up, are gone with their list.
	EXPECT_EQ(std::vector<int>({2, 2}), mListener.Indexes());
	ASSERT_EQ(3u, aScene->objects.size());
	for (const auto& anObject : aScene->objects)
		EXPECT_EQ(0u, anObject->flags);
	// Long enough for a leftover pick-up or fade to report late, if one had survived the reload.
	Steps(*aScene, 200);
	EXPECT_EQ(2u, mListener.mReports.size());
}

TEST_F(UpdateTest, ListenerMayReorderDuringAReport)
{
	auto aScene = LoadStage({"A", "B", "C"});
	for (auto& anObject : aScene->objects)
	{
		anObject->flags |= ScnObject::FLAG_FADE_OUT;
		anObject->mAlpha = 1;
	}
	ScnObject* anA = aScene->objects[0].get();
	mListener.mAction = [anA](ScnFile* theScene, int theIndex) {
		// The move happens only at C's report: a fade-out's flag is cleared before its report, C
		// has index 2, and A has not faded yet. When A is itself reported at index 2, its opacity
		// is 0 and nothing moves again.
		if (theScene->objects[static_cast<size_t>(theIndex)]->flags == 0 && theIndex == 2 && anA->mAlpha > 0)
			theScene->MoveToTop(anA);
	};
	// The walk reports C at index 2, then the list becomes B, C, A. Index 1 is now C, with nothing
	// left to do, and index 0 is B, hence the reports 2 and 0.
	aScene->Update(1.0f);
	// C is reported, A moves on top of it and waits for the next step; B is reported below.
	EXPECT_EQ(std::vector<int>({2, 0}), mListener.Indexes());
	aScene->Update(1.0f);
	EXPECT_EQ(std::vector<int>({2, 0, 2}), mListener.Indexes());
	EXPECT_EQ(anA, aScene->objects[2].get());
	EXPECT_TRUE(anA->bOffscreen);
}

namespace
{

// Updates a scene on every step of the application, as the screen showing it does.
class SceneUpdater : public Widget
{
public:
	SceneUpdater(FenwixAppBase* theApp, ScnFile* theScene) : mApp(theApp), mScene(theScene)
	{
		theApp->mWidgetManager->AddWidget(this);
	}
	~SceneUpdater() override { mApp->mWidgetManager->RemoveWidget(this); }
	void Update() override { mScene->Update(1.0f); }

private:
	FenwixAppBase* mApp;
	ScnFile* mScene;
};

class MessageBoxFreezeTest : public Fenwix::Test::GameFixture
{
protected:
	void SetUp() override
	{
		GameFixture::SetUp();
		// The base may skip the test. mFolder then stays empty, which tells TearDown that there is
		// nothing to delete.
		if (IsSkipped())
			return;
		LoadMainGroup();
		mFolder = std::string(FENWIX_TEST_BINARY_DIR) + "/test-scenes/MessageBoxFreezeTest";
		std::filesystem::remove_all(mFolder);
		std::filesystem::create_directories(mFolder + "/Data/stage");
		// The scene files are written and opened by relative paths, which start from this folder.
		ASSERT_EQ(0, chdir(mFolder.c_str()));
		Write("Data/stage/stage.scr", StageScr({"Clue", "Lamp", "Hinted", "ANIM_1", "ANIM_2"}));
		// In order: the clue, the lamp, the hinted object, the turning wheel and the two "ANIM"
		// pictures. The test addresses them by these indexes.
		Write("Data/stage/stage.dat", Dat({{100, 100, 1}, {100, 100, 2}, {100, 100, 3}, {100, 100, 0, 0x1},
										   {100, 100, 4}, {100, 100, 5}}));
	}

	void TearDown() override
	{
		GameFixture::TearDown();
		if (!mFolder.empty())
			std::filesystem::remove_all(mFolder);
	}

	static void Write(const std::string& thePath, const std::string& theBytes)
	{
		FILE* aFile = fopen(thePath.c_str(), "wb");
		ASSERT_NE(nullptr, aFile);
		EXPECT_EQ(theBytes.size(), fwrite(theBytes.data(), 1, theBytes.size(), aFile));
		EXPECT_EQ(0, fclose(aFile));
	}

	std::string mFolder;
};

// What the scene shows at one moment while the box is open; comparing two of them tells what runs
// and what stands still.
struct Sample
{
	float mLampAlpha;
	float mHintTime;
	float mAnimAlpha;
	int mWheelFrame;
	float mTime;
};

} // namespace

// The clue's report opens the message box, whose modal wait keeps updating the scene: the effects,
// the "ANIM" cycle and the frame animation run on, transitions and hint clocks stand still.
TEST_F(MessageBoxFreezeTest, ReportThatOpensAMessageBoxFreezesTheTransitions)
{
	ScnFile aScene(mApp.get(), "stage", false, false, false);
	ASSERT_EQ(6u, aScene.objects.size());
	ScnObject& aLamp = *aScene.objects[1];
	aScene.Hint(2);
	aScene.PickupObject(0, 0, 0);
	std::vector<Sample> aSamples;
	auto TakeSample = [&] {
		aSamples.push_back({aLamp.mAlpha, aScene.objects[2]->fHintTime, aScene.objects[4]->mAlpha,
							aScene.objects[3]->frameID, aScene.fTime});
	};
	PickupRecorder aListener;
	bool wasAnswered = false;
	int aClosedStep = -1;
	aListener.mAction = [&](ScnFile*, int theIndex) {
		// Starts the lamp's fade inside the report, before the box opens, so that the updates made
		// during the wait have a transition to hold back.
		aLamp.flags |= ScnObject::FLAG_FADE_OUT;
		OnNextBox("Clue", [&] {
			const int aNow = Step();
			// The samples are 20 steps apart, in which the wheel turns by two of its three frames
			// and cannot show the same one twice. After 30 steps it would be back where it was.
			At(aNow + 10, TakeSample);
			At(aNow + 30, TakeSample);
			At(aNow + 31, [&] { PressKey(SDLK_RETURN); });
		});
		wasAnswered = BigMessage::showMessageDialog("Found it.", "Clue", false);
		// Reached only when the dialog has returned, so RunUntil cannot end while the box is still
		// open.
		aClosedStep = Step();
	};
	aScene.mOnPickup = &aListener;
	// Declared after the scene and therefore destroyed before it, so no update can reach a scene
	// that is gone.
	SceneUpdater anUpdater(mApp.get(), &aScene);
	RunUntil([&] { return aClosedStep >= 0; }, 400, "the clue's box to close");
	RunSteps(10);

	ASSERT_TRUE(wasAnswered);
	// The updates made during the wait did not report the clue again, and the lamp's fade of 100
	// steps is far from its end after 10.
	ASSERT_EQ(1u, aListener.mReports.size());
	ASSERT_EQ(2u, aSamples.size());
	EXPECT_EQ(255, aSamples[0].mLampAlpha);
	EXPECT_EQ(255, aSamples[1].mLampAlpha);
	EXPECT_EQ(aSamples[0].mHintTime, aSamples[1].mHintTime);
	EXPECT_NE(aSamples[0].mAnimAlpha, aSamples[1].mAnimAlpha);
	EXPECT_NE(aSamples[0].mWheelFrame, aSamples[1].mWheelFrame);
	EXPECT_NEAR(0.2f, aSamples[1].mTime - aSamples[0].mTime, 0.001f);
	EXPECT_LT(aLamp.mAlpha, 255) << "the fade runs once the box has closed";
	EXPECT_GT(aScene.objects[2]->fHintTime, aSamples[1].mHintTime);
}
