/*
 * Checks how ScnDatFile turns the bytes of a scene's object list into a header and objects, and
 * how it refuses damaged input. Each test builds bytes with Dat, opens them as a file and reads
 * them against tables that say which types and frames exist. A refused read must return false,
 * give an exact message and leave no objects.
 */
#include "scenes/ScnDatFile.h"

#include "SceneBytes.h"

#include <gtest/gtest.h>

using namespace Fenwix;
using SceneBytes::Dat;

namespace
{

class ScnDatFileTest : public ::testing::Test
{
protected:
	// EXPECT rather than ASSERT, because a fatal assertion returns from its function and so does
	// not compile in a constructor.
	ScnDatFileTest()
	{
		std::string anError;
		auto aFile = SceneBytes::Open(SceneBytes::ThreeTypes());
		EXPECT_TRUE(mTables.Read(aFile.get(), anError)) << anError;
	}

	bool Read(const std::string& theBytes, const ScnTables& theTables)
	{
		// Cleared so that a message from an earlier read cannot satisfy a later check.
		mError.clear();
		auto aFile = SceneBytes::Open(theBytes);
		return mDat.Read(aFile.get(), theTables, mError);
	}
	bool Read(const std::string& theBytes) { return Read(theBytes, mTables); }

	ScnTables mTables;
	// Kept across the reads of one test, so a second read meets the objects of the first.
	ScnDatFile mDat;
	std::string mError;
};

} // namespace

TEST_F(ScnDatFileTest, ReadsTheHeaderAndTheObjectsInOrder)
{
	// The extra "tail" shows that bytes after the last counted record do not fail the read.
	ASSERT_TRUE(Read(Dat({{10, 20, 0, 0, 1}, {-5, 7, 1, 0x2, 0, 50, 90}, {0, 0, 2, 0x1, 1}}) + "tail"))
		<< mError;
	EXPECT_EQ(7, mDat.hversion);
	EXPECT_EQ(0x1234, mDat.hcrc);
	EXPECT_EQ(3, mDat.hnumObjects);
	EXPECT_EQ(2, mDat.hcompression);
	EXPECT_EQ(0x80, mDat.hflags);
	uint32_t aSize;
	// Copied in host byte order; on a little-endian machine this gives 0x15678.
	memcpy(&aSize, "\x78\x56\x01\x00", 4);
	EXPECT_EQ(static_cast<int32_t>(aSize), mDat.hsize);

	ASSERT_EQ(3u, mDat.mObjects.size());
	EXPECT_EQ(10, mDat.mObjects[0]->x);
	EXPECT_EQ(1, mDat.mObjects[0]->frameID);  // still the frame within the type
	EXPECT_EQ(-5, mDat.mObjects[1]->x);
	EXPECT_EQ(1, mDat.mObjects[1]->type);
	EXPECT_EQ(1, mDat.mObjects[1]->cropTop);
	EXPECT_EQ(2, mDat.mObjects[2]->type);
}

TEST_F(ScnDatFileTest, ASceneMayHaveNoObjects)
{
	EXPECT_TRUE(Read(Dat({})));
	EXPECT_TRUE(mDat.mObjects.empty());
	// With no objects there is nothing to look up, so even empty tables will do.
	EXPECT_TRUE(Read(Dat({}), ScnTables()));
}

TEST_F(ScnDatFileTest, ReadingAgainReplacesTheObjects)
{
	ASSERT_TRUE(Read(Dat({{1, 1, 0}, {2, 2, 1}})));
	ASSERT_TRUE(Read(Dat({{3, 3, 2}})));
	ASSERT_EQ(1u, mDat.mObjects.size());
	EXPECT_EQ(3, mDat.mObjects[0]->x);
}

TEST_F(ScnDatFileTest, DamageIsReportedAndLeavesNoObjects)
{
	const SceneBytes::Record kGood = {1, 1, 0};
	// The cut record keeps the 12-byte header, one 13-byte record and 12 bytes of the next, one
	// short.
	const struct
	{
		const char* mName;
		std::string mBytes;
		const char* mError;
	} kCases[] = {
		{"empty", "", "The file ends in the header"},
		{"cut header", Dat({}).substr(0, 11), "The file ends in the header"},
		{"negative count", Dat({}, -3), "Negative number of objects: -3"},
		{"count past the records", Dat({kGood, kGood}, 3), "The file ends in the objects"},
		{"cut record", Dat({kGood, kGood}).substr(0, 12 + 13 + 12), "The file ends in the objects"},
		{"type past the types", Dat({kGood, {0, 0, 3}}),
		 "Object 1 shows frame 0 of type 3, which the scene's tables do not have"},
		{"frame past its type", Dat({{0, 0, 0, 0, 2}}),
		 "Object 0 shows frame 2 of type 0, which the scene's tables do not have"},
		{"negative frame", Dat({{0, 0, 2, 0, -1}}),
		 "Object 0 shows frame -1 of type 2, which the scene's tables do not have"},
	};
	for (const auto& aCase : kCases)
	{
		// A good read first, so that the failed one has an object to drop.
		ASSERT_TRUE(Read(Dat({kGood})));
		EXPECT_FALSE(Read(aCase.mBytes)) << aCase.mName;
		EXPECT_EQ(aCase.mError, mError) << aCase.mName;
		EXPECT_TRUE(mDat.mObjects.empty()) << aCase.mName;
	}
}

TEST_F(ScnDatFileTest, ObjectsNeedTheScenesTables)
{
	EXPECT_FALSE(Read(Dat({{1, 1, 0}}), ScnTables()));
	EXPECT_EQ("Object 0 shows frame 0 of type 0, which the scene's tables do not have", mError);
}
