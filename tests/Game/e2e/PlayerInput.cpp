/*
 * Acts on a window from outside the game's process. The pointer and key functions build an xdotool
 * command for RunProgram, which waits for it and returns its exit status, 0 meaning success.
 * IsPointerAt and SendCloseRequest talk to the X server themselves, over a connection opened for
 * each call. Both swap the process-wide X error handler and share gRequestFailed, so they must not
 * run at the same time on two threads.
 */
#include "PlayerInput.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace GameE2E
{

int RunProgram(const std::vector<std::string>& theArguments, std::string* theOutput)
{
	int aPipe[2];
	if (theArguments.empty() || pipe(aPipe) != 0)
		return -1;
	pid_t aChild = fork();
	if (aChild == 0)
	{
		close(aPipe[0]);
		dup2(aPipe[1], STDOUT_FILENO);
		std::vector<char*> anArguments;
		for (const std::string& anArgument : theArguments)
			anArguments.push_back(const_cast<char*>(anArgument.c_str()));
		// execvp finds the end of the argument list by this null pointer.
		anArguments.push_back(nullptr);
		execvp(anArguments[0], anArguments.data());
		// Reached only when execvp fails. _exit skips the exit handlers and stream buffers copied
		// from the parent, which would otherwise run or be flushed twice.
		_exit(127);
	}
	// While the parent held its own write end, read would never report the end of the output.
	close(aPipe[1]);
	char aBuffer[512];
	ssize_t aCount;
	// The pipe is emptied before waitpid: a child blocked on a full pipe would never exit.
	while ((aCount = read(aPipe[0], aBuffer, sizeof(aBuffer))) > 0)
	{
		if (theOutput != nullptr)
			theOutput->append(aBuffer, static_cast<size_t>(aCount));
	}
	close(aPipe[0]);
	int aStatus = 0;
	if (aChild < 0 || waitpid(aChild, &aStatus, 0) != aChild)
		return -1;
	// A program ended by a signal has no exit status and gives -1.
	return WIFEXITED(aStatus) ? WEXITSTATUS(aStatus) : -1;
}

unsigned long FindWindowOf(pid_t theProcess)
{
	std::string anOutput;
	if (RunProgram({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(theProcess)}, &anOutput) != 0)
		return 0;
	// Parsing stops at the first line break, so of "4194305\n4194310\n" the result is 4194305.
	return std::strtoul(anOutput.c_str(), nullptr, 10);
}

// xdotool's --sync waits until the pointer has moved, which a move to where it stands never does
// (it gives up after about fifteen seconds): such a move is not made.
bool MovePointer(unsigned long theWindow, int x, int y)
{
	if (IsPointerAt(theWindow, x, y))
		return true;
	return RunProgram({"xdotool", "mousemove", "--sync", "--window", std::to_string(theWindow), std::to_string(x),
					   std::to_string(y)}) == 0;
}

bool MoveScreenPointer(int x, int y)
{
	return RunProgram({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y)}) == 0;
}

bool ClickAt(unsigned long theWindow, int x, int y)
{
	return MovePointer(theWindow, x, y) && RunProgram({"xdotool", "click", "1"}) == 0;
}

bool DragFromTo(unsigned long theWindow, int x, int y, int theToX, int theToY)
{
	return MovePointer(theWindow, x, y) && RunProgram({"xdotool", "mousedown", "1"}) == 0 &&
		   MovePointer(theWindow, theToX, theToY) && RunProgram({"xdotool", "mouseup", "1"}) == 0;
}

bool PressKey(const std::string& theKey)
{
	return RunProgram({"xdotool", "key", theKey}) == 0;
}

bool TypeText(const std::string& theText)
{
	return RunProgram({"xdotool", "type", "--delay", "40", theText}) == 0;
}

namespace
{

bool gRequestFailed = false;

// An X error (a window that has gone) fails the request instead of ending the process, as the
// default handler would.
int NoteRequestFailed(Display*, XErrorEvent*)
{
	gRequestFailed = true;
	return 0;
}

} // namespace

bool IsPointerAt(unsigned long theWindow, int x, int y)
{
	Display* aDisplay = XOpenDisplay(nullptr);
	if (aDisplay == nullptr)
		return false;
	// Cleared for each request, or one earlier failure would make every later call fail.
	gRequestFailed = false;
	XErrorHandler aPrevious = XSetErrorHandler(NoteRequestFailed);
	Window aRoot = 0;
	Window aChild = 0;
	int aRootX = 0;
	int aRootY = 0;
	int aWindowX = -1;
	int aWindowY = -1;
	unsigned int aButtons = 0;
	bool isOnScreen = XQueryPointer(aDisplay, theWindow, &aRoot, &aChild, &aRootX, &aRootY, &aWindowX, &aWindowY,
									&aButtons) != 0;
	XSync(aDisplay, False);
	XCloseDisplay(aDisplay);
	XSetErrorHandler(aPrevious);
	return isOnScreen && !gRequestFailed && aWindowX == x && aWindowY == y;
}

bool SendCloseRequest(unsigned long theWindow)
{
	Display* aDisplay = XOpenDisplay(nullptr);
	if (aDisplay == nullptr)
		return false;
	gRequestFailed = false;
	XErrorHandler aPrevious = XSetErrorHandler(NoteRequestFailed);
	XEvent anEvent;
	std::memset(&anEvent, 0, sizeof(anEvent));
	anEvent.xclient.type = ClientMessage;
	anEvent.xclient.window = theWindow;
	anEvent.xclient.message_type = XInternAtom(aDisplay, "WM_PROTOCOLS", False);
	anEvent.xclient.format = 32;
	anEvent.xclient.data.l[0] = static_cast<long>(XInternAtom(aDisplay, "WM_DELETE_WINDOW", False));
	anEvent.xclient.data.l[1] = CurrentTime;
	// With an empty event mask the server delivers the event to the client that created the
	// window.
	bool isSent = XSendEvent(aDisplay, theWindow, False, NoEventMask, &anEvent) != 0;
	// XSendEvent only queues the request. XSync waits for the server, so an error for a vanished
	// window reaches the handler before the flag is read.
	XSync(aDisplay, False);
	XCloseDisplay(aDisplay);
	XSetErrorHandler(aPrevious);
	return isSent && !gRequestFailed;
}

} // namespace GameE2E
