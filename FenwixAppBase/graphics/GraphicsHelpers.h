#ifndef FENWIX_GRAPHICS_GRAPHICSHELPERS_H
#define FENWIX_GRAPHICS_GRAPHICSHELPERS_H

// Helpers shared by the drawing context's source files and the spline.

#include "graphics/FontMath.h"

namespace Fenwix
{

class Image;

// Whether the image is the screen while the display renders through OpenGL.
bool IsOpenGLScreen(const Image* theImage);

// A misuse of the drawing context that leaves things as they are: prints it in the assertion
// format and returns false, so drawing goes on.
bool ReportGraphicsFault(unsigned theLine, const char* theExpression);

} // namespace Fenwix

#define GRAPHICS_CHECK(theExpression) ((theExpression) || ::Fenwix::ReportGraphicsFault(__LINE__, #theExpression))

#endif
