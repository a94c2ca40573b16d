#ifndef GAME_PLAY_SCREENSELECT_H
#define GAME_PLAY_SCREENSELECT_H

// The investigation screen: the scenes of the current episode, one of them active and shown on the
// left, the side panel on the right with the journal, hint, destination and menu buttons, the clock
// and the items to find, and the mini-game a scene may open. The player moves between the scenes
// through the panel's destination list.
//
// The class is one, its operations grouped by role; each group has its own source file, named in
// the group's heading below.
//
// Scene callbacks run inside the active scene's update and may show modal message boxes that run
// further steps, add scenes or open games: across such calls the screen keeps no reference into
// mScreens and reads its entries again by index. Scene files erased meanwhile are deleted once the
// outermost step is over.

#include "minigames/MiniGameHost.h"
#include "play/MisclickCounter.h"
#include "play/SceneListRules.h"
#include "scenes/ScnFile.h"
#include "shell/EventListener.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Fenwix
{

class Player;
class PlayHost;

// One scene of the episode. A plain record: copies share the scene file and the game, which the
// screen and the player's games in progress own.
struct ScnFileInfo_s
{
	std::string mName;  // also the name of the scene's files
	std::string mTitle; // shown in the destination list
	int mClues;         // items still to find
	int mInitialClues;  // the count given when the scene was added
	ScnFile* mFile;     // null until InitScreen
	// Another scene of the episode whose items left count as this one's; may be empty.
	std::string mChildName;
	int mChildID;
	// The object of the map scene named like this scene, -1 for none.
	int mObjectID;
	// The mini-game that opens when the items are all found; 0 for none or once opened.
	int mPuzzleLevel;
	float mSubGlobalAlpha; // the running game's opacity, 0 or 255
	CEventListener* mSubEventListener; // the game running in the scene, null for none

	ScnFileInfo_s(const std::string& theName, int theClues, const std::string& theTitle,
	              const std::string& theChildName, int thePuzzleLevel);
};

// The scene base is the map "map", never drawn: its objects named after the episode's scenes are
// only marked. Its scene time fTime is the screen's own clock, running from construction, paused or
// not; it drives the panel's pulsing.
class ScreenSelect : public ScnFile, public CEventListener, public MiniGameHost
{
public:
	std::vector<ScnFileInfo_s> mScreens;
	int mActiveScreenID; // -1 for none
	int mBackScreenID;   // saved and loaded only
	// The scene under the mouse in the destination list, -1 for none.
	int mHighlightID;
	bool bForceHiddenSymbol; // saved only
	bool bQuit2Menu;         // saved and loaded only
	bool bSkip;              // saved and loaded only
	// The panel shows the destination list instead of the items.
	bool bDestinationSelect;
	int mMX;
	int mMY;
	bool bMenuHighlight;
	// The mouse went down on the panel's clock; its release pauses the game.
	bool bPushedTimer;
	// The active scene has been reported finished.
	bool bAllCluesFound;
	// Random clicking on the scene (saved as "fClickTimeout").
	MisclickCounter mMisclicks;
	float fAllCluesFoundAlpha; // dimming of a finished scene, 0 to 1
	// Seconds since the last find while nothing was carried and no game ran (the hint tip's idle time).
	float fLastFoundObject;
	bool bSkipHighlight;
	bool bSolveLaterHighlight;
	bool bResetHighlight;
	int mMouseX;
	int mMouseY;
	// Items are found in list order, and the panel shows the next one's picture.
	bool bPictureMode;
	Player* mPlayer;
	std::unique_ptr<ScnFile> mMenu; // the panel scene "Menu"
	std::unique_ptr<Image> mLogoPanel;
	std::unique_ptr<CParticleSystem> ps; // the hint meter's sparkles
	// The object being carried to its slot, null for none; the active scene's.
	ScnObject* mPickupObject;
	bool bMouseDown;
	bool bPrevMouseDown;

public:
	// --- Construction, the scene list and the step (ScreenSelect.cpp) ---
	ScreenSelect(ShellApp* theApp, Player* thePlayer);
	~ScreenSelect() override;

	// Adds the scene theName with theClues items to find; returns its index.
	int AddScreen(const std::string& theName, int theClues, const std::string& theChildName, int thePuzzleLevel);
	// Loads the scene of entry theID if it is not loaded and picks its items.
	void InitScreen(int theID);
	// Makes scene theID the active one (-1 for none). The tip shown is withdrawn, and the tip
	// waiting to show is dropped unless it still holds in the new scene.
	void SetActiveScreen(int theID);
	// Removes scene theID from the episode; an id outside the list is ignored.
	void EraseScreen(int theID);
	// Whether another scene than the active one still has items or a game: the panel then offers
	// the destination button.
	bool MultipleScreens();
	// Empties the items of the last scene of the list.
	void ClearItems();
	// Silences every loaded scene of the episode: the game pauses or leaves the screen.
	void SilenceScenes();

	// The active entry, or null; valid until the list next changes.
	ScnFileInfo_s* ActiveEntry();
	// The game running in the active scene, or null.
	CEventListener* ActiveGame();
	// Whether the scene has a game, to open or running.
	static bool HasGame(const ScnFileInfo_s& theEntry);
	// With one scene to play the journal button stands this much left of its place in the panel
	// scene.
	static const int JOURNAL_SHIFT = 30;
	// The screen point of the panel's journal button where it stands: moved left by the journal
	// shift while there is one scene to play.
	void JournalPoint(int* theX, int* theY);
	// Opens the journal from the panel's button: on the episode's diary puzzle while it is in
	// progress and unsolved, else where it was left.
	void ShowDiary() override;
	// theName's object of the panel scene, or null.
	ScnObject* PanelObject(const char* theName);

	void Update(float theFrac) override;
	void Draw(Graphics* g) override;

	// --- Clicks, carrying and keys (ScreenSelectInput.cpp) ---
	void MouseMove(int x, int y) override;
	void MouseDrag(int x, int y) override;
	void MouseDown(int x, int y, int theClickCount) override;
	void MouseUp(int x, int y, int theClickCount) override;
	void KeyChar(char theChar) override;
	void KeyDown(SDLKey theKey) override;
	void KeyUp(SDLKey theKey) override;

	// --- The side panel (ScreenSelectPanel.cpp) ---
	void MouseMovePanel(int x, int y);
	void MouseDownPanel(int x, int y);
	void MouseUpPanel(int x, int y);
	void DrawPanel(Graphics* g);

	// --- Mini-games (ScreenSelectGames.cpp) ---
	// Opens, or resumes, the game of the active scene's mPuzzleLevel.
	void SpawnPuzzle();
	// The running game is won: solved, taken off the scene and out of the games in progress, and
	// its effect on the scene applied. The arguments change nothing.
	void PuzzleQuit(int theLevel, bool isSolved) override;
	// The main menu's diary; the player's games in progress.
	DiaryPages* Journal() override;
	void ErasePuzzle(int theID) override;
	bool IsPlayPaused() override;
	std::vector<EpisodeScene_t> EpisodeScenes() override;
	void InsertClue(const std::string& theClue) override;
	// At the panel object's place as drawn (its x moved by the panel scene's offset).
	void PanelTip(const std::string& theTip, const char* thePanelObject, float theDelay) override;

	// --- Saved play (ScreenSelectSave.cpp) ---
	bool save(CSerialization* theStore) override;
	bool load(CSerialization* theStore) override;
	// load, keeping the reason for a refusal in theError. Every name, size and index is checked
	// against the story's scenes; a scene's saved objects and items are taken as far as its file
	// still has them. A scene whose own files do not read refuses the store too, with that file in
	// theUnreadFile. A refused store may leave the screen half built, for the caller to delete.
	bool Load(const CSerialization& theStore, std::string* theError, std::string* theUnreadFile = nullptr);

private:
	// ScreenSelect.cpp
	PlayHost* Host() const;
	// Whether the game stands still: a message box, the menu, the diary or a tooltip is shown, or
	// the player has paused.
	bool IsPaused() const;
	bool IsEntry(int theID) const { return theID >= 0 && theID < static_cast<int>(mScreens.size()); }
	// Items of the entry's scene whose objects are not hidden.
	int CountVisibleItems(const ScnFileInfo_s& theEntry) const;
	std::vector<SceneProgress_s> Progress() const;
	void MarkMapObjects();
	void ShowDestinationButton();
	void HideHint();
	void UpdatePaused(float theFrac);
	void UpdateRunning(float theFrac);
	void PunishMisclicks(float theSeconds);
	// Whether a scene with no items left is still busy this step (its delay runs down meanwhile).
	bool IsSceneBusy(ScnFile& theFile, float theSeconds);
	// The running step's handling of a scene with nothing left to find; false when the step ends
	// there.
	bool FinishScene();
	// Whether every other scene's items are picked up and its game, if one runs, is solved.
	bool OtherScenesDone();
	void UpdateGame(float theFrac);
	// Deletes the scene file now, or after the outermost step when a step is running.
	void Retire(ScnFile* theFile);

	// ScreenSelectInput.cpp
	void ClickScene(int x, int y);
	void StartCarrying(ScnObject& theObject, int x, int y);
	bool FindItem(int theObject);
	void DropObject(int x, int y);
	bool DropSucceeds(ScnFile& theFile, ScnObject& theObject, int x, int y, ScnObject** theGroupTarget);
	void PlaceObject(ScnFile& theFile, ScnObject& theObject, ScnObject* theGroupTarget);

	// ScreenSelectGames.cpp
	// The scene's music track changes, unless the main menu is shown.
	void ShuffleSceneMusic();
	void ApplyWinEffect(int theGameID);
	void OpenTheWall();
	bool CanSkipGame() const;
	// The scene has items left to find.
	bool CanSolveLater();
	// The commands of a running game on the panel: drawn, and acted on by a release.
	void DrawGameCommands(Graphics* g);
	// Draws one command at y and returns its height; *theHighlight tells whether the mouse is on it.
	int DrawGameCommand(Graphics* g, const char* theText, int y, int theSpacing, bool* theHighlight);
	void RunGameCommands();
	void SkipGame();
	void SolveLater();
	void ResetGame();

	// ScreenSelectPanel.cpp
	void ShiftJournal(bool toTheLeft);
	// theName's object is under the point, with the journal moved as it is drawn.
	bool IsPanelButtonAt(const char* theName, int x, int y);
	// One of the panel's buttons for the point: plain, hovered, or pressed with its sound on the
	// first step of the press.
	void RefreshButton(const char* thePlain, const char* theHovered, const char* thePressed, int x, int y,
	                   int thePressSound, bool keepPlain);
	void HideButton(const char* thePlain, const char* theHovered, const char* thePressed);
	void UseHint();
	void DrawClockHands();
	void DrawHintFilling(ScnObject** theFilling);
	void DrawClockText(Graphics* g);
	void DrawMenuLabel(Graphics* g);
	void DrawHintSparkles(Graphics* g, ScnObject& theFilling);
	void DrawJournalMarks(Graphics* g);
	void DrawHeader(Graphics* g);
	int OutlinesLeft();
	int TotalClues() const;
	void DrawItemList(Graphics* g);
	void DrawItemPicture(Graphics* g);
	void DrawDestinations(Graphics* g);
	void DrawDestinationButton(Graphics* g, int theTop, bool bHighlighted);
	std::vector<int> DestinationList() const;

	int mUpdateDepth;
	std::vector<std::unique_ptr<ScnFile>> mRetiredFiles;
	// Scenes whose silhouette picture failed to load, not tried again.
	std::set<std::string> mMissingSilhouettes;
};

} // namespace Fenwix

#endif
