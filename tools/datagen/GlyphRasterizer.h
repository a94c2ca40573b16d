#ifndef DATAGEN_GLYPHRASTERIZER_H
#define DATAGEN_GLYPHRASTERIZER_H

#include <cstdint>
#include <string>
#include <vector>

namespace Fenwix
{
namespace DataGen
{

// Debian's DejaVu faces (package fonts-dejavu-core).
const char* const DEJAVU_SANS = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const DEJAVU_SANS_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const char* const DEJAVU_SERIF_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf";

// One anti-aliased glyph: its coverage bitmap and where it stands against the pen position.
struct Glyph
{
	int mLeft;    // from the pen to the bitmap's left column
	int mTop;     // from the baseline up to the bitmap's top row
	int mWidth;
	int mRows;
	int mAdvance; // whole pixels; the glyph's hinted advance
	std::vector<uint8_t> mCoverage;
};

// One face at one pixel size, rendered with FreeType's grey-level rasterizer. A face that cannot
// be opened, or a character that cannot be rendered, gives empty glyphs; Check tells whether every
// glyph so far was real, with the reason kept (Output.h) when not.
class GlyphRasterizer
{
public:
	GlyphRasterizer(const std::string& theFontFile, int thePixelSize);
	~GlyphRasterizer();
	GlyphRasterizer(const GlyphRasterizer&) = delete;
	GlyphRasterizer& operator=(const GlyphRasterizer&) = delete;

	[[nodiscard]] bool Check() const;
	Glyph Render(char theChar) const;
	int TextWidth(const std::string& theText) const;
	// Pixels above and below the baseline that the face's own metrics reserve for a line.
	int LineAscent() const;
	int LineHeight() const;

private:
	struct FreeTypeState;
	FreeTypeState* mState;
};

} // namespace DataGen
} // namespace Fenwix

#endif
