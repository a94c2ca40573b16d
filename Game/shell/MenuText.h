#ifndef GAME_SHELL_MENUTEXT_H
#define GAME_SHELL_MENUTEXT_H

// The two ways the menus write a line of text in the context's font and colour, y being the
// baseline.

#include <string>

namespace Fenwix
{

class Graphics;

// Centred about x: the text starts at x + (-1 - its width) / 2, the quotient rounded toward zero.
void WriteCentred(Graphics* g, const std::string& theText, int x, int y);
// Starting at x.
void WriteLeft(Graphics* g, const std::string& theText, int x, int y);

} // namespace Fenwix

#endif
