#include "FontTestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace Fenwix
{

namespace
{

class FontTestFolder
{
public:
	FenwixString mPath;

	FontTestFolder()
	{
		FenwixString aTemplate = testing::TempDir() + "fenwix_fonts_XXXXXX";
		if (mkdtemp(&aTemplate[0]) != nullptr)
			mPath = aTemplate + "/";
	}

	~FontTestFolder()
	{
		std::error_code anError;
		if (!mPath.empty())
			std::filesystem::remove_all(mPath, anError);
	}
};

} // namespace

FenwixString FontTestPath(const FenwixString& theName)
{
	static FontTestFolder gFolder;
	EXPECT_FALSE(gFolder.mPath.empty());
	return gFolder.mPath + theName;
}

FenwixString WriteFontTestFile(const FenwixString& theName, const FenwixString& theText)
{
	FenwixString aPath = FontTestPath(theName);
	std::ofstream aFile(aPath, std::ios::binary);
	aFile << theText;
	aFile.close();
	EXPECT_TRUE(aFile.good()) << aPath;
	return aPath;
}

} // namespace Fenwix
