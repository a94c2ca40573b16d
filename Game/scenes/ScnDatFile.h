#ifndef GAME_SCENES_SCNDATFILE_H
#define GAME_SCENES_SCNDATFILE_H

// The ".dat" file of a scene: a 12-byte header, then hnumObjects records of 13 bytes, one per
// placed object, in drawing order:
//   header: hversion (int16), hcrc (int16), hsize (4 bytes), hnumObjects (int16),
//           hcompression (uint8), hflags (uint8); only hnumObjects is interpreted.
//   object: x, y, frame, scale, rotation (int16 each), type (uint16), flags (uint8).
// An object must name an existing type of the scene's tables and a frame of that type; a scene
// without tables can have no objects.

#include "scenes/ScnObject.h"
#include "scenes/ScnTables.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace Fenwix
{

// The header fields, kept as read.
struct ScnDatHeader
{
	short hversion = 0;
	short hcrc = 0;
	int32_t hsize = 0;
	short hnumObjects = 0;
	unsigned char hcompression = 0;
	unsigned char hflags = 0;
};

class ScnDatFile : public ScnDatHeader
{
public:
	std::vector<std::unique_ptr<ScnObject>> mObjects;

	// Replaces the header and the objects by the file's. The objects keep the frame number within
	// their type in `frameID`. False, with no objects and the reason in theError, for a file that
	// cannot be read, ends early, has a negative count or an object the tables do not describe.
	bool Read(FILE* theFile, const ScnTables& theTables, std::string& theError);

private:
	void ReadHeader(FILE* theFile);
	bool ReadObjects(FILE* theFile, const ScnTables& theTables, std::string& theError);
};

} // namespace Fenwix

#endif
