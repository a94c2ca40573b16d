/*
 * Draws checkboxes off screen and sends presses to one inside a running app, comparing recorded
 * draw calls and listener reports with fixed texts. The drawing tests build their boxes on the
 * stack with no manager. The input test adds a box through its fixture, queues clicks with mDriver
 * and lets Run deliver them before the results are read.
 */
#include "StockWidgetFixtures.h"

#include "widgets/Checkbox.h"

namespace Fenwix
{
namespace
{

using Test::AppWidgetTest;
using Test::DrawCalls;
using Test::Fill;

class RecordingCheckboxListener : public CheckboxListener
{
public:
	std::vector<std::string> mCalls;

	void CheckboxChecked(int theId, bool checked) override
	{
		mCalls.push_back(std::to_string(theId) + (checked ? " on" : " off"));
	}
};

TEST(CheckboxDrawTest, WithoutImagesABoxWithACrossWhenChecked)
{
	Checkbox aBox(nullptr, nullptr, 1, nullptr);
	aBox.Resize(0, 0, 20, 20);
	std::vector<std::string> aPlain{Fill(0, 0, 20, 20, 255, 255, 255), Fill(1, 1, 18, 18, 80, 80, 80)};
	EXPECT_EQ(DrawCalls(aBox), aPlain);
	aBox.SetChecked(true, false);
	std::vector<std::string> aCalls = DrawCalls(aBox);
	ASSERT_EQ(aCalls.size(), 4u);
	EXPECT_EQ(std::vector<std::string>(aCalls.begin(), aCalls.begin() + 2), aPlain);
	EXPECT_EQ(aCalls[2], "DrawLine 1 1 18 18 rgba(255,255,0,255) 0");
	// For the 20 pixel box this stroke starts at x 19, the width less 1, while the first one ends
	// at x 18, so the two are not exact mirror images.
	EXPECT_EQ(aCalls[3], "DrawLine 19 1 1 18 rgba(255,255,0,255) 0");
}

TEST(CheckboxDrawTest, ImagesOrPartsOfTheUncheckedImage)
{
	RecordingImage anUnchecked(40, 20);
	anUnchecked.mFilePath = "unchecked";
	RecordingImage aChecked(20, 20);
	aChecked.mFilePath = "checked";
	Checkbox aBoth(&anUnchecked, &aChecked, 1, nullptr);
	aBoth.SetChecked(true, false);
	ASSERT_EQ(DrawCalls(aBoth).size(), 1u);
	EXPECT_EQ(DrawCalls(aBoth)[0].compare(0, 11, "Blt checked"), 0);
	Checkbox anOnlyChecked(nullptr, &aChecked, 2, nullptr);
	EXPECT_TRUE(DrawCalls(anOnlyChecked).empty());
	Checkbox aParts(&anUnchecked, nullptr, 3, nullptr);
	EXPECT_TRUE(DrawCalls(aParts).empty());
	// With one image and both rectangles still empty nothing was drawn; the rectangles now cut the
	// 40x20 image into a left half for unchecked and a right half for checked.
	aParts.mCheckedRect = TRect<int>(20, 0, 20, 20);
	aParts.mUncheckedRect = TRect<int>(0, 0, 20, 20);
	aParts.SetChecked(true, false);
	ASSERT_EQ(DrawCalls(aParts).size(), 1u);
	EXPECT_NE(DrawCalls(aParts)[0].find("unchecked 0 0 (20,0,20,20)"), std::string::npos);
}

class CheckboxInputTest : public AppWidgetTest
{
protected:
	RecordingCheckboxListener mListener;
	Checkbox* mBox = nullptr;

	void SetUp() override
	{
		AppWidgetTest::SetUp();
		mBox = new Checkbox(nullptr, nullptr, 4, &mListener);
		mOwned.emplace_back(mBox);
		mBox->Resize(100, 100, 20, 20);
		mManager->AddWidget(mBox);
	}
};

TEST_F(CheckboxInputTest, EveryPressFlipsAndReportsWhileSetCheckedMayBeSilent)
{
	mBox->SetChecked(true, false);
	EXPECT_TRUE(mListener.mCalls.empty());
	mBox->SetChecked(true, true);
	mDriver->Click(Now(), 105, 105);
	Run();
	// These two calls bypass the event queue, so they take effect at once, after the click that
	// the Run above has already delivered.
	mManager->MouseDown(105, 105, 2);
	mManager->MouseUp(105, 105, 2);
	mDriver->Click(Now(), 105, 105, SDL_BUTTON_RIGHT);
	Run();
	// The silent SetChecked leaves no entry. The reporting one gives "4 on", then the left click,
	// the double press and the right click flip in turn to off, on and off.
	EXPECT_EQ(mListener.mCalls, (std::vector<std::string>{"4 on", "4 off", "4 on", "4 off"}));
	EXPECT_FALSE(mBox->IsChecked());
	EXPECT_EQ(mApp->mCursorNum, 1);
	// A press must still flip the state when there is nobody to tell; the box was off, so it ends
	// on.
	mBox->mListener = nullptr;
	mDriver->Click(Now(), 105, 105);
	Run();
	EXPECT_TRUE(mBox->IsChecked());
}

} // namespace
} // namespace Fenwix
