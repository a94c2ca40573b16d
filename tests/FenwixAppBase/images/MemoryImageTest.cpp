/*
 * Drives one picture through its storage forms and checks which of them exist after each call:
 * plain pixels in mBits, a colour table with indices, premultiplied native data, and the two run
 * tables. GetBits brings the pixels back from whichever form is left, while BitsChanged drops what
 * was derived from them. FakeDisplay is hooked into the application through mImageDisplayLink
 * before an image is made, and supplies the format that native data needs. The last group checks
 * that images enter and leave the application's set, also from two threads.
 */
#include "app/FenwixAppBase.h"
#include "images/ImageDisplayLink.h"
#include "images/MemoryImage.h"
#include "images/PixelBlend.h"
#include "ImageFixtures.h"

#include <gtest/gtest.h>

#include <thread>

using namespace Fenwix;

namespace
{
// Eight bits per channel, with each mask equal to 0xFF moved up by its channel's shift.
NativeDisplay Format888()
{
	NativeDisplay aFormat;
	aFormat.mRGBBits = 32;
	aFormat.mRedMask = 0xFF0000;
	aFormat.mGreenMask = 0xFF00;
	aFormat.mBlueMask = 0xFF;
	aFormat.mRedBits = aFormat.mGreenBits = aFormat.mBlueBits = 8;
	aFormat.mRedShift = 16;
	aFormat.mGreenShift = 8;
	aFormat.mBlueShift = 0;
	return aFormat;
}

// Green takes six bits here, so its mask is 63 << 5 = 0x07E0 and red starts at bit 11.
NativeDisplay Format565()
{
	NativeDisplay aFormat;
	aFormat.mRGBBits = 16;
	aFormat.mRedMask = 0xF800;
	aFormat.mGreenMask = 0x07E0;
	aFormat.mBlueMask = 0x001F;
	aFormat.mRedBits = 5;
	aFormat.mGreenBits = 6;
	aFormat.mBlueBits = 5;
	aFormat.mRedShift = 11;
	aFormat.mGreenShift = 5;
	aFormat.mBlueShift = 0;
	return aFormat;
}

// A display device stand-in: a format, and textures that refill as asked.
class FakeDisplay : public ImageDisplayLink
{
public:
	NativeDisplay mFormat = Format888();
	bool mRecoverResult = true;
	uint32_t mRecoverFill = 0;

	NativeDisplay* GetNativeDisplay() override { return &mFormat; }
	bool RecoverBits(MemoryImage* theImage) override
	{
		// Writes straight into mBits, so the image must already hold width * height pixels. The
		// fill happens even when the result is false, which lets a test see that pixels from a
		// failed recovery are thrown away.
		for (int i = 0; i < theImage->mWidth * theImage->mHeight; i++)
			theImage->mBits[i] = mRecoverFill;
		return mRecoverResult;
	}
};

std::vector<uint8_t> AlphaRunsOf(const std::vector<uint32_t>& thePixels)
{
	// A single row keeps the row end out of the way: a run can stop only at a change of class, at
	// the length cap or at the last pixel.
	auto anImage = MakeImage(int(thePixels.size()), 1, thePixels);
	return BytesOf(anImage->GetRLAlphaData(), thePixels.size());
}
}

TEST(MemoryImageRunTableTest, AlphaRunsCountToTheEndOfTheirRun)
{
	const uint32_t A = 0xFF000000, B = 0x00000000, C = 0x80000000;
	// Each byte is the number of pixels left in its run, itself included, so a drawing loop can
	// enter a run at any pixel. Two opaque pixels give 2, 1 and the transparent one after them
	// gives 1.
	EXPECT_EQ(AlphaRunsOf({A, A, B}), (std::vector<uint8_t>{2, 1, 1}));
	EXPECT_EQ(AlphaRunsOf({A, B, B}), (std::vector<uint8_t>{1, 2, 1}));
	EXPECT_EQ(AlphaRunsOf({A, B}), (std::vector<uint8_t>{1, 1}));
	// Alpha 0x80 and 0x01 share a run because all partial alphas form one class beside opaque and
	// transparent, hence 3, 2, 1 before the opaque pixel starts again at 1.
	EXPECT_EQ(AlphaRunsOf({C, C, 0x01000000, A}), (std::vector<uint8_t>{3, 2, 1, 1}));

	std::vector<uint32_t> aLongRow(300, A);
	aLongRow.push_back(B);
	aLongRow.push_back(B);
	// A count must fit a byte, so it is capped at 255. Pixel i of the 300 has 300 - i left, which
	// is 255 or more for i = 0 to 45: 46 capped entries, then 254 down to 1.
	std::vector<uint8_t> anExpected(46, 255);
	for (int i = 254; i >= 1; i--)
		anExpected.push_back(uint8_t(i));
	anExpected.push_back(2);
	anExpected.push_back(1);
	EXPECT_EQ(AlphaRunsOf(aLongRow), anExpected);
}

TEST(MemoryImageRunTableTest, RunsStopAtTheRowEnd)
{
	// Three equal pixels in a column would count 3, 2, 1 if runs crossed rows; each row restarts,
	// so every count is 1.
	auto aColumn = MakeFilledImage(1, 3, 0xFF000000);
	EXPECT_EQ(BytesOf(aColumn->GetRLAlphaData(), 3), (std::vector<uint8_t>{1, 1, 1}));
	auto aGrid = MakeFilledImage(2, 2, 0xFF000000);
	EXPECT_EQ(BytesOf(aGrid->GetRLAlphaData(), 4), (std::vector<uint8_t>{2, 1, 2, 1}));
}

TEST(MemoryImageRunTableTest, AdditiveRunsClassBlackAgainstColour)
{
	NativeDisplay aFormat = Format888();
	// Additive runs look at colour and not at alpha: opaque black and transparent black add
	// nothing and share a run of two, and the half-transparent white starts a new one.
	auto anImage = MakeImage(3, 1, {0xFF000000, 0x00000000, 0x80FFFFFF});
	EXPECT_EQ(BytesOf(anImage->GetRLAdditiveData(&aFormat), 3), (std::vector<uint8_t>{2, 1, 1}));
}

TEST(MemoryImageRunTableTest, PaletteFormGivesTheSameRuns)
{
	// Six pixels but only four colours, so Palletize can succeed. aDirect stays in pixel form and
	// supplies the expected runs.
	std::vector<uint32_t> aPixels = {0xFF102030, 0xFF102030, 0x00000000, 0x40FFFFFF, 0x40FFFFFF, 0xFF000000};
	auto aDirect = MakeImage(6, 1, aPixels);
	auto aPalette = MakeImage(6, 1, aPixels);
	ASSERT_TRUE(aPalette->Palletize());
	NativeDisplay aFormat = Format888();
	EXPECT_EQ(BytesOf(aPalette->GetRLAlphaData(), 6), BytesOf(aDirect->GetRLAlphaData(), 6));
	EXPECT_EQ(BytesOf(aPalette->GetRLAdditiveData(&aFormat), 6), BytesOf(aDirect->GetRLAdditiveData(&aFormat), 6));
}

TEST(MemoryImageNativeTest, PremultipliedInTheDisplayFormat)
{
	NativeDisplay a888 = Format888(), a565 = Format565();
	auto anImage = MakeImage(1, 1, {0x80FF8000});
	// Colour is scaled by alpha 128/255: red 255 becomes 0x80 and green 128 becomes 0x40, with
	// alpha kept in the top byte.
	EXPECT_EQ(static_cast<uint32_t*>(anImage->GetNativeAlphaData(&a888))[0], 0x80804000u);
	// Without this the next call would return the data already built for the first format.
	anImage->DeleteNativeData();
	// The same premultiplied colour packed as 565 below the alpha byte: red 0x80 >> 3 = 16 goes to
	// 0x8000 and green 0x40 >> 2 = 16 goes to 0x0200.
	EXPECT_EQ(static_cast<uint32_t*>(anImage->GetNativeAlphaData(&a565))[0], 0x80008200u);
	// Built once, kept whatever format is asked for next.
	EXPECT_EQ(static_cast<uint32_t*>(anImage->GetNativeAlphaData(&a888))[0], 0x80008200u);
}

// A picture whose pixels cannot be had, as a display image whose surface cannot be read.
class PixellessImage : public MemoryImage
{
public:
	PixellessImage() : MemoryImage(nullptr)
	{
		// A nonzero size makes the null from GetBits, and not an empty picture, the reason for the
		// refusals tested below.
		mWidth = 4;
		mHeight = 2;
	}
	uint32_t* GetBits() override { return nullptr; }
};

TEST(MemoryImageNativeTest, NoPixelsGiveNoNativeDataAndNoAdditiveRuns)
{
	NativeDisplay aFormat = Format888();
	PixellessImage anImage;
	EXPECT_EQ(anImage.GetNativeAlphaData(&aFormat), nullptr);
	// The field is checked as well as the result, so that a failed request leaves no half-built
	// buffer that a later call would take for finished data.
	EXPECT_EQ(anImage.mNativeAlphaData, nullptr);
	EXPECT_EQ(anImage.GetRLAdditiveData(&aFormat), nullptr);
	EXPECT_EQ(anImage.mRLAdditiveData, nullptr);
}

TEST(MemoryImageNativeTest, NativeDataTurnsBackIntoPixels)
{
	FenwixAppBase anApp;
	FakeDisplay aDisplay;
	anApp.mImageDisplayLink = &aDisplay;
	MemoryImage anImage(&anApp);
	uint32_t aPixels[] = {0x80FF8000, 0x00123456, 0xFFFFFFFF};
	anImage.SetBits(aPixels, 3, 1);
	// With a display format at hand, the purge leaves native data behind as the only form of the
	// picture before mBits goes.
	anImage.PurgeBits();
	EXPECT_EQ(anImage.mBits, nullptr);
	ASSERT_NE(anImage.mNativeAlphaData, nullptr);
	// Going through premultiplied data loses precision: red 0xFF returns as 0xFE and green 0x80 as
	// 0x7F. Colour under zero alpha is lost entirely, and opaque white returns exactly.
	EXPECT_EQ(PixelsOf(anImage), (std::vector<uint32_t>{0x80FE7F00, 0x00000000, 0xFFFFFFFF}));
	EXPECT_NE(anImage.mNativeAlphaData, nullptr);
}

TEST(MemoryImagePaletteTest, PalletizeKeepsThePictureAndGetBitsLeavesPaletteForm)
{
	std::vector<uint32_t> aPixels = {0xFF0000FF, 0x00000000, 0xFF0000FF, 0x7F00FF00, 0x7F00FF00, 0xFFFFFFFF};
	auto anImage = MakeImage(3, 2, aPixels);
	// Built beforehand to show that Palletize keeps the alpha runs. They stay valid because the
	// picture itself does not change.
	anImage->GetRLAlphaData();
	ASSERT_TRUE(anImage->Palletize());
	EXPECT_TRUE(anImage->mWantPal);
	EXPECT_EQ(anImage->mBits, nullptr);
	EXPECT_NE(anImage->mRLAlphaData, nullptr);
	// Indices are given in order of first appearance, so the repeated blue reuses 0 and the two
	// equal greens share 2.
	EXPECT_EQ(BytesOf(anImage->mColorIndices, 6), (std::vector<uint8_t>{0, 1, 0, 2, 2, 3}));
	for (int i = 4; i < 256; i++)
		EXPECT_EQ(anImage->mColorTable[i], 0u) << "entry " << i;
	// Asking again while already in palette form succeeds.
	EXPECT_TRUE(anImage->Palletize());

	// Reading the pixels expands the palette and then releases it, so the picture is held in one
	// form at a time.
	EXPECT_EQ(PixelsOf(*anImage), aPixels);
	EXPECT_EQ(anImage->mColorTable, nullptr);
	EXPECT_EQ(anImage->mColorIndices, nullptr);
}

TEST(MemoryImagePaletteTest, MoreThan256ColoursStayPixels)
{
	std::vector<uint32_t> aPixels;
	// 257 different values, one more than an 8-bit index can address. The refusal has to leave
	// pixels and flags as they were.
	for (uint32_t i = 0; i < 257; i++)
		aPixels.push_back(0xFF000000 | i);
	auto aTooMany = MakeImage(257, 1, aPixels);
	EXPECT_FALSE(aTooMany->Palletize());
	EXPECT_FALSE(aTooMany->mWantPal);
	EXPECT_EQ(aTooMany->mColorTable, nullptr);
	EXPECT_EQ(PixelsOf(*aTooMany), aPixels);

	// Exactly 256 colours still fit, which makes the limit inclusive.
	aPixels.pop_back();
	auto anExact = MakeImage(256, 1, aPixels);
	EXPECT_TRUE(anExact->Palletize());
}

TEST(MemoryImagePaletteTest, CommitBitsReadsTheColourTable)
{
	auto anImage = MakeImage(2, 1, {0xFF000000, 0x80FFFFFF});
	ASSERT_TRUE(anImage->Palletize());
	// The alpha flag is preset to the wrong answer and the change flag raised, so mHasAlpha can
	// turn true only by a scan that meets the 0x80 entry.
	anImage->mHasAlpha = false;
	anImage->mHasTrans = true;
	anImage->mBitsChanged = true;
	anImage->CommitBits();
	EXPECT_TRUE(anImage->mHasAlpha);
	// The cleared entries past the two colours count as transparent.
	EXPECT_TRUE(anImage->mHasTrans);
}

TEST(MemoryImageStorageTest, CreateGivesZeroPixelsAndTheGuardWord)
{
	MemoryImage anImage(nullptr);
	anImage.Create(4, 3);
	EXPECT_TRUE(anImage.mHasTrans);
	EXPECT_TRUE(anImage.mHasAlpha);
	// Create only records the size; the pixel buffer is allocated at this first request.
	uint32_t* aBits = anImage.GetBits();
	EXPECT_EQ(std::vector<uint32_t>(aBits, aBits + 12), std::vector<uint32_t>(12, 0));
	// The guard word sits directly after the last pixel, at index 4 * 3 = 12, so the buffer is one
	// word longer than the picture.
	EXPECT_EQ(aBits[12], MEMORYCHECK_ID);
}

TEST(MemoryImageStorageTest, CreateDropsThePaletteOfTheOldSize)
{
	auto anImage = MakeImage(2, 2, {1, 2, 3, 4});
	ASSERT_TRUE(anImage->Palletize());
	// The old indices cover four pixels and the new size needs 25, so keeping them would make a
	// later expansion read past their end.
	anImage->Create(5, 5);
	EXPECT_EQ(anImage->mColorTable, nullptr);
	EXPECT_EQ(PixelsOf(*anImage), std::vector<uint32_t>(25, 0));
}

TEST(MemoryImageStorageTest, SetBitsWithOwnBufferChangesNothing)
{
	auto anImage = MakeImage(2, 1, {5, 6});
	int aCount = anImage->mBitsChangedCount;
	// Source and destination are the same memory here, so SetBits has to leave the buffer alone,
	// and it does not count a change.
	anImage->SetBits(anImage->mBits, 2, 1);
	EXPECT_EQ(anImage->mBitsChangedCount, aCount);
	EXPECT_EQ(PixelsOf(*anImage), (std::vector<uint32_t>{5, 6}));
}

TEST(MemoryImageStorageTest, CommitBitsFindsTransparencyUnlessModeIsForced)
{
	auto anImage = MakeImage(3, 1, {0xFF000000, 0x00000000, 0xFF000000});
	// Alpha is either 0 or 255 in this picture, so it has transparency but no partial alpha.
	EXPECT_TRUE(anImage->mHasTrans);
	EXPECT_FALSE(anImage->mHasAlpha);

	anImage->SetImageMode(false, false);
	// Alpha 100 would turn mHasAlpha on if the pixels were scanned. The forced mode skips the
	// scan, which is also why mBitsChanged is still set at the end.
	anImage->FillRect(TRect<int>(0, 0, 1, 1), Color(0, 0, 0, 100), 0);
	anImage->CommitBits();
	EXPECT_FALSE(anImage->mHasTrans);
	EXPECT_FALSE(anImage->mHasAlpha);
	EXPECT_TRUE(anImage->mBitsChanged);
}

TEST(MemoryImageStorageTest, BitsChangedDropsDerivedDataAndCounts)
{
	NativeDisplay aFormat = Format888();
	auto anImage = MakeImage(2, 1, {0xFF000000, 0});
	// Both run tables are built first, so that the null checks below show them being dropped and
	// not merely never made.
	anImage->GetRLAlphaData();
	anImage->GetRLAdditiveData(&aFormat);
	int aCount = anImage->mBitsChangedCount;
	anImage->BitsChanged();
	EXPECT_EQ(anImage->mBitsChangedCount, aCount + 1);
	EXPECT_EQ(anImage->mNativeAlphaData, nullptr);
	EXPECT_EQ(anImage->mRLAlphaData, nullptr);
	EXPECT_EQ(anImage->mRLAdditiveData, nullptr);
}

TEST(MemoryImageStorageTest, DeletingBuffersKeepsThePicture)
{
	FenwixAppBase anApp;
	FakeDisplay aDisplay;
	anApp.mImageDisplayLink = &aDisplay;
	MemoryImage anImage(&anApp);
	uint32_t aPixels[] = {0xFF000000, 0x00000000};
	anImage.SetBits(aPixels, 2, 1);
	anImage.GetRLAlphaData();
	anImage.GetRLAdditiveData(&aDisplay.mFormat);
	// From here on there are no pixels, only native data and the run tables.
	anImage.PurgeBits();
	ASSERT_EQ(anImage.mBits, nullptr);

	// The native data is the only form left: the pixels come back before it goes.
	anImage.DeleteNativeData();
	EXPECT_EQ(anImage.mNativeAlphaData, nullptr);
	// The additive runs go together with the native data, while the alpha runs stay until
	// DeleteSWBuffers.
	EXPECT_EQ(anImage.mRLAdditiveData, nullptr);
	EXPECT_NE(anImage.mRLAlphaData, nullptr);
	// These values survive the round trip exactly, because black stays black under any alpha.
	EXPECT_EQ(PixelsOf(anImage), (std::vector<uint32_t>{0xFF000000, 0x00000000}));

	anImage.DeleteSWBuffers();
	EXPECT_EQ(anImage.mRLAlphaData, nullptr);
	EXPECT_NE(anImage.mBits, nullptr);
}

TEST(MemoryImageStorageTest, CorruptedGuardWordStopsTheProgram)
{
	auto anImage = MakeImage(2, 2, {1, 2, 3, 4});
	// Index 2 * 2 = 4 is the guard word, so this imitates a write one pixel past the end.
	anImage->mBits[4] = 0;
	// EXPECT_DEATH runs the call in a child process and matches its error output as a regular
	// expression, hence the escaped brackets and asterisk.
	EXPECT_DEATH(anImage->BitsChanged(), "failed assertion `mBits\\[mWidth\\*mHeight\\] == MEMORYCHECK_ID'");
}

TEST(MemoryImageStorageTest, TextureOnlyImagesGetDefinedPixels)
{
	FenwixAppBase anApp;
	FakeDisplay aDisplay;
	anApp.mImageDisplayLink = &aDisplay;
	struct Case
	{
		bool mResult;
		uint32_t mFill;
		uint32_t mExpected;
	};
	// The second case recovers the same fill but reports failure, and the picture must then read
	// as zeros and not as the half-trusted fill.
	for (Case aCase : {Case{true, 0x11223344, 0x11223344}, Case{false, 0x11223344, 0}})
	{
		MemoryImage anImage(&anApp);
		anImage.Create(2, 2);
		int aTextures = 0;
		// A nonnull mD3DData marks the image as having textures, which sends the request for
		// pixels to RecoverBits.
		anImage.mD3DData = &aTextures;
		aDisplay.mRecoverResult = aCase.mResult;
		aDisplay.mRecoverFill = aCase.mFill;
		EXPECT_EQ(PixelsOf(anImage), std::vector<uint32_t>(4, aCase.mExpected));
	}
}

TEST(MemoryImageStorageTest, PurgeBitsKeepsPixelsWithoutADisplayFormatOrIn3DWithoutTextures)
{
	auto aHeadless = MakeImage(1, 1, {0xFF123456});
	aHeadless->PurgeBits();
	// The wish to purge is remembered even though the pixels, being the only form of the picture,
	// have to stay.
	EXPECT_TRUE(aHeadless->mPurgeBits);
	EXPECT_NE(aHeadless->mBits, nullptr);

	FenwixAppBase anApp;
	FakeDisplay aDisplay;
	anApp.mImageDisplayLink = &aDisplay;
	// Without a display device the application reports the renderer it had last.
	anApp.mIs3DAtExit = true;
	MemoryImage anImage(&anApp);
	uint32_t aPixel = 0xFF123456;
	anImage.SetBits(&aPixel, 1, 1);
	// In 3D mode the textures would have to carry the picture, and mD3DData was not set, so
	// dropping mBits would lose it.
	anImage.PurgeBits();
	EXPECT_NE(anImage.mBits, nullptr);
}

TEST(MemoryImageStorageTest, ReInitAppliesPaletteWish)
{
	auto anImage = MakeImage(2, 1, {7, 8});
	anImage->mWantPal = true;
	// mWantPal alone changes nothing; ReInit is the step that acts on it and converts the picture.
	anImage->ReInit();
	EXPECT_NE(anImage->mColorTable, nullptr);
	anImage->DeleteExtraBuffers();
	// The palette holds the picture itself and is not an extra buffer, so it outlives this call.
	EXPECT_NE(anImage->mColorTable, nullptr);
	EXPECT_EQ(anImage->mRLAlphaData, nullptr);
}

TEST(MemoryImageStorageTest, CopyHoldsItsOwnPictureAndRuns)
{
	auto aSource = MakeImage(2, 1, {0xFF000000, 0x80FFFFFF});
	aSource->GetRLAlphaData();
	MemoryImage aCopy(*aSource);
	EXPECT_NE(aCopy.mBits, aSource->mBits);
	EXPECT_EQ(aCopy.mBits[2], MEMORYCHECK_ID);
	// The fields are read directly, because going through GetRLAlphaData could build the table on
	// demand and hide that it had not been copied.
	EXPECT_EQ(BytesOf(aCopy.mRLAlphaData, 2), BytesOf(aSource->mRLAlphaData, 2));
	EXPECT_EQ(PixelsOf(aCopy), PixelsOf(*aSource));
	EXPECT_TRUE(aCopy.mHasAlpha);

	MemoryImage anEmpty(nullptr);
	anEmpty.Create(2, 2);
	MemoryImage anEmptyCopy(anEmpty);
	// Copying an image that has a size but no pixels yet does not make the source allocate them.
	EXPECT_EQ(anEmpty.mBits, nullptr);
	EXPECT_EQ(PixelsOf(anEmptyCopy), std::vector<uint32_t>(4, 0));
}

TEST(MemoryImageRegistryTest, ImagesRegisterForTheirLife)
{
	FenwixAppBase anApp;
	{
		MemoryImage anImage(&anApp);
		MemoryImage aCopy(anImage);
		EXPECT_EQ(anApp.mMemoryImageSet.size(), 2u);
		EXPECT_EQ(anApp.mMemoryImageSet.count(&aCopy), 1u);
		// Registering twice leaves a single entry, so one removal at destruction is enough.
		anApp.AddMemoryImage(&anImage);
		EXPECT_EQ(anApp.mMemoryImageSet.size(), 2u);
	}
	EXPECT_TRUE(anApp.mMemoryImageSet.empty());
}

TEST(MemoryImageRegistryTest, ImagesMadeOnTwoThreadsAllRegister)
{
	FenwixAppBase anApp;
	// Every third image is destroyed at once, which mixes removals with insertions. The indices 0,
	// 3, ... 1998 make 667 removals, so each thread keeps 1333 images. The vectors are separate,
	// and the application's set is what the threads share.
	auto MakeAndKeep = [&anApp](std::vector<std::unique_ptr<MemoryImage>>& theImages) {
		for (int i = 0; i < 2000; i++)
		{
			theImages.push_back(std::make_unique<MemoryImage>(&anApp));
			if (i % 3 == 0)
				theImages.pop_back();
		}
	};
	std::vector<std::unique_ptr<MemoryImage>> aLoaded, aMain;
	std::thread aLoader(MakeAndKeep, std::ref(aLoaded));
	MakeAndKeep(aMain);
	aLoader.join();
	// The set is read only after the join, when no other thread can still be changing it.
	EXPECT_EQ(anApp.mMemoryImageSet.size(), aLoaded.size() + aMain.size());
	aLoaded.clear();
	aMain.clear();
	EXPECT_TRUE(anApp.mMemoryImageSet.empty());
}

TEST(MemoryImageRegistryTest, DefaultImagesBindToTheApplication)
{
	FenwixAppBase anApp;
	// An image made without an argument takes the existing application, so anApp has to be
	// constructed first.
	MemoryImage anImage;
	EXPECT_EQ(anImage.mApp, &anApp);
	EXPECT_EQ(anApp.mMemoryImageSet.count(&anImage), 1u);
	// The index is a sum of two channel bytes and the entry is that sum held at 255, so 200 passes
	// through and 256 clamps.
	EXPECT_EQ(gAdd8BitMaxTable[200], 200);
	EXPECT_EQ(gAdd8BitMaxTable[256], 255);
	EXPECT_EQ(gAdd8BitMaxTable[511], 255);
}
