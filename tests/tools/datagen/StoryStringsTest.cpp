// The texts of play in the generated string table, as the game reads them; and the variant whose
// message texts are empty.
#include "StoryStrings.h"

#include "ObjectManifest.h"
#include "Output.h"
#include "StoryScenes.h"
#include "StoryWalk.h"
#include "gamesupport/GameFixture.h"
#include "support/DataFolders.h"
#include "support/TempFolder.h"

#include "common/Corvane.h"
#include "common/StringTable.h"
#include "graphics/Font.h"
#include "journal/DiaryPages.h"
#include "play/StoryScript.h"
#include "scenes/ScnFile.h"
#include "shell/TextFormat.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Fenwix;
using namespace Fenwix::DataGen;

namespace
{

class StoryStringsTest : public Test::GameFixture
{
protected:
	std::string Text(const std::string& theId) { return mApp->GetString(theId); }
};

// Every (chapter, episode) that plays scenes: those whose steps act on a scene.
std::set<std::pair<int, int>> SceneEpisodes()
{
	std::set<std::pair<int, int>> anEpisodes;
	WalkStory([&](const StoryWalkStep_s& theStep) {
		if (!theStep.mScene.empty() && theStep.mStep->mKind != STORY_ERASE_SCENE)
			anEpisodes.insert({theStep.mChapter, theStep.mEpisode});
	});
	return anEpisodes;
}

size_t Count(const std::string& theText, char theChar)
{
	return static_cast<size_t>(std::count(theText.begin(), theText.end(), theChar));
}

TEST_F(StoryStringsTest, EveryTextPlayReadsIsThere)
{
	for (const char* anId :
	     {"newobjective", "foundclue", "CHAPTER_0_1_OBJECTIVE_INACTIVE", "destination", "destination_select", "PAUSED",
	      "MENU", "TIP16_HEADER", "TIP16_TEXT", "STATUS0_HEADER", "STATUS0_TEXT", "STATUS1_HEADER", "STATUS1_TEXT",
	      "STATUS2_HEADER", "STATUS2_TEXT", "STATUS2_TEXT_NOTIMER", "skip_puzzle", "reset_puzzle", "solve_later",
	      "TIP32_HEADER", "TIP32_TEXT", "TIP32_TEXT_NOTIMER", "TIP33_HEADER", "TIP33_TEXT", "TIP", "TIP_PLAY",
	      "TIP_CLUES", "TIP_TIMER", "TIP_HINT", "TIP_DESTINATION", "TIP_DESTINATION_1", "TIP_DESTINATION_2",
	      "TIP_DIARY", "TIP_PUZZLE", "prism_at_crypt"})
		EXPECT_NE(Text(anId), "") << anId;
	// The panel's header formats: one "%d" and no other "%".
	for (const char* aFormat : {"findobjects", "contour"})
	{
		EXPECT_NE(Text(aFormat).find("%d"), std::string::npos) << aFormat;
		EXPECT_EQ(Count(Text(aFormat), '%'), 1u) << aFormat;
	}
	// The count of objects to find stands last, so that no noun after it says "1 objects"; with one
	// or with many the header stays on one line of the panel's 128 pixels, right above the hint.
	for (int aCount : {1, 38})
	{
		const std::string aHeader = FormatTextNumbers(Text("findobjects"), aCount);
		EXPECT_EQ(aHeader.substr(aHeader.rfind(' ') + 1), std::to_string(aCount)) << aHeader;
		EXPECT_LE(FONT_CORVANESMALL->StringWidth(aHeader), 128) << aHeader;
	}
	for (const std::string& aScene : StorySceneNames())
		EXPECT_NE(Text("title_" + StringToLower(aScene)), "") << aScene;

	// Scene episodes say what to do and that it is done; a cut-scene shows no objective.
	std::set<std::pair<int, int>> aSceneEpisodes = SceneEpisodes();
	EXPECT_EQ(aSceneEpisodes.size(), 28u);
	for (int c = 0; c < STORY_CHAPTER_COUNT; ++c)
		for (int e = 0; e < StoryEpisodeCount(c); ++e)
		{
			bool isScenes = aSceneEpisodes.count({c, e}) == 1;
			EXPECT_EQ(Text(StrFormat("CHAPTER_%d_%d_OBJECTIVE", c, e)).empty(), !isScenes) << c << " " << e;
			EXPECT_EQ(Text(StrFormat("CHAPTER_%d_%d_COMPLETE", c, e)).empty(), !isScenes) << c << " " << e;
		}
	EXPECT_NE(Text("CHAPTER_0_1_OBJECTIVE_HEADER"), "");
	EXPECT_NE(Text("CHAPTER_0_1_CLUE"), "");

	// The cut-scenes' title frames, closing text and picture captions.
	for (int c = 0; c < STORY_CHAPTER_COUNT; ++c)
		for (int e = 0; e < StoryEpisodeCount(c); ++e)
			for (const StoryStep_s& aStep : FindStoryEpisode(c, e)->mSteps)
			{
				if (aStep.mKind == STORY_CAPTION)
				{
					EXPECT_TRUE(aStep.mCaption[0] < 0 || !Text("Chapter").empty());
					EXPECT_TRUE(aStep.mCaption[1] < 0 || !Text("Day").empty());
					EXPECT_TRUE(aStep.mCaption[2] < 0 || !Text(StrFormat("location_%d", aStep.mCaption[2])).empty())
						<< aStep.mCaption[2];
				}
				if (aStep.mKind == STORY_TEXT_FRAME)
				{
					EXPECT_NE(Text(aStep.mName), "") << aStep.mName;
				}
				if (aStep.mKind == STORY_FRAME)
				{
					EXPECT_NE(Text(aStep.mName) + Text("intro" + aStep.mName), "") << aStep.mName;
				}
			}
}

// The activation entries of the library's and the treasury's games name objects those scenes have.
TEST_F(StoryStringsTest, ActivationEntriesNameObjectsOfTheirScenes)
{
	const struct
	{
		const char* mGame;
		const char* mScene;
	} GAMES[] = {{"simon", "Library"}, {"zodiac", "Treasury"}};
	for (const auto& aGame : GAMES)
	{
		ScnFile aScene(mApp.get(), aGame.mScene, false, false, false);
		int anEntries = 0;
		for (int n = 1; n <= 15; ++n)
		{
			std::string aName = Text(StrFormat("activate_%s_%d", aGame.mGame, n));
			if (aName.empty())
				continue;
			++anEntries;
			EXPECT_GE(aScene.FindObjByNameID(aName.c_str()), 0) << aGame.mScene << " lacks " << aName;
		}
		EXPECT_GT(anEntries, 0) << aGame.mGame;
		EXPECT_EQ(Text(StrFormat("activate_%s", aGame.mGame)), "");
	}
}

// A diary made anew for chapter 4 (a time-out, the case board) holds the opening's story pictures
// and clues: one pair of story pages, each a cut-scene picture with its caption, one pair of clue
// pages, each naming a text; with the empty puzzle and credits pairs, 8 pages.
TEST_F(StoryStringsTest, ADiaryForALaterChapterHoldsTheOpeningsStoryAndClues)
{
	DiaryPages aDiary(mApp.get());
	aDiary.UpdateStoryAndClues(4);
	ASSERT_EQ(aDiary.mPages.size(), 8u);
	std::vector<int> aBookmarks;
	for (const Bookmark_t& aBookmark : aDiary.mBookmarks)
		aBookmarks.push_back(aBookmark.mPageID);
	EXPECT_EQ(aBookmarks, (std::vector<int>{0, 2, 4, 6, -1}));
	for (int j = 0; j < 2; ++j)
	{
		std::string aPicture = Text(StrFormat("STORY_0_%d", j));
		EXPECT_EQ(aDiary.mPages[static_cast<size_t>(j)], StrFormat("[img=%s][text=intro%s]", aPicture.c_str(), aPicture.c_str()));
		EXPECT_NE(Text("intro" + aPicture), "") << aPicture;
		EXPECT_TRUE(std::ifstream(SampleDataFolder() + "/Data/Pics/" + aPicture + ".jpg").good()) << aPicture;
		std::string aClue = Text(StrFormat("CLUE_0_%d", j));
		EXPECT_EQ(aDiary.mPages[static_cast<size_t>(2 + j)], StrFormat("[h1][text=CLUE] #%d[br][h0][text=%s]", j + 1, aClue.c_str()));
		EXPECT_NE(Text(aClue), "") << aClue;
	}
}

// The ids and texts of the generated table, in order.
std::vector<std::pair<std::string, std::string>> TableEntries(const std::string& theXml)
{
	std::vector<std::pair<std::string, std::string>> anEntries;
	TiXmlDocument aDocument;
	aDocument.Parse(theXml.c_str());
	const TiXmlElement* aRoot = aDocument.FirstChildElement("variables");
	for (const TiXmlElement* aString = aRoot != nullptr ? aRoot->FirstChildElement("string") : nullptr; aString != nullptr;
	     aString = aString->NextSiblingElement("string"))
		anEntries.emplace_back(aString->Attribute("name"), aString->Attribute("val"));
	return anEntries;
}

// An item line's own text: "#" and the display name (or "name (count)") of an object of a scene.
TEST_F(StoryStringsTest, TheHashOverrideNamesAnItemLine)
{
	ObjectManifest aManifest;
	ASSERT_TRUE(aManifest.Load(OBJECT_MANIFEST_PATH)) << LastError();
	std::set<std::string> aDisplayNames;
	for (const ObjectEntry_t& anEntry : aManifest.Entries())
		aDisplayNames.insert(ScnFile::DisplayName(anEntry.mType));
	int anOverrides = 0;
	for (const auto& anEntry : TableEntries(ReadTextFile(gStringTableFile)))
	{
		if (anEntry.first.empty() || anEntry.first[0] != '#')
			continue;
		++anOverrides;
		std::string aLine = anEntry.first.substr(1);
		EXPECT_EQ(aDisplayNames.count(aLine.substr(0, aLine.find(" ("))), 1u) << anEntry.first;
		EXPECT_NE(anEntry.second, "");
	}
	EXPECT_GE(anOverrides, 1);
}

// Without message texts: the same ids in the same order; every text a message box shows is empty
// (so a box the game opens anyway closes by itself, and one opened only for a text never opens),
// and nothing else changes.
TEST(StoryStringsVariantTest, WithoutMessageTextsOnlyTheBoxesTextsAreEmpty)
{
	DataSet aPlain("unused");
	DataSetOptions_t anOptions;
	anOptions.mEmptyMessageTexts = true;
	DataSet aSilent("unused", anOptions);
	ASSERT_TRUE(AddStoryStrings(aPlain)) << LastError();
	ASSERT_TRUE(AddStoryStrings(aSilent)) << LastError();
	std::vector<std::pair<std::string, std::string>> aPlainTexts = TableEntries(aPlain.Strings().ToXml());
	std::vector<std::pair<std::string, std::string>> aSilentTexts = TableEntries(aSilent.Strings().ToXml());
	ASSERT_EQ(aPlainTexts.size(), aSilentTexts.size());

	std::set<std::string> aBoxTexts = {"TIP16_TEXT", "STATUS0_TEXT", "STATUS1_TEXT", "STATUS2_TEXT",
	                                   "STATUS2_TEXT_NOTIMER", "TIP32_TEXT", "TIP32_TEXT_NOTIMER", "TIP33_TEXT",
	                                   "prism_at_crypt", "CHAPTER_0_1_OBJECTIVE_INACTIVE"};
	for (const std::pair<int, int>& anEpisode : SceneEpisodes())
	{
		aBoxTexts.insert(StrFormat("CHAPTER_%d_%d_OBJECTIVE", anEpisode.first, anEpisode.second));
		aBoxTexts.insert(StrFormat("CHAPTER_%d_%d_COMPLETE", anEpisode.first, anEpisode.second));
	}
	for (const StoryClue_s& aClue : StoryItemClues())
		aBoxTexts.insert(aClue.mId);
	size_t anEmptied = 0;
	for (size_t i = 0; i < aPlainTexts.size(); ++i)
	{
		const std::string& anId = aPlainTexts[i].first;
		ASSERT_EQ(aSilentTexts[i].first, anId);
		EXPECT_NE(aPlainTexts[i].second, "") << anId;
		bool isBoxText = aBoxTexts.count(anId) == 1;
		EXPECT_EQ(aSilentTexts[i].second, isBoxText ? "" : aPlainTexts[i].second) << anId;
		anEmptied += isBoxText ? 1 : 0;
	}
	EXPECT_EQ(anEmptied, aBoxTexts.size());
}

} // namespace
