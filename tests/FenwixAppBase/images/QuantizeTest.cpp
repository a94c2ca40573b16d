/*
 * Checks that Quantize8Bit turns 32-bit pixels into byte indices plus a table of at most 256
 * colours, numbered by first appearance, and refuses pictures with more.
 */
#include "images/Quantize.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

using namespace Fenwix;

TEST(QuantizeTest, IndicesFollowFirstOccurrence)
{
	std::vector<uint32_t> aPixels = {0xFF00FF00, 0x10000000, 0xFF00FF00, 0x80ABCDEF};
	// The caller provides both outputs: one index per pixel and room for 256 table entries.
	std::vector<uint8_t> anIndices(4);
	std::vector<uint32_t> aTable(256, 0);
	ASSERT_TRUE(Quantize8Bit(aPixels.data(), 2, 2, anIndices.data(), aTable.data()));
	EXPECT_EQ(anIndices, (std::vector<uint8_t>{0, 1, 0, 2}));
	EXPECT_EQ(aTable[0], 0xFF00FF00u);
	EXPECT_EQ(aTable[1], 0x10000000u);
	EXPECT_EQ(aTable[2], 0x80ABCDEFu);
}

TEST(QuantizeTest, AtMost256Colours)
{
	for (int aColours : {256, 257})
	{
		std::vector<uint32_t> aPixels;
		// The low 24 bits hold i * 7919, which differs for every i, so exactly aColours different
		// values result.
		for (int i = 0; i < aColours; i++)
			aPixels.push_back(0x01000000u * uint32_t(i % 256) + uint32_t(i * 7919));
		// A repeated colour makes 257 pixels of 256 colours, which must still pass: the limit
		// counts colours and not pixels.
		aPixels.push_back(aPixels[3]);
		std::vector<uint8_t> anIndices(aPixels.size());
		std::vector<uint32_t> aTable(256);
		bool isDone = Quantize8Bit(aPixels.data(), int(aPixels.size()), 1, anIndices.data(), aTable.data());
		EXPECT_EQ(isDone, aColours == 256);
	}
}

TEST(QuantizeTest, RandomPicturesRoundTripThroughThePalette)
{
	std::mt19937 aRandom(7);
	for (int aRound = 0; aRound < 20; aRound++)
	{
		// Between 1 and 256 colours, so the limit is never exceeded and success can be asserted.
		std::vector<uint32_t> aColours(1 + aRandom() % 256);
		for (uint32_t& aColour : aColours)
			aColour = aRandom();
		std::vector<uint32_t> aPixels(1000);
		for (uint32_t& aPixel : aPixels)
			aPixel = aColours[aRandom() % aColours.size()];
		std::vector<uint8_t> anIndices(aPixels.size());
		std::vector<uint32_t> aTable(256);
		ASSERT_TRUE(Quantize8Bit(aPixels.data(), 40, 25, anIndices.data(), aTable.data()));

		std::map<uint32_t, int> aFirstSeen;
		// emplace ignores a colour already present, and the map's size is taken before insertion,
		// so each new colour gets the next index from 0.
		for (uint32_t aPixel : aPixels)
			aFirstSeen.emplace(aPixel, int(aFirstSeen.size()));
		for (size_t i = 0; i < aPixels.size(); i++)
		{
			EXPECT_EQ(aTable[anIndices[i]], aPixels[i]);
			EXPECT_EQ(anIndices[i], aFirstSeen[aPixels[i]]);
		}
	}
}
