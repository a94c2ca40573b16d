#ifndef TESTS_GAME_PLAY_FAKESCENEGAME_H
#define TESTS_GAME_PLAY_FAKESCENEGAME_H

// A scene mini-game for the play tests, registered in the game table under any id while a
// FakeGameRows lives: the program itself has no stand-in games. It is won by a click on the scene
// (left of the side panel) or by Enter with the cheat, taking its host's win road from inside its
// input handler; its state is the number of clicks, under its own key.

#include "minigames/MiniGameHost.h"
#include "play/GameTable.h"
#include "play/ScreenSelect.h"
#include "shell/EventListener.h"
#include "gamesupport/StoryDriver.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace PlayTest
{

class FakeSceneGame : public Fenwix::CEventListener
{
public:
	FakeSceneGame(int theID, Fenwix::MiniGameHost* theHost, std::shared_ptr<int> theDeletions);
	~FakeSceneGame() override;

	void SetAlpha(int theAlpha) override { mAlpha = theAlpha; }
	void Update(float theFrac) override;
	void MouseDown(int x, int y, int theClickCount) override;
	void MouseUp(int x, int y, int theClickCount) override { mMouseUps++; }
	void KeyChar(char theChar) override;
	// The clicks under "fake_game_<id>"; a value that is no count leaves the fresh game.
	bool save(Fenwix::CSerialization* theStore) override;
	bool load(Fenwix::CSerialization* theStore) override;
	void Restart() override;
	bool CanRestart() override { return bCanRestart; }
	void SolvePuzzle() override { mSolved++; }
	std::string GetInfo() override;
	bool IsDiaryPuzzle() override { return false; }
	bool HaveMenu() override { return bHaveMenu; }

	Fenwix::MiniGameHost* mHost;
	int mAlpha = -1;
	int mSteps = 0;
	int mClicks = 0;
	int mMouseUps = 0;
	int mRestarts = 0;
	int mSolved = 0;
	// Clicks that win; 0 for none.
	int mWinningClicks = 1;
	bool bCanRestart = true;
	bool bHaveMenu = true;
	// Runs inside each update.
	std::function<void()> mOnUpdate;
	// Runs after the host's win road has returned, still inside the handler that won.
	std::function<void()> mAfterWin;

	// Takes the host's win road.
	void Win();

private:
	std::shared_ptr<int> mDeletions;
};

// Stands FakeSceneGame in for each of theIDs in the game table, for as long as it lives.
class FakeGameRows
{
public:
	explicit FakeGameRows(const std::vector<int>& theIDs);
	~FakeGameRows();

	// Games made, and deleted (also after the rows are gone), so far; the screen the last one was
	// made for.
	int mMade = 0;
	std::shared_ptr<int> mDeleted = std::make_shared<int>(0);
	Fenwix::ScreenSelect* mScreenGiven = nullptr;

private:
	std::vector<std::pair<int, Fenwix::GameMaker>> mOldRows;
};

using Fenwix::Test::PanelCommandAt;

} // namespace PlayTest

#endif
