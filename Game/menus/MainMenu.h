#ifndef GAME_MENUS_MAINMENU_H
#define GAME_MENUS_MAINMENU_H

// The game's top screen, hosted on the board: the menu scene with its case boards of the unlocked
// chapters, the line of menu items (Play, Profiles, Options, Quit), the fireplace, the welcome
// lines with the profile's name; and the owner of the game state (Player), the journal (Diary),
// the menu dialogs and the profiles; the host of the game in play (PlayHost): the player asks it
// for the menu, the journal, the music and the in-game dialogs; and the diary's host (DiaryHost).
// It decides, event by event, who receives input: the open diary, else the running game, else the
// open dialog, else the menu itself.
//
// The class is one, its operations grouped by role; each group has its own source file, named in
// the group's heading below.
//
// The player and the diary are replaced whenever the profile changes or a chapter starts: other
// screens reach them as mPlayer and mDiary every time and never keep the pointers. Replacing the
// player clears the cheat flag first, so no profile inherits another's cheat.

#include "diary/DiaryHost.h"
#include "menus/CheatCode.h"
#include "menus/MenuLine.h"
#include "menus/ProfileStore.h"
#include "play/PlayHost.h"
#include "scenes/ScnFile.h"
#include "shell/EventListener.h"

#include <array>
#include <string>

namespace Fenwix
{

class Diary;
class GameMode;
class Graphics;
class MenuDialog;
class NewGame;
class Options;
class Player;
class Profile;
class ScnObject;
class ShellApp;

class MainMenu : public CEventListener, public ScnFile, public PlayHost, public DiaryHost
{
public:
	// The logo scene is drawn this far right of its own coordinates, over the fireplace.
	static constexpr int LOGO_OFFSET_X = 382;
	// Chapters 0 to LAST_CHAPTER, one case board each.
	static constexpr int LAST_CHAPTER = 5;

	enum MenuItem
	{
		ITEM_NONE = -1,
		ITEM_PLAY = 0,
		ITEM_PROFILES = 1,
		ITEM_OPTIONS = 2,
		ITEM_QUIT = 3
	};

	// The menu dialogs, each owned and null while closed; at most one is open at a time but for
	// the moment a profile dialog hands over to a new-profile dialog. They are polled in the
	// order options, new profile, profile.
	Options* mOptions = nullptr;
	NewGame* mNewGame = nullptr;
	Profile* mProfile = nullptr;
	// The in-game dialogs while one is shown modally in play, else null; the game hands it input,
	// steps and drawing meanwhile.
	Options* mInGameOptions = nullptr;
	GameMode* mGameMode = nullptr;
	// The scene object under the mouse (or the object of the menu item under it), -1 for none.
	int mHighlightID = -1;
	// The game state; owned, present from construction on.
	Player* mPlayer = nullptr;
	// The menu is shown; false while a game runs. The player sets it to come back.
	bool bMenu = true;
	// The journal; owned, present from construction on.
	Diary* mDiary = nullptr;
	// The journal is open.
	bool bDiary = false;
	// The scene "Logo", drawn over the fireplace; owned.
	ScnFile* mLogo = nullptr;
	// 1 while a menu dialog is open without a result, else 0: it dims the menu and shows the
	// dialogs.
	float fOffsetBox = 0;
	// The current profile; empty while none is in use.
	std::string mProfileName;
	// The profile files.
	ProfileStore mProfiles;

public:
	// --- Construction, profiles and the per-step update (MainMenu.cpp) ---
	// Lists the profiles and loads the one named by the setting "LastProfile"; without it the
	// new-profile dialog opens.
	explicit MainMenu(ShellApp* theApp);
	~MainMenu() override;
	MainMenu(const MainMenu&) = delete;
	MainMenu& operator=(const MainMenu&) = delete;

	// theFrac is the step in hundredths of a second.
	void Update(float theFrac) override;

	// Rebuilds the profile list from the save folder; false without a usable folder.
	bool UpdateProfiles();
	// Loads the listed profile theName into the current player and diary; when it does not load,
	// they are replaced by fresh ones. What the store found (a damaged file set aside, a file that
	// does not open, a data file that does not read) is told at the next update.
	ProfileStore::LoadResult LoadGame(const std::string& theName);
	// Writes the current game under theName; false for an empty name, no save folder or a failed
	// write.
	bool SaveGame(const std::string& theName);
	// The game ends without a question (a quit signal): saves the current profile and records it as
	// the last profile (none without one), once: a later call, or one after SaveBeforeQuitting, does
	// nothing. False when a profile was to be saved and could not be; that is told on stderr.
	bool Shutdown();
	// Quit and the window's close button: saves and records as Shutdown does, but a failed save
	// asks whether to try again or to quit without saving. False when the question could not be
	// answered (another message box is open, or the game is ending meanwhile): nothing is decided.
	bool SaveBeforeQuitting();
	// Removes the listed profile's file, if it still holds that profile; a current profile so
	// removed is no longer the current one. The list is rebuilt.
	void DeleteProfile(const SavedGameProfile& theProfile);
	// Deletes the player and the diary and makes fresh ones, the cheat flag cleared first.
	void ReplacePlayerAndDiary();
	// Deletes the diary and makes a fresh one.
	void ReplaceDiary();
	// Shows the string table's text theId + "_TEXT", theFiles on the lines after it, under the
	// text theId + "_HEADER", with OK.
	void TellFiles(const std::string& theId, const std::string& theFiles);
	// The music of the moment, as the main menu asks for it every step; a running cut-scene has the
	// track of its frame as its main theme.
	void ShuffleMusic(bool bMainTheme, bool bForceChange, bool bRain) override;

	// --- The host of the game in play (MainMenuHost.cpp) ---
	bool IsMenuShown() override;
	void ShowMenu() override;
	bool IsMenuDialogOpen() override;
	DiaryPages* Journal() override;
	void NewDiary() override;
	bool IsDiaryShown() override;
	void OpenDiary(int theX, int theY) override;
	void AddStoryPages(Intro* theCutScene) override;
	int ShowGameModeDialog(Player* thePlayer) override;
	int ShowOptionsDialog() override;
	CEventListener* OptionsDialog() override;
	CEventListener* GameModeDialog() override;
	void ReachedCheckpoint() override;

	// --- The diary's host (MainMenuHost.cpp) ---
	Player* DiaryPlayer() override;

	// --- Input routing and the menu's own actions (MainMenuInput.cpp) ---
	void MouseMove(int x, int y) override;
	void KeyChar(char theChar) override;
	void KeyDown(SDLKey theKey) override;
	void KeyUp(SDLKey theKey) override;
	void MouseDown(int x, int y, int theClickCount) override;
	void MouseUp(int x, int y, int theClickCount) override;
	void MouseDrag(int x, int y) override;

	// --- Drawing (MainMenuDraw.cpp) ---
	void Draw(Graphics* g) override;
	// With g, draws the menu items and returns ITEM_NONE; without, returns the item under (x, y).
	int DrawMenuList(Graphics* g, int x, int y);
	// The menu items laid out from their measured widths.
	MenuLine MenuLayout();
	// The flames of the fireplace and the candles, and the logo, drawn after the fireplace object.
	void ObjectDrawn(Graphics* g, ScnObject* obj) override;

private:
	// What became of a save that SaveOrAsk was asked for.
	enum SaveOutcome
	{
		SAVE_DONE,		// saved, or nothing to save (an empty name)
		SAVE_LET_GO,	// the player chose to go on without saving
		SAVE_UNDECIDED	// the question could not be shown or answered: nothing is to change
	};

	// MainMenu.cpp
	// The name of chapter theChapter's case board, "case_<chapter + 1>", or of its shadow.
	static std::string CaseName(int theChapter, bool isShadow);
	// That object; null when the scene has none.
	ScnObject* CaseBoard(int theChapter, bool isShadow);
	// The name of the listed profile found for theName (ProfileStore::Find); else theName.
	std::string ListedName(const std::string& theName) const;
	void UpdateMusic();
	// The rain flag of the scene shown in play; false without one.
	bool IsRainInPlay() const;
	void UpdateDiary(float theFrac);
	// What the profile store noted, one box a step.
	void TellProfileNotes();
	// The profile of the current name loaded: a profile the store left as it is (its file does not
	// open, its play needs data that does not read) is not made current, so that nothing is saved
	// over it; no profile is.
	void LoadCurrentProfile();
	// The open dialogs in the order options, new profile, profile; null where one is closed.
	std::array<MenuDialog*, 3> Dialogs() const;
	// The first dialog still open without a result, or null.
	MenuDialog* DialogWithoutResult();
	void TakeDialogResults();
	void OpenCredits();
	void StartNewProfile();
	// The profile dialog's result: a new profile asked for, a switch to the selected one; without
	// a current profile and with none listed, the new-profile dialog.
	void TakeProfileResult();
	// "TOOMANYGAMES" with the number of profiles listed and the most there may be.
	void TellTooManyProfiles();
	// Saves the current profile, then loads theName into a fresh player and diary; nothing when
	// the save failed and the question about it went unanswered.
	void SwitchProfile(const std::string& theName);
	// Saves the current game under theName; a failed save asks whether to try again or to go on
	// without saving, until it is saved or the player goes on.
	SaveOutcome SaveOrAsk(const std::string& theName);
	// The current profile as the last profile; Shutdown has nothing left to do after this.
	void RecordLastProfile();
	// A checkpoint's save, once no message box is open.
	void SaveAtCheckpoint();
	// Opens the profile list (theListFirst) or the new-profile dialog.
	void OpenProfileChoice(bool theListFirst);
	void UpdateDialogs(float theSeconds);

	// MainMenuInput.cpp
	bool IsDiaryOpen() const;
	bool IsGameRunning() const;
	// The open dialog that takes input, in the order options, new profile, profile; or null.
	MenuDialog* OpenDialog() const;
	void Hover(int x, int y);
	void ClickCaseBoard(int x, int y);
	void ChooseMenuItem(int x, int y);
	// True with a current profile; without one, play would keep nothing: the profile list opens
	// (the new-profile dialog when none is listed) and false is returned.
	bool HasProfileOrAsksForOne();
	void Play();
	void StartChapter(int theChapter);
	void Quit();
	void TypeCheatCode(char theChar);
	// Asks a yes-or-no question by string-table ids: true for yes.
	bool Ask(const char* theTextId, const char* theCaptionId);
	// The chapter 0 to 5 of the case board object theIndex, -1 for any other object.
	int CaseChapter(int theIndex);
	// The menu item whose scene object is object theIndex, ITEM_NONE for none.
	int ItemOfObject(int theIndex);

	// MainMenuDraw.cpp
	void ShowUnlockedCases();
	void DrawTexts(Graphics* g);
	void DrawDialogs(Graphics* g);
	// How far the dialogs stand from fully shown: HIDDEN_POS_Y less this is their fPosY.
	int DialogShift() const;
	void DrawFlame(Graphics* g, int theDestX, int theDestY, int theDestWidth, int theDestHeight, float theSpeed);

	CheatMatcher mCheat;
	// Shutdown or SaveBeforeQuitting has saved (or let go) the profile for good.
	bool mIsShutDown = false;
	// The last profile named by the settings could not be played at the start but is not gone:
	// without a current profile, the settings keep naming it.
	bool bKeepLastProfile = false;
	// The story reached a checkpoint whose save is still to be made.
	bool mCheckpointDue = false;
};

// The scene objects of the menu items, in item order.
extern const char* const MENU_ITEM_OBJECTS[MenuLine::ITEM_COUNT];

} // namespace Fenwix

#endif
