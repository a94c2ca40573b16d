#ifndef TESTS_GAME_PLAY_SCENEGAMERUN_H
#define TESTS_GAME_PLAY_SCENEGAMERUN_H

// A scene game played in the real game with the main menu as its host: a crafted profile in cheat
// mode stands in the cut-scene before the host episode, Play goes on into the host scene, the
// cheat key finds the scene's items and the scene's game opens. The side panel's commands are
// clicked where they are drawn; the game is left through the in-game menu, the game quit, started
// again and played on.

#include "support/MenuPlayFixture.h"

#include "play/ScreenSelect.h"
#include "shell/EventListener.h"

#include <initializer_list>
#include <string>

namespace PlayTest
{

class SceneGameRun : public Fenwix::Test::MenuPlayFixture
{
protected:
	static constexpr const char* PROFILE = "bob";

	Fenwix::ScreenSelect* Screen() { return ThePlayer().mScreenSelect; }
	Fenwix::CEventListener* Game();
	template <class T> T* GameAs() { return dynamic_cast<T*>(Game()); }
	// The active scene's name, "" when no scene is shown.
	std::string SceneName();

	// Crafts the profile standing in the cut-scene theEpisodeBefore of theChapter, starts the menu
	// with it and clicks Play.
	void PlayFromCutScene(int theChapter, int theEpisodeBefore);
	// Crafts a profile at theChapter, starts the menu with it, plays theEpisodes into one after the
	// other (an episode that waits for a diary puzzle is passed by) and clicks Play.
	void PlayInto(int theChapter, std::initializer_list<int> theEpisodes);
	// Waits for play to settle in a scene; while it is not theScene, the cheat key finds its items
	// and the story goes on. Then the cheat key finds theScene's items: its game opens.
	void OpenGameIn(const std::string& theScene);
	// Waits, clicking through a cut-scene on the way, until the game theID shows in the scene.
	void AwaitGame(int theID);
	// Waits until no page turns, no box is open and a scene is shown.
	void Settle(int theMaxSteps = 3000);

	// A click where the mouse has moved first, and the frame a player sees after it.
	void Click(int x, int y);
	void MoveTo(int x, int y);
	// The panel's command, found where it is drawn and clicked; false when it is not offered.
	bool ClickCommand(bool Fenwix::ScreenSelect::*theHighlight);
	// Skip or reset, its question answered OK.
	void Skip();
	void Reset();

	// The in-game menu's Main menu, Quit on the menu, a new start and Play: the game as saved.
	void QuitMidGameAndPlayAgain();

private:
	void StartWith(const Fenwix::Test::CraftedGame_t& theGame);
	void ClickPlay();
};

} // namespace PlayTest

#endif
