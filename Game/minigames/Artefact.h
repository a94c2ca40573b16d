#ifndef GAME_MINIGAMES_ARTEFACT_H
#define GAME_MINIGAMES_ARTEFACT_H

// The rules of the letter rings: seventy balls on a hexagonal grid inside a circle carry the
// letters of three words; turning a ring of six balls around a seventh, a sixth of a turn at a
// time, brings each word onto a straight line. Decorative gears turn between the balls. The
// screen passes the mouse, plays the sounds the rules report and draws balls and gears.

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

struct Artefact_ball
{
	float x, y;   // centre on the screen
	float ox, oy; // centre when the current rotation started
	char mSymbol; // 0 for no letter
	bool bSelected;
	bool bOk; // part of a word found at the last check
};

struct Artefact_gear
{
	float x, y;
	int mGear; // picture 0 to 7
	float fRotationSpeed;
	float fAngle; // degrees
	int mC;       // grey level of the tint
	bool bSelected;
};

// What an update step did: how many words were found for the first time (the scene's second
// sound plays for them) and whether all three are found now (the win road).
struct ArtefactStep_t
{
	int mWordsFirstFound;
	bool bWon;
};

class ArtefactRules
{
public:
	static const int kWordCount = 3;
	static const int kBallCount = 70;
	// A word fits a line of adjacent balls: the longest has ten.
	static const int kMinLength = 2;
	static const int kMaxLength = 10;

	// Lays out balls and gears (the gears draw from C `rand` as the grid is walked) and scatters
	// the letters of the words (the texts of "artefact_word_1" to "artefact_word_3") at random.
	explicit ArtefactRules(const std::array<std::string, kWordCount>& theWords);

	// Hover: chooses the ball under the mouse as the centre and selects its ring; nothing while a
	// rotation runs.
	void MouseMove(int theX, int theY);
	// Starts a sixth of a turn around the centre ball; true when it started (the scene's first
	// sound plays). A ring on the rim moves nothing, but the words are still checked at its end.
	bool MouseDown();
	ArtefactStep_t Update(float theStep);

	// Checks all three words; true when all are found. Adds the words found for the first time
	// to theFirstFound when given.
	bool VerifyWords(int* theFirstFound = nullptr);
	// Whether theWord reads from ball theFirst in the direction of its neighbour theSecond.
	bool VerifyWord(const std::string& theWord, int theFirst, int theSecond);

	const std::vector<Artefact_ball>& Balls() const { return mBalls; }
	const std::vector<Artefact_gear>& Gears() const { return mGears; }
	int CenterBall() const { return mCenterBall; }
	bool IsRotating() const { return fRotation > 0.0f; }
	float Time() const { return mClock.Seconds(); }
	const std::array<std::string, kWordCount>& Words() const { return mWord; }
	bool WordToFind(int theWord) const { return bWord2Find[theWord]; }

	// The side panel's text: theTitle (the text of "artefact") and the words still to find, one
	// to a line.
	std::string InfoText(const std::string& theTitle) const;

	// Keys "artefact_ball_x", "artefact_ball_y", "artefact_ball_symbol", "artefact_ball_ok"
	// indexed with the ball, and "artefact_word_ok_1" to "_3", "artefact_word_find_1" to "_3". A
	// rotation in progress is saved as not done.
	void Save(CSerialization& theStore) const;
	// Adopts saved balls that stand on the seventy grid places, one to a place, and carry exactly
	// the letters of the current words; otherwise changes nothing and returns false with the
	// reason in LoadError(). The gears stay as dealt.
	bool Load(const CSerialization& theStore);
	const std::string& LoadError() const { return mLoadError; }

private:
	static bool IsUsable(const std::string& theWord);
	static bool IsBallCentre(int theX, int theY);
	void LayOut();
	void AddGear(float theX, float theY);
	void Scatter();
	int NearestBall(float theX, float theY, int theLimit) const;
	void Turn(float theStep);
	void Snap();
	bool FindWord(int theWord);
	void LoadBalls(SavedStateReader& theReader);

	Stopwatch mClock;
	std::vector<Artefact_ball> mBalls;
	std::vector<Artefact_gear> mGears;
	int mCenterBall = -1;
	float fRotation = 0.0f;
	std::array<std::string, kWordCount> mWord;
	std::array<bool, kWordCount> bWordOk = {{false, false, false}};
	std::array<bool, kWordCount> bWord2Find = {{true, true, true}};
	std::string mLoadError;
};

// The scene game (listener id 19): the words of "artefact_word_1" to "_3" scattered over the balls;
// a click turns the ring under the mouse a sixth; all three words read along lines win, and the
// win road shows the success message. It cannot be reset.
class Artefact : public RulesSceneGame<ArtefactRules>
{
public:
	Artefact(ShellApp* theApp, MiniGameHost* theHost);

	// Turns the gears and the ring; the scene's second sound for a word's first find, the win road
	// when all three are found.
	void Step(float theFrac) override;
	// The scene, the gears, then the balls, tinted by ring and word, with their letters.
	void Draw(Graphics* g) override;
	void MouseMove(int x, int y) override;
	// Starts a turn of the ring under the mouse with the scene's first sound.
	void MouseDown(int x, int y, int theClickCount) override;
	void MouseDrag(int x, int y) override;
	// The success message; the win road calls it.
	void SolvePuzzle() override;
	// The text of "artefact" and the words still to find.
	std::string GetInfo() override;

	ScnObject* mBall;
	ScnObject* mGear[8];

private:
	void DrawBall(Graphics* g, const Artefact_ball& theBall);
};

} // namespace Fenwix

#endif
