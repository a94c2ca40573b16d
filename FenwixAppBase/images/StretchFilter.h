#ifndef FENWIX_IMAGES_STRETCHFILTER_H
#define FENWIX_IMAGES_STRETCHFILTER_H

// The filtered stretch's area filter, one destination row at a time. Each row is worked out from
// the source alone, so the memory image composes it over its own row and a surface drawer over a
// row buffer of its own: no picture of the destination's size is made.
//
// The filter is separable: every destination column is a weighted sum of source columns (weights
// in 1/257), every destination row a weighted sum of those column sums over source rows (weights
// in 1/256), taken from straight (not premultiplied) pixels.

#include "core/Rect.h"
#include "images/MemoryImage.h"

#include <cstdint>
#include <memory>

namespace Fenwix
{

class StretchFilter
{
public:
	// theSrcRect: the fractional source rectangle after clipping; theDestWidth by theDestHeight:
	// the clipped destination. The source stays read for as long as the filter lives.
	StretchFilter(MemoryImage& theSource, const TRect<double>& theSrcRect, int theDestWidth, int theDestHeight);
	~StretchFilter();
	StretchFilter(const StretchFilter&) = delete;
	StretchFilter& operator=(const StretchFilter&) = delete;

	// No destination pixel takes anything: an empty source window or destination, or a source
	// without pixels.
	bool IsEmpty() const { return mRows == nullptr; }
	// Composes destination row y (rows from 0) over theDest's theDestWidth pixels: a filtered
	// pixel of alpha A over d, each channel rounded down on its own; pixels of alpha 0 leave d
	// alone. False, with theDest untouched, when no source row reaches row y.
	bool ComposeRow(int y, uint32_t* theDest);
	// The same row composed over a transparent row (what ComposeRow leaves in a row of zeros),
	// written into theWords as theFormat's native words (ToNativeWords).
	bool RowOverClear(int y, uint32_t* theWords, const NativeDisplay& theFormat);

private:
	struct Rows;

	bool HasRow(int y) const;

	int mDestHeight;
	std::unique_ptr<Rows> mRows;
};

} // namespace Fenwix

#endif
