/*
 * Turns one SceneSpec into the files of a scene and, for a data set, into entries of the shared
 * files. WriteSceneFiles is the common core: CheckScene must pass before the tables, pictures and
 * sounds are written, in that order, and the first failure ends the run with the files written so
 * far left in place. WriteScene then writes a list of this scene's extra sounds alone, while
 * AddScene passes sounds, strings and objects to the DataSet.
 */
#include "SceneWriter.h"

#include "Output.h"
#include "PictureWriter.h"
#include "SceneArt.h"
#include "SceneFiles.h"
#include "Shapes.h"
#include "Synth.h"
#include "WavWriter.h"

#include "scenes/ScnFile.h"
#include "scenes/ScnFormat.h"

#include <algorithm>

namespace Fenwix
{
namespace DataGen
{

namespace
{
std::string Folder(const SceneSpec& theScene)
{
	return "Data/" + theScene.mName + "/";
}

// Compares each pixel with the top-left pixel of its block, so one differing pixel is enough to
// refuse the atlas. The limits clip blocks at the right and bottom edges: in an atlas 20 pixels
// wide the last block covers x 16 to 19.
bool CheckAtlasAlpha(const SceneSpec& theScene, const Raster& theAtlas)
{
	for (int aBlockY = 0; aBlockY < theAtlas.Height(); aBlockY += ALPHA_BLOCK)
		for (int aBlockX = 0; aBlockX < theAtlas.Width(); aBlockX += ALPHA_BLOCK)
		{
			if (IsSoftAlphaBlock(theScene, aBlockX, aBlockY))
				continue;
			for (int y = aBlockY; y < std::min(aBlockY + ALPHA_BLOCK, theAtlas.Height()); ++y)
				for (int x = aBlockX; x < std::min(aBlockX + ALPHA_BLOCK, theAtlas.Width()); ++x)
					if (theAtlas.AlphaAt(x, y) != theAtlas.AlphaAt(aBlockX, aBlockY))
						return Fail("scene " + theScene.mName +
						            ": the atlas's alpha changes inside the 8-pixel block at " +
						            std::to_string(aBlockX) + "," + std::to_string(aBlockY));
		}
	return true;
}

bool WriteTables(const std::string& theRoot, const SceneSpec& theScene)
{
	std::string aScr = ScrBytes(theScene);
	if (!WriteFileBytes(theRoot + "/" + ScnFormat::ScrPath(theScene.mName), aScr.data(), aScr.size()))
		return false;
	// Number 0 is the default list and variant k sits at mVariants[k - 1], so two variants give
	// three files, all with the same header.
	for (size_t k = 0; k <= theScene.mVariants.size(); ++k)
	{
		std::string aDat = DatBytes(theScene.mHeader, k == 0 ? theScene.mObjects : theScene.mVariants[k - 1]);
		if (!WriteFileBytes(theRoot + "/" + ScnFormat::DatPath(theScene.mName, static_cast<int>(k)), aDat.data(),
		                    aDat.size()))
			return false;
	}
	return true;
}

// The background, if the scene has one, and the thumbnail made from it.
bool WriteBackgroundAndThumbnail(const std::string& theRoot, const SceneSpec& theScene, const Raster& theAtlas)
{
	std::string aThumbnail = Folder(theScene) + "thumb";
	if (!theScene.mBackground)
		return WritePicture(theRoot, aThumbnail, DrawSceneThumbnail(theScene, nullptr, theAtlas), false);
	Raster aBackground = DrawSceneBackground(theScene);
	return WritePicture(theRoot, Folder(theScene) + theScene.mName + "_bg", aBackground, false) &&
	       WritePicture(theRoot, aThumbnail, DrawSceneThumbnail(theScene, &aBackground, theAtlas), false);
}

bool WritePictures(const std::string& theRoot, const SceneSpec& theScene)
{
	std::string aBase = Folder(theScene) + theScene.mName;
	Raster anAtlas = DrawSceneAtlas(theScene);
	// The alpha check comes before the first write, so a refused atlas puts no picture on disk. A
	// layer that is not asked for makes its term true and is not drawn at all.
	return CheckAtlasAlpha(theScene, anAtlas) && WritePicture(theRoot, aBase, anAtlas, true) &&
	       WriteBackgroundAndThumbnail(theRoot, theScene, anAtlas) &&
	       (!theScene.mLightingLayer || WritePicture(theRoot, aBase + "_bg_1", DrawSceneLighting(theScene), false)) &&
	       (!theScene.mRain || WritePicture(theRoot, Folder(theScene) + "rain", DrawSceneRain(theScene), true));
}

// Each sound its own pitch, so a tester can tell them apart.
bool WriteSound(const std::string& thePath, int theNumber)
{
	// Steps of 90 from 300: number 1 gives 390, 11 gives 1290, and 12 starts over at 300.
	double aPitch = 300.0 + 90.0 * (theNumber % 12);
	EffectRecipe aRecipe{0.25, aPitch, aPitch * 1.5, theNumber % 2 == 0 ? Wave::Square : Wave::Sine, 0.1, 8.0};
	return WriteWav(thePath, SynthesizeEffect(aRecipe), SOUND_RATE);
}

bool WriteSounds(const std::string& theRoot, const SceneSpec& theScene)
{
	for (int k = 1; k <= theScene.mSounds; ++k)
	{
		if (!WriteSound(theRoot + "/" + Folder(theScene) + "snd/" + std::to_string(k) + ".wav", k))
			return false;
	}
	for (size_t i = 0; i < theScene.mExtraSounds.size(); ++i)
	{
		// Extra sounds go on counting after the numbered ones: with mSounds at 4 the first extra
		// is number 5, at pitch 750. Their names are taken from theRoot, not from the scene's
		// folder.
		if (!WriteSound(theRoot + "/" + theScene.mExtraSounds[i] + ".wav", theScene.mSounds + 1 + static_cast<int>(i)))
			return false;
	}
	return true;
}
} // namespace

std::vector<ObjectEntry_t> SceneObjectEntries(const SceneSpec& theScene)
{
	std::vector<ObjectEntry_t> anEntries;
	for (size_t i = 0; i < theScene.mObjects.size(); ++i)
	{
		const SceneObject_t& o = theScene.mObjects[i];
		// Neither index is checked here, so types and sectors must be valid; AddScene gets here
		// only after CheckScene has passed.
		const SceneSector_t& s = theScene.mSectors[static_cast<size_t>(SectorOf(theScene, o))];
		const std::string& aType = theScene.mTypes[static_cast<size_t>(o.mType)].mName;
		// Multiplying before dividing keeps the percentage in whole numbers, rounded down: a
		// 33-pixel sector at scale 50 is 16 wide.
		anEntries.push_back(ObjectEntry_t{theScene.mName, static_cast<int>(i), aType, ScnFile::DisplayName(aType), o.mX, o.mY,
		                                  (s.mRight - s.mLeft) * o.mScale / 100, (s.mBottom - s.mTop) * o.mScale / 100,
		                                  o.mFlags});
	}
	return anEntries;
}

bool WriteSceneFiles(const std::string& theRoot, const SceneSpec& theScene)
{
	return CheckScene(theScene) && WriteTables(theRoot, theScene) && WritePictures(theRoot, theScene) &&
	       WriteSounds(theRoot, theScene);
}

bool WriteScene(const std::string& theRoot, const SceneSpec& theScene)
{
	if (!WriteSceneFiles(theRoot, theScene))
		return false;
	ExtraSoundsWriter anExtra;
	if (theScene.mExtraSounds.empty())
		return true;
	return anExtra.AddScene(theScene.mName, theScene.mExtraSounds) &&
	       WriteTextFile(theRoot + "/" + EXTRA_SOUNDS_PATH, anExtra.ToXml());
}

bool AddScene(DataSet& theDataSet, const SceneSpec& theScene)
{
	// The shared files are touched only once the scene's own files are written. A failure further
	// down does not undo what was already added.
	if (!WriteSceneFiles(theDataSet.Root(), theScene))
		return false;
	if (!theScene.mExtraSounds.empty() && !theDataSet.ExtraSounds().AddScene(theScene.mName, theScene.mExtraSounds))
		return false;
	for (const auto& aString : theScene.mStrings)
	{
		if (!theDataSet.Strings().AddString(aString.first, aString.second))
			return false;
	}
	for (const ObjectEntry_t& anEntry : SceneObjectEntries(theScene))
		theDataSet.Objects().Add(anEntry);
	return true;
}

} // namespace DataGen
} // namespace Fenwix
