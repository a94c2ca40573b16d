/*
 * Runs a puzzle whose pieces are scene objects, from the first layout through carrying and
 * dropping to saving and loading. InitPuzzleElements reads the clip rectangle and the scene
 * offset, so both must be set before it. Pieces keep scene coordinates while the clip is in page
 * coordinates, and Drop converts between them with the offset. MouseDown alternates between PickUp
 * and Drop, mSelectedObject telling which is due, and MouseMove carries the piece in between.
 * bPuzzleDecode chooses the rules for a drop and for solving. Objects change places in their list,
 * so load matches saved state by name.
 */
#include "diary/Puzzle.h"

#include "common/Corvane.h"
#include "common/Serialize.h"
#include "minigames/MiniGameFrame.h"
#include "platform/CaseCompare.h"
#include "shell/ShellApp.h"

#include <algorithm>
#include <cstdlib>

namespace Fenwix
{

namespace
{

const char* const DECODE_SCENE = "decode";
const int SNAP_DISTANCE = 20;
const int DECODE_LEFT = 16;
const int DECODE_GAP = 16;
const int DECODE_RIGHT = 350;
const int DECODE_SWAPS = 100;
// A piece held up casts a longer shadow than one lying on the page.
const int SHADOW_LIFTED = 30;
const int SHADOW_LYING = 5;
// No page reaches this far; a saved position beyond it is damage.
const int MAX_SAVED_POSITION = 100000;

} // namespace

// For a clip at (0, 0) of 300 by 400 and a piece with halves 20 and 10, the centre is held to x 20
// to 280 and y -6 to 422.
TPoint<int> ClampToClip(TPoint<int> theCentre, int theHalfWidth, int theHalfHeight, const TRect<int>& theClip)
{
	TPoint<int> aCentre = theCentre;
	aCentre.mX = std::max(aCentre.mX, theClip.mX + theHalfWidth);
	aCentre.mX = std::min(aCentre.mX, theClip.mX + theClip.mWidth - theHalfWidth);
	aCentre.mY = std::max(aCentre.mY, theClip.mY + theHalfHeight - 16);
	aCentre.mY = std::min(aCentre.mY, theClip.mY + theClip.mHeight - theHalfHeight + 32);
	return aCentre;
}

bool IsNearHome(float theX, float theY, float theHomeX, float theHomeY)
{
	return std::abs(theX - theHomeX) < SNAP_DISTANCE && std::abs(theY - theHomeY) < SNAP_DISTANCE;
}

std::vector<TPoint<int>> DecodeRows(const std::vector<TPoint<int>>& theSizes, int theRowY)
{
	std::vector<TPoint<int>> aCentres;
	int x = DECODE_LEFT;
	int aRowY = theRowY;
	int aRowHeight = 0;
	for (const TPoint<int>& aSize : theSizes)
	{
		// The wrap test looks at where the tile's centre would fall. Four tiles 100 wide and 30
		// high get centres at x 66, 182 and 298; the fourth would be at 414, past 350, so it opens
		// a new row 30 lower, again at 66.
		int aHalf = aSize.mX / 2;
		if (x + aHalf > DECODE_RIGHT)
		{
			aRowY += aRowHeight;
			x = DECODE_LEFT;
			aRowHeight = 0;
		}
		aCentres.emplace_back(x + aHalf, aRowY);
		aRowHeight = std::max(aRowHeight, aSize.mY);
		x += aSize.mX + DECODE_GAP;
	}
	return aCentres;
}

int RandomBelow(int theRange)
{
	return rand() % std::max(theRange, 1);
}

Puzzle::Puzzle(ShellApp* theApp, const std::string& thePuzzleName)
	: CEventListener(LISTENER_PUZZLE), ScnFile(theApp, thePuzzleName, true, false, false)
{
	if (thePuzzleName == DECODE_SCENE)
		bSelectByRect = true;
	int aFinal = FinalIndex();
	if (aFinal >= 0)
	{
		// Hidden first, while aFinal still names the picture; MoveToTop may give it another index.
		objects[static_cast<size_t>(aFinal)]->bOffscreen = true;
		MoveToTop(aFinal);
	}
}

int Puzzle::FinalIndex()
{
	return FindObjByNameID("FINAL");
}

void Puzzle::InitPuzzleElements()
{
	int aFinal = FinalIndex();
	if (aFinal < 0)
		return;
	const ScnObject& aPicture = *objects[static_cast<size_t>(aFinal)];
	int aFinalY = static_cast<int>(aPicture.y);
	int aFinalHalf = GetTileHeight(aPicture.frameID) / 2;
	// The first half of the pieces goes above the picture and the rest below: of 5 pieces, two
	// above and three below.
	int aCount = static_cast<int>(std::count_if(objects.begin(), objects.end(),
		[](const std::unique_ptr<ScnObject>& o) { return o->bPuzzleElement; }));
	int k = 0;
	for (auto& aPiece : objects)
	{
		if (!aPiece->bPuzzleElement)
			continue;
		int aWidth = GetTileWidth(aPiece->frameID);
		int aHeight = GetTileHeight(aPiece->frameID);
		aPiece->scale = 100;
		// A clip 300 wide and a piece 40 wide give centres from 20 to 279 in scene coordinates.
		aPiece->x = static_cast<float>(RandomBelow(mClipRect.mWidth - aWidth) + aWidth / 2);
		if (k < aCount / 2)
		{
			// g is the free height above the picture, less the piece. With offset 200, clip top
			// 50, a picture centred at 100 with half height 100 and a piece 40 high, g is 110 and
			// y runs from -130 to -21, so the piece lies between page y 50 and the picture's top
			// at 200. Without room g is 1 and the piece sits just above scene y 0.
			int g = std::max(aFinalY + mOffsetY - mClipRect.mY - aFinalHalf - aHeight, 1);
			aPiece->y = static_cast<float>(RandomBelow(g) - aHeight / 2 - g);
		}
		else
		{
			// The same for the space below, with 32 pixels kept clear under the picture. In a clip
			// 600 high the figures above give h 178 and y from 252 to 429. When h is not positive,
			// RandomBelow gives 0 and the piece lies at the upper end.
			int h = mClipRect.mHeight + mClipRect.mY - aHeight - aFinalY - mOffsetY - aFinalHalf - 32;
			aPiece->y = static_cast<float>(RandomBelow(h) + aHeight / 2 + aFinalY + aFinalHalf + 32);
		}
		if (aPiece->mShadow != nullptr)
			aPiece->mShadow->bOffscreen = false;
		aPiece->mShadowLevel = SHADOW_LYING;
		aPiece->bProjected = false;
		k++;
	}
}

void Puzzle::InitDecodeElements()
{
	ScnObject* aText = FindObjByName("TEXT");
	// The row's centre line: a text at y 100 and 80 high gives 156.
	int aRowY = aText != nullptr ? static_cast<int>(aText->y + GetTileHeight(aText->frameID) / 2 + 16) : 0;
	int aCount = static_cast<int>(objects.size());
	for (int aSwap = 0; aSwap < DECODE_SWAPS && aCount > 0; aSwap++)
	{
		size_t i = static_cast<size_t>(rand() % aCount);
		size_t j = static_cast<size_t>(rand() % aCount);
		// Just pairs of tiles change places, so the other objects keep theirs.
		if (i != j && objects[i]->bPuzzleElement && objects[j]->bPuzzleElement)
			std::swap(objects[i], objects[j]);
	}
	std::vector<ScnObject*> aTiles;
	std::vector<TPoint<int>> aSizes;
	for (auto& aTile : objects)
	{
		if (!aTile->bPuzzleElement)
			continue;
		// Collected after the swaps, so the rows follow the shuffled order, and index i names the
		// same tile in aTiles, aSizes and aCentres.
		aTiles.push_back(aTile.get());
		aSizes.emplace_back(GetTileWidth(aTile->frameID), GetTileHeight(aTile->frameID));
	}
	std::vector<TPoint<int>> aCentres = DecodeRows(aSizes, aRowY);
	for (size_t i = 0; i < aTiles.size(); i++)
	{
		aTiles[i]->scale = 100;
		aTiles[i]->x = static_cast<float>(aCentres[i].mX);
		aTiles[i]->y = static_cast<float>(aCentres[i].mY);
		aTiles[i]->bProjected = false;
		if (aTiles[i]->mShadow != nullptr)
			aTiles[i]->mShadow->bOffscreen = false;
		aTiles[i]->mShadowLevel = SHADOW_LYING;
	}
	bPuzzleDecode = true;
}

void Puzzle::Update(float theFrac)
{
	// A hundred updates with theFrac 1 add one second.
	fPuzzleTime += 0.01f * theFrac;
	ScnFile::Update(theFrac);
}

void Puzzle::Draw(Graphics* g)
{
	ScnFile::Draw(g, 0);
}

void Puzzle::MouseDown(int x, int y, int theClickCount)
{
	if (mSelectedObject < 0)
		PickUp(x, y);
	else
		Drop();
}

void Puzzle::PickUp(int x, int y)
{
	int aHit = GetObjectAt(x, y, -1, false);
	if (aHit < 0 || objects[static_cast<size_t>(aHit)]->bDark)
		return;
	int aPiece = FindObjByNameID(GetObjectName(aHit));
	if (aPiece < 0)
		return;
	// The index that MoveToTop returns is kept, as aPiece may no longer name this object.
	mSelectedObject = MoveToTop(aPiece);
	mPrevX = x;
	mPrevY = y;
	objects[static_cast<size_t>(mSelectedObject)]->mShadowLevel = SHADOW_LIFTED;
}

// Needs a carried piece: mSelectedObject must not be negative, which MouseDown checks.
void Puzzle::Drop()
{
	if (mApp != nullptr)
		mApp->PlaySample(SOUND_PAPER);
	ScnObject& aPiece = *objects[static_cast<size_t>(mSelectedObject)];
	aPiece.mShadowLevel = SHADOW_LYING;
	// The clip is in page coordinates, so the offset is added for the clamp and taken off
	// afterwards. Clamping comes before the home test, so a piece let go outside the clip is
	// pulled in first and may then still snap.
	TPoint<int> aCentre(static_cast<int>(aPiece.x + mOffsetX), static_cast<int>(aPiece.y + mOffsetY));
	aCentre = ClampToClip(aCentre, GetTileWidth(aPiece.frameID) / 2, GetTileHeight(aPiece.frameID) / 2, mClipRect);
	aPiece.x = static_cast<float>(aCentre.mX - mOffsetX);
	aPiece.y = static_cast<float>(aCentre.mY - mOffsetY);
	aPiece.bProjected = false;
	if (bPuzzleDecode)
		DropDecodeTile(aPiece);
	else
		DropPicturePiece(aPiece);
	// Cleared last, because DropPicturePiece still reads it.
	mSelectedObject = -1;
}

void Puzzle::DropDecodeTile(ScnObject& theTile)
{
	if (IsNearHome(theTile.x, theTile.y, theTile.ox, theTile.oy))
	{
		theTile.x = theTile.ox;
		theTile.y = theTile.oy;
		theTile.mShadowLevel = 0;
		theTile.flags |= ScnObject::FLAG_EFFECT;
		// AllPiecesInPlace passes over a tile without this flag, so a snapped tile counts as done.
		theTile.bPuzzleElement = false;
		if (theTile.mShadow != nullptr)
			theTile.mShadow->bOffscreen = true;
	}
	bPuzzleComplete = AllPiecesInPlace();
}

void Puzzle::DropPicturePiece(ScnObject& thePiece)
{
	if (ObjectInPlace(mSelectedObject))
	{
		if (thePiece.mShadow != nullptr)
			thePiece.mShadow->bOffscreen = true;
		SetObjectInPlace(mSelectedObject);
	}
	bPuzzleComplete = AllPiecesInPlace();
	if (bPuzzleComplete)
		ShowFinalOnly();
}

// True also when no puzzle elements are left, as after the last decode tile has snapped.
bool Puzzle::AllPiecesInPlace() const
{
	return std::all_of(objects.begin(), objects.end(),
		[](const std::unique_ptr<ScnObject>& o) { return !o->bPuzzleElement || o->InPlace(); });
}

void Puzzle::ShowFinalOnly()
{
	// All are hidden before the picture is shown again; the other way round would hide the picture
	// too.
	for (auto& anObject : objects)
		anObject->bOffscreen = true;
	int aFinal = FinalIndex();
	if (aFinal >= 0)
		objects[static_cast<size_t>(aFinal)]->bOffscreen = false;
}

void Puzzle::MouseMove(int x, int y)
{
	if (mSelectedObject >= 0)
	{
		ScnObject& aPiece = *objects[static_cast<size_t>(mSelectedObject)];
		// The piece moves by the mouse's step, so it keeps its distance from the pointer: a move
		// from x 100 to 108 adds 8. Nothing holds it inside the clip until Drop.
		aPiece.x += static_cast<float>(x - mPrevX);
		aPiece.y += static_cast<float>(y - mPrevY);
		aPiece.bProjected = false;
	}
	mPrevX = x;
	mPrevY = y;
}

void Puzzle::MouseDrag(int x, int y)
{
	MouseMove(x, y);
}

void Puzzle::KeyChar(char theChar)
{
	if (IsCheatKey(theChar))
		SolvePuzzle();
}

void Puzzle::SolvePuzzle()
{
	bPuzzleComplete = true;
	mSelectedObject = -1;
	if (!bPuzzleDecode)
	{
		ShowFinalOnly();
		return;
	}
	for (auto& aTile : objects)
	{
		// Objects without a shadow are left as they are.
		if (aTile->mShadow == nullptr)
			continue;
		aTile->SetDefaults();
		aTile->mShadow->bOffscreen = true;
		aTile->mShadowLevel = 0;
	}
}

std::string Puzzle::Key(const char* theName) const
{
	return "puzzle_" + std::to_string(mID) + "_" + theName;
}

std::string Puzzle::Key(const char* theName, size_t theIndex) const
{
	return CSerialization::IP(Key(theName).c_str(), static_cast<int>(theIndex));
}

bool Puzzle::save(CSerialization* theStore)
{
	theStore->Write(Key("mIDName"), mIDName);
	theStore->WriteI(Key("mID"), mID);
	theStore->WriteB(Key("bPuzzleDecode"), bPuzzleDecode);
	theStore->WriteB(Key("bPuzzleComplete"), bPuzzleComplete);
	// Keys use the object's present index, and the name goes with them so that load can find the
	// object wherever it then stands. Positions and rotation lose their fraction: 12.7 is stored
	// as 12. The carried piece is not recorded.
	for (size_t i = 0; i < objects.size(); i++)
	{
		const ScnObject& anObject = *objects[i];
		theStore->Write(Key("name", i), GetObjectName(static_cast<int>(i)));
		theStore->WriteI(Key("shadowlevel", i), anObject.mShadowLevel);
		theStore->WriteB(Key("boffscreen", i), anObject.bOffscreen);
		theStore->WriteI(Key("flags", i), static_cast<int>(anObject.flags));
		theStore->WriteI(Key("x", i), static_cast<int>(anObject.x));
		theStore->WriteI(Key("y", i), static_cast<int>(anObject.y));
		theStore->WriteI(Key("a", i), static_cast<int>(anObject.rotation));
		theStore->WriteB(Key("d", i), anObject.bDark);
	}
	return true;
}

bool Puzzle::CheckState(const CSerialization& theStore, std::string* theWhy) const
{
	if (theStore.ReadI(Key("mID")) != mID || theStore.Read(Key("mIDName")) != mIDName)
	{
		*theWhy = "it names another puzzle";
		return false;
	}
	for (size_t i = 0; i < objects.size(); i++)
	{
		for (const char* aName : {"x", "y"})
		{
			// Widened before abs, since the lowest int has no positive counterpart. A position of
			// exactly 100000 still passes.
			if (std::abs(static_cast<long long>(theStore.ReadI(Key(aName, i)))) > MAX_SAVED_POSITION)
			{
				*theWhy = Key(aName, i) + " lies beyond any page";
				return false;
			}
		}
	}
	return true;
}

bool Puzzle::load(CSerialization* theStore)
{
	std::string aWhy;
	// Checked in full before the first field is written, so a refusal changes nothing.
	if (!CheckState(*theStore, &aWhy))
	{
		ReportRefusedState(mIDName, aWhy);
		return false;
	}
	bPuzzleDecode = theStore->ReadB(Key("bPuzzleDecode"));
	bPuzzleComplete = theStore->ReadB(Key("bPuzzleComplete"));
	for (size_t i = 0; i < objects.size(); i++)
	{
		std::string aName = theStore->Read(Key("name", i));
		// Slot i need not be the object now at i, so the name decides, whatever its case. A slot
		// with an empty or unknown name is skipped and changes no object.
		auto aMatch = std::find_if(objects.begin(), objects.end(), [&](const std::unique_ptr<ScnObject>& o) {
			return stricmp(GetTypeName(o->type), aName.c_str()) == 0;
		});
		if (aName.empty() || aMatch == objects.end())
			continue;
		ScnObject& anObject = **aMatch;
		anObject.mShadowLevel = theStore->ReadI(Key("shadowlevel", i));
		anObject.bOffscreen = theStore->ReadB(Key("boffscreen", i));
		anObject.flags = static_cast<uint32_t>(theStore->ReadI(Key("flags", i)));
		anObject.x = static_cast<float>(theStore->ReadI(Key("x", i)));
		anObject.y = static_cast<float>(theStore->ReadI(Key("y", i)));
		anObject.rotation = static_cast<float>(theStore->ReadI(Key("a", i)));
		anObject.bDark = theStore->ReadB(Key("d", i));
		anObject.bProjected = false;
	}
	// The loop above restores fields but not places in the list, so dark objects are sent to the
	// bottom once all their flags are read.
	for (size_t i = 0; i < objects.size(); i++)
		if (objects[i]->bDark)
			MoveToBottom(static_cast<int>(i));
	return true;
}

} // namespace Fenwix
