#ifndef GAME_APPLICATION_GAMEMAIN_H
#define GAME_APPLICATION_GAMEMAIN_H

// The program's entry once the platform layer has made the data folder the working directory.
int SDL_main(int argc, char** argv);

#endif
