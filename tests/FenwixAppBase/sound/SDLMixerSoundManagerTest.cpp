/*
 * Checks the SDL_mixer sound manager on real tone files: loading by id, pan and volume arithmetic,
 * the channel limit, instance release and the closing of the audio device. A sound is first loaded
 * into an id, then GetSoundInstance gives a playable instance of it that holds a mixer channel.
 * The tests read fields of the manager and its instances directly, and some results depend on
 * playback in real time. The fixture's manager must go before SDL shuts down.
 */
#include "sound/SDLMixerSoundManager.h"

#include "sound/SDLMixerMusicInterface.h"
#include "sound/SDLMixerSoundInstance.h"
#include "support/AppTestDriver.h"
#include "support/RealTimeWait.h"
#include "support/TestAudioFiles.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

namespace Fenwix
{
namespace
{

using Test::AppTestDriver;

class SoundManagerTest : public ::testing::Test
{
protected:
	std::unique_ptr<SDLMixerSoundManager> mManager;
	FenwixString mFolder;

	// A failed assertion here makes GoogleTest skip the test body, but TearDown still runs, so it
	// must cope with an empty mManager.
	void SetUp() override
	{
		AppTestDriver::PrepareEnvironment();
		ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO | SDL_INIT_TIMER), 0);
		mFolder = AppTestDriver::HomeFolder();
		ASSERT_TRUE(Fenwix::Test::WriteToneWav(mFolder + "/short.wav", 30));
		ASSERT_TRUE(Fenwix::Test::WriteToneWav(mFolder + "/long.wav", 3000));
		mManager.reset(new SDLMixerSoundManager());
		ASSERT_TRUE(mManager->Initialized());
	}

	void TearDown() override
	{
		// The manager closes its own opening of the mixer, so it is destroyed while SDL is still
		// running.
		mManager.reset();
		SDL_Quit();
	}

	// The downcast is unchecked and a null result stays null, so a test that may get no instance
	// has to check before using it.
	SDLMixerSoundInstance* Instance(unsigned int theId)
	{
		return static_cast<SDLMixerSoundInstance*>(mManager->GetSoundInstance(theId));
	}

	// Waits until the instance has played to its end, which the mixer does in real time.
	static void WaitUntilFinished(SoundInstance* theInstance)
	{
		auto isFinished = [theInstance] { return !theInstance->IsPlaying(); };
		// A failed ASSERT returns from this helper only; the calling test carries on with its next
		// line.
		ASSERT_TRUE(Fenwix::Test::WaitInRealTime(isFinished, std::chrono::seconds(3)));
	}
};

TEST_F(SoundManagerTest, LoadTriesThePlainNameThenWavOggAndMp3)
{
	// The result is not checked, but the tone written next fails the test if the folder is
	// missing.
	mkdir((mFolder + "/snd").c_str(), 0777);
	ASSERT_TRUE(Fenwix::Test::WriteToneWav(mFolder + "/snd/beep.wav", 30));
	// The path has backslashes and no extension, so both the separators and the .wav ending have
	// to be worked out by the load.
	EXPECT_TRUE(mManager->LoadSound(2, mFolder + "\\snd\\beep"));
	EXPECT_NE(mManager->mSourceSounds[2], nullptr);
	EXPECT_FALSE(mManager->LoadSound(3, mFolder + "/snd/missing"));
	EXPECT_EQ(mManager->mSourceSounds[3], nullptr);
	if (!Fenwix::Test::WriteToneOgg(mFolder + "/snd/tune.ogg", 100))
		GTEST_SKIP() << "oggenc is not installed";
	EXPECT_TRUE(mManager->LoadSound(4, mFolder + "\\snd\\tune"));
	EXPECT_EQ(mManager->GetNumSounds(), 2);
}

// Valid ids run from 0 to 255. Base settings are accepted for 255 although nothing is loaded
// there, while an instance needs a loaded sample and comes back null.
TEST_F(SoundManagerTest, IdsAbove255AreRefused)
{
	EXPECT_FALSE(mManager->LoadSound(256, mFolder + "/short.wav"));
	EXPECT_EQ(mManager->GetSoundInstance(256), nullptr);
	EXPECT_FALSE(mManager->SetBaseVolume(256, 0.5));
	EXPECT_FALSE(mManager->SetBasePan(256, 10));
	EXPECT_FALSE(mManager->SetBasePitch(256, 1.5f));
	EXPECT_TRUE(mManager->SetBaseVolume(255, 0.5));
	EXPECT_EQ(mManager->GetSoundInstance(255), nullptr);
}

TEST_F(SoundManagerTest, FreeIdsAreTakenLowestFirst)
{
	EXPECT_EQ(mManager->LoadSound(mFolder + "/short.wav"), 0);
	EXPECT_TRUE(mManager->LoadSound(1, mFolder + "/short.wav"));
	EXPECT_EQ(mManager->LoadSound(mFolder + "/short.wav"), 2);
	mManager->ReleaseSound(1);
	EXPECT_EQ(mManager->GetFreeSoundId(), 1);
	// A failed load returns -1 and uses up no id, so the count stays at 2, for ids 0 and 2.
	EXPECT_EQ(mManager->LoadSound(mFolder + "/missing.wav"), -1);
	EXPECT_EQ(mManager->GetNumSounds(), 2);
}

TEST_F(SoundManagerTest, ReloadReleasesTheInstancesOfTheOldSample)
{
	ASSERT_TRUE(mManager->LoadSound(5, mFolder + "/long.wav"));
	SoundInstance* anInstance = mManager->GetSoundInstance(5);
	ASSERT_TRUE(anInstance->Play(true, false));
	EXPECT_TRUE(anInstance->IsPlaying());
	ASSERT_TRUE(mManager->LoadSound(5, mFolder + "/short.wav"));
	// The old pointer is read again after the reload, so a released instance must stay allocated
	// for this check.
	EXPECT_TRUE(anInstance->IsReleased());
	EXPECT_FALSE(anInstance->IsPlaying());
}

TEST_F(SoundManagerTest, PanPositionsInHundredthsGiveLeftAndRightLevels)
{
	struct Case
	{
		int mPosition;
		float mStoredPan;
		int mLeft;
		int mRight;
	};
	// The position is divided by 100 in whole numbers, so 99 is stored as 0. The stored pan is not
	// limited, as 30000 gives 300, but the levels stop at 0 and 255. In each row left and right
	// add up to 255.
	const Case kCases[] = {{5000, 50.0f, 64, 191},	 {-5000, -50.0f, 191, 64}, {99, 0.0f, 128, 127},
						   {10000, 100.0f, 0, 255}, {-10000, -100.0f, 255, 0}, {30000, 300.0f, 0, 255}};
	ASSERT_TRUE(mManager->LoadSound(1, mFolder + "/short.wav"));
	SDLMixerSoundInstance* anInstance = Instance(1);
	for (const Case& aCase : kCases)
	{
		anInstance->SetPan(aCase.mPosition);
		EXPECT_EQ(anInstance->mPan, aCase.mStoredPan) << aCase.mPosition;
		int aLeft = 0;
		int aRight = 0;
		SDLMixerSoundInstance::ComputePanning(anInstance->mPan, aLeft, aRight);
		EXPECT_EQ(aLeft, aCase.mLeft) << aCase.mPosition;
		EXPECT_EQ(aRight, aCase.mRight) << aCase.mPosition;
	}
}

TEST_F(SoundManagerTest, ChunkVolumeIsTheTruncatedProductOfTheFactors)
{
	ASSERT_TRUE(mManager->LoadSound(1, mFolder + "/short.wav"));
	mManager->SetVolume(0.85);
	SDLMixerSoundInstance* anInstance = Instance(1);
	// A volume of -1 only queries the chunk. Here 0.85 * 128 = 108.8 is cut to 108, and the
	// instance volume of 0.5 then gives 54.4, cut to 54.
	EXPECT_EQ(Mix_VolumeChunk(anInstance->mSample, -1), 108);
	anInstance->SetVolume(0.5);
	EXPECT_EQ(Mix_VolumeChunk(anInstance->mSample, -1), 54);
	mManager->SetVolume(0.0);
	EXPECT_EQ(Mix_VolumeChunk(anInstance->mSample, -1), 0);
	mManager->SetVolume(1.0);
	// The instance volume is still 0.5, so 1.0 * 0.5 * 4.0 * 128 = 256, which is held at the
	// mixer's maximum of 128.
	anInstance->SetBaseVolume(4.0);
	EXPECT_EQ(Mix_VolumeChunk(anInstance->mSample, -1), 128);
}

TEST_F(SoundManagerTest, BaseSettingsApplyToInstancesMadeLater)
{
	ASSERT_TRUE(mManager->LoadSound(1, mFolder + "/short.wav"));
	mManager->SetBaseVolume(1, 0.5);
	mManager->SetBasePan(1, 250);
	mManager->SetBasePitch(1, 2.0f);
	SDLMixerSoundInstance* anInstance = Instance(1);
	EXPECT_EQ(anInstance->mBaseVolume, 0.5f);
	// 250 hundredths become 2, not 2.5, by the same whole-number division as in SetPan. The
	// instance's own pan stays at 0, apart from the base pan.
	EXPECT_EQ(anInstance->mBasePan, 2.0f);
	EXPECT_EQ(anInstance->mBasePitch, 2.0f);
	EXPECT_EQ(anInstance->mPan, 0.0f);
}

TEST_F(SoundManagerTest, ThirtyThirdSimultaneousSoundGetsNoChannel)
{
	ASSERT_TRUE(mManager->LoadSound(1, mFolder + "/long.wav"));
	for (int i = 0; i < 32; i++)
	{
		SoundInstance* anInstance = mManager->GetSoundInstance(1);
		ASSERT_NE(anInstance, nullptr);
		// Looping keeps all 32 channels busy until StopAllSounds.
		anInstance->Play(true, true);
	}
	EXPECT_EQ(Mix_Playing(-1), 32);
	EXPECT_EQ(mManager->GetSoundInstance(1), nullptr);
	mManager->StopAllSounds();
	EXPECT_NE(mManager->GetSoundInstance(1), nullptr);
}

TEST_F(SoundManagerTest, FinishedAutoReleaseInstanceFreesItsChannelAtOnce)
{
	ASSERT_TRUE(mManager->LoadSound(1, mFolder + "/long.wav"));
	ASSERT_TRUE(mManager->LoadSound(2, mFolder + "/short.wav"));
	// The loops occupy channels 0 to 30, which leaves 31 as the only one for the short sound and,
	// once that ends, for the next instance.
	for (int i = 0; i < 31; i++)
		mManager->GetSoundInstance(1)->Play(true, false);
	SoundInstance* aShort = mManager->GetSoundInstance(2);
	ASSERT_TRUE(aShort->Play(false, true));
	WaitUntilFinished(aShort);
	// With the last release stamped as just now, the channel must be handed out without any time
	// having passed since then.
	mManager->mLastReleaseTick = SDL_GetTicks();
	SDLMixerSoundInstance* aNext = Instance(1);
	ASSERT_NE(aNext, nullptr);
	EXPECT_EQ(aNext->mChannel, 31);
}

TEST_F(SoundManagerTest, StoppedInstanceKeepsItsChannelUntilReleased)
{
	ASSERT_TRUE(mManager->LoadSound(1, mFolder + "/long.wav"));
	SoundInstance* anInstance = mManager->GetSoundInstance(1);
	anInstance->Play(false, true);
	anInstance->Stop();
	EXPECT_FALSE(anInstance->IsReleased());
	anInstance->Release();
	EXPECT_TRUE(anInstance->IsReleased());
	// Getting channel 0 again shows that Release, unlike Stop, gave the channel back.
	EXPECT_EQ(Instance(1)->mChannel, 0);
}

TEST_F(SoundManagerTest, EachAudioObjectClosesOnlyItsOwnOpening)
{
	std::unique_ptr<SDLMixerMusicInterface> aMusic(new SDLMixerMusicInterface(nullptr));
	int aFrequency = 0;
	Uint16 aFormat = 0;
	int aChannels = 0;
	// Mix_QuerySpec returns how many times the device has been opened: once by the fixture's
	// manager and once by the music object. Each destruction must lower the count by one, and
	// sounds must still play after the first.
	EXPECT_EQ(Mix_QuerySpec(&aFrequency, &aFormat, &aChannels), 2);
	EXPECT_EQ(aFrequency, 44100);
	aMusic.reset();
	EXPECT_EQ(Mix_QuerySpec(&aFrequency, &aFormat, &aChannels), 1);
	ASSERT_TRUE(mManager->LoadSound(1, mFolder + "/long.wav"));
	SoundInstance* anInstance = mManager->GetSoundInstance(1);
	EXPECT_TRUE(anInstance->Play(false, true));
	EXPECT_TRUE(anInstance->IsPlaying());
	mManager.reset();
	EXPECT_EQ(Mix_QuerySpec(&aFrequency, &aFormat, &aChannels), 0);
}

} // namespace
} // namespace Fenwix
