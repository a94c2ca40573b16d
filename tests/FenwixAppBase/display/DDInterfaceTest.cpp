/*
 * Tests the display device: how it derives masks, shifts and lookup tables from the pixel format,
 * how it fails and recovers when started without a window or an OpenGL context, and how it handles
 * the cursor and the mouse. The device is started by Init and can be started again on the same
 * object, which is how a mode change works. Images keep a pointer to their device, so the last
 * test switches modes repeatedly and checks that both the device and the pictures survive.
 */
#include "support/DisplayFixture.h"

#include "display/D3DInterface.h"
#include "display/TextureData.h"
#include "widgets/WidgetManager.h"

namespace Fenwix
{
namespace Test
{
namespace
{

class DDInterfaceTest : public DisplayFixture
{
};

TEST(DDInterfaceResultTest, ResultNames)
{
	const char* aNames[] = {"RESULT_OK",		  "RESULT_FAIL",			"RESULT_DD_CREATE_FAIL",
							"RESULT_SURFACE_FAIL", "RESULT_EXCLUSIVE_FAIL", "RESULT_DISPCHANGE_FAIL",
							"RESULT_INVALID_COLORDEPTH"};
	for (int i = 0; i < 7; i++)
		EXPECT_EQ(DDInterface::ResultToString(i), aNames[i]);
	// Numbers on either side of the named range must give the fallback name and not read outside a
	// table.
	EXPECT_EQ(DDInterface::ResultToString(7), "RESULT_UNKNOWN");
	EXPECT_EQ(DDInterface::ResultToString(-1), "RESULT_UNKNOWN");
}

TEST_F(DDInterfaceTest, WindowOf32BitsGivesItsOwnLayoutAndTables)
{
	if (!MakeApp(false))
		FENWIX_NO_DISPLAY();
	DDInterface* d = Device();
	EXPECT_EQ(d->mRGBBits, 32);
	EXPECT_EQ(d->mRedMask, 0x00FF0000u);
	EXPECT_EQ(d->mGreenMask, 0x0000FF00u);
	EXPECT_EQ(d->mBlueMask, 0x000000FFu);
	EXPECT_EQ(d->mRedShift, 16);
	EXPECT_EQ(d->mGreenShift, 8);
	EXPECT_EQ(d->mBlueShift, 0);
	EXPECT_EQ(d->mRedBits, 8);
	EXPECT_EQ(d->mBlueBits, 8);
	// The table is indexed by the sum of two channel values, 0 to 510, and caps it at 255, so
	// additive drawing needs no comparison.
	EXPECT_EQ(d->mRedAddTable[254], 254);
	EXPECT_EQ(d->mRedAddTable[255], 255);
	EXPECT_EQ(d->mRedAddTable[510], 255);
	// Maps an 8-bit value to its place in the pixel: 2 in red becomes 2 << 16.
	EXPECT_EQ(d->mRedConvTable[2], 0x00020000u);
	EXPECT_EQ(d->mRedConvTable[255], 0x00FF0000u);
	EXPECT_EQ(d->mBlueConvTable[128], 0x80u);
	EXPECT_EQ(d->GetNativeDisplay(), d);
	EXPECT_EQ(mApp->mImageDisplayLink, d);
	EXPECT_EQ(d->mPresentationRect, TRect<int>(0, 0, 128, 96));
	EXPECT_EQ(d->mInitCount, 1u);
	EXPECT_EQ(Screen()->mSurface, mApp->surface);
	EXPECT_EQ(mApp->mWidgetManager->mImage, Screen());
}

TEST_F(DDInterfaceTest, FullScreenOf16BitsGives565)
{
	if (!MakeApp(false, false))
		FENWIX_NO_DISPLAY();
	DDInterface* d = Device();
	ASSERT_EQ(d->mRGBBits, 16);
	EXPECT_EQ(d->mRedMask, 0xF800u);
	EXPECT_EQ(d->mGreenMask, 0x07E0u);
	EXPECT_EQ(d->mRedShift, 11);
	EXPECT_EQ(d->mGreenShift, 5);
	EXPECT_EQ(d->mRedBits, 5);
	EXPECT_EQ(d->mGreenBits, 6);
	// Green has 6 bits, so the largest sum is 63 + 63 = 126. Red has 5 bits and ends at 62.
	EXPECT_EQ(d->mGreenAddTable[126], 63);
	EXPECT_EQ(d->mRedAddTable[62], 31);
	EXPECT_EQ(d->mGreenConvTable[255], 0x07E0u);
	// The value is scaled by the mask and cut to it: 128 * 0x07E0 / 255 is 0x3F3, which leaves
	// 0x3E0. A plain shift would give 0x400.
	EXPECT_EQ(d->mGreenConvTable[128], 0x03E0u);

	DDImage anImage(d);
	Fill(anImage, 4, 4, 0xFF000000);
	anImage.FillRect(TRect<int>(0, 0, 2, 2), Color(255, 255, 255), 0);
	ASSERT_NE(anImage.mSurface, nullptr);
	EXPECT_EQ(anImage.mSurface->format->BitsPerPixel, 16);
	// White comes back as 31 << 3 = 0xF8 and 63 << 2 = 0xFC, because the low bits are lost on a
	// 16-bit surface.
	EXPECT_EQ(anImage.GetBits()[0], 0xFFF8FCF8u);
	EXPECT_EQ(anImage.GetBits()[15], 0xFF000000u);
}

TEST_F(DDInterfaceTest, BeforeInitNothingIsPresentedAndTheMouseStays)
{
	AppTestDriver::PrepareEnvironment();
	FenwixAppBase anApp;
	DDInterface aDevice(&anApp);
	int x = 30, y = 40;
	aDevice.RemapMouse(x, y);
	EXPECT_EQ(x, 30);
	EXPECT_EQ(y, 40);
	EXPECT_FALSE(aDevice.Redraw(nullptr));
	EXPECT_EQ(aDevice.GetNativeDisplay(), nullptr);
	// No window surface: no pixel format, no success.
	EXPECT_EQ(aDevice.Init(nullptr, true), DDInterface::RESULT_FAIL);
	EXPECT_FALSE(aDevice.mInitialized);
	EXPECT_FALSE(aDevice.mErrorString.empty());
	EXPECT_EQ(aDevice.GetColorRef(0xFFFFFF), 0u);
}

TEST_F(DDInterfaceTest, OpenGLStartWithoutAContextFailsAndFallsBack)
{
	if (!MakeApp(false))
		FENWIX_NO_DISPLAY();
	// Forces the flag on an application that was started without OpenGL, so Init finds no context.
	Device()->mIs3D = true;
	EXPECT_EQ(Device()->Init(nullptr, true), DDInterface::RESULT_3D_FAIL);
	EXPECT_EQ(Device()->mErrorString, "3D init error: no OpenGL context");
	Device()->mIs3D = false;
	// A failed start must leave the device able to start again once the flag is cleared.
	ASSERT_EQ(Device()->Init(nullptr, true), DDInterface::RESULT_OK);

	// The request falls back to software and leaves a working device, yet the user's change is
	// still recorded.
	mApp->Set3DAcclerated(true, true);
	EXPECT_FALSE(Device()->mIs3D);
	EXPECT_TRUE(Device()->mInitialized);
	EXPECT_TRUE(mApp->mUserChanged3DSetting);
}

TEST_F(DDInterfaceTest, CursorImageChangesAndAbsentCursorRestoresNothing)
{
	if (!MakeApp(false))
		FENWIX_NO_DISPLAY();
	DDImage aCursor(Device());
	Fill(aCursor, 8, 8, 0xFFFFFFFF);
	EXPECT_TRUE(Device()->SetCursorImage(&aCursor));
	// The result says whether the image changed, so setting the same one again gives false.
	EXPECT_FALSE(Device()->SetCursorImage(&aCursor));
	Device()->DrawCursor();
	EXPECT_TRUE(Device()->mHasOldCursorArea);
	Device()->RestoreOldCursorArea();
	EXPECT_FALSE(Device()->mHasOldCursorArea);
	EXPECT_TRUE(Device()->SetCursorImage(nullptr));
	Device()->DrawCursor();
	EXPECT_FALSE(Device()->mHasOldCursorArea);
	EXPECT_TRUE(Device()->Redraw(nullptr));
}

TEST_F(DDInterfaceTest, OpenGLCursorIsTakenAwayAfterThePresent)
{
	if (!MakeApp(true))
		FENWIX_NO_DISPLAY();
	ASSERT_TRUE(Device()->mIs3D);
	DDImage aCursor(Device());
	Fill(aCursor, 16, 16, 0xFFFF0000);
	Device()->SetCursorImage(&aCursor);
	Device()->mCursorX = 40;
	Device()->mCursorY = 30;
	Screen()->FillRect(TRect<int>(0, 0, 128, 96), Color(0, 0, 255), 0);
	ASSERT_TRUE(Device()->Redraw(nullptr));
	std::vector<uint32_t> aPixels = ReadScreen();
	// The red cursor covers this point during the present, and the blue background must be back
	// afterwards.
	EXPECT_EQ(ScreenPixel(aPixels, 40, 30), 0xFF0000FFu);
	EXPECT_EQ(ScreenPixel(aPixels, 10, 70), 0xFF0000FFu);
	// The cursor image is a local, so the device has to let go of it before it is destroyed.
	Device()->SetCursorImage(nullptr);
}

TEST_F(DDInterfaceTest, MouseIsMappedOnlyOnceInitialised)
{
	if (!MakeApp(false))
		FENWIX_NO_DISPLAY();
	int x = 17, y = 23;
	Device()->RemapMouse(x, y);
	EXPECT_EQ(x, 17);
	EXPECT_EQ(y, 23);
}

// Window, full screen, OpenGL and software in turn, with images of every kind alive: one device
// throughout, every picture intact (and no memory error in the sanitizer build).
TEST_F(DDInterfaceTest, SwitchingModesKeepsTheDeviceAndThePictures)
{
	if (!MakeApp(false))
		FENWIX_NO_DISPLAY();
	DDInterface* aDevice = Device();
	DDImage anOpaque(aDevice), aPurged(aDevice), aKeyed(aDevice), anAlpha(aDevice);
	Fill(anOpaque, 70, 10, 0xFF336699);
	Fill(aPurged, 70, 10, 0xFF996633);
	// Transparent and opaque black together, so the colour key cannot simply be black.
	const uint32_t aKeyBits[4] = {0x00000000, 0xFF102030, 0xFF000000, 0x00000000};
	aKeyed.SetBits(aKeyBits, 2, 2);
	Fill(anAlpha, 3, 3, 0x80AABBCC);
	aPurged.mPurgeBits = true;
	auto aDrawAll = [&] {
		for (DDImage* anImage : {&anOpaque, &aPurged, &aKeyed, &anAlpha})
			Screen()->Blt(anImage, 0, 0, TRect<int>(0, 0, anImage->mWidth, anImage->mHeight), Color::White, 0);
		anOpaque.GetSurface();
		// After this, aPurged has no memory copy, so its picture has to survive the next mode
		// change from what the device side holds.
		aPurged.PurgeBits();
		ASSERT_TRUE(aDevice->Redraw(nullptr));
	};
	// The first flag selects a window and the second OpenGL. The row with both false is the 16-bit
	// full screen.
	const bool aModes[][2] = {{true, true}, {false, true}, {false, false}, {true, false}, {true, true}, {true, false}};
	for (const auto& aMode : aModes)
	{
		aDrawAll();
		mApp->SwitchScreenMode(aMode[0], aMode[1], false);
		ASSERT_EQ(Device(), aDevice);
		ASSERT_TRUE(aDevice->mInitialized) << aDevice->mErrorString;
		EXPECT_EQ(aDevice->mIs3D, aMode[1]);
		EXPECT_EQ(anOpaque.mDDInterface, aDevice);
	}
	aDrawAll();
	// One start from MakeApp and one for each of the six switches.
	EXPECT_EQ(aDevice->mInitCount, 7u);
	EXPECT_EQ(anOpaque.GetBits()[699], 0xFF336699u);
	// Its only copy went through a 5-6-5 surface on the way.
	uint32_t aPurgedPixel = aPurged.GetBits()[0];
	// Five bits can lose up to 7 and six bits up to 3, which sets the tolerances: 0x66, or 102,
	// becomes 25 * 4 = 100.
	EXPECT_NEAR(int(aPurgedPixel >> 16 & 0xFF), 0x99, 7);
	EXPECT_NEAR(int(aPurgedPixel >> 8 & 0xFF), 0x66, 3);
	EXPECT_NEAR(int(aPurgedPixel & 0xFF), 0x33, 7);
	EXPECT_EQ(aKeyed.GetBits()[1], 0xFF102030u);
	EXPECT_EQ(anAlpha.GetBits()[8], 0x80AABBCCu);
}

} // namespace
} // namespace Test
} // namespace Fenwix
