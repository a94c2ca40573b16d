#include "minigames/MiniGameFrame.h"

#include "common/CheatMode.h"
#include "scenes/ScnFile.h"

#include <cstdio>

namespace Fenwix
{

bool IsCheatKey(char theChar)
{
	return gCheatMode != 0 && theChar == 13;
}

ScnObject* GameObjects::Find(const std::string& theName)
{
	ScnObject* anObject = mScene.FindObjByName(theName.c_str());
	if (anObject == nullptr)
	{
		std::fprintf(stderr, "Scene \"%s\" has no object \"%s\" for its mini-game\n", mScene.name.c_str(),
					 theName.c_str());
		bBroken = true;
	}
	return anObject;
}

void ReportRefusedState(const std::string& theGame, const std::string& theWhy)
{
	std::fprintf(stderr, "Saved state of mini-game \"%s\" not used (%s): the game starts afresh\n",
				 theGame.c_str(), theWhy.c_str());
}

} // namespace Fenwix
