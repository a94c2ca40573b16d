// A profile of any entries, loaded into the game as choosing a profile loads it: the diary's pages,
// marks and bookmarks, then the player's keys, with the investigation screen rebuilt from the scenes
// the profile names and every mini-game in progress made and given its own saved state. The game
// stands on the generated data set (FuzzGame.h). Bytes that do not read as a whole profile are set
// aside before any load (ProfileFuzz covers that reader), so only whole ones are loaded.
//
// A refused profile gives its reason. A profile the game takes is its player's progress: saved
// again, it must load again, and save the same entries.

#include "common/Serialize.h"
#include "diary/DiaryPages.h"
#include "play/Player.h"

#include "FuzzGame.h"
#include "FuzzSupport.h"

#include <cstdlib>
#include <memory>

using namespace Fenwix;
using FuzzSupport::Check;

namespace
{

// A diary and a player with their host, as the main menu holds them.
struct LoadedGame
{
	DiaryPages mDiary;
	FuzzGame::Host mHost;
	Player mPlayer;

	explicit LoadedGame(GameApp& theApp) : mDiary(&theApp), mHost(&mDiary), mPlayer(&theApp, nullptr)
	{
		mPlayer.mHost = &mHost;
	}

	// The diary first, then the player, as the profile list loads them; the reason of a refusal.
	bool Load(const CSerialization& theStore, std::string* theWhy)
	{
		return mDiary.Load(theStore, theWhy) && mPlayer.Load(theStore, theWhy);
	}

	CSerialization Saved()
	{
		CSerialization aStore;
		aStore.Write("PROFILE_NAME", "fuzz");
		mPlayer.save(&aStore);
		mDiary.save(&aStore);
		return aStore;
	}
};

void CheckWhy(bool theCondition, const char* theWhat, const std::string& theWhy)
{
	if (!theCondition)
		dprintf(FuzzSupport::gReportFd, "%s: %s\n", theWhat, theWhy.c_str());
	Check(theCondition, theWhat);
}

void LoadAndCheck(GameApp& theApp, const CSerialization& theStore)
{
	srand(0);
	LoadedGame aGame(theApp);
	std::string aWhy;
	if (!aGame.Load(theStore, &aWhy))
	{
		Check(!aWhy.empty(), "a refused profile without a reason");
		return;
	}
	const CSerialization aSaved = aGame.Saved();
	LoadedGame anAgain(theApp);
	CheckWhy(anAgain.Load(aSaved, &aWhy), "the profile a loaded game saves is refused", aWhy);
	Check(anAgain.Saved().GSerializationStorage == aSaved.GSerializationStorage,
		  "a saved profile loads back to different entries");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize)
{
	CSerialization aStore;
	if (!CSerialization::Parse(FuzzSupport::Bytes(theData, theSize), aStore.GSerializationStorage))
		return 0;
	GameApp& anApp = FuzzGame::App();
	FuzzGame::InDataFolder([&] { LoadAndCheck(anApp, aStore); });
	return 0;
}
