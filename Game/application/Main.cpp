#include "application/GameMain.h"
#include "platform/DataFolder.h"

#include <cstdio>

// SDL does not rename main on this platform, so the start-up that the platform's SDL code would
// do (making the data folder the working directory) happens here.
int main(int argc, char** argv)
{
	Fenwix::FenwixString anError;
	if (!Fenwix::EnterDataFolder(argc, argv, &anError))
	{
		fprintf(stderr, "quillory: %s\n", anError.c_str());
		return 1;
	}
	return SDL_main(argc, argv);
}
