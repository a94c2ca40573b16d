/*
 * Draws a hyperlink and moves the mouse over it, checking the centred label, its underline, the
 * colour change and the button reports. The fixture sets up a link of 100x30 with a two pixel
 * underline, and the tests read the draw calls, the font's log and the listener's log.
 */
#include "StockWidgetFixtures.h"

#include "widgets/HyperlinkWidget.h"

namespace Fenwix
{
namespace
{

using Test::AppWidgetTest;
using Test::DrawCalls;
using Test::Fill;
using Test::FixedFont;
using Test::RecordingListener;

class HyperlinkTest : public AppWidgetTest
{
protected:
	FixedFont mFont;
	RecordingListener mListener;
	HyperlinkWidget* mLink = nullptr;

	void SetUp() override
	{
		AppWidgetTest::SetUp();
		mLink = new HyperlinkWidget(8, &mListener);
		mOwned.emplace_back(mLink);
		mLink->SetFont(&mFont);
		mLink->mLabel = "link";
		mLink->mColor = Color(0, 0, 200);
		mLink->mOverColor = Color(200, 0, 0);
		mLink->mUnderlineSize = 2;
		mLink->Resize(100, 100, 100, 30);
		mManager->AddWidget(mLink);
	}
};

TEST_F(HyperlinkTest, ACentredUnderlinedLabelInTheColourOfTheMouseState)
{
	mFont.mLog->clear();
	// The label is 40 wide, so it starts at (100 - 40) / 2 = 30. The underline is drawn as one
	// fill per pixel of its size, here at y 23 and 24, below the baseline at 20.
	EXPECT_EQ(DrawCalls(*mLink), (std::vector<std::string>{Fill(30, 23, 40, 1, 0, 0, 200), Fill(30, 24, 40, 1, 0, 0, 200)}));
	EXPECT_EQ(*mFont.mLog, (std::vector<std::string>{"'link' 30,20 0,0,200"}));
	mDriver->MouseMove(Now(), 150, 110);
	Run();
	EXPECT_TRUE(mLink->mIsOver);
	EXPECT_EQ(mApp->mCursorNum, 1);
	EXPECT_EQ(DrawCalls(*mLink)[0], Fill(30, 23, 40, 1, 200, 0, 0));
}

TEST_F(HyperlinkTest, AClickReportsLikeAnyButtonAndTheColourChangeIsRedrawn)
{
	mDriver->Click(Now(), 150, 110);
	Run();
	// Drawing clears the dirty mark left by the click. Without that the later check could not show
	// that leaving the link is what asks for a redraw.
	mManager->DrawScreen();
	ASSERT_FALSE(mLink->mDirty);
	mManager->MouseMove(500, 500);
	EXPECT_TRUE(mLink->mDirty);
	EXPECT_EQ(mListener.mCalls, (std::vector<std::string>{"enter 8", "press 8 c1", "depress 8", "leave 8"}));
}

TEST(HyperlinkDrawTest, ALinkWithoutAFontDrawsNothing)
{
	HyperlinkWidget aLink(1, nullptr);
	aLink.mLabel = "x";
	aLink.Resize(0, 0, 50, 20);
	EXPECT_TRUE(DrawCalls(aLink).empty());
}

} // namespace
} // namespace Fenwix
