// A scene's two files of any bytes: the first two bytes give the length of the ".scr" part
// (little-endian, cut to what follows), the rest is the ".dat" file read against those tables.
// Whatever the readers accept must keep every lookup the scene makes inside its tables.

#include "scenes/ScnDatFile.h"
#include "scenes/ScnTables.h"

#include "FuzzSupport.h"

#include <algorithm>
#include <cstring>

using namespace Fenwix;
using FuzzSupport::Check;

namespace
{

struct OpenedFile
{
	FILE* mFile;
	explicit OpenedFile(const std::string& thePath) : mFile(fopen(thePath.c_str(), "rb"))
	{
		Check(mFile != nullptr, "cannot open a scratch file");
	}
	~OpenedFile() { fclose(mFile); }
};

bool TablesAreEmpty(const ScnTables& theTables)
{
	return !theTables.HasTables() && theTables.NumImages == 0 && theTables.ObjectsFramesCount == 0 &&
		   theTables.ObjectsTypesCount == 0 && theTables.ObjectsFrames.empty() && theTables.ObjectsFramesStart.empty() &&
		   theTables.ObjectsTypesNames.empty();
}

void CheckTables(const ScnTables& theTables)
{
	Check(theTables.SectoringData.size() == static_cast<size_t>(theTables.NumImages) * 4, "sector table size");
	Check(theTables.ObjectsFrames.size() == static_cast<size_t>(theTables.ObjectsFramesCount), "frame list size");
	Check(theTables.ObjectsFramesStart.size() == static_cast<size_t>(theTables.ObjectsTypesCount) &&
			  theTables.ObjectsTypesNames.size() == static_cast<size_t>(theTables.ObjectsTypesCount),
		  "type table size");
	for (int aSector = 0; aSector < theTables.NumImages; aSector++)
		Check(theTables.GetTileWidth(aSector) >= 0 && theTables.GetTileHeight(aSector) >= 0, "a negative sector");
	for (short aSector : theTables.ObjectsFrames)
		Check(aSector >= 0 && aSector < theTables.NumImages, "a frame of a missing sector");
	for (int aType = 0; aType < theTables.ObjectsTypesCount; aType++)
	{
		Check(theTables.GetFramesMax(aType) >= 0, "a type with a negative number of frames");
		Check(theTables.GetTypeName(aType) != nullptr, "a type without a name");
	}
}

void CheckObject(const ScnTables& theTables, const ScnObject& theObject)
{
	Check(theTables.IsFrameOf(theObject.type, theObject.frameID), "an object outside the tables");
	short aSector = theTables.GetFrame(theObject.type, theObject.frameID);
	Check(aSector >= 0 && aSector < theTables.NumImages, "an object shows a missing sector");
	Check(theTables.GetLeft(aSector) + theTables.GetTileWidth(aSector) >= theTables.GetLeft(aSector) &&
			  theTables.GetTop(aSector) + theTables.GetTileHeight(aSector) >= theTables.GetTop(aSector),
		  "an object's sector has a negative size");
	const char* aName = theTables.GetTypeName(theObject.type);
	unsigned char aFound = theTables.FindObjType(aName);
	if (aFound == 255)
		Check(theObject.type >= 255, "an object's type is not found by its name");
	else
		Check(aFound <= theObject.type && strcmp(theTables.GetTypeName(aFound), aName) == 0,
			  "an object's type name finds another name");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize)
{
	size_t aScrSize = theSize < 2 ? 0 : theData[0] | static_cast<size_t>(theData[1]) << 8;
	size_t aSkipped = theSize < 2 ? theSize : 2;
	aScrSize = std::min(aScrSize, theSize - aSkipped);
	std::string aScr = FuzzSupport::InputFile("scene.scr", theData + aSkipped, aScrSize);
	std::string aDat =
		FuzzSupport::InputFile("scene.dat", theData + aSkipped + aScrSize, theSize - aSkipped - aScrSize);

	ScnTables aTables;
	std::string anError;
	bool aRead = aTables.Read(OpenedFile(aScr).mFile, anError);
	Check(aRead == anError.empty(), "the tables' result and reason disagree");
	if (aRead)
		CheckTables(aTables);
	else
		Check(TablesAreEmpty(aTables), "failed tables were kept");

	ScnDatFile aDatFile;
	anError.clear();
	aRead = aDatFile.Read(OpenedFile(aDat).mFile, aTables, anError);
	Check(aRead == anError.empty(), "the objects' result and reason disagree");
	if (!aRead)
	{
		Check(aDatFile.mObjects.empty(), "objects of a failed read were kept");
		return 0;
	}
	Check(aDatFile.mObjects.size() == static_cast<size_t>(aDatFile.hnumObjects), "objects lost");
	for (const auto& anObject : aDatFile.mObjects)
		CheckObject(aTables, *anObject);
	return 0;
}
