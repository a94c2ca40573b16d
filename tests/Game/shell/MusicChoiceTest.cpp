/*
 * Runs ShuffleMusic and CutSceneSong against a fake music interface that plays nothing and writes
 * each request down as a line of text. A test puts songs into the fake's set of playing songs,
 * makes a call and compares the lines written since the last look. The set carries over from call
 * to call, so a later call sees what an earlier one started, and the order of the calls within a
 * test matters.
 */
#include "shell/MusicChoice.h"

#include "sound/MusicInterface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

using namespace Fenwix;

namespace
{

// A music interface that keeps which songs play and logs every change asked of it.
class MusicLog : public MusicInterface
{
public:
	std::set<int> mPlaying;
	std::vector<std::string> mLog;

	bool IsPlaying(int theSongId) override { return mPlaying.count(theSongId) != 0; }
	void FadeIn(int theSongId, int theOffset, double theSpeed, bool noLoop) override
	{
		mPlaying.insert(theSongId);
		mLog.push_back("in " + std::to_string(theSongId) + " at " + std::to_string(theOffset) + " " +
		               Speed(theSpeed) + (noLoop ? " once" : ""));
	}
	void FadeOut(int theSongId, bool stopSong, double theSpeed) override
	{
		mPlaying.erase(theSongId);
		mLog.push_back("out " + std::to_string(theSongId) + " " + Speed(theSpeed));
	}
	void FadeOutAll(bool stopSong, double theSpeed) override
	{
		mPlaying.clear();
		mLog.push_back("out all " + Speed(theSpeed));
	}

	// Swapping empties mLog, so the next Take returns just the requests made after this one;
	// mPlaying stays as it is.
	std::vector<std::string> Take()
	{
		std::vector<std::string> aLog;
		aLog.swap(mLog);
		return aLog;
	}

private:
	// Writes a speed as the length of the whole fade, so 0.004 reads as 250ms. The cast cuts off
	// any fraction, and theSpeed must not be zero.
	static std::string Speed(double theSpeed) { return std::to_string(static_cast<int>(1.0 / theSpeed)) + "ms"; }
};

typedef std::vector<std::string> Log;

TEST(MusicChoiceTest, TheMenuThemeStartsOnce)
{
	MusicLog aMusic;
	ShuffleMusic(&aMusic, true, false, false, -1);
	EXPECT_EQ(aMusic.Take(), (Log{"out all 250ms", "in 0 at -1 500ms"}));
	ShuffleMusic(&aMusic, true, false, false, -1);
	ShuffleMusic(&aMusic, true, true, false, -1);
	EXPECT_EQ(aMusic.Take(), Log{}) << "forcing a change does not apply to the theme";
}

TEST(MusicChoiceTest, ACutSceneFollowsItsFrames)
{
	// The whole part of the frame is the index here: 1.9 gives entry 1, song 1, and 2.0 gives
	// entry 2, song 7. Frames below 0, from 3 on, or not finite give 6.
	const std::vector<int> aFrames = {1, 1, 7};
	const struct
	{
		float mFrame;
		int mSong;
	} aCases[] = {{-0.5f, 6}, {0.0f, 1}, {1.9f, 1}, {2.0f, 7}, {2.99f, 7}, {3.0f, 6}, {NAN, 6}, {INFINITY, 6}};
	for (const auto& aCase : aCases)
		EXPECT_EQ(CutSceneSong(aCase.mFrame, aFrames), aCase.mSong) << aCase.mFrame;
	EXPECT_EQ(CutSceneSong(0.0f, {}), SONG_INTRO);

	MusicLog aMusic;
	aMusic.mPlaying = {0};
	ShuffleMusic(&aMusic, true, false, false, CutSceneSong(0.5f, aFrames));
	EXPECT_EQ(aMusic.Take(), (Log{"out all 250ms", "in 1 at 0 500ms"})) << "a frame's song starts at its beginning";
	ShuffleMusic(&aMusic, true, false, false, CutSceneSong(1.5f, aFrames));
	EXPECT_EQ(aMusic.Take(), Log{});
	ShuffleMusic(&aMusic, true, false, false, CutSceneSong(2.5f, aFrames));
	EXPECT_EQ(aMusic.Take(), (Log{"out all 250ms", "in 7 at 0 500ms"}));
}

TEST(MusicChoiceTest, SceneTracksStayUntilForced)
{
	MusicLog aMusic;
	aMusic.mPlaying = {0};
	srand(7);
	std::set<std::string> aStarted;
	for (int i = 0; i < 200; i++)
	{
		// The first call needs no force, because song 0 is not one of the four scene tracks; the
		// later ones do, or the track already playing would stay.
		ShuffleMusic(&aMusic, false, i > 0, false, -1);
		Log aLog = aMusic.Take();
		ASSERT_EQ(aLog.size(), 2u);
		EXPECT_EQ(aLog[0], "out all 250ms");
		aStarted.insert(aLog[1]);
	}
	EXPECT_EQ(aStarted, (std::set<std::string>{"in 1 at -1 500ms", "in 2 at -1 500ms", "in 3 at -1 500ms",
	                                           "in 4 at -1 500ms"}));

	ShuffleMusic(&aMusic, false, false, false, -1);
	EXPECT_EQ(aMusic.Take(), Log{}) << "a scene track plays: nothing changes";
}

TEST(MusicChoiceTest, TheRainLoopComesAndGoesOnTop)
{
	// With song 3 playing, the loop starts without an "out all" line, so the track underneath goes
	// on.
	MusicLog aMusic;
	aMusic.mPlaying = {3};
	ShuffleMusic(&aMusic, false, false, true, -1);
	EXPECT_EQ(aMusic.Take(), Log{"in 5 at -1 50ms"});
	ShuffleMusic(&aMusic, false, false, true, -1);
	EXPECT_EQ(aMusic.Take(), Log{});
	ShuffleMusic(&aMusic, false, false, false, -1);
	EXPECT_EQ(aMusic.Take(), Log{"out 5 250ms"});
	ShuffleMusic(&aMusic, false, false, false, -1);
	EXPECT_EQ(aMusic.Take(), Log{});
}

} // namespace
