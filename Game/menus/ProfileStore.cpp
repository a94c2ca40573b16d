/*
 * Keeps an in-memory profile list in step with the numbered files of the save folder, and moves
 * games between those files and the live player and diary. UpdateProfiles scans the folder and
 * sorts what it finds into readable rows, damaged files and files that do not open. Loading and
 * saving look names up in that list, so a scan must come before either can see an existing
 * profile. Both scan again after changing a file, which invalidates pointers Find gave out. What
 * went wrong is collected in notes that the Take methods hand over once and clear.
 */
#include "menus/ProfileStore.h"

#include "common/Serialize.h"
#include "core/Buffer.h"
#include "journal/DiaryPages.h"
#include "platform/CaseCompare.h"
#include "platform/SaveFolder.h"
#include "play/Player.h"
#include "shell/ShellApp.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace Fenwix
{

namespace
{

const char* const KEY_PROFILE_NAME = "PROFILE_NAME";
const char* const DAMAGED_SUFFIX = ".damaged";
// Aside-names tried for one damaged file: "<file>.damaged", then ".1" up to this.
const int MAX_ASIDE_NUMBER = 99;
// What the store's atomic write adds to a profile's path for its temporary file.
const char* const TEMPORARY_INFIX = ".profile.tmp.";

// An empty text is refused, which is what makes IsNumberPair reject "5." and ".5".
bool IsDigits(const std::string& theText)
{
	if (theText.empty())
		return false;
	for (char aChar : theText)
		if (!isdigit(static_cast<unsigned char>(aChar)))
			return false;
	return true;
}

// "<process>.<count>": two numbers and one dot between them.
bool IsNumberPair(const std::string& theText)
{
	// The split is at the first dot, so a second dot lands in the right half and fails there:
	// "12.3.4" leaves "3.4".
	size_t aDot = theText.find('.');
	return aDot != std::string::npos && IsDigits(theText.substr(0, aDot)) && IsDigits(theText.substr(aDot + 1));
}

// Stops at the first part that fails and puts that part's name before the reason. A null diary or
// player is skipped and counts as loaded.
bool LoadInto(const CSerialization& theStore, Player* thePlayer, DiaryPages* theDiary, std::string* theWhy,
			  std::string* theUnreadData)
{
	if (theDiary != nullptr && !theDiary->Load(theStore, theWhy))
		*theWhy = "diary: " + *theWhy;
	else if (thePlayer != nullptr && !thePlayer->Load(theStore, theWhy, theUnreadData))
		*theWhy = "player: " + *theWhy;
	else
		return true;
	return false;
}

bool IsControl(char theChar)
{
	// Where char is signed, bytes from 128 up are negative and would pass as control codes without
	// the cast.
	unsigned char aCode = static_cast<unsigned char>(theChar);
	return aCode < 32 || aCode == 127;
}

} // namespace

bool ProfileStore::GetFolder(std::string* theFolder)
{
	return GetSaveFolder(theFolder);
}

std::string ProfileStore::LimitName(const std::string& theName)
{
	return CutName(theName, MAX_NAME_LENGTH);
}

// A byte that begins no UTF-8 sequence counts as a character of its own.
std::string ProfileStore::CutName(const std::string& theName, size_t theBytes)
{
	std::string aName;
	for (size_t i = 0; i < theName.size();)
	{
		uint32_t aChar = 0;
		// The minimum of 1 keeps the loop moving past a byte that begins no sequence.
		size_t aLength = std::max<size_t>(UTF8CharAt(theName, i, &aChar), 1);
		// The size tested is that of the output, so dropped control characters use up no room.
		// With 63 bytes kept and a limit of 64, a two-byte character makes 65 and the name ends at
		// 63.
		if (aName.size() + aLength > theBytes)
			break;
		if (aLength > 1 || !IsControl(theName[i]))
			aName.append(theName, i, aLength);
		i += aLength;
	}
	return aName;
}

// A temporary file of ours is named after a profile file that the store writes: a number the
// store uses, then the infix and the pair; anything else in the folder is not ours to remove.
void ProfileStore::RemoveLeftovers()
{
	std::string aFolder;
	std::vector<std::string> aNames;
	if (!GetFolder(&aFolder) || !ListFolder(aFolder, &aNames))
		return;
	for (const std::string& aName : aNames)
	{
		size_t anInfix = aName.find(TEMPORARY_INFIX);
		// For "7.profile.tmp.4120.3" the infix is found at 1, "4120.3" passes as the pair and "7"
		// is left as the number.
		if (anInfix == std::string::npos || !IsNumberPair(aName.substr(anInfix + strlen(TEMPORARY_INFIX))))
			continue;
		std::string aNumber = aName.substr(0, anInfix);
		// Accepts 0 to 99 as ProfilePath prints them, without a leading zero: "07" is left alone.
		if (!IsDigits(aNumber) || aNumber.size() > 2 || (aNumber.size() == 2 && aNumber[0] == '0'))
			continue;
		std::string aPath = aFolder + "/" + aName;
		if (IsPlainFile(aPath) && std::remove(aPath.c_str()) == 0)
			fprintf(stderr, "Removed %s, left by an interrupted save\n", aPath.c_str());
	}
}

bool ProfileStore::ReadWhole(const std::string& thePath, CSerialization* theStore, std::string* theWhy)
{
	if (!theStore->Fetch(thePath))
		*theWhy = "it does not read whole";
	else if (theStore->GSerializationStorage.empty())
		*theWhy = "it is empty";
	else
		return true;
	return false;
}

bool ProfileStore::EnsureFolder(std::string* theFolder)
{
	return GetFolder(theFolder) && MakeSaveFolder(*theFolder);
}

std::string ProfileStore::ProfilePath(const std::string& theFolder, int theNumber)
{
	return StrFormat("%s/%d.profile", theFolder.c_str(), theNumber);
}

// Gaps are filled first: with files 0, 1 and 3 present the result is number 2. thePath is
// untouched when the result is false.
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
	// mToldUnreadable is kept through the scan, since it decides which unreadable files are news.
	mProfileList.clear();
	mUnreadable.clear();
	std::string aFolder;
	if (!EnsureFolder(&aFolder))
		return false;
	std::vector<SavedGameProfile> aFiles;
	for (int i = 0; i < MAX_PROFILE_FILES; i++)
	{
		std::string aPath = ProfilePath(aFolder, i);
		if (NamesNothing(aPath))
			continue;
		// Asked before the file is read, so that one which merely does not open is noted and not
		// renamed as damaged.
		std::string aReason = UnreadableReason(aPath);
		CSerialization aStore;
		std::string aWhy;
		if (!aReason.empty())
			NoteUnreadable(aPath, aReason);
		else if (!ReadWhole(aPath, &aStore, &aWhy))
			SetAside(aPath, aWhy);
		else
			aFiles.push_back(SavedGameProfile{"", aPath, LimitName(aStore.Read(KEY_PROFILE_NAME))});
	}
	// A file that opens again is told again should it stop opening once more.
	std::vector<std::string> aStillTold;
	// Keeps the told paths that this scan noted again and drops the rest.
	for (const std::string& aPath : mToldUnreadable)
		if (std::find(mUnreadable.begin(), mUnreadable.end(), aPath) != mUnreadable.end())
			aStillTold.push_back(aPath);
	mToldUnreadable.swap(aStillTold);
	// Comes after the whole scan because the choice of a numbered name must also avoid names
	// stored in later files.
	ListDistinctly(aFiles);
	return true;
}

// Find takes a row's own name before any that differs only in case, so a name twice is one row's
// name exactly; a numbered name is taken only when no row or file has it in any case.
void ProfileStore::ListDistinctly(const std::vector<SavedGameProfile>& theFiles)
{
	// Looks at all files, not just the rows so far. With "Ann", "Ann" and "Ann (2)" on disk, the
	// second row must skip "Ann (2)", which the third file holds, and becomes "Ann (3)".
	auto isTaken = [&](const std::string& theName) {
		for (const SavedGameProfile& aFile : theFiles)
			if (stricmp(aFile.mStoredName.c_str(), theName.c_str()) == 0)
				return true;
		return Find(theName) != nullptr;
	};
	for (const SavedGameProfile& aFile : theFiles)
	{
		SavedGameProfile aRow = aFile;
		aRow.mProfileName = aFile.mStoredName;
		// Find may return a row that differs in case, hence the exact comparison after it: "Ann"
		// and "ann" both keep their names.
		const SavedGameProfile* anEarlier = Find(aFile.mStoredName);
		bool isTwice = anEarlier != nullptr && anEarlier->mProfileName == aFile.mStoredName;
		for (int aNumber = 2; isTwice; aNumber++)
		{
			std::string aSuffix = " (" + std::to_string(aNumber) + ")";
			// The stored name is shortened to make room for the suffix: " (2)" takes 4 bytes,
			// leaving 60 of the 64. mStoredName stays as the file has it, for DeleteProfile to
			// compare.
			aRow.mProfileName = CutName(aFile.mStoredName, MAX_NAME_LENGTH - aSuffix.size()) + aSuffix;
			isTwice = isTaken(aRow.mProfileName);
		}
		mProfileList.push_back(aRow);
	}
}

const SavedGameProfile* ProfileStore::Find(const std::string& theName) const
{
	// Two passes are needed: with rows "ann" and "Ann" in that order, a single pass ignoring case
	// would answer "Ann" with the wrong row.
	for (const SavedGameProfile& aProfile : mProfileList)
		if (aProfile.mProfileName == theName)
			return &aProfile;
	for (const SavedGameProfile& aProfile : mProfileList)
		if (stricmp(aProfile.mProfileName.c_str(), theName.c_str()) == 0)
			return &aProfile;
	return nullptr;
}

// The diary is read first: it changes nothing but itself, while the player's load also sets the
// cheat flag. A file that stops opening is noted by the list made again.
ProfileStore::LoadResult ProfileStore::LoadGame(const std::string& theName, Player* thePlayer, DiaryPages* theDiary)
{
	const SavedGameProfile* aProfile = Find(theName);
	if (aProfile == nullptr)
		return mUnreadable.empty() ? PROFILE_NOT_FOUND : PROFILE_UNREADABLE;
	// A copy, because UpdateProfiles clears the list that aProfile points into and the path is
	// needed until then.
	std::string aPath = aProfile->mPathName;
	// Tested apart from the read, so that a file which stopped opening since the scan is not set
	// aside as damaged.
	if (!IsReadableFile(aPath))
	{
		UpdateProfiles();
		return PROFILE_UNREADABLE;
	}
	CSerialization aStore;
	std::string aWhy;
	std::string anUnreadData;
	if (ReadWhole(aPath, &aStore, &aWhy) && LoadInto(aStore, thePlayer, theDiary, &aWhy, &anUnreadData))
		return PROFILE_LOADED;
	// Must be decided before SetAside: the failure lies in a data file, so the profile is neither
	// renamed nor dropped from the list.
	if (!anUnreadData.empty())
	{
		fprintf(stderr, "Profile %s is not played: the data file %s does not read; the profile is kept as it is\n",
				aPath.c_str(), anUnreadData.c_str());
		mDataNote = anUnreadData;
		return PROFILE_NEEDS_DATA;
	}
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
	// A listed name goes back to its own file even while other files do not open; that condition
	// holds back new names alone.
	if (aProfile != nullptr)
		aPath = aProfile->mPathName;
	else if (!mUnreadable.empty() || !FreePath(aFolder, &aPath))
		return false;
	CSerialization aStore;
	// The name is written as given, so saving "ANN" onto the row "Ann" also changes the case
	// stored in the file.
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
	// Compares with mStoredName, not the listed name: a row shown as "Ann (2)" still has "Ann" in
	// its file. LimitName is applied as in the scan, or a name cut there would not match here.
	if (!IsReadableFile(theProfile.mPathName) || !aStore.Fetch(theProfile.mPathName) ||
		stricmp(LimitName(aStore.Read(KEY_PROFILE_NAME)).c_str(), theProfile.mStoredName.c_str()) != 0)
		return PROFILE_REPLACED;
	return std::remove(theProfile.mPathName.c_str()) == 0 ? PROFILE_DELETED : PROFILE_NOT_REMOVED;
}

void ProfileStore::SetAside(const std::string& thePath, const std::string& theWhy)
{
	// Set before the rename is tried, so the damage is told even when no aside-name works.
	mDamageNoted = true;
	std::string anAside;
	bool isMoved = false;
	for (int i = 0; i <= MAX_ASIDE_NUMBER && !isMoved; i++)
	{
		// The first try has no number, then come ".1" to ".99", a hundred names at most.
		anAside = thePath + DAMAGED_SUFFIX + (i == 0 ? std::string() : "." + std::to_string(i));
		isMoved = MoveToFreePath(thePath, anAside);
	}
	if (isMoved)
		fprintf(stderr, "Profile %s is damaged (%s); kept as %s\n", thePath.c_str(), theWhy.c_str(), anAside.c_str());
	else
		fprintf(stderr, "Profile %s is damaged (%s) and left out\n", thePath.c_str(), theWhy.c_str());
}

void ProfileStore::NoteUnreadable(const std::string& thePath, const std::string& theWhy)
{
	// Recorded at each scan, because SaveGame and UnreadableFiles need the full present set; the
	// check below holds back just the repeated message.
	mUnreadable.push_back(thePath);
	if (std::find(mToldUnreadable.begin(), mToldUnreadable.end(), thePath) != mToldUnreadable.end())
		return;
	mToldUnreadable.push_back(thePath);
	mUnreadableNote += (mUnreadableNote.empty() ? "" : "\n") + thePath;
	fprintf(stderr, "Profile %s cannot be read (%s); it is left as it is, out of the list, and no new profile is made "
					"while it is there\n", thePath.c_str(), theWhy.c_str());
}

bool ProfileStore::TakeDamageNote()
{
	bool aNoted = mDamageNoted;
	mDamageNoted = false;
	return aNoted;
}

// Gives the present state and clears nothing, unlike TakeUnreadableNote, which hands over news
// once.
std::string ProfileStore::UnreadableFiles() const
{
	std::string aFiles;
	for (const std::string& aPath : mUnreadable)
		aFiles += (aFiles.empty() ? "" : "\n") + aPath;
	return aFiles;
}

std::string ProfileStore::TakeUnreadableNote()
{
	std::string aNote;
	aNote.swap(mUnreadableNote);
	return aNote;
}

std::string ProfileStore::TakeDataNote()
{
	std::string aNote;
	aNote.swap(mDataNote);
	return aNote;
}

} // namespace Fenwix
