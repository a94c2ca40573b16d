#include "scenes/Intro.h"

#include "ListenerHost.h"

#include "gamesupport/GameFixture.h"
#include "display/DDInterface.h"
#include "graphics/Graphics.h"
#include "shell/Board.h"
#include "common/Corvane.h"
#include "support/RecordingImage.h"
#include "widgets/Widget.h"
#include "widgets/WidgetManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace Fenwix;
using Fenwix::Test::GameFixture;

namespace
{

const char* const WIDE = "wide";   // 1300 by 600
const char* const SMALL = "small"; // 800 by 400
const char* const MISSING = "missing";

// Where a picture was laid: its top-left corner and size, whether drawn positioned (clipped to the
// screen) or stretched.
struct Placement
{
	int mX;
	int mY;
	int mWidth;
	int mHeight;
	int mAlpha;
};

bool operator==(const Placement& a, const Placement& b)
{
	return a.mX == b.mX && a.mY == b.mY && a.mWidth == b.mWidth && a.mHeight == b.mHeight && a.mAlpha == b.mAlpha;
}

std::ostream& operator<<(std::ostream& theStream, const Placement& p)
{
	return theStream << "(" << p.mX << "," << p.mY << " " << p.mWidth << "x" << p.mHeight << " a" << p.mAlpha << ")";
}

int AlphaOf(const std::string& theCallText)
{
	int r = 0, g = 0, b = 0, a = -1;
	size_t aColor = theCallText.find("rgba(");
	if (aColor != std::string::npos)
		sscanf(theCallText.c_str() + aColor, "rgba(%d,%d,%d,%d)", &r, &g, &b, &a);
	return a;
}

// Positioned draws record the clipped destination (x, y) and source (sx, sy, w, h); stretched draws
// the destination rectangle first.
std::vector<Placement> PlacementsOf(const RecordingImage& theScreen, const Image* theImage)
{
	std::vector<Placement> aPlacements;
	for (const RecordedCall& aCall : theScreen.mCalls)
	{
		if (aCall.mImage != theImage)
			continue;
		const std::vector<double>& n = aCall.mNumbers;
		if (aCall.mText.compare(0, 4, "Blt ") == 0)
			aPlacements.push_back({(int)(n[0] - n[2]), (int)(n[1] - n[3]), theImage->GetWidth(),
								   theImage->GetHeight(), AlphaOf(aCall.mText)});
		else if (aCall.mText.compare(0, 11, "StretchBlt ") == 0)
			aPlacements.push_back({(int)n[0], (int)n[1], (int)n[2], (int)n[3], AlphaOf(aCall.mText)});
	}
	return aPlacements;
}

// The calls of a word-wrapped text as Intro should write it.
std::vector<std::string> ExpectedText(Font* theFont, const std::string& theText, int theCentreY, int theBoxHeight,
									  int theAlpha)
{
	RecordingImage aScreen(1024, 768);
	Graphics g(&aScreen);
	g.SetFont(theFont);
	g.SetColor(Color(255, 255, 255, theAlpha));
	int h = g.GetWordWrappedHeight(1024, theText, -1, nullptr);
	g.WriteWordWrapped(TRect<int>(0, theCentreY - h / 2, 1024, theBoxHeight < 0 ? h : theBoxHeight), theText, -1, 0,
					   nullptr, -1, nullptr);
	return aScreen.Texts();
}

class IntroTest : public GameFixture
{
protected:
	// The renderer flag before UseOpenGL changed it; -1 while unchanged.
	int mWas3D = -1;

	void SetUp() override
	{
		GameFixture::SetUp();
		if (IsSkipped())
			return;
		mApp->mPictureSizes["Data/cutscene/wide"] = std::make_pair(1300, 600);
		mApp->mPictureSizes["Data/cutscene/small"] = std::make_pair(800, 400);
		mApp->mPictureSizes["Data/images/gui/vignette"] = std::make_pair(300, 60);
		mApp->mPictureSizes["Data/images/gui/vignetteb"] = std::make_pair(400, 120);
		mApp->SetString("Chapter", L"Chapter");
		mApp->SetString("Day", L"Day");
		mApp->SetString("location_2", L"The docks");
		mApp->SetString("wide", L"Fog over the river.");
	}

	void TearDown() override
	{
		if (mWas3D >= 0 && mApp != nullptr)
			mApp->mDDInterface->mIs3D = mWas3D != 0;
		GameFixture::TearDown();
	}

	// Only the flag: the recording image draws nothing, whichever renderer the window has.
	void UseOpenGL(bool is3D)
	{
		if (mWas3D < 0)
			mWas3D = mApp->mDDInterface->mIs3D ? 1 : 0;
		mApp->mDDInterface->mIs3D = is3D;
	}

	std::unique_ptr<Intro> NewIntro(bool allowFullSkip = false)
	{
		return std::unique_ptr<Intro>(new Intro(mApp.get(), 0, allowFullSkip));
	}

	// The four-frame cut-scene: a chapter title, then three pictures.
	void AddStory(Intro& theIntro, bool withTitle)
	{
		if (withTitle)
			theIntro.AddFrame("", NONE, theIntro.ChapterDayLoc(1, 3, 2).c_str(), 6);
		theIntro.AddFrame(WIDE, LEFTRIGHT, nullptr, 6);
		theIntro.AddFrame(WIDE, 1, TOPBOTTOM, 0, nullptr, 6);
		theIntro.AddFrame(SMALL, NONE, nullptr, 6);
	}

	std::unique_ptr<RecordingImage> DrawAt(Intro& theIntro, float theFrame)
	{
		std::unique_ptr<RecordingImage> aScreen(new RecordingImage(1024, 768));
		Graphics g(aScreen.get());
		theIntro.mCurrentFrame = theFrame;
		theIntro.Draw(&g);
		return aScreen;
	}
};

TEST_F(IntroTest, CaptionFallsBackFromItsIdToIntroIdToTheIdItself)
{
	mApp->SetString("03", L"A letter arrives.");
	mApp->SetString("intro04", L"The inspector waits.");
	mApp->SetString("cap", L"Rain.");
	mApp->SetString("introcap", L"Not this one.");
	struct Case
	{
		const char* mImg;
		const char* mTComment;
		bool mPlain; // the AddFrame with zoom and centre
		const char* mComment;
		const char* mId;
	};
	const Case CASES[] = {
		{"03", nullptr, false, "A letter arrives.", "03"},
		{"04", nullptr, false, "The inspector waits.", "intro04"},
		// A picture no cut-scene of the story shows: the sample data has no text for it.
		{"99", nullptr, false, "99", "intro99"},
		{"04", "cap", false, "Rain.", "cap"},
		{"", "Chapter 2\n\nDay 1", false, "Chapter 2\n\nDay 1", "introChapter 2\n\nDay 1"},
		{"04", "cap", true, "Rain.", "cap"},
		{"04", "04", true, "04", "04"},
		{"04", nullptr, true, "", ""},
	};
	std::unique_ptr<Intro> anIntro = NewIntro();
	for (const Case& aCase : CASES)
	{
		Frame_t* aFrame = aCase.mPlain ? anIntro->AddFrame(aCase.mImg, 2, ZOOMIN, 0.5f, aCase.mTComment, 6)
									   : anIntro->AddFrame(aCase.mImg, LEFTRIGHT, aCase.mTComment, 6);
		EXPECT_EQ(aFrame->comment, aCase.mComment) << aCase.mImg << " " << aCase.mPlain;
		EXPECT_EQ(aFrame->tcomment, aCase.mId) << aCase.mImg << " " << aCase.mPlain;
		EXPECT_EQ(aFrame->imgname, aCase.mImg);
		EXPECT_EQ(aFrame->mTrackID, 6);
		EXPECT_EQ(aFrame->t, 0);
		EXPECT_EQ(aFrame->zoom, aCase.mPlain ? 2 : 1);
		EXPECT_EQ(aFrame->param, aCase.mPlain ? 0.5f : 0);
	}
	EXPECT_EQ(anIntro->frames.size(), sizeof(CASES) / sizeof(CASES[0]));
}

TEST_F(IntroTest, ChapterTitlesLeaveOutTheMissingParts)
{
	std::unique_ptr<Intro> anIntro = NewIntro();
	EXPECT_EQ(anIntro->ChapterDayLoc(1, 3, 2), "Chapter 1\n\nDay 3\nThe docks");
	EXPECT_EQ(anIntro->ChapterDayLoc(-1, 3, 2), "\nDay 3\nThe docks");
	EXPECT_EQ(anIntro->ChapterDayLoc(4, -1, -1), "Chapter 4\n");
	// No title frame of the story names place 12: the sample data has no text for it.
	EXPECT_EQ(anIntro->ChapterDayLoc(-1, -1, 12), "\n");
	EXPECT_EQ(anIntro->ChapterDay(5, 2), "Chapter 5\nDay 2");
}

// A picture frame lasts 1 / 0.09 s; a text frame, and the frame after it, 1 / 0.3 s.
TEST_F(IntroTest, TextFramesSpeedTheClockUp)
{
	for (bool withTitle : {true, false})
	{
		std::unique_ptr<Intro> anIntro = NewIntro();
		AddStory(*anIntro, withTitle);
		int aSteps = 0;
		while (!anIntro->Finished() && aSteps < 5000)
		{
			anIntro->Update(1.0f);
			aSteps++;
		}
		EXPECT_NEAR(aSteps, withTitle ? 2889 : 3334, 2) << withTitle;
		// A pan takes 12.5 s and runs on while the next frame fades in: all pictures but the last
		// ran to their end and stopped there.
		const std::vector<Frame_t>& aFrames = anIntro->frames;
		for (size_t i = withTitle ? 1 : 0; i + 1 < aFrames.size(); i++)
			EXPECT_EQ(aFrames[i].t, 1) << i;
		EXPECT_NEAR(aFrames.back().t, 0.08 / 0.09, 0.01);
	}
}

TEST_F(IntroTest, PansRunAcrossThePictureAndAreHeldOverTheBand)
{
	struct Case
	{
		const char* mImg;
		EFFECT_T mEffect;
		float mT;
		int mX;
		int mY;
	};
	const Case CASES[] = {
		{WIDE, LEFTRIGHT, 0, -276, 80},	 {WIDE, LEFTRIGHT, 0.5f, -138, 80},	 {WIDE, LEFTRIGHT, 1, 0, 80},
		{WIDE, RIGHTLEFT, 0.25f, -69, 80}, {WIDE, TOPBOTTOM, 0, -276, 80},	 {WIDE, TOPBOTTOM, 0.5f, -276, 28},
		{WIDE, TOPBOTTOM, 1, -276, -24},	 {WIDE, BOTTOMTOP, 0, -276, -24},	 {WIDE, BOTTOMTOP, 1, -276, 80},
		{SMALL, NONE, 0.7f, 0, 80},		 {SMALL, LEFTRIGHT, 0, 0, 80},		 {SMALL, BOTTOMTOP, 0.5f, 0, 80},
	};
	for (bool is3D : {false, true})
	{
		UseOpenGL(is3D);
		for (const Case& aCase : CASES)
		{
			std::unique_ptr<Intro> anIntro = NewIntro();
			anIntro->AddFrame(aCase.mImg, 1, aCase.mEffect, 0, nullptr, 6)->t = aCase.mT;
			std::unique_ptr<RecordingImage> aScreen = DrawAt(*anIntro, 0.5f);
			Image* aPicture = anIntro->frames[0].img;
			ASSERT_NE(aPicture, nullptr);
			Placement anExpected{aCase.mX, aCase.mY, aPicture->GetWidth(), aPicture->GetHeight(), 255};
			std::vector<Placement> aPlacements = PlacementsOf(*aScreen, aPicture);
			ASSERT_EQ(aPlacements.size(), 1u);
			EXPECT_EQ(aPlacements[0], anExpected) << aCase.mImg << " " << aCase.mEffect << " " << aCase.mT;
		}
	}
}

// With OpenGL the picture is stretched and then laid again as two triangles of the same rectangle.
TEST_F(IntroTest, ZoomsScaleAboutTheirCentreThroughOpenGLOnly)
{
	UseOpenGL(true);
	std::unique_ptr<Intro> anIntro = NewIntro();
	anIntro->AddFrame(SMALL, 1, ZOOMIN, 1, nullptr, 6)->t = 0.5f;
	std::unique_ptr<RecordingImage> aScreen = DrawAt(*anIntro, 0.5f);
	Image* aPicture = anIntro->frames[0].img;
	EXPECT_EQ(PlacementsOf(*aScreen, aPicture), (std::vector<Placement>{{-88, 84, 1200, 600, 255}}));
	const RecordedCall* aTriangles = nullptr;
	for (const RecordedCall& aCall : aScreen->mCalls)
		if (aCall.mImage == aPicture && aCall.mText.compare(0, 15, "BltTrianglesTex") == 0)
			aTriangles = &aCall;
	ASSERT_NE(aTriangles, nullptr);
	const float CORNERS[6][4] = {{-88, 84, 0, 0},	{1112, 84, 1, 0},	 {1112, 684, 1, 1},
								 {-88, 84, 0, 0},	{1112, 684, 1, 1}, {-88, 684, 0, 1}};
	ASSERT_EQ(aTriangles->mVertices.size(), 6u);
	for (int i = 0; i < 6; i++)
	{
		const TriVertex& v = aTriangles->mVertices[i];
		EXPECT_EQ(v.x, CORNERS[i][0]) << i;
		EXPECT_EQ(v.y, CORNERS[i][1]) << i;
		EXPECT_EQ(v.u, CORNERS[i][2]) << i;
		EXPECT_EQ(v.v, CORNERS[i][3]) << i;
		EXPECT_EQ(v.color, 0xFFFFFFFFu) << i;
	}

	// Without OpenGL a zoom becomes a centred still for good, also once OpenGL is back.
	UseOpenGL(false);
	Frame_t* aZoomOut = anIntro->AddFrame(SMALL, 2, ZOOMOUT, 0.3f, nullptr, 6);
	aZoomOut->t = 0.5f;
	aScreen = DrawAt(*anIntro, 1.5f);
	Image* aSecond = anIntro->frames[1].img;
	EXPECT_EQ(PlacementsOf(*aScreen, aSecond), (std::vector<Placement>{{112, 184, 800, 400, 255}}));
	EXPECT_EQ(anIntro->frames[1].zoom, 1);
	EXPECT_EQ(anIntro->frames[1].param, 1);
	EXPECT_EQ(anIntro->frames[1].t, 0);
	UseOpenGL(true);
	aScreen = DrawAt(*anIntro, 1.5f);
	EXPECT_EQ(PlacementsOf(*aScreen, aSecond), (std::vector<Placement>{{112, 184, 800, 400, 255}}));
}

// A picture that has faded out to 0 is not laid down at all: the renderer would take its vertex
// colour of opacity 0 for opaque.
TEST_F(IntroTest, FramesCrossFadeInTheFirstHalfOfTheirTime)
{
	struct Case
	{
		float mFrame;
		int mFirstAlpha;  // -1: not drawn
		int mSecondAlpha; // -1: not drawn
	};
	const Case CASES[] = {{0, -1, -1}, {0.1f, 51, -1}, {0.5f, 255, -1}, {0.9f, 255, -1},
						  {1.25f, 127, 127}, {1.75f, -1, 255}, {2.25f, -1, 127}, {2.75f, -1, -1}};
	std::unique_ptr<Intro> anIntro = NewIntro();
	anIntro->AddFrame(WIDE, NONE, nullptr, 6);
	anIntro->AddFrame(SMALL, NONE, nullptr, 6);
	DrawAt(*anIntro, 1.5f);
	for (bool is3D : {false, true})
	{
		UseOpenGL(is3D);
		for (const Case& aCase : CASES)
		{
			std::unique_ptr<RecordingImage> aScreen = DrawAt(*anIntro, aCase.mFrame);
			for (int i = 0; i < 2; i++)
			{
				int anAlpha = i == 0 ? aCase.mFirstAlpha : aCase.mSecondAlpha;
				std::vector<Placement> aPlacements = PlacementsOf(*aScreen, anIntro->frames[i].img);
				if (anAlpha < 0)
				{
					EXPECT_TRUE(aPlacements.empty()) << aCase.mFrame << " " << i;
					continue;
				}
				ASSERT_EQ(aPlacements.size(), 1u) << aCase.mFrame << " " << i;
				EXPECT_EQ(aPlacements[0].mAlpha, anAlpha) << aCase.mFrame << " " << i;
				size_t aTriangles = 0;
				for (const RecordedCall& aCall : aScreen->mCalls)
					aTriangles += aCall.mImage == anIntro->frames[i].img && !aCall.mVertices.empty() ? 1 : 0;
				EXPECT_EQ(is3D ? 1u : 0u, aTriangles) << aCase.mFrame << " " << i;
			}
		}
	}
}

TEST_F(IntroTest, BarsAndVignettesCoverThePictureThenTheCaptionIsWrittenInTheBottomBar)
{
	UseOpenGL(false);
	std::unique_ptr<Intro> anIntro = NewIntro();
	anIntro->AddFrame(WIDE, LEFTRIGHT, nullptr, 6);
	std::unique_ptr<RecordingImage> aScreen = DrawAt(*anIntro, 0.25f);
	std::vector<std::string> aTexts = aScreen->Texts();
	ASSERT_GE(aTexts.size(), 7u);
	EXPECT_EQ(aTexts[0], "FillRect (0,0,1024,768) rgba(0,0,0,255) 0");
	EXPECT_EQ(aScreen->mCalls[1].mImage, anIntro->frames[0].img);
	const std::vector<std::string> BARS = {
		"FillRect (0,0,1024,80) rgba(0,0,0,255) 0",
		"Blt - 362 1 (0,0,300,60) rgba(255,255,255,128) 0",
		"FillRect (0,576,1024,192) rgba(0,0,0,255) 0",
		"Blt - 312 596 (0,0,400,120) rgba(255,255,255,128) 0",
	};
	EXPECT_EQ(std::vector<std::string>(aTexts.begin() + 2, aTexts.begin() + 6), BARS);
	EXPECT_EQ(aScreen->mCalls[3].mImage, anIntro->vignette);
	EXPECT_EQ(aScreen->mCalls[5].mImage, anIntro->vignetteb);
	std::vector<std::string> aCaption(aTexts.begin() + 6, aTexts.end());
	EXPECT_EQ(aCaption, ExpectedText(FONT_CORVANEMEDIUM, "Fog over the river.", 712, 192, 127));
	for (size_t i = 6; i < aScreen->mCalls.size(); i++)
		EXPECT_GE(aScreen->mCalls[i].mNumbers[1], 576) << aTexts[i];
}

TEST_F(IntroTest, TextFrameIsWrittenCentredInTheBandBeneathItsBars)
{
	UseOpenGL(false);
	std::unique_ptr<Intro> anIntro = NewIntro();
	std::string aTitle = anIntro->ChapterDayLoc(1, 3, 2);
	anIntro->AddFrame("", NONE, aTitle.c_str(), 6);
	std::unique_ptr<RecordingImage> aScreen = DrawAt(*anIntro, 0.5f);
	std::vector<std::string> aTexts = aScreen->Texts();
	std::vector<std::string> aText = ExpectedText(FONT_CORVANE, aTitle, 328, -1, 255);
	ASSERT_FALSE(aText.empty());
	ASSERT_EQ(aTexts.size(), 1 + aText.size() + 4);
	EXPECT_EQ(std::vector<std::string>(aTexts.begin() + 1, aTexts.begin() + 1 + aText.size()), aText);
	for (size_t i = 1; i <= aText.size(); i++)
	{
		EXPECT_GT(aScreen->mCalls[i].mNumbers[1], 80) << aTexts[i];
		EXPECT_LT(aScreen->mCalls[i].mNumbers[1], 576) << aTexts[i];
	}
	EXPECT_EQ(aTexts[1 + aText.size()], "FillRect (0,0,1024,80) rgba(0,0,0,255) 0");
}

// The missing frame draws nothing at all, not even its bars, and is looked for once.
TEST_F(IntroTest, MissingPictureIsOpenedOnceAndItsFrameDrawsNothing)
{
	std::unique_ptr<Intro> anIntro = NewIntro();
	anIntro->AddFrame(MISSING, NONE, nullptr, 6);
	anIntro->AddFrame(SMALL, NONE, nullptr, 6);
	for (int i = 0; i < 3; i++)
	{
		std::unique_ptr<RecordingImage> aScreen = DrawAt(*anIntro, 1.25f);
		int aFills = 0;
		for (const std::string& aText : aScreen->Texts())
			aFills += aText.compare(0, 8, "FillRect") == 0 ? 1 : 0;
		EXPECT_EQ(aFills, 3);
		EXPECT_EQ(PlacementsOf(*aScreen, anIntro->frames[1].img).size(), 1u);
	}
	EXPECT_EQ(anIntro->frames[0].img, nullptr);
	EXPECT_EQ(mApp->mImageRequests["Data/cutscene/missing"], 1);
	EXPECT_EQ(mApp->mImageRequests["Data/cutscene/small"], 1);
}

TEST_F(IntroTest, ClickOrKeySkipsToTheNextFrameAndNothingAtAWholeFrame)
{
	struct Case
	{
		float mFrame;
		float mAfter;
	};
	const Case CASES[] = {{0.3f, 1}, {1.01f, 2}, {2, 2}, {0, 0}};
	std::unique_ptr<Intro> anIntro = NewIntro();
	AddStory(*anIntro, false);
	for (bool byKey : {false, true})
		for (const Case& aCase : CASES)
		{
			anIntro->mCurrentFrame = aCase.mFrame;
			if (byKey)
				anIntro->KeyChar('x');
			else
				anIntro->MouseUp(10, 10, 1);
			EXPECT_EQ(anIntro->mCurrentFrame, aCase.mAfter) << aCase.mFrame << " " << byKey;
			EXPECT_FALSE(anIntro->bFinished);
		}
	anIntro->mCurrentFrame = 3;
	EXPECT_FALSE(anIntro->Finished());
	anIntro->mCurrentFrame = 3.001f;
	EXPECT_TRUE(anIntro->Finished());
}

TEST_F(IntroTest, FullSkipEndsTheCutSceneWithThePageEffect)
{
	// A board of its own, outside the widget tree, shows the page effect.
	std::unique_ptr<Board> aBoard(new Board(mApp.get()));
	mApp->mBoard = aBoard.get();
	std::unique_ptr<Intro> anIntro = NewIntro(true);
	AddStory(*anIntro, true);
	anIntro->mCurrentFrame = 0.3f;
	EXPECT_FALSE(mApp->IsPageEffect());
	anIntro->MouseUp(10, 10, 1);
	EXPECT_TRUE(anIntro->Finished());
	EXPECT_TRUE(mApp->IsPageEffect());
	EXPECT_EQ(anIntro->mCurrentFrame, 0.3f);
	mApp->mBoard = nullptr;
}

// In both renderers where the display has OpenGL.
TEST_F(IntroTest, PlaysInTheMainLoopAndClicksAndKeysSkipFrames)
{
	// The pictures are loaded as they are drawn: every step is drawn here, as in the game.
	mApp->mDrawSteps = true;
	mDriver->Clock().mIgnoreSystemEvents = true;
	int aModesRun = 0;
	for (bool is3D : {false, true})
	{
		// OpenGL cannot start on SDL's dummy driver, and a mode that cannot be set ends the game.
		if (is3D && !Fenwix::Test::AppTestDriver::HasRealDisplay())
			continue;
		mApp->SwitchScreenMode(true, is3D, false);
		if (mApp->Is3DAccelerated() != is3D)
			continue;
		aModesRun++;
		mApp->mImageRequests.clear();
		std::unique_ptr<Intro> anIntro = NewIntro();
		AddStory(*anIntro, true);
		SceneTest::ListenerHost aHost(anIntro.get());
		aHost.Show(*mApp->mWidgetManager);
		int aStart = mApp->mUpdateCount;
		mDriver->Click(aStart + 100, 500, 300);
		mDriver->KeyDown(aStart + 200, SDLK_a);
		mDriver->KeyUp(aStart + 201, SDLK_a);
		ASSERT_TRUE(mDriver->RunUpdates(150));
		// The title frame ran for a second at 0.3 frames a second, then the click ended it.
		EXPECT_GE(anIntro->mCurrentFrame, 1.0f) << is3D;
		EXPECT_LT(anIntro->mCurrentFrame, 1.2f) << is3D;
		ASSERT_TRUE(mDriver->RunUpdates(100));
		EXPECT_GE(anIntro->mCurrentFrame, 2.0f) << is3D;
		EXPECT_LT(anIntro->mCurrentFrame, 2.1f) << is3D;
		// Two frames of the same picture, each with its own copy; the last frame has not been drawn.
		EXPECT_EQ(mApp->mImageRequests["Data/cutscene/wide"], 2);
		EXPECT_EQ(mApp->mImageRequests["Data/cutscene/small"], 0);
		mApp->mWidgetManager->RemoveWidget(&aHost);
	}
	EXPECT_EQ(aModesRun, Fenwix::Test::AppTestDriver::HasRealDisplay() ? 2 : 1);
}

} // namespace
