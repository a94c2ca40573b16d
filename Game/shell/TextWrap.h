#ifndef GAME_SHELL_TEXTWRAP_H
#define GAME_SHELL_TEXTWRAP_H

// The game's word wrapping, one rule shared by the side panel's item list and the diary's pages:
// the framework's pass (graphics/WordWrap.h) with the game's line writers, which decide a line's
// look: struck through for the panel, faded towards the page bottom for the diary. Lines broken at
// a blank are skipped when their baseline lies outside g's clip (which reaches one line below the
// clip); the others always go to the writer, and the font clips them.

#include "core/Common.h"
#include "core/Rect.h"

namespace Fenwix
{

class Graphics;

// The side panel's wrapping, with `WriteWrapped`'s arguments: every line struck through over
// theStrike (0 to 1) of its width.
int SWriteWordWrapped(Graphics* g, const TRect<int>& theRect, const FenwixString& theLine, int theLineSpacing,
					  int theJustification, float theStrike, int* theMaxWidth, int theMaxChars, int* theLastWidth);

// The panel's line writer: the line, then (when drawing) a grey one-pixel strike 5 pixels above
// the baseline, centred on theX + theWidth / 2, over theStrike of the line's width.
int SWriteWordWrappedHelper(Graphics* g, const FenwixString& theString, int theX, int theY, int theWidth,
							int theJustification, bool drawString, int theOffset, int theLength, int theOldColor,
							int theMaxChars, float theStrike);

// The diary's wrapping: lines fade out below F = theTopY + theFade * (theBottomY - theTopY).
int GWriteWordWrapped(Graphics* g, const TRect<int>& theRect, const FenwixString& theLine, int theLineSpacing,
					  int theJustification, float theFade, int theTopY, int theBottomY, int* theMaxWidth,
					  int theMaxChars, int* theLastWidth);

// The diary's line writer: g's alpha becomes FadeAlpha(theY, F, 32), keeping red, green and blue,
// and the line is written; the colour stays so set.
int GWriteWordWrappedHelper(Graphics* g, const FenwixString& theString, int theX, int theY, int theWidth,
							int theJustification, bool drawString, int theOffset, int theLength, int theOldColor,
							int theMaxChars, float theFade, int theTopY, int theBottomY);

// The opacity of something at theY that fades out over theFadeLength pixels from theFadeStart
// down: 255 above theFadeStart, falling linearly (truncated) inside the band, 0 below it.
int FadeAlpha(float theY, float theFadeStart, float theFadeLength);

} // namespace Fenwix

#endif
