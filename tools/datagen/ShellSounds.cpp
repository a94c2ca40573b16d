/*
 * Turns two fixed tables into the shell's audio files. A sound effect goes from its recipe through
 * SynthesizeEffect into a WAV file and then into the data set's manifest; a music track goes from
 * its notes through SynthesizeTune into an Ogg file and gets no manifest entry. Both public
 * functions stop at the first failure and return false, leaving the files already written in
 * place. Neither uses a result of the other, so their order does not matter.
 */
#include "ShellSounds.h"

#include "OggWriter.h"
#include "ShellData.h"
#include "Synth.h"
#include "WavWriter.h"

#include <cctype>
#include <string>
#include <vector>

namespace Fenwix
{
namespace DataGen
{

namespace
{
struct NamedEffect
{
	const char* mId;
	EffectRecipe mRecipe;
};

const NamedEffect EFFECTS[] = {
	{"SOUND_FOUND", {0.30, 600.0, 1200.0, Wave::Sine, 0.0, 6.0}},
	{"SOUND_MISSED", {0.25, 300.0, 150.0, Wave::Square, 0.1, 8.0}},
	{"SOUND_PAGETURN", {0.35, 2000.0, 1000.0, Wave::Saw, 0.9, 10.0}},
	{"SOUND_MESSAGE_BOX", {0.40, 880.0, 880.0, Wave::Sine, 0.0, 5.0}},
	{"SOUND_BUTTON", {0.08, 1000.0, 1000.0, Wave::Square, 0.0, 30.0}},
	{"SOUND_SWING", {0.40, 400.0, 1600.0, Wave::Sine, 0.7, 4.0}},
	{"SOUND_TIMBALS", {0.60, 150.0, 120.0, Wave::Sine, 0.3, 5.0}},
	{"SOUND_PAPER", {0.30, 3000.0, 3000.0, Wave::Saw, 0.95, 12.0}},
	{"SOUND_SLIDE", {0.30, 200.0, 400.0, Wave::Saw, 0.5, 3.0}},
	{"SOUND_BTN", {0.06, 1500.0, 1500.0, Wave::Sine, 0.0, 40.0}},
	{"SOUND_CRASH", {0.70, 500.0, 100.0, Wave::Square, 1.0, 5.0}},
	{"SOUND_THUNDER1", {1.20, 80.0, 40.0, Wave::Saw, 0.9, 2.0}},
	{"SOUND_THUNDER2", {1.50, 60.0, 30.0, Wave::Saw, 0.9, 1.5}},
	{"SOUND_EARTHQUAKE", {1.20, 50.0, 35.0, Wave::Saw, 0.6, 1.5}},
	{"SOUND_WALL", {0.20, 120.0, 90.0, Wave::Square, 0.2, 15.0}},
	{"SOUND_TREASURE", {0.60, 523.0, 1046.0, Wave::Sine, 0.0, 3.0}},
};

struct Track
{
	const char* mFile;
	double mBeatSeconds;
	Wave mWave;
	std::vector<Note> mNotes;
};

// Each track is a short, recognisable phrase; the game loops the menu music, so a few seconds do.
const std::vector<Track>& Tracks()
{
	// Built on the first call and kept until the program ends, so the returned reference stays
	// valid.
	static const std::vector<Track> TRACKS = {
		{"music/menu.ogg", 0.40, Wave::Sine, {{3, 1}, {7, 1}, {10, 1}, {15, 2}, {10, 1}, {7, 1}, {3, 2}}},
		{"music/track1.ogg", 0.30, Wave::Saw, {{0, 1}, {3, 1}, {7, 1}, {3, 1}, {0, 2}, {-2, 2}, {0, 4}}},
		{"music/track2.ogg", 0.35, Wave::Square, {{5, 1}, {9, 1}, {12, 2}, {9, 1}, {5, 1}, {4, 4}}},
		{"music/track3.ogg", 0.25, Wave::Sine, {{-5, 2}, {-2, 2}, {2, 2}, {5, 2}, {2, 2}, {-2, 4}}},
		{"music/track4.ogg", 0.45, Wave::Saw, {{7, 1}, {5, 1}, {3, 1}, {2, 1}, {0, 4}}},
		{"music/rain.ogg", 0.60, Wave::Sine, {{-12, 2}, {-9, 2}, {-5, 2}, {-9, 2}}},
		{"music/intro.ogg", 0.30, Wave::Square, {{0, 1}, {7, 1}, {12, 2}, {7, 1}, {12, 1}, {19, 4}}},
		{"music/outro.ogg", 0.50, Wave::Sine, {{12, 1}, {7, 1}, {4, 1}, {0, 4}}},
	};
	return TRACKS;
}

// "SOUND_PAGETURN" is stored as "sounds/pageturn.wav".
std::string SoundFile(const std::string& theId)
{
	// Cuts after the first underscore only: "SOUND_MESSAGE_BOX" becomes "sounds/message_box.wav".
	// With no underscore, npos + 1 wraps to 0 and the whole id is used.
	std::string aName = theId.substr(theId.find('_') + 1);
	// std::tolower is undefined for negative values other than EOF, which a plain char may hold,
	// hence the cast to unsigned char.
	for (char& aChar : aName)
		aChar = static_cast<char>(std::tolower(static_cast<unsigned char>(aChar)));
	return "sounds/" + aName + ".wav";
}
} // namespace

bool AddShellSounds(DataSet& theDataSet)
{
	for (const NamedEffect& anEffect : EFFECTS)
	{
		const std::string aFile = SoundFile(anEffect.mId);
		// The file is written first: if that fails, || skips AddSound, so the manifest does not
		// name a sound that could not be written.
		if (!WriteWav(theDataSet.Root() + "/" + aFile, SynthesizeEffect(anEffect.mRecipe), SOUND_RATE) ||
		    !theDataSet.Manifest().AddSound(GROUP_MAIN, anEffect.mId, aFile))
			return false;
	}
	return true;
}

bool AddMusicTracks(DataSet& theDataSet)
{
	for (const Track& aTrack : Tracks())
	{
		// mFile already holds folder and extension, so only the root is put in front.
		if (!WriteOgg(theDataSet.Root() + "/" + aTrack.mFile,
		              SynthesizeTune(aTrack.mNotes, aTrack.mBeatSeconds, aTrack.mWave), SOUND_RATE))
			return false;
	}
	return true;
}

} // namespace DataGen
} // namespace Fenwix
