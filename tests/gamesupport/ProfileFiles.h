#ifndef TESTS_SUPPORT_PROFILEFILES_H
#define TESTS_SUPPORT_PROFILEFILES_H

// Profile files crafted and read with the game's own store code, in the save folder under a HOME.

#include "common/CheatMode.h"
#include "common/Serialize.h"
#include "diary/DiaryPages.h"
#include "play/Player.h"

#include <sys/stat.h>

#include <string>

namespace Fenwix
{
namespace Test
{

inline std::string SaveFolderOf(const std::string& theHome)
{
	return theHome + "/QuillorySavedGames";
}

inline std::string ProfilePathOf(const std::string& theHome, int theNumber)
{
	return SaveFolderOf(theHome) + "/" + std::to_string(theNumber) + ".profile";
}

// What a crafted profile holds besides its name: a fresh game but for these.
struct CraftedGame_t
{
	int mChaptersUnlocked = -1;
	int mCheat = 0;
	int mActiveChapterID = 0;
	int mActiveEpisodeID = 0;
	// Saved while the cut-scene of the active episode played: Play goes on with the episode after it.
	bool bInCutScene = false;
};

// Writes the whole profile of theGame under theName as file theNumber, making the save folder.
inline bool CraftProfile(const std::string& theHome, int theNumber, const std::string& theName,
						 const CraftedGame_t& theGame = CraftedGame_t())
{
	mkdir(SaveFolderOf(theHome).c_str(), 0755);
	Player aPlayer(nullptr, nullptr);
	aPlayer.mChaptersUnlocked = theGame.mChaptersUnlocked;
	aPlayer.mActiveChapterID = theGame.mActiveChapterID;
	aPlayer.mActiveEpisodeID = theGame.mActiveEpisodeID;
	DiaryPages aDiary(nullptr);
	CSerialization aStore;
	aStore.Write("PROFILE_NAME", theName);
	int anOldCheat = gCheatMode;
	gCheatMode = theGame.mCheat;
	aPlayer.save(&aStore);
	gCheatMode = anOldCheat;
	if (theGame.bInCutScene)
		aStore.WriteI("mActiveEventListener->mID", LISTENER_INTRO);
	aDiary.save(&aStore);
	return aStore.Store(ProfilePathOf(theHome, theNumber));
}

// The entries of profile file theNumber; empty when it does not read whole.
inline CSerialization ReadProfile(const std::string& theHome, int theNumber)
{
	CSerialization aStore;
	if (!aStore.Fetch(ProfilePathOf(theHome, theNumber)))
		aStore.GSerializationStorage.clear();
	return aStore;
}

} // namespace Test
} // namespace Fenwix

#endif
