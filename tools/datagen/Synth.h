#ifndef DATAGEN_SYNTH_H
#define DATAGEN_SYNTH_H

#include <cstdint>
#include <vector>

namespace Fenwix
{
namespace DataGen
{

const int SOUND_RATE = 22050;

enum class Wave
{
	Sine,
	Square,
	Saw
};

// A short sound effect: a pitch glide with some noise under a quick attack and an exponential
// decay. Each effect gets its own recipe, so a tester can hear which one played.
struct EffectRecipe
{
	double mSeconds;
	double mStartHz;
	double mEndHz;
	Wave mWave;
	double mNoise; // 0 pure tone, 1 pure noise
	double mDecay; // per second
};

std::vector<int16_t> SynthesizeEffect(const EffectRecipe& theRecipe);

// A note of a tune: semitones above or below A4 (440 Hz), and its length in beats.
struct Note
{
	int mSemitone;
	double mBeats;
};

// A tune of plucked notes, one after another, with a quiet fifth below each for body.
std::vector<int16_t> SynthesizeTune(const std::vector<Note>& theNotes, double theBeatSeconds, Wave theWave);

} // namespace DataGen
} // namespace Fenwix

#endif
