/*
 * Starts a complete FenwixAppBase and checks that Init leaves a surface, SDL_mixer sound and
 * music, key repeat and cursors behind, then runs a few updates. The environment is prepared
 * before the application is constructed, and the size is set before Init reads it.
 */
#include "core/FenwixAppBase.h"

#include "core/SDLMixerMusicInterface.h"
#include "core/SDLMixerSoundManager.h"
#include "display/DDInterface.h"
#include "support/AppTestDriver.h"
#include "widgets/WidgetManager.h"

#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace Fenwix
{
namespace
{

using Test::AppTestDriver;

TEST(FenwixAppBaseStartup, InitOpensTheWindowAndAudio)
{
	AppTestDriver::PrepareEnvironment("InitOpensTheWindowAndAudio");
	std::unique_ptr<FenwixAppBase> anApp(new FenwixAppBase());
	anApp->mWidth = 800;
	anApp->mHeight = 600;
	// Declared after the application, so it is destroyed first, while the application still
	// exists.
	AppTestDriver aDriver(anApp.get());
	anApp->Init();
	ASSERT_TRUE(anApp->mInitialized);
	ASSERT_NE(anApp->surface, nullptr);
	EXPECT_EQ(anApp->surface->w, 800);
	EXPECT_EQ(anApp->mScreenBounds, Rect(0, 0, 800, 600));
	EXPECT_NE(dynamic_cast<SDLMixerSoundManager*>(anApp->mSoundManager), nullptr);
	EXPECT_NE(dynamic_cast<SDLMixerMusicInterface*>(anApp->mMusicInterface), nullptr);
	EXPECT_TRUE(anApp->mSoundManager->Initialized());
	int aDelay = 0;
	int anInterval = 0;
	SDL_GetKeyRepeat(&aDelay, &anInterval);
	EXPECT_EQ(aDelay, 500);
	EXPECT_EQ(anInterval, 30);
	EXPECT_NE(anApp->mHandCursor, nullptr);
	EXPECT_NE(anApp->mDraggingCursor, nullptr);
	EXPECT_TRUE(aDriver.RunUpdates(5));
}

} // namespace
} // namespace Fenwix
