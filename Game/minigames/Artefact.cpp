/*
 * A letter puzzle: the letters of several words are scattered over balls in a round honeycomb, and
 * the player turns rings of six balls until each word lies in a straight line. ArtefactRules holds
 * the state, while Artefact passes it mouse and time, draws it and plays the sounds. MouseMove
 * picks the centre ball and its ring, MouseDown starts a turn, and Update carries it on until Snap
 * puts the balls back on the grid and VerifyWords looks for the words. Saving and loading deal in
 * grid places, never in a half-made turn.
 */
#include "minigames/Artefact.h"

#include "common/Corvane.h"
#include "common/SavedStateReader.h"
#include "common/Serialize.h"
#include "core/Common.h"
#include "graphics/Graphics.h"
#include "minigames/MiniGameFrame.h"
#include "minigames/MiniGameHost.h"
#include "shell/MenuText.h"
#include "shell/ShellApp.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>

namespace Fenwix
{

namespace
{

const int kCircleX = 440;
const int kCircleY = 385;
// One less than 290 squared (84100), so a ball centre must lie less than 290 from the circle's
// centre.
const int kBallCircle = 84099; // squared radius
const int kGearCircle = 52899;
const int kRows = 9;
const int kColumns = 10;
const int kNear = 4096;   // squared: the ball under a point
// Neighbours lie at squared distances 4096 (64 along a row) and 4160 (32 across, 56 down); the
// next balls out are at 12352 or more, so 10000 parts the two groups.
const int kRing = 10000;  // squared: a ball's neighbours
// More than the squared distance between any two balls of the grid, at most 580 squared or 336400,
// so it serves as a starting maximum.
const int kSnap = 1000000;
const float kDegrees = 3.14159265358979f / 180.0f;

int RowY(int theRow)
{
	// Rows count from 1: row 1 is at 161, and row 5 at 385, the height of the circle's centre.
	return 161 + 56 * (theRow - 1);
}

int CandidateX(int theRow, int theColumn)
{
	// Odd rows are shifted right by half a ball spacing, which makes the honeycomb.
	return 120 + 64 * theColumn + 32 * (theRow % 2);
}

bool IsInside(int theX, int theY, int theSquaredRadius)
{
	return (theX - kCircleX) * (theX - kCircleX) + (theY - kCircleY) * (theY - kCircleY) <= theSquaredRadius;
}

int SquaredDistance(float theX1, float theY1, float theX2, float theY2)
{
	float aDx = theX1 - theX2;
	float aDy = theY1 - theY2;
	return static_cast<int>(aDx * aDx + aDy * aDy);
}

// Word keys count from 1 while the ball keys count from 0; saved games depend on both.
std::string WordKey(const char* theName, int theWord)
{
	return CSerialization::IP(theName, theWord + 1);
}

} // namespace

ArtefactRules::ArtefactRules(const std::array<std::string, kWordCount>& theWords) : mWord(theWords)
{
	LayOut();
	// A word of unusable length gets no letters, so it is marked as done from the start and cannot
	// hold up the win.
	for (int w = 0; w < kWordCount; ++w)
		if (!IsUsable(mWord[w]))
		{
			bWordOk[w] = true;
			bWord2Find[w] = false;
		}
	// Needs the balls that LayOut made.
	Scatter();
}

bool ArtefactRules::IsUsable(const std::string& theWord)
{
	return theWord.size() >= static_cast<size_t>(kMinLength) && theWord.size() <= static_cast<size_t>(kMaxLength);
}

bool ArtefactRules::IsBallCentre(int theX, int theY)
{
	// The inverse of RowY. The division drops remainders, so the row is turned back into a height
	// and compared: 150 gives row 1, whose height is 161, and is refused. The column is checked
	// the same way. For (440, 217) the row is 2 and the column 5, an exact match.
	int aRow = (theY - RowY(1)) / 56 + 1;
	if (aRow < 1 || aRow > kRows || RowY(aRow) != theY)
		return false;
	int aColumn = (theX - CandidateX(aRow, 0)) / 64;
	return aColumn >= 0 && aColumn < kColumns && CandidateX(aRow, aColumn) == theX && IsInside(theX, theY, kBallCircle);
}

// The gears draw their random numbers as the walk passes their places, so a seeded letter deal
// depends on this order.
void ArtefactRules::LayOut()
{
	// The rows get 6, 7, 8, 9, 10, 9, 8, 7 and 6 balls, 70 in all. The order of the walk also
	// fixes each ball's index, under which it is saved.
	for (int aRow = 1; aRow <= kRows; ++aRow)
		for (int aColumn = 0; aColumn < kColumns; ++aColumn)
		{
			int aX = CandidateX(aRow, aColumn);
			int aY = RowY(aRow);
			if (IsInside(aX, aY, kBallCircle))
			{
				float aFX = static_cast<float>(aX);
				float aFY = static_cast<float>(aY);
				mBalls.push_back({aFX, aFY, aFX, aFY, 0, false, false});
			}
			// A random number is drawn only for places inside the gear circle; 79 of the 100
			// remainders give a gear.
			if (IsInside(aX - 32, aY + 32, kGearCircle) && rand() % 100 > 20)
				AddGear(static_cast<float>(aX - 32), static_cast<float>(aY + 32));
		}
}

void ArtefactRules::AddGear(float theX, float theY)
{
	Artefact_gear aGear = {theX, theY, 0, 0.0f, 0.0f, 0, false};
	aGear.mGear = rand() % 8;
	// A grey shade from 100 to 249, used for all three colour channels.
	aGear.mC = rand() % 150 + 100;
	// The speed runs from 5 to just under 10, and about half the gears get it negated.
	aGear.fRotationSpeed = (static_cast<float>(rand() % 255) / 512.0f + 0.5f) * 10.0f;
	if (rand() % 100 > 50)
		aGear.fRotationSpeed = -aGear.fRotationSpeed;
	mGears.push_back(aGear);
}

void ArtefactRules::Scatter()
{
	int aFree = static_cast<int>(mBalls.size());
	for (const std::string& aWord : mWord)
	{
		if (!IsUsable(aWord))
			continue;
		for (char aLetter : aWord)
		{
			// With no empty ball left the draw below would never end.
			if (aFree == 0)
				return;
			int aBall;
			// Draws again until it hits a ball without a letter. The draw is used as an index, so
			// kBallCount must match the number of balls LayOut made.
			do
				aBall = rand() % kBallCount;
			while (mBalls[aBall].mSymbol != 0);
			mBalls[aBall].mSymbol = aLetter;
			--aFree;
		}
	}
}

// The index of the closest ball, or -1 when none is nearer than theLimit, a squared distance that
// is itself excluded. Of equally close balls the lowest index wins.
int ArtefactRules::NearestBall(float theX, float theY, int theLimit) const
{
	int aBest = theLimit;
	int aNearest = -1;
	for (size_t i = 0; i < mBalls.size(); ++i)
	{
		int aDistance = SquaredDistance(theX, theY, mBalls[i].x, mBalls[i].y);
		if (aDistance < aBest)
		{
			aBest = aDistance;
			aNearest = static_cast<int>(i);
		}
	}
	return aNearest;
}

void ArtefactRules::MouseMove(int theX, int theY)
{
	// The centre and the selection must stay fixed during a turn, since Turn and Snap work from
	// them.
	if (IsRotating())
		return;
	for (Artefact_ball& aBall : mBalls)
		aBall.bSelected = false;
	for (Artefact_gear& aGear : mGears)
		aGear.bSelected = false;
	mCenterBall = NearestBall(static_cast<float>(theX), static_cast<float>(theY), kNear);
	if (mCenterBall < 0)
		return;
	const Artefact_ball& aCenter = mBalls[mCenterBall];
	int aCount = 0;
	for (Artefact_ball& aBall : mBalls)
	{
		// The centre ball is at distance 0 from itself and so is selected and counted too.
		aBall.bSelected = SquaredDistance(aBall.x, aBall.y, aCenter.x, aCenter.y) < kRing;
		aCount += aBall.bSelected;
	}
	for (Artefact_gear& aGear : mGears)
		aGear.bSelected = SquaredDistance(aGear.x, aGear.y, aCenter.x, aCenter.y) < kRing;
	// A full ring is the centre and its six neighbours.
	if (aCount == 7)
		return;
	// A ball on the rim has no full ring.
	for (Artefact_ball& aBall : mBalls)
		aBall.bSelected = false;
	for (Artefact_gear& aGear : mGears)
		aGear.bSelected = false;
}

bool ArtefactRules::MouseDown()
{
	if (mCenterBall < 0 || IsRotating())
		return false;
	// Keeps the places before the turn: Snap uses them as the targets, and Save writes them while
	// the turn runs.
	for (Artefact_ball& aBall : mBalls)
	{
		aBall.ox = aBall.x;
		aBall.oy = aBall.y;
	}
	// A sixth of a circle carries each ball of the ring to the place of the next one.
	fRotation = 60.0f;
	return true;
}

ArtefactStep_t ArtefactRules::Update(float theStep)
{
	ArtefactStep_t aResult = {0, false};
	mClock.Advance(theStep);
	for (Artefact_gear& aGear : mGears)
		aGear.fAngle += aGear.fRotationSpeed * theStep * 0.005f;
	if (!IsRotating() || mCenterBall < 0)
		return aResult;
	Turn(theStep);
	if (fRotation <= 0.0f)
	{
		// The words are checked by position, so the balls must be back on the grid first.
		Snap();
		aResult.bWon = VerifyWords(&aResult.mWordsFirstFound);
	}
	return aResult;
}

// Turns the ring counter-clockwise on the screen (y grows downward) by 4 degrees per step.
void ArtefactRules::Turn(float theStep)
{
	// A step of 1 takes 4 degrees, so a turn lasts 15 such steps. An uneven step can overshoot the
	// 60; Snap takes up the difference.
	fRotation -= 4.0f * theStep;
	for (Artefact_gear& aGear : mGears)
		if (aGear.bSelected)
			aGear.fAngle += aGear.fRotationSpeed * theStep * 0.1f;
	float anAngle = 4.0f * theStep * kDegrees;
	float aCos = std::cos(anAngle);
	float aSin = std::sin(anAngle);
	const Artefact_ball aCenter = mBalls[mCenterBall];
	for (size_t i = 0; i < mBalls.size(); ++i)
	{
		Artefact_ball& aBall = mBalls[i];
		if (!aBall.bSelected || static_cast<int>(i) == mCenterBall)
			continue;
		float aDx = aBall.x - aCenter.x;
		float aDy = aBall.y - aCenter.y;
		// A ball 64 to the right of the centre gets a smaller y, so it moves up the screen.
		aBall.x = aCenter.x + aDx * aCos + aDy * aSin;
		aBall.y = aCenter.y + aDy * aCos - aDx * aSin;
	}
}

void ArtefactRules::Snap()
{
	for (size_t i = 0; i < mBalls.size(); ++i)
	{
		Artefact_ball& aBall = mBalls[i];
		if (!aBall.bSelected || static_cast<int>(i) == mCenterBall)
			continue;
		int aBest = kSnap;
		int aPlace = -1;
		// Compares with the places before the turn, which do not change here, so the order of the
		// balls does not matter. A ball that began 64 right of the centre ends near (32, -55.4)
		// from it and takes the old place at (32, -56). Its own old place is left out.
		for (size_t j = 0; j < mBalls.size(); ++j)
		{
			int aDistance = SquaredDistance(aBall.x, aBall.y, mBalls[j].ox, mBalls[j].oy);
			if (j != i && aDistance < aBest)
			{
				aBest = aDistance;
				aPlace = static_cast<int>(j);
			}
		}
		if (aPlace >= 0)
		{
			aBall.x = mBalls[aPlace].ox;
			aBall.y = mBalls[aPlace].oy;
		}
	}
}

// Judges all words afresh from the present positions and adds to theFirstFound, which the caller
// must have set to 0.
bool ArtefactRules::VerifyWords(int* theFirstFound)
{
	for (Artefact_ball& aBall : mBalls)
		aBall.bOk = false;
	int aFound = 0;
	for (int w = 0; w < kWordCount; ++w)
	{
		// A word found earlier and since broken up by a turn is to be found again, though its
		// bWordOk stays set.
		bWord2Find[w] = IsUsable(mWord[w]) && !FindWord(w);
		if (bWord2Find[w])
			continue;
		// Counts a word the first time it is found, so that re-forming it gives no second sound.
		if (!bWordOk[w] && theFirstFound != nullptr)
			++*theFirstFound;
		bWordOk[w] = true;
		++aFound;
	}
	// The win needs all words in line at the same moment; having found each of them once is not
	// enough.
	return aFound == kWordCount;
}

// Tries each ball with the first letter against its neighbours with the second; such a pair sets
// one of six directions for VerifyWord to follow. The search ends at the first fit, so one
// occurrence is marked.
bool ArtefactRules::FindWord(int theWord)
{
	const std::string& aWord = mWord[theWord];
	for (size_t i = 0; i < mBalls.size(); ++i)
	{
		if (mBalls[i].mSymbol != aWord[0])
			continue;
		for (size_t j = 0; j < mBalls.size(); ++j)
		{
			if (j == i || mBalls[j].mSymbol != aWord[1])
				continue;
			int aDx = static_cast<int>(mBalls[j].x - mBalls[i].x);
			int aDy = static_cast<int>(mBalls[j].y - mBalls[i].y);
			if (aDx * aDx + aDy * aDy < kRing &&
			    VerifyWord(aWord, static_cast<int>(i), static_cast<int>(j)))
				return true;
		}
	}
	return false;
}

bool ArtefactRules::VerifyWord(const std::string& theWord, int theFirst, int theSecond)
{
	// The first two balls give the step for the whole word: from (440, 217) to (472, 273) it is
	// (32, 56), so the third letter must be at (504, 329).
	int aStepX = static_cast<int>(mBalls[theSecond].x - mBalls[theFirst].x);
	int aStepY = static_cast<int>(mBalls[theSecond].y - mBalls[theFirst].y);
	int aProbeX = static_cast<int>(mBalls[theFirst].x);
	int aProbeY = static_cast<int>(mBalls[theFirst].y);
	std::vector<int> aVisited;
	for (char aLetter : theWord)
	{
		// One place beyond the rim is at least 64 from the nearest ball, which kNear excludes, so
		// a word running off the grid fails here.
		int aBall = NearestBall(static_cast<float>(aProbeX), static_cast<float>(aProbeY), kNear);
		if (aBall < 0 || mBalls[aBall].mSymbol != aLetter)
			return false;
		aVisited.push_back(aBall);
		aProbeX += aStepX;
		aProbeY += aStepY;
	}
	// Marked only once the whole word fits, so a partial match leaves no marks behind.
	for (int aBall : aVisited)
		mBalls[aBall].bOk = true;
	return true;
}

std::string ArtefactRules::InfoText(const std::string& theTitle) const
{
	std::string aText = theTitle;
	for (int w = 0; w < kWordCount; ++w)
		if (bWord2Find[w])
			aText += "\n" + mWord[w];
	return aText;
}

void ArtefactRules::Save(CSerialization& theStore) const
{
	for (size_t i = 0; i < mBalls.size(); ++i)
	{
		const Artefact_ball& aBall = mBalls[i];
		int anIndex = static_cast<int>(i);
		// During a turn the places before it are saved, because Load accepts exact grid places
		// alone; the unfinished turn is dropped.
		theStore.WriteI(CSerialization::IP("artefact_ball_x", anIndex), static_cast<int>(IsRotating() ? aBall.ox : aBall.x));
		theStore.WriteI(CSerialization::IP("artefact_ball_y", anIndex), static_cast<int>(IsRotating() ? aBall.oy : aBall.y));
		// Cast so that the value is from 0 to 255, the range LoadBalls accepts.
		theStore.WriteI(CSerialization::IP("artefact_ball_symbol", anIndex), static_cast<unsigned char>(aBall.mSymbol));
		theStore.WriteB(CSerialization::IP("artefact_ball_ok", anIndex), aBall.bOk);
	}
	for (int w = 0; w < kWordCount; ++w)
		theStore.WriteB(WordKey("artefact_word_ok", w), bWordOk[w]);
	for (int w = 0; w < kWordCount; ++w)
		theStore.WriteB(WordKey("artefact_word_find", w), bWord2Find[w]);
}

bool ArtefactRules::Load(const CSerialization& theStore)
{
	SavedStateReader aReader(theStore);
	// Everything is read into a copy, so a failed load changes nothing here but mLoadError. The
	// copy also keeps the present gears, which are not saved.
	ArtefactRules aScratch(*this);
	aScratch.LoadBalls(aReader);
	for (int w = 0; w < kWordCount; ++w)
		aScratch.bWordOk[w] = aReader.Bool(WordKey("artefact_word_ok", w));
	for (int w = 0; w < kWordCount; ++w)
		aScratch.bWord2Find[w] = aReader.Bool(WordKey("artefact_word_find", w));
	if (!aReader.Ok())
	{
		mLoadError = aReader.Error();
		return false;
	}
	// The turn, centre and selection are not saved and may belong to the game being replaced.
	aScratch.fRotation = 0.0f;
	aScratch.mCenterBall = -1;
	for (Artefact_gear& aGear : aScratch.mGears)
		aGear.bSelected = false;
	aScratch.mLoadError.clear();
	*this = aScratch;
	return true;
}

// Accepts a set of balls only if each has a grid place to itself and together they carry the
// words' letters, each as often as needed.
void ArtefactRules::LoadBalls(SavedStateReader& theReader)
{
	std::set<std::pair<int, int>> aPlaces;
	std::multiset<char> aLetters;
	for (size_t i = 0; i < mBalls.size() && theReader.Ok(); ++i)
	{
		int anIndex = static_cast<int>(i);
		int aX = theReader.Int(CSerialization::IP("artefact_ball_x", anIndex), 0, 1024);
		int aY = theReader.Int(CSerialization::IP("artefact_ball_y", anIndex), 0, 768);
		char aSymbol = static_cast<char>(theReader.Int(CSerialization::IP("artefact_ball_symbol", anIndex), 0, 255));
		bool isOk = theReader.Bool(CSerialization::IP("artefact_ball_ok", anIndex));
		// The insertion fails for a place already used, which catches two balls on one spot.
		if (theReader.Ok() && (!IsBallCentre(aX, aY) || !aPlaces.insert({aX, aY}).second))
			theReader.Fail("ball " + std::to_string(i) + " is not on a free place of the grid");
		float aFX = static_cast<float>(aX);
		float aFY = static_cast<float>(aY);
		mBalls[i] = {aFX, aFY, aFX, aFY, aSymbol, false, isOk};
		if (aSymbol != 0)
			aLetters.insert(aSymbol);
	}
	std::multiset<char> aWanted;
	for (const std::string& aWord : mWord)
		if (IsUsable(aWord))
			aWanted.insert(aWord.begin(), aWord.end());
	// Multisets compare counts as well: the words "AB" and "BC" need A, B, B and C, in any order
	// on the balls.
	if (theReader.Ok() && aLetters != aWanted)
		theReader.Fail("the balls do not carry the letters of the words");
}

} // namespace Fenwix

namespace Fenwix
{

namespace
{

// A letter's baseline lies this far below its ball's centre.
const int kLetterDrop = 12;

// Runs while the base class's arguments are being made, before the game object exists, so it takes
// the application as a parameter.
std::array<std::string, ArtefactRules::kWordCount> ArtefactWords(ShellApp* theApp)
{
	std::array<std::string, ArtefactRules::kWordCount> aWords;
	for (int w = 0; w < ArtefactRules::kWordCount; ++w)
		aWords[w] = theApp->GetString(StrFormat("artefact_word_%d", w + 1));
	return aWords;
}

} // namespace

Artefact::Artefact(ShellApp* theApp, MiniGameHost* theHost)
	: RulesSceneGame<ArtefactRules>(LISTENER_ARTEFACT, "artefact", theApp, theHost, "artefact", false,
									ArtefactWords(theApp))
{
	GameObjects anObjects(*this);
	for (int k = 0; k < 8; ++k)
		mGear[k] = anObjects.Find(StrFormat("gear_%d", k + 1));
	mBall = anObjects.Find("Ball");
	bBroken = anObjects.IsBroken();
	// Some of the pictures may be null then, so they must not be touched.
	if (bBroken)
		return;
	// Each picture serves many gears or balls: Draw moves, tints and draws the same object once
	// for each.
	for (ScnObject* aGear : mGear)
		aGear->bOffscreen = true;
	mBall->bOffscreen = true;
}

void Artefact::Step(float theFrac)
{
	ArtefactStep_t aStep = mRules.Update(theFrac);
	for (int k = 0; k < aStep.mWordsFirstFound; ++k)
		PlaySFX(1);
	if (aStep.bWon)
		Win();
}

void Artefact::Draw(Graphics* g)
{
	ScnFile::Draw(g, 0);
	if (bBroken)
		return;
	// Gears are drawn before the balls so that the balls lie on top.
	for (const Artefact_gear& aGear : mRules.Gears())
	{
		ScnObject* aPicture = mGear[aGear.mGear];
		aPicture->x = aGear.x;
		aPicture->y = aGear.y;
		aPicture->mR = aGear.mC;
		aPicture->mG = aGear.mC;
		aPicture->mB = aGear.mC;
		aPicture->rotation = aGear.fAngle;
		aPicture->Draw(g, img.get(), this);
	}
	g->SetFont(FONT_CORVANE);
	for (const Artefact_ball& aBall : mRules.Balls())
		DrawBall(g, aBall);
}

// The pulse runs from 25 to 75 for a selected ball and is 0 otherwise, so the lowest channel is
// 150 - 75 = 75 and none goes below 0.
void Artefact::DrawBall(Graphics* g, const Artefact_ball& theBall)
{
	// A ring under the mouse pulses.
	int aPulse = theBall.bSelected ? static_cast<int>(std::fabs(50.0f * std::sin(3.0f * mRules.Time()))) + 25 : 0;
	mBall->x = theBall.x;
	mBall->y = theBall.y;
	// Without the pulse a blank ball is white, one in a found word greenish and any other letter
	// reddish; the pulse lowers two channels and so deepens the tint.
	if (theBall.mSymbol == 0)
	{
		mBall->mR = 255 - aPulse;
		mBall->mG = 255 - aPulse;
		mBall->mB = 255;
	}
	else if (theBall.bOk)
	{
		mBall->mR = 150 - aPulse;
		mBall->mG = 255 - aPulse;
		mBall->mB = 150;
	}
	else
	{
		mBall->mR = 255 - aPulse;
		mBall->mG = 150 - aPulse;
		mBall->mB = 150;
	}
	mBall->Draw(g, img.get(), this);
	if (theBall.mSymbol == 0)
		return;
	g->SetColor(Color(0, 0, 0, mGlobalAlpha));
	WriteCentred(g, std::string(1, theBall.mSymbol), static_cast<int>(theBall.x), static_cast<int>(theBall.y) + kLetterDrop);
}

void Artefact::MouseMove(int x, int y)
{
	mRules.MouseMove(x, y);
}

void Artefact::MouseDrag(int x, int y)
{
	MouseMove(x, y);
}

void Artefact::MouseDown(int x, int y, int theClickCount)
{
	// The sound is played only when the rules accept the click and start a turn.
	if (!bBroken && mRules.MouseDown())
		PlaySFX(0);
}

void Artefact::SolvePuzzle()
{
	mApp->ShowMessage(mApp->GetString("ARTEFACT_OK_TEXT"), mApp->GetString("ARTEFACT_OK_HEADER"), false);
}

std::string Artefact::GetInfo()
{
	return mRules.InfoText(mApp->GetString("artefact"));
}

} // namespace Fenwix
