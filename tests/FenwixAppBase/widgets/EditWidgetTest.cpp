/*
 * Types, clicks and drags in a text field and checks its text, caret, selection, undo and drawing.
 * The fixture places the field at 100,100 and clicks it so that it has the focus. Type and Press
 * then send keys through the event queue, and Control hands control characters to the manager
 * while Ctrl is held. In the field mCursorPos is the caret and mHilitePos the other end of the
 * selection, or -1 when there is none.
 */
#include "StockWidgetFixtures.h"

#include "widgets/EditWidget.h"

namespace Fenwix
{
namespace
{

using Test::AppWidgetTest;
using Test::DrawCalls;
using Test::Fill;
using Test::FixedFont;

// 'w' is 30 pixels wide and '~' has no width; every other character is 10.
class VaryingFont : public FixedFont
{
public:
	int StringWidth(const FenwixString& theString) override
	{
		int aWidth = 0;
		for (char aChar : theString)
			aWidth += aChar == 'w' ? 30 : (aChar == '~' ? 0 : 10);
		return aWidth;
	}
	// The duplicate has to be a VaryingFont as well, or the copy would lose the widths defined
	// above.
	Font* Duplicate() override { return new VaryingFont(*this); }
};

class RecordingEditListener : public EditListener
{
public:
	std::vector<std::string> mEntered;
	FenwixString mRefusedChars;
	size_t mMaxText = 1000;

	void EditWidgetText(int theId, const FenwixString& theString) override { mEntered.push_back(theString); }
	bool AllowKey(int theId, SDLKey theKey) override { return true; }
	bool AllowChar(int theId, char theChar) override { return mRefusedChars.find(theChar) == FenwixString::npos; }
	// The field asks about the text as it would become, so this acts as a limit on length.
	bool AllowText(int theId, const FenwixString& theText) override { return theText.size() <= mMaxText; }
};

class EditTest : public AppWidgetTest
{
protected:
	VaryingFont mFont;
	RecordingEditListener mListener;
	EditWidget* mEdit = nullptr;

	void SetUp() override
	{
		AppWidgetTest::SetUp();
		mEdit = new EditWidget(9, &mListener);
		mOwned.emplace_back(mEdit);
		mEdit->SetFont(&mFont);
		mEdit->Resize(100, 100, 200, 30);
		mManager->AddWidget(mEdit);
		mDriver->Click(Now(), 110, 110);
		Run();
	}

	// Letters as the application delivers them: a key-down that also brings the character.
	void Type(const char* theLetters)
	{
		for (const char* aLetter = theLetters; *aLetter != 0; aLetter++)
		{
			// Works for lower case letters alone, because their key codes follow one another from
			// SDLK_a.
			SDLKey aKey = (SDLKey)(SDLK_a + (*aLetter - 'a'));
			mDriver->KeyDown(Now(), aKey);
			mDriver->KeyUp(Now(), aKey);
		}
		Run();
	}

	void Press(SDLKey theKey, SDLKey theModifier = SDLK_UNKNOWN)
	{
		if (theModifier != SDLK_UNKNOWN)
			mDriver->KeyDown(Now(), theModifier);
		mDriver->KeyDown(Now(), theKey);
		mDriver->KeyUp(Now(), theKey);
		// The modifier is released after the key, so it is down for the whole press.
		if (theModifier != SDLK_UNKNOWN)
			mDriver->KeyUp(Now(), theModifier);
		Run();
	}

	// Control characters never come from the event pump; they reach the manager directly.
	void Control(char theChar)
	{
		mDriver->KeyDown(Now(), SDLK_LCTRL);
		// The queued Ctrl press must be delivered before the character, which skips the queue and
		// would otherwise arrive with Ctrl still up.
		Run(1);
		mManager->KeyChar(theChar);
		mDriver->KeyUp(Now(), SDLK_LCTRL);
		Run(1);
	}
};

TEST_F(EditTest, UndoSwapsWithTheStateBeforeTheTyping)
{
	ASSERT_EQ(mManager->mFocusWidget, mEdit);
	Type("abc");
	EXPECT_EQ(mEdit->mString, "abc");
	// Character 26 is Ctrl+Z. Undo exchanges the present text with the saved one, so a second undo
	// acts as a redo.
	Control(26);
	EXPECT_EQ(mEdit->mString, "");
	Control(26);
	EXPECT_EQ(mEdit->mString, "abc");
	EXPECT_EQ(mEdit->mCursorPos, 3);
}

TEST_F(EditTest, DeletingAfterTypingAtTheSamePlaceIsOneUndoStep)
{
	Type("abc");
	Press(SDLK_BACKSPACE);
	Press(SDLK_BACKSPACE);
	EXPECT_EQ(mEdit->mString, "a");
	Control(26);
	EXPECT_EQ(mEdit->mString, "");
	Control(26);
	// Moving the caret ends the run of edits, so the delete that follows is an undo step of its
	// own and its undo brings back "a" rather than the empty text.
	Press(SDLK_HOME);
	Press(SDLK_DELETE);
	EXPECT_EQ(mEdit->mString, "");
	Control(26);
	EXPECT_EQ(mEdit->mString, "a");
}

TEST_F(EditTest, LimitsKeepTheTextShortAndTheCaretAtItsEnd)
{
	mEdit->mMaxChars = 3;
	Type("abcd");
	EXPECT_EQ(mEdit->mString, "abc");
	EXPECT_EQ(mEdit->mCursorPos, 3);
	mEdit->mMaxChars = -1;
	mEdit->mMaxPixels = 50;
	mEdit->mPasswordChar = '*';
	// The text "abc" is 30 wide and 'w' adds 30, which exceeds 50. Four asterisks would take just
	// 40, so the limit measures the real text and not the masked one.
	Type("w");
	EXPECT_EQ(mEdit->mString, "abc");
	mEdit->SetText("", true);
	Type("ww");
	EXPECT_EQ(mEdit->mString, "w");
	EXPECT_EQ(mEdit->GetDisplayString(), "*");
	mListener.mMaxText = 2;
	mEdit->SetText("", true);
	Type("abc");
	EXPECT_EQ(mEdit->mString, "ab");
	EXPECT_EQ(mEdit->mCursorPos, 2);
}

TEST_F(EditTest, RefusedCharactersKeepTheSelection)
{
	mListener.mRefusedChars = "q";
	// Each of the three is refused for another reason: 31 is a control character, '~' has no width
	// in this font, and 'q' is turned down by the listener.
	for (char aChar : {(char)31, '~', 'q'})
	{
		SCOPED_TRACE((int)aChar);
		// Passing true selects the whole text, from 0 to the caret at 5. A refused character must
		// not delete that selection first.
		mEdit->SetText("hello", true);
		mManager->KeyChar(aChar);
		EXPECT_EQ(mEdit->mString, "hello");
		EXPECT_EQ(mEdit->mHilitePos, 0);
		EXPECT_EQ(mEdit->mCursorPos, 5);
	}
	mManager->KeyChar('x');
	EXPECT_EQ(mEdit->mString, "x");
	EXPECT_EQ(mEdit->mHilitePos, -1);
}

TEST_F(EditTest, LeftDropsTheSelectionOrWithShiftExtendsIt)
{
	mEdit->SetText("abcde", true);
	// Without Shift the caret goes to the left end of the selection instead of one step left from
	// 5.
	Press(SDLK_LEFT);
	EXPECT_EQ(mEdit->mCursorPos, 0);
	EXPECT_EQ(mEdit->mHilitePos, -1);
	mEdit->SetText("abcde", true);
	Press(SDLK_LEFT, SDLK_LSHIFT);
	EXPECT_EQ(mEdit->mCursorPos, 4);
	EXPECT_EQ(mEdit->mHilitePos, 0);
	// Right likewise goes to the right end of the selection from 0 to 4, so the caret stays at 4.
	Press(SDLK_RIGHT);
	EXPECT_EQ(mEdit->mCursorPos, 4);
	EXPECT_EQ(mEdit->mHilitePos, -1);
	Press(SDLK_LEFT, SDLK_LCTRL);
	EXPECT_EQ(mEdit->mCursorPos, 0);
	Press(SDLK_RIGHT, SDLK_LCTRL);
	EXPECT_EQ(mEdit->mCursorPos, 5);
}

TEST_F(EditTest, CutDeletesTheSelectionWhileCopyAndPasteMoveNoText)
{
	mEdit->SetText("hello", true);
	// Characters 3, 22 and 24 are Ctrl+C, Ctrl+V and Ctrl+X.
	Control(3);
	EXPECT_EQ(mEdit->mString, "hello");
	EXPECT_EQ(mEdit->mHilitePos, 0);
	Control(22);
	EXPECT_EQ(mEdit->mString, "hello");
	EXPECT_EQ(mEdit->mHilitePos, -1);
	mEdit->SetText("hello", true);
	Control(24);
	EXPECT_EQ(mEdit->mString, "");
	EXPECT_EQ(mEdit->mCursorPos, 0);
	Control(26);
	EXPECT_EQ(mEdit->mString, "hello");
}

TEST_F(EditTest, ReturnHandsTheTextToTheListener)
{
	Type("hi");
	Press(SDLK_RETURN);
	EXPECT_EQ(mListener.mEntered, (std::vector<std::string>{"hi"}));
}

TEST_F(EditTest, ClickingLeftOfTheFirstVisibleCharactersMiddlePutsTheCaretThere)
{
	mEdit->Resize(100, 100, 60, 30);
	mEdit->SetText("abcdefghij", false);
	// The caret sits at the end, so the narrow field has scrolled until character 9 is the first
	// one visible, starting at x 104 after a 4 pixel inset.
	ASSERT_EQ(mEdit->mLeftPos, 9);
	// The middle of that character is at 109, which still counts as its left half; one pixel
	// further right the caret goes behind it.
	mDriver->Click(Now(), 109, 110);
	Run();
	EXPECT_EQ(mEdit->mCursorPos, 9);
	mDriver->Click(Now(), 110, 110);
	Run();
	EXPECT_EQ(mEdit->mCursorPos, 10);
	EXPECT_EQ(mEdit->mHilitePos, -1);
}

TEST_F(EditTest, DraggingSelectsAndADoubleClickSelectsTheCharacterUnderTheMouse)
{
	mEdit->SetText("abcdef", true);
	mDriver->MouseDown(Now(), 110, 110);
	mDriver->MouseMove(Now(), 140, 110);
	mDriver->MouseUp(Now(), 140, 110);
	Run();
	// The press at 110 is 6 pixels into the text and rounds to position 1; the release at 140 is
	// 36 pixels in and rounds to 4.
	EXPECT_EQ(mEdit->mHilitePos, 1);
	EXPECT_EQ(mEdit->mCursorPos, 4);
	mManager->MouseDown(121, 110, 2);
	mManager->MouseUp(121, 110, 2);
	EXPECT_EQ(mEdit->mHilitePos, 2);
	EXPECT_EQ(mEdit->mCursorPos, 3);
	EXPECT_EQ(mApp->mCursorNum, 3);
	mDriver->MouseMove(Now(), 500, 500);
	Run();
	EXPECT_EQ(mApp->mCursorNum, 0);
}

TEST_F(EditTest, TheCaretBlinksEveryFortyOneStepsWhileFocused)
{
	Run(1);
	bool aPhase = mEdit->mShowingCursor;
	int aFlips = 0;
	// Three periods of 41 steps hold exactly three flips, whatever point of the blink the loop
	// starts from.
	for (int i = 0; i < 123; i++)
	{
		Run(1);
		if (mEdit->mShowingCursor != aPhase)
			aFlips++;
		aPhase = mEdit->mShowingCursor;
	}
	EXPECT_EQ(aFlips, 3);
	mManager->SetFocus(nullptr);
	EXPECT_FALSE(mEdit->mShowingCursor);
	Run(100);
	EXPECT_FALSE(mEdit->mShowingCursor);
}

TEST(EditDrawTest, TheCaretIsABoxWithTheTextInverted)
{
	FixedFont aFont;
	EditWidget anEdit(1, nullptr);
	anEdit.SetFont(&aFont);
	anEdit.Resize(0, 0, 200, 30);
	anEdit.SetText("ab", true);
	anEdit.mHilitePos = -1;
	anEdit.GotFocus();
	aFont.mLog->clear();
	// The caret box is 2 pixels wide and stands at x 24, the inset of 4 plus two characters of 10.
	// The text is drawn in black and then again in white for the box.
	EXPECT_EQ(DrawCalls(anEdit),
			  (std::vector<std::string>{Fill(0, 0, 200, 30, 255, 255, 255), Fill(24, 7, 2, 16, 0, 0, 0),
										"DrawRect (0,0,199,29) rgba(0,0,0,255) 0"}));
	EXPECT_EQ(*aFont.mLog, (std::vector<std::string>{"'ab' 4,19 0,0,0", "'ab' 4,19 255,255,255"}));
	anEdit.mPasswordChar = '*';
	anEdit.mShowingCursor = false;
	aFont.mLog->clear();
	EXPECT_EQ(DrawCalls(anEdit).size(), 3u);
	EXPECT_EQ(aFont.mLog->front(), "'**' 4,19 0,0,0");
}

TEST(EditDrawTest, ASelectionBoxShiftsItsCaretSideWithTheBlink)
{
	FixedFont aFont;
	EditWidget anEdit(1, nullptr);
	anEdit.SetFont(&aFont);
	anEdit.Resize(0, 0, 200, 30);
	anEdit.SetText("abcd", true);
	anEdit.mDrawSelOverride = true;
	anEdit.mShowingCursor = true;
	// Four characters make a box 40 wide; when the caret is in its hidden phase the box grows by
	// the caret's 2 pixels.
	EXPECT_EQ(DrawCalls(anEdit)[1], Fill(4, 7, 40, 16, 0, 0, 0));
	anEdit.mShowingCursor = false;
	EXPECT_EQ(DrawCalls(anEdit)[1], Fill(4, 7, 42, 16, 0, 0, 0));
}

TEST(EditWidgetTest, AFieldWithoutListenerOrFontStillTakesKeys)
{
	EditWidget anEdit(1, nullptr);
	anEdit.KeyChar('a');
	anEdit.KeyDown(SDLK_RETURN);
	// Without a font no character was added, and Return with no listener did no harm.
	EXPECT_EQ(anEdit.mString, "");
	FixedFont aFont;
	anEdit.SetFont(&aFont);
	anEdit.SetFont(anEdit.mFont);
	anEdit.KeyChar('a');
	EXPECT_EQ(anEdit.mString, "a");
	EXPECT_EQ(DrawCalls(anEdit).size(), 2u);
}

} // namespace
} // namespace Fenwix
