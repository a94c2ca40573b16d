#include "menus/Options.h"

#include <gtest/gtest.h>

using namespace Fenwix;

namespace
{

const int L = Options::TRACK_LEFT;
const int R = Options::TRACK_RIGHT;

// The knob's x is the mouse's less the scene's offset, kept on the track; its volume is its share
// of the track.
TEST(OptionsSliderTest, TheDraggedKnobStaysOnTheTrackAndGivesItsShare)
{
	struct Case
	{
		int mMouseX;
		int mOffsetX;
		int mKnobX;
		double mVolume;
	} aCases[] = {
		{378, 122, 256, 0.0},  // over the menu: the track's left end
		{100, 122, 256, 0.0},  // beyond it
		{669, 122, 547, 1.0},  // the right end
		{1000, 122, 547, 1.0},
		{523, 122, 401, 145.0 / 291.0},
		{401, 0, 401, 145.0 / 291.0}, // in play the scene is not shifted
		{256, 0, 256, 0.0},
	};
	for (const Case& aCase : aCases)
	{
		int aKnobX = Options::DraggedKnobX(aCase.mMouseX, aCase.mOffsetX, L, R);
		EXPECT_EQ(aKnobX, aCase.mKnobX) << aCase.mMouseX << " - " << aCase.mOffsetX;
		EXPECT_DOUBLE_EQ(Options::KnobVolume(aKnobX, L, R), aCase.mVolume) << aCase.mMouseX;
	}
	EXPECT_DOUBLE_EQ(Options::KnobVolume(300, 300, 300), 1.0) << "a track of no length";
}

// The knob is placed from the volume truncated to a whole pixel, and a knob placed so gives the
// volume back to within a pixel's share.
TEST(OptionsSliderTest, AKnobIsPlacedAtItsVolumesShareOfTheTrack)
{
	struct Case
	{
		double mVolume;
		int mKnobX;
	} aCases[] = {{0.0, 256}, {1.0, 547}, {0.85, 503}, {0.5, 401}, {0.49, 398}};
	for (const Case& aCase : aCases)
	{
		int aKnobX = Options::KnobX(aCase.mVolume, L, R);
		EXPECT_EQ(aKnobX, aCase.mKnobX) << aCase.mVolume;
		EXPECT_NEAR(Options::KnobVolume(aKnobX, L, R), aCase.mVolume, 1.0 / (R - L)) << aCase.mVolume;
	}
}

} // namespace
