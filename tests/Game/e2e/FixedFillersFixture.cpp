#include "FixedFillersFixture.h"

#include "SampleData.h"

#include "common/CheatMode.h"
#include "menus/GameMode.h"
#include "menus/MainMenu.h"
#include "menus/MenuDialog.h"
#include "menus/Options.h"
#include "play/Player.h"
#include "shell/BigMessage.h"

#include <gtest/gtest.h>

namespace Fenwix
{
namespace Test
{

std::unique_ptr<::TempFolder> FixedFillersFixture::gData;
bool FixedFillersFixture::gWritten = false;

void FixedFillersFixture::SetUpTestSuite()
{
	gData.reset(new ::TempFolder());
	DataGen::DataSetOptions_t anOptions;
	anOptions.mFillersEqualFirstFill = true;
	gWritten = DataGen::WriteSampleData(gData->Path(), anOptions);
}

GameOptions_t FixedFillersFixture::Options()
{
	GameOptions_t anOptions = MenuPlayFixture::Options();
	anOptions.mDataFolder = gData->Path();
	return anOptions;
}

void FixedFillersFixture::SetUp()
{
	ASSERT_TRUE(gWritten) << "the data set with fixed fillers";
	MenuPlayFixture::SetUp();
}

void FixedFillersFixture::TearDown()
{
	gCheatMode = 0;
	MenuPlayFixture::TearDown();
}

void FixedFillersFixture::QuietTips()
{
	for (const char* aTip : {"TIP_PLAY", "TIP_CLUES", "TIP_TIMER", "TIP_HINT", "TIP_DESTINATION", "TIP_DESTINATION_1",
							 "TIP_DESTINATION_2", "TIP_DIARY", "TIP_TURNPAGE", "TIP_CLOSEDIARY"})
		ThePlayer().SetTipShown(aTip);
}

void FixedFillersFixture::AnswerEveryBox()
{
	if (!isAnsweringEveryBox)
	{
		mBoxesAnswered = BigMessage::IsMessageBox() ? Log().mBoxes.size() - 1 : Log().mBoxes.size();
		AnswerNextOpenBox();
	}
	isAnsweringEveryBox = true;
}

// One Enter a box, pressed from inside its wait; a box may open as the last one closes.
void FixedFillersFixture::AnswerNextOpenBox()
{
	When([this] { return isAnsweringEveryBox && BigMessage::IsMessageBox() && Log().mBoxes.size() > mBoxesAnswered; },
		 [this] {
			 mBoxesAnswered = Log().mBoxes.size();
			 PressKey(SDLK_RETURN);
			 AnswerNextOpenBox();
		 });
}

void FixedFillersFixture::PlayTheOpening(bool isRelaxed)
{
	AnswerEveryBox();
	// The game-mode dialog lays its marks out as it is drawn.
	When([] { return GameMode::mDlg != nullptr; },
		 [this, isRelaxed] {
			 mApp->mDrawSteps = true;
			 At(Step() + 2, [this, isRelaxed] {
				 if (isRelaxed)
					 ClickObject("GameMode", "CHECK_3");
				 At(Step() + 3, [this] { ClickObject("GameMode", "OK_Unpressed copy"); });
			 });
		 });
	ClickMenuItem(MainMenu::ITEM_PLAY);
	RunUntil([&] { return ThePlayer().mIntro != nullptr; }, 100, "the opening cut-scene");
	SkipCutScene();
	RunUntil([&] { return !ThePlayer().bSelectGameMode && GameMode::mDlg == nullptr; }, 1000, "the game mode");
	mApp->mDrawSteps = false;
	WaitForEpisode(1);
	StopAnswering();
}

void FixedFillersFixture::BackToMenu()
{
	When([] { return Options::mDlg != nullptr; },
		 [this] {
			 mApp->mDrawSteps = true;
			 At(Step() + 2, [this] {
				 std::pair<int, int> aMainMenu = ObjectCentre("Options", "CREDITS_Unpressed");
				 ClickAt(aMainMenu.first - MenuDialog::OFFSET_OVER_MENU, aMainMenu.second);
			 });
		 });
	DrawFrame();
	ClickAt(940, 94);
	RunUntil([&] { return Menu()->bMenu && Options::mDlg == nullptr; }, 500, "the main menu");
	mApp->mDrawSteps = false;
	RunUntil([&] { return !mApp->IsPageEffect(); }, 300, "the page to turn");
}

void FixedFillersFixture::WaitForEpisode(int theEpisode, int theMaxSteps)
{
	RunUntil([&] { return ThePlayer().mActiveEpisodeID == theEpisode && !BigMessage::IsMessageBox(); }, theMaxSteps,
			 "episode " + std::to_string(theEpisode));
	RunUntil([&] { return !mApp->IsPageEffect(); }, 300, "the page to turn");
}

} // namespace Test
} // namespace Fenwix
