/*
 * Checks how parsed manifests answer to lookups, counts, replacement, deletion and dumping, by id
 * and by group. Each test parses its own small manifest of group names and their entries, loads
 * groups only where it needs them, and then asks mManager, or mApp for the state of the pictures.
 * Parsing alone creates the records that counts, attributes and replacements work on, while images
 * found by id must first be loaded or put in. An empty group name stands for all groups.
 */
#include "resources/ResourceManager.h"

#include "ManagerFixture.h"

#include <gtest/gtest.h>

using namespace Fenwix;
using ResourceTest::ImageIn;
using ResourceTest::Manifest;

namespace
{

class LookupTest : public ResourceTest::ManagerFixture
{
protected:
	LookupTest()
	{
		AddPicture("a", 2, 2, 0);
		AddPicture("b", 2, 2, 0);
		AddPicture("c", 2, 2, 0);
	}

	// The text of the exception that theLookup throws, or "" when it throws none.
	template <typename Lookup>
	std::string Thrown(Lookup theLookup)
	{
		// Only ResourceManagerException is turned into text; an exception of another type leaves
		// the helper and fails the test.
		try
		{
			theLookup();
		}
		catch (const ResourceManagerException& theException)
		{
			return theException.what;
		}
		return "";
	}
};

TEST_F(LookupTest, ThrowingLookupsReportTheirOwnFailure)
{
	// The images give no id, so their path serves as id and "a" finds the first one. The sound
	// must stay last, or the entries after it would not be loaded.
	Parse(Manifest({{"G", "<Image path=\"a\"/>\n<Image path=\"b\"/>\n<Font path=\"!sys:Serif\" id=\"Sys\" size=\"9\"/>\n"
						  "<Sound path=\"s\" id=\"Snd\"/>"}}));
	ASSERT_FALSE(mManager.LoadResources("G"));
	// The group stopped at the sound; the images and the system font before it loaded.
	ASSERT_EQ("Failed to load sound: s", mManager.GetErrorText());
	EXPECT_NE(nullptr, ImageIn(mManager.GetImageThrow("a")));

	EXPECT_EQ("Image resource not found: zz", Thrown([&] { mManager.GetImageThrow("zz"); }));
	// "Snd" is declared but failed to load, and gets the same kind of message as the undeclared
	// "zz".
	EXPECT_EQ("Sound resource not found: Snd", Thrown([&] { mManager.GetSoundThrow("Snd"); }));
	// A system font loads without error but holds no font.
	EXPECT_EQ(nullptr, mManager.GetFont("Sys"));
	EXPECT_EQ("Font resource not found: Sys", Thrown([&] { mManager.GetFontThrow("Sys"); }));
	// The lookups record through the usual rule: the first error stays.
	EXPECT_EQ("Failed to load sound: s", mManager.GetErrorText());
}

TEST_F(LookupTest, ThrowingLookupRecordsWhenNoErrorIsRecorded)
{
	Parse(Manifest({{"G", "<Image path=\"a\"/>"}}));
	// The group is parsed but not loaded, so even a declared id counts as not found.
	EXPECT_EQ("Image resource not found: a", Thrown([&] { mManager.GetImageThrow("a"); }));
	EXPECT_EQ("Image resource not found: a", mManager.GetErrorText());
	// No throwing lookup loads anything.
	EXPECT_EQ(nullptr, ImageIn(mManager.GetImage("a")));
}

TEST_F(LookupTest, MissingProgramResourcesMayBeAllowed)
{
	Parse(Manifest({{"G", "<Image path=\"!program\" id=\"I\"/>\n<Sound path=\"!program\" id=\"S\"/>\n"
						  "<Font path=\"!program\" id=\"F\"/>\n<Image path=\"a\"/>"}}));
	// The setting covers sounds and fonts as well as images: each lookup then returns its empty
	// value, nullptr or -1, instead of throwing.
	mManager.SetAllowMissingProgramImages(true);
	EXPECT_EQ(nullptr, ImageIn(mManager.GetImageThrow("I")));
	EXPECT_EQ(-1, mManager.GetSoundThrow("S"));
	EXPECT_EQ(nullptr, mManager.GetFontThrow("F"));
	// "a" has an ordinary path, so the allowance does not reach it.
	EXPECT_EQ("Image resource not found: a", Thrown([&] { mManager.GetImageThrow("a"); }));
	mManager.SetAllowMissingProgramImages(false);
	// The setting is consulted at lookup time: the same "I" that was allowed above now throws,
	// without a new parse.
	EXPECT_EQ("Image resource not found: I", Thrown([&] { mManager.GetImageThrow("I"); }));
}

TEST_F(LookupTest, PlainLookupsOfUnknownIds)
{
	Parse(Manifest({{"G", "<Image path=\"a\" rows=\"2\"/>"}}));
	EXPECT_EQ(nullptr, ImageIn(mManager.GetImage("nope")));
	EXPECT_EQ(-1, mManager.GetSound("nope"));
	EXPECT_EQ(nullptr, mManager.GetFont("nope"));
	EXPECT_TRUE(mManager.GetImageAttributes("nope").empty());
	// Attributes are kept as the manifest's text and can be read without loading the image.
	EXPECT_EQ("2", mManager.GetImageAttributes("a").at("rows"));
}

TEST_F(LookupTest, CountsByGroup)
{
	Parse(Manifest({{"Init", "<Image path=\"a\"/>\n<Image path=\"!program\"/>\n<Sound path=\"s\"/>"},
					{"Game", "<Font path=\"f\"/>\n<Image path=\"b\"/>"}}));
	// Over all groups the "!program" image counts: three images, one sound and one font make 5.
	// Init's own figures leave it out, giving 1 image and 2 resources from three entries.
	EXPECT_EQ(3, mManager.GetNumImages(""));
	EXPECT_EQ(1, mManager.GetNumImages("Init"));
	// Group names are case-sensitive.
	EXPECT_EQ(0, mManager.GetNumImages("init"));
	EXPECT_EQ(1, mManager.GetNumSounds("Init"));
	EXPECT_EQ(1, mManager.GetNumFonts("Game"));
	EXPECT_EQ(2, mManager.GetNumResources("Init"));
	EXPECT_EQ(5, mManager.GetNumResources(""));
}

TEST_F(LookupTest, DeletingAGroupReleasesOnlyItsRecords)
{
	Parse(Manifest({{"Game", "<Image path=\"a\"/>"}, {"Menu", "<Image path=\"b\"/>"}}));
	ASSERT_TRUE(mManager.LoadResources("Game"));
	ASSERT_TRUE(mManager.LoadResources("Menu"));
	mManager.DeleteResources("Game");
	EXPECT_EQ(nullptr, ImageOf("a"));
	EXPECT_NE(nullptr, ImageOf("b"));
	EXPECT_FALSE(mManager.IsGroupLoaded("Game"));
	EXPECT_TRUE(mManager.IsGroupLoaded("Menu"));
	// The released picture leaves the shared map at the next cleaning.
	mApp.CleanSharedImages();
	// The shared map's key holds the path in upper case, so "a" is looked for as "A".
	EXPECT_EQ(0u, mApp.mSharedImages.mMap.count({"A", ""}));
	EXPECT_EQ(1u, mApp.mSharedImages.mMap.count({"B", ""}));

	// Deleting keeps the records, so the group can load again without another parse. The count of
	// 2 is one load before the deletion and one after it.
	ASSERT_TRUE(mManager.LoadResources("Game"));
	EXPECT_NE(nullptr, ImageOf("a"));
	EXPECT_EQ(2, mApp.mLoads["a"]);
}

TEST_F(LookupTest, DeletingEverythingForgetsEveryLoadedGroup)
{
	Parse(Manifest({{"Game", "<Image path=\"a\"/>"}, {"Menu", "<Image path=\"b\"/>"}}));
	ASSERT_TRUE(mManager.LoadResources("Game"));
	ASSERT_TRUE(mManager.LoadResources("Menu"));
	mManager.DeleteResources("");
	EXPECT_EQ(nullptr, ImageOf("a"));
	EXPECT_EQ(nullptr, ImageOf("b"));
	// The loaded marks must go together with the images, or a group would pass for loaded while
	// its lookups return nullptr.
	EXPECT_FALSE(mManager.IsGroupLoaded("Game"));
	EXPECT_FALSE(mManager.IsGroupLoaded("Menu"));
}

TEST_F(LookupTest, ReplaceAndDelete)
{
	Parse(Manifest({{"G", "<Image path=\"!program\" id=\"Made\"/>\n<Sound path=\"s\" id=\"S\"/>\n"
						  "<Font path=\"!sys:Serif\" id=\"F\" size=\"9\"/>"}}));
	// The record owns the image put in: deleting the record's image deletes it.
	MemoryImage* anImage = new MemoryImage(&mApp);
	// No group is loaded in this test; a parsed record is enough to receive an image.
	EXPECT_TRUE(mManager.ReplaceImage("Made", anImage));
	EXPECT_EQ(anImage, ImageIn(mManager.GetImageThrow("Made")));
	EXPECT_FALSE(mManager.ReplaceImage("Other", nullptr));
	EXPECT_TRUE(mManager.DeleteImage("Made"));
	EXPECT_EQ(nullptr, ImageIn(mManager.GetImage("Made")));
	// Only the address is compared, as the image no longer exists here.
	EXPECT_EQ(0u, mApp.mMemoryImageSet.count(anImage));
	EXPECT_FALSE(mManager.DeleteImage("Other"));

	// The number is stored as given and comes back from GetSound unchanged.
	EXPECT_TRUE(mManager.ReplaceSound("S", 7));
	EXPECT_EQ(7, mManager.GetSound("S"));
	EXPECT_FALSE(mManager.ReplaceSound("Other", 7));

	// The result tells whether the id is known, not whether a font was there: "F" was never
	// loaded.
	EXPECT_TRUE(mManager.DeleteFont("F"));
	EXPECT_FALSE(mManager.ReplaceFont("Other", nullptr));
	EXPECT_FALSE(mManager.DeleteFont("Other"));
}

TEST_F(LookupTest, DeleteExtraImageBuffersKeepsThePictures)
{
	Parse(Manifest({{"G", "<Image path=\"a\" nopal=\"\"/>"}, {"H", "<Image path=\"b\" nopal=\"\"/>"}}));
	ASSERT_TRUE(mManager.LoadResources("G"));
	mManager.DeleteExtraImageBuffers("G");
	// The empty name also takes in H, whose image was never loaded, so records without an image
	// must be tolerated.
	mManager.DeleteExtraImageBuffers("");
	// Index 3 is the last pixel of the 2 by 2 picture.
	EXPECT_EQ(0xFF000000u, ImageOf("a")->GetBits()[3]);
}

TEST_F(LookupTest, DumpListsTheCurrentGroup)
{
	Parse(Manifest({{"G", "<Image path=\"a\"/>\n<Sound path=\"!program\" id=\"P\"/>\n<Font path=\"f\"/>\n"
						  "<Image path=\"b\"/>"}}));
	mManager.StartLoadResources("G");
	// One step loads "a" and leaves the iterator on "P", which is why the marker line in the dump
	// stands between those two entries.
	ASSERT_TRUE(mManager.LoadNextResource());
	std::string aText;
	mManager.DumpCurResGroup(aText);
	// Entries appear as id and path, loaded or not. "P" is a sound, but its "!program" path
	// decides the line printed for it.
	EXPECT_EQ("About to dump 4 elements from current res group name G\r\n"
			  "a: a\r\n     res is an image\r\n"
			  "iterator has reached mCurResGroupItr\r\n"
			  "P: !program\r\n     res is from program\r\n"
			  "f: f\r\n     res is a font\r\n"
			  "b: b\r\n     res is an image\r\n"
			  "Done dumping resources\r\n",
			  aText);
}

} // namespace
