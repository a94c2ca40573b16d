/*
 * Replays the story script on a small model of the investigation screen, so that each step can be
 * tied to the scene it touches. WalkStory takes chapters and episodes in order, lets one
 * ScreenModel apply each step, then hands the filled record to the visitor. A step's place in the
 * list is worked out from the step and the list's current length, so skipping or reordering steps
 * would tie later ones to the wrong scenes.
 */
#include "StoryWalk.h"

#include <vector>

namespace Fenwix
{
namespace DataGen
{

namespace
{
struct ListedScene_s
{
	std::string mName;
	int mStay;
};

// The investigation screen as the script sees it: its scenes in order and its picture mode.
class ScreenModel
{
public:
	void Drop()
	{
		mScenes.clear();
		mPictureMode = false;
	}

	// Does to the list what the step does and names the scene it acts on.
	void Apply(const StoryStep_s& theStep, StoryWalkStep_s& theWalkStep)
	{
		theWalkStep.mScene.clear();
		theWalkStep.mStay = -1;
		switch (theStep.mKind)
		{
		case STORY_DROP_SCREEN: Drop(); break;
		case STORY_PICTURE_MODE: mPictureMode = true; break;
		case STORY_ADD_SCENE:
			mScenes.push_back(ListedScene_s{theStep.mName, mNextStay++});
			Name(theWalkStep, mScenes.back());
			break;
		case STORY_ERASE_SCENE:
			if (Listed(theStep) >= 0)
			{
				// Named before the erase, which destroys the entry and moves the later scenes down
				// one index.
				Name(theWalkStep, mScenes[static_cast<size_t>(Listed(theStep))]);
				mScenes.erase(mScenes.begin() + Listed(theStep));
			}
			break;
		case STORY_ACTIVE:
			if (Listed(theStep) >= 0)
				Name(theWalkStep, mScenes[static_cast<size_t>(Listed(theStep))]);
			break;
		default:
			if (IsSceneContentStep(theStep.mKind) && Listed(theStep) >= 0)
				Name(theWalkStep, mScenes[static_cast<size_t>(Listed(theStep))]);
			break;
		}
		theWalkStep.mPictureMode = mPictureMode;
	}

private:
	int Listed(const StoryStep_s& theStep) const
	{
		// Negative when the step has no scene in the list; callers test for that before they index
		// mScenes.
		return StorySceneIndex(theStep, static_cast<int>(mScenes.size()));
	}
	static void Name(StoryWalkStep_s& theWalkStep, const ListedScene_s& theScene)
	{
		theWalkStep.mScene = theScene.mName;
		theWalkStep.mStay = theScene.mStay;
	}

	std::vector<ListedScene_s> mScenes;
	bool mPictureMode = false;
	// Drop leaves this counter alone, so a stay number is never reused within a walk: a scene
	// added first, erased and added again has stay 0, then 1.
	int mNextStay = 0;
};
} // namespace

bool IsSceneContentStep(StoryStepKind theKind)
{
	switch (theKind)
	{
	case STORY_CLEAR:
	case STORY_HIDE:
	case STORY_SHOW:
	case STORY_RESET:
	case STORY_ADD_ITEM:
	case STORY_FILL:
	case STORY_GAME:
	case STORY_SETTINGS: return true;
	default: return false;
	}
}

void WalkStory(const std::function<void(const StoryWalkStep_s&)>& theVisit)
{
	ScreenModel aScreen;
	for (int aChapter = 0; aChapter < STORY_CHAPTER_COUNT; ++aChapter)
	{
		// A chapter's first episode builds a new investigation screen.
		aScreen.Drop();
		for (int anEpisode = 0; anEpisode < StoryEpisodeCount(aChapter); ++anEpisode)
		{
			for (const StoryStep_s& aStep : FindStoryEpisode(aChapter, anEpisode)->mSteps)
			{
				// The record points at the script's own step, so a stored record is good only
				// while that episode's steps stay in place.
				StoryWalkStep_s aWalkStep{aChapter, anEpisode, &aStep, "", -1, false};
				aScreen.Apply(aStep, aWalkStep);
				theVisit(aWalkStep);
			}
		}
	}
}

std::vector<StoryWalkStep_s> StoryWalkSteps()
{
	std::vector<StoryWalkStep_s> aSteps;
	WalkStory([&](const StoryWalkStep_s& theStep) { aSteps.push_back(theStep); });
	return aSteps;
}

} // namespace DataGen
} // namespace Fenwix
