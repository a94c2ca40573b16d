#ifndef TESTS_SUPPORT_MENUPLAYFIXTURE_H
#define TESTS_SUPPORT_MENUPLAYFIXTURE_H

// The one way tests play the real game through its main menu: the board with the menu as the host
// of play; profiles crafted, made and read back in the test's HOME; play from a crafted profile,
// the story played through the menu's player, a scene's game opened, the panel's commands and the
// diary's tabs clicked where they are drawn; the game left for the menu and quit, started again in
// the same HOME and played on.

#include "gamesupport/ProfileFiles.h"
#include "gamesupport/StoryDriver.h"
#include "gamesupport/StoryGamePlaces.h"

#include "play/GameTable.h"
#include "play/ScreenSelect.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace Fenwix
{

class Diary;
class MainMenu;

namespace Test
{

class MenuPlayFixture : public StoryDriver
{
protected:
	// The profile the play helpers craft and load.
	static constexpr const char* PROFILE = "bob";

	// Answering stops, the cheat is off and the game table's makers that FakeGame replaced are put
	// back before the game ends.
	void TearDown() override;

	// --- The menu and profiles ---
	MainMenu* Menu();
	Player& ThePlayer() override;
	std::string Home() const;
	std::string ProfilePath(int theNumber) const { return ProfilePathOf(Home(), theNumber); }
	CSerialization Profile(int theNumber) const { return ReadProfile(Home(), theNumber); }
	std::string Text(const char* theId);

	// Writes profile file theNumber for theName holding theGame.
	void Craft(int theNumber, const std::string& theName, const CraftedGame_t& theGame = CraftedGame_t());
	// The board with the menu, after its first update, the setting "LastProfile" given first
	// unless theLastProfile is null.
	void StartMenu(const char* theLastProfile = nullptr);
	// Types theName and Enter into the new-profile dialog and waits until it is gone.
	void EnterName(const std::string& theName);
	// Clicks the middle of menu item theItem as the menu lays it out.
	void ClickMenuItem(int theItem);
	// Quit on the menu, its question answered OK; waits until the game has shut down.
	void Quit();
	// The setting "LastProfile".
	std::string LastProfile();
	// Ends this game and starts another in the same HOME, as a player starting the game again.
	void Restart();
	// Quit, a new start and the menu with theName's profile loaded.
	void QuitAndReload(const std::string& theName);
	// Back on the menu with the player at theChapter, theEpisode of the story.
	Player* StandAt(int theChapter, int theEpisode);
	// Every message box from now on, the one open included, as the story's objectives and clues:
	// each answered OK once, until StopAnswering or Restart; each stays in the log.
	void AnswerEveryBox();
	void StopAnswering() { bAnswering = false; }
	// Marks every tip shown but theKept: a bubble would take the click after it.
	void QuietTips(const std::vector<std::string>& theKept = {});
	// No game-mode dialog and no tips: the dialogs' and the tips' tests see to those.
	void QuietPlayer();
	// Runs theClick; the question of text id theQuestion (null: none may come) gets theAnswer.
	void ClickAndAnswer(const std::function<void()>& theClick, const char* theQuestion, BoxAnswer theAnswer);

	// --- Play from a profile ---
	// PROFILE crafted holding theGame and loaded by the menu, the player quiet but for theKeptTips,
	// every box answered from then on.
	void StartWith(const CraftedGame_t& theGame, const std::vector<std::string>& theKeptTips = {});
	// PROFILE at theChapter, theEpisode: Play starts a chapter's first episode; a later one is
	// entered as the chapter's play enters it, under the menu as its host.
	void PlayFrom(int theChapter, int theEpisode, const std::vector<std::string>& theKeptTips = {});
	// PROFILE at theChapter's start with the cheat, Play, the chapter's cut-scene ended: until the
	// first episode's screen takes input.
	void PlayChapter(int theChapter);
	// PROFILE standing in the cut-scene theEpisodeBefore of theChapter with the cheat, and Play.
	void PlayFromCutScene(int theChapter, int theEpisodeBefore);
	// PROFILE at theChapter with the cheat, theEpisodes played into one after the other (an episode
	// that waits for a diary puzzle is passed by), and Play.
	void PlayInto(int theChapter, std::initializer_list<int> theEpisodes);
	// A new profile's first Play: the opening cut-scene clicked through, the game mode chosen
	// (relaxed or timed) with its Continue, the objectives answered; returns at the study.
	void PlayTheOpening(bool isRelaxed);

	// --- In play ---
	ScreenSelect& Screen();
	// The active scene's game; null when there is none or no screen.
	CEventListener* Game();
	template <class T>
	T* GameAs()
	{
		return dynamic_cast<T*>(Game());
	}
	// The active scene's name, "" when no scene is shown.
	std::string SceneName();
	// Runs until episode theEpisode plays on its screen, off the menu, with no box open and the
	// page turned; draws a frame (a scene's pictures, which its hit tests read, load at its first
	// draw).
	void WaitForPlay(int theEpisode, int theMaxSteps = 1500);
	// Runs until no page turns, no box is open, no cut-scene plays and a scene is shown.
	void Settle(int theMaxSteps = 3000);
	// Enters the scene theName of the episode's screen, as the panel's list of destinations does.
	void EnterScene(const std::string& theName);
	// The games of a place before forgotten and the scene episodes that build theEpisode's screen
	// entered as Play enters them, their objectives not told.
	void EnterScreenOf(int theChapter, int theEpisode);
	// The screen of thePlace entered, and the scene of its game made active with the game opened:
	// the scene's index in the screen, -1 (a failure) when no scene of the episode has the game.
	int OpenStoryGame(const GamePlace_t& thePlace);
	// Waits for play to settle in a scene; while it is not theScene, the cheat key finds its items
	// and the story goes on. Then the cheat key finds theScene's items: its game opens.
	void OpenGameIn(const std::string& theScene);
	// Waits, clicking through a cut-scene on the way, until the game theID shows in the scene.
	void AwaitGame(int theID);
	// The game table makes a bare game named theName for theID (put back at the end); counted.
	void FakeGame(int theID, const char* theName);
	int mGamesMade = 0;

	// --- The pointer, as a player moves it ---
	// A move, and the frame a player sees after it: commands and buttons take their highlight
	// from the last frame drawn.
	void MoveTo(int x, int y);
	// A click where the pointer has moved first, and the frame a player sees after it.
	void Click(int x, int y);
	// Clicks the panel's command of theHighlight where the panel draws it, waits until the box it
	// opens has closed and moves the pointer off the panel, so that no command stays lit for the
	// next click; false when it is not offered.
	bool ClickCommand(bool ScreenSelect::*theHighlight);
	// Skip or reset on the panel, its question answered OK; the game gone, or reset.
	void Skip();
	void Reset();

	// --- Leaving and playing on ---
	// The panel's Menu button, Main menu in the in-game options: back on the main menu.
	void LeaveToMenu();
	// The clock's in-game menu, its Main menu clicked where the dialog draws it: back on the main
	// menu.
	void BackToMenu();
	// LeaveToMenu and Quit on the menu, which writes the profile: the profile as saved.
	CSerialization LeaveAndQuit();
	// The window closed wherever the game is (a cut-scene has no panel): the profile as saved.
	CSerialization CloseAndRead();
	// The game started again on PROFILE, the player quiet, every box answered, and Play: play goes
	// on where Quit left it.
	void ReloadAndPlay();
	// LeaveAndQuit and ReloadAndPlay in the middle of a game: it comes back as saved.
	void QuitMidGameAndPlayAgain();

	// --- The diary, opened over play ---
	Diary& TheDiary();
	// Runs until the diary is open and its page turned; draws a frame (tabs and page buttons are
	// laid out while drawing).
	void WaitForDiary();
	// Clicks the tab titled theTitle, found where the pointer lights it.
	void ClickTab(const std::string& theTitle);
	void CloseTheDiary();

private:
	bool bAnswering = false;
	size_t mBoxesAnswered = 0;
	std::vector<std::pair<int, GameMaker>> mOldMakers;
	void AnswerNextOpenBox();
	void ClickPlay();
};

} // namespace Test
} // namespace Fenwix

#endif
