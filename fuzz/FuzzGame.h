#ifndef FUZZ_FUZZGAME_H
#define FUZZ_FUZZGAME_H

// The whole game for readers that need it (a profile names scenes and mini-games that are built
// from the data): the game starts on the build's sample data set (FUZZ_DATA_FOLDER, which the
// build generates) as it stands on the board, its main resources loaded, with the software
// renderer on SDL's dummy driver. Made once and never
// destroyed, so that it writes no settings file. The game reads its data by relative paths, so work
// with it runs in the data folder (InDataFolder); libFuzzer keeps its own paths relative to the
// folder it started in.

#include "diary/DiaryPages.h"
#include "play/PlayHost.h"
#include "shell/GameApp.h"

#include "FuzzSupport.h"

#include <stdlib.h>

#include <string>

namespace FuzzGame
{

inline const std::string& DataFolder()
{
	static const std::string* const aFolder = new std::string(FUZZ_DATA_FOLDER);
	return *aFolder;
}

template <typename Work>
void InDataFolder(Work theWork)
{
	FuzzSupport::InFolder(DataFolder(), theWork);
}

inline Fenwix::GameApp& App()
{
	static Fenwix::GameApp* const anApp = [] {
		// Settings and profiles go to the scratch folder, never to the user's.
		setenv("HOME", FuzzSupport::ScratchFolder().c_str(), 1);
		Fenwix::GameApp* aGame = new Fenwix::GameApp();
		InDataFolder([&] {
			aGame->mIsWindowed = true;
			aGame->RegistryWriteBoolean("Is3D", false);
			aGame->Init();
			aGame->StartLoadingThread();
			aGame->WaitForLoadingThread();
		});
		FuzzSupport::Check(!aGame->mLoadingFailed, "the sample data's resources do not load");
		aGame->mLoaded = true;
		return aGame;
	}();
	return *anApp;
}

// The main menu as play sees it: no menu shown, a journal, dialogs that are never answered.
class Host : public Fenwix::PlayHost
{
public:
	explicit Host(Fenwix::DiaryPages* theJournal) : mJournal(theJournal) {}

	bool IsMenuShown() override { return false; }
	void ShowMenu() override {}
	bool IsMenuDialogOpen() override { return false; }
	void ShuffleMusic(bool bMainTheme, bool bForceChange, bool bRain) override {}
	Fenwix::DiaryPages* Journal() override { return mJournal; }
	void NewDiary() override {}
	bool IsDiaryShown() override { return false; }
	void OpenDiary(int theX, int theY) override {}
	void AddStoryPages(Fenwix::Intro* theCutScene) override {}
	int ShowGameModeDialog(Fenwix::Player* thePlayer) override { return -1; }
	int ShowOptionsDialog() override { return -1; }
	Fenwix::CEventListener* OptionsDialog() override { return nullptr; }
	Fenwix::CEventListener* GameModeDialog() override { return nullptr; }

private:
	Fenwix::DiaryPages* mJournal;
};

} // namespace FuzzGame

#endif
