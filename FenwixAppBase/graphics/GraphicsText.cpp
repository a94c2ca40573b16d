// Text layout of the drawing context: single strings, lines with colour markup and justification,
// and word-wrapped paragraphs.

#include "graphics/Graphics.h"

#include "graphics/Font.h"
#include "graphics/FontMath.h"
#include "graphics/WordWrap.h"

#include <algorithm>

namespace Fenwix
{

namespace
{

// The colour a code starting at theCaret selects, as 0x..RRGGBB.
uint32_t MarkupColor(const FenwixString& theString, size_t theCaret, int theOldColor)
{
	// No hex digit is an 'o', so this letter alone tells the two forms of a code apart. A code
	// that begins with it without being the full word selects 0, which is black.
	if (theString[theCaret + 1] == 'o')
		return theString.compare(theCaret + 1, 6, "oldclr") == 0 ? static_cast<uint32_t>(theOldColor) : 0;
	// Six digits are shifted in four bits at a time, so FF8000 becomes 0xFF8000. A character for
	// which HexDigitValue gives a negative result counts as 0. The caller has to make sure that
	// six characters follow the caret.
	uint32_t aValue = 0;
	for (size_t i = theCaret + 1; i < theCaret + 7; ++i)
		aValue = (aValue << 4) | static_cast<uint32_t>(std::max(HexDigitValue(theString[i]), 0));
	return aValue;
}

// The drawing context's own lines: written as they are.
class PlainLineWriter : public WrapLineWriter
{
public:
	int WriteLine(Graphics* g, const FenwixString& theString, int theX, int theY, int theWidth, int theJustification,
				  bool drawString, int theOffset, int theLength, int theOldColor, int theMaxChars) override
	{
		return WritePlainLine(g, theString, theX, theY, theWidth, theJustification, drawString, theOffset, theLength,
							  theOldColor, theMaxChars);
	}
};

} // namespace

void Graphics::DrawString(const FenwixString& theString, int theX, int theY)
{
	if (mFont != nullptr)
		mFont->DrawString(this, theX, theY, theString, mColor, mClipRect);
}

int Graphics::StringWidth(const FenwixString& theString)
{
	return mFont != nullptr ? mFont->StringWidth(theString) : 0;
}

int Graphics::WriteString(const FenwixString& theString, int theX, int theY, int theWidth, int theJustification,
						  bool drawString, int theOffset, int theLength, int theOldColor)
{
	if (mFont == nullptr)
		return 0;
	// The starting colour is taken down before the first SetColor below changes mColor; otherwise
	// "oldclr" would return to the latest markup colour.
	if (theOldColor == -1)
		theOldColor = static_cast<int>(mColor.ToInt());
	// 0 centres and 1 aligns right. The width comes from a call of this same method with drawing
	// off and justification -1, which skips this branch and so ends the recursion. With a width of
	// 100 and a text of 40, x moves by 30 or by 60.
	if (drawString && (theJustification == 0 || theJustification == 1))
	{
		int64_t aWidth = WriteString(theString, theX, theY, -1, -1, false, theOffset, theLength, theOldColor);
		int64_t aSpare = static_cast<int64_t>(theWidth) - aWidth;
		theX = ClampToInt(theX + (theJustification == 0 ? aSpare / 2 : aSpare));
	}
	int aStringLength = static_cast<int>(theString.size());
	int aStart = std::max(0, theOffset);
	// A negative length, or one reaching past the end, means the rest of the string. The sum is
	// made in 64 bits so that a large length cannot overflow it.
	int anEnd = theLength < 0 || static_cast<int64_t>(aStart) + theLength > aStringLength ? aStringLength
																							 : aStart + theLength;
	FenwixString aSegment;
	int64_t anXOffset = 0;
	for (int i = aStart; i < anEnd;)
	{
		char aChar = theString[i];
		if (aChar != '^' || !mWriteColoredString)
		{
			aSegment += aChar;
			++i;
			continue;
		}
		// A doubled caret stands for one literal caret and stays in the current segment.
		if (i + 1 < anEnd && theString[i + 1] == '^')
		{
			aSegment += '^';
			i += 2;
			continue;
		}
		// Too few characters are left for a whole code, so the rest is dropped from both the
		// drawing and the width.
		if (i > anEnd - COLOR_CODE_LENGTH)
			break;
		uint32_t aColor = MarkupColor(theString, i, theOldColor);
		if (drawString)
		{
			// The text before the code goes out first, while the previous colour is still set. The
			// new colour keeps the current alpha and stays on the context after the call.
			DrawString(aSegment, ClampToInt(theX + anXOffset), theY);
			SetColor(Color((aColor >> 16) & 0xFF, (aColor >> 8) & 0xFF, aColor & 0xFF, mColor.mAlpha));
		}
		i += COLOR_CODE_LENGTH;
		anXOffset += StringWidth(aSegment);
		aSegment.clear();
	}
	if (drawString)
		DrawString(aSegment, ClampToInt(theX + anXOffset), theY);
	return ClampToInt(anXOffset + StringWidth(aSegment));
}

int Graphics::DrawStringColor(const FenwixString& theLine, int theX, int theY, int theOldColor)
{
	return WriteString(theLine, theX, theY, -1, -1, true, 0, -1, theOldColor);
}

int Graphics::WriteWordWrapped(const TRect<int>& theRect, const FenwixString& theLine, int theLineSpacing,
							   int theJustification, int* theMaxWidth, int theMaxChars, int* theLastWidth)
{
	PlainLineWriter aWriter;
	return WriteWrapped(this, theRect, theLine, theLineSpacing, theJustification, theMaxWidth, theMaxChars,
						theLastWidth, aWriter);
}

int Graphics::DrawStringWordWrapped(const FenwixString& theLine, int theX, int theY, int theWrapWidth,
									int theLineSpacing, int theJustification, int* theMaxWidth)
{
	int aTop = theY;
	if (mFont != nullptr)
	{
		// Turns the baseline theY into the top of the wrapping box. With an ascent of 20, a
		// padding of 4 and theY 100, the box starts at 84.
		int64_t aRise = static_cast<int64_t>(mFont->GetAscent()) - mFont->GetAscentPadding();
		aTop = ClampToInt(theY - aRise);
	}
	return WriteWordWrapped(TRect<int>(theX, aTop, theWrapWidth, 0), theLine, theLineSpacing, theJustification,
							theMaxWidth, -1, nullptr);
}

int Graphics::GetWordWrappedHeight(int theWidth, const FenwixString& theLine, int theLineSpacing, int* theMaxWidth)
{
	// A separate context without an image does the wrapping, so this one's colour and other state
	// stay untouched. Only the font is handed over.
	Graphics aMeasure(nullptr);
	aMeasure.SetFont(mFont);
	return aMeasure.WriteWordWrapped(TRect<int>(0, 0, theWidth, 0), theLine, theLineSpacing, -1, theMaxWidth, -1,
									 nullptr);
}

} // namespace Fenwix
