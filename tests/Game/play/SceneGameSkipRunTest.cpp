// Skip, on the side panel of each scene game opened in its story scene through the main menu,
// ends the game at the cost of ten minutes; the prism and the letter rings still show their
// success message.

#include "gamesupport/MenuPlayFixture.h"

#include "play/Player.h"
#include "shell/BigMessage.h"

#include <gtest/gtest.h>

#include <string>

using namespace Fenwix;
using namespace Fenwix::Test;

namespace
{

class SceneGameSkipRunTest : public MenuPlayFixture
{
};

TEST_F(SceneGameSkipRunTest, SkipOnThePanelEndsEachGameInItsScene)
{
	struct Case
	{
		const char* mScene;
		int mChapter;
		int mEpisodeBefore;
		int mGame;
		const char* mMessage; // caption id of the success message, null for none
		// The episode before waits for a diary puzzle: it is played into instead.
		bool bAfterDiaryPuzzle;
	};
	const Case CASES[] = {
		{"Swamp", 1, 2, LISTENER_MINER, nullptr, false},
		{"Tavern", 1, 5, LISTENER_DOMINO, nullptr, true},
		{"Telegraphe", 3, 8, LISTENER_WORD, nullptr, false},
		{"Wating_room", 4, 0, LISTENER_FLOOR, nullptr, false},
		{"Cemetery", 4, 4, LISTENER_SOKOBAN, nullptr, false},
		{"Museum", 4, 7, LISTENER_ARTEFACT, "ARTEFACT_OK_HEADER", false},
		{"Sewer", 5, 2, LISTENER_PLUMBER, nullptr, false},
	};
	bool isFirst = true;
	for (const Case& aCase : CASES)
	{
		SCOPED_TRACE(aCase.mScene);
		if (!isFirst)
			Restart();
		isFirst = false;
		if (aCase.bAfterDiaryPuzzle)
			PlayInto(aCase.mChapter, {aCase.mEpisodeBefore, aCase.mEpisodeBefore + 1});
		else
			PlayFromCutScene(aCase.mChapter, aCase.mEpisodeBefore);
		ASSERT_NO_FATAL_FAILURE(OpenGameIn(aCase.mScene));
		ASSERT_NE(Game(), nullptr);
		EXPECT_EQ(Game()->mID, aCase.mGame);
		float aTime = ThePlayer().mTime;
		ASSERT_NO_FATAL_FAILURE(Skip());
		EXPECT_NEAR(ThePlayer().mTime, aTime - 600.0f, 5.0f);
		EXPECT_TRUE(ThePlayer().mPuzzlesInProgress.empty());
		if (aCase.mMessage != nullptr)
		{
			EXPECT_NE(Log().FindBox(Text(aCase.mMessage)), nullptr);
		}
		if (aCase.mGame == LISTENER_FLOOR)
		{
			// The prism opens next in the same room; skipped, it still shows its message.
			ASSERT_NO_FATAL_FAILURE(AwaitGame(LISTENER_PRISM));
			ASSERT_NO_FATAL_FAILURE(Skip());
			EXPECT_NE(Log().FindBox(Text("PRISM_OK_HEADER")), nullptr);
		}
		SaveShot(std::string("skipped-") + aCase.mScene);
		StopAnswering();
	}
}

} // namespace
