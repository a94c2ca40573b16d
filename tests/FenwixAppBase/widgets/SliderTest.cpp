/*
 * Checks how a slider turns mouse positions into values from 0 to 1, when it reports them, and how
 * it draws its track and thumb. The input tests send mouse events to a slider 200 wide with a
 * thumb 20 wide, and a listener collects the reports. The drawing tests need no manager: they
 * compare the recorded image copies, in order, with positions worked out by hand.
 */
#include "StockWidgetFixtures.h"

#include "widgets/Slider.h"

namespace Fenwix
{
namespace
{

using Test::AppWidgetTest;
using Test::DrawCalls;

class RecordingSliderListener : public SliderListener
{
public:
	std::vector<double> mValues;

	void SliderVal(int theId, double theVal) override { mValues.push_back(theVal); }
};

class SliderTest : public AppWidgetTest
{
protected:
	RecordingImage mThumb{20, 10};
	RecordingSliderListener mListener;
	Slider* mSlider = nullptr;

	void SetUp() override
	{
		AppWidgetTest::SetUp();
		// The path is the name under which the image appears in the recorded calls.
		mThumb.mFilePath = "thumb";
		mSlider = new Slider(nullptr, &mThumb, 3, &mListener);
		mOwned.emplace_back(mSlider);
		mSlider->Resize(100, 100, 200, 20);
		mManager->AddWidget(mSlider);
	}
};

TEST_F(SliderTest, APressOffTheThumbJumpsThereAndIsReportedOnRelease)
{
	mSlider->SetValue(0.5);
	// The thumb travels 200 - 20 = 180 pixels, so 0.5 puts it at 90, and (20 - 10) / 2 = 5 centres
	// it across.
	EXPECT_EQ(DrawCalls(*mSlider), (std::vector<std::string>{"Blt thumb 90 5 (0,0,20,10) rgba(255,255,255,255) 0"}));
	// This is 50 pixels into the slider, left of the thumb at 90. A jump is measured over the full
	// width, 50 / 200 = 0.25, not over the travel of 180.
	mDriver->MouseMove(Now(), 150, 110);
	mDriver->MouseDown(Now(), 150, 110);
	Run();
	EXPECT_EQ(mSlider->mVal, 0.25);
	EXPECT_TRUE(mListener.mValues.empty());
	EXPECT_FALSE(mSlider->mDragging);
	mDriver->MouseUp(Now(), 150, 110);
	Run();
	EXPECT_EQ(mListener.mValues, (std::vector<double>{0.25}));
}

TEST_F(SliderTest, DraggingPastTheEndsReportsEachChangeOnce)
{
	mSlider->SetValue(0.5);
	mDriver->MouseMove(Now(), 195, 110);
	Run();
	EXPECT_EQ(mApp->mCursorNum, 2);
	mDriver->MouseDown(Now(), 195, 110);
	mDriver->MouseMove(Now(), 0, 110);
	mDriver->MouseMove(Now(), 1, 110);
	mDriver->MouseMove(Now(), 1000, 110);
	mDriver->MouseMove(Now(), 1010, 110);
	Run();
	EXPECT_TRUE(mSlider->mDragging);
	mDriver->MouseUp(Now(), 1010, 110);
	Run();
	// The moves to 0 and 1000 report the clamped ends 0 and 1; those to 1 and 1010 change nothing
	// and stay silent. The last 1 comes from the release, which reports even an unchanged value.
	EXPECT_EQ(mListener.mValues, (std::vector<double>{0, 1, 1}));
	EXPECT_EQ(mApp->mCursorNum, 0);
}

TEST_F(SliderTest, AThumbAsWideAsTheSliderCannotBeDragged)
{
	// Thumb and slider are both 20 wide, so the travel is 0 and the drag has no scale to work
	// with. The single report of 0 belongs to the release.
	mSlider->Resize(100, 100, 20, 20);
	mDriver->MouseMove(Now(), 105, 110);
	mDriver->MouseDown(Now(), 105, 110);
	mDriver->MouseMove(Now(), 150, 110);
	mDriver->MouseUp(Now(), 150, 110);
	Run();
	EXPECT_EQ(mListener.mValues, (std::vector<double>{0}));
}

TEST(SliderDrawTest, TheMiddleCellRepeatsInsideTheCaps)
{
	RecordingImage aTrack(30, 8);
	aTrack.mFilePath = "track";
	Slider aSlider(&aTrack, nullptr, 1, nullptr);
	aSlider.Resize(0, 0, 65, 20);
	std::vector<std::string> aCalls = DrawCalls(aSlider);
	std::vector<std::string> anExpected{"Blt track 0 6 (0,0,10,8) rgba(255,255,255,255) 0"};
	// Each cell is a third of the image, 10 wide. Between the caps at 0 and 55 lie 45 pixels: four
	// whole middle cells and a last one cut to 5.
	for (int x = 10; x < 50; x += 10)
		anExpected.push_back("Blt track " + std::to_string(x) + " 6 (10,0,10,8) rgba(255,255,255,255) 0");
	anExpected.push_back("Blt track 50 6 (10,0,5,8) rgba(255,255,255,255) 0");
	anExpected.push_back("Blt track 55 6 (20,0,10,8) rgba(255,255,255,255) 0");
	EXPECT_EQ(aCalls, anExpected);
}

TEST(SliderDrawTest, AVerticalSliderStacksItsCellsAndCentresItsThumbAcross)
{
	RecordingImage aTrack(8, 30);
	aTrack.mFilePath = "track";
	RecordingImage aThumb(12, 6);
	aThumb.mFilePath = "thumb";
	Slider aSlider(&aTrack, &aThumb, 1, nullptr);
	aSlider.mHorizontal = false;
	aSlider.Resize(0, 0, 20, 40);
	// The thumb lands at 0.5 * (40 - 6) = 17 down and (20 - 12) / 2 = 4 across.
	aSlider.SetValue(0.5);
	EXPECT_EQ(DrawCalls(aSlider), (std::vector<std::string>{"Blt track 0 0 (0,0,8,10) rgba(255,255,255,255) 0",
															 "Blt track 0 10 (0,10,8,10) rgba(255,255,255,255) 0",
															 "Blt track 0 20 (0,10,8,10) rgba(255,255,255,255) 0",
															 "Blt track 0 30 (0,20,8,10) rgba(255,255,255,255) 0",
															 "Blt thumb 4 17 (0,0,12,6) rgba(255,255,255,255) 0"}));
}

TEST(SliderDrawTest, ATrackNarrowerThanThreeCellsOrNoThumbDrawsNothing)
{
	// A third of 2 is 0 in whole pixels, so there is no cell with which to fill the track.
	RecordingImage aTrack(2, 8);
	Slider aSlider(&aTrack, nullptr, 1, nullptr);
	aSlider.Resize(0, 0, 65, 20);
	EXPECT_TRUE(DrawCalls(aSlider).empty());
	aSlider.SetValue(-3);
	EXPECT_EQ(aSlider.mVal, 0);
	aSlider.SetValue(7);
	EXPECT_EQ(aSlider.mVal, 1);
	aSlider.MouseDown(10, 10, 1);
	EXPECT_NEAR(aSlider.mVal, 10.0 / 65, 1e-9);
}

} // namespace
} // namespace Fenwix
