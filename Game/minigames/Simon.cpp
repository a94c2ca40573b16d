/*
 * Plays a memory game in which a random run of buttons is shown and the player clicks it back.
 * SimonRules holds the game state and knows nothing of the screen; Simon passes it time and mouse
 * events, gives it hit tests as a callback and turns its answers into sounds, messages and the
 * win. One playback clock decides whose turn it is: below the sequence's length the game shows
 * buttons and refuses presses, from there on the player enters them. MouseDown only holds a
 * button; MouseUp enters it and deals the next stage when the run is complete.
 */
#include "minigames/Simon.h"

#include "common/SavedStateReader.h"
#include "common/Serialize.h"
#include "core/Color.h"
#include "core/Common.h"
#include "display/DDImage.h"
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

// The playback shows one and a half elements a second.
const float kElementsPerSecond = 1.5f;

} // namespace

SimonRules::SimonRules()
{
	InitSequence();
	// InitSequence sets the clock to -1 itself, so the longer lead-in has to be set after it. From
	// -4 the first button is about 2.7 seconds away.
	SetPlaybackTime(-4);
}

void SimonRules::InitSequence()
{
	mSequence.clear();
	mTypedSequence.clear();
	SetPlaybackTime(-1);
	for (int anIndex = 0; anIndex < mCurrentWord + 4; ++anIndex)
	{
		int aButton = 0;
		// A draw equal to the button before it is thrown again: a repeated button would stay lit
		// through both elements and look like one.
		do
			aButton = rand() % kButtons;
		while (!mSequence.empty() && aButton == mSequence.back());
		mSequence.push_back(aButton);
	}
}

float SimonRules::PlaybackTime() const
{
	return static_cast<float>(mPlaybackFrom) + mPlayback.Count(kElementsPerSecond);
}

void SimonRules::SetPlaybackTime(int theElement)
{
	mPlaybackFrom = theElement;
	mPlayback.Reset();
}

// The clock's whole part is taken toward zero, so -0.5 counts as element 0 and still plays back.
bool SimonRules::IsPlayingBack() const
{
	return static_cast<int>(PlaybackTime()) < static_cast<int>(mSequence.size());
}

int SimonRules::Update(float theStep, bool theIsHeld)
{
	mClock.Advance(theStep);
	// The game clock has already advanced here, so the twirl and the symbols keep turning while
	// the playback is held.
	if (theIsHeld)
		return -1;
	const float aBeforeTime = PlaybackTime();
	// Times below zero become -1, because the cast alone would turn -0.2 into 0. A step from -0.2
	// to 0.1 then goes from -1 to 0 and sounds the first button.
	const int aBefore = aBeforeTime < 0.0f ? -1 : static_cast<int>(aBeforeTime);
	mPlayback.Advance(theStep);
	const float aTime = PlaybackTime();
	const int aLength = static_cast<int>(mSequence.size());
	const int aShown = static_cast<int>(aTime);
	int aSound = -1;
	if (aLength > 0 && aTime >= 0.0f && aTime < aLength && aShown != aBefore)
		aSound = mSequence[aShown];
	if (aTime > aLength + 10 && mTypedSequence.empty())
		SetPlaybackTime(0);
	return aSound;
}

int SimonRules::MouseDown(const ButtonAlpha& theAlpha)
{
	if (IsPlayingBack())
		return -1;
	int aPressed = -1;
	for (int aButton = 0; aButton < kButtons && aPressed < 0; ++aButton)
		if (theAlpha(aButton) > 0)
			aPressed = aButton;
	if (aPressed >= 0)
		mPushed = aPressed;
	// The clock goes back to the end of the sequence, not to 0, so IsPlayingBack stays false and
	// the player can go on entering.
	SetPlaybackTime(static_cast<int>(mSequence.size()));
	return aPressed;
}

SimonRules::Release SimonRules::MouseUp(const ButtonAlpha& theAlpha)
{
	if (mPushed < 0)
		return RELEASE_NOTHING;
	const int aButton = mPushed;
	// The hold ends before the hit test, so a release away from the button cancels the press
	// without entering anything.
	mPushed = -1;
	if (theAlpha(aButton) <= 0)
		return RELEASE_NOTHING;
	mTypedSequence.push_back(aButton);
	// The typed run cannot outgrow the sequence, which keeps the index in range: reaching equal
	// length deals a new stage, and that clears it.
	for (size_t anIndex = 0; anIndex < mTypedSequence.size(); ++anIndex)
		if (mTypedSequence[anIndex] != mSequence[anIndex])
		{
			// Nothing moves under the failure message, so the stage can start over at once.
			SetPlaybackTime(-1);
			mTypedSequence.clear();
			return RELEASE_WRONG;
		}
	if (mTypedSequence.size() < mSequence.size())
		return RELEASE_ENTERED;
	// The stage must go up before the deal, as InitSequence takes the new length from it.
	// Finishing the fifth stage raises it from 3 to 4, which is the win.
	++mCurrentWord;
	InitSequence();
	return mCurrentWord >= kStages - 1 ? RELEASE_WON : RELEASE_STAGE;
}

bool SimonRules::IsLit(int theButton) const
{
	if (!IsPlayingBack())
		return theButton == mPushed;
	// The lead-in lights nothing. From 0 on, IsPlayingBack has already ensured that the whole part
	// is a valid index.
	const float aTime = PlaybackTime();
	return aTime >= 0.0f && mSequence[static_cast<int>(aTime)] == theButton;
}

std::vector<SimonSymbolDraw_t> SimonRules::SymbolLayers(int theSymbols, float theTime, float theOverlayX,
                                                        float theOverlayY, int theAlpha)
{
	const double aPi = 3.14159265358979323846;
	std::vector<SimonSymbolDraw_t> aDraws;
	for (int aLayer = 1; aLayer <= 9; ++aLayer)
	{
		const bool isSymbol = aLayer == 9;
		const int aTrail = isSymbol ? 0 : 10;
		// At a global alpha of 255 the trail layers run from 25 to 200 in steps of 25, so they
		// grow stronger outwards.
		const int aAlpha = isSymbol ? theAlpha : aLayer * theAlpha * 25 / 255;
		for (int aSymbol = 0; aSymbol < theSymbols; ++aSymbol)
		{
			double anAngle = 0.1 * theTime + aPi + 0.1 * aLayer + aSymbol * 2 * aPi / 5;
			SimonSymbolDraw_t aDraw;
			aDraw.mLayer = aLayer;
			aDraw.mSymbol = aSymbol;
			aDraw.mLeft = static_cast<int>(5 * aLayer * std::sin(anAngle) + theOverlayX - 30);
			aDraw.mTop = static_cast<int>(5 * aLayer * std::cos(anAngle) + theOverlayY - 40);
			aDraw.mRed = aTrail;
			aDraw.mGreen = aTrail;
			aDraw.mBlue = isSymbol ? 0 : 50;
			aDraw.mAlpha = aAlpha;
			aDraws.push_back(aDraw);
		}
	}
	return aDraws;
}

void SimonRules::Save(CSerialization& theStore) const
{
	// Only the stage is kept; the sequence and the buttons already entered are not, so a loaded
	// stage starts from its beginning.
	theStore.WriteI("simon_currentWord", mCurrentWord);
}

bool SimonRules::Load(const CSerialization& theStore)
{
	SavedStateReader aReader(theStore);
	int aWord = aReader.Int("simon_currentWord", -1, kStages - 2);
	if (!aReader.Ok())
	{
		mLoadError = aReader.Error();
		return false;
	}
	// The stage is set before InitSequence, which sizes the deal by it, and the clock after, since
	// the deal resets it to -1.
	mCurrentWord = aWord;
	mPushed = -1;
	InitSequence();
	SetPlaybackTime(-4);
	mLoadError.clear();
	return true;
}

Simon::Simon(ShellApp* theApp, MiniGameHost* theHost)
	: RulesSceneGame<SimonRules>(LISTENER_SIMON, "simon", theApp, theHost, "simon", false),
	  zcode(theApp->GetImage("Data/pics/zcode"))
{
	GameObjects anObjects(*this);
	for (int k = 0; k < SimonRules::kButtons; ++k)
		mButtons[k] = anObjects.Find(StrFormat("%d", k + 1));
	for (int k = 0; k < SimonRules::kButtons; ++k)
		mButtonsPushed[k] = anObjects.Find(StrFormat("%dp", k + 1));
	mTwirl = anObjects.Find("twirl");
	mOverlay = anObjects.Find("overlay");
	bBroken = anObjects.IsBroken();
	if (bBroken)
		return;
	// Draw paints one button of each pair itself, according to IsLit.
	for (int k = 0; k < SimonRules::kButtons; ++k)
	{
		mButtons[k]->bOffscreen = true;
		mButtonsPushed[k]->bOffscreen = true;
	}
}

Simon::~Simon() = default;

void Simon::Step(float theFrac)
{
	int aSound = mRules.Update(theFrac, mApp->IsMessageBox() || mHost->IsPlayPaused());
	if (aSound >= 0)
		PlaySFX(aSound);
}

void Simon::Draw(Graphics* g)
{
	ScnFile::Draw(g, 0);
	if (bBroken)
		return;
	for (int k = 0; k < SimonRules::kButtons; ++k)
		(mRules.IsLit(k) ? mButtonsPushed[k] : mButtons[k])->Draw(g, img.get(), this);
}

void Simon::ObjectDrawing(Graphics* g, ScnObject* obj)
{
	TurnTwirl(obj, mTwirl, mRules.Time());
}

void Simon::ObjectDrawn(Graphics* g, ScnObject* obj)
{
	if (obj == nullptr || obj != mOverlay || mRules.Symbols() <= 0 || zcode == nullptr)
		return;
	g->SetColorizeImages(true);
	for (const SimonSymbolDraw_t& aDraw :
	     SimonRules::SymbolLayers(mRules.Symbols(), mRules.Time(), mOverlay->x, mOverlay->y, mGlobalAlpha))
	{
		g->SetColor(Color(aDraw.mRed, aDraw.mGreen, aDraw.mBlue, aDraw.mAlpha));
		g->DrawImage(zcode.get(), aDraw.mLeft, aDraw.mTop,
		             TRect<int>(aDraw.mSymbol * SimonRules::kSymbolSize, 0, SimonRules::kSymbolSize,
		                        SimonRules::kSymbolSize));
	}
	// Switched off again so that what is drawn after the overlay does not take the last symbol's
	// colour.
	g->SetColorizeImages(false);
}

SimonRules::ButtonAlpha Simon::AlphaAt(int x, int y)
{
	return [this, x, y](int theButton) {
		return mButtons[theButton]->GetAlpha(x, y, img.get(), this, false);
	};
}

void Simon::MouseDown(int x, int y, int theClickCount)
{
	if (bBroken)
		return;
	int aButton = mRules.MouseDown(AlphaAt(x, y));
	if (aButton >= 0)
		PlaySFX(aButton);
}

void Simon::MouseUp(int x, int y, int theClickCount)
{
	if (bBroken)
		return;
	SimonRules::Release aRelease = mRules.MouseUp(AlphaAt(x, y));
	if (aRelease == SimonRules::RELEASE_WRONG)
		Fail(SimonRules::kFailedText, SimonRules::kFailedHeader);
	else if (aRelease == SimonRules::RELEASE_WON)
		Win();
}

void Simon::SolvePuzzle()
{
	mHost->InsertClue(SimonRules::kClue);
	mApp->ShowMessage(mApp->GetString(SimonRules::kClue), mApp->GetString(SimonRules::kClueHeader), false);
}

} // namespace Fenwix
