#include "minigames/Safe.h"

#include "common/SavedStateReader.h"
#include "common/Serialize.h"

#include <cctype>
#include <cstdlib>

namespace Fenwix
{

namespace
{

// The door opens this long after the combination is set; the wheel turns ten frames a second.
const float kOpeningTime = 1.5f;
const float kWheelFramesPerSecond = 10.0f;

const int kUnlockNumber[SafeRules::kDials] = {4, 9, 3, 5, 1};

std::string Lower(const std::string& theText)
{
	std::string aLower(theText);
	for (char& aChar : aLower)
		aChar = static_cast<char>(tolower(static_cast<unsigned char>(aChar)));
	return aLower;
}

} // namespace

SafeRules::SafeRules()
{
	for (int& aDigit : mNumber)
		aDigit = rand() % 9 + 1;
}

bool SafeRules::IsCombinationSet() const
{
	for (int aDial = 0; aDial < kDials; ++aDial)
		if (mNumber[aDial] != kUnlockNumber[aDial])
			return false;
	return true;
}

bool SafeRules::Release(const std::string& theTypeName)
{
	const std::string aName = Lower(theTypeName);
	for (int aDial = 0; aDial < kDials; ++aDial)
	{
		const std::string aButton = "dial_" + std::to_string(aDial + 1);
		// The "up" button turns the dial down and the "down" button up, as the scene draws them.
		if (aName == aButton + "_up")
			mNumber[aDial] = mNumber[aDial] == 1 ? 9 : mNumber[aDial] - 1;
		else if (aName == aButton + "_down")
			mNumber[aDial] = mNumber[aDial] == 9 ? 1 : mNumber[aDial] + 1;
		else
			continue;
		return true;
	}
	return false;
}

void SafeRules::Cheat()
{
	for (int aDial = 0; aDial < kDials; ++aDial)
		mNumber[aDial] = kUnlockNumber[aDial];
}

SafeRules::Step_t SafeRules::Update(float theStep, bool theIsMessageBox)
{
	Step_t aStep;
	if (!bInitialized)
	{
		aStep.bGiveSudokuPage = true;
		bInitialized = true;
	}
	if (theIsMessageBox || !IsCombinationSet())
		return aStep;
	aStep.bOpeningSound = mOpening.Seconds() == 0.0f;
	mOpening.Advance(theStep);
	aStep.mWheelFrame = static_cast<int>(mOpening.Count(kWheelFramesPerSecond)) % 3;
	aStep.bOpened = mOpening.IsPast(kOpeningTime);
	return aStep;
}

void SafeRules::Save(CSerialization& theStore) const
{
	theStore.WriteB("Safe_initialized", bInitialized);
	for (int aDial = 0; aDial < kDials; ++aDial)
		theStore.WriteI(CSerialization::IP("Safe_", aDial), mNumber[aDial]);
}

bool SafeRules::Load(const CSerialization& theStore)
{
	SavedStateReader aReader(theStore);
	SafeRules aLoaded(*this);
	aLoaded.bInitialized = aReader.Bool("Safe_initialized");
	for (int aDial = 0; aDial < kDials; ++aDial)
		aLoaded.mNumber[aDial] = aReader.Int(CSerialization::IP("Safe_", aDial), 1, 9);
	if (!aReader.Ok())
	{
		mLoadError = aReader.Error();
		return false;
	}
	aLoaded.mOpening.Reset();
	aLoaded.mLoadError.clear();
	*this = aLoaded;
	return true;
}

} // namespace Fenwix
