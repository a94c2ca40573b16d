/*
 * Runs a lock of twelve buttons in two layers: ZodiacRules keeps the pressed flags, the held index
 * and the pending check, while Zodiac turns mouse events into calls on it and copies the answers
 * into the sprites' bOffscreen flags. A press goes through MouseDown to Press, moves go to Drag
 * and the release to Release, which starts the countdown that Step later runs down through Update.
 * mPickupObject and mHeld are set and cleared together, so both layers agree on what is held.
 */
#include "minigames/Zodiac.h"

#include "common/Corvane.h"
#include "core/Common.h"
#include "minigames/MiniGameFrame.h"
#include "shell/ShellApp.h"

namespace Fenwix
{

namespace
{

// A release over a button asks for a check of the buttons this long after.
const float kCheckDelay = 1.0f;
// The tip that the code is found elsewhere comes this long after the game opens.
const float kTipDelay = 5.0f;

} // namespace

bool ZodiacRules::IsCodeButton(int theButton)
{
	return theButton == 0 || theButton == 4 || theButton == 5 || theButton == 8 || theButton == 10;
}

// A gate that could never open would trap the player: the zodiac offers no skip.
bool ZodiacRules::IsGateOpen(const std::vector<EpisodeScene_t>& theScenes, int theHostScene)
{
	// When the zodiac runs in scene 1, that entry's mGame is the zodiac itself, so the test below
	// could never pass.
	if (theScenes.size() < 2 || theHostScene == 1)
		return true;
	const EpisodeScene_t& aScene = theScenes[1];
	return aScene.mClues == 0 && aScene.mPuzzleLevel == 0 && aScene.mGame == nullptr;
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
		// A running check is not restarted: with releases at 0 and 0.6 seconds, the one check at 1
		// second judges both buttons.
		if (!mCheckDelay.IsRunning())
			mCheckDelay.Start(kCheckDelay);
	}
	// Let go away from the object, a button keeps the flag from the last Drag, so one dragged off
	// shows again.
	bool isHidden = mHeld < kButtons ? bPressed[mHeld] : bHeldHidden;
	mHeld = -1;
	return isHidden;
}

ZodiacRules::Check ZodiacRules::Update(float theStep, bool theIsMessageBox, bool theIsGateOpen)
{
	mClock.Advance(theStep);
	// The message box is tested first, so RunDown is not called and the countdown stands still,
	// though the clock above keeps going.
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
	// A wrong button or a shut gate outweighs completeness. With the gate open, 0, 4, 5 and 8
	// alone stay pressed and give CHECK_NONE; adding 10 wins, adding 3 clears all twelve.
	if (isRejected)
	{
		for (bool& aPressed : bPressed)
			aPressed = false;
		return CHECK_REJECTED;
	}
	return isComplete ? CHECK_WON : CHECK_NONE;
}

Zodiac::Zodiac(ShellApp* theApp, MiniGameHost* theHost)
	: SceneGame(LISTENER_ZODIAC, "zodiac", theApp, theHost, "zodiac", false)
{
	GameObjects anObjects(*this);
	for (int k = 0; k < ZodiacRules::kButtons; ++k)
		mDial[k] = anObjects.Find(StrFormat("%d", k + 1));
	// A profile may be loaded with no screen to host the game yet; the tip is the screen's.
	if (mHost != nullptr)
		mHost->PanelTip("TIP_PUZZLE_ZODIAC", "Destination", kTipDelay);
	mTwirl = anObjects.Find("twirl");
	bBroken = anObjects.IsBroken();
}

bool Zodiac::IsGateOpen()
{
	std::vector<EpisodeScene_t> aScenes = mHost->EpisodeScenes();
	int aHostScene = -1;
	for (size_t k = 0; k < aScenes.size(); ++k)
		if (aScenes[k].mGame == this)
			aHostScene = static_cast<int>(k);
	return ZodiacRules::IsGateOpen(aScenes, aHostScene);
}

void Zodiac::Step(float theFrac)
{
	bool isGateOpen = mRules.IsCheckPending() && IsGateOpen();
	ZodiacRules::Check aCheck = mRules.Update(theFrac, mApp->IsMessageBox(), isGateOpen);
	if (aCheck == ZodiacRules::CHECK_REJECTED)
	{
		// Update clears only the flags, so the sprites are brought back here.
		for (ScnObject* aDial : mDial)
			aDial->bOffscreen = false;
		mApp->PlaySample(SOUND_MISSED);
	}
	else if (aCheck == ZodiacRules::CHECK_WON)
		Win();
}

void Zodiac::Draw(Graphics* g)
{
	ScnFile::Draw(g, 0);
}

void Zodiac::ObjectDrawing(Graphics* g, ScnObject* obj)
{
	TurnTwirl(obj, mTwirl, mRules.Time());
}

// Tests the object's alpha under the mouse, so its transparent parts do not count; mPickupObject
// must not be null.
bool Zodiac::IsOver(int x, int y) const
{
	return mPickupObject->GetAlpha(x, y, img.get(), this, false) > 0;
}

void Zodiac::MouseDown(int x, int y, int theClickCount)
{
	if (bBroken)
		return;
	int anID = GetObjectAt(x, y, -1, false);
	if (anID < 0)
		return;
	mPickupObject = objects[static_cast<size_t>(anID)].get();
	int aHeld = ZodiacRules::kOtherObject;
	for (int k = 0; k < ZodiacRules::kButtons; ++k)
		if (mDial[k] == mPickupObject)
			aHeld = k;
	mRules.Press(aHeld);
	mPickupObject->bOffscreen = true;
	mApp->PlaySample(SOUND_BUTTON);
}

void Zodiac::MouseMove(int x, int y)
{
	if (mPickupObject != nullptr)
		mPickupObject->bOffscreen = mRules.Drag(IsOver(x, y));
}

void Zodiac::MouseUp(int x, int y, int theClickCount)
{
	if (mPickupObject == nullptr)
		return;
	mPickupObject->bOffscreen = mRules.Release(IsOver(x, y));
	mPickupObject = nullptr;
}

} // namespace Fenwix
