#ifndef TESTS_GAME_MINIGAMES_DOMINOPLACES_H
#define TESTS_GAME_MINIGAMES_DOMINOPLACES_H

// Where the sample data's domino board puts its nine places: three rows of three, 212 pixels apart.

namespace DominoPlaces
{

inline int PlaceX(int theShadow)
{
	return 228 + 212 * (theShadow % 3);
}

inline int PlaceY(int theShadow)
{
	return 178 + 212 * (theShadow / 3);
}

} // namespace DominoPlaces

#endif
