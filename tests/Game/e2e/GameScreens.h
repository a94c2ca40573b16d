#ifndef TESTS_GAME_E2E_GAMESCREENS_H
#define TESTS_GAME_E2E_GAMESCREENS_H

// A display of the test's own, so that no other program's window covers the game, and screenshots
// of it reduced to their mean colour.

#include <string>
#include <sys/types.h>

namespace GameE2E
{

struct MeanColor
{
	int mRed = -1;
	int mGreen = -1;
	int mBlue = -1;

	int DistanceTo(const MeanColor& theOther) const;
	bool IsValid() const { return mRed >= 0; }
};

// A virtual X display of 1024 by 768 pixels that this process and its children use (DISPLAY is set
// while it lives).
class PrivateDisplay
{
public:
	PrivateDisplay();
	~PrivateDisplay();
	PrivateDisplay(const PrivateDisplay&) = delete;
	PrivateDisplay& operator=(const PrivateDisplay&) = delete;

	bool IsRunning() const { return mServer > 0 && !mName.empty(); }

private:
	pid_t mServer = -1;
	std::string mName;
	std::string mOldDisplay;
};

// The mean colour of the whole screen now; invalid when no screenshot could be taken.
MeanColor ScreenMean();
// The mean colour of a picture file.
MeanColor FileMean(const std::string& thePath);
// Waits until the screen's mean colour is within 20 of thePicture's; false when the time runs out.
bool WaitUntilShowing(const MeanColor& thePicture, int theSeconds);

} // namespace GameE2E

#endif
