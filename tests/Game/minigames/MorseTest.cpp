#include "minigames/Morse.h"
#include "common/Serialize.h"
#include "gamesupport/SaveDamage.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{

using Fenwix::CSerialization;
using Fenwix::MorseLayout_t;
using Fenwix::MorseLetter_t;
using Fenwix::MorseRules;
using Fenwix::MorseStrip_t;
using Fenwix::TRect;

// The game placed on a page at (300, 100), the page area around it, a 520-px paper sprite.
const int kOffX = 300;
const int kOffY = 100;
const int kPaper = 520;

struct Point
{
	int x;
	int y;
};

MorseRules OnPage(const std::string& theText)
{
	MorseRules aRules(theText);
	aRules.SetClipRect(TRect<int>(280, 90, 420, 540));
	return aRules;
}

MorseLayout_t Draw(MorseRules& theRules)
{
	return theRules.Layout(kOffX, kOffY, kPaper);
}

// Inside the sensitive box of the letter at thePosition, in screen coordinates.
Point OverLetter(const MorseLayout_t& theLayout, int thePosition)
{
	for (const MorseStrip_t& aStrip : theLayout.mStrips)
		for (const MorseLetter_t& aLetter : aStrip.mLetters)
			if (aLetter.mPosition == thePosition)
				return {aLetter.mX + kOffX + 40, aStrip.mPaperY + kOffY};
	ADD_FAILURE() << "no letter at " << thePosition;
	return {0, 0};
}

Point OverLegend(const MorseLayout_t& theLayout, char theLetter)
{
	int anX = 0;
	int aY = 0;
	MorseRules::LegendPosition(theLetter - 'A', theLayout.mNextPaperY, &anX, &aY);
	return {anX + kOffX + 30, aY + kOffY - 10};
}

void MoveTo(MorseRules& theRules, Point thePoint)
{
	theRules.MouseMove(thePoint.x, thePoint.y);
}

void PickUp(MorseRules& theRules, char theLetter)
{
	MoveTo(theRules, OverLegend(Draw(theRules), theLetter));
	Draw(theRules);
	theRules.Click();
	ASSERT_EQ(theRules.SelectedSymbol(), theLetter - 'A');
}

// Carries theLetter from the legend onto thePosition: true when the draw put it down.
bool Put(MorseRules& theRules, int thePosition, char theLetter)
{
	PickUp(theRules, theLetter);
	MoveTo(theRules, OverLetter(Draw(theRules), thePosition));
	Draw(theRules);
	theRules.Click();
	EXPECT_EQ(theRules.SelectedSymbol(), -1);
	return Draw(theRules).bPutDown;
}

TEST(MorseRulesTest, TheLegendPadsEveryCodeToFourSymbols)
{
	const std::vector<Fenwix::MorseCode>& aLegend = MorseRules::Legend();
	ASSERT_EQ(aLegend.size(), 26u);
	std::set<std::string> aCodes;
	for (size_t aRow = 0; aRow < aLegend.size(); aRow++)
	{
		EXPECT_EQ(aLegend[aRow].mSymbol, static_cast<char>('A' + aRow));
		EXPECT_EQ(aLegend[aRow].mMorseCode.size(), 4u);
		aCodes.insert(aLegend[aRow].mMorseCode);
	}
	EXPECT_EQ(aCodes.size(), 26u);
	EXPECT_STREQ(MorseRules::CodeOf('A'), ".-  ");
	EXPECT_STREQ(MorseRules::CodeOf('E'), ".   ");
	EXPECT_STREQ(MorseRules::CodeOf('H'), "....");
	EXPECT_STREQ(MorseRules::CodeOf('Q'), "--.-");
	EXPECT_EQ(MorseRules::CodeOf('a'), nullptr);
	EXPECT_EQ(MorseRules::CodeWidth('E', true), 80);
	EXPECT_EQ(MorseRules::CodeWidth('E', false), 40);
	EXPECT_EQ(MorseRules::CodeWidth(' ', true), 0);
}

TEST(MorseRulesTest, LettersAreUpperCasedAndEverythingElseIsGiven)
{
	MorseRules aRules("Sos, hi!\xc3\xa9");
	EXPECT_EQ(aRules.Text(), "SOS, HI!\xc3\xa9");
	const std::string aGiven = std::string("\0\0\0, \0\0!\xc3\xa9", 10);
	for (int aPosition = 0; aPosition < 10; aPosition++)
		EXPECT_EQ(aRules.RefChar(aPosition), aGiven[aPosition]) << aPosition;
	EXPECT_FALSE(aRules.IsPuzzleSolved());
	EXPECT_TRUE(MorseRules("").IsPuzzleSolved());
	EXPECT_TRUE(MorseRules(" ...").IsPuzzleSolved());
}

TEST(MorseRulesTest, StripsEndByThePaperWidthAndOnlyLettersTakeRoom)
{
	const struct
	{
		int mPaperWidth;
		std::vector<std::vector<int>> mPositions; // per strip
		std::vector<int> mFirstStripX;
	} aCases[] = {
		// Paper 520: cursors from 180 - 260 + 20 = -60 while at most 370 on even strips (from -10
		// while at most 420 on odd ones); the blank at 5 begins nothing.
		{520, {{0, 1, 2, 3}, {4, 6, 7, 8}, {9, 10}}, {-60, 50, 160, 270}},
		{300, {{0, 1}, {2, 3}, {4, 6}, {7, 8}, {9, 10}}, {50, 160}},
	};
	for (const auto& aCase : aCases)
	{
		MorseRules aRules("ABCDE,FGHIJ");
		MorseLayout_t aLayout = aRules.Layout(kOffX, kOffY, aCase.mPaperWidth);
		ASSERT_EQ(aLayout.mStrips.size(), aCase.mPositions.size()) << aCase.mPaperWidth;
		for (size_t aStrip = 0; aStrip < aLayout.mStrips.size(); aStrip++)
		{
			const MorseStrip_t& aPaper = aLayout.mStrips[aStrip];
			EXPECT_EQ(aPaper.mPaperX, aStrip % 2 == 0 ? 180 : 230);
			EXPECT_EQ(aPaper.mPaperY, 30 + 50 * static_cast<int>(aStrip));
			std::vector<int> aPositions;
			for (const MorseLetter_t& aLetter : aPaper.mLetters)
				aPositions.push_back(aLetter.mPosition);
			EXPECT_EQ(aPositions, aCase.mPositions[aStrip]) << aCase.mPaperWidth << " strip " << aStrip;
		}
		std::vector<int> aFirstX;
		for (const MorseLetter_t& aLetter : aLayout.mStrips[0].mLetters)
			aFirstX.push_back(aLetter.mX);
		EXPECT_EQ(aFirstX, aCase.mFirstStripX);
		EXPECT_EQ(aLayout.mNextPaperY, 30 + 50 * static_cast<int>(aCase.mPositions.size()));
	}
}

TEST(MorseRulesTest, ALowerCaseTextIsSolvedByClicksAndDraws)
{
	MorseRules aRules = OnPage("so s");
	EXPECT_TRUE(Put(aRules, 0, 'S'));
	EXPECT_FALSE(aRules.IsPuzzleSolved());
	EXPECT_TRUE(Put(aRules, 1, 'O'));
	EXPECT_TRUE(Put(aRules, 3, 'S'));
	EXPECT_TRUE(aRules.IsPuzzleSolved());
	for (int aPosition : {0, 1, 3})
		EXPECT_TRUE(aRules.IsRight(aPosition));

	// Solved: the legend is gone, so nothing can be picked up.
	MorseLayout_t aLayout = Draw(aRules);
	MoveTo(aRules, OverLegend(aLayout, 'E'));
	Draw(aRules);
	EXPECT_EQ(aRules.HighlightSymbol(), -1);
	aRules.Click();
	EXPECT_EQ(aRules.SelectedSymbol(), -1);
}

TEST(MorseRulesTest, TheClickOnlyArmsTheLetterTheDrawPutsItDown)
{
	MorseRules aRules = OnPage("ET");
	PickUp(aRules, 'E');
	MoveTo(aRules, OverLetter(Draw(aRules), 1));
	EXPECT_TRUE(Draw(aRules).mStrips[0].mLetters[1].bHighlighted);
	EXPECT_EQ(aRules.HighlightText(), 1);
	aRules.Click();
	EXPECT_EQ(aRules.RefChar(1), 0);
	MorseLayout_t aLayout = Draw(aRules);
	EXPECT_TRUE(aLayout.bPutDown);
	EXPECT_EQ(aRules.RefChar(1), 'E');
	EXPECT_FALSE(aRules.IsRight(1)); // written in red
	EXPECT_FALSE(Draw(aRules).bPutDown);

	// A wrong letter stays sensitive: a click with nothing carried takes it off.
	EXPECT_TRUE(Draw(aRules).mStrips[0].mLetters[1].bHighlighted);
	aRules.Click();
	EXPECT_EQ(aRules.RefChar(1), 0);

	// A right letter is not sensitive with nothing carried; the same letter dropped on it again
	// keeps it right and plays the sound.
	EXPECT_TRUE(Put(aRules, 1, 'T'));
	MoveTo(aRules, OverLetter(Draw(aRules), 1));
	Draw(aRules);
	EXPECT_EQ(aRules.HighlightText(), -1);
	aRules.Click();
	EXPECT_EQ(aRules.RefChar(1), 'T');
	EXPECT_TRUE(Put(aRules, 1, 'T'));
	EXPECT_TRUE(aRules.IsRight(1));
}

TEST(MorseRulesTest, TheCarriedLetterIsDroppedOffThePageOrOffEveryTarget)
{
	MorseRules aRules = OnPage("ET");
	PickUp(aRules, 'E');
	aRules.MouseMove(280 + 420, 90 + 540); // the page's far corner is still on it
	EXPECT_EQ(aRules.SelectedSymbol(), 4);
	aRules.MouseMove(280 + 421, 300);
	EXPECT_EQ(aRules.SelectedSymbol(), -1);

	PickUp(aRules, 'E');
	aRules.MouseMove(650, 95); // on the page, over no letter and no legend row
	Draw(aRules);
	aRules.Click();
	EXPECT_EQ(aRules.SelectedSymbol(), -1);
	EXPECT_FALSE(Draw(aRules).bPutDown);
	MoveTo(aRules, OverLetter(Draw(aRules), 0));
	EXPECT_FALSE(Draw(aRules).bPutDown); // lost, not kept for later
	EXPECT_EQ(aRules.RefChar(0), 0);
}

TEST(MorseRulesTest, SolvePuzzleMakesEveryLetterRightAndDropsTheCarriedOne)
{
	MorseRules aRules = OnPage("HELLO, WORLD");
	PickUp(aRules, 'Q');
	aRules.SolvePuzzle();
	EXPECT_TRUE(aRules.IsPuzzleSolved());
	EXPECT_EQ(aRules.SelectedSymbol(), -1);
	MoveTo(aRules, OverLetter(Draw(aRules), 0));
	Draw(aRules);
	aRules.Click();
	EXPECT_FALSE(Draw(aRules).bPutDown);
	EXPECT_TRUE(aRules.IsPuzzleSolved());
}

TEST(MorseRulesTest, TheLegendHasFiveLettersToALine)
{
	const struct
	{
		int mRow, mX, mY;
	} aCases[] = {{0, 15, 110}, {4, 335, 110}, {5, 15, 130}, {25, 15, 210}};
	for (const auto& aCase : aCases)
	{
		int anX = 0;
		int aY = 0;
		MorseRules::LegendPosition(aCase.mRow, 80, &anX, &aY);
		EXPECT_EQ(anX, aCase.mX) << aCase.mRow;
		EXPECT_EQ(aY, aCase.mY) << aCase.mRow;
	}

	// The hot box of row 0 runs strictly inside x 5 to 85 and y 90 to 110 (plus the offsets).
	const struct
	{
		int mX, mY, mRow;
	} aHits[] = {{6, 91, 0}, {5, 100, -1}, {84, 109, 0}, {85, 100, -1}, {50, 110, -1}, {86, 100, 1}, {6, 111, 5}};
	for (const auto& aHit : aHits)
	{
		MorseRules aRules = OnPage("E");
		aRules.MouseMove(aHit.mX + kOffX, aHit.mY + kOffY);
		Draw(aRules);
		EXPECT_EQ(aRules.HighlightSymbol(), aHit.mRow) << aHit.mX << "," << aHit.mY;
	}
}

TEST(MorseRulesTest, SaveAndLoadKeepPlacedLettersAndTheirColours)
{
	MorseRules aRules = OnPage("Ab, c");
	ASSERT_TRUE(Put(aRules, 0, 'A'));
	ASSERT_TRUE(Put(aRules, 1, 'Z'));
	CSerialization aStore;
	aRules.Save(aStore);
	EXPECT_EQ(aStore.GSerializationStorage.size(), 6u);
	EXPECT_EQ(aStore.Read("morse_text"), "AB, C");
	EXPECT_EQ(aStore.Read("morse_reftext_0"), "65");
	EXPECT_EQ(aStore.Read("morse_reftext_2"), "44");
	EXPECT_EQ(aStore.Read("morse_reftext_4"), "0");

	MorseRules aLoaded("");
	ASSERT_TRUE(aLoaded.Load(aStore)) << aLoaded.LoadError();
	EXPECT_EQ(aLoaded.Text(), "AB, C");
	EXPECT_TRUE(aLoaded.IsRight(0));
	EXPECT_EQ(aLoaded.RefChar(1), 'Z');
	EXPECT_FALSE(aLoaded.IsRight(1));
	EXPECT_EQ(aLoaded.RefChar(4), 0);

	// A text saved in lower case is upper-cased, so its letters can still be made right.
	CSerialization aLower;
	aLower.Write("morse_text", "ok");
	aLower.WriteI("morse_reftext_0", 'O');
	aLower.WriteI("morse_reftext_1", 0);
	ASSERT_TRUE(aLoaded.Load(aLower)) << aLoaded.LoadError();
	EXPECT_TRUE(aLoaded.IsRight(0));
}

TEST(MorseRulesTest, DamagedSavesLeaveTheGameAlone)
{
	CSerialization aGood;
	MorseRules("A, B").Save(aGood);
	Fenwix::Test::ExpectDamagedSavesRefused(
		aGood,
		{
			{"morse_text", nullptr},
			{"morse_text", ""},
			{"morse_reftext_3", nullptr}, // a position
			{"morse_reftext_0", "97"},    // lower-case letter
			{"morse_reftext_0", "49"},    // digit at a letter
			{"morse_reftext_1", "65"},    // other character at a comma
			{"morse_reftext_1", "0"},     // blank at a comma
			{"morse_reftext_0", "321"},   // beyond a byte
			{"morse_reftext_0", "A"},     // not a number
		},
		[] {
			MorseRules aRules = OnPage("XY");
			EXPECT_TRUE(Put(aRules, 0, 'X'));
			return aRules;
		},
		[](const MorseRules& theRules) { return std::make_pair(theRules.Text(), theRules.IsRight(0)); });
}

} // namespace
