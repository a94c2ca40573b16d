#include "menus/GameMode.h"

#include "common/Corvane.h"
#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "play/Player.h"
#include "scenes/ScnObject.h"
#include "shell/GameApp.h"

namespace Fenwix
{

namespace
{

const char* const TIMED_CHECK = "CHECK_1";
const char* const TIMED_BOX = "BOX_1";
const char* const RELAXED_CHECK = "CHECK_3";
const char* const RELAXED_BOX = "BOX_3";
// The marks' captions start this far right of the marks.
const int CAPTION_SHIFT = 45;

} // namespace

GameMode* GameMode::mDlg = nullptr;

GameMode::GameMode(GameApp* theApp, Player* thePlayer)
	: SettingsDialog(theApp, "GameMode", true), mPlayer(thePlayer)
{
	Show(RELAXED_CHECK, mPlayer->bRelaxedMode);
	Show(TIMED_CHECK, !mPlayer->bRelaxedMode);
}

int GameMode::showGameModeDialog(Player* thePlayer)
{
	if (mDlg != nullptr)
		return RESULT_OPEN;
	return ShowModal(mDlg, std::unique_ptr<GameMode>(new GameMode(GameApp::mApp, thePlayer)));
}

bool GameMode::IsGameModeDialog()
{
	return mDlg != nullptr;
}

void GameMode::MouseUp(int x, int y, int theClickCount)
{
	if (!IsOpen())
		return;
	if (IsHighlighted(SECOND_BUTTON.mPressed))
		Choose(RESULT_SECOND);
	else if (IsHighlighted(FIRST_BUTTON.mPressed))
		Choose(RESULT_FIRST);
	else if (IsCheckHighlighted(TIMED_CHECK, TIMED_BOX))
		SetRelaxed(false);
	else if (IsCheckHighlighted(RELAXED_CHECK, RELAXED_BOX))
		SetRelaxed(true);
	ResetButtons();
	mHighlightID = HitTest(x, y);
}

void GameMode::SetRelaxed(bool isRelaxed)
{
	mApp->PlaySample(SOUND_BUTTON);
	Show(RELAXED_CHECK, isRelaxed);
	Show(TIMED_CHECK, !isRelaxed);
	mPlayer->bRelaxedMode = isRelaxed;
}

void GameMode::Draw(Graphics* g)
{
	MenuDialog::Draw(g);
	if (!DrawTexts(g, "GAMEMODE", false))
		return;
	int h = FONT_CORVANEMEDIUM->GetHeight();
	const char* const aMarks[2][2] = {{TIMED_CHECK, "TIMEDMODE"}, {RELAXED_CHECK, "RELAXEDMODE"}};
	for (const auto& aMark : aMarks)
		if (ScnObject* aCheck = Object(aMark[0]))
			DrawCaption(g, aMark[1], static_cast<int>(aCheck->x + CAPTION_SHIFT + mOffsetX),
						static_cast<int>(h * 0.3 + aCheck->y + 3 + mDeltaY));
}

} // namespace Fenwix
