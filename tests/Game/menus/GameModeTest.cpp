#include "menus/GameMode.h"

#include "Game/menus/MenuDialogFixture.h"
#include "common/Corvane.h"
#include "play/Player.h"

#include <gtest/gtest.h>

using namespace Fenwix;
using namespace Fenwix::Test;

namespace
{

// The game-mode dialog as the game shows it in play: modally, through the test driver.
class GameModeDialogTest : public MenuDialogFixture
{
protected:
	// Shows the dialog for thePlayer at the next step; *theResult gets its answer and
	// *theReturnStep the step it came at.
	void ShowAtNextStep(Player* thePlayer, int* theResult, int* theReturnStep)
	{
		At(Step() + 1, [=] {
			*theResult = Menu()->ShowGameModeDialog(thePlayer);
			*theReturnStep = Step();
		});
	}
};

// The marks are a pair of radio buttons that set the mode on the click; Continue answers on the
// update after its click, the dialog drawn transparent in that last frame; a second show meanwhile
// answers at once.
TEST_F(GameModeDialogTest, TheMarksSetTheModeOnTheClickAndContinueAnswersAtTheNextUpdate)
{
	Player* aPlayer = StartPlay()->mPlayer;
	aPlayer->bRelaxedMode = false;
	int aResult = 0;
	int aReturnStep = -1;
	int aSecond = 0;
	ShowAtNextStep(aPlayer, &aResult, &aReturnStep);
	std::pair<int, int> aRelaxed = ObjectCentre("GameMode", "CHECK_3");
	std::pair<int, int> aTimed = ObjectCentre("GameMode", "CHECK_1");
	// The clicks in turn, with the mode after each: the ticked mark again, the other box beside
	// its mark, the first mark, the second mark.
	struct Click
	{
		int x;
		int y;
		bool isRelaxed;
	};
	const std::vector<Click> CLICKS = {{aTimed.first, aTimed.second, false},
									   {aRelaxed.first + 14, aRelaxed.second, true},
									   {aTimed.first, aTimed.second, false},
									   {aRelaxed.first, aRelaxed.second, true}};
	std::vector<bool> aModes;
	std::vector<bool> aRelaxedMarks;
	When([&] { return Menu()->mGameMode != nullptr; }, [&] {
		EXPECT_TRUE((Menu()->mGameMode != nullptr));
		EXPECT_TRUE(Menu()->mGameMode->IsShown("CHECK_1"));
		EXPECT_FALSE(Menu()->mGameMode->IsShown("CHECK_3"));
		aSecond = Menu()->ShowGameModeDialog(aPlayer);
		int aStep = Step() + 1;
		for (const Click& aClick : CLICKS)
		{
			mDriver->Click(aStep, aClick.x, aClick.y);
			At(aStep + 2, [&] {
				aModes.push_back(aPlayer->bRelaxedMode);
				aRelaxedMarks.push_back(Menu()->mGameMode->IsShown("CHECK_3") && !Menu()->mGameMode->IsShown("CHECK_1"));
			});
			aStep += 3;
		}
		At(aStep, [&] {
			SaveShot("relaxed");
			EXPECT_EQ(Menu()->mGameMode->fPosY, 0) << "fully shown while open";
			ClickObject("GameMode", "OK_Unpressed copy");
		});
	});
	RunUntil([&] { return aReturnStep >= 0; }, 500, "the dialog to answer");

	EXPECT_EQ(aSecond, -1);
	std::vector<bool> anExpected;
	for (const Click& aClick : CLICKS)
		anExpected.push_back(aClick.isRelaxed);
	EXPECT_EQ(aModes, anExpected);
	EXPECT_EQ(aRelaxedMarks, aModes);
	EXPECT_EQ(aResult, 1);
	EXPECT_EQ(mStandIn.mResultAtUp, -1) << "no answer at the click itself";
	EXPECT_EQ(aReturnStep, mStandIn.mUpStep + 1);
	EXPECT_EQ(mStandIn.mPosYAfterUpdate, 500);
	EXPECT_FALSE((Menu()->mGameMode != nullptr));
	EXPECT_TRUE(aPlayer->bRelaxedMode);
	EXPECT_EQ(Log().SoundCount(SOUND_BUTTON), 5) << "four marks and Continue";
}

TEST_F(GameModeDialogTest, AQuitEventWhileShownAnswersMinusOne)
{
	Player* aPlayer = StartPlay()->mPlayer;
	int aResult = 0;
	int aReturnStep = -1;
	ShowAtNextStep(aPlayer, &aResult, &aReturnStep);
	When([&] { return Menu()->mGameMode != nullptr; }, [&] { CloseWindow(); });
	RunUntil([&] { return aReturnStep >= 0; }, 500, "the dialog to return");
	EXPECT_EQ(aResult, -1);
	EXPECT_TRUE(mApp->mShutdown);
	EXPECT_FALSE((Menu()->mGameMode != nullptr));
}

} // namespace
