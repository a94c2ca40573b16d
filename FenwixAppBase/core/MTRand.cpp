/*
 * Produces pseudo-random numbers from a block of 624 state words. Seeding fills the block,
 * Regenerate replaces it as a whole when mti reaches its end, and NextNoAssert scrambles one word
 * per draw. The Next versions first assert that drawing is allowed, and the free functions all
 * work on the shared gMTRand.
 */
#include "core/MTRand.h"

#include <cstring>

namespace Fenwix
{

MTRand gMTRand;
// Zero means that drawing is allowed; a higher value counts the open prohibitions.
int gRandAllowed = 0;

namespace
{

const unsigned long kDefaultSeed = 4357;
const int kShift = 397;
const uint32_t kUpperMask = 0x80000000u;
const uint32_t kLowerMask = 0x7FFFFFFFu;
const uint32_t mag01[2] = {0, 0x9908B0DFu};

// Joins the top bit of one word to the low 31 bits of the next; the lowest bit decides whether the
// constant is mixed in.
uint32_t Twist(uint32_t theUpper, uint32_t theLower, uint32_t theFar)
{
	const uint32_t y = (theUpper & kUpperMask) | (theLower & kLowerMask);
	return theFar ^ (y >> 1) ^ mag01[y & 1];
}

} // namespace

MTRand::MTRand()
{
	SRand(kDefaultSeed);
}

MTRand::MTRand(unsigned long seed)
{
	SRand(seed);
}

MTRand::MTRand(const FenwixString& theSerialData)
{
	SRand(theSerialData);
	// The serialized words carry no position, so this one past the end makes the first draw
	// regenerate the block.
	mti = kStateSize + 1;
}

void MTRand::SRand(unsigned long seed)
{
	uint32_t aSeed = static_cast<uint32_t>(seed);
	// A seed whose low 32 bits are 0 is replaced, so 0 and 4357 give the same sequence.
	mt[0] = aSeed == 0 ? static_cast<uint32_t>(kDefaultSeed) : aSeed;
	for (int i = 1; i < kStateSize; ++i)
		mt[i] = 1812433253u * (mt[i - 1] ^ (mt[i - 1] >> 30)) + static_cast<uint32_t>(i);
	mti = kStateSize;
}

void MTRand::SRand(const FenwixString& theSerialData)
{
	if (theSerialData.size() != kSerialSize)
	{
		SRand(kDefaultSeed);
		return;
	}
	memcpy(mt, theSerialData.data(), kSerialSize);
}

FenwixString MTRand::Serialize() const
{
	return FenwixString(reinterpret_cast<const char*>(mt), kSerialSize);
}

void MTRand::Regenerate()
{
	int i = 0;
	for (; i < kStateSize - kShift; ++i)
		mt[i] = Twist(mt[i], mt[i + 1], mt[i + kShift]);
	// From index 227 on, the far word wraps to the start of the block and is one already renewed,
	// so the loops must run upward.
	for (; i < kStateSize - 1; ++i)
		mt[i] = Twist(mt[i], mt[i + 1], mt[i + kShift - kStateSize]);
	mt[kStateSize - 1] = Twist(mt[kStateSize - 1], mt[0], mt[kShift - 1]);
	mti = 0;
}

unsigned long MTRand::NextNoAssert()
{
	if (mti >= kStateSize)
		Regenerate();
	uint32_t y = mt[mti++];
	y ^= y >> 11;
	y ^= (y << 7) & 0x9D2C5680u;
	y ^= (y << 15) & 0xEFC60000u;
	y ^= y >> 18;
	// With the top bit cleared the value fits a non-negative int, which Rand relies on.
	return y & kLowerMask;
}

unsigned long MTRand::Next()
{
	FENWIX_ASSERT(gRandAllowed==0);
	return NextNoAssert();
}

unsigned long MTRand::NextNoAssert(unsigned long range)
{
	if (range == 0)
		return 0;
	return NextNoAssert() % range;
}

unsigned long MTRand::Next(unsigned long range)
{
	FENWIX_ASSERT(gRandAllowed==0);
	return NextNoAssert(range);
}

float MTRand::NextNoAssert(float range)
{
	return static_cast<float>(static_cast<double>(NextNoAssert()) / 2147483647.0 * range);
}

float MTRand::Next(float range)
{
	FENWIX_ASSERT(gRandAllowed==0);
	return NextNoAssert(range);
}

void MTRand::SetRandAllowed(bool allowed)
{
	if (!allowed)
	{
		++gRandAllowed;
		return;
	}
	if (gRandAllowed > 0)
		--gRandAllowed;
	else
		FENWIX_ASSERT(false);
}

MTAutoDisallowRand::MTAutoDisallowRand()
{
	MTRand::SetRandAllowed(false);
}

MTAutoDisallowRand::~MTAutoDisallowRand()
{
	MTRand::SetRandAllowed(true);
}

int Rand()
{
	return static_cast<int>(gMTRand.Next());
}

int Rand(int range)
{
	return static_cast<int>(gMTRand.Next(static_cast<unsigned long>(static_cast<uint32_t>(range))));
}

float Rand(float range)
{
	return gMTRand.Next(range);
}

void SRand(unsigned long theSeed)
{
	gMTRand.SRand(theSeed);
}

} // namespace Fenwix
