#ifndef FENWIX_GRAPHICS_WORDWRAP_H
#define FENWIX_GRAPHICS_WORDWRAP_H

// Word wrapping: one pass breaks a text into lines and hands each to a line writer. A line ends at
// the last blank that still fits, at a new-line, or inside a word longer than the line (a line
// holds at least one character); "^" colour codes take no width. The drawing context's own word
// wrap writes its lines plainly; other writers give them a look of their own.

#include "core/Common.h"
#include "core/Rect.h"

namespace Fenwix
{

class Graphics;

// A markup colour code: a caret, six characters and one more.
const int COLOR_CODE_LENGTH = 8;

// Writes one line of a wrapped text.
class WrapLineWriter
{
public:
	virtual ~WrapLineWriter() = default;

	// Writes theLength characters of theString from theOffset, cut at theMaxChars characters, with
	// its baseline at theY, placed within theWidth from theX by theJustification (-1 left, 0
	// centred, 1 right); "^oldclr^" selects theOldColor. Draws only when drawString, else only
	// measures. Returns the width written, or -1 when nothing of the line lies before theMaxChars.
	virtual int WriteLine(Graphics* g, const FenwixString& theString, int theX, int theY, int theWidth,
						  int theJustification, bool drawString, int theOffset, int theLength, int theOldColor,
						  int theMaxChars) = 0;
};

// Where the users of the pass count differently.
struct WrapOptions
{
	// A line broken at a blank whose baseline lies outside the clip (which reaches one line below
	// it) still goes to the writer, with the draw flag off, and a line broken at a blank counts the
	// width the writer gives (plus the indent), a running width plus indent below 0 ending the
	// pass. When false such a line is skipped, and a line broken at a blank counts the running
	// width at the break plus the indent. Lines broken inside a word and the last line always go to
	// the writer, and the font clips them.
	bool bMeasureClippedLines = true;
	// The first line's indent counts in the width of a line broken inside a word or ending the text.
	bool bIndentInLineWidths = true;
};

// The plain line writer's work, for writers that add a look around it: the line is cut at
// theMaxChars and written by g->WriteString. Returns its width, or -1 when nothing of it is left.
int WritePlainLine(Graphics* g, const FenwixString& theString, int theX, int theY, int theWidth,
				   int theJustification, bool drawString, int theOffset, int theLength, int theOldColor,
				   int theMaxChars);

// Wraps theLine into theRect's width from its top, in g's font, handing each line to theWriter.
// theLineSpacing -1 means the font's; theMaxChars below 0 means the whole text. theLastWidth, when
// given, indents the first line and receives the last line's width (0 after a closing new-line);
// theMaxWidth receives the widest line. g's colour is restored at the end, and "^oldclr^" returns
// to it. Returns the height used; without a font nothing is written and the height is 0.
int WriteWrapped(Graphics* g, const TRect<int>& theRect, const FenwixString& theLine, int theLineSpacing,
				 int theJustification, int* theMaxWidth, int theMaxChars, int* theLastWidth,
				 WrapLineWriter& theWriter, const WrapOptions& theOptions = WrapOptions());

} // namespace Fenwix

#endif
