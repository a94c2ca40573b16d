/*
 * Checks how the data folder is chosen, entered and reported when absent. An argument comes first,
 * then data beside the executable, then data one level above it. The fixture gives each test a
 * fresh tree, while the last two tests use the built programs themselves.
 */
#include "platform/DataFolder.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

using namespace Fenwix;

namespace
{

// A fresh folder laid out like an install or a build tree: <root>/bin for the executable.
class DataFolderTest : public ::testing::Test
{
protected:
	// The working directory is reported without symbolic links, as the folder's path is.
	void SetUp() override { ASSERT_EQ(mkdir(mExeDir.c_str(), 0777), 0); }

	// Puts a program name in front, because the search expects a main-style argument list; the
	// caller's first string thus becomes argument 1.
	bool Find(std::vector<const char*> theArgs, FenwixString* theFolder, FenwixString* theError)
	{
		theArgs.insert(theArgs.begin(), "quillory");
		return FindDataFolder(static_cast<int>(theArgs.size()), const_cast<char**>(theArgs.data()), mExeDir,
							  theFolder, theError);
	}

	// These three are initialised in order of declaration, each from the one before, so they must
	// not be rearranged.
	TempFolder mFolder;
	FenwixString mRoot = mFolder.Path();
	FenwixString mExeDir = mRoot + "/bin";
};

} // namespace

TEST_F(DataFolderTest, PrefersTheArgumentThenBesideThenTheBuildTree)
{
	FenwixString aFolder;
	FenwixString anError;
	// Candidates are added from the weakest to the strongest, so each new answer shows that it
	// overrides the one before.
	ASSERT_EQ(mkdir((mRoot + "/data").c_str(), 0777), 0);
	EXPECT_TRUE(Find({}, &aFolder, &anError));
	EXPECT_EQ(aFolder, mExeDir + "/../data");

	ASSERT_EQ(mkdir((mExeDir + "/data").c_str(), 0777), 0);
	EXPECT_TRUE(Find({}, &aFolder, &anError));
	EXPECT_EQ(aFolder, mExeDir + "/data");

	EXPECT_TRUE(Find({mRoot.c_str()}, &aFolder, &anError));
	EXPECT_EQ(aFolder, mRoot);
	EXPECT_EQ(anError, "");
}

TEST_F(DataFolderTest, MissingFoldersGiveAOneLineReason)
{
	FenwixString aFolder;
	FenwixString anError;
	// A usable folder beside the executable exists here, so the failure shows that a wrong
	// argument is not quietly replaced by it.
	ASSERT_EQ(mkdir((mExeDir + "/data").c_str(), 0777), 0);
	EXPECT_FALSE(Find({"/no/such/folder"}, &aFolder, &anError));
	EXPECT_NE(anError.find("'/no/such/folder'"), FenwixString::npos) << anError;

	ASSERT_EQ(rmdir((mExeDir + "/data").c_str()), 0);
	EXPECT_FALSE(Find({}, &aFolder, &anError));
	EXPECT_NE(anError.find(mExeDir + "/data"), FenwixString::npos) << anError;
	EXPECT_EQ(anError.find('\n'), FenwixString::npos);

	// A file where the folder should be does not count.
	FILE* aFile = fopen((mExeDir + "/data").c_str(), "w");
	ASSERT_NE(aFile, nullptr);
	fclose(aFile);
	EXPECT_FALSE(Find({}, &aFolder, &anError));
}

TEST_F(DataFolderTest, EnteringMakesItTheWorkingDirectory)
{
	char aPrevious[4096];
	ASSERT_NE(getcwd(aPrevious, sizeof(aPrevious)), nullptr);
	const char* anArgs[] = {"quillory", mRoot.c_str(), nullptr};
	FenwixString anError;
	const bool isEntered = EnterDataFolder(2, const_cast<char**>(anArgs), &anError);
	char aCurrent[4096];
	ASSERT_NE(getcwd(aCurrent, sizeof(aCurrent)), nullptr);
	// The working directory belongs to the whole process, so it is restored before the
	// expectations.
	ASSERT_EQ(chdir(aPrevious), 0);
	EXPECT_TRUE(isEntered) << anError;
	EXPECT_EQ(FenwixString(aCurrent), mRoot);
}

TEST(ExecutableDirTest, IsTheFolderOfTheRunningProgram)
{
	const FenwixString aDir = GetExecutableDir(nullptr);
	EXPECT_EQ(aDir, FENWIX_TEST_BINARY_DIR "/tests");
}

TEST(ProgramStartTest, MissingDataFolderEndsWithAnErrorLine)
{
	// The pipe carries only standard output, so the error stream is joined to it.
	const FenwixString aCommand = FENWIX_TEST_BINARY_DIR "/Game/quillory /no/such/folder 2>&1";
	FILE* aPipe = popen(aCommand.c_str(), "r");
	ASSERT_NE(aPipe, nullptr);
	FenwixString anOutput;
	// Kept as an int so that the end of the stream differs from every byte value.
	for (int aChar; (aChar = fgetc(aPipe)) != EOF;)
		anOutput.push_back(static_cast<char>(aChar));
	const int aStatus = pclose(aPipe);
	// The exit status means something only if the program ended by itself and not by a signal.
	ASSERT_TRUE(WIFEXITED(aStatus));
	EXPECT_NE(WEXITSTATUS(aStatus), 0);
	EXPECT_EQ(anOutput, "quillory: data folder '/no/such/folder' does not exist\n");
}
