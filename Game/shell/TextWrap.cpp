#include "shell/TextWrap.h"

#include "core/Color.h"
#include "graphics/Font.h"
#include "graphics/FontMath.h"
#include "graphics/Graphics.h"

#include <algorithm>
#include <cstdint>

namespace Fenwix
{

namespace
{

// A colour code is a caret, six characters and a closing caret.
const int COLOR_CODE_LENGTH = 8;
// The diary's lines fade out over this many pixels.
const float LINE_FADE_LENGTH = 32.0f;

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
			 int theJustification, int theMaxChars, int* theLastWidth, WrapLineWriter& theWriter)
		: mGraphics(g), mFont(g->GetFont()), mRect(theRect), mLine(theLine),
		  mLength(static_cast<int>(theLine.size())), mJustification(theJustification),
		  mMaxChars(theMaxChars < 0 ? mLength : theMaxChars), mLastWidth(theLastWidth), mWriter(theWriter),
		  mOldColor(OldColorOf(g->GetColor())),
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
			if (mWidth > mRect.mWidth)
			{
				if (!EndLine())
					break;
				continue;
			}
			++mPos;
			mPrevChar = mChar;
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

	int Write(int theOffset, int theLength)
	{
		return mWriter.WriteLine(mGraphics, mLine, ClampToInt(static_cast<int64_t>(mRect.mX) + mIndent),
								 ClampToInt(mRect.mY + mY), mRect.mWidth, mJustification, theOffset, theLength,
								 mOldColor, mMaxChars);
	}

	// The clip's vertical range reaches one line below the clip, so a line partly inside is drawn.
	bool LineVisible() const
	{
		int aBaseline = TruncToInt(static_cast<float>(ClampToInt(mRect.mY + mY)) + mGraphics->mTransY);
		const TRect<int>& aClip = mGraphics->mClipRect;
		return aBaseline >= aClip.mY &&
			   aBaseline < static_cast<int64_t>(aClip.mY) + aClip.mHeight + mLineSpacing;
	}

	// Ends the full line; false when the writer reached the character limit.
	bool EndLine()
	{
		int64_t aLineWidth;
		if (mSpacePos != -1)
		{
			if (LineVisible())
				Write(mLineStart, mSpacePos - mLineStart);
			aLineWidth = mWidth + mIndent;
			mPos = mSpacePos + 1;
			while (mChar != '\n' && mPos < mLength && mLine[mPos] == ' ')
				++mPos;
		}
		else
		{
			if (mPos <= mLineStart)
				++mPos;
			int aWritten = Write(mLineStart, mPos - mLineStart);
			if (aWritten < 0)
				return false;
			if (mLastWidth != nullptr)
				*mLastWidth = aWritten;
			aLineWidth = aWritten;
		}
		mWidest = std::max(mWidest, aLineWidth);
		mY += mLineSpacing;
		mLineStart = mPos;
		mSpacePos = -1;
		mWidth = 0;
		mPrevChar = 0;
		mIndent = 0;
		return true;
	}

	void FinishLastLine()
	{
		if (mLineStart < mLength)
		{
			int aWritten = Write(mLineStart, mLength - mLineStart);
			if (aWritten < 0)
				return;
			mWidest = std::max(mWidest, static_cast<int64_t>(aWritten));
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

class StrikeLineWriter : public WrapLineWriter
{
public:
	explicit StrikeLineWriter(float theStrike) : mStrike(theStrike) {}

	int WriteLine(Graphics* g, const FenwixString& theString, int theX, int theY, int theWidth, int theJustification,
				  int theOffset, int theLength, int theOldColor, int theMaxChars) override
	{
		return SWriteWordWrappedHelper(g, theString, theX, theY, theWidth, theJustification, true, theOffset,
									   theLength, theOldColor, theMaxChars, mStrike);
	}

private:
	float mStrike;
};

class FadeLineWriter : public WrapLineWriter
{
public:
	FadeLineWriter(float theFade, int theTopY, int theBottomY)
		: mFade(theFade), mTopY(theTopY), mBottomY(theBottomY)
	{
	}

	int WriteLine(Graphics* g, const FenwixString& theString, int theX, int theY, int theWidth, int theJustification,
				  int theOffset, int theLength, int theOldColor, int theMaxChars) override
	{
		return GWriteWordWrappedHelper(g, theString, theX, theY, theWidth, theJustification, true, theOffset,
									   theLength, theOldColor, theMaxChars, mFade, mTopY, mBottomY);
	}

private:
	float mFade;
	int mTopY;
	int mBottomY;
};

} // namespace

int WriteWrapped(Graphics* g, const TRect<int>& theRect, const FenwixString& theLine, int theLineSpacing,
				 int theJustification, int* theMaxWidth, int theMaxChars, int* theLastWidth,
				 WrapLineWriter& theWriter)
{
	if (g->GetFont() == nullptr)
	{
		if (theMaxWidth != nullptr)
			*theMaxWidth = 0;
		return 0;
	}
	Color aStartColor = g->GetColor();
	WrapPass aPass(g, theRect, theLine, theLineSpacing, theJustification, theMaxChars, theLastWidth, theWriter);
	int aHeight = aPass.Run(theMaxWidth);
	g->SetColor(aStartColor);
	return aHeight;
}

int SWriteWordWrapped(Graphics* g, const TRect<int>& theRect, const FenwixString& theLine, int theLineSpacing,
					  int theJustification, float theStrike, int* theMaxWidth, int theMaxChars, int* theLastWidth)
{
	StrikeLineWriter aWriter(theStrike);
	return WriteWrapped(g, theRect, theLine, theLineSpacing, theJustification, theMaxWidth, theMaxChars,
						theLastWidth, aWriter);
}

int SWriteWordWrappedHelper(Graphics* g, const FenwixString& theString, int theX, int theY, int theWidth,
							int theJustification, bool drawString, int theOffset, int theLength, int theOldColor,
							int theMaxChars, float theStrike)
{
	if (!FitToMaxChars(theOffset, &theLength, theMaxChars))
		return -1;
	int aWidth = g->WriteString(theString, theX, theY, theWidth, theJustification, drawString, theOffset, theLength,
								theOldColor);
	int aStrikeLength = TruncToInt(static_cast<float>(aWidth) * theStrike);
	if (drawString && aStrikeLength > 0)
	{
		Color aColor = g->GetColor();
		g->SetColor(Color(128, 128, 128, 255));
		// Halves truncate as WriteString's centring does.
		int64_t aLeft = static_cast<int64_t>(theX) + theWidth / 2 - aWidth / 2;
		g->FillRect(ClampToInt(aLeft), ClampToInt(static_cast<int64_t>(theY) - 5), aStrikeLength, 1);
		g->SetColor(aColor);
	}
	return aWidth;
}

int GWriteWordWrapped(Graphics* g, const TRect<int>& theRect, const FenwixString& theLine, int theLineSpacing,
					  int theJustification, float theFade, int theTopY, int theBottomY, int* theMaxWidth,
					  int theMaxChars, int* theLastWidth)
{
	FadeLineWriter aWriter(theFade, theTopY, theBottomY);
	return WriteWrapped(g, theRect, theLine, theLineSpacing, theJustification, theMaxWidth, theMaxChars,
						theLastWidth, aWriter);
}

int GWriteWordWrappedHelper(Graphics* g, const FenwixString& theString, int theX, int theY, int theWidth,
							int theJustification, bool drawString, int theOffset, int theLength, int theOldColor,
							int theMaxChars, float theFade, int theTopY, int theBottomY)
{
	float aFadeStart = static_cast<float>(theTopY) +
					   theFade * static_cast<float>(static_cast<int64_t>(theBottomY) - theTopY);
	Color aColor = g->GetColor();
	aColor.mAlpha = FadeAlpha(static_cast<float>(theY), aFadeStart, LINE_FADE_LENGTH);
	g->SetColor(aColor);
	if (!FitToMaxChars(theOffset, &theLength, theMaxChars))
		return -1;
	return g->WriteString(theString, theX, theY, theWidth, theJustification, drawString, theOffset, theLength,
						  theOldColor);
}

int FadeAlpha(float theY, float theFadeStart, float theFadeLength)
{
	if (theY < theFadeStart)
		return 255;
	if (theY < theFadeStart + theFadeLength)
		return TruncToInt((theFadeStart + theFadeLength - theY) * 255.0f / theFadeLength);
	return 0;
}

} // namespace Fenwix
