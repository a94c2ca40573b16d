/*
 * Builds dialogs in each button mode and checks their layout, colours, fonts and drawing, then
 * runs them inside an app to check answers, modality, dragging and stacking. The drawing tests
 * call the dialog's own Draw without a manager, so its buttons are not painted there. In the app
 * tests input is queued first, and then either Run or WaitForResult steps the app through it. A
 * killed dialog is deleted in a later step, which decides how long a test may go on using its
 * pointer.
 */
#include "WidgetFixtures.h"

#include "support/RecordingImage.h"
#include "widgets/Dialog.h"
#include "widgets/DialogButton.h"

#include <climits>

namespace Fenwix
{
namespace
{

using Test::AppWidgetTest;
using Test::FixedFont;
using Test::ProbeWidget;

TEST(DialogModeTest, ModesGiveTheirButtonsLabelsAndIds)
{
	struct Case
	{
		int mMode;
		const char* mYesLabel;
		const char* mNoLabel;
	};
	// The footer mode takes the label of its single button from the footer text. The value 9
	// matches no mode and gives no buttons, just like BUTTONS_NONE.
	const Case kCases[] = {{Dialog::BUTTONS_YES_NO, "YES", "NO"},
						   {Dialog::BUTTONS_OK_CANCEL, "OK", "CANCEL"},
						   {Dialog::BUTTONS_FOOTER, "Close", nullptr},
						   {Dialog::BUTTONS_NONE, nullptr, nullptr},
						   {9, nullptr, nullptr}};
	for (const Case& aCase : kCases)
	{
		Dialog aDialog(nullptr, nullptr, 4, false, "", "", "Close", aCase.mMode);
		// INT_MAX is the mark of a dialog that has not been answered.
		EXPECT_EQ(aDialog.mResult, INT_MAX);
		// These two checks must stop the test on failure, because the lines below dereference the
		// buttons that the case expects.
		ASSERT_EQ(aDialog.mYesButton != nullptr, aCase.mYesLabel != nullptr) << aCase.mMode;
		ASSERT_EQ(aDialog.mNoButton != nullptr, aCase.mNoLabel != nullptr) << aCase.mMode;
		if (aCase.mYesLabel != nullptr)
		{
			EXPECT_EQ(aDialog.mYesButton->mLabel, aCase.mYesLabel);
			EXPECT_EQ(aDialog.mYesButton->mId, 1000);
			EXPECT_EQ(aDialog.mYesButton->mButtonListener, static_cast<ButtonListener*>(&aDialog));
		}
		if (aCase.mNoLabel != nullptr)
		{
			EXPECT_EQ(aDialog.mNoButton->mLabel, aCase.mNoLabel);
			EXPECT_EQ(aDialog.mNoButton->mId, 1001);
		}
	}
}

TEST(DialogLayoutTest, ButtonsShareTheBottomOfTheBox)
{
	RecordingImage aButtonImage(90, 30);
	Dialog aTwo(nullptr, &aButtonImage, 1, false, "", "", "", Dialog::BUTTONS_YES_NO);
	aTwo.Resize(100, 100, 400, 200);
	// A 24 pixel margin leaves 400 - 48 = 352, and less the gap of 8 each button gets 344 / 2 =
	// 172. The second starts at 124 + 172 + 8 = 304, and the top is 300 - 24 - 30 = 246.
	EXPECT_EQ(aTwo.mYesButton->GetRect(), TRect<int>(124, 246, 172, 30));
	EXPECT_EQ(aTwo.mNoButton->GetRect(), TRect<int>(304, 246, 172, 30));
	aTwo.mButtonSidePadding = 10;
	aTwo.mBackgroundInsets = Insets(5, 0, 5, 6);
	// Setting the two fields does not place the buttons; the move lays them out again with the new
	// values.
	aTwo.Move(0, 0);
	// The left edge is 24 + 5 + 10 = 39. The width left is 400 - 48 - 10 - 20 = 322, so each
	// button gets (322 - 8) / 2 = 157. The bottom inset of 6 raises the top to 200 - 24 - 6 - 30 =
	// 140.
	EXPECT_EQ(aTwo.mYesButton->GetRect(), TRect<int>(39, 140, 157, 30));
	EXPECT_EQ(aTwo.mNoButton->GetRect(), TRect<int>(204, 140, 157, 30));
	Dialog anOne(nullptr, nullptr, 1, false, "", "", "Go", Dialog::BUTTONS_FOOTER);
	anOne.Resize(100, 100, 400, 200);
	// Without a button image the height is 24, and a lone button takes the full 352.
	EXPECT_EQ(anOne.mYesButton->GetRect(), TRect<int>(124, 252, 352, 24));
}

TEST(DialogLayoutTest, PreferredHeightCountsTheTextsWithTheirFontsAndTheButtons)
{
	RecordingImage aButtonImage(90, 30);
	FixedFont aFont;
	Dialog aDialog(nullptr, &aButtonImage, 1, false, "Header", "", "", Dialog::BUTTONS_YES_NO);
	// The 48 is the margin of 24 at top and bottom, and the button adds its 30 plus a gap of 8.
	// The header has no font yet, so it counts for nothing.
	EXPECT_EQ(aDialog.GetPreferredHeight(400), 48 + 30 + 8);
	aDialog.SetHeaderFont(&aFont);
	EXPECT_EQ(aDialog.GetPreferredHeight(400), 48 + 16 - 2 + 8 + 30 + 8);
	aDialog.mDialogFooter = "Footer";
	// The header takes 14 + 8, the footer 18 + 8 and the buttons 30 + 8, which with the margins
	// gives 134.
	EXPECT_EQ(aDialog.GetPreferredHeight(400), 48 + 14 + 8 + 18 + 8 + 38);
	Dialog aFooterOnly(nullptr, nullptr, 1, false, "", "", "Footer", Dialog::BUTTONS_FOOTER);
	aFooterOnly.SetHeaderFont(&aFont);
	// In footer mode the footer text is the button's label, so it is not counted as a line of text
	// although a font is set.
	EXPECT_EQ(aFooterOnly.GetPreferredHeight(400), 48 + 24 + 8);
	Dialog anEmpty(nullptr, nullptr, 1, false, "", "", "", Dialog::BUTTONS_NONE);
	EXPECT_EQ(anEmpty.GetPreferredHeight(400), 48);
}

TEST(DialogColorTest, ADialogWithoutButtonImageBlackensOnlyItsOwnLabels)
{
	Dialog aPlain(nullptr, nullptr, 1, false, "", "", "", Dialog::BUTTONS_YES_NO);
	EXPECT_EQ(aPlain.GetColor(Dialog::COLOR_BUTTON_TEXT), Color(0, 0, 0));
	EXPECT_EQ(aPlain.mYesButton->GetColor(0), Color(0, 0, 0));
	EXPECT_EQ(aPlain.mNoButton->GetColor(1), Color(0, 0, 0));
	// The blackening belongs to the one dialog; the shared default table must stay as it was, or
	// later dialogs would turn black too.
	EXPECT_EQ(gDialogColors[3][0], 255);
	RecordingImage aButtonImage(90, 30);
	Dialog anImaged(nullptr, &aButtonImage, 2, false, "", "", "", Dialog::BUTTONS_YES_NO);
	EXPECT_EQ(anImaged.mYesButton->GetColor(0), Color(255, 255, 255));
	// A colour set on the dialog is passed on to both existing buttons, where the hilite text
	// colour is entry 1; entry 0 keeps its white.
	anImaged.SetColor(Dialog::COLOR_BUTTON_TEXT_HILITE, Color(1, 2, 3));
	EXPECT_EQ(anImaged.mYesButton->GetColor(1), Color(1, 2, 3));
	EXPECT_EQ(anImaged.mNoButton->GetColor(1), Color(1, 2, 3));
	EXPECT_EQ(anImaged.mNoButton->GetColor(0), Color(255, 255, 255));
}

TEST(DialogFontTest, FontsAreDuplicatedBeforeTheOldCopyGoes)
{
	FixedFont aFont;
	{
		Dialog aDialog(nullptr, nullptr, 1, false, "H", "L", "", Dialog::BUTTONS_YES_NO);
		aDialog.SetHeaderFont(&aFont);
		aDialog.SetLinesFont(&aFont);
		aDialog.SetButtonFont(&aFont);
		// The count includes aFont itself: one original, one copy for the header, one for the
		// lines and one for each of the two buttons.
		EXPECT_EQ(FixedFont::sLiveCopies, 5);
		// The argument is the very copy that the dialog is about to replace. It has to be
		// duplicated before it is deleted, otherwise the duplicate would be made from freed
		// memory.
		aDialog.SetHeaderFont(aDialog.mHeaderFont);
		aDialog.SetLinesFont(aDialog.mLinesFont);
		aDialog.SetButtonFont(aDialog.mYesButton->mFont);
		EXPECT_EQ(FixedFont::sLiveCopies, 5);
		aDialog.SetLinesFont(nullptr);
		EXPECT_EQ(FixedFont::sLiveCopies, 4);
	}
	// The inner block destroys the dialog while aFont is still alive, so a count of 1 shows that
	// the dialog released all its copies.
	EXPECT_EQ(FixedFont::sLiveCopies, 1);
}

class DialogDrawTest : public ::testing::Test
{
protected:
	RecordingImage mScreen{400, 300};
	FixedFont mFont;

	std::vector<std::string> Draw(Dialog& theDialog)
	{
		mScreen.mCalls.clear();
		Graphics g(&mScreen);
		theDialog.Draw(&g);
		return mScreen.Texts();
	}
};

TEST_F(DialogDrawTest, PlainBoxHasOutlineFillAndShadow)
{
	Dialog aDialog(nullptr, nullptr, 1, false, "Header", "Lines", "Footer", Dialog::BUTTONS_NONE);
	aDialog.Resize(0, 0, 200, 100);
	// The box leaves 12 pixels around it, and its fill lies one pixel inside the outline. The
	// right shadow strip runs from y 24 to 88 and the bottom one starts at 88, so the two half
	// transparent fills never overlap at the corner.
	EXPECT_EQ(Draw(aDialog), (std::vector<std::string>{"DrawRect (12,12,175,75) rgba(255,255,255,255) 0",
													   "FillRect (13,13,174,74) rgba(80,80,80,255) 0",
													   "FillRect (188,24,12,64) rgba(0,0,0,128) 0",
													   "FillRect (24,88,176,12) rgba(0,0,0,128) 0"}));
}

TEST_F(DialogDrawTest, ComponentImageFillsTheBackgroundInsets)
{
	RecordingImage aBox(9, 9);
	aBox.mFilePath = "box";
	Dialog aDialog(&aBox, nullptr, 1, false, "", "", "", Dialog::BUTTONS_NONE);
	aDialog.Resize(0, 0, 200, 100);
	aDialog.mBackgroundInsets = Insets(4, 5, 6, 7);
	std::vector<std::string> aCalls = Draw(aDialog);
	ASSERT_GE(aCalls.size(), 4u);
	EXPECT_EQ(aCalls[0], "Blt box 4 5 (0,0,3,3) rgba(255,255,255,255) 0");
	// The fourth call is the bottom right corner: 200 - 6 - 3 = 191 across and 100 - 7 - 3 = 90
	// down, from the right inset 6, the bottom inset 7 and the corner size 3.
	EXPECT_EQ(aCalls[3], "Blt box 191 90 (6,6,3,3) rgba(255,255,255,255) 0");
}

TEST_F(DialogDrawTest, HeaderAndFooterAreCentredAndTheFooterButtonIsNotText)
{
	Dialog aDialog(nullptr, nullptr, 1, false, "HI", "", "BYE", Dialog::BUTTONS_NONE);
	aDialog.Resize(0, 0, 200, 100);
	aDialog.SetHeaderFont(&mFont);
	Draw(aDialog);
	// The texts are 20 and 30 pixels wide, so centring in 200 gives x 90 and 85. The dialog draws
	// with copies of mFont, and these write to the same log.
	EXPECT_EQ(*mFont.mLog, (std::vector<std::string>{"'HI' 90,34 255,255,255", "'BYE' 85,74 255,255,255"}));
	mFont.mLog->clear();
	Dialog aFooterButton(nullptr, nullptr, 1, false, "", "", "BYE", Dialog::BUTTONS_FOOTER);
	aFooterButton.Resize(0, 0, 200, 100);
	aFooterButton.SetHeaderFont(&mFont);
	Draw(aFooterButton);
	EXPECT_TRUE(mFont.mLog->empty());
}

TEST_F(DialogDrawTest, LinesWrapInsideTheContentAndPushTheFooterDown)
{
	FixedFont aLinesFont;
	Dialog aShort(nullptr, nullptr, 1, false, "HI", "aaaa", "BYE", Dialog::BUTTONS_NONE);
	aShort.SetHeaderFont(&mFont);
	aShort.SetLinesFont(&aLinesFont);
	Dialog aLong(nullptr, nullptr, 1, false, "HI", "aaaa bbbb cccc dddd", "BYE", Dialog::BUTTONS_NONE);
	aLong.SetHeaderFont(&mFont);
	aLong.SetLinesFont(&aLinesFont);
	aLong.mLineSpacingOffset = 3;
	int aShortHeight = aShort.GetPreferredHeight(200);
	EXPECT_GT(aShortHeight, 48 + 14 + 10 + 8 + 18);
	// The long text wraps into a second row, which adds 18 for the row and 3 for the line spacing
	// offset. The single row of aShort has no spacing to widen.
	EXPECT_EQ(aLong.GetPreferredHeight(200), aShortHeight + 18 + 3);
	aLong.Resize(0, 0, 200, aLong.GetPreferredHeight(200));
	aLinesFont.mLog->clear();
	Draw(aLong);
	ASSERT_EQ(aLinesFont.mLog->size(), 2u);
	// The content is 200 - 48 = 152 wide. Three words with their spaces take 140 and fit, while a
	// fourth would make 190, so "dddd" goes to the next row.
	EXPECT_EQ(aLinesFont.mLog->at(0).substr(0, 20), "'aaaa bbbb cccc' 26,");
	EXPECT_EQ(aLinesFont.mLog->at(1).substr(0, 10), "'dddd' 26,");
	ASSERT_EQ(mFont.mLog->size(), 2u);
	// A log entry reads 'text' x,y colour, so the number after the first comma is the baseline;
	// stoi stops at the space behind it.
	int aFooterBaseline = std::stoi(mFont.mLog->at(1).substr(mFont.mLog->at(1).find(',') + 1));
	EXPECT_EQ(aFooterBaseline, aLong.mHeight - 24);
}

class DialogAppTest : public AppWidgetTest
{
protected:
	// The centre of a button, in screen coordinates.
	static int CentreX(Widget* theWidget) { return theWidget->mX + theWidget->mWidth / 2; }
	static int CentreY(Widget* theWidget) { return theWidget->mY + theWidget->mHeight / 2; }
};

TEST_F(DialogAppTest, AFrameworkDialogAnsweredYesOrNo)
{
	struct Case
	{
		bool mYes;
		int mResult;
		int mAppId;
	};
	// The dialog's result is the button's id, while the app is told 2000 plus the dialog's id for
	// yes and 3000 plus it for no.
	const Case kCases[] = {{true, 1000, 2005}, {false, 1001, 3005}};
	for (const Case& aCase : kCases)
	{
		mApp->mPressed.clear();
		mApp->mDepressed.clear();
		Dialog* aDialog = mApp->DoDialog(5, true, "Quit?", "", "", Dialog::BUTTONS_YES_NO);
		Widget* aButton = aCase.mYes ? static_cast<Widget*>(aDialog->mYesButton) : aDialog->mNoButton;
		// The click has to be queued before the wait begins, because WaitForResult does not return
		// until there is an answer. The later time lets it arrive while the wait is running.
		mDriver->Click(Now() + 2, CentreX(aButton), CentreY(aButton));
		EXPECT_EQ(aDialog->WaitForResult(true), aCase.mResult);
		EXPECT_EQ(mApp->mPressed, (std::vector<int>{aCase.mAppId}));
		EXPECT_EQ(mApp->mDepressed, (std::vector<int>{aCase.mAppId}));
		EXPECT_EQ(mApp->GetDialog(5), nullptr);
		EXPECT_EQ(mManager->mBaseModalWidget, nullptr);
		Run();
		EXPECT_TRUE(mManager->mWidgets.empty());
	}
}

TEST_F(DialogAppTest, APressMovedOffTheButtonGivesNoAnswer)
{
	Dialog* aDialog = mApp->DoDialog(6, true, "", "", "", Dialog::BUTTONS_OK_CANCEL);
	DialogButton* anOk = aDialog->mYesButton;
	mDriver->MouseMove(Now(), CentreX(anOk), CentreY(anOk));
	mDriver->MouseDown(Now(), CentreX(anOk), CentreY(anOk));
	mDriver->MouseMove(Now() + 1, CentreX(anOk), CentreY(anOk) + 100);
	mDriver->MouseUp(Now() + 2, CentreX(anOk), CentreY(anOk) + 100);
	// No answer will come, so the queued quit is what ends the wait below.
	mDriver->Quit(Now() + 6);
	EXPECT_EQ(aDialog->WaitForResult(false), INT_MAX);
	// The press is reported when the mouse goes down, while the answer needs a release over the
	// button, which never happens here.
	EXPECT_EQ(mApp->mPressed, (std::vector<int>{2006}));
	EXPECT_TRUE(mApp->mDepressed.empty());
	EXPECT_EQ(aDialog->mResult, INT_MAX);
}

TEST_F(DialogAppTest, AModalDialogLeavesItsButtonsClickableAndTheRestDeaf)
{
	Add("u", 0, 0, 1024, 768);
	Dialog* aDialog = mApp->DoDialog(7, true, "", "", "", Dialog::BUTTONS_YES_NO);
	mDriver->Click(Now(), 5, 5);
	mDriver->Click(Now(), CentreX(aDialog->mNoButton), CentreY(aDialog->mNoButton));
	Run();
	EXPECT_TRUE(Events().empty());
	EXPECT_EQ(aDialog->mResult, 1001);
	// Nothing waited for this dialog, so it stays open and modal after its answer until it is
	// killed by hand.
	mApp->KillDialog(7);
	mDriver->Click(Now(), 5, 5);
	Run();
	EXPECT_FALSE(Events().empty());
}

TEST_F(DialogAppTest, DraggingStopsEightPixelsPastTheEdgeAndTheGrabPointSlides)
{
	Dialog* aDialog = new Dialog(nullptr, nullptr, 8, false, "", "", "", Dialog::BUTTONS_YES_NO);
	aDialog->Resize(100, 100, 200, 100);
	mApp->AddDialog(aDialog);
	mDriver->MouseMove(Now(), 150, 150);
	mDriver->MouseDown(Now(), 150, 150);
	mDriver->MouseMove(Now(), 10, 160);
	Run();
	EXPECT_TRUE(aDialog->mDragging);
	EXPECT_EQ(mApp->GetCursor(), 2);
	// The box was grabbed 50,50 from its corner, so a mouse at 10,160 asks for -40,110, and x is
	// held at -8. The grab point then becomes 10 + 8 = 18, which keeps it under the mouse.
	EXPECT_EQ(aDialog->GetRect(), TRect<int>(-8, 110, 200, 100));
	EXPECT_EQ(aDialog->mDragMouseX, 18);
	EXPECT_EQ(aDialog->mDragMouseY, 50);
	EXPECT_EQ(aDialog->mYesButton->mX, 16);
	mDriver->MouseMove(Now(), 1020, 760);
	mDriver->MouseUp(Now(), 1020, 760);
	Run();
	// The limits are 1024 - 200 + 8 = 832 and 768 - 100 + 8 = 676. The grab point slides again, to
	// 1020 - 832 = 188 and 760 - 676 = 84.
	EXPECT_EQ(aDialog->GetRect(), TRect<int>(832, 676, 200, 100));
	EXPECT_EQ(aDialog->mDragMouseX, 188);
	EXPECT_EQ(aDialog->mDragMouseY, 84);
	EXPECT_FALSE(aDialog->mDragging);
	EXPECT_EQ(mApp->GetCursor(), 0);
}

TEST_F(DialogAppTest, ButtonsFollowTheirDialogInTheStackingOrder)
{
	Dialog* aDialog = new Dialog(nullptr, nullptr, 9, false, "", "", "", Dialog::BUTTONS_YES_NO);
	mApp->AddDialog(aDialog);
	ProbeWidget* aProbe = Add("p", 0, 0, 10, 10);
	mManager->BringToFront(aDialog);
	std::vector<Widget*> anOrder(mManager->mWidgets.begin(), mManager->mWidgets.end());
	// The list runs from back to front. The buttons must rise along with the dialog, or the dialog
	// would cover them.
	EXPECT_EQ(anOrder, (std::vector<Widget*>{aProbe, aDialog, aDialog->mNoButton, aDialog->mYesButton}));
	mApp->KillDialog(9);
	EXPECT_EQ(mManager->mWidgets.size(), 1u);
	// The dialog can still be read because its deletion waits for a later step; a Run between the
	// kill and this line would leave the pointer dangling.
	EXPECT_EQ(aDialog->mYesButton->mWidgetManager, nullptr);
}

// A box that its owner answers and kills from an update, as a timed box does: the kill happens
// inside a step of the box's own wait, at that wait's depth, so the step's deferred deletion
// deletes the box before the wait looks at it again.
class SelfKillingDialog : public Dialog
{
public:
	int mAnswer;
	bool mKilled = false;

	SelfKillingDialog(int theId, int theAnswer)
		: Dialog(nullptr, nullptr, theId, true, "", "", "", BUTTONS_NONE), mAnswer(theAnswer)
	{
	}
	void Update() override
	{
		Dialog::Update();
		// Update may come again before the deletion, and the guard keeps the dialog from being
		// killed twice.
		if (mKilled)
			return;
		mKilled = true;
		// The answer must be in place before the kill, since the kill itself changes a result of
		// -1 to 0.
		mResult = mAnswer;
		gFenwixAppBase->KillDialog(mId);
	}
};

TEST_F(DialogAppTest, ADialogDeletedDuringItsOwnWaitGivesItsLastResult)
{
	struct Case
	{
		int mAnswer;
		bool mAutoKill;
		int mResult;
	};
	// A result of -1 becomes 0 when the dialog is killed; a dialog killed unanswered gives the
	// largest int.
	const Case kCases[] = {{1000, true, 1000}, {1001, false, 1001}, {-1, true, 0}, {INT_MAX, true, INT_MAX}};
	for (const Case& aCase : kCases)
	{
		mApp->AddDialog(new SelfKillingDialog(11, aCase.mAnswer));
		Dialog* aDialog = mApp->GetDialog(11);
		// By the time this returns the dialog has been deleted, so the checks below ask the app
		// and the manager and leave aDialog alone.
		EXPECT_EQ(aDialog->WaitForResult(aCase.mAutoKill), aCase.mResult) << aCase.mAnswer;
		EXPECT_EQ(mApp->GetDialog(11), nullptr);
		EXPECT_EQ(mManager->mBaseModalWidget, nullptr);
		EXPECT_TRUE(mManager->mWidgets.empty());
	}
}

} // namespace
} // namespace Fenwix
