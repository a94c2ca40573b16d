/*
 * Runs the investigation screen: a list of scenes, one of them active, with a side panel and
 * perhaps a mini-game over the scene. AddScreen loads a scene and SetActiveScreen enters it; each
 * step then updates it, counts its items and, when none are left, lets FinishScene report it, open
 * the way to other scenes or tell the player that the episode is done. Calls made during a step
 * can change the list, so entries are looked up again after them. For the same reason erased
 * scenes are set aside in mRetiredFiles and deleted at the start of a later outermost update.
 */
#include "play/ScreenSelect.h"

#include "common/Corvane.h"
#include "graphics/Graphics.h"
#include "platform/CaseCompare.h"
#include "play/Player.h"
#include "play/PlayHost.h"
#include "shell/BigMessage.h"
#include "shell/ShellApp.h"
#include "shell/Tooltip.h"

#include <algorithm>

namespace Fenwix
{

namespace
{

// The panel's button objects that start hidden: only the plain buttons show at first.
const char* const PANEL_HIDDEN_AT_START[] = {
	"Journal_pressed", "Journal_highlight", "Hint_pressed_interior", "Hint_interior", "Hint_highlight_interior",
	"Hint_pressed", "Hint_highlight", "Menu_pressed", "Menu_highlight", "Destination_pressed",
	"Destination_highlight"};

// The panel scene is drawn, and its buttons are hit, this far right of the screen's left edge.
const int PANEL_OFFSET_X = 845;

const char* const TIP_DESTINATION_LIST = "TIP_DESTINATION_1";

} // namespace

// The scene is not loaded yet: mFile stays null until InitScreen, and -1 marks ids not yet looked
// up.
ScnFileInfo_s::ScnFileInfo_s(const std::string& theName, int theClues, const std::string& theTitle,
                             const std::string& theChildName, int thePuzzleLevel)
	: mName(theName),
	  mTitle(theTitle),
	  mClues(theClues),
	  mInitialClues(theClues),
	  mFile(nullptr),
	  mChildName(theChildName),
	  mChildID(-1),
	  mObjectID(-1),
	  mPuzzleLevel(thePuzzleLevel),
	  mSubGlobalAlpha(0.0f),
	  mSubEventListener(nullptr)
{
}

ScreenSelect::ScreenSelect(ShellApp* theApp, Player* thePlayer)
	: ScnFile(theApp, "map", false, false, false),
	  CEventListener(LISTENER_SCREEN_SELECT),
	  mActiveScreenID(-1),
	  mBackScreenID(-1),
	  mHighlightID(-1),
	  bForceHiddenSymbol(false),
	  bQuit2Menu(false),
	  bSkip(false),
	  bDestinationSelect(false),
	  mMX(0),
	  mMY(0),
	  bMenuHighlight(false),
	  bPushedTimer(false),
	  bAllCluesFound(false),
	  fAllCluesFoundAlpha(0.0f),
	  fLastFoundObject(0.0f),
	  bSkipHighlight(false),
	  bSolveLaterHighlight(false),
	  bResetHighlight(false),
	  mMouseX(0),
	  mMouseY(0),
	  bPictureMode(false),
	  mPlayer(thePlayer),
	  mMenu(new ScnFile(theApp, "Menu", false, false, false)),
	  mLogoPanel(theApp->GetImage("Data\\Menu\\logo_panel_small")),
	  ps(new CParticleSystem(0, 0, 0, 0, 0, 5, 0, true, 100)),
	  mPickupObject(nullptr),
	  bMouseDown(false),
	  bPrevMouseDown(false),
	  mUpdateDepth(0)
{
	fTime = 0.0f;
	for (std::unique_ptr<ScnObject>& anObject : objects)
	{
		// Map objects start clear and MarkMapObjects shows those of listed scenes; effects keep
		// their own alpha.
		if ((anObject->flags & ScnObject::FLAG_EFFECT) == 0)
			anObject->mAlpha = 0;
		anObject->bProjected = false;
	}
	// Every panel draw sets the same offset; set now, the journal's place is right before the
	// first draw too.
	mMenu->mOffsetX = PANEL_OFFSET_X;
	for (const char* aName : PANEL_HIDDEN_AT_START)
	{
		if (ScnObject* anObject = PanelObject(aName))
			anObject->bOffscreen = true;
	}
	ps->mR = 200;
	ps->mG = 200;
	ps->mB = 255;
}

// The games in progress are the player's: it deletes them itself when it drops the screen, since
// a screen it has dropped may outlive the step and must not take the next screen's games along.
ScreenSelect::~ScreenSelect()
{
	// Sounds are stopped first, while the scenes still exist. The entries hold plain pointers, so
	// the scenes must be deleted by hand.
	SilenceScenes();
	for (ScnFileInfo_s& anEntry : mScreens)
		delete anEntry.mFile;
	mScreens.clear();
}

void ScreenSelect::SilenceScenes()
{
	for (ScnFileInfo_s& anEntry : mScreens)
	{
		if (anEntry.mFile != nullptr)
			anEntry.mFile->StopAllSounds();
	}
}

PlayHost* ScreenSelect::Host() const
{
	return mPlayer->mHost;
}

ScnObject* ScreenSelect::PanelObject(const char* theName)
{
	return mMenu->FindObjByName(theName);
}

// The result points into mScreens, so adding or erasing a scene can make it invalid. Fetch it
// again after calls that may do so.
ScnFileInfo_s* ScreenSelect::ActiveEntry()
{
	return IsEntry(mActiveScreenID) ? &mScreens[static_cast<size_t>(mActiveScreenID)] : nullptr;
}

CEventListener* ScreenSelect::ActiveGame()
{
	ScnFileInfo_s* anEntry = ActiveEntry();
	return anEntry != nullptr ? anEntry->mSubEventListener : nullptr;
}

bool ScreenSelect::HasGame(const ScnFileInfo_s& theEntry)
{
	// A game counts both while it waits to open, through mPuzzleLevel, and while it runs, through
	// mSubEventListener.
	return theEntry.mPuzzleLevel != 0 || theEntry.mSubEventListener != nullptr;
}

void ScreenSelect::JournalPoint(int* theX, int* theY)
{
	ScnObject* aJournal = PanelObject("Journal");
	// The journal button sits further left by JOURNAL_SHIFT when no other scene has work.
	int aShift = MultipleScreens() ? 0 : JOURNAL_SHIFT;
	*theX = aJournal != nullptr ? static_cast<int>(aJournal->x + mMenu->mOffsetX - aShift) : 0;
	*theY = aJournal != nullptr ? static_cast<int>(aJournal->y) : 0;
}

int ScreenSelect::CountVisibleItems(const ScnFileInfo_s& theEntry) const
{
	if (theEntry.mFile == nullptr)
		return 0;
	int aCount = 0;
	for (int anIndex : theEntry.mFile->mItems)
	{
		if (anIndex >= 0 && anIndex < static_cast<int>(theEntry.mFile->objects.size()) &&
		    !theEntry.mFile->objects[static_cast<size_t>(anIndex)]->bOffscreen)
			aCount++;
	}
	return aCount;
}

std::vector<SceneProgress_s> ScreenSelect::Progress() const
{
	std::vector<SceneProgress_s> aScenes;
	for (const ScnFileInfo_s& anEntry : mScreens)
		aScenes.push_back({anEntry.mClues, HasGame(anEntry)});
	return aScenes;
}

bool ScreenSelect::MultipleScreens()
{
	return Fenwix::MultipleScreens(Progress(), mActiveScreenID);
}

void ScreenSelect::MarkMapObjects()
{
	for (std::unique_ptr<ScnObject>& anObject : objects)
	{
		// Takes back the earlier marks, known by their full alpha, before the listed scenes are
		// marked afresh.
		if (anObject->mAlpha == 255 && (anObject->flags & ScnObject::FLAG_EFFECT) == 0)
		{
			anObject->mAlpha = 0;
			anObject->bProjected = false;
		}
	}
	for (ScnFileInfo_s& anEntry : mScreens)
	{
		anEntry.mObjectID = FindObjByNameID(anEntry.mName.c_str());
		if (anEntry.mObjectID == -1)
			continue;
		ScnObject& aMark = *objects[static_cast<size_t>(anEntry.mObjectID)];
		aMark.mAlpha = 255;
		aMark.bProjected = false;
	}
}

void ScreenSelect::ShowDestinationButton()
{
	if (ScnObject* aButton = PanelObject("Destination"))
		aButton->bOffscreen = mScreens.size() < 2;
}

void ScreenSelect::HideHint()
{
	if (ScnObject* aHint = PanelObject("Hint"))
		aHint->bOffscreen = true;
}

int ScreenSelect::AddScreen(const std::string& theName, int theClues, const std::string& theChildName,
                            int thePuzzleLevel)
{
	std::string aTitle = mApp->GetString(StringToLower("title_" + theName));
	mScreens.push_back(ScnFileInfo_s(theName, theClues, aTitle, theChildName, thePuzzleLevel));
	int anIndex = static_cast<int>(mScreens.size()) - 1;
	MarkMapObjects();
	// Taken after push_back, which may move the entries in memory.
	ScnFileInfo_s& anEntry = mScreens.back();
	if (!anEntry.mChildName.empty() && anEntry.mChildID == -1)
	{
		// The child is looked up among the scenes present now, ignoring letter case; one added
		// later leaves mChildID at -1.
		for (size_t i = 0; i < mScreens.size(); i++)
		{
			if (stricmp(mScreens[i].mName.c_str(), anEntry.mChildName.c_str()) == 0)
			{
				anEntry.mChildID = static_cast<int>(i);
				break;
			}
		}
	}
	InitScreen(anIndex);
	ShowDestinationButton();
	return anIndex;
}

void ScreenSelect::InitScreen(int theID)
{
	// A scene already loaded is left alone, so a second call neither replaces nor leaks it.
	if (!IsEntry(theID) || mScreens[static_cast<size_t>(theID)].mFile != nullptr)
		return;
	ScnFileInfo_s& anEntry = mScreens[static_cast<size_t>(theID)];
	anEntry.mFile = new ScnFile(mApp, anEntry.mName, false, true, false);
	anEntry.mFile->mOnPickup = mPlayer;
	anEntry.mFile->FillItems(anEntry.mClues, false);
	// The count becomes what the scene really lists: if 12 are asked for and 10 listed, it is 10.
	anEntry.mClues = static_cast<int>(anEntry.mFile->mItems.size());
}

void ScreenSelect::SetActiveScreen(int theID)
{
	if (!IsEntry(theID))
		theID = -1;
	mPlayer->UndoTip();
	fAllCluesFoundAlpha = 0.0f;
	bAllCluesFound = false;
	mPlayer->mPaused = 0;
	// mActiveScreenID must still hold the old index here. After an erase it may name a neighbour
	// or nothing, but Retire has already silenced the removed scene.
	if (ScnFileInfo_s* anOld = ActiveEntry())
	{
		if (anOld->mFile != nullptr)
			anOld->mFile->StopAllSounds();
	}
	mActiveScreenID = theID;
	// Counts are refreshed before Progress is read below, since the choice of destination
	// selection depends on them.
	for (ScnFileInfo_s& anEntry : mScreens)
		anEntry.mClues = CountVisibleItems(anEntry);
	if (!mScreens.empty())
	{
		bDestinationSelect = DestinationSelectOnEntering(Progress(), mActiveScreenID,
		                                                 mPlayer->TipShown(TIP_DESTINATION_LIST),
		                                                 mPlayer->mActiveChapterID);
		if (theID != -1 && MultipleScreens())
			bAllCluesFound = mScreens[static_cast<size_t>(theID)].mClues < 1;
	}
	if (theID != -1)
	{
		if (ScnObject* aHint = PanelObject("Hint"))
			aHint->bOffscreen = HasGame(mScreens[static_cast<size_t>(theID)]) || bDestinationSelect;
	}
	fLastFoundObject = 0.0f;
	// Comes after the new scene's state is settled, because the player judges the waiting tip by
	// that state.
	mPlayer->DropStaleTip(this);
	ScnFileInfo_s* anEntry = ActiveEntry();
	if (anEntry == nullptr || anEntry->mFile == nullptr)
		return;
	anEntry->mFile->EnterScene();
	if (!Host()->IsMenuShown())
		Host()->ShuffleMusic(false, true, anEntry->mFile->bRain);
}

void ScreenSelect::EraseScreen(int theID)
{
	if (!IsEntry(theID))
		return;
	// The carried object belongs to the active scene and must not be used once that scene goes.
	if (theID == mActiveScreenID)
		mPickupObject = nullptr;
	// The erase may come from within this scene's own update, so it is set aside rather than
	// deleted here.
	Retire(mScreens[static_cast<size_t>(theID)].mFile);
	mScreens.erase(mScreens.begin() + theID);
	// mActiveScreenID is still the index from before the erase, while the size is the one after
	// it, as ActiveAfterErase expects.
	SetActiveScreen(ActiveAfterErase(mActiveScreenID, theID, static_cast<int>(mScreens.size())));
}

void ScreenSelect::ClearItems()
{
	if (!mScreens.empty() && mScreens.back().mFile != nullptr)
		mScreens.back().mFile->mItems.clear();
}

void ScreenSelect::Retire(ScnFile* theFile)
{
	if (theFile == nullptr)
		return;
	theFile->StopAllSounds();
	mRetiredFiles.push_back(std::unique_ptr<ScnFile>(theFile));
}

bool ScreenSelect::IsPaused() const
{
	return mApp->IsMessageBox() || Host()->IsMenuShown() || Host()->IsDiaryShown() ||
	       mApp->IsTooltip() || mPlayer->mPaused != 0;
}

void ScreenSelect::Update(float theFrac)
{
	// A nested update finds the depth above 0 and keeps the retired scenes, which an outer step
	// may still be running.
	if (mUpdateDepth == 0)
		mRetiredFiles.clear();
	mUpdateDepth++;
	if (ActiveEntry() != nullptr)
	{
		if (IsPaused())
			UpdatePaused(theFrac);
		else
			UpdateRunning(theFrac);
	}
	mUpdateDepth--;
}

void ScreenSelect::UpdatePaused(float theFrac)
{
	fTime += 0.01f * theFrac;
	if (ScnFile* aFile = ActiveEntry()->mFile)
	{
		bool bSounds = aFile->bUpdateSounds;
		// The scene keeps moving during a pause but leaves its sounds alone. The flag can be put
		// back even if the entry is erased meanwhile, since Retire keeps the scene alive.
		aFile->bUpdateSounds = false;
		aFile->Update(theFrac);
		aFile->bUpdateSounds = bSounds;
	}
	ScnFileInfo_s* anEntry = ActiveEntry();
	if (anEntry == nullptr || anEntry->mSubEventListener == nullptr)
		return;
	// A message box without text hides the game altogether; UpdateGame brings it back to 255 when
	// play goes on.
	if (mApp->IsMessageBox() && mApp->MessageBox()->mMessage.empty())
		anEntry->mSubGlobalAlpha = 0.0f;
	anEntry->mSubEventListener->SetAlpha(static_cast<int>(anEntry->mSubGlobalAlpha));
}

void ScreenSelect::PunishMisclicks(float theSeconds)
{
	if (!mMisclicks.Decay(theSeconds, mPlayer->mPaused != 0))
		return;
	// The penalty applies even when a message box is already open; in that case its own message is
	// left out.
	const char* aMessage = ApplyMisclickPenalty(mPlayer->bRelaxedMode, mPlayer->mTime, mPlayer->fHint);
	if (!mApp->IsMessageBox())
		mApp->ShowMessage(mApp->GetString(aMessage), mApp->GetString("STATUS2_HEADER"), false);
}

bool ScreenSelect::IsSceneBusy(ScnFile& theFile, float theSeconds)
{
	bool bObjectsBusy = false;
	for (const std::unique_ptr<ScnObject>& anObject : theFile.objects)
		bObjectsBusy = bObjectsBusy || ObjectKeepsSceneBusy(anObject->flags);
	SceneActivity_s anActivity = {theFile.fQuakeTime, mPlayer->DiaryPuzzlesInProgress(), bObjectsBusy};
	// This also runs down the scene's delay by theSeconds, so it should be called once a step.
	return SceneBusy(theFile.fAllItemsFoundDelay, theSeconds, anActivity);
}

void ScreenSelect::UpdateRunning(float theFrac)
{
	float aSeconds = 0.01f * theFrac;
	fTime += aSeconds;
	// Idle time starts over while an object is carried or a game is open, as the player is then
	// busy.
	if (mPickupObject != nullptr || ActiveGame() != nullptr)
		fLastFoundObject = 0.0f;
	else
		fLastFoundObject += aSeconds;
	ps->Update(aSeconds);
	PunishMisclicks(aSeconds);
	ScnFileInfo_s* anEntry = ActiveEntry();
	if (anEntry == nullptr)
		return;
	if (ScnFile* aFile = anEntry->mFile)
	{
		bool bSounds = aFile->bUpdateSounds;
		if (anEntry->mSubEventListener != nullptr)
			aFile->bUpdateSounds = false;
		aFile->Update(theFrac);
		aFile->bUpdateSounds = bSounds;
		// The scene's listeners may have changed the list: the entry is read again.
		anEntry = ActiveEntry();
		if (anEntry == nullptr || anEntry->mFile == nullptr)
			return;
		// A carried object still counts as one item, so taking the last one does not finish the
		// scene until it is let go.
		int aCount = CountVisibleItems(*anEntry) + (mPickupObject != nullptr ? 1 : 0);
		anEntry->mClues = aCount;
		if (aCount == 0 && IsSceneBusy(*anEntry->mFile, aSeconds))
			aCount = 1;
		// The darkening builds up over one second, and drops at once when its reason goes.
		if (anEntry->mSubEventListener != nullptr || (aCount == 0 && MultipleScreens()))
			fAllCluesFoundAlpha = std::min(fAllCluesFoundAlpha + aSeconds, 1.0f);
		else
			fAllCluesFoundAlpha = 0.0f;
		if (aCount == 0 && !FinishScene())
			return;
		anEntry = ActiveEntry();
		if (aCount == 0 && anEntry != nullptr && !mApp->IsMessageBox() && anEntry->mPuzzleLevel != 0)
		{
			anEntry->mClues = 0;
			SpawnPuzzle();
			// The level is cleared after the puzzle has been started, so it starts once. From then
			// on the open listener makes HasGame true.
			if ((anEntry = ActiveEntry()) != nullptr)
				anEntry->mPuzzleLevel = 0;
		}
	}
	UpdateGame(theFrac);
}

// Returns true when a game waits or runs, so that UpdateRunning goes on to it. False ends the
// step, either because the scene must wait or because the player has been told and may have
// dropped this screen.
bool ScreenSelect::FinishScene()
{
	if (!bAllCluesFound && ActiveGame() == nullptr)
	{
		bAllCluesFound = true;
		mApp->ShowMessage(mApp->GetString("TIP16_TEXT"), mApp->GetString("TIP16_HEADER"), false);
	}
	ScnFileInfo_s* anEntry = ActiveEntry();
	if (anEntry == nullptr)
		return false;
	if (anEntry->mPuzzleLevel != 0 || anEntry->mSubEventListener != nullptr)
		return true;
	bool bFree = !mApp->IsMessageBox() && mPlayer->mPaused == 0 && !Host()->IsDiaryShown();
	bool bElsewhere = MultipleScreens();
	bool bTipShown = mPlayer->TipShown(TIP_DESTINATION_LIST);
	if (bFree && bElsewhere && DestinationSelectAllowed(bTipShown, mPlayer->mActiveChapterID))
	{
		bDestinationSelect = true;
		HideHint();
	}
	// While other scenes have work, the episode ends only when their items are picked up and their
	// open games solved.
	if (!bFree || (bElsewhere && !OtherScenesDone()))
		return false;
	if (bElsewhere && bTipShown)
	{
		bDestinationSelect = true;
		HideHint();
	}
	// The player may drop this screen for the next episode's: nothing of it is touched afterwards.
	mPlayer->AllCluesFound();
	return false;
}

bool ScreenSelect::OtherScenesDone()
{
	for (size_t i = 0; i < mScreens.size(); i++)
	{
		if (static_cast<int>(i) == mActiveScreenID)
			continue;
		const ScnFileInfo_s& anEntry = mScreens[i];
		if (anEntry.mSubEventListener != nullptr && !anEntry.mSubEventListener->IsPuzzleSolved())
			return false;
		// A scene that is not loaded holds nothing back.
		if (anEntry.mFile == nullptr)
			continue;
		for (int anIndex : anEntry.mFile->mItems)
		{
			if (anIndex >= 0 && anIndex < static_cast<int>(anEntry.mFile->objects.size()) &&
			    !anEntry.mFile->objects[static_cast<size_t>(anIndex)]->bPickedup)
				return false;
		}
	}
	return true;
}

void ScreenSelect::Draw(Graphics* g)
{
	ScnFileInfo_s* anEntry = ActiveEntry();
	if (anEntry == nullptr || anEntry->mFile == nullptr)
		return;
	ScnFile& aFile = *anEntry->mFile;
	// Under a game the scene is a still backdrop: its effects rest.
	bool bGame = anEntry->mSubEventListener != nullptr;
	bool bEffects = aFile.bDrawEffects;
	if (bGame)
		aFile.bDrawEffects = false;
	aFile.Draw(g, 0);
	aFile.bDrawEffects = bEffects;
	if (fAllCluesFoundAlpha > 0.0f)
	{
		// The darkening reaches half black: an alpha of 0.5 gives 64 and 1 gives 128.
		g->SetColor(Color(0, 0, 0, static_cast<int>(128 * fAllCluesFoundAlpha)));
		g->FillRect(0, 0, 1024, 768);
	}
	if (bGame)
		anEntry->mSubEventListener->Draw(g);
	// The shade of a paused game lies under the panel.
	mPlayer->DrawPause(g);
	DrawPanel(g);
	// The scene's second layer goes over the panel, and is left out under a game or a pause.
	if (!bGame && mPlayer->mPaused == 0)
		aFile.Draw(g, 1);
	// The carried object goes over everything.
	if (mPickupObject != nullptr)
	{
		mPickupObject->Draw(g, aFile.img.get(), &aFile);
		aFile.ObjectDrawn(g, mPickupObject);
	}
}

void ScreenSelect::UpdateGame(float theFrac)
{
	// Looked up afresh, so a puzzle opened earlier in this step gets its first update at once.
	ScnFileInfo_s* anEntry = ActiveEntry();
	if (anEntry == nullptr || anEntry->mSubEventListener == nullptr)
		return;
	anEntry->mSubGlobalAlpha = 255.0f;
	anEntry->mSubEventListener->SetAlpha(255);
	anEntry->mSubEventListener->Update(theFrac);
}

} // namespace Fenwix
