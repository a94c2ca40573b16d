#ifndef FENWIX_TESTS_SUPPORT_FIXEDWIDTHFONT_H
#define FENWIX_TESTS_SUPPORT_FIXEDWIDTHFONT_H

#include "graphics/Font.h"

#include <string>
#include <vector>

namespace Fenwix
{

// Every character (a new-line too) mGlyphWidth pixels wide; ascent 12 with padding 2, so the first
// baseline is 10 below a rectangle's top; descent 4. Keeps what it is asked to draw.
class FixedWidthFont : public Font
{
public:
	struct Drawn
	{
		std::string mText;
		int mX;
		int mY;
		Color mColor;
	};
	std::vector<Drawn> mDrawn;
	int mGlyphWidth;

	explicit FixedWidthFont(int theGlyphWidth) : mGlyphWidth(theGlyphWidth)
	{
		mAscent = 12;
		mAscentPadding = 2;
		mHeight = 16;
	}

	int StringWidth(const FenwixString& theString) override
	{
		return mGlyphWidth * static_cast<int>(theString.size());
	}
	int CharWidthKern(char theChar, char thePrevChar) override { return mGlyphWidth; }
	void DrawString(Graphics* g, int theX, int theY, const FenwixString& theString, const Color& theColor,
					const TRect<int>& theClipRect) override
	{
		if (!theString.empty())
			mDrawn.push_back({theString, theX, theY, theColor});
	}
	Font* Duplicate() override { return new FixedWidthFont(*this); }

	// "text@x,y" for each drawn string.
	std::vector<std::string> Lines() const
	{
		std::vector<std::string> aLines;
		for (const Drawn& aDrawn : mDrawn)
			aLines.push_back(aDrawn.mText + "@" + std::to_string(aDrawn.mX) + "," + std::to_string(aDrawn.mY));
		return aLines;
	}
};

} // namespace Fenwix

#endif
