// The software drawers into a 1024x768 display surface (OpenGL off), 32-bit and 5-6-5, each beside
// pixman doing the same composite and beside the memory image's own path.
//
// What each side computes: ours blends a straight-alpha picture over the screen (weights a in
// 1/256); pixman composes the premultiplied picture OVER the screen. The peer of every blit is
// pixman's ordinary a8r8g8b8 OVER x8r8g8b8 or r5g6b5: its fastest way to put a picture with alpha
// on such a screen (from an r5g6b5 picture with an a8 mask, the like of our kept copy in the
// screen's layout, pixman is about twice as slow, so that pair is not shown). On a 5-6-5 screen ours
// draws a copy of the picture already in the screen's layout (kept once made, blended with 5-bit
// weights), while pixman converts every pixel each frame at 8-bit precision; "Cold" is ours with
// the picture changed before every frame, so that it is read and converted each time as pixman's
// is (a row at a time, no picture-sized buffer): the fair pair for pixman's figure.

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
		: mSourcePixels(theSource.size())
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
	}

	void ScaleSource(double theFactor)
	{
		pixman_transform_t aTransform;
		pixman_transform_init_scale(&aTransform, pixman_double_to_fixed(theFactor), pixman_double_to_fixed(theFactor));
		pixman_image_set_transform(mSource, &aTransform);
		pixman_image_set_filter(mSource, PIXMAN_FILTER_BILINEAR, nullptr, 0);
	}

	void Over() { pixman_image_composite32(PIXMAN_OP_OVER, mSource, nullptr, mDest, 0, 0, 0, 0, 0, 0, kWidth, kHeight); }

	pixman_image_t* Dest() { return mDest; }

private:
	std::vector<uint32_t> mSourcePixels;
	pixman_image_t* mSource;
	pixman_image_t* mDest;
};

void PixmanBlit(benchmark::State& theState, std::vector<uint32_t> (*thePicture)(int, int))
{
	PixmanScene aScene(thePicture(kWidth, kHeight), kWidth, kHeight, int(theState.range(0)));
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

void BM_Translucent_MemoryImage(benchmark::State& theState)
{
	MemoryBlit(theState, Overlay);
}

// A half-size object layer stretched over the whole screen, filtered: ours averages areas a row at
// a time and blends each row as the blit blends; pixman scales bilinearly inside its OVER, its
// fastest filtered scale (the same size, the same destination).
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
// Fills of the whole screen with one colour, opaque and at alpha 128: ours writes or blends rows
// in the screen's layout; pixman fills (SRC of a solid colour, its plain fill) or composes a solid
// premultiplied colour OVER the screen, its fast paths for both.
const Color kFillColor(200, 120, 40, 128);

void SurfaceFill(benchmark::State& theState, int theAlpha)
{
	SurfaceDisplay aDisplay(int(theState.range(0)));
	Color aColor = kFillColor;
	aColor.mAlpha = theAlpha;
	Repeat(theState, [&] { aDisplay.Screen()->FillRect(TRect<int>(0, 0, kWidth, kHeight), aColor, 0); });
}

void PixmanFill(benchmark::State& theState, int theAlpha)
{
	PixmanScene aScene(Overlay(1, 1), 1, 1, int(theState.range(0)));
	uint16_t a = uint16_t(theAlpha * 257);
	auto Premultiplied = [&](int theChannel) { return uint16_t(theChannel * theAlpha / 255 * 257); };
	pixman_color_t aColor = {Premultiplied(kFillColor.mRed), Premultiplied(kFillColor.mGreen),
							 Premultiplied(kFillColor.mBlue), a};
	pixman_image_t* aSolid = pixman_image_create_solid_fill(&aColor);
	pixman_op_t anOp = theAlpha == 255 ? PIXMAN_OP_SRC : PIXMAN_OP_OVER;
	Repeat(theState,
		   [&] { pixman_image_composite32(anOp, aSolid, nullptr, aScene.Dest(), 0, 0, 0, 0, 0, 0, kWidth, kHeight); });
	pixman_image_unref(aSolid);
}

void BM_OpaqueFill_Surface(benchmark::State& theState)
{
	SurfaceFill(theState, 255);
}

void BM_OpaqueFill_Pixman(benchmark::State& theState)
{
	PixmanFill(theState, 255);
}

void BM_TranslucentFill_Surface(benchmark::State& theState)
{
	SurfaceFill(theState, 128);
}

void BM_TranslucentFill_Pixman(benchmark::State& theState)
{
	PixmanFill(theState, 128);
}
} // namespace

BENCHMARK(BM_SpriteLayer_Surface)->Arg(32)->Arg(16);
BENCHMARK(BM_SpriteLayer_Pixman)->Arg(32)->Arg(16);
BENCHMARK(BM_SpriteLayer_SurfaceCold)->Arg(32)->Arg(16);
BENCHMARK(BM_SpriteLayer_MemoryImage);
BENCHMARK(BM_Translucent_Surface)->Arg(32)->Arg(16);
BENCHMARK(BM_Translucent_Pixman)->Arg(32)->Arg(16);
BENCHMARK(BM_Translucent_SurfaceCold)->Arg(32)->Arg(16);
BENCHMARK(BM_Translucent_MemoryImage);
BENCHMARK(BM_FilteredStretch_Surface)->Arg(32)->Arg(16);
BENCHMARK(BM_FilteredStretch_Pixman)->Arg(32)->Arg(16);
BENCHMARK(BM_FilteredStretch_MemoryImage);
BENCHMARK(BM_OpaqueFill_Surface)->Arg(32)->Arg(16);
BENCHMARK(BM_OpaqueFill_Pixman)->Arg(32)->Arg(16);
BENCHMARK(BM_TranslucentFill_Surface)->Arg(32)->Arg(16);
BENCHMARK(BM_TranslucentFill_Pixman)->Arg(32)->Arg(16);
