#ifndef GAME_MINIGAMES_MINER_H
#define GAME_MINIGAMES_MINER_H

// The mine-field game's rules: 9 by 9 cells covered with earth, 17 twirls hidden under it. A click
// uncovers a cell (the first one of a field is always safe and opens an area), a half-second hold
// plants or lifts a flag, uncovered cells without neighbouring twirls spread, and a twirl reveals
// the whole field. The win and the failure come one second after the last safe cell is uncovered.
//
// The screen passes in the hit shape ("EARTH_1"'s alpha around a cell centre, the same for every
// cell), plays the sounds that the results name, shows the failure message and then calls
// `ReloadLevel`, and draws from the cells and `EarthLook`.

#include "minigames/GameTimer.h"
#include "minigames/SceneGame.h"

#include <functional>
#include <string>
#include <vector>

namespace Fenwix
{

class CSerialization;
class MiniGameHost;

struct MinerCell
{
	bool bTwirl = false;
	bool bEarth = true; // still covered
	bool bFlag = false;
	int mEarthID = 0;   // which of the four earth pictures, 0 to 3
	float fSink = 0.0f; // above 0 while being uncovered, running down from 1
	int mTwirls = 0;    // twirls among the eight neighbours
};

// How a covered cell's earth picture is drawn.
struct MinerEarthLook_t
{
	int mScale;  // percent
	int mInset;  // cropped from each side
	int mAlpha;  // 0 to 255
	int mX;      // where the picture is placed
	int mY;
};

class MinerRules
{
public:
	static constexpr int kW = 9;
	static constexpr int kH = 9;
	static constexpr int kDX = 71;
	static constexpr int kDY = 71;
	static constexpr int kX = 90;
	static constexpr int kY = 65;
	static constexpr int kTwirls = 17;
	static constexpr const char* kFailedText = "MINER_FAILED_TEXT";
	static constexpr const char* kFailedHeader = "MINER_FAILED_HEADER";

	// "EARTH_1"'s alpha at (theDX, theDY) from its centre, at scale 100.
	typedef std::function<int(int theDX, int theDY)> EarthAlpha;

	enum Outcome
	{
		OUTCOME_NONE,
		OUTCOME_WON,   // the win road
		OUTCOME_FAILED // the failure message, then `ReloadLevel`
	};
	struct Step_t
	{
		bool bFlagToggled = false; // the scene's second sound
		Outcome mOutcome = OUTCOME_NONE;
	};

	// Deals the first field.
	MinerRules();

	void ReloadLevel();
	void RecalcTwirls();
	// Selects the first covered, unsinking cell (row by row) whose earth shape lies under the point.
	void VerifySelected(int theX, int theY, const EarthAlpha& theAlpha);

	// Any mouse button.
	void MouseMove(int theX, int theY, const EarthAlpha& theAlpha);
	void MouseDown(int theX, int theY, const EarthAlpha& theAlpha);
	// True when a cell starts to sink: the scene's first sound.
	bool MouseUp();
	// One step of theStep hundredths of a second; the win and failure delays wait while a message box
	// is open.
	Step_t Update(float theStep, bool theIsMessageBox);

	// Keys "miner_bFailed", "miner_bReset" and, per cell, "miner_Twirl__i", "miner_Earth__i",
	// "miner_Flag__i", "miner_Sink__i".
	void Save(CSerialization& theStore) const;
	// Adopts a saved field only when every key is there and valid (booleans "0" or "1", sinking 0
	// to 1, at most 17 twirls); else false, nothing changed, the reason in `LoadError`.
	bool Load(const CSerialization& theStore);
	const std::string& LoadError() const { return mLoadError; }

	const std::vector<MinerCell>& Cells() const { return mCells; }
	const MinerCell& Cell(int theColumn, int theRow) const { return mCells[theColumn + theRow * kW]; }
	int Selected() const { return mSelectedID; }
	int SelectedX() const { return mSelectedX; }
	int SelectedY() const { return mSelectedY; }
	bool IsPressed() const { return bMouseDown; }
	bool IsFailed() const { return bFailed; }
	bool IsNew() const { return bReset; }
	float Time() const { return mClock.Seconds(); }

	static int CentreX(int theColumn) { return kX + theColumn * kDX + kDX / 2; }
	static int CentreY(int theRow) { return kY + theRow * kDY + kDY / 2; }
	MinerEarthLook_t EarthLook(int theIndex) const;

private:
	// Calls theVisit(index) for each neighbour of theIndex on the field, in the game's order.
	template <typename Visit> static void ForNeighbours(int theIndex, Visit theVisit);
	void StartNeighboursSinking(int theIndex);

	Stopwatch mClock;
	Stopwatch mEndWait; // runs while no safe cell is covered and no message box is open
	bool bMouseDown = false;
	int mSelectedID = -1;
	int mSelectedX = -1;
	int mSelectedY = -1;
	Countdown mFlagDelay;
	bool bFailed = false;
	bool bReset = true;
	std::vector<MinerCell> mCells;
	std::string mLoadError;
};

// The scene game (listener id 24): uncover the field with clicks, flag cells by holding the button
// half a second; every safe cell uncovered wins, a twirl reveals the field and, after the failure
// message, a new field is dealt.
class Miner : public RulesSceneGame<MinerRules>
{
public:
	Miner(ShellApp* theApp, MiniGameHost* theHost);

	// Sinking, flag holds and the win and failure one second after the last safe cell.
	void Step(float theFrac) override;
	void Draw(Graphics* g) override;
	// The selection follows the mouse between presses.
	void MouseMove(int x, int y) override;
	// Any button: a press on a cell, which its release uncovers unless it was held into a flag.
	void MouseDown(int x, int y, int theClickCount) override;
	void MouseUp(int x, int y, int theClickCount) override;
	void MouseDrag(int x, int y) override { MouseMove(x, y); }

	ScnObject* mEarth[4];
	ScnObject* mFlag;
	ScnObject* mTwirl;

private:
	MinerRules::EarthAlpha HitShape();
	// Uncovered or sinking.
	bool IsOpen(int theIndex) const;
	void DrawTwirl(Graphics* g, int theIndex);
	void DrawCount(Graphics* g, int theIndex);
	void DrawEarth(Graphics* g, int theIndex);
};

} // namespace Fenwix

#endif
