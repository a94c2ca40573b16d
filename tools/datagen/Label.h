#ifndef DATAGEN_LABEL_H
#define DATAGEN_LABEL_H

#include "GlyphRasterizer.h"
#include "Raster.h"

#include <string>
#include <vector>

namespace Fenwix
{
namespace DataGen
{

struct Box
{
	int mX;
	int mY;
	int mWidth;
	int mHeight;
};

// Labels get smaller until they fit, but never below the smallest legible size; the name of an
// object a player must find keeps at least the readable size.
const int SMALLEST_LEGIBLE_SIZE = 8;
const int READABLE_LABEL_SIZE = 10;

// One line of a laid-out label: its text, the pen's start and baseline, and the box the line takes
// (its width, the face's whole line height).
struct LabelLine_t
{
	std::string mText;
	int mLeft;
	int mTop;
	int mWidth;
	int mHeight;
	int mBaseline;
};

// A label as it is written: its pixel size and lines. No lines when it is empty or does not fit.
struct LabelLayout_t
{
	int mPixelSize = 0;
	std::vector<LabelLine_t> mLines;
};

// Writes one line of text into the colour of the picture with its baseline at theBaselineY.
void DrawTextLine(Raster& theRaster, const GlyphRasterizer& theFont, const std::string& theText, int theX,
                  int theBaselineY, Rgb theColor);

// Lays a label out centred in theBox, as large as fits up to theMaxPixelSize, broken at spaces into
// several lines when one line is too wide.
LabelLayout_t LayOutLabel(const std::string& theText, Box theBox, int theMaxPixelSize);
void DrawLaidOutLabel(Raster& theRaster, const LabelLayout_t& theLayout, Rgb theColor);

// Lays out and writes a label. Returns false, drawing nothing, when even the smallest legible size
// does not fit (tiny sparkles and cursors carry their shape only).
bool DrawLabel(Raster& theRaster, const std::string& theText, Box theBox, Rgb theColor, int theMaxPixelSize);

// Collects the text of every label written on its thread while it lives, so that tests read what
// the pictures of a data set say.
class LabelRecorder
{
public:
	LabelRecorder();
	~LabelRecorder();
	LabelRecorder(const LabelRecorder&) = delete;
	LabelRecorder& operator=(const LabelRecorder&) = delete;

	const std::vector<std::string>& Labels() const { return mLabels; }

private:
	friend void DrawLaidOutLabel(Raster&, const LabelLayout_t&, Rgb);

	std::vector<std::string> mLabels;
	LabelRecorder* mOuter;
};

} // namespace DataGen
} // namespace Fenwix

#endif
