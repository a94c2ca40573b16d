/*
 * Checks the modal message box: its answers, its fading, its layout and the tags in its text.
 * showMessageDialog runs the main loop itself and returns once the box has gone, so input for it
 * must be queued by update step before the call. Tests of layout and drawing skip that loop: they
 * build a box on the stack and lay it out or draw it directly. Expected heights are computed from
 * the loaded image and font, so they follow the sample data.
 */
#include "shell/BigMessage.h"

#include "gamesupport/GameFixture.h"
#include "images/Image.h"
#include "shell/BigButton.h"
#include "common/Corvane.h"
#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "support/RecordingImage.h"
#include "widgets/WidgetManager.h"

#include <gtest/gtest.h>

using namespace Fenwix;
using Fenwix::Test::GameFixture;

namespace
{

class MessageBoxTest : public GameFixture
{
protected:
	void SetUp() override
	{
		GameFixture::SetUp();
		// A skip inside the base SetUp returns from that function alone, so it has to be asked for
		// here before anything is loaded.
		if (!IsSkipped())
			LoadMainGroup();
	}

	int StepAfter(int theOffset) { return mApp->mUpdateCount + theOffset; }

	// Lays the open box out at theStep as its first draw would, with no content.
	void LayOutAt(int theStep)
	{
		// The box does not exist yet when this is queued, so the static pointer is read inside the
		// action, when the step comes.
		At(theStep, [] { BigMessage::mMessageBox->LayOut(0); });
	}

	void ClickButtonAt(int theStep, bool isCancel)
	{
		// The button's place is known only after the box is open and laid out, so it is worked out
		// inside the action and the click goes to the following step. Button coordinates are
		// relative to the box, hence the sum; half the size aims at the middle.
		At(theStep, [this, theStep, isCancel] {
			BigMessage* aBox = BigMessage::mMessageBox;
			BigButton* aButton = isCancel ? aBox->mCancelButton : aBox->mOkButton;
			mDriver->Click(theStep + 1, aBox->mX + aButton->mX + aButton->mWidth / 2,
						   aBox->mY + aButton->mY + aButton->mHeight / 2);
		});
	}
};

TEST_F(MessageBoxTest, EmptyMessageIsAnInvisiblePauseThatAnswersOk)
{
	int H = IMAGE_MESSAGE_BOX->GetHeight();
	int aStart = mApp->mUpdateCount;
	EXPECT_TRUE(BigMessage::showMessageDialog("", "caption", false));
	int aSteps = mApp->mUpdateCount - aStart;
	// Both terms are divisions rounded up, one fade at 4 a step and the other at 24. A height of
	// 100 would give 25 + 5 = 30 steps, with 2 allowed either way.
	EXPECT_NEAR(aSteps, (H + 3) / 4 + (H + 23) / 24, 2);
	EXPECT_FALSE(BigMessage::IsMessageBox());
}

struct Answer
{
	const char* mName;
	bool mShowCancel;
	SDLKey mKey; // SDLK_UNKNOWN: a click instead
	bool mClickCancel;
	bool mExpected;
};

void PrintTo(const Answer& theCase, std::ostream* theStream)
{
	*theStream << theCase.mName;
}

// The fixture already derives from the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring in that base a second time.
class MessageBoxAnswerTest : public MessageBoxTest, public ::testing::WithParamInterface<Answer>
{
};

TEST_P(MessageBoxAnswerTest, AnswersByKeyOrButtonAfterFadingInAndOut)
{
	const Answer& anAnswer = GetParam();
	// The layout must run before step 2, because the queued click reads the button positions it
	// sets.
	LayOutAt(StepAfter(1));
	if (anAnswer.mKey != SDLK_UNKNOWN)
		mDriver->KeyDown(StepAfter(2), anAnswer.mKey);
	else
		ClickButtonAt(StepAfter(2), anAnswer.mClickCancel);
	int aStart = mApp->mUpdateCount;
	EXPECT_EQ(BigMessage::showMessageDialog("Found it.", "Clue", anAnswer.mShowCancel), anAnswer.mExpected);
	// An answer during the fade-in waits for the box to appear fully, then it fades out.
	int H = IMAGE_MESSAGE_BOX->GetHeight();
	// Both divisions round down, which keeps this a lower bound: a height of 100 would demand 8 +
	// 4 = 12 steps.
	EXPECT_GE(mApp->mUpdateCount - aStart, H / 12 + H / 24);
	EXPECT_FALSE(BigMessage::IsMessageBox());
}

const Answer ANSWERS[] = {
	{"EnterIsOk", false, SDLK_RETURN, false, true},
	{"EscapeIsCancelWithoutCancelButton", false, SDLK_ESCAPE, false, false},
	{"EscapeIsCancel", true, SDLK_ESCAPE, false, false},
	{"OkButtonAlone", false, SDLK_UNKNOWN, false, true},
	{"OkButton", true, SDLK_UNKNOWN, false, true},
	{"CancelButton", true, SDLK_UNKNOWN, true, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, MessageBoxAnswerTest, testing::ValuesIn(ANSWERS),
						 [](const testing::TestParamInfo<Answer>& theInfo) { return std::string(theInfo.param.mName); });

TEST_F(MessageBoxTest, SecondBoxWhileOneIsOpenShowsNothingAndSaysSo)
{
	// These three start at the opposite of what is expected below, so the test also fails if the
	// action never runs.
	bool wasShownInside = true;
	bool aResultInside = true;
	bool wasOpenInside = false;
	At(StepAfter(5), [&] {
		wasOpenInside = BigMessage::IsMessageBox();
		aResultInside = BigMessage::showMessageDialog("Another", "Clue", false, &wasShownInside);
	});
	// Closes the first box one step after the inner call; without it the outer call would go on
	// waiting.
	mDriver->KeyDown(StepAfter(6), SDLK_RETURN);
	bool wasShown = false;
	EXPECT_TRUE(BigMessage::showMessageDialog("First", "Clue", false, &wasShown));
	EXPECT_TRUE(wasShown);
	EXPECT_TRUE(wasOpenInside);
	EXPECT_FALSE(aResultInside);
	EXPECT_FALSE(wasShownInside);
}

TEST_F(MessageBoxTest, ShutdownEndsTheWaitWithoutAnAnswer)
{
	mDriver->Quit(StepAfter(3));
	bool wasShown = false;
	// The result is false here as it is for a box that could not open. Only the last argument
	// tells the two apart.
	EXPECT_FALSE(BigMessage::showMessageDialog("Bye", "Clue", true, &wasShown));
	EXPECT_TRUE(wasShown);
	EXPECT_FALSE(BigMessage::IsMessageBox());
}

TEST_F(MessageBoxTest, ButtonsSitCentredAlongTheBottomOfTheLaidOutBox)
{
	int W = IMAGE_MESSAGE_BOX->GetWidth();
	for (bool withCancel : {false, true})
	{
		BigMessage aBox("text", "caption", withCancel);
		mApp->mWidgetManager->AddWidget(&aBox);
		aBox.LayOut(120);
		// The box lives on the stack, so the manager must let go of it before the end of this loop
		// pass.
		mApp->mWidgetManager->RemoveWidget(&aBox);
		// The content height of 120 gets 150 added for the rest of the box, and the buttons sit 50
		// above the lower edge: 270 - 50 = 220.
		EXPECT_EQ(aBox.mMessageBoxHeight, 270);
		EXPECT_EQ(aBox.mWidth, W);
		EXPECT_EQ(aBox.mX, 1024 / 2 - W / 2);
		EXPECT_EQ(aBox.mY, 768 / 2 - 270 / 2);
		EXPECT_EQ(aBox.mOkButton->mY, 220);
		if (!withCancel)
		{
			EXPECT_EQ(aBox.mOkButton->mWidth, 100);
			EXPECT_EQ(aBox.mOkButton->mX, (W - 100) / 2);
			continue;
		}
		// Added to the manager: the label's width in the button's font, plus 64.
		ASSERT_NE(aBox.mOkButton->mFont, nullptr);
		EXPECT_EQ(aBox.mOkButton->mWidth, aBox.mOkButton->mFont->StringWidth("OK") + 64);
		EXPECT_EQ(aBox.mCancelButton->mLabel, "Cancel");
		// Half the width of the button row, with its gap of 20. Widths of 90 and 120 would give
		// 115, so OK would start 110 left of the middle.
		int h = (aBox.mOkButton->mWidth + aBox.mCancelButton->mWidth + 20) / 2;
		EXPECT_EQ(aBox.mOkButton->mX, W / 2 - h + 5);
		EXPECT_EQ(aBox.mCancelButton->mX - (aBox.mOkButton->mX + aBox.mOkButton->mWidth), 20);
		EXPECT_EQ(aBox.mCancelButton->mY, 220);
	}
}

TEST_F(MessageBoxTest, CancelLabelFallsBackToTheLiteralWithoutAStringTableText)
{
	mApp->mStringProperties.erase("CANCEL");
	BigMessage aBox("text", "caption", true);
	EXPECT_EQ(aBox.mCancelButton->mLabel, "CANCEL");
}

// Draws the box as the widget manager would, into a recording screen.
std::vector<std::string> DrawBox(BigMessage& theBox)
{
	RecordingImage aScreen(1024, 768);
	Graphics g(&aScreen);
	g.Translate(theBox.mX, theBox.mY);
	theBox.Draw(&g);
	return aScreen.Texts();
}

int WrappedHeight(const FenwixString& theText, int theLineSpacing)
{
	// Text is only measured here, so no target image is needed.
	Graphics g(nullptr);
	g.SetFont(FONT_CORVANESMALL);
	return g.GetWordWrappedHeight(300, theText, theLineSpacing, nullptr);
}

TEST_F(MessageBoxTest, FirstDrawLaysOutPictureLineBreakAndTextAndLoadsThePictureOnce)
{
	mApp->mPictureSizes["Data/Pics/clue"] = std::make_pair(120, 90);
	BigMessage aBox("[img=clue][br]A pocket watch, stopped at ten.[img=clue]", "Clue", false);
	DrawBox(aBox);
	// Line spacing is 1.1 times the font height, cut to a whole number: 15 gives 16.
	int s = (int)(FONT_CORVANESMALL->GetHeight() * 1.1);
	// The picture appears twice and takes its 90 each time, and the line break adds one line. The
	// second draw below must not request the picture again.
	EXPECT_EQ(aBox.mMessageBoxHeight, 150 + 90 + s + WrappedHeight("A pocket watch, stopped at ten.", s) + 90);
	EXPECT_EQ(aBox.mHeight, aBox.mMessageBoxHeight);
	EXPECT_EQ(aBox.mOkButton->mY, aBox.mMessageBoxHeight - 50);
	DrawBox(aBox);
	EXPECT_EQ(mApp->mImageRequests["Data/Pics/clue"], 1);
}

TEST_F(MessageBoxTest, MissingPictureTakesNoRoomAndIsLookedForOnlyOnce)
{
	BigMessage aBox("Gone.[img=nowhere]", "Clue", false);
	// Repeated draws show that the failed lookup is remembered too.
	for (int i = 0; i < 3; i++)
		DrawBox(aBox);
	int s = (int)(FONT_CORVANESMALL->GetHeight() * 1.1);
	EXPECT_EQ(aBox.mMessageBoxHeight, 150 + WrappedHeight("Gone.", s));
	EXPECT_EQ(mApp->mImageRequests["Data/Pics/nowhere"], 1);
}

TEST_F(MessageBoxTest, UnclosedTagRunsToTheEndAndOtherTagsAreSkipped)
{
	BigMessage aBox("Before[i]after[img=nowhere", "Clue", false);
	DrawBox(aBox);
	int s = (int)(FONT_CORVANESMALL->GetHeight() * 1.1);
	// The skipped tag still splits the text, so the two words are wrapped apart and take a line
	// each instead of sharing one.
	EXPECT_EQ(aBox.mMessageBoxHeight, 150 + WrappedHeight("Before", s) + WrappedHeight("after", s));
	EXPECT_EQ(mApp->mImageRequests["Data/Pics/nowhere"], 1);
}

TEST_F(MessageBoxTest, DrawFadesWithTheBoxAndEmptyMessagesDrawNothing)
{
	BigMessage anEmpty("", "Clue", false);
	EXPECT_TRUE(DrawBox(anEmpty).empty());
	BigMessage aBox("Text", "Clue", true);
	// Half the full height means half opacity: 255 / 2, cut to 127, for the box and both buttons.
	aBox.fSize = IMAGE_MESSAGE_BOX->GetHeight() / 2.0f;
	std::vector<std::string> aCalls = DrawBox(aBox);
	ASSERT_FALSE(aCalls.empty());
	EXPECT_EQ(aBox.mOkButton->mAlpha, 127);
	EXPECT_EQ(aBox.mCancelButton->mAlpha, 127);
	bool hasFadedBox = false;
	for (const std::string& aCall : aCalls)
		hasFadedBox = hasFadedBox || aCall.find("rgba(255,255,255,127)") != std::string::npos;
	EXPECT_TRUE(hasFadedBox);
}

} // namespace
