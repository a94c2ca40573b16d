/*
 * Passes the command line to SDL_main and returns its result as the exit code.
 */
#include "shell/GameMain.h"

int main(int argc, char** argv)
{
	return SDL_main(argc, argv);
}
