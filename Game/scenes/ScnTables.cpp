/*
 * Loads the sector, frame and type tables of a scene's atlas and answers lookups in them. Read
 * takes the three sections in file order, because each later one is checked against a count read
 * before it: frames against NumImages, type starts against ObjectsFramesCount. A lookup goes from
 * a type and frame number through ObjectsFramesStart and ObjectsFrames to a sector, whose edges
 * lie in SectoringData. IsFrameOf serves callers whose numbers are not known to be in range.
 */
#include "scenes/ScnTables.h"

#include "scenes/ScnFormat.h"

#include <cstring>

namespace Fenwix
{

namespace
{

// Positions within a sector's record, in file order; SECTOR_FIELDS, being last, equals the number
// of fields.
enum
{
	LEFT,
	TOP,
	RIGHT,
	BOTTOM,
	SECTOR_FIELDS
};

// Fills theFields with int16 fields; false, with the reason, when the file ends within them.
bool ReadShorts(FILE* theFile, std::vector<short>& theFields, size_t theCount, const char* theWhat,
				std::string& theError)
{
	// Counts are int16, so at most 32767 * 4 = 131068 fields are set aside, even when the file
	// turns out shorter.
	theFields.resize(theCount);
	for (short& aField : theFields)
		aField = ScnFormat::ReadShort(theFile);
	return ScnFormat::CheckRead(theFile, theWhat, theError);
}

} // namespace

bool ScnTables::Read(FILE* theFile, std::string& theError)
{
	Clear();
	if (ReadSectors(theFile, theError) && ReadFrames(theFile, theError) && ReadTypes(theFile, theError))
		return true;
	// A later section can fail after earlier ones have filled their tables, so everything is
	// dropped again.
	Clear();
	return false;
}

bool ScnTables::ReadSectors(FILE* theFile, std::string& theError)
{
	if (!ScnFormat::ReadCount(theFile, "sectors", NumImages, theError))
		return false;
	if (!ReadShorts(theFile, SectoringData, static_cast<size_t>(NumImages) * SECTOR_FIELDS, "sectors", theError))
		return false;
	for (int aSector = 0; aSector < NumImages; aSector++)
	{
		const short* aRect = Sector(aSector);
		// Equal edges pass and give a sector of size 0.
		if (aRect[RIGHT] < aRect[LEFT] || aRect[BOTTOM] < aRect[TOP])
		{
			theError = "Sector " + std::to_string(aSector) + " has a negative size";
			return false;
		}
	}
	return true;
}

bool ScnTables::ReadFrames(FILE* theFile, std::string& theError)
{
	if (!ScnFormat::ReadCount(theFile, "frames", ObjectsFramesCount, theError))
		return false;
	if (!ReadShorts(theFile, ObjectsFrames, static_cast<size_t>(ObjectsFramesCount), "frames", theError))
		return false;
	for (int aFrame = 0; aFrame < ObjectsFramesCount; aFrame++)
	{
		short aSector = ObjectsFrames[static_cast<size_t>(aFrame)];
		// With 5 sectors the indices 0 to 4 pass. A file without sectors can therefore hold no
		// frames.
		if (aSector < 0 || aSector >= NumImages)
		{
			theError = "Frame " + std::to_string(aFrame) + " shows sector " + std::to_string(aSector) + " of " +
					   std::to_string(NumImages);
			return false;
		}
	}
	return true;
}

bool ScnTables::ReadTypes(FILE* theFile, std::string& theError)
{
	if (!ScnFormat::ReadCount(theFile, "types", ObjectsTypesCount, theError))
		return false;
	char aName[ScnFormat::kTypeNameBytes];
	// Starting from 0 makes the first comparison reject a negative start.
	short aPreviousStart = 0;
	for (int aType = 0; aType < ObjectsTypesCount; aType++)
	{
		for (char& aChar : aName)
			aChar = static_cast<char>(ScnFormat::ReadByte(theFile));
		short aStart = ScnFormat::ReadShort(theFile);
		if (!ScnFormat::CheckRead(theFile, "types", theError))
			return false;
		// A name that uses all its bytes has no NUL, so the buffer size bounds the length.
		ObjectsTypesNames.emplace_back(aName, strnlen(aName, sizeof(aName)));
		// Equal starts are allowed and give a type without frames: with 10 frames and starts 0, 4
		// and 4, the types have 4, 0 and 6 frames.
		if (aStart < aPreviousStart || aStart > ObjectsFramesCount)
		{
			theError = "Type '" + ObjectsTypesNames.back() + "' starts at frame " + std::to_string(aStart) +
					   ", outside frames " + std::to_string(aPreviousStart) + " to " +
					   std::to_string(ObjectsFramesCount);
			return false;
		}
		ObjectsFramesStart.push_back(aStart);
		aPreviousStart = aStart;
	}
	return true;
}

const short* ScnTables::Sector(int theTileID) const
{
	return &SectoringData[static_cast<size_t>(theTileID) * SECTOR_FIELDS];
}

void ScnTables::Clear()
{
	NumImages = 0;
	SectoringData.clear();
	ObjectsFramesCount = 0;
	ObjectsFrames.clear();
	ObjectsTypesCount = 0;
	ObjectsFramesStart.clear();
	ObjectsTypesNames.clear();
}

bool ScnTables::HasTables() const
{
	// A file with 0 sectors reads successfully, yet leaves this false.
	return !SectoringData.empty();
}

short ScnTables::GetFrame(int theObjID, int theFrameID) const
{
	// For a type starting at 4, its frame 2 is entry 6 of the frame list.
	return ObjectsFrames[static_cast<size_t>(ObjectsFramesStart[static_cast<size_t>(theObjID)] + theFrameID)];
}

short ScnTables::GetFramesMax(int theObjID) const
{
	int anEnd = theObjID + 1 < ObjectsTypesCount ? ObjectsFramesStart[static_cast<size_t>(theObjID) + 1]
												 : ObjectsFramesCount;
	return static_cast<short>(anEnd - ObjectsFramesStart[static_cast<size_t>(theObjID)]);
}

int ScnTables::GetTileWidth(int theTileID) const
{
	if (!HasTables())
		return 0;
	return Sector(theTileID)[RIGHT] - Sector(theTileID)[LEFT];
}

int ScnTables::GetTileHeight(int theTileID) const
{
	if (!HasTables())
		return 0;
	return Sector(theTileID)[BOTTOM] - Sector(theTileID)[TOP];
}

// Needs loaded tables and an index from 0 to NumImages - 1; unlike the sizes, it has no answer for
// empty tables.
int ScnTables::GetLeft(int theTileID) const
{
	return Sector(theTileID)[LEFT];
}

int ScnTables::GetTop(int theTileID) const
{
	return Sector(theTileID)[TOP];
}

const char* ScnTables::GetTypeName(int theID) const
{
	// The pointer leads into the table and lasts only until the next Read clears it.
	return ObjectsTypesNames[static_cast<size_t>(theID)].c_str();
}

unsigned char ScnTables::FindObjType(const char* theType) const
{
	// 255 stands for not found, so the search ends at index 254.
	int aSearched = ObjectsTypesCount < 255 ? ObjectsTypesCount : 255;
	for (int aType = 0; aType < aSearched; aType++)
	{
		if (ObjectsTypesNames[static_cast<size_t>(aType)] == theType)
			return static_cast<unsigned char>(aType);
	}
	return 255;
}

bool ScnTables::IsFrameOf(int theObjID, int theFrameID) const
{
	// The type is checked first because GetFramesMax indexes the start table with it.
	return theObjID >= 0 && theObjID < ObjectsTypesCount && theFrameID >= 0 && theFrameID < GetFramesMax(theObjID);
}

} // namespace Fenwix
