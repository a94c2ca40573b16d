// The mini-games' data files and texts in the generated sample set, read back through the
// game's rules, picture loader and diary markup.
#include "MiniGameData.h"
#include "MiniGamesDiary.h"
#include "Output.h"
#include "support/DataFolders.h"
#include "support/TempFolder.h"

#include "diary/DiaryMarkup.h"
#include "images/ImageLib.h"
#include "minigames/Floor.h"
#include "minigames/Mahjong.h"
#include "minigames/Sudoku.h"
#include "shell/EventListener.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Fenwix;
using namespace Fenwix::DataGen;

namespace
{

// Checks the puzzle files, a picture and the texts of the sample set by running them through the
// games' own rules and the diary's scanner. The fixture fills gStrings once before its first test,
// and the text tests look their ids up there. Lookups with [] add an empty entry for an unknown
// id, so a missing text and an empty one fail alike, and presence itself has to be tested with
// count. The last test stands outside the fixture and writes to a data set of its own in a
// temporary folder.
typedef std::map<std::string, std::string> StringTable_t;

// The "string" entries of the sample set's string table.
StringTable_t ReadStringTable()
{
	StringTable_t aTable;
	TiXmlDocument aDocument((SampleDataFolder() + "/Data/Lang/Eng/lang.xml").c_str());
	// A file that cannot be loaded gives an empty table, which then shows up as failures of the
	// tests that expect texts.
	if (!aDocument.LoadFile())
		return aTable;
	const TiXmlElement* aVariables = aDocument.FirstChildElement("variables");
	// A missing "variables" element ends the loop before it starts. Entries without a name or a
	// value are skipped, and of two with one name the later wins.
	for (const TiXmlElement* e = aVariables ? aVariables->FirstChildElement("string") : nullptr; e != nullptr;
	     e = e->NextSiblingElement("string"))
		if (e->Attribute("name") != nullptr && e->Attribute("val") != nullptr)
			aTable[e->Attribute("name")] = e->Attribute("val");
	return aTable;
}

// The sample set's texts, read once.
StringTable_t gStrings;

class MiniGameDataTest : public ::testing::Test
{
protected:
	// The test framework calls this static function once for the whole suite, not before each
	// test.
	static void SetUpTestSuite() { gStrings = ReadStringTable(); }
};

TEST_F(MiniGameDataTest, SudokuFilesAreNineSolvedGridsListedColumnByColumn)
{
	std::set<std::string> aGrids;
	for (int n = 0; n < 9; ++n)
	{
		std::string aBytes = ReadTextFile(SampleDataFolder() + "/" + SudokuPuzzlePath(n));
		// The cell checks below index up to byte 80, so a file of another length must stop the
		// test first.
		ASSERT_EQ(aBytes.size(), 81u) << n;
		EXPECT_TRUE(SudokuRules::IsPuzzleFile(aBytes)) << n;
		SudokuGrid_t aGrid = SudokuPuzzleGrid(n);
		// The column is the outer step: column 2, row 5 is byte 9 * 2 + 5 = 23.
		for (int c = 0; c < 9; ++c)
			for (int r = 0; r < 9; ++r)
				ASSERT_EQ(aBytes[static_cast<size_t>(9 * c + r)], aGrid[c][r])
				    << "file " << n << ", column " << c << ", row " << r;
		// The set takes whole files, so two equal puzzles would leave fewer than nine entries.
		aGrids.insert(aBytes);
	}
	EXPECT_EQ(aGrids.size(), 9u);
	// File 0's first column from the top and first row from the left: a row-major reader would
	// swap them and still find a valid grid.
	std::string aFirst = ReadTextFile(SampleDataFolder() + "/" + SudokuPuzzlePath(0));
	EXPECT_EQ(aFirst.substr(0, 9), std::string("\x08\x05\x01\x09\x04\x03\x02\x06\x07", 9));
	std::string aFirstRow;
	// Row 0 lies at offsets 0, 9, 18 and so on to 72, the first byte of each column.
	for (int c = 0; c < 9; ++c)
		aFirstRow += aFirst[static_cast<size_t>(9 * c)];
	EXPECT_EQ(aFirstRow, std::string("\x08\x03\x06\x01\x02\x04\x09\x05\x07", 9));
}

TEST_F(MiniGameDataTest, MahjongLayoutIsAnEvenBoardWithNothingOnTheTopLayers)
{
	std::string aLayout = ReadTextFile(SampleDataFolder() + "/" + MAHJONG_LAYOUT_PATH);
	ASSERT_EQ(aLayout.size(), 504u);
	EXPECT_EQ(std::count_if(aLayout.begin(), aLayout.end(), [](char c) { return c != 0; }), MAHJONG_TILES);
	// A layer takes 84 places, so the search starts at place 336 and runs over the last two of the
	// six layers, up to 503.
	EXPECT_EQ(aLayout.find_first_not_of('\0', 4 * 84), std::string::npos) << "a tile on layer 4 or 5";
	MahjongRules aGame;
	aGame.Restart(&aLayout);
	EXPECT_EQ(aGame.Count(), MAHJONG_TILES);
	// Slots 1 to 12 count the kinds; slot 0 is filled but not checked. The value from getAt is
	// used directly as an index, so it has to stay within 0 to 12.
	int aKinds[13] = {};
	for (int aPlace = 0; aPlace < 504; ++aPlace)
		++aKinds[aGame.getAt(aPlace)];
	// Tiles leave the board in pairs, so an odd count would strand one without a partner.
	for (int k = 1; k <= 12; ++k)
		EXPECT_EQ(aKinds[k] % 2, 0) << "kind " << k;
}

TEST_F(MiniGameDataTest, ZodiacCodePictureHoldsFiveSymbolsInItsAlpha)
{
	std::unique_ptr<ImageLib::Image> aCode(ImageLib::GetImage(SampleDataFolder() + "/Data/pics/zcode"));
	ASSERT_NE(aCode, nullptr);
	// The pixel offsets below are worked out for a row of 300 pixels, so the size is settled
	// first.
	ASSERT_EQ(aCode->mWidth, 300);
	ASSERT_EQ(aCode->mHeight, 60);
	EXPECT_TRUE(PathExists(SampleDataFolder() + "/Data/pics/_zcode.jpg"));
	for (int k = 0; k < 5; ++k)
	{
		// Each symbol has a square 60 pixels wide, probed at its centre and near its top left
		// corner. For symbol 2 the centre is row 30, column 150, or index 9150. The shift by 24
		// leaves the alpha byte: nearly opaque on the symbol, nearly clear beside it.
		EXPECT_GT(aCode->mBits[30 * 300 + 60 * k + 30] >> 24, 200u) << "symbol " << k;
		EXPECT_LT(aCode->mBits[2 * 300 + 60 * k + 2] >> 24, 16u) << "symbol " << k;
	}
}

TEST_F(MiniGameDataTest, GamesTextsAreInTheStringTable)
{
	for (const char* anId : {"hanoi_towers",
	                         "skip_puzzle",
	                         "reset_puzzle",
	                         "solve_later",
	                         "TIP32_TEXT",
	                         "TIP32_TEXT_NOTIMER",
	                         "TIP32_HEADER",
	                         "TIP33_TEXT",
	                         "TIP33_HEADER",
	                         "morse_tip",
	                         "foundclue",
	                         "CLUE",
	                         "plumber",
	                         "miner",
	                         "sokoban",
	                         "PLUMBER_FAILED_TEXT",
	                         "PLUMBER_FAILED_HEADER",
	                         "MINER_FAILED_TEXT",
	                         "MINER_FAILED_HEADER",
	                         "SOKOBAN_FAILED_TEXT",
	                         "SOKOBAN_FAILED_HEADER",
	                         "safe",
	                         "simon",
	                         "zodiac",
	                         "picklock",
	                         "diaries_at_raylot_room",
	                         "zodiac_code_at_library",
	                         "SIMON_FAILED_TEXT",
	                         "SIMON_FAILED_HEADER",
	                         "TIP_PUZZLE_ZODIAC",
	                         "TIP",
	                         "prism",
	                         "PRISM_OK_TEXT",
	                         "PRISM_OK_HEADER",
	                         "word",
	                         "word_1",
	                         "artefact",
	                         "ARTEFACT_OK_TEXT",
	                         "ARTEFACT_OK_HEADER",
	                         "domino",
	                         "floor"})
		EXPECT_FALSE(gStrings[anId].empty()) << anId;
	EXPECT_EQ(gStrings["activate_hanoi_towers_1"], "Hanoi_Tower");
	EXPECT_EQ(gStrings["activate_hanoi_towers_5"], "Hanoi_Disk_4");
	EXPECT_EQ(gStrings["activate_zodiac_1"], "Writing");
	// ROLL is found by its display name, which a text under "Roll" would change.
	EXPECT_EQ(gStrings.count("Roll"), 0u);

	// An empty word passes this check, since all_of holds for no letters; the lower size limit in
	// the loops below catches it.
	auto isCapitals = [](const std::string& theWord) {
		return std::all_of(theWord.begin(), theWord.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
	};
	for (int i = 1; i <= 10; ++i)
	{
		// The reference stays valid through later lookups, because inserting into a std::map does
		// not move its entries.
		const std::string& aWord = gStrings["word_word_" + std::to_string(i)];
		EXPECT_TRUE(isCapitals(aWord) && aWord.size() >= 2 && aWord.size() <= 10) << i << ": " << aWord;
	}
	for (int i = 1; i <= 3; ++i)
	{
		const std::string& aWord = gStrings["artefact_word_" + std::to_string(i)];
		EXPECT_TRUE(isCapitals(aWord) && aWord.size() >= 2 && aWord.size() <= 9) << i << ": " << aWord;
	}
	// Digits and other signs may appear, but lower-case letters may not, and there must be at
	// least one space and one of the four punctuation marks.
	const std::string& aMorse = gStrings["morse_text"];
	EXPECT_EQ(aMorse.find_first_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos);
	EXPECT_NE(aMorse.find(' '), std::string::npos);
	EXPECT_NE(aMorse.find_first_of(".,!?"), std::string::npos);
	EXPECT_NE(gStrings["sudoku"].find("4-9-3-5-1"), std::string::npos);
	EXPECT_EQ(FormatFloorRound(gStrings["floor_round"], 2, 3), "Stage 2 of 3");
}

// The diary pages of the puzzles, through the diary's scanner: the game alone on the left page,
// its buttons and its solved text on the right.
TEST_F(MiniGameDataTest, DiaryPuzzlePagesPlaceTheirGameAndItsButtons)
{
	// mName serves three times: as the text under the page's id, as the name the solved test is
	// asked about and as the text of each button token. mButtons is in page order.
	const struct
	{
		const char* mPage;
		const char* mName;
		int mId;
		std::vector<std::string> mButtons;
	} PAGES[] = {
		{"PUZZLE_SUDOKU", "sudoku", LISTENER_SUDOKU, {"restart", "skip"}},
		{"PUZZLE_1_5", "checkers", LISTENER_CHECKERS, {"restart", "skip"}},
		{"PUZZLE_3_5", "mahjong", LISTENER_MAHJONG, {"restart", "shuffle", "skip"}},
		{"PUZZLE_3_9", "morse", LISTENER_MORSE, {"skip"}},
	};
	auto aLookup = [](const FenwixString& theId) { return gStrings[theId]; };
	for (const auto& aPage : PAGES)
	{
		SCOPED_TRACE(aPage.mPage);
		// The sudoku page is left out of this check; for the others the page's id is itself a text
		// naming the game.
		if (std::string(aPage.mPage) != "PUZZLE_SUDOKU")
		{
			EXPECT_EQ(gStrings[aPage.mPage], aPage.mName);
		}
		std::vector<int> aPuzzles;
		// The left page is scanned with nothing solved. Comparing the whole list of puzzle ids
		// fails on none, on a second one and on a wrong one.
		DiaryMarkup aLeft(gStrings[std::string(aPage.mPage) + "_LEFT"], aLookup,
		                  [](const FenwixString&) { return false; });
		for (DiaryToken_t aToken; aLeft.Next(&aToken);)
			if (aToken.mType == DiaryTokenType::Puzzle)
				aPuzzles.push_back(aToken.mPuzzleID);
		EXPECT_EQ(aPuzzles, std::vector<int>{aPage.mId});

		// The same page is scanned twice, and only the answer to the solved question changes. It
		// is yes for this page's game alone, so markup asking about another name would still be
		// treated as unsolved.
		for (bool isSolved : {false, true})
		{
			std::vector<std::string> aButtons;
			std::string aText;
			DiaryMarkup aRight(gStrings[std::string(aPage.mPage) + "_RIGHT"], aLookup,
			                   [&](const FenwixString& theName) { return isSolved && theName == aPage.mName; });
			for (DiaryToken_t aToken; aRight.Next(&aToken);)
			{
				// Only the opening token counts; without that condition a button token that does
				// not open one would be added to the actions too.
				if (aToken.mType == DiaryTokenType::Button && aToken.bOpensButton)
				{
					aButtons.push_back(aToken.mAction);
					EXPECT_EQ(aToken.mText, aPage.mName);
				}
				if (aToken.mType == DiaryTokenType::Text && aToken.bInButton)
					aText += "[" + aToken.mText + "]";
			}
			// The actions must be the same in both passes, so solving a game takes away the
			// buttons' texts but not their tokens.
			EXPECT_EQ(aButtons, aPage.mButtons);
			// Solved, the buttons' texts are hidden and the solved text shows.
			EXPECT_EQ(aText.empty(), isSolved) << aText;
		}
	}
}

// A text an earlier screen wrote stays; the mini-games add only what is missing.
TEST(MiniGameTextsTest, SharedTextsKeepWhatAnotherScreenWroteFirst)
{
	// Declared before the data set, the folder is destroyed after it.
	TempFolder aFolder;
	DataSet aDataSet(aFolder.Path());
	ASSERT_TRUE(aDataSet.Strings().AddString("skip_puzzle", "Pass"));
	// An id already present is no failure here: the call succeeds, keeps "Pass" and still adds
	// "reset_puzzle".
	ASSERT_TRUE(AddSharedTexts(aDataSet, {{"skip_puzzle", "Skip"}, {"reset_puzzle", "Reset"}}));
	EXPECT_EQ(*aDataSet.Strings().FindString("skip_puzzle"), "Pass");
	EXPECT_EQ(*aDataSet.Strings().FindString("reset_puzzle"), "Reset");
	EXPECT_TRUE(AddTexts(aDataSet, {{"floor", "Floor"}}));
	// AddTexts is the strict one: the second "floor" is refused and the error names the id.
	EXPECT_FALSE(AddTexts(aDataSet, {{"floor", "Again"}}));
	EXPECT_EQ(LastError(), "string table id used twice: floor");
}

} // namespace
