#ifndef GAME_PLATFORM_DATAFOLDER_H
#define GAME_PLATFORM_DATAFOLDER_H

#include "core/Common.h"

namespace Fenwix
{

// The folder that holds the running executable, without a trailing slash.
FenwixString GetExecutableDir(const char* theArgv0);

// The data folder: the first argument when one is given, else "data" beside the executable (an
// installed copy), else "../data" from the executable's folder (the build tree's generated data).
// False, with a one-line reason in theError, when the chosen folder does not exist.
bool FindDataFolder(int argc, char** argv, const FenwixString& theExeDir, FenwixString* theFolder,
					FenwixString* theError);

// Makes the data folder the working directory: every data path is relative to it.
bool EnterDataFolder(int argc, char** argv, FenwixString* theError);

} // namespace Fenwix

#endif
