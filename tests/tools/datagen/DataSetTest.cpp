// The data set's shared files: what one screen's part of the generator adds, a later one finds and
// replaces, and the object manifest that tests click by.
#include "DataSet.h"

#include "support/TempFolder.h"
#include "Label.h"
#include "Output.h"
#include "SampleData.h"
#include "SceneWriter.h"
#include "TestScene.h"
#include "support/DataFolders.h"

#include "common/StringTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

using namespace Fenwix;
using namespace Fenwix::DataGen;

namespace
{

TEST(DataSetTest, StringsAreFoundAndReplacedInPlace)
{
	StringTableWriter aStrings;
	ASSERT_TRUE(aStrings.AddString("CANCEL", "Cancel"));
	ASSERT_TRUE(aStrings.AddString("Old key", "Rusty key"));
	ASSERT_NE(aStrings.FindString("Old key"), nullptr);
	EXPECT_EQ(*aStrings.FindString("Old key"), "Rusty key");
	EXPECT_EQ(aStrings.FindString("old key"), nullptr);

	ASSERT_TRUE(aStrings.ReplaceString("CANCEL", "Back"));
	EXPECT_EQ(*aStrings.FindString("CANCEL"), "Back");
	EXPECT_EQ(aStrings.ToXml(), "<?xml version=\"1.0\"?>\n<variables>\n  <string name=\"CANCEL\" val=\"Back\"/>\n"
	                            "  <string name=\"Old key\" val=\"Rusty key\"/>\n</variables>\n");

	EXPECT_FALSE(aStrings.ReplaceString("OK", "Fine"));
	EXPECT_EQ(LastError(), "no string to replace with id OK");
	EXPECT_FALSE(aStrings.AddString("CANCEL", "again"));
	EXPECT_EQ(LastError(), "string table id used twice: CANCEL");
	EXPECT_FALSE(aStrings.ReplaceString("CANCEL", "caf\xC3\xA9"));
	EXPECT_EQ(*aStrings.FindString("CANCEL"), "Back");
}

TEST(DataSetTest, ManifestEntriesAreFoundAndReplacedInTheirGroup)
{
	ManifestWriter aManifest;
	ASSERT_TRUE(aManifest.AddImage("Init", "IMAGE_A", "images/a"));
	ASSERT_TRUE(aManifest.AddSound("Game", "SOUND_A", "sounds/a.wav"));
	ASSERT_TRUE(aManifest.AddImage("Game", "IMAGE_B", "images/b", {{"cols", "2"}}));
	// A sound and an image may share an id; two images may not.
	ASSERT_TRUE(aManifest.AddSound("Game", "IMAGE_A", "sounds/x.wav"));
	EXPECT_FALSE(aManifest.AddImage("Game", "IMAGE_A", "images/c"));
	EXPECT_EQ(LastError(), "resource id used twice: IMAGE_A");

	const ManifestEntry* anEntry = aManifest.Find("Image", "IMAGE_B");
	ASSERT_NE(anEntry, nullptr);
	EXPECT_EQ(anEntry->mGroup, "Game");
	EXPECT_EQ(anEntry->mPath, "images/b");
	EXPECT_EQ(aManifest.Find("Font", "IMAGE_B"), nullptr);

	ASSERT_TRUE(aManifest.Replace("Image", "IMAGE_A", "images/a2", {{"rows", "3"}}));
	EXPECT_FALSE(aManifest.Replace("Image", "IMAGE_Z", "images/z"));
	EXPECT_FALSE(aManifest.Replace("Image", "IMAGE_A", ""));
	EXPECT_EQ(aManifest.ToXml(), "<?xml version=\"1.0\"?>\n<ResourceManifest>\n"
	                             "  <Resources id=\"Init\">\n    <Image id=\"IMAGE_A\" path=\"images/a2\" rows=\"3\"/>\n"
	                             "  </Resources>\n"
	                             "  <Resources id=\"Game\">\n    <Sound id=\"SOUND_A\" path=\"sounds/a.wav\"/>\n"
	                             "    <Image id=\"IMAGE_B\" path=\"images/b\" cols=\"2\"/>\n"
	                             "    <Sound id=\"IMAGE_A\" path=\"sounds/x.wav\"/>\n  </Resources>\n"
	                             "</ResourceManifest>\n");
}

// The sample set lists each object of "Test" at its centre with its sector's size; the key shows
// the string table's text for its display name.
TEST(DataSetTest, TheSampleSetsObjectManifestFindsTestObjectsByEitherName)
{
	ObjectManifest aManifest;
	ASSERT_TRUE(aManifest.Load(SampleDataFolder() + "/" + OBJECT_MANIFEST_PATH)) << LastError();
	const ObjectEntry_t* aKey = aManifest.Find("Test", "rusty KEY");
	ASSERT_NE(aKey, nullptr);
	EXPECT_EQ(aKey, aManifest.Find("Test", "Old_key_2"));
	EXPECT_EQ(aKey->mIndex, 0);
	EXPECT_EQ(aKey->mName, "Rusty key");
	EXPECT_EQ(aKey->mX, 100);
	EXPECT_EQ(aKey->mY, 100);
	EXPECT_EQ(aKey->mWidth, 32);
	EXPECT_EQ(aKey->mHeight, 32);
	const ObjectEntry_t* aPortal = aManifest.Find("Test", "Portal garden");
	ASSERT_NE(aPortal, nullptr);
	EXPECT_EQ(aPortal->mIndex, 2);
	EXPECT_EQ(aPortal->mX, 500);
	const ObjectEntry_t* aCover = aManifest.Find("Test", "Cover");
	ASSERT_NE(aCover, nullptr);
	EXPECT_EQ(aCover->mFlags, 2);
	EXPECT_EQ(aManifest.Find("Garden", "Cover"), nullptr);
	EXPECT_EQ(aManifest.Find("Test", "Old key"), nullptr);
}

TEST(DataSetTest, ObjectManifestCentresFollowScaleAndTheShownFrame)
{
	SceneSpec aScene = TestSceneSpec();
	aScene.mSectors.push_back({0, 0, 16, 8});
	aScene.mFrames.push_back(2);
	aScene.mObjects = {{300, 200, 2, 0, 1, 50}, {-10, 40, 0, 0, 0, 250}};
	std::vector<ObjectEntry_t> anEntries = SceneObjectEntries(aScene);
	ASSERT_EQ(anEntries.size(), 2u);
	EXPECT_EQ(anEntries[0].mWidth, 8);
	EXPECT_EQ(anEntries[0].mHeight, 4);
	EXPECT_EQ(anEntries[0].mName, "Portal garden");
	EXPECT_EQ(anEntries[1].mX, -10);
	EXPECT_EQ(anEntries[1].mWidth, 80);

	ObjectManifest aManifest;
	for (const ObjectEntry_t& anEntry : anEntries)
		aManifest.Add(anEntry);
	ObjectManifest aRead;
	ASSERT_TRUE(aRead.Parse(aManifest.ToText())) << LastError();
	ASSERT_EQ(aRead.Entries().size(), 2u);
	EXPECT_EQ(aRead.Entries()[1].mY, 40);
	EXPECT_EQ(aRead.Entries()[0].mType, "portal_Garden");

	for (const char* aBad : {"Test\t0\tKey\tKey\t1\t2\t3\t4\n", "Test\tzero\tKey\tKey\t1\t2\t3\t4\t0\n",
	                         "Test\t0\tKey\tKey\t1\t2\t3\t4\t0\textra\n"})
	{
		EXPECT_FALSE(aRead.Parse(std::string("# comment\n") + aBad)) << aBad;
		EXPECT_EQ(LastError().find("object manifest line 2"), 0u) << LastError();
		EXPECT_TRUE(aRead.Entries().empty());
	}
}

// A later part of the generator replaces a text an earlier scene brought: the object manifest
// shows what the game will show, the replaced text.
TEST(DataSetTest, FinishWritesDisplayNamesAsTheStringTableHasThemLast)
{
	TempFolder aFolder;
	DataSet aDataSet(aFolder.Path() + "/data");
	ASSERT_TRUE(aDataSet.Start()) << LastError();
	ASSERT_TRUE(AddTestScene(aDataSet)) << LastError();
	EXPECT_FALSE(AddTestScene(aDataSet));
	ASSERT_TRUE(aDataSet.Strings().ReplaceString("Old key", "Iron key"));
	ASSERT_TRUE(aDataSet.Finish()) << LastError();
	ObjectManifest aManifest;
	ASSERT_TRUE(aManifest.Load(aDataSet.Root() + "/" + OBJECT_MANIFEST_PATH));
	ASSERT_NE(aManifest.Find("Test", "Iron key"), nullptr);
	EXPECT_EQ(aManifest.Find("Test", "Rusty key"), nullptr);
	EXPECT_NE(ReadTextFile(aDataSet.Root() + "/" + gStringTableFile).find("val=\"Iron key\""), std::string::npos);
	EXPECT_TRUE(PathExists(aDataSet.Root() + "/" + MANIFEST_PATH));
	EXPECT_TRUE(PathExists(aDataSet.Root() + "/properties/extra.xml"));
}

// The generator's failures come back to the caller with the reason, and the manifest that marks a
// finished set is not left behind from an earlier run.
TEST(DataSetTest, AFailedRunReturnsItsReasonAndLeavesNoManifest)
{
	TempFolder aFolder;
	ASSERT_TRUE(WriteSampleData(aFolder.Path())) << LastError();
	ASSERT_TRUE(PathExists(aFolder.File(MANIFEST_PATH)));
	// A file where the scene's sound folder goes.
	std::filesystem::remove_all(aFolder.File("Data/Test/snd"));
	::WriteTextFile(aFolder.File("Data/Test/snd"), "");
	EXPECT_FALSE(WriteSampleData(aFolder.Path()));
	EXPECT_NE(LastError().find("Data/Test/snd"), std::string::npos) << LastError();
	EXPECT_FALSE(PathExists(aFolder.File(MANIFEST_PATH)));
}

// The pictures bear only what a player may read (the names the game lists, numbers, the words of
// its puzzles, its own name), never an internal name: none has an underscore or is a scene's id, as
// the thumbnails, the mini-games' boards and the sprites' type names were.
TEST(DataSetTest, NoPictureBearsAnInternalName)
{
	TempFolder aFolder;
	LabelRecorder aLabels;
	ASSERT_TRUE(WriteSampleData(aFolder.Path())) << LastError();
	std::set<std::string> aScenes;
	for (const std::filesystem::directory_entry& anEntry : std::filesystem::directory_iterator(aFolder.File("Data")))
		aScenes.insert(anEntry.path().filename().string());
	ASSERT_GT(aScenes.size(), 50u);
	ASSERT_GT(aLabels.Labels().size(), 500u);
	for (const std::string& aLabel : aLabels.Labels())
	{
		EXPECT_EQ(aLabel.find('_'), std::string::npos) << aLabel;
		EXPECT_EQ(aScenes.count(aLabel), 0u) << aLabel;
	}
}

} // namespace
