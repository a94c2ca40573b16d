#ifndef GAME_MENUS_GAMEMODE_H
#define GAME_MENUS_GAMEMODE_H

// The game-mode dialog: the player chooses timed or relaxed play. The game shows it modally in
// play (showGameModeDialog) when a mode is still to be chosen. Its two marks work as a pair of
// radio buttons and set the player's mode as they are clicked; Continue answers 1, Main menu 2.

#include "menus/SettingsDialog.h"

namespace Fenwix
{

class Player;

class GameMode : public SettingsDialog
{
public:
	// The dialog shown modally, or null.
	static GameMode* mDlg;

	// The player whose mode is chosen.
	Player* mPlayer;

public:
	// The mark of the player's mode ticked.
	GameMode(GameApp* theApp, Player* thePlayer);

	// Shows the dialog for thePlayer until it is answered: 1 Continue, 2 Main menu; -1 at once
	// when one is open already, or when the application shuts down meanwhile.
	static int showGameModeDialog(Player* thePlayer);
	static bool IsGameModeDialog();

	// The scene, the title and the labels of the marks and the buttons.
	void Draw(Graphics* g) override;

private:
	// The mark clicked is ticked, the other unticked, and the player's mode set at once.
	void MarkClicked(const char* theCheck) override;
};

} // namespace Fenwix

#endif
