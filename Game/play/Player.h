#ifndef GAME_PLAY_PLAYER_H
#define GAME_PLAY_PLAYER_H

// The player's game state: the countdown and the hint meter, the chapter and episode reached, the
// one-time tips already shown and the mini-games and diary puzzles in progress; and the player's
// part of a profile. The main menu owns one for its whole life and replaces it when the profile
// changes. It hosts the games played on the diary's pages (MiniGameHost), as the investigation
// screen hosts the scene games.

#include "minigames/MiniGameHost.h"
#include "shell/EventListener.h"

#include <memory>
#include <string>
#include <vector>

namespace Fenwix
{

class ShellApp;
class Intro;
class PlayHost;
class ScnObject;
class ScreenSelect;
struct ScnFileInfo_s;
struct StoryStep_s;
struct TipState_s;

class Player : public CEventListener, public MiniGameHost
{
public:
	// The number of entries of mDifficulty, a record kept in the profile.
	static const int DIFFICULTY_COUNT = 29;

	float mTime;        // remaining countdown in seconds
	int mMaxTime;       // countdown allowance in minutes, as last given to SetTime
	float mCurrentTime; // remaining time as the clock shows it; follows mTime
	float fHint;        // hint meter, 0 to 1; 1 means a hint is available
	float fBlinkHint;   // blink time of the hint button after the meter refilled, 1 down to 0
	int mKeys;          // kept in the profile only
	int mLevelID;       // kept in the profile only
	int mActiveChapterID;  // 0 to 5; -1 after the end of the story
	int mActiveEpisodeID;  // -1 before episode 0
	int mChaptersUnlocked; // highest chapter ever selected, -1 for none
	bool bRelaxedMode;     // no countdown
	bool bSelectGameMode;  // the game-mode dialog is still to be shown
	float fLightingTimeout;
	float fTipTimeout; // seconds until the pending tip shows; 0 when none is pending
	std::string mTip;  // the pending (or last) tip
	int mTipX;
	int mTipY;
	float fGlobalTime; // seconds of play counted while the main menu is not shown
	std::vector<std::string> mTipsShown;
	// Scene mini-games and diary puzzles alive, owned, in the order they were opened.
	std::vector<CEventListener*> mPuzzlesInProgress;
	// Finished ones, owned, deleted at the start of the next Update: a game may erase itself from
	// inside its own handler.
	std::vector<CEventListener*> mPuzzlesToErase;
	// The active screen; not owned through this pointer.
	CEventListener* mActiveEventListener;
	ShellApp* mApp;
	bool bPauseDrawn;
	int mPaused; // 0 running, 1 paused, 2 the game-mode dialog is open
	float mPausedLevel;
	int mDifficulty[DIFFICULTY_COUNT];

	// The running game: the investigation screen and the cut-scene, each owned, at most one of them
	// active (mActiveEventListener); and the screen above, which the game leaves and returns to.
	// Without a host the Player is a bare record of a profile: it plays and updates nothing, and a
	// profile's screens are not rebuilt.
	ScreenSelect* mScreenSelect = nullptr;
	Intro* mIntro = nullptr;
	PlayHost* mHost = nullptr;

public:
	explicit Player(ShellApp* theApp);
	~Player() override;
	Player(const Player&) = delete;
	Player& operator=(const Player&) = delete;

	// --- Chapter flow (PlayerFlow.cpp) ---
	// Enters episode theEpisode of chapter theChapter: the story script's steps for it, then the
	// episode's objective.
	void ChapterSelected(int theChapter, int theEpisode);
	// Ends the current episode: the episode's diary puzzle first, then the next episode. Refused
	// while a message box is open; Update then asks again at its first step without one.
	void AllCluesFound();
	std::string AllCluesFoundText();
	int GetActiveChapter() const { return mActiveChapterID; }
	// The story's settings of the scene's effects and of some of its objects.
	void RestoreSceneSettings(ScnFileInfo_s* theScene);

	// --- The step, tips, the in-game menu, input and drawing (PlayerUpdate.cpp) ---
	void Update(float theFrac) override;
	// Offers the one-time tips due after theSeconds of play.
	void TimerTick(int theSeconds);
	// Opens the in-game menu (the options dialog); its Main menu leaves the game for the menu.
	void Quit2MainMenu();
	// Withdraws the tip being shown: it closes and may show again.
	void UndoTip();
	// Drops the tip waiting to show when theScreen, whose scene has just changed, no longer
	// calls for it (a finished place's tip over a place with objects left); it may come again
	// once it is due.
	void DropStaleTip(ScreenSelect* theScreen);
	void Draw(Graphics* g) override;
	// The black shade of a paused game, drawn once per frame.
	void DrawPause(Graphics* g);
	void MouseMove(int x, int y) override;
	void MouseDrag(int x, int y) override;
	void MouseDown(int x, int y, int theClickCount) override;
	void MouseUp(int x, int y, int theClickCount) override;
	void KeyChar(char theChar) override;
	void KeyDown(SDLKey theKey) override;
	void KeyUp(SDLKey theKey) override;

	// --- Found objects (PlayerPickup.cpp) ---
	// A scene object's pick-up or transition has ended: found items become diary clues.
	void OnPickup(ScnFile* theFile, int theIndex) override;

	// Sets the countdown allowance in minutes and restarts the countdown from it.
	void SetTime(int theTime);
	// The clock's minutes and seconds, "%02d" each, and both as "%02d:%02d".
	std::string GetMinutes() const;
	std::string GetSeconds() const;
	std::string GetTimeString() const;

	// One-time tips. Tip schedules a tip unless one is pending or it was shown before.
	bool Tip(const std::string& theTip, int x, int y, float theTime);
	bool TipShown(const std::string& theTip) const;
	// Counts the tip as shown, dropping a pending tip, when it was not listed yet.
	void SetTipShown(const std::string& theTip);
	void EraseTip(const std::string& theTip);

	// The games in progress. Lookups take the first match; the name is compared exactly.
	CEventListener* FindPuzzle(const std::string& theIDName);
	CEventListener* FindPuzzle(int theID);
	// Moves the first match to the list deleted at the start of the next Update.
	void ErasePuzzle(const std::string& theIDName);
	void ErasePuzzle(int theID) override;
	// Deletes every game in progress at once.
	void ErasePuzzles();
	// Whether some game in progress is unsolved; the second counts diary puzzles only.
	bool PuzzlesInProgress();
	bool DiaryPuzzlesInProgress();

	// --- The host of the diary's games (Player.cpp) ---
	// A diary game ends on its page, which finds it solved: it has no win road through its host.
	void PuzzleQuit(int theLevel, bool isSolved) override {}
	// The host's journal; null without a host.
	DiaryPages* Journal() override;
	// The diary is already open under a game on its page.
	void ShowDiary() override {}
	bool IsPlayPaused() override { return mPaused != 0; }
	// The investigation screen's scenes; none without a screen.
	std::vector<EpisodeScene_t> EpisodeScenes() override;
	void InsertClue(const std::string& theClue) override;
	// At the investigation screen's panel; nothing without a screen.
	void PanelTip(const std::string& theTip, const char* thePanelObject, float theDelay) override;

	// The player's keys of a profile (the diary's follow them, written by the diary). save always
	// succeeds. load takes every value only when the profile holds a saved game and each value is
	// present and within its bounds; otherwise it changes nothing and returns false.
	bool save(CSerialization* theStore) override;
	bool load(CSerialization* theStore) override;
	// load, keeping the reason for a refusal in theError. When the refusal is the data's (a scene
	// the store names does not load), the file that does not read goes to theUnreadFile.
	bool Load(const CSerialization& theStore, std::string* theError, std::string* theUnreadFile = nullptr);

private:
	void DeleteErased();
	void MoveToErased(std::vector<CEventListener*>::iterator theGame);
	// The active screen's keys, and the screens a loaded store names (true when it names none it
	// cannot rebuild).
	void SaveActiveScreen(CSerialization* theStore);
	bool LoadActiveScreen(const CSerialization& theStore, int theActiveScreen, const std::vector<int>& theGameIDs,
	                      std::string* theError, std::string* theUnreadFile);
	// The games of theGameIDs that the program has, each with its state read, in order; scene
	// games run in theScreen, which may be null.
	std::vector<CEventListener*> LoadGames(const CSerialization& theStore, const std::vector<int>& theGameIDs,
	                                       ScreenSelect* theScreen);

	// PlayerFlow.cpp
	// Deletes the games in progress and lets the investigation screen go; it is deleted once no
	// call into the Player is running, since the call that drops it may come from inside it.
	void DropScreen();
	void NewCutScene();
	// One step of the story script; false when it ends the entering of the episode.
	bool RunStoryStep(const StoryStep_s& theStep, bool* theSkipReactivation);
	void RunSceneStep(const StoryStep_s& theStep);
	void OpenEpisodePuzzle();
	void ShowObjective(int theChapter, int theEpisode);

	// PlayerUpdate.cpp
	bool IsFreeToRun();
	// What the tips depend on, with theScreen as the investigation screen.
	TipState_s TipStateOf(ScreenSelect* theScreen, int theSeconds);
	void ChooseGameMode();
	void RunTip(float theSeconds);
	// Refills the hint meter and runs the countdown; true when the time ran out and the chapter
	// started again.
	bool RunClock(float theSeconds, float theFrac);
	void TimeOut();
	void EndCutScene();
	// The snake episode: its first scene, whether a snake is still to be caught, and the step that
	// fades the listed snake in and shows the next after a flash.
	ScnFile* SnakeScene();
	bool SnakesToCatch();
	void RunSnakeHunt(float theSeconds, float theFrac);
	// The in-game dialog that takes input, the options dialog before the game-mode dialog; null
	// for none.
	CEventListener* OpenDialog();
	CEventListener* MouseTarget();

	// PlayerPickup.cpp
	// The story's chains of sliding and fading objects; false when the screen went meanwhile.
	bool RunObjectChains(ScnFile& theFile, int theIndex);
	void ActivateGame(ScnFile& theFile, int theIndex);
	void OpenBasement(ScnFile& theFile, ScnObject& theObject);
	void GiveObjectClue(ScnFile& theFile, int theIndex);
	void OpenLibrary(ScnFile& theFile);
	void GiveClue(const std::string& theClue, const std::string& theText);

	// Calls into the Player now running (updates, input, drawing), nested ones included: what they
	// drop is deleted only once none runs.
	int mCallDepth = 0;
	std::vector<std::unique_ptr<ScreenSelect>> mDroppedScreens;
	// An end of the episode was refused while a message box was open.
	bool bAllCluesFoundPending = false;
};

} // namespace Fenwix

#endif
