#ifndef TESTS_GAME_PLAY_PLAYFIXTURE_H
#define TESTS_GAME_PLAY_PLAYFIXTURE_H

// The game in play, hosted by the test instead of the main menu: the real application through
// GameFixture (the board, message boxes, tooltips, input through the event pump), a Player whose
// host is PlayHarness, and small scenes written for the test into a scratch folder the game then
// reads its scenes from.

#include "gamesupport/GameFixture.h"

#include "SceneSpec.h"

#include "diary/DiaryPages.h"
#include "play/PlayHost.h"
#include "play/Player.h"
#include "play/ScreenSelect.h"
#include "widgets/Widget.h"

#include <memory>
#include <string>
#include <vector>

namespace PlayTest
{

// The main menu as the game in play sees it, with what it was asked recorded. It covers the board
// and hands the Player every step, drawing and, while the menu is not shown, the input.
class PlayHarness : public Fenwix::Widget, public Fenwix::PlayHost
{
public:
	Fenwix::Player mPlayer;
	std::unique_ptr<Fenwix::DiaryPages> mDiary;
	bool bMenu = false;
	bool bDiary = false;
	bool bMenuDialog = false;
	// What the in-game dialogs answer.
	int mOptionsResult = 1;
	int mGameModeResult = 1;
	// What was asked.
	int mOptionsShown = 0;
	int mGameModeShown = 0;
	int mNewDiaries = 0;
	int mMenuShown = 0;
	int mMusicChanges = 0;
	std::vector<std::string> mStoryPictures;
	std::vector<std::pair<int, int>> mDiaryOpenings;

	explicit PlayHarness(Fenwix::GameApp* theApp);
	~PlayHarness() override;

	Fenwix::ScreenSelect& Screen() { return *mPlayer.mScreenSelect; }

	// PlayHost
	bool IsMenuShown() override { return bMenu; }
	void ShowMenu() override;
	bool IsMenuDialogOpen() override { return bMenuDialog; }
	void ShuffleMusic(bool bMainTheme, bool bForceChange, bool bRain) override { mMusicChanges++; }
	Fenwix::DiaryPages* Journal() override { return mDiary.get(); }
	void NewDiary() override;
	bool IsDiaryShown() override { return bDiary; }
	void OpenDiary(int theX, int theY) override;
	void AddStoryPages(Fenwix::Intro* theCutScene) override;
	int ShowGameModeDialog(Fenwix::Player* thePlayer) override;
	int ShowOptionsDialog() override;
	Fenwix::CEventListener* OptionsDialog() override { return nullptr; }
	Fenwix::CEventListener* GameModeDialog() override { return nullptr; }

	// Widget
	void Update() override { MarkDirty(); }
	void UpdateF(float theFrac) override { mPlayer.Update(theFrac); }
	void Draw(Fenwix::Graphics* g) override { mPlayer.Draw(g); }
	void MouseMove(int x, int y) override;
	void MouseDrag(int x, int y) override;
	void MouseDown(int x, int y, int theClickCount) override;
	void MouseUp(int x, int y, int theClickCount) override;
	// The menu turns Enter into a character, as the game's screens expect it.
	void KeyDown(SDLKey theKey) override;
	void KeyChar(char theChar) override;

private:
	Fenwix::GameApp* mApp;
};

// One object of a test scene: its type (one sector per type), centre, sector size and file flags.
struct TestObject
{
	std::string mType;
	int mX;
	int mY;
	int mWidth = 40;
	int mHeight = 40;
	int mFlags = 0;
};

// A scene whose every sector is opaque, its sectors in rows of the atlas.
Fenwix::DataGen::SceneSpec MakeScene(const std::string& theName, const std::vector<TestObject>& theObjects);

// The panel scene "Menu" with the buttons, fillings and clock hands at their places (journal at
// screen (900, 650), hint (911, 525), destination (970, 650), menu (940, 715), clock (940, 94)).
Fenwix::DataGen::SceneSpec PanelScene();
// The map with an object per scene of theScenes.
Fenwix::DataGen::SceneSpec MapScene(const std::vector<std::string>& theScenes);
// theCount fillers with distinct names without digits, in a row from (80, 80) on, 60 pixels apart
// and wrapping at x 800.
std::vector<TestObject> Fillers(int theCount);

class PlayFixture : public Fenwix::Test::GameFixture
{
protected:
	std::unique_ptr<PlayHarness> mHarness;
	std::string mFolder;
	std::string mOldFolder;

	// The board, then the scratch folder with the map and the panel; the harness over the board.
	void SetUp() override;
	void TearDown() override;

	Fenwix::Player& ThePlayer() { return mHarness->mPlayer; }
	// Writes a scene into the scratch folder.
	void AddScene(const Fenwix::DataGen::SceneSpec& theScene);
	void SetString(const std::string& theId, const std::string& theText);
	// A screen with the scenes added (no items, no game) and the first one active; its scenes'
	// pictures loaded, since only drawing would load them otherwise.
	Fenwix::ScreenSelect& StartScreen(const std::vector<std::string>& theScenes);
	// Deletes the screen StartScreen made, for the next case of a table.
	void EndScreen();
	// The scene theIndex of the screen.
	Fenwix::ScnFile& SceneFile(int theIndex);
	// Makes the listed objects (by type name) the active scene's items, in order.
	void SetItems(const std::vector<std::string>& theTypes);
	Fenwix::ScnObject& Object(int theScene, const std::string& theType);
	// A left click at a point: press on one step, release on the next.
	void Click(int x, int y);
};

} // namespace PlayTest

#endif
