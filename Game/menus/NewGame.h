#ifndef GAME_MENUS_NEWGAME_H
#define GAME_MENUS_NEWGAME_H

// The new-profile dialog: the player types a name and accepts it with OK or Enter. It has no
// cancel; a name left empty becomes the string table's detective name, and a name that a profile
// already has (without regard to case) is accepted only after a yes to "GAMEEXIST". The main menu
// opens it over itself, takes mText once mResult is RESULT_NAME_ACCEPTED and deletes it.

#include "menus/MenuDialog.h"

#include <string>

namespace Fenwix
{

class MainMenu;

class NewGame : public MenuDialog
{
public:
	static constexpr int RESULT_NAME_ACCEPTED = 1;
	// Typing stops once the drawn name is this wide.
	static constexpr int MAX_NAME_WIDTH = 215;

	// The name typed so far.
	std::string mText;
	// Seconds since the dialog opened: the caret blinks with it.
	float fT = 0;
	// Characters may be added: the name was narrower than MAX_NAME_WIDTH at the last draw.
	bool bCanEnter = true;
	MainMenu* mMenu;

public:
	NewGame(ShellApp* theApp, MainMenu* theMenu);

	void Update(float theSeconds) override;
	// The scene, the title, the OK label, the name with its blinking caret; then bCanEnter.
	void Draw(Graphics* g) override;
	void MouseDown(int x, int y, int theClickCount) override;
	void MouseUp(int x, int y, int theClickCount) override;
	// Backspace (8) and Enter (13), which the main menu makes of those keys; letters, digits, a
	// space after the first character and the codes 192 to 255 while bCanEnter and the name is
	// shorter than ProfileStore::MAX_NAME_LENGTH (glyphs the font draws narrow or not at all would
	// let it grow without end).
	void KeyChar(char theChar) override;

	// Ends the typing: the name is accepted, or asked about when a profile has it.
	void Typein();

private:
	void DrawName(Graphics* g, int theBaseline);
};

} // namespace Fenwix

#endif
