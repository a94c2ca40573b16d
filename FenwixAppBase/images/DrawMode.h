#ifndef FENWIX_IMAGES_DRAWMODE_H
#define FENWIX_IMAGES_DRAWMODE_H

namespace Fenwix
{

// How a drawing operation combines the source with the destination. Draw modes travel as ints, so
// a number may be neither; what a path does with such a number is decided here and nowhere else.
// The paths that do not tell the modes apart (the memory image's fill, the stretched, matrix,
// triangle and coverage drawing) ignore the number.
enum DrawMode
{
	DRAWMODE_NORMAL = 0,
	DRAWMODE_ADDITIVE = 1
};

// Whether the number names one of the two modes; a font descriptor that names another is invalid.
inline bool IsDrawMode(int theDrawMode)
{
	return theDrawMode == DRAWMODE_NORMAL || theDrawMode == DRAWMODE_ADDITIVE;
}

// The blits, the lines, the mirrored blits and the surface fills: theNormal in normal mode,
// theAdditive in additive mode, nothing for any other number.
template <class Normal, class Additive>
inline void DrawInMode(int theDrawMode, const Normal& theNormal, const Additive& theAdditive)
{
	if (theDrawMode == DRAWMODE_NORMAL)
		theNormal();
	else if (theDrawMode == DRAWMODE_ADDITIVE)
		theAdditive();
}

// The rotated blits, the nearest-pixel surface stretch and the renderer's blending: every number
// but normal is additive.
inline bool DrawsAdditively(int theDrawMode)
{
	return theDrawMode != DRAWMODE_NORMAL;
}

} // namespace Fenwix

#endif
