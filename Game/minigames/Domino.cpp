/*
 * Runs a puzzle of nine tiles with a digit on each edge, which must fill a 3 by 3 board so that
 * touching edges show equal digits. DominoRules works on plain copies of the scene's objects;
 * Domino passes it clicks and mouse moves and copies positions and visibility back with ShowRules
 * after each change. A tile lying in a place is hidden and the place's own object is shown
 * instead, with mTileShadowId telling whose digits it bears. One click takes a tile and the next
 * puts it down. Restart must find all named objects before play can begin.
 */
#include "minigames/Domino.h"

#include "common/SavedStateReader.h"
#include "common/Serialize.h"
#include "core/Common.h"
#include "graphics/Graphics.h"
#include "minigames/MiniGameFrame.h"
#include "minigames/MiniGameHost.h"
#include "platform/CaseCompare.h"
#include "shell/ShellApp.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace Fenwix
{

namespace
{

const int kNearPlace = 10000; // squared: a place within 100 pixels takes the tile
// Column and row steps in the edge order left, up, right, down. Opposite relies on facing edges
// being two apart, and kDigitOffsets follows the same order.
const int kNeighbours[DominoRules::kEdges][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
const int kDigitOffsets[DominoRules::kEdges][2] = {{-35, 0}, {0, -30}, {35, 0}, {0, 30}};

// Left (0) pairs with right (2) and up (1) with down (3); the remainder brings 3 + 2 = 5 back to
// 1.
int Opposite(int theEdge)
{
	return (theEdge + 2) % DominoRules::kEdges;
}

// The place next to place s across edge e, or -1 off the board.
int Neighbour(int theShadow, int theEdge)
{
	// Column and row are checked separately, because plain index arithmetic would wrap: right of
	// place 2 is column 3, off the board, not place 3.
	int aColumn = theShadow % 3 + kNeighbours[theEdge][0];
	int aRow = theShadow / 3 + kNeighbours[theEdge][1];
	return aColumn >= 0 && aColumn < 3 && aRow >= 0 && aRow < 3 ? aRow * 3 + aColumn : -1;
}

// Tests the object's position only, limits included, without regard to its size.
bool IsInsideBounds(const DominoObject_t& theObject)
{
	return theObject.mX >= DominoRules::kBoundMinX && theObject.mX <= DominoRules::kBoundMaxX &&
	       theObject.mY >= DominoRules::kBoundMinY && theObject.mY <= DominoRules::kBoundMaxY;
}

} // namespace

// The id tables start at -1, meaning nothing found or placed. Digits are dealt here and not in
// Restart, so restarting keeps the same tiles.
DominoRules::DominoRules()
{
	mTileShadowId.fill(-1);
	mTileObject.fill(-1);
	mPlaceObject.fill(-1);
	Deal();
}

// Makes digits for which tile t in place t is a full solution, so the board can be completed.
void DominoRules::Deal()
{
	for (int& aDigit : mNumber)
		aDigit = rand() % 10;
	for (int aSwap = 0; aSwap < kTiles; ++aSwap)
	{
		// Both picks may be the same tile, in which case the swap changes nothing.
		int aFirst = rand() % kTiles;
		int aSecond = rand() % kTiles;
		for (int e = 0; e < kEdges; ++e)
			std::swap(mNumber[aFirst * kEdges + e], mNumber[aSecond * kEdges + e]);
	}
	// Column outer, row inner: each tile copies the touching edges of its neighbours.
	for (int aColumn = 0; aColumn < 3; ++aColumn)
		for (int aRow = 0; aRow < 3; ++aRow)
		{
			int aTile = aRow * 3 + aColumn;
			for (int e = 0; e < kEdges; ++e)
			{
				int aNeighbour = Neighbour(aTile, e);
				// Going over a pair twice does no harm. Tile 0 first takes the left digit of tile
				// 1, say 7, as its right one; when tile 1's turn comes, it reads that same 7 back.
				if (aNeighbour >= 0)
					mNumber[aTile * kEdges + e] = mNumber[aNeighbour * kEdges + Opposite(e)];
			}
		}
}

// Positions in mObjects change whenever Take brings a tile to the end, so the rules remember ids
// and look the index up when they need it.
int DominoRules::IndexOf(int theId) const
{
	for (size_t i = 0; i < mObjects.size(); ++i)
		if (mObjects[i].mId == theId)
			return static_cast<int>(i);
	return -1;
}

// The pointer goes into mObjects and should not be kept across Take, Restart or Load, which
// reorder or replace the entries.
const DominoObject_t* DominoRules::Object(int theId) const
{
	int anIndex = IndexOf(theId);
	return anIndex >= 0 ? &mObjects[anIndex] : nullptr;
}

// Ignores case and returns the id of the first match, or -1.
int DominoRules::FindByName(const std::string& theName) const
{
	for (const DominoObject_t& anObject : mObjects)
		if (stricmp(anObject.mName.c_str(), theName.c_str()) == 0)
			return anObject.mId;
	return -1;
}

// Starts from the given objects and returns false when a digit, tile or place is missing. Only the
// first missing name is kept, and Take refuses to work while there is one.
bool DominoRules::Restart(const std::vector<DominoObject_t>& theObjects)
{
	mObjects = theObjects;
	mClock.Reset();
	mHeld = -1;
	mOldX = mOldY = mOffX = mOffY = mPrevX = mPrevY = 0;
	mPickedShadow = mPickedShadowId = -1;
	mMissingName.clear();
	for (DominoObject_t& anObject : mObjects)
		anObject.bHidden = anObject.bHidden || anObject.bShadow;
	// The digit objects serve only as pictures to be drawn onto tiles, so they are hidden as
	// objects of their own.
	for (int aDigit = 0; aDigit < 10; ++aDigit)
	{
		int anId = FindByName(std::to_string(aDigit));
		if (anId >= 0)
			Obj(anId).bHidden = true;
		else if (mMissingName.empty())
			mMissingName = std::to_string(aDigit);
	}
	for (int i = 0; i < kTiles; ++i)
	{
		std::string aTile = "Tile_" + std::to_string(i + 1);
		// Tile names count from 1 while indices count from 0: "Tile_1" is tile 0, and
		// "Tile_1_shadow" is place 0.
		mTileObject[i] = FindByName(aTile);
		mPlaceObject[i] = FindByName(aTile + "_shadow");
		mTileShadowId[i] = -1;
		if (mTileObject[i] < 0 && mMissingName.empty())
			mMissingName = aTile;
		if (mPlaceObject[i] < 0 && mMissingName.empty())
			mMissingName = aTile + "_shadow";
		// A hidden place is an empty one; PutDown relies on this both to accept a tile and to
		// detect the win.
		if (mPlaceObject[i] >= 0)
			Obj(mPlaceObject[i]).bHidden = true;
	}
	return mMissingName.empty();
}

int DominoRules::TileOf(int theId) const
{
	std::array<int, kTiles>::const_iterator aTile = std::find(mTileObject.begin(), mTileObject.end(), theId);
	// The test for a negative id is needed because missing objects are stored as -1 and would
	// otherwise match.
	return theId >= 0 && aTile != mTileObject.end() ? static_cast<int>(aTile - mTileObject.begin()) : -1;
}

int DominoRules::PlaceOf(int theId) const
{
	std::array<int, kTiles>::const_iterator aPlace = std::find(mPlaceObject.begin(), mPlaceObject.end(), theId);
	return theId >= 0 && aPlace != mPlaceObject.end() ? static_cast<int>(aPlace - mPlaceObject.begin()) : -1;
}

// Takes indices from 0 to 8, not object ids. The three changes belong together: place shown, tile
// hidden, and the tile noted for the place. CheckBoard demands the same agreement of a saved game.
void DominoRules::Fill(int theShadow, int theTile)
{
	Obj(mPlaceObject[theShadow]).bHidden = false;
	Obj(mTileObject[theTile]).bHidden = true;
	mTileShadowId[theShadow] = theTile;
}

// Leaves the tile itself hidden; Take shows it again before calling this.
void DominoRules::Empty(int theShadow)
{
	Obj(mPlaceObject[theShadow]).bHidden = true;
	mTileShadowId[theShadow] = -1;
}

// Picks up a loose tile or the tile lying in a filled place. The id returned is that of the tile,
// so it differs from theId when a place was clicked; -1 means nothing was taken.
int DominoRules::Take(int theId, int theX, int theY)
{
	if (!mMissingName.empty())
		return -1;
	int aTile = TileOf(theId);
	int aPlace = PlaceOf(theId);
	bool isFreeTile = aTile >= 0 && !Obj(theId).bHidden;
	bool isFilledPlace = aPlace >= 0 && mTileShadowId[aPlace] >= 0;
	// Only tiles are carried: any other object under the point is left alone.
	if (IsHolding() || (!isFreeTile && !isFilledPlace))
		return -1;
	// A loose tile has no place to go back to, so the note from an earlier pick-up must be
	// cleared.
	mPickedShadow = -1;
	if (isFilledPlace)
	{
		aTile = mTileShadowId[aPlace];
		const DominoObject_t& aPlaceObject = Obj(theId);
		DominoObject_t& aTileObject = Obj(mTileObject[aTile]);
		// The hidden tile still has the position where it was dropped, so it is moved onto the
		// place to be lifted from exactly there.
		aTileObject.mX = aPlaceObject.mX;
		aTileObject.mY = aPlaceObject.mY;
		aTileObject.bHidden = false;
		Empty(aPlace);
		mPickedShadow = aPlace;
		mPickedShadowId = aTile;
	}
	mHeld = mTileObject[aTile];
	const DominoObject_t& aHeld = Obj(mHeld);
	// PutDown returns a refused tile to this spot.
	mOldX = aHeld.mX;
	mOldY = aHeld.mY;
	mPrevX = theX;
	mPrevY = theY;
	// Keeps the grip point: a tile at x = 300 grabbed at 310 gives -10, so with the mouse at 350
	// it stands at 340.
	mOffX = aHeld.mX - theX;
	mOffY = aHeld.mY - theY;
	int anIndex = IndexOf(mHeld);
	// Brings the held tile to the end of the order. This comes last because it shifts the entries,
	// after which the references taken above would point at other objects.
	std::rotate(mObjects.begin() + anIndex, mObjects.begin() + anIndex + 1, mObjects.end());
	return mHeld;
}

void DominoRules::MouseMove(int theX, int theY)
{
	if (!IsHolding())
		return;
	DominoObject_t& aHeld = Obj(mHeld);
	// Positions are centres, so half the size is kept free on each side and the whole tile stays
	// within the bounds.
	int aHalfWidth = aHeld.mWidth / 2;
	int aHalfHeight = aHeld.mHeight / 2;
	aHeld.mX = std::min(std::max(theX + mOffX, kBoundMinX + aHalfWidth), kBoundMaxX - aHalfWidth);
	aHeld.mY = std::min(std::max(theY + mOffY, kBoundMinY + aHalfHeight), kBoundMaxY - aHalfHeight);
	mPrevX = theX;
	mPrevY = theY;
}

// Needs a held tile. Filled places count as well, which lets PutDown send a tile back that is
// dropped over an occupied place.
int DominoRules::NearestPlace() const
{
	const DominoObject_t& aHeld = Obj(mHeld);
	int aBest = kNearPlace;
	int aNearest = -1;
	for (int s = 0; s < kTiles; ++s)
	{
		const DominoObject_t& aPlace = Obj(mPlaceObject[s]);
		int aDx = aHeld.mX - aPlace.mX;
		int aDy = aHeld.mY - aPlace.mY;
		// The limit itself is out of reach: 60 across and 80 down gives 10000 and no place, 60 and
		// 79 gives 9841 and a hit. Of two equally near places the lower index wins.
		if (aDx * aDx + aDy * aDy < aBest)
		{
			aBest = aDx * aDx + aDy * aDy;
			aNearest = s;
		}
	}
	return aNearest;
}

// With no place near, the tile stays where it was let go. Near an empty place it fits, it is
// placed; near any other it goes back to where it was taken from, including into its former place.
DominoDrop DominoRules::PutDown()
{
	if (!IsHolding())
		return DominoDrop::kNothing;
	int aTile = TileOf(mHeld);
	int aPlace = NearestPlace();
	DominoDrop aResult = DominoDrop::kLeft;
	if (aPlace >= 0 && Obj(mPlaceObject[aPlace]).bHidden && CanPlaced(aTile, aPlace))
	{
		Fill(aPlace, aTile);
		aResult = DominoDrop::kPlaced;
	}
	else if (aPlace >= 0)
	{
		DominoObject_t& aHeld = Obj(mHeld);
		aHeld.mX = mOldX;
		aHeld.mY = mOldY;
		if (mPickedShadow >= 0)
			Fill(mPickedShadow, mPickedShadowId);
		aResult = DominoDrop::kReturned;
	}
	mHeld = -1;
	// A single hidden place means the board is not full. No further digit check is needed, since
	// each tile had to pass CanPlaced to get into its place.
	for (int s = 0; s < kTiles; ++s)
		if (Obj(mPlaceObject[s]).bHidden)
			return aResult;
	return DominoDrop::kWon;
}

// Compares only with neighbouring places that hold a tile, so the first tile fits anywhere. If
// place 1 holds a tile with 4 on its left, a tile for place 0 needs 4 on its right.
bool DominoRules::CanPlaced(int theTile, int theShadow) const
{
	for (int e = 0; e < kEdges; ++e)
	{
		int aNeighbour = Neighbour(theShadow, e);
		if (aNeighbour < 0)
			continue;
		int anOther = mTileShadowId[aNeighbour];
		if (anOther >= 0 && !Obj(mPlaceObject[aNeighbour]).bHidden && Number(theTile, e) != Number(anOther, Opposite(e)))
			return false;
	}
	return true;
}

int DominoRules::Grey(int theId) const
{
	// The second test keeps an id of -1 from counting as held when nothing is held.
	if (theId != mHeld || mHeld < 0)
		return 255;
	// The sine swings by 55 around 200, so the held tile pulses between 145 and 255.
	return static_cast<int>(std::sin(3.0f * mClock.Seconds()) * 55.0f) + 200;
}

// Gives the tile whose digits an object shows: the tile itself, or the one lying in the place. An
// empty place and any other object give -1.
int DominoRules::DigitsOf(int theId) const
{
	int aTile = TileOf(theId);
	if (aTile >= 0)
		return aTile;
	int aPlace = PlaceOf(theId);
	return aPlace >= 0 ? mTileShadowId[aPlace] : -1;
}

// On a loose tile the left digit sits at (-38, -3) from the centre, on a place at (-43, -8).
void DominoRules::DigitOffset(int theEdge, bool isPlace, int& theDx, int& theDy)
{
	int aShift = isPlace ? -8 : -3;
	theDx = kDigitOffsets[theEdge][0] + aShift;
	theDy = kDigitOffsets[theEdge][1] + aShift;
}

// A tile in hand is written as a loose one at its present position, with its former place empty;
// that it was held is not recorded.
void DominoRules::Save(CSerialization& theStore) const
{
	for (int s = 0; s < kTiles; ++s)
		theStore.WriteI(CSerialization::IP("domino_shadow_id", s), mTileShadowId[s]);
	for (int i = 0; i < kTiles * kEdges; ++i)
		theStore.WriteI(CSerialization::IP("domino_number", i), mNumber[i]);
	for (size_t i = 0; i < mObjects.size(); ++i)
	{
		int anIndex = static_cast<int>(i);
		// The name goes with each entry because the order of mObjects changes during play, so an
		// index alone would not tell which object is meant.
		theStore.Write(CSerialization::IP("domino_name", anIndex), mObjects[i].mName);
		theStore.WriteB(CSerialization::IP("domino_offscreen", anIndex), mObjects[i].bHidden);
		theStore.WriteI(CSerialization::IP("domino_x", anIndex), mObjects[i].mX);
		theStore.WriteI(CSerialization::IP("domino_y", anIndex), mObjects[i].mY);
	}
}

bool DominoRules::Load(const CSerialization& theStore)
{
	SavedStateReader aReader(theStore);
	// All changes go into a copy that replaces this object only at the end, so a refused state
	// leaves the current game untouched.
	DominoRules aScratch(*this);
	aScratch.mHeld = -1;
	aScratch.mPickedShadow = aScratch.mPickedShadowId = -1;
	// Undoes the reordering by Take; Domino::RulesLoaded sorts the scene's objects the same way.
	std::sort(aScratch.mObjects.begin(), aScratch.mObjects.end(),
	          [](const DominoObject_t& a, const DominoObject_t& b) { return a.mId < b.mId; });
	for (int s = 0; s < kTiles; ++s)
		aScratch.mTileShadowId[s] = aReader.Int(CSerialization::IP("domino_shadow_id", s), -1, kTiles - 1);
	for (int i = 0; i < kTiles * kEdges; ++i)
		aScratch.mNumber[i] = aReader.Int(CSerialization::IP("domino_number", i), 0, 9);
	if (!mMissingName.empty() || mObjects.empty())
		aReader.Fail("the scene lacks the board's objects");
	aScratch.LoadObjects(aReader);
	// CheckBoard uses the loaded numbers as indices and looks up all tiles and places, so it may
	// run only after the ranges and the scene have passed.
	if (aReader.Ok())
		aScratch.CheckBoard(aReader, *this);
	if (!aReader.Ok())
	{
		mLoadError = aReader.Error();
		return false;
	}
	// Cleared in the copy, because the assignment carries the error text over as well.
	aScratch.mLoadError.clear();
	*this = aScratch;
	return true;
}

void DominoRules::LoadObjects(SavedStateReader& theReader)
{
	for (size_t i = 0; i < mObjects.size() && theReader.Ok(); ++i)
	{
		int anIndex = static_cast<int>(i);
		std::string aName = theReader.Text(CSerialization::IP("domino_name", anIndex));
		bool isHidden = theReader.Bool(CSerialization::IP("domino_offscreen", anIndex));
		int aX = theReader.Int(CSerialization::IP("domino_x", anIndex), -32768, 32767);
		int aY = theReader.Int(CSerialization::IP("domino_y", anIndex), -32768, 32767);
		int anId = FindByName(aName);
		// An entry whose name the scene does not have is passed over without failing the load.
		if (!theReader.Ok() || anId < 0)
			continue;
		DominoObject_t& anObject = Obj(anId);
		anObject.bHidden = isHidden;
		anObject.mX = aX;
		anObject.mY = aY;
	}
}

// Checks a loaded board against the rules that play itself keeps, stopping at the first breach.
// theBefore supplies the scene's place positions, which a saved game may not alter.
void DominoRules::CheckBoard(SavedStateReader& theReader, const DominoRules& theBefore) const
{
	// Requires tile s to fit place s throughout, as Deal arranges it, so a loaded game can still
	// be completed.
	for (int s = 0; s < kTiles; ++s)
		for (int e = 0; e < kEdges; ++e)
			if (Neighbour(s, e) >= 0 && Number(s, e) != Number(Neighbour(s, e), Opposite(e)))
				return theReader.Fail("the digits do not fit tile for tile");
	for (int s = 0; s < kTiles; ++s)
	{
		const DominoObject_t& aPlace = Obj(mPlaceObject[s]);
		const DominoObject_t& aScenePlace = theBefore.Obj(mPlaceObject[s]);
		int aTile = mTileShadowId[s];
		if (aPlace.mX != aScenePlace.mX || aPlace.mY != aScenePlace.mY)
			return theReader.Fail("place " + std::to_string(s) + " has moved");
		if (aPlace.bHidden != (aTile < 0))
			return theReader.Fail("place " + std::to_string(s) + " must be shown exactly when it holds a tile");
		if (aTile >= 0 && std::count(mTileShadowId.begin(), mTileShadowId.end(), aTile) > 1)
			return theReader.Fail("tile " + std::to_string(aTile) + " lies in two places");
		// Looks at occupied neighbours only, so a partly filled board passes as long as its tiles
		// agree with each other.
		if (aTile >= 0 && !CanPlaced(aTile, s))
			return theReader.Fail("tile " + std::to_string(aTile) + " does not fit place " + std::to_string(s));
	}
	for (int t = 0; t < kTiles; ++t)
	{
		const DominoObject_t& aTile = Obj(mTileObject[t]);
		bool isPlaced = std::count(mTileShadowId.begin(), mTileShadowId.end(), t) > 0;
		if (aTile.bHidden != isPlaced)
			return theReader.Fail("tile " + std::to_string(t) + " must be hidden exactly when it lies in a place");
		// Only loose tiles are tested; the position of a hidden one does not matter, as Take sets
		// it anew.
		if (!isPlaced && !IsInsideBounds(aTile))
			return theReader.Fail("tile " + std::to_string(t) + " lies outside the board's area");
	}
}

namespace
{

// The board's frame: tiles are drawn only inside it.
const int kBoardClipX = 122;
const int kBoardClipY = 72;
// The square reaches from 122 to 759 across and from 72 to 709 down.
const int kBoardClipSize = 637;

} // namespace

Domino::Domino(ShellApp* theApp, MiniGameHost* theHost)
	: RulesSceneGame<DominoRules>(LISTENER_DOMINO, "domino", theApp, theHost, "domino", false)
{
	Restart();
}

// The object pointers are looked up after FetchDatFile, and the rules then start from the objects
// as they stand. ShowRules comes last to hide the digits and empty places in the scene.
void Domino::Restart()
{
	FetchDatFile(0);
	GameObjects anObjects(*this);
	for (int aDigit = 0; aDigit < 10; ++aDigit)
		mDigit[aDigit] = anObjects.Find(std::to_string(aDigit));
	for (int t = 0; t < DominoRules::kTiles; ++t)
		mTile[t] = anObjects.Find(StrFormat("Tile_%d", t + 1));
	for (int s = 0; s < DominoRules::kTiles; ++s)
	{
		mTileShadow[s] = anObjects.Find(StrFormat("Tile_%d_shadow", s + 1));
		// The shadow link made the places decorations, which the hit test and the hooks pass by.
		if (mTileShadow[s] != nullptr)
			mTileShadow[s]->flags = 0;
	}
	// Set when an object is missing; the mouse handlers and drawing hooks then do nothing, which
	// also keeps ObjectDrawn from using a null digit.
	bBroken = !mRules.Restart(RulesView()) || anObjects.IsBroken();
	ShowRules();
}

// Copies the scene's objects for the rules, with positions cut to whole pixels. The id is what
// links a copy to its object later.
std::vector<DominoObject_t> Domino::RulesView() const
{
	std::vector<DominoObject_t> aView;
	for (const std::unique_ptr<ScnObject>& anObject : objects)
		aView.push_back({anObject->mID, GetTypeName(anObject->type), static_cast<int>(anObject->x),
		                 static_cast<int>(anObject->y), GetTileWidth(anObject->frameID),
		                 GetTileHeight(anObject->frameID), anObject->bOffscreen, anObject->bShadowObject});
	return aView;
}

ScnObject* Domino::ObjectById(int theId) const
{
	for (const std::unique_ptr<ScnObject>& anObject : objects)
		if (anObject->mID == theId)
			return anObject.get();
	return nullptr;
}

// Carries over position and visibility but not the order, which MouseDown and RulesLoaded adjust
// themselves.
void Domino::ShowRules()
{
	for (const DominoObject_t& aView : mRules.Objects())
	{
		ScnObject* anObject = ObjectById(aView.mId);
		if (anObject == nullptr)
			continue;
		anObject->x = static_cast<float>(aView.mX);
		anObject->y = static_cast<float>(aView.mY);
		anObject->bOffscreen = aView.bHidden;
	}
}

void Domino::Step(float theFrac)
{
	mRules.Update(theFrac);
}

void Domino::Draw(Graphics* g)
{
	ScnFile::Draw(g, 0);
}

void Domino::MouseDown(int x, int y, int theClickCount)
{
	if (bBroken)
		return;
	// With a tile in hand a click anywhere puts it down, whatever lies under the mouse.
	if (mRules.IsHolding())
	{
		PutDown();
		return;
	}
	int anIndex = GetObjectAt(x, y, -1, true);
	if (anIndex < 0)
		return;
	// The index is turned into an id here, before MoveToTop changes the order of the objects.
	int aHeld = mRules.Take(objects[static_cast<size_t>(anIndex)]->mID, x, y);
	if (aHeld < 0)
		return;
	// Matches the move to the end that Take made in the rules, so the carried tile is drawn over
	// the others.
	MoveToTop(ObjectById(aHeld));
	ShowRules();
}

void Domino::PutDown()
{
	PlaySFX(0);
	DominoDrop aDrop = mRules.PutDown();
	// Comes before the win so that the last tile already shows in its place.
	ShowRules();
	if (aDrop == DominoDrop::kWon)
		Win();
}

void Domino::MouseMove(int x, int y)
{
	if (bBroken || !mRules.IsHolding())
		return;
	mRules.MouseMove(x, y);
	ShowRules();
}

void Domino::MouseDrag(int x, int y)
{
	MouseMove(x, y);
}

// Works as a pair with ObjectDrawn around the drawing of an object: this one narrows the clip, the
// other widens it again. Both must skip the same objects, or the narrow clip would stay in force.
void Domino::ObjectDrawing(Graphics* g, ScnObject* obj)
{
	if (bBroken || obj == nullptr || (obj->flags & ScnObject::FLAG_EFFECT) != 0)
		return;
	g->SetClipRect(kBoardClipX, kBoardClipY, kBoardClipSize, kBoardClipSize);
	obj->mR = obj->mG = obj->mB = mRules.Grey(obj->mID);
}

void Domino::ObjectDrawn(Graphics* g, ScnObject* obj)
{
	if (bBroken || obj == nullptr || (obj->flags & ScnObject::FLAG_EFFECT) != 0)
		return;
	// Restored before the digits are drawn, so these are not cut off at the board's frame.
	g->SetClipRect(0, 0, 1024, 768);
	int aTile = mRules.DigitsOf(obj->mID);
	if (aTile < 0)
		return;
	bool isPlace = obj->bShadowObject;
	for (int e = 0; e < DominoRules::kEdges; ++e)
	{
		// The same digit object is moved and drawn as often as needed, so a digit may appear on
		// several edges at once.
		ScnObject* aDigit = mDigit[mRules.Number(aTile, e)];
		int aDx = 0;
		int aDy = 0;
		DominoRules::DigitOffset(e, isPlace, aDx, aDy);
		aDigit->x = static_cast<float>(static_cast<int>(obj->x) + aDx);
		aDigit->y = static_cast<float>(static_cast<int>(obj->y) + aDy);
		// Taking over the tint makes the digits pulse along with a held tile.
		aDigit->mR = obj->mR;
		aDigit->mG = obj->mG;
		aDigit->mB = obj->mB;
		aDigit->Draw(g, img.get(), this);
	}
}

// The rules give the scene file's draw order back.
void Domino::RulesLoaded()
{
	// Only the owning pointers change places, so mTile, mTileShadow and mDigit still point at the
	// right objects.
	std::stable_sort(objects.begin(), objects.end(),
	                 [](const std::unique_ptr<ScnObject>& a, const std::unique_ptr<ScnObject>& b) { return a->mID < b->mID; });
	ShowRules();
}

} // namespace Fenwix
