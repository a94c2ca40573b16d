/*
 * Drives SDLMixerMusicInterface against a running SDL_mixer and compares what the interface
 * reports with the mixer's own state. Each MusicTest starts with one WAV file registered as song 3
 * and a master volume of 0.85, which the expected volumes build on. MusicChangeTest adds song 4 to
 * cover a fade-in that has to wait for another song's fade-out and is started by a later Update.
 * The mixer's music state is global, so SDL is started and shut down around every test.
 */
#include "sound/SDLMixerMusicInterface.h"

#include "support/AppTestDriver.h"
#include "support/TestAudioFiles.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

namespace Fenwix
{
namespace
{

using Test::AppTestDriver;

class MusicTest : public ::testing::Test
{
protected:
	std::unique_ptr<SDLMixerMusicInterface> mMusic;
	FenwixString mFolder;

	void SetUp() override
	{
		AppTestDriver::PrepareEnvironment();
		ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO | SDL_INIT_TIMER), 0);
		mFolder = AppTestDriver::HomeFolder();
		ASSERT_TRUE(Fenwix::Test::WriteToneWav(mFolder + "/song.wav", 3000));
		mMusic.reset(new SDLMixerMusicInterface(nullptr));
		ASSERT_TRUE(mMusic->LoadMusic(3, mFolder + "/song.wav"));
		mMusic->SetVolume(0.85);
	}

	void TearDown() override
	{
		// The interface holds SDL_mixer music, so it is destroyed while SDL is still running.
		mMusic.reset();
		SDL_Quit();
	}
};

TEST_F(MusicTest, FadeTimeIsTheWholeMillisecondsOfTheInverseSpeed)
{
	struct Case
	{
		double mSpeed;
		int mMilliseconds;
	};
	// The time is 1 / speed, cut to whole milliseconds: 1 / 0.003 = 333.3 gives 333. Zero and
	// negative speeds give 0 rather than a division result, and 1e-12 would give 10^12, so it is
	// held at the largest int.
	const Case kCases[] = {{0.002, 500}, {0.001, 1000}, {0.004, 250}, {0.003, 333}, {0.0, 0}, {-1.0, 0}, {1e-12, 2147483647}};
	for (const Case& aCase : kCases)
		EXPECT_EQ(SDLMixerMusicInterface::FadeTime(aCase.mSpeed), aCase.mMilliseconds) << aCase.mSpeed;
}

TEST_F(MusicTest, PlayingSetsTheVolumeFromMasterAndSong)
{
	mMusic->PlayMusic(3, 0, false);
	EXPECT_TRUE(mMusic->IsPlaying(3));
	// Passing -1 only queries the volume. The mixer's full scale is 128, so 0.85 * 128 = 108.8 is
	// cut to 108, and with the song at 0.5 it is 54.4, cut to 54.
	EXPECT_EQ(Mix_VolumeMusic(-1), 108);
	mMusic->SetSongVolume(3, 0.5);
	EXPECT_EQ(Mix_VolumeMusic(-1), 54);
	mMusic->SetVolume(0.0);
	EXPECT_EQ(Mix_VolumeMusic(-1), 0);
	EXPECT_EQ(mMusic->mCurrentMusic, 3);
}

TEST_F(MusicTest, UnregisteredSongDeactivatesTheOneStillPlaying)
{
	mMusic->PlayMusic(3, 0, false);
	mMusic->PlayMusic(9, 0, false);
	// The mixer goes on sounding song 3 although the interface no longer counts it as playing.
	EXPECT_NE(Mix_PlayingMusic(), 0);
	EXPECT_FALSE(mMusic->IsPlaying(3));
	EXPECT_EQ(mMusic->mCurrentMusic, 3);
	mMusic->SetVolume(0.5);
	// With no active song the new master volume does not reach the mixer. It is remembered, and
	// the next PlayMusic applies it: 0.5 * 128 = 64.
	EXPECT_EQ(Mix_VolumeMusic(-1), 108);
	mMusic->PlayMusic(3, 0, false);
	EXPECT_EQ(Mix_VolumeMusic(-1), 64);
}

TEST_F(MusicTest, FadesInAndOut)
{
	mMusic->FadeIn(3, 0, 0.001, false);
	EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_IN);
	EXPECT_TRUE(mMusic->IsPlaying(3));
	// Song 7 is not registered, yet the fade-out takes effect: it acts on whatever is playing.
	mMusic->FadeOut(7, false, 0.001);
	EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_OUT);
	// As with PlayMusic, asking for an unregistered song deactivates the current one.
	mMusic->FadeIn(9, 0, 0.001, false);
	EXPECT_FALSE(mMusic->IsPlaying(3));
}

// SDL_mixer would hold the calling thread until the old song has faded out: the game's frame
// would stop for the whole fade at every change of music.
class MusicChangeTest : public MusicTest
{
protected:
	void SetUp() override
	{
		MusicTest::SetUp();
		// Both ids use the same file, so the songs differ only by id.
		ASSERT_TRUE(mMusic->LoadMusic(4, mFolder + "/song.wav"));
	}

	// Song 4 fading out over five seconds and song 3 asked to fade in after it.
	void ChangeSong()
	{
		mMusic->PlayMusic(4, 0, false);
		// A speed of 0.0002 means 5000 ms, long enough for song 4 to be still fading when the
		// checks run.
		mMusic->FadeOutAll(true, 0.0002);
		mMusic->FadeIn(3, 0, 0.002, false);
	}
};

TEST_F(MusicChangeTest, TheNewSongFadesInAtTheFirstUpdateAfterTheOldHasGone)
{
	ChangeSong();
	EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_OUT);
	// A waiting song already counts as playing, though the mixer still has song 4.
	EXPECT_TRUE(mMusic->IsPlaying(3));
	mMusic->Update();
	EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_OUT);
	// Halting ends the old song at once, in place of waiting out the five seconds.
	Mix_HaltMusic();
	EXPECT_TRUE(mMusic->IsPlaying(3));
	mMusic->Update();
	EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_IN);
	EXPECT_TRUE(mMusic->IsPlaying(3));
}

TEST_F(MusicChangeTest, AWaitingSongIsDroppedByStopFadeOutAndUnload)
{
	const std::function<void(SDLMixerMusicInterface&)> kDrops[] = {
		[](SDLMixerMusicInterface& theMusic) { theMusic.StopMusic(7); },
		[](SDLMixerMusicInterface& theMusic) { theMusic.FadeOutAll(true, 0.0002); },
		[](SDLMixerMusicInterface& theMusic) { theMusic.UnloadMusic(3); },
	};
	for (size_t aDrop = 0; aDrop < std::size(kDrops); ++aDrop)
	{
		// Makes each round independent of the drop before it; if song 3 is still registered, the
		// call returns true and keeps it.
		ASSERT_TRUE(mMusic->LoadMusic(3, mFolder + "/song.wav"));
		ChangeSong();
		kDrops[aDrop](*mMusic);
		Mix_HaltMusic();
		// Had song 3 still been waiting, this Update would start it, as in the test above.
		mMusic->Update();
		EXPECT_EQ(Mix_PlayingMusic(), 0) << aDrop;
		EXPECT_FALSE(mMusic->IsPlaying(3)) << aDrop;
	}
}

TEST_F(MusicTest, StopPauseAndResumeIgnoreTheSongId)
{
	mMusic->PlayMusic(3, 0, true);
	// Song 5 is not loaded; the mixer has a single music stream, and these calls act on that.
	mMusic->PauseMusic(5);
	EXPECT_NE(Mix_PausedMusic(), 0);
	mMusic->ResumeMusic(5);
	EXPECT_EQ(Mix_PausedMusic(), 0);
	mMusic->StopMusic(5);
	EXPECT_EQ(Mix_PlayingMusic(), 0);
	EXPECT_FALSE(mMusic->IsPlaying(3));
}

TEST_F(MusicTest, SecondLoadUnderAnIdKeepsTheFirstSong)
{
	Mix_Music* aFirst = mMusic->mMusicMap[3].music;
	// True here means that the id has a song, not that the file was read again; the unchanged
	// pointer shows it.
	EXPECT_TRUE(mMusic->LoadMusic(3, mFolder + "/song.wav"));
	EXPECT_EQ(mMusic->mMusicMap[3].music, aFirst);
	EXPECT_FALSE(mMusic->LoadMusic(4, mFolder + "/missing.ogg"));
	// A failed load must leave no entry behind, or the id would seem registered.
	EXPECT_EQ(mMusic->mMusicMap.count(4), 0u);
	mMusic->UnloadMusic(3);
	EXPECT_TRUE(mMusic->mMusicMap.empty());
	mMusic->PlayMusic(3, 0, false);
	EXPECT_EQ(Mix_PlayingMusic(), 0);
}

// A song that cannot be loaded is left out with one line naming the file and the reason.
TEST_F(MusicTest, UnloadableSongIsNamedOnStderr)
{
	// The temporary stream closes at the end of this statement, so the text is on disk before the
	// load tries it.
	std::ofstream(mFolder + "/noise.ogg") << "not music at all";
	for (const char* aName : {"/missing.ogg", "/noise.ogg"})
	{
		testing::internal::CaptureStderr();
		EXPECT_FALSE(mMusic->LoadMusic(5, mFolder + aName));
		std::string anErrors = testing::internal::GetCapturedStderr();
		// Position 0 pins the start of the line; the reason after the colon is left open.
		EXPECT_EQ(anErrors.find("Cannot load the music " + mFolder + aName + ": "), 0u) << anErrors;
		EXPECT_EQ(std::count(anErrors.begin(), anErrors.end(), '\n'), 1) << anErrors;
	}
	EXPECT_EQ(mMusic->mMusicMap.count(5), 0u);
}

TEST_F(MusicTest, OggSongPlaysFromAPosition)
{
	if (!Fenwix::Test::WriteToneOgg(mFolder + "/tune.ogg", 2000))
		GTEST_SKIP() << "oggenc is not installed";
	// The file was written with a forward slash, so the load has to accept a backslash as
	// separator too.
	ASSERT_TRUE(mMusic->LoadMusic(6, mFolder + "\\tune.ogg"));
	mMusic->PlayMusic(6, 1, true);
	EXPECT_TRUE(mMusic->IsPlaying(6));
	mMusic->StopMusic(6);
	mMusic->FadeIn(6, 1, 0.002, true);
	EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_IN);
}

TEST(SilentMusicTest, BaseInterfaceDoesNothing)
{
	// The base class can be used on its own: loading reports failure, and playing is accepted
	// without effect.
	MusicInterface aMusic;
	EXPECT_FALSE(aMusic.LoadMusic(1, "anything.ogg"));
	aMusic.PlayMusic(1, 0, false);
	EXPECT_FALSE(aMusic.IsPlaying(1));
}

} // namespace
} // namespace Fenwix
