/*
 * Plays the mirror puzzle through its host, with real mouse and key input, drawn frames, sounds
 * and message boxes. The fixture seeds the generator, hosts a Prism and opens it; Load() then
 * replaces the dealt mirrors with known ones by way of a save store. A click lifts a mirror and
 * the next puts it down, after which the tests read the rules, the sound counts and the host's
 * counters. Answers to message boxes are registered before the steps that bring the box up. A last
 * fixture opens the game on a scene that lacks most of its objects.
 */
#include "minigames/Prism.h"

#include "common/CheatMode.h"
#include "common/Corvane.h"
#include "common/Serialize.h"
#include "shell/GameApp.h"
#include "gamesupport/MiniGameHarness.h"

#include "SceneBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using namespace Fenwix;
using Fenwix::Test::BoxAnswer;

namespace
{

const char* const PUT_DOWN_SOUND = "Data/prism/snd/1";
const char* const SCORE_SOUND = "Data/prism/snd/2";

// A mirror reduced to what a save holds. Equality lets whole lists be compared, and the stream
// operator lets a failed comparison print readable places.
struct Place_t
{
	int mX, mY, mMirror;

	bool operator==(const Place_t& theOther) const
	{
		return mX == theOther.mX && mY == theOther.mY && mMirror == theOther.mMirror;
	}
};

std::ostream& operator<<(std::ostream& theStream, const Place_t& thePlace)
{
	return theStream << "(" << thePlace.mX << "," << thePlace.mY << "," << thePlace.mMirror << ")";
}

// Column, row and orientation of the six mirrors that light every star.
const std::vector<Place_t> SOLUTION = {{9, 1, 3}, {9, 9, 7}, {16, 5, 7}, {8, 5, 3}, {7, 10, 0}, {6, 9, 2}};

// Writes the three keys of each mirror, with its position in the list as the number at the end:
// the first mirror's column goes to prism_Mirror_x_0.
CSerialization SavedMirrors(const std::vector<Place_t>& theMirrors)
{
	CSerialization aStore;
	for (size_t i = 0; i < theMirrors.size(); ++i)
	{
		int anIndex = static_cast<int>(i);
		aStore.WriteI(CSerialization::IP("prism_Mirror_x", anIndex), theMirrors[i].mX);
		aStore.WriteI(CSerialization::IP("prism_Mirror_y", anIndex), theMirrors[i].mY);
		aStore.WriteI(CSerialization::IP("prism_Mirror_mirror", anIndex), theMirrors[i].mMirror);
	}
	return aStore;
}

// Keeps the order of the rules' own list, so index 4 here is the mirror that Carried() reports as
// 4.
std::vector<Place_t> MirrorsOf(const Prism& theGame)
{
	std::vector<Place_t> aPlaces;
	for (const PrismRules::Mirror& aMirror : theGame.mRules.Mirrors())
		aPlaces.push_back({aMirror.mX, aMirror.mY, aMirror.mMirror});
	return aPlaces;
}

class PrismListenerTest : public Fenwix::Test::MiniGameFixture
{
protected:
	void SetUp() override
	{
		MiniGameFixture::SetUp();
		// A skip in the base fixture does not end this function by itself, so it returns before
		// hosting a game.
		if (IsSkipped())
			return;
		gCheatMode = 0;
		// Opening the game deals mirrors at random, so the seed must be set before it is hosted.
		srand(37);
		Host([](GameApp* theApp, MiniGameHost* theHost) { return new Prism(theApp, theHost); }, LISTENER_PRISM);
		mHost->Open();
		DrawFrame();
	}

	// The cast is unchecked and holds because SetUp() hosts a Prism. The reference is for use
	// while that game is in progress.
	Prism& Game() { return *static_cast<Prism*>(mHost->InProgress()); }

	void Load(const std::vector<Place_t>& theMirrors)
	{
		CSerialization aStore = SavedMirrors(theMirrors);
		// A failed ASSERT here leaves this helper but not the calling test, which would go on with
		// the dealt mirrors.
		ASSERT_TRUE(Game().load(&aStore));
		ASSERT_EQ(MirrorsOf(Game()), theMirrors);
	}
	// A click on a cell's centre, moving the mouse there first as a player does.
	void ClickCell(int theColumn, int theRow)
	{
		ClickPoint(PrismRules::CellCentreX(theColumn), PrismRules::CellCentreY(theRow));
	}
	void ClickPoint(int x, int y)
	{
		MoveMouseTo(x, y);
		ClickAt(x, y);
		// The click has to be handled before the caller reads the rules, and the frame then draws
		// the result.
		RunUntilInputDone();
		DrawFrame();
	}
	int Plays(const char* theSound) { return SoundPlays(theSound); }
};

TEST_F(PrismListenerTest, TheKnownMirrorsInAProfileWinAfterTwoSecondsWithTheMessage)
{
	EXPECT_EQ(Game().mIDName, "prism");
	EXPECT_FALSE(Game().IsDiaryPuzzle());
	EXPECT_FALSE(Game().CanRestart());
	EXPECT_EQ(Game().GetInfo(), mApp->GetString("prism"));
	EXPECT_EQ(Game().mRules.Mirrors().size(), 6u);
	SaveShot("dealt");

	Load(SOLUTION);
	EXPECT_TRUE(Game().mRules.IsComplete());
	DrawFrame();
	SaveShot("lit");
	const std::string aHeader = mApp->GetString("PRISM_OK_HEADER");
	// Registered before the run, because the box opens during it and the game quits once it has
	// been answered.
	AnswerNextBox(aHeader, BoxAnswer::Ok);
	int aStart = mHost->mUpdates;
	RunUntil([&] { return mHost->mQuits == 1; }, 400, "the win");
	// Two seconds are 200 steps and the win comes on a step after them; the upper limit leaves
	// room for the host to finish.
	EXPECT_GT(mHost->mUpdates - aStart, 200);
	EXPECT_LE(mHost->mUpdates - aStart, 202);
	ASSERT_NE(Log().FindBox(aHeader), nullptr);
	EXPECT_EQ(Log().FindBox(aHeader)->mText, mApp->GetString("PRISM_OK_TEXT"));
	EXPECT_FALSE(Log().FindBox(aHeader)->mText.empty());
	EXPECT_EQ(Log().SoundCount(SOUND_FOUND), 1);
}

struct Drop_t
{
	const char* mName;
	int mColumn, mRow; // where the mirror lifted from (9, 1) is put down
	Place_t mExpected;
};

// GoogleTest finds this by overload and prints the case's name instead of the bytes of the struct.
void PrintTo(const Drop_t& theCase, std::ostream* theStream)
{
	*theStream << theCase.mName;
}

class PrismDropTest : public PrismListenerTest, public ::testing::WithParamInterface<Drop_t>
{
};

TEST_P(PrismDropTest, EveryPutDownSoundsAndTracesAgain)
{
	const Drop_t& aCase = GetParam();
	Load(SOLUTION);
	ClickCell(9, 1);
	// Mirror 0 of SOLUTION stands at (9, 1), so the first click lifts it. The second click below
	// puts it down, and -1 then means that nothing is carried.
	ASSERT_EQ(Game().mRules.Carried(), 0);
	ClickCell(aCase.mColumn, aCase.mRow);
	EXPECT_EQ(Game().mRules.Carried(), -1);
	EXPECT_EQ(MirrorsOf(Game())[0], aCase.mExpected);
	EXPECT_EQ(Plays(PUT_DOWN_SOUND), 1);
	// The first put-down always changes the score, which starts unknown.
	EXPECT_EQ(Plays(SCORE_SOUND), 1);
	// The trace follows the mirror's new place.
	bool isLit = aCase.mExpected == SOLUTION[0];
	// SOLUTION needs mirror 0 at (9, 1) facing 3. A refused drop returns it there and the stars
	// stay lit; a move, or the turn from 3 to 4, breaks the solution.
	EXPECT_EQ(Game().mRules.IsComplete(), isLit);
}

// Refused drops expect the starting place {9, 1, 3}. The lambda makes the case name part of the
// test name, so names are limited to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
	Cases, PrismDropTest,
	::testing::Values(Drop_t{"OnAStarIsRefused", 8, 7, {9, 1, 3}}, Drop_t{"OnAMirrorIsRefused", 9, 9, {9, 1, 3}},
					  Drop_t{"OffTheBoardIsRefused", 19, 5, {9, 1, 3}},
					  Drop_t{"InTheCornerIsRefused", 16, 4, {9, 1, 3}},
					  Drop_t{"OnTheRedSourceIsAllowed", 13, 1, {13, 1, 3}},
					  Drop_t{"OnAFreeCellMovesIt", 2, 2, {2, 2, 3}},
					  Drop_t{"OnItsOwnCellTurnsIt", 9, 1, {9, 1, 4}}),
	[](const ::testing::TestParamInfo<Drop_t>& theInfo) { return std::string(theInfo.param.mName); });

TEST_F(PrismListenerTest, AMirrorLiftsOnlyWhereItsPictureIsOpaqueAndFollowsTheMouse)
{
	Load(SOLUTION);
	// The mirror at (7, 10) faces up: its picture is a band across the cell's middle.
	int aX = PrismRules::CellCentreX(7);
	int aY = PrismRules::CellCentreY(10);
	// Both clicks, 12 pixels below and above the centre, are inside the cell but miss the band, so
	// nothing is lifted and no put-down sounds.
	ClickPoint(aX, aY + 12);
	EXPECT_EQ(Game().mRules.Carried(), -1);
	ClickPoint(aX, aY - 12);
	EXPECT_EQ(Game().mRules.Carried(), -1);
	EXPECT_EQ(Plays(PUT_DOWN_SOUND), 0);
	ClickPoint(aX + 5, aY + 3);
	ASSERT_EQ(Game().mRules.Carried(), 4);
	MoveMouseTo(400, 250);
	RunUntilInputDone();
	EXPECT_EQ(Game().mMouseX, 400);
	// The mirror keeps the offset at which it was gripped: lifted 5 right of and 3 below its
	// centre, it is centred at 400 - 5 = 395 and 250 - 3 = 247.
	EXPECT_EQ(Game().mRules.CarriedCentreX(Game().mMouseX), 395);
	EXPECT_EQ(Game().mRules.CarriedCentreY(Game().mMouseY), 247);
	DrawFrame();
	SaveShot("carried");
	// Any button puts it down.
	ClickAt(400, 250, SDL_BUTTON_RIGHT);
	RunUntilInputDone();
	EXPECT_EQ(Game().mRules.Carried(), -1);
	// The mouse point chooses the cell, and a move leaves the orientation at 0. The extra
	// parentheses keep the commas in the braces from splitting the macro's arguments.
	EXPECT_EQ(MirrorsOf(Game())[4], (Place_t{PrismRules::CellColumn(400), PrismRules::CellRow(250), 0}));
}

TEST_F(PrismListenerTest, TheTimeLitAddsUpAcrossABreak)
{
	Load(SOLUTION);
	int aLoaded = mHost->mUpdates;
	RunSteps(150);
	int aLit = mHost->mUpdates - aLoaded;
	ASSERT_EQ(mHost->mQuits, 0);
	// Moved away and back with direct calls, so that no step runs in between.
	int aX = PrismRules::CellCentreX(7);
	int aY = PrismRules::CellCentreY(10);
	// The first call lifts mirror 4 and the second puts it down at (3, 11), which breaks the
	// solution. The same pair in reverse restores it, still facing 0 because it changed cells.
	Game().MouseDown(aX, aY, 1);
	Game().MouseDown(PrismRules::CellCentreX(3), PrismRules::CellCentreY(11), 1);
	ASSERT_FALSE(Game().mRules.IsComplete());
	RunSteps(100);
	EXPECT_EQ(mHost->mQuits, 0);
	Game().MouseDown(PrismRules::CellCentreX(3), PrismRules::CellCentreY(11), 1);
	Game().MouseDown(aX, aY, 1);
	ASSERT_TRUE(Game().mRules.IsComplete());
	int aRelit = mHost->mUpdates;
	AnswerNextBox(mApp->GetString("PRISM_OK_HEADER"), BoxAnswer::Ok);
	RunUntil([&] { return mHost->mQuits == 1; }, 300, "the win");
	int aTotal = aLit + mHost->mUpdates - aRelit;
	EXPECT_GE(aTotal, 200);
	EXPECT_LE(aTotal, 202);
	// About 150 lit steps came before the break, so about 50 remain. A timer that started over
	// would need more than 200 here.
	EXPECT_LT(mHost->mUpdates - aRelit, 60);
}

TEST_F(PrismListenerTest, TheCheatKeyWinsAtOnceWithTheMessage)
{
	gCheatMode = 1;
	const std::string aHeader = mApp->GetString("PRISM_OK_HEADER");
	AnswerNextBox(aHeader, BoxAnswer::Ok);
	PressKey(SDLK_RETURN);
	RunUntil([&] { return mHost->mQuits == 1; }, 300, "the cheat's win");
	EXPECT_NE(Log().FindBox(aHeader), nullptr);
	// The cheat mode is a global, so it is cleared for tests that run later in the same process.
	gCheatMode = 0;
}

TEST_F(PrismListenerTest, SavedMirrorsComeBackAndDamagedOnesGiveTheFreshDeal)
{
	Load(SOLUTION);
	// Mirror 0 is in the hand while the game is saved; the loaded copy must still show it on the
	// cell it was lifted from.
	ClickCell(9, 1);
	ASSERT_EQ(Game().mRules.Carried(), 0);
	CSerialization aSaved;
	ASSERT_TRUE(Game().save(&aSaved));
	Prism aLoaded(mApp.get(), mHost.get());
	ASSERT_TRUE(aLoaded.load(&aSaved));
	EXPECT_EQ(MirrorsOf(aLoaded), SOLUTION);

	// The last two entries change both coordinates, since it is the pair that names a forbidden
	// cell. The others damage one key, such as an orientation of 8 where 0 to 7 are valid.
	const std::vector<std::vector<Fenwix::Test::KeyEdit>> DAMAGES = {
		{{"prism_Mirror_x_2", "18"}},
		{{"prism_Mirror_y_0", "x"}},
		{{"prism_Mirror_mirror_5", "8"}},
		{{"prism_Mirror_mirror_1", nullptr}},
		{{"prism_Mirror_x_4", "16"}, {"prism_Mirror_y_4", "4"}}, // the protected corner
		{{"prism_Mirror_x_4", "9"}, {"prism_Mirror_y_4", "1"}},  // on mirror 0
	};
	std::vector<Fenwix::Test::SaveDamage> aDamages;
	// The first key of each group serves as its label, so no group may be empty.
	for (const std::vector<Fenwix::Test::KeyEdit>& anEdits : DAMAGES)
		aDamages.emplace_back(anEdits[0].mKey, anEdits);
	Fenwix::Test::ExpectRefusedLoadsKeepTheFreshGame(
		aSaved, aDamages, [&] { return new Prism(mApp.get(), mHost.get()); }, "prism");
}

// The sample set but for a "prism" scene lacking objects.
class BrokenPrismTest : public Fenwix::Test::OwnSceneFixture
{
protected:
	std::string SceneName() const override { return "prism"; }
	void AddObjects(DataGen::SceneBuilder& theScene) const override
	{
		// STAR is the one object supplied, so the error text must name others but not this one.
		theScene.AddShape("STAR", 32, 32);
		theScene.Place("STAR", 300, 300);
	}
};

TEST_F(BrokenPrismTest, ASceneLackingObjectsIsNamedAndTheGameEndsAtItsFirstUpdate)
{
	Host([](GameApp* theApp, MiniGameHost* theHost) { return new Prism(theApp, theHost); }, LISTENER_PRISM);
	// Capture starts before Open(), because the missing objects are reported while the game opens.
	testing::internal::CaptureStderr();
	Prism* aGame = static_cast<Prism*>(mHost->Open());
	std::string anError = testing::internal::GetCapturedStderr();
	EXPECT_NE(anError.find("\"prism\" has no object \"MIRROR_1\""), std::string::npos) << anError;
	EXPECT_NE(anError.find("\"RAYR_1\""), std::string::npos) << anError;
	EXPECT_EQ(anError.find("\"STAR\""), std::string::npos) << anError;
	EXPECT_TRUE(aGame->bBroken);
	// Input and drawing must both cope with the missing objects before the first update ends the
	// game.
	aGame->MouseDown(PrismRules::CellCentreX(9), PrismRules::CellCentreY(1), 1);
	DrawFrame();
	AnswerNextBox(mApp->GetString("PRISM_OK_HEADER"), BoxAnswer::Ok);
	RunUntil([&] { return mHost->mQuits == 1; }, 300, "the win road");
	EXPECT_EQ(mHost->mUpdates, 1);
}

} // namespace
