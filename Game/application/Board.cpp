/*
 * Relays widget callbacks to the menu, the page curl and the application's open tooltip, with the
 * pause level as the gate on some of them. Update requests the repaint, while UpdateF moves the
 * menu and curl forward by the same fraction. GameApp drives Pause from its focus callbacks.
 */
#include "application/Board.h"

#include "application/GameApp.h"
#include "menus/MainMenu.h"
#include "shell/PageCurl.h"
#include "shell/Tooltip.h"

namespace Fenwix
{

Board::Board(GameApp* app) : mApp(app), mMenu(new MainMenu(app)), mPageCurl(new PageCurl())
{
}

Board::~Board()
{
	delete mMenu;
	delete mPageCurl;
}

// The game screen is redrawn every frame.
void Board::Update()
{
	// Comes before the pause test, so a paused board still repaints.
	MarkDirty();
	if (mPauseLevel == 0)
		Widget::Update();
}

void Board::UpdateF(float theFrac)
{
	if (mPauseLevel != 0)
		return;
	mMenu->Update(theFrac);
	mPageCurl->Update(theFrac);
}

void Board::Draw(Graphics* g)
{
	mMenu->Draw(g);
	mPageCurl->Draw(g);
}

void Board::MouseMove(int x, int y)
{
	mMenu->MouseMove(x, y);
}

void Board::MouseDrag(int x, int y)
{
	mMenu->MouseDrag(x, y);
}

// The open tooltip is asked to close by the click, which the menu then drops.
void Board::MouseDown(int x, int y, int theClickCount)
{
	if (mPauseLevel != 0)
		return;
	if (Tooltip* aTooltip = mApp->OpenTooltip())
		aTooltip->MouseDown(x, y, theClickCount);
	mMenu->MouseDown(x, y, theClickCount);
}

void Board::MouseUp(int x, int y, int theClickCount)
{
	if (mPauseLevel == 0)
		mMenu->MouseUp(x, y, theClickCount);
}

void Board::KeyChar(char theChar)
{
	mMenu->KeyChar(theChar);
}

void Board::KeyDown(SDLKey theKey)
{
	mMenu->KeyDown(theKey);
	// Looked up after the menu has handled the key, so this is whichever tooltip is open by then;
	// MouseDown asks the tooltip first.
	if (Tooltip* aTooltip = mApp->OpenTooltip())
		aTooltip->KeyDown(theKey);
}

void Board::KeyUp(SDLKey theKey)
{
	mMenu->KeyUp(theKey);
}

void Board::Shutdown()
{
	mMenu->Shutdown();
}

void Board::Pause(bool p)
{
	if (p)
	{
		MarkDirty();
		// Set, not counted: one Pause(false) undoes several Pause(true) calls.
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
