#ifndef GAME_MINIGAMES_DOMINO_H
#define GAME_MINIGAMES_DOMINO_H

// The rules of the edge-matching tiles: nine square tiles with a digit on each edge are carried,
// one click to take and one to put down, into the nine places of a 3 by 3 board so that touching
// edges agree. The rules keep a plain copy of the scene's objects in draw order (positions, hidden
// marks); the screen copies them back onto its scene objects after every call, moves the object
// in hand to the top of its draw order, and draws the digits the rules assign to each object.

#include "minigames/GameTimer.h"
#include "minigames/SceneGame.h"

#include <array>
#include <string>
#include <vector>

namespace Fenwix
{

class CSerialization;
class MiniGameHost;
class SavedStateReader;

// A scene object as the rules see it.
struct DominoObject_t
{
	int mId;           // the object's number in the scene file
	std::string mName; // its type name
	int mX, mY;        // centre
	int mWidth, mHeight; // size of its atlas frame
	bool bHidden;      // left out of the scene's draw and hit test
	bool bShadow;      // a shadow object of the scene (the places are)
};

// What a put-down did; the scene's first sound plays for every one.
enum class DominoDrop
{
	kNothing,  // nothing was in hand
	kPlaced,   // the tile went into a place
	kReturned, // refused: back where it was taken from
	kLeft,     // no place near: the tile stays where it was put, off the board
	kWon,      // the tile filled the last place
};

class DominoRules
{
public:
	static const int kTiles = 9;
	static const int kEdges = 4; // 0 left, 1 top, 2 right, 3 bottom
	// The area a tile in hand is held inside.
	static const int kBoundMinX = 120;
	static const int kBoundMinY = 68;
	static const int kBoundMaxX = 762;
	static const int kBoundMaxY = 710;

	// Deals the digits (C `rand`) so that tile t in place t fits everywhere.
	DominoRules();

	// Takes the scene's objects as its object file has just put them (file order) and starts
	// again: shadows, places and digits hidden, every place empty, nothing in hand; the digits
	// stay. False, with the name in MissingName(), when a tile, place or digit object is missing.
	bool Restart(const std::vector<DominoObject_t>& theObjects);
	const std::string& MissingName() const { return mMissingName; }

	bool IsHolding() const { return mHeld >= 0; }
	int HeldId() const { return mHeld; }
	// Takes the object under the point (the scene's hit test, shadows included): a tile, or the
	// tile of a filled place. Returns the id of the object now in hand, which the screen moves to
	// the top of its draw order as the rules have done; -1 when nothing is taken (always, while
	// the scene lacks an object of the board).
	int Take(int theId, int theX, int theY);
	// Carries the object in hand with the mouse, held inside the bounds.
	void MouseMove(int theX, int theY);
	// Puts the object in hand down on the nearest place within 100 pixels, if it fits there.
	DominoDrop PutDown();
	void Update(float theStep) { mClock.Advance(theStep); }

	// Whether tile t fits place s against the tiles shown around it.
	bool CanPlaced(int theTile, int theShadow) const;
	int Number(int theTile, int theEdge) const { return mNumber[theTile * kEdges + theEdge]; }
	// The tile lying in a place, -1 when empty.
	int PlaceTile(int theShadow) const { return mTileShadowId[theShadow]; }
	int TileObject(int theTile) const { return mTileObject[theTile]; }
	int PlaceObject(int theShadow) const { return mPlaceObject[theShadow]; }
	// The objects in draw order; Object gives one by id, or null.
	const std::vector<DominoObject_t>& Objects() const { return mObjects; }
	const DominoObject_t* Object(int theId) const;

	// Drawing: the grey level of an object's tint (the object in hand pulses), the tile whose
	// digits an object shows (-1 for none) and where the digit of an edge goes from its centre.
	int Grey(int theId) const;
	int DigitsOf(int theId) const;
	static void DigitOffset(int theEdge, bool isPlace, int& theDx, int& theDy);

	// Keys "domino_shadow_id" (by place), "domino_number" (by digit) and, by draw order,
	// "domino_name", "domino_offscreen", "domino_x", "domino_y". The object in hand is saved
	// where it is, its place empty.
	void Save(CSerialization& theStore) const;
	// Adopts a saved board that is consistent (digits that fit, each tile in one place at most,
	// fitting its neighbours, hidden exactly when placed, free tiles inside the bounds, places
	// where the scene has them); otherwise changes nothing and returns false with the reason in
	// LoadError(). The draw order is the scene file's afterwards.
	bool Load(const CSerialization& theStore);
	const std::string& LoadError() const { return mLoadError; }

private:
	void Deal();
	int IndexOf(int theId) const;
	DominoObject_t& Obj(int theId) { return mObjects[IndexOf(theId)]; }
	const DominoObject_t& Obj(int theId) const { return mObjects[IndexOf(theId)]; }
	int FindByName(const std::string& theName) const;
	int TileOf(int theId) const;
	int PlaceOf(int theId) const;
	void Fill(int theShadow, int theTile);
	void Empty(int theShadow);
	int NearestPlace() const;
	void LoadObjects(SavedStateReader& theReader);
	void CheckBoard(SavedStateReader& theReader, const DominoRules& theBefore) const;

	Stopwatch mClock;
	int mHeld = -1;
	int mOldX = 0, mOldY = 0;
	int mOffX = 0, mOffY = 0;
	int mPrevX = 0, mPrevY = 0;
	int mPickedShadow = -1;
	int mPickedShadowId = -1;
	std::array<int, kTiles * kEdges> mNumber;
	std::array<int, kTiles> mTileShadowId;
	std::array<int, kTiles> mTileObject;
	std::array<int, kTiles> mPlaceObject;
	std::vector<DominoObject_t> mObjects;
	std::string mMissingName;
	std::string mLoadError;
};

// The scene game (listener id 18): one click takes a tile, or the tile of a filled place, the next
// puts it down; the ninth place filled wins. The scene's objects mirror the rules' copy of them.
class Domino : public RulesSceneGame<DominoRules>
{
public:
	Domino(ShellApp* theApp, MiniGameHost* theHost);

	void Step(float theFrac) override;
	void Draw(Graphics* g) override;
	void MouseMove(int x, int y) override;
	// Takes what lies under the point, or puts the tile in hand down with the scene's sound 0.
	void MouseDown(int x, int y, int theClickCount) override;
	void MouseDrag(int x, int y) override;
	// The scene's objects as its object file has them, every place empty; the digits stay.
	void Restart() override;
	bool CanRestart() override { return true; }
	// The board's clip and the tile's tint before, the digits of a tile or filled place after.
	void ObjectDrawing(Graphics* g, ScnObject* obj) override;
	void ObjectDrawn(Graphics* g, ScnObject* obj) override;

	ScnObject* mDigit[10];
	ScnObject* mTile[DominoRules::kTiles];
	ScnObject* mTileShadow[DominoRules::kTiles];

private:
	// The scene's objects as the rules see them, in draw order.
	std::vector<DominoObject_t> RulesView() const;
	// Copies the rules' positions and hidden marks onto the scene's objects.
	void ShowRules();
	void RulesLoaded() override;
	ScnObject* ObjectById(int theId) const;
	void PutDown();
};

} // namespace Fenwix

#endif
