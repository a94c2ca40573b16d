#include "minigames/Simon.h"

#include "common/SavedStateReader.h"
#include "common/Serialize.h"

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
	if (theIsHeld)
		return -1;
	const float aBeforeTime = PlaybackTime();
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
	SetPlaybackTime(static_cast<int>(mSequence.size()));
	return aPressed;
}

SimonRules::Release SimonRules::MouseUp(const ButtonAlpha& theAlpha)
{
	if (mPushed < 0)
		return RELEASE_NOTHING;
	const int aButton = mPushed;
	mPushed = -1;
	if (theAlpha(aButton) <= 0)
		return RELEASE_NOTHING;
	mTypedSequence.push_back(aButton);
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
	++mCurrentWord;
	InitSequence();
	return mCurrentWord >= kStages - 1 ? RELEASE_WON : RELEASE_STAGE;
}

bool SimonRules::IsLit(int theButton) const
{
	if (!IsPlayingBack())
		return theButton == mPushed;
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
	mCurrentWord = aWord;
	mPushed = -1;
	InitSequence();
	SetPlaybackTime(-4);
	mLoadError.clear();
	return true;
}

} // namespace Fenwix
