#ifndef GAME_SCENES_SCNTABLES_H
#define GAME_SCENES_SCNTABLES_H

// The ".scr" file of a scene: the sprite atlas cut into sectors, the frame list that names a sector
// per frame, and the object types, each a name and a run of consecutive frames. The file holds:
//   NumImages (int16), then per sector left, top, right, bottom (int16 each; right and bottom
//   exclusive);
//   ObjectsFramesCount (int16), then per frame its sector index (int16);
//   ObjectsTypesCount (int16), then per type 32 bytes of name (NUL-padded, or all 32 bytes used)
//   and the index of its first frame (int16).
// The frames of a type run from its first frame to the next type's first frame, or to the end of
// the frame list for the last type.
//
// `Read` checks everything the lookups rely on: counts are not negative, the file holds all the
// records they announce, every sector has a size of 0 or more, every frame names an existing
// sector, and the types' first frames lie within the frame list in ascending order. So the lookups
// need only the caller's promise that the type and frame numbers they pass are in range.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace Fenwix
{

class ScnTables
{
public:
	short NumImages = 0;
	std::vector<short> SectoringData;  // NumImages x (left, top, right, bottom)
	short ObjectsFramesCount = 0;
	std::vector<short> ObjectsFrames;  // sector index of each frame
	short ObjectsTypesCount = 0;
	std::vector<short> ObjectsFramesStart;	// first frame of each type
	std::vector<std::string> ObjectsTypesNames;

	// Replaces the tables by those of the file. False, with no tables and the reason in
	// theError, for a file that cannot be read, ends early or breaks one of the rules above.
	bool Read(FILE* theFile, std::string& theError);
	// Whether a sector table was read.
	bool HasTables() const;

	// The sector of frame theFrameID of type theObjID.
	short GetFrame(int theObjID, int theFrameID) const;
	// The number of frames of type theObjID.
	short GetFramesMax(int theObjID) const;
	// Sector sizes, 0 without tables.
	int GetTileWidth(int theTileID) const;
	int GetTileHeight(int theTileID) const;
	int GetLeft(int theTileID) const;
	int GetTop(int theTileID) const;
	const char* GetTypeName(int theID) const;
	// The first type named exactly theType (case counts); 255 when none of the first 255 is.
	unsigned char FindObjType(const char* theType) const;
	// Whether theFrameID is a frame of the existing type theObjID.
	bool IsFrameOf(int theObjID, int theFrameID) const;

private:
	bool ReadSectors(FILE* theFile, std::string& theError);
	bool ReadFrames(FILE* theFile, std::string& theError);
	bool ReadTypes(FILE* theFile, std::string& theError);
	// Left, top, right and bottom of a sector.
	const short* Sector(int theTileID) const;
	void Clear();
};

} // namespace Fenwix

#endif
