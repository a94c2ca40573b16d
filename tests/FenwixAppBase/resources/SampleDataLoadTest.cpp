// The generated data set (build/data) loads through the application's resource manager as the game
// loads it: "Init" and "TitleScreen" in one call each, "CORVANE" one resource per call on a loading
// thread; then every resource that the game keeps is looked up by its id.
#include "resources/ResourceManager.h"

#include "ManagerFixture.h"
#include "app/FenwixAppBase.h"
#include "graphics/Font.h"
#include "sound/SDLMixerSoundManager.h"
#include "support/DataFolders.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <thread>

using namespace Fenwix;

namespace
{

enum class Kind
{
	Image,
	Font,
	Sound
};

struct GameResource
{
	const char* mId;
	Kind mKind;
};

const GameResource GAME_RESOURCES[] = {
	{"IMAGE_CUSTOM_CURSOR", Kind::Image},
	{"FONT_CORVANE", Kind::Font},
	{"FONT_CORVANESMALL", Kind::Font},
	{"FONT_CORVANEMEDIUM", Kind::Font},
	{"IMAGE_SPLASH", Kind::Image},
	{"IMAGE_CORVANELOADINGBAR", Kind::Image},
	{"IMAGE_CORVANELOADINGBARBG", Kind::Image},
	{"IMAGE_FIREWORKS", Kind::Image},
	{"IMAGE_BIGFLARE", Kind::Image},
	{"IMAGE_ARROW", Kind::Image},
	{"IMAGE_FLAME", Kind::Image},
	{"IMAGE_MESSAGE_BOX", Kind::Image},
	{"IMAGE_MESSAGE_BOX_BUTTON", Kind::Image},
	{"IMAGE_TOOLTIP", Kind::Image},
	{"IMAGE_TOOLTIP_BUTTON", Kind::Image},
	{"IMAGE_TOOLTIP_ARROWS", Kind::Image},
	{"SOUND_FOUND", Kind::Sound},
	{"SOUND_MISSED", Kind::Sound},
	{"SOUND_PAGETURN", Kind::Sound},
	{"SOUND_MESSAGE_BOX", Kind::Sound},
	{"SOUND_BUTTON", Kind::Sound},
	{"SOUND_SWING", Kind::Sound},
	{"SOUND_TIMBALS", Kind::Sound},
	{"SOUND_PAPER", Kind::Sound},
	{"SOUND_SLIDE", Kind::Sound},
	{"SOUND_BTN", Kind::Sound},
	{"SOUND_CRASH", Kind::Sound},
	{"SOUND_THUNDER1", Kind::Sound},
	{"SOUND_THUNDER2", Kind::Sound},
	{"SOUND_EARTHQUAKE", Kind::Sound},
	{"SOUND_WALL", Kind::Sound},
	{"SOUND_TREASURE", Kind::Sound},
};

class SampleDataLoadTest : public ::testing::Test
{
protected:
	ResourceTest::WorkingDirectory mWorkingDirectory{SampleDataFolder()};
	std::unique_ptr<FenwixAppBase> mApp;
	ResourceManager* mManager = nullptr;

	void SetUp() override
	{
		setenv("SDL_AUDIODRIVER", "dummy", 1);
		mApp.reset(new FenwixAppBase());
		mApp->mSoundManager = new SDLMixerSoundManager();
		// The loading thread below is then not the main thread, as in the game.
		mApp->mPrimaryThreadId = SDL_ThreadID();
		mManager = mApp->mResourceManager;
	}

	// What the game's loading thread does with its group; the number of resources loaded.
	int LoadOnLoadingThread(const std::string& theGroup)
	{
		int aLoaded = 0;
		std::thread aLoader([&] {
			mManager->StartLoadResources(theGroup);
			while (mManager->LoadNextResource())
				aLoaded++;
		});
		aLoader.join();
		return aLoaded;
	}

	void ExpectFound(const GameResource& theResource)
	{
		switch (theResource.mKind)
		{
		case Kind::Image:
			EXPECT_NE(nullptr, ResourceTest::ImageIn(mManager->GetImageThrow(theResource.mId)));
			break;
		case Kind::Font:
			EXPECT_GT(mManager->GetFontThrow(theResource.mId)->StringWidth("Corvane"), 0);
			break;
		case Kind::Sound:
			EXPECT_GE(mManager->GetSoundThrow(theResource.mId), 0);
			break;
		}
	}
};

TEST_F(SampleDataLoadTest, EveryGroupLoadsWithoutErrorAndEveryIdIsFound)
{
	ASSERT_TRUE(mManager->ParseResourcesFile("properties//resources.xml")) << mManager->GetErrorText();
	for (const char* aGroup : {"Init", "TitleScreen"})
		ASSERT_TRUE(mManager->LoadResources(aGroup)) << aGroup << ": " << mManager->GetErrorText();
	int aPlanned = mManager->GetNumResources("CORVANE");
	EXPECT_EQ(aPlanned, LoadOnLoadingThread("CORVANE"));
	ASSERT_FALSE(mManager->HadError()) << mManager->GetErrorText();

	for (const GameResource& aResource : GAME_RESOURCES)
	{
		SCOPED_TRACE(aResource.mId);
		EXPECT_NO_THROW(ExpectFound(aResource));
	}
	std::set<int> aSoundIds;
	for (const GameResource& aResource : GAME_RESOURCES)
	{
		if (aResource.mKind == Kind::Sound)
			aSoundIds.insert(mManager->GetSound(aResource.mId));
	}
	EXPECT_EQ(16u, aSoundIds.size());
	// The strips are cut into the cels the game draws.
	EXPECT_EQ(33, static_cast<Image*>(mManager->GetImage("IMAGE_FLAME"))->mNumCols);
	EXPECT_EQ(6, static_cast<Image*>(mManager->GetImage("IMAGE_TOOLTIP_ARROWS"))->mNumCols);
}

} // namespace
