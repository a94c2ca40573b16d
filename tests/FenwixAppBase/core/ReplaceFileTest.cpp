/*
 * Checks that replacing a file's contents either takes full effect or leaves the old file as it
 * was. Each test works in its own temporary folder and writes "old" first. It then replaces that
 * text normally, with renames failing, under a file size limit, or with a kill at the rename.
 */
#include "core/ReplaceFile.h"

#include "support/FileFaults.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <vector>

using namespace Fenwix;

namespace
{

TEST(ReplaceFileTest, NewFileReplacesTheOldOneAndKeepsItsPermissions)
{
	TempFolder aFolder;
	const std::string aPath = aFolder.File("data.txt");
	ASSERT_TRUE(ReplaceFileContents(aPath, "old"));
	ASSERT_EQ(chmod(aPath.c_str(), 0640), 0);
	ASSERT_TRUE(ReplaceFileContents(aPath, "new"));
	EXPECT_EQ(ReadTextFile(aPath), "new");
	struct stat aStat;
	ASSERT_EQ(stat(aPath.c_str(), &aStat), 0);
	EXPECT_EQ(aStat.st_mode & 07777, 0640u);
	EXPECT_EQ(FolderNames(aFolder.Path()), std::vector<std::string>{"data.txt"});
	EXPECT_FALSE(ReplaceFileContents(aFolder.Path() + "/missing/data.txt", "x"));
}

// A failure or a crash at any step leaves the path holding the whole old file.
TEST(ReplaceFileTest, FailedOrInterruptedReplacementLeavesTheOldFileWhole)
{
	TempFolder aFolder;
	const std::string aPath = aFolder.File("data.txt");
	ASSERT_TRUE(ReplaceFileContents(aPath, "old"));
	const std::string aNew(64 * 1024, 'n');
	{
		Fenwix::Test::FailingRenames aFault;
		EXPECT_FALSE(ReplaceFileContents(aPath, aNew));
	}
	// The new text is 65536 bytes against a limit of 4096, so it cannot be written whole.
	EXPECT_FALSE(Fenwix::Test::WithFileSizeLimit(4096, [&] { return ReplaceFileContents(aPath, aNew); }));
	EXPECT_EQ(ReadTextFile(aPath), "old");
	// Both failed attempts must also leave no partial file behind. The listing is not repeated
	// after the kill below, where no cleanup code gets to run.
	EXPECT_EQ(FolderNames(aFolder.Path()), std::vector<std::string>{"data.txt"});

	EXPECT_TRUE(Fenwix::Test::KilledAtRename([&] { ReplaceFileContents(aPath, aNew); }));
	EXPECT_EQ(ReadTextFile(aPath), "old");
}

} // namespace
