#include "minigames/Hanoi_Towers.h"

#include "common/SavedStateReader.h"
#include "common/Serialize.h"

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
		int aTop = kLevels - 1;
		while (aTop >= 0 && mStack[aColumn][aTop] < 0)
			aTop--;
		if (aTop >= 0 && mStack[aColumn][aTop] == theDisk)
		{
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
	return mWinDelay.RunDown(theStep) && IsComplete();
}

bool HanoiTowersRules::IsComplete() const
{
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
	StartWinDelay();
	return true;
}

} // namespace Fenwix
