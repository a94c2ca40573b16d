/*
 * Checks the base class that game screens are reached through: its defaults, its virtual calls and
 * the numeric ids. Two small subclasses serve the tests, one that overrides nothing and one that
 * overrides a few answers and counts its destruction. Calls go through a base pointer, so they
 * show what a caller that knows just the interface would get.
 */
#include "common/Serialize.h"
#include "shell/EventListener.h"

#include <gtest/gtest.h>

using namespace Fenwix;

namespace
{

// Shows the defaults, so it must not override anything.
class PlainListener : public CEventListener
{
public:
	PlainListener() : CEventListener(LISTENER_SCREEN_SELECT) {}
};

class CountingListener : public CEventListener
{
public:
	explicit CountingListener(int* theDestroyed) : CEventListener(LISTENER_SAFE), mDestroyed(theDestroyed)
	{
		mIDName = "safe";
	}
	// Counts through a pointer to the caller's variable, because the object itself is gone when
	// the count is checked. That variable has to outlive the listener.
	~CountingListener() override { ++*mDestroyed; }
	bool IsPuzzleSolved() override { return true; }
	std::string GetInfo() override { return "three digits"; }

	int* mDestroyed;
};

} // namespace

TEST(EventListenerTest, ConstructorSetsIdAndLeavesNameEmpty)
{
	CEventListener aListener(7);
	EXPECT_EQ(aListener.mID, 7);
	EXPECT_TRUE(aListener.mIDName.empty());
	aListener.mID = 11;
	EXPECT_EQ(aListener.mID, 11);
}

TEST(EventListenerTest, ClassThatOverridesNothingAnswersTheDefaults)
{
	PlainListener aListener;
	CEventListener* aScreen = &aListener;
	CSerialization aStore;
	EXPECT_TRUE(aScreen->save(&aStore));
	EXPECT_TRUE(aScreen->load(&aStore));
	// Saving and loading report success without storing anything, so a screen with no state adds
	// nothing to the store.
	EXPECT_EQ(aStore.GSerializationStorage.size(), 0u);
	EXPECT_FALSE(aScreen->IsPuzzleSolved());
	EXPECT_FALSE(aScreen->CanRestart());
	EXPECT_TRUE(aScreen->IsDiaryPuzzle());
	EXPECT_TRUE(aScreen->HaveMenu());
	EXPECT_EQ(aScreen->GetInfo(), "");
	// The operations without a result do nothing and accept any arguments.
	aScreen->OnPickup(nullptr, 3);
	aScreen->SetAlpha(128);
	aScreen->Update(1.0f);
	aScreen->Draw(nullptr);
	aScreen->MouseMove(10, 20);
	aScreen->KeyChar('a');
	aScreen->KeyDown(SDLK_RETURN);
	aScreen->KeyUp(SDLK_ESCAPE);
	aScreen->MouseDown(1, 2, 1);
	aScreen->MouseUp(1, 2, -1);
	aScreen->MouseDrag(3, 4);
	aScreen->Restart();
	aScreen->Shuffle();
	aScreen->SolvePuzzle();
	// The id given by PlainListener is still there after all the calls above.
	EXPECT_EQ(aScreen->mID, 4);
}

TEST(EventListenerTest, OverridesAreReachedThroughTheInterfaceAndDeleteDestroysTheWholeObject)
{
	int aDestroyed = 0;
	CEventListener* aScreen = new CountingListener(&aDestroyed);
	EXPECT_TRUE(aScreen->IsPuzzleSolved());
	EXPECT_EQ(aScreen->GetInfo(), "three digits");
	EXPECT_EQ(aScreen->mIDName, "safe");
	EXPECT_EQ(aScreen->mID, 14);
	// Deleting through the base pointer reaches the subclass destructor because the base
	// destructor is virtual; the count of 1 below depends on it.
	delete aScreen;
	EXPECT_EQ(aDestroyed, 1);
}

TEST(EventListenerTest, ListenerIdsArePartOfTheProfileFormat)
{
	// The ids are compared with plain numbers on purpose of the format: putting a new id in the
	// middle and shifting the later ones fails here, since a stored number would then mean another
	// screen. New ids belong after the last one.
	EXPECT_EQ(LISTENER_TITLE_SCREEN, 0);
	EXPECT_EQ(LISTENER_OPTIONS, 1);
	EXPECT_EQ(LISTENER_GAME_MODE, 1); // two classes share id 1
	EXPECT_EQ(LISTENER_PROFILE, 2);
	EXPECT_EQ(LISTENER_NEW_GAME, 3);
	EXPECT_EQ(LISTENER_SCREEN_SELECT, 4);
	EXPECT_EQ(LISTENER_PUZZLE, 5);
	EXPECT_EQ(LISTENER_PLAYER, 6);
	EXPECT_EQ(LISTENER_MAIN_MENU, 7);
	EXPECT_EQ(LISTENER_INTRO, 8);
	EXPECT_EQ(LISTENER_CHECKERS, 9);
	EXPECT_EQ(LISTENER_SUDOKU, 10);
	EXPECT_EQ(LISTENER_DANCING_MEN, 11);
	EXPECT_EQ(LISTENER_DECODE, 12);
	EXPECT_EQ(LISTENER_RAYLOT_MAP, 13);
	EXPECT_EQ(LISTENER_SAFE, 14);
	EXPECT_EQ(LISTENER_HANOI_TOWERS, 15);
	EXPECT_EQ(LISTENER_MAHJONG, 16);
	EXPECT_EQ(LISTENER_FLOOR, 17);
	EXPECT_EQ(LISTENER_DOMINO, 18);
	EXPECT_EQ(LISTENER_ARTEFACT, 19);
	EXPECT_EQ(LISTENER_MORSE, 20);
	EXPECT_EQ(LISTENER_SOKOBAN, 21);
	EXPECT_EQ(LISTENER_PICKLOCK, 22);
	EXPECT_EQ(LISTENER_WORD, 23);
	EXPECT_EQ(LISTENER_MINER, 24);
	EXPECT_EQ(LISTENER_PRISM, 25);
	EXPECT_EQ(LISTENER_SIMON, 26);
	EXPECT_EQ(LISTENER_PLUMBER, 27);
	EXPECT_EQ(LISTENER_ZODIAC, 28);
}
