/*
 * Builds one fixed scene description in memory and passes it to AddScene, whose result is returned
 * unchanged.
 */
#include "TestScene.h"

#include "SceneWriter.h"

namespace Fenwix
{
namespace DataGen
{

SceneSpec TestSceneSpec()
{
	SceneSpec aScene;
	aScene.mName = "Test";
	aScene.mAtlasWidth = 64;
	aScene.mAtlasHeight = 32;
	// Alpha areas give x, y, width and height, while the sectors below give left, top, right and
	// bottom. The second sector thus covers both opaque and half-transparent pixels.
	aScene.mAlpha = {{0, 0, 48, 32, 255}, {48, 0, 16, 32, 128}};
	aScene.mSectors = {{0, 0, 32, 32}, {32, 0, 64, 32}};
	aScene.mFrames = {0, 1, 1};
	aScene.mTypes = {{"Old_key_2", 0, "Rusty key"}, {"Cover", 1}, {"portal_Garden", 2}};
	aScene.mObjects = {{100, 100, 0}, {100, 100, 1, 0x2}, {500, 100, 2}};
	aScene.mStrings = {{"Old key", "Rusty key"}};
	aScene.mRain = true;
	aScene.mSounds = 12;
	aScene.mExtraSounds = {"Data/Test/snd/extra_1", "Data/Test/snd/extra_2"};
	return aScene;
}

bool AddTestScene(DataSet& theDataSet)
{
	return AddScene(theDataSet, TestSceneSpec());
}

} // namespace DataGen
} // namespace Fenwix
