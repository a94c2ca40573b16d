#include "minigames/Zodiac.h"

namespace Fenwix
{

namespace
{

// A release over a button asks for a check of the buttons this long after.
const float kCheckDelay = 1.0f;

} // namespace

bool ZodiacRules::IsCodeButton(int theButton)
{
	return theButton == 0 || theButton == 4 || theButton == 5 || theButton == 8 || theButton == 10;
}

// A gate that could never open would trap the player: the zodiac offers no skip.
bool ZodiacRules::IsGateOpen(const std::vector<ZodiacSceneInfo_t>& theScenes, int theHostScene)
{
	if (theScenes.size() < 2 || theHostScene == 1)
		return true;
	const ZodiacSceneInfo_t& aScene = theScenes[1];
	return aScene.mClues == 0 && aScene.mPuzzleLevel == 0 && !aScene.bGameRunning;
}

void ZodiacRules::Press(int theObject)
{
	if (theObject < 0 || theObject > kOtherObject)
		return;
	mHeld = theObject;
	bHeldHidden = true;
	if (theObject < kButtons)
		bPressed[theObject] = true;
}

bool ZodiacRules::Drag(bool theIsOverHeld)
{
	if (mHeld < 0)
		return false;
	bHeldHidden = theIsOverHeld;
	if (mHeld < kButtons)
		bPressed[mHeld] = theIsOverHeld;
	return theIsOverHeld;
}

bool ZodiacRules::Release(bool theIsOverHeld)
{
	if (mHeld < 0)
		return false;
	if (theIsOverHeld)
	{
		bHeldHidden = true;
		if (mHeld < kButtons)
			bPressed[mHeld] = true;
		if (!mCheckDelay.IsRunning())
			mCheckDelay.Start(kCheckDelay);
	}
	bool isHidden = mHeld < kButtons ? bPressed[mHeld] : bHeldHidden;
	mHeld = -1;
	return isHidden;
}

ZodiacRules::Check ZodiacRules::Update(float theStep, bool theIsMessageBox, bool theIsGateOpen)
{
	mClock.Advance(theStep);
	if (theIsMessageBox || !mCheckDelay.RunDown(theStep))
		return CHECK_NONE;
	bool isRejected = !theIsGateOpen;
	bool isComplete = true;
	for (int aButton = 0; aButton < kButtons; ++aButton)
	{
		if (bPressed[aButton] && !IsCodeButton(aButton))
			isRejected = true;
		if (!bPressed[aButton] && IsCodeButton(aButton))
			isComplete = false;
	}
	if (isRejected)
	{
		for (bool& aPressed : bPressed)
			aPressed = false;
		return CHECK_REJECTED;
	}
	return isComplete ? CHECK_WON : CHECK_NONE;
}

} // namespace Fenwix
