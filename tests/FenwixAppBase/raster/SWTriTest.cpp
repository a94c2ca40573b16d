/*
 * Checks the table that turns a pixel format and five flags into a triangle filler, from the index
 * through lookup and replacement to a draw that goes through it. Expected names, indices and
 * functions are built from one macro list, so the three can be compared. The tests share the
 * table, so one that replaces an entry saves the old pointer first and puts it back before it
 * ends.
 */
#include "raster/SWTri.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

using namespace Fenwix;

namespace
{

struct Expected
{
	int mIndex;
	DrawTriFunc mFunc;
	const char* mName;
};

// C, the format code, goes into the index and P is not used; the # operators spell the name
// printed when a comparison fails.
#define EXPECTED_FILLER(F, C, P, T, A, M, G, B)                                                                        \
	{SWTri_TableIndex(T, A, M, G, C, B), &SWTRI_FILLER_NAME(F, T, A, M, G, B), #F "_" #T #A #M #G #B},

const Expected gExpected[] = {SWTRI_FOR_EACH_FILLER(EXPECTED_FILLER)};

int gRoutineCalls = 0;

void CountingRoutine(SWHelper::SWVertex*, void*, unsigned, const SWHelper::SWTextureInfo*, SWHelper::SWDiffuse&)
{
	++gRoutineCalls;
}

} // namespace

TEST(RoutineTableTest, EveryEntryHoldsTheFillerItsNameSays)
{
	ASSERT_EQ(sizeof(gExpected) / sizeof(gExpected[0]), 128u);
	// A set drops duplicates, so 128 distinct indices from 128 rows show that no two fillers share
	// a slot.
	std::set<int> aIndices;
	for (const Expected& e : gExpected)
	{
		aIndices.insert(e.mIndex);
		EXPECT_EQ(SWTri_GetDrawTriFunc(e.mIndex), e.mFunc) << e.mName;
	}
	EXPECT_EQ(aIndices.size(), 128u);
	EXPECT_EQ(SWTri_GetDrawTriFunc(0), &DrawTriangle_8888_TEX0_TALPHA0_MOD0_GLOB0_BLEND0);
	EXPECT_EQ(SWTri_GetDrawTriFunc(37), &DrawTriangle_0888_TEX0_TALPHA0_MOD1_GLOB0_BLEND1);
	EXPECT_EQ(SWTri_GetDrawTriFunc(64), &DrawTriangle_0565_TEX0_TALPHA0_MOD0_GLOB0_BLEND0);
	EXPECT_EQ(SWTri_GetDrawTriFunc(80), &DrawTriangle_0565_TEX1_TALPHA0_MOD0_GLOB0_BLEND0);
	EXPECT_EQ(SWTri_GetDrawTriFunc(95), &DrawTriangle_0565_TEX1_TALPHA1_MOD1_GLOB1_BLEND1);
	EXPECT_EQ(SWTri_GetDrawTriFunc(127), &DrawTriangle_0555_TEX1_TALPHA1_MOD1_GLOB1_BLEND1);
}

TEST(RoutineTableTest, IndexOfFormatCodeAndFlags)
{
	// The format picks a block of 32, with 0x8888 at 0, 0x888 at 32, 0x565 at 64 and 0x555 at 96,
	// and the flags add up to 31 within it. Texturing alone adds 16, so 0x888 gives 32 + 16 = 48.
	EXPECT_EQ(SWTri_TableIndex(true, true, true, true, 0x565, true), 95);
	EXPECT_EQ(SWTri_TableIndex(false, false, false, false, 0x555, false), 96);
	EXPECT_EQ(SWTri_TableIndex(true, false, false, false, 0x888, false), 48);
	for (int aCode : {0x8888, 0, 0x1234, -1})
		EXPECT_EQ(SWTri_TableIndex(true, true, true, true, aCode, true), 31);
}

TEST(RoutineTableTest, ReplacingOneEntryChangesOnlyThatIndex)
{
	DrawTriFunc aBefore[128];
	for (int i = 0; i < 128; ++i)
		aBefore[i] = SWTri_GetDrawTriFunc(i);
	SWTri_AddDrawTriFunc(true, false, true, false, 0x565, true, &CountingRoutine);
	for (int i = 0; i < 128; ++i)
		EXPECT_EQ(SWTri_GetDrawTriFunc(i), i == 85 ? &CountingRoutine : aBefore[i]) << i;

	// Only draws whose format and flags map to index 85 reach the replacement.
	SWHelper::SWVertex aVerts[3] = {};
	SWHelper::SWTextureInfo aTexture = {};
	SWHelper::SWDiffuse aGlobal = {255, 255, 255, 255};
	// One pixel is enough room: the replacement draws nothing, and for the two real fillers the
	// zeroed vertices all lie at y 0, which spans no row.
	uint16_t aPixel = 0;
	gRoutineCalls = 0;
	SWHelper::SWDrawTriangle(true, false, true, false, aVerts, &aPixel, 2, &aTexture, aGlobal, 0x565, true);
	EXPECT_EQ(gRoutineCalls, 1);
	SWHelper::SWDrawTriangle(true, false, true, false, aVerts, &aPixel, 2, &aTexture, aGlobal, 0x555, true);
	SWHelper::SWDrawTriangle(true, false, true, false, aVerts, &aPixel, 2, &aTexture, aGlobal, 0x565, false);
	EXPECT_EQ(gRoutineCalls, 1);

	SWTri_AddDrawTriFunc(true, false, true, false, 0x565, true, aBefore[85]);
	EXPECT_EQ(SWTri_GetDrawTriFunc(85), &DrawTriangle_0565_TEX1_TALPHA0_MOD1_GLOB0_BLEND1);
}

TEST(RoutineTableTest, EmptyEntryDrawsNothing)
{
	const DrawTriFunc aBefore = SWTri_GetDrawTriFunc(4);
	SWTri_AddDrawTriFunc(false, false, true, false, 0x8888, false, nullptr);
	// Positions and colours are 16.16: 0x40000 is 4.0 and 0xFF0000 is 255.0. The pitch of 16 bytes
	// gives rows of 4 pixels, so the triangle fits the 16-pixel buffer.
	SWHelper::SWVertex aVerts[3] = {{0, 0, 0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000, 0, 0},
									{0x40000, 0, 0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000, 0, 0},
									{0, 0x40000, 0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000, 0, 0}};
	SWHelper::SWTextureInfo aTexture = {};
	SWHelper::SWDiffuse aGlobal = {255, 255, 255, 255};
	uint32_t aPixels[16] = {};
	SWHelper::SWDrawTriangle(false, false, true, false, aVerts, aPixels, 16, &aTexture, aGlobal, 0x8888, false);
	EXPECT_EQ(aPixels[0], 0u);
	SWTri_AddDrawTriFunc(false, false, true, false, 0x8888, false, aBefore);
	SWHelper::SWDrawTriangle(false, false, true, false, aVerts, aPixels, 16, &aTexture, aGlobal, 0x8888, false);
	EXPECT_EQ(aPixels[0], 0xFFFFFFFFu);
}
