/*
 * Gives a cursor widget an image and checks its hotspot and size, then lays it over a probe widget
 * and checks that clicks and widget lookups pass through it to the probe.
 */
#include "StockWidgetFixtures.h"

#include "widgets/CursorWidget.h"

namespace Fenwix
{
namespace
{

using Test::AppWidgetTest;
using Test::DrawCalls;
using Test::ProbeWidget;

TEST(CursorWidgetTest, TheHotspotIsTheImagesCentreRoundedDown)
{
	CursorWidget aCursor;
	EXPECT_EQ(aCursor.GetHotspot().mX, 0);
	EXPECT_TRUE(DrawCalls(aCursor).empty());
	RecordingImage anImage(31, 17);
	aCursor.Move(40, 50);
	aCursor.SetImage(&anImage);
	// Integer halves of the 31x17 image: 31 / 2 = 15 and 17 / 2 = 8.
	EXPECT_EQ(aCursor.GetHotspot().mX, 15);
	EXPECT_EQ(aCursor.GetHotspot().mY, 8);
	EXPECT_EQ(aCursor.GetRect(), TRect<int>(40, 50, 31, 17));
	EXPECT_EQ(DrawCalls(aCursor).size(), 1u);
}

using CursorWidgetInputTest = AppWidgetTest;

TEST_F(CursorWidgetInputTest, TheMouseFindsWhatLiesBelowIt)
{
	ProbeWidget* aBelow = Add("below", 0, 0, 200, 200);
	CursorWidget* aCursor = new CursorWidget();
	mOwned.emplace_back(aCursor);
	RecordingImage anImage(31, 17);
	aCursor->SetImage(&anImage);
	aCursor->Move(10, 10);
	mManager->AddWidget(aCursor);
	mDriver->Click(Now(), 20, 20);
	Run();
	// The cursor was added last and covers 10,10 to 41,27, so the point 20,20 lies inside it, yet
	// the widget beneath is found.
	EXPECT_EQ(mManager->GetWidgetAt(20, 20, nullptr, nullptr), aBelow);
	EXPECT_EQ(Events(), (std::vector<std::string>{"below enter", "below down 20,20 b0 c1", "below up 20,20 b0 c1"}));
}

} // namespace
} // namespace Fenwix
