/*
 * Builds a scene from its name and answers questions about its objects and tables. The constructor
 * gathers sound names, reads the tables and the first data file and, if asked, loads the main
 * pictures. The getters check an index before handing it to mTables and answer a bad one with -1,
 * 0, an empty string or null. Results can therefore be chained: a missing frame of -1 gives a
 * sector size of 0.
 */
#include "scenes/ScnFile.h"

#include "scenes/ScnFormat.h"
#include "shell/ShellApp.h"

#include <cstdlib>

namespace Fenwix
{

namespace
{

enum
{
	SECTOR_TOP = 1,
	SECTOR_BOTTOM = 3,
	SECTOR_FIELDS = 4
};

int Scaled(int theSize, float theScale)
{
	// theScale is a percentage: 60 at 150 gives 90. The negated test also catches NaN; values
	// outside the int range give 0, since casting them would be undefined.
	double aSize = static_cast<double>(theSize) * theScale / 100;
	if (!(aSize > INT32_MIN && aSize < INT32_MAX))
		return 0;
	return static_cast<int>(aSize);
}

} // namespace

ScnFile::ScnFile(ShellApp* theApp, const std::string& theName, bool thePuzzleMode, bool theLoadSounds,
				 bool theLoadImagesNow)
	: mApp(theApp), bPuzzleMode(thePuzzleMode), bUpdateSounds(theLoadSounds), name(theName)
{
	if (theLoadSounds)
	{
		AddNumberedSounds();
		LoadExtraSounds(name.c_str(), mSoundName);
		// Takes its size from mSoundName, so it must follow the calls that may add names.
		mSoundID.assign(mSoundName.size(), SOUND_NOT_LOADED);
	}
	fSoundTimeout = static_cast<float>(rand() % 5 + 5);
	LoadImage(thumb, "Data/" + name + "/thumb");
	LoadImage(img_rain, "Data/" + name + "/rain");
	if (!ReadTables())
		mUnreadFile = ScnFormat::ScrPath(name);
	// FetchDatFile runs even when the tables failed, but mUnreadFile keeps the first failure, so
	// the table path wins.
	if (!FetchDatFile(0) && mUnreadFile.empty())
		mUnreadFile = ScnFormat::DatPath(name, 0);
	if (theLoadImagesNow)
		LoadImages();
}

ScnFile::~ScnFile()
{
	// Pictures need no release here, as their unique_ptr members free them.
	ReleaseSounds();
}

void ScnFile::LoadImages()
{
	if (!bLoadImages)
		return;
	const std::string aPath = "Data\\" + name + "\\" + name;
	LoadImage(img, aPath);
	LoadImage(img_bg, aPath + "_bg");
	LoadImage(img_bg_1, aPath + "_bg_1");
	// Cleared even if a picture did not load, so a repeated call does not try again.
	bLoadImages = false;
}

bool ScnFile::IsOpenGL() const
{
	return mApp != nullptr && mApp->Is3DAccelerated();
}

void ScnFile::LoadImage(std::unique_ptr<Image>& theImage, const std::string& theFileName)
{
	// Fills only an empty pointer and takes ownership of the picture; without an app it stays
	// null.
	if (theImage == nullptr && mApp != nullptr)
		theImage.reset(mApp->GetImage(theFileName, true));
}

bool ScnFile::IsObject(int theID) const
{
	return theID >= 0 && static_cast<size_t>(theID) < objects.size();
}

bool ScnFile::IsSector(int theTileID) const
{
	return theTileID >= 0 && theTileID < mTables.NumImages;
}

short ScnFile::GetFrame(int theObjID, int theFrameID) const
{
	return mTables.IsFrameOf(theObjID, theFrameID) ? mTables.GetFrame(theObjID, theFrameID) : -1;
}

short ScnFile::GetFramesMax(int theObjID) const
{
	return theObjID >= 0 && theObjID < mTables.ObjectsTypesCount ? mTables.GetFramesMax(theObjID) : 0;
}

int ScnFile::GetTileWidth(int theTileID) const
{
	return IsSector(theTileID) ? mTables.GetTileWidth(theTileID) : 0;
}

int ScnFile::GetTileHeight(int theTileID) const
{
	return IsSector(theTileID) ? mTables.GetTileHeight(theTileID) : 0;
}

int ScnFile::GetLeft(int theFrameID) const
{
	return IsSector(theFrameID) ? mTables.GetLeft(theFrameID) : 0;
}

int ScnFile::GetTop(int theFrameID) const
{
	return IsSector(theFrameID) ? mTables.GetTop(theFrameID) : 0;
}

const char* ScnFile::GetTypeName(int theID) const
{
	return theID >= 0 && theID < mTables.ObjectsTypesCount ? mTables.GetTypeName(theID) : "";
}

unsigned char ScnFile::FindObjType(const char* theType) const
{
	return theType != nullptr ? mTables.FindObjType(theType) : 255;
}

const char* ScnFile::GetObjectName(int theID) const
{
	return IsObject(theID) ? GetTypeName(objects[static_cast<size_t>(theID)]->type) : "";
}

int ScnFile::GetObjectWidth(int theObjID) const
{
	if (!IsObject(theObjID))
		return 0;
	const ScnObject& anObject = *objects[static_cast<size_t>(theObjID)];
	return Scaled(GetTileWidth(anObject.frameID), anObject.scale);
}

int ScnFile::GetObjectHeight(int theObjID) const
{
	if (!IsObject(theObjID))
		return 0;
	const ScnObject& anObject = *objects[static_cast<size_t>(theObjID)];
	return Scaled(GetTileHeight(anObject.frameID), anObject.scale);
}

void ScnFile::SetFrame(int theID, int theFrame)
{
	if (!IsObject(theID))
		return;
	ScnObject& anObject = *objects[static_cast<size_t>(theID)];
	// theFrame counts within the object's type and becomes a sector number. A frame the type lacks
	// stores -1, which makes the object's width and height 0.
	anObject.frameID = GetFrame(anObject.type, theFrame);
	anObject.bProjected = false;
}

bool ScnFile::SetSectorRows(int theTileID, short theTop, short theBottom)
{
	if (!IsSector(theTileID) || theBottom < theTop)
		return false;
	// Sector 2 starts at entry 8, so its top is entry 9 and its bottom entry 11. The change is to
	// the sector itself, not to a single object.
	size_t aSector = static_cast<size_t>(theTileID) * SECTOR_FIELDS;
	mTables.SectoringData[aSector + SECTOR_TOP] = theTop;
	mTables.SectoringData[aSector + SECTOR_BOTTOM] = theBottom;
	return true;
}

// The caller owns the new object, which is not added to objects. Its starting place also becomes
// its home, ox and oy.
std::unique_ptr<ScnObject> ScnFile::NewObj(const ScnFile* theScene, unsigned char theType, short theX, short theY)
{
	if (theScene == nullptr || theType >= theScene->mTables.ObjectsTypesCount)
		return nullptr;
	auto anObject = std::make_unique<ScnObject>();
	anObject->type = theType;
	anObject->x = anObject->ox = theX;
	anObject->y = anObject->oy = theY;
	anObject->frameID = theScene->GetFrame(theType, 0);
	anObject->Defaults();
	return anObject;
}

ScnObject* ScnFile::FindFirstObj(short theType)
{
	for (const auto& anObject : objects)
	{
		if (anObject->type == theType)
			return anObject.get();
	}
	return nullptr;
}

ScnObject* ScnFile::FindNextObj(ScnObject* theObject, short theType)
{
	size_t anIndex = 0;
	while (anIndex < objects.size() && objects[anIndex].get() != theObject)
		anIndex++;
	// Starts one past theObject. If theObject is not in the list, anIndex is already beyond the
	// end and the result is null.
	for (anIndex++; anIndex < objects.size(); anIndex++)
	{
		if (objects[anIndex]->type == theType)
			return objects[anIndex].get();
	}
	return nullptr;
}

} // namespace Fenwix
