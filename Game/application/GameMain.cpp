#include "application/GameMain.h"

#include "application/GameApp.h"

int SDL_main(int argc, char** argv)
{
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
