// The scene writer against the game's own scene readers and picture loader.
#include "SceneWriter.h"

#include "support/TempFolder.h"
#include "Output.h"
#include "SceneFiles.h"
#include "TestScene.h"
#include "support/DataFolders.h"

#include "images/ImageLib.h"
#include "scenes/ScnDatFile.h"
#include "scenes/ScnFormat.h"
#include "scenes/ScnTables.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdio>
#include <memory>
#include <string>

using namespace Fenwix;
using namespace Fenwix::DataGen;

namespace
{

// Scenes go through the writer or its encoders and come back through ScnTables, ScnDatFile and
// ImageLib, so the tests compare with what the game's readers see. The readers take a FILE*, hence
// byte strings are first put into a temporary file that FilePtr closes. The tables of a scene have
// to be read before its objects, since the object reader takes them as an argument. Damaged bytes
// and broken specs follow the same path and are judged by the return value and the error text.
// TestSceneSpec is the common starting point, and most tests that write files do so in a
// TempFolder.
struct FileCloser
{
	void operator()(FILE* theFile) const { fclose(theFile); }
};
typedef std::unique_ptr<FILE, FileCloser> FilePtr;

// Returns null if no temporary file could be made. tmpfile opens in binary update mode, so NUL and
// newline bytes in the string arrive unchanged.
FilePtr OpenBytes(const std::string& theBytes)
{
	FilePtr aFile(tmpfile());
	if (aFile)
	{
		fwrite(theBytes.data(), 1, theBytes.size(), aFile.get());
		// Writing leaves the position at the end, where a reader would find an empty file.
		rewind(aFile.get());
	}
	return aFile;
}

// A missing temporary file also gives false, but then theError keeps whatever it held before.
bool ReadTables(const std::string& theBytes, ScnTables& theTables, std::string& theError)
{
	FilePtr aFile = OpenBytes(theBytes);
	return aFile != nullptr && theTables.Read(aFile.get(), theError);
}

// theTables must come from a successful read of the same scene: the reader refuses an object whose
// type or frame they do not have.
bool ReadObjects(const std::string& theBytes, const ScnTables& theTables, ScnDatFile& theDat, std::string& theError)
{
	FilePtr aFile = OpenBytes(theBytes);
	return aFile != nullptr && theDat.Read(aFile.get(), theTables, theError);
}

// What the readers make of the files of scene theName under theRoot must be exactly theScene.
void ExpectReadBackAs(const std::string& theRoot, const SceneSpec& theScene)
{
	// The helper runs more than once in a test, so failures carry the folder they came from.
	SCOPED_TRACE(theRoot);
	ScnTables aTables;
	std::string anError;
	// An ASSERT here leaves this helper alone; the calling test goes on to its next statement.
	ASSERT_TRUE(ReadTables(ReadTextFile(theRoot + "/" + ScnFormat::ScrPath(theScene.mName)), aTables, anError)) << anError;
	// The count is settled first because the loop indexes the tables with the spec's sector
	// numbers.
	ASSERT_EQ(aTables.NumImages, static_cast<short>(theScene.mSectors.size()));
	for (size_t i = 0; i < theScene.mSectors.size(); ++i)
	{
		const SceneSector_t& s = theScene.mSectors[i];
		EXPECT_EQ(aTables.GetLeft(static_cast<int>(i)), s.mLeft);
		EXPECT_EQ(aTables.GetTop(static_cast<int>(i)), s.mTop);
		EXPECT_EQ(aTables.GetTileWidth(static_cast<int>(i)), s.mRight - s.mLeft);
		EXPECT_EQ(aTables.GetTileHeight(static_cast<int>(i)), s.mBottom - s.mTop);
	}
	// The reader keeps frames as short, so the spec's frames are turned into shorts before the two
	// lists are compared whole.
	EXPECT_EQ(std::vector<short>(theScene.mFrames.begin(), theScene.mFrames.end()), aTables.ObjectsFrames);
	ASSERT_EQ(aTables.ObjectsTypesCount, static_cast<short>(theScene.mTypes.size()));
	for (size_t t = 0; t < theScene.mTypes.size(); ++t)
	{
		EXPECT_EQ(aTables.GetTypeName(static_cast<int>(t)), theScene.mTypes[t].mName);
		EXPECT_EQ(aTables.ObjectsFramesStart[t], theScene.mTypes[t].mFirstFrame);
	}

	ScnDatFile aDat;
	ASSERT_TRUE(ReadObjects(ReadTextFile(theRoot + "/" + ScnFormat::DatPath(theScene.mName, 0)), aTables, aDat, anError))
		<< anError;
	EXPECT_EQ(aDat.hversion, theScene.mHeader.mVersion);
	EXPECT_EQ(aDat.hcrc, theScene.mHeader.mCrc);
	EXPECT_EQ(aDat.hsize, theScene.mHeader.mSize);
	EXPECT_EQ(aDat.hcompression, theScene.mHeader.mCompression);
	EXPECT_EQ(aDat.hflags, theScene.mHeader.mFlags);
	// A short list must stop the helper here, as the loop reads mObjects at every index of the
	// spec.
	ASSERT_EQ(aDat.mObjects.size(), theScene.mObjects.size());
	for (size_t i = 0; i < theScene.mObjects.size(); ++i)
	{
		const SceneObject_t& o = theScene.mObjects[i];
		const ScnObject& aRead = *aDat.mObjects[i];
		SCOPED_TRACE("object " + std::to_string(i));
		EXPECT_EQ(aRead.x, o.mX);
		EXPECT_EQ(aRead.y, o.mY);
		EXPECT_EQ(aRead.frameID, o.mFrame);
		EXPECT_EQ(aRead.scale, o.mScale);
		EXPECT_EQ(aRead.rotation, o.mRotation);
		EXPECT_EQ(aRead.type, o.mType);
		EXPECT_EQ(aRead.flags, static_cast<uint32_t>(o.mFlags));
	}
}

TEST(SceneWriterTest, TheTestSceneReadsBackExactlyAsWrittenHereAndInTheSampleSet)
{
	TempFolder aFolder;
	ASSERT_TRUE(WriteScene(aFolder.Path(), TestSceneSpec())) << LastError();
	ExpectReadBackAs(aFolder.Path(), TestSceneSpec());
	// The sample set is held to the same spec as the fresh files, so a change to TestSceneSpec
	// needs a matching change in the sample set.
	ExpectReadBackAs(SampleDataFolder(), TestSceneSpec());
	// Reading back equal would still allow bytes the readers ignore to differ; these comparisons
	// do not.
	EXPECT_EQ(ReadTextFile(aFolder.File("Data/Test/Test.scr")), ReadTextFile(SampleDataFolder() + "/Data/Test/Test.scr"));
	EXPECT_EQ(ReadTextFile(aFolder.File("Data/Test/Test.dat")), ReadTextFile(SampleDataFolder() + "/Data/Test/Test.dat"));
}

TEST(SceneWriterTest, TheTestScenesFieldsAreTheOnesItsDescriptionGives)
{
	const SceneSpec aScene = TestSceneSpec();
	ScnTables aTables;
	std::string anError;
	ASSERT_TRUE(ReadTables(ScrBytes(aScene), aTables, anError)) << anError;
	// GetFrame takes a type and a frame within it and gives a sector: types 1 and 2 both show
	// sector 1, so several types may share one picture.
	EXPECT_EQ(aTables.GetFrame(0, 0), 0);
	EXPECT_EQ(aTables.GetFrame(1, 0), 1);
	EXPECT_EQ(aTables.GetFrame(2, 0), 1);
	EXPECT_EQ(aTables.FindObjType("portal_Garden"), 2);
	ScnDatFile aDat;
	ASSERT_TRUE(ReadObjects(DatBytes(aScene.mHeader, aScene.mObjects), aTables, aDat, anError)) << anError;
	ASSERT_EQ(aDat.mObjects.size(), 3u);
	EXPECT_EQ(aDat.mObjects[1]->flags, 0x2u);
	EXPECT_EQ(aDat.mObjects[1]->cropLeft, 1);
	EXPECT_EQ(aDat.mObjects[2]->x, 500);
}

// The atlas's alpha as the game's loader sees it: 255 at x 0 to 47 and 128 at x 48 to 63, in every
// pixel, since each 8-pixel block holds one value.
TEST(SceneWriterTest, AtlasAlphaIsExactInEveryPixelThroughTheGamesLoader)
{
	std::unique_ptr<ImageLib::Image> anAtlas(ImageLib::GetImage(SampleDataFolder() + "/Data/Test/Test"));
	ASSERT_NE(anAtlas, nullptr);
	// The loops below use 64 and 32 as fixed bounds and 64 as the row length, so another size must
	// end the test first.
	ASSERT_EQ(anAtlas->mWidth, 64);
	ASSERT_EQ(anAtlas->mHeight, 32);
	int aWrong = 0;
	for (int y = 0; y < 32; ++y)
		for (int x = 0; x < 64; ++x)
		{
			// A pixel keeps its alpha in the top byte, above the three colour bytes.
			uint32_t anAlpha = anAtlas->mBits[y * 64 + x] >> 24;
			// aWrong grows only when the alpha differs, and the first five wrong pixels are
			// reported. A fully wrong atlas would otherwise print 2048 failures.
			if (anAlpha != (x < 48 ? 255u : 128u) && aWrong++ < 5)
				ADD_FAILURE() << "alpha " << anAlpha << " at " << x << "," << y;
		}
}

TEST(SceneWriterTest, SceneFilesAreWhereTheSceneLooksForThem)
{
	TempFolder aFolder;
	// The new name moves the scene's files to Data/Garden and changes their base names as well.
	SceneSpec aScene = TestSceneSpec();
	aScene.mName = "Garden";
	aScene.mLightingLayer = true;
	aScene.mSounds = 2;
	// The first variant has one object of type 0 at 10,20 and the second has none; an empty
	// variant still gets its file, Garden_2.dat.
	aScene.mVariants = {{{10, 20, 0}}, {}};
	// These are paths from the data root without an extension, inside or outside the scene's
	// folder; the writer adds .wav.
	aScene.mExtraSounds = {"sounds/garden_rain", "Data/Garden/snd/wind"};
	ASSERT_TRUE(WriteScene(aFolder.Path(), aScene)) << LastError();
	for (const char* aFile : {"Data/Garden/Garden.scr", "Data/Garden/Garden.dat", "Data/Garden/Garden_1.dat",
	                          "Data/Garden/Garden_2.dat", "Data/Garden/Garden.jpg", "Data/Garden/_Garden.jpg",
	                          "Data/Garden/Garden_bg.jpg", "Data/Garden/Garden_bg_1.jpg", "Data/Garden/thumb.jpg",
	                          "Data/Garden/rain.jpg", "Data/Garden/_rain.jpg",
	                          "Data/Garden/snd/1.wav", "Data/Garden/snd/2.wav", "sounds/garden_rain.wav",
	                          "Data/Garden/snd/wind.wav"})
		EXPECT_TRUE(PathExists(aFolder.File(aFile))) << aFile;
	// Two sounds end at 2.wav, and the background has no companion with a leading underscore,
	// unlike the atlas and the rain picture.
	EXPECT_FALSE(PathExists(aFolder.File("Data/Garden/snd/3.wav")));
	EXPECT_FALSE(PathExists(aFolder.File("Data/Garden/_Garden_bg.jpg")));

	// The scene's element is named after it in lower case; each child gives a sound in "val".
	TiXmlDocument aDocument(aFolder.File("properties/extra.xml").c_str());
	ASSERT_TRUE(aDocument.LoadFile());
	TiXmlElement* anElement = aDocument.FirstChildElement("garden");
	ASSERT_NE(anElement, nullptr);
	std::vector<std::string> aSounds;
	for (TiXmlElement* aChild = anElement->FirstChildElement(); aChild != nullptr; aChild = aChild->NextSiblingElement())
		aSounds.push_back(aChild->Attribute("val"));
	// Comparing vectors also checks the order of the children and that none is missing or extra.
	EXPECT_EQ(aSounds, aScene.mExtraSounds);

	// Variants have no tables of their own; they are read with those of Garden.scr.
	ScnTables aTables;
	std::string anError;
	ASSERT_TRUE(ReadTables(ReadTextFile(aFolder.File("Data/Garden/Garden.scr")), aTables, anError)) << anError;
	ScnDatFile aVariant;
	ASSERT_TRUE(ReadObjects(ReadTextFile(aFolder.File("Data/Garden/Garden_1.dat")), aTables, aVariant, anError));
	ASSERT_EQ(aVariant.mObjects.size(), 1u);
	EXPECT_EQ(aVariant.mObjects[0]->y, 20);
}

// Without alpha rectangles each sector's shape is its alpha; whatever the shape, the middle of
// the sector is opaque, so that a click at an object's centre finds it.
TEST(SceneWriterTest, EverySectorsShapeHoldsItsMiddle)
{
	SceneSpec aScene;
	aScene.mName = "Shapes";
	aScene.mAtlasWidth = 256;
	aScene.mAtlasHeight = 64;
	// Each side is a multiple of 8, so sectors laid side by side start on the block grid without
	// gaps.
	const int SIZES[][2] = {{64, 64}, {40, 24}, {16, 16}, {8, 8}, {56, 40}, {24, 56}, {48, 48}};
	int x = 0;
	for (size_t i = 0; i < sizeof(SIZES) / sizeof(SIZES[0]); ++i)
	{
		// x is the sum of the widths so far: the second sector, 40 by 24, becomes 64,0 to 104,24.
		aScene.mSectors.push_back({x, 0, x + SIZES[i][0], SIZES[i][1]});
		aScene.mFrames.push_back(static_cast<int>(i));
		aScene.mTypes.push_back({"Shape_" + std::to_string(i), static_cast<int>(i)});
		x += SIZES[i][0];
	}
	// The widths add up to 256. Taking the sum keeps the last sector inside the atlas when a size
	// is added or changed.
	aScene.mAtlasWidth = x;
	TempFolder aFolder;
	ASSERT_TRUE(WriteScene(aFolder.Path(), aScene)) << LastError();
	std::unique_ptr<ImageLib::Image> anAtlas(ImageLib::GetImage(aFolder.File("Data/Shapes/Shapes")));
	ASSERT_NE(anAtlas, nullptr);
	for (const SceneSector_t& s : aScene.mSectors)
	{
		// For the smallest sector, 120,0 to 128,8, this is the pixel 124,4, inside its single
		// block.
		int aMiddleX = (s.mLeft + s.mRight) / 2, aMiddleY = (s.mTop + s.mBottom) / 2;
		EXPECT_EQ(anAtlas->mBits[aMiddleY * anAtlas->mWidth + aMiddleX] >> 24, 255u) << "sector at " << s.mLeft;
	}
	// Shapes differ: the diamond and the cross leave corners of their sectors transparent.
	EXPECT_EQ(anAtlas->mBits[0 * anAtlas->mWidth + 64] >> 24, 0u);
	// The first sector's corner is opaque, so the transparent one above comes from that sector's
	// shape and not from an atlas that is clear along its edge.
	EXPECT_EQ(anAtlas->mBits[0 * anAtlas->mWidth + 0] >> 24, 255u);
}

// Every prefix of the Test scene's files is refused with the part the file ends in, and every
// count made negative is refused by name.
TEST(SceneWriterTest, CutFilesAndBadCountsAreRefusedByTheReaders)
{
	const SceneSpec aScene = TestSceneSpec();
	const std::string aScr = ScrBytes(aScene);
	// A two-byte count comes before each part, and a sector takes 8 bytes. With 2 sectors and 3
	// frames of 2 bytes, the frames start at 2 + 16 = 18 and the types at 18 + 2 + 6 = 26.
	const size_t aFramesAt = 2 + aScene.mSectors.size() * 8;
	const size_t aTypesAt = aFramesAt + 2 + aScene.mFrames.size() * 2;
	// Length 0, an empty file, is included and the whole file is not. A cut exactly at 18 has its
	// sectors complete and is blamed on the frames, whose count is missing.
	for (size_t aLength = 0; aLength < aScr.size(); ++aLength)
	{
		ScnTables aTables;
		std::string anError;
		EXPECT_FALSE(ReadTables(aScr.substr(0, aLength), aTables, anError)) << aLength;
		const char* aPart = aLength < aFramesAt ? "sectors" : aLength < aTypesAt ? "frames" : "types";
		EXPECT_EQ(anError, std::string("The file ends in the ") + aPart) << aLength;
		// A failed read must not leave half-filled tables that look usable.
		EXPECT_FALSE(aTables.HasTables());
	}
	ScnTables aTables;
	std::string anError;
	// The uncut file has to be accepted, both to show that the cuts caused the refusals and
	// because the object reads below need these tables.
	ASSERT_TRUE(ReadTables(aScr, aTables, anError)) << anError;
	const std::string aDat = DatBytes(aScene.mHeader, aScene.mObjects);
	for (size_t aLength = 0; aLength < aDat.size(); ++aLength)
	{
		ScnDatFile aRead;
		EXPECT_FALSE(ReadObjects(aDat.substr(0, aLength), aTables, aRead, anError)) << aLength;
		// The header is 12 bytes with the object count at byte 8, so a cut at 11 falls in the
		// header and one at 12 in the objects.
		EXPECT_EQ(anError, aLength < 12 ? "The file ends in the header" : "The file ends in the objects") << aLength;
		EXPECT_TRUE(aRead.mObjects.empty());
	}

	const struct
	{
		size_t mAt;
		const char* mError;
	} COUNTS[] = {{0, "Negative number of sectors: -2"},
	              {aFramesAt, "Negative number of frames: -3"},
	              {aTypesAt, "Negative number of types: -3"}};
	for (const auto& aCount : COUNTS)
	{
		std::string aBad = aScr;
		// The counts here are below 256, so the low byte is the whole count. A count of 2 becomes
		// -2, written low byte first as FE FF.
		int aNegative = -static_cast<int>(static_cast<unsigned char>(aBad[aCount.mAt]));
		aBad[aCount.mAt] = static_cast<char>(aNegative & 0xFF);
		aBad[aCount.mAt + 1] = static_cast<char>((aNegative >> 8) & 0xFF);
		ScnTables aBadTables;
		EXPECT_FALSE(ReadTables(aBad, aBadTables, anError));
		EXPECT_EQ(anError, aCount.mError);
	}
	std::string aBadDat = aDat;
	// FD FF, low byte first, is -3 as a signed 16-bit number.
	aBadDat[8] = static_cast<char>(0xFD);
	aBadDat[9] = static_cast<char>(0xFF);
	ScnDatFile aRead;
	EXPECT_FALSE(ReadObjects(aBadDat, aTables, aRead, anError));
	EXPECT_EQ(anError, "Negative number of objects: -3");
	aBadDat = aDat;
	// The high byte stays zero, so the count says 4 where three objects follow, and the reader
	// runs out of bytes at the fourth.
	aBadDat[8] = 4;
	EXPECT_FALSE(ReadObjects(aBadDat, aTables, aRead, anError));
	EXPECT_EQ(anError, "The file ends in the objects");
}

// The encoders write what they are given, so a test can make the scenes the readers refuse.
TEST(SceneWriterTest, EncodedNonsenseIsRefusedByTheReadersAsTheWriterWouldRefuseIt)
{
	SceneSpec aScene = TestSceneSpec();
	// The new object has index 3 and type 3, while the scene's types are numbered 0 to 2.
	aScene.mObjects.push_back({0, 0, 3});
	ScnTables aTables;
	std::string anError;
	ASSERT_TRUE(ReadTables(ScrBytes(aScene), aTables, anError));
	ScnDatFile aDat;
	EXPECT_FALSE(ReadObjects(DatBytes(aScene.mHeader, aScene.mObjects), aTables, aDat, anError));
	EXPECT_EQ(anError, "Object 3 shows frame 0 of type 3, which the scene's tables do not have");
	EXPECT_FALSE(CheckScene(aScene));
	EXPECT_EQ(LastError(), "scene Test: object 3 of the object list names no frame of a type");
}

TEST(SceneWriterTest, ScenesTheGameCouldNotReadAreRefusedWithTheirReason)
{
	// Each case makes one change to a fresh Test scene, so its error can come from that change
	// alone. The last one sets alpha 0 at x 44 to 47 while 40 to 43 keep 255, which puts two
	// values into the block at 40.
	const struct
	{
		const char* mName;
		void (*mBreak)(SceneSpec&);
		const char* mError;
	} CASES[] = {
		{"name with a blank", [](SceneSpec& s) { s.mName = "Old Mill"; }, "scene name 'Old Mill' is not letters"},
		{"frame of no sector", [](SceneSpec& s) { s.mFrames.push_back(2); }, "frame 3 names no sector"},
		{"sector outside the atlas", [](SceneSpec& s) { s.mSectors[1].mRight = 72; },
		 "sector 1 is not a rectangle inside the atlas"},
		{"type name of 33 bytes", [](SceneSpec& s) { s.mTypes[0].mName = std::string(33, 'k'); },
		 "type name longer than 32 bytes"},
		{"types out of order", [](SceneSpec& s) { s.mTypes[2].mFirstFrame = 0; }, "type portal_Garden starts outside"},
		{"frame past its type", [](SceneSpec& s) { s.mObjects[0].mFrame = 1; }, "object 0 of the object list names no frame"},
		{"flags past a byte", [](SceneSpec& s) { s.mObjects[1].mFlags = 0x100; }, "object 1 of the object list has a field"},
		{"variant object of no type", [](SceneSpec& s) { s.mVariants = {{{0, 0, 9}}}; }, "object 0 of variant 1 names no frame"},
		{"alpha changing inside a block", [](SceneSpec& s) { s.mAlpha.push_back({44, 0, 4, 32, 0}); },
		 "the atlas's alpha changes inside the 8-pixel block at 40,0"},
	};
	for (const auto& aCase : CASES)
	{
		SceneSpec aScene = TestSceneSpec();
		aCase.mBreak(aScene);
		TempFolder aFolder;
		EXPECT_FALSE(WriteScene(aFolder.Path(), aScene)) << aCase.mName;
		// A part of the text is enough, since the cases leave out the scene's name and some of the
		// wording.
		EXPECT_NE(LastError().find(aCase.mError), std::string::npos) << aCase.mName << ": " << LastError();
	}
	// The same bytes as in the full 32-byte name, without a NUL, are fine.
	SceneSpec aLongName = TestSceneSpec();
	aLongName.mTypes[0].mName = std::string(32, 'k');
	EXPECT_TRUE(CheckScene(aLongName)) << LastError();
}

// A scene of two drawn sectors: a 71-pixel opaque square at the atlas's corner and a 16-pixel one
// at x 80 whose alpha rises across it.
SceneSpec PictureScene(bool theSoftRamp)
{
	SceneSpec aScene;
	aScene.mName = "Pictures";
	aScene.mAtlasWidth = 96;
	aScene.mAtlasHeight = 72;
	// The square ends at 71, inside the block that ends at 72, which leaves one empty block before
	// the ramp at 80. The ramp itself fills whole blocks.
	aScene.mSectors = {{0, 0, 71, 71}, {80, 0, 96, 16}};
	aScene.mFrames = {0, 1};
	aScene.mTypes = {{"Square", 0}, {"Ramp", 1}};
	Raster aRamp(16, 16, Rgb{255, 255, 255}, 0);
	// One column at a time, from 0 at x 0 in steps of 17 to 255 at x 15.
	for (int x = 0; x < 16; ++x)
		aRamp.FillAlpha(x, 0, 1, 16, static_cast<uint8_t>(x * 17));
	// The third value asks for exact alpha. A soft ramp switches that off; without it the scene is
	// meant to be refused, because the ramp changes within a block.
	aScene.mPictures = {{0, Raster(71, 71, Rgb{90, 60, 30}, 255)}, {1, aRamp, !theSoftRamp}};
	return aScene;
}

// A drawn sector whose size is no multiple of 8 keeps its alpha exact to its edge (the writer
// carries it to the end of the last block); soft alpha is written where the scene allows it.
TEST(SceneWriterTest, DrawnSectorsKeepExactAlphaToTheirEdgeAndSoftAlphaWhereAllowed)
{
	TempFolder aFolder;
	ASSERT_TRUE(WriteScene(aFolder.Path(), PictureScene(true))) << LastError();
	std::unique_ptr<ImageLib::Image> anAtlas(ImageLib::GetImage(aFolder.File("Data/Pictures/Pictures")));
	ASSERT_NE(anAtlas, nullptr);
	auto anAlpha = [&anAtlas](int x, int y) { return anAtlas->mBits[y * anAtlas->mWidth + x] >> 24; };
	// Row and column 70 are the last of the square. Their block reaches to 71, and a transparent
	// line there would give it two alpha values and disturb this edge.
	for (int i = 0; i < 71; ++i)
	{
		EXPECT_EQ(anAlpha(i, 70), 255u) << i;
		EXPECT_EQ(anAlpha(70, i), 255u) << i;
	}
	// x 75 is in the block from 72 to 79, between the sectors, so the carried alpha must have
	// stopped at 72.
	EXPECT_EQ(anAlpha(75, 40), 0u);
	// x 88 is column 8 of the ramp, given alpha 136. Soft alpha comes back only roughly, hence the
	// tolerance of 4.
	EXPECT_NEAR(static_cast<int>(anAlpha(88, 8)), 8 * 17, 4);
	// The two pixels are compared with each other and not with the given brown, since a JPEG need
	// not return a colour exactly.
	EXPECT_EQ(anAtlas->mBits[30 * anAtlas->mWidth + 30] & 0xFFFFFFu,
	          anAtlas->mBits[31 * anAtlas->mWidth + 31] & 0xFFFFFFu);

	// With exact alpha demanded, the ramp's first block, holding 0 to 119, is the one reported.
	EXPECT_FALSE(WriteScene(aFolder.Path(), PictureScene(false)));
	EXPECT_EQ(LastError(), "scene Pictures: the atlas's alpha changes inside the 8-pixel block at 80,0");
	const struct
	{
		const char* mCase;
		void (*mBreak)(SceneSpec&);
		const char* mError;
	} CASES[] = {
		{"picture of another size", [](SceneSpec& s) { s.mPictures[0].mPicture = Raster(70, 71, Rgb{}, 255); },
		 "picture 0 is not the size of sector 0"},
		{"picture of no sector", [](SceneSpec& s) { s.mPictures[1].mSector = 2; }, "picture 1 names no sector"},
		{"soft picture off the grid", [](SceneSpec& s) { s.mSectors[1] = {78, 0, 94, 16}; },
		 "picture 1 has soft alpha in a sector off the block grid"},
	};
	for (const auto& aCase : CASES)
	{
		// The soft scene is valid as it stands, so the case's change is what gets refused. Moving
		// the ramp to 78 keeps its size and stays inside the atlas, leaving the grid as the only
		// rule broken.
		SceneSpec aScene = PictureScene(true);
		aCase.mBreak(aScene);
		EXPECT_FALSE(WriteScene(aFolder.Path(), aScene)) << aCase.mCase;
		EXPECT_NE(LastError().find(aCase.mError), std::string::npos) << aCase.mCase << ": " << LastError();
	}
	SceneSpec aTwice = PictureScene(true);
	// The copy becomes picture 2 and names sector 0, which picture 0 already draws.
	aTwice.mPictures.push_back(aTwice.mPictures[0]);
	EXPECT_FALSE(CheckScene(aTwice));
	EXPECT_EQ(LastError(), "scene Pictures: picture 2 draws sector 0 again");
}

TEST(SceneWriterTest, AScenesOwnBackgroundOrNone)
{
	TempFolder aFolder;
	SceneSpec aScene = TestSceneSpec();
	aScene.mWidth = 64;
	aScene.mHeight = 48;
	// The function draws on the background raster it is handed, here a red square from 16 to 31 in
	// both directions.
	aScene.mDrawBackground = [](Raster& theBackground) { theBackground.FillColor(16, 16, 16, 16, Rgb{250, 20, 20}); };
	ASSERT_TRUE(WriteScene(aFolder.Path(), aScene)) << LastError();
	std::unique_ptr<ImageLib::Image> aBackground(ImageLib::GetImage(aFolder.File("Data/Test/Test_bg")));
	ASSERT_NE(aBackground, nullptr);
	EXPECT_EQ(aBackground->mWidth, 64);
	// The square's middle, 8 pixels from its edges, where JPEG blur from the surroundings matters
	// least.
	uint32_t aPixel = aBackground->mBits[24 * 64 + 24];
	// Red is in bits 16 to 23 and blue in the lowest byte. The wide limits allow for JPEG loss
	// around 250 and 20, yet swapped channels would fail both.
	EXPECT_GT((aPixel >> 16) & 0xFF, 200u);
	EXPECT_LT(aPixel & 0xFF, 60u);

	// A second folder is needed because the first already holds a Test_bg.jpg. mDrawBackground is
	// still set, so this also shows that mBackground false wins over it.
	TempFolder aBare;
	aScene.mBackground = false;
	ASSERT_TRUE(WriteScene(aBare.Path(), aScene)) << LastError();
	EXPECT_FALSE(PathExists(aBare.File("Data/Test/Test_bg.jpg")));
	EXPECT_TRUE(PathExists(aBare.File("Data/Test/Test.jpg")));
}

TEST(SceneWriterTest, AnUnwritableFolderIsAnErrorNotAnExit)
{
	TempFolder aFolder;
	::WriteTextFile(aFolder.File("Data"), "a file where the folder would go");
	// Data exists as a plain file, so Data/Test cannot be made below it. WriteScene has to come
	// back with false and name the path in LastError for the test to go on.
	EXPECT_FALSE(WriteScene(aFolder.Path(), TestSceneSpec()));
	EXPECT_NE(LastError().find("Data"), std::string::npos) << LastError();
}

} // namespace
