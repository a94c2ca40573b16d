/*
 * Loads a scene's placed objects in one forward pass over an open file: the header first, then as
 * many records as it announces. Each record is checked against the scene's tables before it is
 * kept, and the first failure ends the read.
 */
#include "scenes/ScnDatFile.h"

#include "scenes/ScnFormat.h"

namespace Fenwix
{

bool ScnDatFile::Read(FILE* theFile, const ScnTables& theTables, std::string& theError)
{
	mObjects.clear();
	ReadHeader(theFile);
	if (ScnFormat::CheckRead(theFile, "header", theError) && ReadObjects(theFile, theTables, theError))
		return true;
	// Drops the records accepted before the failure; the header fields stay as read.
	mObjects.clear();
	return false;
}

void ScnDatFile::ReadHeader(FILE* theFile)
{
	hversion = ScnFormat::ReadShort(theFile);
	hcrc = ScnFormat::ReadShort(theFile);
	hsize = ScnFormat::ReadLong(theFile);
	hnumObjects = ScnFormat::ReadShort(theFile);
	hcompression = ScnFormat::ReadByte(theFile);
	hflags = ScnFormat::ReadByte(theFile);
}

bool ScnDatFile::ReadObjects(FILE* theFile, const ScnTables& theTables, std::string& theError)
{
	if (hnumObjects < 0)
	{
		theError = "Negative number of objects: " + std::to_string(hnumObjects);
		return false;
	}
	for (int anIndex = 0; anIndex < hnumObjects; anIndex++)
	{
		auto anObject = std::make_unique<ScnObject>();
		anObject->Read(theFile);
		// Checked before the table lookup, so that a record cut short is reported as a read error
		// and not as a wrong frame.
		if (!ScnFormat::CheckRead(theFile, "objects", theError))
			return false;
		if (!theTables.IsFrameOf(anObject->type, anObject->frameID))
		{
			theError = "Object " + std::to_string(anIndex) + " shows frame " + std::to_string(anObject->frameID) +
					   " of type " + std::to_string(anObject->type) + ", which the scene's tables do not have";
			return false;
		}
		mObjects.push_back(std::move(anObject));
	}
	return true;
}

} // namespace Fenwix
