/*
 * Checks the reader of the sector, frame and type tables and the lookups built on them. SceneBytes
 * assembles the files in memory, and ReadTables turns them into a ScnTables. A type owns a run of
 * the frame list, and each frame names a sector, so a lookup goes from type to frame to sector
 * size. The damaged files each break one rule of that chain and must leave the tables empty, with
 * a message that names the fault.
 */
#include "scenes/ScnTables.h"

#include "SceneBytes.h"

#include <gtest/gtest.h>

using namespace Fenwix;
using SceneBytes::Scr;

namespace
{

ScnTables ReadTables(const std::string& theBytes, bool theExpected = true)
{
	ScnTables aTables;
	std::string anError;
	auto aFile = SceneBytes::Open(theBytes);
	// When the result is not the expected one, the reader's own message is printed with the
	// failure.
	EXPECT_EQ(theExpected, aTables.Read(aFile.get(), anError)) << anError;
	return aTables;
}

} // namespace

TEST(ScnTablesTest, ReadsSectorsFramesAndTypes)
{
	ScnTables aTables = ReadTables(SceneBytes::ThreeTypes() + "trailing bytes are not read");
	EXPECT_TRUE(aTables.HasTables());
	EXPECT_EQ(3, aTables.NumImages);
	EXPECT_EQ(5, aTables.ObjectsFramesCount);
	EXPECT_EQ(3, aTables.ObjectsTypesCount);
	EXPECT_STREQ("Key", aTables.GetTypeName(1));

	// A type stores just its first frame; the count is the distance to the next type's start. Here
	// the types start at 0, 2 and 3 in a list of 5, which gives 2, 1 and 2 frames.
	EXPECT_EQ(2, aTables.GetFramesMax(0));
	EXPECT_EQ(1, aTables.GetFramesMax(1));
	EXPECT_EQ(2, aTables.GetFramesMax(2));	// the last type runs to the end of the frame list
	EXPECT_EQ(0, aTables.GetFrame(0, 1));
	EXPECT_EQ(1, aTables.GetFrame(1, 0));
	// Frame 1 of type 2 is entry 3 + 1 = 4 of the whole list, and that entry shows sector 2.
	EXPECT_EQ(2, aTables.GetFrame(2, 1));

	EXPECT_EQ(30, aTables.GetTileWidth(1));
	EXPECT_EQ(5, aTables.GetTileHeight(1));
	EXPECT_EQ(16, aTables.GetTileWidth(2));
	// A height of zero is accepted; a negative size is refused, as the damaged cases show.
	EXPECT_EQ(0, aTables.GetTileHeight(2));
	EXPECT_EQ(-4, aTables.GetLeft(2));
	EXPECT_EQ(8, aTables.GetTop(2));
}

TEST(ScnTablesTest, FrameNumbersAreCheckedAgainstTheirType)
{
	ScnTables aTables = ReadTables(SceneBytes::ThreeTypes());
	EXPECT_TRUE(aTables.IsFrameOf(0, 1));
	EXPECT_TRUE(aTables.IsFrameOf(2, 1));
	// The list holds five frames, but type 0 owns just 0 and 1, so the check is against the type's
	// own run. An unknown type answers false as well.
	EXPECT_FALSE(aTables.IsFrameOf(0, 2));
	EXPECT_FALSE(aTables.IsFrameOf(1, -1));
	EXPECT_FALSE(aTables.IsFrameOf(3, 0));
	EXPECT_FALSE(aTables.IsFrameOf(-1, 0));
}

TEST(ScnTablesTest, TypeNamesAreFoundExactly)
{
	std::string aLongName(32, 'L');
	// The last type starts at frame 1 of a one-frame list. A start equal to the frame count is
	// valid and leaves the type without frames.
	ScnTables aTables = ReadTables(Scr({{0, 0, 1, 1}}, {0}, {{"Vase", 0}, {aLongName, 0}, {"Vase", 1}}));
	EXPECT_EQ(aLongName, aTables.GetTypeName(1));  // all 32 bytes, no NUL
	EXPECT_EQ(0, aTables.FindObjType("Vase"));	   // the first of two
	EXPECT_EQ(1, aTables.FindObjType(aLongName.c_str()));
	// 255 is the answer for a name that is not found; case and full length both count.
	EXPECT_EQ(255, aTables.FindObjType("vase"));
	EXPECT_EQ(255, aTables.FindObjType("Vas"));
	EXPECT_EQ(255, aTables.FindObjType(""));
}

TEST(ScnTablesTest, OnlyTheFirst255TypesCanBeFound)
{
	std::vector<SceneBytes::Type> aTypes;
	for (int aType = 0; aType < 257; aType++)
		aTypes.push_back({"T" + std::to_string(aType), 0});
	ScnTables aTables = ReadTables(Scr({{0, 0, 1, 1}}, {}, aTypes));
	EXPECT_EQ(254, aTables.FindObjType("T254"));
	// T255 does exist, but its index equals the not-found answer, so a caller cannot tell the two
	// apart.
	EXPECT_EQ(255, aTables.FindObjType("T255"));
	EXPECT_EQ(255, aTables.FindObjType("T256"));
}

TEST(ScnTablesTest, WithoutTablesSectorsHaveNoSize)
{
	ScnTables aTables;
	EXPECT_FALSE(aTables.HasTables());
	EXPECT_EQ(0, aTables.GetTileWidth(0));
	EXPECT_EQ(0, aTables.GetTileHeight(3));
	EXPECT_EQ(255, aTables.FindObjType("Vase"));
}

struct DamagedTables
{
	const char* mName;
	std::string mBytes;
	const char* mError;
};

// GoogleTest picks this up for the parameter, so a failure shows the case name instead of raw
// bytes.
void PrintTo(const DamagedTables& theCase, std::ostream* theStream)
{
	*theStream << theCase.mName;
}

class ScnTablesDamageTest : public ::testing::TestWithParam<DamagedTables>
{
};

TEST_P(ScnTablesDamageTest, IsReportedAndLeavesNoTables)
{
	// The tables start out filled, so anything left over from the earlier read would show in the
	// checks below.
	ScnTables aTables = ReadTables(SceneBytes::ThreeTypes());
	std::string anError;
	auto aFile = SceneBytes::Open(GetParam().mBytes);
	EXPECT_FALSE(aTables.Read(aFile.get(), anError));
	EXPECT_EQ(GetParam().mError, anError);
	EXPECT_FALSE(aTables.HasTables());
	EXPECT_EQ(0, aTables.NumImages);
	EXPECT_EQ(0, aTables.ObjectsFramesCount);
	EXPECT_EQ(0, aTables.ObjectsTypesCount);
	EXPECT_TRUE(aTables.ObjectsFrames.empty());
	EXPECT_TRUE(aTables.ObjectsFramesStart.empty());
	EXPECT_TRUE(aTables.ObjectsTypesNames.empty());
}

// Must stay above the array, whose entries cut pieces from it: objects in one source file are
// initialised in order of definition.
const std::string kWhole = SceneBytes::ThreeTypes();

// Counts are signed 16-bit numbers with the low byte first: F6 FF is -10. With all three tables
// empty they lie at offsets 0, 2 and 4, which is where the replace calls aim. A literal with a
// zero byte needs its explicit length, or it would end there. A type takes 34 bytes, 32 of them
// the name, so cutting 34 + 10 bytes ends the file inside the second name.
const DamagedTables kDamagedTables[] = {
	{"Empty", "", "The file ends in the sectors"},
	{"NegativeSectorCount", std::string("\xFF\xFF", 2), "Negative number of sectors: -1"},
	{"EndsInSectors", kWhole.substr(0, 2 + 8 * 2 + 3), "The file ends in the sectors"},
	{"SectorNarrowerThanNothing", Scr({{0, 0, 1, 1}, {5, 0, 4, 1}}, {}, {}), "Sector 1 has a negative size"},
	{"SectorLowerThanNothing", Scr({{0, 9, 1, 8}}, {}, {}), "Sector 0 has a negative size"},
	{"NoFrameCount", kWhole.substr(0, 2 + 3 * 8), "The file ends in the frames"},
	{"NegativeFrameCount", Scr({}, {}, {}).replace(2, 2, "\xF6\xFF"), "Negative number of frames: -10"},
	{"FrameOfAMissingSector", Scr({{0, 0, 1, 1}}, {0, 1}, {}), "Frame 1 shows sector 1 of 1"},
	{"FrameOfANegativeSector", Scr({{0, 0, 1, 1}}, {-1}, {}), "Frame 0 shows sector -1 of 1"},
	{"EndsInFrames", kWhole.substr(0, 2 + 3 * 8 + 2 + 5), "The file ends in the frames"},
	{"NegativeTypeCount", Scr({}, {}, {}).replace(4, 2, "\x00\x80", 2), "Negative number of types: -32768"},
	{"EndsInATypeName", kWhole.substr(0, kWhole.size() - 34 - 10), "The file ends in the types"},
	{"EndsInAFirstFrame", kWhole.substr(0, kWhole.size() - 1), "The file ends in the types"},
	{"TypeStartsPastTheFrames", Scr({{0, 0, 1, 1}}, {0}, {{"A", 0}, {"B", 2}}),
	 "Type 'B' starts at frame 2, outside frames 0 to 1"},
	{"TypesOutOfOrder", Scr({{0, 0, 1, 1}}, {0, 0}, {{"A", 1}, {"B", 0}}),
	 "Type 'B' starts at frame 0, outside frames 1 to 2"},
	{"NegativeFirstFrame", Scr({{0, 0, 1, 1}}, {0}, {{"A", -1}}), "Type 'A' starts at frame -1, outside frames 0 to 1"},
};

INSTANTIATE_TEST_SUITE_P(Files, ScnTablesDamageTest, ::testing::ValuesIn(kDamagedTables),
						 [](const ::testing::TestParamInfo<DamagedTables>& theInfo) { return theInfo.param.mName; });
