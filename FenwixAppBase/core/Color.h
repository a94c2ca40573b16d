#ifndef FENWIX_CORE_COLOR_H
#define FENWIX_CORE_COLOR_H

#include <cstdint>

namespace Fenwix
{

// A colour as four bytes in memory order blue, green, red, alpha: the renderer's vertex colour.
struct FenwixRGBA
{
	unsigned char b;
	unsigned char g;
	unsigned char r;
	unsigned char a;
};

// A colour of four ints, 0..255 by convention; nothing clamps them on storing.
class Color
{
public:
	int mRed;
	int mGreen;
	int mBlue;
	int mAlpha;

	static const Color Black;
	static const Color White;

public:
	Color();
	Color(int theColor);
	Color(int theColor, int theAlpha);
	Color(int theRed, int theGreen, int theBlue);
	Color(int theRed, int theGreen, int theBlue, int theAlpha);
	Color(const FenwixRGBA& theColor);
	Color(const unsigned char* theElements);
	Color(const int* theElements);

	int GetRed() const { return mRed; }
	int GetGreen() const { return mGreen; }
	int GetBlue() const { return mBlue; }
	int GetAlpha() const { return mAlpha; }

	int& operator[](int theIdx);
	int operator[](int theIdx) const;

	uint32_t ToInt() const;
	FenwixRGBA ToRGBA() const;
};

bool operator==(const Color& theColor1, const Color& theColor2);
bool operator!=(const Color& theColor1, const Color& theColor2);

} // namespace Fenwix

#endif
