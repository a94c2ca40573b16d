#include "menus/MainMenu.h"

#include "diary/Diary.h"
#include "menus/GameMode.h"
#include "menus/MenuDialog.h"
#include "menus/Options.h"
#include "play/Player.h"
#include "scenes/Intro.h"

namespace Fenwix
{

namespace
{

// The diary opened from play stands centred on this point.
const float DIARY_X = 455;
const float DIARY_Y = 400;

} // namespace

bool MainMenu::IsMenuShown()
{
	return bMenu;
}

void MainMenu::ShowMenu()
{
	bMenu = true;
	fTime = 0;
}

bool MainMenu::IsMenuDialogOpen()
{
	return DialogWithoutResult() != nullptr;
}

DiaryPages* MainMenu::Journal()
{
	return mDiary;
}

void MainMenu::NewDiary()
{
	ReplaceDiary();
}

bool MainMenu::IsDiaryShown()
{
	return IsDiaryOpen();
}

void MainMenu::OpenDiary(int theX, int theY)
{
	mDiary->SetTrajectory(static_cast<float>(theX), static_cast<float>(theY), DIARY_X, DIARY_Y, false, false);
	mDiary->bClose = false;
	bDiary = true;
}

// The credits open from the middle of the screen, the book fully opaque; only their tab and the
// closing tab show.
void MainMenu::OpenCredits()
{
	mDiary->SetTrajectory(512, 384, DIARY_X, DIARY_Y, true, true);
	mDiary->bClose = false;
	mDiary->mPageID = mDiary->mPrevPageID = 0;
	mDiary->InsertCredits(false);
	bDiary = true;
}

void MainMenu::AddStoryPages(Intro* theCutScene)
{
	mDiary->InitStory(*theCutScene);
}

int MainMenu::ShowGameModeDialog(Player* thePlayer)
{
	return SettingsDialog::ShowModal(mGameMode, mApp, thePlayer);
}

int MainMenu::ShowOptionsDialog()
{
	return SettingsDialog::ShowModal(mInGameOptions, mApp, true);
}

CEventListener* MainMenu::OptionsDialog()
{
	return mInGameOptions;
}

CEventListener* MainMenu::GameModeDialog()
{
	return mGameMode;
}

Player* MainMenu::DiaryPlayer()
{
	return mPlayer;
}

// Saved at the next update: the call comes from inside the player's own calls, and the player's
// state is whole only once they have returned.
void MainMenu::ReachedCheckpoint()
{
	mCheckpointDue = true;
}

} // namespace Fenwix
