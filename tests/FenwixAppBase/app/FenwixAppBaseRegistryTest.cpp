/*
 * Tests the settings store of FenwixAppBase, a map of names to texts that is loaded from an XML
 * file under HOME and saved back to it. A round trip writes entries through one application, calls
 * Save, and reads them through a second one, so the file and not the first map supplies the
 * values. Other tests plant a handwritten file before the first read, or make a save fail and
 * check that the old file is still whole. HOME belongs to the whole process, so the fixture
 * redirects it before a test and restores it afterwards.
 */
#include "app/FenwixAppBase.h"
#include "display/DDInterface.h"

#include "support/FileFaults.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <regex>
#include <sys/stat.h>
#include <vector>

using namespace Fenwix;

namespace
{

const char* kKey = "Hobwick\\Quillory";
const char* kFileHead = "<?xml version=\"1.0\" ?>\n";

// The length of the UTF-8 sequence at theText[i] of a character XML 1.0 allows (RFC 3629's table
// of well-formed sequences), or 0.
size_t XmlCharLength(const std::string& theText, size_t i)
{
	// A row holds the range of the lead byte, the range of the second byte and the length; later
	// bytes must lie in 80 to BF. The narrowed second ranges reject overlong forms (E0, F0),
	// surrogates (ED) and code points above U+10FFFF (F4). For example E2 82 AC matches the E1 to
	// EC row, 82 and AC are in range, and the result is 3.
	const struct
	{
		unsigned char mLeadFirst, mLeadLast, mSecondFirst, mSecondLast;
		size_t mLength;
	} SEQUENCES[] = {
		{0x20, 0x7F, 0, 0, 1},		   {0xC2, 0xDF, 0x80, 0xBF, 2}, {0xE0, 0xE0, 0xA0, 0xBF, 3},
		{0xE1, 0xEC, 0x80, 0xBF, 3},   {0xED, 0xED, 0x80, 0x9F, 3}, {0xEE, 0xEF, 0x80, 0xBF, 3},
		{0xF0, 0xF0, 0x90, 0xBF, 4},   {0xF1, 0xF3, 0x80, 0xBF, 4}, {0xF4, 0xF4, 0x80, 0x8F, 4},
	};
	unsigned char aLead = static_cast<unsigned char>(theText[i]);
	// The table starts at 0x20, so the three control characters XML permits are accepted here and
	// the others fall through to 0.
	if (aLead == '\t' || aLead == '\n' || aLead == '\r')
		return 1;
	for (const auto& aSequence : SEQUENCES)
	{
		// The length is compared before the following bytes are read. A sequence cut off by the
		// end of the text therefore matches no row and ends in the final 0, without reading past
		// the string.
		if (aLead < aSequence.mLeadFirst || aLead > aSequence.mLeadLast || i + aSequence.mLength > theText.size())
			continue;
		for (size_t k = 1; k < aSequence.mLength; k++)
		{
			unsigned char aByte = static_cast<unsigned char>(theText[i + k]);
			unsigned char aFirst = k == 1 ? aSequence.mSecondFirst : 0x80;
			unsigned char aLast = k == 1 ? aSequence.mSecondLast : 0xBF;
			if (aByte < aFirst || aByte > aLast)
				return 0;
		}
		// U+FFFE and U+FFFF are not characters of XML.
		if (aLead == 0xEF && theText.compare(i + 1, 2, "\xbf\xbe") >= 0 && theText.compare(i + 1, 2, "\xbf\xbf") <= 0)
			return 0;
		return aSequence.mLength;
	}
	return 0;
}

// What a conforming XML parser asks of a document's bytes beyond its structure: UTF-8 of
// characters XML allows, and an '&' only at a predefined entity or a character reference. Empty
// when theText is so; else what is wrong where.
std::string XmlTextFault(const std::string& theText)
{
	const std::regex REFERENCE("^&(lt|gt|amp|quot|apos|#[0-9]+|#x[0-9A-Fa-f]+);");
	for (size_t i = 0; i < theText.size();)
	{
		size_t aLength = XmlCharLength(theText, i);
		if (aLength == 0)
			return "no XML character at byte " + std::to_string(i);
		// Twelve bytes are enough for the longest reference without leading zeros, &#x10FFFF; with
		// 10 bytes. One padded with zeros beyond the window, such as &#x000010FFFF;, would be
		// reported as a bare '&'.
		if (theText[i] == '&' && !std::regex_search(theText.substr(i, 12), REFERENCE))
			return "a bare '&' at byte " + std::to_string(i);
		// Stepping by whole characters keeps continuation bytes from being taken for lead bytes.
		// The length is at least 1 here, so the loop ends.
		i += aLength;
	}
	return "";
}

// Every test runs with HOME in a fresh folder.
class RegistryTest : public testing::Test
{
protected:
	void SetUp() override
	{
		// The text is copied because setenv may invalidate the pointer getenv returned. Whether
		// HOME existed is kept apart from its text, since an unset HOME and an empty one are
		// different states to restore.
		const char* anOldHome = getenv("HOME");
		mHadHome = anOldHome != nullptr;
		if (mHadHome)
			mOldHome = anOldHome;
		setenv("HOME", mHome.Path().c_str(), 1);
	}

	// The applications are locals of the test bodies, so their destructors, which can write the
	// settings once more, have run before HOME points at the real folder again.
	void TearDown() override
	{
		if (mHadHome)
			setenv("HOME", mOldHome.c_str(), 1);
		else
			unsetenv("HOME");
	}

	// The key is set before the store is first used, because the first read loads the file and the
	// key decides where that file is. A second call gives an application with an empty map, which
	// is how the tests prove that a value came from the file.
	std::unique_ptr<FenwixAppBase> NewApp(const std::string& theKey = kKey)
	{
		std::unique_ptr<FenwixAppBase> anApp(new FenwixAppBase());
		anApp->mRegKey = theKey;
		return anApp;
	}

	// What the application does at shutdown.
	static bool Save(FenwixAppBase* theApp)
	{
		// The key's parts are joined in two ways: "Hobwick\Quillory" gives the file name
		// Hobwick.Quillory.ini and the folder name Hobwick_Quillory, which appears under HOME with
		// a leading dot.
		return theApp->WriteRegistryToIni(BuildIniName(theApp->mRegKey, ".") + ".ini",
		                                  BuildIniName(theApp->mRegKey, "_"));
	}

	std::string SettingsPath() const { return mHome.File(".Hobwick_Quillory/Hobwick.Quillory.ini"); }

	void WriteSettingsFile(const std::string& theText)
	{
		// The result is ignored on purpose of reuse: after an earlier save the folder is already
		// there, mkdir fails, and the file is simply replaced.
		mkdir(mHome.File(".Hobwick_Quillory").c_str(), 0777);
		WriteTextFile(SettingsPath(), theText);
	}

	TempFolder mHome;
	bool mHadHome = false;
	std::string mOldHome;
};

TEST_F(RegistryTest, FolderAndFileAreNamedAfterTheKey)
{
	// Both slash styles separate parts of a key, so this one must end in three parts for the
	// folder as well as for the file.
	std::unique_ptr<FenwixAppBase> anApp = NewApp("one\\two/three");
	ASSERT_TRUE(anApp->RegistryWriteInteger("A", 1));
	ASSERT_TRUE(Save(anApp.get()));
	EXPECT_TRUE(PathExists(mHome.File(".one_two_three/one.two.three.ini")));

	// A handwritten file at the expected path shows that reading uses the same naming as writing.
	WriteSettingsFile("<Registry><Key ID=\"Name\"><Value value=\"found\"/></Key></Registry>");
	std::string aValue;
	EXPECT_TRUE(NewApp()->RegistryReadString("Name", &aValue));
	EXPECT_EQ("found", aValue);
}

TEST_F(RegistryTest, FileLayoutIsOneKeyElementPerEntryInNameOrder)
{
	// The entries are written in the order b, A but saved in the map's order, where 'A' (0x41)
	// sorts before 'b' (0x62).
	std::unique_ptr<FenwixAppBase> anApp = NewApp();
	anApp->RegistryWriteString("b", "x<y");
	anApp->RegistryWriteInteger("A", -7);
	ASSERT_TRUE(Save(anApp.get()));
	EXPECT_EQ(std::string(kFileHead) +
	              "<Registry>\n"
	              "\t<Key ID=\"A\">\n"
	              "\t\t<Value value=\"-7\"/>\n"
	              "\t</Key>\n"
	              "\t<Key ID=\"b\">\n"
	              "\t\t<Value value=\"x&lt;y\"/>\n"
	              "\t</Key>\n"
	              "</Registry>\n",
	          ReadTextFile(SettingsPath()));
	// A save leaves no helper file behind in the folder.
	EXPECT_EQ(FolderNames(mHome.File(".Hobwick_Quillory")), std::vector<std::string>{"Hobwick.Quillory.ini"});

	// An empty store is still saved, so entries of the previous file do not linger.
	anApp->mRegistry.clear();
	ASSERT_TRUE(Save(anApp.get()));
	EXPECT_EQ(std::string(kFileHead) + "<Registry/>\n", ReadTextFile(SettingsPath()));
}

// A string comes back whole, however long: cut, it would no longer name what it named.
TEST_F(RegistryTest, ALongStringIsReadWhole)
{
	// The closing "end" sits past 5000 characters and would be missing from a shortened copy,
	// whether the cut happened in memory or in the file.
	const std::string aLong = std::string(5000, 'x') + "end";
	std::unique_ptr<FenwixAppBase> aWriter = NewApp();
	aWriter->RegistryWriteString("LastProfile", aLong);
	std::string aText;
	EXPECT_TRUE(aWriter->RegistryReadString("LastProfile", &aText));
	EXPECT_EQ(aText, aLong);
	ASSERT_TRUE(Save(aWriter.get()));
	std::unique_ptr<FenwixAppBase> aReader = NewApp();
	EXPECT_TRUE(aReader->RegistryReadString("LastProfile", &aText));
	EXPECT_EQ(aText, aLong);
	EXPECT_FALSE(aReader->RegistryReadString("Missing", &aText));
	EXPECT_EQ(aText, aLong) << "a failed read leaves the string";
}

TEST_F(RegistryTest, EveryValueTypeSurvivesAWriteAndARead)
{
	// The name gathers what an XML reader could alter: non-ASCII characters, doubled spaces, the
	// five characters with predefined entities, line breaks, a tab and a trailing slash.
	const std::string aName = "Ren\xc3\xa9\xc3\xbf a=b  <&>\"'\n\r\ttail/";
	const unsigned char aData[] = {'d', 0xc3, 0xa9, '/', 0, 9};
	std::unique_ptr<FenwixAppBase> aWriter = NewApp();
	aWriter->RegistryWriteString("Profile\\LastProfile", aName);
	// This text already looks escaped. Its '&' must be escaped again on writing, or it would come
	// back as "&lt;/".
	aWriter->RegistryWriteString("Entities", "&amp;lt;/");
	// The smallest int is spelled as a subtraction because 2147483648 does not fit an int, so a
	// plain minus sign would apply to a wider type.
	aWriter->RegistryWriteInteger("Int", -2147483647 - 1);
	aWriter->RegistryWriteBoolean("Yes", true);
	aWriter->RegistryWriteBoolean("No", false);
	aWriter->RegistryWriteData("Data", aData, sizeof(aData));
	ASSERT_TRUE(Save(aWriter.get()));

	std::unique_ptr<FenwixAppBase> aReader = NewApp();
	std::string aText;
	int anInt = 0;
	bool aBool = false;
	EXPECT_TRUE(aReader->RegistryReadString("LastProfile", &aText));
	EXPECT_EQ(aName, aText);
	EXPECT_TRUE(aReader->RegistryReadString("Entities", &aText));
	EXPECT_EQ("&amp;lt;/", aText);
	EXPECT_TRUE(aReader->RegistryReadInteger("Int", &anInt));
	EXPECT_EQ(-2147483647 - 1, anInt);
	EXPECT_TRUE(aReader->RegistryReadBoolean("Yes", &aBool));
	EXPECT_TRUE(aBool);
	EXPECT_TRUE(aReader->RegistryReadBoolean("No", &aBool));
	EXPECT_FALSE(aBool);
	unsigned char aRead[8];
	memset(aRead, 0xAA, sizeof(aRead));
	unsigned long aLength = sizeof(aRead);
	EXPECT_TRUE(aReader->RegistryReadData("Data", aRead, &aLength));
	// Of the six bytes written, the four before the zero come back with a closing zero, which
	// makes the five compared here. The 0xAA fill shows that the byte after them was not touched.
	EXPECT_EQ(0, memcmp(aRead, aData, 5)) << "the data is cut at its first zero byte";
	EXPECT_EQ(0xAA, aRead[5]);
}

// The settings file, which players may edit, is well-formed XML 1.0 in UTF-8 whatever string it
// holds: each valid one reads back as it was, bytes that are not valid UTF-8 (a character cut
// short, Latin-1) and control characters as U+FFFD.
TEST_F(RegistryTest, EveryStringIsWrittenAsWellFormedXmlAndValidOnesReadBack)
{
	const std::string FFFD = "\xef\xbf\xbd";
	const std::string aCut = std::string(63, 'n') + "\xc3";
	// A pair is the text written and the text expected back. Replacement goes byte by byte: EF BF
	// BF is well-formed UTF-8 for U+FFFF, which XML forbids, so its three bytes become three
	// U+FFFD, while the single cut C3 becomes one.
	const std::pair<std::string, std::string> CASES[] = {
		{"plain", "plain"},
		{"  two  spaces and three   ", "  two  spaces and three   "},
		{"line\nfeed\r\ttab", "line\nfeed\r\ttab"},
		{"<&>\"'=/", "<&>\"'=/"},
		{"&amp;&#10;&nbsp;&cr;", "&amp;&#10;&nbsp;&cr;"},
		{"\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb2", "\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb2"},
		{aCut, std::string(63, 'n') + FFFD},
		{"\xe9l\xe8ve", FFFD + "l" + FFFD + "ve"},
		{"bell\x07 escape\x1b", "bell" + FFFD + " escape" + FFFD},
		{"\xef\xbf\xbf", FFFD + FFFD + FFFD},
	};
	std::unique_ptr<FenwixAppBase> aWriter = NewApp();
	for (size_t i = 0; i < std::size(CASES); i++)
		aWriter->RegistryWriteString("S" + std::to_string(i), CASES[i].first);
	aWriter->RegistryWriteString("Name\xc3", "of a cut name");
	ASSERT_TRUE(Save(aWriter.get()));
	std::string aFile = ReadTextFile(SettingsPath());
	// The raw file is checked too, because a lenient reader could accept malformed output of its
	// own writer and the round trip below would not show it.
	EXPECT_EQ(XmlTextFault(aFile), "") << aFile;

	std::unique_ptr<FenwixAppBase> aReader = NewApp();
	for (size_t i = 0; i < std::size(CASES); i++)
	{
		std::string aText;
		EXPECT_TRUE(aReader->RegistryReadString("S" + std::to_string(i), &aText)) << i;
		EXPECT_EQ(aText, CASES[i].second) << i;
	}
	std::string aText;
	// Names are repaired like values, so after a reload the entry is found under the repaired
	// name.
	EXPECT_TRUE(aReader->RegistryReadString("Name" + FFFD, &aText));
	EXPECT_EQ(aText, "of a cut name");
}

TEST_F(RegistryTest, MissingAndEmptyValuesReadAsAbsent)
{
	std::unique_ptr<FenwixAppBase> anApp = NewApp();
	std::string aText = "unchanged";
	int anInt = 5;
	EXPECT_FALSE(anApp->RegistryReadString("Missing", &aText));
	EXPECT_EQ("unchanged", aText);
	EXPECT_EQ(1u, anApp->mRegistry.count("Missing")) << "a failed read leaves an empty entry";
	// An empty text counts as absent for reads of either type, and the caller's variable keeps its
	// old value.
	anApp->RegistryWriteString("Empty", "");
	EXPECT_FALSE(anApp->RegistryReadString("Empty", &aText));
	EXPECT_FALSE(anApp->RegistryReadInteger("Empty", &anInt));
	EXPECT_EQ(5, anInt);
	ASSERT_TRUE(Save(anApp.get()));
	// The empty entry left by the failed read is saved as well. It does no more than the missing
	// one did: the next application still reads it as absent.
	EXPECT_NE(std::string::npos, ReadTextFile(SettingsPath()).find("<Key ID=\"Missing\">\n\t\t<Value value=\"\"/>"));
	EXPECT_FALSE(NewApp()->RegistryReadString("Missing", &aText));
}

TEST_F(RegistryTest, NamesUseTheirLastBackslashPartExceptWhenErased)
{
	std::unique_ptr<FenwixAppBase> anApp = NewApp();
	anApp->RegistryWriteInteger("MusicVolume", 40);
	int anInt = 0;
	EXPECT_TRUE(anApp->RegistryReadInteger("Software\\Hobwick\\MusicVolume", &anInt));
	EXPECT_EQ(40, anInt);
	// Erasing takes the name as given, so the path matches no entry and MusicVolume stays. The
	// call returns true all the same, which means the result does not tell whether something was
	// removed.
	EXPECT_TRUE(anApp->RegistryEraseKey("Software\\Hobwick\\MusicVolume"));
	EXPECT_TRUE(anApp->RegistryReadInteger("MusicVolume", &anInt));
	EXPECT_TRUE(anApp->RegistryEraseKey("MusicVolume"));
	EXPECT_EQ(0u, anApp->mRegistry.count("MusicVolume"));
}

TEST_F(RegistryTest, IntegerTextsReadLikeAtoiWithoutOverflow)
{
	// Leading spaces and a sign are accepted and reading stops at the first character that is no
	// digit. A text without digits succeeds with 0, and values beyond the int range are held at
	// its limits.
	const struct
	{
		const char* mText;
		int mValue;
	} kCases[] = {{"12abc", 12}, {"abc", 0}, {"  -42", -42}, {"+7", 7},
	              {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1}};
	for (const auto& aCase : kCases)
	{
		std::unique_ptr<FenwixAppBase> anApp = NewApp();
		anApp->RegistryWriteString("N", aCase.mText);
		// Starting at -1 tells a stored 0, as for "abc", from a variable that was left alone.
		int anInt = -1;
		EXPECT_TRUE(anApp->RegistryReadInteger("N", &anInt)) << aCase.mText;
		EXPECT_EQ(aCase.mValue, anInt) << aCase.mText;
	}
}

TEST_F(RegistryTest, TextReadsEndInsideTheCallersCapacity)
{
	std::unique_ptr<FenwixAppBase> anApp = NewApp();
	anApp->RegistryWriteString("Short", "abcdef");
	unsigned char aBuffer[8];
	memset(aBuffer, 0xAA, sizeof(aBuffer));
	unsigned long aType = 0;
	// The capacity includes the closing zero: with 4, "abcdef" is cut to "abc" plus the zero in
	// byte 3, and byte 4 keeps its fill.
	unsigned long aLength = 4;
	EXPECT_TRUE(anApp->RegistryRead("Short", &aType, aBuffer, &aLength));
	EXPECT_STREQ("abc", reinterpret_cast<char*>(aBuffer));
	EXPECT_EQ(0xAA, aBuffer[4]);
	EXPECT_EQ(4u, aLength);
}

TEST_F(RegistryTest, UnknownTypeReadFailsAndWriteStoresNothingReadable)
{
	std::unique_ptr<FenwixAppBase> anApp = NewApp();
	anApp->RegistryWriteString("S", "text");
	unsigned char aBuffer[8] = {0};
	unsigned long aType = 3;
	unsigned long aLength = sizeof(aBuffer);
	EXPECT_FALSE(anApp->RegistryRead("S", &aType, aBuffer, &aLength));
	EXPECT_EQ(0, aBuffer[0]);
	// The write reports success, yet the earlier "text" can no longer be read afterwards, so an
	// unknown type does not leave the old value in place.
	EXPECT_TRUE(anApp->RegistryWrite("S", 3, aBuffer, sizeof(aBuffer)));
	std::string aText;
	EXPECT_FALSE(anApp->RegistryReadString("S", &aText));
}

TEST_F(RegistryTest, EmptyKeyTurnsTheStoreOff)
{
	std::unique_ptr<FenwixAppBase> anApp = NewApp("");
	std::string aText;
	EXPECT_FALSE(anApp->RegistryWriteString("A", "b"));
	EXPECT_FALSE(anApp->RegistryReadString("A", &aText));
	EXPECT_FALSE(anApp->RegistryEraseKey("A"));
	EXPECT_FALSE(anApp->WriteRegistryToIni("x.ini", "x"));
	// With the store off, a failed read does not even leave the empty entry it would leave
	// otherwise, and the file is not marked as read.
	EXPECT_TRUE(anApp->mRegistry.empty());
	EXPECT_FALSE(anApp->mReadFromRegistry);
}

TEST_F(RegistryTest, ReaderTakesKeysInsideRegistryAndCarriesTheLastValueOver)
{
	// Second has no Value and so takes over "one" from the key before it. Third has two and keeps
	// the later, "b", while the unknown element beside them is skipped. The key inside Other is
	// not a direct child of Registry and is ignored.
	WriteSettingsFile("<?xml version=\"1.0\" ?>\n<!-- made by hand -->\n<Registry>\n"
	                  "<Key ID=\"First\"><Value value=\"one\"/></Key>\n"
	                  "<Key ID=\"Second\"></Key>\n"
	                  "<Key ID=\"Third\"><Value value=\"a\"/><Value value=\"b\"/><Other/></Key>\n"
	                  "<Other><Key ID=\"Nested\"><Value value=\"x\"/></Key></Other>\n"
	                  "</Registry>\n");
	std::unique_ptr<FenwixAppBase> anApp = NewApp();
	anApp->RegistryEraseValue("nothing");
	EXPECT_FALSE(anApp->mReadFromRegistry) << "erasing does not load the file";
	std::string aText;
	EXPECT_TRUE(anApp->RegistryReadString("Second", &aText));
	EXPECT_EQ("one", aText);
	EXPECT_TRUE(anApp->RegistryReadString("Third", &aText));
	EXPECT_EQ("b", aText);
	EXPECT_EQ(0u, anApp->mRegistry.count("Nested"));
}

TEST_F(RegistryTest, FrameworkSettingsRoundTripAndAreClamped)
{
	std::unique_ptr<FenwixAppBase> aWriter = NewApp();
	// Volumes are saved as whole percents, cut and not rounded: 0.29 * 100 is slightly below 29 in
	// a double, so 28 is stored and 0.28 comes back, while 0.85 survives as 85.
	aWriter->mMusicVolume = 0.29;
	aWriter->mSfxVolume = 0.85;
	aWriter->mMuteCount = 2;
	aWriter->mAutoMuteCount = 1;
	aWriter->mIsWindowed = false;
	aWriter->mPreferredX = 12;
	aWriter->mWaitForVSync = true;
	aWriter->mCustomCursorsEnabled = true;
	aWriter->mDDInterface = new DDInterface(aWriter.get());
	aWriter->mDDInterface->mIs3D = true;
	aWriter->WriteToRegistry();
	// The whole map is compared, so an added or renamed setting fails here until the list follows.
	// PreferredY was not set above and is saved as -1; an InProgress of 0 is what the reader below
	// takes as a graceful shutdown.
	std::map<std::string, std::string> anExpected = {
		{"CustomCursors", "1"}, {"InProgress", "0"}, {"Is3D", "1"},          {"MusicVolume", "28"},
		{"Muted", "1"},         {"PreferredX", "12"}, {"PreferredY", "-1"},  {"ScreenMode", "1"},
		{"SfxVolume", "85"},    {"WaitForVSync", "1"}};
	EXPECT_EQ(anExpected, aWriter->mRegistry);
	ASSERT_TRUE(Save(aWriter.get()));

	std::unique_ptr<FenwixAppBase> aReader = NewApp();
	aReader->ReadFromRegistry();
	EXPECT_DOUBLE_EQ(0.28, aReader->mMusicVolume);
	EXPECT_DOUBLE_EQ(0.85, aReader->mSfxVolume);
	EXPECT_EQ(1, aReader->mMuteCount);
	EXPECT_FALSE(aReader->mIsWindowed);
	EXPECT_EQ(12, aReader->mPreferredX);
	EXPECT_EQ(-1, aReader->mPreferredY);
	EXPECT_TRUE(aReader->mWaitForVSync);
	EXPECT_TRUE(aReader->mCustomCursorsEnabled);
	EXPECT_TRUE(aReader->mLastShutdownWasGraceful);

	// The values lie outside what a save writes: volumes of 250 and -5 are held to 1.0 and 0.0,
	// and a Muted of -3 becomes 0. A ScreenMode of 2 turns windowed mode off just as 1 does.
	WriteSettingsFile("<Registry><Key ID=\"MusicVolume\"><Value value=\"250\"/></Key>"
	                  "<Key ID=\"SfxVolume\"><Value value=\"-5\"/></Key>"
	                  "<Key ID=\"Muted\"><Value value=\"-3\"/></Key>"
	                  "<Key ID=\"ScreenMode\"><Value value=\"2\"/></Key>"
	                  "<Key ID=\"InProgress\"><Value value=\"1\"/></Key></Registry>");
	std::unique_ptr<FenwixAppBase> aClamped = NewApp();
	aClamped->ReadFromRegistry();
	EXPECT_DOUBLE_EQ(1.0, aClamped->mMusicVolume);
	EXPECT_DOUBLE_EQ(0.0, aClamped->mSfxVolume);
	EXPECT_EQ(0, aClamped->mMuteCount);
	EXPECT_FALSE(aClamped->mIsWindowed);
	EXPECT_FALSE(aClamped->mLastShutdownWasGraceful);
	EXPECT_EQ(-1, aClamped->mPreferredX) << "absent settings leave their fields alone";
}

TEST_F(RegistryTest, MuteCountAboveOneReadsAsOneMute)
{
	WriteSettingsFile("<Registry><Key ID=\"Muted\"><Value value=\"9\"/></Key></Registry>");
	std::unique_ptr<FenwixAppBase> anApp = NewApp();
	anApp->ReadFromRegistry();
	// Together with the -3 that reads as 0 above, this bounds the loaded count to 0 or 1.
	EXPECT_EQ(1, anApp->mMuteCount);
}

TEST_F(RegistryTest, RegistryKeyPropertyReplacesTheKey)
{
	// An empty key would keep the store off, so the property has to replace it before the file is
	// looked for; the flag checked last shows that this order holds.
	std::unique_ptr<FenwixAppBase> anApp = NewApp("");
	anApp->SetString("RegistryKey", StringToWString("Other/Game"));
	anApp->ReadFromRegistry();
	EXPECT_EQ("Other/Game", anApp->mRegKey);
	EXPECT_TRUE(anApp->mReadFromRegistry);
}

TEST_F(RegistryTest, UnsetHomeSkipsTheSettingsFile)
{
	unsetenv("HOME");
	std::unique_ptr<FenwixAppBase> anApp = NewApp();
	std::string aText;
	EXPECT_TRUE(anApp->RegistryWriteString("A", "b")) << "the store still works in memory";
	EXPECT_TRUE(anApp->RegistryReadString("A", &aText));
	EXPECT_FALSE(Save(anApp.get()));
	// An empty HOME is treated like an unset one.
	setenv("HOME", "", 1);
	EXPECT_FALSE(Save(anApp.get()));
	// Reading without a home folder succeeds with nothing loaded, whereas saving reports failure.
	EXPECT_TRUE(anApp->ReadRegistryFromIni("Hobwick.Quillory.ini", "Hobwick_Quillory"));
}

TEST_F(RegistryTest, DamagedFileIsKeptAsBackupBeforeItIsReplaced)
{
	const std::string aDamaged = "<Registry>\n<Key ID=\"Kept\"><Value value=\"yes\"/></Key>\n<Key ID=\"Lost\"></Wrong>\n";
	WriteSettingsFile(aDamaged);
	std::unique_ptr<FenwixAppBase> anApp = NewApp();
	std::string aText;
	testing::internal::CaptureStderr();
	EXPECT_TRUE(anApp->RegistryReadString("Kept", &aText));
	std::string aReport = testing::internal::GetCapturedStderr();
	EXPECT_NE(std::string::npos, aReport.find("End 'Wrong' Doesn't Match Start 'Key' on line 3")) << aReport;
	EXPECT_EQ("yes", aText);

	testing::internal::CaptureStderr();
	// A save now writes just what was recovered, so the damaged original is first set aside as
	// .bak and the move is reported on stderr.
	ASSERT_TRUE(Save(anApp.get()));
	aReport = testing::internal::GetCapturedStderr();
	EXPECT_NE(std::string::npos, aReport.find(".bak")) << aReport;
	EXPECT_EQ(aDamaged, ReadTextFile(SettingsPath() + ".bak"));
	EXPECT_NE(std::string::npos, ReadTextFile(SettingsPath()).find("<Key ID=\"Kept\">"));

	// The next write replaces the now sound file and leaves the backup alone.
	anApp->RegistryWriteString("Kept", "again");
	ASSERT_TRUE(Save(anApp.get()));
	EXPECT_EQ(aDamaged, ReadTextFile(SettingsPath() + ".bak"));
}

TEST_F(RegistryTest, FailedOrInterruptedWriteLeavesTheOldFileWhole)
{
	std::unique_ptr<FenwixAppBase> anApp = NewApp();
	anApp->RegistryWriteString("Name", "old");
	ASSERT_TRUE(Save(anApp.get()));
	const std::string anOld = ReadTextFile(SettingsPath());
	// The new value exists in memory alone from here on, so the file must keep "old" through the
	// three faults below.
	anApp->RegistryWriteString("Name", "new");
	const std::string aFolder = mHome.File(".Hobwick_Quillory");

	// The new file cannot be renamed over the old one.
	{
		// The fault lasts as long as this block; the saves after it need renames to work again.
		Fenwix::Test::FailingRenames aFault;
		testing::internal::CaptureStderr();
		EXPECT_FALSE(Save(anApp.get()));
		EXPECT_NE(std::string::npos, testing::internal::GetCapturedStderr().find("cannot write"));
	}
	EXPECT_EQ(anOld, ReadTextFile(SettingsPath()));
	// A failed save also removes the new file it had begun.
	EXPECT_EQ(FolderNames(aFolder), std::vector<std::string>{"Hobwick.Quillory.ini"});

	// Writing the new file fails part-way.
	EXPECT_FALSE(Fenwix::Test::WithFileSizeLimit(16, [&] { return Save(anApp.get()); }));
	// The limit of 16 bytes is below the 23 bytes of the XML header line, so the write breaks off
	// early. The old file is unharmed because the new text goes to a separate file first.
	EXPECT_EQ(anOld, ReadTextFile(SettingsPath()));
	EXPECT_EQ(FolderNames(aFolder), std::vector<std::string>{"Hobwick.Quillory.ini"});

	// The program dies after the new file is written, before the rename.
	EXPECT_TRUE(Fenwix::Test::KilledAtRename([&] { Save(anApp.get()); }));
	// The folder's contents are not compared here, since a killed program has no chance to remove
	// its unfinished work.
	EXPECT_EQ(anOld, ReadTextFile(SettingsPath()));

	// The same save succeeds once nothing interferes, whatever the killed attempt left in the
	// folder.
	ASSERT_TRUE(Save(anApp.get()));
	EXPECT_NE(std::string::npos, ReadTextFile(SettingsPath()).find("value=\"new\""));
}

// At exit the settings are written twice (the end of the main loop, then the destructor); a write
// that fails is said once.
TEST_F(RegistryTest, FailingWritesAtExitAreReportedOnce)
{
	// A plain file occupies the folder's name, so the folder cannot be created and the save has to
	// fail.
	WriteTextFile(mHome.File(".Hobwick_Quillory"), "a file where the folder should be");
	std::unique_ptr<FenwixAppBase> anApp = NewApp();
	anApp->RegistryWriteString("Name", "value");
	testing::internal::CaptureStderr();
	EXPECT_FALSE(Save(anApp.get()));
	// Destroying the application makes the second write, so it must happen while stderr is still
	// captured.
	anApp.reset();
	std::string aReport = testing::internal::GetCapturedStderr();
	// Position 0 means the report opens with this message, and the single line break counted next
	// means nothing follows it.
	EXPECT_EQ(aReport.find("Settings: cannot create the folder"), 0u) << aReport;
	EXPECT_EQ(std::count(aReport.begin(), aReport.end(), '\n'), 1) << aReport;
}

} // namespace
