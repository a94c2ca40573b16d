#ifndef GAME_SHELL_SHELLOBSERVER_H
#define GAME_SHELL_SHELLOBSERVER_H

// Whoever watches the game from outside its screens (the tests' record of what the game said)
// hears from the message box and the tooltip themselves what they show and how the player answered.
// The game installs no observer.

namespace Fenwix
{

class BigMessage;
class Tooltip;

class ShellObserver
{
public:
	virtual ~ShellObserver() {}

	// theBox is the open box, about to wait for the player.
	virtual void MessageBoxShown(const BigMessage& theBox) = 0;
	// The open box has closed: isOk is what showMessageDialog returns.
	virtual void MessageBoxClosed(bool isOk) = 0;
	virtual void TooltipShown(const Tooltip& theTooltip) = 0;
};

// Null unless something watches.
extern ShellObserver* gShellObserver;

} // namespace Fenwix

#endif
