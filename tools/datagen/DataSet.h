#ifndef DATAGEN_DATASET_H
#define DATAGEN_DATASET_H

#include "ManifestWriter.h"
#include "StringTableWriter.h"

#include <string>

namespace Fenwix
{
namespace DataGen
{

// The data folder being generated. Each screen's part of the generator writes its files under
// Root() and adds its resources and texts here; Finish writes the shared files.
class DataSet
{
public:
	explicit DataSet(const std::string& theRoot);

	const std::string& Root() const { return mRoot; }
	ManifestWriter& Manifest() { return mManifest; }
	StringTableWriter& Strings() { return mStrings; }

	// The manifest comes last: its presence tells the build that the whole set was written.
	void Finish() const;

private:
	std::string mRoot;
	ManifestWriter mManifest;
	StringTableWriter mStrings;
};

// The game opens it as "properties//resources.xml".
const char* const MANIFEST_PATH = "properties/resources.xml";

} // namespace DataGen
} // namespace Fenwix

#endif
