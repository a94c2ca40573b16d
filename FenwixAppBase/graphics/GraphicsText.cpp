// Text layout of the drawing context: single strings, lines with colour markup and justification,
// and word-wrapped paragraphs.

#include "graphics/Graphics.h"

#include "graphics/Font.h"
#include "graphics/FontMath.h"

#include <algorithm>

namespace Fenwix
{

namespace
{

// A markup colour code has a caret, six characters and one skipped character.
const int COLOR_CODE_LENGTH = 8;

int HexDigit(char theChar)
{
	if (theChar >= '0' && theChar <= '9')
		return theChar - '0';
	if (theChar >= 'A' && theChar <= 'F')
		return theChar - 'A' + 10;
	if (theChar >= 'a' && theChar <= 'f')
		return theChar - 'a' + 10;
	return 0;
}

// The colour a code starting at theCaret selects, as 0x..RRGGBB.
uint32_t MarkupColor(const FenwixString& theString, size_t theCaret, int theOldColor)
{
	if (theString[theCaret + 1] == 'o')
		return theString.compare(theCaret + 1, 6, "oldclr") == 0 ? static_cast<uint32_t>(theOldColor) : 0;
	uint32_t aValue = 0;
	for (size_t i = theCaret + 1; i < theCaret + 7; ++i)
		aValue = (aValue << 4) | static_cast<uint32_t>(HexDigit(theString[i]));
	return aValue;
}

// Draws (or measures) part of a line, cut off at theMaxChars; -1 when nothing of it lies before it.
int WriteWordWrappedHelper(Graphics* g, const FenwixString& theString, int theX, int theY, int theWidth,
						   int theJustification, bool drawString, int theOffset, int theLength, int theOldColor,
						   int theMaxChars)
{
	if (static_cast<int64_t>(theOffset) + theLength > theMaxChars)
	{
		theLength = theMaxChars - theOffset;
		if (theLength <= 0)
			return -1;
	}
	return g->WriteString(theString, theX, theY, theWidth, theJustification, drawString, theOffset, theLength,
						  theOldColor);
}

bool IsBlank(char theChar)
{
	return theChar == ' ';
}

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
	if (theOldColor == -1)
		theOldColor = static_cast<int>(mColor.ToInt());
	if (drawString && (theJustification == 0 || theJustification == 1))
	{
		int64_t aWidth = WriteString(theString, theX, theY, -1, -1, false, theOffset, theLength, theOldColor);
		int64_t aSpare = static_cast<int64_t>(theWidth) - aWidth;
		theX = ClampToInt(theX + (theJustification == 0 ? aSpare / 2 : aSpare));
	}
	int aStringLength = static_cast<int>(theString.size());
	int aStart = std::max(0, theOffset);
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
		if (i + 1 < anEnd && theString[i + 1] == '^')
		{
			aSegment += '^';
			i += 2;
			continue;
		}
		if (i > anEnd - COLOR_CODE_LENGTH)
			break;
		uint32_t aColor = MarkupColor(theString, i, theOldColor);
		if (drawString)
		{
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
	if (mFont == nullptr)
	{
		if (theMaxWidth != nullptr)
			*theMaxWidth = 0;
		return 0;
	}
	Color anOrigColor = mColor;
	uint32_t anOrigPacked = anOrigColor.ToInt();
	// An opaque starting colour is handed on without its alpha byte, so that it never reads as -1.
	int anOldColor = static_cast<int>((anOrigPacked & 0xFF000000u) == 0xFF000000u ? anOrigPacked & 0xFFFFFFu : anOrigPacked);
	int aLength = static_cast<int>(theLine.size());
	if (theMaxChars < 0)
		theMaxChars = aLength;
	if (theLineSpacing == -1)
		theLineSpacing = mFont->GetLineSpacing();

	int64_t aY = static_cast<int64_t>(mFont->GetAscent()) - mFont->GetAscentPadding();
	int64_t aCurWidth = 0;
	int64_t aMaxWidth = 0;
	int anIndent = 0;
	int aPos = 0;
	int aLineStart = 0;
	int aSpacePos = -1;
	char aChar = 0;
	char aPrevChar = 0;
	if (theLastWidth != nullptr)
		aCurWidth = anIndent = *theLastWidth;

	while (aPos < aLength)
	{
		aChar = theLine[aPos];
		if (aChar == '^' && mWriteColoredString && aPos + 1 < aLength)
		{
			if (theLine[aPos + 1] != '^')
			{
				aPos += COLOR_CODE_LENGTH;
				continue;
			}
			++aPos;
		}
		else if (IsBlank(aChar))
			aSpacePos = aPos;
		else if (aChar == '\n')
		{
			aCurWidth = static_cast<int64_t>(theRect.mWidth) + 1;
			aSpacePos = aPos;
			++aPos;
		}
		aCurWidth += mFont->CharWidthKern(aChar, aPrevChar);
		aPrevChar = aChar;
		if (aCurWidth <= theRect.mWidth)
		{
			++aPos;
			continue;
		}

		int64_t aLineWidth = 0;
		int aLineY = ClampToInt(theRect.mY + aY);
		if (aSpacePos != -1)
		{
			int aBaseline = TruncToInt(static_cast<float>(aLineY) + mTransY);
			bool isVisible = aBaseline >= mClipRect.mY &&
							 aBaseline < static_cast<int64_t>(mClipRect.mY) + mClipRect.mHeight + theLineSpacing;
			int aWidth = WriteWordWrappedHelper(this, theLine, ClampToInt(static_cast<int64_t>(theRect.mX) + anIndent), aLineY, theRect.mWidth,
												theJustification, isVisible, aLineStart, aSpacePos - aLineStart,
												anOldColor, theMaxChars);
			if (aCurWidth + anIndent < 0)
				break;
			aLineWidth = aWidth < 0 ? 0 : static_cast<int64_t>(aWidth) + anIndent;
			aPos = aSpacePos + 1;
			while (aChar != '\n' && aPos < aLength && IsBlank(theLine[aPos]))
				++aPos;
			aLineStart = aPos;
		}
		else
		{
			if (aPos < aLineStart + 1)
				++aPos;
			int aWidth = WriteWordWrappedHelper(this, theLine, ClampToInt(static_cast<int64_t>(theRect.mX) + anIndent), aLineY, theRect.mWidth,
												theJustification, true, aLineStart, aPos - aLineStart, anOldColor,
												theMaxChars);
			if (aWidth < 0)
				break;
			aLineWidth = static_cast<int64_t>(aWidth) + anIndent;
			if (theLastWidth != nullptr)
				*theLastWidth = aWidth;
		}
		aMaxWidth = std::max(aMaxWidth, aLineWidth);
		aLineStart = aPos;
		aSpacePos = -1;
		aCurWidth = 0;
		aPrevChar = 0;
		anIndent = 0;
		aY += theLineSpacing;
	}

	if (aLineStart < aLength)
	{
		int aWidth = WriteWordWrappedHelper(this, theLine, ClampToInt(static_cast<int64_t>(theRect.mX) + anIndent), ClampToInt(theRect.mY + aY),
											theRect.mWidth, theJustification, true, aLineStart,
											aLength - aLineStart, anOldColor, theMaxChars);
		if (aWidth >= 0)
		{
			aMaxWidth = std::max(aMaxWidth, static_cast<int64_t>(aWidth) + anIndent);
			if (theLastWidth != nullptr)
				*theLastWidth = aWidth;
			aY += theLineSpacing;
		}
	}
	else if (aChar == '\n')
	{
		aY += theLineSpacing;
		if (theLastWidth != nullptr)
			*theLastWidth = 0;
	}

	SetColor(anOrigColor);
	if (theMaxWidth != nullptr)
		*theMaxWidth = ClampToInt(aMaxWidth);
	return ClampToInt(static_cast<int64_t>(mFont->GetDescent()) + aY - theLineSpacing);
}

int Graphics::DrawStringWordWrapped(const FenwixString& theLine, int theX, int theY, int theWrapWidth,
									int theLineSpacing, int theJustification, int* theMaxWidth)
{
	int aTop = theY;
	if (mFont != nullptr)
		aTop = ClampToInt(static_cast<int64_t>(theY) - (static_cast<int64_t>(mFont->GetAscent()) - mFont->GetAscentPadding()));
	return WriteWordWrapped(TRect<int>(theX, aTop, theWrapWidth, 0), theLine, theLineSpacing, theJustification,
							theMaxWidth, -1, nullptr);
}

int Graphics::GetWordWrappedHeight(int theWidth, const FenwixString& theLine, int theLineSpacing, int* theMaxWidth)
{
	Graphics aMeasure(nullptr);
	aMeasure.SetFont(mFont);
	return aMeasure.WriteWordWrapped(TRect<int>(0, 0, theWidth, 0), theLine, theLineSpacing, -1, theMaxWidth, -1,
									 nullptr);
}

} // namespace Fenwix
