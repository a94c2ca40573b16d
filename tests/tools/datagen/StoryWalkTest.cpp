// The walk through the story script that the story's data is made from: which scene each step
// acts on, as the investigation screen's list stands when the step runs.
#include "StoryWalk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Fenwix;
using namespace Fenwix::DataGen;

namespace
{

// The scene of the first step of the episode of theKind naming theName ("" for any).
const StoryWalkStep_s* Find(const std::vector<StoryWalkStep_s>& theSteps, int theChapter, int theEpisode,
                            StoryStepKind theKind, const std::string& theName = "")
{
	for (const StoryWalkStep_s& aStep : theSteps)
		if (aStep.mChapter == theChapter && aStep.mEpisode == theEpisode && aStep.mStep->mKind == theKind &&
		    (theName.empty() || aStep.mStep->mName == theName))
			return &aStep;
	return nullptr;
}

TEST(StoryWalkTest, StepsActOnTheSceneTheListHoldsWhenTheyRun)
{
	const std::vector<StoryWalkStep_s> aSteps = StoryWalkSteps();
	const struct
	{
		const char* mWhat;
		int mChapter;
		int mEpisode;
		StoryStepKind mKind;
		const char* mName;
		const char* mScene;
	} CASES[] = {
		{"the added scene", 0, 1, STORY_HIDE, "dancing_man", "Cabinet"},
		{"scene 1 of a list kept from the episodes before", 0, 3, STORY_ADD_ITEM, "Message_1", "Cabinet"},
		{"the garage, added last", 0, 3, STORY_HIDE, "ticket", "Garage"},
		{"scene 0 after the entrance was erased", 2, 3, STORY_SHOW, "number", "Raylot_room"},
		{"the waiting room kept through the cut-scene", 4, 3, STORY_GAME, "", "Wating_room"},
		{"an erase names the scene it removes", 2, 3, STORY_ERASE_SCENE, "", "Entrance"},
		{"an erase of a list the cut-scene emptied names none", 2, 8, STORY_ERASE_SCENE, "", ""},
		{"the active scene", 1, 6, STORY_ACTIVE, "", "Tavern"},
	};
	for (const auto& aCase : CASES)
	{
		const StoryWalkStep_s* aStep = Find(aSteps, aCase.mChapter, aCase.mEpisode, aCase.mKind, aCase.mName);
		ASSERT_NE(aStep, nullptr) << aCase.mWhat;
		EXPECT_EQ(aStep->mScene, aCase.mScene) << aCase.mWhat;
	}
}

// A scene's stay ends with its screen: the garden of episode 2 is the one episode 3 fills again,
// the swamp of chapter 2 is loaded anew.
TEST(StoryWalkTest, StaysFollowTheScreensLife)
{
	const std::vector<StoryWalkStep_s> aSteps = StoryWalkSteps();
	const StoryWalkStep_s* aGarden = Find(aSteps, 0, 2, STORY_FILL);
	const StoryWalkStep_s* aGardenAgain = nullptr;
	for (const StoryWalkStep_s& aStep : aSteps)
		if (aStep.mChapter == 0 && aStep.mEpisode == 3 && aStep.mStep->mKind == STORY_FILL && aStep.mScene == "Garden")
			aGardenAgain = &aStep;
	ASSERT_NE(aGarden, nullptr);
	ASSERT_NE(aGardenAgain, nullptr);
	EXPECT_EQ(aGarden->mStay, aGardenAgain->mStay);
	const StoryWalkStep_s* aSwamp = Find(aSteps, 1, 3, STORY_FILL);
	const StoryWalkStep_s* aSwampAgain = Find(aSteps, 2, 6, STORY_FILL);
	ASSERT_NE(aSwamp, nullptr);
	ASSERT_NE(aSwampAgain, nullptr);
	EXPECT_EQ(aSwamp->mScene, aSwampAgain->mScene);
	EXPECT_NE(aSwamp->mStay, aSwampAgain->mStay);
}

TEST(StoryWalkTest, PictureModeHoldsFromItsStepToTheScreensEnd)
{
	std::vector<std::pair<int, int>> anEpisodes;
	for (const StoryWalkStep_s& aStep : StoryWalkSteps())
		if (aStep.mPictureMode && (anEpisodes.empty() || anEpisodes.back() != std::make_pair(aStep.mChapter, aStep.mEpisode)))
			anEpisodes.emplace_back(aStep.mChapter, aStep.mEpisode);
	EXPECT_EQ(anEpisodes, (std::vector<std::pair<int, int>>{{2, 8}, {2, 10}}));
}

} // namespace
