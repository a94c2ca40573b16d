#include "support/StoryDriver.h"

#include "ObjectManifest.h"
#include "play/Player.h"
#include "play/ScreenSelect.h"
#include "scenes/ScnFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Fenwix
{
namespace Test
{

void StoryDriver::SkipCutScene()
{
	for (int aClick = 0; aClick < 20 && ThePlayer().mIntro != nullptr; aClick++)
	{
		ClickAt(512, 384);
		// The last click may open the next episode's objective: its box, answered by the test's
		// script, runs steps of its own within this wait.
		int aNext = Step() + 10;
		RunUntil([&] { return Step() >= aNext; }, 500, "the cut-scene's next frame");
	}
	RunUntil([&] { return ThePlayer().mIntro == nullptr; }, 300, "the cut-scene to end");
	// Clicks wait for the turning page.
	RunUntil([&] { return !mApp->IsPageEffect(); }, 300, "the page to turn");
}

int StoryDriver::FindEveryItem(int theLeft)
{
	ScreenSelect& aScreen = *ThePlayer().mScreenSelect;
	const ScnFileInfo_s& anEntry = *aScreen.ActiveEntry();
	std::string aScene = anEntry.mName;
	std::vector<int> anItems = anEntry.mFile->mItems;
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
		ClickAt(anObject->mX, anObject->mY);
		// A clue's box may open meanwhile and run steps of its own within this wait.
		int aNext = Step() + 100;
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
