#include "widgets/WidgetManager.h"

#include "core/Common.h"
#include "widgets/Widget.h"

#include <algorithm>

namespace Fenwix
{

WidgetManager::WidgetManager(FenwixAppBase* theApp)
	: mApp(theApp),
	  mImage(nullptr),
	  mFocusWidget(nullptr),
	  mOverWidget(nullptr),
	  mLastDownWidget(nullptr),
	  mBaseModalWidget(nullptr),
	  mDefaultTab(nullptr),
	  mDownButtons(0),
	  mWidth(0),
	  mHeight(0),
	  mLastMouseX(0),
	  mLastMouseY(0)
{
	std::fill(mKeyDown, mKeyDown + NUM_KEYS, false);
}

// The widgets are owned by whoever added them; they only forget their manager here.
WidgetManager::~WidgetManager()
{
	for (Widget* aWidget : mWidgets)
		aWidget->mWidgetManager = nullptr;
}

void WidgetManager::AddWidget(Widget* theWidget)
{
	if (std::find(mWidgets.begin(), mWidgets.end(), theWidget) != mWidgets.end())
		return;
	mWidgets.push_back(theWidget);
	theWidget->mWidgetManager = this;
	theWidget->MarkDirty();
}

void WidgetManager::RemoveWidget(Widget* theWidget)
{
	std::list<Widget*>::iterator anItr = std::find(mWidgets.begin(), mWidgets.end(), theWidget);
	if (anItr == mWidgets.end())
		return;
	mWidgets.erase(anItr);
	theWidget->mWidgetManager = nullptr;
	if (mFocusWidget == theWidget)
		mFocusWidget = nullptr;
	if (mOverWidget == theWidget)
		mOverWidget = nullptr;
	if (mLastDownWidget == theWidget)
		mLastDownWidget = nullptr;
	if (mDefaultTab == theWidget)
		mDefaultTab = nullptr;
}

void WidgetManager::MarkAllDirty()
{
	for (Widget* aWidget : mWidgets)
		aWidget->MarkDirty();
}

void WidgetManager::AddBaseModal(Widget* theWidget)
{
	mPreModalInfoList.push_back(PreModalInfo{theWidget, mBaseModalWidget});
	mBaseModalWidget = theWidget;
}

void WidgetManager::RemoveBaseModal(Widget* theWidget)
{
	FENWIX_ASSERT(mPreModalInfoList.size() > 0);
	std::list<PreModalInfo>::reverse_iterator anItr = std::find_if(
		mPreModalInfoList.rbegin(), mPreModalInfoList.rend(),
		[theWidget](const PreModalInfo& theInfo) { return theInfo.mBaseModalWidget == theWidget; });
	if (anItr == mPreModalInfoList.rend())
		anItr = mPreModalInfoList.rbegin();
	mBaseModalWidget = anItr->mPrevBaseModalWidget;
	mPreModalInfoList.erase(std::next(anItr).base());
}

void WidgetManager::Resize(const Rect& theMouseDestRect, const Rect& theMouseSourceRect)
{
	mWidth = theMouseDestRect.mWidth + 2 * theMouseDestRect.mX;
	mHeight = theMouseDestRect.mHeight + 2 * theMouseDestRect.mY;
	mMouseDestRect = theMouseDestRect;
	mMouseSourceRect = theMouseSourceRect;
}

void WidgetManager::RemapMouse(int& theX, int& theY)
{
	if (mMouseSourceRect.mWidth == 0 || mMouseSourceRect.mHeight == 0)
		return;
	theX = (theX - mMouseSourceRect.mX) * mMouseDestRect.mWidth / mMouseSourceRect.mWidth + mMouseDestRect.mX;
	theY = (theY - mMouseSourceRect.mY) * mMouseDestRect.mHeight / mMouseSourceRect.mHeight + mMouseDestRect.mY;
}

bool WidgetManager::IsBelowModal(Widget* theWidget) const
{
	if (mBaseModalWidget == nullptr)
		return false;
	for (Widget* aWidget : mWidgets)
	{
		if (aWidget == mBaseModalWidget)
			return false;
		if (aWidget == theWidget)
			return true;
	}
	return false;
}

Widget* WidgetManager::GetWidgetAt(int x, int y)
{
	for (std::list<Widget*>::reverse_iterator anItr = mWidgets.rbegin(); anItr != mWidgets.rend(); ++anItr)
	{
		Widget* aWidget = *anItr;
		if (IsBelowModal(aWidget))
			return nullptr;
		if (aWidget->mVisible && aWidget->Contains(x, y))
			return aWidget;
	}
	return nullptr;
}

void WidgetManager::UpdateOverWidget(int x, int y)
{
	Widget* aWidget = GetWidgetAt(x, y);
	if (aWidget != mOverWidget)
	{
		if (mOverWidget != nullptr)
		{
			mOverWidget->mIsOver = false;
			mOverWidget->MouseLeave();
		}
		mOverWidget = aWidget;
		if (aWidget != nullptr)
		{
			aWidget->mIsOver = true;
			aWidget->MouseEnter();
		}
	}
	if (mOverWidget != nullptr)
		mOverWidget->MouseMove(x - mOverWidget->mX, y - mOverWidget->mY);
}

bool WidgetManager::MouseMove(int x, int y)
{
	mLastMouseX = x;
	mLastMouseY = y;
	if (mDownButtons != 0 && mLastDownWidget != nullptr)
		mLastDownWidget->MouseDrag(x - mLastDownWidget->mX, y - mLastDownWidget->mY);
	else
		UpdateOverWidget(x, y);
	return true;
}

int WidgetManager::ButtonFlag(int theClickCount)
{
	switch (theClickCount)
	{
	case 1:
		return LEFT_BUTTON;
	case -1:
		return RIGHT_BUTTON;
	case 3:
		return MIDDLE_BUTTON;
	default:
		return 0;
	}
}

bool WidgetManager::MouseDown(int x, int y, int theClickCount)
{
	bool wasHeld = mDownButtons != 0;
	mDownButtons |= ButtonFlag(theClickCount);
	mLastMouseX = x;
	mLastMouseY = y;
	Widget* aWidget = (wasHeld && mLastDownWidget != nullptr) ? mLastDownWidget : GetWidgetAt(x, y);
	mLastDownWidget = aWidget;
	if (aWidget == nullptr)
		return true;
	if (aWidget->mWantsFocus)
		SetFocus(aWidget);
	aWidget->mIsDown = true;
	aWidget->MouseDown(x - aWidget->mX, y - aWidget->mY, theClickCount);
	return true;
}

bool WidgetManager::MouseUp(int x, int y, int theClickCount)
{
	mDownButtons &= ~ButtonFlag(theClickCount);
	Widget* aWidget = mLastDownWidget;
	if (mDownButtons == 0)
		mLastDownWidget = nullptr;
	if (aWidget != nullptr)
	{
		if (mDownButtons == 0)
			aWidget->mIsDown = false;
		aWidget->MouseUp(x - aWidget->mX, y - aWidget->mY, theClickCount);
	}
	MouseMove(x, y);
	return true;
}

bool WidgetManager::IsKeyDown(SDLKey theKey) const
{
	return (int)theKey >= 0 && (int)theKey < NUM_KEYS && mKeyDown[theKey];
}

bool WidgetManager::KeyDown(SDLKey theKey)
{
	if ((int)theKey >= 0 && (int)theKey < NUM_KEYS)
		mKeyDown[theKey] = true;
	if (mFocusWidget != nullptr)
		mFocusWidget->KeyDown(theKey);
	return true;
}

bool WidgetManager::KeyUp(SDLKey theKey)
{
	if ((int)theKey >= 0 && (int)theKey < NUM_KEYS)
		mKeyDown[theKey] = false;
	bool isCtrlTab = theKey == SDLK_TAB && (IsKeyDown(SDLK_LCTRL) || IsKeyDown(SDLK_RCTRL));
	if (mFocusWidget != nullptr && !isCtrlTab)
		mFocusWidget->KeyUp(theKey);
	return true;
}

bool WidgetManager::KeyChar(char theChar)
{
	bool isCtrlTab = theChar == '\t' && (IsKeyDown(SDLK_LCTRL) || IsKeyDown(SDLK_RCTRL));
	Widget* aTarget = isCtrlTab ? mDefaultTab : mFocusWidget;
	if (aTarget != nullptr)
		aTarget->KeyChar(theChar);
	return true;
}

void WidgetManager::SetFocus(Widget* theWidget)
{
	if (theWidget == mFocusWidget)
		return;
	if (mFocusWidget != nullptr)
	{
		mFocusWidget->mHasFocus = false;
		mFocusWidget->LostFocus();
	}
	mFocusWidget = theWidget;
	if (theWidget != nullptr)
	{
		theWidget->mHasFocus = true;
		theWidget->GotFocus();
	}
}

// A widget may remove itself or others while it updates, so the pass walks a copy.
bool WidgetManager::UpdateFrame()
{
	std::list<Widget*> aWidgets = mWidgets;
	for (Widget* aWidget : aWidgets)
	{
		if (std::find(mWidgets.begin(), mWidgets.end(), aWidget) != mWidgets.end())
			aWidget->Update();
	}
	return std::any_of(mWidgets.begin(), mWidgets.end(), [](Widget* theWidget) { return theWidget->mDirty; });
}

void WidgetManager::UpdateFrameF(float theFrac)
{
	std::list<Widget*> aWidgets = mWidgets;
	for (Widget* aWidget : aWidgets)
	{
		if (std::find(mWidgets.begin(), mWidgets.end(), aWidget) != mWidgets.end())
			aWidget->UpdateF(theFrac);
	}
}

// Without a drawing context yet, widgets draw straight to the window surface and get none.
bool WidgetManager::DrawScreen()
{
	bool drewAny = false;
	for (Widget* aWidget : mWidgets)
	{
		if (!aWidget->mDirty)
			continue;
		aWidget->mDirty = false;
		if (!aWidget->mVisible)
			continue;
		aWidget->Draw(nullptr);
		drewAny = true;
	}
	return drewAny;
}

} // namespace Fenwix
