#ifndef TESTS_GAME_MENUS_MENUDIALOGFIXTURE_H
#define TESTS_GAME_MENUS_MENUDIALOGFIXTURE_H

// The real game with its menu dialogs: profiles crafted in the test's HOME before the menu lists
// them, the menu's items and dialogs clicked where the object manifest places them (the profile and
// options dialogs as the menu shows them), message boxes answered by script, and the settings read
// back from the file the game wrote. Every step on the board is drawn: the pictures of the menu and its
// dialogs, which their hit tests read, load at their first draw.

#include "diary/DiaryPages.h"
#include "menus/GameMode.h"
#include "menus/MainMenu.h"
#include "menus/MenuDialog.h"
#include "menus/Options.h"
#include "menus/ProfileStore.h"
#include "play/Player.h"
#include "shell/Board.h"
#include "gamesupport/GameFixture.h"
#include "gamesupport/ProfileFiles.h"
#include "support/TempFolder.h"
#include "widgets/Widget.h"
#include "widgets/WidgetManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Fenwix
{
namespace Test
{

// What the game does in play while it shows its game-mode or options dialog modally: it hands
// the open dialog its steps (in seconds), drawing and input. A screen-wide widget over the board
// stands in for it, and notes what a test asks about the moment of a click.
class PlayStandIn : public Widget
{
public:
	// At the last mouse-up handed on: the update count, and the dialog's result just after it.
	int mUpStep = -1;
	int mResultAtUp = 0;
	int mUps = 0;
	// The dialog's fPosY after the last step handed on.
	float mPosYAfterUpdate = -1;
	FenwixAppBase* mApp = nullptr;

	static MenuDialog* Dialog()
	{
		if (GameMode::mDlg != nullptr)
			return GameMode::mDlg;
		return Options::mDlg;
	}

	void UpdateF(float theFrac) override
	{
		MarkDirty();
		if (MenuDialog* aDialog = Dialog())
		{
			aDialog->Update(theFrac * 0.01f);
			mPosYAfterUpdate = aDialog->fPosY;
		}
	}
	void Draw(Graphics* g) override
	{
		if (MenuDialog* aDialog = Dialog())
			aDialog->Draw(g);
	}
	void MouseMove(int x, int y) override
	{
		if (MenuDialog* aDialog = Dialog())
			aDialog->MouseMove(x, y);
	}
	void MouseDrag(int x, int y) override { MouseMove(x, y); }
	void MouseDown(int x, int y, int theClickCount) override
	{
		MouseMove(x, y);
		if (MenuDialog* aDialog = Dialog())
			aDialog->MouseDown(x, y, theClickCount);
	}
	void MouseUp(int x, int y, int theClickCount) override
	{
		MenuDialog* aDialog = Dialog();
		if (aDialog == nullptr)
			return;
		aDialog->MouseUp(x, y, theClickCount);
		mUpStep = mApp->mUpdateCount;
		mResultAtUp = aDialog->mResult;
		mUps++;
	}
};

class MenuDialogFixture : public GameFixture
{
protected:
	GameOptions_t Options() override
	{
		GameOptions_t anOptions;
		anOptions.mRenderer = Renderer::Software;
		return anOptions;
	}

	static std::string ProfilePath(int theNumber) { return ProfilePathOf(AppTestDriver::HomeFolder(), theNumber); }

	// Whole profiles of fresh games, one file each in the order given (0.profile first); to be
	// made before the board lists them.
	void CraftProfiles(const std::vector<std::string>& theNames)
	{
		for (size_t i = 0; i < theNames.size(); i++)
			ASSERT_TRUE(CraftProfile(AppTestDriver::HomeFolder(), static_cast<int>(i), theNames[i])) << theNames[i];
	}

	// The numbers n of the files "n.profile" in the save folder.
	static std::vector<int> ProfileNumbers()
	{
		std::vector<int> aNumbers;
		for (int i = 0; i < ProfileStore::MAX_PROFILE_FILES; i++)
			if (PathExists(ProfilePath(i)))
				aNumbers.push_back(i);
		return aNumbers;
	}

	// The board's menu with theLastProfile as the setting "LastProfile" (none when empty), drawn.
	MainMenu* StartMenu(const std::string& theLastProfile)
	{
		if (!theLastProfile.empty())
			mApp->RegistryWriteString("LastProfile", theLastProfile);
		RunUntilBoard();
		mApp->mDrawSteps = true;
		RunSteps(1);
		return Menu();
	}
	MainMenu* Menu() { return mApp->mBoard->mMenu; }

	// The menu with a profile, and the stand-in for play over it.
	MainMenu* StartPlay()
	{
		CraftProfiles({"Ada"});
		MainMenu* aMenu = StartMenu("Ada");
		mStandIn.mApp = mApp.get();
		mStandIn.Resize(0, 0, mApp->mWidth, mApp->mHeight);
		mApp->mWidgetManager->AddWidget(&mStandIn);
		mApp->mWidgetManager->BringToFront(&mStandIn);
		return aMenu;
	}
	void TearDown() override
	{
		if (mStandIn.mApp != nullptr && mApp != nullptr && mApp->mWidgetManager != nullptr)
			mApp->mWidgetManager->RemoveWidget(&mStandIn);
		GameFixture::TearDown();
	}

	// A menu item by its scene object ("Play", "Profiles", "Options", "Quit").
	void ClickMenuItem(const std::string& theObject)
	{
		ClickObject("MainMenu", theObject);
		RunUntilInputDone();
	}
	// Runs until theDialog has been drawn fully shown: its objects take clicks from then on (a
	// dialog over the menu comes in at its next step).
	void RunUntilShown(MenuDialog* theDialog)
	{
		RunUntil([=] { return theDialog->Alpha() == 255 && theDialog->objects.front()->mAlpha == 255; }, 100,
				 "the dialog to show");
	}
	// The menu item theItem, and the dialog it opens (theDialog, null while closed) fully shown.
	template <class T>
	T* OpenFromMenu(const std::string& theItem, T* const& theDialog)
	{
		ClickMenuItem(theItem);
		if (theDialog == nullptr)
			throw WaitFailed("the menu item " + theItem + " opened no dialog");
		RunUntilShown(theDialog);
		return theDialog;
	}
	// An object of a dialog, the click handled.
	void ClickDialogObject(const std::string& theScene, const std::string& theObject)
	{
		ClickObject(theScene, theObject);
		RunUntilInputDone();
	}
	// Presses at one point, moves there with the button held and lets go there.
	void Drag(int theFromX, int theFromY, int theToX, int theToY)
	{
		mDriver->MouseMove(Step(), theFromX, theFromY);
		mDriver->MouseDown(Step(), theFromX, theFromY);
		mDriver->MouseMove(Step() + 1, (theFromX + theToX) / 2, theToY);
		mDriver->MouseMove(Step() + 2, theToX, theToY);
		mDriver->MouseUp(Step() + 3, theToX, theToY);
		RunUntilInputDone();
	}

	// The menu's Quit, answered yes; then the game is ended as the player's would be, which writes
	// the settings file (Setting), and another started in the same HOME.
	void QuitAndRestart()
	{
		RunUntil([&] { return Menu()->mOptions == nullptr && Menu()->mProfile == nullptr; }, 100,
				 "the menu's dialogs to close");
		AnswerNextBox("Quit", BoxAnswer::Ok);
		ClickMenuItem("Quit");
		RunUntil([&] { return mApp->mShutdown.load(); }, 500, "the game to quit");
		std::string aSkip;
		ASSERT_TRUE(RestartGame(Options(), aSkip)) << aSkip;
	}

	static std::string SettingsText()
	{
		return ReadTextFile(AppTestDriver::HomeFolder() + "/.Hobwick_Quillory/Hobwick.Quillory.ini");
	}
	// The value of the setting theName in the settings file; empty when the file has none.
	static std::string Setting(const std::string& theName)
	{
		std::string aText = SettingsText();
		const std::string VALUE = "<Value value=\"";
		size_t aKey = aText.find("<Key ID=\"" + theName + "\">");
		size_t aStart = aKey == std::string::npos ? aKey : aText.find(VALUE, aKey);
		size_t anEnd = aStart == std::string::npos ? aStart : aText.find('"', aStart + VALUE.size());
		if (anEnd == std::string::npos)
			return std::string();
		return aText.substr(aStart + VALUE.size(), anEnd - aStart - VALUE.size());
	}

	PlayStandIn mStandIn;
};

} // namespace Test
} // namespace Fenwix

#endif
