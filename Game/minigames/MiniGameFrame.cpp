/*
 * Gives the mini-games their shared checks and lookups. Each failed lookup goes through one
 * reporting method, which prints a line and sets a broken flag that nothing here clears, so a game
 * can ask for all its objects first and test the flag once at the end.
 */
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
		Missing("object", theName);
	return anObject;
}

int GameObjects::FindFrame(const std::string& theType)
{
	const unsigned char NO_TYPE = 255;
	unsigned char aType = mScene.FindObjType(theType.c_str());
	// A 255 from the lookup stays out of GetFrame, and a known type with a negative first frame
	// counts as missing too.
	int aFrame = aType == NO_TYPE ? -1 : mScene.GetFrame(aType, 0);
	if (aFrame < 0)
		Missing("sprite type", theType);
	return aFrame;
}

void GameObjects::Missing(const char* theWhat, const std::string& theName)
{
	std::fprintf(stderr, "Scene \"%s\" has no %s \"%s\" for its mini-game\n", mScene.name.c_str(), theWhat,
				 theName.c_str());
	bBroken = true;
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
	// Without the null test, a scene lacking the star would match null with null and write through
	// it.
	if (theObject != nullptr && theObject == theTwirl)
		theTwirl->rotation = 30.0f * theSeconds;
}

void ReportRefusedState(const std::string& theGame, const std::string& theWhy)
{
	std::fprintf(stderr, "Saved state of mini-game \"%s\" not used (%s): the game starts afresh\n",
				 theGame.c_str(), theWhy.c_str());
}

} // namespace Fenwix
