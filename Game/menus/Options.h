#ifndef GAME_MENUS_OPTIONS_H
#define GAME_MENUS_OPTIONS_H

// The options dialog: the music and sound volumes on two sliders, OpenGL rendering and full
// screen on two check marks. Changes take effect as they are made (volumes while a knob is
// dragged, the screen mode on the click) and neither button undoes them. The main menu opens it
// over itself (buttons OK and Credits, answered at once); in play the game shows it modally
// (the main menu's ShowOptionsDialog; buttons Continue and Main menu, answered at the next update).

#include "menus/SettingsDialog.h"

namespace Fenwix
{

class Options : public SettingsDialog
{
public:
	static const int TRACK_LEFT = 256;
	static const int TRACK_RIGHT = 547;

	// The knob being dragged (a scene object index), -1 for none.
	int mDragID = -1;
	// The slider track: a knob's x runs from mLeft (volume 0) to mRight (volume 1).
	int mLeft = TRACK_LEFT;
	int mRight = TRACK_RIGHT;

public:
	// The knobs at the current volumes, the marks at the current renderer and window mode.
	Options(ShellApp* theApp, bool inGame);

	// The full-screen mark follows the window's real mode; in play, the result latch.
	void Update(float theSeconds) override;
	// The scene, the title, the captions of the sliders and marks, and the button labels.
	void Draw(Graphics* g) override;
	// The highlight, and the dragged knob follows the mouse, setting its volume.
	void MouseMove(int x, int y) override;
	// Takes hold of a knob, or presses a button.
	void MouseDown(int x, int y, int theClickCount) override;
	// Lets go of the knob; acts on the button or mark under the mouse.
	void MouseUp(int x, int y, int theClickCount) override;

	// The slider arithmetic, for a track from theLeft to theRight: the knob's x for a volume of 0
	// to 1; the knob's x for the mouse at screen x theMouseX over a scene shifted by theOffsetX,
	// kept on the track; the volume of a knob at theKnobX.
	static int KnobX(double theVolume, int theLeft, int theRight);
	static int DraggedKnobX(int theMouseX, int theOffsetX, int theLeft, int theRight);
	static double KnobVolume(int theKnobX, int theLeft, int theRight);

private:
	void PlaceKnob(const char* theKnob, double theVolume);
	// The mark toggled, what the application refuses undone (OpenGL where it is not supported,
	// leaving a forced full screen), and the screen mode switched to the marks at once.
	void MarkClicked(const char* theCheck) override;
};

} // namespace Fenwix

#endif
