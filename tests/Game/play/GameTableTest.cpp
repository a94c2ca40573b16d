// The table of games: the rows the program has build their games with their ids and names; every
// other id builds nothing, and a test's row stands in for a while.
#include "play/GameTable.h"

#include "diary/Puzzle.h"
#include "minigames/Artefact.h"
#include "minigames/Checkers.h"
#include "minigames/Domino.h"
#include "minigames/Floor.h"
#include "minigames/Hanoi_Towers.h"
#include "minigames/Mahjong.h"
#include "minigames/Miner.h"
#include "minigames/Morse.h"
#include "minigames/Picklock.h"
#include "minigames/Plumber.h"
#include "minigames/Prism.h"
#include "minigames/Safe.h"
#include "minigames/Simon.h"
#include "minigames/Sokoban.h"
#include "minigames/Sudoku.h"
#include "minigames/Word.h"
#include "minigames/Zodiac.h"
#include "shell/GameApp.h"
#include "gamesupport/MiniGameHarness.h"
#include "widgets/Widget.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

using namespace Fenwix;

namespace
{

// Adds nothing of its own; the tests take mApp from the base to fill the context that games are
// made with.
class GameTableTest : public Fenwix::Test::MiniGameFixture
{
};

// What one id is expected to build. The class check is a plain function pointer, so an instance of
// IsA fits straight into the constant table.
struct Row
{
	int mID;
	const char* mName;
	// Whether the game is of the row's class.
	bool (*mIsOfClass)(CEventListener*);
};

// True for T and for classes derived from it; a null game gives false.
template <class T>
bool IsA(CEventListener* theGame)
{
	return dynamic_cast<T*>(theGame) != nullptr;
}

// The first three ids share the class Puzzle, so only the id and name checks tell their games
// apart. A game added to the program's table within the range swept below needs a row here too, or
// the sweep fails on it.
const Row ROWS[] = {
	{LISTENER_DANCING_MEN, "dancing_men", IsA<Puzzle>},
	{LISTENER_DECODE, "decode", IsA<Puzzle>},
	{LISTENER_RAYLOT_MAP, "raylot_map", IsA<Puzzle>},
	{LISTENER_HANOI_TOWERS, "hanoi_towers", IsA<HanoiTowers>},
	{LISTENER_FLOOR, "floor", IsA<Floor>},
	{LISTENER_DOMINO, "domino", IsA<Domino>},
	{LISTENER_ARTEFACT, "artefact", IsA<Artefact>},
	{LISTENER_SOKOBAN, "sokoban", IsA<Sokoban>},
	{LISTENER_WORD, "word", IsA<Word>},
	{LISTENER_MINER, "miner", IsA<Miner>},
	{LISTENER_PRISM, "prism", IsA<Prism>},
	{LISTENER_PLUMBER, "plumber", IsA<Plumber>},
	{LISTENER_SAFE, "safe", IsA<Safe>},
	{LISTENER_SUDOKU, "sudoku", IsA<Sudoku>},
	{LISTENER_PICKLOCK, "picklock", IsA<Picklock>},
	{LISTENER_CHECKERS, "checkers", IsA<Checkers>},
	{LISTENER_SIMON, "simon", IsA<Simon>},
	// Made with no screen, as a profile's games are loaded: its tip waits for a screen.
	{LISTENER_ZODIAC, "zodiac", IsA<Zodiac>},
	{LISTENER_MAHJONG, "mahjong", IsA<Mahjong>},
	{LISTENER_MORSE, "morse", IsA<Morse>},
};

TEST_F(GameTableTest, EachRowBuildsItsGameAndNoOtherIdBuildsOne)
{
	GameContext_s aContext = {mApp.get(), nullptr, nullptr};
	std::set<int> aRowIDs;
	for (const Row& aRow : ROWS)
	{
		SCOPED_TRACE(aRow.mName);
		aRowIDs.insert(aRow.mID);
		// The test owns what MakeGame returns, and each game is deleted before the next one is
		// made.
		std::unique_ptr<CEventListener> aGame(MakeGame(aRow.mID, aContext));
		// Has to stop the test, because the checks after it dereference the game.
		ASSERT_NE(aGame, nullptr);
		EXPECT_TRUE(aRow.mIsOfClass(aGame.get()));
		EXPECT_EQ(aGame->mID, aRow.mID);
		EXPECT_EQ(aGame->mIDName, aRow.mName);
	}
	// Starts at -1 to cover a negative id and ends one above LISTENER_ZODIAC; ids with a row were
	// built above and are skipped.
	for (int anID = -1; anID <= LISTENER_ZODIAC + 1; anID++)
	{
		if (aRowIDs.count(anID) == 0)
		{
			EXPECT_EQ(MakeGame(anID, aContext), nullptr) << anID;
		}
	}
}

TEST_F(GameTableTest, ATestRowStandsInAndIsTakenBack)
{
	GameContext_s aContext = {mApp.get(), nullptr, nullptr};
	// Lives on the stack, so the pointer MakeGame returns for it is only compared and must never
	// be deleted.
	CEventListener aStandIn(LISTENER_HANOI_TOWERS);
	GameMaker anOld = SetGameMaker(LISTENER_HANOI_TOWERS, [&](const GameContext_s&) { return &aStandIn; });
	// EXPECT and not ASSERT: leaving the test here would skip the restoring call and keep a maker
	// in the table that refers to a dead local.
	EXPECT_EQ(MakeGame(LISTENER_HANOI_TOWERS, aContext), &aStandIn);
	SetGameMaker(LISTENER_HANOI_TOWERS, anOld);
	std::unique_ptr<CEventListener> aGame(MakeGame(LISTENER_HANOI_TOWERS, aContext));
	EXPECT_TRUE(IsA<HanoiTowers>(aGame.get()));
}

} // namespace
