/*
 * Checks the rules of the ball-turning word game directly, without a window or game host. Tests
 * either deal a game from a fixed random seed, or build a save that puts chosen letters on known
 * grid places and load it into a new game. From there they hover a ball, press, and step the turn
 * with updates until it ends, since words are judged at the end of a turn and not on loading. The
 * results are read back by screen position, because a turn moves the balls while their indices
 * stay the same. Seeding must come right before the game is constructed, as the constructor draws
 * from the shared rand() sequence.
 */
#include "minigames/Artefact.h"
#include "common/Serialize.h"
#include "gamesupport/SaveDamage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>

namespace
{

using Fenwix::ArtefactRules;
using Fenwix::ArtefactStep_t;
using Fenwix::Artefact_ball;
using Fenwix::CSerialization;

typedef std::array<std::string, ArtefactRules::kWordCount> Words;
// Maps a grid place to its letter; a place left out means a ball without one. Naming a place twice
// keeps just the first letter, so the save would lack a letter and be refused.
typedef std::map<std::pair<int, int>, char> Letters;

// The ring around the ball at (408, 385), by compass point on the screen.
const std::pair<int, int> kCentre = {408, 385};
// Neighbours in a row are 64 apart; those in the rows above and below lie 32 across and 56 up or
// down, as in 408 + 32 = 440 and 385 - 56 = 329.
const std::pair<int, int> kEast = {472, 385};
const std::pair<int, int> kNorthEast = {440, 329};
const std::pair<int, int> kNorthWest = {376, 329};
const std::pair<int, int> kWest = {344, 385};
const std::pair<int, int> kSouthWest = {376, 441};
const std::pair<int, int> kSouthEast = {440, 441};
// Balls on the rim of the circle: too few neighbours for a ring.
const std::pair<int, int> kRim = {152, 385};

// A profile of a game with the words whose balls stand on their grid places with the letters given.
CSerialization LetterStore(const Words& theWords, const Letters& theLetters)
{
	// This game only supplies the ball places, which do not depend on the deal. Constructing it
	// still draws random numbers, so a seed set before this call does not carry over to a later
	// game.
	ArtefactRules aLayout(theWords);
	CSerialization aStore;
	const std::vector<Artefact_ball>& aBalls = aLayout.Balls();
	for (size_t i = 0; i < aBalls.size(); ++i)
	{
		int anIndex = static_cast<int>(i);
		std::pair<int, int> aPlace(static_cast<int>(aBalls[i].x), static_cast<int>(aBalls[i].y));
		Letters::const_iterator aLetter = theLetters.find(aPlace);
		aStore.WriteI(CSerialization::IP("artefact_ball_x", anIndex), aPlace.first);
		aStore.WriteI(CSerialization::IP("artefact_ball_y", anIndex), aPlace.second);
		// The letter is stored as its character code, with 0 for none. The codes must add up to
		// the letters of the words, neither more nor fewer, or loading fails.
		aStore.WriteI(CSerialization::IP("artefact_ball_symbol", anIndex), aLetter != theLetters.end() ? aLetter->second : 0);
		aStore.WriteB(CSerialization::IP("artefact_ball_ok", anIndex), false);
	}
	// Word keys count from 1, while ball keys count from 0. With these flags no word has been
	// found yet, so the first turn that ends reports even words already laid out in the save.
	for (int w = 1; w <= 3; ++w)
	{
		aStore.WriteB(CSerialization::IP("artefact_word_ok", w), false);
		aStore.WriteB(CSerialization::IP("artefact_word_find", w), true);
	}
	return aStore;
}

ArtefactRules LoadedGame(const Words& theWords, const Letters& theLetters)
{
	ArtefactRules aRules(theWords);
	// An EXPECT is used because gtest's ASSERT macros need a function returning void. After a
	// refused load the test therefore goes on with the random deal, and later failures may only be
	// a consequence of this one.
	EXPECT_TRUE(aRules.Load(LetterStore(theWords, theLetters))) << aRules.LoadError();
	return aRules;
}

const Artefact_ball* BallAt(const ArtefactRules& theRules, std::pair<int, int> thePlace)
{
	// Positions are floats, so they are rounded before comparing. During a turn a moving ball may
	// match no place at all, which gives null. The pointer refers into the game's own ball list
	// and must not outlive it.
	for (const Artefact_ball& aBall : theRules.Balls())
		if (std::lround(aBall.x) == thePlace.first && std::lround(aBall.y) == thePlace.second)
			return &aBall;
	return nullptr;
}

char LetterAt(const ArtefactRules& theRules, std::pair<int, int> thePlace)
{
	// '?' marks a place without a ball, which keeps it apart from 0, a ball that carries no
	// letter.
	const Artefact_ball* aBall = BallAt(theRules, thePlace);
	return aBall != nullptr ? aBall->mSymbol : '?';
}

// Turns the ring around the point a sixth; returns what the last step reported.
ArtefactStep_t TurnAround(ArtefactRules& theRules, std::pair<int, int> thePlace)
{
	// The pointer is put slightly off the ball's middle, which still picks that ball. The hover
	// must come first, because the press acts on the ball chosen by the last move.
	theRules.MouseMove(thePlace.first + 5, thePlace.second - 5);
	EXPECT_TRUE(theRules.MouseDown());
	ArtefactStep_t aStep = {0, false};
	for (int i = 0; i < 15; ++i)
	{
		// A turn takes exactly fifteen updates of 1.0: it must still be running before each of
		// them and be over after the last. Words are checked in that last update, so its result is
		// the one returned.
		EXPECT_TRUE(theRules.IsRotating()) << i;
		aStep = theRules.Update(1.0f);
	}
	EXPECT_FALSE(theRules.IsRotating());
	return aStep;
}

TEST(ArtefactTest, SeventyBallsInRowsAndGearsOnTheirPlaces)
{
	ArtefactRules aRules(Words{{"CAT", "DOG", "EMU"}});
	ASSERT_EQ(aRules.Balls().size(), 70u);
	std::map<int, int> aRows;
	for (const Artefact_ball& aBall : aRules.Balls())
		++aRows[static_cast<int>(aBall.y)];
	std::vector<int> aCounts;
	for (const auto& aRow : aRows)
		aCounts.push_back(aRow.second);
	// The map sorts by y, so the counts run from the top row down. They add up to 70, and the
	// middle row of 10 is the longest.
	EXPECT_EQ(aCounts, (std::vector<int>{6, 7, 8, 9, 10, 9, 8, 7, 6}));

	// Gears are kept on about four places in five; over a few deals every one of the 46 shows.
	std::set<std::pair<int, int>> aPlaces;
	for (unsigned aSeed = 1; aSeed <= 30; ++aSeed)
	{
		srand(aSeed);
		ArtefactRules aDeal(Words{{"CAT", "DOG", "EMU"}});
		for (const Fenwix::Artefact_gear& aGear : aDeal.Gears())
		{
			EXPECT_GE(aGear.mGear, 0);
			EXPECT_LT(aGear.mGear, 8);
			EXPECT_GE(aGear.mC, 100);
			EXPECT_LT(aGear.mC, 250);
			EXPECT_GE(std::fabs(aGear.fRotationSpeed), 5.0f);
			EXPECT_LT(std::fabs(aGear.fRotationSpeed), 10.0f);
			// Each gear sits 32 left of and 32 below a ball, so undoing that offset must lead to a
			// ball.
			EXPECT_NE(BallAt(aDeal, {static_cast<int>(aGear.x) + 32, static_cast<int>(aGear.y) - 32}), nullptr);
			aPlaces.insert({static_cast<int>(aGear.x), static_cast<int>(aGear.y)});
		}
	}
	// A place stays empty in about 21 deals of 100, so one staying empty in all thirty is
	// practically impossible.
	EXPECT_EQ(aPlaces.size(), 46u);
}

// The deal as a plain walk: a gear place draws its keep test and, when kept, four more numbers;
// then every letter draws balls until a free one.
std::vector<char> ReferenceLetters(unsigned theSeed, const Words& theWords, std::vector<int>& theGearPictures)
{
	srand(theSeed);
	std::vector<char> aLetters;
	for (int aRow = 1; aRow <= 9; ++aRow)
		for (int aColumn = 0; aColumn < 10; ++aColumn)
		{
			// Odd rows are shifted right by half a step. In row 1 column 0 gives x 152, and 288² +
			// 224² = 133120 is over the limit of 84099, so there is no ball; column 2 gives 280,
			// and 160² + 224² = 75776 makes it ball 0.
			int aX = 120 + 64 * aColumn + 32 * (aRow % 2);
			int aY = 161 + 56 * (aRow - 1);
			if ((aX - 440) * (aX - 440) + (aY - 385) * (aY - 385) <= 84099)
				aLetters.push_back(0);
			int aGx = aX - 32 - 440;
			int aGy = aY + 32 - 385;
			// The distance test must stand before the draw: a place outside the gear circle uses
			// no random number. Swapping the two would shift every later draw.
			if (aGx * aGx + aGy * aGy <= 52899 && rand() % 100 > 20)
			{
				theGearPictures.push_back(rand() % 8);
				// The values of these three draws are not compared, but they must be taken to keep
				// the sequence in step with the deal.
				rand();
				rand();
				rand();
			}
		}
	for (const std::string& aWord : theWords)
		for (char aLetter : aWord)
		{
			// A word of unusable length is left before any draw, so it does not disturb the
			// letters of the words after it.
			if (aWord.size() < 2 || aWord.size() > 10)
				break;
			int aBall;
			do
				aBall = rand() % 70;
			while (aLetters[aBall] != 0);
			aLetters[aBall] = aLetter;
		}
	return aLetters;
}

TEST(ArtefactTest, SeededDealsDrawInTheOrderOfTheWalk)
{
	// The one-letter word in the middle shows that skipping it uses no draws: LANTERN must still
	// land where the walk puts it. Repeated letters such as the two Ls each get a ball of their
	// own.
	const Words aWords = {{"QUILL", "X", "LANTERN"}};
	for (unsigned aSeed : {1u, 17u, 4242u})
	{
		std::vector<int> aPictures;
		std::vector<char> aLetters = ReferenceLetters(aSeed, aWords, aPictures);
		// The walk has used up the sequence, so the seed is set again to let the real deal start
		// from the same number.
		srand(aSeed);
		ArtefactRules aRules(aWords);
		ASSERT_EQ(aRules.Gears().size(), aPictures.size());
		for (size_t i = 0; i < aPictures.size(); ++i)
			EXPECT_EQ(aRules.Gears()[i].mGear, aPictures[i]);
		for (size_t i = 0; i < aLetters.size(); ++i)
			EXPECT_EQ(aRules.Balls()[i].mSymbol, aLetters[i]) << "seed " << aSeed << " ball " << i;
	}
}

TEST(ArtefactTest, UnusableWordsAreNotScatteredAndCountAsFound)
{
	// One letter is too short, and eleven are more than the longest row can hold. Only CAT is
	// dealt, hence three letters on the balls.
	ArtefactRules aRules(Words{{"A", "CAT", "ABCDEFGHIJK"}});
	int aLetters = 0;
	for (const Artefact_ball& aBall : aRules.Balls())
		aLetters += aBall.mSymbol != 0;
	EXPECT_EQ(aLetters, 3);
	EXPECT_FALSE(aRules.WordToFind(0));
	EXPECT_TRUE(aRules.WordToFind(1));
	EXPECT_FALSE(aRules.WordToFind(2));
	EXPECT_EQ(aRules.InfoText("Spell:"), "Spell:\nCAT");
}

TEST(ArtefactTest, HoverSelectsAWholeRingOrNothingOnTheRim)
{
	ArtefactRules aRules(Words{{"CAT", "DOG", "EMU"}});
	// The point is about 28 pixels from the ball's middle and still picks it. Seven selected balls
	// are the centre and its six neighbours.
	aRules.MouseMove(kCentre.first + 20, kCentre.second + 20);
	ASSERT_EQ(aRules.Balls()[aRules.CenterBall()].x, kCentre.first);
	int aSelected = 0;
	for (const Artefact_ball& aBall : aRules.Balls())
		aSelected += aBall.bSelected;
	EXPECT_EQ(aSelected, 7);
	for (auto aPlace : {kCentre, kEast, kNorthEast, kNorthWest, kWest, kSouthWest, kSouthEast})
		EXPECT_TRUE(BallAt(aRules, aPlace)->bSelected);

	aRules.MouseMove(kRim.first, kRim.second);
	EXPECT_EQ(aRules.Balls()[aRules.CenterBall()].x, kRim.first) << "the rim ball stays the centre";
	for (const Artefact_ball& aBall : aRules.Balls())
		EXPECT_FALSE(aBall.bSelected);
	for (const Fenwix::Artefact_gear& aGear : aRules.Gears())
		EXPECT_FALSE(aGear.bSelected);

	// Away from the balls the centre becomes -1 and a press is refused, unlike on the rim, where a
	// centre remains and a press starts an empty turn.
	aRules.MouseMove(10, 10);
	EXPECT_EQ(aRules.CenterBall(), -1);
	EXPECT_FALSE(aRules.MouseDown());
}

TEST(ArtefactTest, ATurnMovesTheRingASixthCounterClockwise)
{
	const Words aWords = {{"CAT", "DOG", "EMU"}};
	// All nine letters of the words have to be in the save, so M and U are parked at the two ends
	// of the middle row, out of reach of the ring.
	ArtefactRules aRules = LoadedGame(aWords, {{kCentre, 'E'},
	                                           {kEast, 'C'},
	                                           {kNorthEast, 'A'},
	                                           {kNorthWest, 'T'},
	                                           {kWest, 'D'},
	                                           {kSouthWest, 'O'},
	                                           {kSouthEast, 'G'},
	                                           {{152, 385}, 'M'},
	                                           {{728, 385}, 'U'}});
	aRules.MouseMove(kCentre.first, kCentre.second);
	ASSERT_TRUE(aRules.MouseDown());
	for (int i = 0; i < 7; ++i)
		aRules.Update(1.0f);
	// The mouse moving mid-turn changes nothing.
	int aCentre = aRules.CenterBall();
	aRules.MouseMove(kRim.first, kRim.second);
	EXPECT_EQ(aRules.CenterBall(), aCentre);
	// A press during a turn is refused as well, so turns cannot overlap. The 7 updates before and
	// the 8 after make up the full fifteen.
	EXPECT_FALSE(aRules.MouseDown());
	for (int i = 0; i < 8; ++i)
		aRules.Update(1.0f);
	EXPECT_FALSE(aRules.IsRotating());

	EXPECT_EQ(LetterAt(aRules, kCentre), 'E');
	EXPECT_EQ(LetterAt(aRules, kNorthEast), 'C');
	EXPECT_EQ(LetterAt(aRules, kNorthWest), 'A');
	EXPECT_EQ(LetterAt(aRules, kWest), 'T');
	EXPECT_EQ(LetterAt(aRules, kSouthWest), 'D');
	EXPECT_EQ(LetterAt(aRules, kSouthEast), 'O');
	EXPECT_EQ(LetterAt(aRules, kEast), 'G');
	// Every ball is back on a grid place.
	std::set<std::pair<long, long>> aPlaces;
	for (const Artefact_ball& aBall : aRules.Balls())
	{
		// The grid is not a perfect hexagon: turning the offset (32, 56 up) by 60 degrees gives
		// about (-32.5, 55.7), not (-32, 56). Whole coordinates thus mean that the balls were set
		// onto their places, so small errors cannot build up over many turns.
		EXPECT_FLOAT_EQ(aBall.x, std::round(aBall.x));
		aPlaces.insert({std::lround(aBall.x), std::lround(aBall.y)});
	}
	EXPECT_EQ(aPlaces.size(), 70u);
}

TEST(ArtefactTest, AnEmptyTurnOnTheRimStillChecksTheWords)
{
	// CAT and TOE share their T; a spare T lies elsewhere.
	const Words aWords = {{"CAT", "TOE", "DOG"}};
	// CAT reads along row 4, and TOE runs down to the right from the same T, so words may be read
	// on a slant and may share a ball. The spare T is there because the save needs the letters of
	// both words.
	ArtefactRules aRules = LoadedGame(aWords, {{{312, 329}, 'C'},
	                                           {{376, 329}, 'A'},
	                                           {{440, 329}, 'T'},
	                                           {{472, 385}, 'O'},
	                                           {{504, 441}, 'E'},
	                                           {{248, 553}, 'D'},
	                                           {{312, 553}, 'O'},
	                                           {{376, 553}, 'G'},
	                                           {{280, 161}, 'T'}});
	std::vector<float> aBefore;
	for (const Artefact_ball& aBall : aRules.Balls())
		aBefore.push_back(aBall.x);
	ArtefactStep_t aStep = TurnAround(aRules, kRim);
	for (size_t i = 0; i < aBefore.size(); ++i)
		ASSERT_EQ(aRules.Balls()[i].x, aBefore[i]);
	EXPECT_TRUE(aStep.bWon);
	EXPECT_EQ(aStep.mWordsFirstFound, 3);
	EXPECT_TRUE(BallAt(aRules, {440, 329})->bOk);
	// Only balls that are part of a found word are marked, so the unused T stays unmarked even
	// though the game is won.
	EXPECT_FALSE(BallAt(aRules, {280, 161})->bOk);
	EXPECT_EQ(aRules.InfoText("Spell:"), "Spell:");
}

TEST(ArtefactTest, ABrokenWordIsToFindAgainButSoundsOnlyOnce)
{
	const Words aWords = {{"CAT", "DOG", "EMU"}};
	// CAT reads east along row 4; EMU is scattered apart.
	ArtefactRules aRules = LoadedGame(aWords, {{{312, 329}, 'C'},
	                                           {kNorthWest, 'A'},
	                                           {kNorthEast, 'T'},
	                                           {{248, 553}, 'D'},
	                                           {{312, 553}, 'O'},
	                                           {{376, 553}, 'G'},
	                                           {{280, 161}, 'E'},
	                                           {{600, 161}, 'M'},
	                                           {{728, 385}, 'U'}});
	ArtefactStep_t aStep = TurnAround(aRules, kRim);
	EXPECT_FALSE(aStep.bWon);
	EXPECT_EQ(aStep.mWordsFirstFound, 2);
	EXPECT_EQ(aRules.InfoText("Spell:"), "Spell:\nEMU");
	EXPECT_TRUE(BallAt(aRules, {312, 329})->bOk);

	// C lies outside this ring and stays put, while A moves to the west and T to the north-west,
	// which breaks CAT. The mark on C must go too, although that ball never moved.
	aStep = TurnAround(aRules, kCentre);
	EXPECT_EQ(aStep.mWordsFirstFound, 0);
	EXPECT_TRUE(aRules.WordToFind(0));
	EXPECT_FALSE(BallAt(aRules, {312, 329})->bOk);
	EXPECT_EQ(aRules.InfoText("Spell:"), "Spell:\nCAT\nEMU");

	for (int aTurn = 0; aTurn < 5; ++aTurn)
		aStep = TurnAround(aRules, kCentre);
	EXPECT_FALSE(aRules.WordToFind(0)) << "six sixths bring the ring home";
	// CAT is found again here, but a repeated find is not counted as a first one.
	EXPECT_EQ(aStep.mWordsFirstFound, 0);
}

TEST(ArtefactTest, ATurnThatCompletesTheLastWordWins)
{
	const Words aWords = {{"CAT", "DOG", "EMU"}};
	// A at north-east and T at east turn to north-west and north-east behind C.
	ArtefactRules aRules = LoadedGame(aWords, {{{312, 329}, 'C'},
	                                           {kNorthEast, 'A'},
	                                           {kEast, 'T'},
	                                           {{248, 553}, 'D'},
	                                           {{312, 553}, 'O'},
	                                           {{376, 553}, 'G'},
	                                           {{280, 161}, 'E'},
	                                           {{344, 161}, 'M'},
	                                           {{408, 161}, 'U'}});
	// DOG and EMU were complete when loaded, yet they count only now together with CAT, hence
	// three first finds in one step.
	ArtefactStep_t aStep = TurnAround(aRules, kCentre);
	EXPECT_TRUE(aStep.bWon);
	EXPECT_EQ(aStep.mWordsFirstFound, 3);
}

TEST(ArtefactTest, SaveMidTurnKeepsTheStartAndLoadsBack)
{
	const Words aWords = {{"CAT", "DOG", "EMU"}};
	srand(11);
	ArtefactRules aRules(aWords);
	aRules.MouseMove(kCentre.first, kCentre.second);
	aRules.MouseDown();
	for (int i = 0; i < 5; ++i)
		aRules.Update(1.0f);
	CSerialization aStore;
	aRules.Save(aStore);
	// Four entries for each of the 70 balls and two for each of the three words, 286 in all.
	EXPECT_EQ(aStore.GSerializationStorage.size(), 70u * 4 + 6);
	EXPECT_EQ(aStore.Read("artefact_word_find_3"), "1");

	// A different seed gives this game another deal, so a match with the deal of seed 11 below can
	// only come from the save.
	srand(12);
	ArtefactRules aLoaded(aWords);
	ASSERT_TRUE(aLoaded.Load(aStore)) << aLoaded.LoadError();
	EXPECT_FALSE(aLoaded.IsRotating());
	EXPECT_EQ(aLoaded.CenterBall(), -1);
	srand(11);
	ArtefactRules aDealt(aWords);
	for (size_t i = 0; i < 70; ++i)
	{
		EXPECT_EQ(aLoaded.Balls()[i].x, aDealt.Balls()[i].x);
		EXPECT_EQ(aLoaded.Balls()[i].y, aDealt.Balls()[i].y);
		EXPECT_EQ(aLoaded.Balls()[i].mSymbol, aDealt.Balls()[i].mSymbol);
	}
}

TEST(ArtefactTest, DamagedSavesLeaveTheFreshDealAlone)
{
	const Words aWords = {{"CAT", "DOG", "EMU"}};
	const Letters aLetters = {{{312, 329}, 'C'}, {kNorthEast, 'A'}, {kEast, 'T'}, {{248, 553}, 'D'}, {{312, 553}, 'O'},
	                          {{376, 553}, 'G'}, {{280, 161}, 'E'},  {{344, 161}, 'M'}, {{408, 161}, 'U'}};
	CSerialization aGood = LetterStore(aWords, aLetters);
	// Ball 0 stands at (280, 161); ball 1 at (344, 161).
	Fenwix::Test::ExpectDamagedSavesRefused(
		aGood,
		{
			{"artefact_ball_x_0", "281"},       // off the grid
			{"artefact_ball_x_0", "216"},       // outside the circle
			{"artefact_ball_x_0", "344"},       // two balls on one place
			{"artefact_ball_symbol_5", "256"},  // letter code beyond a byte
			{"artefact_ball_symbol_0", "88"},   // a letter no word has
			{"artefact_ball_symbol_0", "0"},    // a letter lost
			{"artefact_ball_ok_3", "2"},        // flag not 0 or 1
			{"artefact_word_find_2", nullptr},  // word flag missing
			{"artefact_ball_y_69", nullptr},    // position missing
		},
		[&aWords] {
			// Seeding inside the factory makes each new game the same deal, so the letters left
			// after a refused load can be compared with those of an untouched game.
			srand(8);
			return ArtefactRules(aWords);
		},
		[](const ArtefactRules& theRules) {
			std::vector<char> aSymbols;
			for (const Artefact_ball& aBall : theRules.Balls())
				aSymbols.push_back(aBall.mSymbol);
			return aSymbols;
		});
	// The undamaged save has to load, otherwise the refusals above might come from the save itself
	// and not from the damage.
	ArtefactRules aRules(aWords);
	EXPECT_TRUE(aRules.Load(aGood)) << aRules.LoadError();
}

} // namespace
