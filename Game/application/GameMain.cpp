#include "application/GameMain.h"

#include "application/GameApp.h"
#include "platform/SaveFolder.h"
#include "platform/SaveFolderLock.h"

#include <cstdio>

namespace
{

// False, after one line on stderr, when another copy of the game holds the save folder: this one
// must then write nothing, not even its settings. Without a usable folder the game runs on, and
// its saves fail and say so.
bool HoldSaveFolder(Fenwix::SaveFolderLock& theLock)
{
	Fenwix::FenwixString aFolder;
	Fenwix::FenwixString anError;
	if (!Fenwix::GetSaveFolder(&aFolder))
		return true;
	Fenwix::SaveFolderLock::Result aResult = theLock.Take(aFolder, &anError);
	if (aResult == Fenwix::SaveFolderLock::LOCK_IN_USE)
	{
		fprintf(stderr, "quillory: another copy of the game is running on the save folder %s; this one ends\n",
				aFolder.c_str());
		return false;
	}
	if (aResult == Fenwix::SaveFolderLock::LOCK_UNAVAILABLE)
		fprintf(stderr, "quillory: %s\n", anError.c_str());
	return true;
}

} // namespace

// The save folder is held from before the settings are read until after they are written.
int SDL_main(int argc, char** argv)
{
	Fenwix::SaveFolderLock aLock;
	if (!HoldSaveFolder(aLock))
		return 1;
	int aStatus = 0;
	{
		Fenwix::GameApp anApp;
		anApp.Init();
		anApp.Start();
		anApp.Shutdown();
		aStatus = anApp.ExitStatus();
	}
	return aStatus;
}
