#ifndef TESTS_GAME_SHELL_ACTIONWIDGET_H
#define TESTS_GAME_SHELL_ACTIONWIDGET_H

// Runs test code from inside the main loop, also inside a modal wait: each action runs in the first
// update at or after its step.

#include "app/FenwixAppBase.h"
#include "widgets/Widget.h"
#include "widgets/WidgetManager.h"

#include <functional>
#include <list>
#include <utility>

namespace GameTest
{

class ActionWidget : public Fenwix::Widget
{
public:
	explicit ActionWidget(Fenwix::FenwixAppBase* theApp) : mApp(theApp) { theApp->mWidgetManager->AddWidget(this); }
	~ActionWidget() override { mApp->mWidgetManager->RemoveWidget(this); }

	void At(int theStep, std::function<void()> theAction) { mActions.emplace_back(theStep, std::move(theAction)); }

	void Update() override
	{
		while (!mActions.empty() && mActions.front().first <= mApp->mUpdateCount)
		{
			std::function<void()> anAction = std::move(mActions.front().second);
			mActions.pop_front();
			anAction();
		}
	}

private:
	Fenwix::FenwixAppBase* mApp;
	std::list<std::pair<int, std::function<void()>>> mActions;
};

} // namespace GameTest

#endif
