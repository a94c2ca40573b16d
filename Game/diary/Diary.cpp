#include "diary/Diary.h"

#include "shell/GameApp.h"

namespace Fenwix
{

// The diary's pictures load at its first draw.
Diary::Diary(GameApp* theApp, MainMenu* theMenu)
	: ScnFile(theApp, "Diary", false, false, false), DiaryPages(theApp), mMenu(theMenu)
{
}

void Diary::SetTrajectory(float theX1, float theY1, float theX2, float theY2, bool isMenu, bool isAlpha)
{
	x1 = theX1;
	y1 = theY1;
	x2 = theX2;
	y2 = theY2;
	bMenu = isMenu;
	bAlpha = isAlpha;
	t = 0;
	// What the pointer hovered when the diary last closed is stale: moves after the first update
	// and the next draw set it anew.
	mHighlightBookmark = -1;
	bLeftHighlight = bRightHighlight = false;
	mActiveButton = Diary_button_t();
}

void Diary::Update(float theFrac)
{
	t = bClose ? 0.0f : 1.0f;
	if (t == 1.0f)
		mPrevPageID = mPageID;
}

} // namespace Fenwix
