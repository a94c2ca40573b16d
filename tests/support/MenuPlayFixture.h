#ifndef TESTS_SUPPORT_MENUPLAYFIXTURE_H
#define TESTS_SUPPORT_MENUPLAYFIXTURE_H

// The real game on the board with its main menu as the host of play: profiles crafted, made and
// read back in the test's HOME, menu items clicked where the menu lays them out, Quit answered,
// the game restarted in the same HOME, and the story played through the menu's player.

#include "support/ProfileFiles.h"
#include "support/StoryDriver.h"
#include "support/StoryGamePlaces.h"

#include <functional>
#include <string>
#include <vector>

namespace Fenwix
{

class MainMenu;

namespace Test
{

class MenuPlayFixture : public StoryDriver
{
protected:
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
	// The scene episodes that build thePlace's screen entered as Play enters them (their objectives
	// not told), the games of a place before forgotten, and the scene of thePlace's game made
	// active with its game opened: the scene's index in the screen, -1 (a failure) when no scene
	// of the episode has the game.
	int OpenStoryGame(const GamePlace_t& thePlace);
	// Runs theClick; the question of text id theQuestion (null: none may come) gets theAnswer.
	void ClickAndAnswer(const std::function<void()>& theClick, const char* theQuestion, BoxAnswer theAnswer);

private:
	bool bAnswering = false;
	size_t mBoxesAnswered = 0;
	void AnswerNextOpenBox();
};

} // namespace Test
} // namespace Fenwix

#endif
