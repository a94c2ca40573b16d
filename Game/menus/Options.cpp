/*
 * Turns knob positions into volumes and check marks into a screen mode, handing each change
 * straight to the application. MouseDown stores the held knob in mDragID, MouseMove shifts it and
 * sets its volume, and MouseUp lets go. Other presses and releases pass on to SettingsDialog. The
 * marks hold no separate state: whether a mark is shown is the setting.
 */
#include "menus/Options.h"

#include "common/Corvane.h"
#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "scenes/ScnObject.h"
#include "shell/MenuText.h"
#include "shell/ShellApp.h"

#include <algorithm>

namespace Fenwix
{

namespace
{

const char* const MUSIC_KNOB = "CHECKER_1";
const char* const SOUND_KNOB = "CHECKER_2";
// The marks' captions start this far right of the marks.
const int CAPTION_SHIFT_X = 25;

} // namespace

Options::Options(ShellApp* theApp, bool inGame) : SettingsDialog(theApp, "Options", inGame)
{
	PlaceKnob(MUSIC_KNOB, mApp->GetMusicVolume());
	PlaceKnob(SOUND_KNOB, mApp->GetSfxVolume());
	Show(FIRST_CHECK, mApp->Is3DAccelerated());
	Show(SECOND_CHECK, !mApp->IsWindowed());
}

int Options::KnobX(double theVolume, int theLeft, int theRight)
{
	// The fraction is cut off: volume 0.5 on the track 256 to 547 gives 256 + 145 = 401, which
	// KnobVolume turns back into about 0.498.
	return theLeft + static_cast<int>((theRight - theLeft) * theVolume);
}

int Options::DraggedKnobX(int theMouseX, int theOffsetX, int theLeft, int theRight)
{
	// Screen x 300 with an offset of 122 is scene x 178, which is raised to the track's left end,
	// 256.
	return std::max(theLeft, std::min(theMouseX - theOffsetX, theRight));
}

// A track of no length would divide by zero; its knob stands at full volume.
double Options::KnobVolume(int theKnobX, int theLeft, int theRight)
{
	if (theRight <= theLeft)
		return 1.0;
	return static_cast<double>(theKnobX - theLeft) / (theRight - theLeft);
}

void Options::PlaceKnob(const char* theKnob, double theVolume)
{
	if (ScnObject* aKnob = Object(theKnob))
		aKnob->x = static_cast<float>(KnobX(theVolume, mLeft, mRight));
}

void Options::Update(float theSeconds)
{
	// Read again at each update, so a window mode changed outside the dialog shows in the mark.
	Show(SECOND_CHECK, !mApp->IsWindowed());
	SettingsDialog::Update(theSeconds);
}

void Options::MouseMove(int x, int y)
{
	MenuDialog::MouseMove(x, y);
	if (mDragID < 0 || mDragID >= static_cast<int>(objects.size()))
		return;
	ScnObject& aKnob = *objects[static_cast<size_t>(mDragID)];
	int aKnobX = DraggedKnobX(x, mOffsetX, mLeft, mRight);
	aKnob.x = static_cast<float>(aKnobX);
	double aVolume = KnobVolume(aKnobX, mLeft, mRight);
	if (mDragID == FindObjByNameID(MUSIC_KNOB))
		mApp->SetMusicVolume(aVolume);
	else if (mDragID == FindObjByNameID(SOUND_KNOB))
		mApp->SetSfxVolume(aVolume);
}

void Options::MouseDown(int x, int y, int theClickCount)
{
	if (!IsOpen() || mHighlightID == -1)
		return;
	// Knobs are tried first and return, so taking hold of one does not reach the button handling.
	if (IsHighlighted(MUSIC_KNOB) || IsHighlighted(SOUND_KNOB))
	{
		mApp->PlaySample(SOUND_BUTTON);
		mDragID = mHighlightID;
		return;
	}
	SettingsDialog::MouseDown(x, y, theClickCount);
}

void Options::MouseUp(int x, int y, int theClickCount)
{
	mDragID = -1;
	SettingsDialog::MouseUp(x, y, theClickCount);
}

void Options::MarkClicked(const char* theCheck)
{
	mApp->PlaySample(SOUND_BUTTON);
	bool isTicked = !IsShown(theCheck);
	// This compares pointers, not text, so a caller has to pass FIRST_CHECK itself to reach this
	// branch.
	if (theCheck == FIRST_CHECK)
		Show(FIRST_CHECK, isTicked && mApp->Is3DAccelerationSupported());
	else
		Show(SECOND_CHECK, isTicked || mApp->IsFullscreenForced());
	// The marks are read back instead of isTicked, so a refusal counts: unticking a forced full
	// screen still passes false for windowed.
	mApp->SwitchScreenMode(!IsShown(SECOND_CHECK), IsShown(FIRST_CHECK), false);
}

void Options::Draw(Graphics* g)
{
	MenuDialog::Draw(g);
	if (!DrawTexts(g, "OPTIONS"))
		return;
	int h = FONT_CORVANEMEDIUM->GetHeight();
	int aCentre = BackgroundCentreX() + mDeltaX;
	const char* const aKnobs[2][2] = {{MUSIC_KNOB, "MUSIC"}, {SOUND_KNOB, "SOUND"}};
	for (const auto& aKnob : aKnobs)
		if (ScnObject* anObject = Object(aKnob[0]))
			WriteCentred(g, mApp->GetString(aKnob[1]), aCentre, static_cast<int>(anObject->y - h + mDeltaY + 10));
	DrawMarkCaptions(g, "3DMODE", "FULLSCREEN", CAPTION_SHIFT_X, mDeltaY);
}

} // namespace Fenwix
