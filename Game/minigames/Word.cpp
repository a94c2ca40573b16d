/*
 * Builds and runs a word search: words are laid into a letter grid, the player marks runs of
 * cells, and each run that spells a word still sought is ticked off. One click anchors a run,
 * pointer moves stretch it and a second click judges it. The words and their found flags are
 * parallel lists, and the kept selections number as many as the found words, which loading relies
 * on. The scene class supplies the words and sprites, forwards input, and draws the letters, the
 * kept runs and the one being stretched.
 */
#include "minigames/Word.h"

#include "common/Corvane.h"
#include "common/SavedStateReader.h"
#include "common/Serialize.h"
#include "core/Common.h"
#include "graphics/Graphics.h"
#include "minigames/MiniGameFrame.h"
#include "minigames/MiniGameHost.h"
#include "shell/MenuText.h"
#include "shell/ShellApp.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace Fenwix
{

namespace
{

const int kGridCells = WordRules::kW * WordRules::kH;
const int kMaxTries = 100;

// Gives -1, 0 or 1, so two of these turn a run's end points into a one-cell step.
int Sign(int theValue)
{
	return (theValue > 0) - (theValue < 0);
}

// Takes the longer of the two spans, which is the number of cells only for a straight run: (2, 3)
// to (5, 6) gives 4.
int CellCount(const WordRules::Selection& theSelection)
{
	return std::max(abs(theSelection.mX2 - theSelection.mX1), abs(theSelection.mY2 - theSelection.mY1)) + 1;
}

// Horizontal, vertical or exactly diagonal; a single cell passes too.
bool IsStraight(const WordRules::Selection& theSelection)
{
	int aDx = abs(theSelection.mX2 - theSelection.mX1);
	int aDy = abs(theSelection.mY2 - theSelection.mY1);
	return aDx == 0 || aDy == 0 || aDx == aDy;
}

// The caps of a run: start, middle and end sprite for each direction (sx, sy).
struct PieceSet
{
	int mSx, mSy;
	const char* mStart;
	const char* mMiddle;
	const char* mEnd;
};

// Opposite directions share their sprites with start and end swapped, so a run looks the same
// whichever end was clicked first. Each name must also stand in kSelNames, spelled alike down to
// the double underscores, because SelPiece finds the sprite by its text.
const PieceSet kPieceSets[] = {
	{1, 0, "SEL_HORZ_BOTTOM", "SEL_HORZ_MIDDLE", "SEL_HORZ_TOP"},
	{-1, 0, "SEL_HORZ_TOP", "SEL_HORZ_MIDDLE", "SEL_HORZ_BOTTOM"},
	{0, 1, "SEL_VERT_TOP", "SEL_VERT_MIDDLE", "SEL_VERT_BOTTOM"},
	{0, -1, "SEL_VERT_BOTTOM", "SEL_VERT_MIDDLE", "SEL_VERT_TOP"},
	{1, 1, "SEL_DIAG_RIGHT_BOTTOM", "SEL_DIAG__RIGHT_MIDDLE", "SEL_DIAG_RIGHT_TOP"},
	{-1, -1, "SEL_DIAG_RIGHT_TOP", "SEL_DIAG__RIGHT_MIDDLE", "SEL_DIAG_RIGHT_BOTTOM"},
	{1, -1, "SEL_DIAG_LEFT_TOP", "SEL_DIAG__LEFT_MIDDLE", "SEL_DIAG_LEFT_BOTTOM"},
	{-1, 1, "SEL_DIAG_LEFT_BOTTOM", "SEL_DIAG__LEFT_MIDDLE", "SEL_DIAG_LEFT_TOP"},
};

const PieceSet& PiecesFor(int theSx, int theSy)
{
	for (const PieceSet& aSet : kPieceSets)
		if (aSet.mSx == theSx && aSet.mSy == theSy)
			return aSet;
	// Reached only for a step that is not in the table, such as (0, 0); SelectionPieces replaces
	// that step before it asks.
	return kPieceSets[0];
}

} // namespace

// A cell of 0 is empty. The random letters must come after the last word, since a word may cross
// only empty cells or cells that already hold the right letter.
WordRules::WordRules(const std::vector<std::string>& theTexts) : mData(kGridCells, 0)
{
	for (size_t i = 0; i < theTexts.size() && i < static_cast<size_t>(kMaxWords); ++i)
		PlaceWord(theTexts[i]);
	for (char& aCell : mData)
		if (aCell == 0)
			aCell = static_cast<char>('A' + rand() % 25);
}

// A word of unusable length, or one that finds no room, is dropped without notice. It enters
// neither list, so the win does not wait for it.
void WordRules::PlaceWord(const std::string& theWord)
{
	int aLength = static_cast<int>(theWord.size());
	if (aLength < kMinLength || aLength > kMaxLength)
		return;
	int aX, aY, aDx, aDy;
	if (!FindWordPlacement(theWord, aX, aY, aDx, aDy))
		return;
	mWords.push_back(theWord);
	mWordFound.push_back(false);
	for (int k = 0; k < aLength; ++k)
		mData[(aX + k * aDx) + (aY + k * aDy) * kW] = theWord[k];
}

// Tries random places up to kMaxTries times and takes the first where every cell is empty or
// already holds the wanted letter, so words can cross. On false the output values are only those
// of the last try.
bool WordRules::FindWordPlacement(const std::string& theWord, int& theX, int& theY, int& theDx, int& theDy) const
{
	int aLength = static_cast<int>(theWord.size());
	if (aLength < 1 || aLength > kMaxLength)
		return false;
	for (int aTry = 0; aTry < kMaxTries; ++aTry)
	{
		// 0 runs right, 1 down and 2 diagonally down to the right; the reversal below adds the
		// three opposite directions.
		int aDirection = rand() % 3;
		theDx = aDirection == 1 ? 0 : 1;
		theDy = aDirection == 0 ? 0 : 1;
		// The modulus must stay above 0, so kMaxLength has to be less than both kW and kH.
		theX = rand() % (theDx != 0 ? kW - aLength : kW);
		theY = rand() % (theDy != 0 ? kH - aLength : kH);
		if (rand() % 100 > 50)
		{
			// The reversed word starts one cell beyond the forward word's last letter.
			theX += theDx * aLength;
			theY += theDy * aLength;
			theDx = -theDx;
			theDy = -theDy;
		}
		bool isFree = true;
		for (int k = 0; k < aLength && isFree; ++k)
		{
			char aCell = mData[(theX + k * theDx) + (theY + k * theDy) * kW];
			isFree = aCell == 0 || aCell == theWord[k];
		}
		if (isFree)
			return true;
	}
	return false;
}

// bMouseDown means that a run is anchored, not that a button is held. The second click's own
// position is not used: the run ends where MouseMove last left it. A first click off the grid
// anchors nothing.
WordClick WordRules::MouseDown(int theScreenX, int theScreenY)
{
	if (!bMouseDown)
	{
		int aColumn = CellColumn(theScreenX);
		int aRow = CellRow(theScreenY);
		mActive = {aColumn, aRow, aColumn, aRow};
		bMouseDown = IsOnGrid(aColumn, aRow);
		return bMouseDown ? WordClick::kAnchored : WordClick::kNothing;
	}
	bMouseDown = false;
	int aCount = CellCount(mActive);
	// Clicking again on the anchor cancels the run, which is not counted as a miss.
	if (aCount == 1)
		return WordClick::kNothing;
	for (size_t i = 0; i < mWords.size(); ++i)
	{
		// Only words as long as the run are compared, so Matches stays within the marked cells.
		if (mWordFound[i] || static_cast<int>(mWords[i].size()) != aCount)
			continue;
		// Only the letters count, not where the word was placed: any run that spells it, from
		// either end, is accepted.
		if (Matches(mWords[i], false) || Matches(mWords[i], true))
		{
			// Pushing the run and setting the flag belong together, as Load demands one selection
			// for each found word.
			mSelection.push_back(mActive);
			mWordFound[i] = true;
			return IsSolved() ? WordClick::kWon : WordClick::kFound;
		}
	}
	return WordClick::kMissed;
}

bool WordRules::Matches(const std::string& theWord, bool isBackward) const
{
	int aSx = Sign(mActive.mX2 - mActive.mX1);
	int aSy = Sign(mActive.mY2 - mActive.mY1);
	int aLength = static_cast<int>(theWord.size());
	for (int k = 0; k < aLength; ++k)
	{
		char aWanted = theWord[isBackward ? aLength - 1 - k : k];
		if (Letter(mActive.mX1 + k * aSx, mActive.mY1 + k * aSy) != aWanted)
			return false;
	}
	return true;
}

// Next to the anchor the pointer may choose any of the eight directions; farther away it can only
// lengthen or shorten the run along the chosen one. With the anchor at (4, 4) and the end at (5,
// 5), (7, 7) is accepted and (7, 6) leaves the run as it was. To turn, the pointer has to come
// back beside the anchor.
void WordRules::MouseMove(int theScreenX, int theScreenY)
{
	int aColumn = CellColumn(theScreenX);
	int aRow = CellRow(theScreenY);
	if (!IsOnGrid(aColumn, aRow))
		return;
	if (abs(aColumn - mActive.mX1) <= 1 && abs(aRow - mActive.mY1) <= 1)
	{
		mActive.mX2 = aColumn;
		mActive.mY2 = aRow;
		return;
	}
	int aSx = Sign(mActive.mX2 - mActive.mX1);
	int aSy = Sign(mActive.mY2 - mActive.mY1);
	// While the run is a single cell both steps are 0, so this loop matches nothing but the anchor
	// and a distant pointer changes nothing.
	for (int k = 0; k < kW; ++k)
		if (mActive.mX1 + k * aSx == aColumn && mActive.mY1 + k * aSy == aRow)
		{
			mActive.mX2 = aColumn;
			mActive.mY2 = aRow;
			return;
		}
}

bool WordRules::IsSolved() const
{
	// With an empty word list no false flag is found, so the result is true.
	return std::find(mWordFound.begin(), mWordFound.end(), false) == mWordFound.end();
}

std::string WordRules::InfoText(const std::string& theTitle, const std::string& theSubtitle) const
{
	std::string aText = theTitle + "\n" + theSubtitle + "\n";
	// Found words are left out, so the text shrinks as the game goes on.
	for (size_t i = 0; i < mWords.size(); ++i)
		if (!mWordFound[i])
			aText += "\n" + mWords[i];
	return aText;
}

// Lists the sprites of a run: two caps, then the middles between neighbouring cells. Four cells in
// a row or column need 2 + 3 pieces; four on a diagonal need 2 + 6.
std::vector<WordRules::SelectionPiece_t> WordRules::SelectionPieces(const Selection& theSelection)
{
	int aSx = Sign(theSelection.mX2 - theSelection.mX1);
	int aSy = Sign(theSelection.mY2 - theSelection.mY1);
	// A run just anchored has no direction yet; treating it as rightward gives it two caps and no
	// middle.
	if (aSx == 0 && aSy == 0)
		aSx = 1;
	const PieceSet& aSet = PiecesFor(aSx, aSy);
	bool isDiagonal = aSx != 0 && aSy != 0;
	// The caps are pushed outwards from the end cells' centres. A diagonal cap moves on both axes
	// at once, hence the smaller figure.
	int aCap = isDiagonal ? 3 : 10;
	int aStartX = CellCentreX(theSelection.mX1);
	int aStartY = CellCentreY(theSelection.mY1);

	std::vector<SelectionPiece_t> aPieces;
	aPieces.push_back({aSet.mStart, aStartX - aCap * aSx, aStartY - aCap * aSy});
	aPieces.push_back({aSet.mEnd, CellCentreX(theSelection.mX2) + aCap * aSx, CellCentreY(theSelection.mY2) + aCap * aSy});
	int aCount = CellCount(theSelection);
	for (int k = 0; k + 1 < aCount; ++k)
	{
		int aX = aStartX + k * kDX * aSx;
		int aY = aStartY + k * kDY * aSy;
		if (isDiagonal)
		{
			aPieces.push_back({aSet.mMiddle, aX + 40 * aSx, aY + 40 * aSy});
			aPieces.push_back({aSet.mMiddle, aX + 20 * aSx, aY + 20 * aSy});
		}
		else
			aPieces.push_back({aSet.mMiddle, aX + 30 * aSx, aY + 30 * aSy});
	}
	return aPieces;
}

// Tries every cell as a start in all eight directions. Load uses it to refuse a grid in which a
// word still sought could not be found.
bool WordRules::CanReadAnywhere(const std::string& theWord) const
{
	int aLength = static_cast<int>(theWord.size());
	for (int aStart = 0; aStart < kGridCells; ++aStart)
		for (int aDx = -1; aDx <= 1; ++aDx)
			for (int aDy = -1; aDy <= 1; ++aDy)
			{
				int aLastX = aStart % kW + (aLength - 1) * aDx;
				int aLastY = aStart / kW + (aLength - 1) * aDy;
				// Start and end on the grid are enough: the cells between them lie on a straight
				// line, so Letter is never asked for one outside.
				if ((aDx == 0 && aDy == 0) || !IsOnGrid(aLastX, aLastY))
					continue;
				int k = 0;
				while (k < aLength && Letter(aStart % kW + k * aDx, aStart / kW + k * aDy) == theWord[k])
					++k;
				if (k == aLength)
					return true;
			}
	return false;
}

void WordRules::Save(CSerialization& theStore) const
{
	theStore.WriteI("mData.size", static_cast<int>(mData.size()));
	// The cast keeps letters above 127 positive, so they pass the range of 1 to 255 that Load
	// accepts.
	for (size_t i = 0; i < mData.size(); ++i)
		theStore.WriteI(CSerialization::IP("mData", static_cast<int>(i)), static_cast<unsigned char>(mData[i]));
	theStore.WriteI("mWords.size", static_cast<int>(mWords.size()));
	for (size_t i = 0; i < mWords.size(); ++i)
		theStore.Write(CSerialization::IP("mWord", static_cast<int>(i)), mWords[i]);
	theStore.WriteI("mWordFound.size", static_cast<int>(mWordFound.size()));
	for (size_t i = 0; i < mWordFound.size(); ++i)
		theStore.WriteB(CSerialization::IP("mWordFound", static_cast<int>(i)), mWordFound[i]);
	theStore.WriteI("mSelection.size", static_cast<int>(mSelection.size()));
	for (size_t i = 0; i < mSelection.size(); ++i)
	{
		int anIndex = static_cast<int>(i);
		theStore.WriteI(CSerialization::IP("mSelection.x1_", anIndex), mSelection[i].mX1);
		theStore.WriteI(CSerialization::IP("mSelection.y1_", anIndex), mSelection[i].mY1);
		theStore.WriteI(CSerialization::IP("mSelection.x2_", anIndex), mSelection[i].mX2);
		theStore.WriteI(CSerialization::IP("mSelection.y2_", anIndex), mSelection[i].mY2);
	}
}

// Works on a copy and assigns it at the end, so a refused state changes nothing but the error
// text. The words are read before the selections because the number of found flags fixes how many
// selections there must be.
bool WordRules::Load(const CSerialization& theStore)
{
	SavedStateReader aReader(theStore);
	WordRules aScratch(*this);
	aReader.Int("mData.size", kGridCells, kGridCells);
	// 0 is refused because it marks an empty cell, which a finished grid does not have.
	for (int i = 0; i < kGridCells && aReader.Ok(); ++i)
		aScratch.mData[i] = static_cast<char>(aReader.Int(CSerialization::IP("mData", i), 1, 255));
	aScratch.LoadWords(aReader);
	size_t aFound = std::count(aScratch.mWordFound.begin(), aScratch.mWordFound.end(), true);
	aScratch.LoadSelections(aReader, aFound);
	// Found words are not searched for, as the win no longer depends on them.
	for (size_t i = 0; i < aScratch.mWords.size() && aReader.Ok(); ++i)
		if (!aScratch.mWordFound[i] && !aScratch.CanReadAnywhere(aScratch.mWords[i]))
			aReader.Fail("word " + std::to_string(i) + " cannot be read in the grid");
	if (!aReader.Ok())
	{
		mLoadError = aReader.Error();
		return false;
	}
	// An anchored run is not saved, so the loaded game waits for a first click.
	aScratch.mActive = {0, 0, 0, 0};
	aScratch.bMouseDown = false;
	aScratch.mLoadError.clear();
	*this = aScratch;
	return true;
}

// Both lists must have the same length, since they are indexed together. It fills the copy made by
// Load, so entries added after a failure are dropped with it.
void WordRules::LoadWords(SavedStateReader& theReader)
{
	int aCount = theReader.Int("mWords.size", 0, kMaxWords);
	theReader.Int("mWordFound.size", aCount, aCount);
	mWords.clear();
	mWordFound.clear();
	for (int i = 0; i < aCount && theReader.Ok(); ++i)
	{
		std::string aWord = theReader.Text(CSerialization::IP("mWord", i));
		int aLength = static_cast<int>(aWord.size());
		if (theReader.Ok() && (aLength < kMinLength || aLength > kMaxLength))
			theReader.Fail("word " + std::to_string(i) + " has no usable length");
		mWords.push_back(aWord);
		mWordFound.push_back(theReader.Bool(CSerialization::IP("mWordFound", i)));
	}
}

void WordRules::LoadSelections(SavedStateReader& theReader, size_t theCount)
{
	int aCount = static_cast<int>(theCount);
	theReader.Int("mSelection.size", aCount, aCount);
	mSelection.clear();
	for (int i = 0; i < aCount && theReader.Ok(); ++i)
	{
		Selection aSelection;
		aSelection.mX1 = theReader.Int(CSerialization::IP("mSelection.x1_", i), 0, kW - 1);
		aSelection.mY1 = theReader.Int(CSerialization::IP("mSelection.y1_", i), 0, kH - 1);
		aSelection.mX2 = theReader.Int(CSerialization::IP("mSelection.x2_", i), 0, kW - 1);
		aSelection.mY2 = theReader.Int(CSerialization::IP("mSelection.y2_", i), 0, kH - 1);
		// Straightness is tested first because CellCount is right only for straight runs.
		if (theReader.Ok() && (!IsStraight(aSelection) || CellCount(aSelection) < kMinLength))
			theReader.Fail("selection " + std::to_string(i) + " is not a straight run of cells");
		mSelection.push_back(aSelection);
	}
}

} // namespace Fenwix

namespace Fenwix
{

namespace
{

// The order fixes each sprite's place in mSel, which the constructor fills and SelPiece reads by
// the same index.
const char* const kSelNames[Word::kSelPieces] = {
	"SEL_HORZ_BOTTOM",      "SEL_HORZ_MIDDLE",        "SEL_HORZ_TOP",
	"SEL_VERT_BOTTOM",      "SEL_VERT_MIDDLE",        "SEL_VERT_TOP",
	"SEL_DIAG_LEFT_BOTTOM", "SEL_DIAG__LEFT_MIDDLE",  "SEL_DIAG_LEFT_TOP",
	"SEL_DIAG_RIGHT_BOTTOM", "SEL_DIAG__RIGHT_MIDDLE", "SEL_DIAG_RIGHT_TOP"};
const int kGridLineAlpha = 128;
// The letters' baseline lies this far above a cell's bottom edge.
const int kBaselineRise = 15;

std::vector<std::string> WordTexts(ShellApp* theApp)
{
	std::vector<std::string> aTexts;
	// The text keys count from 1.
	for (int i = 1; i <= WordRules::kMaxWords; ++i)
		aTexts.push_back(theApp->GetString(StrFormat("word_word_%d", i)));
	return aTexts;
}

} // namespace

Word::Word(ShellApp* theApp, MiniGameHost* theHost)
	: RulesSceneGame<WordRules>(LISTENER_WORD, "word", theApp, theHost, "word", true, WordTexts(theApp))
{
	GameObjects anObjects(*this);
	mVBar = anObjects.Find("VBAR");
	mHBar = anObjects.Find("HBAR");
	for (int k = 0; k < kSelPieces; ++k)
		mSel[k] = anObjects.Find(kSelNames[k]);
	bBroken = anObjects.IsBroken();
	// A missing sprite ends the setup here, before the pointers are used; Draw and MouseDown test
	// the same flag.
	if (bBroken)
		return;
	mVBar->bOffscreen = true;
	mHBar->bOffscreen = true;
	for (ScnObject* aPiece : mSel)
		aPiece->bOffscreen = true;
	// Keeps the sprite's first column, where a neighbour's edge may bleed in, off the screen.
	mVBar->cropLeft = 1;
}

void Word::Step(float theFrac)
{
	if (mRules.Update())
		Win();
}

void Word::Draw(Graphics* g)
{
	ScnFile::Draw(g, 0);
	if (bBroken)
		return;
	g->SetFont(FONT_CORVANE);
	mHBar->mAlpha = kGridLineAlpha;
	mVBar->mAlpha = kGridLineAlpha;
	// Bars are drawn between cells only: none above the first row and none right of the last
	// column, so the grid has no outer frame.
	for (int r = 0; r < WordRules::kH; ++r)
		for (int c = 0; c < WordRules::kW; ++c)
		{
			int aLeft = WordRules::kX + c * WordRules::kDX;
			int aTop = WordRules::kY + r * WordRules::kDY;
			int aHalf = WordRules::kDX / 2;
			if (r > 0)
			{
				mHBar->x = static_cast<float>(aLeft + aHalf);
				mHBar->y = static_cast<float>(aTop);
				mHBar->Draw(g, img.get(), this);
			}
			if (c < WordRules::kW - 1)
			{
				mVBar->x = static_cast<float>(aLeft + WordRules::kDX);
				mVBar->y = static_cast<float>(aTop + aHalf);
				mVBar->Draw(g, img.get(), this);
			}
			// The bars' drawing sets the context's colour.
			g->SetColor(Color(0, 0, 0, mGlobalAlpha));
			WriteCentred(g, std::string(1, mRules.Letter(c, r)), aLeft + aHalf, aTop + WordRules::kDY - kBaselineRise);
		}
	for (const WordRules::Selection& aSelection : mRules.Selections())
		DrawSelection(g, aSelection);
	// mActive keeps its last run after the second click, so it is drawn only while a run is
	// anchored.
	if (mRules.IsMouseDown())
		DrawSelection(g, mRules.Active());
}

// A few sprites serve all the runs: each is moved into place and drawn at once, then reused for
// the next piece.
void Word::DrawSelection(Graphics* g, const WordRules::Selection& theSelection)
{
	for (const WordRules::SelectionPiece_t& aPiece : WordRules::SelectionPieces(theSelection))
	{
		ScnObject* aSprite = SelPiece(aPiece.mName);
		aSprite->x = static_cast<float>(aPiece.mX);
		aSprite->y = static_cast<float>(aPiece.mY);
		aSprite->Draw(g, img.get(), this);
	}
}

ScnObject* Word::SelPiece(const char* theName)
{
	for (int k = 0; k < kSelPieces; ++k)
		if (std::strcmp(kSelNames[k], theName) == 0)
			return mSel[k];
	return nullptr;
}

void Word::MouseMove(int x, int y)
{
	mRules.MouseMove(x, y);
}

void Word::MouseDrag(int x, int y)
{
	MouseMove(x, y);
}

void Word::MouseDown(int x, int y, int theClickCount)
{
	if (bBroken)
		return;
	// Anchoring and cancelling are silent. A judged run plays the click effect, and a found word
	// adds the found sound before the last one starts the win.
	WordClick aClick = mRules.MouseDown(x, y);
	if (aClick == WordClick::kMissed || aClick == WordClick::kFound || aClick == WordClick::kWon)
		PlaySFX(0);
	if (aClick == WordClick::kFound || aClick == WordClick::kWon)
		mApp->PlaySample(SOUND_FOUND);
	if (aClick == WordClick::kWon)
		Win();
}

std::string Word::GetInfo()
{
	return mRules.InfoText(mApp->GetString("word"), mApp->GetString("word_1"));
}

} // namespace Fenwix
