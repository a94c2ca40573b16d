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

#include "Game/menus/MenuDialogFixture.h"
#include "common/Corvane.h"
#include "diary/Diary.h"

using namespace Fenwix::Test;

namespace
{

// In play the options dialog is shown modally; its buttons answer on the update after the click.
class OptionsInPlayTest : public MenuDialogFixture
{
};

TEST_F(OptionsInPlayTest, ContinueAnswersOneAndMainMenuTwoAtTheUpdateAfterTheClick)
{
	StartPlay();
	const std::pair<const char*, int> BUTTONS[] = {{"OK_Unpressed copy", 1}, {"CREDITS_Unpressed", 2}};
	for (const std::pair<const char*, int>& aButton : BUTTONS)
	{
		int aResult = 0;
		int aReturnStep = -1;
		At(Step() + 1, [&] {
			aResult = Menu()->ShowOptionsDialog();
			aReturnStep = Step();
		});
		When([&] { return Menu()->mInGameOptions != nullptr; }, [&] {
			EXPECT_EQ(Menu()->mInGameOptions->mOffsetX, 0);
			EXPECT_EQ(Menu()->ShowOptionsDialog(), -1);
			At(Step() + 2, [&] {
				SaveShot(std::string("in-play-") + std::to_string(aButton.second));
				std::pair<int, int> aCentre = ObjectCentre("Options", aButton.first);
				ClickAt(aCentre.first - MenuDialog::OFFSET_OVER_MENU, aCentre.second);
			});
		});
		RunUntil([&] { return aReturnStep >= 0; }, 500, "the dialog to answer");
		EXPECT_EQ(aResult, aButton.second) << aButton.first;
		EXPECT_EQ(mStandIn.mResultAtUp, -1) << aButton.first;
		EXPECT_EQ(aReturnStep, mStandIn.mUpStep + 1) << aButton.first;
		EXPECT_EQ(Menu()->mInGameOptions, nullptr);
	}
}

// Over the menu: the knobs stand at the volumes, a drag sets the volume as it goes, and the
// settings keep it in whole percents at Quit.
class OptionsDropTest : public MenuDialogFixture, public ::testing::WithParamInterface<std::pair<int, int>>
{
};

TEST_P(OptionsDropTest, TheMusicKnobDroppedAtAPointIsSavedAtQuit)
{
	int aDropX = GetParam().first;
	CraftProfiles({"Ada"});
	MainMenu* aMenu = StartMenu("Ada");
	OpenFromMenu("Options", aMenu->mOptions);
	std::pair<int, int> aKnob = ObjectCentre("Options", "CHECKER_1");
	ASSERT_EQ(aMenu->mOptions->Object("CHECKER_1")->x + MenuDialog::OFFSET_OVER_MENU, aKnob.first)
		<< "placed at the volume 0.85";
	Drag(aKnob.first, aKnob.second, aDropX, aKnob.second);
	int aKnobAfter = Options::DraggedKnobX(aDropX, MenuDialog::OFFSET_OVER_MENU, Options::TRACK_LEFT, Options::TRACK_RIGHT);
	double aVolume = Options::KnobVolume(aKnobAfter, Options::TRACK_LEFT, Options::TRACK_RIGHT);
	EXPECT_EQ(aMenu->mOptions->Object("CHECKER_1")->x, aKnobAfter);
	EXPECT_DOUBLE_EQ(mApp->GetMusicVolume(), aVolume);
	EXPECT_DOUBLE_EQ(mApp->GetSfxVolume(), 0.85);
	std::vector<MusicRecord> aVolumes = Log().MusicOf("Volume");
	ASSERT_GE(aVolumes.size(), 3u);
	EXPECT_NE(aVolumes[aVolumes.size() - 2].mValue, 0.85) << "set on the way, while dragging";
	SaveShot("dropped");
	ClickDialogObject("Options", "OK_Unpressed copy");
	RunSteps(2);
	EXPECT_EQ(aMenu->mOptions, nullptr);
	QuitAndRestart();
	EXPECT_EQ(Setting("MusicVolume"), std::to_string(GetParam().second));
	EXPECT_EQ(Setting("SfxVolume"), "85");
}

INSTANTIATE_TEST_SUITE_P(Drops, OptionsDropTest,
						 ::testing::Values(std::make_pair(378, 0), std::make_pair(150, 0), std::make_pair(669, 100),
										   std::make_pair(1000, 100), std::make_pair(523, 49)),
						 [](const ::testing::TestParamInfo<std::pair<int, int>>& theInfo) {
							 return "At" + std::to_string(theInfo.param.first);
						 });

// Over the menu both buttons close the dialog; Credits opens the diary on the credits too.
TEST_F(OptionsInPlayTest, OverTheMenuBothButtonsCloseTheDialog)
{
	CraftProfiles({"Ada"});
	MainMenu* aMenu = StartMenu("Ada");
	for (const char* aButton : {"OK_Unpressed copy", "CREDITS_Unpressed"})
	{
		EXPECT_EQ(OpenFromMenu("Options", aMenu->mOptions)->mOffsetX, +MenuDialog::OFFSET_OVER_MENU);
		SaveShot(std::string("over-menu-") + aButton);
		ClickDialogObject("Options", aButton);
		RunSteps(2);
		EXPECT_EQ(aMenu->mOptions, nullptr) << aButton;
		EXPECT_EQ(aMenu->bDiary, std::string(aButton) == "CREDITS_Unpressed") << aButton;
	}
	EXPECT_TRUE(aMenu->mDiary->bMenu);
}

// The screen mode follows the marks at once, and the full-screen mark follows the window.
class OptionsWindowTest : public MenuDialogFixture
{
};

TEST_F(OptionsWindowTest, FullScreenToggledRebuildsTheWindowAndTheMarkFollows)
{
	if (!AppTestDriver::HasRealDisplay())
		FENWIX_NO_DISPLAY();
	CraftProfiles({"Ada"});
	MainMenu* aMenu = StartMenu("Ada");
	OpenFromMenu("Options", aMenu->mOptions);
	EXPECT_FALSE(aMenu->mOptions->IsShown("CHECK_3"));
	ClickDialogObject("Options", "CHECK_3");
	EXPECT_FALSE(mApp->mIsWindowed);
	EXPECT_TRUE(aMenu->mOptions->IsShown("CHECK_3"));
	RunSteps(2);
	SaveShot("full-screen");
	mApp->SwitchScreenMode(true);
	RunSteps(1);
	EXPECT_FALSE(aMenu->mOptions->IsShown("CHECK_3")) << "the mark follows a switch made elsewhere";
	ClickDialogObject("Options", "BOX_3");
	EXPECT_FALSE(mApp->mIsWindowed);
	ClickDialogObject("Options", "CHECK_3");
	EXPECT_TRUE(mApp->mIsWindowed);
	RunSteps(1);
	EXPECT_FALSE(aMenu->mOptions->IsShown("CHECK_3"));
	SaveShot("windowed-again");

	// A forced full screen is not left.
	mApp->mForceFullscreen = true;
	ClickDialogObject("Options", "CHECK_3");
	ASSERT_FALSE(mApp->mIsWindowed);
	ClickDialogObject("Options", "CHECK_3");
	EXPECT_FALSE(mApp->mIsWindowed);
	EXPECT_TRUE(aMenu->mOptions->IsShown("CHECK_3"));
	mApp->mForceFullscreen = false;
}

class OptionsOpenGLWindowTest : public MenuDialogFixture
{
protected:
	GameOptions_t Options() override
	{
		GameOptions_t anOptions = MenuDialogFixture::Options();
		anOptions.mRenderer = Renderer::OpenGL;
		return anOptions;
	}
};

TEST_F(OptionsOpenGLWindowTest, OpenGLToggledOffIsSavedAsTheSoftwareRenderer)
{
	CraftProfiles({"Ada"});
	MainMenu* aMenu = StartMenu("Ada");
	ASSERT_TRUE(IsOpenGL());
	OpenFromMenu("Options", aMenu->mOptions);
	EXPECT_TRUE(aMenu->mOptions->IsShown("CHECK_1"));
	SaveShot("opengl");
	ClickDialogObject("Options", "CHECK_1");
	EXPECT_FALSE(IsOpenGL());
	EXPECT_FALSE(aMenu->mOptions->IsShown("CHECK_1"));
	EXPECT_TRUE(mApp->mIsWindowed);
	RunSteps(1);
	SaveShot("software");
	ClickDialogObject("Options", "OK_Unpressed copy");
	QuitAndRestart();
	EXPECT_EQ(Setting("Is3D"), "0");
}

} // namespace
