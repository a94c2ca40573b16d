#ifndef GAME_MENUS_PROFILESTORE_H
#define GAME_MENUS_PROFILESTORE_H

// The profile files: one saved-game store per profile, "<n>.profile" with n from 0 to 99, in the
// folder "QuillorySavedGames" under HOME. The file holds the profile's name under "PROFILE_NAME",
// then the player's keys and the diary's. File numbers are not tied to names: a new profile takes
// the lowest number under which nothing at all exists.
//
// A profile is the player's progress, so a damaged file is never written over: a file that does
// not read whole, holds nothing at all, or whose game does not load, is renamed aside to
// "<n>.profile.damaged" (with ".1", ".2", ... added when that is taken), left out of the list, and
// noted for the menu to tell. What is not the file's fault leaves it as it is:
// - a game whose play needs a data file that does not read (a scene file damaged or missing) is
//   not loaded; the file stays listed, and the data file is named on stderr and noted;
// - a profile file that is there but does not open (its permissions, a folder in its place) is
//   named on stderr and noted once, and left out of the list (a link to nothing is passed by).
//   Its name is not known, so while one is there no new profile is written: any new name might be
//   the one it holds. A last profile that is not listed then may be in it, and is not forgotten.
//
// Names: a profile is found by its name without regard to case, a name of its own letter case
// first, so that two files whose names differ only in case are each found by their own. Two files
// that hold the very same name (made by hand, or by an earlier build) are two rows: the later is
// listed as "<name> (2)" (or the next number no row has), a name its next save writes into it.
// Every name read (from a file, from the settings) goes through one rule, LimitName: at most
// MAX_NAME_LENGTH bytes, cut before a character that does not fit whole, and no control
// characters; the new-profile dialog takes no more and none either.

#include <string>
#include <vector>

namespace Fenwix
{

class CSerialization;
class DiaryPages;
class Player;

// One entry of the profile list.
struct SavedGameProfile
{
	std::string mProfileName; // as stored under "PROFILE_NAME" (empty when the key is absent), or
	                          // the name it is listed under when an earlier row has that one
	std::string mPathName;    // the full path of the file
	std::string mStoredName;  // as stored under "PROFILE_NAME"
};

class ProfileStore
{
public:
	static const int MAX_PROFILE_FILES = 100;
	// The most profiles the player may make; the file numbers go further for what is already there.
	static const size_t PROFILE_LIMIT = 10;
	// The longest name, in bytes.
	static constexpr size_t MAX_NAME_LENGTH = 64;

	// After any but the first two, the player and the diary may be half loaded.
	enum LoadResult
	{
		PROFILE_LOADED,
		PROFILE_NOT_FOUND,	// no listed profile has the name, and every profile file opens
		PROFILE_UNREADABLE, // its file does not open now, or it is not listed while a file that does
							// not open may hold it; nothing is loaded
		PROFILE_NEEDS_DATA, // its play needs a data file that does not read: the file is kept as it is
		PROFILE_DAMAGED		// the file was set aside
	};

	enum DeleteResult
	{
		PROFILE_DELETED,
		PROFILE_REPLACED,	// the file is gone, unreadable or holds another profile now: kept
		PROFILE_NOT_REMOVED // the file still holds the profile but could not be removed
	};

	// The profiles found, in ascending file number; rebuilt by UpdateProfiles, never edited.
	std::vector<SavedGameProfile> mProfileList;

public:
	// The save folder, HOME followed by "/QuillorySavedGames"; false when HOME is unset or empty.
	static bool GetFolder(std::string* theFolder);
	// theName without its control characters (codes below 32, and 127), cut to MAX_NAME_LENGTH bytes
	// before the first character that does not fit whole: a UTF-8 sequence is one character, and
	// so is each byte that begins none.
	static std::string LimitName(const std::string& theName);

	// Removes what interrupted saves left in the folder: the temporary files that the store writes
	// beside a profile ("<n>.profile.tmp.<process>.<count>") and had not renamed yet. Only at start,
	// while this game holds the folder, and only plain files of exactly that name.
	void RemoveLeftovers();

	// Rebuilds the list from the folder, making the folder when it is missing; false, with the
	// list empty, when there is no usable folder. Damaged files are set aside.
	bool UpdateProfiles();
	// The listed profile named exactly theName, else the first whose name equals it without regard
	// to case; null when there is none.
	const SavedGameProfile* Find(const std::string& theName) const;
	// Loads the game of the listed profile theName into the diary and the player (either may be
	// null). A file that does not read whole, lacks a saved game or fails a load check is set aside.
	LoadResult LoadGame(const std::string& theName, Player* thePlayer, DiaryPages* theDiary);
	// Writes the game under theName, to that profile's own file or else to the lowest free number,
	// and rebuilds the list. False, with the list unchanged, for an empty name, no usable folder,
	// all numbers taken, a new name while a profile file does not open, or a failed write.
	bool SaveGame(const std::string& theName, Player* thePlayer, DiaryPages* theDiary);
	// The profile files that did not open at the last UpdateProfiles, one a line; empty when every
	// one opened.
	std::string UnreadableFiles() const;
	// Removes theProfile's file, but only if, read again just now, it still holds theProfile's name
	// (without regard to case): the list may be older than the folder. The list is left as it was.
	DeleteResult DeleteProfile(const SavedGameProfile& theProfile);
	// Whether a damaged file was set aside since the last call.
	bool TakeDamageNote();
	// The profile files found not to open since the last call (not those told before, while they
	// stay so), one a line; empty for none.
	std::string TakeUnreadableNote();
	// The data file whose failure kept a profile from being played since the last call; empty for
	// none.
	std::string TakeDataNote();

private:
	// Reads the profile file whole into theStore; false, with the reason, when it does not read
	// whole or holds no entry at all (an empty file).
	static bool ReadWhole(const std::string& thePath, CSerialization* theStore, std::string* theWhy);
	// Renames the damaged file aside and notes it; the file is left out of the list either way.
	void SetAside(const std::string& thePath, const std::string& theWhy);
	// Notes a profile file that does not open, once while it stays so.
	void NoteUnreadable(const std::string& thePath, const std::string& theWhy);
	// The rows of the files read, in order, each under a name no earlier row has.
	void ListDistinctly(const std::vector<SavedGameProfile>& theFiles);
	// theName cut to theBytes before the first character that does not fit whole, without control
	// characters.
	static std::string CutName(const std::string& theName, size_t theBytes);
	// The path of the lowest file number under which nothing exists; false when all are taken.
	static bool FreePath(const std::string& theFolder, std::string* thePath);
	static std::string ProfilePath(const std::string& theFolder, int theNumber);
	static bool EnsureFolder(std::string* theFolder);

	bool mDamageNoted = false;
	std::vector<std::string> mUnreadable;
	// The files not opening that were told, and those still to be told.
	std::vector<std::string> mToldUnreadable;
	std::string mUnreadableNote;
	std::string mDataNote;
};

} // namespace Fenwix

#endif
