#ifndef GAME_MENUS_MENUDIALOG_H
#define GAME_MENUS_MENUDIALOG_H

// What the game's four menu dialogs (new profile, profiles, game mode, options) share. None is a
// framework dialog: each is a screen listener and, second, a scene of its own name whose named
// objects are the dialog's background, buttons and check marks. Their owner forwards update,
// drawing and input to them and reads their result; nothing here is modal.
//
// A dialog derived from this class
//   - passes its listener id, its scene ("NewGame", "Profile", "GameMode", "Options"), its
//     background object ("NEW_GAME_BG", "PROFILE_BG", "OPTIONS_BG") and its offset
//     (OFFSET_OVER_MENU over the main menu, OFFSET_IN_PLAY in play) to the constructor;
//   - keeps mResult at RESULT_OPEN while open and sets its own result (small integers) once chosen;
//   - describes each button by its objects (Button_t), resets them in its constructor and after
//     each mouse-up (ResetButton), presses the highlighted one on a mouse-down (PressButton) and
//     acts on a mouse-up while IsHighlighted(<the button's "_Pressed" object>);
//   - draws by calling MenuDialog::Draw (the shared steps below) and then writing its texts with
//     TextColor(), DrawTitle and DrawButtonLabel;
//   - overrides Update (s in seconds), MouseDown, MouseUp and, where it takes keys, KeyChar;
//     MouseMove sets the highlight from a hit test and MouseDrag is a move.
//
// Conventions:
//   - Scene objects are found by type or display name without regard to case.
//   - The whole scene and every text are shifted right by the offset (the scene's mOffsetX);
//     object positions are centres in scene pixels, so a text about an object's x adds mOffsetX.
//   - The background is never hit: every hit test leaves it out (HitTest).
//   - Of a button's objects ("_Unpressed", "_Pressed", sometimes "_MouseOn") exactly one is
//     shown; "_MouseOn" stays hidden, the hover look being drawn instead (Draw).
//   - fPosY 0 shows the dialog fully, HIDDEN_POS_Y (its value at creation) makes it invisible;
//     the owner sets it before each draw.

#include "core/Color.h"
#include "scenes/ScnFile.h"
#include "shell/EventListener.h"

#include <string>

namespace Fenwix
{

class Font;
class ShellApp;
class Graphics;
class ScnObject;

class MenuDialog : public CEventListener, public ScnFile
{
public:
	static constexpr int RESULT_OPEN = -1;
	static constexpr int OFFSET_OVER_MENU = 122;
	static constexpr int OFFSET_IN_PLAY = 0;
	static constexpr int HIDDEN_POS_Y = 500;

	// The objects of one button, by name; mMouseOn may be null.
	struct Button_t
	{
		const char* mUnpressed;
		const char* mPressed;
		const char* mMouseOn;
	};

	// Index of the scene object under the mouse, -1 for none.
	int mHighlightID = -1;
	// RESULT_OPEN while the dialog is open, then the dialog's own result.
	int mResult = RESULT_OPEN;
	// 0 shows the dialog fully, HIDDEN_POS_Y hides it.
	float fPosY = static_cast<float>(HIDDEN_POS_Y);

public:
	// Loads theScene (not as a puzzle, no scene sounds, pictures at the first draw) and places it
	// theOffsetX pixels to the right.
	MenuDialog(int theListenerID, ShellApp* theApp, const char* theScene, const char* theBackground, int theOffsetX);

	// theSeconds is the step in seconds.
	void Update(float theSeconds) override {}
	// The shared steps: every object takes the dialog's opacity, the scene is drawn, and the
	// highlighted object is drawn once more, added at a quarter of its opacity.
	void Draw(Graphics* g) override;
	void MouseMove(int x, int y) override;
	void MouseDrag(int x, int y) override;

	// The object under (x, y), the background never; -1 for none.
	int HitTest(int x, int y);
	// Whether the highlighted object is the one named theName.
	bool IsHighlighted(const char* theName);
	// The first object named theName, or null.
	ScnObject* Object(const char* theName);
	// Whether the object named theName is shown; false when there is none.
	bool IsShown(const char* theName);
	// Shows or hides the object named theName, if there is one.
	void Show(const char* theName, bool isShown);

	// The button's "_Unpressed" object shown, the others hidden.
	void ResetButton(const Button_t& theButton);
	// When the highlighted object is the button's shown "_Unpressed" one: the button sound, and
	// "_Pressed" shown in its place. True when the button was pressed.
	bool PressButton(const Button_t& theButton);
	// Whether the button shows its "_Pressed" object.
	bool IsPressed(const Button_t& theButton);

	// The dialog's opacity for fPosY: 255 - (int)(fPosY * 255 / HIDDEN_POS_Y).
	int Alpha() const;
	// Every text of a menu dialog: (255, 255, 200) at the dialog's opacity.
	Color TextColor() const;
	// The background's top edge: its y less half its sector's height; 0 without a background.
	int BackgroundTop();
	// The background's x plus the offset, about which titles are centred; the offset without one.
	int BackgroundCentreX();
	// theText in theFont and the text colour, centred about BackgroundCentreX() + theShiftX on
	// theBaseline, underlined by a bar as wide as the text, theUnderlineHeight high from theUnderlineY.
	void DrawTitle(Graphics* g, Font* theFont, const std::string& theText, int theBaseline, int theUnderlineY,
				   int theUnderlineHeight, int theShiftX = 0);
	// theText in the context's font and the text colour, centred about the x of the object
	// theAnchor plus the offset on theBaseline; 2 pixels right and down while the button is
	// pressed.
	void DrawButtonLabel(Graphics* g, const Button_t& theButton, const char* theAnchor, const std::string& theText,
						 int theBaseline);

protected:
	// Index of the background object; -1 when the scene has none.
	int mBackgroundID;
};

} // namespace Fenwix

#endif
