// The diary in the running game: its pages laid out from their markup (drawn into a recording
// context with fonts of fixed-width glyphs), its puzzles placed on the pages, its tabs, arrows and
// page buttons, and the credits opened over the menu.
#include "Game/menus/MenuDialogFixture.h"

#include "common/Corvane.h"
#include "diary/Diary.h"
#include "diary/Puzzle.h"
#include "graphics/Graphics.h"
#include "shell/BigMessage.h"
#include "support/RecordingFont.h"
#include "support/RecordingImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Fenwix;
using namespace Fenwix::Test;

namespace
{

class DiaryTest : public MenuDialogFixture
{
protected:
	Diary* mDiary = nullptr;
	Player* mPlayer = nullptr;

	// The menu with the profile "Ada" and its diary at the book's place, open.
	void StartDiary()
	{
		CraftProfiles({"Ada"});
		StartMenu("Ada");
		Menu()->bMenu = false;
		mDiary = Menu()->mDiary;
		mPlayer = Menu()->mPlayer;
		mDiary->SetTrajectory(870, 650, 455, 400, false, false);
		mDiary->t = 1.0f;
	}

	// Opens the diary as the game does: it is open from the menu's next update on.
	void OpenDiary()
	{
		mDiary->SetTrajectory(870, 650, 455, 400, false, false);
		mDiary->bClose = false;
		Menu()->bDiary = true;
	}

	// The pages, two by two, with the first pages of the bookmarks STORY, CLUES, PUZZLES and
	// CREDITS.
	void SetPages(const std::vector<std::string>& thePages, std::vector<int> theFirstPages)
	{
		mDiary->mPages = thePages;
		mDiary->mPagesAlpha.assign(thePages.size(), 0.0f);
		for (size_t i = 0; i < theFirstPages.size(); i++)
			mDiary->mBookmarks[i].mPageID = theFirstPages[i];
		mDiary->mPageID = mDiary->mPrevPageID = 0;
	}

	std::string Text(const char* theId) { return mApp->GetString(theId); }
	TRect<int> Page(bool bRight) const { return mDiary->PageFrame(bRight); }
	int Middle(bool bRight) const { return Page(bRight).mX + Page(bRight).mWidth / 2; }
};

// Fonts whose glyphs are 10 pixels wide and whose lines are 16 high, standing in for the game's
// three while a test draws pages into a recording context.
class DiaryLayoutTest : public DiaryTest
{
protected:
	Fenwix::Test::RecordingFont mLarge{10};
	Fenwix::Test::RecordingFont mMedium{10};
	Fenwix::Test::RecordingFont mSmall{10};
	Font* mOld[3] = {nullptr, nullptr, nullptr};
	// Tall enough to see what is drawn below the page.
	RecordingImage mScreen{1024, 4096};
	Graphics mGraphics{&mScreen};

	void SetUp() override
	{
		DiaryTest::SetUp();
		mOld[0] = FONT_CORVANE;
		mOld[1] = FONT_CORVANEMEDIUM;
		mOld[2] = FONT_CORVANESMALL;
		FONT_CORVANE = &mLarge;
		FONT_CORVANEMEDIUM = &mMedium;
		FONT_CORVANESMALL = &mSmall;
	}
	void TearDown() override
	{
		FONT_CORVANE = mOld[0];
		FONT_CORVANEMEDIUM = mOld[1];
		FONT_CORVANESMALL = mOld[2];
		DiaryTest::TearDown();
	}

	// Draws page thePage as the diary draws its pages, the button state cleared first as Draw
	// does.
	void DrawPage(int thePage, bool bRight)
	{
		mDiary->mActiveButton = Diary_button_t();
		mDiary->DrawPageContent(&mGraphics, thePage, bRight);
	}
	// The diary open, what the menu drew meanwhile forgotten.
	void StartLayout()
	{
		StartDiary();
		ClearFonts();
	}
	void ClearFonts()
	{
		for (Fenwix::Test::RecordingFont* aFont : {&mLarge, &mMedium, &mSmall})
			aFont->mDrawn.clear();
	}
};

TEST_F(DiaryLayoutTest, RunsFlowDownThePageInTheirFontsAndFadeBelowIt)
{
	StartLayout();
	std::string aLong;
	for (int i = 0; i < 40; i++)
		aLong += "line" + std::to_string(i) + "\n";
	SetPages({"[h1]Title[br][h0]ab", aLong, "", "", "", "", "", ""}, {0, 2, 4, 6});
	DrawPage(0, false);
	const TRect<int> P = Page(false);
	// One large line (height 14: baseline 10 and descent 4), the break of 0.8 of 16, then the
	// medium run; both centred on the page.
	ASSERT_EQ(mLarge.mDrawn.size(), 1u);
	EXPECT_EQ(mLarge.mDrawn[0].mText, "Title");
	EXPECT_EQ(mLarge.mDrawn[0].mY, P.mY + 10);
	EXPECT_EQ(mLarge.mDrawn[0].mX, P.mX + (P.mWidth - 50) / 2);
	ASSERT_GE(mMedium.mDrawn.size(), 1u);
	EXPECT_EQ(mMedium.mDrawn[0].mText, "ab");
	EXPECT_EQ(mMedium.mDrawn[0].mY, P.mY + 14 + 12 + 10);
	EXPECT_EQ(mMedium.mDrawn[0].mColor, Color(0, 0, 0, 255));
	EXPECT_EQ(mDiary->mPagesAlpha[0], 1.0f);

	// Lines past the page bottom fade out over 32 pixels below it.
	ClearFonts();
	DrawPage(1, true);
	int aBottom = P.mY + P.mHeight;
	int aFaded = 0;
	for (const Fenwix::Test::RecordingFont::Drawn_s& aLine : mMedium.mDrawn)
	{
		if (aLine.mText.compare(0, 4, "line") != 0)
			continue;
		if (aLine.mY < aBottom + 32 - 16)
		{
			EXPECT_EQ(aLine.mColor.mAlpha, 255) << aLine.mText << " at " << aLine.mY;
		}
		else if (aLine.mY >= aBottom + 32 + 32)
		{
			EXPECT_EQ(aLine.mColor.mAlpha, 0) << aLine.mText << " at " << aLine.mY;
		}
		aFaded += aLine.mColor.mAlpha < 255 ? 1 : 0;
	}
	EXPECT_GT(aFaded, 0);
}

// Text wraps with room to spare inside the page frame, whose left page ends at the book's gutter:
// no line of a long run reaches within 8 pixels of either side.
TEST_F(DiaryLayoutTest, TextWrapsClearOfThePagesSides)
{
	StartLayout();
	std::string aRun;
	for (int i = 0; i < 60; i++)
		aRun += std::string(1 + i % 7, static_cast<char>('a' + i % 26)) + " ";
	SetPages({aRun, aRun, "", "", "", "", "", ""}, {0, 2, 4, 6});
	for (bool bRight : {false, true})
	{
		ClearFonts();
		DrawPage(bRight ? 1 : 0, bRight);
		const TRect<int> P = Page(bRight);
		size_t aLines = 0;
		for (const RecordingFont::Drawn_s& aLine : mMedium.mDrawn)
		{
			if (aLine.mY >= P.mY + P.mHeight - 16)
				continue; // the page number
			aLines++;
			int aWidth = mMedium.StringWidth(aLine.mText);
			EXPECT_GE(aLine.mX, P.mX + 8) << aLine.mText;
			EXPECT_LE(aLine.mX + aWidth, P.mX + P.mWidth - 8) << aLine.mText;
		}
		EXPECT_GT(aLines, 3u) << "the run wraps";
	}
}

TEST_F(DiaryLayoutTest, TheHoveredButtonIsRedAndTheOneActedOn)
{
	StartLayout();
	const std::string TWO = "[shuffle=mahjong]Shuffle[shuffle][br][restart=sudoku]Restart[restart]";
	SetPages({"[skip=dancing_men]Skip[skip]", TWO, "", "", "", "", "", ""}, {0, 2, 4, 6});
	const TRect<int> P = Page(false);
	struct Case
	{
		const char* mWhat;
		int mPage;
		int mMouseX;
		int mMouseY;
		bool mHighlight;
		std::string mAction;
		std::string mParam;
	} CASES[] = {
		{"over the text", 0, Middle(false), P.mY + 5, true, "skip", "dancing_men"},
		{"beside it: the action is kept, not hovered", 0, Middle(false) + 20, P.mY + 5, false, "skip", "dancing_men"},
		{"over the first of two", 1, Middle(true), P.mY + 5, true, "shuffle", "mahjong"},
		{"over the second", 1, Middle(true), P.mY + 14 + 16 + 5, true, "restart", "sudoku"},
		{"over neither: the last opened", 1, Middle(true), P.mY + 300, false, "restart", "sudoku"},
	};
	for (const Case& c : CASES)
	{
		SCOPED_TRACE(c.mWhat);
		ClearFonts();
		mDiary->mMouseX = c.mMouseX;
		mDiary->mMouseY = c.mMouseY;
		DrawPage(c.mPage, c.mPage == 1);
		EXPECT_EQ(mDiary->mActiveButton.bHighlight, c.mHighlight);
		EXPECT_EQ(mDiary->mActiveButton.mAction, c.mAction);
		EXPECT_EQ(mDiary->mActiveButton.mParam, c.mParam);
		int aRed = 0;
		for (const Fenwix::Test::RecordingFont::Drawn_s& aLine : mMedium.mDrawn)
			aRed += aLine.mColor == Color(255, 0, 0, 255) ? 1 : 0;
		EXPECT_EQ(aRed, c.mHighlight ? 1 : 0);
	}
}

TEST_F(DiaryLayoutTest, PuzzlesArePlacedOnTheFlowWithTheirClipsAndKeptInProgress)
{
	StartLayout();
	SetPages({"[br][raylot_map]", "[dancing_men][decode]", "", "", "", "", "", ""}, {0, 2, 4, 6});
	DrawPage(0, false);
	DrawPage(1, true);
	const TRect<int> L = Page(false);
	const TRect<int> R = Page(true);
	ASSERT_EQ(mDiary->mActiveListeners.size(), 3u);
	ASSERT_EQ(mPlayer->mPuzzlesInProgress.size(), 3u);
	struct Expected
	{
		int mID;
		const char* mName;
		int mOffsetX;
		int mOffsetY;
		TRect<int> mClip;
	} EXPECTED[] = {
		{LISTENER_RAYLOT_MAP, "raylot_map", Middle(false) - 200, L.mY + 16,
		 TRect<int>(L.mX - 20, L.mY, L.mWidth + 40, L.mHeight)},
		{LISTENER_DANCING_MEN, "dancing_men", Middle(true) - 200, R.mY,
		 TRect<int>(R.mX - 20, R.mY, R.mWidth + 40, R.mHeight)},
		{LISTENER_DECODE, "decode", Middle(true) - 200, R.mY + 255, R},
	};
	for (size_t i = 0; i < 3; i++)
	{
		const Expected& e = EXPECTED[i];
		SCOPED_TRACE(e.mName);
		Puzzle* aPuzzle = dynamic_cast<Puzzle*>(mDiary->mActiveListeners[i]);
		ASSERT_NE(aPuzzle, nullptr);
		EXPECT_EQ(aPuzzle, mPlayer->FindPuzzle(e.mID));
		EXPECT_EQ(aPuzzle->mIDName, e.mName);
		EXPECT_EQ(aPuzzle->mOffsetX, e.mOffsetX);
		EXPECT_EQ(aPuzzle->mOffsetY, e.mOffsetY);
		EXPECT_EQ(aPuzzle->mClipRect.mX, e.mClip.mX);
		EXPECT_EQ(aPuzzle->mClipRect.mY, e.mClip.mY);
		EXPECT_EQ(aPuzzle->mClipRect.mWidth, e.mClip.mWidth);
		EXPECT_EQ(aPuzzle->mClipRect.mHeight, e.mClip.mHeight);
		EXPECT_EQ(aPuzzle->bPuzzleDecode, e.mID == LISTENER_DECODE);
	}
	// The map was laid out in the page less its lowest 50 pixels, before the wider clip of every
	// draw; the pieces lie across the page.
	Puzzle& aMap = *dynamic_cast<Puzzle*>(mDiary->mActiveListeners[0]);
	for (const auto& aPiece : aMap.objects)
	{
		if (!aPiece->bPuzzleElement)
			continue;
		EXPECT_GE(aPiece->x + aMap.mOffsetX, L.mX);
		EXPECT_LE(aPiece->x + aMap.mOffsetX, L.mX + L.mWidth);
	}

	// Drawn again, the same games; turned away, they leave the page but stay in progress.
	mDiary->mActiveListeners.clear();
	DrawPage(1, true);
	EXPECT_EQ(mPlayer->mPuzzlesInProgress.size(), 3u);
	EXPECT_EQ(mDiary->mActiveListeners.size(), 2u);
	mDiary->mActiveListeners.clear();
	DrawPage(2, false);
	EXPECT_TRUE(mDiary->mActiveListeners.empty());
	EXPECT_EQ(mPlayer->mPuzzlesInProgress.size(), 3u);
}

TEST_F(DiaryLayoutTest, PageNumbersAndArrowsShowWhereThereArePagesToTurnTo)
{
	StartLayout();
	SetPages({"a", "b", "c", "d", "e", "f", "", ""}, {0, 2, 4, 6});
	auto Footer = [&](int thePage, bool bRight) {
		ClearFonts();
		DrawPage(thePage, bRight);
		std::vector<std::string> aTexts;
		for (const Fenwix::Test::RecordingFont::Drawn_s& aLine : mMedium.mDrawn)
			if (aLine.mY == Page(bRight).mY + Page(bRight).mHeight)
				aTexts.push_back(aLine.mText);
		return aTexts;
	};
	EXPECT_EQ(Footer(0, false), std::vector<std::string>({"- 1 -"})) << "no << on the first pair";
	EXPECT_EQ(Footer(1, true), std::vector<std::string>({"- 2 -", ">>"}));
	EXPECT_EQ(Footer(2, false), std::vector<std::string>({"- 3 -", "<<"}));
	// The pair after the third is empty: the third is the last to turn to.
	EXPECT_EQ(Footer(5, true), std::vector<std::string>({"- 6 -"}));
	mDiary->bMenu = true;
	EXPECT_TRUE(Footer(3, true).empty()) << "opened from the menu: no numbers, no arrows";
}

TEST_F(DiaryLayoutTest, APictureIsCachedWithoutRegardToCaseAndFadesBelowThePage)
{
	StartLayout();
	SetPages({"[img=01][img=01]", "[img=nothing_here][h1]x", "", "", "", "", "", ""}, {0, 2, 4, 6});
	DrawPage(0, false);
	ASSERT_EQ(mDiary->mPictures.size(), 1u);
	Image* aPicture = mDiary->mPictures[0].mImage.get();
	mDiary->mPages[0] = "[img=01]";
	DrawPage(0, false);
	EXPECT_EQ(mDiary->mPictures.size(), 1u);
	// A missing picture moves nothing and is tried again.
	DrawPage(1, true);
	ASSERT_EQ(mLarge.mDrawn.size(), 1u);
	EXPECT_EQ(mLarge.mDrawn[0].mY, Page(true).mY + 10);
	EXPECT_EQ(mDiary->mPictures.size(), 1u);

	// A picture placed a picture's height and a half below the page bottom is drawn at half its
	// opacity; one placed higher at full opacity.
	const TRect<int> P = Page(false);
	int h = aPicture->GetHeight();
	for (int aDepth : {P.mHeight, P.mHeight + h + h / 2})
	{
		SCOPED_TRACE(aDepth);
		std::string aPage = "[h0]";
		for (int i = 0; i < aDepth / 16; i++)
			aPage += "[br]";
		mDiary->mPages[0] = aPage + "[img=01]";
		mScreen.mCalls.clear();
		DrawPage(0, false);
		int y = P.mY + aDepth / 16 * 16;
		int F = P.mY + P.mHeight + h;
		int anAlpha = y < F ? 255 : (F + h - y) * 255 / h;
		std::string aColor = "rgba(255,255,255," + std::to_string(anAlpha) + ")";
		bool bFound = false;
		for (const RecordedCall& aCall : mScreen.mCalls)
			bFound = bFound || (aCall.mImage == aPicture && aCall.mText.find(aColor) != std::string::npos);
		EXPECT_TRUE(bFound) << aColor;
	}
}

// Before the first update after opening, the mouse is not seen: no tab can be clicked. Two tab
// clicks within one update turn once.
TEST_F(DiaryTest, TabsTurnOnceAnUpdateAndOnlyOnceTheDiaryIsOpen)
{
	StartDiary();
	SetPages({"", "", "clue", "", "puzzle", "", "", ""}, {0, 2, 4, 6});
	mDiary->t = 0.0f;
	// The clue tab stands first at (930, 170), the puzzle tab 60 below.
	OpenDiary();
	mDiary->MouseMove(930, 230);
	mDiary->MouseDown(930, 230, 1);
	EXPECT_EQ(mDiary->mHighlightBookmark, -1);
	EXPECT_EQ(mDiary->mPageID, 0);

	RunSteps(1);
	ASSERT_EQ(mDiary->t, 1.0f);
	mDiary->MouseMove(930, 230);
	EXPECT_EQ(mDiary->mHighlightBookmark, 2);
	mDiary->MouseDown(930, 230, 1);
	mDiary->MouseMove(930, 170);
	mDiary->MouseDown(930, 170, 1);
	EXPECT_EQ(mDiary->mPageID, 4) << "the second turn waits for the update";
	EXPECT_EQ(Log().SoundCount(SOUND_PAGETURN), 1);
	RunSteps(1);
	mDiary->MouseDown(930, 170, 1);
	EXPECT_EQ(mDiary->mPageID, 2);
}

// The arrows turn pair by pair; none leads before the first pair or past the last written one.
TEST_F(DiaryTest, ArrowsTurnToTheNeighbouringPairs)
{
	StartDiary();
	SetPages({"a", "b", "c", "d", "e", "f", "", ""}, {0, 2, 4, 6});
	OpenDiary();
	RunSteps(1);
	TPoint<int> aCorner = mDiary->BookCorner();
	const TPoint<int> NEXT(aCorner.mX + 842, aCorner.mY + 580);
	const TPoint<int> PREVIOUS(aCorner.mX + 66, aCorner.mY + 580);
	for (int aTurn = 0; aTurn < 3; aTurn++)
	{
		mDiary->MouseMove(NEXT.mX, NEXT.mY);
		mDiary->MouseDown(NEXT.mX, NEXT.mY, 1);
		RunSteps(1);
	}
	EXPECT_EQ(mDiary->mPageID, 4) << "the pair after the third is empty";
	EXPECT_FALSE(mDiary->bRightHighlight);
	EXPECT_TRUE(mPlayer->TipShown("TIP_TURNPAGE"));
	mDiary->MouseMove(PREVIOUS.mX, PREVIOUS.mY);
	EXPECT_TRUE(mDiary->bLeftHighlight);
	mDiary->MouseDown(PREVIOUS.mX, PREVIOUS.mY, 1);
	EXPECT_EQ(mDiary->mPageID, 2);
}

// The page's Skip asks first (TIP32, its text by the mode); OK takes 600 s in timed mode, never
// below 0, and solves the puzzle; Cancel changes nothing.
TEST_F(DiaryTest, ThePagesSkipAsksThenCostsTimeAndSolves)
{
	StartDiary();
	const struct
	{
		const char* mWhat;
		bool bRelaxed;
		BoxAnswer mAnswer;
		float mTimeAfter;
		bool bSolved;
	} CASES[] = {
		{"timed, 400 s left", false, BoxAnswer::Ok, 0.0f, true},
		{"relaxed", true, BoxAnswer::Ok, 400.0f, true},
		{"cancelled", false, BoxAnswer::Cancel, 400.0f, false},
	};
	for (const auto& c : CASES)
	{
		SCOPED_TRACE(c.mWhat);
		mPlayer->ErasePuzzles();
		SetPages({"[skip=dancing_men]Skip[skip]", "[dancing_men]", "", "", "", "", "", ""}, {0, 2, 4, 6});
		mPlayer->bRelaxedMode = c.bRelaxed;
		mPlayer->mTime = 400.0f;
		OpenDiary();
		RunSteps(1);
		const TRect<int> P = Page(false);
		MoveMouseTo(Middle(false), P.mY + 5);
		RunSteps(2);
		ASSERT_TRUE(mDiary->mActiveButton.bHighlight);
		std::string aText = Text(c.bRelaxed ? "TIP32_TEXT_NOTIMER" : "TIP32_TEXT");
		AnswerNextBox(Text("TIP32_HEADER"), c.mAnswer);
		ClickAt(Middle(false), P.mY + 5);
		RunUntil([&] { return Log().FindBox(Text("TIP32_HEADER")) != nullptr; }, 100, "the question");
		RunUntilInputDone();
		EXPECT_EQ(Log().FindBox(Text("TIP32_HEADER"))->mText, aText);
		EXPECT_EQ(mPlayer->mTime, c.mTimeAfter);
		ASSERT_NE(mPlayer->FindPuzzle("dancing_men"), nullptr);
		EXPECT_EQ(mPlayer->FindPuzzle("dancing_men")->IsPuzzleSolved(), c.bSolved);
		Log().mBoxes.clear();
		RunUntil([&] { return !mApp->IsMessageBox(); }, 200, "the question to close");
		mDiary->bClose = true;
		RunSteps(1);
	}
}

// Keys reach the puzzles of the shown pages: Enter with the cheat solves them.
TEST_F(DiaryTest, EnterWithTheCheatSolvesThePagesPuzzle)
{
	StartDiary();
	SetPages({"", "[decode]", "", "", "", "", "", ""}, {0, 2, 4, 6});
	OpenDiary();
	RunSteps(2);
	CEventListener* aDecode = mPlayer->FindPuzzle(LISTENER_DECODE);
	ASSERT_NE(aDecode, nullptr);
	PressKey(SDLK_RETURN);
	RunUntilInputDone();
	EXPECT_FALSE(aDecode->IsPuzzleSolved());
	gCheatMode = 1;
	PressKey(SDLK_RETURN);
	RunUntilInputDone();
	gCheatMode = 0;
	EXPECT_TRUE(aDecode->IsPuzzleSolved());
}

// Credits over the menu: only the credits and closing tabs and the credits' texts, no page numbers
// or arrows; closing empties the credits pair, which Quit saves so.
TEST_F(DiaryTest, CreditsOpenFromTheOptionsOverTheMenuAndCloseEmpty)
{
	CraftProfiles({"Ada"});
	StartMenu("Ada");
	ASSERT_NE(OpenFromMenu("Options", Menu()->mOptions), nullptr);
	ClickDialogObject("Options", "CREDITS_Unpressed");
	RunUntil([&] { return Menu()->bDiary && Menu()->mDiary->t == 1.0f; }, 100, "the credits");
	Diary* aDiary = Menu()->mDiary;
	RunSteps(2);
	int aCredits = aDiary->FindBookmark("CREDITS")->mPageID;
	EXPECT_EQ(aDiary->mPageID, aCredits);
	EXPECT_EQ(aDiary->mPages[static_cast<size_t>(aCredits)], "CREDITS_LEFT");
	EXPECT_TRUE(aDiary->bMenu);
	SaveShot("credits");

	// The closing tab stands second, 60 below the credits' tab.
	ClickAt(930, 230);
	RunUntil([&] { return !Menu()->bDiary; }, 100, "the diary to close");
	EXPECT_EQ(aDiary->mPages[static_cast<size_t>(aCredits)], "");
	EXPECT_TRUE(aDiary->mPages[static_cast<size_t>(aCredits) + 1].empty());
	QuitAndRestart();
	CSerialization aSaved = ReadProfile(AppTestDriver::HomeFolder(), 0);
	EXPECT_EQ(aSaved.Read(CSerialization::IP("mPagesText", aCredits)), "");
	EXPECT_EQ(aSaved.ReadI("mPageID"), 0);
}

// A diary always loads on its first page, whatever the profile says.
TEST_F(DiaryTest, ALoadedDiaryShowsItsFirstPage)
{
	CraftProfiles({"Ada"});
	CSerialization aProfile = ReadProfile(AppTestDriver::HomeFolder(), 0);
	aProfile.WriteI("mPageID", 2);
	ASSERT_TRUE(aProfile.Store(ProfilePath(0)));
	StartMenu("Ada");
	EXPECT_EQ(Menu()->mDiary->mPageID, 0);
	QuitAndRestart();
	EXPECT_EQ(ReadProfile(AppTestDriver::HomeFolder(), 0).ReadI("mPageID"), 0);
}

} // namespace
