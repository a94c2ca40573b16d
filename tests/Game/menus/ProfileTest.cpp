#include "menus/Profile.h"

#include "Game/menus/MenuDialogFixture.h"
#include "common/Corvane.h"
#include "graphics/Font.h"
#include "shell/BigMessage.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Fenwix;
using namespace Fenwix::Test;

namespace
{

// Rows are hit by position in the region 323 <= x <= 621, 238 < y < 398, never by what is drawn.
TEST(ProfileRowsTest, ARowIsHitByPositionWithinTheRowRegion)
{
	const int H = 32;
	struct Case
	{
		int x;
		int y;
		int mScrollY;
		int mCount;
		int mRow;
	} aCases[] = {
		{323, 239, 0, 7, 0},         // the region's left edge and first pixel row
		{621, 238 + H, 0, 7, 1},     // its right edge, the second row's first pixel
		{500, 238 + 4 * H + 1, 0, 7, 4},
		{500, 397, 0, 7, 4},         // the last pixel row
		{500, 238 + H + 1, 2, 7, 3}, // rows count from the scroll
		{500, 238 + 4 * H + 1, 2, 7, 6},
		{322, 250, 0, 7, -1}, // left of the region (where the names are still drawn)
		{622, 250, 0, 7, -1},
		{500, 238, 0, 7, -1},
		{500, 398, 0, 7, -1},
		{500, 238 + 3 * H + 1, 0, 3, -1}, // below the last profile
		{500, 250, 0, 0, -1},
	};
	for (const Case& aCase : aCases)
		EXPECT_EQ(Profile::RowAt(aCase.x, aCase.y, H, aCase.mScrollY, aCase.mCount), aCase.mRow)
			<< aCase.x << "," << aCase.y << " scroll " << aCase.mScrollY << " of " << aCase.mCount;
	EXPECT_EQ(Profile::RowAt(500, 250, 0, 0, 7), -1) << "a font without height";
}

TEST(ProfileRowsTest, TheScrollStaysBetweenTheFirstRowAndTheFifthFromTheEnd)
{
	struct Case
	{
		int mScrollY;
		int mCount;
		int mClamped;
	} aCases[] = {
		{3, 7, 2}, {2, 7, 2}, {-1, 7, 0}, {1, 5, 0}, {1, 3, 0}, {4, 0, 0}, {50, 100, 50},
	};
	for (const Case& aCase : aCases)
		EXPECT_EQ(Profile::ClampScroll(aCase.mScrollY, aCase.mCount), aCase.mClamped)
			<< aCase.mScrollY << " of " << aCase.mCount;
}

// After a deletion the list is shorter by one: the selection moves up only when it fell off the
// end, and the scroll comes back within range.
TEST(ProfileRowsTest, SelectionAndScrollAfterADeletion)
{
	struct Case
	{
		int mCountAfter;
		int mActive;
		int mScrollY;
		int mActiveAfter;
		int mScrollAfter;
	} aCases[] = {
		{6, 6, 2, 5, 1},	// the last of seven deleted: the new last row
		{6, 3, 2, 3, 1},	// one in the middle: the row below moves into the selection
		{4, 4, 0, 3, 0},	// five left four, nothing scrolls
		{0, 0, 0, -1, 0},	// the only profile: no selection
		{6, -1, 2, -1, 1},	// nothing selected stays so
		{6, 2, 1, 2, 1},	// a file that could not be removed leaves the list as it was
	};
	for (const Case& aCase : aCases)
	{
		int anActive = aCase.mActive;
		int aScroll = aCase.mScrollY;
		Profile::KeepSelection(aCase.mCountAfter, &anActive, &aScroll);
		EXPECT_EQ(anActive, aCase.mActiveAfter) << aCase.mActive << " of " << aCase.mCountAfter;
		EXPECT_EQ(aScroll, aCase.mScrollAfter) << aCase.mScrollY << " of " << aCase.mCountAfter;
	}
}

} // namespace

namespace
{

// The profile dialog in the running game, over the menu.
class ProfileDialogTest : public MenuDialogFixture
{
protected:
	Profile* Dialog() { return Menu()->mProfile; }

	// The click on list row k as the dialog shows it (k + the scroll in the list).
	void ClickRow(int k)
	{
		ClickAt(400, Profile::ROWS_TOP + FONT_CORVANEMEDIUM->GetHeight() * k + 1);
		RunUntilInputDone();
	}

	void OpenProfiles() { OpenFromMenu("Profiles", Menu()->mProfile); }

	// Clicks a button of the dialog and runs until the dialog has closed.
	void CloseWith(const std::string& theButton)
	{
		ClickDialogObject("Profile", theButton);
		RunUntil([&] { return Dialog() == nullptr && !mApp->IsMessageBox(); }, 500, "the dialog to close");
	}

	// Delete, with the question "TIP36" answered by theAnswer.
	void Delete(BoxAnswer theAnswer)
	{
		size_t aBoxes = Log().mBoxes.size();
		AnswerNextBox("Delete profile", theAnswer);
		ClickDialogObject("Profile", "DELETE_Unpressed");
		RunUntil([&] { return Log().mBoxes.size() > aBoxes && !mApp->IsMessageBox(); }, 500,
				 "the question to be answered");
		EXPECT_EQ(Log().mBoxes.back().mCaption, "Delete profile");
	}

	std::vector<std::string> ListedNames()
	{
		std::vector<std::string> aNames;
		for (const SavedGameProfile& aProfile : Menu()->mProfiles.mProfileList)
			aNames.push_back(aProfile.mProfileName);
		return aNames;
	}

	static std::vector<std::string> Names(int theCount)
	{
		std::vector<std::string> aNames;
		for (int i = 0; i < theCount; i++)
			aNames.push_back("Agent " + std::to_string(i));
		return aNames;
	}
	static std::vector<int> Numbers(int theCount)
	{
		std::vector<int> aNumbers(static_cast<size_t>(theCount));
		for (int i = 0; i < theCount; i++)
			aNumbers[static_cast<size_t>(i)] = i;
		return aNumbers;
	}
};

TEST_F(ProfileDialogTest, WithTenProfilesNewOnlySaysTooManyAndNoEleventhFileAppears)
{
	CraftProfiles(Names(10));
	MainMenu* aMenu = StartMenu("Agent 3");
	ASSERT_EQ(aMenu->mProfileName, "Agent 3");
	OpenProfiles();
	EXPECT_EQ(Dialog()->mActiveProfile, 3);
	SaveShot("ten-profiles");
	AnswerNextBox("Too many profiles", BoxAnswer::Ok);
	CloseWith("NEW_Unpressed");
	const MessageBoxRecord* aBox = Log().FindBox("Too many profiles");
	ASSERT_NE(aBox, nullptr) << Log().Text();
	EXPECT_EQ(aBox->mButtons, std::vector<std::string>{"OK"});
	EXPECT_EQ(aMenu->mNewGame, nullptr);
	EXPECT_EQ(aMenu->mProfileName, "Agent 3");
	QuitAndRestart();
	EXPECT_EQ(ProfileNumbers(), Numbers(10));
	EXPECT_EQ(Setting("LastProfile"), "Agent 3");
}

// No new profile may be made, so the start offers the list instead of the new-profile dialog.
// Cancel with nothing selected leaves the menu without a profile, and Quit then saves none.
TEST_F(ProfileDialogTest, WithTenProfilesAndNoLastProfileTheStartOffersTheList)
{
	CraftProfiles(Names(10));
	std::string aFirstFile = ReadTextFile(ProfilePath(0));
	MainMenu* aMenu = StartMenu("");
	ASSERT_NE(Dialog(), nullptr);
	RunUntilShown(Dialog());
	EXPECT_EQ(aMenu->mNewGame, nullptr);
	EXPECT_EQ(Dialog()->mActiveProfile, -1);
	SaveShot("start");
	AnswerNextBox("Too many profiles", BoxAnswer::Ok);
	CloseWith("NEW_Unpressed");
	EXPECT_NE(Log().FindBox("Too many profiles"), nullptr);
	EXPECT_EQ(aMenu->mNewGame, nullptr);

	OpenProfiles();
	CloseWith("CANCEL_Unpressed");
	EXPECT_EQ(aMenu->mNewGame, nullptr);
	EXPECT_TRUE(aMenu->mProfileName.empty());
	QuitAndRestart();
	EXPECT_EQ(ProfileNumbers(), Numbers(10));
	EXPECT_EQ(ReadTextFile(ProfilePath(0)), aFirstFile);
	EXPECT_EQ(Setting("LastProfile"), "");
}

// Seven rows scroll by two; a row is picked by its position; Accept saves the old profile before
// the new one is loaded, and Quit names the new one as the last profile.
TEST_F(ProfileDialogTest, SevenProfilesScrollByTwoAndAcceptSwitchesToThePickedRow)
{
	CraftProfiles({"Ada", "Bram", "Cleo", "Dora", "Emil", "Fay", "Gus"});
	MainMenu* aMenu = StartMenu("Ada");
	aMenu->mPlayer->mChaptersUnlocked = 2;
	OpenProfiles();
	EXPECT_EQ(Dialog()->mActiveProfile, 0);
	std::vector<int> aScrolls;
	for (int i = 0; i < 3; i++)
	{
		ClickDialogObject("Profile", "Arrow_DOWN__Unpressed");
		aScrolls.push_back(Dialog()->mScrollY);
	}
	EXPECT_EQ(aScrolls, (std::vector<int>{1, 2, 2}));
	EXPECT_TRUE(Dialog()->IsShown("Arrow_DOWN__Unpressed"));
	EXPECT_FALSE(Dialog()->IsShown("Arrow_DOWN_Pressed"));
	for (int k = 0; k < Profile::VISIBLE_ROWS; k++)
	{
		ClickRow(k);
		EXPECT_EQ(Dialog()->mActiveProfile, k + 2) << "row " << k;
	}
	ClickRow(3);
	SaveShot("scrolled-fay-selected");
	CloseWith("ACCEPT_Unpressed");
	EXPECT_EQ(aMenu->mProfileName, "Fay");
	EXPECT_EQ(aMenu->mPlayer->mChaptersUnlocked, -1);

	ProfileStore aStore;
	ASSERT_TRUE(aStore.UpdateProfiles());
	Player anAda(nullptr);
	DiaryPages aDiary(nullptr);
	ASSERT_EQ(aStore.LoadGame("Ada", &anAda, &aDiary), ProfileStore::PROFILE_LOADED);
	EXPECT_EQ(anAda.mChaptersUnlocked, 2) << "the old profile is saved before the switch";
	QuitAndRestart();
	EXPECT_EQ(Setting("LastProfile"), "Fay");
}

TEST_F(ProfileDialogTest, TheUpArrowStopsAtTheFirstRowAndFiveProfilesDoNotScroll)
{
	CraftProfiles({"Ada", "Bram", "Cleo", "Dora", "Emil"});
	StartMenu("Emil");
	OpenProfiles();
	EXPECT_EQ(Dialog()->mActiveProfile, 4);
	for (const char* anArrow : {"Arrow_DOWN__Unpressed", "Arrow_UP__Unpressed", "Arrow_UP__Unpressed"})
	{
		ClickDialogObject("Profile", anArrow);
		EXPECT_EQ(Dialog()->mScrollY, 0) << anArrow;
	}
	// Below the last profile, and left of the rows where a name may still be drawn: nothing.
	ClickAt(400, Profile::ROWS_TOP + FONT_CORVANEMEDIUM->GetHeight() * 5 + 1);
	ClickAt(Profile::ROWS_LEFT - 1, Profile::ROWS_TOP + 1);
	RunUntilInputDone();
	EXPECT_EQ(Dialog()->mActiveProfile, 4);
	ClickRow(0);
	EXPECT_EQ(Dialog()->mActiveProfile, 0);
}

// A deletion happens on the answer, on disk and in the list; Cancel does not bring it back, and
// with the current profile gone Cancel takes the selected row.
TEST_F(ProfileDialogTest, DeleteRemovesTheFileOnYesAndCancelKeepsTheDeletion)
{
	CraftProfiles({"Ada", "Bram", "Cleo"});
	MainMenu* aMenu = StartMenu("Bram");
	OpenProfiles();
	EXPECT_EQ(Dialog()->mActiveProfile, 1);
	Delete(BoxAnswer::Cancel);
	EXPECT_EQ(ProfileNumbers(), (std::vector<int>{0, 1, 2}));
	Delete(BoxAnswer::Ok);
	EXPECT_EQ(Log().mBoxes.back().mButtons, (std::vector<std::string>{"OK", "Cancel"}));
	EXPECT_EQ(ProfileNumbers(), (std::vector<int>{0, 2}));
	EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Ada", "Cleo"}));
	EXPECT_EQ(Dialog()->mActiveProfile, 1);
	SaveShot("after-delete");
	CloseWith("CANCEL_Unpressed");
	EXPECT_EQ(ProfileNumbers(), (std::vector<int>{0, 2}));
	EXPECT_EQ(aMenu->mProfileName, "Cleo");
}

// The current profile deleted, the game ends without one: it is not written again, and the last
// profile is recorded as none.
TEST_F(ProfileDialogTest, DeletingTheOnlyProfileLeavesNoSelectionAndCancelAsksForANewOne)
{
	CraftProfiles({"Ada"});
	MainMenu* aMenu = StartMenu("Ada");
	OpenProfiles();
	Delete(BoxAnswer::Ok);
	EXPECT_TRUE(ProfileNumbers().empty());
	EXPECT_EQ(Dialog()->mActiveProfile, -1);
	CloseWith("CANCEL_Unpressed");
	EXPECT_TRUE(aMenu->mProfileName.empty());
	EXPECT_NE(aMenu->mNewGame, nullptr);
	QuitByClosingWindow();
	EXPECT_TRUE(ProfileNumbers().empty());
	EXPECT_EQ(Setting("LastProfile"), "");
	EXPECT_NE(SettingsText().find("\"LastProfile\""), std::string::npos) << "recorded, as none";
}

// The list was read before another profile took the row's file: that file is not deleted, and
// the rebuilt list shows it.
TEST_F(ProfileDialogTest, AFileSwappedUnderItsRowIsNotDeleted)
{
	CraftProfiles({"Ada", "Bram", "Cleo"});
	StartMenu("Ada");
	OpenProfiles();
	ClickRow(1);
	ASSERT_EQ(Dialog()->mActiveProfile, 1);
	ASSERT_TRUE(CraftProfile(AppTestDriver::HomeFolder(), 1, "Dora"));
	Delete(BoxAnswer::Ok);
	EXPECT_EQ(ProfileNumbers(), (std::vector<int>{0, 1, 2}));
	EXPECT_EQ(ReadProfile(AppTestDriver::HomeFolder(), 1).Read("PROFILE_NAME"), "Dora");
	EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Ada", "Dora", "Cleo"}));
}

} // namespace
