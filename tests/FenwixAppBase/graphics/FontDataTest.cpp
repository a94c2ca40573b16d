/*
 * Runs font descriptor commands through a real FontData and compares the layer fields, character
 * data and exact message text they leave behind. In the fixture tests, SetUp makes one layer with
 * a picture, Run feeds in a single command and hands back its last message, and Main or Layer
 * reads the result. State carries over between commands, so the order of lines within a test
 * matters. The plain tests further down cover reference counting and whole files read by Load and
 * LoadLegacy.
 */
#include "graphics/FontData.h"

#include "app/FenwixAppBase.h"
#include "images/MemoryImage.h"
#include "support/DataFolders.h"

#include "FontTestFiles.h"

#include <gtest/gtest.h>


using namespace Fenwix;

namespace
{

// Records every message besides keeping the first report.
class RecordingFontData : public FontData
{
public:
	std::vector<FenwixString> mErrors;

	// One command can report twice, so the messages are kept in order. The base is still called
	// because it fills mFirstError, and its return value is passed on.
	bool Error(const FenwixString& theError) override
	{
		mErrors.push_back(theError);
		return FontData::Error(theError);
	}

	// Map keys are upper case, so a layer made as Main is asked for as MAIN. A missing name throws
	// instead of adding an entry.
	FontLayer& Layer(const FenwixString& theName) { return *mFontLayerMap.at(theName); }
};

// A font with the layer MAIN drawing from a 32 by 16 picture.
class FontDataCommandTest : public testing::Test
{
protected:
	RecordingFontData mData;
	MemoryImage mImage;

	// The picture is assigned directly because loading one by command needs an application.
	void SetUp() override
	{
		mImage.Create(32, 16);
		ASSERT_TRUE(mData.ParseDescriptorLine("CreateLayer Main"));
		mData.Layer("MAIN").mImage = &mImage;
	}

	// Runs one command; true when it succeeded, and theError is the last message given.
	bool Run(const FenwixString& theCommand, FenwixString* theError = nullptr)
	{
		mData.mErrors.clear();
		bool aResult = mData.ParseDescriptorLine(theCommand);
		// Success does not mean silence: a duplicate CreateLayer returns true and still leaves a
		// message, so the text is handed out either way.
		if (theError != nullptr)
			*theError = mData.mErrors.empty() ? "" : mData.mErrors.back();
		return aResult;
	}

	FontLayer& Main() { return mData.Layer("MAIN"); }
};

} // namespace

TEST_F(FontDataCommandTest, CommandWordsAndLayerNamesIgnoreCase)
{
	EXPECT_TRUE(Run("createlayer Second"));
	EXPECT_TRUE(Run("LayerSetHeight main 20"));
	EXPECT_TRUE(Run("LAYERSETHEIGHT second 7"));
	EXPECT_EQ(Main().mHeight, 20);
	EXPECT_EQ(mData.Layer("SECOND").mHeight, 7);
}

TEST_F(FontDataCommandTest, IntFieldCommands)
{
	const std::pair<const char*, int FontLayer::*> aCases[] = {
		{"LayerSetPointSize", &FontLayer::mPointSize},
		{"LayerSetHeight", &FontLayer::mHeight},
		{"LayerSetAscent", &FontLayer::mAscent},
		{"LayerSetAscentPadding", &FontLayer::mAscentPadding},
		{"LayerSetLineSpacingOffset", &FontLayer::mLineSpacingOffset},
		{"LayerSetSpacing", &FontLayer::mSpacing},
		{"LayerSetBaseOrder", &FontLayer::mBaseOrder},
	};
	for (const auto& aCase : aCases)
	{
		FenwixString aCommand = aCase.first;
		EXPECT_TRUE(Run(aCommand + " Main 0x11")) << aCommand;
		EXPECT_EQ(Main().*aCase.second, 17) << aCommand;
		EXPECT_TRUE(Run(aCommand + " Main -3")) << aCommand;
		EXPECT_EQ(Main().*aCase.second, -3) << aCommand;
		FenwixString anError;
		EXPECT_FALSE(Run(aCommand + " Main '4'", &anError)) << aCommand;
		EXPECT_EQ(anError, "Invalid Paramater Type");
		EXPECT_FALSE(Run(aCommand + " Main", &anError)) << aCommand;
		EXPECT_EQ(anError, "Invalid Number of Parameters");
		EXPECT_FALSE(Run(aCommand + " Nobody 1", &anError)) << aCommand;
		// One failure gives two messages, the lookup's and then the command's, so the whole list
		// is compared here.
		EXPECT_EQ(mData.mErrors, (std::vector<FenwixString>{"Undefined Layer", "Invalid Paramater Type"}));
	}
	EXPECT_TRUE(Run("SetDefaultPointSize 14"));
	EXPECT_EQ(mData.mDefaultPointSize, 14);
	EXPECT_TRUE(Run("LayerPointRange Main 10 -1"));
	EXPECT_EQ(Main().mMinPointSize, 10);
	EXPECT_EQ(Main().mMaxPointSize, -1);
}

TEST_F(FontDataCommandTest, DefinesAreResolvedWhenMade)
{
	FenwixString anError;
	EXPECT_TRUE(Run("Define Widths (5 6)"));
	EXPECT_TRUE(Run("Define Alias widths"));
	EXPECT_TRUE(Run("Define Word 'x'"));
	EXPECT_TRUE(Run("Define Nested (Alias 7)"));
	// Alias was given as a bare word and Nested holds one inside a list, yet both read back as the
	// numbers of Widths.
	EXPECT_EQ(mData.DataElementToString(mData.Dereference("alias")), "(5, 6)");
	EXPECT_EQ(mData.DataElementToString(mData.Dereference("WORD")), "'x'");
	EXPECT_EQ(mData.DataElementToString(mData.Dereference("nested")), "((5, 6), 7)");

	EXPECT_FALSE(Run("Define 1x 2", &anError));
	EXPECT_EQ(anError, "Invalid Paramater Type");
	EXPECT_FALSE(Run("Define Word (nothing)", &anError));
	EXPECT_EQ(anError, "Unable to Dereference \"nothing\"");
	// The failed redefinition also removed the earlier value 'x', so after an error the name is
	// undefined and not merely unchanged.
	EXPECT_EQ(mData.Dereference("WORD"), nullptr);

	EXPECT_TRUE(Run("Define Size 12"));
	// An integer parameter must be written out: Size is refused even though it stands for 12,
	// while the width list below may be a defined name.
	EXPECT_FALSE(Run("LayerSetHeight Main Size", &anError));
	EXPECT_EQ(anError, "Invalid Paramater Type");
	EXPECT_TRUE(Run("LayerSetCharWidths Main ('a' 'b') Widths"));
	EXPECT_EQ(Main().mCharData['a'].mWidth, 5);
	EXPECT_EQ(Main().mCharData['b'].mWidth, 6);
}

// Each define naming the one before eight times multiplies the elements by eight: a few hundred
// bytes of descriptor would otherwise expand to gigabytes.
TEST_F(FontDataCommandTest, DefinesThatMultiplyAreCapped)
{
	FenwixString anError;
	EXPECT_TRUE(Run("Define D0 (1 2 3 4 5 6 7 8)"));
	int aLevel = 1;
	// Counting numbers only, D0 holds 8, D1 64 and D4 8^5 = 32768. D5 would hold 262144 and is
	// refused, so the loop breaks with aLevel at 5.
	for (; aLevel < 10; ++aLevel)
	{
		FenwixString aPrevious = "D" + std::to_string(aLevel - 1);
		FenwixString aList;
		for (int i = 0; i < 8; ++i)
			aList += aPrevious + " ";
		if (!Run("Define D" + std::to_string(aLevel) + " (" + aList + ")", &anError))
			break;
	}
	EXPECT_EQ(aLevel, 5);
	EXPECT_EQ(anError, "List Too Large");
	EXPECT_EQ(mData.Dereference("D5"), nullptr);
	EXPECT_NE(mData.Dereference("D4"), nullptr);
}

TEST_F(FontDataCommandTest, CreatesHorizontalSpanRectLists)
{
	// Each rectangle starts where the previous one ended: 10, then 10 + 5 = 15, then 15 + 7 = 22.
	// Top and height come from the first list, whose width is not used.
	EXPECT_TRUE(Run("CreateHorzSpanRectList Row (10 20 0 16) (5 7 3)"));
	EXPECT_EQ(mData.DataElementToString(mData.Dereference("ROW")),
			  "((10, 20, 5, 16), (15, 20, 7, 16), (22, 20, 3, 16))");
	EXPECT_TRUE(Run("CreateHorzSpanRectList Row (0 0 0 1) (2)"));
	EXPECT_EQ(mData.DataElementToString(mData.Dereference("ROW")), "((0, 0, 2, 1))");
	FenwixString anError;
	EXPECT_FALSE(Run("CreateHorzSpanRectList Row (0 0 1) (2)", &anError));
	EXPECT_EQ(anError, "Invalid Paramater Type");
	// The second span would start at 2147483600 + 100, past the largest 32-bit int of 2147483647,
	// and the command fails instead of wrapping.
	EXPECT_FALSE(Run("CreateHorzSpanRectList Far (2147483600 0 0 1) (100 100)", &anError));
	EXPECT_EQ(anError, "Invalid Paramater Type");
}

TEST_F(FontDataCommandTest, MapsCharacters)
{
	FenwixString anError;
	EXPECT_TRUE(Run("SetCharMap ('a' 'b') ('x' 'y')"));
	EXPECT_EQ(mData.mCharMap['a'], 'x');
	EXPECT_EQ(mData.mCharMap['b'], 'y');
	// List lengths are compared before anything is written, so 'c' still maps to itself.
	EXPECT_FALSE(Run("SetCharMap ('c' 'd') ('z')", &anError));
	EXPECT_EQ(anError, "List Size Mismatch");
	EXPECT_EQ(mData.mCharMap['c'], 'c');
	// Pairs are handled one at a time: 'c' is already mapped to 'z' when the two-letter 'de'
	// fails, and that change is not undone.
	EXPECT_FALSE(Run("SetCharMap ('c' 'de') ('z' 'w')", &anError));
	EXPECT_EQ(anError, "Invalid Paramater Type");
	EXPECT_EQ(mData.mCharMap['c'], 'z');
	EXPECT_EQ(mData.mCharMap['d'], 'd');
	// Bytes above 127 must index the table as unsigned, here 0xE9 = 233, because a signed char
	// would give a negative index.
	EXPECT_TRUE(Run("SetCharMap ('\xE9') ('e')"));
	EXPECT_EQ(mData.mCharMap[0xE9], 'e');
}

TEST_F(FontDataCommandTest, CreatesLayersAndCopies)
{
	ASSERT_TRUE(Run("LayerSetAscent Main 9"));
	ASSERT_TRUE(Run("LayerRequireTags Main ('bold' 'Italic')"));
	ASSERT_TRUE(Run("LayerExcludeTags Main ('small')"));
	// The copy takes the ascent, the tags, stored in upper case, and the same picture pointer, not
	// a second picture.
	EXPECT_TRUE(Run("CreateLayerFrom Copy Main"));
	FontLayer& aCopy = mData.Layer("COPY");
	EXPECT_EQ(aCopy.mAscent, 9);
	EXPECT_EQ(aCopy.mRequiredTags, (std::vector<FenwixString>{"BOLD", "ITALIC"}));
	EXPECT_EQ(aCopy.mExcludedTags, (std::vector<FenwixString>{"SMALL"}));
	EXPECT_EQ(static_cast<MemoryImage*>(aCopy.mImage), &mImage);
	EXPECT_EQ(aCopy.mFontData, &mData);

	FenwixString anError;
	FontLayer* aFirst = &Main();
	// A duplicate name is reported but not refused. The name keeps leading to the first layer
	// while the list still grows: Main, Copy and the new one make three.
	EXPECT_TRUE(Run("CreateLayer Main", &anError));
	EXPECT_EQ(anError, "Layer Already Exists");
	EXPECT_EQ(&Main(), aFirst);
	EXPECT_EQ(mData.mFontLayerList.size(), 3u);
	EXPECT_FALSE(Run("CreateLayerFrom Other Nobody", &anError));
	EXPECT_EQ(anError, "Invalid Paramater Type");
	EXPECT_EQ(mData.mFontLayerList.size(), 3u);
}

TEST_F(FontDataCommandTest, ReadsColoursAndDrawModes)
{
	struct Case
	{
		const char* mValue;
		Color mColor;
	};
	// List values are multiplied by 255 and cut, so 0.5 gives 127, with no clamping: 2 becomes 510
	// and -1 becomes -255. A plain number is read as alpha, red, green and blue from the top byte
	// down, and an alpha of zero is taken as opaque, so 255 is solid blue.
	const Case aCases[] = {
		{"(1 0.5 0.5 1)", Color(255, 127, 127, 255)},
		{"255", Color(0, 0, 255, 255)},
		{"0x80FF0000", Color(255, 0, 0, 128)},
		{"0xFFFFFFFF", Color(255, 255, 255, 255)},
		{"(2 0 -1 0)", Color(510, 0, -255, 0)},
	};
	for (const Case& aCase : aCases)
	{
		EXPECT_TRUE(Run(FenwixString("LayerSetColorMult Main ") + aCase.mValue)) << aCase.mValue;
		EXPECT_EQ(Main().mColorMult, aCase.mColor) << aCase.mValue;
		EXPECT_TRUE(Run(FenwixString("LayerSetColorAdd Main ") + aCase.mValue)) << aCase.mValue;
		EXPECT_EQ(Main().mColorAdd, aCase.mColor) << aCase.mValue;
	}
	for (const char* aBad : {"(1 1 1)", "(1 1 1 x)", "red", "(99999999999 0 0 1)"})
	{
		FenwixString anError;
		EXPECT_FALSE(Run(FenwixString("LayerSetColorMult Main ") + aBad, &anError)) << aBad;
		EXPECT_EQ(anError, "Invalid Paramater Type");
	}
	EXPECT_TRUE(Run("LayerSetDrawMode Main 1"));
	EXPECT_EQ(Main().mDrawMode, 1);
	FenwixString anError;
	EXPECT_FALSE(Run("LayerSetDrawMode Main 2", &anError));
	EXPECT_EQ(anError, "Invalid Paramater Type");
	EXPECT_EQ(Main().mDrawMode, 1);
}

TEST_F(FontDataCommandTest, SetsPerCharacterData)
{
	FenwixString anError;
	EXPECT_TRUE(Run("LayerSetOffset Main (3 -4)"));
	EXPECT_EQ(Main().mOffset, TPoint<int>(3, -4));
	EXPECT_FALSE(Run("LayerSetOffset Main (1 2 3)", &anError));
	EXPECT_EQ(anError, "Invalid Paramater Type");

	EXPECT_FALSE(Run("LayerSetCharWidths Main ('a' 'bc') (4 5)", &anError));
	EXPECT_EQ(anError, "Invalid Paramater Type");
	EXPECT_EQ(Main().mCharData['a'].mWidth, 4);
	EXPECT_FALSE(Run("LayerSetCharWidths Main ('x' 'y') (4)", &anError));
	EXPECT_EQ(anError, "List Size Mismatch");
	EXPECT_EQ(Main().mCharData['x'].mWidth, 0);

	EXPECT_TRUE(Run("LayerSetCharOrders Main ('A') (5)"));
	EXPECT_EQ(Main().mCharData['A'].mOrder, 5);
	EXPECT_TRUE(Run("LayerSetCharOffsets Main ('A' 'B') ((1 2) (-3 4))"));
	EXPECT_EQ(Main().mCharData['B'].mOffset, TPoint<int>(-3, 4));
	EXPECT_FALSE(Run("LayerSetCharOffsets Main ('C') ((1 2 3))", &anError));
	EXPECT_EQ(anError, "Invalid Paramater Type");

	// A pair is filed under its first character and indexed by its second. 'T' has no second one
	// and fails, after 'AV' has been stored.
	EXPECT_FALSE(Run("LayerSetKerningPairs Main ('AV' 'T') (-2 -1)", &anError));
	EXPECT_EQ(anError, "Invalid Paramater Type");
	EXPECT_EQ(Main().mCharData['A'].mKerningOffsets['V'], -2);
	// Kerning offsets are kept in a signed byte: 300 - 256 = 44 and 200 - 256 = -56.
	EXPECT_TRUE(Run("LayerSetKerningPairs Main ('To' 'Ta') (300 200)"));
	EXPECT_EQ(Main().mCharData['T'].mKerningOffsets['o'], 44);
	EXPECT_EQ(Main().mCharData['T'].mKerningOffsets['a'], -56);
}

TEST_F(FontDataCommandTest, MapsGlyphRectanglesInsideTheImage)
{
	ASSERT_TRUE(Run("LayerSetCharOffsets Main ('B') ((0 3))"));
	EXPECT_TRUE(Run("LayerSetImageMap Main ('A' 'B') ((0 0 8 10) (8 0 7 12))"));
	EXPECT_EQ(Main().mCharData['A'].mImageRect, TRect<int>(0, 0, 8, 10));
	EXPECT_EQ(Main().mCharData['B'].mImageRect, TRect<int>(8, 0, 7, 12));
	// The default height is the largest sum of glyph height and vertical offset: B gives 12 + 3 =
	// 15 against A's 10.
	EXPECT_EQ(Main().mDefaultHeight, 15);
	// 24 + 8 = 32 and 0 + 16 = 16 touch the picture's edges exactly, which is still inside.
	EXPECT_TRUE(Run("LayerSetImageMap Main ('C') ((24 0 8 16))"));

	FenwixString anError;
	// The last rectangle has a right edge beyond the range of int, so it must be refused without
	// the sum wrapping.
	for (const char* aBad : {"(0 0 33 10)", "(-1 0 2 2)", "(0 1 2 16)", "(4 0 -1 5)", "(4 4 2 -2)",
							 "(2147483647 0 1 1)"})
	{
		EXPECT_FALSE(Run(FenwixString("LayerSetImageMap Main ('D' 'E') ((1 1 1 1) ") + aBad + ")", &anError))
			<< aBad;
		EXPECT_EQ(anError, "Image rectangle out of bounds") << aBad;
		EXPECT_EQ(Main().mCharData['D'].mImageRect, TRect<int>(1, 1, 1, 1));
		EXPECT_EQ(Main().mCharData['E'].mImageRect, TRect<int>());
	}
	EXPECT_FALSE(Run("LayerSetImageMap Main ('F') ((1 1 1))", &anError));
	EXPECT_EQ(anError, "Invalid Paramater Type");
	EXPECT_FALSE(Run("LayerSetImageMap Main ('F' 'G') ((1 1 1 1))", &anError));
	EXPECT_EQ(anError, "List Size Mismatch");

	ASSERT_TRUE(Run("CreateLayer Bare"));
	EXPECT_FALSE(Run("LayerSetImageMap Bare ('A') ((0 0 1 1))", &anError));
	EXPECT_EQ(anError, "Layer image not set");
}

TEST_F(FontDataCommandTest, LayerImageNeedsTheApplication)
{
	FenwixString anError;
	// mData was never given an application to load through, so the command fails, and the
	// fixture's picture must survive it.
	EXPECT_FALSE(Run("LayerSetImage Main 'glyphs.png'", &anError));
	EXPECT_EQ(anError, "Failed to Load Image");
	EXPECT_EQ(static_cast<MemoryImage*>(Main().mImage), &mImage);
}

TEST_F(FontDataCommandTest, UnknownCommandsAndCountsFail)
{
	FenwixString anError;
	EXPECT_FALSE(Run("LayerSetColour Main 1", &anError));
	EXPECT_EQ(anError, "Unknown Command");
	EXPECT_FALSE(Run("CreateLayer A B", &anError));
	EXPECT_EQ(anError, "Invalid Number of Parameters");
	EXPECT_FALSE(Run("CreateLayer (A)", &anError));
	EXPECT_EQ(anError, "Invalid Paramater Type");
}

TEST(FontDataTest, LoadStopsAtTheFirstFailingCommandAndKeepsItsReport)
{
	RecordingFontData aData;
	FenwixString aPath =
		WriteFontTestFile("font_bad.txt", "CreateLayer Main;\nLayerSetHeight Main 10;\n\n  Bogus 1;\nCreateLayer Late;");
	EXPECT_FALSE(aData.Load(nullptr, aPath));
	EXPECT_FALSE(aData.mInitialized);
	EXPECT_EQ(aData.Layer("MAIN").mHeight, 10);
	EXPECT_EQ(aData.mFontLayerMap.count("LATE"), 0u);
	EXPECT_EQ(aData.mFirstError, "Font Descriptor Error in " + aPath + "\r\nUnknown Command on Line 4:\r\n\r\nBogus 1");
	EXPECT_TRUE(aData.mError.empty());
	EXPECT_EQ(aData.mSourceFile, aPath);
}

TEST(FontDataTest, LoadsOnce)
{
	FontData aData;
	FenwixString aPath = WriteFontTestFile("font_good.txt", "# a font\nCreateLayer Main; SetDefaultPointSize 12\n");
	EXPECT_TRUE(aData.Load(nullptr, aPath));
	EXPECT_TRUE(aData.mInitialized);
	EXPECT_EQ(aData.mDefaultPointSize, 12);
	EXPECT_FALSE(aData.Load(nullptr, aPath));
	EXPECT_EQ(aData.mFontLayerList.size(), 1u);

	FontData aMissing;
	EXPECT_FALSE(aMissing.Load(nullptr, FontTestPath("no_such_font.txt")));
	EXPECT_FALSE(aMissing.mInitialized);
	EXPECT_TRUE(aMissing.mFontLayerList.empty());
}

TEST(FontDataTest, ReferenceCountDeletesWithTheLastHolder)
{
	FontData* aData = (new FontData())->Ref();
	aData->Ref();
	EXPECT_EQ(aData->mRefCount, 2);
	aData->DeRef();
	EXPECT_EQ(aData->mRefCount, 1);
	// This drops the count to zero and deletes the object, so aData must not be read afterwards.
	aData->DeRef();
}

TEST(FontDataTest, ReadsLegacyWidthsFile)
{
	MemoryImage anImage;
	anImage.Create(15, 10);
	FontData aData;
	// The file holds the width of the space, the ascent, then characters each followed by a width.
	// Glyphs are cut side by side at the picture's full height: A takes columns 0 to 7 and B 8 to
	// 14.
	EXPECT_TRUE(aData.LoadLegacy(&anImage, WriteFontTestFile("legacy.txt", "6 12 A 8 B 7")));
	EXPECT_TRUE(aData.mInitialized);
	const FontLayer& aLayer = *aData.mFontLayerMap.at("");
	EXPECT_EQ(static_cast<MemoryImage*>(const_cast<FontLayer&>(aLayer).mImage), &anImage);
	EXPECT_EQ(aLayer.mCharData[' '].mWidth, 6);
	EXPECT_EQ(aLayer.mAscent, 12);
	EXPECT_EQ(aLayer.mDefaultHeight, 10);
	EXPECT_EQ(aLayer.mCharData['A'].mImageRect, TRect<int>(0, 0, 8, 10));
	EXPECT_EQ(aLayer.mCharData['B'].mImageRect, TRect<int>(8, 0, 7, 10));
	EXPECT_EQ(aLayer.mCharData['B'].mWidth, 7);
	// Only the capitals have glyphs, so the small letters are mapped to them; 'c' has neither form
	// and keeps itself.
	EXPECT_EQ(aData.mCharMap['a'], 'A');
	EXPECT_EQ(aData.mCharMap['b'], 'B');
	EXPECT_EQ(aData.mCharMap['c'], 'c');
	EXPECT_FALSE(aData.LoadLegacy(&anImage, WriteFontTestFile("legacy.txt", "6 12 A 8 B 7")));
}

TEST(FontDataTest, LegacyWidthsFoldLowerToUpperAndReadOneCharacterAtATime)
{
	MemoryImage anImage;
	anImage.Create(20, 4);
	FontData aData;
	EXPECT_TRUE(aData.LoadLegacy(&anImage, WriteFontTestFile("legacy_long.txt", "3 4\nxyz 5\nb 6")));
	const FontLayer& aLayer = *aData.mFontLayerMap.at("");
	// Only the character right before the number gets it. x and y stay at width 0 and use no
	// columns, so z starts at 0 and b at 5.
	EXPECT_EQ(aLayer.mCharData['x'].mWidth, 0);
	EXPECT_EQ(aLayer.mCharData['y'].mWidth, 0);
	EXPECT_EQ(aLayer.mCharData['z'].mImageRect, TRect<int>(0, 0, 5, 4));
	EXPECT_EQ(aLayer.mCharData['b'].mImageRect, TRect<int>(5, 0, 6, 4));
	EXPECT_EQ(aData.mCharMap['B'], 'b');
	EXPECT_EQ(aData.mCharMap['Z'], 'z');
}

TEST(FontDataTest, LegacyWidthsOutsideTheImageFail)
{
	MemoryImage anImage;
	anImage.Create(10, 4);
	for (const char* aText : {"6 12 A 8 B 7", "6 12 A -1", "6", ""})
	{
		FontData aData;
		EXPECT_FALSE(aData.LoadLegacy(&anImage, WriteFontTestFile("legacy_bad.txt", aText))) << aText;
		EXPECT_FALSE(aData.mInitialized);
		EXPECT_FALSE(aData.mFirstError.empty()) << aText;
	}
	FontData aMissing;
	EXPECT_FALSE(aMissing.LoadLegacy(&anImage, FontTestPath("no_such_widths.txt")));
	EXPECT_EQ(aMissing.mFontLayerList.size(), 1u);
}

TEST(FontDataTest, LayerImagesAreSharedThroughTheApplication)
{
	FenwixAppBase anApp;
	FenwixString aGlyphs = SampleDataFolder() + "/fonts/corvane";
	// The last command is there to fail: 500 + 20 = 520 passes the 512 columns of the loaded
	// picture, so the real size is the bound.
	FenwixString aPath = WriteFontTestFile("font_images.txt", "CreateLayer Main;\nLayerSetImage Main '" + aGlyphs +
														  "';\nCreateLayerFrom Second Main;\nCreateLayer Third;\n"
														  "LayerSetImage Third '" + aGlyphs + "';\n"
														  "LayerSetImageMap Third ('A') ((500 0 20 5));");
	{
		RecordingFontData aData;
		EXPECT_FALSE(aData.Load(&anApp, aPath));
		EXPECT_EQ(aData.mErrors, std::vector<FenwixString>{"Image rectangle out of bounds"});
		MemoryImage* anImage = aData.Layer("MAIN").mImage;
		ASSERT_NE(anImage, nullptr);
		EXPECT_EQ(anImage->mWidth, 512);
		EXPECT_EQ(static_cast<MemoryImage*>(aData.Layer("SECOND").mImage), anImage);
		EXPECT_EQ(static_cast<MemoryImage*>(aData.Layer("THIRD").mImage), anImage);

		RecordingFontData aMissing;
		FenwixString aNoImage = WriteFontTestFile("font_no_image.txt", "CreateLayer Main;\nLayerSetImage Main nowhere;");
		EXPECT_FALSE(aMissing.Load(&anApp, aNoImage));
		EXPECT_EQ(aMissing.mErrors, std::vector<FenwixString>{"Failed to Load Image"});
	}
	// The fonts went away with the block above, so no layer holds a picture and the cleanup can
	// empty the map.
	anApp.CleanSharedImages();
	EXPECT_TRUE(anApp.mSharedImages.mMap.empty());
}
