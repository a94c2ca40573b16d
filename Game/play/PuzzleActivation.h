#ifndef GAME_PLAY_PUZZLEACTIVATION_H
#define GAME_PLAY_PUZZLEACTIVATION_H

// When a scene's mini-game opens before its items are all found: the string table lists, under
// "activate_<game>_<n>" (n from 1 to 15), the objects to find first; or "activate_<game>" says
// "all", meaning every item of the scene. An object counts as found once it is picked up and gone.

#include "core/Common.h"

#include <functional>
#include <string>

namespace Fenwix
{

class ScnFile;

// The name of the scene game theID in its activation keys (and its name among the games in
// progress); null for an id without one.
const char* ActivationGameName(int theID);

// Whether every object the activation entries of theGame name is found in theFile; false when
// there is no entry. An entry naming an object the scene lacks is never found. theLookup gives ""
// for a missing text.
bool ActivationComplete(ScnFile& theFile, const std::string& theGame,
                        const std::function<FenwixString(const std::string&)>& theLookup);

} // namespace Fenwix

#endif
