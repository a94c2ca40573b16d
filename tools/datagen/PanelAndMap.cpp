#include "PanelAndMap.h"

#include "Label.h"
#include "PanelArt.h"
#include "PictureWriter.h"
#include "SceneLayout.h"
#include "SceneWriter.h"

#include "play/StoryScript.h"

namespace Fenwix
{
namespace DataGen
{

namespace
{
const int PANEL_WIDTH = 1024 - PANEL_LEFT;
const int SCREEN_HEIGHT = 768;

// A button of the panel: its plain object and the state variants that stand on its spot.
struct PanelButton_s
{
	const char* mName;
	int mX;
	int mY;
	int mWidth;
	int mHeight;
};

// The hint's filling is smaller than the button, so the button's edge shows around it.
const int FILLING_WIDTH = 40;
const int FILLING_HEIGHT = 48;
// Each hand's picture runs up from the centre of its sector, which is the clock's centre.
const int HAND_WIDTH = 8;
const int HOUR_LENGTH = 24;
const int MINUTE_LENGTH = 32;

const PanelButton_s BUTTONS[] = {
	{"Journal", JOURNAL_X, JOURNAL_Y, 56, 56},
	{"Hint", HINT_X, HINT_Y, 64, 64},
	{"Destination", DESTINATION_X, DESTINATION_Y, 56, 56},
	{"Menu", MENU_X, MENU_Y, 112, 40},
};

void AddOnPanel(SceneLayout& theLayout, const std::string& theName, const PanelButton_s& theButton, int theWidth,
                int theHeight)
{
	theLayout.AddAt(theName, theWidth, theHeight, theButton.mX - PANEL_LEFT, theButton.mY);
}

SceneLayout PanelLayout()
{
	SceneLayout aLayout("Menu", PANEL_WIDTH, SCREEN_HEIGHT);
	const PanelButton_s& aHint = BUTTONS[1];
	for (const PanelButton_s& aButton : BUTTONS)
	{
		AddOnPanel(aLayout, aButton.mName, aButton, aButton.mWidth, aButton.mHeight);
		if (&aButton == &aHint)
			AddOnPanel(aLayout, "Hint_interior", aHint, FILLING_WIDTH, FILLING_HEIGHT);
	}
	aLayout.AddAt("Hour", HAND_WIDTH, 2 * HOUR_LENGTH, CLOCK_X - PANEL_LEFT, CLOCK_Y);
	aLayout.AddAt("Minute", HAND_WIDTH, 2 * MINUTE_LENGTH, CLOCK_X - PANEL_LEFT, CLOCK_Y);
	// The variants come later in the list, so that a variant shown beside its plain object lies on top.
	for (const PanelButton_s& aButton : BUTTONS)
	{
		for (const char* aState : {"_highlight", "_pressed"})
		{
			AddOnPanel(aLayout, aButton.mName + std::string(aState), aButton, aButton.mWidth, aButton.mHeight);
			if (&aButton == &aHint)
				AddOnPanel(aLayout, "Hint" + std::string(aState) + "_interior", aHint, FILLING_WIDTH, FILLING_HEIGHT);
		}
	}
	return aLayout;
}

Raster DrawLogo()
{
	const int WIDTH = 128, HEIGHT = 96;
	Raster aLogo(WIDTH, HEIGHT, Rgb{60, 40, 30}, 255);
	for (int y = 0; y < HEIGHT; ++y)
		aLogo.FillColor(0, y, WIDTH, 1, Mix(Rgb{110, 80, 40}, Rgb{40, 28, 20}, static_cast<double>(y) / HEIGHT));
	DrawLabel(aLogo, "QUILLORY", Box{4, 24, WIDTH - 8, HEIGHT - 48}, Rgb{240, 220, 160}, 20);
	return aLogo;
}
} // namespace

bool PanelSceneSpec(SceneSpec& theScene)
{
	if (!PanelLayout().Build(theScene))
		return false;
	// Each type's sector opaque, but for the hands' lower halves, and drawn as its own picture.
	for (const SceneType_t& aType : theScene.mTypes)
	{
		int aSector = theScene.mFrames[static_cast<size_t>(aType.mFirstFrame)];
		const SceneSector_t& s = theScene.mSectors[static_cast<size_t>(aSector)];
		int aHeight = s.mBottom - s.mTop;
		Raster aPicture(1, 1, Rgb{0, 0, 0}, 0);
		if (PanelPicture(aType.mName, s.mRight - s.mLeft, aHeight, aPicture))
			theScene.mPictures.push_back(SectorPicture_t{aSector, aPicture});
		if (aType.mName == "Hour" || aType.mName == "Minute")
			aHeight /= 2;
		theScene.mAlpha.push_back({s.mLeft, s.mTop, s.mRight - s.mLeft, aHeight, 255});
	}
	theScene.mDrawBackground = [](Raster& theBackground) {
		DrawPanelBackground(theBackground, CLOCK_X - PANEL_LEFT, CLOCK_Y);
	};
	theScene.mWidth = PANEL_WIDTH;
	theScene.mHeight = SCREEN_HEIGHT;
	return true;
}

bool MapSceneSpec(SceneSpec& theScene)
{
	SceneLayout aLayout("map", 1024, SCREEN_HEIGHT);
	for (const std::string& aName : StorySceneNames())
		aLayout.Add(aName, 64, 48);
	return aLayout.Build(theScene);
}

bool AddPanelAndMap(DataSet& theDataSet)
{
	SceneSpec aPanel, aMap;
	return PanelSceneSpec(aPanel) && AddScene(theDataSet, aPanel) &&
	       WritePicture(theDataSet.Root(), "Data/Menu/logo_panel_small", DrawLogo(), false) && MapSceneSpec(aMap) &&
	       AddScene(theDataSet, aMap);
}

} // namespace DataGen
} // namespace Fenwix
