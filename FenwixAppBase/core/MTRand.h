#ifndef FENWIX_CORE_MTRAND_H
#define FENWIX_CORE_MTRAND_H

#include "core/Common.h"

namespace Fenwix
{

// The Mersenne Twister MT19937 (32-bit reference version); outputs have their top bit cleared.
class MTRand
{
public:
	static const int kStateSize = 624;
	static const size_t kSerialSize = kStateSize * sizeof(uint32_t);

	uint32_t mt[kStateSize];
	int mti;

public:
	MTRand();
	explicit MTRand(unsigned long seed);
	explicit MTRand(const FenwixString& theSerialData);

	void SRand(unsigned long seed);
	// A string made by Serialize restores the state words; anything else seeds with the default.
	void SRand(const FenwixString& theSerialData);
	// The state words as they lie in memory; the position in the block is not included.
	FenwixString Serialize() const;

	unsigned long NextNoAssert();
	unsigned long Next();
	// A range of 0 gives 0.
	unsigned long NextNoAssert(unsigned long range);
	unsigned long Next(unsigned long range);
	// A value in [0, range], both ends reachable.
	float NextNoAssert(float range);
	float Next(float range);

	// Counts nested stretches in which drawing through Next is forbidden.
	static void SetRandAllowed(bool allowed);

private:
	void Regenerate();
};

// Forbids drawing from the generator for its lifetime; guards nest.
class MTAutoDisallowRand
{
public:
	MTAutoDisallowRand();
	~MTAutoDisallowRand();
	MTAutoDisallowRand(const MTAutoDisallowRand&) = delete;
	MTAutoDisallowRand& operator=(const MTAutoDisallowRand&) = delete;
};

extern MTRand gMTRand;
extern int gRandAllowed;

int Rand();
// The range is taken as an unsigned 32-bit value, so -1 gives the plain output; 0 gives 0.
int Rand(int range);
float Rand(float range);
void SRand(unsigned long theSeed);

} // namespace Fenwix

#endif
