#ifndef TESTS_SUPPORT_MINIGAMEHARNESS_H
#define TESTS_SUPPORT_MINIGAMEHARNESS_H

// Scene mini-games run in the real game, headless, without chapter play: a recording stand-in for
// the investigation screen hosts one game kind in the game's loop, as the screen does.
//
//   class TowersTest : public MiniGameFixture {};
//   TEST_F(TowersTest, SolvedByCheat)
//   {
//       Host([](GameApp* a, MiniGameHost* h) { return new HanoiTowers(a, h); }, LISTENER_HANOI_TOWERS);
//       mHost->Open();
//       gCheatMode = 1;
//       PressKey(SDLK_RETURN);                      // reaches the game as the character 13
//       RunUntil([&] { return mHost->mQuits == 1; }, 100, "the win");
//   }
//
// The fixture's game runs on the generated data with the real scenes, resources and message boxes;
// boxes are answered by script (AnswerNextBox) and logged with their text and caption (Log()).

#include "common/Serialize.h"
#include "diary/DiaryPages.h"
#include "minigames/MiniGameHost.h"
#include "shell/EventListener.h"
#include "gamesupport/GameFixture.h"
#include "gamesupport/SaveDamage.h"
#include "support/TempFolder.h"

#include "SceneBuilder.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Fenwix
{

class GameApp;
class Widget;

namespace Test
{

// Makes a scene game with the application and its host, for the caller to own.
typedef std::function<CEventListener*(GameApp*, MiniGameHost*)> SceneGameMaker;

// The investigation screen as a scene game sees it. It owns the games in progress and runs the
// attached one:
// - each step deletes the games ended before it (never inside a nested step), then, while a message
//   box is open, gives the game only its alpha (0 for an empty box), else alpha 255 and the update;
// - mouse-downs reach the side panel first, then the game, wherever they are; mouse-moves and
//   mouse-ups the game first, then the panel; drags and keys only the game;
// - the win road calls SolvePuzzle, plays the found sound, shows the empty box, moves the game to
//   the list deleted at the next step and detaches it (the scene's music and effects are chapter
//   play's);
// - the panel's skip, reset and solve later act as the screen's entries do.
class RecordingScreenSelect : public MiniGameHost
{
public:
	RecordingScreenSelect(GameApp* theApp, SceneGameMaker theMaker, int theID);
	~RecordingScreenSelect() override;

	// Attaches the game of the kind in progress, else a new one, appended to the games in progress.
	CEventListener* Open();
	CEventListener* Attached() const { return mAttached; }
	// The game of the kind in progress, attached or not, or null.
	CEventListener* InProgress() const;

	void Step(float theFrac);
	void Draw(Graphics* g);
	void MouseDown(int x, int y, int theClickCount);
	void MouseUp(int x, int y, int theClickCount);
	void MouseMove(int x, int y);
	void MouseDrag(int x, int y);
	void KeyChar(char theChar);
	void KeyDown(SDLKey theKey);
	void KeyUp(SDLKey theKey);

	// The panel's entries. Skip is offered while the clock holds 600 s or more: it asks (TIP32), and
	// on yes takes 600 s off in timed mode (not below 0) and takes the win road; false when not
	// offered or not confirmed. Reset, offered while CanRestart, asks (TIP33) and restarts. Solve
	// later shows the empty box and detaches the game, which stays in progress.
	bool Skip();
	bool Reset();
	void SolveLater();

	void PuzzleQuit(int theLevel, bool isSolved) override;
	// The diary's contents (a fresh one per host); the diary's openings and the ids of the games
	// to end are recorded (the games of other kinds are the player's).
	DiaryPages* Journal() override { return &mJournal; }
	void ShowDiary() override { mDiaryOpenings++; }
	void ErasePuzzle(int theID) override { mErased.push_back(theID); }
	bool IsPlayPaused() override { return bPaused; }
	std::vector<EpisodeScene_t> EpisodeScenes() override { return mScenes; }
	void InsertClue(const std::string& theClue) override { mClues.push_back(theClue); }
	void PanelTip(const std::string& theTip, const char* thePanelObject, float theDelay) override;

	// The player's pause as the game reads it; steps still reach the game, so that a test sees the
	// game's own hold (the screen gives a paused game no steps at all).
	bool bPaused = false;
	// The episode's scenes as the game reads them.
	std::vector<EpisodeScene_t> mScenes;
	// Clues given, and tips asked for as "<tip> at <panel object> after <seconds>".
	std::vector<std::string> mClues;
	std::vector<std::string> mTips;

	// The player's clock and mode.
	float mTime = 3600.0f;
	bool bRelaxedMode = false;

	// What happened: win roads taken (counted once done), update and alpha calls given to the game, the panel's input.
	int mQuits = 0;
	int mUpdates = 0;
	std::vector<int> mAlphas;
	std::vector<std::string> mPanelInput;
	// Games deleted so far.
	int mDeleted = 0;
	DiaryPages mJournal;
	int mDiaryOpenings = 0;
	std::vector<int> mErased;

private:
	GameApp* mApp;
	SceneGameMaker mMaker;
	int mID;
	CEventListener* mAttached = nullptr;
	std::vector<std::unique_ptr<CEventListener>> mPuzzlesInProgress;
	std::vector<std::unique_ptr<CEventListener>> mPuzzlesToErase;
	int mStepDepth = 0;
	bool bEmptyBox = false;

	// Shows the empty box that opens and closes by itself.
	void ShowEmptyBox();
};

// Fills theFolder with links to the sample data set's files and folders, and its "Data" folder with
// links to all of the set's scenes but theScene, for a test to write a scene of that name of its
// own (one lacking objects its game looks up). False, with a test failure, when a link fails.
bool LinkSampleDataBut(const std::string& theFolder, const std::string& theScene);
// Links every entry of the folder theFrom into theTo but theExcept, for a test that replaces one
// scene of the sample set or one file of a scene; a failed link fails the test.
bool LinkAllBut(const std::string& theFrom, const std::string& theTo, const std::string& theExcept);

class MiniGameFixture : public GameFixture
{
protected:
	std::unique_ptr<RecordingScreenSelect> mHost;

	MiniGameFixture();
	~MiniGameFixture() override;

	// The game with its resources loaded, no board.
	void SetUp() override;
	void TearDown() override;

	// Puts a host of the game kind on the screen, in front of everything, with the focus. Steps are
	// not drawn (GameFixture): games that show their pieces for the next click as they draw need a
	// DrawFrame after each input, as a player sees a frame before the next click. Its
	// widget passes Backspace, Enter and Space on as the characters 8, 13 and 32 too, as the main
	// menu does.
	void Host(SceneGameMaker theMaker, int theID);

	// How often a sound file whose path holds thePath was played, e.g. "Data/prism/snd/1".
	int SoundPlays(const std::string& thePath);

private:
	std::unique_ptr<Widget> mWidget;
};

// The game on the sample set but for one scene, which the test builds: a data folder in which the
// scene is written beside links to everything else of the set.
class ReplacedSceneFixture : public MiniGameFixture
{
protected:
	// The scene that stands in for the sample set's scene of the same name.
	virtual DataGen::SceneBuilder Scene() = 0;
	GameOptions_t Options() override;

private:
	TempFolder mFolder;
};

// A replaced scene given by its name and its objects: one that lacks objects its game looks up.
class OwnSceneFixture : public ReplacedSceneFixture
{
protected:
	virtual std::string SceneName() const = 0;
	virtual void AddObjects(DataGen::SceneBuilder& theScene) const = 0;
	DataGen::SceneBuilder Scene() override;
};

// Each damage made to theGood is loaded into a fresh game, theMake(): load returns true, the game
// saves what it saved before the load (its fresh deal) and stderr has one line naming theGame.
template <typename Make>
void ExpectRefusedLoadsKeepTheFreshGame(const CSerialization& theGood, const std::vector<SaveDamage>& theDamages,
										Make theMake, const std::string& theGame)
{
	for (const SaveDamage& aDamage : theDamages)
	{
		SCOPED_TRACE(aDamage.Describe());
		CSerialization aStore = aDamage.Applied(theGood);
		std::unique_ptr<CEventListener> aGame(theMake());
		CSerialization aFresh;
		aGame->save(&aFresh);
		testing::internal::CaptureStderr();
		EXPECT_TRUE(aGame->load(&aStore));
		std::string anError = testing::internal::GetCapturedStderr();
		CSerialization anAfter;
		aGame->save(&anAfter);
		EXPECT_EQ(anAfter.GSerializationStorage, aFresh.GSerializationStorage);
		EXPECT_EQ(std::count(anError.begin(), anError.end(), '\n'), 1) << anError;
		EXPECT_NE(anError.find("\"" + theGame + "\""), std::string::npos) << anError;
	}
}

} // namespace Test
} // namespace Fenwix

#endif
