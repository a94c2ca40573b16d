/*
 * Keeps a stack of five numbered disks on three columns and shows it through scene objects. The
 * rules hold the board as numbers; the scene class turns a click into a disk number for Lift,
 * moves that disk's picture with the mouse, and on the next click hands the picture's x to the
 * rules' PutDown. The stack decides where the resting pictures go, so UpdatePlacement follows
 * every put-down, restart, cheat and load. A put-down, the cheat and a load also start a short
 * countdown, and the board is tested for a win when it runs out.
 */
#include "minigames/Hanoi_Towers.h"

#include "common/SavedStateReader.h"
#include "common/Serialize.h"
#include "core/Common.h"
#include "minigames/MiniGameFrame.h"
#include "minigames/MiniGameHost.h"
#include "shell/ShellApp.h"

#include <cmath>

namespace Fenwix
{

namespace
{

const float kWinDelay = 0.1f; // seconds
const float kColumnReach = 100.0f;
const char* const kStackKey = "Hanoi_Stack";

} // namespace

HanoiTowersRules::HanoiTowersRules() : mPickupObject(-1)
{
	Restart();
}

void HanoiTowersRules::Restart()
{
	for (int aColumn = 0; aColumn < kColumns; aColumn++)
		for (int aLevel = 0; aLevel < kLevels; aLevel++)
			mStack[aColumn][aLevel] = aColumn == 0 ? aLevel : kEmpty;
	mPickupObject = -1;
}

bool HanoiTowersRules::Lift(int theDisk)
{
	if (mPickupObject >= 0 || theDisk < 0 || theDisk >= kDisks)
		return false;
	for (int aColumn = 0; aColumn < kColumns; aColumn++)
	{
		// Finds the top disk by skipping negative places from above. With 0 to 4 on column 0,
		// Lift(4) succeeds, while Lift(3) meets 4 first and is refused.
		int aTop = kLevels - 1;
		while (aTop >= 0 && mStack[aColumn][aTop] < 0)
			aTop--;
		if (aTop >= 0 && mStack[aColumn][aTop] == theDisk)
		{
			// The mark keeps the origin for PutDown; being negative, it counts as no disk in the
			// searches for a column's top.
			mStack[aColumn][aTop] = kLiftedFrom;
			mPickupObject = theDisk;
			return true;
		}
	}
	return false;
}

bool HanoiTowersRules::PutDown(float theDiskX, const float (&theColumnX)[kColumns])
{
	if (mPickupObject < 0)
		return false;
	// The lowest column index wins where reaches overlap: with columns at x 200 and 380, a disk at
	// 290 is 90 from both and goes to column 0.
	int aTarget = -1;
	for (int aColumn = 0; aColumn < kColumns && aTarget < 0; aColumn++)
		if (std::fabs(theColumnX[aColumn] - theDiskX) < kColumnReach)
			aTarget = aColumn;

	int anOriginColumn = 0;
	int anOriginLevel = 0;
	for (int aColumn = 0; aColumn < kColumns; aColumn++)
		for (int aLevel = 0; aLevel < kLevels; aLevel++)
			if (mStack[aColumn][aLevel] == kLiftedFrom)
			{
				// The mark must go before the move is decided, since the disk may land on another
				// column and leave this place empty.
				mStack[aColumn][aLevel] = kEmpty;
				anOriginColumn = aColumn;
				anOriginLevel = aLevel;
			}
	if (aTarget < 0)
		aTarget = anOriginColumn;

	// Only the top disk counts: a larger one (a smaller number) takes the disk above it. With the
	// disk in hand off the board a column holds at most four, so the level above stays in range.
	int aLevel = kLevels - 1;
	while (aLevel >= 0 && mStack[aTarget][aLevel] < 0)
		aLevel--;
	// Disk 3 over a top disk 1 goes one level higher, because 1 < 3; over a top disk 4 it returns
	// to its origin. An empty column leaves aLevel at -1, so the disk lands on level 0.
	if (aLevel < 0 || mStack[aTarget][aLevel] < mPickupObject)
		mStack[aTarget][aLevel + 1] = mPickupObject;
	else
		mStack[anOriginColumn][anOriginLevel] = mPickupObject;

	mPickupObject = -1;
	StartWinDelay();
	return true;
}

void HanoiTowersRules::PutSolved()
{
	for (int aColumn = 0; aColumn < kColumns; aColumn++)
		for (int aLevel = 0; aLevel < kLevels; aLevel++)
			mStack[aColumn][aLevel] = aColumn == kColumns - 1 ? aLevel : kEmpty;
	mPickupObject = -1;
	StartWinDelay();
}

void HanoiTowersRules::StartWinDelay()
{
	mWinDelay.Start(kWinDelay);
}

bool HanoiTowersRules::Update(float theStep)
{
	// RunDown has to come first: with the operands swapped, the countdown would stand still while
	// the board is incomplete. It reports true once per start, so one win test follows each delay.
	return mWinDelay.RunDown(theStep) && IsComplete();
}

bool HanoiTowersRules::IsComplete() const
{
	// A disk lifted from the last column leaves a negative mark there, so a test that falls due
	// while it is in hand fails.
	for (int aLevel = 0; aLevel < kLevels; aLevel++)
		if (mStack[kColumns - 1][aLevel] != aLevel)
			return false;
	return true;
}

int HanoiTowersRules::At(int theColumn, int theLevel) const
{
	if (theColumn < 0 || theColumn >= kColumns || theLevel < 0 || theLevel >= kLevels)
		return kEmpty;
	return mStack[theColumn][theLevel];
}

float HanoiTowersRules::DiskCentreY(float theColumnY, int theColumnHeight, int theLevel)
{
	// The height is halved as an integer. A column at y 300 and 201 high gives 300 + 100 - 15 =
	// 385 on level 0 and 335 on level 2.
	return theColumnY + theColumnHeight / 2 - 15 - 25 * theLevel;
}

void HanoiTowersRules::Save(CSerialization& theStore) const
{
	for (int aColumn = 0; aColumn < kColumns; aColumn++)
		for (int aLevel = 0; aLevel < kLevels; aLevel++)
		{
			// A disk in hand would be lost by writing its place as marked: it goes back there.
			int aValue = mStack[aColumn][aLevel];
			theStore.WriteI(CSerialization::IP2(kStackKey, aColumn, aLevel),
							aValue == kLiftedFrom ? mPickupObject : aValue);
		}
}

// Expects theWhy empty on entry, because an empty reason is the success result, and values below
// kDisks, because they index aSeen unchecked. When several rules are broken, the last reason found
// stands.
bool HanoiTowersRules::IsStacked(const int (&theStack)[kColumns][kLevels], std::string* theWhy)
{
	int aSeen[kDisks] = {};
	for (int aColumn = 0; aColumn < kColumns; aColumn++)
		for (int aLevel = 0; aLevel < kLevels; aLevel++)
		{
			int aDisk = theStack[aColumn][aLevel];
			if (aDisk < 0)
				continue;
			aSeen[aDisk]++;
			if (aLevel > 0 && theStack[aColumn][aLevel - 1] < 0)
				*theWhy = "a disk lies above an empty place";
			else if (aLevel > 0 && theStack[aColumn][aLevel - 1] > aDisk)
				*theWhy = "a disk lies on a smaller one";
		}
	for (int aDisk = 0; aDisk < kDisks; aDisk++)
		if (aSeen[aDisk] != 1)
			*theWhy = "a disk is missing or occurs twice";
	return theWhy->empty();
}

bool HanoiTowersRules::Load(const CSerialization& theStore)
{
	SavedStateReader aReader(theStore);
	int aStack[kColumns][kLevels];
	for (int aColumn = 0; aColumn < kColumns; aColumn++)
		for (int aLevel = 0; aLevel < kLevels; aLevel++)
			aStack[aColumn][aLevel] = aReader.Int(CSerialization::IP2(kStackKey, aColumn, aLevel), kEmpty, kDisks - 1);
	std::string aWhy;
	// The stacking test runs only after every value has passed its range check, which keeps its
	// array index valid.
	if (aReader.Ok() && !IsStacked(aStack, &aWhy))
		aReader.Fail(aWhy);
	if (!aReader.Ok())
	{
		mLoadError = aReader.Error();
		return false;
	}
	for (int aColumn = 0; aColumn < kColumns; aColumn++)
		for (int aLevel = 0; aLevel < kLevels; aLevel++)
			mStack[aColumn][aLevel] = aStack[aColumn][aLevel];
	mPickupObject = -1;
	mLoadError.clear();
	// A board saved already solved still wins after loading, through the same delayed test.
	StartWinDelay();
	return true;
}

} // namespace Fenwix

namespace Fenwix
{

HanoiTowers::HanoiTowers(ShellApp* theApp, MiniGameHost* theHost)
	: RulesSceneGame<HanoiTowersRules>(LISTENER_HANOI_TOWERS, "hanoi_towers", theApp, theHost, "Hanoi_Towers", false)
{
	GameObjects anObjects(*this);
	for (int aDisk = 0; aDisk < HanoiTowersRules::kDisks; aDisk++)
		mDisk[aDisk] = anObjects.Find(StrFormat("Disk_%d", aDisk + 1));
	for (int aDisk = 0; aDisk < HanoiTowersRules::kDisks; aDisk++)
		mDiskPut[aDisk] = anObjects.Find(StrFormat("Disk_%d_put", aDisk + 1));
	for (int aColumn = 0; aColumn < HanoiTowersRules::kColumns; aColumn++)
		mColumn[aColumn] = anObjects.Find(StrFormat("Column_%d", aColumn + 1));
	// Must be set before Restart below, whose UpdatePlacement uses the object pointers unless the
	// game is broken.
	bBroken = anObjects.IsBroken();
	if (!bBroken)
		for (int aDisk = 0; aDisk < HanoiTowersRules::kDisks; aDisk++)
		{
			// Keeps the sprite's first column, where a neighbour's edge may bleed in, off the screen.
			mDisk[aDisk]->cropLeft = 1;
			mDiskPut[aDisk]->cropLeft = 1;
		}
	Restart();
}

void HanoiTowers::Step(float theFrac)
{
	if (mRules.Update(theFrac))
		Win();
}

void HanoiTowers::Draw(Graphics* g)
{
	if (bBroken)
	{
		ScnFile::Draw(g, 0);
		return;
	}
	// The resting disks are kept out of the scene's own draw and drawn afterwards from the stack,
	// bottom level first, so that higher disks paint over lower ones.
	for (ScnObject* aDisk : mDiskPut)
		aDisk->bOffscreen = true;
	ScnFile::Draw(g, 0);
	for (int aColumn = 0; aColumn < HanoiTowersRules::kColumns; aColumn++)
		for (int aLevel = 0; aLevel < HanoiTowersRules::kLevels; aLevel++)
		{
			int aDisk = mRules.At(aColumn, aLevel);
			if (aDisk >= 0 && aDisk != mRules.DiskInHand())
				mDiskPut[aDisk]->Draw(g, img.get(), this);
		}
	// The scene's hit test skips hidden objects, and the next click must find the disks at rest.
	for (ScnObject* aDisk : mDiskPut)
		aDisk->bOffscreen = false;
	// Drawn last, so the disk in hand passes in front of the columns and the other disks.
	if (mRules.DiskInHand() >= 0)
		mDisk[mRules.DiskInHand()]->Draw(g, img.get(), this);
}

void HanoiTowers::MouseMove(int x, int y)
{
	int aDisk = mRules.DiskInHand();
	if (bBroken || aDisk < 0)
		return;
	// Subtracting the grab offset keeps the picture from jumping to the mouse. Grabbed at 210 with
	// its centre at 200, the offset is 10, and a mouse at 260 puts the centre at 250.
	mDisk[aDisk]->x = static_cast<float>(x - mOffX);
	mDisk[aDisk]->y = static_cast<float>(y - mOffY);
}

void HanoiTowers::MouseDrag(int x, int y)
{
	MouseMove(x, y);
}

void HanoiTowers::Cheat()
{
	mRules.PutSolved();
	UpdatePlacement();
}

void HanoiTowers::MouseDown(int x, int y, int theClickCount)
{
	if (bBroken)
		return;
	// This comes before the hit test, so the second click need not touch a disk or column.
	if (mRules.DiskInHand() >= 0)
	{
		PutDown();
		return;
	}
	int aDisk = DiskAt(x, y);
	// DiskAt may return a covered disk; Lift refuses it and nothing has changed yet.
	if (aDisk < 0 || !mRules.Lift(aDisk))
		return;
	ScnObject* aPut = mDiskPut[aDisk];
	aPut->bOffscreen = true;
	mOffX = x - static_cast<int>(aPut->x);
	mOffY = y - static_cast<int>(aPut->y);
	// The picture in hand starts exactly where the resting one lay, so the lift shows no jump
	// before the first mouse move.
	mDisk[aDisk]->x = aPut->x;
	mDisk[aDisk]->y = aPut->y;
}

int HanoiTowers::DiskAt(int x, int y)
{
	int anIndex = GetObjectAt(x, y, -1, false);
	if (anIndex < 0)
		return -1;
	for (int aDisk = 0; aDisk < HanoiTowersRules::kDisks; aDisk++)
		if (objects[anIndex].get() == mDiskPut[aDisk])
			return aDisk;
	return -1;
}

void HanoiTowers::PutDown()
{
	// Needs a disk in hand. The picture is fetched before the rules' PutDown, which resets
	// DiskInHand to -1, no longer a valid index.
	ScnObject* aDisk = mDisk[mRules.DiskInHand()];
	aDisk->bOffscreen = false;
	float aColumnX[HanoiTowersRules::kColumns];
	for (int aColumn = 0; aColumn < HanoiTowersRules::kColumns; aColumn++)
		aColumnX[aColumn] = mColumn[aColumn]->x;
	mRules.PutDown(aDisk->x, aColumnX);
	PlaySFX(0);
	UpdatePlacement();
}

void HanoiTowers::Restart()
{
	mRules.Restart();
	UpdatePlacement();
}

void HanoiTowers::UpdatePlacement()
{
	if (bBroken)
		return;
	for (int aDisk = 0; aDisk < HanoiTowersRules::kDisks; aDisk++)
	{
		// Hidden resting pictures cannot be hit either, so a disk can be clicked again only after
		// the next Draw has shown them.
		mDisk[aDisk]->bOffscreen = true;
		mDiskPut[aDisk]->bOffscreen = true;
	}
	for (int aColumn = 0; aColumn < HanoiTowersRules::kColumns; aColumn++)
	{
		const ScnObject* aColumnObject = mColumn[aColumn];
		int aHeight = GetTileHeight(aColumnObject->frameID);
		int aPlaced = 0;
		for (int aLevel = 0; aLevel < HanoiTowersRules::kLevels; aLevel++)
		{
			int aDisk = mRules.At(aColumn, aLevel);
			if (aDisk < 0)
				continue;
			mDiskPut[aDisk]->x = aColumnObject->x;
			// The height follows the number of disks placed so far, not aLevel, so a skipped place
			// leaves no gap in the picture. Without gaps the two are equal.
			mDiskPut[aDisk]->y = HanoiTowersRules::DiskCentreY(aColumnObject->y, aHeight, aPlaced++);
		}
	}
}

} // namespace Fenwix
