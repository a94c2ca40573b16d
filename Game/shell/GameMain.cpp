/*
 * The SDL entry point, which ignores its arguments and returns 0.
 */
#include "shell/GameMain.h"

int SDL_main(int argc, char** argv)
{
	return 0;
}
