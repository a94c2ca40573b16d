/*
 * Checks how a font turns its descriptor into metrics, scaled glyph images and blits. Most tests
 * build a small font from a written descriptor, give its layers a hand-made picture, and compare
 * measured widths with the blits that a recording destination collects. Changes of size, scale or
 * tags reach the active layers when the font is next prepared or measured, so the tests do one of
 * these before they look at layers or heights. The last suite loads the generated sample fonts
 * through an app and counts the pixels they leave on a canvas.
 */
#include "graphics/ImageFont.h"

#include "graphics/Graphics.h"
#include "app/FenwixAppBase.h"
#include "images/MemoryImage.h"
#include "support/DataFolders.h"

#include "FontTestFiles.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Fenwix;

namespace
{

// A destination that keeps every glyph blit instead of drawing it.
class GlyphRecorder : public Image
{
public:
	struct Call
	{
		Image* mImage;
		int mX;
		int mY;
		TRect<int> mSrc;
		Color mColor;
		int mDrawMode;
	};
	std::vector<Call> mCalls;

	GlyphRecorder()
	{
		mWidth = 400;
		mHeight = 300;
	}

	void Blt(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect, const Color& theColor,
			 int theDrawMode) override
	{
		mCalls.push_back({theImage, theX, theY, theSrcRect, theColor, theDrawMode});
	}
};

const uint32_t RED = 0xFFFF0000u;
const uint32_t GREEN = 0xFF00FF00u;
const uint32_t BLUE = 0xFF0000FFu;

// The fixture font: one layer MAIN designed at 12 points with the glyphs A (8 wide), B (7) and V (9)
// side by side in a 24 by 10 picture of red, green and blue, spacing 1 and A-V kerned by -2.
class ImageFontTest : public testing::Test
{
protected:
	MemoryImage mGlyphs;
	GlyphRecorder mDest;

	void SetUp() override
	{
		mGlyphs.Create(24, 10);
		uint32_t* aBits = mGlyphs.GetBits();
		for (int y = 0; y < 10; ++y)
		{
			for (int x = 0; x < 24; ++x)
				aBits[y * 24 + x] = x < 8 ? RED : x < 15 ? GREEN : BLUE;
		}
		mGlyphs.BitsChanged();
	}

	// Builds the fixture font with extra commands placed after the basic ones, so they can change
	// Main or copy it in its finished state. The descriptor names no picture, so each layer,
	// copies included, gets mGlyphs and the glyph rectangles by hand. The font must not outlive
	// the fixture, whose image its layers point to.
	std::unique_ptr<ImageFont> MakeFont(const FenwixString& theExtraCommands = "")
	{
		FenwixString aPath = WriteFontTestFile("fixture_font.txt", "SetDefaultPointSize 12;\n"
																   "CreateLayer Main;\n"
																   "LayerSetPointSize Main 12;\n"
																   "LayerSetAscent Main 8;\n"
																   "LayerSetHeight Main 10;\n"
																   "LayerSetSpacing Main 1;\n"
																   "LayerSetCharWidths Main ('A' 'B' 'V') (8 7 9);\n"
																   "LayerSetKerningPairs Main ('AV') (-2);\n" +
																	   theExtraCommands);
		// The cast picks the constructor that takes an app; a bare nullptr would fit the one that
		// takes an image and a path just as well.
		std::unique_ptr<ImageFont> aFont(new ImageFont(static_cast<FenwixAppBase*>(nullptr), aPath));
		EXPECT_TRUE(aFont->mFontData->mInitialized) << aFont->mFontData->mFirstError;
		for (FontLayer& aLayer : aFont->mFontData->mFontLayerList)
		{
			aLayer.mImage = &mGlyphs;
			aLayer.mCharData['A'].mImageRect = TRect<int>(0, 0, 8, 10);
			aLayer.mCharData['B'].mImageRect = TRect<int>(8, 0, 7, 10);
			aLayer.mCharData['V'].mImageRect = TRect<int>(15, 0, 9, 10);
		}
		// The size stays the same, but it is set again after the layers were edited so that
		// Prepare builds the active layers from the new images and rectangles.
		aFont->SetPointSize(aFont->GetPointSize());
		aFont->Prepare();
		return aFont;
	}

	// Draws with the left edge at 10 and the baseline at 50, and returns the width the font
	// reports. Starting from -1 tells a reported 0 from a width that was never written. The blits
	// are added to those already in mDest.
	int Draw(ImageFont& theFont, const FenwixString& theText, const Color& theColor = Color::White)
	{
		Graphics aGraphics(&mDest);
		int aWidth = -1;
		theFont.DrawStringEx(&aGraphics, 10, 50, theText, theColor, nullptr, nullptr, &aWidth);
		return aWidth;
	}

	// The colour channels of a pixel of the first active layer's glyph image, each rounded to 0 or 255
	// (stretching may lose a unit).
	uint32_t ScaledColour(ImageFont& theFont, int theX, int theY)
	{
		MemoryImage* anImage = static_cast<MemoryImage*>(theFont.mActiveLayerList.front().mScaledImage);
		uint32_t aPixel = anImage->GetBits()[theY * anImage->mWidth + theX];
		uint32_t aColour = 0;
		// The loop stops before the alpha byte, which is why callers compare with a colour masked
		// by 0xFFFFFF.
		for (int aShift = 0; aShift < 24; aShift += 8)
			aColour |= ((aPixel >> aShift) & 0xFF) >= 128 ? 0xFFu << aShift : 0;
		return aColour;
	}

	// Returns the glyph rectangles for text drawn with its baseline at 0, so the tops come out
	// negative: an ascent of 9 gives y -9.
	std::list<TRect<int>> DrawnAreas(ImageFont& theFont, const FenwixString& theText)
	{
		Graphics aGraphics(&mDest);
		std::list<TRect<int>> anAreas;
		theFont.DrawStringEx(&aGraphics, 0, 0, theText, Color::White, nullptr, &anAreas, nullptr);
		return anAreas;
	}
};

} // namespace

TEST_F(ImageFontTest, MeasuresWithSpacingAndKerning)
{
	std::unique_ptr<ImageFont> aFont = MakeFont();
	// Spacing stands between glyphs and not after the last one: 8 + 1 + 7 = 16.
	EXPECT_EQ(aFont->StringWidth("AB"), 8 + 7 + 1);
	EXPECT_EQ(aFont->CharWidth('A'), 8);
	// The width of V when it follows A takes in the spacing and the kerning before it: 9 + 1 - 2 =
	// 8. Added to the 8 of A, this gives the 16 of "AV" below.
	EXPECT_EQ(aFont->CharWidthKern('V', 'A'), 9 + 1 - 2);
	EXPECT_EQ(aFont->StringWidth("AV"), 8 + 8);
	EXPECT_EQ(aFont->StringWidth(""), 0);
	// A character without a width in the layer takes no room and is no error.
	EXPECT_EQ(aFont->StringWidth("?"), 0);
	EXPECT_EQ(aFont->GetAscent(), 8);
	EXPECT_EQ(aFont->GetHeight(), 10);
	EXPECT_EQ(aFont->GetDescent(), 2);
}

TEST_F(ImageFontTest, DrawsEachGlyphAtItsAdvance)
{
	// The offset moves the picture of B but not the pen, so the drawn width still equals the
	// measured one. B lands at x 10 + 8 + 1 + 1 = 20, and its y offset of 2 lowers it from 42 to
	// 44.
	std::unique_ptr<ImageFont> aFont = MakeFont("LayerSetCharOffsets Main ('B') ((1 2));");
	EXPECT_EQ(Draw(*aFont, "AB"), aFont->StringWidth("AB"));
	ASSERT_EQ(mDest.mCalls.size(), 2u);
	EXPECT_EQ(mDest.mCalls[0].mImage, &mGlyphs);
	EXPECT_EQ(mDest.mCalls[0].mX, 10);
	EXPECT_EQ(mDest.mCalls[0].mY, 50 - 8);
	EXPECT_EQ(mDest.mCalls[0].mSrc, TRect<int>(0, 0, 8, 10));
	EXPECT_EQ(mDest.mCalls[1].mX, 10 + 9 + 1);
	EXPECT_EQ(mDest.mCalls[1].mY, 50 - (8 - 2));
	EXPECT_EQ(mDest.mCalls[1].mSrc, TRect<int>(8, 0, 7, 10));
}

TEST_F(ImageFontTest, ReportsDrawnAreasAndRestoresTheContext)
{
	std::unique_ptr<ImageFont> aFont = MakeFont();
	Graphics aGraphics(&mDest);
	aGraphics.SetColor(Color(1, 2, 3, 4));
	aGraphics.mDrawMode = 1;
	// The stale rectangle must be gone afterwards: the list is replaced, not added to.
	std::list<TRect<int>> anAreas = {TRect<int>(9, 9, 9, 9)};
	aFont->DrawStringEx(&aGraphics, 0, 20, "AV", Color::White, nullptr, &anAreas, nullptr);
	// V starts at 8 + 1 - 2 = 7, one column inside the rectangle of A, because of the kerning. The
	// baseline 20 less the ascent 8 gives the top 12.
	EXPECT_EQ(anAreas, (std::list<TRect<int>>{TRect<int>(0, 12, 8, 10), TRect<int>(7, 12, 9, 10)}));
	EXPECT_EQ(aGraphics.GetColor(), Color(1, 2, 3, 4));
	EXPECT_FALSE(aGraphics.GetColorizeImages());
	EXPECT_EQ(aGraphics.mDrawMode, 1);
	ASSERT_EQ(mDest.mCalls.size(), 2u);
	// A layer that sets no draw mode takes the one of the context.
	EXPECT_EQ(mDest.mCalls[0].mDrawMode, 1);
}

TEST_F(ImageFontTest, LayerDrawModeGoesThroughTheContext)
{
	std::unique_ptr<ImageFont> aFont = MakeFont("LayerSetDrawMode Main 1;");
	Graphics aGraphics(&mDest);
	aGraphics.mDrawMode = 1;
	aFont->DrawStringEx(&aGraphics, 0, 20, "A", Color::White, nullptr, nullptr, nullptr);
	ASSERT_EQ(mDest.mCalls.size(), 1u);
	EXPECT_EQ(mDest.mCalls[0].mDrawMode, 0);
	EXPECT_EQ(aGraphics.mDrawMode, 1);
}

// The text colour is multiplied, then the added part, scaled by 255, is put on top and each
// channel is held within 0 to 255. In the second case red is 200 + 0.3922 * 255, about 300, so
// 255, and green is 100 * 0.502, so 50. In the third, -2 and -5 push red and alpha below 0, so
// both end at 0, and the fully transparent glyph is still blitted.
TEST_F(ImageFontTest, TintsGlyphsWithTheLayerColours)
{
	struct Case
	{
		const char* mCommands;
		Color mText;
		Color mExpected;
	};
	const Case aCases[] = {
		{"", Color(200, 100, 50, 255), Color(200, 100, 50, 255)},
		{"LayerSetColorMult Main (1 0.502 1 1); LayerSetColorAdd Main (0.3922 0 0 0);", Color(200, 100, 50, 255),
		 Color(255, 50, 50, 255)},
		{"LayerSetColorAdd Main (-2 0 0 -5);", Color(200, 100, 50, 255), Color(0, 100, 50, 0)},
		{"LayerSetColorMult Main (9 9 9 9);", Color(200, 0, 50, 255), Color(255, 0, 255, 255)},
	};
	for (const Case& aCase : aCases)
	{
		// The recorder belongs to the fixture and would otherwise carry the blits of the case
		// before.
		mDest.mCalls.clear();
		std::unique_ptr<ImageFont> aFont = MakeFont(aCase.mCommands);
		Draw(*aFont, "A", aCase.mText);
		ASSERT_EQ(mDest.mCalls.size(), 1u) << aCase.mCommands;
		EXPECT_EQ(mDest.mCalls[0].mColor, aCase.mExpected) << aCase.mCommands;
	}
}

// Blits are sorted by order across layers, not drawn layer by layer. Back, at -200, comes first
// with both glyphs; then B of Main, at 200 - 100 = 100; then A of Main, at 200. Back multiplies
// white down to black, which is how its blits are told apart. It is copied before the character
// order is set, so that order belongs to Main alone.
TEST_F(ImageFontTest, DrawsLayersByOrderBucket)
{
	std::unique_ptr<ImageFont> aFont = MakeFont("LayerSetBaseOrder Main 200;\n"
												"CreateLayerFrom Back Main;\n"
												"LayerSetBaseOrder Back -200;\n"
												"LayerSetColorMult Back (0 0 0 1);\n"
												"LayerSetCharOrders Main ('B') (-100);\n");
	Draw(*aFont, "AB");
	ASSERT_EQ(mDest.mCalls.size(), 4u);
	const Color aBlack(0, 0, 0, 255);
	EXPECT_EQ(mDest.mCalls[0].mColor, aBlack);
	EXPECT_EQ(mDest.mCalls[0].mSrc.mX, 0);
	EXPECT_EQ(mDest.mCalls[1].mColor, aBlack);
	EXPECT_EQ(mDest.mCalls[1].mSrc.mX, 8);
	EXPECT_EQ(mDest.mCalls[2].mColor, Color::White);
	EXPECT_EQ(mDest.mCalls[2].mSrc.mX, 8);
	EXPECT_EQ(mDest.mCalls[3].mSrc.mX, 0);
}

TEST_F(ImageFontTest, RescalesGlyphsForOtherPointSizes)
{
	std::unique_ptr<ImageFont> aFont = MakeFont();
	ASSERT_EQ(aFont->mActiveLayerList.size(), 1u);
	// At the designed size of 12 the layer draws from the source picture itself and must not own
	// it, since mGlyphs belongs to the fixture.
	EXPECT_FALSE(aFont->mActiveLayerList.front().mOwnsImage);

	aFont->SetPointSize(24);
	EXPECT_EQ(aFont->StringWidth("AB"), 16 + 14 + 2);
	const ActiveFontLayer& aDouble = aFont->mActiveLayerList.front();
	ASSERT_TRUE(aDouble.mOwnsImage);
	EXPECT_EQ(aDouble.mScaledImage->mWidth, 48);
	EXPECT_EQ(aDouble.mScaledImage->mHeight, 20);
	// Scaled glyphs are packed side by side in the new image: A fills columns 0 to 15, B 16 to 29
	// and V 30 to 47. The three colour samples below each fall inside one of these.
	EXPECT_EQ(aDouble.mScaledCharImageRects['B'], TRect<int>(16, 0, 14, 20));
	EXPECT_EQ(ScaledColour(*aFont, 8, 10), RED & 0xFFFFFF);
	EXPECT_EQ(ScaledColour(*aFont, 23, 10), GREEN & 0xFFFFFF);
	EXPECT_EQ(ScaledColour(*aFont, 40, 10), BLUE & 0xFFFFFF);
	EXPECT_EQ(aFont->GetAscent(), 16);
	EXPECT_EQ(aFont->GetHeight(), 20);
	mDest.mCalls.clear();
	EXPECT_EQ(Draw(*aFont, "AB"), 32);
	ASSERT_EQ(mDest.mCalls.size(), 2u);
	// The pen moves by the doubled width and the doubled spacing: 16 + 2 = 18.
	EXPECT_EQ(mDest.mCalls[1].mX, 10 + 18);
	EXPECT_EQ(mDest.mCalls[1].mY, 50 - 16);

	// At 1.5 times the design size each measure is cut to a whole number by itself: B is 10.5, so
	// 10, spacing 1.5, so 1, and V 13.5, so 13. V therefore starts at 12 + 10 = 22 in the image.
	aFont->SetPointSize(18);
	EXPECT_EQ(aFont->StringWidth("AB"), 12 + 10 + 1);
	EXPECT_EQ(aFont->mActiveLayerList.front().mScaledCharImageRects['V'], TRect<int>(22, 0, 13, 15));
	mDest.mCalls.clear();
	Draw(*aFont, "A");
	ASSERT_EQ(mDest.mCalls.size(), 1u);
	EXPECT_EQ(mDest.mCalls[0].mY, 50 - 12);
}

// SetScale leaves the metrics stale. GetHeight just returns the stored value, so it still says 10
// until CharWidth has brought the layers up to date.
TEST_F(ImageFontTest, ScaleWaitsForTheNextMeasure)
{
	std::unique_ptr<ImageFont> aFont = MakeFont();
	aFont->SetScale(2.0);
	EXPECT_EQ(aFont->GetHeight(), 10);
	EXPECT_EQ(aFont->CharWidth('A'), 16);
	EXPECT_EQ(aFont->GetHeight(), 20);
}

TEST_F(ImageFontTest, NegativeSizesMakeNoNegativeImages)
{
	std::unique_ptr<ImageFont> aFont = MakeFont();
	aFont->SetScale(-2.0);
	EXPECT_EQ(aFont->StringWidth("AB"), 0);
	EXPECT_EQ(aFont->mActiveLayerList.front().mScaledImage->mWidth, 0);
	// Drawing from an image of no width must simply come to an end; nothing about the blits is
	// asserted.
	Draw(*aFont, "AB");
	// The width of A, 8 * 1.6e8 = 1.28e9, still fits an int, but three glyphs side by side would
	// need 3.84e9 columns, more than an int holds. The font then keeps a null image, and measuring
	// and drawing must both cope with it.
	aFont->SetScale(1.6e8);
	EXPECT_GT(aFont->StringWidth("A"), 0);
	EXPECT_EQ(aFont->mActiveLayerList.front().mScaledImage, nullptr);
	Draw(*aFont, "AB");
}

// Main serves sizes 8 to 12, Big 14 and up, and Bold any size once its tag is set; -1 leaves a
// bound open. The exclusion of 'bold' is given to Main last, because a layer copied after it would
// inherit it, and Bold could then never be chosen.
TEST_F(ImageFontTest, SelectsLayersByPointSizeAndTags)
{
	std::unique_ptr<ImageFont> aFont = MakeFont("LayerPointRange Main 8 12;\n"
												"CreateLayerFrom Big Main;\n"
												"LayerPointRange Big 14 -1;\n"
												"CreateLayerFrom Bold Main;\n"
												"LayerPointRange Bold -1 -1;\n"
												"LayerRequireTags Bold ('bold');\n"
												"LayerSetCharWidths Bold ('A') (20);\n"
												"LayerExcludeTags Main ('bold');\n");
	// Names the active layers by their lowest point size, which differs for each: 8 is Main, 14 is
	// Big and -1 is Bold. It prepares the font first, so a change of size or tags just made is
	// taken in.
	auto anActiveNames = [&]() {
		aFont->Prepare();
		std::vector<int> aWidths;
		for (const ActiveFontLayer& anActive : aFont->mActiveLayerList)
			aWidths.push_back(anActive.mBaseFontLayer->mMinPointSize);
		return aWidths;
	};
	EXPECT_EQ(anActiveNames(), (std::vector<int>{8}));
	aFont->SetPointSize(14);
	EXPECT_EQ(anActiveNames(), (std::vector<int>{14}));
	aFont->SetPointSize(12);
	EXPECT_TRUE(aFont->AddTag("bold"));
	EXPECT_TRUE(aFont->HasTag("BOLD"));
	EXPECT_TRUE(aFont->HasTag("bold"));
	// Tags ignore case, so this one is already present and the call reports that nothing was
	// added.
	EXPECT_FALSE(aFont->AddTag("Bold"));
	EXPECT_EQ(anActiveNames(), (std::vector<int>{-1}));
	EXPECT_EQ(aFont->CharWidth('A'), 20);
	EXPECT_TRUE(aFont->RemoveTag("BOLD"));
	EXPECT_FALSE(aFont->RemoveTag("bold"));
	EXPECT_EQ(anActiveNames(), (std::vector<int>{8}));
	// Size 13 falls in the gap between Main and Big. With no active layer the font measures 0 and
	// also gives up its earlier height.
	aFont->SetPointSize(13);
	EXPECT_TRUE(anActiveNames().empty());
	EXPECT_EQ(aFont->StringWidth("AB"), 0);
	EXPECT_EQ(aFont->GetHeight(), 0);
}

// With two active layers the font takes the greatest ascent (11 of 8 and 11) and height (14 of 10
// and 14), the smallest ascent padding (3 of 3 and 5) and the greatest line offset (-5 of -5 and
// -7). Line spacing is then 14 - 5 = 9. Widths take the widest layer per character: A with its
// spacing gives 9, and B gives 30 from Second.
TEST_F(ImageFontTest, CombinesMetricsOfActiveLayers)
{
	std::unique_ptr<ImageFont> aFont = MakeFont("LayerSetAscentPadding Main 3;\n"
												"LayerSetLineSpacingOffset Main -5;\n"
												"CreateLayerFrom Second Main;\n"
												"LayerSetAscent Second 11;\n"
												"LayerSetHeight Second 0;\n"
												"LayerSetAscentPadding Second 5;\n"
												"LayerSetLineSpacingOffset Second -7;\n"
												"LayerSetCharWidths Second ('B') (30);\n");
	// A layer whose height is 0 falls back on its default height, set here directly. Layer names
	// are stored in upper case, hence the key.
	aFont->mFontData->mFontLayerMap.at("SECOND")->mDefaultHeight = 14;
	aFont->SetPointSize(12);
	aFont->Prepare();
	EXPECT_EQ(aFont->GetAscent(), 11);
	EXPECT_EQ(aFont->GetHeight(), 14);
	EXPECT_EQ(aFont->GetAscentPadding(), 3);
	EXPECT_EQ(aFont->GetLineSpacingOffset(), -5);
	EXPECT_EQ(aFont->GetLineSpacing(), 9);
	EXPECT_EQ(aFont->StringWidth("AB"), 9 + 30);
}

TEST_F(ImageFontTest, DrawsAtMostTheGlyphQueue)
{
	std::unique_ptr<ImageFont> aFont = MakeFont();
	// Glyphs past the queue limit are neither drawn nor counted in the reported width. Each one
	// kept adds 8 + 1, the last included, because another A follows it in the text.
	EXPECT_EQ(Draw(*aFont, FenwixString(5000, 'A')), ImageFont::MAX_RENDER_COMMANDS * 9);
	EXPECT_EQ(DrawnAreas(*aFont, FenwixString(5000, 'A')).size(), static_cast<size_t>(ImageFont::MAX_RENDER_COMMANDS));
}

TEST_F(ImageFontTest, CopiesShareDataAndOwnTheirImages)
{
	std::unique_ptr<ImageFont> aFont = MakeFont("Define Greeting 'hi';");
	aFont->SetPointSize(24);
	aFont->Prepare();
	std::unique_ptr<Font> aCopy(aFont->Duplicate());
	ImageFont* anImageCopy = static_cast<ImageFont*>(aCopy.get());
	EXPECT_EQ(anImageCopy->mFontData, aFont->mFontData);
	// The descriptor data is shared by reference count, while each font has its own scaled images.
	EXPECT_EQ(aFont->mFontData->mRefCount, 2);
	Image* anOriginal = aFont->mActiveLayerList.front().mScaledImage;
	Image* aCopied = anImageCopy->mActiveLayerList.front().mScaledImage;
	EXPECT_NE(aCopied, anOriginal);
	EXPECT_EQ(aCopied->mWidth, anOriginal->mWidth);
	EXPECT_EQ(aCopy->GetHeight(), 20);
	// Names of defines ignore case, and the value keeps its quotes.
	EXPECT_EQ(anImageCopy->GetDefine("greeting"), "'hi'");
	EXPECT_EQ(anImageCopy->GetDefine("nothing"), "");
	// Once the original is gone, the copy must hold the last reference and still measure.
	aFont.reset();
	EXPECT_EQ(anImageCopy->mFontData->mRefCount, 1);
	EXPECT_EQ(aCopy->StringWidth("AB"), 32);
}

TEST_F(ImageFontTest, ForcedWhiteRescaledGlyphsKeepTheirAlpha)
{
	std::unique_ptr<ImageFont> aFont = MakeFont();
	// The half-transparent patch lies inside V with a margin on each side. The doubled image is
	// sampled at (40, 10), which comes from (20, 5), far enough from the edge of the patch that
	// smoothing does not mix in the opaque blue around it.
	for (int y = 2; y < 8; ++y)
	{
		for (int x = 17; x < 23; ++x)
			mGlyphs.GetBits()[y * 24 + x] = 0x80102030u;
	}
	mGlyphs.BitsChanged();
	// The flag must be set before the font is prepared at the new size, as it acts while the
	// scaled image is made.
	aFont->mForceScaledImagesWhite = true;
	aFont->SetPointSize(24);
	aFont->Prepare();
	EXPECT_EQ(ScaledColour(*aFont, 8, 10), 0xFFFFFFu);
	MemoryImage* anImage = static_cast<MemoryImage*>(aFont->mActiveLayerList.front().mScaledImage);
	uint32_t aPixel = anImage->GetBits()[10 * anImage->mWidth + 40];
	EXPECT_EQ(aPixel & 0xFFFFFFu, 0xFFFFFFu);
	EXPECT_NEAR(static_cast<int>(aPixel >> 24), 0x80, 2);
}

TEST_F(ImageFontTest, LegacyFontDrawsFromItsStrip)
{
	// The file gives the width of a space, then the ascent, then pairs of character and width.
	// Lower case text uses the upper case glyphs, and no spacing is added: 8 + 7 + 4 + 9 = 28.
	ImageFont aFont(&mGlyphs, WriteFontTestFile("legacy_widths.txt", "4 9 A 8 B 7 V 9"));
	EXPECT_TRUE(aFont.mFontData->mInitialized);
	EXPECT_EQ(aFont.StringWidth("ab v"), 8 + 7 + 4 + 9);
	EXPECT_EQ(aFont.GetAscent(), 9);
	EXPECT_EQ(aFont.GetHeight(), 10);
	EXPECT_EQ(DrawnAreas(aFont, "v"), (std::list<TRect<int>>{TRect<int>(0, -9, 9, 10)}));
}

TEST_F(ImageFontTest, FailedFontMeasuresAndDrawsNothing)
{
	ImageFont aFont(static_cast<FenwixAppBase*>(nullptr), FontTestPath("no\\such\\font.txt"));
	EXPECT_FALSE(aFont.mFontData->mInitialized);
	EXPECT_EQ(aFont.GetHeight(), 0);
	EXPECT_EQ(aFont.StringWidth("AB"), 0);
	EXPECT_EQ(Draw(aFont, "AB"), 0);
	EXPECT_TRUE(mDest.mCalls.empty());
}

TEST_F(ImageFontTest, ImageOnlyFontIsOneLayerAsHighAsTheImage)
{
	ImageFont aFont(&mGlyphs);
	EXPECT_TRUE(aFont.mFontData->mInitialized);
	EXPECT_FALSE(aFont.mActiveListValid);
	// The constructor builds no active layers, so the height stays 0 until the first measure does.
	EXPECT_EQ(aFont.GetHeight(), 0);
	EXPECT_EQ(aFont.StringWidth("A"), 0);
	EXPECT_EQ(aFont.GetHeight(), 10);
	EXPECT_EQ(aFont.GetAscent(), 10);
	// No glyph has a rectangle, yet the character is still queued and reported as an empty area at
	// the top of the line.
	EXPECT_EQ(DrawnAreas(aFont, "A"), (std::list<TRect<int>>{TRect<int>(0, -10, 0, 0)}));
}

namespace
{

class SampleFontTest : public testing::TestWithParam<const char*>
{
protected:
	FenwixAppBase mApp;
};

// Counts pixels that are at least half opaque. Colour is ignored, so it suits canvases that start
// out transparent.
int InkedPixels(MemoryImage& theImage)
{
	int aCount = 0;
	const uint32_t* aBits = theImage.GetBits();
	for (int i = 0; i < theImage.mWidth * theImage.mHeight; ++i)
		aCount += (aBits[i] >> 24) >= 128 ? 1 : 0;
	return aCount;
}

} // namespace

TEST_P(SampleFontTest, LoadsMeasuresAndDraws)
{
	ImageFont aFont(&mApp, SampleDataFolder() + "\\fonts\\" + GetParam() + ".txt");
	ASSERT_TRUE(aFont.mFontData->mInitialized) << aFont.mFontData->mFirstError;
	EXPECT_GT(aFont.GetAscent(), 0);
	EXPECT_GT(aFont.GetHeight(), aFont.GetAscent());
	int aWidth = aFont.StringWidth("Hello, World!");
	EXPECT_GT(aWidth, aFont.StringWidth("Hello"));

	MemoryImage aCanvas;
	// Leaves 4 pixels free on each side of the text.
	aCanvas.Create(aWidth + 8, aFont.GetHeight() + 8);
	Graphics aGraphics(&aCanvas);
	aGraphics.SetColor(Color::White);
	aGraphics.SetFont(&aFont);
	aGraphics.DrawString("Hello, World!", 4, 4 + aFont.GetAscent());
	int anInk = InkedPixels(aCanvas);
	EXPECT_GT(anInk, aWidth);

	aFont.SetPointSize(aFont.GetPointSize() * 2);
	// The text has 13 characters, so this allows one unit of rounding for each.
	EXPECT_GE(aFont.StringWidth("Hello, World!"), 2 * aWidth - 13);
	MemoryImage aBigCanvas;
	aBigCanvas.Create(2 * aWidth + 8, 2 * aFont.GetHeight() + 8);
	Graphics aBigGraphics(&aBigCanvas);
	aBigGraphics.SetColor(Color::White);
	aBigGraphics.SetFont(&aFont);
	aBigGraphics.DrawString("Hello, World!", 4, 4 + aFont.GetAscent());
	int aBigInk = InkedPixels(aBigCanvas);
	// Doubling both directions gives about four times the ink; a factor of 3 leaves room for
	// rounded edges.
	EXPECT_GT(aBigInk, 3 * anInk);

	std::unique_ptr<Font> aCopy(aFont.Duplicate());
	EXPECT_NE(static_cast<ImageFont*>(aCopy.get())->mActiveLayerList.front().mScaledImage,
			  aFont.mActiveLayerList.front().mScaledImage);
	// Without clearing, ink left by the original would hide glyphs that the copy failed to draw.
	aBigCanvas.Clear();
	aBigGraphics.SetFont(aCopy.get());
	aBigGraphics.DrawString("Hello, World!", 4, 4 + aFont.GetAscent());
	EXPECT_EQ(InkedPixels(aBigCanvas), aBigInk);
}

INSTANTIATE_TEST_SUITE_P(GeneratedFonts, SampleFontTest, testing::Values("corvane", "corvane_small", "corvane_medium"));
