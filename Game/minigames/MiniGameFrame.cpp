#include "minigames/MiniGameFrame.h"

#include "common/CheatMode.h"
#include "scenes/ScnFile.h"
#include "shell/BigMessage.h"
#include "shell/GameApp.h"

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

void ShowFailure(GameApp& theApp, const char* theText, const char* theHeader)
{
	BigMessage::showMessageDialog(theApp.GetString(theText), theApp.GetString(theHeader), false);
}

int AlphaFromCentre(ScnFile& theScene, ScnObject* theObject, int theDX, int theDY)
{
	if (theObject == nullptr)
		return 0;
	theObject->x = 0;
	theObject->y = 0;
	return theObject->GetAlpha(theDX, theDY, theScene.img.get(), &theScene, false);
}

void TurnTwirl(ScnObject* theObject, ScnObject* theTwirl, float theSeconds)
{
	if (theObject != nullptr && theObject == theTwirl)
		theTwirl->rotation = 30.0f * theSeconds;
}

void ReportRefusedState(const std::string& theGame, const std::string& theWhy)
{
	std::fprintf(stderr, "Saved state of mini-game \"%s\" not used (%s): the game starts afresh\n",
				 theGame.c_str(), theWhy.c_str());
}

} // namespace Fenwix
