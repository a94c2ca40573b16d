#ifndef GAME_MINIGAMES_PRISM_H
#define GAME_MINIGAMES_PRISM_H

// The rules of the prism game: three coloured rays cross an 18 by 12 grid from fixed sources, six
// mirrors bend or stop them, and four stars must each be lit by the right colours. The state is
// plain data: the screen maps clicks to cells, asks the rules, plays the sounds they report and
// draws the traced cells, mirrors and stars.

#include "minigames/GameTimer.h"
#include "minigames/SceneGame.h"

#include <string>
#include <vector>

namespace Fenwix
{

class CSerialization;
class MiniGameHost;

class PrismRules
{
public:
	// Colours are bit sets: 1 red, 2 green, 4 blue; 7 white.
	struct RaySource
	{
		int mX, mY;   // the source cell
		int mDx, mDy; // the direction the ray leaves in
		int mClr;
	};
	struct RayTarget
	{
		int mX, mY;
		int mClr;  // the colours the star needs
		bool bOk;  // lit by the last trace
	};
	struct Mirror
	{
		int mX, mY;
		int mMirror; // orientation 0 to 7: the face looks k times 45 degrees clockwise from up
	};
	// One cell of a traced ray.
	struct PrismCell
	{
		int mX, mY;
		// The ray kind (`GetRay`) for a segment or an end; the corner picture 0 to 7 for a bend.
		int mRay;
		int mRayColor;
		int mMx, mMy; // for an end, the direction back toward the ray's source
		bool bCorner;
		bool bEnd;
	};

	static const int kWidth = 18;
	static const int kHeight = 12;
	static const int kCellSize = 32;
	static const int kLeft = 133;
	static const int kTop = 163;
	static const int kMirrorCount = 6;

	// The fixed level with six mirrors placed at random (C `rand`).
	PrismRules();

	// Ray kind of a direction: 0 horizontal (also (0, 0)), 1 vertical, 2 diagonal with equal
	// signs, 3 diagonal with opposite signs.
	static int GetRay(int theDx, int theDy);
	// Length of a straight segment picture of the kind: 45 for diagonals, else 32.
	static int RaySize(int theRay);
	// 0 or more when a ray in direction (dx, dy) is stopped by a mirror of the orientation (head
	// on, along the face or at its back); negative when it is reflected. The face normal is
	// returned through the optional pointers.
	static int RayIntersectMirror(int theMirror, int theDx, int theDy, int* theNx = nullptr, int* theNy = nullptr);
	// The turn (+1 clockwise on screen, -1 counter-clockwise, 0 none) of a reflected ray.
	static int GetMirrorDir(int theRay, int theMirror);
	static bool GetCell(int theX, int theY) { return theX >= 0 && theX < kWidth && theY >= 0 && theY < kHeight; }
	// The corner near the sources where no mirror may stand.
	static bool IsProtected(int theX, int theY);
	// The cell under a screen point; the divisions truncate toward zero, as the board has always
	// done, so a point just left of or above the board maps to column or row 0.
	static int CellColumn(int theScreenX) { return (theScreenX - kLeft) / kCellSize; }
	static int CellRow(int theScreenY) { return (theScreenY - kTop) / kCellSize; }
	static int CellCentreX(int theColumn) { return kLeft + theColumn * kCellSize + kCellSize / 2; }
	static int CellCentreY(int theRow) { return kTop + theRow * kCellSize + kCellSize / 2; }

	// Index of the mirror standing on the cell, or -1.
	int IsMirror(int theX, int theY) const;
	const RayTarget* IsTarget(int theX, int theY) const;
	bool IsRay(int theX, int theY) const;

	// Traces every ray again and scores the stars; returns the score (only a change matters).
	int RecalcRays();

	// Picking up: the mirror whose cell lies under the point (the screen then checks that its
	// picture is opaque there), and carrying it from the point on.
	int MirrorAt(int theScreenX, int theScreenY) const;
	void Carry(int theMirror, int theScreenX, int theScreenY);
	int Carried() const { return mSelectedMirror; }
	// Where the carried mirror's picture is centred while the mouse is at the point.
	int CarriedCentreX(int theMouseX) const { return theMouseX - mOffX; }
	int CarriedCentreY(int theMouseY) const { return theMouseY - mOffY; }
	// Puts the carried mirror down at the point (on its own cell it turns 45 degrees clockwise;
	// an invalid cell leaves it where it was) and traces again. The screen plays the scene's
	// first sound every time and its second when this returns true (the score changed).
	bool PutDown(int theScreenX, int theScreenY);

	// Counts the time the puzzle has been complete; true once it is over two seconds.
	bool Update(float theStep);

	bool IsComplete() const { return bComplete; }
	const std::vector<PrismCell>& Cells() const { return mCells; }
	const std::vector<RaySource>& Rays() const { return mRays; }
	const std::vector<RayTarget>& Targets() const { return mTargets; }
	const std::vector<Mirror>& Mirrors() const { return mMirrors; }

	// Keys "prism_Mirror_x", "prism_Mirror_y", "prism_Mirror_mirror" indexed with the mirror. A
	// carried mirror is saved on the cell it was lifted from.
	void Save(CSerialization& theStore) const;
	// Adopts six mirrors that stand on the board, off the stars and the corner, one to a cell, and
	// traces again; otherwise changes nothing and returns false with the reason in LoadError().
	bool Load(const CSerialization& theStore);
	const std::string& LoadError() const { return mLoadError; }

private:
	void ReloadLevel();
	void TraceRay(const RaySource& theSource);
	bool IsFreeForMirror(int theX, int theY, int theIgnoredMirror) const;

	std::vector<PrismCell> mCells;
	std::vector<RaySource> mRays;
	std::vector<RayTarget> mTargets;
	std::vector<Mirror> mMirrors;
	bool bComplete = false;
	int mTargetsCrossed = -1;
	Stopwatch mSolvedFor;
	int mSelectedMirror = -1;
	int mOffX = 0;
	int mOffY = 0;
	std::string mLoadError;
};

// The scene game (listener id 25): a click picks up a mirror where its picture is opaque, the next
// puts it down (on its own cell it turns 45 degrees); every star lit for more than two seconds in
// all wins, and the win road shows the success message.
class Prism : public RulesSceneGame<PrismRules>
{
public:
	Prism(ShellApp* theApp, MiniGameHost* theHost);

	void Step(float theFrac) override;
	// The scene, then clipped to the board: the traced rays, the mirrors at rest, the stars and the
	// carried mirror under the mouse.
	void Draw(Graphics* g) override;
	void MouseMove(int x, int y) override;
	// Picks a mirror up or puts the carried one down; every button acts alike.
	void MouseDown(int x, int y, int theClickCount) override;
	void MouseDrag(int x, int y) override;
	// The success message; the win road calls it.
	void SolvePuzzle() override;

	int mMouseX = 0;
	int mMouseY = 0;
	// By orientation, by corner picture, by ray kind.
	ScnObject* mMirror[8];
	ScnObject* mCorner[8];
	ScnObject* mStar;
	ScnObject* mRay[4];

private:
	void DrawCell(Graphics* g, const PrismRules::PrismCell& theCell);
	void DrawAt(Graphics* g, ScnObject* theObject, int theX, int theY, int theRed, int theGreen, int theBlue);
	void PickUp(int x, int y);
};

} // namespace Fenwix

#endif
