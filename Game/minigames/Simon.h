#ifndef GAME_MINIGAMES_SIMON_H
#define GAME_MINIGAMES_SIMON_H

// The sequence game's rules: eight buttons, five stages of 3 to 7 buttons played back one after
// another (never the same button twice in a row), each to be repeated by the player. A wrong button
// plays the same stage again; each stage done reveals one more symbol of the zodiac's code, drawn
// turning round the scene's "overlay".
//
// The playback clock counts sequence elements: -4 when the game opens, -1 after each stage or
// mistake, 1.5 elements a second, held while a message box is open or play is paused; ten idle
// elements after the playback it starts again. The screen plays the sound of the button that
// `Update` and `MouseDown` name (button k: the scene's sound k), shows the failure message on
// `RELEASE_WRONG`, takes the win road on `RELEASE_WON`, lights the buttons by `IsLit` and draws
// the symbols from `SymbolLayers`.

#include "minigames/GameTimer.h"
#include "minigames/SceneGame.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Fenwix
{

class CSerialization;
class DDImage;
class MiniGameHost;

// One draw of a code symbol: cell mSymbol (60 by 60 at x = 60·mSymbol) of the code picture with its
// top-left corner at (mLeft, mTop), coloured (mRed, mGreen, mBlue, mAlpha).
struct SimonSymbolDraw_t
{
	int mLayer;
	int mSymbol;
	int mLeft;
	int mTop;
	int mRed;
	int mGreen;
	int mBlue;
	int mAlpha;
};

class SimonRules
{
public:
	static constexpr int kButtons = 8;
	static constexpr int kStages = 5;
	static constexpr int kSymbolSize = 60;
	static constexpr const char* kFailedText = "SIMON_FAILED_TEXT";
	static constexpr const char* kFailedHeader = "SIMON_FAILED_HEADER";
	static constexpr const char* kClue = "zodiac_code_at_library";
	static constexpr const char* kClueHeader = "foundclue";

	// The alpha of button theButton (0 to 7, "1" to "8") under the mouse.
	typedef std::function<int(int theButton)> ButtonAlpha;

	enum Release
	{
		RELEASE_NOTHING, // no button held, or released away from it
		RELEASE_ENTERED, // right so far
		RELEASE_WRONG,   // the failure message; the stage plays again
		RELEASE_STAGE,   // a stage done: the next one is dealt
		RELEASE_WON      // the fifth stage done: the win road
	};

	// Deals the first stage; its playback starts after four elements' time.
	SimonRules();

	// Deals the current stage's sequence (mCurrentWord + 4 buttons) and restarts the playback clock.
	void InitSequence();

	// One step of theStep hundredths of a second; the playback holds while theIsHeld (a message box
	// open or play paused). The button whose sound starts now, or -1.
	int Update(float theStep, bool theIsHeld);
	// Any mouse button, only after the playback: the first button under the mouse is held (its
	// sound plays; returned), or -1. Every press restarts the idle wait.
	int MouseDown(const ButtonAlpha& theAlpha);
	Release MouseUp(const ButtonAlpha& theAlpha);

	// Key "simon_currentWord".
	void Save(CSerialization& theStore) const;
	// Adopts a saved stage from -1 to 3 and deals a new sequence for it, played back after four
	// elements' time; else false, nothing changed, the reason in `LoadError`.
	bool Load(const CSerialization& theStore);
	const std::string& LoadError() const { return mLoadError; }

	bool IsPlayingBack() const;
	bool IsLit(int theButton) const;
	int CurrentWord() const { return mCurrentWord; }
	int Pushed() const { return mPushed; }
	const std::vector<int>& Sequence() const { return mSequence; }
	const std::vector<int>& Typed() const { return mTypedSequence; }
	// The playback clock, in elements of the sequence: element k is lit from k to k + 1.
	float PlaybackTime() const;
	float Time() const { return mClock.Seconds(); }
	// Symbols revealed: one per stage done.
	int Symbols() const { return mCurrentWord + 1; }

	// The nine layers of the symbols round the overlay's centre: eight faint dark-blue trail layers
	// and the black symbols on top, for theSymbols symbols at time theTime under the scene's global
	// alpha theAlpha.
	static std::vector<SimonSymbolDraw_t> SymbolLayers(int theSymbols, float theTime, float theOverlayX,
	                                                   float theOverlayY, int theAlpha);

private:
	void SetPlaybackTime(int theElement);

	Stopwatch mClock;
	int mCurrentWord = -1;
	int mPushed = -1;
	std::vector<int> mSequence;
	// The playback clock stood at mPlaybackFrom elements mPlayback ago.
	int mPlaybackFrom = 0;
	Stopwatch mPlayback;
	std::vector<int> mTypedSequence;
	std::string mLoadError;
};

// The scene game (listener id 26): the eight buttons lit and sounded in turn, to be clicked in the
// same order; each stage done shows one more symbol of the zodiac's code round "overlay", the
// fifth wins and gives the clue "zodiac_code_at_library".
class Simon : public RulesSceneGame<SimonRules>
{
public:
	Simon(ShellApp* theApp, MiniGameHost* theHost);
	~Simon() override;

	// The playback, held under a message box or while play is paused.
	void Step(float theFrac) override;
	// The scene with the twirl and the symbols, then the eight buttons, lit or plain.
	void Draw(Graphics* g) override;
	// Any mouse button, once the playback is over: the button under the mouse is held.
	void MouseDown(int x, int y, int theClickCount) override;
	// Over the held button it is entered: a wrong one shows the failure message, the fifth stage
	// done takes the win road.
	void MouseUp(int x, int y, int theClickCount) override;
	// The win road's clue: into the journal and shown in a box, over the five symbols.
	void SolvePuzzle() override;
	// The twirl turns with the game's clock.
	void ObjectDrawing(Graphics* g, ScnObject* obj) override;
	// The code symbols, after "overlay".
	void ObjectDrawn(Graphics* g, ScnObject* obj) override;

	ScnObject* mButtons[SimonRules::kButtons];
	ScnObject* mButtonsPushed[SimonRules::kButtons];
	ScnObject* mOverlay;
	ScnObject* mTwirl;
	// "Data/pics/zcode": the five symbols side by side; null when it did not load.
	std::unique_ptr<DDImage> zcode;

private:
	SimonRules::ButtonAlpha AlphaAt(int x, int y);
};

} // namespace Fenwix

#endif
