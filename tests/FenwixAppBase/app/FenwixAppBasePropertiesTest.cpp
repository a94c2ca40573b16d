/*
 * Exercises the property store of FenwixAppBase, first through its setters and getters alone, then
 * through LoadProperties. The loading tests write a small XML file into a temporary folder, load
 * it and look at the result through the getters or the property map. Text is set as wide strings
 * but read back as narrow ones, one byte for one character, so several expectations compare raw
 * bytes above 0x7F.
 */
#include "app/FenwixAppBase.h"
#include "core/Buffer.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace Fenwix;

namespace
{

TEST(PropertyMaps, GettersFallBackWhenTheIdIsMissing)
{
	FenwixAppBase anApp;
	EXPECT_EQ("", anApp.GetString("none"));
	EXPECT_EQ("fallback", anApp.GetString("none", "fallback"));
	EXPECT_FALSE(anApp.GetBoolean("none"));
	EXPECT_TRUE(anApp.GetBoolean("none", true));
	EXPECT_EQ(0, anApp.GetInteger("none"));
	EXPECT_EQ(-4, anApp.GetInteger("none", -4));
	EXPECT_DOUBLE_EQ(0.0, anApp.GetDouble("none"));
	EXPECT_DOUBLE_EQ(2.5, anApp.GetDouble("none", 2.5));
	EXPECT_TRUE(anApp.GetStringVector("none").empty());

	// The stored values equal the built-in defaults, so a getter that looked at the value instead
	// of the presence of the id would return the fallback here.
	anApp.SetBoolean("b", false);
	anApp.SetInteger("i", 0);
	anApp.SetDouble("d", 0.0);
	EXPECT_FALSE(anApp.GetBoolean("b", true));
	EXPECT_EQ(0, anApp.GetInteger("i", 9));
	EXPECT_DOUBLE_EQ(0.0, anApp.GetDouble("d", 9.0));
}

// Texts come in widened byte by byte and must come out as the same bytes in any locale.
TEST(PropertyMaps, StringsGoBackToTheirBytes)
{
	FenwixAppBase anApp;
	const std::string aName = "Caf\xe9 \xff\x80";
	anApp.SetString("name", StringToWString(aName));
	EXPECT_EQ(aName, anApp.GetString("name"));
	anApp.SetString("name", L"replaced");
	EXPECT_EQ("replaced", anApp.GetString("name", "unused"));
}

class LoadPropertiesTest : public testing::Test
{
protected:
	std::string Path(const std::string& theName) const { return mFolder.File(theName); }

	TempFolder mFolder;
	FenwixAppBase mApp;
};

TEST_F(LoadPropertiesTest, MissingFileFailsOnlyWhenRequired)
{
	EXPECT_FALSE(mApp.LoadProperties(Path("missing.xml"), true, false));
	EXPECT_TRUE(mApp.LoadProperties(Path("missing.xml"), false, false));
}

TEST_F(LoadPropertiesTest, ReadsAUTF8FileAndReportsParseFailures)
{
	WriteTextFile(Path("good.xml"), "<Properties><String id=\"s\">\"caf\xc3\xa9\"</String></Properties>");
	EXPECT_TRUE(mApp.LoadProperties(Path("good.xml"), true, false));
	// The UTF-8 pair C3 A9 in the file comes back as the one byte E9, and the quotes around the
	// text belong to the value.
	EXPECT_EQ("\"caf\xe9\"", mApp.GetString("s"));

	WriteTextFile(Path("bad.xml"), "<Properties><Integer id=\"n\">x</Integer></Properties>");
	// The file is optional here but it exists, so a text that is no integer still fails the load.
	EXPECT_FALSE(mApp.LoadProperties(Path("bad.xml"), false, false));
}

TEST_F(LoadPropertiesTest, SignatureTestOfTheFrameworkAcceptsNothing)
{
	WriteTextFile(Path("signed.xml"), "<Properties><Integer id=\"n\">1</Integer></Properties>");
	EXPECT_FALSE(mApp.LoadProperties(Path("signed.xml"), true, true));
	EXPECT_EQ(0u, mApp.mIntProperties.count("n")) << "nothing is parsed";
}

TEST_F(LoadPropertiesTest, DefaultFileIsInThePropertiesFolder)
{
	mkdir(Path("properties").c_str(), 0777);
	WriteTextFile(Path("properties/default.xml"), "<Properties><Integer id=\"n\">8</Integer></Properties>");
	char aCurrent[4096];
	ASSERT_NE(nullptr, getcwd(aCurrent, sizeof(aCurrent)));
	// The load without arguments resolves its path against the working directory. That directory
	// is shared by the whole process, so it is put back before the result is judged.
	ASSERT_EQ(0, chdir(mFolder.Path().c_str()));
	bool aLoaded = mApp.LoadProperties();
	ASSERT_EQ(0, chdir(aCurrent));
	EXPECT_TRUE(aLoaded);
	EXPECT_EQ(8, mApp.GetInteger("n"));
}

} // namespace
