// The story's scenes of the generated data set, read by the game's own scene class: every scene
// loads whole, every name the script, the scene settings and the story's chains look up is there,
// the fillers are objects no rule knows, and playing the script's steps on the scenes lists items
// a click at their centre finds, each with the clue text that shows its box.
#include "StoryScenes.h"

#include "Label.h"
#include "ObjectManifest.h"
#include "Output.h"
#include "SampleData.h"
#include "SceneArt.h"
#include "SceneFiles.h"
#include "StoryArt.h"
#include "StoryWalk.h"
#include "gamesupport/GameFixture.h"
#include "support/TempFolder.h"

#include "core/Common.h"
#include "images/ImageLib.h"
#include "platform/CaseCompare.h"
#include "play/ItemList.h"
#include "play/StoryScript.h"
#include "scenes/ScnFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Fenwix;
using namespace Fenwix::DataGen;

namespace
{

std::string Lower(const std::string& theText)
{
	return StringToLower(theText);
}

bool SameText(const std::string& a, const std::string& b)
{
	return stricmp(a.c_str(), b.c_str()) == 0;
}

bool StartsWith(const std::string& theName, const std::string& thePrefix)
{
	return strnicmp(theName.c_str(), thePrefix.c_str(), static_cast<int>(thePrefix.size())) == 0;
}

bool IsFiller(const std::string& theType)
{
	const std::vector<std::string>& aFillers = StoryFillerNames();
	return std::find(aFillers.begin(), aFillers.end(), theType) != aFillers.end();
}

std::string Numbered(const char* thePattern, int theNumber)
{
	return StrFormat(thePattern, theNumber);
}

// The part of the scene settings that decides what is hit, hidden, found or grouped; the rest
// (effect speeds, zoom, alpha) does not change which object is found where.
void ApplySettings(ScnFile& theScene, const SceneSettings_s& theRow)
{
	for (const SceneSetting_s& aSetting : theRow.mSettings)
	{
		ScnObject* anObject = aSetting.mObject.empty() ? nullptr : theScene.FindObjByName(aSetting.mObject.c_str());
		if (anObject == nullptr)
			continue;
		switch (aSetting.mField)
		{
		case SETTING_FLAGS_OR: anObject->flags |= static_cast<uint32_t>(aSetting.mValue); break;
		case SETTING_HIDDEN: anObject->bOffscreen = aSetting.mValue != 0; break;
		case SETTING_SHADOW_OBJECT: anObject->bShadowObject = aSetting.mValue != 0; break;
		case SETTING_GROUP: anObject->mGroupID = static_cast<int>(aSetting.mValue); break;
		case SETTING_ORIGINAL_NAME: anObject->mOriginalObjectName = aSetting.mText; break;
		case SETTING_BOX: anObject->mBox = theScene.FindObjByName(aSetting.mText.c_str()); break;
		case SETTING_DRAG_TARGET: anObject->mDragTarget = theScene.FindObjByName(aSetting.mText.c_str()); break;
		case SETTING_DRAG_TARGET_FROM_MASK:
			anObject->mDragTarget = anObject->mMask;
			if (anObject->mMask != nullptr)
				anObject->mMask->bOffscreen = false;
			anObject->mMask = nullptr;
			break;
		default: break;
		}
	}
}

class StoryScenesTest : public Fenwix::Test::GameFixture
{
protected:
	std::unique_ptr<ScnFile> Load(const std::string& theName)
	{
		return std::make_unique<ScnFile>(mApp.get(), theName, false, false, true);
	}

	ScnFile& Scene(const std::string& theName)
	{
		std::unique_ptr<ScnFile>& aScene = mScenes[theName];
		if (!aScene)
			aScene = Load(theName);
		return *aScene;
	}

	// The scenes go before the game they were loaded by.
	void TearDown() override
	{
		mScenes.clear();
		GameFixture::TearDown();
	}

	std::map<std::string, std::unique_ptr<ScnFile>> mScenes;
};

// Every scene the story can hold, the map and the panel: tables, objects as objects.txt lists
// them, atlas, background and thumbnail; the lighting layer where lightning flashes and the rain
// where the settings set its speed; the atlas's alpha companion and the sounds beside.
TEST_F(StoryScenesTest, EverySceneLoadsWholeAndTheObjectManifestListsEveryObject)
{
	ObjectManifest aManifest;
	ASSERT_TRUE(aManifest.Load(OBJECT_MANIFEST_PATH)) << LastError();
	// The snakes' lightning, and the scenes whose settings ask for random lightning.
	std::set<std::string> aLit = {"helen_room_night"}, aRainy;
	for (const SceneSettings_s& aRow : SceneSettingsRows())
		for (const SceneSetting_s& aSetting : aRow.mSettings)
			for (const std::string& aName : aRow.mScenes)
			{
				if (aSetting.mField == SETTING_RANDOM_LIGHTING)
					aLit.insert(Lower(aName));
				if (aSetting.mField == SETTING_RAIN_SPEED)
					aRainy.insert(Lower(aName));
			}

	std::vector<std::string> aNames = StorySceneNames();
	aNames.push_back("map");
	aNames.push_back("Menu");
	for (const std::string& aName : aNames)
	{
		SCOPED_TRACE(aName);
		ScnFile& aScene = Scene(aName);
		EXPECT_TRUE(aScene.mTables.HasTables());
		EXPECT_NE(aScene.img, nullptr);
		EXPECT_NE(aScene.img_bg, nullptr);
		EXPECT_NE(aScene.thumb, nullptr);
		EXPECT_EQ(aScene.img_bg_1 != nullptr, aLit.count(Lower(aName)) == 1);
		EXPECT_EQ(aScene.img_rain != nullptr, aRainy.count(Lower(aName)) == 1);
		EXPECT_TRUE(PathExists("Data/" + aName + "/_" + aName + ".jpg"));
		if (aName != "map" && aName != "Menu")
		{
			EXPECT_TRUE(PathExists("Data/" + aName + "/snd/1.wav"));
		}

		std::vector<const ObjectEntry_t*> aListed;
		for (const ObjectEntry_t& anEntry : aManifest.Entries())
			if (anEntry.mScene == aName)
				aListed.push_back(&anEntry);
		ASSERT_FALSE(aScene.objects.empty());
		ASSERT_EQ(aListed.size(), aScene.objects.size());
		for (size_t i = 0; i < aListed.size(); ++i)
		{
			EXPECT_EQ(aListed[i]->mIndex, static_cast<int>(i));
			EXPECT_EQ(aListed[i]->mType, aScene.GetObjectName(static_cast<int>(i)));
			EXPECT_EQ(aListed[i]->mName, aScene.objects[i]->mObjectName);
		}
	}
}

// The key check between the script and the data: a name the script or a settings row looks up
// that a scene lacks does nothing in the game, silently. Each hide, show and reset prefix meets at
// least one object of the scene the step acts on, each item name an object, each settings row's
// scene is a story scene with every object and link target the row names.
TEST_F(StoryScenesTest, EveryNameTheScriptAndTheSettingsLookUpIsInItsScene)
{
	int aChecked = 0;
	for (const StoryWalkStep_s& aStep : StoryWalkSteps())
	{
		StoryStepKind aKind = aStep.mStep->mKind;
		bool isPrefix = aKind == STORY_HIDE || aKind == STORY_SHOW || aKind == STORY_RESET;
		if (!isPrefix && aKind != STORY_ADD_ITEM)
			continue;
		SCOPED_TRACE("chapter " + std::to_string(aStep.mChapter) + " episode " + std::to_string(aStep.mEpisode) +
		             ": " + aStep.mStep->mName);
		ASSERT_FALSE(aStep.mScene.empty()) << "the step acts on no scene";
		ScnFile& aScene = Scene(aStep.mScene);
		if (isPrefix)
		{
			bool isMet = false;
			for (size_t i = 0; i < aScene.objects.size(); ++i)
				isMet = isMet || StartsWith(aScene.GetObjectName(static_cast<int>(i)), aStep.mStep->mName);
			EXPECT_TRUE(isMet) << "no object of " << aStep.mScene << " starts with it";
		}
		else
			EXPECT_GE(aScene.FindObjByNameID(aStep.mStep->mName.c_str()), 0) << aStep.mScene << " lacks it";
		++aChecked;
	}
	EXPECT_GT(aChecked, 100);

	for (const SceneSettings_s& aRow : SceneSettingsRows())
		for (const std::string& aName : aRow.mScenes)
		{
			SCOPED_TRACE("settings of " + aName);
			ASSERT_TRUE(IsStoryScene(aName));
			const std::vector<std::string>& aStoryNames = StorySceneNames();
			ScnFile& aScene = Scene(*std::find_if(aStoryNames.begin(), aStoryNames.end(),
			                                      [&](const std::string& s) { return SameText(s, aName); }));
			for (const SceneSetting_s& aSetting : aRow.mSettings)
			{
				if (aSetting.mObject.empty())
					continue;
				ScnObject* anObject = aScene.FindObjByName(aSetting.mObject.c_str());
				ASSERT_NE(anObject, nullptr) << aSetting.mObject;
				if (aSetting.mField == SETTING_BOX || aSetting.mField == SETTING_DRAG_TARGET)
				{
					EXPECT_NE(aScene.FindObjByName(aSetting.mText.c_str()), nullptr) << aSetting.mText;
				}
				if (aSetting.mField == SETTING_DRAG_TARGET_FROM_MASK)
				{
					EXPECT_NE(anObject->mMask, nullptr) << aSetting.mObject << " has no \"_Target\" mask";
				}
			}
		}
}

// The objects the story's chains and the mini-games' effects look up by name, and the links and
// flags they rely on: a piece carried to a slot has its slot (the moonstone's and the stick's
// visible, since placing them fades the slot out), the matchbox's box is a fireplace, the
// skeleton order names its complete pictures, the cemetery's animation has pictures to cross-fade,
// and the scenery that slides and fades is decoration, never filled or found.
TEST_F(StoryScenesTest, TheChainsAndTheGamesEffectsFindTheirObjects)
{
	const struct
	{
		const char* mScene;
		std::vector<std::string> mNames;
	} NAMED[] = {
		{"Treasury", {"WALL", "TREASURE", "BASEMENT", "Puzzle_1", "Puzzle_2", "Writing", "Moonstone"}},
		{"Library", {"SHELF"}},
		{"Crypt", {"Chest_Open", "Chest"}},
		{"Sewer", {"Tunel", "Effect_fireplace", "Matchbox_Lantern", "Lantern_placed"}},
		{"Museum", {"Skeleton_1_Complete", "Skeleton_2_Complete"}},
		{"Bridge", {"Stick"}},
	};
	for (const auto& aScene : NAMED)
		for (const std::string& aName : aScene.mNames)
			EXPECT_NE(Scene(aScene.mScene).FindObjByName(aName.c_str()), nullptr) << aScene.mScene << ": " << aName;
	for (int i = 1; i <= 10; ++i)
	{
		EXPECT_NE(Scene("Treasury").FindObjByName(Numbered("Skull_%d", i).c_str()), nullptr) << i;
		EXPECT_NE(Scene("Library").FindObjByName(Numbered("Book_%d", i).c_str()), nullptr) << i;
		EXPECT_NE(Scene("Helen_room_night").FindObjByName(Numbered("Snake_%d", i).c_str()), nullptr) << i;
		ScnObject* aValve = Scene("Sewer").FindObjByName(Numbered("Valve_%d", i).c_str());
		ASSERT_NE(aValve, nullptr);
		EXPECT_EQ(aValve->mBox, Scene("Sewer").FindObjByName(Numbered("Valve_%d_placed", i).c_str())) << i;
	}
	for (int i = 1; i <= 5; ++i)
	{
		ScnObject* aBone = Scene("Museum").FindObjByName(Numbered("Skeleton_%d", i).c_str());
		ASSERT_NE(aBone, nullptr);
		EXPECT_EQ(aBone->mBox, Scene("Museum").FindObjByName(Numbered("Skeleton_%d_complete", i).c_str()));
	}

	ScnObject* aStone = Scene("Treasury").FindObjByName("Moonstone");
	ASSERT_NE(aStone->mMask, nullptr);
	ASSERT_NE(aStone->mBox, nullptr);
	EXPECT_FALSE(aStone->mBox->bOffscreen);
	ScnObject* aStick = Scene("Bridge").FindObjByName("Stick");
	ASSERT_NE(aStick->mBox, nullptr);
	EXPECT_FALSE(aStick->mBox->bOffscreen);
	ScnObject* aLantern = Scene("Sewer").FindObjByName("Lantern");
	ASSERT_NE(aLantern->mBox, nullptr);
	EXPECT_TRUE(aLantern->mBox->bOffscreen);
	EXPECT_EQ(Scene("Sewer").FindObjByName("Effect_fireplace")->mObjType, 7);
	EXPECT_GE(Scene("Cemetery").objects_anim.size(), 2u);

	const struct
	{
		const char* mScene;
		const char* mName;
	} SCENERY[] = {{"Treasury", "WALL"},     {"Treasury", "TREASURE"}, {"Treasury", "BASEMENT"},
	               {"Treasury", "Puzzle_1"}, {"Treasury", "Puzzle_2"}, {"Library", "SHELF"},
	               {"Crypt", "Chest_Open"},  {"Sewer", "Tunel"}};
	for (const auto& aPiece : SCENERY)
		EXPECT_NE(Scene(aPiece.mScene).FindObjByName(aPiece.mName)->flags & ScnObject::FLAG_EFFECT, 0u) << aPiece.mName;
}

// Whatever the story lists lies whole inside the play area: right of the window's left edge, left
// of the side panel (drawn from x 845) and above the window's bottom; so do the effects, but the
// mist, which the game draws across the whole width.
TEST_F(StoryScenesTest, EveryObjectLiesInsideThePlayArea)
{
	const int PANEL_LEFT = 845;
	ObjectManifest aManifest;
	ASSERT_TRUE(aManifest.Load(OBJECT_MANIFEST_PATH)) << LastError();
	int aChecked = 0;
	for (const ObjectEntry_t& anEntry : aManifest.Entries())
	{
		if (!IsStoryScene(anEntry.mScene))
			continue;
		const ScnObject& anObject = *Scene(anEntry.mScene).objects[static_cast<size_t>(anEntry.mIndex)];
		if (anObject.mObjType == ScnObject::EFFECT_FOG || anObject.mObjType == ScnObject::EFFECT_FOG_WATER)
			continue;
		int aLeft = anEntry.mX - anEntry.mWidth / 2, aTop = anEntry.mY - anEntry.mHeight / 2;
		EXPECT_TRUE(aLeft >= 0 && aTop >= 0 && aLeft + anEntry.mWidth <= PANEL_LEFT && aTop + anEntry.mHeight <= 768)
			<< anEntry.mScene << ": " << anEntry.mType << " at " << anEntry.mX << "," << anEntry.mY;
		++aChecked;
	}
	EXPECT_GT(aChecked, 500);
}

// Every object the side panel may list (neither a decoration, an animation nor a shadow once the
// scene's settings are applied, or named by an item step of the script) bears the name the panel
// lists it by: its line's text for one object, from the game's string table. The label keeps at
// least the readable size, and in the atlas the game loads each of its lines stands whole on opaque
// pixels of the shape, with ink written there.
TEST_F(StoryScenesTest, EveryListedObjectBearsItsListedNameWholeOnItsShape)
{
	std::set<std::pair<std::string, std::string>> anAdded;
	for (const StoryWalkStep_s& aStep : StoryWalkSteps())
		if (aStep.mStep->mKind == STORY_ADD_ITEM && !aStep.mScene.empty())
			anAdded.insert({Lower(aStep.mScene), Lower(aStep.mStep->mName)});
	auto aLookup = [&](const std::string& theId) { return mApp->GetString(theId); };
	int aChecked = 0;
	for (const std::string& aName : StorySceneNames())
	{
		ScnFile& aScene = Scene(aName);
		for (const SceneSettings_s& aRow : SceneSettingsRows())
			if (std::any_of(aRow.mScenes.begin(), aRow.mScenes.end(), [&](const std::string& n) { return SameText(n, aName); }))
				ApplySettings(aScene, aRow);
		SceneSpec aSpec;
		ASSERT_TRUE(StorySceneSpec(aName, DataSetOptions_t(), aSpec)) << LastError();
		for (size_t i = 0; i < aScene.objects.size(); ++i)
		{
			const ScnObject& o = *aScene.objects[i];
			std::string aType = aScene.GetObjectName(static_cast<int>(i));
			bool isListed = ((o.flags & (ScnObject::FLAG_ANIMATED | ScnObject::FLAG_EFFECT)) == 0 && !o.bShadowObject) ||
			                anAdded.count({Lower(aName), Lower(aType)}) == 1;
			if (!isListed)
				continue;
			SCOPED_TRACE(aName + ": " + aType);
			LabelLayout_t aLabel = SectorLabel(aSpec, SectorOfType(aSpec, aType));
			std::string aText;
			for (const LabelLine_t& aLine : aLabel.mLines)
				aText += (aText.empty() ? "" : " ") + aLine.mText;
			EXPECT_EQ(aText, ItemLineText(ItemDisplay_s(0, o.mObjectName, o.mOriginalObjectName, 1, static_cast<int>(i)), aLookup));
			EXPECT_GE(aLabel.mPixelSize, READABLE_LABEL_SIZE);
			const SceneSector_t& s = aSpec.mSectors[static_cast<size_t>(o.frameID)];
			for (const LabelLine_t& aLine : aLabel.mLines)
			{
				int aClear = 0, anInk = 0;
				for (int y = aLine.mTop; y < aLine.mTop + aLine.mHeight; ++y)
					for (int x = aLine.mLeft; x < aLine.mLeft + aLine.mWidth; ++x)
					{
						aClear += ScnFile::GetFrameAlpha(o.frameID, x - s.mLeft, y - s.mTop, aScene.img.get(), &aScene, false) < 255;
						uint32_t aPixel = static_cast<uint32_t>(
						    ScnFile::GetFrameAlpha(o.frameID, x - s.mLeft, y - s.mTop, aScene.img.get(), &aScene, true));
						anInk += std::max({aPixel & 0xFF, (aPixel >> 8) & 0xFF, (aPixel >> 16) & 0xFF}) < 100;
					}
				EXPECT_EQ(aClear, 0) << "\"" << aLine.mText << "\" reaches off the shape";
				EXPECT_GT(anInk, 0) << "\"" << aLine.mText << "\" is not written";
			}
			++aChecked;
		}
	}
	EXPECT_GT(aChecked, 400);
}

// A rectangle of the scene: left, top, right and bottom, the last two outside it.
struct Box_s
{
	int mLeft, mTop, mRight, mBottom;

	bool Overlaps(const Box_s& theOther) const
	{
		return mLeft < theOther.mRight && theOther.mLeft < mRight && mTop < theOther.mBottom && theOther.mTop < mBottom;
	}
};

Box_s SectorBox(ScnFile& theScene, size_t theIndex)
{
	const ScnObject& anObject = *theScene.objects[theIndex];
	int aWidth = theScene.GetObjectWidth(static_cast<int>(theIndex));
	int aHeight = theScene.GetObjectHeight(static_cast<int>(theIndex));
	int aLeft = static_cast<int>(anObject.x) - aWidth / 2, aTop = static_cast<int>(anObject.y) - aHeight / 2;
	return Box_s{aLeft, aTop, aLeft + aWidth, aTop + aHeight};
}

// The first point where theObject can be clicked (its alpha above 0) while thePiece, moved down by
// any of 0 to theSlide pixels, lies fully opaque over it, which the hit test takes as the end of
// the search; false when there is none.
bool FindCoveredPoint(ScnFile& theScene, size_t thePiece, size_t theObject, int theSlide, int& theX, int& theY)
{
	const ScnObject& aPiece = *theScene.objects[thePiece];
	const ScnObject& anObject = *theScene.objects[theObject];
	Box_s aBox = SectorBox(theScene, theObject);
	for (int y = aBox.mTop; y < aBox.mBottom; ++y)
		for (int x = aBox.mLeft; x < aBox.mRight; ++x)
		{
			if (anObject.GetAlpha(x, y, theScene.img.get(), &theScene, false) <= 0)
				continue;
			for (int aDrop = 0; aDrop <= theSlide; ++aDrop)
				if (aPiece.GetAlpha(x, y - aDrop, theScene.img.get(), &theScene, false) >= 255)
				{
					theX = x;
					theY = y;
					return true;
				}
		}
	return false;
}

// Scenery the game shows or moves during play never covers an object a player may still have to
// find: a decoration's opaque pixel swallows the click on whatever lies under it. Where a piece
// stands, it covers no object but the one whose spot it shares on purpose (the open chest over the
// chest); the pieces the game slides down (the library's shelf once the books that open its game
// are found, the treasury's basement and wall) cover none on their way either, which is at most
// their own height.
TEST_F(StoryScenesTest, SceneryThatAppearsOrSlidesNeverCoversAnObject)
{
	const char* const SLIDING[] = {"SHELF", "BASEMENT", "WALL"};
	int aSliding = 0;
	for (const std::string& aName : StorySceneNames())
	{
		ScnFile& aScene = Scene(aName);
		for (size_t s = 0; s < aScene.objects.size(); ++s)
		{
			const ScnObject& aPiece = *aScene.objects[s];
			if ((aPiece.flags & ScnObject::FLAG_EFFECT) == 0 || aPiece.mObjType != ScnObject::EFFECT_NONE)
				continue;
			std::string aType = aScene.GetObjectName(static_cast<int>(s));
			Box_s aWay = SectorBox(aScene, s);
			int aSlide = 0;
			if (std::any_of(std::begin(SLIDING), std::end(SLIDING), [&](const char* n) { return SameText(n, aType); }))
			{
				aSlide = aWay.mBottom - aWay.mTop;
				aWay.mBottom += aSlide;
				++aSliding;
			}
			for (size_t i = 0; i < aScene.objects.size(); ++i)
			{
				const ScnObject& anObject = *aScene.objects[i];
				bool isSharingTheSpot = anObject.x == aPiece.x && anObject.y == aPiece.y;
				int aX = 0, aY = 0;
				if ((anObject.flags & ScnObject::FLAG_EFFECT) == 0 && !isSharingTheSpot &&
				    aWay.Overlaps(SectorBox(aScene, i)) && FindCoveredPoint(aScene, s, i, aSlide, aX, aY))
					ADD_FAILURE() << aName << ": " << aType << " covers " << aScene.GetObjectName(static_cast<int>(i))
					              << " at " << aX << "," << aY;
			}
		}
	}
	EXPECT_EQ(aSliding, 3);
}

// Backgrounds carry no name, which the game's own drawing would run over: where a story scene's
// background has no drawing of its own, and on the side panel under its header and item list, every
// row is one colour (within the JPEG's noise).
TEST_F(StoryScenesTest, BackgroundsCarryNoName)
{
	struct Plain_s
	{
		std::string mPicture;
		int mLeft, mTop, mBottom;
	};
	std::vector<Plain_s> aPlains = {{"Data/Menu/Menu_bg", 8, 160, 700}};
	for (const std::string& aName : StorySceneNames())
		if (!StoryBackground(aName))
			aPlains.push_back({"Data/" + aName + "/" + aName + "_bg", 0, 0, 768});
	ASSERT_GT(aPlains.size(), 10u);
	for (const Plain_s& aPlain : aPlains)
	{
		std::unique_ptr<ImageLib::Image> aBackground(ImageLib::GetImage(aPlain.mPicture));
		ASSERT_NE(aBackground, nullptr) << aPlain.mPicture;
		int aWorst = 0;
		for (int y = aPlain.mTop; y < std::min(aPlain.mBottom, aBackground->mHeight); ++y)
		{
			const uint32_t* aRow = aBackground->mBits + static_cast<size_t>(y) * static_cast<size_t>(aBackground->mWidth);
			for (int x = aPlain.mLeft; x < aBackground->mWidth; ++x)
				for (int aShift : {0, 8, 16})
					aWorst = std::max(aWorst, std::abs(static_cast<int>((aRow[x] >> aShift) & 0xFF) -
					                                   static_cast<int>((aRow[aPlain.mLeft] >> aShift) & 0xFF)));
		}
		EXPECT_LE(aWorst, 6) << aPlain.mPicture << " has something written on it";
	}
}

// Each effect of the naming rules is seen in some story scene: its object is there, shown, out of
// every hide step of the script, with the companions it needs (the steam's frame, the gold fish's
// mirror, a butterfly's second picture), and translucent everywhere, so that it never keeps a
// click from an item under it. Water, which the game keeps hidden, lies under the bridge and in
// the sewer.
TEST_F(StoryScenesTest, EveryEffectIsSeenInSomeSceneAndNeverBlocksAClick)
{
	const std::map<int, const char*> EFFECTS = {
		{ScnObject::EFFECT_WATER, "water"},       {ScnObject::EFFECT_FOG, "fog"},
		{ScnObject::EFFECT_FISH, "fish"},         {ScnObject::EFFECT_GOLD_FISH, "gold fish"},
		{ScnObject::EFFECT_LILY, "lily"},         {ScnObject::EFFECT_BALLOON, "balloon"},
		{ScnObject::EFFECT_PALM, "palm"},         {ScnObject::EFFECT_FLIES, "flies"},
		{ScnObject::EFFECT_BUTTERFLY, "butterflies"}, {ScnObject::EFFECT_FLARE, "flare"},
		{ScnObject::EFFECT_RAYS, "rays"},         {ScnObject::EFFECT_SMOKE, "smoke"},
		{ScnObject::EFFECT_STEAM, "steam"}};
	std::map<std::string, std::vector<std::string>> aHidden;
	for (const StoryWalkStep_s& aStep : StoryWalkSteps())
		if (aStep.mStep->mKind == STORY_HIDE && !aStep.mScene.empty())
			aHidden[Lower(aStep.mScene)].push_back(aStep.mStep->mName);

	std::map<int, std::vector<std::string>> aSeenIn;
	for (const std::string& aName : StorySceneNames())
	{
		ScnFile& aScene = Scene(aName);
		for (size_t i = 0; i < aScene.objects.size(); ++i)
		{
			const ScnObject& o = *aScene.objects[i];
			std::string aType = aScene.GetObjectName(static_cast<int>(i));
			if (EFFECTS.count(o.mObjType) == 0)
				continue;
			SCOPED_TRACE(aName + ": " + aType);
			aSeenIn[o.mObjType].push_back(aName);
			EXPECT_EQ(o.bOffscreen, o.mObjType == ScnObject::EFFECT_WATER);
			for (const std::string& aPrefix : aHidden[Lower(aName)])
				EXPECT_FALSE(StartsWith(aType, aPrefix)) << "hidden by the script's step " << aPrefix;
			int aWidth = aScene.GetObjectWidth(static_cast<int>(i)), aHeight = aScene.GetObjectHeight(static_cast<int>(i));
			int aMost = 0;
			for (int y = 0; y < aHeight; ++y)
				for (int x = 0; x < aWidth; ++x)
					aMost = std::max<int>(aMost, o.GetAlpha(static_cast<int>(o.x) - aWidth / 2 + x,
					                                        static_cast<int>(o.y) - aHeight / 2 + y, aScene.img.get(),
					                                        &aScene, false));
			EXPECT_GT(aMost, 0) << "nothing to see";
			EXPECT_LE(aMost, 254) << "an opaque pixel keeps clicks from what lies under it";
		}
		if (Scene(aName).mPS_steam)
		{
			EXPECT_NE(aScene.FindObjByName("STATIC_STEAM"), nullptr) << aName;
		}
		if (aScene.FindObjByName("GOLD_FISH") != nullptr)
		{
			EXPECT_NE(aScene.FindObjByName("GOLD_FISH_MIRROR"), nullptr) << aName;
		}
		for (int k = 1; k <= 5; ++k)
			if (aScene.FindObjByName(Numbered("BUTTERFLY_%d_1", k).c_str()) != nullptr)
			{
				EXPECT_NE(aScene.FindObjByName(Numbered("BUTTERFLY_%d_2", k).c_str()), nullptr) << aName << " " << k;
			}
	}
	for (const auto& anEffect : EFFECTS)
		EXPECT_FALSE(aSeenIn[anEffect.first].empty()) << "no story scene shows " << anEffect.second;
	const std::vector<std::string>& aWater = aSeenIn[ScnObject::EFFECT_WATER];
	for (const char* aName : {"Bridge", "Sewer"})
		EXPECT_NE(std::find(aWater.begin(), aWater.end(), aName), aWater.end()) << aName << " has no water";
}

// Fillers are what the random fills choose from: nothing about them may be special. No digits,
// flags 0, shown, plain type, no links to or from them, no prefix that the naming rules or the
// scene's own script steps act on, a display name no other object of the scene has (so a fill
// never drags copies along and six never share one); as many as the fills need.
TEST_F(StoryScenesTest, FillersAreObjectsNoRuleKnows)
{
	const std::vector<std::string> SPECIAL = {"ANIM", "EFFECT_", "PTERODACTIL", "LIGHTING", "PALM", "GOLD_FISH",
	                                          "BUTTERFLY", "portal_", "DRAG_TARGET", "Skeleton_3"};
	const std::vector<std::string> SUFFIXES = {"_Lighting", "_Fireplace", "_Target", "_Box",
	                                           "_Complete", "_Placed", "_incomplete", "_Shadow"};
	std::map<std::string, std::vector<std::string>> aScriptPrefixes;
	for (const StoryWalkStep_s& aStep : StoryWalkSteps())
		if (!aStep.mScene.empty() && IsSceneContentStep(aStep.mStep->mKind) && !aStep.mStep->mName.empty())
			aScriptPrefixes[aStep.mScene].push_back(aStep.mStep->mName);

	for (const std::string& aName : StorySceneNames())
	{
		SCOPED_TRACE(aName);
		ScnFile& aScene = Scene(aName);
		std::vector<int> aFillers;
		for (size_t i = 0; i < aScene.objects.size(); ++i)
			if (IsFiller(aScene.GetObjectName(static_cast<int>(i))))
				aFillers.push_back(static_cast<int>(i));
		EXPECT_EQ(static_cast<int>(aFillers.size()), StoryFillerCount(aName, DataSetOptions_t()));
		for (int f : aFillers)
		{
			const ScnObject& o = *aScene.objects[static_cast<size_t>(f)];
			std::string aType = aScene.GetObjectName(f);
			SCOPED_TRACE(aType);
			EXPECT_TRUE(std::none_of(aType.begin(), aType.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }));
			EXPECT_EQ(o.flags, 0u);
			EXPECT_EQ(o.mObjType, 0);
			EXPECT_FALSE(o.bOffscreen);
			EXPECT_TRUE(o.mBox == nullptr && o.mMask == nullptr && o.mShadow == nullptr && o.mLighting == nullptr);
			EXPECT_EQ(o.mPortal, "");
			for (const std::string& aPrefix : SPECIAL)
				EXPECT_FALSE(StartsWith(aType, aPrefix)) << aPrefix;
			for (const std::string& aPrefix : aScriptPrefixes[aName])
				EXPECT_FALSE(StartsWith(aType, aPrefix)) << aPrefix;
			for (const std::string& aSuffix : SUFFIXES)
				EXPECT_FALSE(aType.size() > aSuffix.size() &&
				             SameText(aType.substr(aType.size() - aSuffix.size()), aSuffix)) << aSuffix;
			for (size_t i = 0; i < aScene.objects.size(); ++i)
			{
				const ScnObject& anOther = *aScene.objects[i];
				if (static_cast<int>(i) == f)
					continue;
				EXPECT_FALSE(SameText(anOther.mObjectName, o.mObjectName)) << "shares its name with " << i;
				EXPECT_TRUE(anOther.mBox != &o && anOther.mMask != &o && anOther.mShadow != &o &&
				            anOther.mLighting != &o) << "linked from " << i;
			}
		}
		EXPECT_FALSE(std::any_of(aFillers.begin(), aFillers.end(), [&](int f) {
			return SameText(aScene.objects[static_cast<size_t>(f)]->mObjectName, aScene.mBonusName);
		}));
	}
}

// The scenes the script plays in picture mode have their silhouette "<n>_": the atlas's size, and
// the atlas's alpha as both colour and alpha, pixel for pixel. Every atlas has its "_<n>"
// companion, which the loader tries first, so a silhouette never serves as an atlas's alpha.
TEST_F(StoryScenesTest, SilhouettesAreTheirAtlasShapesAndNeverItsAlpha)
{
	std::vector<std::string> aPictureScenes;
	for (const StoryWalkStep_s& aStep : StoryWalkSteps())
		if (aStep.mStep->mKind == STORY_ADD_SCENE && aStep.mPictureMode)
			aPictureScenes.push_back(aStep.mScene);
	EXPECT_EQ(aPictureScenes, (std::vector<std::string>{"Helen_room_night", "Cabinet", "Garden", "Garage"}));
	for (const std::string& aName : aPictureScenes)
	{
		SCOPED_TRACE(aName);
		std::unique_ptr<ImageLib::Image> anAtlas(ImageLib::GetImage("Data/" + aName + "/" + aName));
		std::unique_ptr<ImageLib::Image> aSilhouette(ImageLib::GetImage("Data/" + aName + "/" + aName + "_"));
		ASSERT_NE(anAtlas, nullptr);
		ASSERT_NE(aSilhouette, nullptr);
		ASSERT_EQ(aSilhouette->mWidth, anAtlas->mWidth);
		ASSERT_EQ(aSilhouette->mHeight, anAtlas->mHeight);
		int aWrong = 0;
		for (int i = 0; i < anAtlas->mWidth * anAtlas->mHeight; ++i)
		{
			uint32_t anAlpha = anAtlas->mBits[i] >> 24;
			uint32_t aShape = aSilhouette->mBits[i];
			if ((aShape >> 24 != anAlpha || (aShape & 0xFF) != anAlpha) && aWrong++ < 3)
				ADD_FAILURE() << "pixel " << i << ": atlas alpha " << anAlpha << ", silhouette " << std::hex << aShape;
		}
	}
}

// The script's steps played on the real scenes, stay by stay, each episode's listed items found
// at its end as a player would: every fill finds as many objects as it asks for (fillers are
// never short), every listed item is shown and a click at its centre finds it, and each story
// item shows a box when found: its own clue text, or its group's, which the group's last item
// gives once. Found in the treasury, the writing adds the skulls and the library with its books.
class StoryPlay
{
public:
	StoryPlay(GameApp* theApp, bool isFillersEqualFirstFill) : mApp(theApp), bFirstFillTakesAll(isFillersEqualFirstFill) {}

	void Run(const StoryWalkStep_s& theStep)
	{
		SCOPED_TRACE("chapter " + std::to_string(theStep.mChapter) + " episode " + std::to_string(theStep.mEpisode));
		if (theStep.mChapter != mChapter || theStep.mEpisode != mEpisode)
		{
			EndEpisode();
			// A new chapter builds a new investigation screen.
			if (theStep.mChapter != mChapter)
				mStays.clear();
			mChapter = theStep.mChapter;
			mEpisode = theStep.mEpisode;
		}
		const StoryStep_s& aStep = *theStep.mStep;
		if (aStep.mKind == STORY_DROP_SCREEN)
			mStays.clear();
		if (aStep.mKind == STORY_ERASE_SCENE)
			mStays.erase(theStep.mStay);
		if (aStep.mKind == STORY_ADD_SCENE)
			Enter(theStep.mStay, theStep.mScene);
		if (theStep.mScene.empty() || mStays.count(theStep.mStay) == 0)
			return;
		ScnFile& aScene = *mStays[theStep.mStay];
		const char* aName = aStep.mName.c_str();
		switch (aStep.mKind)
		{
		case STORY_CLEAR: aScene.mItems.clear(); break;
		case STORY_HIDE: aScene.HideItems(aName); break;
		case STORY_SHOW: aScene.ShowItems(aName); break;
		case STORY_RESET: aScene.ResetItems(aName); break;
		case STORY_ADD_ITEM: aScene.AddManualItem(aName); break;
		case STORY_FILL: Fill(aScene, aStep.mValue); break;
		case STORY_SETTINGS:
			if (const SceneSettings_s* aRow = FindSceneSettings(aScene.name, theStep.mChapter, theStep.mEpisode))
				ApplySettings(aScene, *aRow);
			break;
		default: break;
		}
	}

	// The snake episode lists the snakes one by one as each is found, the tenth last.
	void PlaySnakes()
	{
		SCOPED_TRACE("the snakes");
		ASSERT_EQ(mStays.size(), 1u);
		ScnFile& aScene = *mStays.begin()->second;
		for (int i = 2; i <= 10; ++i)
		{
			FindListedItems();
			aScene.mItems.clear();
			ScnObject* aSnake = aScene.FindObjByName(Numbered("Snake_%d", i).c_str());
			ASSERT_NE(aSnake, nullptr);
			aSnake->bOffscreen = false;
			aScene.AddManualItem(Numbered("Snake_%d", i).c_str());
		}
	}

	// The treasury's chain: the moonstone placed on its target (slot and target go), the writing
	// listed and found, then the skulls listed and the library added with its books and its fill.
	void PlayTreasuryChain()
	{
		SCOPED_TRACE("the treasury's chain");
		ScnFile* aTreasury = nullptr;
		for (auto& aStay : mStays)
			if (aStay.second->name == "Treasury")
				aTreasury = aStay.second.get();
		ASSERT_NE(aTreasury, nullptr);
		ScnObject* aStone = aTreasury->FindObjByName("Moonstone");
		ASSERT_NE(aStone->mDragTarget, nullptr);
		aStone->mBox->bOffscreen = true;
		aStone->mDragTarget->bOffscreen = true;
		aTreasury->AddManualItem("Writing");
		FindListedItems();
		for (int i = 1; i <= 10; ++i)
			aTreasury->AddManualItem(Numbered("Skull_%d", i).c_str());
		ScnFile& aLibrary = Enter(-1, STORY_LIBRARY_SCENE);
		for (int i = 1; i <= 10; ++i)
			aLibrary.AddManualItem(Numbered("Book_%d", i).c_str());
		Fill(aLibrary, 11);
		ApplySettings(aLibrary, *FindSceneSettings(STORY_LIBRARY_SCENE, 5, 5));
		FindListedItems();
	}

	// Finds what is left listed, then checks that each group found in the episode was found whole,
	// so that its last item gave the group's clue.
	void EndEpisode()
	{
		FindListedItems();
		for (const auto& aFound : mFound)
			if (!GroupText(*aFound.first, *aFound.second).empty())
				ExpectGroupComplete(*aFound.first, *aFound.second);
		mFound.clear();
	}

	// Checks every listed item not yet found, then finds it: picked up and hidden.
	void FindListedItems()
	{
		for (auto& aStay : mStays)
		{
			ScnFile& aScene = *aStay.second;
			for (int anIndex : aScene.mItems)
			{
				ScnObject& o = *aScene.objects[static_cast<size_t>(anIndex)];
				if (o.bPickedup)
					continue;
				std::string aType = aScene.GetObjectName(anIndex);
				SCOPED_TRACE(aScene.name + ": " + aType);
				EXPECT_FALSE(o.bOffscreen) << "listed but hidden";
				EXPECT_EQ(aScene.GetObjectAt(static_cast<int>(o.x), static_cast<int>(o.y), -1, false), anIndex)
					<< "a click at its centre finds another object";
				if (!IsFiller(aType))
					ExpectOneClue(aScene, aType, o);
				o.bPickedup = true;
				o.bOffscreen = true;
				mFound.emplace_back(&aScene, &o);
			}
		}
	}

	int mFills = 0;

private:
	ScnFile& Enter(int theStay, const std::string& theName)
	{
		std::unique_ptr<ScnFile>& aScene = mStays[theStay];
		aScene = std::make_unique<ScnFile>(mApp, theName, false, false, true);
		return *aScene;
	}

	// Without options every fill finds its count; with fillers equal to the first fill only the first
	// fill of each scene does, and it lists them all.
	void Fill(ScnFile& theScene, int theCount)
	{
		size_t aBefore = theScene.mItems.size();
		theScene.FillItems(theCount, false);
		++mFills;
		bool isFirst = mFilled.insert(theScene.name).second;
		if (bFirstFillTakesAll && !isFirst)
			return;
		EXPECT_GE(theScene.mItems.size() - aBefore, static_cast<size_t>(theCount)) << theScene.name << " ran short";
		if (!bFirstFillTakesAll)
			return;
		for (size_t i = 0; i < theScene.objects.size(); ++i)
			if (IsFiller(theScene.GetObjectName(static_cast<int>(i))))
			{
				EXPECT_NE(std::find(theScene.mItems.begin(), theScene.mItems.end(), static_cast<int>(i)), theScene.mItems.end())
					<< theScene.name << ": the first fill leaves out " << theScene.GetObjectName(static_cast<int>(i));
			}
	}

	std::string OwnText(ScnFile& theScene, const std::string& theType)
	{
		return mApp->GetString(Lower(theType) + "_at_" + Lower(theScene.name));
	}
	std::string GroupText(ScnFile& theScene, const ScnObject& theObject)
	{
		return mApp->GetString("all_" + Lower(theObject.mOriginalObjectName) + "_at_" + Lower(theScene.name));
	}

	void ExpectOneClue(ScnFile& theScene, const std::string& theType, const ScnObject& theObject)
	{
		bool hasOwn = !OwnText(theScene, theType).empty(), hasGroup = !GroupText(theScene, theObject).empty();
		EXPECT_TRUE(hasOwn != hasGroup) << "own clue text " << hasOwn << ", group's " << hasGroup;
	}

	// The group's clue comes when its last object is found: every other object of that name that
	// is no decoration must be found by then.
	void ExpectGroupComplete(ScnFile& theScene, const ScnObject& theObject)
	{
		for (const auto& anOther : theScene.objects)
			if ((anOther->flags & ScnObject::FLAG_EFFECT) == 0 &&
			    SameText(anOther->mOriginalObjectName, theObject.mOriginalObjectName))
			{
				EXPECT_TRUE(anOther->bPickedup && anOther->bOffscreen)
					<< theScene.name << ": the group " << theObject.mOriginalObjectName << " never completes";
			}
	}

	GameApp* mApp;
	bool bFirstFillTakesAll;
	std::map<int, std::unique_ptr<ScnFile>> mStays;
	std::set<std::string> mFilled;
	std::vector<std::pair<ScnFile*, ScnObject*>> mFound;
	int mChapter = -1;
	int mEpisode = -1;
};

void PlayTheStory(GameApp* theApp, bool isFillersEqualFirstFill)
{
	StoryPlay aPlay(theApp, isFillersEqualFirstFill);
	for (const StoryWalkStep_s& aStep : StoryWalkSteps())
	{
		aPlay.Run(aStep);
		if (aStep.mStep->mKind == STORY_ACTIVE && aStep.mChapter == 2 && aStep.mEpisode == 8)
			aPlay.PlaySnakes();
		if (aStep.mStep->mKind == STORY_ACTIVE && aStep.mChapter == 5 && aStep.mEpisode == 5)
			aPlay.PlayTreasuryChain();
	}
	aPlay.EndEpisode();
	EXPECT_GT(aPlay.mFills, 20);
}

TEST_F(StoryScenesTest, PlayingTheScriptListsItemsAClickFindsEachWithItsClue)
{
	PlayTheStory(mApp.get(), false);
}

// The variant for predictable play, as the build writes it ("sample_data
// --fillers-equal-first-fill"): every scene's first fill lists all its fillers.
class StoryScenesFixedFillersTest : public StoryScenesTest
{
protected:
	Fenwix::Test::GameOptions_t Options() override
	{
		Fenwix::Test::GameOptions_t anOptions;
		anOptions.mDataFolder = Fenwix::Test::FillersDataFolder();
		return anOptions;
	}
};

TEST_F(StoryScenesFixedFillersTest, TheFirstFillOfEverySceneListsAllItsFillers)
{
	for (const std::string& aName : StorySceneNames())
	{
		int aFillers = 0;
		ScnFile& aScene = Scene(aName);
		for (size_t i = 0; i < aScene.objects.size(); ++i)
			aFillers += IsFiller(aScene.GetObjectName(static_cast<int>(i))) ? 1 : 0;
		EXPECT_EQ(aFillers, StoryFillerCount(aName, DataSetOptions_t{true, false})) << aName;
	}
	EXPECT_EQ(StoryFillerCount("Cabinet", DataSetOptions_t{true, false}), 10);
	PlayTheStory(mApp.get(), true);
}

} // namespace
