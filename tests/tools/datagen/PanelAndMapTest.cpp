// The side panel "Menu" and the scene list "map" of the generated data set, read by the game's
// scene class and hit at the screen points the investigation screen uses.
#include "PanelAndMap.h"

#include "gamesupport/GameFixture.h"

#include "images/ImageLib.h"
#include "play/StoryScript.h"
#include "scenes/ScnFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

using namespace Fenwix;
using namespace Fenwix::DataGen;

namespace
{

class PanelAndMapTest : public Test::GameFixture
{
protected:
	std::unique_ptr<ScnFile> Load(const std::string& theName)
	{
		return std::make_unique<ScnFile>(mApp.get(), theName, false, false, true);
	}
};

const char* const PLAIN[] = {"Journal", "Hint", "Destination", "Menu"};

// The 17 objects; every state variant on its plain object's spot and after it in the list, the
// fillings on the hint's spot; the clock hands on the clock's centre, the hint on its point.
TEST_F(PanelAndMapTest, ThePanelHasItsSeventeenObjectsWithTheVariantsOnTheirButtons)
{
	std::unique_ptr<ScnFile> aPanel = Load("Menu");
	std::set<std::string> aNames;
	for (size_t i = 0; i < aPanel->objects.size(); ++i)
		aNames.insert(aPanel->GetObjectName(static_cast<int>(i)));
	EXPECT_EQ(aNames, (std::set<std::string>{"Journal", "Journal_highlight", "Journal_pressed", "Hint", "Hint_highlight",
	                                         "Hint_pressed", "Hint_interior", "Hint_highlight_interior",
	                                         "Hint_pressed_interior", "Destination", "Destination_highlight",
	                                         "Destination_pressed", "Menu", "Menu_highlight", "Menu_pressed", "Hour",
	                                         "Minute"}));
	ASSERT_EQ(aPanel->objects.size(), 17u);

	for (const char* aButton : PLAIN)
	{
		int aPlain = aPanel->FindObjByNameID(aButton);
		ASSERT_GE(aPlain, 0) << aButton;
		for (const char* aState : {"_highlight", "_pressed"})
		{
			int aVariant = aPanel->FindObjByNameID((aButton + std::string(aState)).c_str());
			ASSERT_GT(aVariant, aPlain) << aButton << aState;
			EXPECT_EQ(aPanel->objects[static_cast<size_t>(aVariant)]->ox, aPanel->objects[static_cast<size_t>(aPlain)]->ox);
			EXPECT_EQ(aPanel->objects[static_cast<size_t>(aVariant)]->oy, aPanel->objects[static_cast<size_t>(aPlain)]->oy);
		}
	}
	const struct
	{
		const char* mName;
		int mX;
		int mY;
	} FIXED[] = {{"Hour", CLOCK_X, CLOCK_Y},          {"Minute", CLOCK_X, CLOCK_Y},
	             {"Hint", HINT_X, HINT_Y},            {"Hint_interior", HINT_X, HINT_Y},
	             {"Hint_highlight_interior", HINT_X, HINT_Y}, {"Hint_pressed_interior", HINT_X, HINT_Y}};
	for (const auto& aFixed : FIXED)
	{
		ScnObject* anObject = aPanel->FindObjByName(aFixed.mName);
		ASSERT_NE(anObject, nullptr) << aFixed.mName;
		EXPECT_EQ(anObject->ox + PANEL_LEFT, aFixed.mX) << aFixed.mName;
		EXPECT_EQ(anObject->oy, aFixed.mY) << aFixed.mName;
	}
	ASSERT_NE(aPanel->img_bg, nullptr);
	EXPECT_EQ(aPanel->img_bg->GetWidth(), 1024 - PANEL_LEFT);
	std::unique_ptr<ImageLib::Image> aLogo(ImageLib::GetImage("Data/Menu/logo_panel_small"));
	EXPECT_NE(aLogo, nullptr);
}

// Drawn from x 845 with the variants hidden, as the investigation screen has it: each button is
// found at its centre on the screen, the hands only above the clock's window (they turn about its
// centre, and leave the window where the time is written clear),
// and nothing but the hands lies over the item list and the first destinations (x 886 to 996,
// y 215 to 480), where the panel writes its lines.
TEST_F(PanelAndMapTest, ButtonsAreHitOnTheScreenAndTheListColumnIsFree)
{
	std::unique_ptr<ScnFile> aPanel = Load("Menu");
	aPanel->mOffsetX = PANEL_LEFT;
	for (size_t i = 0; i < aPanel->objects.size(); ++i)
	{
		std::string aName = aPanel->GetObjectName(static_cast<int>(i));
		aPanel->objects[i]->bOffscreen = aName.find('_') != std::string::npos;
	}
	for (const char* aButton : PLAIN)
	{
		const ScnObject* anObject = aPanel->FindObjByName(aButton);
		int x = static_cast<int>(anObject->x) + PANEL_LEFT, y = static_cast<int>(anObject->y);
		EXPECT_EQ(aPanel->GetObjectAt(x, y, -1, false), aPanel->FindObjByNameID(aButton)) << aButton;
	}
	EXPECT_EQ(aPanel->GetObjectAt(HINT_X, HINT_Y, -1, false), aPanel->FindObjByNameID("Hint"));
	std::string aHand = aPanel->GetObjectName(aPanel->GetObjectAt(CLOCK_X, CLOCK_Y - 48, -1, false));
	EXPECT_TRUE(aHand == "Hour" || aHand == "Minute") << aHand;
	for (int dy : {-30, -12, 0, 12, 48})
		EXPECT_EQ(aPanel->GetObjectAt(CLOCK_X, CLOCK_Y + dy, -1, false), -1) << dy;

	for (size_t i = 0; i < aPanel->objects.size(); ++i)
	{
		std::string aName = aPanel->GetObjectName(static_cast<int>(i));
		if (aName == "Hour" || aName == "Minute")
			continue;
		const ScnObject& o = *aPanel->objects[i];
		int aHalfWidth = aPanel->GetObjectWidth(static_cast<int>(i)) / 2;
		int aHalfHeight = aPanel->GetObjectHeight(static_cast<int>(i)) / 2;
		bool isClear = o.oy - aHalfHeight >= 480 || o.oy + aHalfHeight <= 215 || o.ox + PANEL_LEFT + aHalfWidth <= 886 ||
		               o.ox + PANEL_LEFT - aHalfWidth >= 996;
		EXPECT_TRUE(isClear) << aName;
	}
}

// The investigation screen marks the map object named after each of its scenes.
TEST_F(PanelAndMapTest, TheMapHasAnObjectNamedAfterEveryStoryScene)
{
	std::unique_ptr<ScnFile> aMap = Load("map");
	ASSERT_EQ(aMap->objects.size(), StorySceneNames().size());
	for (const std::string& aName : StorySceneNames())
	{
		int anIndex = aMap->FindObjByNameID(aName.c_str());
		ASSERT_GE(anIndex, 0) << aName;
		EXPECT_EQ(aMap->GetObjectName(anIndex), aName);
		EXPECT_EQ(aMap->objects[static_cast<size_t>(anIndex)]->flags, 0u);
	}
}

} // namespace
