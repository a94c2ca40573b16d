#ifndef TESTS_GAME_E2E_MENUSTORYFIXTURE_H
#define TESTS_GAME_E2E_MENUSTORYFIXTURE_H

// The story played through the real main menu on the generated data: a crafted profile started
// with Play, every message box answered as a player in a hurry would, games that must open stood in
// for by the test, the diary's tabs and puzzle pieces handled by the pointer, and the profile read
// back after the panel's Menu, the options' Main menu and the menu's Quit.

#include "support/MenuPlayFixture.h"

#include "play/GameTable.h"

#include <string>
#include <utility>
#include <vector>

namespace Fenwix
{

class Diary;
class Puzzle;
class ScreenSelect;

namespace Test
{

class MenuStoryFixture : public MenuPlayFixture
{
protected:
	void TearDown() override;

	// From now on each message box that opens is answered OK once it has fully appeared.
	void AnswerEveryBox();
	// Marks every tip shown but theKept: a bubble would take the click after it.
	void QuietTips(const std::vector<std::string>& theKept = {});
	// Profile "bob" crafted at theChapter, theEpisode, loaded by the menu, its tips but theKeptTips
	// marked shown; Play starts a chapter's first episode, a later one is entered as the chapter's
	// play enters it.
	void PlayFrom(int theChapter, int theEpisode, const std::vector<std::string>& theKeptTips = {});
	// Runs until episode theEpisode plays, off the menu, with no box open and the page turned;
	// draws a frame.
	void WaitForPlay(int theEpisode);
	ScreenSelect& Screen();
	// The panel's Menu, Main menu in the options, and Quit on the menu: the profile as saved.
	CSerialization LeaveAndQuit();
	// The window closed wherever the game is (a cut-scene has no panel): the profile as saved.
	CSerialization CloseAndRead();
	// The game table makes a bare game named theName for theID (put back at the end); counted.
	void FakeGame(int theID, const char* theName);
	int mGamesMade = 0;

	// --- The diary, opened over play ---
	Diary& TheDiary();
	// Every step drawn: tabs and page buttons are laid out while drawing.
	void WaitForDiary();
	void ClickTab(const std::string& theTitle);
	// Each piece of thePuzzle lifted where it lies and laid on its home.
	void CarryPiecesHome(Puzzle& thePuzzle);

private:
	void AnswerNextBoxes();
	int TabY(const std::string& theTitle);

	bool bAnswering = false;
	size_t mBoxesAnswered = 0;
	std::vector<std::pair<int, GameMaker>> mOldMakers;
};

} // namespace Test
} // namespace Fenwix

#endif
