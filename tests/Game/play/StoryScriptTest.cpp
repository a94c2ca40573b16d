/*
 * Checks the story table against expected rows written as short text, and looks up episodes,
 * scenes and scene settings at and beyond their limits. StoryReplay turns the steps of an episode
 * into an EpisodeSummary and keeps its list of scene names from one call to the next, so episodes
 * have to be entered in story order. StepWords spells out single episodes step by step where the
 * order of hiding, filling and showing matters. The remaining tests query the scene names, the
 * scene index and the settings rows directly.
 */
#include "play/StoryScript.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace Fenwix;

namespace
{

// Writes a frame as name/effect, a caption as its three numbers in parentheses and any other kind
// of step as its name in brackets. A track is added only when it is not 6: "17/1@7" is frame 17
// with effect 1 on track 7, while "04/4" is on track 6.
std::string FrameText(const StoryStep_s& theStep)
{
	std::ostringstream aText;
	if (theStep.mKind == STORY_FRAME)
		aText << theStep.mName << "/" << theStep.mEffect;
	else if (theStep.mKind == STORY_CAPTION)
		aText << "(" << theStep.mCaption[0] << "," << theStep.mCaption[1] << "," << theStep.mCaption[2] << ")";
	else
		aText << "[" << theStep.mName << "]";
	if (theStep.mTrack != 6)
		aText << "@" << theStep.mTrack;
	return aText.str();
}

// What the steps of one scene add up to in an episode.
struct SceneTally
{
	// Copied from the scene list when the tally is made, so the text keeps the name even if the
	// list changes afterwards.
	std::string mName;
	bool bCleared = false;
	// Goes up by one for each item added by name, whereas mFill sums the values of the fill steps.
	int mItems = 0;
	int mFill = 0;
	// Zero means no game step was seen, and Text then leaves the game out.
	int mGame = 0;
	bool bSettings = false;

	// Builds the text that the mScenes column of THE_STORY is compared with. "Boy_Room 17+7 g15 s"
	// reads as 17 named items, 7 random ones, game 15 and a settings step.
	std::string Text() const
	{
		std::ostringstream aText;
		aText << mName;
		if (bCleared)
			aText << " clear";
		// Both numbers are written as soon as one of them is set, giving "0+12" or "10+0". A scene
		// that only got a game shows neither, as in "Wating_room g25".
		if (mItems != 0 || mFill != 0)
			aText << " " << mItems << "+" << mFill;
		if (mGame != 0)
			aText << " g" << mGame;
		if (bSettings)
			aText << " s";
		return aText.str();
	}
};

// An episode as the story plays it, in three parts: the steps that are not about one scene, in
// order; what each scene touched got (items named + random fill, mini-game, settings); and the
// investigation screen's scenes afterwards.
struct EpisodeSummary
{
	std::string mFlow;
	std::string mScenes;
	// Taken after the last step of the episode, so it also holds scenes left over from earlier
	// episodes of the chapter.
	std::string mList;
};

// Plays the steps on a list of scene names, as entering the episodes one after the other does.
class StoryReplay
{
public:
	// Runs each step against mScenes and sorts the result into flow words or scene tallies. The
	// list outlives the call: "Garden" is the only scene added in 0/2, yet the list afterwards is
	// "Cabinet Garden".
	EpisodeSummary Enter(const StoryEpisode_s& theEpisode)
	{
		// Has to be compared before mChapter is overwritten below. Within a chapter the list is
		// kept, so only a drop or an erase takes scenes away.
		if (theEpisode.mChapter != mChapter)
			mScenes.clear(); // a new chapter has a new investigation screen
		mChapter = theEpisode.mChapter;
		std::vector<std::string> aFlow;
		// A vector instead of a map, so that scenes are reported in the order they were first
		// touched. The key is the scene's place in the list at the time of the step.
		std::vector<std::pair<int, SceneTally>> aTallies;
		const std::vector<StoryStep_s>& aSteps = theEpisode.mSteps;
		for (size_t i = 0; i < aSteps.size(); i++)
		{
			const StoryStep_s& aStep = aSteps[i];
			// Resolved before the step runs, so an erase gets its index from the list as it still
			// stands. A negative result means that the list has no such scene.
			int aScene = StorySceneIndex(aStep, static_cast<int>(mScenes.size()));
			switch (aStep.mKind)
			{
			case STORY_NEW_DIARY: aFlow.push_back("diary"); break;
			case STORY_DROP_SCREEN:
				mScenes.clear();
				aFlow.push_back("drop");
				break;
			// Frames reads ahead from this step without moving i. The loop still walks over the
			// same frames afterwards and passes them by in the default case.
			case STORY_NEW_CUT_SCENE: aFlow.push_back("cut(" + Frames(aSteps, i) + ")"); break;
			case STORY_TIMER: aFlow.push_back("timer"); break;
			case STORY_PICTURE_MODE: aFlow.push_back("picture"); break;
			case STORY_ERASE_SCENE:
				// The number is the one in the step, and ":none" marks a place the list lacks. In
				// 1/8 the list is empty after the drop of 1/7, so the step reads "erase0:none" and
				// nothing is removed.
				aFlow.push_back("erase" + std::to_string(aStep.mScene) + (aScene < 0 ? ":none" : ""));
				if (aScene >= 0)
					mScenes.erase(mScenes.begin() + aScene);
				break;
			case STORY_ADD_SCENE:
				// A new scene goes to the end, so its index is the list size minus one. Garage,
				// the third scene of chapter 0, is therefore the one meant by "active2".
				mScenes.push_back(aStep.mName);
				aFlow.push_back("+" + aStep.mName);
				break;
			case STORY_ACTIVE:
				aFlow.push_back("active" + std::to_string(aStep.mScene) + (aScene < 0 ? ":none" : ""));
				break;
			case STORY_SCENE_FINISHED: aFlow.push_back("finished"); break;
			case STORY_SKIP_REACTIVATION: aFlow.push_back("keepactive"); break;
			case STORY_CHAPTER_CHANGE: aFlow.push_back("chapter" + std::to_string(aStep.mValue)); break;
			case STORY_ALL_CLUES_FOUND: aFlow.push_back("allfound"); break;
			case STORY_END_OF_STORY: aFlow.push_back("end"); break;
			case STORY_CLEAR:
			case STORY_ADD_ITEM:
			case STORY_FILL:
			case STORY_GAME:
			// These five kinds leave no word in the flow; they appear only in the scene's tally.
			case STORY_SETTINGS: Count(aStep, aScene, aTallies); break;
			default: break; // frames are read with their cut-scene; visibility is checked on its own
			}
		}
		EpisodeSummary aSummary;
		aSummary.mFlow = Join(aFlow, " ");
		std::vector<std::string> aTexts;
		for (const auto& aTally : aTallies)
			aTexts.push_back(aTally.second.Text());
		aSummary.mScenes = Join(aTexts, "; ");
		aSummary.mList = Join(mScenes, " ");
		return aSummary;
	}

private:
	// The frames of the cut-scene made at step theFirst, up to the step that plays it.
	static std::string Frames(const std::vector<StoryStep_s>& theSteps, size_t theFirst)
	{
		std::vector<std::string> aFrames;
		// Starts behind the step that made the cut-scene, which is no frame itself.
		size_t i = theFirst + 1;
		for (; i < theSteps.size() && theSteps[i].mKind != STORY_PLAY_CUT_SCENE; i++)
			aFrames.push_back(FrameText(theSteps[i]));
		// The loop ran off the end without meeting a play step. The extra words make the flow
		// differ from the expected one, so a cut-scene that is never played fails the test.
		if (i == theSteps.size())
			aFrames.push_back("NOT PLAYED");
		return Join(aFrames, " ");
	}

	// Finds the tally of the scene, or makes one at its first step, and adds this step to it.
	// Several fills add up, while a later game number replaces an earlier one.
	void Count(const StoryStep_s& theStep, int theScene, std::vector<std::pair<int, SceneTally>>& theTallies)
	{
		// Returning here keeps the negative index away from mScenes below. ADD_FAILURE marks the
		// test as failed but lets the replay go on.
		if (theScene < 0)
		{
			ADD_FAILURE() << "a scene step on a scene the list lacks";
			return;
		}
		SceneTally* aTally = nullptr;
		for (auto& anEntry : theTallies)
			if (anEntry.first == theScene)
				aTally = &anEntry.second;
		if (aTally == nullptr)
		{
			theTallies.push_back({theScene, SceneTally()});
			// The pointer is taken after push_back, because growing the vector may move its
			// entries. It is used only within this call for the same reason.
			aTally = &theTallies.back().second;
			aTally->mName = mScenes[theScene];
		}
		// A clear only sets the flag and leaves the counts alone, so the tally does not tell
		// whether items were added before or after it.
		if (theStep.mKind == STORY_CLEAR)
			aTally->bCleared = true;
		else if (theStep.mKind == STORY_ADD_ITEM)
			aTally->mItems++;
		else if (theStep.mKind == STORY_FILL)
			aTally->mFill += theStep.mValue;
		else if (theStep.mKind == STORY_GAME)
			aTally->mGame = theStep.mValue;
		else
			aTally->bSettings = true;
	}

	// Puts the glue only between parts: {"a", "b"} with a space gives "a b", and no parts give an
	// empty text.
	static std::string Join(const std::vector<std::string>& theParts, const char* theGlue)
	{
		std::string aText;
		for (const std::string& aPart : theParts)
			aText += (aText.empty() ? "" : theGlue) + aPart;
		return aText;
	}

	std::vector<std::string> mScenes;
	// No chapter of the story has this number, so the first episode entered counts as a new
	// chapter.
	int mChapter = -1;
};

// One row of THE_STORY: the place of an episode and the three texts that StoryReplay has to give
// for it.
struct ExpectedEpisode
{
	int mChapter;
	int mEpisode;
	// Words in step order. A number after "erase" or "active" is a place in the scene list, and
	// "cut(...)" holds the frames as FrameText writes them.
	const char* mFlow;
	const char* mScenes;
	// Empty when the episode leaves no scene, as after a drop with nothing added.
	const char* mList;
};

// The whole story, episode by episode, played from the first to the last.
const ExpectedEpisode THE_STORY[] = {
	{0, 0, "diary drop cut(01/4 011/1 02/3 03/3 (1,1,1)) timer", "", ""},
	{0, 1, "+Cabinet active0", "Cabinet 5+10", "Cabinet"},
	{0, 2, "+Garden", "Garden 1+11", "Cabinet Garden"},
	{0, 3, "+Garage active2", "Cabinet clear 5+11; Garden clear 5+11; Garage clear 5+11", "Cabinet Garden Garage"},
	{0, 4, "drop cut(04/4)", "", ""},
	{0, 5, "chapter1 allfound", "", ""},

	{1, 0, "drop cut((2,2,0))", "", ""},
	{1, 1, "+Helen_room +Boy_Room active0 timer", "Helen_room 0+12 s; Boy_Room 17+7 g15 s", "Helen_room Boy_Room"},
	{1, 2, "drop cut((-1,3,2))", "", ""},
	{1, 3, "+Swamp active0", "Swamp 17+9 g24 s", "Swamp"},
	{1, 4, "drop cut(05/4 (-1,3,3))", "", ""},
	{1, 5, "+Fighting_Cock_inn active0", "Fighting_Cock_inn 11+9 s", "Fighting_Cock_inn"},
	{1, 6, "+Tavern active1", "Fighting_Cock_inn clear 0+12; Tavern 12+10 g18 s", "Fighting_Cock_inn Tavern"},
	{1, 7, "drop cut((-1,3,8))", "", ""},
	{1, 8, "erase0:none +Fighting_Cock_inn_night active0", "Fighting_Cock_inn_night 10+0 s",
	 "Fighting_Cock_inn_night"},
	{1, 9, "drop cut(06/4 07/3 08/4) chapter2", "", ""},

	{2, 0, "drop cut((3,4,4)) timer", "", ""},
	{2, 1, "+Entrance active0", "Entrance 15+11", "Entrance"},
	{2, 2, "+Raylot_room active1", "Entrance clear 0+12; Raylot_room 2+10", "Entrance Raylot_room"},
	{2, 3, "erase0", "Raylot_room clear 5+11 g14", "Raylot_room"},
	{2, 4, "", "Raylot_room clear 10+11", "Raylot_room"},
	{2, 5, "drop cut((-1,4,2))", "", ""},
	{2, 6, "+Swamp active0", "Swamp 0+12 s", "Swamp"},
	{2, 7, "drop cut((-1,4,1))", "", ""},
	{2, 8, "picture erase0:none erase0:none erase0:none +Helen_room_night active0", "Helen_room_night 1+0 s",
	 "Helen_room_night"},
	{2, 9, "drop cut(10/4)", "", ""},
	{2, 10, "picture +Cabinet +Garden +Garage active0", "Cabinet 5+0; Garden 3+0; Garage 3+0",
	 "Cabinet Garden Garage"},
	{2, 11, "drop cut(11/2) chapter3", "", ""},

	{3, 0, "drop cut((4,5,5)) timer", "", ""},
	{3, 1, "+Train_Station +Slum active0", "Train_Station 5+11; Slum 0+12", "Train_Station Slum"},
	{3, 2, "drop cut((-1,5,6))", "", ""},
	{3, 3, "+Museum active0", "Museum 16+8", "Museum"},
	{3, 4, "drop cut((-1,5,16))", "", ""},
	{3, 5, "+Slum active0", "Slum 0+12", "Slum"},
	{3, 6, "drop cut((-1,5,8) 12/3 121/3)", "", ""},
	{3, 7, "+Slum_night active0", "Slum_night 20+0 s", "Slum_night"},
	{3, 8, "drop cut((-1,6,7))", "", ""},
	{3, 9, "+Telegraphe active0", "Telegraphe 0+12 g23", "Telegraphe"},
	{3, 10, "chapter4 allfound", "", "Telegraphe"},

	{4, 0, "drop cut((5,6,9)) timer", "", ""},
	{4, 1, "+Wating_room active0", "Wating_room 10+10 g17 s", "Wating_room"},
	{4, 2, "cut(13/3)", "", "Wating_room"},
	{4, 3, "finished keepactive", "Wating_room g25", "Wating_room"},
	{4, 4, "drop cut((-1,6,10))", "", ""},
	{4, 5, "+Cemetery active0", "Cemetery 21+9 g21 s", "Cemetery"},
	{4, 6, "+Crypt active1", "Cemetery clear 0+11; Crypt 6+10 g22 s", "Cemetery Crypt"},
	{4, 7, "drop cut((-1,7,6))", "", ""},
	{4, 8, "+Museum active0", "Museum 1+11 g19", "Museum"},
	{4, 9, "chapter5 allfound", "", "Museum"},

	{5, 0, "drop cut((6,7,11)) timer", "", ""},
	{5, 1, "+Bridge active0", "Bridge 1+11 s", "Bridge"},
	{5, 2, "drop cut((-1,7,15))", "", ""},
	{5, 3, "+Sewer active0", "Sewer 18+7 g27 s", "Sewer"},
	{5, 4, "drop cut(18/4 (-1,7,13))", "", ""},
	{5, 5, "+Treasury active0", "Treasury 1+0 g28 s", "Treasury"},
	{5, 6, "drop cut(170/3 19/4 20/3 21/4 22/3 25/4 26/4 17/1@7 27/2@7 28/1@7 [location_14]@7)", "", ""},
	{5, 7, "end", "", ""},
};

// Every step of an episode in words, for the episodes whose order of hiding and showing matters.
std::vector<std::string> StepWords(int theChapter, int theEpisode)
{
	std::vector<std::string> aWords;
	const StoryEpisode_s* anEpisode = FindStoryEpisode(theChapter, theEpisode);
	// An unknown episode gives an empty list, so the comparison in the test fails instead of a
	// null pointer being read.
	if (anEpisode == nullptr)
		return aWords;
	for (const StoryStep_s& aStep : anEpisode->mSteps)
	{
		switch (aStep.mKind)
		{
		case STORY_PICTURE_MODE: aWords.push_back("picture"); break;
		case STORY_TIMER: aWords.push_back("timer"); break;
		// The raw number from the step, not checked against any list. Here three erases in a row
		// all read "erase 0", whether or not there is a scene to take away.
		case STORY_ERASE_SCENE: aWords.push_back("erase " + std::to_string(aStep.mScene)); break;
		case STORY_ADD_SCENE: aWords.push_back("+" + aStep.mName); break;
		case STORY_HIDE: aWords.push_back("hide " + aStep.mName); break;
		case STORY_SHOW: aWords.push_back("show " + aStep.mName); break;
		case STORY_ADD_ITEM: aWords.push_back("add " + aStep.mName); break;
		case STORY_FILL: aWords.push_back("fill " + std::to_string(aStep.mValue)); break;
		case STORY_GAME: aWords.push_back("game " + std::to_string(aStep.mValue)); break;
		case STORY_SETTINGS: aWords.push_back("settings"); break;
		case STORY_ACTIVE: aWords.push_back("active " + std::to_string(aStep.mScene)); break;
		// Kinds without a word of their own, such as a clear or a cut-scene, still take a place in
		// the list. An unexpected one therefore shows up as "?" instead of going unnoticed.
		default: aWords.push_back("?"); break;
		}
	}
	return aWords;
}

TEST(StoryScriptTest, ChaptersHaveTheirEpisodesInOrder)
{
	// Needs an entry for each chapter up to STORY_CHAPTER_COUNT, since the loop indexes it by
	// chapter. The counts add up to 57, the number of rows in THE_STORY.
	const int aCounts[] = {6, 10, 12, 11, 10, 8};
	for (int c = 0; c < STORY_CHAPTER_COUNT; c++)
	{
		// Asserted, because the loop below looks up as many episodes as the count says.
		ASSERT_EQ(StoryEpisodeCount(c), aCounts[c]) << "chapter " << c;
		for (int e = 0; e < aCounts[c]; e++)
		{
			const StoryEpisode_s* anEpisode = FindStoryEpisode(c, e);
			ASSERT_NE(anEpisode, nullptr);
			EXPECT_EQ(anEpisode->mChapter, c);
			EXPECT_EQ(anEpisode->mEpisode, e);
		}
	}
	// Places just outside the story: a chapter or an episode of -1, the chapter after the last,
	// and the episode after the last in chapters 0, 5 and 1.
	const int anOutside[][2] = {{-1, 0}, {6, 0}, {0, -1}, {0, 6}, {5, 8}, {1, 10}};
	for (const auto& aPlace : anOutside)
		EXPECT_EQ(FindStoryEpisode(aPlace[0], aPlace[1]), nullptr) << aPlace[0] << "/" << aPlace[1];
	EXPECT_EQ(StoryEpisodeCount(-1), 0);
	EXPECT_EQ(StoryEpisodeCount(6), 0);
}

// One replay serves all rows, because the scene list of an episode depends on those before it.
// Moving a row or testing one alone would change the expected texts.
TEST(StoryScriptTest, TheStoryPlaysEpisodeByEpisode)
{
	// A row left out would let its episode go untested, and the scenes it adds or drops would be
	// missing from the rows that follow.
	ASSERT_EQ(sizeof(THE_STORY) / sizeof(THE_STORY[0]), 57u);
	StoryReplay aReplay;
	for (const ExpectedEpisode& anExpected : THE_STORY)
	{
		const StoryEpisode_s* anEpisode = FindStoryEpisode(anExpected.mChapter, anExpected.mEpisode);
		ASSERT_NE(anEpisode, nullptr);
		EpisodeSummary aSummary = aReplay.Enter(*anEpisode);
		SCOPED_TRACE(std::to_string(anExpected.mChapter) + "/" + std::to_string(anExpected.mEpisode));
		// Expectations, not assertions: the replay builds its list from the steps and never from
		// the expected row, so later rows can still be judged after a mismatch.
		EXPECT_EQ(aSummary.mFlow, anExpected.mFlow);
		EXPECT_EQ(aSummary.mScenes, anExpected.mScenes);
		EXPECT_EQ(aSummary.mList, anExpected.mList);
	}
}

// Objects are hidden before the random fill and most come back after it. In 0/1 dancing_man and
// message stay hidden, while the other five are shown again once the 10 random items are chosen.
// The five "add" steps there are the 5 in "Cabinet 5+10" of THE_STORY.
TEST(StoryScriptTest, StoryObjectsAreHiddenFromTheFillAndShownAfter)
{
	EXPECT_EQ(StepWords(0, 1),
	          (std::vector<std::string>{"+Cabinet", "hide dancing_man", "hide message", "hide cowboy_boot", "hide hot_dog",
	                                    "hide cigarette", "hide saddle", "hide whiskey", "add bullet_hole_1",
	                                    "add bullet_hole_2", "add bullet_hole_3", "add bullet_shell",
	                                    "add bullet_shell_1", "fill 10", "show cowboy_boot", "show hot_dog",
	                                    "show cigarette", "show saddle", "show whiskey", "active 0"}));
	EXPECT_EQ(StepWords(1, 1),
	          (std::vector<std::string>{"+Helen_room", "hide Air_Vent", "hide Cord", "fill 12", "show Air_Vent",
	                                    "show Cord", "settings", "+Boy_Room", "add pencil_1", "add pencil_2",
	                                    "add pencil_3", "add pencil_4", "add pencil_5", "add pencil_6", "add Hanoi_Tower",
	                                    "add Hanoi_Disk_1", "add Hanoi_Disk_2", "add Hanoi_Disk_3", "add Hanoi_Disk_4",
	                                    "add Toy_3", "add Toy_4", "add Toy_5", "add Toy_7", "add Toy_8", "add Toy_10",
	                                    "hide Toy", "fill 7", "show Toy", "game 15", "settings", "active 0", "timer"}))
	    << "the countdown restarts last";
}

// The episode has one "add" and no fill, which matches "1+0" in THE_STORY. The objects snake and
// snake_10 are hidden and never shown again.
TEST(StoryScriptTest, OnlyTheFirstSnakeIsLeftShownAndListed)
{
	EXPECT_EQ(StepWords(2, 8),
	          (std::vector<std::string>{"picture", "erase 0", "erase 0", "erase 0", "+Helen_room_night", "hide snake",
	                                    "show snake_1", "hide snake_10", "add snake_1", "settings", "active 0"}));
}

// Each hide is followed at once by the show of its counterpart. Artefact is hidden, listed by name
// before the fill and shown after it, whereas Broken_Glass, Moon_stone and Coin stay hidden.
TEST(StoryScriptTest, EachSkeletonIsSwappedForItsCompleteOneInTurn)
{
	EXPECT_EQ(StepWords(4, 8),
	          (std::vector<std::string>{"+Museum", "hide Broken_Glass", "hide Artefact", "hide Moon_stone", "hide Coin",
	                                    "hide Skeleton_1", "show Skeleton_1_complete", "hide Skeleton_2",
	                                    "show Skeleton_2_complete", "hide Skeleton_3", "show Skeleton_3_complete",
	                                    "hide Skeleton_4", "show Skeleton_4_complete", "hide Skeleton_5",
	                                    "show Skeleton_5_complete", "add Artefact", "fill 11", "show Artefact", "game 19",
	                                    "active 0"}));
}

TEST(StoryScriptTest, AStepActsOnlyOnASceneTheListHas)
{
	// Step 0 of this episode adds Cabinet, so step 1 is the first that works on it.
	StoryStep_s anAdded = FindStoryEpisode(0, 1)->mSteps[1]; // hide, on the scene just added
	StoryStep_s aFirst = FindStoryEpisode(0, 3)->mSteps[0];  // clear scene 0
	StoryStep_s aThird = FindStoryEpisode(0, 3)->mSteps.back(); // active 2
	// Pins the scene number of each borrowed step, so that a change in the story stops the test
	// here and does not make the cases below mean something else.
	ASSERT_EQ(anAdded.mScene, STORY_ADDED_SCENE);
	ASSERT_EQ(aFirst.mScene, 0);
	ASSERT_EQ(aThird.mScene, 2);
	// The added scene is the last of the list: 3 scenes give index 2. A fixed number holds only
	// while it is below the count, so scene 2 of 2 gives -1. With no scenes, both kinds give -1.
	const struct
	{
		// A reference to one of the three local steps, which live as long as the table.
		const StoryStep_s& mStep;
		int mSceneCount;
		int mIndex;
	} aCases[] = {
		{anAdded, 0, -1}, {anAdded, 1, 0}, {anAdded, 3, 2}, {aFirst, 0, -1}, {aFirst, 1, 0},
		{aThird, 2, -1},  {aThird, 3, 2},
	};
	for (const auto& aCase : aCases)
		EXPECT_EQ(StorySceneIndex(aCase.mStep, aCase.mSceneCount), aCase.mIndex)
		    << aCase.mStep.mScene << " of " << aCase.mSceneCount;
}

// The list is wider than the replay: Library closes it, although no row of THE_STORY adds that
// scene.
TEST(StoryScriptTest, TheStoryHoldsTwentyFourScenes)
{
	const std::vector<std::string>& aNames = StorySceneNames();
	EXPECT_EQ(aNames.size(), 24u);
	EXPECT_EQ(aNames.front(), "Cabinet");
	EXPECT_EQ(aNames.back(), "Library");
	// Upper and lower case do not matter in a scene name.
	for (const char* aName : {"cabinet", "BOY_ROOM", "Wating_Room", "Treasury", "library", "Helen_room_night"})
		EXPECT_TRUE(IsStoryScene(aName)) << aName;
	// The whole name has to match: a trailing space or only the first part, as in "Helen", is
	// refused.
	for (const char* aName : {"", "map", "Menu", "Cabinet ", "Helen", "Diary"})
		EXPECT_FALSE(IsStoryScene(aName)) << aName;
}

TEST(StoryScriptTest, SceneSettingsTakeTheFirstMatchingRow)
{
	// Checks the names in the rows themselves, because a misspelt scene would otherwise just never
	// be found.
	for (const SceneSettings_s& aRow : SceneSettingsRows())
		for (const std::string& aScene : aRow.mScenes)
			EXPECT_TRUE(IsStoryScene(aScene)) << aScene << " is no scene of the story";

	// The lower-case name finds the row, which applies to this one episode. The same scene in 0/3
	// and 2/10 has none.
	const SceneSettings_s* anOpening = FindSceneSettings("cabinet", 0, 1);
	ASSERT_NE(anOpening, nullptr);
	ASSERT_EQ(anOpening->mSettings.size(), 1u);
	EXPECT_EQ(anOpening->mSettings[0].mField, SETTING_ALL_ITEMS_FOUND_DELAY);
	EXPECT_EQ(anOpening->mSettings[0].mValue, 0.0f);
	EXPECT_EQ(FindSceneSettings("Cabinet", 0, 3), nullptr) << "the opening episode only";
	EXPECT_EQ(FindSceneSettings("Cabinet", 2, 10), nullptr);
	EXPECT_EQ(FindSceneSettings("Garden", 0, 2), nullptr);
	// Compares addresses, not contents, so two separate rows with equal settings would fail. The
	// same goes for the next line.
	EXPECT_EQ(FindSceneSettings("Helen_room", 1, 1), FindSceneSettings("HELEN_ROOM_NIGHT", 2, 8));
	EXPECT_EQ(FindSceneSettings("Slum_night", 3, 7), FindSceneSettings("Fighting_Cock_inn_night", 1, 8));
	ASSERT_NE(FindSceneSettings("Boy_Room", 1, 1), nullptr);
	EXPECT_EQ(FindSceneSettings("Boy_Room", 1, 1)->mSettings.back().mField, SETTING_RAIN_SPEED);
}

TEST(StoryScriptTest, LinksAndGroupsNameTheirObjects)
{
	const SceneSettings_s* aSewer = FindSceneSettings("Sewer", 5, 3);
	ASSERT_NE(aSewer, nullptr);
	// Counts the groups and also numbers the expected names, so the valves have to come as Valve_1
	// to Valve_10 in that order.
	int aValves = 0;
	std::vector<std::string> aLinks;
	for (const SceneSetting_s& aSetting : aSewer->mSettings)
	{
		// Both kinds of link are collected as "object>text" in row order, so the list below checks
		// the names and their sequence together.
		if (aSetting.mField == SETTING_BOX || aSetting.mField == SETTING_DRAG_TARGET)
			aLinks.push_back(aSetting.mObject + ">" + aSetting.mText);
		if (aSetting.mField == SETTING_GROUP)
		{
			EXPECT_EQ(aSetting.mObject, "Valve_" + std::to_string(++aValves));
		}
	}
	EXPECT_EQ(aLinks, (std::vector<std::string>{"Matchbox_Lantern>Effect_fireplace", "Matchbox_Lantern>Lantern_placed"}));
	EXPECT_EQ(aValves, 10);

	const SceneSettings_s* aTreasury = FindSceneSettings("Treasury", 5, 5);
	ASSERT_NE(aTreasury, nullptr);
	int aSkulls = 0;
	for (const SceneSetting_s& aSetting : aTreasury->mSettings)
	{
		// Looks at the text as well, so an original name given for something else is not counted
		// as a skull.
		if (aSetting.mField == SETTING_ORIGINAL_NAME && aSetting.mText == "TreasurySkull")
		{
			EXPECT_EQ(aSetting.mObject, "Skull_" + std::to_string(++aSkulls));
		}
	}
	EXPECT_EQ(aSkulls, 10);
	EXPECT_EQ(aTreasury->mSettings.front().mField, SETTING_DRAG_TARGET_FROM_MASK);
	// Object and field are joined into one text so that a single comparison covers both, and a
	// failure prints the two together.
	EXPECT_EQ(aTreasury->mSettings.back().mObject + " " + std::to_string(aTreasury->mSettings.back().mField),
	          "TREASURE " + std::to_string(SETTING_HIDDEN));
}

} // namespace
