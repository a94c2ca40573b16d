// sceneinfo: prints a scene's objects as the game reads them (names after the naming rules and the
// string table, flags, effect type, hidden, links) and the object the game's hit test finds at
// each point given.
//
//   sceneinfo [-v variant] [-r] <data folder> <scene> [x,y ...]
//     -v   reads the object list "n_k.dat" instead of "n.dat"
//     -r   hit tests use the sectors' rectangles instead of the atlas opacity
//
// Nothing is written: the settings file stays untouched and no window opens.

#include "scenes/ScnFile.h"
#include "application/GameApp.h"
#include "common/StringTable.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

using namespace Fenwix;

struct Options
{
	int mVariant = 0;
	bool mByRect = false;
	std::string mFolder;
	std::string mScene;
	std::vector<std::pair<int, int>> mPoints;
};

int Usage()
{
	fprintf(stderr, "usage: sceneinfo [-v variant] [-r] <data folder> <scene> [x,y ...]\n");
	return 2;
}

bool ParsePoint(const char* theText, std::pair<int, int>& thePoint)
{
	char aRest;
	return sscanf(theText, "%d,%d%c", &thePoint.first, &thePoint.second, &aRest) == 2;
}

bool ParseOptions(int argc, char** argv, Options& theOptions)
{
	int anArg = 1;
	for (; anArg < argc && argv[anArg][0] == '-'; anArg++)
	{
		if (strcmp(argv[anArg], "-r") == 0)
			theOptions.mByRect = true;
		else if (strcmp(argv[anArg], "-v") == 0 && anArg + 1 < argc)
			theOptions.mVariant = atoi(argv[++anArg]);
		else
			return false;
	}
	if (argc - anArg < 2)
		return false;
	theOptions.mFolder = argv[anArg++];
	theOptions.mScene = argv[anArg++];
	for (; anArg < argc; anArg++)
	{
		std::pair<int, int> aPoint;
		if (!ParsePoint(argv[anArg], aPoint))
			return false;
		theOptions.mPoints.push_back(aPoint);
	}
	return true;
}

// "-" for no link, else the linked object's index ("?" for one outside the list).
std::string LinkText(const ScnFile& theScene, const ScnObject* theLink)
{
	if (theLink == nullptr)
		return "-";
	for (size_t anIndex = 0; anIndex < theScene.objects.size(); anIndex++)
	{
		if (theScene.objects[anIndex].get() == theLink)
			return std::to_string(anIndex);
	}
	return "?";
}

void PrintObjects(const ScnFile& theScene)
{
	printf("scene \"%s\": %d sectors, %d types, %zu objects, atlas %s\n", theScene.name.c_str(),
		   theScene.mTables.NumImages, theScene.mTables.ObjectsTypesCount, theScene.objects.size(),
		   theScene.img != nullptr ? "loaded" : "missing");
	printf("index type \"display name\" (original) x,y sector flags effect hidden portal shadow lighting box mask\n");
	for (size_t anIndex = 0; anIndex < theScene.objects.size(); anIndex++)
	{
		const ScnObject& anObject = *theScene.objects[anIndex];
		printf("%zu %s \"%s\" (%s) %g,%g %d 0x%x %d %s \"%s\" %s %s %s %s\n", anIndex,
			   theScene.GetObjectName(static_cast<int>(anIndex)), anObject.mObjectName.c_str(),
			   anObject.mOriginalObjectName.c_str(), anObject.x, anObject.y, anObject.frameID, anObject.flags,
			   anObject.mObjType, anObject.bOffscreen ? "hidden" : "shown", anObject.mPortal.c_str(),
			   LinkText(theScene, anObject.mShadow).c_str(), LinkText(theScene, anObject.mLighting).c_str(),
			   LinkText(theScene, anObject.mBox).c_str(), LinkText(theScene, anObject.mMask).c_str());
	}
}

void PrintHits(ScnFile& theScene, const std::vector<std::pair<int, int>>& thePoints)
{
	for (const std::pair<int, int>& aPoint : thePoints)
	{
		int anIndex = theScene.GetObjectAt(aPoint.first, aPoint.second, -1, false);
		printf("GetObjectAt(%d,%d) = %d%s%s\n", aPoint.first, aPoint.second, anIndex, anIndex < 0 ? "" : " ",
			   theScene.GetObjectName(anIndex));
	}
}

} // namespace

int main(int argc, char** argv)
{
	Options anOptions;
	if (!ParseOptions(argc, argv, anOptions))
		return Usage();
	if (chdir(anOptions.mFolder.c_str()) != 0)
	{
		fprintf(stderr, "sceneinfo: cannot enter %s\n", anOptions.mFolder.c_str());
		return 1;
	}
	setenv("SDL_VIDEODRIVER", "dummy", 0);
	setenv("SDL_AUDIODRIVER", "dummy", 0);
	GameApp anApp;
	// The settings store stays off, so that nothing is written at exit.
	anApp.mRegKey.clear();
	LoadStringTable(anApp, gStringTableFile);
	ScnFile aScene(&anApp, anOptions.mScene, false, false, true);
	if (anOptions.mVariant != 0 && !aScene.FetchDatFile(anOptions.mVariant))
		fprintf(stderr, "sceneinfo: no object list %d\n", anOptions.mVariant);
	aScene.bSelectByRect = anOptions.mByRect;
	PrintObjects(aScene);
	PrintHits(aScene, anOptions.mPoints);
	return 0;
}
