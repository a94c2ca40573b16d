#ifndef GAME_MINIGAMES_WORD_H
#define GAME_MINIGAMES_WORD_H

// The rules of the word search: up to ten words hidden in an 11 by 11 letter grid, found by a
// click on one end of a word and a second click after the mouse has moved to its other end. The
// screen passes clicks and moves in screen coordinates, plays the sounds the rules report and
// draws the grid, the found selections and the selection in progress from the pieces given here.

#include "minigames/SceneGame.h"

#include <string>
#include <vector>

namespace Fenwix
{

class CSerialization;
class MiniGameHost;
class SavedStateReader;

// What a click did, for the sounds: every tested selection plays the scene's first sound, a found
// word also the found sound, and the last word found is the win.
enum class WordClick
{
	kNothing,  // a first click off the grid, or a one-cell selection dropped
	kAnchored, // a first click on the grid
	kMissed,
	kFound,
	kWon,
};

class WordRules
{
public:
	// A straight run of cells from the anchor (mX1, mY1) to the end (mX2, mY2), any direction.
	struct Selection
	{
		int mX1, mY1, mX2, mY2;
	};
	// One sprite of a drawn selection: the scene object's name and where its centre goes.
	struct SelectionPiece_t
	{
		const char* mName;
		int mX, mY;
	};

	static const int kW = 11;
	static const int kH = 11;
	static const int kDX = 59;
	static const int kDY = 59;
	static const int kX = 105;
	static const int kY = 63;
	static const int kMaxWords = 10;
	// Longer words have no room (a placement range would be empty); a one-letter word could never
	// be found, since a one-cell selection is dropped.
	static const int kMinLength = 2;
	static const int kMaxLength = kW - 1;

	// Places the words (theTexts[i] is the text of "word_word_<i+1>"; empty texts and words of
	// unusable length are skipped) and fills the rest of the grid with random letters A to Y.
	explicit WordRules(const std::vector<std::string>& theTexts);

	// Up to 100 random tries for a place of the word running right, down or down-right, possibly
	// reversed, crossing other words only on equal letters. False when no try fits.
	bool FindWordPlacement(const std::string& theWord, int& theX, int& theY, int& theDx, int& theDy) const;

	// The cell under a screen point; the divisions truncate toward zero, so a point less than a
	// cell left of or above the grid maps to column or row 0.
	static int CellColumn(int theScreenX) { return (theScreenX - kX) / kDX; }
	static int CellRow(int theScreenY) { return (theScreenY - kY) / kDY; }
	static bool IsOnGrid(int theColumn, int theRow) { return theColumn >= 0 && theColumn < kW && theRow >= 0 && theRow < kH; }
	static int CellCentreX(int theColumn) { return kX + theColumn * kDX + kDX / 2; }
	static int CellCentreY(int theRow) { return kY + theRow * kDY + kDY / 2; }

	WordClick MouseDown(int theScreenX, int theScreenY);
	// Moves the end of the selection in progress along the direction chosen by passing a
	// neighbour of the anchor.
	void MouseMove(int theScreenX, int theScreenY);
	// True while every placed word is found (also when none could be placed): the win road.
	bool Update() const { return IsSolved(); }
	bool IsSolved() const;

	char Letter(int theColumn, int theRow) const { return mData[theColumn + theRow * kW]; }
	const std::vector<std::string>& Words() const { return mWords; }
	const std::vector<bool>& WordFound() const { return mWordFound; }
	const std::vector<Selection>& Selections() const { return mSelection; }
	const Selection& Active() const { return mActive; }
	bool IsMouseDown() const { return bMouseDown; }

	// The side panel's text: theTitle ("word"), theSubtitle ("word_1"), an empty line and then the
	// words still to find, one to a line.
	std::string InfoText(const std::string& theTitle, const std::string& theSubtitle) const;
	// The sprites of a selection in drawing order: start cap, end cap, then the middle pieces.
	static std::vector<SelectionPiece_t> SelectionPieces(const Selection& theSelection);

	// Keys "mData.size", "mData" indexed, "mWords.size", "mWord" indexed, "mWordFound.size",
	// "mWordFound" indexed, "mSelection.size" and "mSelection.x1_" (y1_, x2_, y2_) indexed.
	void Save(CSerialization& theStore) const;
	// Adopts a saved grid whose words, flags and selections are consistent and whose unfound words
	// can still be read in the grid; otherwise changes nothing and returns false with the reason
	// in LoadError(). A selection in progress is not saved.
	bool Load(const CSerialization& theStore);
	const std::string& LoadError() const { return mLoadError; }

private:
	void PlaceWord(const std::string& theWord);
	bool Matches(const std::string& theWord, bool isBackward) const;
	bool CanReadAnywhere(const std::string& theWord) const;
	void LoadWords(SavedStateReader& theReader);
	void LoadSelections(SavedStateReader& theReader, size_t theCount);

	std::vector<char> mData;
	std::vector<Selection> mSelection;
	std::vector<std::string> mWords;
	std::vector<bool> mWordFound;
	Selection mActive = {0, 0, 0, 0};
	bool bMouseDown = false;
	std::string mLoadError;
};

// The scene game (listener id 23): the words of "word_word_1" to "word_word_10" hidden in the grid,
// each found by a click on one end and a click on the other; the last word found wins.
class Word : public RulesSceneGame<WordRules>
{
public:
	static const int kSelPieces = 12;

	Word(ShellApp* theApp, MiniGameHost* theHost);

	// Takes the win road when no word is left to find (a grid where no word could be placed).
	void Step(float theFrac) override;
	// The scene, the grid lines and letters, the found selections and the one in progress.
	void Draw(Graphics* g) override;
	void MouseMove(int x, int y) override;
	// Anchors a selection, or tests it: the scene's first sound for every test, the found sound
	// for a word found, the win road for the last.
	void MouseDown(int x, int y, int theClickCount) override;
	void MouseDrag(int x, int y) override;
	// The texts of "word" and "word_1", an empty line, and the words still to find.
	std::string GetInfo() override;

	void DrawSelection(Graphics* g, const WordRules::Selection& theSelection);
	// The selection sprite of the name, or null for a name not among kSelNames.
	ScnObject* SelPiece(const char* theName);

	ScnObject* mVBar;
	ScnObject* mHBar;
	// In the order of kSelNames: horizontal, vertical, up-right and down-right pieces.
	ScnObject* mSel[kSelPieces];
};

} // namespace Fenwix

#endif
