// The real game under the test fixture: in each renderer and display, driven by scripted input,
// with what it said recorded and what it showed read back.
#include "gamesupport/GameFixture.h"

#include "app/FenwixAppBase.h"
#include "display/DDInterface.h"
#include "shell/BigMessage.h"
#include "application/Board.h"
#include "scenes/ScnFile.h"
#include "common/Corvane.h"
#include "shell/Tooltip.h"
#include "sound/SDLMixerSoundManager.h"
#include "sound/SoundInstance.h"
#include "gamesupport/NamedScreens.h"
#include "widgets/EditWidget.h"
#include "widgets/WidgetManager.h"

#include "support/RealTimeWait.h"
#include "support/TempFolder.h"

#include "PointerReport.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Fenwix;
using namespace Fenwix::Test;

namespace
{

class RendererTest : public GameFixture, public ::testing::WithParamInterface<Renderer>
{
protected:
	GameOptions_t Options() override
	{
		GameOptions_t anOptions;
		anOptions.mRenderer = GetParam();
		anOptions.mSettings = {{"MusicVolume", "40"}};
		return anOptions;
	}
};

// The whole road a screen test takes: the board, a message box answered by script, a tooltip, and
// a screenshot, in the renderer asked for.
TEST_P(RendererTest, ReachesTheBoardAnswersABoxAndSavesAScreenshot)
{
	EXPECT_EQ(IsOpenGL(), GetParam() == Renderer::OpenGL);
	RunUntilBoard();
	EXPECT_EQ(ScreensShowing(*mApp), "board, main menu, new-profile dialog");
	SaveShot("board");

	bool isOk = true;
	bool isAnswered = false;
	Frame aBoxFrame;
	OnNextBox("Door", [&] {
		DrawFrame();
		aBoxFrame = SaveShot("message-box");
		PressKey(SDLK_ESCAPE);
	});
	At(Step() + 1, [&] {
		isOk = mApp->ShowMessage("The door is locked.", "Door", true);
		isAnswered = true;
	});
	RunUntil([&] { return isAnswered; }, 500, "the box to be answered");
	EXPECT_FALSE(isOk);
	const MessageBoxRecord* aBox = Log().FindBox("Door");
	ASSERT_NE(aBox, nullptr) << Log().Text();
	EXPECT_EQ(aBox->mText, "The door is locked.");
	EXPECT_EQ(aBox->mButtons, (std::vector<std::string>{"OK", "Cancel"}));
	EXPECT_EQ(aBox->mAnswer, BoxAnswer::Cancel);
	EXPECT_GT(aBox->mClosedStep, aBox->mShownStep);
	EXPECT_EQ(Log().SoundCount(SOUND_MESSAGE_BOX), 1) << Log().Text();
	// The fully shown box darkens nothing outside it and covers the screen's middle.
	ASSERT_FALSE(aBoxFrame.IsEmpty());
	EXPECT_NE(MeanColor(aBoxFrame, 492, 364, 40, 40), MeanColor(ReadFrame(), 492, 364, 40, 40));

	mApp->ShowTooltip("Look closer", "Hint", 300, 200);
	ASSERT_EQ(Log().mTooltips.size(), 1u);
	EXPECT_EQ(Log().mTooltips[0].mCaption, "Hint");
	EXPECT_EQ(Log().mTooltips[0].mX, 300);
	RunUntil([&] { return !mApp->IsTooltip(); }, 1000, "the tooltip to close by itself");
}

INSTANTIATE_TEST_SUITE_P(Renderers, RendererTest, ::testing::Values(Renderer::Software, Renderer::OpenGL),
						 [](const ::testing::TestParamInfo<Renderer>& theInfo) {
							 return theInfo.param == Renderer::OpenGL ? "OpenGL" : "Software";
						 });

// What the game played: the eight tracks registered at start, the title's fade-in of the menu
// music when its last picture shows, and the volumes from the settings.
TEST_F(GameFixture, MusicAndVolumesAreRecordedAsTheGameSetsThem)
{
	RunUntilBoard();
	std::vector<MusicRecord> aLoads = Log().MusicOf("Load");
	ASSERT_EQ(aLoads.size(), 8u);
	EXPECT_EQ(aLoads[0].mFile, "music/menu.ogg");
	EXPECT_EQ(aLoads[7].mFile, "music/outro.ogg");
	std::vector<MusicRecord> aFades = Log().MusicOf("FadeIn");
	ASSERT_EQ(aFades.size(), 1u) << Log().Text();
	EXPECT_EQ(aFades[0].mSong, 0);
	EXPECT_NEAR(aFades[0].mStep, 800, 2);
	std::vector<MusicRecord> aVolumes = Log().MusicOf("Volume");
	ASSERT_FALSE(aVolumes.empty());
	EXPECT_DOUBLE_EQ(aVolumes[0].mValue, 0.85);
	ASSERT_FALSE(Log().mSoundVolumes.empty());
	EXPECT_DOUBLE_EQ(Log().mSoundVolumes[0].mValue, 0.85);
}

// Both renderers draw the title's first numbered picture alike: it is opaque, unscaled and tinted
// white, so each pixel is the picture's up to the rounding of the tint, at most 3 levels apart and
// on average within half a level. Where the software screen has 16-bit colour (5, 6 and 5 bits; a
// full-screen window), its rounding adds up to 8 levels and 2 on average.
class TitleRenderersTest : public GameFixture
{
protected:
	GameOptions_t Options() override
	{
		GameOptions_t anOptions;
		anOptions.mRenderer = Renderer::Software;
		return anOptions;
	}

	// Inside the title's own loop: picture 1 has faded in fully by step 700.
	Frame TitleFrame()
	{
		Frame aFrame;
		At(700, [&] { aFrame = SaveShot(std::string("title-") + (IsOpenGL() ? "opengl" : "software")); });
		RunUntilBoard();
		return aFrame;
	}
};

TEST_F(TitleRenderersTest, TitleFramesOfBothRenderersAgreeWithinTheColourDepthsRounding)
{
	Frame aSoftware = TitleFrame();
	bool isSixteenBits = mApp->mDDInterface->mRGBBits == 16;
	GameOptions_t anOptions;
	anOptions.mRenderer = Renderer::OpenGL;
	std::string aSkip;
	if (!RestartGame(anOptions, aSkip) && !AppTestDriver::HasRealDisplay())
		FENWIX_NO_DISPLAY();
	if (!aSkip.empty())
		GTEST_SKIP() << aSkip;
	Frame anOpenGL = TitleFrame();
	ASSERT_FALSE(aSoftware.IsEmpty());
	ASSERT_FALSE(anOpenGL.IsEmpty());
	FrameDifference aDifference = Compare(anOpenGL, aSoftware);
	EXPECT_LE(aDifference.mWorst, isSixteenBits ? 8 : 3) << "at " << aDifference.mWorstX << "," << aDifference.mWorstY;
	EXPECT_LE(aDifference.mMean, isSixteenBits ? 2.0 : 0.5);
	// Not two blank frames: the picture's label plate is light and its corners are dark.
	EXPECT_TRUE(PixelNear(anOpenGL, 205, 384, 0xECE4CE, 8));
	EXPECT_TRUE(PixelNear(aSoftware, 5, 5, 0x121834, 8));
}

// Typed text arrives as a player's key presses: letters as key characters (capitals with shift
// held), Backspace as a key.
TEST_F(GameFixture, TypedTextReachesTheFocusedWidgetThroughTheEventPump)
{
	RunUntilBoard();
	EditWidget anEdit(1, nullptr);
	anEdit.SetFont(FONT_CORVANESMALL);
	anEdit.Resize(100, 100, 300, 30);
	mApp->mWidgetManager->AddWidget(&anEdit);
	mApp->mWidgetManager->SetFocus(&anEdit);
	TypeText("Inspector Wendrakex\b");
	RunUntilInputDone();
	mApp->mWidgetManager->RemoveWidget(&anEdit);
	// Only a to z make key characters: the blank is a key press the field ignores.
	EXPECT_EQ(anEdit.mString, "InspectorWendrake");
	EXPECT_THROW(TypeText("caf\xC3\xA9"), WaitFailed);
}

// A click on an object by name lands on its centre as the object manifest gives it.
TEST_F(GameFixture, ObjectsAreClickedByNameAtTheirCentres)
{
	RunUntilBoard();
	struct Target : public Widget
	{
		int mX0 = -1, mY0 = -1;
		void MouseDown(int x, int y, int theClickCount) override
		{
			mX0 = x;
			mY0 = y;
		}
	} aTarget;
	aTarget.Resize(0, 0, 1024, 768);
	mApp->mWidgetManager->AddWidget(&aTarget);
	mApp->mWidgetManager->BringToFront(&aTarget);
	ClickObject("Test", "Rusty key");
	RunUntilInputDone();
	mApp->mWidgetManager->RemoveWidget(&aTarget);
	EXPECT_EQ(aTarget.mX0, 100);
	EXPECT_EQ(aTarget.mY0, 100);
	EXPECT_THROW(ClickObject("Test", "Golden key"), WaitFailed);
}

// Tests side by side share one X display. The pointer that another test's window moves reports
// motion to whatever window it passes; the game hears only its script: a motion report sent to its
// window between scripted events moves nothing.
class SharedDisplayWindowTest : public GameFixture
{
protected:
	GameOptions_t Options() override
	{
		GameOptions_t anOptions;
		anOptions.mDisplay = Display::Window;
		return anOptions;
	}
};

TEST_F(SharedDisplayWindowTest, ThePointersOwnReportsDoNotReachTheGame)
{
	RunUntilBoard();
	MoveMouseTo(100, 200);
	RunUntilInputDone();
	ASSERT_EQ(mApp->mDDInterface->mCursorX, 100);
	ASSERT_TRUE(ShellTest::ReportPointerAt(700, 500));
	// The report is in SDL's queue before the next step pumps it, maybe behind others that the
	// display's other windows caused.
	auto IsQueued = [] {
		SDL_Event anEvents[64];
		int aCount = SDL_PeepEvents(anEvents, 64, SDL_PEEKEVENT, SDL_MOUSEMOTIONMASK);
		for (int i = 0; i < aCount; i++)
		{
			if (anEvents[i].motion.x == 700 && anEvents[i].motion.y == 500)
				return true;
		}
		return false;
	};
	ASSERT_TRUE(WaitInRealTime(
		[&] {
			SDL_PumpEvents();
			return IsQueued();
		},
		std::chrono::seconds(5)))
		<< "the report never came";
	RunSteps(2);
	EXPECT_EQ(mApp->mDDInterface->mCursorX, 100);
	EXPECT_EQ(mApp->mDDInterface->mCursorY, 200);
}

// A wait that runs out stops the test with the reason, also when the game sits in a modal wait
// that nobody answers: the game is shut down to unwind it and nothing after the wait runs.
TEST_F(GameFixture, AFailedWaitThrowsWithWhatTheGameWasShowing)
{
	EXPECT_FALSE(TryRunUntil([] { return false; }, 20));
	try
	{
		RunUntilScreen("board", 30);
		ADD_FAILURE() << "the wait did not fail";
	}
	catch (const WaitFailed& theFailure)
	{
		EXPECT_NE(std::string(theFailure.what()).find("the screen 'board'"), std::string::npos) << theFailure.what();
		EXPECT_NE(std::string(theFailure.what()).find("showing: title"), std::string::npos) << theFailure.what();
	}
	LoadMainGroup();
	At(Step() + 1, [&] { mApp->ShowMessage("Nobody answers.", "Silence", false); });
	try
	{
		RunSteps(100);
		ADD_FAILURE() << "the wait did not fail";
	}
	catch (const WaitFailed& theFailure)
	{
		std::string aText = theFailure.what();
		EXPECT_NE(aText.find("inside a modal wait"), std::string::npos) << aText;
		EXPECT_NE(aText.find("message box 'Silence'"), std::string::npos) << aText;
	}
	EXPECT_TRUE(mApp->mShutdown);
	EXPECT_FALSE(mApp->IsMessageBox());
	EXPECT_EQ(Log().FindBox("Silence")->mAnswer, BoxAnswer::None);
	EXPECT_THROW(RunUntilScreen("the diary"), WaitFailed);
}

// Without a display the game runs on SDL's dummy video driver in software, frames and all.
class DummyVideoDriverTest : public GameFixture
{
protected:
	GameOptions_t Options() override
	{
		GameOptions_t anOptions;
		anOptions.mDisplay = Display::Dummy;
		return anOptions;
	}
};

TEST_F(DummyVideoDriverTest, RunsInSoftwareWithFramesToReadAndQuitsWritingTheSettings)
{
	EXPECT_FALSE(IsOpenGL());
	RunUntilBoard();
	Frame aBoard = ReadFrame();
	ASSERT_EQ(aBoard.mWidth, 1024);
	// The main menu's panelled wall, not yet dimmed for the new-profile dialog.
	EXPECT_TRUE(PixelNear(aBoard, 5, 5, 0x3A2C22, 8));
	QuitByClosingWindow();
	EXPECT_TRUE(mApp->mShutdown);
	std::string aSettings = ReadTextFile(AppTestDriver::HomeFolder() + "/.Hobwick_Quillory/Hobwick.Quillory.ini");
	EXPECT_NE(aSettings.find("<Key ID=\"Is3D\">\n\t\t<Value value=\"0\"/>"), std::string::npos) << aSettings;
}

// With the loading thread running beside the steps, as in the game, the board still comes: the
// steps run while the thread loads, however long it takes on the clock, and the title's phases
// follow.
class ConcurrentLoadingTest : public GameFixture
{
protected:
	GameOptions_t Options() override
	{
		GameOptions_t anOptions;
		anOptions.mLoadFirst = false;
		return anOptions;
	}
};

TEST_F(ConcurrentLoadingTest, TheBoardComesAfterTheTitleWhateverTheLoadingTakes)
{
	RunUntilBoard();
	EXPECT_GE(mApp->mUpdateCount, 1500);
	EXPECT_EQ(mApp->mCompletedLoadingThreadTasks, 25);
}

// The record keeps what the game asked for apart from what the mixer played. A sound ends (here
// stopped once it has been given its channel, as if it had played out) and its channel serves the
// next, so sounds one after another all play, well beyond the mixer's channels: the shell's and a
// scene's. Channels that something takes and keeps leave the sounds after them unplayed, and the
// record says so.
class SoundRecordTest : public GameFixture
{
protected:
	static constexpr int CHANNELS = SDLMixerSoundManager::MAX_CHANNELS;

	void SetUp() override
	{
		GameFixture::SetUp();
		LoadMainGroup();
	}
};

TEST_F(SoundRecordTest, SoundsOneAfterAnotherAllPlayBeyondTheMixersChannels)
{
	ScnFile aScene(mApp.get(), "Test", false, true, true);
	const int aPlays = CHANNELS + 8;
	for (int i = 0; i < aPlays; i++)
	{
		mApp->PlaySample(SOUND_BUTTON);
		aScene.PlaySFX(11);
		Mix_HaltChannel(-1);
	}
	EXPECT_EQ(Log().SoundCount(SOUND_BUTTON), aPlays);
	EXPECT_EQ(Log().PlayedCount(SOUND_BUTTON), aPlays);
	EXPECT_EQ(Log().mSounds.size(), 2u * aPlays);
	EXPECT_EQ(Log().Unplayed(), "");
}

TEST_F(SoundRecordTest, ChannelsKeptLeaveTheNextSoundAskedForButUnplayed)
{
	std::vector<SoundInstance*> aKept;
	for (int i = 0; i < CHANNELS; i++)
		aKept.push_back(mApp->mSoundManager->GetSoundInstance(static_cast<unsigned int>(SOUND_BUTTON)));
	ASSERT_EQ(Log().PlayedCount(SOUND_BUTTON), CHANNELS);
	mApp->PlaySample(SOUND_MESSAGE_BOX);
	EXPECT_EQ(Log().SoundCount(SOUND_MESSAGE_BOX), 1);
	EXPECT_EQ(Log().PlayedCount(SOUND_MESSAGE_BOX), 0);
	EXPECT_NE(Log().Unplayed().find("sound " + std::to_string(SOUND_MESSAGE_BOX) + " "), std::string::npos)
		<< Log().Unplayed();
	EXPECT_NE(Log().Text().find("not played"), std::string::npos) << Log().Text();

	for (SoundInstance* anInstance : aKept)
		anInstance->Release();
	mApp->PlaySample(SOUND_MESSAGE_BOX);
	EXPECT_EQ(Log().PlayedCount(SOUND_MESSAGE_BOX), 1) << "a channel given back serves again";
}

} // namespace
