#include "menus/MainMenu.h"

#include "common/Corvane.h"
#include "core/Rect.h"
#include "diary/Diary.h"
#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "images/DrawMode.h"
#include "images/Image.h"
#include "menus/MenuDialog.h"
#include "menus/NewGame.h"
#include "play/Player.h"
#include "scenes/ScnObject.h"
#include "shell/MenuText.h"
#include "shell/ShellApp.h"

#include <cmath>
#include <cstdlib>

namespace Fenwix
{

namespace
{

const int SCREEN_WIDTH = 1024;
const int SCREEN_HEIGHT = 768;
// The welcome lines are centred about this x.
const int WELCOME_CENTRE_X = 523;
// Behind an open dialog the menu is dimmed by black of this opacity.
const int DIM_ALPHA = 100;
const char* const MENU_ITEM_TEXTS[MenuLine::ITEM_COUNT] = {"PLAY", "PROFILES", "OPTIONS", "QUIT"};

// IMAGE_FLAME: 33 frames of 60 by 120 side by side, shown from the right end of the strip.
const int FLAME_FRAMES = 33;
const int FLAME_WIDTH = 60;
const int FLAME_HEIGHT = 120;

struct Flame_t
{
	int mX;
	int mY;
	int mWidth;
	int mHeight;
	float mSpeed; // frames per second
};

const Flame_t FIREPLACE_FLAME = {480, 460, 103, 143, 10};
const Flame_t CANDLE_FLAMES[] = {
	{304, 91, 10, 20, 5}, {336, 78, 10, 20, 4}, {365, 95, 10, 20, 7},
	{681, 94, 10, 20, 4}, {711, 80, 10, 20, 6}, {742, 90, 10, 20, 5},
};

// The flames flicker: full white at a random opacity of 225 to 254.
Color FlickerColor()
{
	return Color(255, 255, 255, 225 + rand() % 30);
}

// In amber of theAlpha over a black shadow one pixel lower right.
void WriteWelcomeLine(Graphics* g, const std::string& theText, int theBaseline, int theAlpha)
{
	g->SetColor(Color(0, 0, 0, 255));
	WriteCentred(g, theText, WELCOME_CENTRE_X + 1, theBaseline + 1);
	g->SetColor(Color(174, 111, 0, theAlpha));
	WriteCentred(g, theText, WELCOME_CENTRE_X, theBaseline);
}

} // namespace

void MainMenu::Draw(Graphics* g)
{
	if (IsGameRunning())
	{
		mPlayer->Draw(g);
		if (IsDiaryOpen())
			mDiary->Draw(g);
		return;
	}
	ShowUnlockedCases();
	ScnFile::Draw(g, 0);
	DrawTexts(g);
	g->SetDrawMode(DRAWMODE_NORMAL);
	g->SetColorizeImages(false);
	if (fOffsetBox > 0)
	{
		g->SetColor(Color(0, 0, 0, static_cast<int>(fOffsetBox * DIM_ALPHA)));
		g->FillRect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
	}
	DrawDialogs(g);
	if (IsDiaryOpen())
		mDiary->Draw(g);
}

// A new player (no chapter unlocked) sees no case board; after the last chapter, all six.
void MainMenu::ShowUnlockedCases()
{
	for (int aChapter = 0; aChapter <= LAST_CHAPTER; aChapter++)
	{
		bool isShown = aChapter <= mPlayer->mChaptersUnlocked;
		for (bool isShadow : {false, true})
			if (ScnObject* aCase = CaseBoard(aChapter, isShadow))
				aCase->bOffscreen = !isShown;
	}
}

void MainMenu::DrawTexts(Graphics* g)
{
	if (FONT_CORVANESMALL == nullptr || FONT_CORVANEMEDIUM == nullptr)
		return;
	std::string aVersion = mApp->GetString("VERSION");
	g->SetFont(FONT_CORVANESMALL);
	g->SetColor(Color(255, 255, 255, 255));
	WriteLeft(g, aVersion, 1014 - FONT_CORVANESMALL->StringWidth(aVersion), 763);
	if (!IsDiaryOpen())
		DrawMenuList(g, 0, 0);
	g->SetFont(FONT_CORVANEMEDIUM);
	WriteWelcomeLine(g, mApp->GetString("WELCOME"), 214, 200);
	WriteWelcomeLine(g, mProfileName, 235, 250);
	g->SetFont(FONT_CORVANESMALL);
	WriteWelcomeLine(g, mApp->GetString("NOTYOU"), 255, 255);
}

// Behind a dialog the menu items are drawn transparent; the dialogs show fully.
void MainMenu::DrawDialogs(Graphics* g)
{
	float aPosY = static_cast<float>(MenuDialog::HIDDEN_POS_Y - DialogShift());
	for (MenuDialog* aDialog : Dialogs())
	{
		if (aDialog == nullptr)
			continue;
		aDialog->fPosY = aPosY;
		aDialog->Draw(g);
	}
}

int MainMenu::DialogShift() const
{
	return static_cast<int>(fOffsetBox * MenuDialog::HIDDEN_POS_Y);
}

MenuLine MainMenu::MenuLayout()
{
	int aWidths[MenuLine::ITEM_COUNT] = {};
	int aHeight = 0;
	if (FONT_CORVANE != nullptr)
	{
		for (int i = 0; i < MenuLine::ITEM_COUNT; i++)
			aWidths[i] = FONT_CORVANE->StringWidth(mApp->GetString(MENU_ITEM_TEXTS[i]));
		aHeight = FONT_CORVANE->GetHeight();
	}
	return MenuLine(aWidths, aHeight);
}

// An item is red while its scene object is lit and turns white again as the object fades.
int MainMenu::DrawMenuList(Graphics* g, int x, int y)
{
	MenuLine aLine = MenuLayout();
	if (g == nullptr)
		return aLine.HitTest(x, y);
	if (FONT_CORVANE == nullptr)
		return ITEM_NONE;
	int anAlpha = (MenuDialog::HIDDEN_POS_Y - DialogShift()) * 255 / MenuDialog::HIDDEN_POS_Y;
	g->SetFont(FONT_CORVANE);
	for (int i = 0; i < MenuLine::ITEM_COUNT; i++)
	{
		ScnObject* anObject = FindObjByName(MENU_ITEM_OBJECTS[i]);
		int aLit = anObject != nullptr ? static_cast<int>(anObject->mAlpha) : 0;
		std::string aText = mApp->GetString(MENU_ITEM_TEXTS[i]);
		g->SetColor(Color(0, 0, 0, anAlpha));
		WriteLeft(g, aText, aLine.mX[i] + 1, MenuLine::BASELINE + 1);
		g->SetColor(Color(255, 255 - aLit, 255 - aLit, anAlpha));
		WriteLeft(g, aText, aLine.mX[i], MenuLine::BASELINE);
	}
	return ITEM_NONE;
}

// Replaces the scene's own hook: of the menu's objects only the fireplace gets something drawn
// after it.
void MainMenu::ObjectDrawn(Graphics* g, ScnObject* obj)
{
	if (obj == nullptr || obj->mObjType != ScnObject::EFFECT_FIREPLACE)
		return;
	g->SetDrawMode(DRAWMODE_ADDITIVE);
	g->SetColorizeImages(true);
	g->SetColor(FlickerColor());
	DrawFlame(g, FIREPLACE_FLAME.mX, FIREPLACE_FLAME.mY, FIREPLACE_FLAME.mWidth, FIREPLACE_FLAME.mHeight,
			  FIREPLACE_FLAME.mSpeed);
	g->SetDrawMode(DRAWMODE_NORMAL);
	g->SetColorizeImages(false);
	mLogo->Draw(g, 0);
	g->SetDrawMode(DRAWMODE_ADDITIVE);
	g->SetColor(FlickerColor());
	g->SetColorizeImages(true);
	for (const Flame_t& aCandle : CANDLE_FLAMES)
		DrawFlame(g, aCandle.mX, aCandle.mY, aCandle.mWidth, aCandle.mHeight, aCandle.mSpeed);
	g->SetDrawMode(DRAWMODE_NORMAL);
	g->SetColorizeImages(false);
}

void MainMenu::DrawFlame(Graphics* g, int theDestX, int theDestY, int theDestWidth, int theDestHeight, float theSpeed)
{
	if (IMAGE_FLAME == nullptr)
		return;
	int aFrame = static_cast<int>(std::fmod(fTime * theSpeed, static_cast<float>(FLAME_FRAMES)));
	TRect<int> aSource((FLAME_FRAMES - 1 - aFrame) * FLAME_WIDTH, 0, FLAME_WIDTH, FLAME_HEIGHT);
	g->DrawImage(IMAGE_FLAME, TRect<int>(theDestX, theDestY, theDestWidth, theDestHeight), aSource);
}

} // namespace Fenwix
