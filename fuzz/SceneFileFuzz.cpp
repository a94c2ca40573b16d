// A scene's two files of any bytes: the first two bytes give the length of the ".scr" part
// (little-endian, cut to what follows), the rest is the ".dat" file read against those tables.
// Whatever the readers accept must keep every lookup the scene makes inside its tables. The same
// files then make a scene, whose naming rules, links, hit tests, items and updates run on
// whatever names and poses the files hold.

#include "scenes/ScnDatFile.h"
#include "scenes/ScnFile.h"
#include "scenes/ScnTables.h"
#include "shell/GameApp.h"

#include "FuzzSupport.h"

#include <algorithm>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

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

// The game application, made once and never destroyed (it would write no settings file, but SDL
// starts once); its atlas is a picture in memory with every opacity from 0 to 255.
class SceneApp : public GameApp
{
public:
	SceneApp() { mRegKey.clear(); }
	DDImage* GetImage(const FenwixString& theFileName, bool commitBits) override
	{
		if (theFileName != "Data\\fuzz\\fuzz")
			return nullptr;
		DDImage* anImage = new DDImage(mDDInterface);
		anImage->Create(64, 64);
		uint32_t* aBits = anImage->GetBits();
		for (uint32_t i = 0; i < 64 * 64; i++)
			aBits[i] = (i * 37 % 256) << 24;
		anImage->BitsChanged();
		return anImage;
	}
};

SceneApp& App()
{
	static SceneApp* const anApp = [] {
		std::string aFolder = FuzzSupport::ScratchFolder() + "/Data";
		Check(mkdir(aFolder.c_str(), 0700) == 0 && mkdir((aFolder + "/fuzz").c_str(), 0700) == 0,
			  "cannot create the scene's folder");
		return new SceneApp();
	}();
	return *anApp;
}

// The scene reads its files from "Data/" under the working folder; libFuzzer keeps its own paths
// relative to the folder it started in, so the scene is made there and the folder restored.
std::unique_ptr<ScnFile> MakeScene(SceneApp& theApp, bool thePuzzleMode)
{
	std::unique_ptr<ScnFile> aScene;
	FuzzSupport::InFolder(FuzzSupport::ScratchFolder(),
						  [&] { aScene = std::make_unique<ScnFile>(&theApp, "fuzz", thePuzzleMode, false, true); });
	return aScene;
}

bool InScene(const ScnFile& theScene, const ScnObject* theObject)
{
	for (const auto& anObject : theScene.objects)
	{
		if (anObject.get() == theObject)
			return true;
	}
	return false;
}

void CheckNamesAndLinks(ScnFile& theScene)
{
	for (ScnObject* anObject : theScene.objects_anim)
		Check(InScene(theScene, anObject), "an animation picture outside the scene");
	for (size_t anIndex = 0; anIndex < theScene.objects.size(); anIndex++)
	{
		const ScnObject& anObject = *theScene.objects[anIndex];
		for (const ScnObject* aLink : {anObject.mShadow, anObject.mLighting, anObject.mBox, anObject.mMask})
			Check(aLink == nullptr || InScene(theScene, aLink), "a link outside the scene");
		int aFound = theScene.FindObjByNameID(theScene.GetObjectName(static_cast<int>(anIndex)));
		Check(aFound >= 0 && aFound <= static_cast<int>(anIndex), "an object is not found by its type name");
		Check(anObject.mObjectName.find('_') == std::string::npos, "a display name with an underscore");
	}
}

// Hits, items, reordering and a few seconds of updates with every transition started.
void Exercise(ScnFile& theScene)
{
	const int aCount = static_cast<int>(theScene.objects.size());
	for (int aByRect = 0; aByRect < 2; aByRect++)
	{
		theScene.bSelectByRect = aByRect != 0;
		for (const auto& anObject : theScene.objects)
		{
			int aHit = theScene.GetObjectAt(static_cast<int>(anObject->x), static_cast<int>(anObject->y), -1, true);
			Check(aHit >= -1 && aHit < aCount, "a hit outside the scene");
		}
	}
	theScene.FillItems(3, false);
	for (int anItem : theScene.mItems)
		Check(anItem >= 0 && anItem < aCount, "an item outside the scene");
	theScene.Hint(0);
	theScene.PickupObject(aCount - 1, 0, 0);
	theScene.MoveToTop(0);
	theScene.SetObjectInPlace(aCount / 2);
	for (auto& anObject : theScene.objects)
		anObject->flags |= ScnObject::FLAG_ANIMATED | ScnObject::FLAG_FADE_OUT | ScnObject::FLAG_GLIDE_HOME |
						   ScnObject::FLAG_FADE_IN | ScnObject::FLAG_SLIDE_DOWN;
	for (int aStep = 0; aStep < 20; aStep++)
		theScene.Update(10.0f);
	theScene.RandomItems("", 1);
	Check(theScene.mItems.size() <= 1, "random items beyond their count");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize)
{
	size_t aScrSize = theSize < 2 ? 0 : theData[0] | static_cast<size_t>(theData[1]) << 8;
	size_t aSkipped = theSize < 2 ? theSize : 2;
	aScrSize = std::min(aScrSize, theSize - aSkipped);
	SceneApp& anApp = App();
	std::string aScr = FuzzSupport::InputFile("Data/fuzz/fuzz.scr", theData + aSkipped, aScrSize);
	std::string aDat =
		FuzzSupport::InputFile("Data/fuzz/fuzz.dat", theData + aSkipped + aScrSize, theSize - aSkipped - aScrSize);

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
		Check(aDatFile.mObjects.empty(), "objects of a failed read were kept");
	else
	{
		Check(aDatFile.mObjects.size() == static_cast<size_t>(aDatFile.hnumObjects), "objects lost");
		for (const auto& anObject : aDatFile.mObjects)
			CheckObject(aTables, *anObject);
	}

	std::unique_ptr<ScnFile> aScene = MakeScene(anApp, theSize % 2 == 1);
	Check(aScene->objects.size() == aDatFile.mObjects.size(), "the scene and the reader disagree");
	CheckNamesAndLinks(*aScene);
	if (!aScene->objects.empty())
		Exercise(*aScene);
	return 0;
}
