// The hot drawing paths of a 1024x768 frame, each beside pixman doing the same composite. Every
// pixman picture is told the truth about its pixels: an opaque picture is x8r8g8b8, so pixman
// copies it as we do, and a picture with alpha is premultiplied a8r8g8b8. Ratios are peer time /
// ours; each pair says what both sides compute and where the work differs.

#include "images/MemoryImage.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

using namespace Fenwix;

namespace
{
const int kWidth = 1024;
const int kHeight = 768;

uint32_t Premultiplied(uint32_t thePixel)
{
	uint32_t a = thePixel >> 24;
	uint32_t aResult = thePixel & 0xFF000000;
	for (int aShift : {16, 8, 0})
		aResult |= ((((thePixel >> aShift) & 0xFF) * a) / 255) << aShift;
	return aResult;
}

// Pictures of the frame's kinds: a backdrop, a sprite sheet of opaque shapes on transparency, a
// soft translucent overlay.
std::vector<uint32_t> Backdrop(int theWidth, int theHeight)
{
	std::vector<uint32_t> aPixels(size_t(theWidth) * theHeight);
	for (int y = 0; y < theHeight; y++)
		for (int x = 0; x < theWidth; x++)
			aPixels[size_t(y) * theWidth + x] = 0xFF000000 | ((x * 255 / theWidth) << 16) | ((y * 255 / theHeight) << 8) |
												uint32_t((x ^ y) & 0xFF);
	return aPixels;
}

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

std::unique_ptr<MemoryImage> MakeImage(const std::vector<uint32_t>& thePixels, int theWidth, int theHeight)
{
	auto anImage = std::make_unique<MemoryImage>(nullptr);
	anImage->SetBits(thePixels.data(), theWidth, theHeight);
	return anImage;
}

// An opaque screen: its flags say so, which lets the blit copy and skip whole runs.
std::unique_ptr<MemoryImage> MakeScreen()
{
	auto aScreen = MakeImage(Backdrop(kWidth, kHeight), kWidth, kHeight);
	aScreen->SetImageMode(false, false);
	return aScreen;
}

// A pixman picture over its own premultiplied copy of the pixels.
struct PixmanPicture
{
	std::vector<uint32_t> mPixels;
	pixman_image_t* mImage;

	PixmanPicture(const std::vector<uint32_t>& thePixels, int theWidth, int theHeight, pixman_format_code_t theFormat)
		: mPixels(thePixels.size())
	{
		for (size_t i = 0; i < thePixels.size(); i++)
			mPixels[i] = Premultiplied(thePixels[i]);
		mImage = pixman_image_create_bits(theFormat, theWidth, theHeight, mPixels.data(), theWidth * 4);
	}
	~PixmanPicture() { pixman_image_unref(mImage); }
};

void Composite(benchmark::State& theState, pixman_op_t theOp, const PixmanPicture& theSource,
			   PixmanPicture& theDest, int theWidth, int theHeight)
{
	for (auto _ : theState)
	{
		pixman_image_composite32(theOp, theSource.mImage, nullptr, theDest.mImage, 0, 0, 0, 0, 0, 0, theWidth,
								 theHeight);
		benchmark::ClobberMemory();
	}
	theState.SetItemsProcessed(theState.iterations() * int64_t(theWidth) * theHeight);
}

void Blit(benchmark::State& theState, MemoryImage& theSource, MemoryImage& theDest, int theDrawMode)
{
	for (auto _ : theState)
	{
		theDest.Blt(&theSource, 0, 0, TRect<int>(0, 0, kWidth, kHeight), Color::White, theDrawMode);
		benchmark::ClobberMemory();
	}
	theState.SetItemsProcessed(theState.iterations() * int64_t(kWidth) * kHeight);
}

// An opaque picture over an opaque screen, at the screen's size (range 0 by range 1). Ours: the
// picture is known to be opaque, so every row is copied. pixman: SRC from x8r8g8b8 (OVER from an
// opaque format is the same copy). memcpy of the same bytes is the limit for any copy.
void OpaqueBlitAt(benchmark::State& theState, int theWidth, int theHeight)
{
	auto aSource = MakeImage(Backdrop(theWidth, theHeight), theWidth, theHeight);
	auto aScreen = MakeImage(Backdrop(theWidth, theHeight), theWidth, theHeight);
	aScreen->SetImageMode(false, false);
	for (auto _ : theState)
	{
		aScreen->Blt(aSource.get(), 0, 0, TRect<int>(0, 0, theWidth, theHeight), Color::White, 0);
		benchmark::ClobberMemory();
	}
	theState.SetItemsProcessed(theState.iterations() * int64_t(theWidth) * theHeight);
}

void BM_OpaqueBlit(benchmark::State& theState)
{
	OpaqueBlitAt(theState, int(theState.range(0)), int(theState.range(1)));
}

void BM_OpaqueBlit_Pixman(benchmark::State& theState)
{
	int aWidth = int(theState.range(0)), aHeight = int(theState.range(1));
	PixmanPicture aSource(Backdrop(aWidth, aHeight), aWidth, aHeight, PIXMAN_x8r8g8b8);
	PixmanPicture aScreen(Backdrop(aWidth, aHeight), aWidth, aHeight, PIXMAN_x8r8g8b8);
	Composite(theState, PIXMAN_OP_SRC, aSource, aScreen, aWidth, aHeight);
}

void BM_OpaqueBlit_Memcpy(benchmark::State& theState)
{
	int aWidth = int(theState.range(0)), aHeight = int(theState.range(1));
	std::vector<uint32_t> aSource = Backdrop(aWidth, aHeight);
	std::vector<uint32_t> aScreen = Backdrop(aWidth, aHeight);
	for (auto _ : theState)
	{
		memcpy(aScreen.data(), aSource.data(), aSource.size() * sizeof(uint32_t));
		benchmark::ClobberMemory();
	}
	theState.SetItemsProcessed(theState.iterations() * int64_t(aWidth) * aHeight);
}

// Opaque shapes with soft edges on transparency over an opaque screen. Ours copies the opaque
// runs, skips the clear ones and blends the edges; pixman blends every pixel (OVER, premultiplied).
void BM_SpriteBlit(benchmark::State& theState)
{
	auto aSource = MakeImage(Sprites(kWidth, kHeight), kWidth, kHeight);
	auto aScreen = MakeScreen();
	Blit(theState, *aSource, *aScreen, 0);
}

void BM_SpriteBlit_Pixman(benchmark::State& theState)
{
	PixmanPicture aSource(Sprites(kWidth, kHeight), kWidth, kHeight, PIXMAN_a8r8g8b8);
	PixmanPicture aScreen(Backdrop(kWidth, kHeight), kWidth, kHeight, PIXMAN_x8r8g8b8);
	Composite(theState, PIXMAN_OP_OVER, aSource, aScreen, kWidth, kHeight);
}

// Every pixel translucent: both blend every pixel, ours from straight alpha (255 - a weights in
// 1/256), pixman from premultiplied.
void BM_TranslucentBlitOntoScreen(benchmark::State& theState)
{
	auto aSource = MakeImage(Overlay(kWidth, kHeight), kWidth, kHeight);
	auto aScreen = MakeScreen();
	Blit(theState, *aSource, *aScreen, 0);
}

void BM_TranslucentBlitOntoScreen_Pixman(benchmark::State& theState)
{
	PixmanPicture aSource(Overlay(kWidth, kHeight), kWidth, kHeight, PIXMAN_a8r8g8b8);
	PixmanPicture aScreen(Backdrop(kWidth, kHeight), kWidth, kHeight, PIXMAN_x8r8g8b8);
	Composite(theState, PIXMAN_OP_OVER, aSource, aScreen, kWidth, kHeight);
}

// Onto a picture with alpha: ours computes the new alpha and divides by it per pixel (straight
// alpha), pixman's premultiplied OVER needs no division.
void BM_TranslucentBlitOntoAlpha(benchmark::State& theState)
{
	auto aSource = MakeImage(Overlay(kWidth, kHeight), kWidth, kHeight);
	auto aDest = MakeImage(Overlay(kWidth, kHeight), kWidth, kHeight);
	Blit(theState, *aSource, *aDest, 0);
}

void BM_TranslucentBlitOntoAlpha_Pixman(benchmark::State& theState)
{
	PixmanPicture aSource(Overlay(kWidth, kHeight), kWidth, kHeight, PIXMAN_a8r8g8b8);
	PixmanPicture aDest(Overlay(kWidth, kHeight), kWidth, kHeight, PIXMAN_a8r8g8b8);
	Composite(theState, PIXMAN_OP_OVER, aSource, aDest, kWidth, kHeight);
}

// Saturating add of the colour weighted by its alpha: pixman's ADD of the premultiplied picture
// into a8r8g8b8, its fastest ADD (one saturating byte add a pixel, the alpha byte included); into
// x8r8g8b8 it takes a general path 1.5 to 2 times slower, which would flatter us.
void BM_AdditiveBlit(benchmark::State& theState)
{
	auto aSource = MakeImage(Overlay(kWidth, kHeight), kWidth, kHeight);
	auto aScreen = MakeScreen();
	Blit(theState, *aSource, *aScreen, 1);
}

void BM_AdditiveBlit_Pixman(benchmark::State& theState)
{
	PixmanPicture aSource(Overlay(kWidth, kHeight), kWidth, kHeight, PIXMAN_a8r8g8b8);
	PixmanPicture aScreen(Backdrop(kWidth, kHeight), kWidth, kHeight, PIXMAN_a8r8g8b8);
	Composite(theState, PIXMAN_OP_ADD, aSource, aScreen, kWidth, kHeight);
}

// A half-size picture stretched over the whole screen, filtered. Ours: separable area averaging
// (every source pixel weighted by its overlap, in 1/257 and 1/256), then composed over the screen;
// pixman: bilinear scale by 2 composed OVER.
void BM_FilteredStretch(benchmark::State& theState)
{
	auto aSource = MakeImage(Sprites(kWidth / 2, kHeight / 2), kWidth / 2, kHeight / 2);
	auto aScreen = MakeScreen();
	for (auto _ : theState)
	{
		aScreen->StretchBlt(aSource.get(), TRect<int>(0, 0, kWidth, kHeight), TRect<int>(0, 0, kWidth / 2, kHeight / 2),
							TRect<int>(0, 0, kWidth, kHeight), Color::White, 0, false);
		benchmark::ClobberMemory();
	}
	theState.SetItemsProcessed(theState.iterations() * int64_t(kWidth) * kHeight);
}

void BM_FilteredStretch_Pixman(benchmark::State& theState)
{
	PixmanPicture aSource(Sprites(kWidth / 2, kHeight / 2), kWidth / 2, kHeight / 2, PIXMAN_a8r8g8b8);
	PixmanPicture aScreen(Backdrop(kWidth, kHeight), kWidth, kHeight, PIXMAN_x8r8g8b8);
	pixman_transform_t aTransform;
	pixman_transform_init_scale(&aTransform, pixman_double_to_fixed(0.5), pixman_double_to_fixed(0.5));
	pixman_image_set_transform(aSource.mImage, &aTransform);
	pixman_image_set_filter(aSource.mImage, PIXMAN_FILTER_BILINEAR, nullptr, 0);
	Composite(theState, PIXMAN_OP_OVER, aSource, aScreen, kWidth, kHeight);
}

// The sprite sheet turned by 0.3 radians about its centre over the screen, bilinear on both sides:
// ours weighs the 2x2 footprint by alpha (straight), pixman premultiplied.
void BM_RotatedBlit(benchmark::State& theState)
{
	auto aSource = MakeImage(Sprites(kWidth, kHeight), kWidth, kHeight);
	auto aScreen = MakeScreen();
	for (auto _ : theState)
	{
		aScreen->BltRotated(aSource.get(), 0, 0, TRect<int>(0, 0, kWidth, kHeight), TRect<int>(0, 0, kWidth, kHeight),
							Color::White, 0, 0.3, kWidth / 2.0f, kHeight / 2.0f);
		benchmark::ClobberMemory();
	}
	theState.SetItemsProcessed(theState.iterations() * int64_t(kWidth) * kHeight);
}

void BM_RotatedBlit_Pixman(benchmark::State& theState)
{
	PixmanPicture aSource(Sprites(kWidth, kHeight), kWidth, kHeight, PIXMAN_a8r8g8b8);
	PixmanPicture aScreen(Backdrop(kWidth, kHeight), kWidth, kHeight, PIXMAN_x8r8g8b8);
	pixman_transform_t aTransform;
	pixman_transform_init_translate(&aTransform, pixman_int_to_fixed(kWidth / 2), pixman_int_to_fixed(kHeight / 2));
	pixman_transform_rotate(&aTransform, nullptr, pixman_double_to_fixed(std::cos(0.3)),
							pixman_double_to_fixed(-std::sin(0.3)));
	pixman_transform_translate(&aTransform, nullptr, pixman_int_to_fixed(-kWidth / 2), pixman_int_to_fixed(-kHeight / 2));
	pixman_image_set_transform(aSource.mImage, &aTransform);
	pixman_image_set_filter(aSource.mImage, PIXMAN_FILTER_BILINEAR, nullptr, 0);
	Composite(theState, PIXMAN_OP_OVER, aSource, aScreen, kWidth, kHeight);
}
}

BENCHMARK(BM_OpaqueBlit)->Args({kWidth, kHeight})->Args({2048, 2048})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpaqueBlit_Pixman)->Args({kWidth, kHeight})->Args({2048, 2048})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpaqueBlit_Memcpy)->Args({kWidth, kHeight})->Args({2048, 2048})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpriteBlit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpriteBlit_Pixman)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TranslucentBlitOntoScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TranslucentBlitOntoScreen_Pixman)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TranslucentBlitOntoAlpha)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TranslucentBlitOntoAlpha_Pixman)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AdditiveBlit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AdditiveBlit_Pixman)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FilteredStretch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FilteredStretch_Pixman)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RotatedBlit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RotatedBlit_Pixman)->Unit(benchmark::kMicrosecond);
