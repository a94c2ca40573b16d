/*
 * Checks a scene and encodes it as the bytes of its sector file and its object lists. CheckScene
 * runs the checks in an order in which the later ones lean on the earlier: frames index sectors,
 * types index frames, and objects index types. ScrBytes and DatBytes trust the numbers they get
 * and keep just the low bits of each, so CheckScene has to pass first if the bytes are to hold the
 * scene's true values. SectorOf and SectorOfType follow the same chain from a type through its
 * frame to a sector.
 */
#include "SceneFiles.h"

#include "Output.h"
#include "Shapes.h"
#include "XmlText.h"

#include "scenes/ScnFormat.h"

#include <cstring>

namespace Fenwix
{
namespace DataGen
{

namespace
{
const int SHORT_MIN = -32768;
const int SHORT_MAX = 32767;

void PutByte(std::string& theBytes, int theValue)
{
	theBytes.push_back(static_cast<char>(theValue & 0xFF));
}

// Writes the low byte first and drops what lies above 16 bits: 300 becomes 2C 01, -2 becomes FE
// FF, and 70000 would come out as 4464.
void PutShort(std::string& theBytes, int theValue)
{
	PutByte(theBytes, theValue);
	PutByte(theBytes, theValue >> 8);
}

// The header's size field is read in the machine's own byte order.
void PutMachineLong(std::string& theBytes, int32_t theValue)
{
	char aBytes[sizeof(theValue)];
	std::memcpy(aBytes, &theValue, sizeof(theValue));
	theBytes.append(aBytes, sizeof(aBytes));
}

bool FitsShort(int theValue)
{
	return theValue >= SHORT_MIN && theValue <= SHORT_MAX;
}

std::string Named(const SceneSpec& theScene, const std::string& theWhat)
{
	return "scene " + theScene.mName + ": " + theWhat;
}

bool CheckName(const SceneSpec& theScene)
{
	const std::string& aName = theScene.mName;
	// The test for an empty name comes first because aName[0] is read after it.
	bool isFit = !aName.empty() && aName.size() <= 64 && !(aName[0] >= '0' && aName[0] <= '9');
	for (char aChar : aName)
		isFit = isFit && ((aChar >= 'a' && aChar <= 'z') || (aChar >= 'A' && aChar <= 'Z') ||
		                  (aChar >= '0' && aChar <= '9') || aChar == '_');
	return isFit || Fail("scene name '" + aName + "' is not letters, digits and underscores starting with no digit");
}

bool CheckSectors(const SceneSpec& theScene)
{
	if (theScene.mSectors.size() > static_cast<size_t>(SHORT_MAX))
		return Fail(Named(theScene, "too many sectors"));
	for (size_t i = 0; i < theScene.mSectors.size(); ++i)
	{
		// Edges may coincide, so an empty sector passes. Together with the limit on the atlas size
		// below, this also proves that every edge fits its 16-bit field.
		const SceneSector_t& s = theScene.mSectors[i];
		if (s.mLeft < 0 || s.mTop < 0 || s.mLeft > s.mRight || s.mTop > s.mBottom || s.mRight > theScene.mAtlasWidth ||
		    s.mBottom > theScene.mAtlasHeight)
			return Fail(Named(theScene, "sector " + std::to_string(i) + " is not a rectangle inside the atlas"));
	}
	return (theScene.mAtlasWidth <= SHORT_MAX && theScene.mAtlasHeight <= SHORT_MAX) ||
	       Fail(Named(theScene, "atlas too large"));
}

bool CheckFrames(const SceneSpec& theScene)
{
	if (theScene.mFrames.size() > static_cast<size_t>(SHORT_MAX))
		return Fail(Named(theScene, "too many frames"));
	for (size_t i = 0; i < theScene.mFrames.size(); ++i)
	{
		// A valid frame also fits its 16-bit field, because CheckSectors has already limited the
		// number of sectors.
		if (theScene.mFrames[i] < 0 || theScene.mFrames[i] >= static_cast<int>(theScene.mSectors.size()))
			return Fail(Named(theScene, "frame " + std::to_string(i) + " names no sector"));
	}
	return true;
}

bool CheckTypes(const SceneSpec& theScene)
{
	if (theScene.mTypes.size() > static_cast<size_t>(SHORT_MAX))
		return Fail(Named(theScene, "too many types"));
	int aPrevious = 0;
	for (const SceneType_t& aType : theScene.mTypes)
	{
		// A name of exactly 32 bytes passes; it fills its field and leaves no room for a NUL.
		if (aType.mName.size() > static_cast<size_t>(ScnFormat::kTypeNameBytes))
			return Fail(Named(theScene, "type name longer than 32 bytes: " + aType.mName));
		if (!CheckPlainText(aType.mName, "type name"))
			return false;
		// First frames may repeat and may equal the frame count, which makes a type without
		// frames. They must not fall, or FramesOf would give a negative count.
		if (aType.mFirstFrame < aPrevious || aType.mFirstFrame > static_cast<int>(theScene.mFrames.size()))
			return Fail(Named(theScene, "type " + aType.mName + " starts outside the frames or before the one above"));
		aPrevious = aType.mFirstFrame;
	}
	return true;
}

// A type's frames run up to the first frame of the next type, or to the end of the list for the
// last one. First frames 0, 3, 3 with 5 frames in all give counts of 3, 0 and 2. theType must be a
// valid index.
int FramesOf(const SceneSpec& theScene, int theType)
{
	size_t aNext = static_cast<size_t>(theType) + 1;
	int anEnd = aNext < theScene.mTypes.size() ? theScene.mTypes[aNext].mFirstFrame : static_cast<int>(theScene.mFrames.size());
	return anEnd - theScene.mTypes[static_cast<size_t>(theType)].mFirstFrame;
}

bool CheckObjects(const SceneSpec& theScene, const std::vector<SceneObject_t>& theObjects, const std::string& theList)
{
	if (theObjects.size() > static_cast<size_t>(SHORT_MAX))
		return Fail(Named(theScene, "too many objects in " + theList));
	for (size_t i = 0; i < theObjects.size(); ++i)
	{
		const SceneObject_t& o = theObjects[i];
		std::string aWhat = "object " + std::to_string(i) + " of " + theList;
		// The type and frame numbers are missing here because the next test bounds them by lists
		// that are themselves limited to 16-bit counts.
		if (!FitsShort(o.mX) || !FitsShort(o.mY) || !FitsShort(o.mScale) || !FitsShort(o.mRotation) || o.mFlags < 0 ||
		    o.mFlags > 0xFF)
			return Fail(Named(theScene, aWhat + " has a field its record cannot hold"));
		// The order of these conditions matters: FramesOf indexes mTypes, so it may run only once
		// the type is known to be in range. An object of a type without frames fails here whatever
		// its frame number.
		if (o.mType < 0 || o.mType >= static_cast<int>(theScene.mTypes.size()) || o.mFrame < 0 ||
		    o.mFrame >= FramesOf(theScene, o.mType))
			return Fail(Named(theScene, aWhat + " names no frame of a type"));
	}
	return true;
}

bool CheckPictures(const SceneSpec& theScene)
{
	for (size_t i = 0; i < theScene.mPictures.size(); ++i)
	{
		const SectorPicture_t& p = theScene.mPictures[i];
		std::string aWhat = "picture " + std::to_string(i);
		if (p.mSector < 0 || p.mSector >= static_cast<int>(theScene.mSectors.size()))
			return Fail(Named(theScene, aWhat + " names no sector"));
		// Safe to index only after the test above. The size must match exactly, as the picture is
		// neither scaled nor cut to its sector by these checks.
		const SceneSector_t& s = theScene.mSectors[static_cast<size_t>(p.mSector)];
		if (p.mPicture.Width() != s.mRight - s.mLeft || p.mPicture.Height() != s.mBottom - s.mTop)
			return Fail(Named(theScene, aWhat + " is not the size of sector " + std::to_string(p.mSector)));
		if (!p.bExactAlpha && (s.mLeft % ALPHA_BLOCK != 0 || s.mTop % ALPHA_BLOCK != 0))
			return Fail(Named(theScene, aWhat + " has soft alpha in a sector off the block grid"));
		// Comparing with the earlier pictures is enough, since the later one of a pair meets the
		// other here.
		for (size_t k = 0; k < i; ++k)
			if (theScene.mPictures[k].mSector == p.mSector)
				return Fail(Named(theScene, aWhat + " draws sector " + std::to_string(p.mSector) + " again"));
	}
	return true;
}

bool CheckHeader(const SceneSpec& theScene)
{
	const SceneHeader_t& h = theScene.mHeader;
	return (FitsShort(h.mVersion) && FitsShort(h.mCrc) && h.mCompression >= 0 && h.mCompression <= 0xFF &&
	        h.mFlags >= 0 && h.mFlags <= 0xFF) ||
	       Fail(Named(theScene, "header field its file cannot hold"));
}
} // namespace

std::string ScrBytes(const SceneSpec& theScene)
{
	std::string aBytes;
	PutShort(aBytes, static_cast<int>(theScene.mSectors.size()));
	for (const SceneSector_t& aSector : theScene.mSectors)
	{
		PutShort(aBytes, aSector.mLeft);
		PutShort(aBytes, aSector.mTop);
		PutShort(aBytes, aSector.mRight);
		PutShort(aBytes, aSector.mBottom);
	}
	PutShort(aBytes, static_cast<int>(theScene.mFrames.size()));
	for (int aFrame : theScene.mFrames)
		PutShort(aBytes, aFrame);
	PutShort(aBytes, static_cast<int>(theScene.mTypes.size()));
	for (const SceneType_t& aType : theScene.mTypes)
	{
		// Cut and then padded, so that the record keeps its width even for a name CheckTypes would
		// refuse. Two sectors, two frames and one type make 2 + 16 + 2 + 4 + 2 + 34 = 60 bytes.
		std::string aName = aType.mName.substr(0, ScnFormat::kTypeNameBytes);
		aName.resize(ScnFormat::kTypeNameBytes, '\0');
		aBytes += aName;
		PutShort(aBytes, aType.mFirstFrame);
	}
	return aBytes;
}

std::string DatBytes(const SceneHeader_t& theHeader, const std::vector<SceneObject_t>& theObjects)
{
	std::string aBytes;
	PutShort(aBytes, theHeader.mVersion);
	PutShort(aBytes, theHeader.mCrc);
	PutMachineLong(aBytes, theHeader.mSize);
	// The count comes from the list itself, so the header cannot disagree with the records that
	// follow. Three objects make 12 + 39 = 51 bytes.
	PutShort(aBytes, static_cast<int>(theObjects.size()));
	PutByte(aBytes, theHeader.mCompression);
	PutByte(aBytes, theHeader.mFlags);
	for (const SceneObject_t& anObject : theObjects)
	{
		PutShort(aBytes, anObject.mX);
		PutShort(aBytes, anObject.mY);
		PutShort(aBytes, anObject.mFrame);
		PutShort(aBytes, anObject.mScale);
		PutShort(aBytes, anObject.mRotation);
		PutShort(aBytes, anObject.mType);
		PutByte(aBytes, anObject.mFlags);
	}
	return aBytes;
}

bool CheckScene(const SceneSpec& theScene)
{
	// Evaluation stops at the first failure, which is what keeps a later check from indexing a
	// list that an earlier one refused.
	if (!CheckName(theScene) || !CheckSectors(theScene) || !CheckFrames(theScene) || !CheckTypes(theScene) ||
	    !CheckPictures(theScene) || !CheckHeader(theScene) ||
	    !CheckObjects(theScene, theScene.mObjects, "the object list"))
		return false;
	for (size_t k = 0; k < theScene.mVariants.size(); ++k)
	{
		// Variants are numbered from 1 in the message, while objects, sectors, frames and pictures
		// are numbered from 0.
		if (!CheckObjects(theScene, theScene.mVariants[k], "variant " + std::to_string(k + 1)))
			return false;
	}
	return true;
}

int SectorOf(const SceneSpec& theScene, const SceneObject_t& theObject)
{
	// Nothing is tested here, so the object must have passed CheckObjects. Frame 2 of a type whose
	// first frame is 3 reads mFrames[5].
	return theScene.mFrames[static_cast<size_t>(theScene.mTypes[static_cast<size_t>(theObject.mType)].mFirstFrame +
	                                            theObject.mFrame)];
}

int SectorOfType(const SceneSpec& theScene, const std::string& theType)
{
	// The first type of that name with a first frame inside the list wins. The bound is needed
	// because a type without frames at the end of the list starts one past the last frame.
	for (const SceneType_t& aType : theScene.mTypes)
		if (aType.mName == theType && aType.mFirstFrame < static_cast<int>(theScene.mFrames.size()))
			return theScene.mFrames[static_cast<size_t>(aType.mFirstFrame)];
	return -1;
}

} // namespace DataGen
} // namespace Fenwix
