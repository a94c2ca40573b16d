#ifndef DATAGEN_MINIGAMESCODE_H
#define DATAGEN_MINIGAMESCODE_H

#include "DataSet.h"

namespace Fenwix
{
namespace DataGen
{

// The linked code games.

// Scene "safe": "Dial_1_up" to "Dial_5_up" (32 by 32, 50 pixels above the digits) and
// "Dial_1_down" to "Dial_5_down" (50 below), "ROLL" (200 by 40 at (420, 380), a decoration),
// "DIGITS" (32 by 360, the digits 1 to 9 at atlas rows 40 (n - 1) to 40 n, the atlas's tallest
// sprite and so at its top), "Wheel_1" and "Wheel_2" (120 by 120 at (720, 380), away from the
// buttons); DIGITS, ROLL and the wheels carry flag 0x2. Sounds 1 (dial) and 2 (opening).
[[nodiscard]] bool AddSafe(DataSet& theDataSet);

// Scene "simon": the buttons "1" to "8" (96 by 96, opaque discs on the block grid) on a circle of
// radius 250 round (440, 384), their lit versions "1p" to "8p" at the same places, and the
// decorations "twirl" and "overlay" (a ring round the middle, where the code symbols turn); eight
// sounds. And "Data/pics/zcode" (300 by 60 with its alpha companion): the signs of the zodiac
// buttons 1, 5, 6, 9 and 11 in the 60-pixel cells at x = 60 k.
[[nodiscard]] bool AddSimon(DataSet& theDataSet);

// Scene "zodiac": the buttons "1" to "12" (80 by 80, each with its sign) at the hours of a clock
// face of radius 250 round (440, 384), and the decoration "twirl" in the middle.
[[nodiscard]] bool AddZodiac(DataSet& theDataSet);

// Scene "picklock": the decorations "Field" (the door plate, drawn unclipped), "lock" (432 by 464,
// filling the window (208, 147) to (640, 611)) and "picklock" (160 by 24, at rest at (157, 505)),
// then the pins "BAR1" to "BAR5" (30 by 160 at x 300 to 540, resting with their bottom at y 500).
// Sounds 1 (a pin lands) and 2 (all set).
[[nodiscard]] bool AddPicklock(DataSet& theDataSet);

// The four games' texts, their clues and the zodiac's tip and activation.
[[nodiscard]] bool AddCodeGameTexts(DataSet& theDataSet);

} // namespace DataGen
} // namespace Fenwix

#endif
