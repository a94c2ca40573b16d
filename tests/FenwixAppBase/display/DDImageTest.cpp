/*
 * Exercises an image whose pixels can live in 32-bit memory with alpha, in an SDL surface in the
 * display's layout, or in both. The tests set the memory pixels, draw, and then check which copies
 * are left and what reads back, since a draw on the surface makes the memory copy stale and a
 * later GetBits has to rebuild it. Most run on a software display; a second fixture uses OpenGL,
 * where the screen goes through the renderer and other images are drawn in memory. Two small
 * subclasses override virtual methods to record fills or to refuse locks.
 */
#include "support/DisplayFixture.h"

#include "core/FenwixMatrix.h"
#include "display/D3DInterface.h"

#include <functional>
#include <thread>

namespace Fenwix
{
namespace Test
{
namespace
{

class DDImageTest : public DisplayFixture
{
protected:
	void SetUp() override
	{
		if (!MakeApp(false))
			FENWIX_NO_DISPLAY();
	}

	static uint32_t SurfacePixel(SDL_Surface* theSurface, int x, int y)
	{
		// The pitch is in bytes and may be larger than the width times the pixel size, so the row
		// is found on a byte pointer before the cast to the pixel type.
		const uint8_t* aRow = static_cast<const uint8_t*>(theSurface->pixels) + y * theSurface->pitch;
		if (theSurface->format->BytesPerPixel == 2)
			return reinterpret_cast<const uint16_t*>(aRow)[x];
		return reinterpret_cast<const uint32_t*>(aRow)[x];
	}

	static uint32_t ColorKey(SDL_Surface* theSurface)
	{
		// The key field means something only while the flag is set. This is an EXPECT because
		// googletest's ASSERT macros cannot be used in a function that returns a value.
		EXPECT_NE(theSurface->flags & SDL_SRCCOLORKEY, 0u);
		return theSurface->format->colorkey;
	}
};

// Records which surface fills the dispatch asks for.
class FillRecordingImage : public DDImage
{
public:
	explicit FillRecordingImage(DDInterface* theDevice) : DDImage(theDevice) {}
	// The base method is not called, so the rectangle is recorded as the dispatch passed it and
	// nothing is painted.
	void NormalFillRect(const TRect<int>& theRect, const Color& theColor) override { mFills.push_back(theRect); }
	std::vector<TRect<int>> mFills;
};

TEST_F(DDImageTest, SurfacesTakeTheDisplayLayoutWithNoAlphaBits)
{
	DDImage anImage(Device());
	Fill(anImage, 4, 3, 0xFF102030);
	SDL_Surface* aSurface = anImage.GetSurface();
	ASSERT_NE(aSurface, nullptr);
	EXPECT_EQ(aSurface->format->BitsPerPixel, 32);
	EXPECT_EQ(aSurface->format->Rmask, 0x00FF0000u);
	// With no alpha mask the opaque source 0xFF102030 is stored as plain 0x102030.
	EXPECT_EQ(aSurface->format->Amask, 0u);
	EXPECT_EQ(SurfacePixel(aSurface, 3, 2), 0x102030u);
}

TEST_F(DDImageTest, ColorKeyOnTheFirstPixelKeysEveryPixelOfItsColour)
{
	DDImage anImage(Device());
	const uint32_t aBits[4] = {0xFF00FF00, 0xFF112233, 0xFF00FF00, 0xFF445566};
	anImage.SetBits(aBits, 2, 2);
	// The key is then the colour of pixel 0, here 0x00FF00, and pixel 2 has the same colour, so it
	// is keyed as well.
	anImage.mFirstPixelTrans = true;
	anImage.SetImageMode(true, false);
	SDL_Surface* aSurface = anImage.GetSurface();
	ASSERT_NE(aSurface, nullptr);
	EXPECT_EQ(ColorKey(aSurface), 0x00FF00u);
	EXPECT_EQ(SurfacePixel(aSurface, 0, 1), 0x00FF00u);
	EXPECT_EQ(SurfacePixel(aSurface, 1, 0), 0x112233u);

	// Back from the surface, keyed pixels are transparent again.
	anImage.DeleteAllNonSurfaceData();
	uint32_t* aBack = anImage.GetBits();
	// Pixels 0 and 2 went in opaque but equal the key, so they come back with alpha 0. The surface
	// stores no alpha, and pixels that differ from the key come back with alpha 255.
	EXPECT_EQ(aBack[0], 0x0000FF00u);
	EXPECT_EQ(aBack[2], 0x0000FF00u);
	EXPECT_EQ(aBack[3], 0xFF445566u);
}

// The candidate key is the colour of the first transparent pixel, and it is replaced by the
// smallest value that no opaque pixel shows. In the second case the candidate 1 is taken, and so
// are 0 and 2, which leaves 3. In the third case 0xFF00FF is free and stays, although a later
// transparent pixel has another colour.
TEST_F(DDImageTest, ColorKeyAvoidsEveryConvertedOpaqueColour)
{
	struct Case
	{
		const char* mName;
		uint32_t mBits[4];
		uint32_t mKey;
	};
	const Case aCases[] = {
		// Transparent black would be keyed on black, which an opaque pixel shows.
		{"clash with black", {0x00000000, 0xFF000000, 0x00000000, 0xFF0000FF}, 0x000001},
		{"clash takes the smallest free value", {0x00000001, 0xFF000000, 0xFF000001, 0xFF000002}, 0x000003},
		{"no clash keeps the candidate", {0xFF000000, 0x00FF00FF, 0xFF123456, 0x00000000}, 0xFF00FF},
	};
	for (const Case& aCase : aCases)
	{
		DDImage anImage(Device());
		anImage.SetBits(aCase.mBits, 2, 2);
		ASSERT_TRUE(anImage.mHasTrans) << aCase.mName;
		SDL_Surface* aSurface = anImage.GetSurface();
		ASSERT_NE(aSurface, nullptr) << aCase.mName;
		EXPECT_EQ(ColorKey(aSurface), aCase.mKey) << aCase.mName;
		for (int i = 0; i < 4; i++)
		{
			uint32_t aPixel = SurfacePixel(aSurface, i % 2, i / 2);
			bool isOpaque = (aCase.mBits[i] >> 24) == 255;
			// A transparent pixel is stored as the key whatever its own colour was; otherwise the
			// last pixel of the third case would turn into opaque black.
			EXPECT_EQ(aPixel, isOpaque ? (aCase.mBits[i] & 0xFFFFFF) : aCase.mKey) << aCase.mName << " pixel " << i;
		}
	}
}

TEST_F(DDImageTest, OpaqueFillGivesExactChannels)
{
	DDImage anImage(Device());
	Fill(anImage, 4, 4, 0xFF000000);
	anImage.FillRect(TRect<int>(1, 1, 2, 2), Color(255, 128, 1), 0);
	ASSERT_NE(anImage.mSurface, nullptr);
	// The fill on the surface drops the memory copy, which no longer matches. GetBits below has to
	// rebuild it from the surface.
	EXPECT_EQ(anImage.mBits, nullptr);
	EXPECT_EQ(SurfacePixel(anImage.mSurface, 1, 1), 0xFF8001u);
	EXPECT_EQ(SurfacePixel(anImage.mSurface, 0, 0), 0u);
	uint32_t* aBits = anImage.GetBits();
	EXPECT_EQ(aBits[5], 0xFFFF8001u);
	// Index 16 is one past the 4 by 4 pixels. The buffer holds an extra guard element there, which
	// has to be written again whenever the bits are rebuilt.
	EXPECT_EQ(aBits[16], MEMORYCHECK_ID);
}

TEST_F(DDImageTest, TranslucentFillBlendsIntoTheSurface)
{
	DDImage anImage(Device());
	Fill(anImage, 2, 1, 0xFF000000);
	// Red is (200 * 128 + 127) >> 8 = 100, or 0x64, green is 50, or 0x32, and blue is 0. The
	// destination is black and adds nothing.
	anImage.FillRect(TRect<int>(0, 0, 1, 1), Color(200, 100, 0, 128), 0);
	uint32_t aPixel = SurfacePixel(anImage.mSurface, 0, 0);
	// s = (v * a + 127) >> 8; ((s * M + M) >> 8) & M.
	EXPECT_EQ(aPixel, 0x643200u);
}

TEST_F(DDImageTest, AdditiveFillAddsAndKeepsThePixels)
{
	DDImage anImage(Device());
	Fill(anImage, 2, 1, 0xFF80F010);
	// Adding 100, or 0x64, gives 0x80 + 0x64 = 0xE4 for red and 0x10 + 0x64 = 0x74 for blue. Green
	// would be 0x154 and stops at 0xFF instead of carrying into red.
	anImage.FillRect(TRect<int>(0, 0, 1, 1), Color(100, 100, 100), 1);
	uint32_t* aBits = anImage.GetBits();
	EXPECT_EQ(aBits[0], 0xFFE4FF74u);
	EXPECT_EQ(aBits[1], 0xFF80F010u);
}

TEST_F(DDImageTest, UnknownDrawModeLeavesThePixels)
{
	DDImage anImage(Device());
	Fill(anImage, 2, 2, 0xFF123456);
	anImage.GetSurface();
	// The surface and the bits are both requested before the fill, so a mode that is neither 0 nor
	// 1 has a memory copy it could wrongly drop.
	anImage.GetBits();
	anImage.FillRect(TRect<int>(0, 0, 2, 2), Color(255, 0, 0), 5);
	ASSERT_NE(anImage.mBits, nullptr);
	EXPECT_EQ(anImage.GetBits()[3], 0xFF123456u);
}

TEST_F(DDImageTest, ImagesWithAlphaNeverGetASurfaceAndDrawInTheirBits)
{
	DDImage anImage(Device());
	Fill(anImage, 2, 2, 0x80FFFFFF);
	// A surface in the display's layout has no room for alpha 0x80, so none is made and the fill
	// works on the bits. The neighbouring pixel keeps its alpha.
	EXPECT_EQ(anImage.GetSurface(), nullptr);
	anImage.FillRect(TRect<int>(0, 0, 1, 1), Color(0, 0, 255), 0);
	EXPECT_EQ(anImage.mSurface, nullptr);
	EXPECT_EQ(anImage.GetBits()[0], 0xFF0000FFu);
	EXPECT_EQ(anImage.GetBits()[1], 0x80FFFFFFu);
}

TEST_F(DDImageTest, RoutingOfTheDrawingOperations)
{
	struct Case
	{
		const char* mName;
		uint32_t mFirstPixel;
		bool mDrawToBits;
		bool mFirstPixelTrans;
		bool mOnSurface;
	};
	const Case aCases[] = {
		{"opaque", 0xFF000000, false, false, true},
		{"drawn to bits", 0xFF000000, true, false, false},
		{"alpha", 0x80000000, false, false, false},
		{"transparency keyed elsewhere", 0x00000000, false, false, false},
		{"transparency keyed on the first pixel", 0x00000000, false, true, true},
	};
	for (const Case& aCase : aCases)
	{
		DDImage anImage(Device());
		// Only pixel 0 varies, while the fill touches pixel 3. The green result is the same on
		// either path, so mSurface alone tells which path ran.
		uint32_t aBits[4] = {aCase.mFirstPixel, 0xFF000000, 0xFF000000, 0xFF000000};
		anImage.SetBits(aBits, 2, 2);
		anImage.mDrawToBits = aCase.mDrawToBits;
		anImage.mFirstPixelTrans = aCase.mFirstPixelTrans;
		anImage.FillRect(TRect<int>(1, 1, 1, 1), Color(0, 255, 0), 0);
		EXPECT_EQ(anImage.mSurface != nullptr, aCase.mOnSurface) << aCase.mName;
		EXPECT_EQ(anImage.GetBits()[3], 0xFF00FF00u) << aCase.mName;
	}
}

TEST_F(DDImageTest, StraightLinesOnASurfaceAreOnePixelFills)
{
	FillRecordingImage anImage(Device());
	Fill(anImage, 16, 16, 0xFF000000);
	// Both ends are truncated and included: 3.7 to 9.2 covers columns 3 to 9, a width of 7. The
	// vertical line runs upwards from 9.5 to 4, so its ends are swapped first and it covers rows 4
	// to 9, a height of 6.
	anImage.DrawLine(3.7, 5.0, 9.2, 5.0, Color::White, 0);
	anImage.DrawLine(2.0, 9.5, 2.0, 4.0, Color::White, 0);
	ASSERT_EQ(anImage.mFills.size(), 2u);
	EXPECT_EQ(anImage.mFills[0], TRect<int>(3, 5, 7, 1));
	EXPECT_EQ(anImage.mFills[1], TRect<int>(2, 4, 1, 6));
}

TEST_F(DDImageTest, SurfacePixelsAreReadInTheSurfacesOwnLayout)
{
	// A 5-6-5 surface on a 32-bit display, so the image's surface and the device disagree about
	// the masks.
	SDL_Surface* aSurface = SDL_CreateRGBSurface(SDL_SWSURFACE, 2, 1, 16, 0xF800, 0x07E0, 0x001F, 0);
	ASSERT_NE(aSurface, nullptr);
	reinterpret_cast<uint16_t*>(aSurface->pixels)[0] = 0xF800;
	reinterpret_cast<uint16_t*>(aSurface->pixels)[1] = 0x07E0;
	{
		DDImage anImage(Device());
		anImage.SetSurface(aSurface);
		// Not the display's layout: no drawer may lock it, and a fill goes to the bits.
		EXPECT_FALSE(anImage.LockSurface());
		// Channels are widened by shifting, without filling the low bits: 31 << 3 is 0xF8, and the
		// full green below is 63 << 2, or 0xFC.
		EXPECT_EQ(anImage.GetBits()[0], 0xFFF80000u);
		EXPECT_EQ(anImage.GetBits()[1], 0xFF00FC00u);
		anImage.FillRect(TRect<int>(1, 0, 1, 1), Color(0, 0, 255), 0);
		EXPECT_EQ(anImage.GetBits()[0], 0xFFF80000u);
		// Full 0xFF in blue shows that the fill stayed in the bits; a trip through the 5-bit
		// channel would have given 0xF8.
		EXPECT_EQ(anImage.GetBits()[1], 0xFF0000FFu);
		// The refused lock must not be counted, or the image would look locked from then on.
		EXPECT_EQ(anImage.mLockCount, 0);
	}
}

TEST_F(DDImageTest, PurgeOfASurfaceImageMakesTheSurfaceFirst)
{
	DDImage anImage(Device());
	Fill(anImage, 3, 3, 0xFF405060);
	// Asks the purge to keep the pixels as a surface. The surface has to be made before the bits
	// are released, because it is built from them.
	anImage.mWantDDSurface = true;
	anImage.PurgeBits();
	ASSERT_NE(anImage.mSurface, nullptr);
	EXPECT_EQ(anImage.mBits, nullptr);
	EXPECT_EQ(anImage.GetBits()[8], 0xFF405060u);

	DDImage anAlphaImage(Device());
	Fill(anAlphaImage, 3, 3, 0x80405060);
	anAlphaImage.mWantDDSurface = true;
	anAlphaImage.PurgeBits();
	// No surface can hold these pixels, so the purge must preserve them, alpha included, in some
	// other way. Index 8 is the last of the nine pixels.
	EXPECT_EQ(anAlphaImage.mSurface, nullptr);
	EXPECT_EQ(anAlphaImage.GetBits()[8], 0x80405060u);
}

TEST_F(DDImageTest, LockingNestsAndTheWindowSurfaceIsNeverFreed)
{
	DDImage* aScreen = Screen();
	ASSERT_NE(aScreen, nullptr);
	EXPECT_TRUE(aScreen->LockSurface());
	EXPECT_TRUE(aScreen->LockSurface());
	// Locks are counted, so each successful LockSurface needs its own UnlockSurface.
	EXPECT_EQ(aScreen->mLockCount, 2);
	aScreen->UnlockSurface();
	aScreen->UnlockSurface();
	EXPECT_EQ(aScreen->mLockCount, 0);
	// The screen image shares the application's window surface, so a change of bits must not
	// release or replace it as it may for a surface the image made itself.
	aScreen->BitsChanged();
	EXPECT_EQ(aScreen->mSurface, mApp->surface);
}

TEST_F(DDImageTest, DrawsOffTheMainThreadStayInTheBits)
{
	DDImage anImage(Device());
	Fill(anImage, 2, 2, 0xFF000000);
	std::thread aLoader([&] { anImage.FillRect(TRect<int>(0, 0, 2, 2), Color(9, 8, 7), 0); });
	// The join comes before the checks, so the image is never used by two threads at once.
	aLoader.join();
	EXPECT_EQ(anImage.mSurface, nullptr);
	EXPECT_EQ(anImage.GetBits()[2], 0xFF090807u);
}

TEST_F(DDImageTest, ImagesMadeOnTwoThreadsAllRegister)
{
	size_t aBefore = Device()->mDDImageSet.size();
	auto aMake = [this] {
		// Both threads add and remove images in the device's one set at the same time. Unguarded,
		// the set could lose entries or be corrupted.
		for (int i = 0; i < 300; i++)
		{
			DDImage anImage(Device());
			Fill(anImage, 1, 1, 0xFF000000);
		}
	};
	std::thread aLoader(aMake);
	aMake();
	aLoader.join();
	std::vector<std::unique_ptr<DDImage>> aKept;
	for (int i = 0; i < 3; i++)
		aKept.push_back(std::make_unique<DDImage>(Device()));
	// The 600 short-lived images have all removed themselves again, so only the three kept ones
	// are added to the earlier size.
	EXPECT_EQ(Device()->mDDImageSet.size(), aBefore + 3);
}

TEST_F(DDImageTest, MatrixDrawsReachTheSurfaceAndTheBits)
{
	DDImage aSource(Device());
	Fill(aSource, 4, 4, 0xFF30A050);
	FenwixTransform2D anIdentity;
	for (bool onSurface : {true, false})
	{
		DDImage aTarget(Device());
		Fill(aTarget, 16, 16, 0xFF000000);
		// The flag picks the path, so the same matrix draw is checked once on the surface and once
		// in memory, with equal results expected.
		aTarget.mDrawToBits = !onSurface;
		aTarget.BltMatrix(&aSource, 8, 8, anIdentity, TRect<int>(0, 0, 16, 16), Color::White, 0,
						  TRect<int>(0, 0, 4, 4), false);
		EXPECT_EQ(aTarget.mSurface != nullptr, onSurface);
		EXPECT_EQ(aTarget.GetBits()[8 * 16 + 8], 0xFF30A050u) << onSurface;
		EXPECT_EQ(aTarget.GetBits()[0], 0xFF000000u) << onSurface;
	}
}

TEST_F(DDImageTest, RotatedBlitsOfEveryModeButNormalAreAdditive)
{
	MemoryImage aSource(mApp.get());
	std::vector<uint32_t> aWhite(64, 0xFFFFFFFF);
	aSource.SetBits(aWhite.data(), 8, 8);
	std::vector<uint32_t> aByMode[3];
	for (int aMode = 0; aMode < 3; aMode++)
	{
		DDImage aTarget(Device());
		Fill(aTarget, 8, 8, 0xFF000000);
		aTarget.BltRotated(&aSource, 0, 0, TRect<int>(0, 0, 8, 8), TRect<int>(0, 0, 8, 8), Color::White, aMode, 0.0,
						   0, 0);
		ASSERT_NE(aTarget.mSurface, nullptr) << aMode;
		aByMode[aMode].assign(aTarget.GetBits(), aTarget.GetBits() + 64);
	}
	// Over black a normal blend keeps 3/256 of the destination, an additive one adds 252 of 255.
	EXPECT_EQ(aByMode[0][3 * 8 + 3], 0xFFFDFDFDu);
	EXPECT_EQ(aByMode[1][3 * 8 + 3], 0xFFFCFCFCu);
	// All 64 pixels are compared, edges included, so mode 2 must take the same additive path as
	// mode 1.
	EXPECT_EQ(aByMode[2], aByMode[1]);
}

// Refuses every lock once told to: the surface exists but cannot be drawn on.
class LockRefusingImage : public DDImage
{
public:
	// Starts false so that the image can be set up and given its surface in the normal way before
	// locks are refused.
	bool mRefuseLocks = false;

	explicit LockRefusingImage(DDInterface* theDevice) : DDImage(theDevice) {}
	// A refusal returns before the base method runs, so mLockCount is not raised and no unlock is
	// due.
	bool LockSurface() override { return !mRefuseLocks && DDImage::LockSurface(); }
};

using SurfaceDraw = std::function<void(DDImage&, Image*)>;

struct SurfaceDrawCase
{
	const char* mName;
	SurfaceDraw mDraw;
};

// Draws over the whole of an 8 by 8 image from a 4 by 4 source.
const SurfaceDrawCase kWholeImageDraws[] = {
	{"fill", [](DDImage& d, Image*) { d.FillRect(TRect<int>(0, 0, 8, 8), Color(0, 255, 0), 0); }},
	{"additive fill", [](DDImage& d, Image*) { d.FillRect(TRect<int>(0, 0, 8, 8), Color(0, 255, 0), 1); }},
	{"slanted line", [](DDImage& d, Image*) { d.DrawLine(0, 0, 7, 5, Color::White, 0); }},
	{"slanted smooth line", [](DDImage& d, Image*) { d.DrawLineAA(0, 0, 7, 5, Color::White, 0); }},
	{"blit", [](DDImage& d, Image* s) { d.Blt(s, 2, 2, TRect<int>(0, 0, 4, 4), Color::White, 0); }},
	{"additive blit", [](DDImage& d, Image* s) { d.Blt(s, 2, 2, TRect<int>(0, 0, 4, 4), Color::White, 1); }},
	{"mirrored blit", [](DDImage& d, Image* s) { d.BltMirror(s, 2, 2, TRect<int>(0, 0, 4, 4), Color::White, 0); }},
	{"rotated blit",
	 [](DDImage& d, Image* s) {
		 d.BltRotated(s, 2, 2, TRect<int>(0, 0, 4, 4), TRect<int>(0, 0, 8, 8), Color::White, 0, 0.3, 2, 2);
	 }},
	{"fractional blit",
	 [](DDImage& d, Image* s) {
		 d.BltF(s, 1.5f, 1.5f, TRect<int>(0, 0, 4, 4), TRect<int>(0, 0, 8, 8), Color::White, 0);
	 }},
	{"fast stretch",
	 [](DDImage& d, Image* s) {
		 d.StretchBlt(s, TRect<int>(0, 0, 8, 8), TRect<int>(0, 0, 4, 4), TRect<int>(0, 0, 8, 8), Color::White, 0, true);
	 }},
	{"filtered stretch",
	 [](DDImage& d, Image* s) {
		 d.StretchBlt(s, TRect<int>(0, 0, 8, 8), TRect<int>(0, 0, 4, 4), TRect<int>(0, 0, 8, 8), Color::White, 0,
					  false);
	 }},
	{"mirrored stretch",
	 [](DDImage& d, Image* s) {
		 d.StretchBltMirror(s, TRect<int>(0, 0, 8, 8), TRect<int>(0, 0, 4, 4), TRect<int>(0, 0, 8, 8), Color::White,
							0, true);
	 }},
};

// Draws that miss an 8 by 8 image or their clip rectangle.
const SurfaceDrawCase kClippedAwayDraws[] = {
	{"fill outside the image", [](DDImage& d, Image*) { d.FillRect(TRect<int>(8, 0, 4, 4), Color(0, 255, 0), 0); }},
	{"rotated blit outside the image",
	 [](DDImage& d, Image* s) {
		 // The 4 by 4 source turns about its middle, so its corners stay within 3 pixels of (22,
		 // 22), far from an image that ends at 8.
		 d.BltRotated(s, 20, 20, TRect<int>(0, 0, 4, 4), TRect<int>(0, 0, 8, 8), Color::White, 0, 0.3, 2, 2);
	 }},
	{"fractional blit outside the clip",
	 [](DDImage& d, Image* s) {
		 // The draw spans 1.5 to 5.5 on both axes and so reaches pixel 5 at most, while the clip
		 // starts at 6.
		 d.BltF(s, 1.5f, 1.5f, TRect<int>(0, 0, 4, 4), TRect<int>(6, 6, 2, 2), Color::White, 0);
	 }},
	{"fast stretch outside the clip",
	 [](DDImage& d, Image* s) {
		 // The destination ends at pixel 3 and the clip starts at 5.
		 d.StretchBlt(s, TRect<int>(0, 0, 4, 4), TRect<int>(0, 0, 4, 4), TRect<int>(5, 5, 3, 3), Color::White, 0, true);
	 }},
	{"filtered stretch outside the clip",
	 [](DDImage& d, Image* s) {
		 d.StretchBlt(s, TRect<int>(0, 0, 4, 4), TRect<int>(0, 0, 4, 4), TRect<int>(5, 5, 3, 3), Color::White, 0,
					  false);
	 }},
	{"mirrored stretch outside the clip",
	 [](DDImage& d, Image* s) {
		 d.StretchBltMirror(s, TRect<int>(0, 0, 4, 4), TRect<int>(0, 0, 4, 4), TRect<int>(5, 5, 3, 3), Color::White,
							0, true);
	 }},
	{"matrix draw into an empty clip",
	 [](DDImage& d, Image* s) {
		 // This clip lies inside the image but has a width of 0.
		 d.BltMatrix(s, 4, 4, FenwixTransform2D(), TRect<int>(2, 2, 0, 4), Color::White, 0, TRect<int>(0, 0, 4, 4),
					 false);
	 }},
	{"triangles into an empty clip",
	 [](DDImage& d, Image* s) {
		 // The triangle covers half of the image. The clip in the call starts at x = 9, past the
		 // last column, 7, so nothing is left of it.
		 const TriVertex aTriangle[1][3] = {{{0, 0, 0, 0}, {8, 0, 1, 0}, {0, 8, 0, 1}}};
		 d.BltTrianglesTex(s, aTriangle, 1, TRect<int>(9, 0, 4, 4), Color::White, 0, 0, 0, false);
	 }},
	{"matrix draw of a source without pixels",
	 [](DDImage& d, Image*) {
		 // The clip is the whole image here; it is the source that offers nothing to draw.
		 Image aPlain;
		 d.BltMatrix(&aPlain, 4, 4, FenwixTransform2D(), TRect<int>(0, 0, 8, 8), Color::White, 0,
					 TRect<int>(0, 0, 4, 4), false);
	 }},
};

// The surface becomes the only copy of the pixels only after a drawer ran on it: a surface that
// cannot be locked, or a draw that the clip removes, leaves the memory-side copies as they were.
TEST_F(DDImageTest, SurfaceDrawsThatCannotDrawKeepTheMemoryCopies)
{
	MemoryImage aSource(mApp.get());
	std::vector<uint32_t> aRed(16, 0xFFFF0000);
	aSource.SetBits(aRed.data(), 4, 4);
	auto aRun = [&](const SurfaceDrawCase& theCase, bool refuseLocks, bool isKept) {
		LockRefusingImage anImage(Device());
		Fill(anImage, 8, 8, 0xFF203040);
		ASSERT_NE(anImage.GetSurface(), nullptr) << theCase.mName;
		// The surface, the bits and the run-length alpha data now all exist. The pointer is kept
		// only to be compared, since a draw on the surface may free what it points to.
		const uint8_t* aRuns = anImage.GetRLAlphaData();
		anImage.mRefuseLocks = refuseLocks;
		theCase.mDraw(anImage, &aSource);
		// Holds for draws that were refused, clipped away or carried out: a path that leaves early
		// still has to give back a lock it took.
		EXPECT_EQ(anImage.mLockCount, 0) << theCase.mName;
		EXPECT_EQ(anImage.mBits != nullptr, isKept) << theCase.mName << (refuseLocks ? ", locks refused" : "");
		EXPECT_EQ(anImage.mRLAlphaData == aRuns, isKept) << theCase.mName;
		// A draw whose lock is refused is lost and not redirected to memory, so all 64 pixels keep
		// the fill colour.
		if (isKept && anImage.mBits != nullptr)
		{
			EXPECT_EQ(std::vector<uint32_t>(anImage.mBits, anImage.mBits + 64), std::vector<uint32_t>(64, 0xFF203040))
				<< theCase.mName;
		}
	};
	for (const SurfaceDrawCase& aCase : kWholeImageDraws)
	{
		// Each draw runs twice. The run with locks allowed must drop the memory copies, which
		// proves that the case really draws and that the refused run is a meaningful test.
		aRun(aCase, true, true);
		aRun(aCase, false, false);
	}
	for (const SurfaceDrawCase& aCase : kClippedAwayDraws)
		aRun(aCase, false, true);
}

// Only the filtered stretch sends an image that is to be drawn in memory to its bits; the fast and
// the mirrored stretches draw on its surface whatever its flags.
TEST_F(DDImageTest, OnlyTheFilteredStretchTestsHowTheImageIsDrawn)
{
	MemoryImage aSource(mApp.get());
	std::vector<uint32_t> aRed(16, 0xFFFF0000);
	aSource.SetBits(aRed.data(), 4, 4);
	struct Case
	{
		const char* mName;
		uint32_t mFirstPixel;
		bool mFirstPixelTrans;
		bool mFast;
		bool mMirror;
		bool mOnSurface;
	};
	// The row keyed on the first pixel differs from a plain fill: FillRect draws such an image on
	// its surface, but the filtered stretch still goes to the bits.
	const Case kCases[] = {
		{"fast, keyed elsewhere", 0x00000000, false, true, false, true},
		{"mirrored, keyed elsewhere", 0x00000000, false, false, true, true},
		{"filtered, keyed elsewhere", 0x00000000, false, false, false, false},
		{"filtered, keyed on the first pixel", 0x00000000, true, false, false, false},
		{"filtered, opaque", 0xFF000000, false, false, false, true},
	};
	for (const Case& aCase : kCases)
	{
		DDImage anImage(Device());
		std::vector<uint32_t> aBits(64, 0xFF000000);
		// One pixel decides the transparency of the whole image; the other 63 are opaque black.
		aBits[0] = aCase.mFirstPixel;
		anImage.SetBits(aBits.data(), 8, 8);
		anImage.mFirstPixelTrans = aCase.mFirstPixelTrans;
		TRect<int> aWhole(0, 0, 8, 8);
		if (aCase.mMirror)
			anImage.StretchBltMirror(&aSource, aWhole, TRect<int>(0, 0, 4, 4), aWhole, Color::White, 0, aCase.mFast);
		else
			anImage.StretchBlt(&aSource, aWhole, TRect<int>(0, 0, 4, 4), aWhole, Color::White, 0, aCase.mFast);
		EXPECT_EQ(anImage.mSurface != nullptr, aCase.mOnSurface) << aCase.mName;
		// The memory stretches round full red one step down.
		uint32_t aPixel = anImage.GetBits()[5 * 8 + 5];
		EXPECT_GE((aPixel >> 16) & 0xFF, 0xFEu) << aCase.mName;
		EXPECT_EQ(aPixel & 0xFFFF, 0u) << aCase.mName;
	}
}

class DDImage3DTest : public DisplayFixture
{
protected:
	void SetUp() override
	{
		if (!MakeApp(true))
			FENWIX_NO_DISPLAY();
		// The remaining checks mean nothing if the device ended up in software mode, so the test
		// stops here with the device's own error text.
		ASSERT_TRUE(Device()->mIs3D) << Device()->mErrorString;
	}
};

TEST_F(DDImage3DTest, OnlyTheScreenDrawsThroughTheRenderer)
{
	EXPECT_TRUE(DDImage::Check3D(Screen()));
	// The same object through a base pointer must be recognised too, since draws receive their
	// images as Image pointers.
	EXPECT_TRUE(DDImage::Check3D(static_cast<Image*>(Screen())));
	// With the renderer active, the screen has no surface that a software drawer may write to, so
	// the lock fails and is not counted.
	EXPECT_FALSE(Screen()->LockSurface());
	EXPECT_EQ(Screen()->mLockCount, 0);

	DDImage anImage(Device());
	Fill(anImage, 2, 2, 0xFF000000);
	EXPECT_FALSE(DDImage::Check3D(&anImage));
	anImage.FillRect(TRect<int>(0, 0, 1, 1), Color(1, 2, 3), 0);
	// The same opaque fill on a software display would have made a surface and dropped the bits.
	// Here it works in the bits.
	EXPECT_EQ(anImage.mSurface, nullptr);
	EXPECT_EQ(anImage.GetBits()[0], 0xFF010203u);

	Image aPlain;
	EXPECT_FALSE(DDImage::Check3D(&aPlain));
}

TEST_F(DDImage3DTest, OpaqueSourceOnTheScreenReachesTheRenderer)
{
	DDImage aSource(Device());
	Fill(aSource, 8, 8, 0xFF2080C0);
	aSource.GetSurface();
	// Clears the screen to a known colour first, so the pixel read back at (6, 6) can only come
	// from the blit, which covers 4 to 11.
	Screen()->FillRect(TRect<int>(0, 0, 128, 96), Color::Black, 0);
	Screen()->Blt(&aSource, 4, 4, TRect<int>(0, 0, 8, 8), Color::White, 0);
	std::vector<uint32_t> aPixels = ReadScreen();
	EXPECT_EQ(ScreenPixel(aPixels, 6, 6), 0xFF2080C0u);
	EXPECT_TRUE(aSource.mDrawn);
}

} // namespace
} // namespace Test
} // namespace Fenwix
