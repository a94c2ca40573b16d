/*
 * Keeps a map from listener id to maker: MakeGame looks a row up and calls it, the two setters
 * change it. IsSceneGame answers from a fixed list and never consults the map.
 */
#include "play/GameTable.h"

#include "shell/EventListener.h"

#include <map>

namespace Fenwix
{

namespace
{

// The application fills it as it is made (application/GameRows.cpp).
std::map<int, GameMaker>& Rows()
{
	// Made on first use, so it is ready even for a call during another file's static
	// initialisation.
	static std::map<int, GameMaker> aRows;
	return aRows;
}

} // namespace

CEventListener* MakeGame(int theID, const GameContext_s& theContext)
{
	std::map<int, GameMaker>::const_iterator aRow = Rows().find(theID);
	if (aRow == Rows().end())
		return nullptr;
	return aRow->second(theContext);
}

bool IsSceneGame(int theID)
{
	switch (theID)
	{
	case LISTENER_SAFE:
	case LISTENER_HANOI_TOWERS:
	case LISTENER_FLOOR:
	case LISTENER_DOMINO:
	case LISTENER_ARTEFACT:
	case LISTENER_SOKOBAN:
	case LISTENER_PICKLOCK:
	case LISTENER_WORD:
	case LISTENER_MINER:
	case LISTENER_PRISM:
	case LISTENER_SIMON:
	case LISTENER_PLUMBER:
	case LISTENER_ZODIAC:
		return true;
	default:
		return false;
	}
}

void AddGameMaker(int theID, GameMaker theMaker)
{
	Rows().emplace(theID, theMaker);
}

GameMaker SetGameMaker(int theID, GameMaker theMaker)
{
	GameMaker anOld;
	std::map<int, GameMaker>::iterator aRow = Rows().find(theID);
	if (aRow != Rows().end())
	{
		anOld = aRow->second;
		Rows().erase(aRow);
	}
	// Handing back the empty maker returned for an id without a row leaves it without one again.
	if (theMaker)
		Rows()[theID] = theMaker;
	return anOld;
}

} // namespace Fenwix
