#ifndef TESTS_GAME_E2E_MESSAGEBOXONSCREEN_H
#define TESTS_GAME_E2E_MESSAGEBOXONSCREEN_H

// The game's message box as a player sees it on a full screenshot. The box is the data set's
// picture "images/message_box", centred on the screen, its middle band repeated down to the height
// its text needs: whole (faded in, not yet fading out) its rims show the picture's own colours on
// the screen's middle row, and what it writes inside tells one box from another.

#include "support/Frame.h"

#include <string>

namespace GameE2E
{

class MessageBoxOnScreen
{
public:
	// The box picture of the data folder; IsReadable() is false when it does not read.
	explicit MessageBoxOnScreen(const std::string& theDataFolder);

	bool IsReadable() const { return !mPicture.IsEmpty(); }
	// A box stands whole on theScreen.
	bool IsShown(const Fenwix::Test::Frame& theScreen) const;
	// Both screens show a box whole, with the same writing in it.
	bool IsSameBox(const Fenwix::Test::Frame& theScreen, const Fenwix::Test::Frame& theOther) const;

private:
	Fenwix::Test::Frame mPicture;
};

} // namespace GameE2E

#endif
