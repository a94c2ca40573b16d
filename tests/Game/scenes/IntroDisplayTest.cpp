#include "BothRenderersFixture.h"
#include "ListenerHost.h"

#include "CutsceneData.h"
#include "scenes/Intro.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace Fenwix;
using namespace Fenwix::Test;
using Fenwix::DataGen::Rgb;

namespace
{

uint32_t Packed(Rgb theColor)
{
	return (static_cast<uint32_t>(theColor.mRed) << 16) | (static_cast<uint32_t>(theColor.mGreen) << 8) | theColor.mBlue;
}

// theColor at the opacity the bars' ornaments are drawn with, over black.
uint32_t HalfOver(Rgb theColor)
{
	return Packed(Rgb{static_cast<uint8_t>(theColor.mRed * 128 / 255), static_cast<uint8_t>(theColor.mGreen * 128 / 255),
					  static_cast<uint8_t>(theColor.mBlue * 128 / 255)});
}

bool IsNear(const Frame& theFrame, int x, int y, uint32_t theColor)
{
	return PixelNear(theFrame, x, y, theColor, 16);
}

// The first place from (x, y) on, stepping by (dx, dy), where thePredicate holds; -1 when none.
int FirstWhere(const Frame& theFrame, int x, int y, int dx, int dy, const std::function<bool(int, int)>& thePredicate)
{
	for (int i = 0; x >= 0 && y >= 0 && x < theFrame.mWidth && y < theFrame.mHeight; i++, x += dx, y += dy)
		if (thePredicate(x, y))
			return dx != 0 ? x : y;
	return -1;
}

// The pixels of a rectangle brighter than 200 in every channel: text written in white.
int WhitePixels(const Frame& theFrame, int x, int y, int theWidth, int theHeight)
{
	int aCount = 0;
	for (int v = y; v < y + theHeight; v++)
		for (int u = x; u < x + theWidth; u++)
		{
			const uint32_t aPixel = theFrame.At(u, v);
			aCount += ((aPixel >> 16) & 0xFF) > 200 && ((aPixel >> 8) & 0xFF) > 200 && (aPixel & 0xFF) > 200 ? 1 : 0;
		}
	return aCount;
}

// The cut-scene of the sample data played by the game, in software and again through OpenGL.
class IntroDisplayTest : public SceneTest::BothRenderersFixture
{
protected:
	// A chapter title, the wide picture panned left to right, then down with its centre at the
	// screen's left edge, then the small picture still.
	std::unique_ptr<Intro> NewStory(bool withTitle)
	{
		std::unique_ptr<Intro> anIntro(new Intro(mApp.get(), 0, false));
		if (withTitle)
			anIntro->AddFrame("", NONE, anIntro->ChapterDayLoc(1, 3, 2).c_str(), 6);
		anIntro->AddFrame(DataGen::CUTSCENE_WIDE, LEFTRIGHT, nullptr, 6);
		anIntro->AddFrame(DataGen::CUTSCENE_WIDE, 1, TOPBOTTOM, 0, nullptr, 6);
		anIntro->AddFrame(DataGen::CUTSCENE_SMALL, NONE, nullptr, 6);
		return anIntro;
	}

	// The steps from the start to Finished, with the cut-scene updated by the game's loop.
	int StepsToTheEnd(bool withTitle)
	{
		std::unique_ptr<Intro> anIntro = NewStory(withTitle);
		SceneTest::ListenerHost aHost(anIntro.get());
		aHost.Show(*mApp->mWidgetManager);
		const int aStart = Step();
		RunUntil([&] { return anIntro->Finished(); }, 4000, "the cut-scene's end");
		mApp->mWidgetManager->RemoveWidget(&aHost);
		return Step() - aStart;
	}

	// The frame showing frame theFrame of theIntro at mCurrentFrame theFrame + 0.5, when the
	// previous one has faded out, with its effect at theT.
	Frame FrameOf(Intro& theIntro, int theFrame, float theT, const std::string& theShot)
	{
		theIntro.mCurrentFrame = theFrame + 0.5f;
		theIntro.frames[static_cast<size_t>(theFrame)].t = theT;
		SceneTest::ListenerHost aHost(&theIntro);
		aHost.mUpdate = nullptr;
		aHost.Show(*mApp->mWidgetManager);
		Frame aFrame = SaveShot(theShot + (IsOpenGL() ? "-opengl" : "-software"));
		mApp->mWidgetManager->RemoveWidget(&aHost);
		return aFrame;
	}

	void PlayAndLook();
};

void IntroDisplayTest::PlayAndLook()
{
	RunUntilBoard();
	// A picture frame lasts 1 / 0.09 s; a text frame and the frame after it 1 / 0.3 s.
	EXPECT_NEAR(2889, StepsToTheEnd(true), 3);
	EXPECT_NEAR(3334, StepsToTheEnd(false), 3);

	// A click and a key each start the next frame; a second click before the clock has moved on
	// finds a whole frame number and changes nothing.
	std::unique_ptr<Intro> anIntro = NewStory(true);
	SceneTest::ListenerHost aHost(anIntro.get());
	aHost.Show(*mApp->mWidgetManager);
	RunSteps(10);
	ClickAt(500, 300);
	RunUntilInputDone();
	EXPECT_GE(anIntro->mCurrentFrame, 1.0f);
	EXPECT_LT(anIntro->mCurrentFrame, 1.01f);
	RunSteps(5);
	PressKey(SDLK_a);
	RunUntilInputDone();
	EXPECT_GE(anIntro->mCurrentFrame, 2.0f);
	EXPECT_LT(anIntro->mCurrentFrame, 2.01f);
	RunSteps(20);
	ClickAt(500, 300);
	ClickAt(500, 300);
	RunUntilInputDone();
	EXPECT_GE(anIntro->mCurrentFrame, 3.0f);
	EXPECT_LT(anIntro->mCurrentFrame, 3.01f);
	mApp->mWidgetManager->RemoveWidget(&aHost);

	// What the player sees of each frame.
	const uint32_t BLACK = 0;
	anIntro = NewStory(true);
	Frame aTitle = FrameOf(*anIntro, 0, 0, "title");
	EXPECT_GT(WhitePixels(aTitle, 0, 250, 1024, 160), 300) << "the chapter title in the band";
	EXPECT_TRUE(IsNear(aTitle, 40, 40, BLACK));
	EXPECT_TRUE(IsNear(aTitle, 40, 700, BLACK));
	EXPECT_TRUE(IsNear(aTitle, 512, 33, HalfOver(DataGen::VIGNETTE_TOP))) << "the top ornament at half opacity";
	EXPECT_TRUE(IsNear(aTitle, 512, 644, HalfOver(DataGen::VIGNETTE_BOTTOM))) << "the bottom ornament";

	// The wide picture from x = -276 (its right part shows from 1024 - 276 on) to x = 0 (its left
	// part ends at 276), under its caption.
	auto IsRight = [](const Frame& theFrame) {
		return [&theFrame](int x, int y) { return IsNear(theFrame, x, y, Packed(DataGen::CUT_RIGHT)); };
	};
	Frame aPanStart = FrameOf(*anIntro, 1, 0, "pan-start");
	EXPECT_NEAR(748, FirstWhere(aPanStart, 600, 300, 1, 0, IsRight(aPanStart)), 2);
	EXPECT_GT(WhitePixels(aPanStart, 0, 690, 1024, 45), 100) << "the caption in the bottom bar";
	EXPECT_TRUE(IsNear(aPanStart, 40, 40, BLACK));
	Frame aPanEnd = FrameOf(*anIntro, 1, 1, "pan-end");
	EXPECT_NEAR(276, FirstWhere(aPanEnd, 0, 300, 1, 0, [&](int x, int y) {
					return !IsNear(aPanEnd, x, y, Packed(DataGen::CUT_LEFT));
				}), 2);

	// The same picture going up from y = 80 to y = -24, held at x = -276: the sky ends at 80 + 104,
	// then the water starts at 496 - 24.
	Frame aDownStart = FrameOf(*anIntro, 2, 0, "down-start");
	EXPECT_NEAR(748, FirstWhere(aDownStart, 600, 300, 1, 0, IsRight(aDownStart)), 2);
	EXPECT_NEAR(184, FirstWhere(aDownStart, 600, 85, 0, 1, [&](int x, int y) {
					return IsNear(aDownStart, x, y, Packed(DataGen::CUT_MIDDLE));
				}), 2);
	Frame aDownEnd = FrameOf(*anIntro, 2, 1, "down-end");
	EXPECT_NEAR(748, FirstWhere(aDownEnd, 600, 300, 1, 0, IsRight(aDownEnd)), 2);
	EXPECT_TRUE(IsNear(aDownEnd, 600, 85, Packed(DataGen::CUT_MIDDLE)));
	EXPECT_NEAR(472, FirstWhere(aDownEnd, 600, 85, 0, 1, [&](int x, int y) {
					return IsNear(aDownEnd, x, y, Packed(DataGen::CUT_WATER));
				}), 2);

	// The small picture at (0, 80): it ends at 800 and 480, black beyond.
	Frame aSmall = FrameOf(*anIntro, 3, 0, "small");
	EXPECT_TRUE(IsNear(aSmall, 10, 90, Packed(DataGen::CUT_SMALL)));
	EXPECT_NEAR(800, FirstWhere(aSmall, 10, 300, 1, 0, [&](int x, int y) { return IsNear(aSmall, x, y, BLACK); }), 1);
	EXPECT_NEAR(480, FirstWhere(aSmall, 10, 90, 0, 1, [&](int x, int y) { return IsNear(aSmall, x, y, BLACK); }), 1);
	EXPECT_GT(WhitePixels(aSmall, 0, 690, 1024, 45), 100) << "its caption, from \"intro02\"";

	// A picture that is not there is asked for once, and its frame draws nothing at all.
	std::unique_ptr<Intro> aMissing(new Intro(mApp.get(), 0, false));
	aMissing->AddFrame("missing", NONE, nullptr, 6);
	mApp->mImageRequests.clear();
	for (int i = 0; i < 3; i++)
		EXPECT_EQ(0u, MeanColor(FrameOf(*aMissing, 0, 0, "missing"), 0, 0, 1024, 768)) << i;
	EXPECT_EQ(1, mApp->mImageRequests["Data/cutscene/missing"]);
}

} // namespace

TEST_F(IntroDisplayTest, CutScenePlaysAndShowsItsFramesInBothRenderers)
{
	PlayAndLook();
	std::string aReason;
	if (!RestartInOpenGL(aReason))
		GTEST_SKIP() << aReason;
	PlayAndLook();
}
