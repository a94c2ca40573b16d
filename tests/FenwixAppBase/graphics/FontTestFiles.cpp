/*
 * Gives the font tests files in one temporary folder, made on first use.
 */
#include "FontTestFiles.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace Fenwix
{

FenwixString FontTestPath(const FenwixString& theName)
{
	static TempFolder gFolder;
	return gFolder.File(theName);
}

FenwixString WriteFontTestFile(const FenwixString& theName, const FenwixString& theText)
{
	FenwixString aPath = FontTestPath(theName);
	std::ofstream aFile(aPath, std::ios::binary);
	aFile << theText;
	aFile.close();
	// Checked after the close, so a failed flush is caught too.
	EXPECT_TRUE(aFile.good()) << aPath;
	return aPath;
}

} // namespace Fenwix
