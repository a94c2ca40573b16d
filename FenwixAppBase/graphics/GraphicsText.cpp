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

// The colour a code starting at theCaret selects, as 0x..RRGGBB.
uint32_t MarkupColor(const FenwixString& theString, size_t theCaret, int theOldColor)
{
	if (theString[theCaret + 1] == 'o')
		return theString.compare(theCaret + 1, 6, "oldclr") == 0 ? static_cast<uint32_t>(theOldColor) : 0;
	uint32_t aValue = 0;
	for (size_t i = theCaret + 1; i < theCaret + 7; ++i)
		aValue = (aValue << 4) | static_cast<uint32_t>(std::max(HexDigitValue(theString[i]), 0));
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

// One pass of word wrapping over a text: lines break at the last blank or new-line that fits, or
// inside a word longer than the line.
class WordWrapPass
{
public:
	int mLineSpacing;
	int64_t mY;
	int64_t mMaxWidth = 0;

	WordWrapPass(Graphics* theGraphics, const TRect<int>& theRect, const FenwixString& theLine, int theLineSpacing,
				 int theJustification, int theMaxChars, int* theLastWidth)
		: mLineSpacing(theLineSpacing == -1 ? theGraphics->mFont->GetLineSpacing() : theLineSpacing),
		  mY(static_cast<int64_t>(theGraphics->mFont->GetAscent()) - theGraphics->mFont->GetAscentPadding()),
		  mGraphics(theGraphics), mRect(theRect), mLine(theLine), mLength(static_cast<int>(theLine.size())),
		  mJustification(theJustification), mMaxChars(theMaxChars < 0 ? mLength : theMaxChars),
		  mLastWidth(theLastWidth)
	{
		// An opaque starting colour is handed on without its alpha byte, so that it never reads as -1.
		uint32_t aPacked = theGraphics->GetColor().ToInt();
		mOldColor = static_cast<int>((aPacked & 0xFF000000u) == 0xFF000000u ? aPacked & 0xFFFFFFu : aPacked);
		if (mLastWidth != nullptr)
			mCurWidth = mIndent = *mLastWidth;
	}

	void Run()
	{
		while (mPos < mLength)
		{
			if (!MeasureNext())
				continue;
			if (mCurWidth <= mRect.mWidth)
			{
				++mPos;
				continue;
			}
			if (!(mSpacePos != -1 ? BreakAtBlank() : BreakInWord()))
				break;
		}
		FinishLastLine();
	}

private:
	Graphics* mGraphics;
	const TRect<int>& mRect;
	const FenwixString& mLine;
	int mLength;
	int mJustification;
	int mMaxChars;
	int* mLastWidth;
	int mOldColor;
	int64_t mCurWidth = 0;
	int mIndent = 0;
	int mPos = 0;
	int mLineStart = 0;
	int mSpacePos = -1;
	char mChar = 0;
	char mPrevChar = 0;

	// Adds the character at mPos to the line's width; false for a colour code, which has none.
	bool MeasureNext()
	{
		mChar = mLine[mPos];
		if (mChar == '^' && mGraphics->mWriteColoredString && mPos + 1 < mLength)
		{
			if (mLine[mPos + 1] != '^')
			{
				mPos += COLOR_CODE_LENGTH;
				return false;
			}
			++mPos;
		}
		else if (IsBlank(mChar))
			mSpacePos = mPos;
		else if (mChar == '\n')
		{
			mCurWidth = static_cast<int64_t>(mRect.mWidth) + 1;
			mSpacePos = mPos;
			++mPos;
		}
		mCurWidth += mGraphics->mFont->CharWidthKern(mChar, mPrevChar);
		mPrevChar = mChar;
		return true;
	}

	int WriteLine(bool drawString, int theOffset, int theLength)
	{
		return WriteWordWrappedHelper(mGraphics, mLine, ClampToInt(static_cast<int64_t>(mRect.mX) + mIndent),
									  ClampToInt(mRect.mY + mY), mRect.mWidth, mJustification, drawString, theOffset,
									  theLength, mOldColor, mMaxChars);
	}

	// Lines outside the clip's vertical range (reaching one line below it) are only measured.
	bool LineVisible() const
	{
		int aBaseline = TruncToInt(static_cast<float>(ClampToInt(mRect.mY + mY)) + mGraphics->mTransY);
		const TRect<int>& aClip = mGraphics->mClipRect;
		return aBaseline >= aClip.mY && aBaseline < static_cast<int64_t>(aClip.mY) + aClip.mHeight + mLineSpacing;
	}

	bool BreakAtBlank()
	{
		int aWidth = WriteLine(LineVisible(), mLineStart, mSpacePos - mLineStart);
		if (mCurWidth + mIndent < 0)
			return false;
		int64_t aLineWidth = aWidth < 0 ? 0 : static_cast<int64_t>(aWidth) + mIndent;
		mPos = mSpacePos + 1;
		while (mChar != '\n' && mPos < mLength && IsBlank(mLine[mPos]))
			++mPos;
		NextLine(aLineWidth);
		return true;
	}

	bool BreakInWord()
	{
		if (mPos < mLineStart + 1)
			++mPos;
		int aWidth = WriteLine(true, mLineStart, mPos - mLineStart);
		if (aWidth < 0)
			return false;
		if (mLastWidth != nullptr)
			*mLastWidth = aWidth;
		NextLine(static_cast<int64_t>(aWidth) + mIndent);
		return true;
	}

	void NextLine(int64_t theLineWidth)
	{
		mMaxWidth = std::max(mMaxWidth, theLineWidth);
		mLineStart = mPos;
		mSpacePos = -1;
		mCurWidth = 0;
		mPrevChar = 0;
		mIndent = 0;
		mY += mLineSpacing;
	}

	void FinishLastLine()
	{
		if (mLineStart < mLength)
		{
			int aWidth = WriteLine(true, mLineStart, mLength - mLineStart);
			if (aWidth < 0)
				return;
			mMaxWidth = std::max(mMaxWidth, static_cast<int64_t>(aWidth) + mIndent);
			if (mLastWidth != nullptr)
				*mLastWidth = aWidth;
			mY += mLineSpacing;
		}
		else if (mChar == '\n')
		{
			mY += mLineSpacing;
			if (mLastWidth != nullptr)
				*mLastWidth = 0;
		}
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
	WordWrapPass aPass(this, theRect, theLine, theLineSpacing, theJustification, theMaxChars, theLastWidth);
	aPass.Run();
	SetColor(anOrigColor);
	if (theMaxWidth != nullptr)
		*theMaxWidth = ClampToInt(aPass.mMaxWidth);
	return ClampToInt(static_cast<int64_t>(mFont->GetDescent()) + aPass.mY - aPass.mLineSpacing);
}

int Graphics::DrawStringWordWrapped(const FenwixString& theLine, int theX, int theY, int theWrapWidth,
									int theLineSpacing, int theJustification, int* theMaxWidth)
{
	int aTop = theY;
	if (mFont != nullptr)
	{
		int64_t aRise = static_cast<int64_t>(mFont->GetAscent()) - mFont->GetAscentPadding();
		aTop = ClampToInt(theY - aRise);
	}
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
