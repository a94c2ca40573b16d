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
// How a text is added: whether a message box shows it (emptied in the variant without message
// texts), and whether other parts of the data set write it too (then the first one written stays).
enum TextUse
{
	SHOWN,
	IN_BOX,
	SHARED,
	SHARED_IN_BOX
};

struct StoryText_s
{
	std::string mId;
	std::string mText;
	TextUse mUse;
};

bool IsInBox(TextUse theUse)
{
	return theUse == IN_BOX || theUse == SHARED_IN_BOX;
}

// A shared text that another part wrote first stays as it is, but for the variant's emptying.
bool AddText(StringTableWriter& theStrings, const StoryText_s& theText, bool isEmptied)
{
	bool isShared = theText.mUse == SHARED || theText.mUse == SHARED_IN_BOX;
	if (isShared && theStrings.FindString(theText.mId) != nullptr)
		return !isEmptied || theStrings.ReplaceString(theText.mId, "");
	return theStrings.AddString(theText.mId, isEmptied ? "" : theText.mText);
}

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

// The side panel, the status boxes, the mini-games' commands and the tips.
const StoryText_s PLAY_TEXTS[] = {
	{"newobjective", "New objective", SHOWN},
	{"foundclue", "A clue!", SHARED},
	{"CHAPTER_0_1_OBJECTIVE_INACTIVE", "Find the listed objects in the study. Click the journal for your notes.", IN_BOX},
	// The count stands last, so the header reads right for one object as for many.
	{"findobjects", "Left to find: %d", SHOWN},
	{"contour", "Find the outline (%d left)", SHOWN},
	{"destination", "Destinations", SHOWN},
	{"destination_select", "Everything here is found: choose where to go", SHOWN},
	{"PAUSED", "Paused", SHOWN},
	{"MENU", "Menu", SHOWN},
	{"TIP16_HEADER", "Well done", SHOWN},
	{"TIP16_TEXT", "Every listed object of this place is found.", IN_BOX},
	{"STATUS0_HEADER", "Out of time", SHOWN},
	{"STATUS0_TEXT", "The time is up. The chapter starts again.", IN_BOX},
	{"STATUS1_HEADER", "Hint", SHOWN},
	{"STATUS1_TEXT", "The hint is not ready yet: wait until it has filled up.", IN_BOX},
	{"STATUS2_HEADER", "Careful", SHOWN},
	{"STATUS2_TEXT", "Clicking at random costs 30 seconds.", IN_BOX},
	{"STATUS2_TEXT_NOTIMER", "Clicking at random empties the hint.", IN_BOX},
	{"skip_puzzle", "Skip", SHARED},
	{"reset_puzzle", "Reset", SHARED},
	{"solve_later", "Solve later", SHARED},
	{"TIP32_HEADER", "Skip the puzzle", SHARED},
	{"TIP32_TEXT", "Skip this puzzle? It costs ten minutes.", SHARED_IN_BOX},
	{"TIP32_TEXT_NOTIMER", "Skip this puzzle?", SHARED_IN_BOX},
	{"TIP33_HEADER", "Start again", SHARED},
	{"TIP33_TEXT", "Start this puzzle again from the beginning?", SHARED_IN_BOX},
	{"TIP", "Tip", SHARED},
	{"TIP_PLAY", "Click Play to start the case.", SHOWN},
	{"TIP_CLUES", "The objects to find are listed here.", SHOWN},
	{"TIP_TIMER", "The clock shows the time left for this chapter.", SHOWN},
	{"TIP_HINT", "Stuck? The hint shows one object when it is full.", SHOWN},
	{"TIP_DESTINATION", "Other places wait: click here to go there.", SHOWN},
	{"TIP_DESTINATION_1", "Choose the place to search next.", SHOWN},
	{"TIP_DESTINATION_2", "Everything here is found: pick another place.", SHOWN},
	{"TIP_DIARY", "Clues go to the journal. Click it to read them.", SHOWN},
	{"TIP_PUZZLE", "A puzzle waits in the journal.", SHOWN},
	{"prism_at_crypt", "Inside the chest lies a prism.", IN_BOX},
};

// The library's first books open its game; in the treasury the writing opens the zodiac, whose
// quake shows the basement, and the skulls it lists go when the game is won.
const int SIMON_ACTIVATIONS = 3;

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
		theTexts.push_back({StrFormat("CHAPTER_%d_%d_OBJECTIVE", c, e), anObjective, IN_BOX});
		theTexts.push_back({StrFormat("CHAPTER_%d_%d_COMPLETE", c, e), "Well searched: " + aPlaces + " told their story.", IN_BOX});
		// The first scene episode of each chapter leaves a clue in the journal; the opening has a
		// header of its own, the others take "newobjective".
		if (c != aChapterWithClue)
		{
			aChapterWithClue = c;
			theTexts.push_back({StrFormat("CHAPTER_%d_%d_CLUE", c, e), "Chapter " + std::to_string(c + 1) + " leads to " + aPlaces + ".", SHOWN});
		}
		if (c == 0 && e == 1)
			theTexts.push_back({StrFormat("CHAPTER_%d_%d_OBJECTIVE_HEADER", c, e), "A new case", SHOWN});
	}
}

void AddClueTexts(std::vector<StoryText_s>& theTexts)
{
	for (const StoryClue_s& aClue : StoryItemClues())
	{
		std::string aPlace = "the " + Lower(StorySceneTitle(aClue.mScene));
		std::string aText = aClue.mGroup ? "Every " + Lower(aClue.mName) + " of " + aPlace + " is found: they belong together."
		                                 : "A " + Lower(aClue.mName) + " in " + aPlace + ": worth a note.";
		theTexts.push_back({aClue.mId, aText, IN_BOX});
	}
	for (int n = 1; n <= SIMON_ACTIVATIONS; ++n)
		theTexts.push_back({StrFormat("activate_simon_%d", n), StrFormat("Book_%d", n), SHOWN});
	theTexts.push_back({"activate_zodiac_1", "Writing", SHARED});
}

// A diary made anew for a later chapter (after a time-out, or for a chapter chosen on the case
// board) is given the story pictures and clues of the chapters before it: the opening's first two
// pictures and two of its clues, the objective's and the first group's. Later chapters add none,
// so such a diary has one pair of each.
void AddDiaryEntries(std::vector<StoryText_s>& theTexts)
{
	const int OPENING_ENTRIES = 2;
	std::vector<std::string> aPictures;
	WalkStory([&](const StoryWalkStep_s& theStep) {
		if (theStep.mChapter == 0 && theStep.mStep->mKind == STORY_FRAME &&
		    static_cast<int>(aPictures.size()) < OPENING_ENTRIES)
			aPictures.push_back(theStep.mStep->mName);
	});
	for (size_t j = 0; j < aPictures.size(); ++j)
		theTexts.push_back({StrFormat("STORY_0_%d", static_cast<int>(j)), aPictures[j], SHOWN});
	std::vector<StoryClue_s> aClues = StoryItemClues();
	auto aGroup = std::find_if(aClues.begin(), aClues.end(), [](const StoryClue_s& c) { return c.mGroup; });
	theTexts.push_back({"CLUE_0_0", "CHAPTER_0_1_CLUE", SHOWN});
	if (aGroup != aClues.end())
		theTexts.push_back({"CLUE_0_1", aGroup->mId, SHOWN});
}

void AddTitlesAndCutScenes(std::vector<StoryText_s>& theTexts)
{
	for (const std::string& aScene : StorySceneNames())
		theTexts.push_back({"title_" + Lower(aScene), StorySceneTitle(aScene), SHOWN});
	theTexts.push_back({"Chapter", "Chapter", SHOWN});
	theTexts.push_back({"Day", "Day", SHOWN});
	for (const auto& aPlace : PLACES)
		theTexts.push_back({StrFormat("location_%d", aPlace.first), aPlace.second, SHOWN});
	for (const std::string& aPicture : CutScenePictureNames())
		theTexts.push_back({"intro" + aPicture, "The story goes on (picture " + aPicture + ").", SHOWN});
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
	for (const auto& aLine : StoryItemLineTexts())
		aTexts.push_back({"#" + aLine.first, aLine.second, SHOWN});
	AddEpisodeTexts(aTexts);
	AddClueTexts(aTexts);
	AddTitlesAndCutScenes(aTexts);
	AddDiaryEntries(aTexts);
	for (const StoryText_s& aText : aTexts)
	{
		if (!AddText(theDataSet.Strings(), aText, IsInBox(aText.mUse) && theDataSet.Options().mEmptyMessageTexts))
			return false;
	}
	return true;
}

} // namespace DataGen
} // namespace Fenwix
