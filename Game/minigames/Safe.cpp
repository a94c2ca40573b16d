/*
 * Models a five-dial lock and runs it as a scene game. Safe::Step hands the elapsed step to
 * SafeRules::Update and acts on the flags it gets back, so the rules themselves touch no scene
 * object, sound or host. A press only hides the object under it; the dial turns on release. The
 * combination is compared afresh on each update, so dials set by hand, by the cheat or by a load
 * all lead to the same opening.
 */
#include "minigames/Safe.h"

#include "common/Corvane.h"
#include "common/SavedStateReader.h"
#include "common/Serialize.h"
#include "core/Common.h"
#include "journal/DiaryPages.h"
#include "minigames/MiniGameFrame.h"
#include "minigames/MiniGameHost.h"
#include "platform/CaseCompare.h"
#include "shell/ShellApp.h"

#include <cstdlib>

namespace Fenwix
{

namespace
{

// The door opens this long after the combination is set; the wheel turns ten frames a second.
const float kOpeningTime = 1.5f;
const float kWheelFramesPerSecond = 10.0f;

// Index 0 is the leftmost dial drawn. Entries must stay within 1 to 9, since the dials can show
// nothing else.
const int kUnlockNumber[SafeRules::kDials] = {4, 9, 3, 5, 1};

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
		// Buttons count from 1 and dials from 0, so "dial_1_up" turns mNumber[0]; from 1 it wraps
		// round to 9.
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
	// Returning here leaves mWheelFrame at -1, which makes the screen leave the wheel as it is.
	if (theIsMessageBox || !IsCombinationSet())
		return aStep;
	// Must be read before Advance: the stopwatch stands at zero only until the opening's first
	// step, and that is what keeps the sound from repeating.
	aStep.bOpeningSound = mOpening.Seconds() == 0.0f;
	mOpening.Advance(theStep);
	// At 0.25 seconds the count is 2 and "Wheel_2" shows; from 0.3 seconds it is 3, which wraps to
	// 0 and hides both.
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
	// Reading into a copy means one refused value leaves the dials and the stopwatch in play
	// untouched; only mLoadError changes.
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

namespace Fenwix
{

namespace
{

// ROLL is found by the name it shows, not by its sprite type.
const char* const kRoll = "ROLL";

} // namespace

Safe::Safe(ShellApp* theApp, MiniGameHost* theHost)
	: RulesSceneGame<SafeRules>(LISTENER_SAFE, "safe", theApp, theHost, "safe", false)
{
	GameObjects anObjects(*this);
	mDigits = anObjects.Find("DIGITS");
	mWheel[0] = anObjects.Find("Wheel_1");
	mWheel[1] = anObjects.Find("Wheel_2");
	// ROLL is matched as the scene draws it; a scene without it would show no dials.
	anObjects.Find(kRoll);
	// Asked after the last Find so that it covers every object; when it is true, mDigits must not
	// be used.
	bBroken = anObjects.IsBroken();
	if (!bBroken)
		mDigits->bOffscreen = true;
}

void Safe::Step(float theFrac)
{
	SafeRules::Step_t aStep = mRules.Update(theFrac, mApp->IsMessageBox());
	if (aStep.bGiveSudokuPage)
		GiveSudokuPage();
	if (aStep.bOpeningSound)
		PlaySFX(1);
	if (aStep.mWheelFrame >= 0)
		ShowWheel(aStep.mWheelFrame);
	if (aStep.bOpened)
		Open();
}

void Safe::GiveSudokuPage()
{
	if (DiaryPages* aJournal = mHost->Journal())
		aJournal->InsertPuzzle(SafeRules::kSudokuPage);
	mHost->ShowDiary();
}

void Safe::ShowWheel(int theFrame)
{
	mWheel[0]->bOffscreen = theFrame != 1;
	mWheel[1]->bOffscreen = theFrame != 2;
}

void Safe::Open()
{
	if (DiaryPages* aJournal = mHost->Journal())
		aJournal->InsertClue(SafeRules::kClue);
	// Steps that run while the box is open reach Update with theIsMessageBox true, so they cannot
	// start a second Open.
	mApp->ShowMessage(mApp->GetString(SafeRules::kClue), mApp->GetString(SafeRules::kClueHeader), false);
	mHost->ErasePuzzle(SafeRules::kSudokuID);
	// The box ran the game's steps: the diary may have been replaced meanwhile.
	if (DiaryPages* aJournal = mHost->Journal())
		aJournal->InsertPuzzle("");
	Win();
}

void Safe::Draw(Graphics* g)
{
	ScnFile::Draw(g, 0);
}

void Safe::ObjectDrawing(Graphics* g, ScnObject* obj)
{
	if (bBroken || obj == nullptr || stricmp(obj->mObjectName.c_str(), kRoll) != 0)
		return;
	obj->mAlpha = 128;
	const int aWidth = GetTileWidth(obj->frameID);
	mDigits->y = obj->y;
	mDigits->x = SafeRules::DigitStartX(obj->x, aWidth);
	// One strip object serves all five dials, so its rows are set again before each draw: a 4
	// takes rows 120 to 160.
	for (int aDial = 0; aDial < SafeRules::kDials; aDial++)
	{
		int aDigitTop = SafeRules::DigitTop(mRules.Number(aDial));
		SetSectorRows(mDigits->frameID, static_cast<short>(aDigitTop),
					  static_cast<short>(aDigitTop + SafeRules::kDigitHeight));
		mDigits->Draw(g, img.get(), this);
		mDigits->x += SafeRules::DigitStep(aWidth);
	}
}

void Safe::Cheat()
{
	mRules.Cheat();
}

void Safe::MouseDown(int x, int y, int theClickCount)
{
	if (bBroken || !mRules.CanPress())
		return;
	int anIndex = GetObjectAt(x, y, -1, false);
	if (anIndex < 0)
		return;
	objects[static_cast<size_t>(anIndex)]->bOffscreen = true;
	mApp->PlaySample(SOUND_BTN);
}

void Safe::MouseUp(int x, int y, int theClickCount)
{
	if (bBroken)
		return;
	// Goes through all objects rather than the one under the mouse, so a button comes back even if
	// the pointer left it before the release.
	for (size_t anIndex = 0; anIndex < objects.size(); anIndex++)
	{
		ScnObject& anObject = *objects[anIndex];
		if (!anObject.bOffscreen || (anObject.flags & ScnObject::FLAG_EFFECT) != 0)
			continue;
		if (mRules.Release(GetObjectName(static_cast<int>(anIndex))))
			PlaySFX(0);
		anObject.bOffscreen = false;
	}
}

void Safe::MouseDrag(int x, int y)
{
	MouseMove(x, y);
}

} // namespace Fenwix
