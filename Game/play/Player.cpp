#include "play/Player.h"

#include "common/CheatMode.h"
#include "common/SavedStateReader.h"
#include "common/Serialize.h"
#include "shell/BigMessage.h"
#include "shell/GameApp.h"

#include <algorithm>
#include <cctype>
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
	// No kind of game can be made from a saved id yet: each is skipped as an unknown id is, its
	// own keys unread. The list must still be whole.
	int aGameCount = theReader.Int(KEY_GAME_COUNT, 0, MAX_GAMES_IN_PROGRESS);
	for (int i = 0; i < aGameCount && theReader.Ok(); i++)
		theReader.Int(CSerialization::IP(KEY_GAME_ID, i), INT_MIN, INT_MAX);
}

} // namespace

Player::Player(GameApp* theApp, MainMenu* theMenu)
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
	  mMenu(theMenu),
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
}

void Player::Update(float theFrac)
{
	DeleteErased();
}

void Player::ChapterSelected(int theChapter, int theEpisode)
{
	EraseTip("TIP_HINT");
	fHint = 1.0f;
	fBlinkHint = 0.0f;
	bool isQuietEntry = (theChapter == 0 && theEpisode == 2) || theEpisode == -1;
	if (!isQuietEntry && mApp != nullptr)
		mApp->PageEffect(this);
	mChaptersUnlocked = std::max(mChaptersUnlocked, theChapter);
	fTipTimeout = 0.0f;
	mActiveChapterID = theChapter;
	mActiveEpisodeID = theEpisode;
}

void Player::AllCluesFound()
{
	if (BigMessage::IsMessageBox())
		return;
	mPaused = 0;
	std::string aText = AllCluesFoundText();
	if (!aText.empty())
		BigMessage::showMessageDialog(aText, mApp->GetString("TIP16_HEADER"), false);
	ChapterSelected(mActiveChapterID, mActiveEpisodeID + 1);
}

std::string Player::AllCluesFoundText()
{
	if (mApp == nullptr)
		return std::string();
	std::string anId = StrFormat("CHAPTER_%d_%d_COMPLETE", mActiveChapterID, mActiveEpisodeID);
	for (char& aChar : anId)
		aChar = static_cast<char>(toupper(static_cast<unsigned char>(aChar)));
	return mApp->GetString(anId);
}

void Player::DeleteErased()
{
	std::vector<CEventListener*> anErased;
	anErased.swap(mPuzzlesToErase);
	for (CEventListener* aGame : anErased)
		delete aGame;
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

bool Player::Load(const CSerialization& theStore, std::string* theError)
{
	SavedStateReader aReader(theStore);
	SavedPlayer_t aSaved = {};
	ReadSavedPlayer(aReader, aSaved);
	if (!aReader.Ok())
	{
		if (theError != nullptr)
			*theError = aReader.Error();
		return false;
	}
	mTime = mCurrentTime = aSaved.mTime;
	mMaxTime = aSaved.mMaxTime;
	fHint = static_cast<float>(aSaved.fHint);
	mKeys = aSaved.mKeys;
	mLevelID = aSaved.mLevelID;
	mActiveEpisodeID = aSaved.mActiveEpisodeID;
	mActiveChapterID = aSaved.mActiveChapterID;
	mChaptersUnlocked = aSaved.mChaptersUnlocked;
	bRelaxedMode = aSaved.bRelaxedMode;
	bSelectGameMode = aSaved.bSelectGameMode;
	gCheatMode = aSaved.mCheatMode;
	std::copy(aSaved.mDifficulty, aSaved.mDifficulty + DIFFICULTY_COUNT, mDifficulty);
	mTipsShown.swap(aSaved.mTipsShown);
	fTipTimeout = aSaved.fTipTimeout;
	mTip = aSaved.mTip;
	mTipX = aSaved.mTipX;
	mTipY = aSaved.mTipY;
	return true;
}

} // namespace Fenwix
