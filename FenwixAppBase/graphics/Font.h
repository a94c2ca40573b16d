#ifndef FENWIX_GRAPHICS_FONT_H
#define FENWIX_GRAPHICS_FONT_H

#include "core/Color.h"
#include "core/Common.h"
#include "core/Rect.h"

namespace Fenwix
{

class Graphics;

// Metrics, widths and drawing of text, as the drawing context and the widgets use them.
class Font
{
public:
	int mAscent;
	// The top part of the ascent that text layout leaves out when it places a line.
	int mAscentPadding;
	int mHeight;
	int mLineSpacingOffset;

public:
	Font();
	Font(const Font& theFont);
	Font& operator=(const Font&) = delete;
	virtual ~Font();

	virtual int GetAscent();
	virtual int GetAscentPadding();
	virtual int GetDescent();
	virtual int GetHeight();
	virtual int GetLineSpacingOffset();
	virtual int GetLineSpacing();
	virtual int StringWidth(const FenwixString& theString);
	virtual int CharWidth(char theChar);
	virtual int CharWidthKern(char theChar, char thePrevChar);
	virtual void DrawString(Graphics* g, int theX, int theY, const FenwixString& theString, const Color& theColor,
							const TRect<int>& theClipRect);
	virtual Font* Duplicate() = 0;
};

} // namespace Fenwix

#endif
