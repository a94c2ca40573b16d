/*
 * Steps a TitleScreen by hand and checks when its pictures change, what it asks the application to
 * load and how it draws itself. The first test counts UpdateF calls through the picture changes to
 * the end. The second sends Draw to a recording image and searches the recorded colours for the
 * expected brightness and alpha.
 */
#include "shell/TitleScreen.h"

#include "gamesupport/GameFixture.h"
#include "common/Corvane.h"
#include "graphics/Graphics.h"
#include "sound/MusicInterface.h"
#include "support/RecordingImage.h"

#include <gtest/gtest.h>

using namespace Fenwix;
using Fenwix::Test::GameFixture;

namespace
{

TEST_F(GameFixture, SplashPicturesFollowEveryFourSecondsThenTheLastOneEndsSevenSecondsLater)
{
	TitleScreen aTitle(mApp.get());
	EXPECT_EQ(aTitle.img, IMAGE_SPLASH);
	// Single-precision steps of 0.0025 reach a whole unit at step 400 or just after it.
	int aFirstChange = 0;
	// The limit of 1000 ends the loop if the picture never changes, and the count check below then
	// fails.
	while (aTitle.img == IMAGE_SPLASH && aFirstChange < 1000)
	{
		aTitle.UpdateF(1.0f);
		aFirstChange++;
	}
	EXPECT_NEAR(aFirstChange, 400, 1);
	EXPECT_EQ(aTitle.img_prev, IMAGE_SPLASH);
	ASSERT_NE(aTitle.img, nullptr);
	EXPECT_EQ(aTitle.fAlpha, 255);
	EXPECT_EQ(mApp->mImageRequests["Data\\images\\splash1"], 1);
	int aSecondChange = 0;
	while (!aTitle.bFinished && aSecondChange < 1000)
	{
		aTitle.UpdateF(1.0f);
		aSecondChange++;
	}
	EXPECT_NEAR(aSecondChange, 400, 1);
	// bFinished only says that the last picture has come; fFinished then holds the seconds still
	// to run, and IsFinished() turns true when they are used up.
	EXPECT_EQ(aTitle.fFinished, 7);
	EXPECT_EQ(mApp->mImageRequests["Data\\images\\splash_final"], 1);
	EXPECT_TRUE(mApp->mMusicInterface->IsPlaying(0));
	int aSteps = 0;
	while (!aTitle.IsFinished() && aSteps < 1000)
	{
		aTitle.UpdateF(1.0f);
		aSteps++;
	}
	// 7 seconds in 700 steps make 0.01 second a step.
	EXPECT_NEAR(aSteps, 700, 1);
	EXPECT_EQ(aTitle.fFinished, 0);
	// No further picture is looked for once the last one shows.
	for (int i = 0; i < 400; i++)
		aTitle.UpdateF(1.0f);
	EXPECT_EQ(mApp->mImageRequests["Data\\images\\splash3"], 0);
}

} // namespace

namespace
{

// Draws the title once on a fresh image and returns the recorded calls, one per line, so earlier
// drawings cannot satisfy a search.
std::string DrawnCalls(TitleScreen& theTitle)
{
	RecordingImage aScreen(1024, 768);
	Graphics g(&aScreen);
	theTitle.Draw(&g);
	std::string aText;
	for (const std::string& aCall : aScreen.Texts())
		aText += aCall + "\n";
	return aText;
}

TEST_F(GameFixture, SplashIsBlackBeforeLoadingCrossFadesAndTheLastPictureDarkens)
{
	TitleScreen aTitle(mApp.get());
	EXPECT_NE(DrawnCalls(aTitle).find("rgba(0,0,0,255)"), std::string::npos) << DrawnCalls(aTitle);
	mApp->mLoaded = true;
	EXPECT_NE(DrawnCalls(aTitle).find("rgba(255,255,255,255)"), std::string::npos);
	while (aTitle.img == IMAGE_SPLASH)
		aTitle.UpdateF(1.0f);
	aTitle.UpdateF(1.0f);
	std::string aCrossFade = DrawnCalls(aTitle);
	// One step after the change fAlpha has gone from 255 to 254, and the two pictures' alphas, 254
	// and 1, add up to 255.
	EXPECT_NE(aCrossFade.find("rgba(255,255,255,254)"), std::string::npos) << aCrossFade;
	EXPECT_NE(aCrossFade.find("rgba(255,255,255,1)"), std::string::npos) << aCrossFade;
	// The end state is set directly: with fAlpha at 0 the cross-fade is over, and only the
	// darkening by fFinished is left to see.
	aTitle.bFinished = true;
	aTitle.fAlpha = 0;
	aTitle.fFinished = 0.5f;
	EXPECT_NE(DrawnCalls(aTitle).find("rgba(77,77,77,255)"), std::string::npos) << DrawnCalls(aTitle);
	aTitle.fFinished = 0.1f;
	EXPECT_NE(DrawnCalls(aTitle).find("rgba(0,0,0,255)"), std::string::npos);
}

} // namespace
