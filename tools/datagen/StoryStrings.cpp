#include "StoryStrings.h"

#include "CutScenes.h"
#include "StoryScenes.h"
#include "StoryWalk.h"

#include "core/Common.h"
#include "play/StoryScript.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace Fenwix
{
namespace DataGen
{

namespace
{
// A text, and whether a message box shows it (emptied in the variant without message texts).
struct StoryText_s
{
	std::string mId;
	std::string mText;
	bool mInBox;
};

const std::pair<const char*, const char*> TITLES[] = {
	{"Cabinet", "Study"},
	{"Garden", "Garden"},
	{"Garage", "Garage"},
	{"Helen_room", "Helen's room"},
	{"Boy_Room", "Nursery"},
	{"Swamp", "Swamp"},
	{"Fighting_Cock_inn", "Coaching inn"},
	{"Tavern", "Tavern"},
	{"Fighting_Cock_inn_night", "Inn at night"},
	{"Entrance", "Entrance hall"},
	{"Raylot_room", "Raylot's room"},
	{"Helen_room_night", "Helen's room at night"},
	{"Train_Station", "Station"},
	{"Slum", "Back streets"},
	{"Museum", "Museum"},
	{"Slum_night", "Back streets at night"},
	{"Telegraphe", "Telegraph office"},
	{"Wating_room", "Waiting room"},
	{"Cemetery", "Cemetery"},
	{"Crypt", "Crypt"},
	{"Bridge", "Bridge"},
	{"Sewer", "Sewer"},
	{"Treasury", "Treasury"},
	{"Library", "Library"},
};

// The places of the cut-scenes' title frames by their numbers; 14 is the epilogue's closing text.
const std::pair<int, const char*> PLACES[] = {
	{0, "The county"},          {1, "The manor"},        {2, "The marshes"},          {3, "The coaching inn"},
	{4, "The estate"},          {5, "The station"},      {6, "The museum"},           {7, "The telegraph office"},
	{8, "Nightfall"},           {9, "The waiting room"}, {10, "The cemetery"},        {11, "The river"},
	{13, "The treasury"},       {15, "Under the town"},  {16, "The back streets"},
	{14, "And so the case was closed. Thank you for playing."},
};

// The side panel, the status boxes and the tips; true where a message box shows the text.
const StoryText_s PLAY_TEXTS[] = {
	{"newobjective", "New objective", false},
	{"foundclue", "A clue!", false},
	{"CHAPTER_0_1_OBJECTIVE_INACTIVE", "Find the listed objects in the study. Click the journal for your notes.", true},
	{"findobjects", "Find %d objects", false},
	{"contour", "Find the outline (%d left)", false},
	{"destination", "Destinations", false},
	{"destination_select", "Everything here is found: choose where to go", false},
	{"PAUSED", "Paused", false},
	{"MENU", "Menu", false},
	{"TIP16_HEADER", "Well done", false},
	{"TIP16_TEXT", "Every listed object of this place is found.", true},
	{"STATUS0_HEADER", "Out of time", false},
	{"STATUS0_TEXT", "The time is up. The chapter starts again.", true},
	{"STATUS1_HEADER", "Hint", false},
	{"STATUS1_TEXT", "The hint is not ready yet: wait until it has filled up.", true},
	{"STATUS2_HEADER", "Careful", false},
	{"STATUS2_TEXT", "Clicking at random costs 30 seconds.", true},
	{"STATUS2_TEXT_NOTIMER", "Clicking at random empties the hint.", true},
	{"skip_puzzle", "Skip", false},
	{"reset_puzzle", "Reset", false},
	{"solve_later", "Solve later", false},
	{"TIP32_HEADER", "Skip the puzzle", false},
	{"TIP32_TEXT", "Skip this puzzle? It costs ten minutes.", true},
	{"TIP32_TEXT_NOTIMER", "Skip this puzzle?", true},
	{"TIP33_HEADER", "Start again", false},
	{"TIP33_TEXT", "Start this puzzle again from the beginning?", true},
	{"TIP", "Tip", false},
	{"TIP_PLAY", "Click Play to start the case.", false},
	{"TIP_CLUES", "The objects to find are listed here.", false},
	{"TIP_TIMER", "The clock shows the time left for this chapter.", false},
	{"TIP_HINT", "Stuck? The hint shows one object when it is full.", false},
	{"TIP_DESTINATION", "Other places wait: click here to go there.", false},
	{"TIP_DESTINATION_1", "Choose the place to search next.", false},
	{"TIP_DESTINATION_2", "Everything here is found: pick another place.", false},
	{"TIP_DIARY", "Clues go to the journal. Click it to read them.", false},
	{"TIP_PUZZLE", "A puzzle waits in the journal.", false},
	{"prism_at_crypt", "Inside the chest lies a prism.", true},
	// The only item line with a text of its own.
	{"#Hanoi tower", "Toy tower", false},
};

// The objects whose finding opens the library's and the treasury's games.
const std::pair<const char*, int> ACTIVATIONS[] = {{"simon", 3}, {"zodiac", 10}};
const char* const ACTIVATION_OBJECTS[] = {"Book_%d", "Skull_%d"};

std::string Lower(const std::string& theText)
{
	return StringToLower(theText);
}

// "the study", "the study and the garden", "the study, the garden and the garage".
std::string TitleList(const std::vector<std::string>& theScenes)
{
	std::string aList;
	for (size_t i = 0; i < theScenes.size(); ++i)
	{
		if (i > 0)
			aList += i + 1 == theScenes.size() ? " and " : ", ";
		aList += "the " + Lower(StorySceneTitle(theScenes[i]));
	}
	return aList;
}

// What each scene episode names: its scenes in the order they come, and whether it has items.
struct Episode_s
{
	std::vector<std::string> mScenes;
	bool mHasItems = false;
};

std::map<std::pair<int, int>, Episode_s> SceneEpisodes()
{
	std::map<std::pair<int, int>, Episode_s> anEpisodes;
	WalkStory([&](const StoryWalkStep_s& theStep) {
		if (theStep.mScene.empty() || theStep.mStep->mKind == STORY_ERASE_SCENE)
			return;
		Episode_s& anEpisode = anEpisodes[{theStep.mChapter, theStep.mEpisode}];
		if (std::find(anEpisode.mScenes.begin(), anEpisode.mScenes.end(), theStep.mScene) == anEpisode.mScenes.end())
			anEpisode.mScenes.push_back(theStep.mScene);
		StoryStepKind aKind = theStep.mStep->mKind;
		anEpisode.mHasItems = anEpisode.mHasItems || aKind == STORY_ADD_ITEM || aKind == STORY_FILL;
	});
	return anEpisodes;
}

void AddEpisodeTexts(std::vector<StoryText_s>& theTexts)
{
	int aChapterWithClue = -1;
	for (const auto& anEntry : SceneEpisodes())
	{
		int c = anEntry.first.first, e = anEntry.first.second;
		const Episode_s& anEpisode = anEntry.second;
		std::string aPlaces = TitleList(anEpisode.mScenes);
		std::string anObjective = anEpisode.mHasItems ? "Search " + aPlaces + " for the listed objects."
		                                              : "Solve the puzzle of " + aPlaces + ".";
		theTexts.push_back({StrFormat("CHAPTER_%d_%d_OBJECTIVE", c, e), anObjective, true});
		theTexts.push_back({StrFormat("CHAPTER_%d_%d_COMPLETE", c, e), "Well searched: " + aPlaces + " told their story.", true});
		// The first scene episode of each chapter leaves a clue in the journal; the opening has a
		// header of its own, the others take "newobjective".
		if (c != aChapterWithClue)
		{
			aChapterWithClue = c;
			theTexts.push_back({StrFormat("CHAPTER_%d_%d_CLUE", c, e), "Chapter " + std::to_string(c + 1) + " leads to " + aPlaces + ".", false});
		}
		if (c == 0 && e == 1)
			theTexts.push_back({StrFormat("CHAPTER_%d_%d_OBJECTIVE_HEADER", c, e), "A new case", false});
	}
}

void AddClueTexts(std::vector<StoryText_s>& theTexts)
{
	for (const StoryClue_s& aClue : StoryItemClues())
	{
		std::string aPlace = "the " + Lower(StorySceneTitle(aClue.mScene));
		std::string aText = aClue.mGroup ? "Every " + Lower(aClue.mName) + " of " + aPlace + " is found: they belong together."
		                                 : "A " + Lower(aClue.mName) + " in " + aPlace + ": worth a note.";
		theTexts.push_back({aClue.mId, aText, true});
	}
	for (size_t g = 0; g < sizeof(ACTIVATIONS) / sizeof(ACTIVATIONS[0]); ++g)
		for (int n = 1; n <= ACTIVATIONS[g].second; ++n)
			theTexts.push_back({"activate_" + std::string(ACTIVATIONS[g].first) + "_" + std::to_string(n),
			                    StrFormat(ACTIVATION_OBJECTS[g], n), false});
}

void AddTitlesAndCutScenes(std::vector<StoryText_s>& theTexts)
{
	for (const std::string& aScene : StorySceneNames())
		theTexts.push_back({"title_" + Lower(aScene), StorySceneTitle(aScene), false});
	theTexts.push_back({"Chapter", "Chapter", false});
	theTexts.push_back({"Day", "Day", false});
	for (const auto& aPlace : PLACES)
		theTexts.push_back({StrFormat("location_%d", aPlace.first), aPlace.second, false});
	for (const std::string& aPicture : CutScenePictureNames())
		theTexts.push_back({"intro" + aPicture, "The story goes on (picture " + aPicture + ").", false});
}
} // namespace

std::string StorySceneTitle(const std::string& theScene)
{
	for (const auto& aTitle : TITLES)
		if (Lower(aTitle.first) == Lower(theScene))
			return aTitle.second;
	return theScene;
}

bool AddStoryStrings(DataSet& theDataSet)
{
	std::vector<StoryText_s> aTexts(std::begin(PLAY_TEXTS), std::end(PLAY_TEXTS));
	AddEpisodeTexts(aTexts);
	AddClueTexts(aTexts);
	AddTitlesAndCutScenes(aTexts);
	for (const StoryText_s& aText : aTexts)
	{
		bool isEmptied = aText.mInBox && theDataSet.Options().mEmptyMessageTexts;
		if (!theDataSet.Strings().AddString(aText.mId, isEmptied ? "" : aText.mText))
			return false;
	}
	return true;
}

} // namespace DataGen
} // namespace Fenwix
