/*
 * Checks two things that the mini-games have in common: which key press is taken as the cheat, and
 * that no two savers put their data under the same key. For the second, each rules class listed,
 * the player and the diary save into a store of their own, and the keys, cut down to their stems,
 * are gathered in one map from stem to writer. A stem met under a second writer fails the test.
 */
#include "minigames/MiniGameFrame.h"

#include "common/CheatMode.h"
#include "common/Serialize.h"
#include "journal/DiaryPages.h"
#include "minigames/Artefact.h"
#include "minigames/Checkers.h"
#include "minigames/Domino.h"
#include "minigames/Floor.h"
#include "minigames/Hanoi_Towers.h"
#include "minigames/Mahjong.h"
#include "minigames/Miner.h"
#include "minigames/Morse.h"
#include "minigames/Picklock.h"
#include "minigames/Prism.h"
#include "minigames/Safe.h"
#include "minigames/Simon.h"
#include "minigames/Sokoban.h"
#include "minigames/Sudoku.h"
#include "minigames/Word.h"
#include "play/Player.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <functional>
#include <map>
#include <string>

using namespace Fenwix;

namespace
{

TEST(MiniGameFrameTest, OnlyEnterInTheCheatModeIsTheCheatKey)
{
	struct Key_t
	{
		int mCheat;
		char mChar;
		bool mExpected;
	};
	// 13 is what Enter sends; 10, a line feed, is not taken for it. Cheat modes 1 and 2 both
	// count, and 0 turns the key off.
	const Key_t CASES[] = {{1, 13, true}, {2, 13, true}, {0, 13, false}, {1, 10, false}, {1, 32, false},
						   {1, 'a', false}, {1, 0, false}};
	for (const Key_t& aCase : CASES)
	{
		gCheatMode = aCase.mCheat;
		EXPECT_EQ(IsCheatKey(aCase.mChar), aCase.mExpected) << aCase.mCheat << " " << int(aCase.mChar);
	}
	// A global, put back for the tests that run after this one.
	gCheatMode = 0;
}

// A key without its indexes ("Hanoi_Stack_2_4" is "Hanoi_Stack"), so that writers whose lists have
// other lengths here than in play still meet.
std::string Stem(const std::string& theKey)
{
	std::string aStem = theKey;
	for (;;)
	{
		size_t anEnd = aStem.size();
		while (anEnd > 0 && std::isdigit(static_cast<unsigned char>(aStem[anEnd - 1])))
			anEnd--;
		// Stops when the end is no number, the whole name is digits, or no underscore stands
		// before the digits. An index goes with one underscore, so miner_Sink__80 becomes
		// miner_Sink_.
		if (anEnd == aStem.size() || anEnd == 0 || aStem[anEnd - 1] != '_')
			return aStem;
		aStem.resize(anEnd - 1);
	}
}

TEST(MiniGameFrameTest, NoKeyIsWrittenByTwoWriters)
{
	typedef std::function<void(CSerialization&)> Writer;
	PicklockScene_t aLock;
	for (int aPin = 0; aPin < PicklockRules::kPins; ++aPin)
	{
		aLock.mObjects.push_back({260.0f + 60 * aPin, 400});
		aLock.mBar[aPin] = aPin;
		aLock.mBarHalfHeight[aPin] = 80;
	}
	SokobanMap_t aYard;
	aYard.mW = 2;
	aYard.mH = 1;
	aYard.mCells.resize(2);
	aYard.mCells[0].bStone = true;
	const FloorLayout aStage = {{"KEY", 100, 100, 64, 64, false, true}};
	const std::map<std::string, Writer> WRITERS = {
		{"artefact", [](CSerialization& s) { ArtefactRules(std::array<std::string, ArtefactRules::kWordCount>{{"CAT", "DOG", "EMU"}}).Save(s); }},
		{"checkers", [](CSerialization& s) { CheckersRules().Save(s); }},
		{"domino", [](CSerialization& s) { DominoRules().Save(s); }},
		{"floor", [&](CSerialization& s) { FloorRules(std::array<FloorLayout, FloorRules::kMaxRounds>{{aStage, aStage, aStage}}).Save(s); }},
		{"hanoi", [](CSerialization& s) { HanoiTowersRules().Save(s); }},
		{"mahjong", [](CSerialization& s) { MahjongRules().Save(s); }},
		{"miner", [](CSerialization& s) { MinerRules().Save(s); }},
		{"morse", [](CSerialization& s) { MorseRules("SOS").Save(s); }},
		{"picklock", [&](CSerialization& s) { PicklockRules(aLock).Save(s); }},
		{"prism", [](CSerialization& s) { PrismRules().Save(s); }},
		{"safe", [](CSerialization& s) { SafeRules().Save(s); }},
		{"simon", [](CSerialization& s) { SimonRules().Save(s); }},
		{"sokoban", [&](CSerialization& s) { SokobanRules(aYard, 132, 112, 64).Save(s); }},
		{"sudoku", [](CSerialization& s) { SudokuRules().Save(s); }},
		{"word", [](CSerialization& s) { WordRules({"CAT", "DOG"}).Save(s); }},
		{"player", [](CSerialization& s) { Player(nullptr).save(&s); }},
		{"diary", [](CSerialization& s) { DiaryPages(nullptr).save(&s); }},
	};
	std::map<std::string, std::string> aWriterOf;
	for (const auto& aWriter : WRITERS)
	{
		CSerialization aStore;
		aWriter.second(aStore);
		// A writer that saved nothing would pass the loop below without being checked.
		EXPECT_FALSE(aStore.GSerializationStorage.empty()) << aWriter.first;
		for (const auto& anEntry : aStore.GSerializationStorage)
		{
			// A stem not met before gives an empty string, which means no owner yet. The same
			// writer may come back to its stem, as the miner does for each of its cells.
			std::string& anOwner = aWriterOf[Stem(anEntry.first)];
			EXPECT_TRUE(anOwner.empty() || anOwner == aWriter.first)
				<< anEntry.first << " written by " << anOwner << " and " << aWriter.first;
			anOwner = aWriter.first;
		}
	}
}

} // namespace
