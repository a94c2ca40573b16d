// The profile, game-mode and options dialogs' part of the generated data set: the scenes hold the
// objects the dialogs look up by name, where the dialogs need them, and the texts they write.
#include "DialogData.h"

#include "ObjectManifest.h"
#include "Output.h"
#include "support/DataFolders.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

using namespace Fenwix;
using namespace Fenwix::DataGen;

namespace
{

// Checks three dialog scenes through the sample set's object manifest and the dialogs' texts
// through its string table. SceneObjects loads the manifest anew for each call and keeps one
// scene's entries in manifest order. A failed load is recorded without stopping the test, which
// then goes on with what was read. The first test compares those entries with type lists made by
// Buttons, and the second checks their rectangles against the rows. The last test reads the
// language file directly.
std::vector<ObjectEntry_t> SceneObjects(const std::string& theScene)
{
	ObjectManifest aManifest;
	EXPECT_TRUE(aManifest.Load(SampleDataFolder() + "/" + OBJECT_MANIFEST_PATH)) << LastError();
	std::vector<ObjectEntry_t> anObjects;
	for (const ObjectEntry_t& anEntry : aManifest.Entries())
		if (anEntry.mScene == theScene)
			anObjects.push_back(anEntry);
	return anObjects;
}

// The suffix follows the state, so "OK" with " copy" starts with "OK_Unpressed copy". Each name
// gives three types.
std::vector<std::string> Buttons(const std::vector<std::string>& theNames, const std::string& theSuffix)
{
	std::vector<std::string> aTypes;
	for (const std::string& aName : theNames)
		for (const char* aState : {"_Unpressed", "_Pressed", "_MouseOn"})
			aTypes.push_back(aName + aState + theSuffix);
	return aTypes;
}

// Exactly the named objects, each once; a check mark after its box; a button's objects (the hidden
// "_MouseOn" ones too, since labels are placed by them) at one place.
TEST(DialogDataTest, EachDialogSceneHoldsExactlyItsNamedObjects)
{
	std::vector<std::string> aProfile = Buttons({"NEW", "DELETE", "ACCEPT", "CANCEL"}, "");
	// The arrows mix one and two underscores, and the comparison is exact, so these spellings must
	// stay as they are.
	aProfile.insert(aProfile.end(), {"PROFILE_BG", "Arrow_UP__Unpressed", "Arrow_UP_Pressed", "Arrow_UP__MouseOn",
									 "Arrow_DOWN__Unpressed", "Arrow_DOWN_Pressed", "Arrow_DOWN__MouseOn"});
	std::vector<std::string> aGameMode = Buttons({"OK"}, " copy");
	std::vector<std::string> aCredits = Buttons({"CREDITS"}, "");
	aGameMode.insert(aGameMode.end(), aCredits.begin(), aCredits.end());
	aGameMode.insert(aGameMode.end(), {"OPTIONS_BG", "BOX_1", "CHECK_1", "BOX_3", "CHECK_3"});
	std::vector<std::string> anOptions = aGameMode;
	anOptions.insert(anOptions.end(), {"CHECKER_1", "CHECKER_2"});
	const std::pair<const char*, std::vector<std::string>> SCENES[] = {
		{"Profile", aProfile}, {"GameMode", aGameMode}, {"Options", anOptions}};
	for (const auto& aScene : SCENES)
	{
		std::vector<ObjectEntry_t> anObjects = SceneObjects(aScene.first);
		// A multiset keeps repeats, so an object placed twice fails where a plain set would hide
		// it.
		std::multiset<std::string> aTypes;
		for (const ObjectEntry_t& anObject : anObjects)
			aTypes.insert(anObject.mType);
		EXPECT_EQ(aTypes, std::multiset<std::string>(aScene.second.begin(), aScene.second.end())) << aScene.first;
		// A missing box gives -1, which any real index beats; the type comparison above is what
		// reports the missing box.
		auto anIndex = [&](const std::string& theType) {
			for (const ObjectEntry_t& anObject : anObjects)
				if (anObject.mType == theType)
					return anObject.mIndex;
			return -1;
		};
		std::map<std::string, std::set<std::pair<int, int>>> aButtonPlaces;
		for (const ObjectEntry_t& anObject : anObjects)
		{
			// "CHECKER_1" does not match, as its sixth letter is "E" and not an underscore. For
			// "CHECK_3", substr(6) leaves "3" and so "BOX_3".
			if (anObject.mType.rfind("CHECK_", 0) == 0)
			{
				EXPECT_GT(anObject.mIndex, anIndex("BOX_" + anObject.mType.substr(6))) << anObject.mType;
			}
			// Taking out the state folds a button's three types into one key: "OK_Pressed copy"
			// becomes "OK copy". A type that stays unchanged has no state and is no button.
			std::string aButton = std::regex_replace(anObject.mType, std::regex("_+(Unpressed|Pressed|MouseOn)"), "");
			if (aButton != anObject.mType)
				aButtonPlaces[aButton].insert(std::make_pair(anObject.mX, anObject.mY));
		}
		for (const auto& aButton : aButtonPlaces)
			EXPECT_EQ(aButton.second.size(), 1u) << aScene.first << " " << aButton.first << ": one place for all three";
	}
}

// Rows are hit by position alone: a button there would take the clicks meant for a row.
TEST(DialogDataTest, NoProfileButtonLiesInTheRowRegion)
{
	for (const ObjectEntry_t& anObject : SceneObjects("Profile"))
	{
		// Only the background is exempt; the arrows are held to the rule too.
		if (anObject.mType == "PROFILE_BG")
			continue;
		int aLeft = anObject.mX - anObject.mWidth / 2;
		int aTop = anObject.mY - anObject.mHeight / 2;
		// The rows cover x 323 to 621 and y 238 to 397, both ends included. Left plus width is the
		// first column past the object: at width 40 and x 303 it spans 283 to 322 and just clears
		// the region.
		bool isApart = aLeft + anObject.mWidth <= 323 || aLeft > 621 || aTop + anObject.mHeight <= 238 || aTop >= 398;
		EXPECT_TRUE(isApart) << anObject.mType;
	}
}

TEST(DialogDataTest, TheStringTableHoldsTheDialogsTexts)
{
	TiXmlDocument aDocument;
	// The loop below starts from the root element, so a failed load has to end the test here.
	ASSERT_TRUE(aDocument.LoadFile(SampleDataFolder() + "/Data/Lang/Eng/lang.xml"));
	std::set<std::string> anIds;
	for (TiXmlElement* anEntry = aDocument.RootElement()->FirstChildElement(); anEntry != nullptr;
		 anEntry = anEntry->NextSiblingElement())
		if (const char* aName = anEntry->Attribute("name"))
			anIds.insert(aName);
	// The set folds repeated ids, so a count of 1 means present, not unique.
	for (const char* anId : {"NEW", "DELETE", "CANCEL", "ACCEPT", "TIP36_TEXT", "TIP36_HEADER", "GAMEMODE", "TIMEDMODE",
							 "RELAXEDMODE", "CONTINUE", "MAINMENU", "MUSIC", "SOUND", "3DMODE", "FULLSCREEN", "OPTIONS",
							 "CREDITS", "PROFILES"})
		EXPECT_EQ(anIds.count(anId), 1u) << anId;
}

} // namespace
