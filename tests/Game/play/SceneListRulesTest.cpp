#include "play/SceneListRules.h"

#include <gtest/gtest.h>

using namespace Fenwix;

namespace
{

TEST(SceneListRulesTest, OtherScenesWithWorkAreDestinations)
{
	const struct
	{
		std::vector<SceneProgress_s> mScenes;
		int mActive;
		bool bMultiple;
		std::vector<int> mDestinations;
	} aCases[] = {
		{{}, -1, false, {}},
		{{{5, false}}, 0, false, {}},
		{{{0, false}, {3, false}}, 0, true, {1}},
		{{{4, false}, {0, false}}, 0, false, {}},
		{{{0, false}, {0, true}}, 0, true, {1}}, // a mini-game still to open
		{{{0, false}, {0, false}, {2, false}}, 2, false, {}},
		{{{1, false}, {0, false}, {7, true}}, 1, true, {0, 2}},
		{{{3, false}, {2, false}}, -1, true, {0, 1}},
		{{{0, false}, {-1, false}}, 0, false, {1}}, // a count below 0 is listed, yet is no work
	};
	for (size_t i = 0; i < sizeof(aCases) / sizeof(aCases[0]); i++)
	{
		EXPECT_EQ(MultipleScreens(aCases[i].mScenes, aCases[i].mActive), aCases[i].bMultiple) << "case " << i;
		EXPECT_EQ(DestinationScenes(aCases[i].mScenes, aCases[i].mActive), aCases[i].mDestinations) << "case " << i;
	}
}

TEST(SceneListRulesTest, EachDestinationEntryHasItsBand)
{
	EXPECT_EQ(DestinationEntryTop(0), 220);
	EXPECT_EQ(DestinationEntryTop(2), 450);
	const struct
	{
		int x;
		int y;
		int mEntry;
	} aCases[] = {
		{886, 270, -1}, {887, 270, 0}, {995, 270, 0}, {996, 270, -1}, {940, 225, -1}, {940, 226, 0},
		{940, 324, 0},  {940, 325, -1}, {940, 340, -1}, {940, 341, 1}, {940, 439, 1}, {940, 456, -1},
	};
	for (const auto& aCase : aCases)
		EXPECT_EQ(DestinationEntryAt(aCase.x, aCase.y, 2), aCase.mEntry) << aCase.x << "," << aCase.y;
}

TEST(SceneListRulesTest, AFinishedSceneOffersTheDestinationsOnEntering)
{
	const std::vector<SceneProgress_s> aFinishedFirst = {{0, false}, {4, false}};
	const struct
	{
		std::vector<SceneProgress_s> mScenes;
		int mActive;
		bool bTipShown;
		int mChapter;
		bool bSelect;
	} aCases[] = {
		{aFinishedFirst, 0, true, 0, true},
		{aFinishedFirst, 0, false, 0, false}, // the first chapter waits for the tip
		{aFinishedFirst, 0, false, 1, true},
		{aFinishedFirst, 1, true, 0, false},  // clues left
		{aFinishedFirst, -1, true, 1, false},
		{aFinishedFirst, 2, true, 1, false},
		{{{0, true}, {4, false}}, 0, true, 1, false},   // its mini-game comes first
		{{{0, false}, {0, false}}, 0, true, 1, false},  // nowhere else to go
	};
	for (size_t i = 0; i < sizeof(aCases) / sizeof(aCases[0]); i++)
		EXPECT_EQ(DestinationSelectOnEntering(aCases[i].mScenes, aCases[i].mActive, aCases[i].bTipShown,
		                                      aCases[i].mChapter),
		          aCases[i].bSelect)
		    << "case " << i;
}

TEST(SceneListRulesTest, ErasingKeepsTheSameSceneActiveWherePossible)
{
	const struct
	{
		int mActive;
		int mErased;
		int mCountAfter;
		int mActiveAfter;
	} aCases[] = {
		{0, 0, 2, 0},  // the first and active one goes: the new first is active
		{2, 0, 2, 1},  // one before the active goes: the same scene stays active
		{1, 1, 2, 0},  // the active one goes: the one before it
		{0, 1, 1, 0},  // one after the active goes
		{0, 0, 0, -1}, // the last one goes
		{-1, 0, 1, -1}, // no scene was active: none is
	};
	for (const auto& aCase : aCases)
		EXPECT_EQ(ActiveAfterErase(aCase.mActive, aCase.mErased, aCase.mCountAfter), aCase.mActiveAfter)
		    << aCase.mActive << " erasing " << aCase.mErased;
}

TEST(SceneListRulesTest, AFinishedSceneWaitsForItsDelayAndEveryMovement)
{
	float aDelay = 8.0f;
	SceneActivity_s aQuiet = {0.0f, false, false};
	int aSteps = 0;
	while (SceneBusy(aDelay, 0.01f, aQuiet) && aSteps < 2000)
		aSteps++;
	EXPECT_NEAR(aSteps, 800, 1) << "8 seconds";

	const SceneActivity_s aBusy[] = {{1.5f, false, false}, {0.0f, true, false}, {0.0f, false, true}};
	for (const SceneActivity_s& anActivity : aBusy)
	{
		float aShortDelay = 0.5f;
		EXPECT_TRUE(SceneBusy(aShortDelay, 0.4f, anActivity));
		EXPECT_TRUE(SceneBusy(aShortDelay, 0.4f, anActivity));
		EXPECT_TRUE(SceneBusy(aShortDelay, 0.4f, anActivity)) << "busy after the delay too";
		EXPECT_LE(aShortDelay, 0.0f) << "the delay runs down meanwhile";
	}

	for (uint32_t aFlags : {0x20u, 0x80u, 0x100u, 0x1A0u, 0x42u | 0x80u})
		EXPECT_TRUE(ObjectKeepsSceneBusy(aFlags)) << aFlags;
	for (uint32_t aFlags : {0x0u, 0x2u, 0x40u, 0x10u, 0x200u})
		EXPECT_FALSE(ObjectKeepsSceneBusy(aFlags)) << aFlags;
}

} // namespace
