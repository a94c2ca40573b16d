#include "StoryPlaceFixture.h"

#include "menus/MainMenu.h"
#include "play/EpisodeRules.h"
#include "play/Player.h"
#include "play/ScreenSelect.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

using namespace Fenwix;
using namespace Fenwix::Test;

namespace GameE2E
{

namespace
{

bool HasStep(const StoryEpisode_s& theEpisode, StoryStepKind theKind)
{
	for (const StoryStep_s& aStep : theEpisode.mSteps)
		if (aStep.mKind == theKind)
			return true;
	return false;
}

} // namespace

std::vector<GamePlace_t> StoryGamePlaces()
{
	std::vector<GamePlace_t> aPlaces;
	std::set<int> aSeen;
	for (int aChapter = 0; aChapter < STORY_CHAPTER_COUNT; aChapter++)
	{
		for (int anEpisode = 0; FindStoryEpisode(aChapter, anEpisode) != nullptr; anEpisode++)
		{
			for (const StoryStep_s& aStep : FindStoryEpisode(aChapter, anEpisode)->mSteps)
			{
				if (aStep.mKind == STORY_GAME && aSeen.insert(aStep.mValue).second)
					aPlaces.push_back({aStep.mValue, aChapter, anEpisode});
			}
		}
	}
	return aPlaces;
}

bool IsSceneEpisode(const StoryEpisode_s& theEpisode)
{
	for (StoryStepKind aKind : {STORY_PLAY_CUT_SCENE, STORY_CHAPTER_CHANGE, STORY_ALL_CLUES_FOUND, STORY_END_OF_STORY})
		if (HasStep(theEpisode, aKind))
			return false;
	return true;
}

int FirstEpisodeOfScreen(int theChapter, int theEpisode)
{
	for (int anEpisode = theEpisode; anEpisode > 0; anEpisode--)
		if (HasStep(*FindStoryEpisode(theChapter, anEpisode - 1), STORY_DROP_SCREEN))
			return anEpisode;
	return 0;
}

void WriteLastProfile(const std::string& theHome, const std::string& theName)
{
	std::filesystem::create_directories(theHome + "/.Hobwick_Quillory");
	WriteTextFile(theHome + "/.Hobwick_Quillory/Hobwick.Quillory.ini",
				  "<?xml version=\"1.0\" ?>\n<Registry>\n\t<Key ID=\"LastProfile\">\n\t\t<Value value=\"" + theName +
					  "\"/>\n\t</Key>\n</Registry>\n");
}

GameOptions_t StoryPlaceFixture::Options()
{
	GameOptions_t anOptions = MenuPlayFixture::Options();
	anOptions.mDisplay = Display::Dummy;
	anOptions.mRenderer = Renderer::Software;
	return anOptions;
}

void StoryPlaceFixture::EnterEpisodesOfScreen(int theChapter, int theEpisode)
{
	Player& aPlayer = ThePlayer();
	Menu()->bMenu = false;
	// Another chapter: the first episode entered builds its screen afresh.
	aPlayer.mActiveChapterID = -1;
	for (int anEpisode = FirstEpisodeOfScreen(theChapter, theEpisode); anEpisode <= theEpisode; anEpisode++)
	{
		if (!IsSceneEpisode(*FindStoryEpisode(theChapter, anEpisode)))
			continue;
		mApp->SetString(EpisodeKey(theChapter, anEpisode, "OBJECTIVE"), L"");
		aPlayer.ChapterSelected(theChapter, anEpisode);
		RunUntil([&] { return aPlayer.mScreenSelect != nullptr && !mApp->IsPageEffect(); }, 500, "the episode");
	}
}

void StoryPlaceFixture::ForgetGames()
{
	Player& aPlayer = ThePlayer();
	if (aPlayer.mScreenSelect != nullptr)
	{
		for (ScnFileInfo_s& anEntry : aPlayer.mScreenSelect->mScreens)
			anEntry.mSubEventListener = nullptr;
	}
	aPlayer.ErasePuzzles();
}

int StoryPlaceFixture::OpenGameAt(const GamePlace_t& thePlace)
{
	ForgetGames();
	EnterEpisodesOfScreen(thePlace.mChapter, thePlace.mEpisode);
	ScreenSelect& aScreen = *ThePlayer().mScreenSelect;
	int aScene = -1;
	for (size_t i = 0; i < aScreen.mScreens.size(); i++)
	{
		const ScnFileInfo_s& anEntry = aScreen.mScreens[i];
		if (anEntry.mPuzzleLevel == thePlace.mID ||
			(anEntry.mSubEventListener != nullptr && anEntry.mSubEventListener->mID == thePlace.mID))
			aScene = static_cast<int>(i);
	}
	if (aScene == -1)
	{
		ADD_FAILURE() << "no scene of chapter " << thePlace.mChapter << " episode " << thePlace.mEpisode
					  << " has game " << thePlace.mID;
		return -1;
	}
	aScreen.InitScreen(aScene);
	aScreen.SetActiveScreen(aScene);
	if (aScreen.ActiveGame() == nullptr)
		aScreen.SpawnPuzzle();
	return aScene;
}

} // namespace GameE2E
