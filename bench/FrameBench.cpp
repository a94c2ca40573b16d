// One whole frame of the game in software mode (OpenGL off): the busiest story scene of the
// generated sample data (the most objects, those with an effect counted twice) drawn as the
// investigation screen draws it, scene then overlay, into the game's 1024x768 screen surface,
// beside memcpy of that frame's bytes. memcpy is the least any frame can cost, every byte written
// once, so the frame's time over the copy's says how far a frame is from that limit.
//
// The data set is generated into a scratch folder at the start (about a second); the game runs on
// SDL's dummy video and audio drivers with a scratch HOME.

#include "SampleData.h"
#include "StoryWalk.h"
#include "display/DDInterface.h"
#include "graphics/Graphics.h"
#include "scenes/ScnFile.h"
#include "scenes/ScnObject.h"
#include "application/GameApp.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace Fenwix;

namespace
{

// The game started in software mode on freshly generated data, its main resources loaded.
class SoftwareGame
{
public:
	SoftwareGame()
	{
		char aTemplate[] = "/tmp/fenwix-frame-XXXXXX";
		if (mkdtemp(aTemplate) == nullptr)
			throw std::runtime_error("cannot make a scratch folder");
		mFolder = aTemplate;
		std::string aHome = mFolder + "/home", aData = mFolder + "/data";
		if (mkdir(aHome.c_str(), 0700) != 0)
			throw std::runtime_error("cannot make " + aHome);
		setenv("HOME", aHome.c_str(), 1);
		setenv("SDL_VIDEODRIVER", "dummy", 1);
		setenv("SDL_AUDIODRIVER", "dummy", 1);
		if (!DataGen::WriteSampleData(aData))
			throw std::runtime_error("cannot write the sample data into " + aData);
		if (chdir(aData.c_str()) != 0)
			throw std::runtime_error("cannot change into " + aData);
		mApp = std::make_unique<GameApp>();
		mApp->mIsWindowed = true;
		mApp->RegistryWriteBoolean("Is3D", false);
		mApp->Init();
		mApp->StartLoadingThread();
		mApp->WaitForLoadingThread();
		if (mApp->mLoadingFailed || mApp->mDDInterface == nullptr || mApp->mDDInterface->mIs3D)
			throw std::runtime_error("the game did not start in software mode");
		mApp->mLoaded = true;
	}
	~SoftwareGame()
	{
		mApp.reset();
		std::error_code anError;
		std::filesystem::remove_all(mFolder, anError);
	}

	GameApp* App() { return mApp.get(); }

private:
	std::string mFolder;
	std::unique_ptr<GameApp> mApp;
};

SoftwareGame& Game()
{
	static SoftwareGame sGame;
	return sGame;
}

int Busyness(const ScnFile& theScene)
{
	int aScore = 0;
	for (const auto& anObject : theScene.objects)
		aScore += anObject->mObjType != ScnObject::EFFECT_NONE ? 2 : 1;
	return aScore;
}

// The story's scenes, each loaded once; the busiest is kept, run for a second of game time so
// that its effects are under way.
struct BusiestScene
{
	std::string mName;
	int mObjects = 0;
	int mEffects = 0;
	std::unique_ptr<ScnFile> mScene;

	BusiestScene()
	{
		std::set<std::string> aNames = {"Library"};
		DataGen::WalkStory([&](const DataGen::StoryWalkStep_s& theStep) {
			if (!theStep.mScene.empty())
				aNames.insert(theStep.mScene);
		});
		int aBest = -1;
		for (const std::string& aName : aNames)
		{
			auto aScene = std::make_unique<ScnFile>(Game().App(), aName, false, false, true);
			if (Busyness(*aScene) > aBest)
			{
				aBest = Busyness(*aScene);
				mName = aName;
				mScene = std::move(aScene);
			}
		}
		if (mScene == nullptr)
			throw std::runtime_error("the sample data has no story scene");
		for (const auto& anObject : mScene->objects)
			(anObject->mObjType != ScnObject::EFFECT_NONE ? mEffects : mObjects)++;
		srand(1234);
		for (int aStep = 0; aStep < 100; aStep++)
			mScene->Update(1.0f);
	}
};

BusiestScene& Scene()
{
	static BusiestScene sScene;
	return sScene;
}

SDL_Surface* ScreenSurface()
{
	return Game().App()->mDDInterface->GetScreenImage()->GetSurface();
}

void BM_Frame_BusiestScene(benchmark::State& theState)
{
	BusiestScene& aScene = Scene();
	DDImage* aScreen = Game().App()->mDDInterface->GetScreenImage();
	for (auto _ : theState)
	{
		Graphics g(aScreen);
		aScene.mScene->Draw(&g, 0);
		aScene.mScene->Draw(&g, 1);
		benchmark::ClobberMemory();
	}
	SDL_Surface* aSurface = ScreenSurface();
	theState.SetLabel(aScene.mName + ": " + std::to_string(aScene.mObjects) + " objects, " +
					  std::to_string(aScene.mEffects) + " with effects, " +
					  std::to_string(aSurface->format->BitsPerPixel) + "-bit screen");
	theState.SetItemsProcessed(theState.iterations() * int64_t(aSurface->w) * aSurface->h);
}

void BM_Frame_Memcpy(benchmark::State& theState)
{
	SDL_Surface* aSurface = ScreenSurface();
	size_t aBytes = size_t(aSurface->pitch) * size_t(aSurface->h);
	std::vector<uint8_t> aSource(aBytes, 0x5A), aDest(aBytes);
	for (auto _ : theState)
	{
		memcpy(aDest.data(), aSource.data(), aBytes);
		benchmark::ClobberMemory();
	}
	theState.SetItemsProcessed(theState.iterations() * int64_t(aSurface->w) * aSurface->h);
}

} // namespace

BENCHMARK(BM_Frame_BusiestScene)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame_Memcpy)->Unit(benchmark::kMicrosecond);
