#ifndef TESTS_SUPPORT_RECORDINGFONT_H
#define TESTS_SUPPORT_RECORDINGFONT_H

// A font of fixed-width glyphs that draws nothing and keeps every string it is asked to draw,
// with its place and colour: stood in for one of the game's fonts, it shows what a screen writes.

#include "graphics/Font.h"

#include <string>
#include <vector>

namespace Fenwix
{
namespace Test
{

// Every character theGlyphWidth pixels wide; ascent 12 with padding 2, so a wrapped text's first
// baseline is 10 below its rectangle's top; descent 4, height 16.
class RecordingFont : public Font
{
public:
	struct Drawn_s
	{
		std::string mText;
		int mX;
		int mY;
		Color mColor;
	};
	std::vector<Drawn_s> mDrawn;
	int mGlyphWidth;

	explicit RecordingFont(int theGlyphWidth) : mGlyphWidth(theGlyphWidth)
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
	Font* Duplicate() override { return new RecordingFont(*this); }

	// The texts drawn, in order.
	std::vector<std::string> Texts() const
	{
		std::vector<std::string> aTexts;
		for (const Drawn_s& aDrawn : mDrawn)
			aTexts.push_back(aDrawn.mText);
		return aTexts;
	}
	// "text@x,y" for each drawn string.
	std::vector<std::string> Lines() const
	{
		std::vector<std::string> aLines;
		for (const Drawn_s& aDrawn : mDrawn)
			aLines.push_back(aDrawn.mText + "@" + std::to_string(aDrawn.mX) + "," + std::to_string(aDrawn.mY));
		return aLines;
	}
	// The first string drawn with this text, or null.
	const Drawn_s* Find(const std::string& theText) const
	{
		for (const Drawn_s& aDrawn : mDrawn)
		{
			if (aDrawn.mText == theText)
				return &aDrawn;
		}
		return nullptr;
	}
};

} // namespace Test
} // namespace Fenwix

#endif
