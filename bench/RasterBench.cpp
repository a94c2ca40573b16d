// The software triangle rasterizer beside pixman doing the like operation on the same number of
// destination pixels: a texture turned by 10 degrees and scaled by 1.5 (a 384 by 384 quad, two
// triangles) composited into a 32-bit ARGB destination.
//
// pixman runs twice in the same program: BM_PixmanSimd_* is the library as every program gets it
// (its SSE2 and SSSE3 paths), BM_PixmanGeneric_* a second copy of it loaded into a namespace of its
// own with PIXMAN_DISABLE set, so that it picks its generic C paths. Label each ratio with the one
// it is against.
//
// Where the work differs: the rasterizer interpolates texture coordinates (and colours) per
// triangle, pixman maps every destination pixel back through one transform. "VertexAndGlobalColour"
// modulates by four vertex colours interpolated across the quad and by a global colour; pixman has
// no vertex colours and modulates by the global colour alone (a component-alpha mask). "Gouraud"
// interpolates four vertex colours; pixman's nearest like is a two-stop linear gradient. pixman has
// no equal of either, so those two ratios are a guide only: the peer does less (one colour, or one
// direction of change), and no target is set on them. The other three are equal work, and the
// SIMD pixman is the peer to beat (the generic one shows what its vector paths are worth).

#include "raster/SWHelper.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <stdexcept>
#include <vector>

#if __has_include(<pixman.h>)
#include <pixman.h>
#define FENWIX_HAVE_PIXMAN
#endif

namespace
{

using namespace Fenwix;
using namespace Fenwix::SWHelper;

const int kTextureSize = 256;
const int kDestSize = 640;
const double kScale = 1.5;
const double kAngle = 10.0 * 3.14159265358979 / 180.0;
const int kQuad = int(kTextureSize * kScale); // 384
const double kOriginX = 150;
const double kOriginY = 60;

struct Scene
{
	std::vector<uint32_t> mOpaque;
	std::vector<uint32_t> mTranslucent;
	std::vector<uint32_t> mDest;

	Scene() : mOpaque(kTextureSize * kTextureSize), mTranslucent(mOpaque.size()), mDest(kDestSize * kDestSize)
	{
		for (int y = 0; y < kTextureSize; ++y)
			for (int x = 0; x < kTextureSize; ++x)
			{
				const uint32_t aColour = (uint32_t(x) << 16) | (uint32_t(y) << 8) | uint32_t((x * y) & 0xFF);
				mOpaque[y * kTextureSize + x] = 0xFF000000u | aColour;
				mTranslucent[y * kTextureSize + x] = (uint32_t((x + y) & 0xFF) << 24) | aColour;
			}
		ResetDest();
	}

	void ResetDest() { std::fill(mDest.begin(), mDest.end(), 0xFF336699u); }
};

Scene& TheScene()
{
	static Scene aScene;
	return aScene;
}

// The corners of the turned and scaled texture, in strip order, with their texture positions.
std::vector<XYZStruct> Quad(const uint32_t theColours[4])
{
	const double aCorners[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
	std::vector<XYZStruct> aQuad;
	for (int i = 0; i < 4; ++i)
	{
		const double u = aCorners[i][0] * kQuad;
		const double v = aCorners[i][1] * kQuad;
		const float x = float(kOriginX + u * std::cos(kAngle) - v * std::sin(kAngle));
		const float y = float(kOriginY + u * std::sin(kAngle) + v * std::cos(kAngle));
		aQuad.push_back({x, y, float(aCorners[i][0]), float(aCorners[i][1]), theColours[i]});
	}
	return aQuad;
}

void DrawQuad(benchmark::State& theState, const std::vector<uint32_t>* theTexels, bool theHasAlpha, bool blend,
			  bool vertexColor, const Color& theColor, const uint32_t theColours[4])
{
	Scene& aScene = TheScene();
	aScene.ResetDest();
	const SWTexture aTexture = {theTexels ? theTexels->data() : nullptr, kTextureSize, kTextureSize, theHasAlpha};
	std::vector<XYZStruct> aQuad = Quad(theColours);
	const TRect<int> aClip(0, 0, kDestSize, kDestSize);
	for (auto _ : theState)
	{
		SWDrawShapeTexels(aQuad.data(), 4, theTexels ? &aTexture : nullptr, theColor, aClip, aScene.mDest.data(),
						  kDestSize * 4, kFormat8888, blend, vertexColor);
		benchmark::ClobberMemory();
	}
	theState.SetItemsProcessed(int64_t(theState.iterations()) * kQuad * kQuad);
}

const uint32_t kWhiteCorners[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
const uint32_t kTintCorners[4] = {0xFFFFFFFFu, 0xFFFFC080u, 0xE080FFC0u, 0xC0C0C0FFu};
const uint32_t kGouraudCorners[4] = {0xC8FF0000u, 0xC800FF00u, 0xC80000FFu, 0xC8FFFFFFu};

void BM_Raster_NearestOpaque(benchmark::State& theState)
{
	DrawQuad(theState, &TheScene().mOpaque, false, false, false, Color::White, kWhiteCorners);
}

void BM_Raster_NearestTexelAlpha(benchmark::State& theState)
{
	DrawQuad(theState, &TheScene().mTranslucent, true, false, false, Color::White, kWhiteCorners);
}

void BM_Raster_BilinearTexelAlpha(benchmark::State& theState)
{
	DrawQuad(theState, &TheScene().mTranslucent, true, true, false, Color::White, kWhiteCorners);
}

void BM_Raster_BilinearVertexAndGlobalColour(benchmark::State& theState)
{
	DrawQuad(theState, &TheScene().mTranslucent, true, true, true, Color(200, 220, 240, 230), kTintCorners);
}

void BM_Raster_Gouraud(benchmark::State& theState)
{
	DrawQuad(theState, nullptr, false, false, true, Color::White, kGouraudCorners);
}

BENCHMARK(BM_Raster_NearestOpaque);
BENCHMARK(BM_Raster_NearestTexelAlpha);
BENCHMARK(BM_Raster_BilinearTexelAlpha);
BENCHMARK(BM_Raster_BilinearVertexAndGlobalColour);
BENCHMARK(BM_Raster_Gouraud);

#ifdef FENWIX_HAVE_PIXMAN

// The entry points the comparisons use, from one copy of pixman.
struct PixmanApi
{
	decltype(&pixman_image_create_bits) mCreateBits;
	decltype(&pixman_image_create_solid_fill) mCreateSolidFill;
	decltype(&pixman_image_create_linear_gradient) mCreateLinearGradient;
	decltype(&pixman_image_set_transform) mSetTransform;
	decltype(&pixman_image_set_filter) mSetFilter;
	decltype(&pixman_image_set_repeat) mSetRepeat;
	decltype(&pixman_image_set_component_alpha) mSetComponentAlpha;
	decltype(&pixman_image_composite32) mComposite;
	decltype(&pixman_image_unref) mUnref;
};

const PixmanApi& SimdPixman()
{
	static const PixmanApi aPixman = {pixman_image_create_bits,		   pixman_image_create_solid_fill,
									  pixman_image_create_linear_gradient, pixman_image_set_transform,
									  pixman_image_set_filter,			   pixman_image_set_repeat,
									  pixman_image_set_component_alpha,	   pixman_image_composite32,
									  pixman_image_unref};
	return aPixman;
}

template <class Function> void Find(void* theLibrary, const char* theName, Function& theFunction)
{
	theFunction = reinterpret_cast<Function>(dlsym(theLibrary, theName));
	if (theFunction == nullptr)
		throw std::runtime_error(std::string("pixman has no ") + theName);
}

// pixman chooses its paths when it is loaded; this copy is loaded with its SIMD paths disabled.
const PixmanApi& GenericPixman()
{
	static const PixmanApi aPixman = [] {
		setenv("PIXMAN_DISABLE", "sse2 ssse3 mmx", 1);
		void* aLibrary = dlmopen(LM_ID_NEWLM, "libpixman-1.so.0", RTLD_NOW | RTLD_LOCAL);
		unsetenv("PIXMAN_DISABLE");
		if (aLibrary == nullptr)
			throw std::runtime_error(std::string("cannot load a second pixman: ") + dlerror());
		PixmanApi anApi;
		Find(aLibrary, "pixman_image_create_bits", anApi.mCreateBits);
		Find(aLibrary, "pixman_image_create_solid_fill", anApi.mCreateSolidFill);
		Find(aLibrary, "pixman_image_create_linear_gradient", anApi.mCreateLinearGradient);
		Find(aLibrary, "pixman_image_set_transform", anApi.mSetTransform);
		Find(aLibrary, "pixman_image_set_filter", anApi.mSetFilter);
		Find(aLibrary, "pixman_image_set_repeat", anApi.mSetRepeat);
		Find(aLibrary, "pixman_image_set_component_alpha", anApi.mSetComponentAlpha);
		Find(aLibrary, "pixman_image_composite32", anApi.mComposite);
		Find(aLibrary, "pixman_image_unref", anApi.mUnref);
		return anApi;
	}();
	return aPixman;
}

// pixman maps destination to source: the inverse of the quad's turn (cosine first, then sine) and
// scale. pixman composites the whole 384 by 384 rectangle while the rasterizer covers only the turned
// quad; padding the texture gives every pixman pixel a texel too, so both sides filter and blend the
// same number of pixels instead of pixman passing over the corners that lie outside the texture.
pixman_image_t* TransformedSource(const PixmanApi& thePixman, std::vector<uint32_t>& theTexels,
								  pixman_filter_t theFilter)
{
	pixman_image_t* aSource =
		thePixman.mCreateBits(PIXMAN_a8r8g8b8, kTextureSize, kTextureSize, theTexels.data(), kTextureSize * 4);
	pixman_f_transform aForward;
	pixman_f_transform_init_identity(&aForward);
	pixman_f_transform_rotate(&aForward, nullptr, std::cos(kAngle), -std::sin(kAngle));
	pixman_f_transform_scale(&aForward, nullptr, 1.0 / kScale, 1.0 / kScale);
	pixman_transform aTransform;
	pixman_transform_from_pixman_f_transform(&aTransform, &aForward);
	thePixman.mSetTransform(aSource, &aTransform);
	thePixman.mSetFilter(aSource, theFilter, nullptr, 0);
	thePixman.mSetRepeat(aSource, PIXMAN_REPEAT_PAD);
	return aSource;
}

void Composite(benchmark::State& theState, const PixmanApi& thePixman, pixman_op_t theOp, pixman_image_t* theSource,
			   pixman_image_t* theMask)
{
	Scene& aScene = TheScene();
	aScene.ResetDest();
	pixman_image_t* aDest =
		thePixman.mCreateBits(PIXMAN_a8r8g8b8, kDestSize, kDestSize, aScene.mDest.data(), kDestSize * 4);
	for (auto _ : theState)
	{
		thePixman.mComposite(theOp, theSource, theMask, aDest, 0, 0, 0, 0, int(kOriginX), int(kOriginY), kQuad, kQuad);
		benchmark::ClobberMemory();
	}
	theState.SetItemsProcessed(int64_t(theState.iterations()) * kQuad * kQuad);
	thePixman.mUnref(aDest);
	thePixman.mUnref(theSource);
	if (theMask != nullptr)
		thePixman.mUnref(theMask);
}

void PixmanNearestOpaque(benchmark::State& theState, const PixmanApi& thePixman)
{
	Composite(theState, thePixman, PIXMAN_OP_SRC, TransformedSource(thePixman, TheScene().mOpaque, PIXMAN_FILTER_NEAREST),
			  nullptr);
}

void PixmanNearestTexelAlpha(benchmark::State& theState, const PixmanApi& thePixman)
{
	Composite(theState, thePixman, PIXMAN_OP_OVER,
			  TransformedSource(thePixman, TheScene().mTranslucent, PIXMAN_FILTER_NEAREST), nullptr);
}

void PixmanBilinearTexelAlpha(benchmark::State& theState, const PixmanApi& thePixman)
{
	Composite(theState, thePixman, PIXMAN_OP_OVER,
			  TransformedSource(thePixman, TheScene().mTranslucent, PIXMAN_FILTER_BILINEAR), nullptr);
}

// The colour modulation as a component-alpha mask of the global colour.
void PixmanBilinearVertexAndGlobalColour(benchmark::State& theState, const PixmanApi& thePixman)
{
	const pixman_color_t aTint = {0xC8C8, 0xDCDC, 0xF0F0, 0xE6E6};
	pixman_image_t* aMask = thePixman.mCreateSolidFill(&aTint);
	thePixman.mSetComponentAlpha(aMask, 1);
	Composite(theState, thePixman, PIXMAN_OP_OVER,
			  TransformedSource(thePixman, TheScene().mTranslucent, PIXMAN_FILTER_BILINEAR), aMask);
}

// Interpolated translucent colour: a linear gradient laid over the destination.
void PixmanGouraud(benchmark::State& theState, const PixmanApi& thePixman)
{
	const pixman_point_fixed_t aStart = {pixman_int_to_fixed(int(kOriginX)), pixman_int_to_fixed(int(kOriginY))};
	const pixman_point_fixed_t anEnd = {pixman_int_to_fixed(int(kOriginX) + kQuad),
										pixman_int_to_fixed(int(kOriginY) + kQuad)};
	const pixman_gradient_stop_t aStops[2] = {{pixman_int_to_fixed(0), {0xFFFF, 0, 0, 0xC8C8}},
											  {pixman_int_to_fixed(1), {0, 0, 0xFFFF, 0xC8C8}}};
	Composite(theState, thePixman, PIXMAN_OP_OVER, thePixman.mCreateLinearGradient(&aStart, &anEnd, aStops, 2),
			  nullptr);
}

#define FENWIX_PIXMAN_BENCHMARKS(Case)                                                                               \
	void BM_PixmanSimd_##Case(benchmark::State& theState) { Pixman##Case(theState, SimdPixman()); }                 \
	void BM_PixmanGeneric_##Case(benchmark::State& theState) { Pixman##Case(theState, GenericPixman()); }           \
	BENCHMARK(BM_PixmanSimd_##Case);                                                                                   \
	BENCHMARK(BM_PixmanGeneric_##Case);

FENWIX_PIXMAN_BENCHMARKS(NearestOpaque)
FENWIX_PIXMAN_BENCHMARKS(NearestTexelAlpha)
FENWIX_PIXMAN_BENCHMARKS(BilinearTexelAlpha)
FENWIX_PIXMAN_BENCHMARKS(BilinearVertexAndGlobalColour)
FENWIX_PIXMAN_BENCHMARKS(Gouraud)

#undef FENWIX_PIXMAN_BENCHMARKS

#endif

} // namespace
