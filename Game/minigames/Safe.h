#ifndef GAME_MINIGAMES_SAFE_H
#define GAME_MINIGAMES_SAFE_H

// The safe's rules: five dials showing 1 to 9, each turned by two buttons, and the fixed
// combination 4-9-3-5-1. The first update hands the sudoku's page to the diary (the sudoku tells the
// combination); once the dials show it, however they got there, the wheel turns for 1.5 seconds and
// the safe opens.
//
// The screen hides the object under a press while `CanPress` holds and plays `SOUND_BTN`; on the
// release it passes the type name of every hidden non-effect object to `Release` (playing the
// scene's first sound when a dial turned) and shows the object again. It acts on the results of
// `Update` (the sudoku page, the opening sound, the wheel frame, the clue and the win road) and
// draws the digits with `DigitTop`, `DigitStartX` and `DigitStep`.

#include "minigames/GameTimer.h"
#include "minigames/SceneGame.h"

#include <string>

namespace Fenwix
{

class CSerialization;
class MiniGameHost;

class SafeRules
{
public:
	static constexpr int kDials = 5;
	static constexpr int kDigitHeight = 40;
	static constexpr const char* kSudokuPage = "PUZZLE_SUDOKU";
	static constexpr const char* kClue = "diaries_at_raylot_room";
	static constexpr const char* kClueHeader = "foundclue";
	static constexpr int kSudokuID = 10;

	struct Step_t
	{
		bool bGiveSudokuPage = false; // insert the sudoku's page into the diary and open the diary
		bool bOpeningSound = false;   // the scene's second sound
		int mWheelFrame = -1;         // while opening: 1 shows "Wheel_1", 2 "Wheel_2", 0 neither
		bool bOpened = false;         // the clue and its message, then the sudoku erased and the win road
	};

	// Draws the five dials' digits.
	SafeRules();

	// Presses hide their object only while the dials do not show the combination.
	bool CanPress() const { return !IsCombinationSet(); }
	// A released object by its type name: "Dial_k_up" turns dial k down, "Dial_k_down" up (any
	// case). True when a dial turned: the scene's first sound.
	bool Release(const std::string& theTypeName);
	// Enter in cheat mode: the dials show the combination.
	void Cheat();
	// One step of theStep hundredths of a second; the opening waits while a message box is open.
	Step_t Update(float theStep, bool theIsMessageBox);

	// Keys "Safe_initialized" and "Safe__0" to "Safe__4".
	void Save(CSerialization& theStore) const;
	// Adopts saved dials only when every digit is 1 to 9 and "Safe_initialized" is "0" or "1";
	// else false, nothing changed, the reason in `LoadError`. The opening starts over.
	bool Load(const CSerialization& theStore);
	const std::string& LoadError() const { return mLoadError; }

	int Number(int theDial) const { return mNumber[theDial]; }
	bool IsInitialized() const { return bInitialized; }
	bool IsCombinationSet() const;
	float Time() const { return mOpening.Seconds(); }

	// The top row of digit theDigit's band in the "DIGITS" strip (its bottom 40 rows lower).
	static int DigitTop(int theDigit) { return kDigitHeight * (theDigit - 1); }
	// The first dial's digit centre, from ROLL's centre x and its atlas frame width; each next dial
	// is `DigitStep` further right.
	static float DigitStartX(float theRollX, int theRollWidth) { return theRollX - theRollWidth / 2 + 19; }
	static float DigitStep(int theRollWidth) { return theRollWidth / 5.0f + 1.0f; }

private:
	Stopwatch mOpening;
	int mNumber[kDials];
	bool bInitialized = false;
	std::string mLoadError;
};

// The scene game (listener id 14): a press hides the button under it, the release turns its dial
// and shows it again; the scene draws the digits in the window "ROLL" through `ObjectDrawing`.
// Its first update puts the sudoku's page into the diary and opens it; the combination turns
// the wheel for 1.5 s, then the clue, the sudoku erased, the puzzle page cleared and the win road.
class Safe : public RulesSceneGame<SafeRules>
{
public:
	Safe(ShellApp* theApp, MiniGameHost* theHost);

	void Step(float theFrac) override;
	void Draw(Graphics* g) override;
	void MouseDown(int x, int y, int theClickCount) override;
	void MouseUp(int x, int y, int theClickCount) override;
	void MouseDrag(int x, int y) override;
	// No skip, reset or solve later: the combination comes from the sudoku.
	bool HaveMenu() override { return false; }
	// The dials drawn over "ROLL"; the scene's effects are off.
	void ObjectDrawing(Graphics* g, ScnObject* obj) override;

	// The strip of digits, drawn five times by the game alone, and the wheel's two frames.
	ScnObject* mDigits;
	ScnObject* mWheel[2];

private:
	// The cheat sets the combination; the next update opens the safe.
	void Cheat() override;
	void GiveSudokuPage();
	void ShowWheel(int theFrame);
	// The clue and its box, the sudoku ended, the puzzle page cleared, the win road.
	void Open();
};

} // namespace Fenwix

#endif
