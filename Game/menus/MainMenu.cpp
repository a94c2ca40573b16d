#include "menus/MainMenu.h"

#include "common/CheatMode.h"
#include "diary/Diary.h"
#include "menus/MenuDialog.h"
#include "menus/NewGame.h"
#include "menus/Options.h"
#include "menus/Profile.h"
#include "play/Player.h"
#include "play/ScreenSelect.h"
#include "scenes/Intro.h"
#include "scenes/ScnObject.h"
#include "shell/MusicChoice.h"
#include "shell/ShellApp.h"
#include "shell/TextFormat.h"

#include <cstdio>

namespace Fenwix
{

const char* const MENU_ITEM_OBJECTS[MenuLine::ITEM_COUNT] = {"PLAY", "PROFILES", "OPTIONS", "QUIT"};

namespace
{

const char* const LAST_PROFILE = "LastProfile";
const char* const TIP_TURNPAGE = "TIP_TURNPAGE";

// The store left the profile as it is: it is not to be played, nor saved over, now.
bool IsLeftAsItIs(ProfileStore::LoadResult theResult)
{
	return theResult == ProfileStore::PROFILE_UNREADABLE || theResult == ProfileStore::PROFILE_NEEDS_DATA;
}

} // namespace

MainMenu::MainMenu(ShellApp* theApp)
	: CEventListener(LISTENER_MAIN_MENU), ScnFile(theApp, "MainMenu", false, false, false)
{
	mProfiles.RemoveLeftovers();
	UpdateProfiles();
	mApp->RegistryReadString(LAST_PROFILE, &mProfileName);
	mProfileName = ProfileStore::LimitName(mProfileName);
	ReplacePlayerAndDiary();
	if (!mProfileName.empty())
	{
		ProfileStore::LoadResult aResult = LoadGame(mProfileName);
		bKeepLastProfile = IsLeftAsItIs(aResult);
		if (aResult != ProfileStore::PROFILE_LOADED)
			mProfileName.clear();
	}
	mProfileName = ListedName(mProfileName);
	// With the most profiles there may be, the player picks one of them, since no new one can be made.
	if (mProfileName.empty())
		OpenProfileChoice(mProfiles.mProfileList.size() >= ProfileStore::PROFILE_LIMIT);
	for (const char* anItem : MENU_ITEM_OBJECTS)
		if (ScnObject* anObject = FindObjByName(anItem))
			anObject->AutoDisappear();
	for (int aChapter = 0; aChapter <= LAST_CHAPTER; aChapter++)
	{
		for (bool isShadow : {false, true})
			if (ScnObject* aCase = CaseBoard(aChapter, isShadow))
				aCase->bOffscreen = true;
	}
	mLogo = new ScnFile(theApp, "Logo", false, false, false);
	mLogo->mOffsetX = LOGO_OFFSET_X;
	for (std::unique_ptr<ScnObject>& anObject : objects)
		anObject->cropLeft = anObject->cropTop = anObject->cropRight = anObject->cropBottom = 0;
}

MainMenu::~MainMenu()
{
	delete mDiary;
	delete mPlayer;
	delete mLogo;
	delete mOptions;
	delete mNewGame;
	delete mProfile;
}

bool MainMenu::UpdateProfiles()
{
	return mProfiles.UpdateProfiles();
}

ProfileStore::LoadResult MainMenu::LoadGame(const std::string& theName)
{
	ProfileStore::LoadResult aResult = mProfiles.LoadGame(theName, mPlayer, mDiary);
	if (aResult != ProfileStore::PROFILE_LOADED && aResult != ProfileStore::PROFILE_NOT_FOUND)
		ReplacePlayerAndDiary();
	return aResult;
}

void MainMenu::LoadCurrentProfile()
{
	if (IsLeftAsItIs(LoadGame(mProfileName)))
		mProfileName.clear();
}

std::string MainMenu::CaseName(int theChapter, bool isShadow)
{
	return StrFormat(isShadow ? "case_%d_shadow" : "case_%d", theChapter + 1);
}

ScnObject* MainMenu::CaseBoard(int theChapter, bool isShadow)
{
	return FindObjByName(CaseName(theChapter, isShadow).c_str());
}

// A profile keeps the letter case of its own name, whatever case it was asked for in.
std::string MainMenu::ListedName(const std::string& theName) const
{
	const SavedGameProfile* aProfile = mProfiles.Find(theName);
	return aProfile != nullptr ? aProfile->mProfileName : theName;
}

bool MainMenu::SaveGame(const std::string& theName)
{
	return mProfiles.SaveGame(theName, mPlayer, mDiary);
}

// Comes through the board however the game ends, perhaps from inside a modal wait, after Quit or
// the window's close button may have saved already. Without a profile (the current one was
// deleted) the last profile is recorded as none, so that the next start does not look for the
// deleted one.
bool MainMenu::Shutdown()
{
	if (mIsShutDown || mPlayer == nullptr)
		return true;
	RecordLastProfile();
	bool isSaved = mProfileName.empty() || SaveGame(mProfileName);
	if (!isSaved)
		fprintf(stderr, "The profile %s could not be saved\n", mProfileName.c_str());
	return isSaved;
}

bool MainMenu::SaveBeforeQuitting()
{
	if (mIsShutDown || mPlayer == nullptr)
		return true;
	if (SaveOrAsk(mProfileName) == SAVE_UNDECIDED)
		return false;
	RecordLastProfile();
	return true;
}

void MainMenu::RecordLastProfile()
{
	mIsShutDown = true;
	if (!mProfileName.empty() || !bKeepLastProfile)
		mApp->RegistryWriteString(LAST_PROFILE, mProfileName);
}

// OK, the default, tries again: the progress stays in the game meanwhile. Cancel goes on without
// saving. The question's text tells both.
MainMenu::SaveOutcome MainMenu::SaveOrAsk(const std::string& theName)
{
	while (!theName.empty() && !SaveGame(theName))
	{
		bool wasShown = false;
		bool isRetry = mApp->Ask("SAVEFAILED_TEXT", "SAVEFAILED_HEADER", &wasShown);
		if (!wasShown || mApp->IsShuttingDown())
			return SAVE_UNDECIDED;
		if (!isRetry)
			return SAVE_LET_GO;
	}
	return SAVE_DONE;
}

// The last profile goes to the settings file too: a game that ends without quitting (a crash, a
// kill) starts again on this profile.
void MainMenu::SaveAtCheckpoint()
{
	if (!mCheckpointDue || mApp->IsMessageBox())
		return;
	mCheckpointDue = false;
	if (mProfileName.empty() || SaveOrAsk(mProfileName) != SAVE_DONE)
		return;
	mApp->RegistryWriteString(LAST_PROFILE, mProfileName);
	mApp->SaveSettings();
}

void MainMenu::DeleteProfile(const SavedGameProfile& theProfile)
{
	const SavedGameProfile* aCurrent = mProfiles.Find(mProfileName);
	bool isCurrent = !mProfileName.empty() && aCurrent != nullptr && aCurrent->mPathName == theProfile.mPathName;
	if (mProfiles.DeleteProfile(theProfile) == ProfileStore::PROFILE_DELETED && isCurrent)
		mProfileName.clear();
	UpdateProfiles();
}

void MainMenu::OpenProfileChoice(bool theListFirst)
{
	if (theListFirst)
		mProfile = new Profile(mApp, this);
	else
		mNewGame = new NewGame(mApp, this);
}

void MainMenu::ReplacePlayerAndDiary()
{
	delete mPlayer;
	mPlayer = nullptr;
	ReplaceDiary();
	gCheatMode = 0;
	mPlayer = new Player(mApp);
	// Before any profile is loaded into it, so that the profile's screens are rebuilt.
	mPlayer->mHost = this;
}

void MainMenu::ReplaceDiary()
{
	delete mDiary;
	mDiary = new Diary(mApp, this);
}

void MainMenu::ShuffleMusic(bool bMainTheme, bool bForceChange, bool bRain)
{
	int aCutSceneSong = -1;
	if (mPlayer != nullptr && mPlayer->mIntro != nullptr)
	{
		std::vector<int> aSongs;
		for (const Frame_t& aFrame : mPlayer->mIntro->frames)
			aSongs.push_back(aFrame.mTrackID);
		aCutSceneSong = CutSceneSong(mPlayer->mIntro->mCurrentFrame, aSongs);
	}
	Fenwix::ShuffleMusic(mApp->Music(), bMainTheme, bForceChange, bRain, aCutSceneSong);
}

void MainMenu::UpdateMusic()
{
	bool isMainTheme = bMenu || IsDiaryOpen() || mPlayer->mIntro != nullptr;
	ShuffleMusic(isMainTheme, false, !isMainTheme && IsRainInPlay());
}

bool MainMenu::IsRainInPlay() const
{
	ScreenSelect* aScreen = mPlayer->mScreenSelect;
	ScnFileInfo_s* anEntry = aScreen != nullptr ? aScreen->ActiveEntry() : nullptr;
	return anEntry != nullptr && anEntry->mFile != nullptr && anEntry->mFile->bRain;
}

void MainMenu::Update(float theFrac)
{
	UpdateMusic();
	SaveAtCheckpoint();
	if (IsDiaryOpen())
		return UpdateDiary(theFrac);
	mPlayer->Update(theFrac);
	if (!bMenu)
		return;
	ScnFile::Update(theFrac);
	if (mHighlightID >= 0 && mHighlightID < static_cast<int>(objects.size()))
		objects[static_cast<size_t>(mHighlightID)]->mAlpha = 255;
	for (const char* anItem : MENU_ITEM_OBJECTS)
		if (ScnObject* anObject = FindObjByName(anItem))
			anObject->bOffscreen = false;
	float aSeconds = theFrac * 0.01f;
	TellProfileNotes();
	if (DialogWithoutResult() != nullptr)
		fOffsetBox = 1.0f;
	else if (!mApp->IsMessageBox())
		TakeDialogResults();
	fTime += aSeconds;
	UpdateDialogs(aSeconds);
}

// A closed diary ends here: play goes on where it was, or, when the diary was opened to end an
// episode, with the next one.
void MainMenu::UpdateDiary(float theFrac)
{
	mDiary->Update(theFrac);
	if (!mDiary->bClose || mDiary->t > 0)
		return;
	mDiary->mActiveListeners.clear();
	bDiary = false;
	mPlayer->mPaused = 0;
	mPlayer->MouseMove(0, 0);
	if (!mDiary->bPlayAfterClose)
		return;
	mApp->PageEffect(this);
	bMenu = false;
	mPlayer->fTipTimeout = 0;
	mDiary->bPlayAfterClose = false;
	mPlayer->AllCluesFound();
	mPlayer->SetTipShown(TIP_TURNPAGE);
}

// A profile file found damaged was set aside (the game goes on as for a profile that does not
// load), one did not open, or a profile was not played for its data: the player is told of each
// once, when no other message is up.
void MainMenu::TellProfileNotes()
{
	if (mApp->IsMessageBox())
		return;
	std::string aFiles;
	if (mProfiles.TakeDamageNote())
		mApp->ShowMessage(mApp->GetString("PROFILEDAMAGED_TEXT"), mApp->GetString("PROFILEDAMAGED_HEADER"), false);
	else if (!(aFiles = mProfiles.TakeUnreadableNote()).empty())
		TellFiles("PROFILEUNREADABLE", aFiles);
	else if (!(aFiles = mProfiles.TakeDataNote()).empty())
		TellFiles("DATADAMAGED", aFiles);
}

// A data set without the text still names the files.
void MainMenu::TellFiles(const std::string& theId, const std::string& theFiles)
{
	std::string aText = mApp->GetString(theId + "_TEXT");
	mApp->ShowMessage(aText.empty() ? theFiles : aText + "\n" + theFiles, mApp->GetString(theId + "_HEADER"), false);
}

std::array<MenuDialog*, 3> MainMenu::Dialogs() const
{
	return {mOptions, mNewGame, mProfile};
}

MenuDialog* MainMenu::DialogWithoutResult()
{
	for (MenuDialog* aDialog : Dialogs())
		if (aDialog != nullptr && aDialog->mResult == MenuDialog::RESULT_OPEN)
			return aDialog;
	return nullptr;
}

// The options dialog's choices took effect as they were made: OK only closes it, Credits opens the
// diary on its credits.
void MainMenu::TakeDialogResults()
{
	if (mOptions != nullptr)
	{
		if (mOptions->mResult == SettingsDialog::RESULT_SECOND)
			OpenCredits();
		delete mOptions;
		mOptions = nullptr;
	}
	if (mNewGame != nullptr)
		StartNewProfile();
	if (mProfile != nullptr)
		TakeProfileResult();
	fOffsetBox = 0;
}

// The current profile may have been deleted in the dialog (DeleteProfile); then Cancel too switches
// to the selected row. A current profile that is not listed for another reason (its first save
// failed) stays current, so that its progress is still saved. New is refused with the most
// profiles there may be.
void MainMenu::TakeProfileResult()
{
	int aResult = mProfile->mResult;
	int aRow = mProfile->mActiveProfile;
	delete mProfile;
	mProfile = nullptr;
	const std::vector<SavedGameProfile>& aList = mProfiles.mProfileList;
	if (aResult == Profile::RESULT_NEW && aList.size() < ProfileStore::PROFILE_LIMIT)
		mNewGame = new NewGame(mApp, this);
	else if (aResult == Profile::RESULT_NEW)
		TellTooManyProfiles();
	bool isSwitch = aResult == Profile::RESULT_ACCEPT || (aResult == Profile::RESULT_CANCEL && mProfileName.empty());
	if (isSwitch && aRow >= 0 && aRow < static_cast<int>(aList.size()))
		SwitchProfile(aList[static_cast<size_t>(aRow)].mProfileName);
	if (mProfileName.empty() && mProfiles.mProfileList.empty() && mNewGame == nullptr)
		mNewGame = new NewGame(mApp, this);
}

void MainMenu::TellTooManyProfiles()
{
	int aCount = static_cast<int>(mProfiles.mProfileList.size());
	int aLimit = static_cast<int>(ProfileStore::PROFILE_LIMIT);
	mApp->ShowMessage(FormatTextNumbers(mApp->GetString("TOOMANYGAMES"), aCount, aLimit),
								  mApp->GetString("TOOMANYGAMES_HEADER"), false);
}

// A profile stored without a name plays as the string table's detective.
void MainMenu::SwitchProfile(const std::string& theName)
{
	if (SaveOrAsk(mProfileName) == SAVE_UNDECIDED)
		return;
	mProfileName = theName.empty() ? mApp->GetString("DETECTIVE") : theName;
	ReplacePlayerAndDiary();
	LoadCurrentProfile();
}

// The old profile is saved before the new one is loaded into a fresh player and diary.
void MainMenu::StartNewProfile()
{
	std::string aName = mNewGame->mText;
	delete mNewGame;
	mNewGame = nullptr;
	if (SaveOrAsk(mProfileName) == SAVE_UNDECIDED)
		return;
	mProfileName = ListedName(aName);
	ReplacePlayerAndDiary();
	LoadCurrentProfile();
	SaveOrAsk(mProfileName);
}

void MainMenu::UpdateDialogs(float theSeconds)
{
	if (mOptions != nullptr)
		mOptions->Update(theSeconds);
	if (mNewGame != nullptr)
		mNewGame->Update(theSeconds);
	if (mProfile != nullptr)
		mProfile->Update(theSeconds);
}

} // namespace Fenwix
