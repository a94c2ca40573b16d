#include "support/StoryDriver.h"

#include "ObjectManifest.h"
#include "play/Player.h"
#include "play/ScreenSelect.h"
#include "scenes/ScnFile.h"

#include <gtest/gtest.h>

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
		// Ten steps a click; the longer bound leaves a box that opens as the cut-scene ends the
		// time to be answered inside its own wait.
		int aNext = Step() + 10;
		RunUntil([&] { return ThePlayer().mIntro == nullptr || Step() >= aNext; }, 300, "the next click on the cut-scene");
	}
	RunUntil([&] { return ThePlayer().mIntro == nullptr; }, 300, "the cut-scene to end");
	// Clicks wait for the turning page.
	RunUntil([&] { return !mApp->IsPageEffect(); }, 300, "the page to turn");
}

int StoryDriver::FindEveryItem()
{
	ScreenSelect& aScreen = *ThePlayer().mScreenSelect;
	const ScnFileInfo_s& anEntry = *aScreen.ActiveEntry();
	std::string aScene = anEntry.mName;
	std::vector<int> anItems = anEntry.mFile->mItems;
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
		RunSteps(100);
		aClicked++;
	}
	return aClicked;
}

} // namespace Test
} // namespace Fenwix
