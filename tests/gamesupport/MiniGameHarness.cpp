/*
 * Runs one mini-game inside the real application's loop and records what happens to it. A widget
 * forwards steps, drawing and input to the host, which passes them to the attached game, if there
 * is one. Ended games move to a second list, so a game can end inside its own update and be
 * deleted on a later step. Message boxes run steps while open, so the attached game may change
 * across such a call. The fixtures put widget and host on screen, take them down in order, and can
 * swap one scene of the data.
 */
#include "gamesupport/MiniGameHarness.h"

#include "common/Corvane.h"
#include "shell/BigMessage.h"
#include "shell/GameApp.h"
#include "support/DataFolders.h"
#include "widgets/Widget.h"
#include "widgets/WidgetManager.h"

#include "SceneBuilder.h"
#include "SceneWriter.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace Fenwix
{
namespace Test
{

namespace
{

const float SKIP_SECONDS = 600.0f;

// The screen's part of the game loop: steps, drawing and input of the host, full screen.
class HostWidget : public Widget
{
public:
	explicit HostWidget(RecordingScreenSelect& theHost) : mHost(theHost) { Resize(0, 0, 1024, 768); }

	void Update() override { MarkDirty(); }
	void UpdateF(float theFrac) override { mHost.Step(theFrac); }
	void Draw(Graphics* g) override { mHost.Draw(g); }
	void MouseDown(int x, int y, int theClickCount) override { mHost.MouseDown(x, y, theClickCount); }
	void MouseUp(int x, int y, int theClickCount) override { mHost.MouseUp(x, y, theClickCount); }
	void MouseMove(int x, int y) override { mHost.MouseMove(x, y); }
	void MouseDrag(int x, int y) override { mHost.MouseDrag(x, y); }
	void KeyChar(char theChar) override { mHost.KeyChar(theChar); }
	void KeyDown(SDLKey theKey) override
	{
		mHost.KeyDown(theKey);
		// The host looks up its attached game for each call, so if the key-down ended the game,
		// this character reaches nothing.
		if (theKey == SDLK_BACKSPACE || theKey == SDLK_RETURN || theKey == SDLK_SPACE)
			mHost.KeyChar(static_cast<char>(theKey));
	}
	void KeyUp(SDLKey theKey) override { mHost.KeyUp(theKey); }

private:
	RecordingScreenSelect& mHost;
};

} // namespace

bool LinkAllBut(const std::string& theFrom, const std::string& theTo, const std::string& theExcept)
{
	DIR* aDir = opendir(theFrom.c_str());
	EXPECT_NE(aDir, nullptr) << theFrom;
	if (aDir == nullptr)
		return false;
	bool isLinked = true;
	while (dirent* anEntry = readdir(aDir))
	{
		std::string aName = anEntry->d_name;
		if (aName == "." || aName == ".." || aName == theExcept)
			continue;
		// The link stores its target as given, so theFrom should be absolute: a relative path
		// would be resolved from theTo. The loop goes on after a failure, so each failing name is
		// reported.
		bool isDone = symlink((theFrom + "/" + aName).c_str(), (theTo + "/" + aName).c_str()) == 0;
		EXPECT_TRUE(isDone) << aName;
		isLinked = isLinked && isDone;
	}
	closedir(aDir);
	return isLinked;
}

bool LinkSampleDataBut(const std::string& theFolder, const std::string& theScene)
{
	// Data is made as a real folder, because a scene written through a linked one would land in
	// the sample set itself. The second round of links needs the folder that mkdir makes.
	const std::string aData = theFolder + "/Data";
	return LinkAllBut(SampleDataFolder(), theFolder, "Data") && mkdir(aData.c_str(), 0755) == 0 &&
		   LinkAllBut(SampleDataFolder() + "/Data", aData, theScene);
}

RecordingScreenSelect::RecordingScreenSelect(GameApp* theApp, SceneGameMaker theMaker, int theID)
	: mJournal(theApp), mApp(theApp), mMaker(std::move(theMaker)), mID(theID)
{
}

RecordingScreenSelect::~RecordingScreenSelect() = default;

CEventListener* RecordingScreenSelect::InProgress() const
{
	// Ended games waiting for deletion are not searched, so Open makes a new game after a win.
	for (const std::unique_ptr<CEventListener>& aGame : mPuzzlesInProgress)
		if (aGame->mID == mID)
			return aGame.get();
	return nullptr;
}

CEventListener* RecordingScreenSelect::Open()
{
	mAttached = InProgress();
	if (mAttached == nullptr)
	{
		mPuzzlesInProgress.emplace_back(mMaker(mApp, this));
		mAttached = mPuzzlesInProgress.back().get();
	}
	return mAttached;
}

void RecordingScreenSelect::Step(float theFrac)
{
	// A box opened from a game's Update leads to Step being called again inside the outer call. If
	// Update calls PuzzleQuit, the box's steps run at depth 2 while the game's own methods are
	// still on the stack; the game is deleted at the next step of depth 1, and mDeleted rises by
	// 1.
	mStepDepth++;
	if (mStepDepth == 1)
	{
		mDeleted += static_cast<int>(mPuzzlesToErase.size());
		mPuzzlesToErase.clear();
	}
	if (mAttached != nullptr)
	{
		if (BigMessage::IsMessageBox())
		{
			mAlphas.push_back(bEmptyBox ? 0 : 255);
			mAttached->SetAlpha(mAlphas.back());
		}
		else
		{
			mAlphas.push_back(255);
			mAttached->SetAlpha(255);
			// Counted before the call, since Update may end the game and leave mAttached null.
			mUpdates++;
			mAttached->Update(theFrac);
		}
	}
	mStepDepth--;
}

void RecordingScreenSelect::Draw(Graphics* g)
{
	if (mAttached != nullptr)
		mAttached->Draw(g);
}

void RecordingScreenSelect::MouseDown(int x, int y, int theClickCount)
{
	mPanelInput.push_back("down " + std::to_string(x) + "," + std::to_string(y));
	if (mAttached != nullptr)
		mAttached->MouseDown(x, y, theClickCount);
}

void RecordingScreenSelect::MouseUp(int x, int y, int theClickCount)
{
	if (mAttached != nullptr)
		mAttached->MouseUp(x, y, theClickCount);
	mPanelInput.push_back("up " + std::to_string(x) + "," + std::to_string(y));
}

void RecordingScreenSelect::MouseMove(int x, int y)
{
	if (mAttached != nullptr)
		mAttached->MouseMove(x, y);
	mPanelInput.push_back("move " + std::to_string(x) + "," + std::to_string(y));
}

void RecordingScreenSelect::MouseDrag(int x, int y)
{
	if (mAttached != nullptr)
		mAttached->MouseDrag(x, y);
}

void RecordingScreenSelect::KeyChar(char theChar)
{
	if (mAttached != nullptr)
		mAttached->KeyChar(theChar);
}

void RecordingScreenSelect::KeyDown(SDLKey theKey)
{
	if (mAttached != nullptr)
		mAttached->KeyDown(theKey);
}

void RecordingScreenSelect::KeyUp(SDLKey theKey)
{
	if (mAttached != nullptr)
		mAttached->KeyUp(theKey);
}

void RecordingScreenSelect::PanelTip(const std::string& theTip, const char* thePanelObject, float theDelay)
{
	char aDelay[32];
	// %g drops trailing zeros: 2.0f is logged as "2" and 0.5f as "0.5".
	std::snprintf(aDelay, sizeof(aDelay), "%g", theDelay);
	mTips.push_back(theTip + " at " + thePanelObject + " after " + aDelay);
}

bool RecordingScreenSelect::Skip()
{
	if (mAttached == nullptr || !mAttached->HaveMenu() || mTime < SKIP_SECONDS)
		return false;
	const char* aText = bRelaxedMode ? "TIP32_TEXT_NOTIMER" : "TIP32_TEXT";
	if (!BigMessage::showMessageDialog(mApp->GetString(aText), mApp->GetString("TIP32_HEADER"), true))
		return false;
	// From 3600 s a skip leaves 3000, from exactly 600 it leaves 0. The clamp matters only if the
	// clock fell while the box was open.
	if (!bRelaxedMode)
		mTime = std::max(0.0f, mTime - SKIP_SECONDS);
	PuzzleQuit(0, true);
	return true;
}

bool RecordingScreenSelect::Reset()
{
	if (mAttached == nullptr || !mAttached->HaveMenu() || !mAttached->CanRestart())
		return false;
	if (!BigMessage::showMessageDialog(mApp->GetString("TIP33_TEXT"), mApp->GetString("TIP33_HEADER"), true))
		return false;
	// The box ran steps: a game that ended meanwhile is not restarted.
	if (mAttached == nullptr)
		return false;
	mAttached->Restart();
	return true;
}

void RecordingScreenSelect::SolveLater()
{
	if (mAttached == nullptr)
		return;
	// The game stays attached while the box is up, so the box's steps still give it alpha 0.
	ShowEmptyBox();
	mAttached = nullptr;
}

void RecordingScreenSelect::PuzzleQuit(int, bool)
{
	CEventListener* aGame = mAttached;
	if (aGame == nullptr)
		return;
	aGame->SolvePuzzle();
	mApp->PlaySample(SOUND_FOUND);
	ShowEmptyBox();
	std::vector<std::unique_ptr<CEventListener>>::iterator anEntry =
		std::find_if(mPuzzlesInProgress.begin(), mPuzzlesInProgress.end(),
					 [aGame](const std::unique_ptr<CEventListener>& theGame) { return theGame.get() == aGame; });
	if (anEntry != mPuzzlesInProgress.end())
	{
		// Ownership moves out before the entry is erased; erasing first would destroy a game that
		// may be the caller of this method.
		mPuzzlesToErase.push_back(std::move(*anEntry));
		mPuzzlesInProgress.erase(anEntry);
	}
	mAttached = nullptr;
	// Raised last, so a test waiting on mQuits finds the game already detached and queued for
	// deletion.
	mQuits++;
}

void RecordingScreenSelect::ShowEmptyBox()
{
	bEmptyBox = true;
	BigMessage::showMessageDialog("", "", false);
	bEmptyBox = false;
}

MiniGameFixture::MiniGameFixture() = default;

// Here, where the widget's type is complete.
MiniGameFixture::~MiniGameFixture() = default;

void MiniGameFixture::SetUp()
{
	GameFixture::SetUp();
	// A skip in the base SetUp returns only from that method, so it has to be checked here.
	if (!IsSkipped())
		LoadMainGroup();
}

void MiniGameFixture::TearDown()
{
	// The widget leaves the manager before it is destroyed, and goes before the host it refers to.
	// Both are gone before the base class tears down. mWidget is null when the test never called
	// Host.
	if (mWidget)
		mApp->mWidgetManager->RemoveWidget(mWidget.get());
	mWidget.reset();
	mHost.reset();
	GameFixture::TearDown();
}

void MiniGameFixture::Host(SceneGameMaker theMaker, int theID)
{
	mHost.reset(new RecordingScreenSelect(mApp.get(), std::move(theMaker), theID));
	mWidget.reset(new HostWidget(*mHost));
	mApp->mWidgetManager->AddWidget(mWidget.get());
	mApp->mWidgetManager->BringToFront(mWidget.get());
	mApp->mWidgetManager->SetFocus(mWidget.get());
}

int MiniGameFixture::SoundPlays(const std::string& thePath)
{
	int aCount = 0;
	// Matches any part of the path, so "snd/1" counts "snd/12" too.
	for (const SoundRecord& aSound : Log().mSounds)
		aCount += aSound.mFile.find(thePath) != std::string::npos;
	return aCount;
}

GameOptions_t ReplacedSceneFixture::Options()
{
	GameOptions_t anOptions;
	DataGen::SceneBuilder aBuilder = Scene();
	DataGen::SceneSpec aScene;
	// The built scene's name decides which sample scene is left unlinked, so building comes first.
	// A failure is recorded but the options are still returned, as ASSERT macros need a void
	// function.
	EXPECT_TRUE(aBuilder.Build(aScene));
	EXPECT_TRUE(LinkSampleDataBut(mFolder.Path(), aScene.mName));
	EXPECT_TRUE(DataGen::WriteSceneFiles(mFolder.Path(), aScene));
	anOptions.mDataFolder = mFolder.Path();
	return anOptions;
}

DataGen::SceneBuilder OwnSceneFixture::Scene()
{
	DataGen::SceneBuilder aBuilder(SceneName());
	AddObjects(aBuilder);
	return aBuilder;
}

} // namespace Test
} // namespace Fenwix
