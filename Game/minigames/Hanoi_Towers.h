#ifndef GAME_MINIGAMES_HANOI_TOWERS_H
#define GAME_MINIGAMES_HANOI_TOWERS_H

// The towers of Hanoi: five disks, numbered 0 (largest) to 4 (smallest), on three columns of five
// levels. The listener maps a click on a disk picture to its number, passes the column objects' x
// when the disk in hand is put down, plays the scene's sound 0 after every put-down and takes the
// win road when `Update` says so.

#include "minigames/GameTimer.h"
#include "minigames/SceneGame.h"

#include <string>

namespace Fenwix
{

class CSerialization;
class MiniGameHost;

class HanoiTowersRules
{
public:
	enum
	{
		kColumns = 3,
		kLevels = 5,
		kDisks = 5
	};
	// Values of a place besides the disk numbers.
	enum
	{
		kEmpty = -1,
		kLiftedFrom = -2 // the place of the disk in hand, only while it is in hand
	};

	// All five disks on column 0, nothing in hand, no win test pending.
	HanoiTowersRules();
	void Restart();

	// Lifts theDisk when no disk is in hand and theDisk is the top disk of its column. False
	// (nothing changes) otherwise.
	bool Lift(int theDisk);
	// Puts the disk in hand down on the first column whose x lies less than 100 px from
	// theDiskX, or back on its own place when there is none or the column's top disk is smaller.
	// Then the win test is due 0.1 s later. False, changing nothing, when no disk is in hand.
	bool PutDown(float theDiskX, const float (&theColumnX)[kColumns]);
	// The cheat key: every disk on column 2, nothing in hand, the win test due 0.1 s later.
	void PutSolved();

	// One update step of theStep hundredths of a second. True on the step on which a pending win
	// test runs out and finds column 2 complete.
	bool Update(float theStep);

	// Column 2 holds disks 0 to 4 on levels 0 to 4.
	bool IsComplete() const;
	// A disk number, kEmpty or kLiftedFrom.
	int At(int theColumn, int theLevel) const;
	// The disk in hand, or -1.
	int DiskInHand() const { return mPickupObject; }
	// Seconds left until the win test; 0 when none is pending.
	float Timeout() const { return mWinDelay.SecondsLeft(); }

	// The y of the centre of a disk on theLevel of a column whose picture is centred at
	// theColumnY and theColumnHeight pixels high: 15 + 25 px per level above its bottom edge.
	static float DiskCentreY(float theColumnY, int theColumnHeight, int theLevel);

	// The fifteen places as "Hanoi_Stack_<column>_<level>"; a disk in hand is written on its place.
	void Save(CSerialization& theStore) const;
	// Adopts a saved board only when all fifteen keys hold -1 to 4, each disk occurs once and every
	// column is stacked from level 0 with smaller disks above larger ones; the win test is then due
	// 0.1 s later. Otherwise false, the state untouched and the reason in `LoadError`.
	bool Load(const CSerialization& theStore);
	const std::string& LoadError() const { return mLoadError; }

private:
	static bool IsStacked(const int (&theStack)[kColumns][kLevels], std::string* theWhy);
	void StartWinDelay();

	int mStack[kColumns][kLevels];
	int mPickupObject;
	Countdown mWinDelay;
	std::string mLoadError;
};

// The scene game (listener id 15): lift the top disk of a column with a click, put it down with
// the next, wherever that click is; all five disks on the right-hand column win 0.1 s later.
class HanoiTowers : public RulesSceneGame<HanoiTowersRules>
{
public:
	HanoiTowers(ShellApp* theApp, MiniGameHost* theHost);

	void Step(float theFrac) override;
	void Draw(Graphics* g) override;
	void MouseMove(int x, int y) override;
	// Lifts the top disk clicked, or puts the disk in hand down by where its picture is.
	void MouseDown(int x, int y, int theClickCount) override;
	void MouseDrag(int x, int y) override;
	void Restart() override;
	bool CanRestart() override { return true; }

	// Hides the ten disk pictures from the scene's own draw and puts each disk at rest on its
	// place, 15 + 25 px per level above the bottom of its column's picture.
	void UpdatePlacement();

	// The mouse less the lifted disk's centre at the moment it was lifted.
	int mOffX = 0;
	int mOffY = 0;
	// Per disk: its picture at rest on a column, also its hit area, and its picture in hand.
	ScnObject* mDiskPut[HanoiTowersRules::kDisks];
	ScnObject* mDisk[HanoiTowersRules::kDisks];
	ScnObject* mColumn[HanoiTowersRules::kColumns];

private:
	// The cheat puts the solved board up; the win test follows 0.1 s later.
	void Cheat() override;
	void RulesLoaded() override { UpdatePlacement(); }
	void PutDown();
	int DiskAt(int x, int y);
};

} // namespace Fenwix

#endif
