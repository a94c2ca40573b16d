#ifndef DATAGEN_FONTBUILDER_H
#define DATAGEN_FONTBUILDER_H

#include <string>

namespace Fenwix
{
namespace DataGen
{

struct FontRecipe
{
	std::string mId;       // the resource id, named in the descriptor's heading
	std::string mFaceFile; // a TrueType face
	int mPixelSize;
	std::string mName;     // "fonts/corvane": descriptor fonts/corvane.txt, glyphs fonts/corvane.jpg
};

// Writes a one-layer descriptor font of the printable ASCII characters: a glyph picture (white,
// the glyph shapes in its alpha companion) and a descriptor whose rectangles, offsets and advance
// widths are measured from the same rendering, with no kerning. theDescriptorPath receives the
// descriptor's path relative to theRoot.
[[nodiscard]] bool BuildFont(const std::string& theRoot, const FontRecipe& theRecipe, std::string& theDescriptorPath);

// The descriptor language's spelling of one character: quoted so that quotes, backslashes,
// semicolons and blanks stay one-character strings.
std::string QuoteFontChar(char theChar);

} // namespace DataGen
} // namespace Fenwix

#endif
