/*
 * Builds an X motion event by hand and sends it to SDL's window over a second connection to the
 * display, opened and closed within the call.
 */
#include "PointerReport.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace ShellTest
{

bool ReportPointerAt(int x, int y)
{
	SDL_SysWMinfo anInfo;
	SDL_VERSION(&anInfo.version);
	if (SDL_GetWMInfo(&anInfo) != 1)
		return false;
	Display* aDisplay = XOpenDisplay(nullptr);
	if (aDisplay == nullptr)
		return false;
	XEvent anEvent = {};
	anEvent.xmotion.type = MotionNotify;
	anEvent.xmotion.display = aDisplay;
	anEvent.xmotion.window = anInfo.info.x11.window;
	anEvent.xmotion.root = DefaultRootWindow(aDisplay);
	anEvent.xmotion.x = x;
	anEvent.xmotion.y = y;
	anEvent.xmotion.x_root = x;
	anEvent.xmotion.y_root = y;
	anEvent.xmotion.same_screen = True;
	Status aSent = XSendEvent(aDisplay, anInfo.info.x11.window, False, PointerMotionMask, &anEvent);
	// Waits until the server has handled the request, so the report is out before the connection
	// closes.
	XSync(aDisplay, False);
	XCloseDisplay(aDisplay);
	return aSent != 0;
}

} // namespace ShellTest
