#ifndef GAME_PLAY_PLAYER_H
#define GAME_PLAY_PLAYER_H

// The player's game state: the countdown and the hint meter, the chapter and episode reached, the
// one-time tips already shown and the mini-games and diary puzzles in progress; and the player's
// part of a profile. The main menu owns one for its whole life and replaces it when the profile
// changes.

#include "shell/EventListener.h"

#include <string>
#include <vector>

namespace Fenwix
{

class GameApp;
class MainMenu;

class Player : public CEventListener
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
	GameApp* mApp;
	MainMenu* mMenu;
	bool bPauseDrawn;
	int mPaused; // 0 running, 1 paused, 2 the game-mode dialog is open
	float mPausedLevel;
	int mDifficulty[DIFFICULTY_COUNT];

public:
	Player(GameApp* theApp, MainMenu* theMenu);
	~Player() override;
	Player(const Player&) = delete;
	Player& operator=(const Player&) = delete;

	void Update(float theFrac) override;

	// Enters episode theEpisode of chapter theChapter (the main menu starts or replays a chapter
	// with episode 0): the hint meter fills, a pending tip is dropped, the chapter counts as
	// unlocked and a page effect starts (not for chapter 0 episode 2 or an episode -1). The
	// episode's own screens and messages are the story script's.
	void ChapterSelected(int theChapter, int theEpisode);
	// Ends the current episode and enters the next, after the completion text when the string
	// table has one; nothing while a message box is open.
	void AllCluesFound();
	// The text of "CHAPTER_<c>_<e>_COMPLETE" for the active chapter and episode.
	std::string AllCluesFoundText();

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
	void ErasePuzzle(int theID);
	// Deletes every game in progress at once.
	void ErasePuzzles();
	// Whether some game in progress is unsolved; the second counts diary puzzles only.
	bool PuzzlesInProgress();
	bool DiaryPuzzlesInProgress();

	// The player's keys of a profile (the diary's follow them, written by the diary). save always
	// succeeds. load takes every value only when the profile holds a saved game and each value is
	// present and within its bounds; otherwise it changes nothing and returns false.
	bool save(CSerialization* theStore) override;
	bool load(CSerialization* theStore) override;
	// load, keeping the reason for a refusal in theError.
	bool Load(const CSerialization& theStore, std::string* theError);

private:
	void DeleteErased();
	void MoveToErased(std::vector<CEventListener*>::iterator theGame);
};

} // namespace Fenwix

#endif
