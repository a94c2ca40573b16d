// Checks the generated placeholder data set (build/data) against what the game reads from it.
#include "common/StringTable.h"

#include "app/FenwixAppBase.h"
#include "support/JpegTestFiles.h"
#include "support/DataFolders.h"
#include "support/TempFolder.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace Fenwix;
using GreyImage = Fenwix::JpegTest::JpegSamples;
using Fenwix::JpegTest::DecodeJpeg;

namespace
{

// One manifest line: the element's name as mTag, the id of the group around it, and the path as
// written there, which for an image has no extension.
struct ManifestEntry
{
	std::string mTag;
	std::string mGroup;
	std::string mPath;
};

struct ExpectedResource
{
	const char* mId;
	const char* mTag;
	const char* mGroup;
};

// The 32 resources the game fetches by id after loading each group.
const ExpectedResource GAME_RESOURCES[] = {
	{"IMAGE_CUSTOM_CURSOR", "Image", "Init"},
	{"FONT_CORVANE", "Font", "Init"},
	{"FONT_CORVANESMALL", "Font", "Init"},
	{"FONT_CORVANEMEDIUM", "Font", "Init"},
	{"IMAGE_SPLASH", "Image", "TitleScreen"},
	{"IMAGE_CORVANELOADINGBAR", "Image", "TitleScreen"},
	{"IMAGE_CORVANELOADINGBARBG", "Image", "TitleScreen"},
	{"IMAGE_FIREWORKS", "Image", "CORVANE"},
	{"IMAGE_BIGFLARE", "Image", "CORVANE"},
	{"IMAGE_ARROW", "Image", "CORVANE"},
	{"IMAGE_FLAME", "Image", "CORVANE"},
	{"IMAGE_MESSAGE_BOX", "Image", "CORVANE"},
	{"IMAGE_MESSAGE_BOX_BUTTON", "Image", "CORVANE"},
	{"IMAGE_TOOLTIP", "Image", "CORVANE"},
	{"IMAGE_TOOLTIP_BUTTON", "Image", "CORVANE"},
	{"IMAGE_TOOLTIP_ARROWS", "Image", "CORVANE"},
	{"SOUND_FOUND", "Sound", "CORVANE"},
	{"SOUND_MISSED", "Sound", "CORVANE"},
	{"SOUND_PAGETURN", "Sound", "CORVANE"},
	{"SOUND_MESSAGE_BOX", "Sound", "CORVANE"},
	{"SOUND_BUTTON", "Sound", "CORVANE"},
	{"SOUND_SWING", "Sound", "CORVANE"},
	{"SOUND_TIMBALS", "Sound", "CORVANE"},
	{"SOUND_PAPER", "Sound", "CORVANE"},
	{"SOUND_SLIDE", "Sound", "CORVANE"},
	{"SOUND_BTN", "Sound", "CORVANE"},
	{"SOUND_CRASH", "Sound", "CORVANE"},
	{"SOUND_THUNDER1", "Sound", "CORVANE"},
	{"SOUND_THUNDER2", "Sound", "CORVANE"},
	{"SOUND_EARTHQUAKE", "Sound", "CORVANE"},
	{"SOUND_WALL", "Sound", "CORVANE"},
	{"SOUND_TREASURE", "Sound", "CORVANE"},
};

// ReadManifest does not supply these paths, so the tests that open music go through this list as
// well as the manifest.
const char* const MUSIC_TRACKS[] = {"music/menu.ogg",   "music/track1.ogg", "music/track2.ogg", "music/track3.ogg",
                                    "music/track4.ogg", "music/rain.ogg",   "music/intro.ogg",  "music/outro.ogg"};

std::string InData(const std::string& theRelative)
{
	return SampleDataFolder() + "/" + theRelative;
}

// A folder of the same name does not count, since just regular files pass.
bool FileExists(const std::string& thePath)
{
	struct stat aStat;
	return stat(thePath.c_str(), &aStat) == 0 && S_ISREG(aStat.st_mode);
}

// A file that cannot be opened gives an empty string and no failure here, so callers check the
// size or the content themselves.
std::string ReadBytes(const std::string& thePath)
{
	std::ifstream aStream(thePath, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(aStream), std::istreambuf_iterator<char>());
}

// Manifest entries by id (every entry of this manifest names its id) and the groups in file order.
struct Manifest
{
	std::map<std::string, ManifestEntry> mEntries;
	std::vector<std::string> mGroups;
	// Counts repeated ids too, which the map cannot show: 33 entries with one id used twice give
	// 33 here and 32 in mEntries.
	int mEntryCount = 0;
};

// Reports problems with EXPECT and ADD_FAILURE and returns what it has read so far, because the
// ASSERT macros work only in functions that return void. Callers can therefore get an empty
// manifest, with the failure already on record.
Manifest ReadManifest()
{
	Manifest aManifest;
	TiXmlDocument aDocument(InData("properties/resources.xml"));
	EXPECT_TRUE(aDocument.LoadFile()) << aDocument.ErrorDesc();
	const TiXmlElement* aRoot = aDocument.RootElement();
	if (aRoot == nullptr || aRoot->ValueStr() != "ResourceManifest")
	{
		ADD_FAILURE() << "no ResourceManifest root";
		return aManifest;
	}
	for (const TiXmlElement* aGroup = aRoot->FirstChildElement(); aGroup; aGroup = aGroup->NextSiblingElement())
	{
		EXPECT_EQ(aGroup->ValueStr(), "Resources");
		// Attribute gives null when the id is missing, and a std::string must not be built from
		// null.
		const std::string aGroupName = aGroup->Attribute("id") ? aGroup->Attribute("id") : "";
		aManifest.mGroups.push_back(aGroupName);
		for (const TiXmlElement* anEntry = aGroup->FirstChildElement(); anEntry; anEntry = anEntry->NextSiblingElement())
		{
			const char* anId = anEntry->Attribute("id");
			const char* aPath = anEntry->Attribute("path");
			EXPECT_TRUE(anId != nullptr && aPath != nullptr && *aPath != '\0') << "entry without id or path";
			// Neither a key nor a path can be made from null, so such an entry is left out of the
			// map and of the count. An empty path fails the check above but is still kept.
			if (anId == nullptr || aPath == nullptr)
				continue;
			EXPECT_EQ(aManifest.mEntries.count(anId), 0u) << anId << " listed twice";
			// A repeated id overwrites the earlier entry, so the last one in the file wins.
			aManifest.mEntries[anId] = ManifestEntry{anEntry->ValueStr(), aGroupName, aPath};
			++aManifest.mEntryCount;
		}
	}
	return aManifest;
}

// "images/tooltip" has its alpha in "images/_tooltip.jpg".
std::string CompanionOf(const std::string& thePath)
{
	// Without a slash rfind gives npos, and adding 1 wraps it to 0, so "tooltip" becomes
	// "_tooltip.jpg".
	size_t aFileStart = thePath.rfind('/') + 1;
	return thePath.substr(0, aFileStart) + "_" + thePath.substr(aFileStart) + ".jpg";
}

// Reads a little-endian number of at most four bytes, starting from the highest: 2C 01 gives 1 *
// 256 + 44 = 300. The bytes must lie inside the string, which the caller has to make sure of
// first.
uint32_t Little(const std::string& theBytes, size_t theOffset, int theSize)
{
	uint32_t aValue = 0;
	for (int i = theSize - 1; i >= 0; --i)
		aValue = (aValue << 8) | static_cast<unsigned char>(theBytes[theOffset + i]);
	return aValue;
}

// Lists the files by a shell command, with paths relative to the folder ("./images/..."), so that
// the lists of two folders can be compared directly. Sorting is needed for that, as find promises
// no order. If the folder cannot be entered, find does not run and the list is empty.
std::vector<std::string> FilesUnder(const std::string& theFolder)
{
	std::vector<std::string> aFiles;
	std::string aCommand = "cd '" + theFolder + "' && find . -type f | sort";
	FILE* aPipe = popen(aCommand.c_str(), "r");
	char aLine[1024];
	while (aPipe != nullptr && std::fgets(aLine, sizeof(aLine), aPipe) != nullptr)
		aFiles.push_back(std::string(aLine, std::strlen(aLine) - 1));
	if (aPipe != nullptr)
		pclose(aPipe);
	return aFiles;
}

} // namespace

TEST(SampleDataTest, ManifestListsTheGameResourcesInTheirGroups)
{
	Manifest aManifest = ReadManifest();
	EXPECT_EQ(aManifest.mGroups, (std::vector<std::string>{"Init", "TitleScreen", "CORVANE"}));
	// The ids in GAME_RESOURCES are all different, so this count together with finding each of
	// them below also proves that the manifest holds nothing else.
	EXPECT_EQ(aManifest.mEntryCount, 32);
	for (const ExpectedResource& anExpected : GAME_RESOURCES)
	{
		auto anEntry = aManifest.mEntries.find(anExpected.mId);
		// Stops the test here, because the lines below read through the iterator.
		ASSERT_NE(anEntry, aManifest.mEntries.end()) << anExpected.mId;
		EXPECT_EQ(anEntry->second.mTag, anExpected.mTag) << anExpected.mId;
		EXPECT_EQ(anEntry->second.mGroup, anExpected.mGroup) << anExpected.mId;
	}
}

TEST(SampleDataTest, DataFilesArePlainAscii)
{
	for (const char* aFile : {"properties/resources.xml", "Data/Lang/Eng/lang.xml", "fonts/corvane.txt",
	                          "fonts/corvane_small.txt", "fonts/corvane_medium.txt"})
	{
		std::string aText = ReadBytes(InData(aFile));
		ASSERT_FALSE(aText.empty()) << aFile;
		// Newline is the one control character allowed, so tabs and carriage returns fail too. A
		// byte above 0x7E fails whether char is signed or not: it is then either negative or too
		// large.
		for (char aChar : aText)
			ASSERT_TRUE(aChar == '\n' || (aChar >= 0x20 && aChar <= 0x7E)) << aFile << " has byte " << int(aChar);
	}
}

TEST(SampleDataTest, EveryFileTheGameOpensExists)
{
	// The loop takes the map straight out of the returned Manifest, which keeps that temporary
	// alive until the loop ends. Reaching the map through a method that returns a reference would
	// not.
	for (const auto& anEntry : ReadManifest().mEntries)
	{
		const ManifestEntry& aResource = anEntry.second;
		// Image paths stand in the manifest without their extension; sounds and fonts have theirs.
		std::string aFile = aResource.mTag == "Image" ? aResource.mPath + ".jpg" : aResource.mPath;
		EXPECT_TRUE(FileExists(InData(aFile))) << anEntry.first << ": " << aFile;
	}
	for (const char* aFile : {"Data/images/splash1.jpg", "Data/images/splash_final.jpg", "Data/Lang/Eng/lang.xml"})
		EXPECT_TRUE(FileExists(InData(aFile))) << aFile;
	for (const char* aTrack : MUSIC_TRACKS)
		EXPECT_TRUE(FileExists(InData(aTrack))) << aTrack;
}

TEST(SampleDataTest, PicturesHaveTheSizesTheScreensDrawThemAt)
{
	struct Expected
	{
		const char* mFile;
		int mWidth;
		int mHeight;
	};
	// The flame strip: 33 frames of 60 by 120; the arrows: six square cels side by side; the
	// splash pictures fill the 1024 by 768 screen; the tooltip's text area is 273 wide at x 9,
	// the message box's 300 wide at x 13.
	const Expected PICTURES[] = {
		{"images/flame.jpg", 33 * 60, 120},          {"images/tooltip_arrows.jpg", 6 * 48, 48},
		{"Data/images/splash.jpg", 1024, 768},       {"Data/images/splash1.jpg", 1024, 768},
		{"Data/images/splash_final.jpg", 1024, 768}, {"images/tooltip.jpg", 304, 160},
		{"images/message_box.jpg", 336, 216},
	};
	// The products come to 1980 and 288 pixels, so a change to the number or size of the cels in
	// the generator has to be made in the table too.
	for (const Expected& aPicture : PICTURES)
	{
		GreyImage anImage = DecodeJpeg(InData(aPicture.mFile));
		EXPECT_EQ(anImage.mWidth, aPicture.mWidth) << aPicture.mFile;
		EXPECT_EQ(anImage.mHeight, aPicture.mHeight) << aPicture.mFile;
	}
}

TEST(SampleDataTest, AlphaCompanionsMatchTheirPicturesInSize)
{
	for (const auto& anEntry : ReadManifest().mEntries)
	{
		const ManifestEntry& aResource = anEntry.second;
		// A picture without a companion is passed over, so this test does not demand one; it
		// checks those that exist.
		if (aResource.mTag != "Image" || !FileExists(InData(CompanionOf(aResource.mPath))))
			continue;
		GreyImage aColor = DecodeJpeg(InData(aResource.mPath + ".jpg"));
		GreyImage anAlpha = DecodeJpeg(InData(CompanionOf(aResource.mPath)));
		// The companion has to be a greyscale JPEG, with one component.
		EXPECT_EQ(anAlpha.mComponents, 1) << anEntry.first;
		EXPECT_EQ(anAlpha.mWidth, aColor.mWidth) << anEntry.first;
		EXPECT_EQ(anAlpha.mHeight, aColor.mHeight) << anEntry.first;
	}
}

TEST(SampleDataTest, AlphaIsExactWhereScreensAreClicked)
{
	struct Sample
	{
		const char* mPicture;
		int mX;
		int mY;
		int mAlpha;
	};
	// For the box of 336 by 216 the points are its middle (168, 108), a spot lower down, and two
	// opposite corners, each two pixels in from the edges. The middle must be fully opaque and the
	// corners fully clear. No tolerance is given although JPEG is lossy, so a soft edge drawn
	// close to one of these points can make the test fail.
	const Sample SAMPLES[] = {
		{"images/message_box", 168, 108, 255},     {"images/message_box", 168, 186, 255},
		{"images/message_box", 2, 2, 0},           {"images/message_box", 333, 213, 0},
		{"images/tooltip", 152, 80, 255},          {"images/tooltip", 1, 1, 0},
		{"images/message_box_button", 24, 18, 255}, {"images/tooltip_button", 24, 15, 255},
	};
	for (const Sample& aSample : SAMPLES)
	{
		GreyImage anAlpha = DecodeJpeg(InData(CompanionOf(aSample.mPicture)));
		// The size must be greater than the coordinate, not equal, since pixels count from 0;
		// checking it first keeps At inside the picture.
		ASSERT_GT(anAlpha.mWidth, aSample.mX) << aSample.mPicture;
		ASSERT_GT(anAlpha.mHeight, aSample.mY) << aSample.mPicture;
		EXPECT_EQ(anAlpha.At(aSample.mX, aSample.mY), aSample.mAlpha)
		    << aSample.mPicture << " at " << aSample.mX << "," << aSample.mY;
	}
}

TEST(SampleDataTest, SoundsAreShortPcmWaves)
{
	for (const auto& anEntry : ReadManifest().mEntries)
	{
		if (anEntry.second.mTag != "Sound")
			continue;
		std::string aBytes = ReadBytes(InData(anEntry.second.mPath));
		SCOPED_TRACE(anEntry.first);
		// The header read below takes 44 bytes: 12 for RIFF and WAVE, 24 for the format chunk and
		// 8 for the start of the data chunk. Stopping here on a shorter file keeps every read in
		// range.
		ASSERT_GE(aBytes.size(), 44u);
		EXPECT_EQ(aBytes.substr(0, 4), "RIFF");
		// The RIFF size leaves out its own tag and size field, 8 bytes together.
		EXPECT_EQ(Little(aBytes, 4, 4), aBytes.size() - 8);
		EXPECT_EQ(aBytes.substr(8, 8), "WAVEfmt ");
		// A format chunk of exactly 16 bytes is what puts the "data" tag at 12 + 8 + 16 = 36,
		// where it is looked for below.
		EXPECT_EQ(Little(aBytes, 16, 4), 16u);
		EXPECT_EQ(Little(aBytes, 20, 2), 1u); // PCM
		const uint32_t aChannels = Little(aBytes, 22, 2);
		const uint32_t aRate = Little(aBytes, 24, 4);
		const uint32_t aBits = Little(aBytes, 34, 2);
		EXPECT_TRUE(aChannels == 1 || aChannels == 2);
		EXPECT_TRUE(aRate >= 8000 && aRate <= 48000) << aRate;
		EXPECT_EQ(aBits, 16u);
		// Bytes per second: 22050 samples in mono with 16 bits make 22050 * 1 * 16 / 8 = 44100.
		EXPECT_EQ(Little(aBytes, 28, 4), aRate * aChannels * aBits / 8);
		EXPECT_EQ(Little(aBytes, 32, 2), aChannels * aBits / 8);
		EXPECT_EQ(aBytes.substr(36, 4), "data");
		const uint32_t aDataSize = Little(aBytes, 40, 4);
		// The samples must run to the end of the file, so an extra chunk after them fails.
		EXPECT_EQ(aDataSize, aBytes.size() - 44);
		EXPECT_GT(aDataSize, 0u);
		EXPECT_LE(aDataSize, 2u * aRate * aChannels * aBits / 8) << "longer than two seconds";
	}
}

TEST(SampleDataTest, MusicTracksAreOggVorbis)
{
	for (const char* aTrack : MUSIC_TRACKS)
	{
		std::string aBytes = ReadBytes(InData(aTrack));
		EXPECT_EQ(aBytes.substr(0, 4), "OggS") << aTrack;
		// A Vorbis stream opens with a packet of type 1 followed by the word "vorbis". The escape
		// ends before the v, which is not a hex digit.
		EXPECT_NE(aBytes.find("\x01vorbis"), std::string::npos) << aTrack;
	}
}

TEST(SampleDataTest, MixerLoadsEverySoundAndTrack)
{
	// The last argument 0 keeps a driver that the environment already names; otherwise the dummy
	// driver lets the test run without a sound device. It has to be set before SDL_Init reads it.
	setenv("SDL_AUDIODRIVER", "dummy", 0);
	ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
	// Comes before any loading, because Mix_LoadWAV converts each sound to the format the mixer
	// was opened with.
	ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
	for (const auto& anEntry : ReadManifest().mEntries)
	{
		if (anEntry.second.mTag != "Sound")
			continue;
		Mix_Chunk* aChunk = Mix_LoadWAV(InData(anEntry.second.mPath).c_str());
		EXPECT_NE(aChunk, nullptr) << anEntry.first << ": " << Mix_GetError();
		if (aChunk != nullptr)
			Mix_FreeChunk(aChunk);
	}
	for (const char* aTrack : MUSIC_TRACKS)
	{
		Mix_Music* aMusic = Mix_LoadMUS(InData(aTrack).c_str());
		EXPECT_NE(aMusic, nullptr) << aTrack << ": " << Mix_GetError();
		if (aMusic != nullptr)
			Mix_FreeMusic(aMusic);
	}
	Mix_CloseAudio();
	SDL_Quit();
}

TEST(SampleDataTest, FontDescriptorsMapEveryPrintableCharacterInsideTheirGlyphPicture)
{
	const std::regex anImageCommand("LayerSetImage Main '([^']+)';");
	// The minus signs are accepted so that a negative number is still found and then fails the
	// range check, rather than dropping the rectangle from the count.
	const std::regex aRect("\\((-?\\d+) (-?\\d+) (-?\\d+) (-?\\d+)\\)");
	for (const auto& anEntry : ReadManifest().mEntries)
	{
		if (anEntry.second.mTag != "Font")
			continue;
		SCOPED_TRACE(anEntry.first);
		const std::string aDescriptor = ReadBytes(InData(anEntry.second.mPath));
		std::smatch aMatch;
		ASSERT_TRUE(std::regex_search(aDescriptor, aMatch, anImageCommand));
		// The descriptor names its picture relative to its own folder: "fonts/corvane.txt" gives
		// "fonts/", which goes in front of the name.
		const std::string aFolder = anEntry.second.mPath.substr(0, anEntry.second.mPath.rfind('/') + 1);
		const std::string aPicture = aFolder + aMatch[1].str();
		GreyImage aColor = DecodeJpeg(InData(aPicture + ".jpg"));
		GreyImage anAlpha = DecodeJpeg(InData(CompanionOf(aPicture)));
		EXPECT_EQ(anAlpha.mWidth, aColor.mWidth);
		EXPECT_EQ(anAlpha.mHeight, aColor.mHeight);

		size_t aMapStart = aDescriptor.find("LayerSetImageMap");
		ASSERT_NE(aMapStart, std::string::npos);
		// Cuts the text at the command's closing semicolon, so rectangles in later commands are
		// not counted as glyphs. The result needs a name of its own, since the iterator below
		// keeps pointing into it.
		const std::string aMap = aDescriptor.substr(aMapStart, aDescriptor.find(';', aMapStart) - aMapStart);
		int aGlyphs = 0;
		for (auto it = std::sregex_iterator(aMap.begin(), aMap.end(), aRect); it != std::sregex_iterator(); ++it, ++aGlyphs)
		{
			int x = std::stoi((*it)[1]), y = std::stoi((*it)[2]), w = std::stoi((*it)[3]), h = std::stoi((*it)[4]);
			// The right and lower edges are exclusive: a glyph at x 10 that is 6 wide just fits a
			// picture 16 wide.
			EXPECT_TRUE(x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= anAlpha.mWidth && y + h <= anAlpha.mHeight)
			    << "glyph " << aGlyphs << " at " << x << "," << y << " " << w << "x" << h;
		}
		// The printable ASCII characters run from 0x20 to 0x7E, which is 126 - 32 + 1 = 95 with
		// the blank.
		EXPECT_EQ(aGlyphs, 95);
	}
}

TEST(SampleDataTest, StringTableLoadsWithTheShellTexts)
{
	FenwixAppBase anApp;
	FenwixString anError;
	// Loads into an application object on which Init is not called, and stops on failure with the
	// loader's own message, since the lookup below needs the table.
	ASSERT_TRUE(LoadStringTable(anApp, InData(gStringTableFile), &anError)) << anError;
	EXPECT_EQ(anApp.GetString("CANCEL"), "Cancel");
}

// Runs the generator into a new folder and compares the result with the data set the other tests
// use. Anything that differs between runs, such as a time stamp or an unseeded random number in a
// file, makes this fail.
TEST(SampleDataTest, GeneratorWritesTheSameBytesEveryRun)
{
	TempFolder aTemp;
	const std::string aFolder = aTemp.Path() + "/data";
	const std::string aCommand = std::string(FENWIX_TEST_BINARY_DIR) + "/tools/sample_data " + aFolder;
	ASSERT_EQ(std::system(aCommand.c_str()), 0);
	std::vector<std::string> aFiles = FilesUnder(aFolder);
	// Compares the names first, in both directions: the loop below goes through the new files
	// alone and would not notice one that exists only in the sample folder.
	EXPECT_EQ(aFiles, FilesUnder(SampleDataFolder()));
	// The contents are compared inside EXPECT_TRUE so that a difference prints the file's name and
	// not two whole binary files.
	for (const std::string& aFile : aFiles)
		EXPECT_TRUE(ReadBytes(aFolder + "/" + aFile) == ReadBytes(SampleDataFolder() + "/" + aFile)) << aFile;
}
