#ifndef DATAGEN_DATASET_H
#define DATAGEN_DATASET_H

#include "ExtraSoundsWriter.h"
#include "ManifestWriter.h"
#include "ObjectManifest.h"
#include "StringTableWriter.h"

#include <string>

namespace Fenwix
{
namespace DataGen
{

// Variants of the data set, for tests that need the game to behave predictably.
struct DataSetOptions_t
{
	// Each story scene has as many fillers as the first fill of its items takes, so that fill
	// lists every filler and no random choice remains.
	bool mFillersEqualFirstFill = false;
	// The texts that play shows in message boxes are empty: boxes the game opens anyway close by
	// themselves, and those it opens only for a text (objectives, clues) do not open.
	bool mEmptyMessageTexts = false;
};

// The data folder being generated. Each screen's part of the generator writes its files under
// Root() and adds its resources, texts, extra sounds and scene objects here; a later part may look
// up and replace what an earlier one added. Finish writes the shared files.
class DataSet
{
public:
	explicit DataSet(const std::string& theRoot, const DataSetOptions_t& theOptions = DataSetOptions_t());

	const std::string& Root() const { return mRoot; }
	const DataSetOptions_t& Options() const { return mOptions; }
	ManifestWriter& Manifest() { return mManifest; }
	StringTableWriter& Strings() { return mStrings; }
	ExtraSoundsWriter& ExtraSounds() { return mExtraSounds; }
	// Display names as the naming rule gives them; Finish puts the string table's texts in.
	ObjectManifest& Objects() { return mObjects; }

	// Creates the folder and removes the manifest of an earlier run: a run that fails half-way must
	// not leave it behind as a sign of success. Call before anything is written.
	[[nodiscard]] bool Start() const;
	// Writes the string table, the extra sounds (when a scene has some), the object manifest and
	// the resource manifest, last: its presence tells the build that the whole set was written.
	[[nodiscard]] bool Finish() const;

private:
	ObjectManifest ObjectsAsSeen() const;

	std::string mRoot;
	DataSetOptions_t mOptions;
	ManifestWriter mManifest;
	StringTableWriter mStrings;
	ExtraSoundsWriter mExtraSounds;
	ObjectManifest mObjects;
};

// The game opens it as "properties//resources.xml".
const char* const MANIFEST_PATH = "properties/resources.xml";

} // namespace DataGen
} // namespace Fenwix

#endif
