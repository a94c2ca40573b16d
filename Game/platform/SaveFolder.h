#ifndef GAME_PLATFORM_SAVEFOLDER_H
#define GAME_PLATFORM_SAVEFOLDER_H

// The file-system calls behind the profile files: the home folder, the save folder and the names
// that are free to take. Profiles are the player's own data, so the folder is made readable by
// others at most, and a name counts as taken whenever anything, even a dangling link, stands there.

#include "core/Common.h"

#include <vector>

namespace Fenwix
{

// The value of HOME; false when it is unset or empty, so that no path is built from it.
bool GetHomeFolder(FenwixString* theHome);

// The save folder, HOME followed by "/QuillorySavedGames"; false when HOME is unset or empty.
bool GetSaveFolder(FenwixString* theFolder);

// Makes sure thePath is a folder. When nothing stands there it is created with mode 0755 as the
// user's umask narrows it; an existing folder keeps its mode, also one that another process made
// at the same moment. False when the path holds something else or the folder cannot be made.
bool MakeSaveFolder(const FenwixString& thePath);

// True when nothing at all exists under thePath: no file, no folder, no link (even a dangling one).
bool IsPathFree(const FenwixString& thePath);

// True when thePath names nothing to read: nothing is there, or a link to nothing.
bool NamesNothing(const FenwixString& thePath);

// True when thePath is (or links to) a regular file that the user may read.
bool IsReadableFile(const FenwixString& thePath);

// Why thePath is not such a file ("Permission denied", "not a regular file", ...); empty when it is.
FenwixString UnreadableReason(const FenwixString& thePath);

// True when thePath itself is a regular file: not a link, a folder or anything else.
bool IsPlainFile(const FenwixString& thePath);

// True when thePath is (or links to) a folder.
bool IsFolder(const FenwixString& thePath);

// Moves theFrom to theTo when theTo is free; false, with theFrom left where it was, otherwise.
bool MoveToFreePath(const FenwixString& theFrom, const FenwixString& theTo);

// The names in theFolder ("." and ".." left out), in no particular order; false when it cannot be
// read.
bool ListFolder(const FenwixString& theFolder, std::vector<FenwixString>* theNames);

} // namespace Fenwix

#endif
