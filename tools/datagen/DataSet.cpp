/*
 * Prepares the output folder and, once the shared tables have been filled through the accessors,
 * writes them out; Start must come before any writing and Finish after the last addition.
 */
#include "DataSet.h"

#include "Output.h"

#include "common/StringTable.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Fenwix
{
namespace DataGen
{

DataSet::DataSet(const std::string& theRoot, const DataSetOptions_t& theOptions) : mRoot(theRoot), mOptions(theOptions)
{
}

bool DataSet::Start() const
{
	if (!MakeFolders(mRoot))
		return false;
	std::string aManifest = mRoot + "/" + MANIFEST_PATH;
	// No manifest to remove is normal on a first run; any other error stops the run.
	if (std::remove(aManifest.c_str()) != 0 && errno != ENOENT)
		return Fail("cannot remove " + aManifest + ": " + std::strerror(errno));
	return true;
}

ObjectManifest DataSet::ObjectsAsSeen() const
{
	// Renaming works on a copy, so mObjects keeps its own names.
	ObjectManifest aSeen = mObjects;
	for (ObjectEntry_t& anEntry : aSeen.Entries())
	{
		const std::string* aText = mStrings.FindString(anEntry.mName);
		// An entry whose text is missing or empty keeps the name it has.
		if (aText != nullptr && !aText->empty())
			anEntry.mName = *aText;
	}
	return aSeen;
}

bool DataSet::Finish() const
{
	if (!WriteTextFile(mRoot + "/" + gStringTableFile, mStrings.ToXml()))
		return false;
	if (!mExtraSounds.IsEmpty() && !WriteTextFile(mRoot + "/" + EXTRA_SOUNDS_PATH, mExtraSounds.ToXml()))
		return false;
	return WriteTextFile(mRoot + "/" + OBJECT_MANIFEST_PATH, ObjectsAsSeen().ToText()) &&
	       WriteTextFile(mRoot + "/" + MANIFEST_PATH, mManifest.ToXml());
}

} // namespace DataGen
} // namespace Fenwix
