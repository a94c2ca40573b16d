#ifndef GAME_SCENES_SCENEMATH_H
#define GAME_SCENES_SCENEMATH_H

// Arithmetic shared by the scene's update and drawing: the game's random draws, and cycles and
// whole parts of values that clocks and owners can drive anywhere.

#include "graphics/FontMath.h"

namespace Fenwix
{
namespace SceneMath
{

const double PI = 3.14159265358979323846;

// The C library's rand() % 255, drawn now.
int Random255();
// Random255() / 255: 0 to 254/255.
double RandomFraction();
// floor(theValue) modulo theCount, in 0 to theCount - 1 for any finite value; 0 for others and
// for a count below 1.
int Wrap(double theValue, int theCount);
// Whether the whole part of theValue is odd; false for values that are not finite.
bool IsOddWhole(double theValue);

} // namespace SceneMath
} // namespace Fenwix

#endif
