/*
 * Plays a mini-game whose saved state is one click count and records the calls it gets, so that a
 * test can read them afterwards. FakeGameRows puts makers of this game into the table and gives
 * the old makers back when it ends. The deletion counter is shared by pointer, so a game that
 * outlives the rows can still count its end.
 */
#include "FakeSceneGame.h"

#include "common/SavedStateReader.h"
#include "common/Serialize.h"
#include "minigames/MiniGameFrame.h"
#include "minigames/MiniGameHost.h"
#include "play/ScreenSelect.h"

#include <climits>
#include <utility>

using namespace Fenwix;

namespace PlayTest
{

namespace
{

// Where the side panel begins: clicks there are the panel's.
const int PANEL_X = 845;

} // namespace

FakeSceneGame::FakeSceneGame(int theID, MiniGameHost* theHost, std::shared_ptr<int> theDeletions)
	: CEventListener(theID), mHost(theHost), mDeletions(std::move(theDeletions))
{
	mIDName = "fake_game_" + std::to_string(theID);
}

FakeSceneGame::~FakeSceneGame()
{
	(*mDeletions)++;
}

void FakeSceneGame::Update(float theFrac)
{
	mSteps++;
	if (mOnUpdate)
		mOnUpdate();
}

void FakeSceneGame::MouseDown(int x, int y, int theClickCount)
{
	if (x >= PANEL_X)
		return;
	mClicks++;
	// Equality lets one click win: with mWinningClicks at 1, a second click makes the count 2 and
	// does not win again.
	if (mClicks == mWinningClicks)
		Win();
}

void FakeSceneGame::KeyChar(char theChar)
{
	if (IsCheatKey(theChar))
		Win();
}

void FakeSceneGame::Win()
{
	if (mHost == nullptr)
		return;
	mHost->PuzzleQuit(0, true);
	// This reads a member after the host returns, so the game must still be alive once PuzzleQuit
	// is done.
	if (mAfterWin)
		mAfterWin();
}

bool FakeSceneGame::save(CSerialization* theStore)
{
	theStore->WriteI(mIDName.c_str(), mClicks);
	return true;
}

bool FakeSceneGame::load(CSerialization* theStore)
{
	SavedStateReader aReader(*theStore);
	int aClicks = aReader.Int(mIDName, 0, INT_MAX);
	if (aReader.Ok())
		mClicks = aClicks;
	else
		ReportRefusedState(mIDName, aReader.Error());
	// A refused count is reported but does not fail the load; mClicks keeps its value.
	return true;
}

void FakeSceneGame::Restart()
{
	mClicks = 0;
	mRestarts++;
}

std::string FakeSceneGame::GetInfo()
{
	return "Fake game " + std::to_string(mID);
}

FakeGameRows::FakeGameRows(const std::vector<int>& theIDs)
{
	// Each maker captures this, so it must leave the table before the rows are gone; the
	// destructor sees to that.
	for (int anID : theIDs)
		mOldRows.push_back(std::make_pair(anID, SetGameMaker(anID, [this, anID](const GameContext_s& theContext) {
			                                  mMade++;
			                                  mScreenGiven = theContext.mScreen;
			                                  return new FakeSceneGame(anID, theContext.mScreen, mDeleted);
		                                  })));
}

FakeGameRows::~FakeGameRows()
{
	for (const std::pair<int, GameMaker>& aRow : mOldRows)
		SetGameMaker(aRow.first, aRow.second);
}

} // namespace PlayTest
