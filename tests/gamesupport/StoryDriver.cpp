#include "gamesupport/StoryDriver.h"

#include "ObjectManifest.h"
#include "play/Player.h"
#include "play/ScreenSelect.h"
#include "scenes/Intro.h"
#include "scenes/ScnFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Fenwix
{
namespace Test
{

namespace
{

bool IsWholeFrame(const Intro& theIntro)
{
	return theIntro.mCurrentFrame == std::floor(theIntro.mCurrentFrame);
}

// A click ends the frame showing, and the cut-scene ends once its last frame has: one click for each
// frame from the one showing on.
int ClicksToEnd(const Intro& theIntro)
{
	if (theIntro.bAllowFullSkip)
		return 1;
	return std::max(static_cast<int>(theIntro.frames.size()) - static_cast<int>(theIntro.mCurrentFrame), 0);
}

} // namespace

// A click ends the frame showing (or the whole cut-scene, where that may be skipped): one click for
// each frame still to come, each checked to have moved the cut-scene on. The cut-scene's frame only
// grows, so one that is further back than this one had come is the next cut-scene, begun as this
// one ended.
void StoryDriver::SkipCutScene()
{
	// A click on a frame just begun, before the cut-scene has moved, would end nothing.
	RunUntil([&] { return ThePlayer().mIntro == nullptr || !IsWholeFrame(*ThePlayer().mIntro); }, 10,
			 "the cut-scene to move");
	float aReached = 0.0f;
	auto isOver = [&] { return ThePlayer().mIntro == nullptr || ThePlayer().mIntro->mCurrentFrame < aReached; };
	const int aClicks = isOver() ? 0 : ClicksToEnd(*ThePlayer().mIntro);
	for (int aClick = 1; aClick <= aClicks && !isOver(); aClick++)
	{
		const float aFrame = ThePlayer().mIntro->mCurrentFrame;
		ClickAt(512, 384);
		RunUntilInputDone();
		if (!isOver() && ThePlayer().mIntro->mCurrentFrame < std::ceil(aFrame))
			throw WaitFailed("click " + std::to_string(aClick) + " of " + std::to_string(aClicks) +
							 " on the cut-scene did not end its frame " + std::to_string(aFrame));
		aReached = isOver() ? aReached : ThePlayer().mIntro->mCurrentFrame;
		// The last click may open the next episode's objective: its box, answered by the test's
		// script, runs steps of its own within this wait.
		int aNext = Step() + 10;
		RunUntil([&] { return Step() >= aNext; }, 500, "the cut-scene's next frame");
	}
	RunUntil(isOver, 300, "the cut-scene to end");
	// Clicks wait for the turning page.
	RunUntil([&] { return !mApp->IsPageEffect(); }, 300, "the page to turn");
}

int StoryDriver::FindEveryItem(int theLeft)
{
	// A scene just entered takes no clicks while its page turns, and its hit tests read the
	// pictures it loads at its first drawing: a player sees it before clicking.
	RunUntil([&] { return !mApp->IsPageEffect(); }, 300, "the page to turn");
	DrawFrame();
	const ScnFileInfo_s& anEntry = *ThePlayer().mScreenSelect->ActiveEntry();
	std::string aScene = anEntry.mName;
	ScnFile& aFile = *anEntry.mFile;
	// The list keeps the items found, marked picked up: only those still to find are clicked.
	std::vector<int> anItems;
	for (int anItem : aFile.mItems)
	{
		const ScnObject& anObject = *aFile.objects[static_cast<size_t>(anItem)];
		if (!anObject.bPickedup && !anObject.bOffscreen)
			anItems.push_back(anItem);
	}
	anItems.resize(anItems.size() - std::min(anItems.size(), static_cast<size_t>(std::max(theLeft, 0))));
	int aClicked = 0;
	for (int anItem : anItems)
	{
		const DataGen::ObjectEntry_t* anObject = nullptr;
		for (const DataGen::ObjectEntry_t& aListed : Objects().Entries())
		{
			if (aListed.mScene == aScene && aListed.mIndex == anItem)
				anObject = &aListed;
		}
		if (anObject == nullptr)
		{
			ADD_FAILURE() << "item " << anItem << " of " << aScene << " is not in the manifest";
			continue;
		}
		int aNext = Step() + 100;
		ClickAt(anObject->mX, anObject->mY);
		RunUntilInputDone();
		// Read as the click was handled: the last item's find may end the episode and its screen.
		ScreenSelect& aNow = *ThePlayer().mScreenSelect;
		const ScnObject& aTaken = *aNow.ActiveEntry()->mFile->objects[static_cast<size_t>(anItem)];
		EXPECT_TRUE(aTaken.bPickedup || aNow.mPickupObject == &aTaken)
			<< "the click on " << anObject->mType << " (item " << anItem << " of " << aScene << ") found nothing";
		// A clue's box may open meanwhile and run steps of its own within this wait.
		RunUntil([&] { return Step() >= aNext; }, 1000, "a second after the click");
		aClicked++;
	}
	return aClicked;
}

int PanelCommandAt(ScreenSelect& theScreen, bool ScreenSelect::*theHighlight, const std::function<void()>& theDraw)
{
	for (int y = 380; y < 560; y += 4)
	{
		theScreen.MouseMove(940, y);
		theDraw();
		if (theScreen.*theHighlight)
			return y;
	}
	return -1;
}

} // namespace Test
} // namespace Fenwix
