#ifndef FENWIX_TESTS_WIDGETS_WIDGETFIXTURES_H
#define FENWIX_TESTS_WIDGETS_WIDGETFIXTURES_H

#include "app/FenwixAppBase.h"
#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "support/AppTestDriver.h"
#include "widgets/ButtonListener.h"
#include "widgets/Widget.h"
#include "widgets/WidgetManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Fenwix
{
namespace Test
{

// A font whose characters are all 10 pixels wide (ascent 12, padding 2, height 16, line spacing
// 18); it logs each string it draws with the destination position and colour, and counts its
// live copies.
class FixedFont : public Font
{
public:
	static inline int sLiveCopies = 0;
	std::shared_ptr<std::vector<std::string>> mLog;

	FixedFont() : mLog(std::make_shared<std::vector<std::string>>())
	{
		mAscent = 12;
		mAscentPadding = 2;
		mHeight = 16;
		mLineSpacingOffset = 2;
		sLiveCopies++;
	}
	FixedFont(const FixedFont& theFont) : Font(theFont), mLog(theFont.mLog) { sLiveCopies++; }
	~FixedFont() override { sLiveCopies--; }

	int StringWidth(const FenwixString& theString) override { return 10 * (int)theString.size(); }
	void DrawString(Graphics* g, int theX, int theY, const FenwixString& theString, const Color& theColor,
					const TRect<int>& theClipRect) override
	{
		mLog->push_back("'" + theString + "' " + std::to_string(theX + (int)g->mTransX) + "," +
						std::to_string(theY + (int)g->mTransY) + " " + std::to_string(theColor.mRed) + "," +
						std::to_string(theColor.mGreen) + "," + std::to_string(theColor.mBlue));
	}
	Font* Duplicate() override { return new FixedFont(*this); }
};

// Logs what reaches it, each entry prefixed with its name.
class ProbeWidget : public Widget
{
public:
	std::string mName;
	std::vector<std::string>* mLog;
	int mAddedToManager = 0;

	using Widget::MouseDown;
	using Widget::MouseUp;

	ProbeWidget(const std::string& theName, std::vector<std::string>* theLog, int theX = 0, int theY = 0,
				int theWidth = 0, int theHeight = 0)
		: mName(theName), mLog(theLog)
	{
		mX = theX;
		mY = theY;
		mWidth = theWidth;
		mHeight = theHeight;
	}

	void Note(const std::string& theWhat) { mLog->push_back(mName + " " + theWhat); }
	static std::string At(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

	void AddedToManager(WidgetManager* theManager) override
	{
		mAddedToManager++;
		Widget::AddedToManager(theManager);
	}
	void Update() override
	{
		Widget::Update();
		Note("update");
	}
	void Draw(Graphics* g) override { Note("draw"); }
	void MouseEnter() override { Note("enter"); }
	void MouseLeave() override { Note("leave"); }
	void MouseMove(int x, int y) override { Note("move " + At(x, y)); }
	void MouseDrag(int x, int y) override { Note("drag " + At(x, y)); }
	void MouseDown(int x, int y, int theBtnNum, int theClickCount) override
	{
		Note("down " + At(x, y) + " b" + std::to_string(theBtnNum) + " c" + std::to_string(theClickCount));
	}
	void MouseUp(int x, int y, int theBtnNum, int theClickCount) override
	{
		Note("up " + At(x, y) + " b" + std::to_string(theBtnNum) + " c" + std::to_string(theClickCount));
	}
	void KeyChar(char theChar) override { Note(std::string("char ") + theChar); }
	void KeyUp(SDLKey theKey) override { Note("keyup " + std::to_string(theKey)); }
	void GotFocus() override
	{
		Widget::GotFocus();
		Note("focus");
	}
	void LostFocus() override
	{
		Widget::LostFocus();
		Note("unfocus");
	}
};

// Logs every listener call.
class RecordingListener : public ButtonListener
{
public:
	std::vector<std::string> mCalls;

	void ButtonPress(int theId, int theClickCount) override
	{
		mCalls.push_back("press " + std::to_string(theId) + " c" + std::to_string(theClickCount));
	}
	void ButtonDepress(int theId) override { mCalls.push_back("depress " + std::to_string(theId)); }
	void ButtonDownTick(int theId) override { mCalls.push_back("tick " + std::to_string(theId)); }
	void ButtonMouseEnter(int theId) override { mCalls.push_back("enter " + std::to_string(theId)); }
	void ButtonMouseLeave(int theId) override { mCalls.push_back("leave " + std::to_string(theId)); }

	// The calls without the ticks, and how many ticks there were.
	std::vector<std::string> WithoutTicks(int* theTicks) const
	{
		std::vector<std::string> aCalls;
		*theTicks = 0;
		for (const std::string& aCall : mCalls)
		{
			if (aCall.compare(0, 4, "tick") == 0)
				(*theTicks)++;
			else
				aCalls.push_back(aCall);
		}
		return aCalls;
	}
};

// Remembers the dialog answers that reach the application.
class WidgetTestApp : public FenwixAppBase
{
public:
	std::vector<int> mPressed;
	std::vector<int> mDepressed;

	void ButtonPress(int theId) override { mPressed.push_back(theId); }
	void ButtonDepress(int theId) override { mDepressed.push_back(theId); }
};

// An initialised 1024 by 768 application driven by scripted input.
class AppWidgetTest : public ::testing::Test
{
protected:
	std::unique_ptr<WidgetTestApp> mApp;
	std::unique_ptr<AppTestDriver> mDriver;
	WidgetManager* mManager = nullptr;
	std::vector<std::string> mLog;
	std::vector<std::unique_ptr<Widget>> mOwned;

	void SetUp() override
	{
		AppTestDriver::PrepareEnvironment();
		mApp.reset(new WidgetTestApp());
		mApp->mWidth = 1024;
		mApp->mHeight = 768;
		mApp->mIsWindowed = false;
		mDriver.reset(new AppTestDriver(mApp.get()));
		mDriver->Clock().mIgnoreSystemEvents = true;
		mApp->Init();
		mManager = mApp->mWidgetManager;
	}

	// The test's widgets leave the manager and their parents; what a widget made itself (a scroll
	// bar's buttons) stays with it, for its destructor to delete.
	void TearDown() override
	{
		mManager->RemoveAllWidgets(false, false);
		for (std::unique_ptr<Widget>& aWidget : mOwned)
			if (aWidget->mParent != nullptr)
				aWidget->mParent->RemoveWidget(aWidget.get());
		mOwned.clear();
		mDriver.reset();
		mApp.reset();
	}

	// A probe owned by the test, added to theParent (the manager when null).
	ProbeWidget* Add(const std::string& theName, int theX, int theY, int theWidth, int theHeight,
					 WidgetContainer* theParent = nullptr)
	{
		ProbeWidget* aWidget = new ProbeWidget(theName, &mLog, theX, theY, theWidth, theHeight);
		mOwned.emplace_back(aWidget);
		(theParent != nullptr ? theParent : mManager)->AddWidget(aWidget);
		return aWidget;
	}

	int Now() const { return mApp->mUpdateCount; }
	// Runs the script due now and a few steps after it.
	void Run(int theUpdates = 2) { mDriver->RunUpdates(theUpdates); }
	// The log entries that are not mouse moves.
	std::vector<std::string> Events() const
	{
		std::vector<std::string> anEvents;
		for (const std::string& anEntry : mLog)
		{
			if (anEntry.find(" move ") == std::string::npos && anEntry.find(" update") == std::string::npos &&
				anEntry.find(" draw") == std::string::npos)
				anEvents.push_back(anEntry);
		}
		return anEvents;
	}
};

} // namespace Test
} // namespace Fenwix

#endif
