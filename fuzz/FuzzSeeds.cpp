// Writes the seeds that the data generator and the game's own save code make, for the fuzz
// targets of the game's readers, into <folder>/<reader>/ (scripts/fuzz.sh runs it before fuzzing,
// beside the small hand-made seeds in fuzz/corpus/):
//   gameprofile     the player at each chapter's start with the diary it has there, and with each
//                   mini-game of the table in progress, saved as the game saves a profile
//   mahjonglayout   the sample set's layout, then clicks on every place
//   sudokupuzzle    each of the nine puzzle files, then clicks round the board
//   diarymarkup     every text of the string table that holds markup
//   scenesounds     the sample set's extra sounds file
//   sokobanlevel    the sample set's level, then the pushes that win it
//
//   fuzz_seeds <folder>

#include "common/Serialize.h"
#include "minigames/Mahjong.h"
#include "minigames/Sokoban.h"
#include "play/GameTable.h"
#include "play/Player.h"
#include "play/StoryScript.h"

#include "FuzzGame.h"
#include "MiniGamesDiary.h"
#include "SokobanLevel.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace Fenwix;

namespace
{

std::string gFolder;
bool gFailed = false;

void Write(const std::string& theReader, const std::string& theName, const std::string& theBytes)
{
	std::string aFolder = gFolder + "/" + theReader;
	mkdir(aFolder.c_str(), 0755);
	std::string aPath = aFolder + "/" + theName;
	FILE* aFile = fopen(aPath.c_str(), "wb");
	bool isWritten = aFile != nullptr && fwrite(theBytes.data(), 1, theBytes.size(), aFile) == theBytes.size();
	if (aFile == nullptr || fclose(aFile) != 0 || !isWritten)
	{
		fprintf(stderr, "fuzz_seeds: cannot write %s\n", aPath.c_str());
		gFailed = true;
	}
}

std::string ProfileOf(Player& thePlayer, DiaryPages& theDiary)
{
	CSerialization aStore;
	aStore.Write("PROFILE_NAME", "seed");
	thePlayer.save(&aStore);
	theDiary.save(&aStore);
	return aStore.Serialize();
}

void WriteProfiles(GameApp& theApp)
{
	for (int aChapter = 0; aChapter < STORY_CHAPTER_COUNT; aChapter++)
	{
		DiaryPages aDiary(&theApp);
		aDiary.UpdateStoryAndClues(aChapter);
		Player aPlayer(&theApp, nullptr);
		aPlayer.mActiveChapterID = aChapter;
		aPlayer.mChaptersUnlocked = aChapter;
		Write("gameprofile", "chapter_" + std::to_string(aChapter), ProfileOf(aPlayer, aDiary));
	}
	DiaryPages aDiary(&theApp);
	FuzzGame::Host aHost(&aDiary);
	Player aPlayer(&theApp, nullptr);
	aPlayer.mHost = &aHost;
	// The player owns the games: each alone in progress, then all of them.
	std::vector<CEventListener*> anAll;
	for (int anID = 0; anID <= LISTENER_ZODIAC; anID++)
	{
		CEventListener* aGame = MakeGame(anID, GameContext_s{&theApp, &aPlayer, nullptr});
		if (aGame == nullptr)
			continue;
		aPlayer.mPuzzlesInProgress.assign(1, aGame);
		Write("gameprofile", "game_" + aGame->mIDName, ProfileOf(aPlayer, aDiary));
		anAll.push_back(aGame);
	}
	aPlayer.mPuzzlesInProgress = anAll;
	Write("gameprofile", "all_games", ProfileOf(aPlayer, aDiary));
}

// Two bytes a click: each place once.
void WriteMahjong()
{
	std::string aSeed = DataGen::MahjongLayoutBytes();
	for (int aPlace = 0; aPlace < MahjongRules::kPlaces; aPlace++)
	{
		aSeed += static_cast<char>(aPlace >> 8);
		aSeed += static_cast<char>(aPlace & 0xFF);
	}
	Write("mahjonglayout", "sample_layout", aSeed);
}

// The file's length, its digits column by column, then clicks over the cells and the dial.
void WriteSudoku()
{
	for (int aNumber = 0; aNumber < 9; aNumber++)
	{
		DataGen::SudokuGrid_t aGrid = DataGen::SudokuPuzzleGrid(aNumber);
		std::string aSeed(1, static_cast<char>(81));
		for (int aColumn = 0; aColumn < 9; aColumn++)
			for (int aRow = 0; aRow < 9; aRow++)
				aSeed += static_cast<char>(aGrid[aColumn][aRow]);
		for (int aClick = 0; aClick < 40; aClick++)
		{
			aSeed += static_cast<char>(30 + aClick * 7 % 180);
			aSeed += static_cast<char>(30 + aClick * 13 % 180);
		}
		Write("sudokupuzzle", "puzzle" + std::to_string(aNumber), aSeed);
	}
}

void WriteDiaryTexts(GameApp& theApp)
{
	int aCount = 0;
	for (const auto& anEntry : theApp.mStringProperties)
	{
		std::string aText = theApp.GetString(anEntry.first);
		if (aText.find('[') != std::string::npos)
			Write("diarymarkup", "text_" + std::to_string(aCount++), aText);
	}
}

void WriteExtraSounds()
{
	Write("scenesounds", "sample_extra", FuzzSupport::ReadFile(FuzzGame::DataFolder() + "/properties/extra.xml"));
}

// The sizes and pixels of the three map sprites (as SokobanLevelFuzz reads them), then, for each
// push of the winning way, a click on its stone and one on the arrow of its direction.
void WriteSokoban()
{
	SokobanMap_t aLevel = DataGen::SokobanLevel();
	std::string aSeed;
	aSeed += static_cast<char>(aLevel.mW);
	aSeed += static_cast<char>(aLevel.mH);
	aSeed += '\0';
	for (bool SokobanCell::*aLayer : {&SokobanCell::bWall, &SokobanCell::bStone, &SokobanCell::bLocation})
		for (const SokobanCell& aCell : aLevel.mCells)
			aSeed += static_cast<char>(aCell.*aLayer ? 255 : 0);
	std::vector<SokobanPush_t> aPushes;
	if (!SolveSokobanMap(aLevel, aPushes))
		gFailed = true;
	const int aCells = static_cast<int>(aLevel.mCells.size());
	// Arrow clicks: a first byte that is a multiple of 3 with the direction as its rest by 4.
	const char ARROWS[4] = {0, 9, 6, 3};
	for (const SokobanPush_t& aPush : aPushes)
	{
		aSeed += '\x01';
		aSeed += static_cast<char>(((aPush.mCell - 256) % aCells + aCells) % aCells);
		aSeed += ARROWS[aPush.mDir];
		aSeed += '\0';
	}
	Write("sokobanlevel", "sample_level", aSeed);
}

} // namespace

int main(int argc, char** argv)
{
	if (argc != 2)
	{
		fprintf(stderr, "usage: fuzz_seeds <folder>\n");
		return 2;
	}
	mkdir(argv[1], 0755);
	// The game's work runs in its data folder.
	char aFolder[PATH_MAX];
	if (realpath(argv[1], aFolder) == nullptr)
	{
		fprintf(stderr, "fuzz_seeds: no folder %s\n", argv[1]);
		return 1;
	}
	gFolder = aFolder;
	GameApp& anApp = FuzzGame::App();
	FuzzGame::InDataFolder([&] {
		WriteProfiles(anApp);
		WriteDiaryTexts(anApp);
	});
	WriteMahjong();
	WriteSudoku();
	WriteExtraSounds();
	WriteSokoban();
	return gFailed ? 1 : 0;
}
