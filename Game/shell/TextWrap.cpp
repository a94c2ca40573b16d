/*
 * Adds two effects to the shared word wrapping: a strike-through line and a fade towards the
 * bottom. Each public wrapper builds a line writer holding its effect's settings and passes it to
 * WriteWrapped, which calls back through WriteLine. The writers forward to the helper functions,
 * which add the effect and leave the text itself to WritePlainLine. Both wrappers use the options
 * from GameWrap, so their layouts follow the same rules.
 */
#include "shell/TextWrap.h"

#include "core/Color.h"
#include "graphics/FontMath.h"
#include "graphics/Graphics.h"
#include "graphics/WordWrap.h"

#include <cstdint>

namespace Fenwix
{

namespace
{

// The diary's lines fade out over this many pixels.
const float LINE_FADE_LENGTH = 32.0f;

// The item list and the diary keep the counting their layout was made with: lines outside the
// clip are not written at all, a line broken at a blank counts the running width at the break, and
// the indent counts in no other line's width.
WrapOptions GameWrap()
{
	WrapOptions anOptions;
	anOptions.bMeasureClippedLines = false;
	anOptions.bIndentInLineWidths = false;
	return anOptions;
}

// Carries the strike fraction through the WrapLineWriter interface, whose WriteLine has no
// parameter for it.
class StrikeLineWriter : public WrapLineWriter
{
public:
	explicit StrikeLineWriter(float theStrike) : mStrike(theStrike) {}

	int WriteLine(Graphics* g, const FenwixString& theString, int theX, int theY, int theWidth, int theJustification,
				  bool drawString, int theOffset, int theLength, int theOldColor, int theMaxChars) override
	{
		return SWriteWordWrappedHelper(g, theString, theX, theY, theWidth, theJustification, drawString, theOffset,
									   theLength, theOldColor, theMaxChars, mStrike);
	}

private:
	float mStrike;
};

// Does the same for the fade, whose limits apply to the whole text and not to one line.
class FadeLineWriter : public WrapLineWriter
{
public:
	FadeLineWriter(float theFade, int theTopY, int theBottomY)
		: mFade(theFade), mTopY(theTopY), mBottomY(theBottomY)
	{
	}

	int WriteLine(Graphics* g, const FenwixString& theString, int theX, int theY, int theWidth, int theJustification,
				  bool drawString, int theOffset, int theLength, int theOldColor, int theMaxChars) override
	{
		return GWriteWordWrappedHelper(g, theString, theX, theY, theWidth, theJustification, drawString, theOffset,
									   theLength, theOldColor, theMaxChars, mFade, mTopY, mBottomY);
	}

private:
	float mFade;
	int mTopY;
	int mBottomY;
};

} // namespace

// The writer lives on the stack, so it is valid only for the duration of this call.
int SWriteWordWrapped(Graphics* g, const TRect<int>& theRect, const FenwixString& theLine, int theLineSpacing,
					  int theJustification, float theStrike, int* theMaxWidth, int theMaxChars, int* theLastWidth)
{
	StrikeLineWriter aWriter(theStrike);
	return WriteWrapped(g, theRect, theLine, theLineSpacing, theJustification, theMaxWidth, theMaxChars,
						theLastWidth, aWriter, GameWrap());
}

// Writes one line and strikes out the leading part of it, theStrike being the fraction of its
// width to cover. The returned width is that of the text alone, so the strike does not affect the
// layout.
int SWriteWordWrappedHelper(Graphics* g, const FenwixString& theString, int theX, int theY, int theWidth,
							int theJustification, bool drawString, int theOffset, int theLength, int theOldColor,
							int theMaxChars, float theStrike)
{
	int aWidth = WritePlainLine(g, theString, theX, theY, theWidth, theJustification, drawString, theOffset,
								theLength, theOldColor, theMaxChars);
	// A negative result is passed on unchanged, before it could be used as a width.
	if (aWidth < 0)
		return aWidth;
	int aStrikeLength = TruncToInt(static_cast<float>(aWidth) * theStrike);
	if (drawString && aStrikeLength > 0)
	{
		// The text colour is saved and put back, so that the grey of the bar does not carry over
		// to the next line.
		Color aColor = g->GetColor();
		g->SetColor(Color(128, 128, 128, 255));
		// Halves truncate as WriteString's centring does.
		int64_t aLeft = static_cast<int64_t>(theX) + theWidth / 2 - aWidth / 2;
		// The bar starts where centred text starts: x 10, width 301 and a text of 100 give 10 +
		// 150 - 50 = 110. The sums are made in 64 bits and clamped, so extreme coordinates cannot
		// overflow an int.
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
						theLastWidth, aWriter, GameWrap());
}

int GWriteWordWrappedHelper(Graphics* g, const FenwixString& theString, int theX, int theY, int theWidth,
							int theJustification, bool drawString, int theOffset, int theLength, int theOldColor,
							int theMaxChars, float theFade, int theTopY, int theBottomY)
{
	// theFade moves the start of the fade from the top (0) to the bottom (1): with limits 100 and
	// 500, 0.25 puts it at 200. The difference is taken in 64 bits because two distant int limits
	// could overflow.
	float aFadeStart = static_cast<float>(theTopY) +
					   theFade * static_cast<float>(static_cast<int64_t>(theBottomY) - theTopY);
	Color aColor = g->GetColor();
	// Only the alpha is replaced, and it is worked out afresh from this line's y, so one line's
	// fade does not build on the previous one's. The whole line gets a single alpha.
	aColor.mAlpha = FadeAlpha(static_cast<float>(theY), aFadeStart, LINE_FADE_LENGTH);
	g->SetColor(aColor);
	return WritePlainLine(g, theString, theX, theY, theWidth, theJustification, drawString, theOffset, theLength,
						  theOldColor, theMaxChars);
}

// Gives full opacity above the start, then a linear fall to 0 over theFadeLength. With start 200
// and length 32, y 200 gives 255, y 216 gives 127 and y 232 gives 0.
int FadeAlpha(float theY, float theFadeStart, float theFadeLength)
{
	if (theY < theFadeStart)
		return 255;
	// A length of 0 can never pass this test, since y is already at or past the start, so the
	// division below is not reached with it.
	if (theY < theFadeStart + theFadeLength)
		return TruncToInt((theFadeStart + theFadeLength - theY) * 255.0f / theFadeLength);
	return 0;
}

} // namespace Fenwix
