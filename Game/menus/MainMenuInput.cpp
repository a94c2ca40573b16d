#include "menus/MainMenu.h"

#include "common/CheatMode.h"
#include "common/Corvane.h"
#include "diary/Diary.h"
#include "menus/MenuDialog.h"
#include "menus/NewGame.h"
#include "menus/Options.h"
#include "menus/Profile.h"
#include "platform/CaseCompare.h"
#include "play/Player.h"
#include "scenes/ScnObject.h"
#include "shell/ShellApp.h"
#include "shell/Tooltip.h"

namespace Fenwix
{

namespace
{

const float NORMAL_SCALE = 100;
const float HOVER_SCALE = 110;
const char BACKSPACE_CHAR = 8;
const char ENTER_CHAR = 13;
const char SPACE_CHAR = 32;

} // namespace

bool MainMenu::IsDiaryOpen() const
{
	return bDiary && mDiary != nullptr;
}

bool MainMenu::IsGameRunning() const
{
	return !bMenu && mPlayer != nullptr;
}

MenuDialog* MainMenu::OpenDialog() const
{
	if (mOptions != nullptr)
		return mOptions;
	if (mNewGame != nullptr)
		return mNewGame;
	return mProfile;
}

void MainMenu::MouseMove(int x, int y)
{
	if (IsDiaryOpen())
		mDiary->MouseMove(x, y);
	else if (IsGameRunning())
		mPlayer->MouseMove(x, y);
	else if (MenuDialog* aDialog = OpenDialog())
		aDialog->MouseMove(x, y);
	else
		Hover(x, y);
}

void MainMenu::MouseDown(int x, int y, int theClickCount)
{
	if (IsDiaryOpen())
		return mDiary->MouseDown(x, y, theClickCount);
	if (mApp->IsTooltip())
		return;
	MouseMove(x, y);
	if (IsGameRunning())
		mPlayer->MouseDown(x, y, theClickCount);
	else if (MenuDialog* aDialog = OpenDialog())
		aDialog->MouseDown(x, y, theClickCount);
	else
		ClickCaseBoard(x, y);
}

void MainMenu::MouseUp(int x, int y, int theClickCount)
{
	if (IsDiaryOpen())
		mDiary->MouseUp(x, y, theClickCount);
	else if (IsGameRunning())
		mPlayer->MouseUp(x, y, theClickCount);
	else if (MenuDialog* aDialog = OpenDialog())
		aDialog->MouseUp(x, y, theClickCount);
	else
		ChooseMenuItem(x, y);
}

// Dialogs see a drag as a move.
void MainMenu::MouseDrag(int x, int y)
{
	if (IsDiaryOpen())
		mDiary->MouseDrag(x, y);
	else if (IsGameRunning())
		mPlayer->MouseDrag(x, y);
	else
		MouseMove(x, y);
}

// The cheat code is watched on every character that reaches the menu: on the menu, in its dialogs
// and in play.
void MainMenu::KeyChar(char theChar)
{
	if (IsDiaryOpen())
		return mDiary->KeyChar(theChar);
	TypeCheatCode(theChar);
	if (IsGameRunning())
		mPlayer->KeyChar(theChar);
	else if (mNewGame != nullptr)
		mNewGame->KeyChar(theChar);
}

// Backspace, Enter and Space reach the screens as characters too.
void MainMenu::KeyDown(SDLKey theKey)
{
	if (theKey == SDLK_BACKSPACE)
		KeyChar(BACKSPACE_CHAR);
	else if (theKey == SDLK_RETURN)
		KeyChar(ENTER_CHAR);
	else if (theKey == SDLK_SPACE)
		KeyChar(SPACE_CHAR);
	if (!IsDiaryOpen() && IsGameRunning())
		mPlayer->KeyDown(theKey);
}

void MainMenu::KeyUp(SDLKey theKey)
{
	if (!IsDiaryOpen() && IsGameRunning())
		mPlayer->KeyUp(theKey);
}

void MainMenu::TypeCheatCode(char theChar)
{
	if (!mCheat.Type(theChar))
		return;
	gCheatMode = 1;
	if (mPlayer != nullptr)
		mPlayer->mChaptersUnlocked = LAST_CHAPTER;
	mApp->ShowMessage(CHEAT_MESSAGE, CHEAT_CAPTION, false);
}

// The case boards grow under the mouse, and a menu item's object lights up (its text turns red).
void MainMenu::Hover(int x, int y)
{
	mHighlightID = GetObjectAt(x, y, -1, false);
	for (int aChapter = 0; aChapter <= LAST_CHAPTER; aChapter++)
	{
		for (bool isShadow : {false, true})
			if (ScnObject* aCase = CaseBoard(aChapter, isShadow))
				aCase->scale = NORMAL_SCALE;
	}
	if (mHighlightID >= 0)
	{
		ScnObject& anObject = *objects[static_cast<size_t>(mHighlightID)];
		anObject.mAlpha = 255;
		if (CaseChapter(mHighlightID) >= 0)
		{
			anObject.scale = HOVER_SCALE;
			if (anObject.mShadow != nullptr)
				anObject.mShadow->scale = HOVER_SCALE;
		}
	}
	int anItem = DrawMenuList(nullptr, x, y);
	if (anItem == ITEM_NONE)
		return;
	int anIndex = FindObjByNameID(MENU_ITEM_OBJECTS[anItem]);
	if (anIndex < 0)
		return;
	objects[static_cast<size_t>(anIndex)]->mAlpha = 255;
	mHighlightID = anIndex;
}

int MainMenu::CaseChapter(int theIndex)
{
	for (int aChapter = 0; aChapter <= LAST_CHAPTER; aChapter++)
		if (stricmp(GetObjectName(theIndex), CaseName(aChapter, false).c_str()) == 0)
			return aChapter;
	return -1;
}

int MainMenu::ItemOfObject(int theIndex)
{
	int anItem = ITEM_NONE;
	for (int i = 0; i < MenuLine::ITEM_COUNT; i++)
		if (FindObjByNameID(MENU_ITEM_OBJECTS[i]) == theIndex)
			anItem = i;
	return anItem;
}

bool MainMenu::Ask(const char* theTextId, const char* theCaptionId)
{
	return mApp->Ask(theTextId, theCaptionId);
}

void MainMenu::ClickCaseBoard(int x, int y)
{
	int aChapter = CaseChapter(GetObjectAt(x, y, -1, false));
	if (aChapter < 0)
		return;
	mApp->PlaySample(SOUND_BUTTON);
	if (!HasProfileOrAsksForOne())
		return;
	mPlayer->fTipTimeout = 0;
	int anEpisode = mPlayer->mActiveEpisodeID;
	int anActiveChapter = mPlayer->mActiveChapterID;
	bool isStartOverRefused = anEpisode == -1 && anActiveChapter == -1 && !Ask("STARTOVER_TEXT_1", "STARTOVER_HEADER");
	if (anEpisode != -1 && anEpisode != 0 && anActiveChapter != aChapter)
	{
		if (!Ask("TIP37_TEXT", "TIP37_HEADER"))
			return;
	}
	else if (anEpisode != 0 && anActiveChapter == aChapter && !Ask("TIP37A_TEXT", "TIP37_HEADER"))
		return;
	if (!isStartOverRefused)
		StartChapter(aChapter);
}

// The chapter's first episode may replace the diary once more (chapter 0 opens with a cut-scene
// that does), so the earlier chapters' pages go into whichever diary is there afterwards.
void MainMenu::StartChapter(int theChapter)
{
	ReplaceDiary();
	mPlayer->ErasePuzzles();
	mPlayer->ChapterSelected(theChapter, 0);
	mDiary->UpdateStoryAndClues(theChapter);
	bMenu = false;
}

void MainMenu::ChooseMenuItem(int x, int y)
{
	int anItem = DrawMenuList(nullptr, x, y);
	if (anItem == ITEM_NONE)
	{
		mHighlightID = GetObjectAt(x, y, -1, false);
		if (mHighlightID < 0)
			return;
		anItem = ItemOfObject(mHighlightID);
		if (anItem == ITEM_NONE)
			return;
	}
	mApp->PlaySample(SOUND_BUTTON);
	switch (anItem)
	{
	case ITEM_PLAY:
		Play();
		break;
	case ITEM_PROFILES:
		mProfile = new Profile(mApp, this);
		break;
	case ITEM_OPTIONS:
		mOptions = new Options(mApp, false);
		break;
	case ITEM_QUIT:
		Quit();
		break;
	default:
		break;
	}
}

bool MainMenu::HasProfileOrAsksForOne()
{
	if (!mProfileName.empty())
		return true;
	OpenProfileChoice(!mProfiles.mProfileList.empty());
	return false;
}

// The story's end asks to start over; a chapter's start (episode 0) starts it; a game in progress
// resumes where it was.
void MainMenu::Play()
{
	if (!HasProfileOrAsksForOne())
		return;
	mPlayer->fTipTimeout = 0;
	int anEpisode = mPlayer->mActiveEpisodeID;
	if (anEpisode == -1)
	{
		if (!Ask("STARTOVER_TEXT", "STARTOVER_HEADER"))
			return;
		ReplaceDiary();
		mPlayer->ErasePuzzles();
		mPlayer->ChapterSelected(0, 0);
		bMenu = false;
	}
	else if (anEpisode == 0)
	{
		if (mPlayer->mActiveChapterID > LAST_CHAPTER)
			return;
		mPlayer->ChapterSelected(mPlayer->mActiveChapterID, 0);
		bMenu = false;
	}
	else
	{
		mApp->PageEffect(this);
		bMenu = false;
	}
}

// A failed save asks whether to try again or to quit without saving; the game ends only once it
// is saved or the player has chosen to quit without.
void MainMenu::Quit()
{
	if (Ask("TIPQUIT_TEXT", "QUIT") && SaveBeforeQuitting())
		mApp->Shutdown();
}

} // namespace Fenwix
