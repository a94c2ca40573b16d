#include "shell/MenuText.h"

#include "graphics/Graphics.h"

namespace Fenwix
{

namespace
{

const int CENTRED = 0;
const int LEFT = -1;
// A width of -1 makes a centred text start half its width left of x.
const int NO_WIDTH = -1;
// "The current colour" for the colour codes of WriteString.
const int CURRENT_COLOR = -1;

} // namespace

void WriteCentred(Graphics* g, const std::string& theText, int x, int y)
{
	g->WriteString(theText, x, y, NO_WIDTH, CENTRED, true, 0, -1, CURRENT_COLOR);
}

void WriteLeft(Graphics* g, const std::string& theText, int x, int y)
{
	g->WriteString(theText, x, y, NO_WIDTH, LEFT, true, 0, -1, CURRENT_COLOR);
}

} // namespace Fenwix
