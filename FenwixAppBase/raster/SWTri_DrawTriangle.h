#ifndef FENWIX_RASTER_SWTRI_DRAWTRIANGLE_H
#define FENWIX_RASTER_SWTRI_DRAWTRIANGLE_H

// The triangle filler template: set-up, edge walk and span loop shared by all 128 fillers. A filler
// is one instance for a destination format policy and five compile-time flags; the flags only add
// or remove whole steps, nothing is tested per pixel. Integer fixed point throughout: positions and
// texture positions 16.16, colours 8.16, reciprocals 2^48 / d. Products that may exceed 64 bits for
// slivers and sums that may exceed 32 bits are formed unsigned, so they wrap instead of overflowing.

#include "raster/SWHelper.h"
#include "raster/SWTri_GetTexel.h"
#include "raster/SWTri_TexelARGB.h"

#include <algorithm>
#include <cstdint>

namespace Fenwix
{
namespace SWTri
{

const int64_t kBigOne = int64_t(1) << 48;

// Bits 32 to 63 of a difference times a 32.32 reciprocal: the difference over the distance, 16.16.
inline int32_t Step(int64_t theDifference, int64_t theReciprocal)
{
	return static_cast<int32_t>(
		static_cast<int64_t>(static_cast<uint64_t>(theDifference) * static_cast<uint64_t>(theReciprocal)) >> 32);
}

// A 16.16 step times a 16.16 distance, bits 16 to 47.
inline int32_t PreStep(int32_t theStep, int64_t theDistance)
{
	return static_cast<int32_t>(
		static_cast<int64_t>(static_cast<uint64_t>(int64_t(theStep)) * static_cast<uint64_t>(theDistance)) >> 16);
}

inline int32_t Add(int32_t theA, int32_t theB)
{
	return static_cast<int32_t>(static_cast<uint32_t>(theA) + static_cast<uint32_t>(theB));
}

inline int32_t Sub(int32_t theA, int32_t theB)
{
	return static_cast<int32_t>(static_cast<uint32_t>(theA) - static_cast<uint32_t>(theB));
}

// The first whole row (or column, as 16.16) at or after a 16.16 value, also for negatives.
inline int32_t CeilRow(int32_t theValue)
{
	return Add(theValue, 0xFFFF) >> 16;
}

inline int32_t CeilFixed(int32_t theValue)
{
	return static_cast<int32_t>(static_cast<uint32_t>(Add(theValue, 0xFFFF)) & 0xFFFF0000u);
}

inline int32_t RowToFixed(int32_t theRow)
{
	return static_cast<int32_t>(static_cast<uint32_t>(theRow) << 16);
}

// The attributes a filler interpolates: a, r, g, b with MOD, u, v with TEX.
enum Attribute
{
	kA,
	kR,
	kG,
	kB,
	kU,
	kV,
	kAttributeCount
};

template <bool MOD, bool TEX> struct Attributes
{
	int32_t q[kAttributeCount];

	// Calls theStep with each attribute index the filler carries; the indices are constants, so the
	// values stay in registers.
	template <class Step> static void ForEach(Step theStep)
	{
		if constexpr (MOD)
		{
			theStep(kA);
			theStep(kR);
			theStep(kG);
			theStep(kB);
		}
		if constexpr (TEX)
		{
			theStep(kU);
			theStep(kV);
		}
	}

	static int32_t Of(const SWHelper::SWVertex& theVertex, int theIndex)
	{
		switch (theIndex)
		{
		case kA:
			return theVertex.a;
		case kR:
			return theVertex.r;
		case kG:
			return theVertex.g;
		case kB:
			return theVertex.b;
		case kU:
			return theVertex.u;
		default:
			return theVertex.v;
		}
	}

	void operator+=(const Attributes& theStep)
	{
		ForEach([&](int i) { q[i] = Add(q[i], theStep.q[i]); });
	}

	uint32_t operator[](int theIndex) const { return static_cast<uint32_t>(q[theIndex]); }
};

// Folds the global colour into copies of the vertex colours: channel × global channel / 256.
inline void FoldGlobalColour(SWHelper::SWVertex& theVertex, const SWHelper::SWDiffuse& theGlobal)
{
	theVertex.a = static_cast<int32_t>((static_cast<uint32_t>(theVertex.a) * theGlobal.a) >> 8);
	theVertex.r = static_cast<int32_t>((static_cast<uint32_t>(theVertex.r) * theGlobal.r) >> 8);
	theVertex.g = static_cast<int32_t>((static_cast<uint32_t>(theVertex.g) * theGlobal.g) >> 8);
	theVertex.b = static_cast<int32_t>((static_cast<uint32_t>(theVertex.b) * theGlobal.b) >> 8);
}

template <class Format, bool TEX, bool TALPHA, bool MOD, bool GLOB, bool BLEND> class Filler
{
public:
	typedef typename Format::Element Element;
	typedef Attributes<MOD, TEX> Attribs;

	Filler(Element* theFrameBuffer, uint32_t thePitch, const SWHelper::SWTextureInfo* theTextureInfo,
		   const SWHelper::SWDiffuse& theGlobalDiffuse)
		: pitch(thePitch), fb(theFrameBuffer), globalDiffuse(theGlobalDiffuse)
	{
		if constexpr (TEX)
			mTexels = TexelSource{theTextureInfo->pTexture, static_cast<uint32_t>(theTextureInfo->pitch),
								  theTextureInfo->endpos};
	}

	// Orders the vertices and derives the long edge and the gradients. False when the triangle
	// covers no scan line or has no width at its middle vertex.
	bool SetUp(const SWHelper::SWVertex* theV0, const SWHelper::SWVertex* theV1, const SWHelper::SWVertex* theV2)
	{
		v0 = theV0;
		v1 = theV1;
		v2 = theV2;
		SortByY(v0, v1, v2);
		y0 = CeilRow(v0->y);
		y2 = CeilRow(v2->y);
		if (y0 == y2)
			return false;
		y1 = CeilRow(v1->y);

		oneOverHeight = kBigOne / int64_t(Sub(v2->y, v0->y));
		ldx = Step(Sub(v2->x, v0->x), oneOverHeight);
		Attribs::ForEach([&](int i) { ld.q[i] = Step(Sub(Attribs::Of(*v2, i), Attribs::Of(*v0, i)), oneOverHeight); });

		topHeight = Sub(v1->y, v0->y);
		mid = Add(v0->x, PreStep(ldx, topHeight));
		if (v1->x == mid)
			return false;

		subPix = Sub(RowToFixed(y0), v0->y);
		lx = Add(v0->x, PreStep(ldx, subPix));
		Attribs::ForEach([&](int i) { lq.q[i] = Add(Attribs::Of(*v0, i), PreStep(ld.q[i], subPix)); });
		if constexpr (MOD || TEX)
			SetUpGradients();
		SetUpColumnBounds();
		return true;
	}

	// Top half beside the short edge v0-v1, then bottom half beside v1-v2; the long edge carries on.
	void Walk()
	{
		fb += static_cast<uint32_t>(y0) * pitch;
		const bool aLongLeft = v1->x > mid;
		if (y1 != y0)
		{
			const int64_t aOneOverTop = kBigOne / topHeight;
			const int32_t sdx = Step(Sub(v1->x, v0->x), aOneOverTop);
			WalkHalf(aLongLeft, y1 - y0, Add(v0->x, PreStep(sdx, subPix)), sdx);
		}
		if (y2 == y1)
			return;
		const int64_t aOneOverBottom = kBigOne / int64_t(Sub(v2->y, v1->y));
		const int32_t sdx = Step(Sub(v2->x, v1->x), aOneOverBottom);
		const int64_t aSubPix = Sub(RowToFixed(y1), v1->y);
		WalkHalf(aLongLeft, y2 - y1, Add(v1->x, PreStep(sdx, aSubPix)), sdx);
	}

	void Draw(const SWHelper::SWVertex* theV0, const SWHelper::SWVertex* theV1, const SWHelper::SWVertex* theV2)
	{
		if (SetUp(theV0, theV1, theV2))
			Walk();
	}

	// The set-up's working values, under the names the whole family uses.
	const SWHelper::SWVertex* v0 = nullptr;
	const SWHelper::SWVertex* v1 = nullptr;
	const SWHelper::SWVertex* v2 = nullptr;
	int32_t y0 = 0;
	int32_t y1 = 0;
	int32_t y2 = 0;
	int64_t oneOverHeight = 0;
	int32_t ldx = 0;
	Attribs ld = {};
	int64_t topHeight = 0;
	int32_t mid = 0;
	int64_t subPix = 0;
	int32_t lx = 0;
	Attribs lq = {};
	int64_t oneOverWidth = 0;
	Attribs d = {};

private:
	// Stable: vertices of equal y keep their order in the array.
	static void SortByY(const SWHelper::SWVertex*& v0, const SWHelper::SWVertex*& v1, const SWHelper::SWVertex*& v2)
	{
		if (v0->y > v1->y)
			std::swap(v0, v1);
		if (v1->y > v2->y)
			std::swap(v1, v2);
		if (v0->y > v1->y)
			std::swap(v0, v1);
	}

	// Gradients per pixel, measured once on the row of v1, where the triangle is widest.
	void SetUpGradients()
	{
		oneOverWidth = kBigOne / int64_t(Sub(v1->x, mid));
		Attribs::ForEach(
			[&](int i)
			{
				const int64_t aOnLongEdge = int64_t(Attribs::Of(*v0, i)) + ((int64_t(ld.q[i]) * topHeight) >> 16);
				d.q[i] = Step(int64_t(Attribs::Of(*v1, i)) - aOnLongEdge, oneOverWidth);
			});
	}

	// A span never leaves the triangle's columns, even where an edge too flat for a 16.16 slope
	// makes the walked x meaningless; for every other triangle the bounds change nothing.
	void SetUpColumnBounds()
	{
		mColumnMin = FixedFloor(std::min({v0->x, v1->x, v2->x}));
		mColumnEnd = CeilFixed(std::max({v0->x, v1->x, v2->x}));
	}

	void WalkHalf(bool theLongLeft, int32_t iHeight, int32_t sx, int32_t sdx)
	{
		if (theLongLeft)
			WalkRows<true>(iHeight, sx, sdx);
		else
			WalkRows<false>(iHeight, sx, sdx);
	}

	template <bool LONG_LEFT> void WalkRows(int32_t iHeight, int32_t sx, int32_t sdx)
	{
		while (iHeight-- > 0)
		{
			const int32_t aLong = CeilFixed(lx);
			const int32_t aShort = CeilFixed(sx);
			const int32_t x0 = std::max(LONG_LEFT ? aLong : aShort, mColumnMin);
			const int32_t x1 = std::min(LONG_LEFT ? aShort : aLong, mColumnEnd);
			SWTri_Loop(x0, x1);
			lx = Add(lx, ldx);
			sx = Add(sx, sdx);
			fb += pitch;
			lq += ld;
		}
	}

	// One scan line: the attributes are projected from the long edge to the span's first pixel.
	void SWTri_Loop(int32_t x0, int32_t x1)
	{
		const int64_t subTex = Sub(x0, lx);
		Attribs q;
		Attribs::ForEach([&](int i) { q.q[i] = Add(lq.q[i], PreStep(d.q[i], subTex)); });
		Element* pix = fb + (x0 >> 16);
		int32_t width = Sub(x1, x0) >> 16;
		// A plain opaque texture copies texels; four at a time would only add the blend's bookkeeping.
		if constexpr (TEX && Format::kHasQuad && (TALPHA || MOD || GLOB))
			for (; width >= 4; width -= 4, pix += 4)
			{
				const Attribs aFirst = q;
				uint32_t aTexels[4];
				for (int i = 0; i < 4; i++, q += d)
					aTexels[i] = mTexels.template Fetch<BLEND>(q[kU], q[kV]);
				Format::template TexelQuad<TALPHA, MOD, GLOB, BLEND>(pix, aTexels, &aFirst.q[kA], &d.q[kA],
																	 globalDiffuse);
			}
		while (width-- > 0)
		{
			DrawPixel(pix, q);
			++pix;
			q += d;
		}
	}

	void DrawPixel(Element* pix, const Attribs& q) const
	{
		if constexpr (TEX)
			DrawTexel(pix, q);
		else
			DrawGouraud(pix, q[kA], q[kR], q[kG], q[kB]);
	}

	// Alpha at or below 8.0 (or carried below zero) skips, above 240.0 writes opaque, else blends.
	static void DrawGouraud(Element* pix, uint32_t a, uint32_t r, uint32_t g, uint32_t b)
	{
		if (static_cast<int32_t>(a) <= 0x80000)
			return;
		r = ClampBelowZero(r);
		g = ClampBelowZero(g);
		b = ClampBelowZero(b);
		if (a > 0xF00000u)
			Format::Opaque(pix, (r & 0x00FF0000u) | ((g >> 8) & 0x0000FF00u) | ((b >> 16) & 0x000000FFu));
		else
			Format::BlendGouraud(pix, a >> 16, r, g, b);
	}

	static uint32_t ClampBelowZero(uint32_t theValue) { return static_cast<int32_t>(theValue) < 0 ? 0 : theValue; }

	void DrawTexel(Element* pix, const Attribs& q) const
	{
		uint32_t tex = mTexels.template Fetch<BLEND>(q[kU], q[kV]);
		uint32_t alpha = TALPHA ? tex >> 24 : 255;
		if constexpr (TALPHA)
			if (alpha <= 8)
				return;
		if constexpr (MOD || GLOB)
			if (!SWTri_TexelARGB<MOD, GLOB, BLEND>(tex, alpha, q[kA], q[kR], q[kG], q[kB], globalDiffuse))
				return;
		if constexpr (!TALPHA && !MOD && !GLOB)
			Format::Opaque(pix, tex);
		else if (alpha > 239)
			Format::Opaque(pix, tex);
		else
			Format::template Blend<BLEND>(pix, tex, alpha);
	}

	const uint32_t pitch;
	Element* fb;
	const SWHelper::SWDiffuse& globalDiffuse;
	TexelSource mTexels = {};
	int32_t mColumnMin = 0;
	int32_t mColumnEnd = 0;
};

template <class Format, bool TEX, bool TALPHA, bool MOD, bool GLOB, bool BLEND>
void SWTri_DrawTriangle(SWHelper::SWVertex* pVerts, void* pFrameBuffer, unsigned bytepitch,
						const SWHelper::SWTextureInfo* textureInfo, SWHelper::SWDiffuse& globalDiffuse)
{
	// Without texture and vertex colour there is no colour source: nothing is drawn.
	if constexpr (TEX || MOD)
	{
		Filler<Format, TEX, TALPHA, MOD, GLOB, BLEND> aFiller(static_cast<typename Format::Element*>(pFrameBuffer),
															  bytepitch >> Format::kPitchShift, textureInfo,
															  globalDiffuse);
		if constexpr (MOD && GLOB)
		{
			// The caller's records stay unchanged: a fan hands the same records in again.
			SWHelper::SWVertex aFolded[3] = {pVerts[0], pVerts[1], pVerts[2]};
			for (SWHelper::SWVertex& aVertex : aFolded)
				FoldGlobalColour(aVertex, globalDiffuse);
			aFiller.Draw(&aFolded[0], &aFolded[1], &aFolded[2]);
		}
		else
		{
			aFiller.Draw(&pVerts[0], &pVerts[1], &pVerts[2]);
		}
	}
}

} // namespace SWTri
} // namespace Fenwix

#endif
