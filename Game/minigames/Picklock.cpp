/*
 * Runs a lock-picking puzzle: each pin has a hidden height from 0 to 3, and the player drags the
 * bars to their heights in order, a wrong one undoing all. PicklockRules does this on copied
 * positions, without touching the scene; Picklock passes it mouse events and time steps, then
 * copies the positions back by index. Update lets loose pins fall or, once all are set, raises
 * them and slides the lock left until the game is won.
 */
#include "minigames/Picklock.h"

#include "common/SavedStateReader.h"
#include "common/Serialize.h"
#include "core/Common.h"
#include "graphics/Graphics.h"
#include "minigames/MiniGameFrame.h"
#include "minigames/MiniGameHost.h"
#include "shell/ShellApp.h"

#include <cmath>
#include <cstdlib>

namespace Fenwix
{

namespace
{

bool IsObject(const PicklockScene_t& theScene, int theIndex)
{
	return theIndex >= 0 && static_cast<size_t>(theIndex) < theScene.mObjects.size();
}

} // namespace

// A pin that is not set holds -1, which no code can equal. A missing bar, pick or lock makes the
// rules incomplete, and MouseDown and Update then do nothing.
PicklockRules::PicklockRules(const PicklockScene_t& theScene) : mScene(theScene)
{
	mIsComplete = IsObject(mScene, mScene.mPick) && IsObject(mScene, mScene.mLock);
	for (int aPin = 0; aPin < kPins; ++aPin)
	{
		mIsComplete = mIsComplete && IsObject(mScene, mScene.mBar[aPin]);
		mCode[aPin] = rand() % 4;
		mSelectedCode[aPin] = -1;
	}
	if (mIsComplete)
	{
		Pick().mX = kPickRestX;
		Pick().mY = kPickRestY;
	}
}

bool PicklockRules::AllSet() const
{
	for (int aPin = 0; aPin < kPins; ++aPin)
		if (mSelectedCode[aPin] != mCode[aPin])
			return false;
	return true;
}

bool PicklockRules::MouseDown(int theX, int theY, int theObject)
{
	// Only the bar of the current pin can be grabbed. The count is tested before mBar is indexed,
	// as mCurrent equals kPins once all are set.
	if (!mIsComplete || mCurrent >= kPins || theObject != mScene.mBar[mCurrent])
		return false;
	mHeld = mCurrent;
	fLevel = 4.5f;
	fDY = 0.0f;
	mPrevX = theX;
	mPrevY = theY;
	return true;
}

// mPrevY stays at the press, so the level follows the whole drag: 45 pixels up give -45 / 20 = -2
// and level 2.5, 19 pixels up still 4.5, and 80 or more the highest position, 0.5.
void PicklockRules::MouseMove(int theX, int theY)
{
	if (mHeld < 0)
		return;
	// Whole steps of 20 pixels up, the division truncating toward zero; never below resting.
	fLevel = (theY - mPrevY) / 20 + 4.5f;
	fLevel = fLevel < 0.5f ? 0.5f : (fLevel > 4.5f ? 4.5f : fLevel);
	fDY = 0.0f;
}

PicklockRules::Release PicklockRules::MouseUp()
{
	if (mHeld < 0)
		return RELEASE_NOTHING;
	Release aResult = RELEASE_SET;
	// Level 2.5 sets height 2, and the resting 4.5 gives -1. As that matches no code, letting go
	// of a bar that was not raised also resets every pin.
	mSelectedCode[mCurrent] = fLevel >= 4.5f ? -1 : static_cast<int>(std::floor(fLevel));
	if (mSelectedCode[mCurrent] == mCode[mCurrent])
	{
		++mCurrent;
		if (mCurrent == kPins && AllSet())
			aResult = RELEASE_ALL_SET;
	}
	else
	{
		mCurrent = 0;
		for (int& aSelected : mSelectedCode)
			aSelected = -1;
		aResult = RELEASE_RESET;
	}
	fDY = 0.0f;
	mHeld = -1;
	return aResult;
}

// Pins not held and not set right fall, sharing one speed that grows with every pin moved; a pin
// that reaches the bottom this step has landed (one sound), one already lying there has not.
void PicklockRules::Fall(float theStep, Step_t& theResult)
{
	for (int aPin = 0; aPin < kPins; ++aPin)
	{
		if (aPin == mHeld || mSelectedCode[aPin] == mCode[aPin])
			continue;
		PicklockObject_t& aBar = Pin(aPin);
		const float aBefore = aBar.mY;
		const float aBottom = static_cast<float>(kBoundMax - mScene.mBarHalfHeight[aPin]);
		// Pins lying at the bottom add to the speed too, until a press, drag or release of a bar
		// puts it back to 0. From 0 with theStep 1, the first loose pin moves 0.1 and the second
		// 0.2.
		fDY += 0.1 * theStep;
		aBar.mY += fDY;
		if (aBar.mY < aBottom)
			continue;
		aBar.mY = aBottom;
		theResult.mLandings += aBar.mY != aBefore ? 1 : 0;
	}
}

// From the first pin that is stopped at the top in this step on, each pin moves the lock left.
void PicklockRules::Open(float theStep, Step_t& theResult)
{
	bPickHidden = true;
	fDY += 0.1 * theStep;
	bool isStopped = false;
	for (int aPin = 0; aPin < kPins; ++aPin)
	{
		PicklockObject_t& aBar = Pin(aPin);
		const float aTop = static_cast<float>(kBoundMin - 50 + mScene.mBarHalfHeight[aPin]);
		aBar.mY -= fDY;
		if (aBar.mY <= aTop)
		{
			aBar.mY = aTop;
			isStopped = true;
		}
		if (isStopped)
			Lock().mX -= 0.5 * theStep;
	}
	theResult.bWon = Lock().mX < 100.0f;
}

// Each step covers a tenth of the distance left, times theStep: with theStep 1, 20 pixels away
// moves 2, then 1.8. The held bar's lower edge heads for 410 + 20 * fLevel, so 500 at rest and 420
// when fully raised. The bar moves first, since the pick's goal is taken from its new place.
void PicklockRules::Ease(float theStep)
{
	float aTargetX = kPickRestX;
	float aTargetY = kPickRestY;
	if (mHeld >= 0)
	{
		PicklockObject_t& aBar = Pin(mHeld);
		const int aHalfHeight = mScene.mBarHalfHeight[mHeld];
		aBar.mY += (410 + 20 * fLevel - aHalfHeight - aBar.mY) * 0.1f * theStep;
		aTargetX = aBar.mX - mScene.mPickHalfWidth;
		aTargetY = aBar.mY + mScene.mPickHalfHeight + aHalfHeight - 20;
	}
	Pick().mX += (aTargetX - Pick().mX) * 0.1f * theStep;
	Pick().mY += (aTargetY - Pick().mY) * 0.1f * theStep;
}

PicklockRules::Step_t PicklockRules::Update(float theStep, bool theIsMessageBox)
{
	Step_t aResult;
	if (!mIsComplete)
		return aResult;
	// An open message box holds back only the opening; falling and easing go on.
	if (!AllSet())
		Fall(theStep, aResult);
	else if (!theIsMessageBox)
		Open(theStep, aResult);
	Ease(theStep);
	return aResult;
}

void PicklockRules::Save(CSerialization& theStore) const
{
	// Positions lose their fraction here, 100.7 becoming 100.
	for (size_t anIndex = 0; anIndex < mScene.mObjects.size(); ++anIndex)
	{
		const int anId = static_cast<int>(anIndex);
		theStore.WriteI(CSerialization::IP("picklock_x", anId), static_cast<int>(mScene.mObjects[anIndex].mX));
		theStore.WriteI(CSerialization::IP("picklock_y", anId), static_cast<int>(mScene.mObjects[anIndex].mY));
	}
	for (int aPin = 0; aPin < kPins; ++aPin)
	{
		theStore.WriteI(CSerialization::IP("picklock_code_", aPin), mCode[aPin]);
		theStore.WriteI(CSerialization::IP("picklock_selected_code_", aPin), mSelectedCode[aPin]);
	}
	theStore.WriteI("picklock_current", mCurrent);
}

bool PicklockRules::Load(const CSerialization& theStore)
{
	SavedStateReader aReader(theStore);
	// Starting from a copy keeps the scene's indexes and sizes; the copy replaces this object only
	// after all checks have passed.
	PicklockRules aLoaded(*this);
	for (size_t anIndex = 0; anIndex < aLoaded.mScene.mObjects.size(); ++anIndex)
	{
		const int anId = static_cast<int>(anIndex);
		PicklockObject_t& anObject = aLoaded.mScene.mObjects[anIndex];
		anObject.mX = static_cast<float>(aReader.Int(CSerialization::IP("picklock_x", anId), -32768, 32767));
		anObject.mY = static_cast<float>(aReader.Int(CSerialization::IP("picklock_y", anId), -32768, 32767));
	}
	for (int aPin = 0; aPin < kPins; ++aPin)
	{
		aLoaded.mCode[aPin] = aReader.Int(CSerialization::IP("picklock_code_", aPin), 0, 3);
		aLoaded.mSelectedCode[aPin] = aReader.Int(CSerialization::IP("picklock_selected_code_", aPin), -1, 3);
	}
	aLoaded.mCurrent = aReader.Int("picklock_current", 0, kPins);
	// Pins are set in order, so only the ones before the current pin can hold a height.
	for (int aPin = 0; aPin < kPins && aReader.Ok(); ++aPin)
	{
		// With a current pin of 2, pins 0 and 1 must hold their codes and the rest -1.
		const int anExpected = aPin < aLoaded.mCurrent ? aLoaded.mCode[aPin] : -1;
		if (aLoaded.mSelectedCode[aPin] != anExpected)
			aReader.Fail("pin " + std::to_string(aPin) + " does not match the current pin " +
			             std::to_string(aLoaded.mCurrent));
	}
	if (!aReader.Ok())
	{
		mLoadError = aReader.Error();
		return false;
	}
	aLoaded.mHeld = -1;
	aLoaded.fLevel = 4.5f;
	aLoaded.fDY = 0.0f;
	aLoaded.bPickHidden = false;
	aLoaded.mLoadError.clear();
	*this = aLoaded;
	return true;
}

// ReadScene runs while mRules is being built, with the base scene already constructed, and also
// sets the object pointers and bBroken; a member initialised after mRules would lose what it put
// there.
Picklock::Picklock(ShellApp* theApp, MiniGameHost* theHost)
	: SceneGame(LISTENER_PICKLOCK, "picklock", theApp, theHost, "picklock", false), mRules(ReadScene())
{
	PlaceObjects();
}

PicklockScene_t Picklock::ReadScene()
{
	GameObjects anObjects(*this);
	for (int aPin = 0; aPin < PicklockRules::kPins; ++aPin)
		mBar[aPin] = anObjects.Find(StrFormat("BAR%d", aPin + 1));
	mPicklock = anObjects.Find("picklock");
	mLock = anObjects.Find("lock");
	bBroken = anObjects.IsBroken();

	PicklockScene_t aScene;
	// A missing object gives -1, from which the rules see that the scene is incomplete. Indexes
	// follow the order of objects, which must stay the same because PlaceObjects copies by index.
	auto anIndexOf = [this](const ScnObject* theObject) {
		for (size_t anIndex = 0; anIndex < objects.size(); ++anIndex)
			if (objects[anIndex].get() == theObject)
				return static_cast<int>(anIndex);
		return -1;
	};
	for (const auto& anObject : objects)
		aScene.mObjects.push_back({anObject->x, anObject->y});
	for (int aPin = 0; aPin < PicklockRules::kPins; ++aPin)
	{
		aScene.mBar[aPin] = anIndexOf(mBar[aPin]);
		if (mBar[aPin] != nullptr)
			aScene.mBarHalfHeight[aPin] = GetTileHeight(mBar[aPin]->frameID) / 2;
	}
	aScene.mPick = anIndexOf(mPicklock);
	aScene.mLock = anIndexOf(mLock);
	if (mPicklock != nullptr)
	{
		aScene.mPickHalfWidth = GetTileWidth(mPicklock->frameID) / 2;
		aScene.mPickHalfHeight = GetTileHeight(mPicklock->frameID) / 2;
	}
	return aScene;
}

void Picklock::PlaceObjects()
{
	const std::vector<PicklockObject_t>& aPlaces = mRules.Objects();
	for (size_t anIndex = 0; anIndex < aPlaces.size() && anIndex < objects.size(); ++anIndex)
	{
		objects[anIndex]->x = aPlaces[anIndex].mX;
		objects[anIndex]->y = aPlaces[anIndex].mY;
	}
	if (mPicklock != nullptr)
		mPicklock->bOffscreen = mRules.IsPickHidden();
}

void Picklock::Step(float theFrac)
{
	PicklockRules::Step_t aStep = mRules.Update(theFrac, mApp->IsMessageBox());
	for (int aLanding = 0; aLanding < aStep.mLandings; ++aLanding)
		PlaySFX(0);
	PlaceObjects();
	if (aStep.bWon)
		Win();
}

void Picklock::Draw(Graphics* g)
{
	if (!bBroken)
		for (int aPin = 0; aPin < PicklockRules::kPins; ++aPin)
		{
			// Once all pins are set, Current equals kPins and no bar is lit.
			int aShade = aPin == mRules.Current() ? 255 : 128;
			mBar[aPin]->mR = aShade;
			mBar[aPin]->mG = aShade;
			mBar[aPin]->mB = aShade;
		}
	ScnFile::Draw(g, 0);
}

void Picklock::MouseMove(int x, int y)
{
	mRules.MouseMove(x, y);
}

void Picklock::MouseDrag(int x, int y)
{
	MouseMove(x, y);
}

void Picklock::MouseDown(int x, int y, int theClickCount)
{
	mRules.MouseDown(x, y, GetObjectAt(x, y, -1, false));
}

void Picklock::MouseUp(int x, int y, int theClickCount)
{
	if (mRules.MouseUp() == PicklockRules::RELEASE_ALL_SET)
		PlaySFX(1);
}

// The clip limits drawing for certain object names; ObjectDrawn must widen it again for the same
// names, or later objects would be cut off too.
void Picklock::ObjectDrawing(Graphics* g, ScnObject* obj)
{
	if (obj != nullptr && PicklockRules::IsClipped(obj->mOriginalObjectName))
		g->SetClipRect(PicklockRules::kClipX, PicklockRules::kClipY, PicklockRules::kClipWidth,
		               PicklockRules::kClipHeight);
}

void Picklock::ObjectDrawn(Graphics* g, ScnObject* obj)
{
	if (obj != nullptr && PicklockRules::IsClipped(obj->mOriginalObjectName))
		g->SetClipRect(0, 0, 1024, 768);
}

bool Picklock::save(CSerialization* theStore)
{
	mRules.Save(*theStore);
	return true;
}

bool Picklock::load(CSerialization* theStore)
{
	// A refused state leaves the code and places as they were, so only an accepted one needs
	// placing.
	if (mRules.Load(*theStore))
		PlaceObjects();
	else
		ReportRefusedState(mIDName, mRules.LoadError());
	return true;
}

} // namespace Fenwix
