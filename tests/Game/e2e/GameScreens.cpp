#include "GameScreens.h"

#include "images/ImageLib.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace GameE2E
{

// The server picks a display number no other server holds and writes it to the pipe once it is
// ready; what it says on the way (each number it finds taken is "server already running") is
// dropped: a server that fails leaves the display unset. It never resets: by default a server whose
// last client leaves resets, and refuses connections meanwhile, so the game starting while the
// test's window search (xdotool, a client that comes and goes) had just left found no display.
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
		int aNull = open("/dev/null", O_WRONLY);
		if (aNull >= 0)
			dup2(aNull, STDERR_FILENO);
		std::string aFd = std::to_string(aPipe[1]);
		execlp("Xvfb", "Xvfb", "-displayfd", aFd.c_str(), "-screen", "0", "1024x768x24", "-noreset", "-nolisten",
			   "tcp", (char*)nullptr);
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

namespace
{

// The image's pixels as 0xFFRRGGBB: read whole rows where the server sends 32-bit pixels in the
// machine's byte order with red, green and blue at their usual places (Xvfb at 24-bit depth), else
// pixel by pixel.
void CopyPixels(XImage& theImage, std::vector<uint32_t>* thePixels)
{
	const uint16_t aProbe = 1;
	const int aHostOrder = *reinterpret_cast<const uint8_t*>(&aProbe) == 1 ? LSBFirst : MSBFirst;
	const bool isNative = theImage.bits_per_pixel == 32 && theImage.red_mask == 0xFF0000 &&
						  theImage.green_mask == 0xFF00 && theImage.blue_mask == 0xFF &&
						  theImage.byte_order == aHostOrder;
	thePixels->resize(static_cast<size_t>(theImage.width) * static_cast<size_t>(theImage.height));
	uint32_t* aTarget = thePixels->data();
	for (int y = 0; y < theImage.height; y++)
	{
		if (isNative)
		{
			const char* aRow = theImage.data + static_cast<size_t>(y) * static_cast<size_t>(theImage.bytes_per_line);
			std::memcpy(aTarget, aRow, static_cast<size_t>(theImage.width) * sizeof(uint32_t));
			for (int x = 0; x < theImage.width; x++)
				aTarget[x] = 0xFF000000u | (aTarget[x] & 0xFFFFFF);
		}
		else
		{
			for (int x = 0; x < theImage.width; x++)
				aTarget[x] = 0xFF000000u | static_cast<uint32_t>(XGetPixel(&theImage, x, y) & 0xFFFFFF);
		}
		aTarget += theImage.width;
	}
}

} // namespace

Fenwix::Test::Frame GrabScreen()
{
	Fenwix::Test::Frame aFrame;
	Display* aDisplay = XOpenDisplay(nullptr);
	if (aDisplay == nullptr)
		return aFrame;
	Window aRoot = DefaultRootWindow(aDisplay);
	XWindowAttributes anAttributes;
	XImage* anImage = XGetWindowAttributes(aDisplay, aRoot, &anAttributes) != 0
						  ? XGetImage(aDisplay, aRoot, 0, 0, static_cast<unsigned>(anAttributes.width),
									  static_cast<unsigned>(anAttributes.height), AllPlanes, ZPixmap)
						  : nullptr;
	if (anImage != nullptr)
	{
		aFrame.mWidth = anImage->width;
		aFrame.mHeight = anImage->height;
		CopyPixels(*anImage, &aFrame.mPixels);
		XDestroyImage(anImage);
	}
	XCloseDisplay(aDisplay);
	return aFrame;
}

Fenwix::Test::Frame SaveScreen(const std::string& theName)
{
	Fenwix::Test::Frame aFrame = GrabScreen();
	if (!aFrame.IsEmpty())
		Fenwix::Test::SaveFrame(aFrame, Fenwix::Test::ShotPath(theName));
	return aFrame;
}

Fenwix::Test::Frame PictureFile(const std::string& thePath)
{
	Fenwix::Test::Frame aFrame;
	std::unique_ptr<ImageLib::Image> anImage(ImageLib::GetImage(thePath, false));
	if (anImage == nullptr)
		return aFrame;
	aFrame.mWidth = anImage->mWidth;
	aFrame.mHeight = anImage->mHeight;
	for (int i = 0; i < anImage->mWidth * anImage->mHeight; i++)
		aFrame.mPixels.push_back(0xFF000000u | anImage->mBits[i]);
	return aFrame;
}

uint32_t MeanOf(const Fenwix::Test::Frame& theFrame)
{
	return Fenwix::Test::MeanColor(theFrame, 0, 0, theFrame.mWidth, theFrame.mHeight);
}

int ColorDistance(uint32_t theFirst, uint32_t theSecond)
{
	int aDistance = 0;
	for (int aShift : {16, 8, 0})
		aDistance += std::abs(int((theFirst >> aShift) & 0xFF) - int((theSecond >> aShift) & 0xFF));
	return aDistance;
}

Fenwix::Test::Frame WaitForScreen(const std::function<bool(const Fenwix::Test::Frame&)>& theCondition,
								  int theSeconds)
{
	std::chrono::steady_clock::time_point anEnd = std::chrono::steady_clock::now() + std::chrono::seconds(theSeconds);
	Fenwix::Test::Frame aScreen;
	for (;;)
	{
		aScreen = GrabScreen();
		if ((!aScreen.IsEmpty() && theCondition(aScreen)) || std::chrono::steady_clock::now() >= anEnd)
			return aScreen;
		// The game drawing on a loaded machine needs the processor more than this loop does; what is
		// waited for stays on the screen until the test acts.
		std::this_thread::sleep_for(std::chrono::milliseconds(50));
	}
}

Fenwix::Test::Frame WaitThroughTitle(const std::function<bool(const Fenwix::Test::Frame&)>& theCondition,
									 std::string* theWhyNot)
{
	std::vector<uint32_t> aLast;
	std::chrono::steady_clock::time_point aChanged = std::chrono::steady_clock::now();
	bool isMet = false;
	bool isStill = false;
	Fenwix::Test::Frame aScreen = WaitForScreen(
		[&](const Fenwix::Test::Frame& theScreen) {
			std::chrono::steady_clock::time_point aNow = std::chrono::steady_clock::now();
			if (theScreen.mPixels != aLast)
			{
				aLast = theScreen.mPixels;
				aChanged = aNow;
			}
			isMet = theCondition(theScreen);
			isStill = !isMet && aNow - aChanged >= std::chrono::seconds(STILL_SECONDS);
			return isMet || isStill;
		},
		TITLE_SECONDS);
	if (isMet)
		theWhyNot->clear();
	else if (isStill)
		*theWhyNot = "the screen stood still for " + std::to_string(STILL_SECONDS) + " s";
	else
		*theWhyNot = "not within " + std::to_string(TITLE_SECONDS) + " s, the screen changing";
	return aScreen;
}

std::vector<std::pair<int, int>> MenuItemsDrawn(const Fenwix::Test::Frame& theScreen)
{
	std::vector<std::pair<int, int>> anItems;
	for (int x = 0; x < theScreen.mWidth; ++x)
	{
		bool isText = false;
		for (int y = 724; y <= 738 && !isText; ++y)
		{
			uint32_t aPixel = theScreen.At(x, y);
			isText = ((aPixel >> 16) & 0xFF) > 200 && ((aPixel >> 8) & 0xFF) > 200 && (aPixel & 0xFF) > 200;
		}
		if (!isText)
			continue;
		if (!anItems.empty() && x - anItems.back().second < 20)
			anItems.back().second = x;
		else
			anItems.push_back({x, x});
	}
	return anItems;
}

} // namespace GameE2E
