#include "minigames/Word.h"
#include "common/Serialize.h"
#include "gamesupport/SaveDamage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace
{

using Fenwix::CSerialization;
using Fenwix::WordClick;
using Fenwix::WordRules;

// A grid with CAT along row 0, DOG down column 10, ABC along row 4; CBA is ABC read backwards.
const char* const kGrid[WordRules::kH] = {
	"CATQQQQQQQQ", "QQQQQQQQQQD", "QQQQQQQQQQO", "QQQQQQQQQQG", "QABCQQQQQQQ", "QQQQQQQQQQQ",
	"QQQQQQQQQQQ", "QQQQQQQQQQQ", "QQQQQQQQQQQ", "QQQQQQQQQQQ", "QQQQQQQQQQQ",
};
const std::vector<std::string> kGridWords = {"CAT", "DOG", "ABC", "CBA"};

CSerialization GridStore(const std::vector<std::string>& theWords = kGridWords)
{
	CSerialization aStore;
	aStore.WriteI("mData.size", WordRules::kW * WordRules::kH);
	for (int aRow = 0; aRow < WordRules::kH; ++aRow)
		for (int aColumn = 0; aColumn < WordRules::kW; ++aColumn)
			aStore.WriteI(CSerialization::IP("mData", aColumn + aRow * WordRules::kW), kGrid[aRow][aColumn]);
	aStore.WriteI("mWords.size", static_cast<int>(theWords.size()));
	aStore.WriteI("mWordFound.size", static_cast<int>(theWords.size()));
	for (size_t i = 0; i < theWords.size(); ++i)
	{
		aStore.Write(CSerialization::IP("mWord", static_cast<int>(i)), theWords[i]);
		aStore.WriteB(CSerialization::IP("mWordFound", static_cast<int>(i)), false);
	}
	aStore.WriteI("mSelection.size", 0);
	return aStore;
}

WordRules GridGame()
{
	WordRules aRules({});
	EXPECT_TRUE(aRules.Load(GridStore())) << aRules.LoadError();
	return aRules;
}

int X(int theColumn)
{
	return WordRules::CellCentreX(theColumn);
}

int Y(int theRow)
{
	return WordRules::CellCentreY(theRow);
}

WordClick Select(WordRules& theRules, int theX1, int theY1, int theX2, int theY2)
{
	EXPECT_EQ(theRules.MouseDown(X(theX1), Y(theY1)), WordClick::kAnchored);
	// Over the neighbour toward the end first, which chooses the direction.
	int aSx = (theX2 > theX1) - (theX2 < theX1);
	int aSy = (theY2 > theY1) - (theY2 < theY1);
	theRules.MouseMove(X(theX1 + aSx), Y(theY1 + aSy));
	theRules.MouseMove(X(theX2), Y(theY2));
	return theRules.MouseDown(X(theX2), Y(theY2));
}

bool ReadsAt(const WordRules& theRules, const std::string& theWord, int theX, int theY, int theDx, int theDy)
{
	int aLength = static_cast<int>(theWord.size());
	for (int k = 0; k < aLength; ++k)
	{
		int aX = theX + k * theDx;
		int aY = theY + k * theDy;
		if (!WordRules::IsOnGrid(aX, aY) || theRules.Letter(aX, aY) != theWord[k])
			return false;
	}
	return true;
}

// Where the word lies as placement puts it: forward right, down or down-right short of the last
// column or row, or reversed short of the first.
bool IsPlacedAsTheRulesPlace(const WordRules& theRules, const std::string& theWord)
{
	const int aDirections[6][2] = {{1, 0}, {0, 1}, {1, 1}, {-1, 0}, {0, -1}, {-1, -1}};
	int aLength = static_cast<int>(theWord.size());
	for (const auto& aDirection : aDirections)
		for (int aY = 0; aY < WordRules::kH; ++aY)
			for (int aX = 0; aX < WordRules::kW; ++aX)
			{
				if (!ReadsAt(theRules, theWord, aX, aY, aDirection[0], aDirection[1]))
					continue;
				int aLastX = aX + (aLength - 1) * aDirection[0];
				int aLastY = aY + (aLength - 1) * aDirection[1];
				bool isForward = aDirection[0] + aDirection[1] > 0;
				int aFarthest = isForward ? WordRules::kW - 1 : 0;
				bool isShort = (aDirection[0] == 0 || aLastX != aFarthest) && (aDirection[1] == 0 || aLastY != aFarthest);
				if (isShort)
					return true;
			}
	return false;
}

TEST(WordTest, WordsArePlacedWholeAndTheFillerHasNoZ)
{
	// Every word holds a Z, which the filler never writes, so each Z cell belongs to a word.
	const std::vector<std::string> aTexts = {"ZEBRA",  "PUZZLE", "JAZZ",  "", "QUIZ", "WALTZ",
	                                         "BLAZES", "ZONE",   "HAZARD", "FROZENZZZZ"};
	for (unsigned aSeed = 1; aSeed <= 300; ++aSeed)
	{
		srand(aSeed);
		WordRules aRules(aTexts);
		ASSERT_GE(aRules.Words().size(), 6u) << aSeed;
		int aZInWords = 0;
		for (const std::string& aWord : aRules.Words())
		{
			ASSERT_TRUE(IsPlacedAsTheRulesPlace(aRules, aWord)) << "seed " << aSeed << " word " << aWord;
			for (char aLetter : aWord)
				aZInWords += aLetter == 'Z';
		}
		int aZInGrid = 0;
		for (int aY = 0; aY < WordRules::kH; ++aY)
			for (int aX = 0; aX < WordRules::kW; ++aX)
			{
				char aLetter = aRules.Letter(aX, aY);
				ASSERT_TRUE(aLetter >= 'A' && aLetter <= 'Z');
				aZInGrid += aLetter == 'Z';
			}
		// Crossings share a Z, so the grid may hold fewer than the words.
		EXPECT_LE(aZInGrid, aZInWords);
		EXPECT_GT(aZInGrid, 0);
	}
}

TEST(WordTest, SeededDealsRepeatAndUnusableWordsDrawNothing)
{
	srand(42);
	WordRules aPlain({"CAT", "", "DOG"});
	srand(42);
	WordRules anAgain({"CAT", "", "DOG"});
	// One letter (never findable) and eleven letters (no room) are skipped without a draw.
	srand(42);
	WordRules aSkipping({"CAT", "A", "DOG", "ABCDEFGHIJK"});
	ASSERT_EQ(aSkipping.Words(), (std::vector<std::string>{"CAT", "DOG"}));
	for (int aY = 0; aY < WordRules::kH; ++aY)
		for (int aX = 0; aX < WordRules::kW; ++aX)
		{
			EXPECT_EQ(aPlain.Letter(aX, aY), anAgain.Letter(aX, aY));
			EXPECT_EQ(aPlain.Letter(aX, aY), aSkipping.Letter(aX, aY));
		}
}

TEST(WordTest, AGameWithoutWordsIsWonAtOnce)
{
	WordRules aRules({"", "X", "TOOLONGWORDS"});
	EXPECT_TRUE(aRules.Words().empty());
	EXPECT_TRUE(aRules.Update());
}

TEST(WordTest, SelectionsMatchForwardOrBackwardTheFirstUnfoundWord)
{
	WordRules aRules = GridGame();
	EXPECT_FALSE(aRules.Update());
	// CAT selected from its last letter.
	EXPECT_EQ(Select(aRules, 2, 0, 0, 0), WordClick::kFound);
	EXPECT_EQ(aRules.WordFound(), (std::vector<bool>{true, false, false, false}));
	// A found word selected again finds nothing more.
	EXPECT_EQ(Select(aRules, 0, 0, 2, 0), WordClick::kMissed);
	// ABC also reads CBA backwards: only the first word is marked, the second on a second try.
	EXPECT_EQ(Select(aRules, 1, 4, 3, 4), WordClick::kFound);
	EXPECT_EQ(aRules.WordFound(), (std::vector<bool>{true, false, true, false}));
	EXPECT_EQ(Select(aRules, 1, 4, 3, 4), WordClick::kFound);
	EXPECT_EQ(aRules.WordFound(), (std::vector<bool>{true, false, true, true}));
	// A wrong run of the right length, and a run of a length no word has.
	EXPECT_EQ(Select(aRules, 9, 1, 9, 3), WordClick::kMissed);
	EXPECT_EQ(Select(aRules, 10, 0, 10, 3), WordClick::kMissed);
	EXPECT_FALSE(aRules.Update());
	EXPECT_EQ(Select(aRules, 10, 3, 10, 1), WordClick::kWon);
	EXPECT_TRUE(aRules.Update());
	ASSERT_EQ(aRules.Selections().size(), 4u);
	EXPECT_EQ(aRules.Selections()[0].mX1, 2);
	EXPECT_EQ(aRules.Selections()[3].mY2, 1);
}

TEST(WordTest, TheEndFollowsOnlyAlongTheDirectionChosenByANeighbour)
{
	WordRules aRules = GridGame();
	// A point less than a cell left of the grid anchors column 0.
	EXPECT_EQ(aRules.MouseDown(WordRules::kX - 30, Y(4)), WordClick::kAnchored);
	EXPECT_EQ(aRules.Active().mX1, 0);
	aRules.MouseDown(X(0), Y(4));
	EXPECT_EQ(aRules.MouseDown(WordRules::kX - 60, Y(4)), WordClick::kNothing) << "a whole cell left is off the grid";
	EXPECT_FALSE(aRules.IsMouseDown());

	ASSERT_EQ(aRules.MouseDown(X(1), Y(4)), WordClick::kAnchored);
	aRules.MouseMove(X(3), Y(4));
	EXPECT_EQ(aRules.Active().mX2, 1) << "two cells away without passing a neighbour";
	aRules.MouseMove(X(2), Y(5));
	aRules.MouseMove(X(4), Y(7));
	EXPECT_EQ(aRules.Active().mX2, 4);
	EXPECT_EQ(aRules.Active().mY2, 7);
	aRules.MouseMove(X(5), Y(7));
	EXPECT_EQ(aRules.Active().mX2, 4) << "off the chosen line";
	aRules.MouseMove(X(11), Y(14));
	EXPECT_EQ(aRules.Active().mX2, 4) << "off the grid";
	aRules.MouseMove(X(2), Y(4));
	aRules.MouseMove(X(10), Y(4));
	EXPECT_EQ(aRules.Active().mX2, 10);
	EXPECT_EQ(aRules.Active().mY2, 4);

	// The second click tests wherever it falls; a single cell is dropped without a test.
	EXPECT_EQ(aRules.MouseDown(0, 0), WordClick::kMissed);
	aRules.MouseDown(X(6), Y(6));
	EXPECT_EQ(aRules.MouseDown(X(9), Y(9)), WordClick::kNothing);
	EXPECT_TRUE(aRules.Selections().empty());
}

TEST(WordTest, InfoListsTheWordsStillToFind)
{
	WordRules aRules = GridGame();
	Select(aRules, 0, 0, 2, 0);
	EXPECT_EQ(aRules.InfoText("Find the words", "Hidden are:"), "Find the words\nHidden are:\n\nDOG\nABC\nCBA");
}

struct PieceCase
{
	int mX2, mY2; // the end; the anchor is (5, 5)
	const char* mStart;
	const char* mMiddle;
	const char* mEnd;
};

TEST(WordTest, SelectionsAreDrawnWithThePiecesOfTheirDirection)
{
	const PieceCase aCases[] = {
		{7, 5, "SEL_HORZ_BOTTOM", "SEL_HORZ_MIDDLE", "SEL_HORZ_TOP"},
		{3, 5, "SEL_HORZ_TOP", "SEL_HORZ_MIDDLE", "SEL_HORZ_BOTTOM"},
		{5, 7, "SEL_VERT_TOP", "SEL_VERT_MIDDLE", "SEL_VERT_BOTTOM"},
		{5, 3, "SEL_VERT_BOTTOM", "SEL_VERT_MIDDLE", "SEL_VERT_TOP"},
		{7, 7, "SEL_DIAG_RIGHT_BOTTOM", "SEL_DIAG__RIGHT_MIDDLE", "SEL_DIAG_RIGHT_TOP"},
		{3, 3, "SEL_DIAG_RIGHT_TOP", "SEL_DIAG__RIGHT_MIDDLE", "SEL_DIAG_RIGHT_BOTTOM"},
		{7, 3, "SEL_DIAG_LEFT_TOP", "SEL_DIAG__LEFT_MIDDLE", "SEL_DIAG_LEFT_BOTTOM"},
		{3, 7, "SEL_DIAG_LEFT_BOTTOM", "SEL_DIAG__LEFT_MIDDLE", "SEL_DIAG_LEFT_TOP"},
	};
	for (const PieceCase& aCase : aCases)
	{
		SCOPED_TRACE(aCase.mStart);
		std::vector<WordRules::SelectionPiece_t> aPieces = WordRules::SelectionPieces({5, 5, aCase.mX2, aCase.mY2});
		bool isDiagonal = aCase.mX2 != 5 && aCase.mY2 != 5;
		ASSERT_EQ(aPieces.size(), isDiagonal ? 6u : 4u);
		EXPECT_STREQ(aPieces[0].mName, aCase.mStart);
		EXPECT_STREQ(aPieces[1].mName, aCase.mEnd);
		for (size_t i = 2; i < aPieces.size(); ++i)
			EXPECT_STREQ(aPieces[i].mName, aCase.mMiddle);
	}

	// Cell (5, 5) has its centre at (429, 387); caps 10 pixels beyond straight ends, middles halfway.
	std::vector<WordRules::SelectionPiece_t> aRight = WordRules::SelectionPieces({5, 5, 7, 5});
	EXPECT_EQ(aRight[0].mX, 419);
	EXPECT_EQ(aRight[1].mX, 557);
	EXPECT_EQ(aRight[2].mX, 459);
	EXPECT_EQ(aRight[3].mX, 518);
	EXPECT_EQ(aRight[3].mY, 387);
	// Diagonal caps 3 pixels beyond on both axes, the middle twice per cell at 40 and 20.
	std::vector<WordRules::SelectionPiece_t> aDown = WordRules::SelectionPieces({5, 5, 7, 7});
	EXPECT_EQ(aDown[0].mX, 426);
	EXPECT_EQ(aDown[0].mY, 384);
	EXPECT_EQ(aDown[1].mX, 550);
	EXPECT_EQ(aDown[1].mY, 508);
	EXPECT_EQ(aDown[2].mX, 469);
	EXPECT_EQ(aDown[3].mY, 407);
	EXPECT_EQ(aDown[5].mX, 508);
	// A single cell is drawn as a run to the right, caps only.
	std::vector<WordRules::SelectionPiece_t> aSingle = WordRules::SelectionPieces({5, 5, 5, 5});
	ASSERT_EQ(aSingle.size(), 2u);
	EXPECT_STREQ(aSingle[0].mName, "SEL_HORZ_BOTTOM");
	EXPECT_EQ(aSingle[1].mX, 439);
}

TEST(WordTest, SaveAndLoadRoundTrip)
{
	srand(9);
	WordRules aRules({"CAT", "DOG", "HORSE"});
	ASSERT_EQ(aRules.Words().size(), 3u);
	CSerialization aStore;
	aRules.Save(aStore);
	EXPECT_EQ(aStore.Read("mData.size"), "121");
	EXPECT_EQ(aStore.Read("mWord_2"), "HORSE");

	WordRules aFound = GridGame();
	Select(aFound, 2, 0, 0, 0);
	aFound.MouseDown(X(3), Y(3));
	CSerialization aGridStore;
	aFound.Save(aGridStore);
	EXPECT_EQ(aGridStore.Read("mSelection.x1__0"), "2");
	EXPECT_EQ(aGridStore.Read("mWordFound_0"), "1");

	srand(10);
	WordRules aLoaded({"EEL"});
	ASSERT_TRUE(aLoaded.Load(aGridStore)) << aLoaded.LoadError();
	EXPECT_EQ(aLoaded.Words(), kGridWords);
	EXPECT_EQ(aLoaded.WordFound(), aFound.WordFound());
	EXPECT_FALSE(aLoaded.IsMouseDown()) << "a selection in progress is not kept";
	ASSERT_EQ(aLoaded.Selections().size(), 1u);
	EXPECT_EQ(aLoaded.Selections()[0].mX2, 0);
	for (int aY = 0; aY < WordRules::kH; ++aY)
		EXPECT_EQ(std::string(1, aLoaded.Letter(0, aY)), std::string(1, kGrid[aY][0]));
}

TEST(WordTest, DamagedSavesLeaveTheFreshGridAlone)
{
	Fenwix::Test::ExpectDamagedSavesRefused(
		GridStore(),
		{
			{"mData.size", "120"},          // grid size
			{"mData_5", "0"},               // no letter
			{"mData_5", "256"},             // letter beyond a byte
			{"mData_120", nullptr},         // missing letter
			{"mWords.size", "11"},          // too many words
			{"mWordFound.size", "3"},       // flag count differs
			{"mWordFound_1", "2"},          // flag not 0 or 1
			{"mWord_0", "C"},               // one-letter word
			{"mWord_0", "CATQQQQQQQQ"},     // eleven letters
			{"mWord_1", "DOGS"},            // unreadable word
			{"mSelection.size", "1"},       // selections without found words
		},
		[] {
			srand(5);
			return WordRules({"EEL", "OWL"});
		},
		[](const WordRules& theRules) { return std::make_pair(theRules.Words().size(), theRules.Letter(0, 0)); });
}

TEST(WordTest, SavedSelectionsMustBeStraightRunsOnTheGrid)
{
	const WordRules::Selection aBad[] = {{0, 0, 11, 0}, {0, 0, 3, 1}, {4, 4, 4, 4}, {-1, 0, 1, 0}};
	for (const WordRules::Selection& aSelection : aBad)
	{
		CSerialization aStore = GridStore();
		aStore.WriteB("mWordFound_0", true);
		aStore.WriteI("mSelection.size", 1);
		aStore.WriteI("mSelection.x1__0", aSelection.mX1);
		aStore.WriteI("mSelection.y1__0", aSelection.mY1);
		aStore.WriteI("mSelection.x2__0", aSelection.mX2);
		aStore.WriteI("mSelection.y2__0", aSelection.mY2);
		WordRules aRules({});
		EXPECT_FALSE(aRules.Load(aStore)) << aSelection.mX2 << "," << aSelection.mY2;
		aStore.WriteI("mSelection.x1__0", 0);
		aStore.WriteI("mSelection.y1__0", 0);
		aStore.WriteI("mSelection.x2__0", 2);
		aStore.WriteI("mSelection.y2__0", 0);
		EXPECT_TRUE(aRules.Load(aStore)) << aRules.LoadError();
	}
}

} // namespace
