#include "minigames/Morse.h"

#include "common/CheatMode.h"
#include "common/Corvane.h"
#include "common/Serialize.h"
#include "play/GameTable.h"
#include "shell/GameApp.h"
#include "gamesupport/MiniGameHarness.h"

#include "SceneBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

using namespace Fenwix;

namespace
{

// Where the diary would put the game, and the page area it would give it.
const int OFFSET_X = 180;
const int OFFSET_Y = 60;
const TRect<int> PAGE(OFFSET_X - 40, OFFSET_Y - 20, 620, 640);

typedef std::pair<int, int> Point_t;

class MorseListenerTest : public Fenwix::Test::MiniGameFixture
{
protected:
	void SetUp() override
	{
		MiniGameFixture::SetUp();
		if (IsSkipped())
			return;
		gCheatMode = 0;
		Host([](GameApp* theApp, MiniGameHost*) { return MakeGame(LISTENER_MORSE, {theApp, nullptr, nullptr}); },
			 LISTENER_MORSE);
		mHost->Open();
		Game().mOffsetX = OFFSET_X;
		Game().mOffsetY = OFFSET_Y;
		Game().mRules.SetClipRect(PAGE);
		DrawFrame();
	}
	void TearDown() override
	{
		gCheatMode = 0;
		MiniGameFixture::TearDown();
	}

	Morse& Game() { return *static_cast<Morse*>(mHost->InProgress()); }

	// The strips as the next draw lays them out, from a copy of the game.
	MorseLayout_t Layout()
	{
		MorseRules aCopy = Game().mRules;
		return aCopy.Layout(OFFSET_X, OFFSET_Y, Game().GetTileWidth(Game().mPaper->frameID));
	}
	// The middle of the coded letter at thePosition of the text.
	Point_t LetterPoint(int thePosition)
	{
		for (const MorseStrip_t& aStrip : Layout().mStrips)
			for (const MorseLetter_t& aLetter : aStrip.mLetters)
				if (aLetter.mPosition == thePosition)
					return {aLetter.mX + OFFSET_X + 40, aStrip.mPaperY + OFFSET_Y};
		ADD_FAILURE() << "no letter at " << thePosition;
		return {0, 0};
	}
	Point_t LegendPoint(char theLetter)
	{
		int x = 0;
		int y = 0;
		MorseRules::LegendPosition(theLetter - 'A', Layout().mNextPaperY, &x, &y);
		return {x + OFFSET_X + 30, y + OFFSET_Y - 10};
	}
	// The mouse moved there and a frame drawn, as the player sees it before clicking.
	void Hover(Point_t thePoint)
	{
		MoveMouseTo(thePoint.first, thePoint.second);
		RunUntilInputDone();
		DrawFrame();
	}
	void ClickWithoutDraw(Point_t thePoint)
	{
		Hover(thePoint);
		ClickAt(thePoint.first, thePoint.second);
		RunUntilInputDone();
	}
	void Drop(char theLetter, int thePosition)
	{
		ClickWithoutDraw(LegendPoint(theLetter));
		DrawFrame();
		ClickWithoutDraw(LetterPoint(thePosition));
		DrawFrame();
	}
	int PaperSounds() { return Log().SoundCount(SOUND_PAPER); }
};

TEST_F(MorseListenerTest, TheSampleTextIsDecodedLetterByLetterWithAFrameBetweenClicks)
{
	const std::string& aText = Game().mRules.Text();
	ASSERT_EQ(aText, mApp->GetString("morse_text"));
	EXPECT_EQ(Game().mIDName, "morse");
	EXPECT_TRUE(Game().IsDiaryPuzzle());
	SaveShot("fresh");
	int aLetters = 0;
	for (int aPosition = 0; aPosition < static_cast<int>(aText.size()); aPosition++)
	{
		if (Game().mRules.RefChar(aPosition) != 0)
			continue;
		ASSERT_FALSE(Game().IsPuzzleSolved());
		Drop(aText[aPosition], aPosition);
		ASSERT_EQ(Game().mRules.RefChar(aPosition), aText[aPosition]) << "at " << aPosition;
		EXPECT_EQ(PaperSounds(), ++aLetters);
		if (aLetters == 6)
			SaveShot("half");
	}
	EXPECT_TRUE(Game().IsPuzzleSolved());
	// Solved: the legend is gone, so hovering where it was finds no letter to pick up.
	Point_t aLegend = LegendPoint('E');
	ClickWithoutDraw(aLegend);
	DrawFrame();
	EXPECT_EQ(Game().mRules.SelectedSymbol(), -1);
	SaveShot("solved");
}

TEST_F(MorseListenerTest, LettersArePutDownByTheDrawAndCanBeReplacedRemovedOrDropped)
{
	const int S = 0; // the text starts "SEEK"
	const int K = 3;
	ASSERT_EQ(Game().mRules.Text().substr(0, 4), "SEEK");

	// The click on the coded letter only arms the carried letter; the draw puts it down.
	ClickWithoutDraw(LegendPoint('S'));
	DrawFrame();
	EXPECT_EQ(Game().mRules.SelectedSymbol(), 'S' - 'A');
	ClickWithoutDraw(LetterPoint(S));
	EXPECT_EQ(Game().mRules.RefChar(S), 0);
	EXPECT_EQ(PaperSounds(), 0);
	DrawFrame();
	EXPECT_EQ(Game().mRules.RefChar(S), 'S');
	EXPECT_EQ(PaperSounds(), 1);

	// A wrong letter stays, red, until it is clicked with nothing carried.
	Drop('Q', K);
	EXPECT_EQ(Game().mRules.RefChar(K), 'Q');
	EXPECT_FALSE(Game().mRules.IsRight(K));
	SaveShot("wrong");
	ClickWithoutDraw(LetterPoint(K));
	DrawFrame();
	EXPECT_EQ(Game().mRules.RefChar(K), 0);
	EXPECT_EQ(PaperSounds(), 2) << "taking a letter off is silent";

	// The same right letter again is put down and sounds; a right letter is no target otherwise.
	Drop('S', S);
	EXPECT_EQ(Game().mRules.RefChar(S), 'S');
	EXPECT_EQ(PaperSounds(), 3);
	ClickWithoutDraw(LetterPoint(S));
	DrawFrame();
	EXPECT_EQ(Game().mRules.RefChar(S), 'S');

	// A carried letter is lost off the page, or by a click that finds no target.
	ClickWithoutDraw(LegendPoint('K'));
	Hover({PAGE.mX + PAGE.mWidth + 5, 300});
	EXPECT_EQ(Game().mRules.SelectedSymbol(), -1);
	ClickWithoutDraw(LegendPoint('K'));
	DrawFrame();
	ClickWithoutDraw({PAGE.mX + 5, PAGE.mY + 5});
	DrawFrame();
	EXPECT_EQ(Game().mRules.SelectedSymbol(), -1);
	Hover(LetterPoint(K));
	EXPECT_EQ(Game().mRules.RefChar(K), 0);
	EXPECT_EQ(PaperSounds(), 3);
}

TEST_F(MorseListenerTest, TheCheatKeySolvesOnlyInTheCheatMode)
{
	PressKey(SDLK_RETURN);
	RunUntilInputDone();
	EXPECT_FALSE(Game().IsPuzzleSolved());
	gCheatMode = 1;
	PressKey(SDLK_RETURN);
	RunUntilInputDone();
	EXPECT_TRUE(Game().IsPuzzleSolved());
}

TEST_F(MorseListenerTest, PlacedLettersComeBackWithTheirColoursAndBadSavesGiveTheTextOfTheTable)
{
	Drop('S', 0);
	Drop('T', 1);
	CSerialization aSaved;
	ASSERT_TRUE(Game().save(&aSaved));

	// A profile's game is made by the table and loaded at once.
	std::unique_ptr<CEventListener> aLoaded(MakeGame(LISTENER_MORSE, {mApp.get(), nullptr, nullptr}));
	ASSERT_TRUE(aLoaded->load(&aSaved));
	const MorseRules& aRules = static_cast<Morse*>(aLoaded.get())->mRules;
	EXPECT_EQ(aRules.Text(), Game().mRules.Text());
	for (int aPosition = 0; aPosition < static_cast<int>(aRules.Text().size()); aPosition++)
		ASSERT_EQ(aRules.RefChar(aPosition), Game().mRules.RefChar(aPosition)) << aPosition;
	EXPECT_TRUE(aRules.IsRight(0));
	EXPECT_FALSE(aRules.IsRight(1));

	const std::vector<Fenwix::Test::SaveDamage> DAMAGES = {
		{"morse_text", ""},
		{"morse_text", static_cast<const char*>(nullptr)},
		{"morse_reftext_0", "115"},  // 's'
		{"morse_reftext_4", "65"},   // the blank after "SEEK"
		{"morse_reftext_26", static_cast<const char*>(nullptr)},
		{"morse_reftext_2", "6x"},
	};
	Fenwix::Test::ExpectRefusedLoadsKeepTheFreshGame(
		aSaved, DAMAGES, [&] { return MakeGame(LISTENER_MORSE, {mApp.get(), nullptr, nullptr}); }, "morse");
}

// The sample set but for a "morse" scene with the paper alone.
class BrokenMorseTest : public Fenwix::Test::OwnSceneFixture
{
protected:
	std::string SceneName() const override { return "morse"; }
	void AddObjects(DataGen::SceneBuilder& theScene) const override
	{
		theScene.AddShape("paper", 520, 44);
		theScene.Place("paper", 180, 30);
	}
};

TEST_F(BrokenMorseTest, ASceneLackingTheMarksIsNamedAndTheGameCountsAsSolved)
{
	Host([](GameApp* theApp, MiniGameHost*) { return new Morse(theApp, nullptr, "SOS"); }, LISTENER_MORSE);
	testing::internal::CaptureStderr();
	Morse* aGame = static_cast<Morse*>(mHost->Open());
	std::string anError = testing::internal::GetCapturedStderr();
	EXPECT_NE(anError.find("\"morse\" has no object \"dot\""), std::string::npos) << anError;
	EXPECT_NE(anError.find("\"morse\" has no object \"line\""), std::string::npos) << anError;
	EXPECT_TRUE(aGame->IsPuzzleSolved());
	aGame->MouseDown(200, 200, 1);
	DrawFrame();
}

} // namespace
