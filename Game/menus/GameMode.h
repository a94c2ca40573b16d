#ifndef GAME_MENUS_GAMEMODE_H
#define GAME_MENUS_GAMEMODE_H

// The game-mode dialog: the player chooses timed or relaxed play. The game shows it modally in
// play (the main menu's ShowGameModeDialog) when a mode is still to be chosen. Its two marks work as a pair of
// radio buttons and set the player's mode as they are clicked; Continue answers 1, Main menu 2.

#include "menus/SettingsDialog.h"

namespace Fenwix
{

class Player;

class GameMode : public SettingsDialog
{
public:
	// The player whose mode is chosen.
	Player* mPlayer;

public:
	// The mark of the player's mode ticked.
	GameMode(ShellApp* theApp, Player* thePlayer);

	// The scene, the title and the labels of the marks and the buttons.
	void Draw(Graphics* g) override;

private:
	// The mark clicked is ticked, the other unticked, and the player's mode set at once.
	void MarkClicked(const char* theCheck) override;
};

} // namespace Fenwix

#endif
