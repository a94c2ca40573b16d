#include "menus/ProfileStore.h"

#include "common/CheatMode.h"
#include "journal/DiaryPages.h"
#include "play/Player.h"
#include "common/Serialize.h"

#include "support/FileFaults.h"
#include "gamesupport/SaveDamage.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

using namespace Fenwix;

namespace
{

// A temporary HOME; the save folder beneath it is made by the first listing or save.
class ProfileStoreTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		const char* anOld = getenv("HOME");
		mHadHome = anOld != nullptr;
		mOldHome = mHadHome ? anOld : "";
		setenv("HOME", mHome.Path().c_str(), 1);
		mFolder = mHome.Path() + "/QuillorySavedGames";
		gCheatMode = 0;
	}
	void TearDown() override
	{
		if (mHadHome)
			setenv("HOME", mOldHome.c_str(), 1);
		else
			unsetenv("HOME");
		gCheatMode = 0;
	}

	std::string ProfilePath(int theNumber) const { return mFolder + "/" + std::to_string(theNumber) + ".profile"; }

	// Writes a whole profile of a fresh game under theName as file theNumber.
	void Craft(int theNumber, const std::string& theName, int theChaptersUnlocked = -1)
	{
		mkdir(mFolder.c_str(), 0755);
		Player aPlayer(nullptr);
		aPlayer.mChaptersUnlocked = theChaptersUnlocked;
		DiaryPages aDiary(nullptr);
		CSerialization aStore;
		aStore.Write("PROFILE_NAME", theName);
		aPlayer.save(&aStore);
		aDiary.save(&aStore);
		ASSERT_TRUE(aStore.Store(ProfilePath(theNumber)));
	}

	std::vector<std::string> ListedNames() const
	{
		std::vector<std::string> aNames;
		for (const SavedGameProfile& aProfile : mStore.mProfileList)
			aNames.push_back(aProfile.mProfileName);
		return aNames;
	}

	TempFolder mHome;
	std::string mFolder;
	std::string mOldHome;
	bool mHadHome = false;
	ProfileStore mStore;
	Player mPlayer{nullptr};
	DiaryPages mDiary{nullptr};
};

TEST_F(ProfileStoreTest, ANewProfileOfAFreshGameHoldsSeventyFourEntries)
{
	ASSERT_TRUE(mStore.UpdateProfiles());
	EXPECT_TRUE(mStore.mProfileList.empty());
	ASSERT_TRUE(mStore.SaveGame("bob", &mPlayer, &mDiary));
	CSerialization aStore;
	ASSERT_TRUE(aStore.Fetch(ProfilePath(0)));
	EXPECT_EQ(aStore.GSerializationStorage.size(), 74u);
	EXPECT_EQ(aStore.Read("PROFILE_NAME"), "bob");
	EXPECT_EQ(aStore.Read("mTime"), "2700.000");
	EXPECT_EQ(aStore.Read("mBookmarksPageID_3"), "4");
	ASSERT_EQ(mStore.mProfileList.size(), 1u);
	EXPECT_EQ(mStore.mProfileList[0].mPathName, ProfilePath(0));

	Player aPlayer(nullptr);
	DiaryPages aDiary(nullptr);
	aDiary.mPages.clear();
	EXPECT_EQ(mStore.LoadGame("BOB", &aPlayer, &aDiary), ProfileStore::PROFILE_LOADED);
	EXPECT_EQ(aDiary.mPages.size(), 6u);
	EXPECT_EQ(mStore.LoadGame("alice", &aPlayer, &aDiary), ProfileStore::PROFILE_NOT_FOUND);
	EXPECT_FALSE(mStore.TakeDamageNote());
}

TEST_F(ProfileStoreTest, ANewProfileTakesTheLowestNumberWithNothingThere)
{
	Craft(0, "a");
	Craft(1, "b");
	Craft(3, "d");
	ASSERT_TRUE(mStore.UpdateProfiles());
	EXPECT_EQ(ListedNames(), (std::vector<std::string>{"a", "b", "d"}));

	ASSERT_EQ(symlink("/nonexistent/target", ProfilePath(2).c_str()), 0);
	ASSERT_TRUE(mStore.SaveGame("c", &mPlayer, &mDiary));
	EXPECT_TRUE(PathExists(ProfilePath(4))) << "a dangling link holds its number";
	struct stat aLink;
	ASSERT_EQ(lstat(ProfilePath(2).c_str(), &aLink), 0);
	EXPECT_TRUE(S_ISLNK(aLink.st_mode)) << "nothing is written through the link";
	EXPECT_EQ(ListedNames(), (std::vector<std::string>{"a", "b", "d", "c"}));

	unlink(ProfilePath(2).c_str());
	ASSERT_TRUE(mStore.SaveGame("e", &mPlayer, &mDiary));
	EXPECT_EQ(mStore.mProfileList[2].mPathName, ProfilePath(2));
}

TEST_F(ProfileStoreTest, SavingAProfileRewritesItsOwnFile)
{
	Craft(0, "Bob");
	Craft(5, "BOB");
	Craft(7, "alice");
	ASSERT_TRUE(mStore.UpdateProfiles());
	EXPECT_EQ(mStore.Find("bob")->mPathName, ProfilePath(0)) << "the lower number wins";
	EXPECT_EQ(mStore.Find("ALICE")->mPathName, ProfilePath(7));

	mPlayer.mChaptersUnlocked = 3;
	ASSERT_TRUE(mStore.SaveGame("bOb", &mPlayer, &mDiary));
	CSerialization aStore(ProfilePath(0));
	EXPECT_EQ(aStore.Read("mChaptersUnlocked"), "3");
	EXPECT_EQ(aStore.Read("PROFILE_NAME"), "bOb");
	EXPECT_EQ(CSerialization(ProfilePath(5)).Read("mChaptersUnlocked"), "-1") << "the other stays as it was";
	EXPECT_EQ(mStore.mProfileList.size(), 3u);
	EXPECT_FALSE(PathExists(ProfilePath(1)));

	EXPECT_FALSE(mStore.SaveGame("", &mPlayer, &mDiary));
	EXPECT_FALSE(PathExists(ProfilePath(1)));
}

TEST_F(ProfileStoreTest, AFileWithoutANameIsListedWithAnEmptyOne)
{
	mkdir(mFolder.c_str(), 0755);
	CSerialization aStore;
	aStore.WriteB("PlayerSaved", true);
	ASSERT_TRUE(aStore.Store(ProfilePath(4)));
	mkdir(ProfilePath(6).c_str(), 0755); // a folder under a profile's name is no profile
	ASSERT_TRUE(mStore.UpdateProfiles());
	ASSERT_EQ(mStore.mProfileList.size(), 1u);
	EXPECT_EQ(mStore.mProfileList[0].mProfileName, "");
	EXPECT_FALSE(mStore.TakeDamageNote());
}

TEST_F(ProfileStoreTest, AllHundredNumbersTakenFailsTheSave)
{
	mkdir(mFolder.c_str(), 0755);
	CSerialization aNamed;
	aNamed.Write("PROFILE_NAME", "taken");
	for (int i = 0; i < ProfileStore::MAX_PROFILE_FILES; i++)
		ASSERT_TRUE(aNamed.Store(ProfilePath(i)));
	std::string aFirst = ReadTextFile(ProfilePath(0));
	ASSERT_TRUE(mStore.UpdateProfiles());
	EXPECT_FALSE(mStore.SaveGame("new", &mPlayer, &mDiary));
	EXPECT_EQ(ReadTextFile(ProfilePath(0)), aFirst);
	EXPECT_FALSE(PathExists(ProfilePath(100)));
}

// An empty file holds no name and no game: it is a damaged profile, kept aside and told, whether
// the listing finds it so or it was emptied after the listing.
TEST_F(ProfileStoreTest, AnEmptyFileIsSetAsideAsDamaged)
{
	const std::pair<const char*, std::string> CASES[] = {{"0 bytes", ""}, {"a count of 0", std::string(4, '\0')}};
	for (const auto& aCase : CASES)
	{
		SCOPED_TRACE(aCase.first);
		Craft(1, "bob");
		mkdir(mFolder.c_str(), 0755);
		WriteTextFile(ProfilePath(0), aCase.second);
		ASSERT_TRUE(mStore.UpdateProfiles());
		EXPECT_EQ(ListedNames(), std::vector<std::string>{"bob"});
		EXPECT_FALSE(PathExists(ProfilePath(0)));
		EXPECT_EQ(ReadTextFile(ProfilePath(0) + ".damaged"), aCase.second);
		EXPECT_TRUE(mStore.TakeDamageNote());

		WriteTextFile(ProfilePath(1), aCase.second);
		EXPECT_EQ(mStore.LoadGame("bob", &mPlayer, &mDiary), ProfileStore::PROFILE_DAMAGED);
		EXPECT_EQ(ReadTextFile(ProfilePath(1) + ".damaged"), aCase.second);
		EXPECT_TRUE(mStore.mProfileList.empty());
		for (int i : {0, 1})
			unlink((ProfilePath(i) + ".damaged").c_str());
	}
}

// Two files whose names differ only in case are two profiles: each is found by its own name and
// saved to its own file. A name in a third case finds the first.
TEST_F(ProfileStoreTest, NamesThatDifferOnlyInCaseAreEachFoundByTheirOwn)
{
	Craft(0, "Bob", 2);
	Craft(1, "bob", 4);
	ASSERT_TRUE(mStore.UpdateProfiles());
	struct Case
	{
		const char* mName;
		int mFile;
	} CASES[] = {{"Bob", 0}, {"bob", 1}, {"BOB", 0}};
	for (const Case& aCase : CASES)
	{
		const SavedGameProfile* aProfile = mStore.Find(aCase.mName);
		ASSERT_NE(aProfile, nullptr) << aCase.mName;
		EXPECT_EQ(aProfile->mPathName, ProfilePath(aCase.mFile)) << aCase.mName;
	}
	Player aPlayer(nullptr);
	ASSERT_EQ(mStore.LoadGame("bob", &aPlayer, nullptr), ProfileStore::PROFILE_LOADED);
	EXPECT_EQ(aPlayer.mChaptersUnlocked, 4);
	aPlayer.mChaptersUnlocked = 5;
	ASSERT_TRUE(mStore.SaveGame("bob", &aPlayer, nullptr));
	EXPECT_EQ(CSerialization(ProfilePath(0)).Read("PROFILE_NAME"), "Bob");
	EXPECT_EQ(CSerialization(ProfilePath(0)).Read("mChaptersUnlocked"), "2");
	EXPECT_EQ(CSerialization(ProfilePath(1)).Read("mChaptersUnlocked"), "5");
}

// One rule for every name read: at most the limit's bytes, cut between characters, no control
// characters. A name stored longer, or with control characters, is listed by its limited form and
// saved under it, in its own file: the profile is found again.
TEST_F(ProfileStoreTest, NamesReadAreLimitedAndLoseTheirControlCharacters)
{
	const size_t LIMIT = ProfileStore::MAX_NAME_LENGTH;
	const std::string aLong(2000, 'n');
	struct Case
	{
		std::string mName;
		std::string mLimited;
	} CASES[] = {
		{"Ann", "Ann"},
		{"A\x01n\nn\t\x7f", "Ann"},
		{"\xe9l\xe8ve", "\xe9l\xe8ve"},
		{aLong, aLong.substr(0, LIMIT)},
		{"\r" + aLong, aLong.substr(0, LIMIT)},
		{"\x1f\x1b", ""},
		{aLong.substr(0, LIMIT - 1) + "\xc3\xa9", aLong.substr(0, LIMIT - 1)},
		{aLong.substr(0, LIMIT - 2) + "\xc3\xa9", aLong.substr(0, LIMIT - 2) + "\xc3\xa9"},
		{aLong.substr(0, LIMIT - 2) + "\xe2\x82\xac", aLong.substr(0, LIMIT - 2)},
		{aLong.substr(0, LIMIT - 4) + "\xf0\x9f\x8e\xb2!", aLong.substr(0, LIMIT - 4) + "\xf0\x9f\x8e\xb2"},
		{aLong.substr(0, LIMIT - 3) + "\xf0\x9f\x8e\xb2", aLong.substr(0, LIMIT - 3)},
		{aLong.substr(0, LIMIT - 1) + "\xe9\xe8", aLong.substr(0, LIMIT - 1) + "\xe9"},
		{aLong.substr(0, LIMIT - 1) + "\x01\xc3\xa9", aLong.substr(0, LIMIT - 1)},
	};
	for (const Case& aCase : CASES)
		EXPECT_EQ(ProfileStore::LimitName(aCase.mName), aCase.mLimited) << aCase.mName.substr(0, 10);

	Craft(3, "Ann\x01\n" + aLong);
	ASSERT_TRUE(mStore.UpdateProfiles());
	std::string aListed = "Ann" + aLong.substr(0, LIMIT - 3);
	EXPECT_EQ(ListedNames(), std::vector<std::string>{aListed});
	ASSERT_TRUE(mStore.SaveGame(aListed, &mPlayer, &mDiary));
	EXPECT_EQ(CSerialization(ProfilePath(3)).Read("PROFILE_NAME"), aListed);
	EXPECT_FALSE(PathExists(ProfilePath(0)));
}

// What a save killed before its rename leaves beside the profile is removed; anything else, even
// named nearly so, stays.
TEST_F(ProfileStoreTest, OnlyTheLeftoversOfInterruptedSavesAreRemoved)
{
	Craft(0, "bob");
	CSerialization aStore(ProfilePath(0));
	aStore.WriteI("mChaptersUnlocked", 3);
	ASSERT_TRUE(Fenwix::Test::KilledAtRename([&] { aStore.Store(ProfilePath(0)); }));
	ASSERT_TRUE(Fenwix::Test::KilledAtRename([&] { aStore.Store(ProfilePath(42)); }));
	std::vector<std::string> aLeftovers;
	for (const std::string& aName : FolderNames(mFolder))
		if (aName.find(".tmp.") != std::string::npos)
			aLeftovers.push_back(aName);
	ASSERT_EQ(aLeftovers.size(), 2u) << "the interrupted saves left their temporary files";

	const char* const OTHERS[] = {"0.profile.tmp.swp",	  "100.profile.tmp.1.2", "01.profile.tmp.1.2",
								  "0.profile.tmp.1.2.bak", "0.profile.tmp.1",	  "x0.profile.tmp.1.2",
								  "notes.tmp.1.2",		  "0.profile.damaged",	  "0.profile.tmp..2"};
	for (const char* anOther : OTHERS)
		WriteTextFile(mFolder + "/" + anOther, "another program's");
	mkdir((mFolder + "/7.profile.tmp.1.2").c_str(), 0755);
	ASSERT_EQ(symlink(ProfilePath(0).c_str(), (mFolder + "/8.profile.tmp.1.2").c_str()), 0);
	std::vector<std::string> aKept = FolderNames(mFolder);
	for (const std::string& aLeftover : aLeftovers)
		aKept.erase(std::find(aKept.begin(), aKept.end(), aLeftover));

	mStore.RemoveLeftovers();
	EXPECT_EQ(FolderNames(mFolder), aKept);
	EXPECT_EQ(CSerialization(ProfilePath(0)).Read("mChaptersUnlocked"), "-1");
}

TEST_F(ProfileStoreTest, ATruncatedFileIsSetAsideUnchanged)
{
	Craft(0, "bob");
	std::string aBytes = ReadTextFile(ProfilePath(0));
	std::string aTruncated = aBytes.substr(0, aBytes.size() / 2);
	WriteTextFile(ProfilePath(0), aTruncated);
	WriteTextFile(ProfilePath(0) + ".damaged", "an earlier one");

	ASSERT_TRUE(mStore.UpdateProfiles());
	EXPECT_TRUE(mStore.mProfileList.empty());
	EXPECT_FALSE(PathExists(ProfilePath(0)));
	EXPECT_EQ(ReadTextFile(ProfilePath(0) + ".damaged"), "an earlier one");
	EXPECT_EQ(ReadTextFile(ProfilePath(0) + ".damaged.1"), aTruncated);
	EXPECT_TRUE(mStore.TakeDamageNote());
	EXPECT_FALSE(mStore.TakeDamageNote()) << "told once";

	ASSERT_TRUE(mStore.SaveGame("bob", &mPlayer, &mDiary));
	EXPECT_TRUE(PathExists(ProfilePath(0))) << "the number is free again";
	EXPECT_EQ(ReadTextFile(ProfilePath(0) + ".damaged.1"), aTruncated);
}

// A profile that reads whole but whose game fails to load is set aside when it is loaded.
TEST_F(ProfileStoreTest, AGameThatDoesNotLoadIsSetAside)
{
	const Fenwix::Test::SaveDamage aCases[] = {
		{"PlayerSaved", nullptr},
		{"mChaptersUnlocked", "17"},
		{"mBookmarksPageID_2", "5"},
		{"mPagesSize", nullptr},
	};
	for (const auto& aCase : aCases)
	{
		SCOPED_TRACE(aCase.Describe());
		Craft(0, "bob", 5);
		Craft(1, "other");
		CSerialization aWhole(ProfilePath(0));
		aWhole.WriteI("QAZMER", 1);
		ASSERT_TRUE(aCase.Applied(aWhole).Store(ProfilePath(0)));
		std::string aBytes = ReadTextFile(ProfilePath(0));
		ASSERT_TRUE(mStore.UpdateProfiles());
		ASSERT_EQ(mStore.mProfileList.size(), 2u) << "a file that reads whole is listed";

		Player aPlayer(nullptr);
		DiaryPages aDiary(nullptr);
		EXPECT_EQ(mStore.LoadGame("bob", &aPlayer, &aDiary), ProfileStore::PROFILE_DAMAGED);
		EXPECT_EQ(ReadTextFile(ProfilePath(0) + ".damaged"), aBytes);
		EXPECT_FALSE(PathExists(ProfilePath(0)));
		EXPECT_EQ(ListedNames(), std::vector<std::string>{"other"});
		EXPECT_TRUE(mStore.TakeDamageNote());
		EXPECT_EQ(gCheatMode, 0) << "nothing of a damaged game's cheat flag is taken";
		unlink((ProfilePath(0) + ".damaged").c_str());
	}
}

TEST_F(ProfileStoreTest, TheFolderIsMadeForTheUserAlone)
{
	mode_t anOldMask = umask(0);
	bool isListed = mStore.UpdateProfiles();
	umask(anOldMask);
	ASSERT_TRUE(isListed);
	struct stat aFolder;
	ASSERT_EQ(stat(mFolder.c_str(), &aFolder), 0);
	EXPECT_TRUE(S_ISDIR(aFolder.st_mode));
	EXPECT_EQ(aFolder.st_mode & 0777, 0755u);

	chmod(mFolder.c_str(), 0700);
	ASSERT_TRUE(mStore.SaveGame("bob", &mPlayer, &mDiary));
	ASSERT_EQ(stat(mFolder.c_str(), &aFolder), 0);
	EXPECT_EQ(aFolder.st_mode & 0777, 0700u) << "an existing folder keeps its mode";
}

TEST_F(ProfileStoreTest, NoHomeOrNoFolderMeansNoSaves)
{
	unsetenv("HOME");
	std::string aFolder;
	EXPECT_FALSE(ProfileStore::GetFolder(&aFolder));
	EXPECT_FALSE(mStore.UpdateProfiles());
	EXPECT_FALSE(mStore.SaveGame("bob", &mPlayer, &mDiary));
	setenv("HOME", "", 1);
	EXPECT_FALSE(mStore.SaveGame("bob", &mPlayer, &mDiary));
	EXPECT_FALSE(PathExists("/QuillorySavedGames"));

	setenv("HOME", mHome.Path().c_str(), 1);
	WriteTextFile(mFolder, "a file where the folder belongs");
	EXPECT_FALSE(mStore.UpdateProfiles());
	EXPECT_TRUE(mStore.mProfileList.empty());
	EXPECT_FALSE(mStore.SaveGame("bob", &mPlayer, &mDiary));
	EXPECT_EQ(ReadTextFile(mFolder), "a file where the folder belongs");
}

} // namespace

namespace
{

// The list is read before the file is deleted, so the file may have changed in between: only a
// file that still holds the row's name (in any case) goes.
TEST_F(ProfileStoreTest, DeletingRemovesAFileOnlyWhileItStillHoldsTheRowsName)
{
	Craft(0, "Ada");
	Craft(1, "Bram");
	Craft(2, "Cleo");
	ASSERT_TRUE(mStore.UpdateProfiles());
	std::vector<SavedGameProfile> aRows = mStore.mProfileList;

	Craft(1, "Dora"); // swapped under the listed row "Bram"
	unlink(ProfilePath(2).c_str());
	SavedGameProfile anOtherCase = aRows[0];
	anOtherCase.mProfileName = "ADA";
	struct Case
	{
		SavedGameProfile mRow;
		ProfileStore::DeleteResult mResult;
	} aCases[] = {
		{aRows[1], ProfileStore::PROFILE_REPLACED},
		{aRows[2], ProfileStore::PROFILE_REPLACED},
		{anOtherCase, ProfileStore::PROFILE_DELETED},
	};
	for (const Case& aCase : aCases)
		EXPECT_EQ(mStore.DeleteProfile(aCase.mRow), aCase.mResult) << aCase.mRow.mPathName;
	EXPECT_FALSE(PathExists(ProfilePath(0)));
	EXPECT_TRUE(PathExists(ProfilePath(1)));
	// The list is the caller's to rebuild.
	EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Ada", "Bram", "Cleo"}));
	ASSERT_TRUE(mStore.UpdateProfiles());
	EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Dora"}));
}

// A damaged file under the row is not the row's profile any more: it stays, to be set aside.
TEST_F(ProfileStoreTest, ADamagedFileUnderARowIsNotDeleted)
{
	Craft(0, "Ada");
	ASSERT_TRUE(mStore.UpdateProfiles());
	SavedGameProfile aRow = mStore.mProfileList[0];
	std::string aBytes = ReadTextFile(ProfilePath(0));
	WriteTextFile(ProfilePath(0), aBytes.substr(0, aBytes.size() / 2));
	EXPECT_EQ(mStore.DeleteProfile(aRow), ProfileStore::PROFILE_REPLACED);
	EXPECT_TRUE(PathExists(ProfilePath(0)));
}

// Files that hold one name are rows of their own: a later one is listed under the first number
// that no row and no file has in any case, the name cut to leave room for it; each row loads and
// deletes its own file.
TEST_F(ProfileStoreTest, FilesOfOneNameAreListedUnderDistinctNames)
{
	const std::string aLong(ProfileStore::MAX_NAME_LENGTH, 'n');
	Craft(0, "bob", 1);
	Craft(1, "bob", 2);
	Craft(2, "BOB (2)", 3);
	Craft(3, "bob", 4);
	Craft(4, "Bob", 5);
	Craft(5, aLong);
	Craft(6, aLong);
	ASSERT_TRUE(mStore.UpdateProfiles());
	EXPECT_EQ(ListedNames(), (std::vector<std::string>{"bob", "bob (3)", "BOB (2)", "bob (4)", "Bob", aLong,
													   aLong.substr(0, aLong.size() - 4) + " (2)"}));
	for (const std::pair<const char*, int>& aRow : {std::make_pair("bob (3)", 2), std::make_pair("bob (4)", 4)})
	{
		Player aPlayer(nullptr);
		ASSERT_EQ(mStore.LoadGame(aRow.first, &aPlayer, nullptr), ProfileStore::PROFILE_LOADED);
		EXPECT_EQ(aPlayer.mChaptersUnlocked, aRow.second) << aRow.first;
	}
	EXPECT_EQ(mStore.DeleteProfile(mStore.mProfileList[3]), ProfileStore::PROFILE_DELETED);
	EXPECT_FALSE(PathExists(ProfilePath(3)));
	EXPECT_TRUE(PathExists(ProfilePath(0)));
}

// A profile file that is there but does not open is told once while it stays so, and left as it
// is. Its name is not known: no new profile is written meanwhile, a name not listed may be its
// own, and the profiles listed are saved as ever.
TEST_F(ProfileStoreTest, AFileThatDoesNotOpenIsToldOnceAndNoNewProfileIsWritten)
{
	Craft(0, "ann");
	mkdir(ProfilePath(1).c_str(), 0755);
	ASSERT_EQ(symlink("/nonexistent/profile", ProfilePath(2).c_str()), 0);
	ASSERT_TRUE(mStore.UpdateProfiles());
	EXPECT_EQ(ListedNames(), std::vector<std::string>{"ann"});
	EXPECT_EQ(mStore.TakeUnreadableNote(), ProfilePath(1)) << "a link to nothing is nothing to tell";
	EXPECT_EQ(mStore.UnreadableFiles(), ProfilePath(1));
	ASSERT_TRUE(mStore.UpdateProfiles());
	EXPECT_EQ(mStore.TakeUnreadableNote(), "") << "told once";
	EXPECT_FALSE(mStore.TakeDamageNote());

	Player aPlayer(nullptr);
	EXPECT_EQ(mStore.LoadGame("bob", &aPlayer, nullptr), ProfileStore::PROFILE_UNREADABLE);
	EXPECT_FALSE(mStore.SaveGame("bob", &mPlayer, &mDiary));
	EXPECT_TRUE(mStore.SaveGame("ann", &mPlayer, &mDiary));
	EXPECT_EQ(FolderNames(mFolder), (std::vector<std::string>{"0.profile", "1.profile", "2.profile"}));

	rmdir(ProfilePath(1).c_str());
	ASSERT_TRUE(mStore.UpdateProfiles());
	EXPECT_EQ(mStore.UnreadableFiles(), "");
	EXPECT_EQ(mStore.LoadGame("bob", &aPlayer, nullptr), ProfileStore::PROFILE_NOT_FOUND);
	EXPECT_TRUE(mStore.SaveGame("bob", &mPlayer, &mDiary));
	EXPECT_EQ(CSerialization(ProfilePath(1)).Read("PROFILE_NAME"), "bob");
	mkdir(ProfilePath(3).c_str(), 0755);
	ASSERT_TRUE(mStore.UpdateProfiles());
	EXPECT_EQ(mStore.TakeUnreadableNote(), ProfilePath(3));
}

} // namespace
