#include "GameScreens.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace GameE2E
{

int MeanColor::DistanceTo(const MeanColor& theOther) const
{
	return abs(mRed - theOther.mRed) + abs(mGreen - theOther.mGreen) + abs(mBlue - theOther.mBlue);
}

namespace
{

// ImageMagick reduces the picture to one pixel and prints it as "r g b".
MeanColor MeanOf(const std::string& theSource)
{
	std::string aCommand = "convert " + theSource + " -resize '1x1!' -depth 8 -format '%[fx:int(255*r)] "
						   "%[fx:int(255*g)] %[fx:int(255*b)]' info:- 2>/dev/null";
	MeanColor aMean;
	FILE* aPipe = popen(aCommand.c_str(), "r");
	if (aPipe == nullptr)
		return aMean;
	if (fscanf(aPipe, "%d %d %d", &aMean.mRed, &aMean.mGreen, &aMean.mBlue) != 3)
		aMean = MeanColor();
	pclose(aPipe);
	return aMean;
}

} // namespace

// The server picks a free display number and writes it to the pipe once it is ready.
PrivateDisplay::PrivateDisplay()
{
	const char* anOld = getenv("DISPLAY");
	mOldDisplay = anOld != nullptr ? anOld : "";
	int aPipe[2];
	if (pipe(aPipe) != 0)
		return;
	mServer = fork();
	if (mServer == 0)
	{
		close(aPipe[0]);
		std::string aFd = std::to_string(aPipe[1]);
		execlp("Xvfb", "Xvfb", "-displayfd", aFd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
			   (char*)nullptr);
		_exit(127);
	}
	close(aPipe[1]);
	// The number ends with a line feed; a signal (another test's child ending) must not cut the
	// read short, or the server fails to write the rest and exits.
	std::string aText;
	char aChar = 0;
	for (;;)
	{
		ssize_t aCount = read(aPipe[0], &aChar, 1);
		if (aCount < 0 && errno == EINTR)
			continue;
		if (aCount <= 0 || aChar == '\n')
			break;
		aText += aChar;
	}
	close(aPipe[0]);
	int aNumber = -1;
	if (sscanf(aText.c_str(), "%d", &aNumber) == 1 && aNumber >= 0)
	{
		mName = ":" + std::to_string(aNumber);
		setenv("DISPLAY", mName.c_str(), 1);
	}
}

PrivateDisplay::~PrivateDisplay()
{
	if (mServer > 0)
	{
		kill(mServer, SIGTERM);
		waitpid(mServer, nullptr, 0);
	}
	if (mOldDisplay.empty())
		unsetenv("DISPLAY");
	else
		setenv("DISPLAY", mOldDisplay.c_str(), 1);
}

MeanColor ScreenMean()
{
	char aName[] = "/tmp/quillory-shot-XXXXXX";
	int aFd = mkstemp(aName);
	if (aFd < 0)
		return MeanColor();
	close(aFd);
	std::string aShot = std::string(aName) + ".png";
	MeanColor aMean;
	if (system(("import -window root " + aShot + " 2>/dev/null").c_str()) == 0)
		aMean = MeanOf(aShot);
	remove(aShot.c_str());
	remove(aName);
	return aMean;
}

MeanColor FileMean(const std::string& thePath)
{
	return MeanOf("'" + thePath + "'");
}

bool WaitUntilShowing(const MeanColor& thePicture, int theSeconds)
{
	std::chrono::steady_clock::time_point anEnd = std::chrono::steady_clock::now() + std::chrono::seconds(theSeconds);
	while (std::chrono::steady_clock::now() < anEnd)
	{
		if (ScreenMean().DistanceTo(thePicture) <= 20)
			return true;
	}
	return false;
}

} // namespace GameE2E
