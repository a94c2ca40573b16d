// The extra sounds file "properties/extra.xml" of any bytes, walked for every story scene (and
// the names in other cases) as a scene with sounds walks it, then a scene made with its sounds.
// A walk that fails adds nothing; one that succeeds only appends; a scene lists its twelve
// numbered sounds before the extra ones, and playing any of them stays inside its list.

#include "play/StoryScript.h"
#include "scenes/ScnFile.h"
#include "shell/GameApp.h"

#include "FuzzSupport.h"

#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

using namespace Fenwix;
using FuzzSupport::Check;

namespace
{

const size_t kNumberedSounds = 12;

// Made once and never destroyed, so that it writes no settings file.
GameApp& App()
{
	static GameApp* const anApp = [] {
		Check(mkdir((FuzzSupport::ScratchFolder() + "/properties").c_str(), 0700) == 0,
			  "cannot create the properties folder");
		GameApp* aNew = new GameApp();
		aNew->mRegKey.clear();
		return aNew;
	}();
	return *anApp;
}

std::vector<std::string> SceneNames()
{
	std::vector<std::string> aNames = StorySceneNames();
	aNames.push_back("Test");
	aNames.push_back("TEST");
	aNames.push_back("");
	return aNames;
}

void CheckWalk(const std::string& theScene)
{
	const std::vector<std::string> aBefore = {"Data/kept/snd/1"};
	std::vector<std::string> aList = aBefore;
	bool aRead = ScnFile::LoadExtraSounds(theScene.c_str(), aList);
	Check(aList.size() >= aBefore.size() && aList[0] == aBefore[0], "the walk changed what the list held");
	Check(aRead || aList.size() == aBefore.size(), "a failed walk added sounds");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize)
{
	GameApp& anApp = App();
	FuzzSupport::InputFile("properties/extra.xml", theData, theSize);
	FuzzSupport::InFolder(FuzzSupport::ScratchFolder(), [&] {
		static const std::vector<std::string> NAMES = SceneNames();
		for (const std::string& aName : NAMES)
			CheckWalk(aName);
		std::vector<std::string> anExtra;
		ScnFile::LoadExtraSounds("Test", anExtra);
		ScnFile aScene(&anApp, "Test", false, true, false);
		Check(aScene.mSoundName.size() == kNumberedSounds + anExtra.size() &&
				  aScene.mSoundID.size() == aScene.mSoundName.size(),
			  "the scene's sound list is not its numbered and extra sounds");
		for (int anId = -1; anId <= static_cast<int>(aScene.mSoundName.size()); anId++)
			aScene.PlaySFX(anId);
		aScene.EnterScene();
		// Steps of a second each: the ambient sounds come due.
		for (int aStep = 0; aStep < 20; aStep++)
			aScene.Update(100.0f);
	});
	return 0;
}
