/*
 * Drives the resource manager's loading of images, fonts and sounds with real files, and checks
 * the resulting objects, the sharing of pictures and the error texts. A test writes its files,
 * parses a manifest, loads a whole group, a single record or one resource per call, then reads the
 * manager's maps and the application's tables. Parsing has to come before loading. A failed load
 * leaves an error that blocks further steps until another load is started. The fixtures build on
 * one application each and differ in the files they prepare.
 */
#include "resources/ResourceManager.h"

#include "ManagerFixture.h"
#include "app/FenwixAppBase.h"
#include "support/DisplayFixture.h"
#include "sound/SDLMixerSoundManager.h"
#include "graphics/FontData.h"
#include "graphics/ImageFont.h"
#include "images/ImageLib.h"
#include "support/TestAudioFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

using namespace Fenwix;
using ResourceTest::ImageIn;
using ResourceTest::Manifest;

namespace
{

class ImageLoadTest : public ResourceTest::ManagerFixture
{
protected:
	// The three greys differ so that a pixel tells which file it came from: pics/a decodes to
	// 0xFF101010, pics/b to 0xFF404040.
	ImageLoadTest()
	{
		AddPicture("pics/a", 4, 2, 0x10);
		AddPicture("pics/b", 4, 2, 0x40);
		AddPicture("pics/c", 4, 2, 0x70);
	}
};

TEST_F(ImageLoadTest, GroupLoadsInOneCall)
{
	Parse(Manifest({{"G", "<Image path=\"pics/a\"/>\n<Image path=\"!program\" id=\"Made\"/>\n<Image path=\"pics/b\"/>"},
					{"Other", "<Image path=\"pics/c\"/>"}}));
	// The group is filed as "G"; asking for "g" shows that the lookup ignores case.
	EXPECT_TRUE(mManager.LoadResources("g"));
	EXPECT_TRUE(mManager.IsGroupLoaded("G"));
	EXPECT_FALSE(mManager.IsGroupLoaded("Other"));
	ASSERT_NE(nullptr, ImageOf("a"));
	EXPECT_EQ(4, ImageOf("a")->GetWidth());
	// Index 7 is the last pixel of a 4 by 2 picture, so the whole of it has to be decoded.
	EXPECT_EQ(0xFF404040u, ImageOf("b")->GetBits()[7]);
	EXPECT_EQ(nullptr, ImageIn(mManager.GetImage("Made")));
	EXPECT_EQ(nullptr, ImageIn(mManager.GetImage("c")));
	// The record's handle counts on the shared entry.
	EXPECT_EQ(1, SharedEntry("pics/a").mRefCount);

	// A second load finds everything loaded.
	EXPECT_TRUE(mManager.LoadResources("G"));
	// mLoads counts file loads in the application, so 1 after two group loads means that the
	// second one read nothing.
	EXPECT_EQ(1, mApp.mLoads["pics/a"]);
}

TEST_F(ImageLoadTest, OneResourcePerCallCountsWhatIsLeft)
{
	Parse(Manifest({{"G", "<Image path=\"pics/a\"/>\n<Image path=\"!program\"/>\n<Image path=\"pics/b\"/>\n"
						  "<Image path=\"pics/c\"/>"}}));
	// Loading b by its id first leaves a and c for the stepwise load below.
	ASSERT_NE(nullptr, ImageIn(mManager.LoadImage("b")));
	// What the loading thread plans: every record of the group but the program's.
	int aPlanned = mManager.GetNumResources("G");
	// The count takes in b although it is loaded already, so it can be higher than the number of
	// successful LoadNextResource calls.
	EXPECT_EQ(3, aPlanned);

	mManager.StartLoadResources("G");
	int aLoaded = 0;
	while (mManager.LoadNextResource())
		aLoaded++;
	// Of the four records the program's entry and the loaded b are passed over without a step of
	// their own, which leaves a and c.
	EXPECT_EQ(2, aLoaded);
	EXPECT_FALSE(mManager.HadError());
	EXPECT_NE(nullptr, ImageOf("c"));
	// Only a whole-group load enters the group.
	EXPECT_FALSE(mManager.IsGroupLoaded("G"));
	// The end of the group is no error: LoadNextResource just goes on returning false.
	EXPECT_FALSE(mManager.LoadNextResource());
}

TEST_F(ImageLoadTest, NothingLoadsBeforeStartLoadResources)
{
	Parse(Manifest({{"G", "<Image path=\"pics/a\"/>"}}));
	// Parsing alone selects no group, so there is nothing to step through yet.
	EXPECT_FALSE(mManager.LoadNextResource());
	EXPECT_EQ(nullptr, ImageOf("a"));
}

TEST_F(ImageLoadTest, EmptyAndUnknownGroupsLoadAtOnce)
{
	Parse(Manifest({{"Empty", ""}, {"Made", "<Image path=\"!program\"/>"}}));
	for (const char* aGroup : {"Empty", "Made", "Unknown"})
	{
		// Having nothing to load counts as success, even for a name that no manifest defines, and
		// the name is entered as loaded.
		EXPECT_TRUE(mManager.LoadResources(aGroup)) << aGroup;
		EXPECT_TRUE(mManager.IsGroupLoaded(aGroup)) << aGroup;
	}
}

TEST_F(ImageLoadTest, SamePathAndVariantShareOneImage)
{
	AddPicture("pics/a_alpha", 4, 2, 0x80);
	AddPicture("pics/b_alpha", 4, 2, 0x10);
	// First and Second differ in the case of their path and in their alpha picture, so they meet
	// in one shared entry. Variant has the same path but another variant, which makes a separate
	// entry.
	Parse(Manifest({{"G", "<Image path=\"pics/a\" id=\"First\" alphaimage=\"pics/a_alpha\" nopal=\"\"/>\n"
						  "<Image path=\"PICS/A\" id=\"Second\" alphaimage=\"pics/b_alpha\" nopal=\"\"/>\n"
						  "<Image path=\"pics/a\" id=\"Variant\" variant=\"red\"/>"}}));
	ASSERT_TRUE(mManager.LoadResources("G")) << mManager.GetErrorText();
	EXPECT_EQ(ImageOf("First"), ImageOf("Second"));
	EXPECT_NE(ImageOf("First"), ImageOf("Variant"));
	// One load is for the entry shared by First and Second, the other for the variant. The
	// upper-case spelling is never used to load, because its entry exists by then.
	EXPECT_EQ(2, mApp.mLoads["pics/a"]);
	EXPECT_EQ(0, mApp.mLoads["PICS/A"]);
	EXPECT_EQ(2, SharedEntry("pics/a").mRefCount);
	// Only the record that made the shared image applies its alpha.
	EXPECT_EQ(0x80101010u, ImageOf("Second")->GetBits()[0]);
}

TEST_F(ImageLoadTest, AlphaImageGivesEachPixelItsBlueByte)
{
	// JPEG may change neighbouring greys that differ, so the expected alphas are taken from
	// decoding the same mask and not from this list.
	Fenwix::JpegTest::WriteGreyJpeg(mFolder.File("pics/mask.jpg"), 4, 2, {0, 0x40, 0x80, 0xFF, 1, 2, 3, 0xFE});
	Parse(Manifest({{"G", "<Image path=\"pics/a\" alphaimage=\"pics/mask\" nopal=\"\"/>"}}));
	ASSERT_TRUE(mManager.LoadResources("G")) << mManager.GetErrorText();
	const uint32_t* aBits = ImageOf("a")->GetBits();
	std::vector<uint32_t> aMask = Decoded("pics/mask");
	// A decoded mask pixel of 0xFF404040, for example, turns the picture's 0xFF101010 into
	// 0x40101010.
	for (size_t i = 0; i < 8; i++)
		EXPECT_EQ(((aMask[i] & 0xFF) << 24) | 0x101010, aBits[i]) << i;
	EXPECT_TRUE(ImageOf("a")->mHasAlpha);
}

// A picture made from its alpha companion alone takes the record's colour; later loads take white.
TEST_F(ImageLoadTest, AlphaColorHoldsForItsOwnLoadOnly)
{
	// There is no pics/glow.jpg or pics/halo.jpg, only the companions with a leading underscore,
	// so the grey becomes the alpha and the compose colour fills the rest.
	AddPicture("pics/_glow", 2, 2, 0x80);
	AddPicture("pics/_halo", 2, 2, 0x80);
	Parse(Manifest({{"G", "<Image path=\"pics/glow\" alphacolor=\"00ff00\" nopal=\"\"/>\n"
						  "<Image path=\"pics/halo\" nopal=\"\"/>"}}));
	ASSERT_TRUE(mManager.LoadResources("G")) << mManager.GetErrorText();
	// Grey 0x80 over the colour 00ff00 gives 0x8000FF00. The second record names no colour and
	// gets white, which shows that the first one's colour was put back.
	EXPECT_EQ(0x8000FF00u, ImageOf("glow")->GetBits()[0]);
	EXPECT_EQ(0x80FFFFFFu, ImageOf("halo")->GetBits()[0]);
	EXPECT_EQ(0xFFFFFF, ImageLib::gAlphaComposeColor.load());
}

TEST_F(ImageLoadTest, AlphaSizeMismatchStopsTheGroup)
{
	// Three pixels wide against the four of pics/b, with equal heights.
	AddPicture("pics/narrow", 3, 2, 0xFF);
	Parse(Manifest({{"G", "<Image path=\"pics/a\"/>\n<Image path=\"pics/b\" alphaimage=\"pics/narrow\"/>\n"
						  "<Image path=\"pics/c\"/>"}}));
	EXPECT_FALSE(mManager.LoadResources("G"));
	EXPECT_EQ("AlphaImage size mismatch between pics/b and pics/narrow", mManager.GetErrorText());
	EXPECT_FALSE(mManager.IsGroupLoaded("G"));
	// Records load in manifest order: a was finished before the error, b failed, and c was never
	// tried.
	EXPECT_NE(nullptr, ImageOf("a"));
	EXPECT_EQ(nullptr, ImageOf("b"));
	EXPECT_EQ(nullptr, ImageOf("c"));
	// No reference is left on the failed image, so the next cleaning drops it.
	EXPECT_EQ(0, SharedEntry("pics/b").mRefCount);
	// The entry with a count of zero stays in the map until this call, so a failed load does not
	// remove it by itself.
	mApp.CleanSharedImages();
	EXPECT_EQ(0u, mApp.mSharedImages.mMap.count({"PICS/B", ""}));
	// The position stays past the failed record, and nothing more loads while the error stands.
	EXPECT_FALSE(mManager.LoadNextResource());
}

TEST_F(ImageLoadTest, LoadFailuresNameTheFile)
{
	// Each entry fails on a different picture. In the last case, two columns cut the 4 by 2
	// picture into cels of 2 by 2, and the 4 by 2 grid does not fit one cel.
	const struct
	{
		const char* mEntry;
		const char* mError;
	} kCases[] = {
		{"<Image path=\"pics/none\"/>", "Failed to load image: pics/none"},
		{"<Image path=\"pics/a\" alphaimage=\"pics/none\"/>", "Failed to load image: pics/none"},
		{"<Image path=\"pics/a\" alphagrid=\"pics/grid\"/>", "Failed to load image: pics/grid"},
		{"<Image path=\"pics/a\" cols=\"2\" alphagrid=\"pics/b\"/>",
		 "GridAlphaImage size mismatch between pics/a and pics/b"},
	};
	for (const auto& aCase : kCases)
	{
		// A new manager for each case starts without an error and without the earlier records.
		ResourceManager aManager(&mApp);
		ASSERT_TRUE(aManager.ParseResourcesFile(mFolder.Write("one.xml", Manifest({{"G", aCase.mEntry}}))));
		EXPECT_FALSE(aManager.LoadResources("G")) << aCase.mEntry;
		EXPECT_EQ(aCase.mError, aManager.GetErrorText());
		// A failed alpha leaves the picture without a holder, to be cleaned before the next case.
		mApp.CleanSharedImages();
	}
}

TEST_F(ImageLoadTest, AlphaGridCoversEveryCel)
{
	// 200 by 100 pixels in four columns and two rows give cels of 50 by 50, the size of the grid
	// picture.
	AddPicture("pics/strip", 200, 100, 0x33);
	std::vector<uint8_t> aGrid(50 * 50);
	// The modulus is no multiple of the row length, so rows differ: row 1 starts at 50 and row 6
	// at 300 % 251 = 49. A cel that used the wrong row or column would show.
	for (size_t i = 0; i < aGrid.size(); i++)
		aGrid[i] = static_cast<uint8_t>(i % 251);
	Fenwix::JpegTest::WriteGreyJpeg(mFolder.File("pics/grid.jpg"), 50, 50, aGrid);
	Parse(Manifest({{"G", "<Image path=\"pics/strip\" rows=\"2\" cols=\"4\" alphagrid=\"pics/grid\" nopal=\"\"/>"}}));
	ASSERT_TRUE(mManager.LoadResources("G")) << mManager.GetErrorText();
	DDImage* anImage = ImageOf("strip");
	const uint32_t* aBits = anImage->GetBits();
	std::vector<uint32_t> aDecodedGrid = Decoded("pics/grid");
	for (int y = 0; y < 100; y++)
	{
		for (int x = 0; x < 200; x++)
		{
			// The grid repeats in each cel: pixel (120, 70) takes its alpha from grid position
			// (20, 20), which is index 20 * 50 + 20 = 1020.
			uint32_t anAlpha = aDecodedGrid[static_cast<size_t>((y % 50) * 50 + x % 50)] & 0xFF;
			ASSERT_EQ((anAlpha << 24) | 0x333333, aBits[y * 200 + x]) << x << "," << y;
		}
	}
	EXPECT_EQ(2, anImage->mNumRows);
	EXPECT_EQ(4, anImage->mNumCols);
	EXPECT_EQ(50, anImage->GetCelWidth());
}

TEST_F(ImageLoadTest, RecordSettingsReachTheImage)
{
	// The companion with a trailing underscore is found without an alphaimage attribute and makes
	// this picture translucent, in contrast to pics/b.
	AddPicture("pics/alpha", 2, 1, 0xFF);
	AddPicture("pics/alpha_", 2, 1, 0x80);
	Parse(Manifest({{"G", "<Image path=\"pics/a\" id=\"Anim\" nopal=\"\" anim=\"loop\" cols=\"2\" framedelay=\"3\"/>\n"
						  "<Image path=\"pics/b\" id=\"Surface\" nopal=\"\" ddsurface=\"\"/>\n"
						  "<Image path=\"pics/alpha\" id=\"AlphaSurface\" nopal=\"\" ddsurface=\"\"/>\n"
						  "<Image path=\"pics/c\" id=\"Pal\"/>\n"
						  "<Image path=\"pics/c\" variant=\"2\" id=\"Purged\" nopal=\"\" nobits=\"\"/>"}}));
	ASSERT_TRUE(mManager.LoadResources("G")) << mManager.GetErrorText();

	DDImage* anAnimated = ImageOf("Anim");
	ASSERT_NE(nullptr, anAnimated->mAnimInfo);
	EXPECT_EQ(AnimType_Loop, anAnimated->mAnimInfo->mAnimType);
	EXPECT_EQ(3, anAnimated->mAnimInfo->mFrameDelay);
	EXPECT_EQ(2, anAnimated->mAnimInfo->mNumCels);
	// The image holds its own copy of the animation data, so it does not point into the record.
	EXPECT_NE(&ImageRes("Anim")->mAnimInfo, anAnimated->mAnimInfo);
	// nopal leaves the image without a colour table, while the Pal record below, which lacks the
	// attribute, gets one.
	EXPECT_EQ(nullptr, anAnimated->mColorTable);

	// Opaque images go to a display surface and drop their memory pixels; images with alpha do not.
	EXPECT_TRUE(ImageOf("Surface")->mWantDDSurface);
	EXPECT_TRUE(ImageOf("Surface")->mPurgeBits);
	EXPECT_FALSE(ImageOf("AlphaSurface")->mWantDDSurface);
	EXPECT_FALSE(ImageOf("AlphaSurface")->mPurgeBits);

	EXPECT_NE(nullptr, ImageOf("Pal")->mColorTable);
	EXPECT_TRUE(ImageOf("Purged")->mPurgeBits);
}

TEST_F(ImageLoadTest, ImagesInSurfacesAreOnlyMarkedForThePalette)
{
	Parse(Manifest({{"G", "<Image path=\"pics/a\"/>"}}));
	// Taking the image before the load means that the record finds it in the shared map and does
	// not make it. aHeld keeps it alive in the meantime.
	SharedImageRef aHeld = mApp.GetSharedImage("pics/a", "");
	DDImage* anImage = aHeld;
	// The surface is attached by hand, as this application has no window; the zero mask at the end
	// means no alpha channel.
	anImage->mSurface = SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 2, 32, 0xFF0000, 0xFF00, 0xFF, 0);
	ASSERT_NE(nullptr, anImage->mSurface);
	ASSERT_TRUE(mManager.LoadResources("G"));
	EXPECT_EQ(anImage, ImageOf("a"));
	EXPECT_TRUE(anImage->mWantPal);
	// With the pixels in a surface only the wish for a palette is noted, and no table is built at
	// load time.
	EXPECT_EQ(nullptr, anImage->mColorTable);
}

TEST_F(ImageLoadTest, LoadImageById)
{
	// The last two entries name no id, so they are filed under "!program" and "none", the latter
	// from the file name.
	Parse(Manifest({{"G", "<Image path=\"pics/a\"/>\n<Image path=\"!program\"/>\n<Image path=\"pics/none\"/>"}}));
	Image* anImage = ImageIn(mManager.LoadImage("a"));
	ASSERT_NE(nullptr, anImage);
	EXPECT_EQ(anImage, ImageIn(mManager.LoadImage("a")));
	EXPECT_EQ(1, mApp.mLoads["pics/a"]);
	// A program entry and an unknown id both give an empty handle, as a failed load does; the
	// error text is what tells the failure apart.
	EXPECT_EQ(nullptr, ImageIn(mManager.LoadImage("!program")));
	EXPECT_EQ(nullptr, ImageIn(mManager.LoadImage("missing")));
	EXPECT_EQ(nullptr, ImageIn(mManager.LoadImage("none")));
	EXPECT_EQ("Failed to load image: pics/none", mManager.GetErrorText());
}

TEST_F(ImageLoadTest, StartingALoadClearsTheError)
{
	Parse(Manifest({{"Bad", "<Image path=\"pics/none\"/>"}, {"Good", "<Image path=\"pics/a\"/>"}}));
	EXPECT_FALSE(mManager.LoadResources("Bad"));
	// An error left standing would stop LoadNextResource at once, so this group can only load
	// because starting it clears the error.
	EXPECT_TRUE(mManager.LoadResources("Good"));
	EXPECT_FALSE(mManager.HadError());
	EXPECT_EQ("", mManager.GetErrorText());
}

// A manager without an application can still parse, but an image load fails with the same text as
// a missing file.
TEST(ImageLoadWithoutApplicationTest, EveryImageFails)
{
	TempFolder aFolder;
	ResourceManager aManager(nullptr);
	ASSERT_TRUE(aManager.ParseResourcesFile(aFolder.Write("r.xml", Manifest({{"G", "<Image path=\"pics/a\"/>"}}))));
	EXPECT_FALSE(aManager.LoadResources("G"));
	EXPECT_EQ("Failed to load image: pics/a", aManager.GetErrorText());
}

// With a window drawn in software, an image that asks for a display surface gets it when it loads
// on the main thread. The loading thread makes no SDL surface: its image keeps the pixels.
class SurfaceLoadTest : public Fenwix::Test::DisplayFixture
{
};

TEST_F(SurfaceLoadTest, SurfacesAreMadeOnTheMainThreadOnly)
{
	if (!MakeApp(false))
		FENWIX_NO_DISPLAY();
	TempFolder aFolder;
	// One file per group, so that the loader thread makes an image of its own and does not find
	// the one made on the main thread.
	Fenwix::JpegTest::WriteGreyJpeg(aFolder.File("main.jpg"), 4, 2, 0x40);
	Fenwix::JpegTest::WriteGreyJpeg(aFolder.File("loader.jpg"), 4, 2, 0x40);
	ResourceManager* aManager = mApp->mResourceManager;
	ASSERT_TRUE(aManager->ParseResourcesFile(aFolder.Write(
		"r.xml", Manifest({{"Main", "<Image path=\"" + aFolder.File("main") + "\" id=\"Main\" ddsurface=\"\" nopal=\"\"/>"},
						   {"Loader", "<Image path=\"" + aFolder.File("loader") + "\" id=\"Loader\" ddsurface=\"\" nopal=\"\"/>"}}))));
	ASSERT_TRUE(aManager->LoadResources("Main")) << aManager->GetErrorText();
	std::thread aLoader([&] { EXPECT_TRUE(aManager->LoadResources("Loader")) << aManager->GetErrorText(); });
	// Joining before the checks means that the loader's writes are complete when this thread reads
	// the image.
	aLoader.join();

	DDImage* aMain = aManager->GetImage("Main");
	EXPECT_NE(nullptr, aMain->mSurface);
	// The pixels are dropped because they now live in the surface.
	EXPECT_EQ(nullptr, aMain->mBits);
	DDImage* aLoaded = aManager->GetImage("Loader");
	EXPECT_EQ(nullptr, aLoaded->mSurface);
	EXPECT_TRUE(aLoaded->mWantDDSurface);
	// Both wishes are recorded on the loader's image, but its pixels have to stay, since no
	// surface holds them yet.
	EXPECT_TRUE(aLoaded->mPurgeBits);
	ASSERT_NE(nullptr, aLoaded->mBits);
	EXPECT_EQ(0xFF404040u, aLoaded->mBits[0]);
}

// A descriptor font of two layers (a bold one chosen by its tag) on a shared glyph picture, and a
// legacy font: a glyph strip with its widths file.
class FontLoadTest : public ResourceTest::ManagerFixture
{
protected:
	// The glyph picture is found beside the descriptor and holds A and B as two cells of 4 by 6.
	// Without a tag Main measures A as 5; with "bold" Main drops out and the Bold layer measures
	// it as 20.
	FontLoadTest()
	{
		AddPicture("fonts/glyphs", 8, 6, 0xFF);
		mFolder.Write("fonts/body.txt", "CreateLayer Main;\n"
										"LayerSetImage Main 'glyphs';\n"
										"LayerSetImageMap Main ('A' 'B') ((0 0 4 6) (4 0 4 6));\n"
										"LayerSetCharWidths Main ('A' 'B') (5 6);\n"
										"CreateLayerFrom Bold Main;\n"
										"LayerRequireTags Bold ('bold');\n"
										"LayerSetCharWidths Bold ('A') (20);\n"
										"LayerExcludeTags Main ('bold');\n");
		AddPicture("pics/strip", 24, 10, 0xFF);
		// The leading 4 is the width of a space; after the second number come pairs of a letter
		// and its width, such as A 8.
		mFolder.Write("fonts/strip.txt", "4 9 A 8 B 7 V 9");
	}

	// Null both for a font that is not loaded and for one that is no ImageFont.
	ImageFont* FontOf(const std::string& theId) { return dynamic_cast<ImageFont*>(mManager.GetFont(theId)); }
	// Reaches the record itself, which exists from parsing on, whether or not its font is loaded;
	// at() throws for an id that was never filed.
	ResourceManager::FontRes* FontRes(const std::string& theId)
	{
		return static_cast<ResourceManager::FontRes*>(mManager.mFontMap.at(theId));
	}
};

TEST_F(FontLoadTest, DescriptorImageAndReferenceFonts)
{
	// Copy comes after Body because a reference is resolved at load time and needs the other font
	// to be there.
	Parse(Manifest({{"G", "<SetDefaults path=\"fonts\"/>\n<Font path=\"body.txt\" id=\"Body\"/>\n"
						  "<Font path=\"strip.txt\" id=\"Strip\" image=\"pics/strip\"/>\n"
						  "<Font path=\"!ref:Body\" id=\"Copy\" tags=\"bold\"/>\n"
						  "<Font path=\"!sys:Serif\" id=\"Sys\" size=\"10\"/>"}}));
	ASSERT_TRUE(mManager.LoadResources("G")) << mManager.GetErrorText();

	ASSERT_NE(nullptr, FontOf("Body"));
	EXPECT_EQ("fonts/body.txt", FontOf("Body")->mFontData->mSourceFile);
	EXPECT_EQ(5, FontOf("Body")->CharWidth('A'));
	// Only an image attribute puts a picture on the record; the one named inside a descriptor
	// belongs to the font data.
	EXPECT_EQ(nullptr, FontRes("Body")->mImage);

	// The picture is the record's; the font is built on it and the widths file.
	ASSERT_NE(nullptr, FontRes("Strip")->mImage);
	EXPECT_EQ(1, mApp.mLoads["pics/strip"]);
	ASSERT_NE(nullptr, FontOf("Strip"));
	// Small letters are measured as capitals: a is 8, b is 7, the space is 4 and v is 9, together
	// 28.
	EXPECT_EQ(8 + 7 + 4 + 9, FontOf("Strip")->StringWidth("ab v"));

	// The copy shares the font data and takes its own tags; the original keeps none.
	ASSERT_NE(nullptr, FontOf("Copy"));
	EXPECT_NE(FontOf("Body"), FontOf("Copy"));
	EXPECT_EQ(FontOf("Body")->mFontData, FontOf("Copy")->mFontData);
	EXPECT_EQ((std::vector<std::string>{"BOLD"}), FontOf("Copy")->mTagVector);
	EXPECT_TRUE(FontOf("Copy")->mActiveListValid);
	EXPECT_EQ(20, FontOf("Copy")->CharWidth('A'));
	EXPECT_TRUE(FontOf("Body")->mTagVector.empty());

	// A system font makes no font object, yet the group load above still succeeded.
	EXPECT_EQ(nullptr, mManager.GetFont("Sys"));
	EXPECT_EQ(mManager.GetFont("Body"), mManager.GetFontThrow("Body"));
}

TEST_F(FontLoadTest, TagsSplitAtEverySeparatorWhateverTheirLength)
{
	// 1500 characters in a single tag rule out a fixed-size buffer of ordinary length in the
	// splitting.
	std::string aLongTag(1500, 'x');
	Parse(Manifest({{"G", "<Font path=\"fonts/body.txt\" id=\"Body\" tags=\" a, b\tc\r\n d,,e " + aLongTag + "\"/>"}}));
	ASSERT_TRUE(mManager.LoadResources("G")) << mManager.GetErrorText();
	// Space, comma, tab, carriage return and line feed all separate. Neighbouring separators such
	// as ",," leave no empty tag, and tags are stored in upper case.
	EXPECT_EQ((std::vector<std::string>{"A", "B", "C", "D", "E", StringToUpper(aLongTag)}), FontOf("Body")->mTagVector);
	EXPECT_TRUE(FontOf("Body")->mActiveListValid);
}

TEST_F(FontLoadTest, ReferenceToAFontNotYetLoadedFails)
{
	Parse(Manifest({{"G", "<Font path=\"!ref:Later\" id=\"Copy\"/>\n<Font path=\"fonts/body.txt\" id=\"Later\"/>"}}));
	EXPECT_FALSE(mManager.LoadResources("G"));
	EXPECT_EQ("Ref font not found: Later", mManager.GetErrorText());
	// The failed reference stops the group, so the font it names, which comes next, is not loaded
	// either.
	EXPECT_EQ(nullptr, mManager.GetFont("Later"));
}

TEST_F(FontLoadTest, FailuresNameTheFile)
{
	// This descriptor can be read but names a picture that does not exist; the error then names
	// the descriptor and not the picture.
	mFolder.Write("fonts/broken.txt", "CreateLayer Main;\nLayerSetImage Main 'missing';\n");
	const struct
	{
		const char* mEntry;
		const char* mError;
	} kCases[] = {
		{"<Font path=\"fonts/none.txt\"/>", "Failed to load font: fonts/none.txt"},
		{"<Font path=\"fonts/broken.txt\"/>", "Failed to load font: fonts/broken.txt"},
		{"<Font path=\"fonts/strip.txt\" image=\"pics/none\"/>", "Failed to load image: pics/none"},
	};
	for (const auto& aCase : kCases)
	{
		ResourceManager aManager(&mApp);
		ASSERT_TRUE(aManager.ParseResourcesFile(mFolder.Write("one.xml", Manifest({{"G", aCase.mEntry}}))));
		EXPECT_FALSE(aManager.LoadResources("G")) << aCase.mEntry;
		EXPECT_EQ(aCase.mError, aManager.GetErrorText());
	}
}

TEST_F(FontLoadTest, PictureStaysWithTheRecordWhenTheFontFails)
{
	Parse(Manifest({{"G", "<Font path=\"fonts/none.txt\" id=\"F\" image=\"pics/strip\"/>"}}));
	EXPECT_FALSE(mManager.LoadResources("G"));
	// The picture is loaded before the font is built on it, so it is there although the descriptor
	// is missing.
	EXPECT_NE(nullptr, FontRes("F")->mImage);
	EXPECT_EQ(nullptr, mManager.GetFont("F"));
}

TEST_F(FontLoadTest, LoadFontByIdAndRelease)
{
	Parse(Manifest({{"G", "<Font path=\"fonts/strip.txt\" id=\"Strip\" image=\"pics/strip\"/>\n"
						  "<Font path=\"!program\" id=\"Made\"/>"}}));
	Font* aFont = mManager.LoadFont("Strip");
	ASSERT_NE(nullptr, aFont);
	// The second call returns the loaded font and builds no other.
	EXPECT_EQ(aFont, mManager.LoadFont("Strip"));
	EXPECT_EQ(nullptr, mManager.LoadFont("Made"));
	EXPECT_EQ(nullptr, mManager.LoadFont("Unknown"));
	mManager.DeleteResources("G");
	EXPECT_EQ(nullptr, mManager.GetFont("Strip"));
	// Deleting a group empties its records but keeps them filed, which is why FontRes still finds
	// this one.
	EXPECT_EQ(nullptr, FontRes("Strip")->mImage);
}

// Sounds load into the application's sound manager on SDL's dummy audio driver.
class SoundLoadTest : public ::testing::Test
{
protected:
	TempFolder mFolder;
	std::unique_ptr<FenwixAppBase> mApp;
	// The same object as mApp->mSoundManager, kept under its concrete type so that tests can read
	// its tables.
	SDLMixerSoundManager* mSounds = nullptr;
	std::unique_ptr<ResourceManager> mManager;
	std::string mWav;

	void SetUp() override
	{
		// Has to be set before the sound manager is made, so that no audio hardware is needed; the
		// 1 overwrites a value already in the environment.
		setenv("SDL_AUDIODRIVER", "dummy", 1);
		mApp.reset(new FenwixAppBase());
		mSounds = new SDLMixerSoundManager();
		mApp->mSoundManager = mSounds;
		ASSERT_TRUE(mSounds->Initialized());
		mManager.reset(new ResourceManager(mApp.get()));
		mWav = mFolder.File("click.wav");
		ASSERT_TRUE(Fenwix::Test::WriteToneWav(mWav, 20));
	}

	void TearDown() override
	{
		// The manager goes first because it was built with a pointer to the application.
		mManager.reset();
		mApp.reset();
	}

	void Parse(const std::string& theEntries)
	{
		ASSERT_TRUE(mManager->ParseResourcesFile(mFolder.Write("r.xml", Manifest({{"G", theEntries}}))))
			<< mManager->GetErrorText();
	}
};

TEST_F(SoundLoadTest, SoundsTakeFreeIdsWithTheirVolumeAndPan)
{
	// Both entries reach the same file, one with the extension and one without, and still get an
	// id each.
	Parse("<Sound path=\"" + mWav + "\" id=\"Click\" volume=\"0.5\" pan=\"-200\"/>\n"
		  "<Sound path=\"" + mFolder.File("click") + "\" id=\"Plain\" pan=\"0\"/>");
	ASSERT_TRUE(mManager->LoadResources("G")) << mManager->GetErrorText();
	int aClick = mManager->GetSoundThrow("Click");
	int aPlain = mManager->GetSound("Plain");
	ASSERT_GE(aClick, 0);
	ASSERT_GE(aPlain, 0);
	EXPECT_NE(aClick, aPlain);
	EXPECT_NE(nullptr, mSounds->mSourceSounds[aPlain]);
	EXPECT_FLOAT_EQ(0.5f, mSounds->mBaseVolumes[aClick]);
	EXPECT_EQ(-200, mSounds->mBasePans[aClick]);
	// Without a volume attribute the base volume stays at 1.
	EXPECT_FLOAT_EQ(1.0f, mSounds->mBaseVolumes[aPlain]);
	EXPECT_EQ(0, mSounds->mBasePans[aPlain]);
}

TEST_F(SoundLoadTest, DeletingTheGroupReleasesItsSounds)
{
	Parse("<Sound path=\"" + mWav + "\" id=\"Click\"/>");
	ASSERT_TRUE(mManager->LoadResources("G"));
	// The id is kept because the record forgets it on deletion, and the slot has to be looked at
	// afterwards.
	int anId = mManager->GetSound("Click");
	mManager->DeleteResources("G");
	EXPECT_EQ(-1, mManager->GetSound("Click"));
	EXPECT_EQ(nullptr, mSounds->mSourceSounds[anId]);
	// A deleted group can be loaded again: its records are still filed and the sound gets a valid
	// id anew.
	ASSERT_TRUE(mManager->LoadResources("G"));
	EXPECT_NE(-1, mManager->GetSound("Click"));
}

TEST_F(SoundLoadTest, MissingFileFails)
{
	Parse("<Sound path=\"snd/none\"/>");
	EXPECT_FALSE(mManager->LoadResources("G"));
	EXPECT_EQ("Failed to load sound: snd/none", mManager->GetErrorText());
	EXPECT_EQ(-1, mManager->GetSound("none"));
}

TEST_F(SoundLoadTest, NoFreeIdFails)
{
	// Fills each source slot with a file that loads, so that the failure below can only come from
	// the lack of an id.
	for (unsigned int anId = 0; anId < SDLMixerSoundManager::MAX_SOURCE_SOUNDS; anId++)
		ASSERT_TRUE(mSounds->LoadSound(anId, mWav));
	Parse("<Sound path=\"" + mWav + "\" id=\"Click\"/>");
	EXPECT_FALSE(mManager->LoadResources("G"));
	EXPECT_EQ("Out of free sound ids", mManager->GetErrorText());
}

// Without an application there is no sound manager, and the result is the text used for a file
// that cannot be loaded.
TEST(SoundLoadWithoutManagerTest, Fails)
{
	TempFolder aFolder;
	ResourceManager aManager(nullptr);
	ASSERT_TRUE(aManager.ParseResourcesFile(aFolder.Write("r.xml", Manifest({{"G", "<Sound path=\"s\"/>"}}))));
	EXPECT_FALSE(aManager.LoadResources("G"));
	EXPECT_EQ("Failed to load sound: s", aManager.GetErrorText());
}

} // namespace
