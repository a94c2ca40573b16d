#ifndef FENWIX_IMAGES_STRETCHFILTERWIDE_H
#define FENWIX_IMAGES_STRETCHFILTERWIDE_H

// The stretch filter's column and row sums as its loops share them, and those loops in 256-bit
// registers for processors with AVX2 (StretchFilterWide.cpp). Each wide loop does the longest
// stretch of columns or pixels it can from the start, a multiple of eight or sixteen, and returns
// how many it did: 0 without AVX2, and the filter's own loops do the rest. Internal to images/.

#include "images/NativeWords.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Fenwix
{

// The column sums of one window row: a plane of 16-bit sums per channel (blue, green, red, alpha),
// one sum per destination column. Every sum stays below 65536: its weights add up to at most 257.
struct ColumnPlanes
{
	uint16_t* mPlane[4];
};

// One destination row's window rows with their weights (in 1/256).
struct RowSources
{
	std::vector<ColumnPlanes> mPlanes;
	std::vector<uint32_t> mWeights;
};

// The column taps of each whole group of eight destination columns, in pairs, lane by lane: pair p
// of the groups' pairs gives the eight columns' first and second window columns at mFirst[8 p + i]
// and mSecond[8 p + i] and their two weights as mWeights[8 p + i] (the first in the low half). A
// column with fewer pairs than its group's widest is padded with pairs of weight 0. Group g's
// pairs run from mGroupStart[g] to mGroupStart[g + 1].
struct ColumnPairGroups
{
	std::vector<int32_t> mFirst;
	std::vector<int32_t> mSecond;
	std::vector<uint32_t> mWeights;
	std::vector<size_t> mGroupStart{0};
};

// The column sums of theRow's groups into the planes.
int SumColumnsWide(const uint32_t* theRow, const ColumnPairGroups& theGroups, const ColumnPlanes& thePlanes);
// The row's filtered pixels composed over theDest, or over a transparent row as native words.
int ComposeRowWide(uint32_t* theDest, const RowSources& theRows, int theCount);
int RowOverClearWide(uint32_t* theWords, const RowSources& theRows, int theCount, const NativeConverter& theConverter);

} // namespace Fenwix

#endif
