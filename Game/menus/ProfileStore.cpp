#include "menus/ProfileStore.h"

#include "common/Serialize.h"
#include "journal/DiaryPages.h"
#include "platform/CaseCompare.h"
#include "platform/SaveFolder.h"
#include "play/Player.h"
#include "shell/ShellApp.h"

#include <cstdio>

namespace Fenwix
{

namespace
{

const char* const KEY_PROFILE_NAME = "PROFILE_NAME";
const char* const DAMAGED_SUFFIX = ".damaged";
// Aside-names tried for one damaged file: "<file>.damaged", then ".1" up to this.
const int MAX_ASIDE_NUMBER = 99;

} // namespace

bool ProfileStore::GetFolder(std::string* theFolder)
{
	std::string aHome;
	if (!GetHomeFolder(&aHome))
		return false;
	*theFolder = aHome + "/QuillorySavedGames";
	return true;
}

bool ProfileStore::EnsureFolder(std::string* theFolder)
{
	return GetFolder(theFolder) && MakeSaveFolder(*theFolder);
}

std::string ProfileStore::ProfilePath(const std::string& theFolder, int theNumber)
{
	return StrFormat("%s/%d.profile", theFolder.c_str(), theNumber);
}

bool ProfileStore::FreePath(const std::string& theFolder, std::string* thePath)
{
	for (int i = 0; i < MAX_PROFILE_FILES; i++)
	{
		std::string aPath = ProfilePath(theFolder, i);
		if (IsPathFree(aPath))
		{
			*thePath = aPath;
			return true;
		}
	}
	return false;
}

bool ProfileStore::UpdateProfiles()
{
	mProfileList.clear();
	std::string aFolder;
	if (!EnsureFolder(&aFolder))
		return false;
	for (int i = 0; i < MAX_PROFILE_FILES; i++)
	{
		std::string aPath = ProfilePath(aFolder, i);
		if (!IsReadableFile(aPath))
			continue;
		CSerialization aStore;
		if (!aStore.Fetch(aPath))
		{
			SetAside(aPath, "it does not read whole");
			continue;
		}
		mProfileList.push_back(SavedGameProfile{aStore.Read(KEY_PROFILE_NAME), aPath});
	}
	return true;
}

const SavedGameProfile* ProfileStore::Find(const std::string& theName) const
{
	for (const SavedGameProfile& aProfile : mProfileList)
		if (stricmp(aProfile.mProfileName.c_str(), theName.c_str()) == 0)
			return &aProfile;
	return nullptr;
}

// The diary is read first: it changes nothing but itself, while the player's load also sets the
// cheat flag.
ProfileStore::LoadResult ProfileStore::LoadGame(const std::string& theName, Player* thePlayer, DiaryPages* theDiary)
{
	const SavedGameProfile* aProfile = Find(theName);
	if (aProfile == nullptr || !IsReadableFile(aProfile->mPathName))
		return PROFILE_NOT_FOUND;
	std::string aPath = aProfile->mPathName;
	CSerialization aStore;
	std::string aWhy;
	if (!aStore.Fetch(aPath))
		aWhy = "it does not read whole";
	else if (theDiary != nullptr && !theDiary->Load(aStore, &aWhy))
		aWhy = "diary: " + aWhy;
	else if (thePlayer != nullptr && !thePlayer->Load(aStore, &aWhy))
		aWhy = "player: " + aWhy;
	if (aWhy.empty())
		return PROFILE_LOADED;
	SetAside(aPath, aWhy);
	UpdateProfiles();
	return PROFILE_DAMAGED;
}

bool ProfileStore::SaveGame(const std::string& theName, Player* thePlayer, DiaryPages* theDiary)
{
	std::string aFolder;
	if (theName.empty() || !EnsureFolder(&aFolder))
		return false;
	std::string aPath;
	const SavedGameProfile* aProfile = Find(theName);
	if (aProfile != nullptr)
		aPath = aProfile->mPathName;
	else if (!FreePath(aFolder, &aPath))
		return false;
	CSerialization aStore;
	aStore.Write(KEY_PROFILE_NAME, theName);
	if (thePlayer != nullptr)
		thePlayer->save(&aStore);
	if (theDiary != nullptr)
		theDiary->save(&aStore);
	if (!aStore.Store(aPath))
		return false;
	UpdateProfiles();
	return true;
}

ProfileStore::DeleteResult ProfileStore::DeleteProfile(const SavedGameProfile& theProfile)
{
	CSerialization aStore;
	if (!IsReadableFile(theProfile.mPathName) || !aStore.Fetch(theProfile.mPathName) ||
		stricmp(aStore.Read(KEY_PROFILE_NAME).c_str(), theProfile.mProfileName.c_str()) != 0)
		return PROFILE_REPLACED;
	return std::remove(theProfile.mPathName.c_str()) == 0 ? PROFILE_DELETED : PROFILE_NOT_REMOVED;
}

void ProfileStore::SetAside(const std::string& thePath, const std::string& theWhy)
{
	mDamageNoted = true;
	std::string anAside;
	bool isMoved = false;
	for (int i = 0; i <= MAX_ASIDE_NUMBER && !isMoved; i++)
	{
		anAside = thePath + DAMAGED_SUFFIX + (i == 0 ? std::string() : "." + std::to_string(i));
		isMoved = MoveToFreePath(thePath, anAside);
	}
	if (isMoved)
		fprintf(stderr, "Profile %s is damaged (%s); kept as %s\n", thePath.c_str(), theWhy.c_str(), anAside.c_str());
	else
		fprintf(stderr, "Profile %s is damaged (%s) and left out\n", thePath.c_str(), theWhy.c_str());
}

bool ProfileStore::TakeDamageNote()
{
	bool aNoted = mDamageNoted;
	mDamageNoted = false;
	return aNoted;
}

} // namespace Fenwix
