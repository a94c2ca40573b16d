// The main menu in the real game on the generated data: profiles made, found, switched, set aside
// and saved at the end; the menu line, the case boards, the cheat code and the routing of input.
#include "menus/MainMenu.h"

#include "common/CheatMode.h"
#include "common/Corvane.h"
#include "diary/Diary.h"
#include "graphics/Graphics.h"
#include "menus/CheatCode.h"
#include "menus/NewGame.h"
#include "menus/Options.h"
#include "menus/Profile.h"
#include "play/Player.h"
#include "play/ScreenSelect.h"
#include "scenes/Intro.h"
#include "scenes/ScnObject.h"
#include "shell/BigMessage.h"
#include "shell/QuestionTexts.h"
#include "application/Board.h"
#include "shell/TextFormat.h"
#include "shell/Tooltip.h"
#include "gamesupport/MenuPlayFixture.h"
#include "support/FileFaults.h"
#include "support/RecordingImage.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace Fenwix;
using namespace Fenwix::Test;

namespace
{

class MainMenuTest : public MenuPlayFixture
{
protected:
	void TearDown() override
	{
		mFullDisk.reset();
		MenuPlayFixture::TearDown();
	}

	// From now on every save fails, as on a full disk or in a read-only folder, until the space
	// is freed.
	void FillTheDisk() { mFullDisk.reset(new FailingRenames); }

	// The next question about a failed save: theAnswer pressed once it has fully appeared, after
	// the space was freed if isFreedFirst. Whether the game was ending meanwhile is noted.
	void AnswerSaveQuestion(BoxAnswer theAnswer, bool isFreedFirst = false)
	{
		OnNextBox(Text("SAVEFAILED_HEADER"), [this, theAnswer, isFreedFirst] {
			bEndedWhileAsked = bEndedWhileAsked || mApp->IsShuttingDown();
			if (isFreedFirst)
				mFullDisk.reset();
			PressKey(theAnswer == BoxAnswer::Ok ? SDLK_RETURN : SDLK_ESCAPE);
		});
	}

	// The questions about failed saves asked so far; each offers OK (try again) and Cancel.
	int SaveQuestions()
	{
		int aCount = 0;
		for (const MessageBoxRecord& aBox : Log().mBoxes)
		{
			if (aBox.mCaption != Text("SAVEFAILED_HEADER"))
				continue;
			aCount++;
			EXPECT_EQ(aBox.mText, Text("SAVEFAILED_TEXT"));
			EXPECT_EQ(aBox.mButtons, (std::vector<std::string>{"OK", "Cancel"}));
		}
		return aCount;
	}

	// Answers to the questions about failed saves, in turn: each answer, and whether the space is
	// freed before it.
	typedef std::vector<std::pair<BoxAnswer, bool>> SaveAnswers;

	// A game started afresh for each case but the first (theCase 0): Ann's profile loaded, with
	// progress made since it was saved (and Bob's beside it), the disk full, and the questions to
	// come answered.
	void StartAnnOnAFullDisk(size_t theCase, const SaveAnswers& theAnswers)
	{
		if (theCase > 0)
			Restart();
		std::filesystem::remove_all(SaveFolderOf(Home()));
		Craft(0, "ann");
		Craft(1, "bob");
		StartMenu("ann");
		Menu()->mPlayer->mChaptersUnlocked = 3;
		FillTheDisk();
		for (const std::pair<BoxAnswer, bool>& anAnswer : theAnswers)
			AnswerSaveQuestion(anAnswer.first, anAnswer.second);
	}

	std::unique_ptr<FailingRenames> mFullDisk;
	bool bEndedWhileAsked = false;

	int CaseBoardsShown()
	{
		int aShown = 0;
		for (int i = 1; i <= 6; i++)
		{
			ScnObject* aCase = Menu()->FindObjByName(("case_" + std::to_string(i)).c_str());
			aShown += aCase != nullptr && !aCase->bOffscreen ? 1 : 0;
		}
		return aShown;
	}
};

// The generated scenes hold what the menu and its dialog use, and leave clear where the menu writes.
TEST_F(MainMenuTest, TheMenuScenesHoldWhatTheMenuUsesAndLeaveItsTextsClear)
{
	ScnFile aMenu(mApp.get(), "MainMenu", false, false, true);
	for (const char* anItem : MENU_ITEM_OBJECTS)
		EXPECT_NE(aMenu.FindObjByName(anItem), nullptr) << anItem;
	for (int i = 1; i <= 6; i++)
	{
		ScnObject* aCase = aMenu.FindObjByName(("case_" + std::to_string(i)).c_str());
		ASSERT_NE(aCase, nullptr) << i;
		ASSERT_NE(aCase->mShadow, nullptr) << i;
		EXPECT_TRUE(aCase->mShadow->bShadowObject);
	}
	ScnObject* aFireplace = aMenu.FindObjByName("EFFECT_FIREPLACE");
	ASSERT_NE(aFireplace, nullptr);
	EXPECT_EQ(aFireplace->mObjType, ScnObject::EFFECT_FIREPLACE);
	for (int x = 0; x < 1024; x += 4)
	{
		for (int y = 700; y <= 745; y += 5)
			EXPECT_EQ(aMenu.GetObjectAt(x, y, -1, true), -1) << "menu line " << x << "," << y;
		for (int y = 190; y <= 265 && x >= 380 && x <= 670; y += 5)
			EXPECT_EQ(aMenu.GetObjectAt(x, y, -1, true), -1) << "welcome " << x << "," << y;
	}

	ScnFile aDialog(mApp.get(), "NewGame", false, false, true);
	for (const char* aName : {"NEW_GAME_BG", "OK_Unpressed", "OK_Pressed", "Ok_HIGLIGHT"})
		EXPECT_NE(aDialog.FindObjByName(aName), nullptr) << aName;
	ScnFile aDiary(mApp.get(), "Diary", false, false, true);
	EXPECT_NEAR(aDiary.GetTileWidth(aDiary.GetFrame(0, 1)), 900, 10);
	EXPECT_NEAR(aDiary.GetTileHeight(aDiary.GetFrame(0, 1)), 620, 10);
	EXPECT_LT(aDiary.GetTileWidth(aDiary.GetFrame(0, 0)), 200);
	for (ScnFile* aScene : {&aDialog, &aDiary})
		EXPECT_EQ(aScene->img_bg, nullptr) << aScene->name << " is drawn over another screen";
	EXPECT_EQ(ScnFile(mApp.get(), "Logo", false, false, true).img_bg, nullptr);
}

// After the title the new-profile dialog; "bob" and Enter write the first profile, of a fresh
// game; Quit, answered yes, saves it and names it the last profile, which the next start loads.
TEST_F(MainMenuTest, ANewProfileIsWrittenQuitRecordsItAndTheNextStartLoadsIt)
{
	StartMenu();
	ASSERT_NE(Menu()->mNewGame, nullptr);
	EXPECT_EQ(Menu()->fOffsetBox, 1.0f);
	SaveShot("new-profile-dialog");
	EnterName("bob");
	CSerialization aProfile = Profile(0);
	EXPECT_EQ(aProfile.GSerializationStorage.size(), 74u);
	const std::pair<const char*, const char*> VALUES[] = {
		{"PROFILE_NAME", "bob"}, {"mTime", "2700.000"}, {"mChaptersUnlocked", "-1"}, {"fHint", "1"},
		{"bSelectGameMode", "1"}, {"QAZMER", "0"}, {"mDifficulty_28", "0"}, {"mBookmarksPageID_0", "0"},
		{"mBookmarksPageID_1", "0"}, {"mBookmarksPageID_2", "2"}, {"mBookmarksPageID_3", "4"},
		{"mBookmarksPageID_4", "-1"}, {"mPagesSize", "6"}, {"mPagesText_5", ""}, {"mPagesAlpha_5", "1.000"},
	};
	for (const auto& aValue : VALUES)
		EXPECT_EQ(aProfile.Read(aValue.first), aValue.second) << aValue.first;
	EXPECT_EQ(Menu()->mProfileName, "bob");
	EXPECT_EQ(Menu()->fOffsetBox, 0.0f);
	SaveShot("menu-of-bob");

	Quit();
	EXPECT_EQ(Log().FindBox(Text("QUIT"))->mText, Text("TIPQUIT_TEXT"));
	EXPECT_EQ(LastProfile(), "bob");
	Restart();
	StartMenu();
	EXPECT_EQ(Menu()->mNewGame, nullptr);
	EXPECT_EQ(Menu()->mProfileName, "bob");
	EXPECT_EQ(Menu()->mPlayer->mChaptersUnlocked, -1);
}

// A new profile takes the lowest number under which nothing at all stands, a dangling link
// included.
TEST_F(MainMenuTest, ANewProfileTakesTheLowestFreeNumber)
{
	struct Case
	{
		bool mLinkAtTwo;
		int mExpected;
	};
	for (const Case& aCase : {Case{false, 2}, Case{true, 4}})
	{
		SCOPED_TRACE(aCase.mLinkAtTwo ? "dangling link at 2" : "files 0, 1 and 3");
		if (aCase.mLinkAtTwo)
			Restart();
		std::filesystem::remove_all(SaveFolderOf(Home()));
		Craft(0, "a");
		Craft(1, "b");
		Craft(3, "d");
		if (aCase.mLinkAtTwo)
		{
			ASSERT_EQ(symlink("/nonexistent/profile", ProfilePath(2).c_str()), 0);
		}
		StartMenu("zed");
		ASSERT_NE(Menu()->mNewGame, nullptr);
		EnterName("c");
		EXPECT_EQ(Profile(aCase.mExpected).Read("PROFILE_NAME"), "c");
		for (int i : {0, 1, 3})
			EXPECT_NE(Profile(i).Read("PROFILE_NAME"), "c") << i;
	}
}

// The last profile is found without regard to case and keeps its own name; one that is not
// listed opens the dialog.
TEST_F(MainMenuTest, TheLastProfileIsLoadedByItsNameInAnyCase)
{
	Craft(0, "a");
	CraftedGame_t aGame;
	aGame.mChaptersUnlocked = 2;
	Craft(1, "b", aGame);
	StartMenu("B");
	EXPECT_EQ(Menu()->mNewGame, nullptr);
	EXPECT_EQ(Menu()->mProfileName, "b");
	EXPECT_EQ(Menu()->mPlayer->mChaptersUnlocked, 2);
	EXPECT_EQ(CaseBoardsShown(), 0) << "shown by the first draw";
	SaveShot("menu-of-b");
	EXPECT_EQ(CaseBoardsShown(), 3);

	Restart();
	StartMenu("zed");
	EXPECT_NE(Menu()->mNewGame, nullptr);
	EXPECT_EQ(Menu()->mProfileName, "");
}

// The OK button, pressed and released, accepts the name; an empty one is the detective's.
TEST_F(MainMenuTest, OkWithNoNameTypedAcceptsTheDetective)
{
	StartMenu();
	DrawFrame();
	ClickObject("NewGame", "OK_Unpressed");
	RunUntil([&] { return Menu()->mNewGame == nullptr; }, 100, "the dialog to close");
	EXPECT_GE(Log().SoundCount(SOUND_BUTTON), 1);
	EXPECT_EQ(Profile(0).Read("PROFILE_NAME"), Text("DETECTIVE"));
	EXPECT_EQ(Menu()->mProfileName, Text("DETECTIVE"));
}

// A name that a profile has, in any case, is asked about: no keeps the dialog with the name,
// yes loads that profile and writes no new file.
TEST_F(MainMenuTest, ANameInUseIsAskedAboutAndYesLoadsThatProfile)
{
	CraftedGame_t aGame;
	aGame.mChaptersUnlocked = 3;
	Craft(0, "bob", aGame);
	StartMenu();
	ASSERT_NE(Menu()->mNewGame, nullptr);
	AnswerNextBox(Text("GAMEEXIST_HEADER"), BoxAnswer::Cancel);
	TypeText("BOB\n");
	RunUntil([&] { return Log().FindBox(Text("GAMEEXIST_HEADER")) != nullptr; }, 500, "the question");
	RunUntilInputDone();
	RunSteps(5);
	ASSERT_NE(Menu()->mNewGame, nullptr);
	EXPECT_EQ(Menu()->mNewGame->mText, "BOB");
	EXPECT_EQ(Log().mBoxes.back().mText, Text("GAMEEXIST"));

	AnswerNextBox(Text("GAMEEXIST_HEADER"), BoxAnswer::Ok);
	PressKey(SDLK_RETURN);
	RunUntil([&] { return Menu()->mNewGame == nullptr; }, 500, "the dialog to close");
	EXPECT_EQ(Menu()->mProfileName, "bob");
	EXPECT_EQ(Menu()->mPlayer->mChaptersUnlocked, 3);
	EXPECT_EQ(Profile(0).Read("PROFILE_NAME"), "bob");
	EXPECT_FALSE(PathExists(ProfilePath(1)));
}

// The dialog's own typing rules, with Backspace and Space coming as keys through the menu (the
// framework makes characters of the letter keys alone).
TEST_F(MainMenuTest, TheNameTakesLettersDigitsAndInnerSpacesUntilItIsDrawnTooWide)
{
	StartMenu();
	NewGame* aDialog = Menu()->mNewGame;
	ASSERT_NE(aDialog, nullptr);
	TypeText(" An n\bx");
	RunUntilInputDone();
	EXPECT_EQ(aDialog->mText, "An x");
	for (char aChar : {'7', '!', '\t', static_cast<char>(0xE9), static_cast<char>(0xBF)})
		aDialog->KeyChar(aChar);
	EXPECT_EQ(aDialog->mText, "An x7\xE9");

	aDialog->mText = std::string(40, 'W');
	EXPECT_TRUE(aDialog->bCanEnter) << "checked when drawn";
	aDialog->KeyChar('a');
	EXPECT_EQ(aDialog->mText.size(), 41u);
	DrawFrame();
	EXPECT_FALSE(aDialog->bCanEnter);
	aDialog->KeyChar('a');
	EXPECT_EQ(aDialog->mText.size(), 41u);
	PressKey(SDLK_BACKSPACE);
	RunUntilInputDone();
	EXPECT_EQ(aDialog->mText.size(), 40u);
	aDialog->mText = "Ann";
	SaveShot("typing");
	EXPECT_TRUE(aDialog->bCanEnter);

	// Narrow or undrawn characters do not make a name longer than the limit.
	aDialog->mText = std::string(ProfileStore::MAX_NAME_LENGTH - 1, '\xE9');
	aDialog->KeyChar('\xE9');
	aDialog->KeyChar('a');
	EXPECT_EQ(aDialog->mText.size(), ProfileStore::MAX_NAME_LENGTH);
	EXPECT_TRUE(aDialog->bCanEnter);
}

// The profile named last is truncated: it is set aside unchanged, the player is told, and the menu
// goes on as without a profile.
TEST_F(MainMenuTest, ADamagedLastProfileIsSetAsideAndTold)
{
	Craft(0, "bob");
	std::string aWhole = ReadTextFile(ProfilePath(0));
	std::string aTruncated = aWhole.substr(0, aWhole.size() / 2);
	WriteTextFile(ProfilePath(0), aTruncated);
	AnswerNextBox(Text("PROFILEDAMAGED_HEADER"), BoxAnswer::Ok);
	mApp->RegistryWriteString("LastProfile", "bob");
	RunUntilBoard();
	RunUntil([&] { return Log().FindBox(Text("PROFILEDAMAGED_HEADER")) != nullptr; }, 100, "the message");
	RunUntil([&] { return !mApp->IsMessageBox(); }, 500, "the message to be answered");
	EXPECT_EQ(Log().FindBox(Text("PROFILEDAMAGED_HEADER"))->mText, Text("PROFILEDAMAGED_TEXT"));
	EXPECT_FALSE(PathExists(ProfilePath(0)));
	EXPECT_EQ(ReadTextFile(ProfilePath(0) + ".damaged"), aTruncated);
	EXPECT_NE(Menu()->mNewGame, nullptr);
	EXPECT_EQ(Menu()->mProfileName, "");
	EXPECT_TRUE(Menu()->mProfiles.mProfileList.empty());
	SaveShot("after-the-message");
}

// The save folder is made 0755 less the umask, never wider: under umask 000 it is still closed to
// others' writes.
TEST_F(MainMenuTest, TheSaveFolderIsNotWorldWritableUnderAnOpenUmask)
{
	mode_t anOldMask = umask(0);
	StartMenu();
	umask(anOldMask);
	struct stat aStat;
	ASSERT_EQ(stat(SaveFolderOf(Home()).c_str(), &aStat), 0);
	EXPECT_EQ(aStat.st_mode & 0777, 0755u);
}

// Without HOME no path is built: the first save fails and asks; the player goes on without
// saving. Quit asks too, and tries again on OK; the game ends once the player lets the save go.
TEST_F(MainMenuTest, WithoutHomeEverySaveAsksAndQuitEndsOnceThePlayerLetsItGo)
{
	std::string aHome = Home();
	unsetenv("HOME");
	StartMenu();
	AnswerSaveQuestion(BoxAnswer::Cancel);
	EnterName("bob");
	RunUntil([&] { return !mApp->IsMessageBox(); }, 500, "the question to be answered");
	EXPECT_EQ(SaveQuestions(), 1);
	EXPECT_EQ(Menu()->mProfileName, "bob");

	AnswerSaveQuestion(BoxAnswer::Ok);
	AnswerSaveQuestion(BoxAnswer::Cancel);
	Quit();
	setenv("HOME", aHome.c_str(), 1);
	EXPECT_EQ(SaveQuestions(), 3);
	EXPECT_FALSE(bEndedWhileAsked);
	EXPECT_FALSE(PathExists(SaveFolderOf(aHome)));
}

// A switch whose save of the old profile fails asks first: OK tries again (and, once there is
// room, saves and switches); Cancel switches without saving. A new profile's own first save asks
// as well.
TEST_F(MainMenuTest, ASwitchWhoseSaveFailsAsksBeforeTheProgressIsLeft)
{
	struct Case
	{
		const char* mWhat;
		bool isNewProfile;
		SaveAnswers mAnswers;
		const char* mSavedChapters;
		const char* mNow;
	};
	const Case CASES[] = {
		{"another profile, OK twice, room made before the second", false,
		 {{BoxAnswer::Ok, false}, {BoxAnswer::Ok, true}}, "3", "bob"},
		{"another profile, Cancel", false, {{BoxAnswer::Cancel, false}}, "-1", "bob"},
		{"a new profile, Cancel for both saves", true, {{BoxAnswer::Cancel, false}, {BoxAnswer::Cancel, false}}, "-1",
		 "cy"},
	};
	for (size_t i = 0; i < sizeof(CASES) / sizeof(CASES[0]); i++)
	{
		const Case& aCase = CASES[i];
		SCOPED_TRACE(aCase.mWhat);
		StartAnnOnAFullDisk(i, aCase.mAnswers);
		if (aCase.isNewProfile)
		{
			Menu()->mNewGame = new NewGame(mApp.get(), Menu());
			EnterName("cy");
		}
		else
		{
			Menu()->mProfile = new Fenwix::Profile(mApp.get(), Menu());
			Menu()->mProfile->mActiveProfile = 1;
			Menu()->mProfile->mResult = Fenwix::Profile::RESULT_ACCEPT;
		}
		RunUntil([&] { return Menu()->mProfile == nullptr && Menu()->mNewGame == nullptr && !mApp->IsMessageBox(); },
				 1000, "the switch");
		mFullDisk.reset();
		EXPECT_EQ(static_cast<size_t>(SaveQuestions()), aCase.mAnswers.size());
		EXPECT_EQ(Menu()->mProfileName, aCase.mNow);
		EXPECT_EQ(Profile(0).Read("mChaptersUnlocked"), aCase.mSavedChapters);
		EXPECT_FALSE(PathExists(ProfilePath(2)));
	}
}

// Quit after "Not saved" does not simply end the game: OK tries again, the game ending once the
// save is made; Cancel quits without saving. Meanwhile the game runs on.
TEST_F(MainMenuTest, QuitAfterAFailedSaveEndsOnlyOnceSavedOrLetGo)
{
	struct Case
	{
		const char* mWhat;
		SaveAnswers mAnswers;
		const char* mSavedChapters;
	};
	const Case CASES[] = {
		{"OK with the disk still full, then Cancel", {{BoxAnswer::Ok, false}, {BoxAnswer::Cancel, false}}, "-1"},
		{"OK once room is made", {{BoxAnswer::Ok, true}}, "3"},
	};
	for (size_t i = 0; i < sizeof(CASES) / sizeof(CASES[0]); i++)
	{
		const Case& aCase = CASES[i];
		SCOPED_TRACE(aCase.mWhat);
		StartAnnOnAFullDisk(i, aCase.mAnswers);
		Quit();
		mFullDisk.reset();
		EXPECT_EQ(SaveQuestions(), static_cast<int>(aCase.mAnswers.size()));
		EXPECT_FALSE(bEndedWhileAsked);
		EXPECT_EQ(Profile(0).Read("mChaptersUnlocked"), aCase.mSavedChapters);
		EXPECT_EQ(LastProfile(), "ann");
	}
}

// The window's close button asks as Quit does when the save fails. Closed while another box waits
// for its answer, the game goes on and asks once that box is answered.
TEST_F(MainMenuTest, ClosingTheWindowAsksWhenTheSaveFails)
{
	StartAnnOnAFullDisk(0, {{BoxAnswer::Ok, true}});
	QuitByClosingWindow();
	EXPECT_EQ(SaveQuestions(), 1);
	EXPECT_FALSE(bEndedWhileAsked);
	EXPECT_EQ(Profile(0).Read("mChaptersUnlocked"), "3");

	StartAnnOnAFullDisk(1, {{BoxAnswer::Cancel, false}});
	bool wasGoingOn = false;
	OnNextBox(Text("QUIT"), [&] {
		CloseWindow();
		At(Step() + 20, [&] {
			wasGoingOn = !mApp->IsShuttingDown() && mApp->IsMessageBox() && SaveQuestions() == 0;
			PressKey(SDLK_ESCAPE);
		});
	});
	ClickMenuItem(MainMenu::ITEM_QUIT);
	RunUntil([&] { return mApp->mShutdown.load(); }, 1000, "the game to end");
	mFullDisk.reset();
	EXPECT_TRUE(wasGoingOn);
	EXPECT_EQ(Log().FindBox(Text("QUIT"))->mAnswer, BoxAnswer::Cancel);
	EXPECT_EQ(SaveQuestions(), 1);
	EXPECT_EQ(Profile(0).Read("mChaptersUnlocked"), "-1");
	EXPECT_EQ(LastProfile(), "ann");
}

// A question the player must answer never shows as an empty box, which would answer itself (the
// failed save's OK would try again and again). With the string table lacking its text, and its
// caption, it asks in its built-in words, draws them, and waits for the answer: Cancel here.
// (Quit's caption is the menu item's label too, which the click needs.)
TEST_F(MainMenuTest, AQuestionWithoutItsTextsAsksInBuiltInWordsAndWaitsForTheAnswer)
{
	const struct
	{
		const char* mTextId;
		const char* mCaptionId;
		bool bCaptionLacking;
		bool bFullDisk; // Quit's question answered OK first, the save failing
	} CASES[] = {
		{"SAVEFAILED_TEXT", "SAVEFAILED_HEADER", true, true},
		{"TIPQUIT_TEXT", "QUIT", false, false},
	};
	for (size_t i = 0; i < sizeof(CASES) / sizeof(CASES[0]); i++)
	{
		const auto& aCase = CASES[i];
		SCOPED_TRACE(aCase.mTextId);
		StartAnnOnAFullDisk(i, {});
		QuietTips();
		if (aCase.bFullDisk)
			AnswerNextBox(Text("QUIT"), BoxAnswer::Ok);
		else
			mFullDisk.reset();
		mApp->SetString(aCase.mTextId, L"");
		if (aCase.bCaptionLacking)
			mApp->SetString(aCase.mCaptionId, L"");
		const std::string aCaption =
			aCase.bCaptionLacking ? BuiltInQuestionText(aCase.mCaptionId) : Text(aCase.mCaptionId);
		int aShownAt = -1;
		int aLitPixels = 0;
		bool wasOpen = false;
		// The frame is saved once the disk has room again.
		Frame aFrame;
		OnNextBox(aCaption, [&] {
			aShownAt = Step();
			DrawFrame();
			aFrame = ReadFrame();
			// The message's lines, between the caption and the buttons.
			const BigMessage& aBox = *mApp->MessageBox();
			for (int y = aBox.mY + 60; y < aBox.mY + aBox.mMessageBoxHeight - 90; y++)
				for (int x = aBox.mX + 13; x < aBox.mX + 313; x++)
					aLitPixels += PixelNear(aFrame, x, y, 0xFFFFC8, 48) ? 1 : 0;
		});
		// Longer than an empty box takes to answer itself.
		When([&] { return aShownAt >= 0 && Step() >= aShownAt + 300; },
			 [&] {
				 wasOpen = mApp->IsMessageBox();
				 PressKey(SDLK_ESCAPE);
			 });
		ClickMenuItem(MainMenu::ITEM_QUIT);
		RunUntil([&] { return aShownAt >= 0 && !mApp->IsMessageBox(); }, 1000, "the question to be answered");
		mFullDisk.reset();
		ASSERT_FALSE(aFrame.IsEmpty());
		EXPECT_TRUE(SaveFrame(aFrame, ShotPath(std::string("question-") + aCase.mTextId)));
		const MessageBoxRecord* aBox = Log().FindBox(aCaption);
		ASSERT_NE(aBox, nullptr) << Log().Text();
		EXPECT_EQ(aBox->mText, BuiltInQuestionText(aCase.mTextId));
		EXPECT_EQ(aBox->mButtons, (std::vector<std::string>{"OK", "Cancel"}));
		EXPECT_EQ(aBox->mAnswer, BoxAnswer::Cancel);
		EXPECT_TRUE(wasOpen);
		EXPECT_GT(aLitPixels, 200) << "the text is drawn";
		EXPECT_EQ(Profile(0).Read("mChaptersUnlocked"), "-1") << "nothing saved";
	}
}

// With ten profiles or more and none chosen, Play and the case boards start nothing: they open the
// profile list, since progress made now would be kept nowhere. "Too many" counts the profiles.
TEST_F(MainMenuTest, PlayAndTheCaseBoardsNeedAProfile)
{
	for (int i = 0; i < 12; i++)
		Craft(i, "Agent " + std::to_string(i));
	StartMenu();
	ASSERT_NE(Menu()->mProfile, nullptr);
	Menu()->mProfile->mResult = Fenwix::Profile::RESULT_NEW;
	AnswerNextBox(Text("TOOMANYGAMES_HEADER"), BoxAnswer::Ok);
	RunUntil([&] { return Menu()->mProfile == nullptr && !mApp->IsMessageBox(); }, 500, "the list to close");
	const MessageBoxRecord* aBox = Log().FindBox(Text("TOOMANYGAMES_HEADER"));
	ASSERT_NE(aBox, nullptr);
	EXPECT_EQ(aBox->mText, FormatTextNumbers(Text("TOOMANYGAMES"), 12, 10));
	EXPECT_NE(aBox->mText.find("12"), std::string::npos) << aBox->mText;
	ASSERT_TRUE(Menu()->mProfileName.empty());

	Menu()->mPlayer->mChaptersUnlocked = 0;
	DrawFrame();
	const std::function<void()> CLICKS[] = {[&] { ClickMenuItem(MainMenu::ITEM_PLAY); },
											[&] { ClickObject("MainMenu", "case_1"); }};
	for (const std::function<void()>& aClick : CLICKS)
	{
		aClick();
		RunUntilInputDone();
		RunSteps(2);
		EXPECT_TRUE(Menu()->bMenu);
		ASSERT_NE(Menu()->mProfile, nullptr) << "the list is open";
		EXPECT_EQ(Menu()->mPlayer->mScreenSelect, nullptr);
		EXPECT_EQ(Menu()->mPlayer->mIntro, nullptr);
		Menu()->mProfile->mResult = Fenwix::Profile::RESULT_CANCEL;
		RunUntil([&] { return Menu()->mProfile == nullptr; }, 100, "the list to close");
	}
	EXPECT_TRUE(Log().mBoxes.size() == 1u) << Log().Text();
}

// An episode's end saves the profile as Quit does, without quitting: what a kill finds on disk is
// the next episode, the last profile named in the settings file. A checkpoint whose save fails
// asks, and Cancel plays on.
TEST_F(MainMenuTest, AnEpisodesEndIsSavedWithoutQuitting)
{
	Craft(0, "bob");
	StartMenu("BOB");
	QuietPlayer();
	ClickMenuItem(MainMenu::ITEM_PLAY);
	RunUntil([&] { return Menu()->mPlayer->mIntro != nullptr; }, 100, "the opening cut-scene");
	AnswerNextBox("", BoxAnswer::Ok); // the first episode's objective
	Menu()->mPlayer->mIntro->bFinished = true;
	RunUntil([&] { return Menu()->mPlayer->mActiveEpisodeID == 1 && !mApp->IsMessageBox(); }, 200, "the study");
	RunUntil([&] { return Profile(0).Read("mActiveEpisodeID") == "1"; }, 10, "the episode's end to be saved");
	EXPECT_EQ(Profile(0).Read("mActiveEventListener->mID"), std::to_string(LISTENER_SCREEN_SELECT));
	std::string aSettings = ReadTextFile(Home() + "/.Hobwick_Quillory/Hobwick.Quillory.ini");
	EXPECT_NE(aSettings.find("<Value value=\"bob\"/>"), std::string::npos) << aSettings;

	std::string aSaved = ReadTextFile(ProfilePath(0));
	FillTheDisk();
	AnswerSaveQuestion(BoxAnswer::Cancel);
	Menu()->ReachedCheckpoint();
	RunUntil([&] { return SaveQuestions() == 1 && !mApp->IsMessageBox(); }, 200, "the question");
	RunSteps(5);
	EXPECT_FALSE(Menu()->bMenu) << "play goes on";
	EXPECT_EQ(ReadTextFile(ProfilePath(0)), aSaved);
}

// "Bob" and "bob" are two files: each is loaded, selected in the list and saved as its own.
TEST_F(MainMenuTest, NamesThatDifferOnlyInCaseKeepTheirOwnFiles)
{
	CraftedGame_t aGame;
	aGame.mChaptersUnlocked = 2;
	Craft(0, "Bob", aGame);
	aGame.mChaptersUnlocked = 4;
	Craft(1, "bob", aGame);
	StartMenu("bob");
	EXPECT_EQ(Menu()->mProfileName, "bob");
	EXPECT_EQ(Menu()->mPlayer->mChaptersUnlocked, 4);
	{
		Fenwix::Profile aList(mApp.get(), Menu());
		EXPECT_EQ(aList.mActiveProfile, 1);
	}
	Menu()->mPlayer->mChaptersUnlocked = 5;
	Quit();
	EXPECT_EQ(Profile(0).Read("PROFILE_NAME"), "Bob");
	EXPECT_EQ(Profile(0).Read("mChaptersUnlocked"), "2");
	EXPECT_EQ(Profile(1).Read("PROFILE_NAME"), "bob");
	EXPECT_EQ(Profile(1).Read("mChaptersUnlocked"), "5");
	EXPECT_EQ(LastProfile(), "bob");
}

// A name longer than the limit (a settings buffer once cut it at 1,023 bytes) is found again by
// its limited form; control characters never reach the settings file.
TEST_F(MainMenuTest, LongAndUnprintableNamesAreFoundAgainAndWrittenPlain)
{
	const std::string aLong(2000, 'n');
	const std::string aLimited = aLong.substr(0, ProfileStore::MAX_NAME_LENGTH);
	Craft(0, aLong);
	StartMenu(aLong.c_str());
	EXPECT_EQ(Menu()->mNewGame, nullptr);
	EXPECT_EQ(Menu()->mProfileName, aLimited);
	Quit();
	EXPECT_EQ(Profile(0).Read("PROFILE_NAME"), aLimited);
	Restart();
	StartMenu();
	EXPECT_EQ(Menu()->mProfileName, aLimited);

	Craft(1, "Cy\x01\x1b\n");
	Menu()->mProfile = new Fenwix::Profile(mApp.get(), Menu());
	Menu()->UpdateProfiles();
	Menu()->mProfile->mActiveProfile = 1;
	Menu()->mProfile->mResult = Fenwix::Profile::RESULT_ACCEPT;
	RunUntil([&] { return Menu()->mProfile == nullptr; }, 100, "the switch");
	EXPECT_EQ(Menu()->mProfileName, "Cy");
	QuitByClosingWindow();
	std::string aSettings = ReadTextFile(Home() + "/.Hobwick_Quillory/Hobwick.Quillory.ini");
	EXPECT_NE(aSettings.find("<Value value=\"Cy\"/>"), std::string::npos) << aSettings;
	for (char aChar : aSettings)
		EXPECT_TRUE(static_cast<unsigned char>(aChar) >= 32 || aChar == '\n' || aChar == '\t') << int(aChar);
}

// At start the save folder is cleared of what interrupted saves left, and of nothing else; an
// empty profile file is set aside as a damaged one, and the player told.
TEST_F(MainMenuTest, TheStartClearsLeftoversAndSetsAsideAnEmptyProfile)
{
	Craft(0, "bob");
	CSerialization aStore(ProfilePath(0));
	ASSERT_TRUE(KilledAtRename([&] { aStore.Store(ProfilePath(0)); }));
	WriteTextFile(SaveFolderOf(Home()) + "/0.profile.tmp.swp", "an editor's");
	WriteTextFile(ProfilePath(1), "");
	AnswerNextBox(Text("PROFILEDAMAGED_HEADER"), BoxAnswer::Ok);
	mApp->RegistryWriteString("LastProfile", "bob");
	RunUntilBoard();
	RunUntil([&] { return Log().FindBox(Text("PROFILEDAMAGED_HEADER")) != nullptr && !mApp->IsMessageBox(); },
			 100, "the message");
	EXPECT_EQ(FolderNames(SaveFolderOf(Home())),
			  (std::vector<std::string>{"0.profile", "0.profile.tmp.swp", "1.profile.damaged"}));
	EXPECT_EQ(Menu()->mProfiles.mProfileList.size(), 1u);
	EXPECT_EQ(Menu()->mProfileName, "bob");
}

// Switching to a new profile saves the old one first, with its own cheat, and starts the new one
// fresh, its cheat flag cleared.
TEST_F(MainMenuTest, ASwitchSavesTheOldProfileAndStartsTheNewOneWithoutItsCheat)
{
	CraftedGame_t aGame;
	aGame.mChaptersUnlocked = 5;
	aGame.mCheat = 1;
	Craft(0, "ann", aGame);
	StartMenu("ann");
	EXPECT_EQ(gCheatMode, 1);
	Menu()->mPlayer->fGlobalTime = 12.5f;
	Menu()->mNewGame = new NewGame(mApp.get(), Menu());
	EnterName("bob");
	EXPECT_EQ(Profile(0).Read("fGlobalTime"), "12.500");
	EXPECT_EQ(Profile(0).Read("QAZMER"), "1");
	EXPECT_EQ(Profile(1).Read("PROFILE_NAME"), "bob");
	EXPECT_EQ(Profile(1).Read("QAZMER"), "0");
	EXPECT_EQ(gCheatMode, 0);
	EXPECT_EQ(Menu()->mPlayer->mChaptersUnlocked, -1);
}

// A dialog's result waits while a message box is open and is taken at the first update without
// one.
TEST_F(MainMenuTest, NoResultIsTakenWhileAMessageBoxIsOpen)
{
	StartMenu();
	bool wasKept = false;
	OnNextBox("Hold", [&] {
		Menu()->mNewGame->mText = "zed";
		Menu()->mNewGame->mResult = NewGame::RESULT_NAME_ACCEPTED;
		int aStep = Step() + 20;
		When([&, aStep] { return Step() >= aStep; },
			 [&] {
				 wasKept = Menu()->mNewGame != nullptr && !PathExists(ProfilePath(0));
				 PressKey(SDLK_RETURN);
			 });
	});
	At(Step() + 1, [&] { mApp->ShowMessage("Wait", "Hold", false); });
	RunUntil([&] { return Menu()->mNewGame == nullptr; }, 1000, "the result to be taken");
	EXPECT_TRUE(wasKept);
	EXPECT_EQ(Profile(0).Read("PROFILE_NAME"), "zed");
}

// The code typed on the menu, and in play: the fixed message, every chapter unlocked, kept by the
// profile; the next start shows all six case boards. Near misses and capitals do nothing.
TEST_F(MainMenuTest, TheCheatCodeUnlocksEveryChapterAndIsSaved)
{
	Craft(0, "bob");
	StartMenu("bob");
	TypeText("qqazmer qazmeqazmer QAZMER");
	RunUntilInputDone();
	RunSteps(5);
	EXPECT_EQ(gCheatMode, 0);
	EXPECT_EQ(Log().FindBox(CHEAT_CAPTION), nullptr);

	AnswerNextBox(CHEAT_CAPTION, BoxAnswer::Ok);
	TypeText("qazmer");
	RunUntil([&] { return Log().FindBox(CHEAT_CAPTION) != nullptr && !mApp->IsMessageBox(); }, 500,
			 "the cheat's message");
	const MessageBoxRecord* aBox = Log().FindBox(CHEAT_CAPTION);
	EXPECT_EQ(aBox->mText, CHEAT_MESSAGE);
	EXPECT_EQ(aBox->mButtons.size(), 1u);
	EXPECT_EQ(gCheatMode, 1);
	EXPECT_EQ(Menu()->mPlayer->mChaptersUnlocked, 5);
	Quit();
	EXPECT_EQ(Profile(0).Read("QAZMER"), "1");
	EXPECT_EQ(Profile(0).Read("mChaptersUnlocked"), "5");

	Restart();
	StartMenu();
	EXPECT_EQ(gCheatMode, 1);
	SaveShot("six-case-boards");
	EXPECT_EQ(CaseBoardsShown(), 6);
}

TEST_F(MainMenuTest, TheCheatCodeIsSeenInPlay)
{
	Craft(0, "bob");
	StartMenu("bob");
	ClickMenuItem(MainMenu::ITEM_PLAY);
	RunUntil([&] { return !Menu()->bMenu; }, 100, "play");
	SaveShot("play");
	AnswerNextBox(CHEAT_CAPTION, BoxAnswer::Ok);
	TypeText("qazmer");
	RunUntil([&] { return gCheatMode == 1 && !mApp->IsMessageBox(); }, 500, "the cheat");
}

// Closing the window saves as Quit does, also while a message box waits for an answer: the
// profile, and its name (as the profile has it) as the last profile; the main loop then writes the
// settings file whole.
TEST_F(MainMenuTest, ClosingTheWindowSavesTheProfileAsQuitDoes)
{
	for (bool isInsideTheQuestion : {false, true})
	{
		SCOPED_TRACE(isInsideTheQuestion ? "while Quit asks" : "on the menu");
		if (isInsideTheQuestion)
			Restart();
		std::filesystem::remove_all(SaveFolderOf(Home()));
		Craft(0, "bob");
		StartMenu("BOB");
		AnswerNextBox(CHEAT_CAPTION, BoxAnswer::Ok);
		TypeText("qazmer");
		RunUntil([&] { return gCheatMode == 1 && !mApp->IsMessageBox(); }, 500, "the cheat");
		if (isInsideTheQuestion)
		{
			OnNextBox(Text("QUIT"), [&] { CloseWindow(); });
			ClickMenuItem(MainMenu::ITEM_QUIT);
			RunUntil([&] { return mApp->mShutdown.load(); }, 500, "the game to end");
		}
		else
		{
			QuitByClosingWindow();
			std::string aSettings = ReadTextFile(Home() + "/.Hobwick_Quillory/Hobwick.Quillory.ini");
			for (const char* aKey : {"LastProfile", "MusicVolume", "SfxVolume", "Is3D"})
				EXPECT_NE(aSettings.find(std::string("<Key ID=\"") + aKey + "\">"), std::string::npos) << aSettings;
			EXPECT_NE(aSettings.find("<Value value=\"bob\"/>"), std::string::npos) << aSettings;
		}
		EXPECT_EQ(Profile(0).Read("QAZMER"), "1");
		EXPECT_EQ(Profile(0).Read("mChaptersUnlocked"), "5");
		EXPECT_EQ(LastProfile(), "bob");
	}
}

// Items are hit strictly inside their boxes: a click on the baseline or on an item's left edge
// does nothing.
TEST_F(MainMenuTest, MenuItemsAreHitStrictlyInsideTheirBoxes)
{
	Craft(0, "bob");
	StartMenu("bob");
	MenuLine aLine = Menu()->MenuLayout();
	for (int anItem : {MainMenu::ITEM_PLAY, MainMenu::ITEM_QUIT})
	{
		ClickAt(aLine.mX[anItem] + aLine.mWidth[anItem] / 2, MenuLine::BASELINE);
		ClickAt(aLine.mX[anItem], MenuLine::BASELINE - aLine.mHeight / 2);
	}
	RunUntilInputDone();
	RunSteps(10);
	EXPECT_TRUE(Log().mBoxes.empty());
	EXPECT_TRUE(Menu()->bMenu);
	EXPECT_FALSE(mApp->IsShuttingDown());
}

// Each item's light is its scene object, laid by the data about the item's word as the menu lays the
// words out: centred on it, as wide at least, between the baseline and the font's height above it.
// The mouse on a word lights it; the frame shows the red word in its light.
TEST_F(MainMenuTest, EachItemsLightStandsBehindItsWord)
{
	Craft(0, "bob");
	StartMenu("bob");
	MenuLine aLine = Menu()->MenuLayout();
	const int aBaseline = MenuLine::BASELINE;
	for (int i = 0; i < MenuLine::ITEM_COUNT; i++)
	{
		SCOPED_TRACE(MENU_ITEM_OBJECTS[i]);
		int anIndex = Menu()->FindObjByNameID(MENU_ITEM_OBJECTS[i]);
		ASSERT_GE(anIndex, 0);
		const ScnObject& aLight = *Menu()->objects[static_cast<size_t>(anIndex)];
		EXPECT_NEAR(aLight.x, aLine.mX[i] + aLine.mWidth[i] / 2.0, 1.0);
		EXPECT_GT(aLight.y, aBaseline - aLine.mHeight);
		EXPECT_LT(aLight.y, aBaseline);
		EXPECT_GE(Menu()->GetObjectWidth(anIndex), aLine.mWidth[i]);
	}
	MoveMouseTo(aLine.mX[MainMenu::ITEM_QUIT] + aLine.mWidth[MainMenu::ITEM_QUIT] / 2, aBaseline - 8);
	RunUntilInputDone();
	RunSteps(1);
	EXPECT_EQ(Menu()->FindObjByName(MENU_ITEM_OBJECTS[MainMenu::ITEM_QUIT])->mAlpha, 255.0f);
	SaveShot("quit-lit");
}

// The mouse-down that closes a tooltip is dropped; the mouse-up still acts.
TEST_F(MainMenuTest, AnOpenTooltipDropsTheMouseDownOnly)
{
	CraftedGame_t aGame;
	aGame.mChaptersUnlocked = 0;
	Craft(0, "bob", aGame);
	StartMenu("bob");
	DrawFrame();
	mApp->ShowTooltip("tip", "Tip", 500, 300);
	Menu()->MouseDown(130, 250, 1);
	EXPECT_TRUE(Menu()->bMenu) << "the case board's click was dropped";
	AnswerNextBox(Text("QUIT"), BoxAnswer::Cancel);
	MenuLine aLine = Menu()->MenuLayout();
	Menu()->MouseUp(aLine.mX[MainMenu::ITEM_QUIT] + 5, MenuLine::BASELINE - 5, 1);
	EXPECT_NE(Log().FindBox(Text("QUIT")), nullptr);
}

// What Play does depends on where the player stands in the story.
TEST_F(MainMenuTest, PlayStartsResumesOrStartsOver)
{
	struct Case
	{
		const char* mWhat;
		int mChapter;
		int mEpisode;
		BoxAnswer mStartOver; // None: no question
		bool mLeavesTheMenu;
		int mChapterAfter;
		int mEpisodeAfter;
	};
	const Case CASES[] = {
		{"a chapter's start", 2, 0, BoxAnswer::None, true, 2, 0},
		{"a game in progress", 1, 4, BoxAnswer::None, true, 1, 4},
		{"the story's end, yes", -1, -1, BoxAnswer::Ok, true, 0, 0},
		{"the story's end, no", -1, -1, BoxAnswer::Cancel, false, -1, -1},
	};
	StartMenu();
	EnterName("bob");
	for (const Case& aCase : CASES)
	{
		SCOPED_TRACE(aCase.mWhat);
		Player* aPlayer = StandAt(aCase.mChapter, aCase.mEpisode);
		ClickAndAnswer([&] { ClickMenuItem(MainMenu::ITEM_PLAY); },
					   aCase.mStartOver != BoxAnswer::None ? "STARTOVER_TEXT" : nullptr, aCase.mStartOver);
		EXPECT_EQ(Menu()->bMenu, !aCase.mLeavesTheMenu);
		EXPECT_EQ(aPlayer->mActiveChapterID, aCase.mChapterAfter);
		EXPECT_EQ(aPlayer->mActiveEpisodeID, aCase.mEpisodeAfter);
	}
	SaveShot("play");
}

// A case board starts its chapter, after a question when another episode is under way or the
// story is over.
TEST_F(MainMenuTest, ACaseBoardStartsItsChapterAfterTheQuestionsThatApply)
{
	struct Case
	{
		const char* mWhat;
		int mChapter;
		int mEpisode;
		const char* mQuestion; // text id, null: none
		BoxAnswer mAnswer;
		bool mStarts;
	};
	const Case CASES[] = {
		{"at a chapter's start", 0, 0, nullptr, BoxAnswer::None, true},
		{"another chapter under way, no", 0, 3, "TIP37_TEXT", BoxAnswer::Cancel, false},
		{"another chapter under way, yes", 0, 3, "TIP37_TEXT", BoxAnswer::Ok, true},
		{"this chapter under way, no", 1, 3, "TIP37A_TEXT", BoxAnswer::Cancel, false},
		{"the story over, no", -1, -1, "STARTOVER_TEXT_1", BoxAnswer::Cancel, false},
		{"the story over, yes", -1, -1, "STARTOVER_TEXT_1", BoxAnswer::Ok, true},
	};
	CraftedGame_t aGame;
	aGame.mChaptersUnlocked = 1;
	Craft(0, "bob", aGame);
	StartMenu("bob");
	for (const Case& aCase : CASES)
	{
		SCOPED_TRACE(aCase.mWhat);
		Player* aPlayer = StandAt(aCase.mChapter, aCase.mEpisode);
		DrawFrame();
		ClickAndAnswer([&] { ClickObject("MainMenu", "case_2"); }, aCase.mQuestion, aCase.mAnswer);
		EXPECT_EQ(Menu()->bMenu, !aCase.mStarts);
		if (aCase.mStarts)
		{
			EXPECT_EQ(aPlayer->mActiveChapterID, 1);
			EXPECT_EQ(aPlayer->mActiveEpisodeID, 0);
			EXPECT_EQ(Menu()->mDiary->mPageID, 0);
		}
	}
}

// While the diary is open it takes every click and key: the menu's items and the cheat code see
// none. Once it has closed, the menu and the game get them again.
TEST_F(MainMenuTest, TheOpenDiaryTakesTheInputUntilItHasClosed)
{
	Craft(0, "bob");
	StartMenu("bob");
	Diary* aDiary = Menu()->mDiary;
	aDiary->SetTrajectory(512, 384, 455, 400, true, true);
	aDiary->bClose = false;
	Menu()->bDiary = true;
	Menu()->mPlayer->mPaused = 1;
	RunSteps(1);
	EXPECT_EQ(aDiary->t, 1.0f);
	ClickMenuItem(MainMenu::ITEM_QUIT);
	TypeText("qazmer");
	RunUntilInputDone();
	RunSteps(5);
	EXPECT_TRUE(Log().mBoxes.empty());
	EXPECT_EQ(gCheatMode, 0);

	aDiary->bClose = true;
	RunSteps(1);
	EXPECT_FALSE(Menu()->bDiary);
	EXPECT_EQ(Menu()->mPlayer->mPaused, 0);
	AnswerNextBox(Text("QUIT"), BoxAnswer::Cancel);
	ClickMenuItem(MainMenu::ITEM_QUIT);
	RunUntil([&] { return Log().FindBox(Text("QUIT")) != nullptr; }, 100, "the menu to answer again");
}

// After the fireplace object the flame strip runs backwards at ten frames a second, then the
// logo stands over it, then the six candles flicker at their own rates; a scene without a
// fireplace object draws none of it.
TEST_F(MainMenuTest, TheFireplaceDrawsItsFlameTheLogoAndTheCandles)
{
	Craft(0, "bob");
	StartMenu("bob");
	ASSERT_NE(IMAGE_FLAME, nullptr);
	MainMenu* aMenu = Menu();
	aMenu->fTime = 1.05f;
	struct Drawn
	{
		std::vector<std::string> mFlames;
		size_t mFirstLogo = std::string::npos;
		size_t mFirstCandle = std::string::npos;
	};
	auto aDraw = [&] {
		RecordingImage aScreen(1024, 768);
		Graphics g(&aScreen);
		aMenu->Draw(&g);
		Drawn aDrawn;
		for (size_t i = 0; i < aScreen.mCalls.size(); i++)
		{
			const RecordedCall& aCall = aScreen.mCalls[i];
			if (aCall.mImage == IMAGE_FLAME)
			{
				// The call's source, destination and source rectangles.
				std::string aText = aCall.mText.substr(0, aCall.mText.find(')', aCall.mText.find(')') + 1) + 1);
				aDrawn.mFlames.push_back(aText.substr(aText.find('(')));
				if (aDrawn.mFlames.size() == 2)
					aDrawn.mFirstCandle = i;
			}
			else if (aCall.mImage != nullptr && aCall.mImage == aMenu->mLogo->img.get() &&
					 aDrawn.mFirstLogo == std::string::npos)
				aDrawn.mFirstLogo = i;
		}
		return aDrawn;
	};
	Drawn aDrawn = aDraw();
	// Frame n of a strip of 33 is taken from x (32 - n) * 60.
	const std::vector<std::string> FLAMES = {
		"(480,460,103,143) (1320,0,60,120)", // fireplace: n 10
		"(304,91,10,20) (1620,0,60,120)",    // 5 a second: n 5
		"(336,78,10,20) (1680,0,60,120)",    // 4: n 4
		"(365,95,10,20) (1500,0,60,120)",    // 7: n 7
		"(681,94,10,20) (1680,0,60,120)",    // 4
		"(711,80,10,20) (1560,0,60,120)",    // 6: n 6
		"(742,90,10,20) (1620,0,60,120)",    // 5
	};
	EXPECT_EQ(aDrawn.mFlames, FLAMES);
	ASSERT_NE(aDrawn.mFirstLogo, std::string::npos) << "the logo is drawn";
	EXPECT_LT(aDrawn.mFirstLogo, aDrawn.mFirstCandle);

	aMenu->FindObjByName("EFFECT_FIREPLACE")->mObjType = ScnObject::EFFECT_NONE;
	aDrawn = aDraw();
	EXPECT_TRUE(aDrawn.mFlames.empty());
	EXPECT_EQ(aDrawn.mFirstLogo, std::string::npos);
}

// The menu keeps the theme that the title started; play fades it out for a scene track.
// The opening cut-scene plays its frames' track; the investigation after it a scene track, kept.
TEST_F(MainMenuTest, TheMenuKeepsItsThemeAndPlayChoosesASceneTrack)
{
	Craft(0, "bob");
	StartMenu("bob");
	size_t aFadeIns = Log().MusicOf("FadeIn").size();
	ASSERT_GE(aFadeIns, 1u);
	EXPECT_EQ(Log().MusicOf("FadeIn").back().mSong, 0);
	RunSteps(100);
	EXPECT_EQ(Log().MusicOf("FadeIn").size(), aFadeIns);

	Menu()->mPlayer->bSelectGameMode = false;
	ClickMenuItem(MainMenu::ITEM_PLAY);
	RunUntil([&] { return Log().MusicOf("FadeIn").size() > aFadeIns; }, 100, "the cut-scene's track");
	EXPECT_EQ(Log().MusicOf("FadeIn").back().mSong, 6);
	ASSERT_NE(Menu()->mPlayer->mIntro, nullptr);
	AnswerNextBox("", BoxAnswer::Ok); // the first episode's objective
	Menu()->mPlayer->mIntro->bFinished = true;
	RunUntil([&] { return Log().MusicOf("FadeIn").size() > aFadeIns + 1; }, 100, "a scene track");
	MusicRecord aTrack = Log().MusicOf("FadeIn").back();
	EXPECT_GE(aTrack.mSong, 1);
	EXPECT_LE(aTrack.mSong, 4);
	EXPECT_EQ(Log().MusicOf("FadeOutAll").back().mStep, aTrack.mStep);
	size_t aSceneFadeIns = Log().MusicOf("FadeIn").size();
	RunSteps(100);
	EXPECT_EQ(Log().MusicOf("FadeIn").size(), aSceneFadeIns);
}

// The menu hosts play: the opening's cut-scene ends in the study, whose clock on the panel pauses
// the game under the in-game options; a profile saved there comes back with its screen rebuilt.
TEST_F(MainMenuTest, PlayRunsUnderTheMenuAndAProfileKeepsItsScreen)
{
	Craft(0, "bob");
	StartMenu("bob");
	Menu()->mPlayer->bSelectGameMode = false;
	ClickMenuItem(MainMenu::ITEM_PLAY);
	RunUntil([&] { return Menu()->mPlayer->mIntro != nullptr; }, 100, "the opening cut-scene");
	EXPECT_FALSE(Menu()->bMenu);
	EXPECT_NE(Menu()->mDiary->mPages[0], "") << "the cut-scene's pictures are story pages";
	AnswerNextBox("", BoxAnswer::Ok); // the first episode's objective
	Menu()->mPlayer->mIntro->bFinished = true;
	RunUntil([&] { return Menu()->mPlayer->mActiveEpisodeID == 1 && !mApp->IsMessageBox(); }, 200,
			 "the study");
	ASSERT_NE(Menu()->mPlayer->mScreenSelect, nullptr);

	int aPausedUnderOptions = -1;
	When([&] { return Menu()->mInGameOptions != nullptr; },
		 [&] {
			 aPausedUnderOptions = Menu()->mPlayer->mPaused;
			 Menu()->mInGameOptions->mFinalResult = SettingsDialog::RESULT_FIRST;
		 });
	DrawFrame();
	ClickAt(940, 94);
	RunUntil([&] { return aPausedUnderOptions >= 0 && Menu()->mInGameOptions == nullptr; }, 200, "the in-game options");
	EXPECT_EQ(aPausedUnderOptions, 1);
	EXPECT_EQ(Menu()->mPlayer->mPaused, 0);
	EXPECT_FALSE(Menu()->bMenu);

	ASSERT_TRUE(Menu()->SaveGame("bob"));
	Restart();
	StartMenu("bob");
	Player* aPlayer = Menu()->mPlayer;
	EXPECT_EQ(aPlayer->mActiveEpisodeID, 1);
	ASSERT_NE(aPlayer->mScreenSelect, nullptr);
	ASSERT_FALSE(aPlayer->mScreenSelect->mScreens.empty());
	EXPECT_EQ(aPlayer->mScreenSelect->mScreens[0].mName, "Cabinet");
}

} // namespace
