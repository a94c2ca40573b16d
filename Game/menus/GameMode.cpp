#include "menus/GameMode.h"

#include "common/Corvane.h"
#include "play/Player.h"
#include "shell/ShellApp.h"

namespace Fenwix
{

namespace
{

// The marks' captions start this far right of the marks and this far below.
const int CAPTION_SHIFT_X = 45;
const int CAPTION_SHIFT_Y = 3;

} // namespace

GameMode::GameMode(ShellApp* theApp, Player* thePlayer)
	: SettingsDialog(theApp, "GameMode", true), mPlayer(thePlayer)
{
	Show(SECOND_CHECK, mPlayer->bRelaxedMode);
	Show(FIRST_CHECK, !mPlayer->bRelaxedMode);
}

void GameMode::MarkClicked(const char* theCheck)
{
	bool isRelaxed = theCheck == SECOND_CHECK;
	mApp->PlaySample(SOUND_BUTTON);
	Show(SECOND_CHECK, isRelaxed);
	Show(FIRST_CHECK, !isRelaxed);
	mPlayer->bRelaxedMode = isRelaxed;
}

void GameMode::Draw(Graphics* g)
{
	MenuDialog::Draw(g);
	if (!DrawTexts(g, "GAMEMODE"))
		return;
	DrawMarkCaptions(g, "TIMEDMODE", "RELAXEDMODE", CAPTION_SHIFT_X, CAPTION_SHIFT_Y + mDeltaY);
}

} // namespace Fenwix
