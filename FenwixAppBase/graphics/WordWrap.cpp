#include "graphics/WordWrap.h"

#include "graphics/Font.h"
#include "graphics/FontMath.h"
#include "graphics/Graphics.h"

#include <algorithm>
#include <cstdint>

namespace Fenwix
{

namespace
{

// Shortens *theLength so that the line ends at theMaxChars; false when nothing of it is left.
bool FitToMaxChars(int theOffset, int* theLength, int theMaxChars)
{
	int64_t anEnd = static_cast<int64_t>(theOffset) + *theLength;
	if (anEnd <= theMaxChars)
		return true;
	int64_t aLength = static_cast<int64_t>(theMaxChars) - theOffset;
	if (aLength <= 0)
		return false;
	*theLength = static_cast<int>(aLength);
	return true;
}

// An opaque colour is handed on without its alpha byte, so that white never reads as -1, which
// WriteString takes for "the current colour".
int OldColorOf(const Color& theColor)
{
	uint32_t aPacked = theColor.ToInt();
	return static_cast<int>((aPacked & 0xFF000000u) == 0xFF000000u ? aPacked & 0xFFFFFFu : aPacked);
}

// One pass over a text, breaking it into lines for a line writer.
class WrapPass
{
public:
	WrapPass(Graphics* g, const TRect<int>& theRect, const FenwixString& theLine, int theLineSpacing,
			 int theJustification, int theMaxChars, int* theLastWidth, WrapLineWriter& theWriter,
			 const WrapOptions& theOptions)
		: mGraphics(g), mFont(g->GetFont()), mRect(theRect), mLine(theLine),
		  mLength(static_cast<int>(theLine.size())), mJustification(theJustification),
		  mMaxChars(theMaxChars < 0 ? mLength : theMaxChars), mLastWidth(theLastWidth), mWriter(theWriter),
		  mOptions(theOptions), mOldColor(OldColorOf(g->GetColor())),
		  mLineSpacing(theLineSpacing == -1 ? mFont->GetLineSpacing() : theLineSpacing),
		  mY(static_cast<int64_t>(mFont->GetAscent()) - mFont->GetAscentPadding())
	{
		if (mLastWidth != nullptr)
			mWidth = mIndent = *mLastWidth;
	}

	// Returns the height used; *theMaxWidth receives the widest line.
	int Run(int* theMaxWidth)
	{
		while (mPos < mLength)
		{
			if (!Measure())
				continue;
			if (mWidth <= mRect.mWidth)
			{
				++mPos;
				mPrevChar = mChar;
				continue;
			}
			if (!(mSpacePos != -1 ? BreakAtBlank() : BreakInWord()))
				break;
		}
		FinishLastLine();
		if (theMaxWidth != nullptr)
			*theMaxWidth = ClampToInt(mWidest);
		return ClampToInt(mY + mFont->GetDescent() - mLineSpacing);
	}

private:
	Graphics* mGraphics;
	Font* mFont;
	const TRect<int>& mRect;
	const FenwixString& mLine;
	int mLength;
	int mJustification;
	int mMaxChars;
	int* mLastWidth;
	WrapLineWriter& mWriter;
	const WrapOptions& mOptions;
	int mOldColor;
	int mLineSpacing;
	int64_t mY;
	int64_t mWidth = 0;
	int64_t mWidest = 0;
	int mIndent = 0;
	int mPos = 0;
	int mLineStart = 0;
	int mSpacePos = -1;
	char mChar = 0;
	char mPrevChar = 0;

	// Adds the character at mPos to the running width; false for a colour code, which has none.
	bool Measure()
	{
		mChar = mLine[mPos];
		if (mChar == '^' && mGraphics->mWriteColoredString && mPos + 1 < mLength)
		{
			if (mLine[mPos + 1] != '^')
			{
				mPos += COLOR_CODE_LENGTH;
				return false;
			}
			++mPos; // "^^" is one caret, measured as a character
		}
		else if (mChar == ' ')
			mSpacePos = mPos;
		else if (mChar == '\n')
		{
			mWidth = static_cast<int64_t>(mRect.mWidth) + 1; // forces the break
			mSpacePos = mPos;
			++mPos;
		}
		mWidth += mFont->CharWidthKern(mChar, mPrevChar);
		return true;
	}

	int Write(bool drawString, int theOffset, int theLength)
	{
		return mWriter.WriteLine(mGraphics, mLine, ClampToInt(static_cast<int64_t>(mRect.mX) + mIndent),
								 ClampToInt(mRect.mY + mY), mRect.mWidth, mJustification, drawString, theOffset,
								 theLength, mOldColor, mMaxChars);
	}

	// The clip's vertical range reaches one line below the clip, so a line partly inside is drawn.
	bool LineVisible() const
	{
		int aBaseline = TruncToInt(static_cast<float>(ClampToInt(mRect.mY + mY)) + mGraphics->mTransY);
		const TRect<int>& aClip = mGraphics->mClipRect;
		return aBaseline >= aClip.mY &&
			   aBaseline < static_cast<int64_t>(aClip.mY) + aClip.mHeight + mLineSpacing;
	}

	// The width a line ended by the writer counts with.
	int64_t WrittenWidth(int theWritten) const
	{
		return static_cast<int64_t>(theWritten) + (mOptions.bIndentInLineWidths ? mIndent : 0);
	}

	// Ends the line at the remembered blank or new-line; false when the pass ends here.
	bool BreakAtBlank()
	{
		int64_t aLineWidth = mWidth + mIndent;
		const int aLength = mSpacePos - mLineStart;
		if (mOptions.bMeasureClippedLines)
		{
			int aWritten = Write(LineVisible(), mLineStart, aLength);
			if (aLineWidth < 0)
				return false;
			aLineWidth = aWritten < 0 ? 0 : static_cast<int64_t>(aWritten) + mIndent;
		}
		else if (LineVisible())
			Write(true, mLineStart, aLength);
		mPos = mSpacePos + 1;
		while (mChar != '\n' && mPos < mLength && mLine[mPos] == ' ')
			++mPos;
		NextLine(aLineWidth);
		return true;
	}

	// Ends a word longer than the line; false when the writer reached the character limit.
	bool BreakInWord()
	{
		if (mPos <= mLineStart)
			++mPos;
		int aWritten = Write(true, mLineStart, mPos - mLineStart);
		if (aWritten < 0)
			return false;
		if (mLastWidth != nullptr)
			*mLastWidth = aWritten;
		NextLine(WrittenWidth(aWritten));
		return true;
	}

	void NextLine(int64_t theLineWidth)
	{
		mWidest = std::max(mWidest, theLineWidth);
		mY += mLineSpacing;
		mLineStart = mPos;
		mSpacePos = -1;
		mWidth = 0;
		mPrevChar = 0;
		mIndent = 0;
	}

	void FinishLastLine()
	{
		if (mLineStart < mLength)
		{
			int aWritten = Write(true, mLineStart, mLength - mLineStart);
			if (aWritten < 0)
				return;
			mWidest = std::max(mWidest, WrittenWidth(aWritten));
			if (mLastWidth != nullptr)
				*mLastWidth = aWritten;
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

int WritePlainLine(Graphics* g, const FenwixString& theString, int theX, int theY, int theWidth,
				   int theJustification, bool drawString, int theOffset, int theLength, int theOldColor,
				   int theMaxChars)
{
	if (!FitToMaxChars(theOffset, &theLength, theMaxChars))
		return -1;
	return g->WriteString(theString, theX, theY, theWidth, theJustification, drawString, theOffset, theLength,
						  theOldColor);
}

int WriteWrapped(Graphics* g, const TRect<int>& theRect, const FenwixString& theLine, int theLineSpacing,
				 int theJustification, int* theMaxWidth, int theMaxChars, int* theLastWidth,
				 WrapLineWriter& theWriter, const WrapOptions& theOptions)
{
	if (g->GetFont() == nullptr)
	{
		if (theMaxWidth != nullptr)
			*theMaxWidth = 0;
		return 0;
	}
	Color aStartColor = g->GetColor();
	WrapPass aPass(g, theRect, theLine, theLineSpacing, theJustification, theMaxChars, theLastWidth, theWriter,
				   theOptions);
	int aHeight = aPass.Run(theMaxWidth);
	g->SetColor(aStartColor);
	return aHeight;
}

} // namespace Fenwix
