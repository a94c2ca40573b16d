#ifndef TESTS_GAME_PLAY_MENUSTORYFIXTURE_H
#define TESTS_GAME_PLAY_MENUSTORYFIXTURE_H

// The story played through the real main menu on the generated data: bob's profile crafted at a
// chapter's start with the cheat, Play on the menu, the panel's Menu and the options' Main menu to
// leave, Quit on the menu to save, and the game started again to resume.

#include "FakeSceneGame.h"

#include "play/Player.h"
#include "play/ScreenSelect.h"
#include "support/MenuPlayFixture.h"

#include <string>

namespace PlayTest
{

class MenuStoryFixture : public Fenwix::Test::MenuPlayFixture
{
protected:
	Fenwix::ScreenSelect& Screen() { return *ThePlayer().mScreenSelect; }

	// Bob's profile at theChapter's start with the cheat, the menu, Play: the chapter's cut-scene
	// ended, until the first episode's screen takes input. Every box is answered OK from then on.
	void PlayChapter(int theChapter);
	// Enters the scene theName of the episode's screen, as the panel's list of destinations does.
	void EnterScene(const std::string& theName);
	// The panel's Menu, Main menu in the options, and Quit on the menu, which writes the profile.
	void LeaveAndQuit();
	// The game started again on bob's profile, and Play: play goes on where Quit left it.
	void ReloadAndPlay();
	// Clicks the panel's command of theHighlight where the panel draws it, waits until the box it
	// opens has closed and moves the pointer off the panel (a command acts on what the last frame
	// lit); false when it is not offered.
	bool ClickCommand(bool Fenwix::ScreenSelect::*theHighlight);
	// A click, and the frame a player sees before the next one.
	void Click(int x, int y);

	// No tips or game-mode dialog: the play tests and the dialogs' tests see to those.
	void QuietPlayer();
	// Runs until the screen is up, its page turned and no box open.
	void RunUntilPlaying();
};

} // namespace PlayTest

#endif
