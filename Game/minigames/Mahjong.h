#ifndef GAME_MINIGAMES_MAHJONG_H
#define GAME_MINIGAMES_MAHJONG_H

// Tile-matching solitaire on up to six layers L (0 bottom) of seven columns X and twelve rows Y.
// A place's index is L * 84 + X * 12 + Y; it holds 0 (empty) or a tile kind from 1 to 12. The
// layout file marks which places get a tile; the deal gives them kinds in pairs at random.
// Positions are relative to the game's origin (the scene offsets).

#include "scenes/ScnFile.h"
#include "shell/EventListener.h"

#include <functional>
#include <string>

namespace Fenwix
{

class CSerialization;
class Player;

class MahjongRules
{
public:
	enum
	{
		kLayers = 6,
		kColumns = 7,
		kRows = 12,
		kPlaces = kLayers * kColumns * kRows, // 504, the size of the layout file
		kKinds = 12
	};
	enum Click_t
	{
		kCleared,  // no tile under the mouse: the selection is cleared, no sound
		kCovered,  // the button sound only
		kSelected, // the button sound; the tile is selected
		kRemoved   // the button sound, then the found sound: the pair is gone
	};
	static constexpr const char* kLayoutPath = "data/mahjong/layout.bin";
	// Whether the blank tile body, centred at the given point, is opaque under the mouse.
	typedef std::function<bool(int theCentreX, int theCentreY)> BodyHit;

	// An empty board (solved); `Restart` deals.
	MahjongRules();
	// Deals from the bytes of the file kLayoutPath, null when it cannot be opened (an empty board). A
	// short file gives empty places for the bytes it lacks; bytes past the 504th are not read.
	// With an odd number of marked places the last one stays empty.
	void Restart(const std::string* theLayout);
	// Moves each stack's top tile to a random supported stack in rows 1 to 9 (never removes one);
	// nothing is selected afterwards.
	void Shuffle();
	// Empties the board.
	void SolvePuzzle();
	bool IsPuzzleSolved() const { return countPieces == 0; }

	// The top-most tile, in drawing order, whose body theHit finds under the mouse; -1 for none.
	int HitTest(const BodyHit& theHit) const;
	// A click on the place from `HitTest`.
	Click_t Click(int thePlace);

	static int calcPos(int theY, int theX, int theL);
	// A place's kind; places outside the board read as empty.
	int getAt(int theY, int theX, int theL) const;
	int getAt(int thePlace) const;
	// Holds a tile, nothing lies directly above it and it is at a side or has an empty neighbour.
	bool pieceSelectable(int theY, int theX, int theL) const;
	int Count() const { return countPieces; }
	// The selected place, or -1.
	int Selected() const { return mSelected; }

	// Where the blank body and the face of a tile are centred, relative to the game's origin.
	static void BodyCentre(int theY, int theX, int theL, int* theCentreX, int* theCentreY);
	static void FaceCentre(int theY, int theX, int theL, int* theCentreX, int* theCentreY);
	// A layer's tint, 175 + 20 per layer, at most 255; the selected tile has 50 less green and blue.
	static int Tint(int theL);

	// Every place as "Mahjong_<index>".
	void Save(CSerialization& theStore) const;
	// Adopts a saved board only when all 504 keys hold 0 to 12 and every kind occurs an even
	// number of times. Otherwise false, the state untouched and the reason in `LoadError`. Nothing
	// is selected afterwards.
	bool Load(const CSerialization& theStore);
	const std::string& LoadError() const { return mLoadError; }

private:
	void setAt(int thePlace, int theValue);
	void setAt(int theY, int theX, int theL, int theValue);
	void Clear();
	bool IsSupported(int theY, int theX) const;
	void ShuffleStack(int theY, int theX);

	int data[kPlaces];
	int countPieces;
	int mSelected;
	std::string mLoadError;
};

// The diary game (listener id 16): two clicks on free tiles of one kind take them off the board.
// It is drawn on its diary page at the scene's offsets, gets no update steps and is finished when
// no tile is left. A click finds the top-most tile whose blank body is opaque under the mouse.
class Mahjong : public CEventListener, public ScnFile
{
public:
	// Deals from the layout file of the data folder.
	Mahjong(GameApp* theApp, Player* thePlayer);

	void Update(float theFrac) override {}
	void Draw(Graphics* g) override;
	void MouseMove(int x, int y) override {}
	// Enter in the cheat mode solves the board.
	void KeyChar(char theChar) override;
	void KeyDown(SDLKey theKey) override {}
	void KeyUp(SDLKey theKey) override {}
	// The button sound on a tile, the found sound too when the pair goes.
	void MouseDown(int x, int y, int theClickCount) override;
	void MouseUp(int x, int y, int theClickCount) override {}
	void MouseDrag(int x, int y) override;
	// The 504 places. load takes a saved board only when it passes every check, else keeps the
	// fresh deal (one line on stderr); either way it returns true.
	bool save(CSerialization* theStore) override;
	bool load(CSerialization* theStore) override;
	// No tile left, or a scene without the tile pictures (nothing could be played).
	bool IsPuzzleSolved() override;
	void Restart() override;
	void Shuffle() override;
	void SolvePuzzle() override;

	MahjongRules mRules;
	// 0 the blank body "tile_empty", 1 to 12 the faces "tile_<kind>".
	ScnObject* mTiles[MahjongRules::kKinds + 1];
	Player* mPlayer;
	// The scene lacks a tile picture: the game counts as solved and draws nothing.
	bool bBroken;

private:
	void DrawTile(Graphics* g, ScnObject* theObject, int theCentreX, int theCentreY, int theTint, bool isSelected);
};

} // namespace Fenwix

#endif
