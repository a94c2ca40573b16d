#ifndef GAME_MINIGAMES_MORSE_H
#define GAME_MINIGAMES_MORSE_H

// A text shown in Morse code on strips of paper, decoded by carrying letters from a legend onto
// the coded letters. Letters are put down by the draw pass, not by the click: a click only arms
// the carried letter, and the next `Layout` writes it into the sensitive letter under the mouse
// (or drops it). Positions are relative to the game's origin (the scene offsets) unless a
// parameter says otherwise; the mouse and the clip rectangle are in screen coordinates.

#include "core/Rect.h"
#include "scenes/ScnFile.h"
#include "shell/EventListener.h"

#include <string>
#include <vector>

namespace Fenwix
{

class CSerialization;
class MiniGameHost;

// One legend row: a letter and its code of dots and dashes, padded with blanks to four symbols.
struct MorseCode
{
	char mSymbol;
	std::string mMorseCode;
};

// A letter of the text as the draw pass placed it.
struct MorseLetter_t
{
	int mPosition;     // index in the text
	int mX;            // the cursor: its code is drawn from here, a placed letter centred 30 px right
	bool bHighlighted; // sensitive and under the mouse: the box is drawn under it
};

struct MorseStrip_t
{
	int mPaperX; // centre of the paper
	int mPaperY;
	std::vector<MorseLetter_t> mLetters;
};

struct MorseLayout_t
{
	std::vector<MorseStrip_t> mStrips;
	// The height a next strip would have: the tip's line, and 30 px above the legend's first row.
	int mNextPaperY = 0;
	// A letter was put down: the paper sound plays.
	bool bPutDown = false;
};

class MorseRules
{
public:
	// The text's ASCII letters are upper-cased: the legend has no lower-case letters.
	explicit MorseRules(const std::string& theText);

	// The page area; moving the mouse out of it drops the carried letter.
	void SetClipRect(const TRect<int>& theRect) { mClipRect = theRect; }
	const TRect<int>& GetClipRect() const { return mClipRect; }
	void MouseMove(int theX, int theY);
	// Clears the sensitive letter under the mouse, arms the carried letter to be put down and
	// picks up the legend letter under the mouse, all as found by the last `Layout`.
	void Click();
	// The draw pass, with the scene offsets and the width of the paper sprite: lays the strips out,
	// puts an armed letter down and finds the legend row under the mouse (not once solved).
	MorseLayout_t Layout(int theOffsetX, int theOffsetY, int thePaperWidth);

	bool IsPuzzleSolved() const;
	// Every letter right; nothing stays carried.
	void SolvePuzzle();

	const std::string& Text() const { return mMorseText; }
	// 0 for a blank letter, else the placed letter or the text's own non-letter character.
	char RefChar(int thePosition) const { return mMorseRefText[thePosition]; }
	bool IsRight(int thePosition) const { return mMorseRefText[thePosition] == mMorseText[thePosition]; }
	// Legend rows, or -1.
	int SelectedSymbol() const { return mSelectedSymbol; }
	int HighlightSymbol() const { return mHighlightSymbol; }
	int HighlightText() const { return mHighlightText; }
	// The last mouse position, where the carried letter is drawn.
	int MouseX() const { return mMouseX; }
	int MouseY() const { return mMouseY; }

	// The 26 rows A to Z.
	static const std::vector<MorseCode>& Legend();
	// The letter's padded code, or null for a character without a legend row.
	static const char* CodeOf(unsigned char theLetter);
	// Drawn width of a letter's code: 40 small, 80 large, 0 without a legend row.
	static int CodeWidth(unsigned char theLetter, bool isLarge);
	// Where legend row theRow is written (x, and the y of its text line), five rows to a line.
	static void LegendPosition(int theRow, int theNextPaperY, int* theX, int* theY);

	// "morse_text" and each position's character code as "morse_reftext_<i>" (0 for a blank).
	void Save(CSerialization& theStore) const;
	// Adopts a saved game only when the text is not empty and every position has its key holding
	// 0 or a letter A to Z where the text has a letter, else the text's own character. Otherwise
	// false, the state untouched and the reason in `LoadError`.
	bool Load(const CSerialization& theStore);
	const std::string& LoadError() const { return mLoadError; }

private:
	static std::string UpperCase(std::string theText);
	bool IsSensitive(int thePosition) const;
	bool IsMouseIn(int theLeft, int theTop, int theRight, int theBottom) const;
	void LayOutStrip(MorseStrip_t& theStrip, int* thePosition, int theOffsetX, int theOffsetY, int thePaperWidth,
					 MorseLayout_t& theLayout);

	TRect<int> mClipRect;
	int mSelectedSymbol;
	int mPutDownSymbol;
	int mHighlightSymbol;
	int mHighlightText;
	std::string mMorseText;
	std::vector<char> mMorseRefText;
	int mMouseX;
	int mMouseY;
	std::string mLoadError;
};

// The diary game (listener id 20) on the page area the diary gives it (`mRules`' clip rectangle):
// a click picks a letter up from the legend and the next draw puts it down on the coded letter
// under the mouse, so the page must be drawn between clicks, as the player sees it.
class Morse : public CEventListener, public ScnFile
{
public:
	// The text's ASCII letters are upper-cased.
	Morse(ShellApp* theApp, MiniGameHost* theHost, const std::string& theText);

	void Update(float theFrac) override;
	// The strips, then, while unsolved, the tip, the legend and the carried letter; puts an armed
	// letter down (with the paper sound) or drops it.
	void Draw(Graphics* g) override;
	void MouseMove(int x, int y) override;
	// Enter in the cheat mode solves the text.
	void KeyChar(char theChar) override;
	void MouseDown(int x, int y, int theClickCount) override;
	void MouseDrag(int x, int y) override;
	// The text and each position's character. load takes a saved game only when it passes every
	// check, else keeps the fresh game (one line on stderr); either way it returns true.
	bool save(CSerialization* theStore) override;
	bool load(CSerialization* theStore) override;
	// Every letter right, or a scene without the paper or marks (nothing could be played).
	bool IsPuzzleSolved() override;
	void SolvePuzzle() override;
	// Empty: the scene is drawn without its effects.
	void ObjectDrawn(Graphics* g, ScnObject* obj) override {}
	void ObjectDrawing(Graphics* g, ScnObject* obj) override {}

	// Draws theLetter's code from (x, y), relative to the game's origin: small, each mark once 10 px
	// apart; large, each mark three times 10 px above one another, 20 px apart. Returns the width
	// (40 small, 80 large), 0 for a character without a legend row.
	int DrawSymbol(Graphics* g, char theLetter, int x, int y, bool isSmall);

	MorseRules mRules;
	ScnObject* mPaper;
	ScnObject* mDot;
	ScnObject* mLine;
	// The player, host of the games on the diary's pages.
	MiniGameHost* mHost;
	// The scene lacks one of its three pictures: the game counts as solved and draws nothing.
	bool bBroken;

private:
	void DrawStrips(Graphics* g, const MorseLayout_t& theLayout);
	void DrawLegend(Graphics* g, int theNextPaperY);
	void SetMarks(int theAlpha, int theScale, int theGrey);
};

} // namespace Fenwix

#endif
