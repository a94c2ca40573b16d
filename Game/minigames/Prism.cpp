/*
 * Traces coloured rays over a grid of mirrors and checks whether the stars get their colours, then
 * draws the result and lets the player move the mirrors. Each ray is followed cell by cell into a
 * list of records, which serves both the scoring and the drawing. A first click picks a mirror up
 * and a second puts it down, and only then are the rays traced again. The puzzle must stay
 * complete for a short delay before the win. Loading builds a second set of rules and adopts it
 * only when every mirror passes the checks.
 */
#include "minigames/Prism.h"

#include "common/SavedStateReader.h"
#include "common/Serialize.h"
#include "core/Common.h"
#include "graphics/Graphics.h"
#include "minigames/MiniGameFrame.h"
#include "minigames/MiniGameHost.h"
#include "shell/ShellApp.h"

#include <cstdlib>

namespace Fenwix
{

namespace
{

// A ray can hold each cell in each of eight directions once; a longer trace is looping.
const int kMaxTraceRecords = PrismRules::kWidth * PrismRules::kHeight * 8;

// The direction each orientation faces, in steps of 45 degrees clockwise from up, with y growing
// downward.
const int kNormals[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};

// By ray kind and orientation: +1 turns a quarter clockwise, -1 counter-clockwise.
const int kTurns[4][8] = {
	{0, 1, 0, -1, 0, 1, 0, -1},
	{0, -1, 0, 1, 0, -1, 0, 1},
	{-1, 0, 1, 0, -1, 0, 1, 0},
	{1, 0, -1, 0, 1, 0, -1, 0},
};

const char* const kKeyX = "prism_Mirror_x";
const char* const kKeyY = "prism_Mirror_y";
const char* const kKeyMirror = "prism_Mirror_mirror";

// The puzzle is won once it has stood complete this long.
const float kWinDelay = 2.0f;

} // namespace

PrismRules::PrismRules()
{
	ReloadLevel();
}

// 0 is horizontal, 1 vertical, 2 the diagonal on which x and y grow together, 3 the other one.
// Opposite directions share a kind.
int PrismRules::GetRay(int theDx, int theDy)
{
	if (theDy == 0)
		return 0;
	if (theDx == 0)
		return 1;
	return (theDx > 0) == (theDy > 0) ? 2 : 3;
}

int PrismRules::RaySize(int theRay)
{
	// 45 is 32 times the square root of two, rounded down: the longer way across a square.
	return theRay > 1 ? 45 : 32;
}

int PrismRules::RayIntersectMirror(int theMirror, int theDx, int theDy, int* theNx, int* theNy)
{
	int aNx = kNormals[theMirror][0];
	int aNy = kNormals[theMirror][1];
	if (theNx != nullptr)
		*theNx = aNx;
	if (theNy != nullptr)
		*theNy = aNy;
	// A ray hitting the face head-on would have a negative product like one that is reflected;
	// returning 1 instead makes TraceRay end it. Zero means the ray runs along the mirror, a
	// positive value that it comes from behind.
	if (theDx + aNx == 0 && theDy + aNy == 0)
		return 1;
	return theDx * aNx + theDy * aNy;
}

int PrismRules::GetMirrorDir(int theRay, int theMirror)
{
	// The zeros stand where a ray runs along the mirror, meets it head-on or comes from behind.
	// TraceRay ends the ray in those cases before it asks for a turn.
	return kTurns[theRay][theMirror];
}

bool PrismRules::IsProtected(int theX, int theY)
{
	// A quarter disc of radius 5 about the top right corner: three columns in from kWidth and row
	// 4 gives 9 + 16 = 25 and is still protected.
	return (kWidth - theX) * (kWidth - theX) + theY * theY <= 25;
}

int PrismRules::IsMirror(int theX, int theY) const
{
	for (size_t i = 0; i < mMirrors.size(); ++i)
		if (mMirrors[i].mX == theX && mMirrors[i].mY == theY)
			return static_cast<int>(i);
	return -1;
}

const PrismRules::RayTarget* PrismRules::IsTarget(int theX, int theY) const
{
	for (const RayTarget& aTarget : mTargets)
		if (aTarget.mX == theX && aTarget.mY == theY)
			return &aTarget;
	return nullptr;
}

bool PrismRules::IsRay(int theX, int theY) const
{
	for (const PrismCell& aCell : mCells)
		if (aCell.mX == theX && aCell.mY == theY)
			return true;
	return false;
}

void PrismRules::TraceRay(const RaySource& theSource)
{
	int aX = theSource.mX;
	int aY = theSource.mY;
	int aDx = theSource.mDx;
	int aDy = theSource.mDy;
	int aKind = GetRay(aDx, aDy);
	// Stars do not stop a ray, so several rays can cross on one. The count ends a ray that mirrors
	// send round in a circle.
	for (int aCount = 0; GetCell(aX, aY) && aCount < kMaxTraceRecords; ++aCount)
	{
		PrismCell aCell = {aX, aY, aKind, theSource.mClr, 0, 0, false, false};
		int aMirror = IsMirror(aX, aY);
		if (aMirror >= 0)
		{
			int anOrientation = mMirrors[aMirror].mMirror;
			if (RayIntersectMirror(anOrientation, aDx, aDy) >= 0)
			{
				// The end record points back toward the source, so that DrawCell can draw the last
				// segment on that side only.
				aCell.mMx = -aDx;
				aCell.mMy = -aDy;
				aCell.bEnd = true;
				mCells.push_back(aCell);
				return;
			}
			int aTurn = GetMirrorDir(aKind, anOrientation);
			// For a corner this field holds an index into the corner pictures, not a ray kind:
			// orientation 1 gives 0 and orientation 0 gives 7.
			aCell.mRay = (anOrientation + 7) % 8;
			aCell.bCorner = true;
			int anOldDx = aDx;
			// A ray going left, (-1, 0), meets orientation 1, which faces up and right. Their
			// product is -1 and the table says clockwise, so the direction becomes (0, -1), up.
			aDx = aTurn > 0 ? -aDy : aDy;
			aDy = aTurn > 0 ? anOldDx : -anOldDx;
			aKind = GetRay(aDx, aDy);
		}
		mCells.push_back(aCell);
		aX += aDx;
		aY += aDy;
	}
}

int PrismRules::RecalcRays()
{
	mCells.clear();
	for (const RaySource& aSource : mRays)
		TraceRay(aSource);

	int aScore = 0;
	// Starts true and is cleared by the first star that lacks its colour.
	bComplete = true;
	for (RayTarget& aTarget : mTargets)
	{
		aTarget.bOk = false;
		int aUnion = 0;
		for (const PrismCell& aCell : mCells)
		{
			if (aCell.mX != aTarget.mX || aCell.mY != aTarget.mY)
				continue;
			aUnion |= aCell.mRayColor;
			// One ray of exactly the right colour is enough, even if others cross the star as
			// well. Each such record adds a point, so the score is not the number of lit stars;
			// PutDown only watches it for a change.
			if (aCell.mRayColor == aTarget.mClr)
			{
				aTarget.bOk = true;
				++aScore;
			}
		}
		// Mixed colours count through their union: the star of colour 7 needs the rays 1, 2 and 4
		// together. A star crossed by a single matching ray scores twice, once above and once
		// here.
		if (aUnion == aTarget.mClr)
		{
			aTarget.bOk = true;
			++aScore;
		}
		bComplete = bComplete && aTarget.bOk;
	}
	return aScore;
}

void PrismRules::ReloadLevel()
{
	mRays = {{13, 1, -1, 0, 1}, {14, 3, -1, 1, 2}, {16, 4, 0, 1, 4}};
	mTargets = {{8, 7, 4, false}, {7, 8, 2, false}, {9, 8, 1, false}, {8, 9, 7, false}};
	mMirrors.clear();
	// Traced without mirrors, the rays mark the cells that the deal must keep clear. Since no
	// mirror lands on them, the rays need no second trace after the deal.
	RecalcRays();
	while (static_cast<int>(mMirrors.size()) < kMirrorCount)
	{
		int aColumn = rand() % kWidth;
		int aRow = rand() % kHeight;
		if (IsTarget(aColumn, aRow) != nullptr || IsMirror(aColumn, aRow) >= 0 || IsRay(aColumn, aRow) ||
		    IsProtected(aColumn, aRow))
			continue;
		mMirrors.push_back({aColumn, aRow, rand() % 8});
	}
}

// Unlike the deal, this allows a cell under a ray, as the player has to put mirrors there. Pass -1
// to ignore no mirror.
bool PrismRules::IsFreeForMirror(int theX, int theY, int theIgnoredMirror) const
{
	int aMirror = IsMirror(theX, theY);
	return GetCell(theX, theY) && IsTarget(theX, theY) == nullptr && (aMirror < 0 || aMirror == theIgnoredMirror) &&
	       !IsProtected(theX, theY);
}

int PrismRules::MirrorAt(int theScreenX, int theScreenY) const
{
	return IsMirror(CellColumn(theScreenX), CellRow(theScreenY));
}

void PrismRules::Carry(int theMirror, int theScreenX, int theScreenY)
{
	if (theMirror < 0 || theMirror >= static_cast<int>(mMirrors.size()))
		return;
	// The mirror keeps its cell while carried, so the rays still bend there and a save records the
	// old place.
	mSelectedMirror = theMirror;
	mOffX = theScreenX - CellCentreX(mMirrors[theMirror].mX);
	mOffY = theScreenY - CellCentreY(mMirrors[theMirror].mY);
}

bool PrismRules::PutDown(int theScreenX, int theScreenY)
{
	if (mSelectedMirror < 0)
		return false;
	Mirror& aMirror = mMirrors[mSelectedMirror];
	int aColumn = CellColumn(theScreenX);
	int aRow = CellRow(theScreenY);
	if (IsFreeForMirror(aColumn, aRow, mSelectedMirror))
	{
		// Putting a mirror back on its own cell turns it by 45 degrees, with 7 going on to 0. On a
		// cell that is not free it stays where it was, unturned.
		if (aColumn == aMirror.mX && aRow == aMirror.mY)
			aMirror.mMirror = (aMirror.mMirror + 1) % 8;
		aMirror.mX = aColumn;
		aMirror.mY = aRow;
	}
	mSelectedMirror = -1;
	int aScore = RecalcRays();
	bool isChanged = aScore != mTargetsCrossed;
	mTargetsCrossed = aScore;
	return isChanged;
}

bool PrismRules::Update(float theStep)
{
	if (!bComplete)
		return false;
	mSolvedFor.Advance(theStep);
	return mSolvedFor.IsPast(kWinDelay);
}

void PrismRules::Save(CSerialization& theStore) const
{
	for (size_t i = 0; i < mMirrors.size(); ++i)
	{
		int anIndex = static_cast<int>(i);
		theStore.WriteI(CSerialization::IP(kKeyX, anIndex), mMirrors[i].mX);
		theStore.WriteI(CSerialization::IP(kKeyY, anIndex), mMirrors[i].mY);
		theStore.WriteI(CSerialization::IP(kKeyMirror, anIndex), mMirrors[i].mMirror);
	}
}

bool PrismRules::Load(const CSerialization& theStore)
{
	SavedStateReader aReader(theStore);
	// All reading goes into a copy, so a failed load changes nothing here but the error text. The
	// copy also brings the rays and the stars, which are not saved.
	PrismRules aScratch(*this);
	aScratch.mSelectedMirror = -1;
	aScratch.mMirrors.clear();
	for (int i = 0; i < kMirrorCount && aReader.Ok(); ++i)
	{
		Mirror aMirror;
		aMirror.mX = aReader.Int(CSerialization::IP(kKeyX, i), 0, kWidth - 1);
		aMirror.mY = aReader.Int(CSerialization::IP(kKeyY, i), 0, kHeight - 1);
		aMirror.mMirror = aReader.Int(CSerialization::IP(kKeyMirror, i), 0, 7);
		// Each mirror is tested against those read before it, which is how two on one cell are
		// found.
		if (aReader.Ok() && !aScratch.IsFreeForMirror(aMirror.mX, aMirror.mY, -1))
			aReader.Fail("mirror " + std::to_string(i) + " stands on a star, in the corner or on another mirror");
		aScratch.mMirrors.push_back(aMirror);
	}
	if (!aReader.Ok())
	{
		mLoadError = aReader.Error();
		return false;
	}
	// The records were copied from the old mirrors and must be traced anew before the copy is
	// adopted.
	aScratch.RecalcRays();
	aScratch.mLoadError.clear();
	*this = aScratch;
	return true;
}

} // namespace Fenwix

namespace Fenwix
{

namespace
{

const char* const kRayNames[4] = {"RAYH", "RAYV", "RAYL", "RAYR"};
const int kMirrorShade = 200;
const int kUnlitStar = 128;

// The channel of a colour bit set: full where the bit is set.
int Channel(int theColour, int theBit, int theLevel)
{
	return (theColour & theBit) != 0 ? theLevel : 0;
}

} // namespace

Prism::Prism(ShellApp* theApp, MiniGameHost* theHost)
	: RulesSceneGame<PrismRules>(LISTENER_PRISM, "prism", theApp, theHost, "prism", true)
{
	GameObjects anObjects(*this);
	for (int k = 0; k < 8; ++k)
		mMirror[k] = anObjects.Find(StrFormat("MIRROR_%d", k + 1));
	for (int k = 0; k < 8; ++k)
		mCorner[k] = anObjects.Find(StrFormat("CORNER_%d", k + 1));
	mStar = anObjects.Find("STAR");
	for (int k = 0; k < 4; ++k)
		mRay[k] = anObjects.Find(kRayNames[k]);
	// The second copies of the rays are never drawn.
	ScnObject* aCopies[4];
	for (int k = 0; k < 4; ++k)
		aCopies[k] = anObjects.Find(std::string(kRayNames[k]) + "_1");
	bBroken = anObjects.IsBroken();
	// The loops below use the pointers without a null test, so a scene with a missing object must
	// stop here.
	if (bBroken)
		return;
	for (ScnObject* anObject : mMirror)
		anObject->bOffscreen = true;
	for (ScnObject* anObject : mCorner)
		anObject->bOffscreen = true;
	mStar->bOffscreen = true;
	for (int k = 0; k < 4; ++k)
	{
		mRay[k]->bOffscreen = true;
		aCopies[k]->bOffscreen = true;
	}
}

void Prism::Step(float theFrac)
{
	// The delay before the win does not run while a message box is open.
	if (mApp->IsMessageBox())
		return;
	if (mRules.Update(theFrac))
		Win();
}

void Prism::DrawAt(Graphics* g, ScnObject* theObject, int theX, int theY, int theRed, int theGreen, int theBlue)
{
	theObject->x = static_cast<float>(theX);
	theObject->y = static_cast<float>(theY);
	theObject->mR = theRed;
	theObject->mG = theGreen;
	theObject->mB = theBlue;
	theObject->Draw(g, img.get(), this);
}

void Prism::DrawCell(Graphics* g, const PrismRules::PrismCell& theCell)
{
	// Bit 1 is red, 2 green and 4 blue, so colour 7 comes out white.
	int aRed = Channel(theCell.mRayColor, 1, 255);
	int aGreen = Channel(theCell.mRayColor, 2, 255);
	int aBlue = Channel(theCell.mRayColor, 4, 255);
	int aX = PrismRules::CellCentreX(theCell.mX);
	int aY = PrismRules::CellCentreY(theCell.mY);
	if (theCell.bCorner)
	{
		DrawAt(g, mCorner[theCell.mRay], aX, aY, aRed, aGreen, aBlue);
		return;
	}
	if (theCell.bEnd)
	{
		// Half a segment back toward the source: the ray stops in the middle of the mirror's cell.
		int aSize = PrismRules::RaySize(theCell.mRay);
		// A ray that was going left has mMx 1 and is moved 32 / 2 = 16 pixels to the right; a
		// diagonal one moves by 22 on both axes.
		aX += aSize * theCell.mMx / 2;
		aY += aSize * theCell.mMy / 2;
	}
	DrawAt(g, mRay[theCell.mRay], aX, aY, aRed, aGreen, aBlue);
}

void Prism::Draw(Graphics* g)
{
	ScnFile::Draw(g, 0);
	if (bBroken)
		return;
	g->SetClipRect(PrismRules::kLeft, PrismRules::kTop, PrismRules::kWidth * PrismRules::kCellSize,
				   PrismRules::kHeight * PrismRules::kCellSize);
	for (const PrismRules::PrismCell& aCell : mRules.Cells())
		DrawCell(g, aCell);
	const std::vector<PrismRules::Mirror>& aMirrors = mRules.Mirrors();
	// The carried mirror is left out here and drawn last, above the rays, the stars and the other
	// mirrors.
	for (size_t i = 0; i < aMirrors.size(); ++i)
		if (static_cast<int>(i) != mRules.Carried())
			DrawAt(g, mMirror[aMirrors[i].mMirror], PrismRules::CellCentreX(aMirrors[i].mX),
				   PrismRules::CellCentreY(aMirrors[i].mY), kMirrorShade, kMirrorShade, kMirrorShade);
	for (const PrismRules::RayTarget& aTarget : mRules.Targets())
	{
		int aLevel = aTarget.bOk ? 255 : kUnlitStar;
		DrawAt(g, mStar, PrismRules::CellCentreX(aTarget.mX), PrismRules::CellCentreY(aTarget.mY),
			   Channel(aTarget.mClr, 1, aLevel), Channel(aTarget.mClr, 2, aLevel), Channel(aTarget.mClr, 4, aLevel));
	}
	if (mRules.Carried() >= 0)
		DrawAt(g, mMirror[aMirrors[mRules.Carried()].mMirror], mRules.CarriedCentreX(mMouseX),
			   mRules.CarriedCentreY(mMouseY), 255, 255, 255);
	g->SetClipRect(0, 0, mApp->ScreenWidth(), mApp->ScreenHeight());
}

void Prism::MouseMove(int x, int y)
{
	mMouseX = x;
	mMouseY = y;
}

void Prism::MouseDrag(int x, int y)
{
	MouseMove(x, y);
}

void Prism::MouseDown(int x, int y, int theClickCount)
{
	if (bBroken)
		return;
	if (mRules.Carried() < 0)
	{
		PickUp(x, y);
		return;
	}
	bool isScoreChanged = mRules.PutDown(x, y);
	// Sounds even when the mirror could not be placed and went back to its cell.
	PlaySFX(0);
	if (isScoreChanged)
		PlaySFX(1);
}

void Prism::PickUp(int x, int y)
{
	mMouseX = x;
	mMouseY = y;
	int aMirror = mRules.MirrorAt(x, y);
	if (aMirror < 0)
		return;
	const PrismRules::Mirror& aPlace = mRules.Mirrors()[aMirror];
	// One picture serves all mirrors of an orientation and may still stand on another's cell from
	// the last drawing, so it is moved here before its alpha is read.
	ScnObject* aPicture = mMirror[aPlace.mMirror];
	aPicture->x = static_cast<float>(PrismRules::CellCentreX(aPlace.mX));
	aPicture->y = static_cast<float>(PrismRules::CellCentreY(aPlace.mY));
	if (aPicture->GetAlpha(x, y, img.get(), this, false) != 0)
		mRules.Carry(aMirror, x, y);
}

void Prism::SolvePuzzle()
{
	mApp->ShowMessage(mApp->GetString("PRISM_OK_TEXT"), mApp->GetString("PRISM_OK_HEADER"), false);
}

} // namespace Fenwix
