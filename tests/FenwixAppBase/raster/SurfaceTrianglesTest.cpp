// Triangle and matrix draws through the drawing context onto display images whose surfaces are
// 16-bit, against the same draws on a 32-bit image.

#include "core/FenwixMatrix.h"
#include "graphics/Graphics.h"
#include "support/DisplayFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace Fenwix
{
namespace Test
{
namespace
{

const int kSize = 64;
const uint32_t kBackground = 0xFF203040;
// Opaque writes keep the top bits of each channel, so a field is within one step of the 32-bit
// channel cut to its width.
const int kOpaqueSteps = 1;
// Blends into 16-bit pixels weigh the destination in 32nds ((255 - alpha) >> 3) and write alphas
// of 240 and above as opaque, which moves a blended field by up to one step more.
const int kBlendSteps = 2;

struct DisplayKind
{
	const char* mName;
	// 0: the 16-bit full screen of a real display; otherwise a window surface made in this layout
	// on SDL's dummy driver, which the display device takes as its own.
	uint32_t mRed;
	uint32_t mGreen;
	uint32_t mBlue;
};

const DisplayKind kDisplays[] = {
	{"FullScreen16", 0, 0, 0},
	{"Window565", 0xF800, 0x07E0, 0x001F},
	{"Window555", 0x7C00, 0x03E0, 0x001F},
};

void PrintTo(const DisplayKind& theKind, std::ostream* theStream)
{
	*theStream << theKind.mName;
}

class SurfaceTrianglesTest : public DisplayFixture, public ::testing::WithParamInterface<DisplayKind>
{
protected:
	SDL_Surface* mWindow = nullptr;
	std::string mOldDriver;
	bool mHadDriver = false;

	void SetUp() override
	{
		const DisplayKind& aKind = GetParam();
		if (aKind.mRed == 0)
		{
			if (!MakeApp(false, false, kSize, kSize))
				FENWIX_NO_DISPLAY();
			return;
		}
		const char* aDriver = getenv("SDL_VIDEODRIVER");
		mHadDriver = aDriver != nullptr;
		mOldDriver = mHadDriver ? aDriver : "";
		setenv("SDL_VIDEODRIVER", "dummy", 1);
		AppTestDriver::PrepareEnvironment();
		mApp = std::make_unique<FenwixAppBase>();
		mApp->mWidth = kSize;
		mApp->mHeight = kSize;
		mApp->mAutoEnable3D = false;
		mWindow = SDL_CreateRGBSurface(SDL_SWSURFACE, kSize, kSize, 16, aKind.mRed, aKind.mGreen, aKind.mBlue, 0);
		ASSERT_NE(mWindow, nullptr);
		mApp->surface = mWindow;
		mApp->mDDInterface = new DDInterface(mApp.get());
		mApp->mDDInterface->mIs3D = false;
		ASSERT_EQ(mApp->mDDInterface->Init(nullptr, true), DDInterface::RESULT_OK) << mApp->mDDInterface->mErrorString;
	}

	void TearDown() override
	{
		mApp.reset();
		if (mWindow != nullptr)
			SDL_FreeSurface(mWindow);
		mWindow = nullptr;
		if (mHadDriver)
			setenv("SDL_VIDEODRIVER", mOldDriver.c_str(), 1);
		else if (GetParam().mRed != 0)
			unsetenv("SDL_VIDEODRIVER");
	}

	std::unique_ptr<DDImage> MakeTexture(uint32_t theAlpha)
	{
		std::vector<uint32_t> aBits;
		for (int y = 0; y < 16; y++)
			for (int x = 0; x < 16; x++)
				aBits.push_back(theAlpha << 24 | uint32_t(x * 16) << 16 | uint32_t(255 - y * 12) << 8 |
								uint32_t((x + y) * 7));
		auto anImage = std::make_unique<DDImage>(Device());
		anImage->SetBits(aBits.data(), 16, 16);
		return anImage;
	}

	// The destination pair: one on a surface in the display's 16-bit layout, one drawn in its
	// 32-bit bits.
	struct Targets
	{
		std::unique_ptr<DDImage> mSurface;
		std::unique_ptr<DDImage> mBits;
	};

	Targets MakeTargets()
	{
		Targets t{std::make_unique<DDImage>(Device()), std::make_unique<DDImage>(Device())};
		Fill(*t.mSurface, kSize, kSize, kBackground);
		Fill(*t.mBits, kSize, kSize, kBackground);
		t.mBits->mDrawToBits = true;
		EXPECT_NE(t.mSurface->GetSurface(), nullptr);
		EXPECT_EQ(t.mSurface->mSurface->format->BytesPerPixel, 2);
		return t;
	}

	// Largest difference, in steps of the field, between each 16-bit field and the 32-bit pixel
	// cut to the field's width; and how many pixels the draw changed.
	struct Comparison
	{
		int mLargestStep = 0;
		int mChanged = 0;
	};

	static Comparison Compare(DDImage& theSurfaceImage, DDImage& theBitsImage)
	{
		Comparison aResult;
		SDL_Surface* s = theSurfaceImage.mSurface;
		const SDL_PixelFormat* f = s->format;
		const uint32_t* aBits = theBitsImage.GetBits();
		for (int y = 0; y < kSize; y++)
		{
			for (int x = 0; x < kSize; x++)
			{
				uint32_t p = reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x];
				uint32_t q = aBits[y * kSize + x];
				if (q != kBackground)
					aResult.mChanged++;
				const struct
				{
					uint32_t mMask;
					int mShift;
					int mLoss;
					int mChannelShift;
				} aFields[3] = {{f->Rmask, f->Rshift, f->Rloss, 16}, {f->Gmask, f->Gshift, f->Gloss, 8},
								{f->Bmask, f->Bshift, f->Bloss, 0}};
				for (const auto& aField : aFields)
				{
					int aSixteen = int((p & aField.mMask) >> aField.mShift);
					int aThirtyTwo = int(((q >> aField.mChannelShift) & 0xFF) >> aField.mLoss);
					aResult.mLargestStep = std::max(aResult.mLargestStep, std::abs(aSixteen - aThirtyTwo));
				}
			}
		}
		return aResult;
	}

	// The draw reached the surface through the rasterizer: the surface holds the only copy.
	static void ExpectDrawnOnTheSurface(DDImage& theImage, const char* theCase)
	{
		EXPECT_NE(theImage.mSurface, nullptr) << theCase;
		EXPECT_EQ(theImage.mBits, nullptr) << theCase;
	}
};

TriVertex Vertex(float x, float y, float u, float v, uint32_t theColor)
{
	TriVertex aVertex(x, y, u, v);
	aVertex.color = theColor;
	return aVertex;
}

TEST_P(SurfaceTrianglesTest, SixteenBitLayoutsComeFromTheDisplay)
{
	Targets t = MakeTargets();
	SDL_Surface* aSurface = t.mSurface->mSurface;
	const DisplayKind& aKind = GetParam();
	EXPECT_EQ(aSurface->format->Rmask, aKind.mRed != 0 ? aKind.mRed : 0xF800u);
	EXPECT_EQ(aSurface->format->Gmask, aKind.mGreen != 0 ? aKind.mGreen : 0x07E0u);
}

TEST_P(SurfaceTrianglesTest, TrianglesMatchTheThirtyTwoBitPathWithinTheFieldPrecision)
{
	Image anUntextured;
	std::unique_ptr<DDImage> anOpaque = MakeTexture(0xFF);
	std::unique_ptr<DDImage> aTranslucent = MakeTexture(0xA0);
	const TriVertex aGouraud[2][3] = {
		{Vertex(2, 3, 0, 0, 0xFFFF0000), Vertex(60, 8, 1, 0, 0xFF00FF00), Vertex(10, 58, 0, 1, 0xFF0000FF)},
		{Vertex(62, 20, 1, 0, 0xFFFFFFFF), Vertex(40, 62, 1, 1, 0x80FF8040), Vertex(30, 30, 0, 0.5f, 0xFF202020)}};
	const TriVertex aPlain[2][3] = {{Vertex(2, 3, 0, 0, 0), Vertex(60, 8, 1, 0, 0), Vertex(10, 58, 0, 1, 0)},
									{Vertex(62, 20, 1, 0, 0), Vertex(40, 62, 1, 1, 0), Vertex(30, 30, 0, 0.5f, 0)}};
	struct Case
	{
		const char* mName;
		Image* mTexture;
		const TriVertex (*mTriangles)[3];
		bool mLinearBlend;
		Color mColor;
		int mSteps;
	};
	// The vertex colours of aGouraud include a translucent one, so those cases blend.
	const Case aCases[] = {
		{"gouraud", &anUntextured, aGouraud, false, Color::White, kBlendSteps},
		{"textured", anOpaque.get(), aPlain, false, Color::White, kOpaqueSteps},
		{"textured, vertex colours", anOpaque.get(), aGouraud, false, Color::White, kBlendSteps},
		{"textured, bilinear", anOpaque.get(), aPlain, true, Color::White, kOpaqueSteps},
		{"texel alpha", aTranslucent.get(), aPlain, false, Color::White, kBlendSteps},
		{"texel alpha, bilinear, tinted", aTranslucent.get(), aGouraud, true, Color(255, 200, 120, 200), kBlendSteps},
	};
	for (const Case& aCase : aCases)
	{
		Targets t = MakeTargets();
		for (DDImage* aTarget : {t.mSurface.get(), t.mBits.get()})
		{
			Graphics g(aTarget);
			g.SetLinearBlend(aCase.mLinearBlend);
			g.SetColorizeImages(true);
			g.SetColor(aCase.mColor);
			g.DrawTrianglesTex(aCase.mTexture, aCase.mTriangles, 2);
		}
		ExpectDrawnOnTheSurface(*t.mSurface, aCase.mName);
		Comparison aComparison = Compare(*t.mSurface, *t.mBits);
		EXPECT_GT(aComparison.mChanged, 1000) << aCase.mName;
		EXPECT_LE(aComparison.mLargestStep, aCase.mSteps) << aCase.mName;
	}
}

TEST_P(SurfaceTrianglesTest, MatrixDrawsMatchTheThirtyTwoBitPathWithinTheFieldPrecision)
{
	std::unique_ptr<DDImage> anOpaque = MakeTexture(0xFF);
	std::unique_ptr<DDImage> aTranslucent = MakeTexture(0x90);
	for (DDImage* aTexture : {anOpaque.get(), aTranslucent.get()})
	{
		for (bool isBlended : {false, true})
		{
			Targets t = MakeTargets();
			FenwixTransform2D aMatrix;
			aMatrix.Scale(3, 2.5f);
			aMatrix.RotateRad(0.4f);
			for (DDImage* aTarget : {t.mSurface.get(), t.mBits.get()})
			{
				Graphics g(aTarget);
				g.SetLinearBlend(isBlended);
				g.DrawImageMatrix(aTexture, aMatrix, 32, 32);
			}
			std::string aName = std::string(aTexture == anOpaque.get() ? "opaque" : "translucent") +
								(isBlended ? ", bilinear" : "");
			ExpectDrawnOnTheSurface(*t.mSurface, aName.c_str());
			Comparison aComparison = Compare(*t.mSurface, *t.mBits);
			EXPECT_GT(aComparison.mChanged, 1000) << aName;
			EXPECT_LE(aComparison.mLargestStep, aTexture == anOpaque.get() ? kOpaqueSteps : kBlendSteps) << aName;
		}
	}
}

// The screen keeps its window surface when its bits change, so a draw must land in the surface.
TEST_P(SurfaceTrianglesTest, TrianglesReachTheScreensSurface)
{
	Image anUntextured;
	const TriVertex aTriangle[1][3] = {
		{Vertex(4, 4, 0, 0, 0xFFFF0000), Vertex(60, 4, 1, 0, 0xFFFF0000), Vertex(4, 60, 0, 1, 0xFFFF0000)}};
	Graphics g(Screen());
	g.SetColor(Color::Black);
	g.FillRect(0, 0, kSize, kSize);
	g.DrawTrianglesTex(&anUntextured, aTriangle, 1);
	std::vector<uint32_t> aPixels = ReadSurface(Screen()->mSurface);
	EXPECT_EQ(aPixels[20 * kSize + 20], 0xFFFF0000u);
	EXPECT_EQ(aPixels[50 * kSize + 50], 0xFF000000u);
}

INSTANTIATE_TEST_SUITE_P(Displays, SurfaceTrianglesTest, ::testing::ValuesIn(kDisplays),
						 [](const ::testing::TestParamInfo<DisplayKind>& theInfo) { return theInfo.param.mName; });

} // namespace
} // namespace Test
} // namespace Fenwix
