/*
 * Computes sound effects and tunes as 16-bit mono samples at SOUND_RATE. Both synthesizers shape
 * an Oscillator wave with Envelope and a closing fade, then scale it through ToSample. No state
 * outlives a call, so equal input gives equal samples.
 */
#include "Synth.h"

#include <cmath>

namespace Fenwix
{
namespace DataGen
{

namespace
{
const double PEAK = 0.6 * 32767.0;
const double ATTACK_SECONDS = 0.005;

// The same noise on every run.
class NoiseSource
{
public:
	double Next()
	{
		mState = mState * 1664525u + 1013904223u;
		// The state wraps at 32 bits by design. Its upper 24 bits, the better mixed ones, are
		// scaled to the range from -1 up to just below 1.
		return (mState >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
	}

private:
	uint32_t mState = 12345u;
};

double Oscillator(Wave theWave, double thePhase)
{
	// The phase counts cycles, not radians, so only its fraction matters: 2.75 becomes 0.75, where
	// a square wave is low.
	double aCycle = thePhase - std::floor(thePhase);
	switch (theWave)
	{
	case Wave::Square:
		return aCycle < 0.5 ? 0.5 : -0.5;
	case Wave::Saw:
		return aCycle * 1.2 - 0.6;
	case Wave::Sine:
		break;
	}
	return std::sin(2.0 * M_PI * aCycle);
}

double Envelope(double theTime, double theDecay)
{
	double anAttack = theTime < ATTACK_SECONDS ? theTime / ATTACK_SECONDS : 1.0;
	return anAttack * std::exp(-theDecay * theTime);
}

int16_t ToSample(double theValue)
{
	// Clamped before scaling so that the cast cannot overflow; full level gives 19660.
	double aClamped = std::fmax(-1.0, std::fmin(1.0, theValue));
	return static_cast<int16_t>(std::lround(aClamped * PEAK));
}
} // namespace

std::vector<int16_t> SynthesizeEffect(const EffectRecipe& theRecipe)
{
	const int aCount = static_cast<int>(theRecipe.mSeconds * SOUND_RATE);
	NoiseSource aNoise;
	std::vector<int16_t> aSamples;
	double aPhase = 0.0;
	for (int i = 0; i < aCount; ++i)
	{
		double aTime = static_cast<double>(i) / SOUND_RATE;
		double aFraction = static_cast<double>(i) / aCount;
		// The phase is summed sample by sample because the pitch glides; multiplying the time by
		// the current pitch would bend the glide.
		aPhase += (theRecipe.mStartHz + (theRecipe.mEndHz - theRecipe.mStartHz) * aFraction) / SOUND_RATE;
		double aTone = Oscillator(theRecipe.mWave, aPhase) * (1.0 - theRecipe.mNoise);
		double aValue = (aTone + aNoise.Next() * theRecipe.mNoise) * Envelope(aTime, theRecipe.mDecay);
		// A short fade at the end keeps the last sample from clicking.
		double aTail = std::fmin(1.0, (aCount - i) / (0.01 * SOUND_RATE));
		aSamples.push_back(ToSample(aValue * aTail));
	}
	return aSamples;
}

std::vector<int16_t> SynthesizeTune(const std::vector<Note>& theNotes, double theBeatSeconds, Wave theWave)
{
	std::vector<int16_t> aSamples;
	for (const Note& aNote : theNotes)
	{
		const int aCount = static_cast<int>(aNote.mBeats * theBeatSeconds * SOUND_RATE);
		// Twelve semitones double the pitch: 12 gives 880 Hz, -12 gives 220 Hz.
		const double aHz = 440.0 * std::pow(2.0, aNote.mSemitone / 12.0);
		for (int i = 0; i < aCount; ++i)
		{
			double aTime = static_cast<double>(i) / SOUND_RATE;
			double aValue = Oscillator(theWave, aHz * aTime) + 0.4 * Oscillator(Wave::Sine, aHz * 2.0 / 3.0 * aTime);
			double aTail = std::fmin(1.0, (aCount - i) / (0.01 * SOUND_RATE));
			// The two waves reach at most 1.4 together, and 0.7 brings that to 0.98, so ToSample
			// never has to clip a tune.
			aSamples.push_back(ToSample(0.7 * aValue * Envelope(aTime, 2.5) * aTail));
		}
	}
	return aSamples;
}

} // namespace DataGen
} // namespace Fenwix
