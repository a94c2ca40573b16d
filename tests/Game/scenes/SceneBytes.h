#ifndef TESTS_GAME_SCENES_SCENEBYTES_H
#define TESTS_GAME_SCENES_SCENEBYTES_H

// The bytes of scene files as the sample-data scene writer makes them, shorthands for the tests'
// tables, and the bytes handed to a reader as an open file.

#include "SceneFiles.h"
#include "SceneSpec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace SceneBytes
{

using Sector = Fenwix::DataGen::SceneSector_t;
using Type = Fenwix::DataGen::SceneType_t;
// x, y, type, flags, then frame (0), scale (100) and rotation (0).
using Record = Fenwix::DataGen::SceneObject_t;

inline std::string Scr(const std::vector<Sector>& theSectors, const std::vector<int>& theFrames,
					   const std::vector<Type>& theTypes)
{
	Fenwix::DataGen::SceneSpec aScene;
	aScene.mSectors = theSectors;
	aScene.mFrames = theFrames;
	aScene.mTypes = theTypes;
	return Fenwix::DataGen::ScrBytes(aScene);
}

// A header whose fields all differ from their defaults, so that a test sees each one read.
inline Fenwix::DataGen::SceneHeader_t Header()
{
	Fenwix::DataGen::SceneHeader_t aHeader;
	aHeader.mVersion = 7;
	aHeader.mCrc = 0x1234;
	aHeader.mSize = 0x15678;
	aHeader.mCompression = 2;
	aHeader.mFlags = 0x80;
	return aHeader;
}

inline std::string Dat(const std::vector<Record>& theRecords)
{
	return Fenwix::DataGen::DatBytes(Header(), theRecords);
}

// The records with another object count in the header than the records that follow.
inline std::string Dat(const std::vector<Record>& theRecords, int theCount)
{
	const size_t COUNT_OFFSET = 8;
	std::string aBytes = Dat(theRecords);
	aBytes[COUNT_OFFSET] = static_cast<char>(theCount & 0xFF);
	aBytes[COUNT_OFFSET + 1] = static_cast<char>((theCount >> 8) & 0xFF);
	return aBytes;
}

struct FileCloser
{
	void operator()(FILE* theFile) const { fclose(theFile); }
};
typedef std::unique_ptr<FILE, FileCloser> FilePtr;

// An anonymous temporary file holding the bytes, positioned at its start.
inline FilePtr Open(const std::string& theBytes)
{
	FilePtr aFile(tmpfile());
	EXPECT_NE(nullptr, aFile);
	if (aFile)
	{
		EXPECT_EQ(theBytes.size(), fwrite(theBytes.data(), 1, theBytes.size(), aFile.get()));
		rewind(aFile.get());
	}
	return aFile;
}

// Three sectors; type "Vase" has frames 0-1 (sectors 2, 0), "Key" frame 2 (sector 1), and "Lamp",
// the last type, frames 3-4 (sectors 1, 2).
inline std::string ThreeTypes()
{
	return Scr({{0, 0, 10, 20}, {10, 0, 40, 5}, {-4, 8, 12, 8}}, {2, 0, 1, 1, 2},
			   {{"Vase", 0}, {"Key", 2}, {"Lamp", 3}});
}

} // namespace SceneBytes

#endif
