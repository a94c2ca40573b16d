#ifndef TESTS_GAME_SCENES_SCENEBYTES_H
#define TESTS_GAME_SCENES_SCENEBYTES_H

// Builds the bytes of scene files for the tests, and hands them to the readers as an open file.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace SceneBytes
{

struct Bytes
{
	std::string mData;

	Bytes& Byte(int theValue)
	{
		mData.push_back(static_cast<char>(theValue & 0xFF));
		return *this;
	}
	Bytes& Short(int theValue) { return Byte(theValue).Byte(theValue >> 8); }
	Bytes& Name(const std::string& theName)
	{
		std::string aField = theName;
		aField.resize(32, '\0');
		mData += aField;
		return *this;
	}
};

struct Sector
{
	int mLeft, mTop, mRight, mBottom;
};

struct Type
{
	std::string mName;
	int mFirstFrame;
};

inline std::string Scr(const std::vector<Sector>& theSectors, const std::vector<int>& theFrames,
					   const std::vector<Type>& theTypes)
{
	Bytes aBytes;
	aBytes.Short(static_cast<int>(theSectors.size()));
	for (const Sector& aSector : theSectors)
		aBytes.Short(aSector.mLeft).Short(aSector.mTop).Short(aSector.mRight).Short(aSector.mBottom);
	aBytes.Short(static_cast<int>(theFrames.size()));
	for (int aFrame : theFrames)
		aBytes.Short(aFrame);
	aBytes.Short(static_cast<int>(theTypes.size()));
	for (const Type& aType : theTypes)
		aBytes.Name(aType.mName).Short(aType.mFirstFrame);
	return aBytes.mData;
}

struct Record
{
	int mX, mY, mFrame, mScale, mRotation, mType, mFlags;
};

inline std::string Dat(const std::vector<Record>& theRecords, int theCount)
{
	Bytes aBytes;
	aBytes.Short(7).Short(0x1234).Short(0x5678).Short(0x0001).Short(theCount).Byte(2).Byte(0x80);
	for (const Record& aRecord : theRecords)
	{
		aBytes.Short(aRecord.mX).Short(aRecord.mY).Short(aRecord.mFrame).Short(aRecord.mScale);
		aBytes.Short(aRecord.mRotation).Short(aRecord.mType).Byte(aRecord.mFlags);
	}
	return aBytes.mData;
}

inline std::string Dat(const std::vector<Record>& theRecords)
{
	return Dat(theRecords, static_cast<int>(theRecords.size()));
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
