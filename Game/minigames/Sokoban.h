#ifndef GAME_MINIGAMES_SOKOBAN_H
#define GAME_MINIGAMES_SOKOBAN_H

// The stone-pushing game's rules. Stones lie on a grid with walls and places; a selected stone can
// be pushed one cell in a direction when the cell ahead and the cell behind it are both free (there
// is no player figure). The level is won when every place holds a stone; it is dead, and read
// afresh after the failure message, when a stone off its place and every stone touching it can no
// longer move, or when four stones form a 2 by 2 block.
//
// The level is drawn in the scene's atlas: one pixel per cell in the sectors of "MAP_COL" (walls),
// "MAP_STONE" and "MAP_PLACE", a cell being marked when the pixel's blue byte is above 128.
// `DecodeSokobanMap` turns the three sectors into a map; `SolveSokobanMap` searches it for a win
// under these rules. The screen passes the sprites' alpha around their centres, plays
// `SOUND_SLIDE` when a slide starts, shows the failure message for a dead level and then calls
// `ReloadLevel`, and takes the win road for a complete one.

#include "minigames/GameTimer.h"
#include "minigames/SceneGame.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Fenwix
{

class CSerialization;
class MiniGameHost;

struct SokobanCell
{
	bool bStone = false;
	bool bLocation = false; // a place
	bool bWall = false;
	bool bChecked = false;  // visited by the current dead-stone test
};

// An atlas sector's pixels, 0xAARRGGBB, row by row.
struct SokobanSector_t
{
	int mWidth = 0;
	int mHeight = 0;
	std::vector<uint32_t> mPixels;
};

// Directions: 0 left, 1 up, 2 right, 3 down; the opposite of d is (d + 2) mod 4.
struct SokobanMap_t
{
	int mW = 0;
	int mH = 0;
	std::vector<SokobanCell> mCells; // row by row

	// The neighbour of theCell in direction theDir, or -1 off the grid.
	int Neighbour(int theCell, int theDir) const;
	// Neither wall nor stone; off the grid counts as a wall.
	bool IsFree(int theCell) const;
	// The stone at theCell can be pushed in theDir: the cell ahead and the one behind are free.
	bool CanPush(int theCell, int theDir) const;
	bool CanMove(int theCell) const;
};

// The largest grid side the game accepts.
constexpr int kSokobanMaxSide = 64;

// The map of the walls sector's size; the stone and place sectors are read at the same pixels (none
// beyond their own size). False, with the reason, for a grid of no cells or larger than
// kSokobanMaxSide a side, a sector whose pixels do not match its size, a stone on a wall, no place,
// or fewer stones than places.
bool DecodeSokobanMap(const SokobanSector_t& theWalls, const SokobanSector_t& theStones,
                      const SokobanSector_t& thePlaces, SokobanMap_t& theMap, std::string& theError);

struct SokobanVerdict_t
{
	bool bDead = false;     // the failure message, then the level read afresh
	bool bComplete = false; // every place holds a stone: the win (after the failure, when both)
};

// True when the stone at theCell, or a stone of the group touching it through sides, can move. The
// caller clears the bChecked marks first.
bool CanFreeSokobanStone(SokobanMap_t& theMap, int theCell);
// The test at the end of every slide.
SokobanVerdict_t JudgeSokobanLevel(SokobanMap_t& theMap);

struct SokobanPush_t
{
	int mCell; // where the stone stands before the push
	int mDir;
};

// A breadth-first search for the fewest pushes that win theMap (as `DecodeSokobanMap` gives it),
// through no dead position. False when there is none, or when more than theMaxStates positions
// would have to be seen.
bool SolveSokobanMap(const SokobanMap_t& theMap, std::vector<SokobanPush_t>& thePushes,
                     size_t theMaxStates = 1000000);

class SokobanRules
{
public:
	static constexpr int kID = 21;
	static constexpr const char* kIDName = "sokoban";
	static constexpr const char* kFailedText = "SOKOBAN_FAILED_TEXT";
	static constexpr const char* kFailedHeader = "SOKOBAN_FAILED_HEADER";
	static constexpr int kArrowDistance = 30;
	// The selected stone is drawn moved by this much.
	static constexpr int kSelectedShiftX = 1;
	static constexpr int kSelectedShiftY = -4;

	enum Sprite
	{
		SPRITE_STONE, // "STONE", the hit shape of every stone
		SPRITE_ARROW_LEFT,
		SPRITE_ARROW_TOP,
		SPRITE_ARROW_RIGHT,
		SPRITE_ARROW_BOTTOM
	};
	// The sprite's alpha at (theDX, theDY) from its centre.
	typedef std::function<int(int theSprite, int theDX, int theDY)> SpriteAlpha;

	// theMap from `DecodeSokobanMap`; the grid's corner is TILE_REF's centre less half its atlas
	// frame width, and that width is the cell pitch both ways.
	SokobanRules(const SokobanMap_t& theMap, int theTileRefX, int theTileRefY, int theTileRefWidth);

	// The level as the map has it, nothing selected.
	void ReloadLevel();
	// Ends a running slide and reads the level afresh.
	void Restart();
	bool CanRestart() const { return true; }
	void SelectCell(int theCell);
	bool CheckCellPreciese(int theCell);

	// A click, any button: an arrow of the selected stone starts a slide (true: `SOUND_SLIDE`);
	// otherwise the stone under the mouse, if any, is selected. Ignored while a slide runs.
	bool MouseDown(int theX, int theY, const SpriteAlpha& theAlpha);
	// One step of theStep hundredths of a second; the slide waits while a message box is open. The
	// verdict of the level when a slide has just ended, else none.
	SokobanVerdict_t Update(float theStep, bool theIsMessageBox);

	// Keys "mIDName", "mID" and "mCells__i" (the stone of each cell; a sliding stone at its target).
	void Save(CSerialization& theStore) const;
	// Adopts the saved stones over the map's walls and places only when "mID" is 21, "mIDName"
	// "sokoban", every cell "0" or "1", no stone on a wall and as many stones as the map has; else
	// false, nothing changed, the reason in `LoadError`.
	bool Load(const CSerialization& theStore);
	const std::string& LoadError() const { return mLoadError; }

	int Width() const { return mGrid.mW; }
	int Height() const { return mGrid.mH; }
	const std::vector<SokobanCell>& Cells() const { return mGrid.mCells; }
	int Selected() const { return mSelected; }
	bool IsAvailable(int theDir) const { return bAvailableDir[theDir]; }
	bool IsSliding() const { return mSlide.IsRunning(); }
	int Pitch() const { return mDX; }

	int CentreX(int theCell) const { return mX + theCell % mGrid.mW * mDX + mDX / 2; }
	int CentreY(int theCell) const { return mY + theCell / mGrid.mW * mDY + mDY / 2; }
	int ArrowX(int theCell, int theDir) const;
	int ArrowY(int theCell, int theDir) const;
	// Where the sliding stone is drawn.
	float SlideX() const { return fStoneX + (fTargetStoneX - fStoneX) * mSlide.Progress(); }
	float SlideY() const { return fStoneY + (fTargetStoneY - fStoneY) * mSlide.Progress(); }

private:
	SokobanMap_t mMap; // the level as read, for every reload
	SokobanMap_t mGrid;
	int mDX;
	int mDY;
	int mX;
	int mY;
	float fStoneX = 0.0f;
	float fStoneY = 0.0f;
	float fTargetStoneX = 0.0f;
	float fTargetStoneY = 0.0f;
	int mTargetStoneCellID = 0;
	Countdown mSlide;
	int mSelected = -1;
	bool bAvailableDir[4] = {false, false, false, false};
	std::string mLoadError;
};

// The scene game (listener id 21): select a stone with a click and push it with a click on one of
// its arrows; every place filled wins, a stuck stone or a 2 by 2 block shows the failure message
// and the level starts again. The level is read from the scene's map sprites; a scene whose maps
// hold no playable level is named on stderr and the game ends at its first update.
class Sokoban : public RulesSceneGame<SokobanRules>
{
public:
	Sokoban(ShellApp* theApp, MiniGameHost* theHost);

	// The end of a slide: the failure message and the level afresh, or the win road.
	void Step(float theFrac) override;
	void Draw(Graphics* g) override;
	// Kept for the hover tints.
	void MouseMove(int x, int y) override;
	// Any button: an arrow of the selected stone pushes it, else the stone under the mouse is
	// selected. Ignored while a stone slides.
	void MouseDown(int x, int y, int theClickCount) override;
	void MouseDrag(int x, int y) override { MouseMove(x, y); }
	// Ends a running slide and reads the level afresh: the way out of a deadlock the game's own test
	// does not see.
	void Restart() override;
	bool CanRestart() override { return true; }

	int mMouseX = 0;
	int mMouseY = 0;
	ScnObject* mStone;
	ScnObject* mStone_selected;
	ScnObject* mStone_placed_selected;
	ScnObject* mStone_placed;
	// In direction order: left, up, right, down.
	ScnObject* mArrow[4];
	ScnObject* mPlace;
	ScnObject* mPlace_placed;

private:
	bool ReadLevel(ScnObject* const (&theMaps)[3], SokobanMap_t& theLevel, std::string& theError);
	SokobanSector_t ReadSector(const ScnObject& theMap, int theWidth, int theHeight);
	int SpriteAlpha(int theSprite, int theDX, int theDY);
	bool IsUnderMouse(ScnObject* theSprite, int theX, int theY, int theAbove);
	void DrawCell(Graphics* g, int theCell);
	void DrawArrows(Graphics* g);
};

} // namespace Fenwix

#endif
