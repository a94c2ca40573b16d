/*
 * Checks how a manifest turns into filed records and how mistakes in it are reported, without
 * loading a picture, sound or font. A test writes XML to a temporary folder, has the manager parse
 * it, and reads the maps by id, the group lists and the error text. Most tests use a manager
 * without an application; only the renderer test needs one. Errors stay on the manager across
 * parses, so a test that expects success has to start from a manager that has not failed.
 */
#include "resources/ResourceManager.h"

#include "support/TempFolder.h"
#include "app/FenwixAppBase.h"
#include "core/XMLParser.h"
#include "support/DataFolders.h"

#include <gtest/gtest.h>

#include <climits>
#include <sys/stat.h>

using namespace Fenwix;

namespace
{

class ManifestTest : public ::testing::Test
{
protected:
	ResourceManager mManager{nullptr};
	TempFolder mFolder;
	std::string mManifestPath;

	// Remembers the path before parsing, because AtLine builds the expected error text from it.
	bool Parse(const std::string& theXML)
	{
		mManifestPath = mFolder.Write("resources.xml", theXML);
		return mManager.ParseResourcesFile(mManifestPath);
	}

	// theError followed by the line and file suffix that errors found while parsing carry.
	std::string AtLine(const std::string& theError, int theLine)
	{
		return theError + " on Line " + std::to_string(theLine) + " in File '" + mManifestPath + "'";
	}

	// The static cast is right because images have a map of their own; at() throws for an id that
	// is not filed, which fails the test.
	ResourceManager::ImageRes* Image(const std::string& theId)
	{
		return static_cast<ResourceManager::ImageRes*>(mManager.mImageMap.at(theId));
	}
	ResourceManager::SoundRes* Sound(const std::string& theId)
	{
		return static_cast<ResourceManager::SoundRes*>(mManager.mSoundMap.at(theId));
	}
	ResourceManager::FontRes* Font(const std::string& theId)
	{
		return static_cast<ResourceManager::FontRes*>(mManager.mFontMap.at(theId));
	}
	// Gives the ids of all kinds in the order in which they were filed, so it shows both
	// membership and load order.
	std::vector<std::string> GroupIds(const std::string& theGroup)
	{
		std::vector<std::string> anIds;
		for (ResourceManager::BaseRes* aRes : mManager.mResGroupMap.at(theGroup))
			anIds.push_back(aRes->mId);
		return anIds;
	}
};

// Wraps entries in a manifest with one group "G"; the entries start on line 3.
std::string InGroup(const std::string& theEntries)
{
	return "<ResourceManifest>\n<Resources id=\"G\">\n" + theEntries + "\n</Resources>\n</ResourceManifest>\n";
}

// mLine is the line the reader has reached when the error is raised, which can lie below the text
// at fault.
struct ErrorCase
{
	const char* mName;
	const char* mXML;
	const char* mError;
	int mLine;
};

// googletest finds this by its name and shows the case's short name in messages instead of the raw
// contents of the struct.
void PrintTo(const ErrorCase& theCase, std::ostream* theStream)
{
	*theStream << theCase.mName;
}

const ErrorCase kErrorCases[] = {
	{"NoPath", "<ResourceManifest>\n<Resources id=\"G\">\n<Image id=\"A\"/>\n</Resources>\n</ResourceManifest>",
	 "No path specified.", 3},
	{"EmptyPath", "<ResourceManifest>\n<Resources id=\"G\">\n<Sound path=\"\"/>\n</Resources>\n</ResourceManifest>",
	 "No path specified.", 3},
	{"ChildInEntry",
	 "<ResourceManifest>\n<Resources id=\"G\">\n<Image path=\"a\">\n<Image path=\"b\"/>\n</Image>\n</Resources>\n"
	 "</ResourceManifest>",
	 "Unexpected element found.", 4},
	{"TextInEntry",
	 "<ResourceManifest>\n<Resources id=\"G\">\n<Image path=\"a\">x</Image>\n</Resources>\n</ResourceManifest>",
	 "Unexpected element found.", 3},
	{"GroupWithoutId", "<ResourceManifest>\n<Resources>\n</Resources>\n</ResourceManifest>", "No id specified.", 2},
	{"UnknownEntry",
	 "<ResourceManifest>\n<Resources id=\"G\">\n<Music path=\"a\"/>\n</Resources>\n</ResourceManifest>",
	 "Invalid Section 'Music'", 3},
	{"UnknownSection", "<ResourceManifest>\n<Other/>\n</ResourceManifest>", "Invalid Section 'Other'", 2},
	{"TextInGroup", "<ResourceManifest>\n<Resources id=\"G\">\nhello\n</Resources>\n</ResourceManifest>",
	 "Element Not Expected 'hello'", 4},
	{"TextInRoot", "<ResourceManifest>\nstray<Resources id=\"G\"/>\n</ResourceManifest>",
	 "Element Not Expected 'stray'", 2},
	{"SameIdTwice",
	 "<ResourceManifest>\n<Resources id=\"G\">\n<Image path=\"a\" id=\"X\"/>\n<Image path=\"b\" id=\"X\"/>\n"
	 "</Resources>\n</ResourceManifest>",
	 "Resource already defined.", 4},
	{"TwoProgramEntries",
	 "<ResourceManifest>\n<Resources id=\"G\">\n<Image path=\"!program\"/>\n<Image path=\"!program\"/>\n"
	 "</Resources>\n</ResourceManifest>",
	 "Resource already defined.", 4},
	{"BadAnimation",
	 "<ResourceManifest>\n<Resources id=\"G\">\n<Image path=\"a\" anim=\"bounce\"/>\n</Resources>\n"
	 "</ResourceManifest>",
	 "Invalid animation type.", 3},
	{"SysFontSizeZero",
	 "<ResourceManifest>\n<Resources id=\"G\">\n<Font path=\"!sys:Arial\" size=\"0\"/>\n</Resources>\n"
	 "</ResourceManifest>",
	 "SysFont needs point size", 3},
	{"SysFontWithoutSize",
	 "<ResourceManifest>\n<Resources id=\"G\">\n<Font path=\"!sys:Arial\"/>\n</Resources>\n</ResourceManifest>",
	 "SysFont needs point size", 3},
	{"NoRows",
	 "<ResourceManifest>\n<Resources id=\"G\">\n<Image path=\"a\" rows=\"0\"/>\n</Resources>\n</ResourceManifest>",
	 "Invalid rows or cols.", 3},
	{"NegativeCols",
	 "<ResourceManifest>\n<Resources id=\"G\">\n<Image path=\"a\" cols=\"-2\"/>\n</Resources>\n</ResourceManifest>",
	 "Invalid rows or cols.", 3},
	{"HugeGrid",
	 "<ResourceManifest>\n<Resources id=\"G\">\n<Image path=\"a\" rows=\"65536\" anim=\"pingpong\"/>\n"
	 "</Resources>\n</ResourceManifest>",
	 "Invalid rows or cols.", 3},
	{"OtherRoot", "<?xml version=\"1.0\"?>\n<Manifest>\n</Manifest>\n", "Expecting ResourceManifest tag", 2},
	{"NoStartTag", "<!-- nothing here -->\n\n", "Expecting ResourceManifest tag", 3},
};

class ManifestErrorTest : public ManifestTest, public ::testing::WithParamInterface<ErrorCase>
{
};

TEST_P(ManifestErrorTest, FailsWithTheTextLineAndFile)
{
	EXPECT_FALSE(Parse(GetParam().mXML));
	EXPECT_TRUE(mManager.HadError());
	EXPECT_EQ(AtLine(GetParam().mError, GetParam().mLine), mManager.GetErrorText());
	// The reader exists only during a parse and has to be gone after a failed one too.
	EXPECT_EQ(nullptr, mManager.mXMLParser);
}

// The case name becomes part of the test's name, so it has to be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Texts, ManifestErrorTest, ::testing::ValuesIn(kErrorCases),
						 [](const ::testing::TestParamInfo<ErrorCase>& theInfo) { return theInfo.param.mName; });

TEST_F(ManifestTest, MissingFileHasNoLineOrFile)
{
	// No reader gets opened, so there is no position to append and the text ends with the path as
	// it was given.
	EXPECT_FALSE(mManager.ParseResourcesFile("properties//resources.xml"));
	EXPECT_EQ("Resource file not found: properties//resources.xml", mManager.GetErrorText());
}

TEST_F(ManifestTest, FileNameIgnoresCase)
{
	ASSERT_EQ(0, mkdir(mFolder.File("Props").c_str(), 0700));
	mFolder.Write("Props/Resources.XML", InGroup("<Image path=\"a\"/>"));
	// The folder and the file are written with capitals but asked for in small letters and with a
	// backslash, which is taken as a separator.
	EXPECT_TRUE(mManager.ParseResourcesFile(mFolder.File("props\\resources.xml"))) << mManager.GetErrorText();
	EXPECT_EQ(1u, mManager.mImageMap.count("a"));
}

TEST_F(ManifestTest, ReaderErrorIsRecordedWithLineAndFile)
{
	// The id's closing quote is missing, which the XML reader itself rejects before the manager
	// sees the entry.
	const std::string aXML = InGroup("<Image path=\"a\" id=\"x/>");
	mManifestPath = mFolder.Write("resources.xml", aXML);
	XMLParser aReader;
	ASSERT_TRUE(aReader.OpenFile(mManifestPath));
	XMLElement anElement;
	// Reading the file with a bare reader until it stops gives the expected text and line, so the
	// test does not depend on the reader's wording.
	while (aReader.NextElement(&anElement))
	{
	}
	ASSERT_TRUE(aReader.HasFailed());

	EXPECT_FALSE(mManager.ParseResourcesFile(mManifestPath));
	EXPECT_EQ(AtLine(aReader.GetErrorText(), aReader.GetCurrentLineNum()), mManager.GetErrorText());
}

TEST_F(ManifestTest, FirstErrorIsKept)
{
	EXPECT_FALSE(Parse(InGroup("<Image id=\"A\"/>")));
	const std::string aFirst = mManager.GetErrorText();
	// Fail returns false even when it keeps the older text, so callers can return its result
	// directly.
	EXPECT_FALSE(mManager.Fail("Later"));
	EXPECT_EQ(aFirst, mManager.GetErrorText());
	// A parse does not clear it either.
	EXPECT_FALSE(Parse(InGroup("<Image path=\"fine\"/>")));
	EXPECT_EQ(aFirst, mManager.GetErrorText());
}

TEST_F(ManifestTest, EntriesBeforeAnErrorStayFiled)
{
	EXPECT_FALSE(Parse(InGroup("<Image path=\"one\"/>\n<Image path=\"two\" anim=\"bounce\"/>\n<Image path=\"three\"/>")));
	EXPECT_EQ(1u, mManager.mImageMap.count("one"));
	// The record is filed before its animation attribute is examined, so the entry at fault stays
	// too. Parsing stops there and the third is not reached.
	EXPECT_EQ(1u, mManager.mImageMap.count("two"));
	EXPECT_EQ(0u, mManager.mImageMap.count("three"));
}

TEST_F(ManifestTest, ImageWithEveryAttribute)
{
	// The flag attributes count by being present, whatever their value: nobits="no" still turns
	// purging on.
	ASSERT_TRUE(Parse(InGroup("<SetDefaults path=\"gfx\"/>\n"
							  "<Image path=\"pic.jpg\" id=\"P\" nopal=\"\" a4r4g4b4=\"\" a8r8g8b8=\"\" ddsurface=\"\" "
							  "nobits=\"no\" minsubdivide=\"\" noalpha=\"\" alphaimage=\"pic_a\" alphacolor=\"ff00ff\" "
							  "variant=\"v2\" alphagrid=\"grid\" rows=\"2\" cols=\"3\" anim=\"LOOP\" framedelay=\"4\" "
							  "begindelay=\"7\" enddelay=\"9\" perframedelay=\"5,,7\" framemap=\"2,1,0\"/>")))
		<< mManager.GetErrorText();
	ResourceManager::ImageRes* aRes = Image("P");
	EXPECT_EQ(ResourceManager::ResType_Image, aRes->mType);
	EXPECT_EQ("gfx/pic.jpg", aRes->mPath);
	EXPECT_EQ("G", aRes->mResGroup);
	// The 21 are all the attributes of the entry, path and id included, kept as text beside the
	// converted fields.
	EXPECT_EQ(21u, aRes->mXMLAttributes.size());
	EXPECT_EQ("no", aRes->mXMLAttributes["nobits"]);
	EXPECT_FALSE(aRes->mPalletize);
	EXPECT_TRUE(aRes->mA4R4G4B4);
	EXPECT_TRUE(aRes->mA8R8G8B8);
	EXPECT_TRUE(aRes->mDDSurface);
	EXPECT_TRUE(aRes->mPurgeBits);
	EXPECT_TRUE(aRes->mMinimizeSubdivisions);
	EXPECT_FALSE(aRes->mAutoFindAlpha);
	// The default folder is put before the alpha and grid pictures as well as the main path, but
	// not before the variant.
	EXPECT_EQ("gfx/pic_a", aRes->mAlphaImage);
	EXPECT_EQ(0xFF00FFu, aRes->mAlphaColor);
	EXPECT_EQ("v2", aRes->mVariant);
	EXPECT_EQ("gfx/grid", aRes->mAlphaGridImage);
	EXPECT_EQ(2, aRes->mRows);
	EXPECT_EQ(3, aRes->mCols);
	const AnimInfo& anAnim = aRes->mAnimInfo;
	EXPECT_EQ(AnimType_Loop, anAnim.mAnimType);
	EXPECT_EQ(4, anAnim.mFrameDelay);
	EXPECT_EQ((std::vector<int>{2, 1, 0}), anAnim.mFrameMap);
	// The frame map has three entries and decides the count, not the 2 by 3 grid, which would give
	// 6.
	EXPECT_EQ(3, anAnim.mNumCels);
	// The begin and end delays land on the first and last cel of the three from the frame map.
	EXPECT_EQ((std::vector<int>{7, 4, 9}), anAnim.mPerFrameDelay);
}

TEST_F(ManifestTest, ImageDefaults)
{
	// framedelay and framemap are given on purpose, to show below that they have no effect on
	// their own.
	ASSERT_TRUE(Parse(InGroup("<Image path=\"plain\" framedelay=\"9\" framemap=\"1,2\"/>")));
	ResourceManager::ImageRes* aRes = Image("plain");
	EXPECT_TRUE(aRes->mPalletize);
	EXPECT_FALSE(aRes->mA4R4G4B4);
	EXPECT_FALSE(aRes->mA8R8G8B8);
	EXPECT_FALSE(aRes->mDDSurface);
	EXPECT_FALSE(aRes->mPurgeBits);
	EXPECT_FALSE(aRes->mMinimizeSubdivisions);
	EXPECT_TRUE(aRes->mAutoFindAlpha);
	EXPECT_EQ("", aRes->mAlphaImage);
	EXPECT_EQ(0xFFFFFFu, aRes->mAlphaColor);
	EXPECT_EQ("", aRes->mVariant);
	EXPECT_EQ("", aRes->mAlphaGridImage);
	EXPECT_EQ(1, aRes->mRows);
	EXPECT_EQ(1, aRes->mCols);
	EXPECT_FALSE(aRes->mFromProgram);
	// Without an animation kind the animation attributes are not read.
	EXPECT_EQ(AnimType_None, aRes->mAnimInfo.mAnimType);
	EXPECT_EQ(1, aRes->mAnimInfo.mFrameDelay);
	EXPECT_TRUE(aRes->mAnimInfo.mFrameMap.empty());
}

TEST_F(ManifestTest, AnimationKindsIgnoreCase)
{
	ASSERT_TRUE(Parse(InGroup("<Image path=\"a\" anim=\"None\"/>\n<Image path=\"b\" anim=\"once\"/>\n"
							  "<Image path=\"c\" anim=\"PingPong\" cols=\"3\"/>\n<Image path=\"d\" anim=\"Loop\"/>")));
	EXPECT_EQ(AnimType_None, Image("a")->mAnimInfo.mAnimType);
	EXPECT_EQ(AnimType_Once, Image("b")->mAnimInfo.mAnimType);
	EXPECT_EQ(AnimType_PingPong, Image("c")->mAnimInfo.mAnimType);
	// The way back leaves out both ends, so a repeating run goes 0, 1, 2, 1, 0 and shows no cel
	// twice in a row.
	EXPECT_EQ((std::vector<int>{0, 1, 2, 1}), Image("c")->mAnimInfo.mFrameMap);
	EXPECT_EQ(AnimType_Loop, Image("d")->mAnimInfo.mAnimType);
}

TEST(ManifestRendererTest, PurgeFlagsFollowTheRenderer)
{
	TempFolder aFolder;
	const std::string aPath = aFolder.Write("resources.xml", InGroup("<Image path=\"a\" nobits3d=\"\"/>\n"
																	 "<Image path=\"b\" nobits2d=\"\"/>"));
	FenwixAppBase anApp;
	// The flags are settled while parsing, so each renderer needs its own manager and a parse of
	// its own.
	for (bool is3D : {false, true})
	{
		// Without a display device the application reports the renderer it last had.
		anApp.mIs3DAtExit = is3D;
		ASSERT_EQ(is3D, anApp.Is3DAccelerated());
		ResourceManager aManager(&anApp);
		ASSERT_TRUE(aManager.ParseResourcesFile(aPath));
		// nobits3d purges with the 3D renderer only and nobits2d without it only, so exactly one
		// of the two records is marked.
		EXPECT_EQ(is3D, static_cast<ResourceManager::ImageRes*>(aManager.mImageMap.at("a"))->mPurgeBits);
		EXPECT_EQ(!is3D, static_cast<ResourceManager::ImageRes*>(aManager.mImageMap.at("b"))->mPurgeBits);
	}
}

TEST_F(ManifestTest, SoundAttributes)
{
	ASSERT_TRUE(Parse(InGroup("<Sound path=\"snd/click\" volume=\"0.25\" pan=\"-300\"/>\n<Sound path=\"snd/plain\"/>")));
	ResourceManager::SoundRes* aRes = Sound("click");
	EXPECT_EQ(ResourceManager::ResType_Sound, aRes->mType);
	EXPECT_DOUBLE_EQ(0.25, aRes->mVolume);
	EXPECT_EQ(-300, aRes->mPanning);
	// -1 marks a sound that is not loaded; for the volume below it marks an attribute that was not
	// given.
	EXPECT_EQ(-1, aRes->mSoundId);
	EXPECT_DOUBLE_EQ(-1, Sound("plain")->mVolume);
	EXPECT_EQ(0, Sound("plain")->mPanning);
}

TEST_F(ManifestTest, FontAttributes)
{
	ASSERT_TRUE(Parse(InGroup("<SetDefaults path=\"fonts\"/>\n"
							  "<Font id=\"Img\" path=\"big.txt\" image=\"pics/big\" tags=\"a, b\" bold=\"\" size=\"3\"/>\n"
							  "<Font id=\"Sys\" path=\"!sys:Arial Black\" size=\"12\" bold=\"\" italic=\"\" shadow=\"\" "
							  "underline=\"\"/>\n"
							  "<Font id=\"Ref\" path=\"!ref:Img\"/>")));
	ResourceManager::FontRes* anImageFont = Font("Img");
	EXPECT_EQ("fonts/big.txt", anImageFont->mPath);
	// The default folder goes before the descriptor's path but not before the image attribute.
	EXPECT_EQ("pics/big", anImageFont->mImagePath);
	EXPECT_EQ("a, b", anImageFont->mTags);
	EXPECT_FALSE(anImageFont->mSysFont);
	// bold and size are read for system fonts only, so the values in this entry leave the fields
	// at their defaults.
	EXPECT_FALSE(anImageFont->mBold);
	EXPECT_EQ(0, anImageFont->mSize);

	ResourceManager::FontRes* aSysFont = Font("Sys");
	EXPECT_TRUE(aSysFont->mSysFont);
	// The "!sys:" mark is cut off and what follows is kept as the name, spaces included.
	EXPECT_EQ("Arial Black", aSysFont->mPath);
	EXPECT_EQ(12, aSysFont->mSize);
	EXPECT_TRUE(aSysFont->mBold);
	EXPECT_TRUE(aSysFont->mItalic);
	EXPECT_TRUE(aSysFont->mShadow);
	EXPECT_TRUE(aSysFont->mUnderline);

	// A reference keeps its mark and is not resolved by parsing; that is left to loading.
	EXPECT_EQ("!ref:Img", Font("Ref")->mPath);
	EXPECT_EQ(nullptr, Font("Ref")->mFont);
}

TEST_F(ManifestTest, DefaultsResolvePathsAndIdsAcrossGroups)
{
	ASSERT_TRUE(Parse("<ResourceManifest>\n<Resources id=\"A\">\n"
					  "<SetDefaults path=\"images/\" idprefix=\"IMAGE_\"/>\n<Image path=\"Intro.Pic.jpg\"/>\n"
					  "<Image path=\"!blank\"/>\n</Resources>\n<Resources id=\"B\">\n"
					  "<Image path=\"sub\\Later.jpg\" alphaimage=\"sub/Later_\"/>\n<Image path=\"x\" id=\"Named\"/>\n"
					  "<SetDefaults path=\"\" idprefix=\"P\\\"/>\n<Sound path=\"s.ogg\"/>\n"
					  "</Resources>\n</ResourceManifest>"))
		<< mManager.GetErrorText();
	// Without an id the file name serves, less its folder and last extension, after the prefix:
	// Intro.Pic.jpg becomes IMAGE_Intro.Pic. The slash at the end of the default folder is not
	// doubled.
	EXPECT_EQ("images/Intro.Pic.jpg", Image("IMAGE_Intro.Pic")->mPath);
	// A path that begins with "!" gets no folder, though its id gets the prefix.
	EXPECT_EQ("!blank", Image("IMAGE_!blank")->mPath);
	// The defaults set in group A still hold in group B. The backslash stays in the path but
	// counts as a folder separator when the id is made.
	EXPECT_EQ("images/sub\\Later.jpg", Image("IMAGE_Later")->mPath);
	EXPECT_EQ("images/sub/Later_", Image("IMAGE_Later")->mAlphaImage);
	// The prefix is put before an id that is written out as well, so "Named" alone would not be
	// found.
	EXPECT_EQ("images/x", Image("IMAGE_Named")->mPath);
	// The backslash that ends the prefix "P\" is dropped, which gives Ps.
	EXPECT_EQ("/s.ogg", Sound("Ps")->mPath);
}

TEST_F(ManifestTest, ProgramEntries)
{
	ASSERT_TRUE(Parse(InGroup("<Image path=\"!program\" id=\"Made\"/>\n<Image path=\"!program\"/>")));
	EXPECT_TRUE(Image("Made")->mFromProgram);
	EXPECT_EQ("!program", Image("Made")->mPath);
	// Without an id the marker itself becomes the id, so one kind can hold only one such entry.
	EXPECT_TRUE(Image("!program")->mFromProgram);
}

TEST_F(ManifestTest, SameIdInEachKindIsAccepted)
{
	// Ids have to be unique within a kind only, as each kind has its own map, but the group keeps
	// one list for all three.
	ASSERT_TRUE(Parse(InGroup("<Image path=\"a\" id=\"X\"/>\n<Sound path=\"b\" id=\"X\"/>\n<Font path=\"c\" id=\"X\"/>")));
	EXPECT_EQ((std::vector<std::string>{"X", "X", "X"}), GroupIds("G"));
}

TEST_F(ManifestTest, RepeatedIdKeepsTheFirstRecord)
{
	EXPECT_FALSE(Parse(InGroup("<Image path=\"first\" id=\"X\"/>\n<Image path=\"second\" id=\"X\"/>")));
	EXPECT_EQ("first", Image("X")->mPath);
	// The rejected entry does not reach the group's list either, so list and map still agree.
	EXPECT_EQ(1u, mManager.mResGroupMap.at("G").size());
}

TEST_F(ManifestTest, GroupsOfOneNameIgnoringCaseShareTheirList)
{
	// The last group stands after the closing ResourceManifest tag and is still read.
	ASSERT_TRUE(Parse("<ResourceManifest>\n<Resources id=\"init\">\n<Image path=\"a\"/>\n</Resources>\n"
					  "<Resources id=\"Other\">\n<Image path=\"b\"/>\n</Resources>\n"
					  "<Resources id=\"Init\">\n<Image path=\"c\"/>\n</Resources>\n</ResourceManifest>\n"
					  "<Resources id=\"INIT\">\n<Image path=\"d\"/>\n</Resources>\n"));
	EXPECT_EQ((std::vector<std::string>{"a", "c", "d"}), GroupIds("INIT"));
	// The shared list is found under any spelling, while each record keeps the one from its own
	// Resources tag.
	EXPECT_EQ("init", Image("a")->mResGroup);
	EXPECT_EQ("Init", Image("c")->mResGroup);
}

TEST_F(ManifestTest, FileEndingInsideAGroupFailsAndKeepsWhatWasRead)
{
	EXPECT_FALSE(Parse("<ResourceManifest>\n<Resources id=\"G\">\n<Image path=\"a\"/>\n<Sound path=\"b\"/>\n"));
	EXPECT_EQ(AtLine("Unexpected End of File", 5), mManager.GetErrorText());
	EXPECT_EQ((std::vector<std::string>{"a", "b"}), GroupIds("G"));
}

TEST_F(ManifestTest, FileEndingInsideAnEntryFails)
{
	EXPECT_FALSE(Parse("<ResourceManifest>\n<Resources id=\"G\">\n<Image path=\"a\">\n"));
	EXPECT_EQ(AtLine("Unexpected End of File", 4), mManager.GetErrorText());
}

TEST_F(ManifestTest, FileEndingAfterTheLastGroupIsComplete)
{
	// Only the closing ResourceManifest tag is missing here; with no group open, the end of the
	// file is accepted.
	EXPECT_TRUE(Parse("<ResourceManifest>\n<Resources id=\"G\">\n<Image path=\"a\"/>\n</Resources>\n"));
	EXPECT_EQ((std::vector<std::string>{"a"}), GroupIds("G"));
}

TEST_F(ManifestTest, CommentsAndInstructionsAreSkipped)
{
	// A separate closing tag with nothing before it works like an entry that closes itself.
	EXPECT_TRUE(Parse("<?xml version=\"1.0\"?>\n<!-- list -->\n<ResourceManifest>\n<!-- g -->\n"
					  "<Resources id=\"G\">\n<!-- e -->\n<Image path=\"a\"></Image>\n</Resources>\n</ResourceManifest>"));
	EXPECT_EQ((std::vector<std::string>{"a"}), GroupIds("G"));
}

TEST_F(ManifestTest, ReparseRefreshesFiledRecords)
{
	ASSERT_TRUE(Parse(InGroup("<Image path=\"old\" id=\"X\" rows=\"2\"/>\n<Sound path=\"s\" volume=\"0.5\"/>")));
	const std::string aSecond =
		mFolder.Write("again.xml", "<ResourceManifest>\n<Resources id=\"H\">\n<Image path=\"new\" id=\"X\"/>\n"
								   "<Sound path=\"s\" pan=\"3\"/>\n</Resources>\n</ResourceManifest>");
	EXPECT_TRUE(mManager.ReparseResourcesFile(aSecond)) << mManager.GetErrorText();
	// The permission to meet known ids lasts for the re-parse only.
	EXPECT_FALSE(mManager.mAllowAlreadyDefinedResources);
	ResourceManager::ImageRes* aRes = Image("X");
	EXPECT_EQ("new", aRes->mPath);
	EXPECT_EQ(0u, aRes->mXMLAttributes.count("rows"));
	// The new entry has no rows attribute, so the value goes back to 1 and the old 2 is not kept.
	EXPECT_EQ(1, aRes->mRows);
	// The records stay in the group that first listed them, so group H exists but holds nothing.
	EXPECT_EQ("G", aRes->mResGroup);
	EXPECT_EQ((std::vector<std::string>{"X", "s"}), GroupIds("G"));
	EXPECT_TRUE(mManager.mResGroupMap.at("H").empty());
	// A sound keeps a volume that the new entry leaves out, whereas the image's rows were reset.
	EXPECT_DOUBLE_EQ(0.5, Sound("s")->mVolume);
	EXPECT_EQ(3, Sound("s")->mPanning);
	// Outside a re-parse the same file fails.
	EXPECT_FALSE(mManager.ParseResourcesFile(aSecond));
}

TEST(SampleManifestTest, ListsTheGameGroups)
{
	ResourceManager aManager(nullptr);
	ASSERT_TRUE(aManager.ParseResourcesFile(SampleDataFolder() + "/properties//resources.xml"))
		<< aManager.GetErrorText();
	// These counts repeat what the sample manifest contains and have to change together with it.
	EXPECT_EQ(4, aManager.GetNumResources("Init"));
	EXPECT_EQ(3, aManager.GetNumImages("TitleScreen"));
	EXPECT_EQ(9, aManager.GetNumImages("CORVANE"));
	EXPECT_EQ(16, aManager.GetNumSounds("CORVANE"));
	EXPECT_EQ(33, static_cast<ResourceManager::ImageRes*>(aManager.mImageMap.at("IMAGE_FLAME"))->mCols);
}

TEST(ReadIntVectorTest, ConvertsEachCommaSeparatedPart)
{
	// Empty text gives one zero and not an empty list, a trailing comma adds a zero, a part that
	// is no number reads as 0, and values too large for an int stop at its limits.
	const struct
	{
		const char* mText;
		std::vector<int> mList;
	} kCases[] = {
		{"", {0}},
		{"5,,7", {5, 0, 7}},
		{"1,2,", {1, 2, 0}},
		{" 3, -4,x9", {3, -4, 0}},
		{"99999999999,-99999999999", {INT_MAX, INT_MIN}},
	};
	for (const auto& aCase : kCases)
	{
		// The 42 has to be gone afterwards: the call replaces the list and does not append to it.
		std::vector<int> aList{42};
		ReadIntVector(aCase.mText, aList);
		EXPECT_EQ(aCase.mList, aList) << aCase.mText;
	}
}

TEST(StringLessNoCaseTest, IgnoresCase)
{
	StringLessNoCase aLess;
	// Two spellings of one name must each compare as not less than the other, since a map ordered
	// this way takes them as one key only then.
	EXPECT_FALSE(aLess("Init", "init"));
	EXPECT_FALSE(aLess("init", "INIT"));
	EXPECT_TRUE(aLess("apple", "Banana"));
}

} // namespace
