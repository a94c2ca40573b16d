#include "shell/Board.h"

#include "common/Corvane.h"
#include "graphics/Graphics.h"
#include "shell/GameApp.h"
#include "shell/PageCurl.h"
#include "shell/Tooltip.h"

namespace Fenwix
{

Board::Board(GameApp* app) : mApp(app), mPageCurl(new PageCurl(app))
{
}

Board::~Board()
{
	delete mPageCurl;
}

// The game screen is redrawn every frame.
void Board::Update()
{
	MarkDirty();
	if (mPauseLevel == 0)
		Widget::Update();
}

void Board::UpdateF(float theFrac)
{
	if (mPauseLevel == 0)
		mPageCurl->Update(theFrac);
}

// Until the main menu is hosted here, the title picture stands for the game's background.
void Board::Draw(Graphics* g)
{
	if (IMAGE_SPLASH != nullptr)
		g->DrawImage(IMAGE_SPLASH, 0, 0);
	mPageCurl->Draw(g);
}

void Board::MouseDown(int x, int y, int theClickCount)
{
	if (mPauseLevel != 0)
		return;
	if (Tooltip::mTooltipBox != nullptr)
		Tooltip::mTooltipBox->MouseDown(x, y, theClickCount);
}

void Board::KeyDown(SDLKey theKey)
{
	if (Tooltip::mTooltipBox != nullptr)
		Tooltip::mTooltipBox->KeyDown(theKey);
}

void Board::Pause(bool p)
{
	if (p)
	{
		MarkDirty();
		mPauseLevel = 1;
	}
	else
		mPauseLevel = 0;
}

void Board::PageEffect(CEventListener* mListener)
{
	mPageCurl->PageEffect(mListener);
}

bool Board::IsPageEffect()
{
	return mPageCurl->IsPageEffect();
}

} // namespace Fenwix
