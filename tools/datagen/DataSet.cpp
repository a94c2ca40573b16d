#include "DataSet.h"

#include "Output.h"

#include "common/StringTable.h"

#include <cstdio>

namespace Fenwix
{
namespace DataGen
{

DataSet::DataSet(const std::string& theRoot) : mRoot(theRoot)
{
	MakeFolders(mRoot);
	// A run that fails half-way must not leave the last run's manifest behind as a sign of success.
	std::remove((mRoot + "/" + MANIFEST_PATH).c_str());
}

void DataSet::Finish() const
{
	WriteTextFile(mRoot + "/" + gStringTableFile, mStrings.ToXml());
	WriteTextFile(mRoot + "/" + MANIFEST_PATH, mManifest.ToXml());
}

} // namespace DataGen
} // namespace Fenwix
