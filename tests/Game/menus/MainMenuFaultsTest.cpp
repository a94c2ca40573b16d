// The main menu's profiles against what the game does not control: a data set damaged or changed
// under a saved game, a profile file that cannot be read, two files of one name, a name cut at the
// limit, a damaged list of scene sounds. The profile is the player's progress: it stays on disk as
// it was unless its own content does not read, and the player is told what is at fault.
#include "menus/MainMenu.h"
#include "menus/NewGame.h"
#include "menus/Profile.h"
#include "play/Player.h"
#include "play/ScreenSelect.h"
#include "scenes/ScnObject.h"
#include "gamesupport/MenuPlayFixture.h"
#include "gamesupport/MiniGameHarness.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace Fenwix;
using namespace Fenwix::Test;

namespace
{

// The placed objects of a scene file: a 12-byte header whose count, a little-endian 16-bit number,
// stands at byte 8, then 13 bytes an object.
const size_t DAT_HEADER = 12;
const size_t DAT_COUNT_AT = 8;
const size_t DAT_RECORD = 13;

// theDat with theCount objects: its first ones, or all of them and copies of its last.
std::string WithObjects(const std::string& theDat, int theCount)
{
	int aCount = static_cast<unsigned char>(theDat[DAT_COUNT_AT]) |
				 static_cast<unsigned char>(theDat[DAT_COUNT_AT + 1]) << 8;
	std::string aResult = theDat.substr(0, DAT_HEADER);
	for (int i = 0; i < theCount; i++)
		aResult += theDat.substr(DAT_HEADER + DAT_RECORD * static_cast<size_t>(std::min(i, aCount - 1)), DAT_RECORD);
	aResult[DAT_COUNT_AT] = static_cast<char>(theCount & 0xFF);
	aResult[DAT_COUNT_AT + 1] = static_cast<char>(theCount >> 8);
	return aResult;
}

// Captures stderr from its making until Text(), or until a test that stops first lets it go.
class CapturedStderr
{
public:
	CapturedStderr() { testing::internal::CaptureStderr(); }
	~CapturedStderr() { Text(); }
	CapturedStderr(const CapturedStderr&) = delete;
	CapturedStderr& operator=(const CapturedStderr&) = delete;

	const std::string& Text()
	{
		if (!bEnded)
			mText = testing::internal::GetCapturedStderr();
		bEnded = true;
		return mText;
	}

private:
	std::string mText;
	bool bEnded = false;
};

std::string FirstHalf(const std::string& theBytes)
{
	return theBytes.substr(0, theBytes.size() / 2);
}

class MainMenuFaultsTest : public MenuPlayFixture
{
protected:
	GameOptions_t Options() override
	{
		GameOptions_t anOptions;
		anOptions.mDataFolder = mData;
		return anOptions;
	}

	// A data folder theName in the test's HOME: links to the sample set but for the file theFile
	// (a path in the set), which theChange makes of the sample's bytes.
	std::string ChangedData(const std::string& theName, const std::string& theFile,
							const std::function<std::string(const std::string&)>& theChange)
	{
		std::string aFolder = Home() + "/" + theName;
		std::string aFrom = SampleDataFolder();
		std::string aRest = theFile;
		mkdir(aFolder.c_str(), 0755);
		for (size_t aSlash = aRest.find('/'); aSlash != std::string::npos; aSlash = aRest.find('/'))
		{
			std::string aPart = aRest.substr(0, aSlash);
			EXPECT_TRUE(LinkAllBut(aFrom, aFolder, aPart));
			aFrom += "/" + aPart;
			aFolder += "/" + aPart;
			mkdir(aFolder.c_str(), 0755);
			aRest = aRest.substr(aSlash + 1);
		}
		EXPECT_TRUE(LinkAllBut(aFrom, aFolder, aRest));
		WriteTextFile(aFolder + "/" + aRest, theChange(ReadTextFile(aFrom + "/" + aRest)));
		return Home() + "/" + theName;
	}

	// The game started again on theData, the sample set when empty.
	void RestartOn(const std::string& theData)
	{
		mData = theData;
		Restart();
	}

	// Runs until a box of text id theCaption has been shown and answered; its text.
	std::string ToldUnder(const char* theCaption)
	{
		RunUntil([&] { return Log().FindBox(Text(theCaption)) != nullptr && !mApp->IsMessageBox(); }, 500,
				 std::string("the box ") + theCaption);
		return Log().FindBox(Text(theCaption))->mText;
	}

	std::vector<std::string> ListedNames()
	{
		std::vector<std::string> aNames;
		for (const SavedGameProfile& aProfile : Menu()->mProfiles.mProfileList)
			aNames.push_back(aProfile.mProfileName);
		return aNames;
	}

	// Bob in the study, saved there as the window closed: the bytes of his profile.
	std::string BobSavedInTheStudy()
	{
		PlayFrom(0, 1);
		WaitForPlay(1);
		CloseAndRead();
		return ReadTextFile(ProfilePath(0));
	}

	std::string SettingsText() { return ReadTextFile(Home() + "/.Hobwick_Quillory/Hobwick.Quillory.ini"); }

	std::string mData;
};

// A scene file cut in half is the data's fault: the profile that needs it stays on disk as it was
// and listed, its play is not loaded (so that nothing less is saved over it), the player is told
// which file, and the last profile is kept. Once the data is whole, the profile plays on.
TEST_F(MainMenuFaultsTest, ADamagedSceneFileLeavesTheProfileAsItWasAndNamesTheFile)
{
	const std::string aProfile = BobSavedInTheStudy();
	for (const std::string aFile : {"Data/Cabinet/Cabinet.dat", "Data/Cabinet/Cabinet.scr"})
	{
		SCOPED_TRACE(aFile);
		std::string aData = ChangedData("cut-" + aFile.substr(aFile.size() - 3), aFile, FirstHalf);
		CapturedStderr anErrors;
		RestartOn(aData);
		AnswerNextBox(Text("DATADAMAGED_HEADER"), BoxAnswer::Ok);
		RunUntilBoard();
		std::string aText = ToldUnder("DATADAMAGED_HEADER");
		EXPECT_NE(aText.find(aFile), std::string::npos) << aText;
		EXPECT_NE(anErrors.Text().find("Profile " + ProfilePath(0) + " is not played: the data file " + aFile),
				  std::string::npos)
			<< anErrors.Text();
		EXPECT_EQ(Log().FindBox(Text("PROFILEDAMAGED_HEADER")), nullptr);
		EXPECT_EQ(Menu()->mProfileName, "");
		EXPECT_EQ(Menu()->mPlayer->mScreenSelect, nullptr);
		EXPECT_EQ(ListedNames(), std::vector<std::string>{"bob"});
		QuitByClosingWindow();
		EXPECT_EQ(ReadTextFile(ProfilePath(0)), aProfile);
		EXPECT_EQ(FolderNames(SaveFolderOf(Home())), std::vector<std::string>{"0.profile"});
		EXPECT_EQ(LastProfile(), "bob");
	}
	RestartOn("");
	StartMenu();
	EXPECT_EQ(Menu()->mProfileName, "bob");
	ASSERT_NE(Menu()->mPlayer->mScreenSelect, nullptr);
	EXPECT_EQ(Screen().mScreens[0].mName, "Cabinet");
}

// A later data set gives the study's scene fewer objects (the last item's object gone) or more
// than were saved: the profile loads with what still fits. Objects both have take their saved
// state, an item whose object is gone is dropped, the items left are counted again; the next save
// holds the scene as it now is.
TEST_F(MainMenuFaultsTest, AChangedDataSetKeepsWhatStillFitsOfASavedScene)
{
	const std::string aProfile = BobSavedInTheStudy();
	const CSerialization aSaved = Profile(0);
	int aSavedObjects = 0;
	while (aSaved.GSerializationStorage.count(CSerialization::IP2("mScreens.mObjectOffscreen", 0, aSavedObjects)))
		aSavedObjects++;
	std::vector<int> anItems;
	for (int k = 0; k < aSaved.ReadI("mScreens.mCluesCount_0"); k++)
		anItems.push_back(aSaved.ReadI(CSerialization::IP2("mScreens.mClues", 0, k)));
	ASSERT_FALSE(anItems.empty());
	const int aLastItem = *std::max_element(anItems.begin(), anItems.end());

	for (int anObjects : {aLastItem, aSavedObjects + 5})
	{
		SCOPED_TRACE(anObjects);
		WriteTextFile(ProfilePath(0), aProfile);
		RestartOn(ChangedData("objects-" + std::to_string(anObjects), "Data/Cabinet/Cabinet.dat",
							  [&](const std::string& theDat) { return WithObjects(theDat, anObjects); }));
		StartMenu();
		ASSERT_EQ(Menu()->mProfileName, "bob");
		ASSERT_NE(Menu()->mPlayer->mScreenSelect, nullptr);
		ScnFileInfo_s& anEntry = Screen().mScreens[0];
		ScnFile& aScene = *anEntry.mFile;
		ASSERT_EQ(aScene.objects.size(), static_cast<size_t>(anObjects));
		for (int j = 0; j < std::min(anObjects, aSavedObjects); j++)
		{
			const ScnObject& anObject = *aScene.objects[static_cast<size_t>(j)];
			EXPECT_EQ(anObject.bOffscreen, aSaved.ReadB(CSerialization::IP2("mScreens.mObjectOffscreen", 0, j))) << j;
			EXPECT_EQ(anObject.flags, static_cast<uint32_t>(aSaved.ReadI(CSerialization::IP2("mScreens.mObjectFlags", 0, j))))
				<< j;
		}
		std::vector<int> aKept;
		int aLeft = 0;
		for (int anItem : anItems)
		{
			if (anItem >= anObjects)
				continue;
			aKept.push_back(anItem);
			aLeft += aScene.objects[static_cast<size_t>(anItem)]->bPickedup ? 0 : 1;
		}
		EXPECT_EQ(aScene.mItems, aKept);
		EXPECT_EQ(anEntry.mClues, aLeft);
		EXPECT_EQ(aKept.size() < anItems.size(), anObjects == aLastItem) << "the last item is dropped, and only then";
		QuitByClosingWindow();
		EXPECT_EQ(FolderNames(SaveFolderOf(Home())), std::vector<std::string>{"0.profile"});
		EXPECT_EQ(Profile(0).Read("mScreens.mCluesCount_0"), std::to_string(aKept.size()));
	}
}

// A damaged list of scene sounds is named on stderr as the other scene files are; play goes on
// without the extra sounds.
TEST_F(MainMenuFaultsTest, ADamagedSceneSoundsListIsNamed)
{
	RestartOn(ChangedData("cut-extra", "properties/extra.xml", FirstHalf));
	CapturedStderr anErrors;
	PlayFrom(0, 1);
	WaitForPlay(1);
	EXPECT_NE(anErrors.Text().find("Scene file properties/extra.xml refused: "), std::string::npos) << anErrors.Text();
	EXPECT_EQ(SceneName(), "Cabinet");
}

// A profile file the game cannot open (a folder where the file stood, which root cannot read
// either) is named on stderr and to the player, and the last profile stays as it was. Its name is
// not known, so no new profile is made while it cannot be read: the dialog says so and writes
// nothing. Once it reads again, its profile is the one played.
TEST_F(MainMenuFaultsTest, AnUnreadableProfileIsToldAndNoNewProfileMayTakeItsName)
{
	CraftedGame_t aGame;
	aGame.mChaptersUnlocked = 2;
	Craft(0, "bob", aGame);
	const std::string aKept = Home() + "/kept.profile";
	ASSERT_EQ(rename(ProfilePath(0).c_str(), aKept.c_str()), 0);
	ASSERT_EQ(mkdir(ProfilePath(0).c_str(), 0755), 0);

	CapturedStderr anErrors;
	AnswerNextBox(Text("PROFILEUNREADABLE_HEADER"), BoxAnswer::Ok);
	mApp->RegistryWriteString("LastProfile", "bob");
	RunUntilBoard();
	std::string aText = ToldUnder("PROFILEUNREADABLE_HEADER");
	EXPECT_NE(aText.find(ProfilePath(0)), std::string::npos) << aText;
	EXPECT_NE(anErrors.Text().find("Profile " + ProfilePath(0) + " cannot be read"), std::string::npos)
		<< anErrors.Text();
	EXPECT_EQ(Menu()->mProfileName, "");
	ASSERT_NE(Menu()->mNewGame, nullptr);

	size_t aBoxes = Log().mBoxes.size();
	AnswerNextBox(Text("PROFILEUNREADABLE_HEADER"), BoxAnswer::Ok);
	TypeText("bob\n");
	RunUntil([&] { return Log().mBoxes.size() > aBoxes && !mApp->IsMessageBox(); }, 500, "the refusal");
	RunUntilInputDone();
	RunSteps(5);
	EXPECT_NE(Log().mBoxes.back().mText.find(ProfilePath(0)), std::string::npos);
	ASSERT_NE(Menu()->mNewGame, nullptr);
	EXPECT_EQ(Menu()->mProfileName, "");
	EXPECT_EQ(FolderNames(SaveFolderOf(Home())), std::vector<std::string>{"0.profile"});
	QuitByClosingWindow();
	EXPECT_EQ(LastProfile(), "bob");

	ASSERT_EQ(rmdir(ProfilePath(0).c_str()), 0);
	ASSERT_EQ(rename(aKept.c_str(), ProfilePath(0).c_str()), 0);
	Restart();
	StartMenu();
	EXPECT_EQ(Menu()->mProfileName, "bob");
	EXPECT_EQ(Menu()->mPlayer->mChaptersUnlocked, 2);
	EXPECT_EQ(ListedNames(), std::vector<std::string>{"bob"});
}

// Two files that hold one name (made by hand, or by an earlier build) are two rows, each loading
// its own file: the later is listed under the name with " (2)", which its next save keeps.
TEST_F(MainMenuFaultsTest, TwoFilesOfOneNameAreTwoRowsEachLoadingItsOwn)
{
	CraftedGame_t aFirst;
	aFirst.mChaptersUnlocked = 2;
	CraftedGame_t aSecond;
	aSecond.mChaptersUnlocked = 4;
	Craft(0, "bob", aFirst);
	Craft(1, "bob", aSecond);
	StartMenu("bob");
	EXPECT_EQ(ListedNames(), (std::vector<std::string>{"bob", "bob (2)"}));
	EXPECT_EQ(Menu()->mPlayer->mChaptersUnlocked, 2);

	Menu()->mProfile = new Fenwix::Profile(mApp.get(), Menu());
	Menu()->mProfile->mActiveProfile = 1;
	Menu()->mProfile->mResult = Fenwix::Profile::RESULT_ACCEPT;
	RunUntil([&] { return Menu()->mProfile == nullptr; }, 100, "the switch");
	EXPECT_EQ(Menu()->mProfileName, "bob (2)");
	EXPECT_EQ(Menu()->mPlayer->mChaptersUnlocked, 4);
	QuitByClosingWindow();
	EXPECT_EQ(Profile(0).Read("PROFILE_NAME"), std::string("bob"));
	EXPECT_EQ(Profile(0).Read("mChaptersUnlocked"), std::string("2"));
	EXPECT_EQ(Profile(1).Read("PROFILE_NAME"), std::string("bob (2)"));
	EXPECT_EQ(Profile(1).Read("mChaptersUnlocked"), std::string("4"));
	EXPECT_EQ(LastProfile(), "bob (2)");
}

// A name read longer than the limit is cut before a character that does not fit whole: the
// settings file that records it as the last profile holds plain text, and it is found again.
TEST_F(MainMenuFaultsTest, ANameCutAtTheLimitKeepsWholeCharacters)
{
	const std::string aName = std::string(ProfileStore::MAX_NAME_LENGTH - 1, 'n') + "\xc3\xa9t\xc3\xa9";
	const std::string aCut(ProfileStore::MAX_NAME_LENGTH - 1, 'n');
	Craft(0, aName);
	StartMenu(aName.c_str());
	EXPECT_EQ(Menu()->mProfileName, aCut);
	QuitByClosingWindow();
	std::string aSettings = SettingsText();
	EXPECT_NE(aSettings.find("<Value value=\"" + aCut + "\"/>"), std::string::npos) << aSettings;
	EXPECT_EQ(std::count_if(aSettings.begin(), aSettings.end(), [](char c) { return (c & 0x80) != 0; }), 0);
	EXPECT_EQ(Profile(0).Read("PROFILE_NAME"), aCut);
	Restart();
	StartMenu();
	EXPECT_EQ(Menu()->mProfileName, aCut);
}

} // namespace
