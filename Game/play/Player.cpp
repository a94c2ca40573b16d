#include "play/Player.h"

#include "common/CheatMode.h"
#include "common/SavedStateReader.h"
#include "common/Serialize.h"
#include "journal/DiaryPages.h"
#include "play/GameTable.h"
#include "play/PlayHost.h"
#include "play/ScreenSelect.h"
#include "scenes/Intro.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace Fenwix
{

namespace
{

// Bounds of the values a profile may hold. They are wide enough for every state the game reaches
// and keep the clock's arithmetic and the list sizes sane for a file written by anything else.
const int MAX_MINUTES = 24 * 60;
const float MAX_SECONDS = MAX_MINUTES * 60.0f;
const int LAST_CHAPTER = 5;
const int MAX_EPISODE = 99;
const int MAX_TIPS = 1000;
const float MAX_TIP_DELAY = 3600.0f;
const int MAX_SCREEN_COORDINATE = 32767;
const int MAX_GAMES_IN_PROGRESS = 64;

const char* const KEY_TIPS_SHOWN = "mTipsShown";
const char* const KEY_DIFFICULTY = "mDifficulty";
const char* const KEY_GAME_COUNT = "mPuzzlesInProgress.size";
const char* const KEY_GAME_ID = "mPuzzlesInProgress.mID";
const char* const KEY_ACTIVE_SCREEN = "mActiveEventListener->mID";
// Written by the investigation screen: its keys stand beside a cut-scene's too when the screen
// waits through it.
const char* const KEY_SCREEN_COUNT = "mScreens.size";

// The values of a profile that the Player takes over, read in full before any is taken.
struct SavedPlayer_t
{
	float mTime;
	int mMaxTime;
	int fHint;
	int mKeys;
	int mLevelID;
	int mActiveEpisodeID;
	int mActiveChapterID;
	int mChaptersUnlocked;
	bool bRelaxedMode;
	bool bSelectGameMode;
	int mCheatMode;
	int mDifficulty[Player::DIFFICULTY_COUNT];
	std::vector<std::string> mTipsShown;
	float fTipTimeout;
	std::string mTip;
	int mTipX;
	int mTipY;
	// The active screen: 0 for none, else LISTENER_SCREEN_SELECT or LISTENER_INTRO.
	int mActiveScreen;
	// The listener ids of the games in progress, in list order.
	std::vector<int> mGameIDs;
};

void ReadSavedPlayer(SavedStateReader& theReader, SavedPlayer_t& theSaved)
{
	if (!theReader.Bool("PlayerSaved"))
		theReader.Fail("no saved game");
	theSaved.mTime = theReader.Float("mTime", 0.0f, MAX_SECONDS);
	theSaved.mMaxTime = theReader.Int("mMaxTime", 0, MAX_MINUTES);
	theSaved.fHint = theReader.Int("fHint", 0, 1);
	theSaved.mKeys = theReader.Int("mKeys", INT_MIN, INT_MAX);
	theSaved.mLevelID = theReader.Int("mLevelID", INT_MIN, INT_MAX);
	theSaved.mActiveEpisodeID = theReader.Int("mActiveEpisodeID", -1, MAX_EPISODE);
	theSaved.mActiveChapterID = theReader.Int("mActiveChapterID", -1, LAST_CHAPTER);
	theSaved.mChaptersUnlocked = theReader.Int("mChaptersUnlocked", -1, LAST_CHAPTER);
	theSaved.bRelaxedMode = theReader.Bool("bRelaxedMode");
	theSaved.bSelectGameMode = theReader.Bool("bSelectGameMode");
	theSaved.mCheatMode = theReader.Int("QAZMER", 0, 1);
	for (int i = 0; i < Player::DIFFICULTY_COUNT; i++)
		theSaved.mDifficulty[i] = theReader.Int(CSerialization::IP(KEY_DIFFICULTY, i), INT_MIN, INT_MAX);
	int aTipCount = theReader.Int("mTipsShownSize", 0, MAX_TIPS);
	for (int i = 0; i < aTipCount && theReader.Ok(); i++)
		theSaved.mTipsShown.push_back(theReader.Text(CSerialization::IP(KEY_TIPS_SHOWN, i)));
	theSaved.fTipTimeout = theReader.Float("fTipTimeout", 0.0f, MAX_TIP_DELAY);
	theSaved.mTip = theReader.Text("mTip");
	theSaved.mTipX = theReader.Int("mTipX", -MAX_SCREEN_COORDINATE, MAX_SCREEN_COORDINATE);
	theSaved.mTipY = theReader.Int("mTipY", -MAX_SCREEN_COORDINATE, MAX_SCREEN_COORDINATE);
	// Written only while a screen is active.
	theSaved.mActiveScreen = 0;
	if (theReader.Has(KEY_ACTIVE_SCREEN))
	{
		theSaved.mActiveScreen = theReader.Int(KEY_ACTIVE_SCREEN, LISTENER_SCREEN_SELECT, LISTENER_INTRO);
		if (theSaved.mActiveScreen != LISTENER_SCREEN_SELECT && theSaved.mActiveScreen != LISTENER_INTRO)
			theReader.Fail(std::string(KEY_ACTIVE_SCREEN) + " names no screen");
	}
	// An id the program has no game for is skipped when the games are made; the list must still
	// be whole.
	int aGameCount = theReader.Int(KEY_GAME_COUNT, 0, MAX_GAMES_IN_PROGRESS);
	for (int i = 0; i < aGameCount && theReader.Ok(); i++)
		theSaved.mGameIDs.push_back(theReader.Int(CSerialization::IP(KEY_GAME_ID, i), INT_MIN, INT_MAX));
}

// The values a profile gives the player, as the player has them now.
SavedPlayer_t Saved(const Player& thePlayer)
{
	SavedPlayer_t aSaved = {};
	aSaved.mTime = thePlayer.mTime;
	aSaved.mMaxTime = thePlayer.mMaxTime;
	aSaved.fHint = static_cast<int>(thePlayer.fHint);
	aSaved.mKeys = thePlayer.mKeys;
	aSaved.mLevelID = thePlayer.mLevelID;
	aSaved.mActiveEpisodeID = thePlayer.mActiveEpisodeID;
	aSaved.mActiveChapterID = thePlayer.mActiveChapterID;
	aSaved.mChaptersUnlocked = thePlayer.mChaptersUnlocked;
	aSaved.bRelaxedMode = thePlayer.bRelaxedMode;
	aSaved.bSelectGameMode = thePlayer.bSelectGameMode;
	aSaved.mCheatMode = gCheatMode;
	std::copy(thePlayer.mDifficulty, thePlayer.mDifficulty + Player::DIFFICULTY_COUNT, aSaved.mDifficulty);
	aSaved.mTipsShown = thePlayer.mTipsShown;
	aSaved.fTipTimeout = thePlayer.fTipTimeout;
	aSaved.mTip = thePlayer.mTip;
	aSaved.mTipX = thePlayer.mTipX;
	aSaved.mTipY = thePlayer.mTipY;
	return aSaved;
}

void Adopt(Player& thePlayer, const SavedPlayer_t& theSaved)
{
	thePlayer.mTime = thePlayer.mCurrentTime = theSaved.mTime;
	thePlayer.mMaxTime = theSaved.mMaxTime;
	thePlayer.fHint = static_cast<float>(theSaved.fHint);
	thePlayer.mKeys = theSaved.mKeys;
	thePlayer.mLevelID = theSaved.mLevelID;
	thePlayer.mActiveEpisodeID = theSaved.mActiveEpisodeID;
	thePlayer.mActiveChapterID = theSaved.mActiveChapterID;
	thePlayer.mChaptersUnlocked = theSaved.mChaptersUnlocked;
	thePlayer.bRelaxedMode = theSaved.bRelaxedMode;
	thePlayer.bSelectGameMode = theSaved.bSelectGameMode;
	gCheatMode = theSaved.mCheatMode;
	std::copy(theSaved.mDifficulty, theSaved.mDifficulty + Player::DIFFICULTY_COUNT, thePlayer.mDifficulty);
	thePlayer.mTipsShown = theSaved.mTipsShown;
	thePlayer.fTipTimeout = theSaved.fTipTimeout;
	thePlayer.mTip = theSaved.mTip;
	thePlayer.mTipX = theSaved.mTipX;
	thePlayer.mTipY = theSaved.mTipY;
}

} // namespace

Player::Player(ShellApp* theApp)
	: CEventListener(LISTENER_PLAYER),
	  mTime(0.0f),
	  mMaxTime(0),
	  mCurrentTime(0.0f),
	  fHint(1.0f),
	  fBlinkHint(0.0f),
	  mKeys(0),
	  mLevelID(0),
	  mActiveChapterID(0),
	  mActiveEpisodeID(0),
	  mChaptersUnlocked(-1),
	  bRelaxedMode(false),
	  bSelectGameMode(true),
	  fLightingTimeout(0.0f),
	  fTipTimeout(0.0f),
	  mTipX(0),
	  mTipY(0),
	  fGlobalTime(0.0f),
	  mActiveEventListener(nullptr),
	  mApp(theApp),
	  bPauseDrawn(false),
	  mPaused(0),
	  mPausedLevel(0.0f),
	  mDifficulty()
{
	SetTime(45);
}

Player::~Player()
{
	ErasePuzzles();
	DeleteErased();
	delete mScreenSelect;
	delete mIntro;
}

// Games before the screens they may have run in.
void Player::DeleteErased()
{
	std::vector<CEventListener*> anErased;
	anErased.swap(mPuzzlesToErase);
	for (CEventListener* aGame : anErased)
		delete aGame;
	mDroppedScreens.clear();
}

void Player::SetTime(int theTime)
{
	mMaxTime = theTime;
	mTime = mCurrentTime = theTime * 60.0f;
}

// Whole seconds are split by integer arithmetic: dividing in floating point first shows 70
// seconds as 01:09.
std::string Player::GetMinutes() const
{
	char aText[16];
	snprintf(aText, sizeof(aText), "%02d", static_cast<int>(mCurrentTime) / 60);
	return aText;
}

std::string Player::GetSeconds() const
{
	char aText[16];
	snprintf(aText, sizeof(aText), "%02d", static_cast<int>(mCurrentTime) % 60);
	return aText;
}

std::string Player::GetTimeString() const
{
	return GetMinutes() + ":" + GetSeconds();
}

bool Player::Tip(const std::string& theTip, int x, int y, float theTime)
{
	if (fTipTimeout > 0.0f || TipShown(theTip))
		return false;
	fTipTimeout = theTime;
	mTip = theTip;
	mTipX = x;
	mTipY = y;
	mTipsShown.push_back(theTip);
	return true;
}

bool Player::TipShown(const std::string& theTip) const
{
	return std::find(mTipsShown.begin(), mTipsShown.end(), theTip) != mTipsShown.end();
}

void Player::SetTipShown(const std::string& theTip)
{
	if (TipShown(theTip))
		return;
	mTipsShown.push_back(theTip);
	fTipTimeout = 0.0f;
}

void Player::EraseTip(const std::string& theTip)
{
	std::vector<std::string>::iterator aTip = std::find(mTipsShown.begin(), mTipsShown.end(), theTip);
	if (aTip != mTipsShown.end())
		mTipsShown.erase(aTip);
}

CEventListener* Player::FindPuzzle(const std::string& theIDName)
{
	for (CEventListener* aGame : mPuzzlesInProgress)
		if (aGame->mIDName == theIDName)
			return aGame;
	return nullptr;
}

CEventListener* Player::FindPuzzle(int theID)
{
	for (CEventListener* aGame : mPuzzlesInProgress)
		if (aGame->mID == theID)
			return aGame;
	return nullptr;
}

void Player::MoveToErased(std::vector<CEventListener*>::iterator theGame)
{
	if (theGame == mPuzzlesInProgress.end())
		return;
	mPuzzlesToErase.push_back(*theGame);
	mPuzzlesInProgress.erase(theGame);
}

void Player::ErasePuzzle(const std::string& theIDName)
{
	MoveToErased(std::find_if(mPuzzlesInProgress.begin(), mPuzzlesInProgress.end(),
	                          [&](CEventListener* aGame) { return aGame->mIDName == theIDName; }));
}

void Player::ErasePuzzle(int theID)
{
	MoveToErased(std::find_if(mPuzzlesInProgress.begin(), mPuzzlesInProgress.end(),
	                          [&](CEventListener* aGame) { return aGame->mID == theID; }));
}

DiaryPages* Player::Journal()
{
	return mHost != nullptr ? mHost->Journal() : nullptr;
}

std::vector<EpisodeScene_t> Player::EpisodeScenes()
{
	return mScreenSelect != nullptr ? mScreenSelect->EpisodeScenes() : std::vector<EpisodeScene_t>();
}

void Player::InsertClue(const std::string& theClue)
{
	if (DiaryPages* aJournal = Journal())
		aJournal->InsertClue(theClue);
}

void Player::PanelTip(const std::string& theTip, const char* thePanelObject, float theDelay)
{
	if (mScreenSelect != nullptr)
		mScreenSelect->PanelTip(theTip, thePanelObject, theDelay);
}

void Player::ErasePuzzles()
{
	std::vector<CEventListener*> aGames;
	aGames.swap(mPuzzlesInProgress);
	for (CEventListener* aGame : aGames)
		delete aGame;
}

bool Player::PuzzlesInProgress()
{
	for (CEventListener* aGame : mPuzzlesInProgress)
		if (!aGame->IsPuzzleSolved())
			return true;
	return false;
}

bool Player::DiaryPuzzlesInProgress()
{
	for (CEventListener* aGame : mPuzzlesInProgress)
		if (aGame->IsDiaryPuzzle() && !aGame->IsPuzzleSolved())
			return true;
	return false;
}

bool Player::save(CSerialization* theStore)
{
	theStore->WriteB("PlayerSaved", true);
	theStore->WriteF("fGlobalTime", fGlobalTime);
	theStore->WriteF("mTime", mTime);
	theStore->WriteI("mMaxTime", mMaxTime);
	theStore->WriteI("mActiveEpisodeID", mActiveEpisodeID);
	theStore->WriteI("mActiveChapterID", mActiveChapterID);
	theStore->WriteI("mChaptersUnlocked", mChaptersUnlocked);
	theStore->WriteI("fHint", static_cast<int>(fHint));
	theStore->WriteI("mKeys", mKeys);
	theStore->WriteI("mLevelID", mLevelID);
	theStore->WriteB("bRelaxedMode", bRelaxedMode);
	theStore->WriteB("bSelectGameMode", bSelectGameMode);
	theStore->WriteI("QAZMER", gCheatMode);
	for (int i = 0; i < DIFFICULTY_COUNT; i++)
		theStore->WriteI(CSerialization::IP(KEY_DIFFICULTY, i), mDifficulty[i]);
	theStore->WriteI("mTipsShownSize", static_cast<int>(mTipsShown.size()));
	for (size_t i = 0; i < mTipsShown.size(); i++)
		theStore->Write(CSerialization::IP(KEY_TIPS_SHOWN, static_cast<int>(i)), mTipsShown[i]);
	theStore->WriteF("fTipTimeout", fTipTimeout);
	theStore->Write("mTip", mTip);
	theStore->WriteI("mTipX", mTipX);
	theStore->WriteI("mTipY", mTipY);
	SaveActiveScreen(theStore);
	theStore->WriteI(KEY_GAME_COUNT, static_cast<int>(mPuzzlesInProgress.size()));
	for (size_t i = 0; i < mPuzzlesInProgress.size(); i++)
	{
		theStore->WriteI(CSerialization::IP(KEY_GAME_ID, static_cast<int>(i)), mPuzzlesInProgress[i]->mID);
		mPuzzlesInProgress[i]->save(theStore);
	}
	return true;
}

bool Player::load(CSerialization* theStore)
{
	return Load(*theStore, nullptr);
}

bool Player::Load(const CSerialization& theStore, std::string* theError, std::string* theUnreadFile)
{
	SavedStateReader aReader(theStore);
	SavedPlayer_t aSaved = {};
	ReadSavedPlayer(aReader, aSaved);
	if (aReader.Ok())
	{
		SavedPlayer_t aBefore = Saved(*this);
		Adopt(*this, aSaved);
		// The screen is built for the adopted chapter and episode; a screen the store does not
		// rebuild takes the player's values back with it.
		std::string aWhy;
		if (LoadActiveScreen(theStore, aSaved.mActiveScreen, aSaved.mGameIDs, &aWhy, theUnreadFile))
			return true;
		Adopt(*this, aBefore);
		aReader.Fail(aWhy);
	}
	if (theError != nullptr)
		*theError = aReader.Error();
	return false;
}

void Player::SaveActiveScreen(CSerialization* theStore)
{
	if (mActiveEventListener == nullptr)
		return;
	theStore->WriteI(KEY_ACTIVE_SCREEN, mActiveEventListener->mID);
	// A screen that waits through a cut-scene is kept too: the episode after it goes on there.
	if (mScreenSelect != nullptr && (mActiveEventListener == mScreenSelect || mActiveEventListener == mIntro))
		mScreenSelect->save(theStore);
}

bool Player::LoadActiveScreen(const CSerialization& theStore, int theActiveScreen, const std::vector<int>& theGameIDs,
                              std::string* theError, std::string* theUnreadFile)
{
	delete mIntro;
	mIntro = nullptr;
	mActiveEventListener = nullptr;
	// A bare record has no application to build screens with.
	bool bBuild = mHost != nullptr && mApp != nullptr;
	bool bScreen = theActiveScreen == LISTENER_SCREEN_SELECT ||
	               (theActiveScreen == LISTENER_INTRO && SavedStateReader(theStore).Has(KEY_SCREEN_COUNT));
	std::unique_ptr<ScreenSelect> aScreen(bBuild && bScreen ? new ScreenSelect(mApp, this) : nullptr);
	// The screen finds its scenes' running games among the loaded ones.
	std::vector<CEventListener*> aGames;
	if (bBuild)
		aGames = LoadGames(theStore, theGameIDs, aScreen.get());
	aGames.swap(mPuzzlesInProgress);
	bool bLoaded = aScreen == nullptr || aScreen->Load(theStore, theError, theUnreadFile);
	aGames.swap(mPuzzlesInProgress);
	if (!bLoaded)
	{
		for (CEventListener* aGame : aGames)
			delete aGame;
		return false;
	}
	// The games played before go the way of the screen they ran in.
	if (aScreen != nullptr)
		DropScreen();
	mPuzzlesToErase.insert(mPuzzlesToErase.end(), mPuzzlesInProgress.begin(), mPuzzlesInProgress.end());
	mPuzzlesInProgress = aGames;
	if (aScreen != nullptr)
	{
		mScreenSelect = aScreen.release();
		if (theActiveScreen == LISTENER_SCREEN_SELECT)
			mActiveEventListener = mScreenSelect;
	}
	// The cut-scene counts as finished: the next step goes on with the episode after it.
	if (bBuild && theActiveScreen == LISTENER_INTRO)
	{
		mIntro = new Intro(mApp, 0, false);
		mIntro->bFinished = true;
	}
	// Play resumes a game in an episode at its screen; with none to resume, it starts the chapter.
	if (bBuild && mScreenSelect == nullptr && mIntro == nullptr && mActiveEpisodeID != 0 && mActiveEpisodeID != -1)
		mActiveEpisodeID = 0;
	return true;
}

// Each game reads its own keys; one whose keys fail its checks keeps its fresh state.
std::vector<CEventListener*> Player::LoadGames(const CSerialization& theStore, const std::vector<int>& theGameIDs,
                                               ScreenSelect* theScreen)
{
	// The games' load is the listener operation, which takes the store to change; they only read.
	CSerialization aStore(theStore);
	std::vector<CEventListener*> aGames;
	for (int anID : theGameIDs)
	{
		CEventListener* aGame = MakeGame(anID, GameContext_s{mApp, this, theScreen});
		if (aGame == nullptr)
			continue;
		if (aGame->load(&aStore))
			aGames.push_back(aGame);
		else
		{
			fprintf(stderr, "saved game %d (%s) not restored\n", anID, aGame->mIDName.c_str());
			delete aGame;
		}
	}
	return aGames;
}

} // namespace Fenwix
