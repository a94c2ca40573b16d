// The software drawers into a 1024x768 display surface (OpenGL off), 32-bit and 5-6-5, each beside
// pixman doing the same composite and beside the memory image's own path.
//
// What each side computes: ours blends a straight-alpha picture over the screen (weights a in
// 1/256); pixman composes the premultiplied picture OVER the screen. On a 5-6-5 screen ours draws a
// copy of the picture already in the screen's layout (built once and kept, blended with 5-bit
// weights), while pixman from a8r8g8b8 converts every pixel each frame at 8-bit precision. Both
// cases are shown: pixman from a 5-6-5 picture with its alpha as an a8 mask (the like of our kept
// copy), and ours with the kept copy dropped before every frame (the conversion paid each time).

#include "app/FenwixAppBase.h"
#include "display/DDImage.h"
#include "display/DDInterface.h"
#include "images/MemoryImage.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace Fenwix;

namespace
{
const int kWidth = 1024;
const int kHeight = 768;

std::vector<uint32_t> Backdrop(int theWidth, int theHeight)
{
	std::vector<uint32_t> aPixels(size_t(theWidth) * theHeight);
	for (int y = 0; y < theHeight; y++)
		for (int x = 0; x < theWidth; x++)
			aPixels[size_t(y) * theWidth + x] =
				0xFF000000 | ((x * 255 / theWidth) << 16) | ((y * 255 / theHeight) << 8) | uint32_t((x ^ y) & 0xFF);
	return aPixels;
}

// A scene's object layer: opaque shapes with soft edges on transparency.
std::vector<uint32_t> Sprites(int theWidth, int theHeight)
{
	std::vector<uint32_t> aPixels(size_t(theWidth) * theHeight, 0);
	for (int y = 0; y < theHeight; y++)
		for (int x = 0; x < theWidth; x++)
		{
			int dx = x % 128 - 64, dy = y % 128 - 64;
			double r = std::sqrt(double(dx * dx + dy * dy));
			uint32_t anAlpha = r < 40 ? 255 : (r < 42 ? uint32_t((42 - r) * 127) : 0);
			aPixels[size_t(y) * theWidth + x] = (anAlpha << 24) | 0x3080C0;
		}
	return aPixels;
}

std::vector<uint32_t> Overlay(int theWidth, int theHeight)
{
	std::vector<uint32_t> aPixels(size_t(theWidth) * theHeight);
	for (int y = 0; y < theHeight; y++)
		for (int x = 0; x < theWidth; x++)
			aPixels[size_t(y) * theWidth + x] = (uint32_t(1 + (x + y) % 253) << 24) | 0xC08040;
	return aPixels;
}

std::unique_ptr<MemoryImage> MakeImage(FenwixAppBase* theApp, const std::vector<uint32_t>& thePixels, int theWidth,
									   int theHeight)
{
	auto anImage = std::make_unique<MemoryImage>(theApp);
	anImage->SetBits(thePixels.data(), theWidth, theHeight);
	return anImage;
}

// An application on SDL's dummy driver whose display takes its layout from a window surface of
// the given depth: 0x00RRGGBB at 32 bits, 5-6-5 at 16.
class SurfaceDisplay
{
public:
	explicit SurfaceDisplay(int theBits)
	{
		setenv("SDL_VIDEODRIVER", "dummy", 1);
		setenv("SDL_AUDIODRIVER", "dummy", 1);
		mApp = std::make_unique<FenwixAppBase>();
		mApp->mWidth = kWidth;
		mApp->mHeight = kHeight;
		mApp->mAutoEnable3D = false;
		bool is32 = theBits == 32;
		mWindow = SDL_CreateRGBSurface(SDL_SWSURFACE, kWidth, kHeight, theBits, is32 ? 0xFF0000 : 0xF800,
									   is32 ? 0xFF00 : 0x07E0, is32 ? 0xFF : 0x1F, 0);
		mApp->surface = mWindow;
		mApp->mDDInterface = new DDInterface(mApp.get());
		mApp->mDDInterface->mIs3D = false;
		mApp->mDDInterface->Init(nullptr, true);
		auto aBackdrop = MakeImage(mApp.get(), Backdrop(kWidth, kHeight), kWidth, kHeight);
		Screen()->Blt(aBackdrop.get(), 0, 0, TRect<int>(0, 0, kWidth, kHeight), Color::White, 0);
	}
	~SurfaceDisplay()
	{
		mApp.reset();
		SDL_FreeSurface(mWindow);
	}

	FenwixAppBase* App() { return mApp.get(); }
	DDImage* Screen() { return mApp->mDDInterface->GetScreenImage(); }

private:
	std::unique_ptr<FenwixAppBase> mApp;
	SDL_Surface* mWindow = nullptr;
};

void Finish(benchmark::State& theState)
{
	theState.SetItemsProcessed(theState.iterations() * int64_t(kWidth) * kHeight);
}

template <class Draw> void Repeat(benchmark::State& theState, Draw theDraw)
{
	for (auto _ : theState)
	{
		theDraw();
		benchmark::ClobberMemory();
	}
	Finish(theState);
}

void SurfaceBlit(benchmark::State& theState, std::vector<uint32_t> (*thePicture)(int, int), bool isCold = false)
{
	SurfaceDisplay aDisplay(int(theState.range(0)));
	auto aSource = MakeImage(aDisplay.App(), thePicture(kWidth, kHeight), kWidth, kHeight);
	Repeat(theState, [&] {
		if (isCold)
			aSource->BitsChanged();
		aDisplay.Screen()->Blt(aSource.get(), 0, 0, TRect<int>(0, 0, kWidth, kHeight), Color::White, 0);
	});
}

void MemoryBlit(benchmark::State& theState, std::vector<uint32_t> (*thePicture)(int, int))
{
	auto aSource = MakeImage(nullptr, thePicture(kWidth, kHeight), kWidth, kHeight);
	auto aScreen = MakeImage(nullptr, Backdrop(kWidth, kHeight), kWidth, kHeight);
	aScreen->SetImageMode(false, false);
	Repeat(theState, [&] { aScreen->Blt(aSource.get(), 0, 0, TRect<int>(0, 0, kWidth, kHeight), Color::White, 0); });
}

// pixman over premultiplied a8r8g8b8 into x8r8g8b8 or r5g6b5.
class PixmanScene
{
public:
	PixmanScene(const std::vector<uint32_t>& theSource, int theWidth, int theHeight, int theDestBits)
		: mStraight(theSource), mSourcePixels(theSource.size())
	{
		for (size_t i = 0; i < theSource.size(); i++)
		{
			uint32_t p = theSource[i], a = p >> 24;
			uint32_t aPremultiplied = p & 0xFF000000;
			for (int aShift : {16, 8, 0})
				aPremultiplied |= ((((p >> aShift) & 0xFF) * a) / 255) << aShift;
			mSourcePixels[i] = aPremultiplied;
		}
		mSource = pixman_image_create_bits(PIXMAN_a8r8g8b8, theWidth, theHeight, mSourcePixels.data(), theWidth * 4);
		mDest =
			pixman_image_create_bits(theDestBits == 32 ? PIXMAN_x8r8g8b8 : PIXMAN_r5g6b5, kWidth, kHeight, nullptr, 0);
	}
	~PixmanScene()
	{
		pixman_image_unref(mSource);
		pixman_image_unref(mDest);
		if (mMask != nullptr)
			pixman_image_unref(mMask);
	}

	// The picture turned into a 5-6-5 colour picture beside an a8 mask of its alpha: from then
	// on pixman composes from the screen's own layout, as our kept copy does.
	void UseScreenLayoutSource(int theWidth, int theHeight)
	{
		pixman_image_t* aColour = pixman_image_create_bits(PIXMAN_r5g6b5, theWidth, theHeight, nullptr, 0);
		mMask = pixman_image_create_bits(PIXMAN_a8, theWidth, theHeight, nullptr, 0);
		pixman_image_composite32(PIXMAN_OP_SRC, mSource, nullptr, mMask, 0, 0, 0, 0, 0, 0, theWidth, theHeight);
		// The colour without its premultiplication: the mask carries the alpha.
		std::vector<uint32_t> aStraight(mStraight);
		pixman_image_t* aStraightImage =
			pixman_image_create_bits(PIXMAN_x8r8g8b8, theWidth, theHeight, aStraight.data(), theWidth * 4);
		pixman_image_composite32(PIXMAN_OP_SRC, aStraightImage, nullptr, aColour, 0, 0, 0, 0, 0, 0, theWidth, theHeight);
		pixman_image_unref(aStraightImage);
		pixman_image_unref(mSource);
		mSource = aColour;
	}

	void ScaleSource(double theFactor)
	{
		pixman_transform_t aTransform;
		pixman_transform_init_scale(&aTransform, pixman_double_to_fixed(theFactor), pixman_double_to_fixed(theFactor));
		pixman_image_set_transform(mSource, &aTransform);
		pixman_image_set_filter(mSource, PIXMAN_FILTER_BILINEAR, nullptr, 0);
	}

	void Over()
	{
		pixman_image_composite32(PIXMAN_OP_OVER, mSource, mMask, mDest, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
	}

private:
	std::vector<uint32_t> mStraight;
	std::vector<uint32_t> mSourcePixels;
	pixman_image_t* mSource;
	pixman_image_t* mDest;
	pixman_image_t* mMask = nullptr;
};

void PixmanBlit(benchmark::State& theState, std::vector<uint32_t> (*thePicture)(int, int),
				bool fromScreenLayout = false)
{
	PixmanScene aScene(thePicture(kWidth, kHeight), kWidth, kHeight, int(theState.range(0)));
	if (fromScreenLayout)
		aScene.UseScreenLayoutSource(kWidth, kHeight);
	Repeat(theState, [&] { aScene.Over(); });
}

void BM_SpriteLayer_Surface(benchmark::State& theState)
{
	SurfaceBlit(theState, Sprites);
}

void BM_SpriteLayer_Pixman(benchmark::State& theState)
{
	PixmanBlit(theState, Sprites);
}

void BM_SpriteLayer_SurfaceCold(benchmark::State& theState)
{
	SurfaceBlit(theState, Sprites, true);
}

void BM_SpriteLayer_Pixman565Source(benchmark::State& theState)
{
	PixmanBlit(theState, Sprites, true);
}

void BM_SpriteLayer_MemoryImage(benchmark::State& theState)
{
	MemoryBlit(theState, Sprites);
}

void BM_Translucent_Surface(benchmark::State& theState)
{
	SurfaceBlit(theState, Overlay);
}

void BM_Translucent_Pixman(benchmark::State& theState)
{
	PixmanBlit(theState, Overlay);
}

void BM_Translucent_SurfaceCold(benchmark::State& theState)
{
	SurfaceBlit(theState, Overlay, true);
}

void BM_Translucent_Pixman565Source(benchmark::State& theState)
{
	PixmanBlit(theState, Overlay, true);
}

void BM_Translucent_MemoryImage(benchmark::State& theState)
{
	MemoryBlit(theState, Overlay);
}

// A half-size object layer stretched over the whole screen, filtered: ours averages areas into a
// picture of the destination's size and blits that; pixman scales bilinearly inside its OVER.
void BM_FilteredStretch_Surface(benchmark::State& theState)
{
	SurfaceDisplay aDisplay(int(theState.range(0)));
	auto aSource = MakeImage(aDisplay.App(), Sprites(kWidth / 2, kHeight / 2), kWidth / 2, kHeight / 2);
	Repeat(theState,
		   [&]
		   {
			   aDisplay.Screen()->StretchBlt(aSource.get(), TRect<int>(0, 0, kWidth, kHeight),
											 TRect<int>(0, 0, kWidth / 2, kHeight / 2),
											 TRect<int>(0, 0, kWidth, kHeight), Color::White, 0, false);
		   });
}

void BM_FilteredStretch_Pixman(benchmark::State& theState)
{
	PixmanScene aScene(Sprites(kWidth / 2, kHeight / 2), kWidth / 2, kHeight / 2, int(theState.range(0)));
	aScene.ScaleSource(0.5);
	Repeat(theState, [&] { aScene.Over(); });
}

void BM_FilteredStretch_MemoryImage(benchmark::State& theState)
{
	auto aSource = MakeImage(nullptr, Sprites(kWidth / 2, kHeight / 2), kWidth / 2, kHeight / 2);
	auto aScreen = MakeImage(nullptr, Backdrop(kWidth, kHeight), kWidth, kHeight);
	aScreen->SetImageMode(false, false);
	Repeat(theState,
		   [&]
		   {
			   aScreen->StretchBlt(aSource.get(), TRect<int>(0, 0, kWidth, kHeight),
								   TRect<int>(0, 0, kWidth / 2, kHeight / 2), TRect<int>(0, 0, kWidth, kHeight),
								   Color::White, 0, false);
		   });
}
} // namespace

BENCHMARK(BM_SpriteLayer_Surface)->Arg(32)->Arg(16);
BENCHMARK(BM_SpriteLayer_Pixman)->Arg(32)->Arg(16);
BENCHMARK(BM_SpriteLayer_SurfaceCold)->Arg(32)->Arg(16);
BENCHMARK(BM_SpriteLayer_Pixman565Source)->Arg(16);
BENCHMARK(BM_SpriteLayer_MemoryImage);
BENCHMARK(BM_Translucent_Surface)->Arg(32)->Arg(16);
BENCHMARK(BM_Translucent_Pixman)->Arg(32)->Arg(16);
BENCHMARK(BM_Translucent_SurfaceCold)->Arg(32)->Arg(16);
BENCHMARK(BM_Translucent_Pixman565Source)->Arg(16);
BENCHMARK(BM_Translucent_MemoryImage);
BENCHMARK(BM_FilteredStretch_Surface)->Arg(32)->Arg(16);
BENCHMARK(BM_FilteredStretch_Pixman)->Arg(32)->Arg(16);
BENCHMARK(BM_FilteredStretch_MemoryImage);
