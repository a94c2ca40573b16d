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
// The hands from the clock's centre to their tips, and how wide each is where it leaves the window.
// Where they leave it lies on a row of 8-pixel blocks, so that the alpha below stays exactly clear.
const int HOUR_LENGTH = CLOCK_WINDOW_RADIUS + 8;
const int MINUTE_LENGTH = CLOCK_WINDOW_RADIUS + 16;
const double HOUR_BASE = 10.0;
const double MINUTE_BASE = 6.0;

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
	aLayout.SetPicture(HandPicture(HOUR_LENGTH, HOUR_BASE), false);
	aLayout.AddAt("Minute", HAND_WIDTH, 2 * MINUTE_LENGTH, CLOCK_X - PANEL_LEFT, CLOCK_Y);
	aLayout.SetPicture(HandPicture(MINUTE_LENGTH, MINUTE_BASE), false);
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

// The relaxed mode's logo, which the game draws over the clock: large enough to cover the dial.
Raster DrawLogo()
{
	const int WIDTH = 140, HEIGHT = 144;
	Raster aLogo(WIDTH, HEIGHT, Rgb{60, 40, 30}, 255);
	for (int y = 0; y < HEIGHT; ++y)
		aLogo.FillColor(0, y, WIDTH, 1, Mix(Rgb{110, 80, 40}, Rgb{40, 28, 20}, static_cast<double>(y) / HEIGHT));
	DrawLabel(aLogo, "QUILLORY", Box{4, HEIGHT / 2 - 24, WIDTH - 8, 48}, Rgb{240, 220, 160}, 20);
	return aLogo;
}
} // namespace

bool PanelSceneSpec(SceneSpec& theScene)
{
	if (!PanelLayout().Build(theScene))
		return false;
	// Each button and filling opaque and drawn as its own picture; the hands came with theirs.
	for (const SceneType_t& aType : theScene.mTypes)
	{
		int aSector = theScene.mFrames[static_cast<size_t>(aType.mFirstFrame)];
		const SceneSector_t& s = theScene.mSectors[static_cast<size_t>(aSector)];
		Raster aPicture(1, 1, Rgb{0, 0, 0}, 0);
		if (!PanelPicture(aType.mName, s.mRight - s.mLeft, s.mBottom - s.mTop, aPicture))
			continue;
		theScene.mPictures.push_back(SectorPicture_t{aSector, aPicture});
		theScene.mAlpha.push_back({s.mLeft, s.mTop, s.mRight - s.mLeft, s.mBottom - s.mTop, 255});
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
