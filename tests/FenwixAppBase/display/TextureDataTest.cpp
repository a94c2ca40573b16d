/*
 * Exercises how the renderer cuts an image into 64 by 64 textures, fills them, refills them after
 * a change, reads them back and drops them. The fixture opens a 3D display for each of its tests
 * and keeps that display's renderer. A test fills an image, hands it to CreateImageTexture or
 * draws it with Blt, then inspects the TextureData hung on the image's mD3DData. The last test
 * needs no display and checks the size arithmetic alone.
 */
#include "support/DisplayFixture.h"

#include "display/D3DInterface.h"
#include "display/TextureData.h"

namespace Fenwix
{
namespace Test
{
namespace
{

class TextureDataTest : public DisplayFixture
{
protected:
	D3DInterface* mRenderer = nullptr;

	void SetUp() override
	{
		if (!MakeApp(true))
			FENWIX_NO_DISPLAY();
		// A fatal failure in SetUp keeps the test body from running, so no test sees mRenderer
		// unset.
		ASSERT_TRUE(Device()->mIs3D) << Device()->mErrorString;
		mRenderer = Device()->mD3DInterface;
	}

	// The cast is unchecked and passes null through: mD3DData is null again once Remove3DData has
	// run.
	static TextureData* Textures(MemoryImage& theImage) { return static_cast<TextureData*>(theImage.mD3DData); }

	// The texels of one piece, as GL holds them: bytes red, green, blue, alpha.
	static std::vector<uint8_t> PieceTexels(const TextureDataPiece& thePiece)
	{
		// glGetTexImage writes the whole level, so the piece's size must be that of its texture or
		// the buffer is overrun.
		std::vector<uint8_t> aTexels(static_cast<size_t>(thePiece.mWidth) * thePiece.mHeight * 4);
		glBindTexture(GL_TEXTURE_2D, thePiece.mTexture);
		glPixelStorei(GL_PACK_ALIGNMENT, 1);
		glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, aTexels.data());
		return aTexels;
	}

	// The row stride of 64 is fixed, so this suits only pieces 64 texels wide. The result is
	// packed as 0xRRGGBBAA, whereas image pixels are 0xAARRGGBB: 0x80112233 reads back as
	// 0x11223380.
	static uint32_t Texel(const std::vector<uint8_t>& theTexels, int x, int y)
	{
		const uint8_t* t = &theTexels[(static_cast<size_t>(y) * 64 + x) * 4];
		return (uint32_t(t[0]) << 24) | (uint32_t(t[1]) << 16) | (uint32_t(t[2]) << 8) | t[3];
	}
};

TEST_F(TextureDataTest, TilingIn64By64Pieces)
{
	struct Case
	{
		int mWidth, mHeight;
		int mColumns, mRows;
		float mMaxU, mMaxV;
	};
	// The largest U and V are the image's size counted in pieces, so they pass 1 when there is
	// more than one: 100 / 64 = 1.5625 across two columns, 30 / 64 = 0.46875 in one row.
	const Case aCases[] = {
		{100, 30, 2, 1, 1.5625f, 0.46875f},
		{64, 64, 1, 1, 1.0f, 1.0f},
		{1, 1, 1, 1, 1.0f / 64, 1.0f / 64},
		{129, 65, 3, 2, 129.0f / 64, 65.0f / 64},
	};
	for (const Case& aCase : aCases)
	{
		DDImage anImage(Device());
		Fill(anImage, aCase.mWidth, aCase.mHeight, 0xFF808080);
		mRenderer->CreateImageTexture(&anImage);
		TextureData* aData = Textures(anImage);
		ASSERT_NE(aData, nullptr);
		EXPECT_EQ(aData->mTexVecWidth, aCase.mColumns) << aCase.mWidth;
		EXPECT_EQ(aData->mTexVecHeight, aCase.mRows) << aCase.mWidth;
		EXPECT_FLOAT_EQ(aData->mMaxTotalU, aCase.mMaxU);
		EXPECT_FLOAT_EQ(aData->mMaxTotalV, aCase.mMaxV);
		EXPECT_EQ(aData->mTexMemSize, aCase.mColumns * aCase.mRows * 64 * 64 * 4);
		EXPECT_EQ(mRenderer->mImageSet.count(&anImage), 1u);
	}
}

TEST_F(TextureDataTest, TexelsAreRedGreenBlueAlphaWithEdgesRepeated)
{
	DDImage anImage(Device());
	std::vector<uint32_t> aBits(100 * 30, 0x80112233);
	// The last pixel is (99, 29). The second piece starts at x = 64, so it lands at column 99 - 64
	// = 35 there. Its colour is repeated once to the right, below and diagonally, and texels
	// further out stay zero.
	aBits[29 * 100 + 99] = 0xFFAABBCC;
	anImage.SetBits(aBits.data(), 100, 30);
	mRenderer->CreateImageTexture(&anImage);
	std::vector<uint8_t> aFirst = PieceTexels(Textures(anImage)->mTextures[0]);
	std::vector<uint8_t> aSecond = PieceTexels(Textures(anImage)->mTextures[1]);
	EXPECT_EQ(Texel(aFirst, 0, 0), 0x11223380u);
	EXPECT_EQ(Texel(aSecond, 35, 29), 0xAABBCCFFu);
	EXPECT_EQ(Texel(aSecond, 36, 29), 0xAABBCCFFu);
	EXPECT_EQ(Texel(aSecond, 36, 30), 0xAABBCCFFu);
	EXPECT_EQ(Texel(aFirst, 10, 30), 0x11223380u);
	EXPECT_EQ(Texel(aSecond, 37, 29), 0u);
	EXPECT_EQ(Texel(aFirst, 10, 31), 0u);

	// An image that fills its piece has no room for a repeated edge; its last texel is its own
	// pixel.
	DDImage aFull(Device());
	Fill(aFull, 64, 64, 0xFF010203);
	mRenderer->CreateImageTexture(&aFull);
	EXPECT_EQ(Texel(PieceTexels(Textures(aFull)->mTextures[0]), 63, 63), 0x010203FFu);
}

TEST_F(TextureDataTest, TexturesAreRefilledOnlyAfterAChange)
{
	DDImage anImage(Device());
	Fill(anImage, 16, 16, 0xFFFF0000);
	Screen()->Blt(&anImage, 0, 0, TRect<int>(0, 0, 16, 16), Color::White, 0);
	GLuint aTexture = Textures(anImage)->mTextures[0].mTexture;

	// Pixels changed behind the image's back are not seen: nothing was uploaded again.
	anImage.GetBits()[0] = 0xFF00FF00;
	Screen()->Blt(&anImage, 0, 0, TRect<int>(0, 0, 16, 16), Color::White, 0);
	EXPECT_EQ(ScreenPixel(ReadScreen(), 0, 0), 0xFFFF0000u);

	// BitsChanged is what makes the next draw upload again; the texture name stays the same
	// because the size did.
	anImage.BitsChanged();
	Screen()->Blt(&anImage, 0, 0, TRect<int>(0, 0, 16, 16), Color::White, 0);
	EXPECT_EQ(ScreenPixel(ReadScreen(), 0, 0), 0xFF00FF00u);
	EXPECT_EQ(Textures(anImage)->mTextures[0].mTexture, aTexture);
	EXPECT_EQ(Textures(anImage)->mBitsChangedCount, anImage.mBitsChangedCount);

	// Growing to 80 pixels needs a second piece, and x = 70 is drawn from it.
	Fill(anImage, 80, 16, 0xFF0000FF);
	Screen()->Blt(&anImage, 0, 0, TRect<int>(0, 0, 80, 16), Color::White, 0);
	EXPECT_EQ(Textures(anImage)->mTextures.size(), 2u);
	EXPECT_EQ(ScreenPixel(ReadScreen(), 70, 0), 0xFF0000FFu);
}

TEST_F(TextureDataTest, PurgedImageGetsItsPixelsBackFromTheTextures)
{
	DDImage anImage(Device());
	std::vector<uint32_t> aBits;
	for (int i = 0; i < 70 * 5; i++)
		aBits.push_back(0xFF000000 | uint32_t(i * 97));
	// A width of 70 spans two pieces, so recovery has to join rows from both. The largest colour,
	// 349 * 97 = 33853, stays below the alpha byte, and all 350 pixels differ, so a misplaced one
	// would show.
	anImage.SetBits(aBits.data(), 70, 5);
	anImage.mPurgeBits = true;
	mRenderer->CreateImageTexture(&anImage);
	EXPECT_EQ(anImage.mBits, nullptr);
	uint32_t* aRecovered = anImage.GetBits();
	ASSERT_NE(aRecovered, nullptr);
	EXPECT_EQ(std::vector<uint32_t>(aRecovered, aRecovered + aBits.size()), aBits);

	// Without a context nothing can be read: the pixels are zeros and the call says so.
	delete[] anImage.mBits;
	anImage.mBits = new uint32_t[70 * 5 + 1]();
	mRenderer->mHasContext = false;
	EXPECT_FALSE(mRenderer->RecoverBits(&anImage));
	mRenderer->mHasContext = true;
}

TEST_F(TextureDataTest, RemovingAnImageDropsItsTextures)
{
	DDImage anImage(Device());
	Fill(anImage, 4, 4, 0xFF000000);
	mRenderer->CreateImageTexture(&anImage);
	mApp->Remove3DData(&anImage);
	EXPECT_EQ(anImage.mD3DData, nullptr);
	EXPECT_EQ(mRenderer->mImageSet.count(&anImage), 0u);
	// A second removal finds neither texture data nor a set entry and must cope with that.
	mRenderer->RemoveMemoryImage(&anImage);
}

TEST(TextureDataHelpersTest, PowersOfTwo)
{
	// Powers of two map to themselves, and zero and negatives to 1.
	const int aCases[][2] = {{-3, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 4}, {64, 64}, {65, 128}};
	for (const auto& aCase : aCases)
		EXPECT_EQ(GetClosestPowerOf2Above(aCase[0]), aCase[1]) << aCase[0];
	EXPECT_FALSE(IsPowerOf2(0));
	EXPECT_TRUE(IsPowerOf2(64));
	EXPECT_FALSE(IsPowerOf2(96));
	int w = 7, h = 900;
	// Both sizes are changed in place, and 7 and 900 alike become 64: larger images take more
	// pieces, not larger textures.
	GetBestTextureDimensions(w, h, true, false, 0xFF);
	EXPECT_EQ(w, 64);
	EXPECT_EQ(h, 64);
}

} // namespace
} // namespace Test
} // namespace Fenwix
