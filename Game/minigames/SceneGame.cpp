/*
 * Gives scene games their shared default behaviour, sending updates and the cheat key to the
 * virtual Step and Cheat and ending through the host.
 */
#include "minigames/SceneGame.h"

#include "minigames/MiniGameFrame.h"
#include "minigames/MiniGameHost.h"
#include "shell/ShellApp.h"

namespace Fenwix
{

SceneGame::SceneGame(int theID, const std::string& theIDName, ShellApp* theApp, MiniGameHost* theHost,
					 const std::string& theScene, bool theLoadImagesNow)
	: CEventListener(theID), ScnFile(theApp, theScene, false, false, theLoadImagesNow), mHost(theHost)
{
	// Also the string table key that GetInfo looks up, so it must match an entry there.
	mIDName = theIDName;
}

void SceneGame::SetAlpha(int theAlpha)
{
	mGlobalAlpha = theAlpha;
}

// Step overrides may use their scene objects unchecked, because a broken game never gets there.
void SceneGame::Update(float theFrac)
{
	if (bBroken)
		Win();
	else
		Step(theFrac);
}

void SceneGame::KeyChar(char theChar)
{
	if (!bBroken && IsCheatKey(theChar))
		Cheat();
}

std::string SceneGame::GetInfo()
{
	return mApp->GetString(mIDName);
}

void SceneGame::Cheat()
{
	Win();
}

void SceneGame::Win()
{
	mHost->PuzzleQuit(0, true);
}

void SceneGame::Fail(const char* theText, const char* theHeader)
{
	mApp->ShowMessage(mApp->GetString(theText), mApp->GetString(theHeader), false);
}

} // namespace Fenwix
