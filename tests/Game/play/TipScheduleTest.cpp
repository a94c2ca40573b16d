/*
 * Feeds made-up play states to DueTips and TipStillDue and checks which tips they offer, in what
 * order and with what place, delay and repetition. Each test starts from Playing() and changes a
 * few fields, often keeping earlier changes for the next check, so the order of the lines within a
 * test matters.
 */
#include "play/TipSchedule.h"

#include <gtest/gtest.h>

using namespace Fenwix;

namespace
{

// The first minute of the first scene: play running, nothing found for a while, a full hint meter.
TipState_s Playing()
{
	TipState_s s = {};
	s.mChapter = 0;
	s.mPlaySeconds = 30;
	s.bScreen = true;
	// Above the 20 seconds after which a hint is due in chapter 0, so the starting state offers
	// TIP_HINT.
	s.fLastFoundObject = 25.0f;
	s.bCluesLeft = true;
	s.bHintFull = true;
	s.mSceneCount = 1;
	return s;
}

// Joins the tip names in the order DueTips gives them, so a comparison checks both choice and
// order. No tips give an empty text.
std::string Ids(const TipState_s& theState)
{
	std::string anIds;
	for (const DueTip_s& aTip : DueTips(theState))
		anIds += (anIds.empty() ? "" : " ") + std::string(aTip.mTip);
	return anIds;
}

TEST(TipScheduleTest, TipsComeInTheirOrderWhenTheirTimeHasCome)
{
	TipState_s s = Playing();
	EXPECT_EQ(Ids(s), "TIP_CLUES TIP_TIMER TIP_HINT");

	s.mPlaySeconds = 0;
	EXPECT_EQ(Ids(s), "");
	s.mPlaySeconds = 1;
	EXPECT_EQ(Ids(s), "TIP_CLUES");
	s.mPlaySeconds = 3;
	EXPECT_EQ(Ids(s), "TIP_CLUES TIP_HINT");
	s.mPlaySeconds = 9;
	// Exactly 20 is not yet enough for the hint, and 9 seconds of play are one short of the timer
	// tip.
	s.fLastFoundObject = 20.0f;
	EXPECT_EQ(Ids(s), "TIP_CLUES");
	s.mPlaySeconds = 10;
	EXPECT_EQ(Ids(s), "TIP_CLUES TIP_TIMER");
	s.bRelaxedMode = true;
	EXPECT_EQ(Ids(s), "TIP_CLUES") << "no clock to explain";

	s = Playing();
	s.mChapter = 2;
	// Chapter 2 waits 20 + 2 * 10 = 40 seconds, and the time has to be exceeded: 40.0 offers
	// nothing, 40.5 does.
	s.fLastFoundObject = 40.0f;
	EXPECT_EQ(Ids(s), "") << "a hint waits 10 s longer per chapter";
	s.fLastFoundObject = 40.5f;
	EXPECT_EQ(Ids(s), "TIP_HINT");
	for (auto aChange : {&TipState_s::bTipPending, &TipState_s::bDestinationSelect})
	{
		// A fresh copy each time, so that each flag is tested alone.
		TipState_s t = s;
		t.*aChange = true;
		EXPECT_EQ(Ids(t), "");
	}
	s.bHintFull = false;
	EXPECT_EQ(Ids(s), "");
}

TEST(TipScheduleTest, TheDestinationTipsFollowTheFinishedScene)
{
	TipState_s s = Playing();
	// Early enough to keep the timer and hint tips out, leaving TIP_CLUES in front of the
	// destination tip.
	s.mPlaySeconds = 1;
	s.bCluesLeft = false;
	s.mSceneCount = 2;
	s.bDestinationVisible = true;
	s.mDestinationX = 901;
	s.mDestinationY = 410;
	std::vector<DueTip_s> aTips = DueTips(s);
	ASSERT_EQ(aTips.size(), 2u);
	EXPECT_STREQ(aTips[1].mTip, "TIP_DESTINATION");
	EXPECT_EQ(aTips[1].mX, 901);
	EXPECT_EQ(aTips[1].mY, 410);

	// With the list open, TIP_DESTINATION_1 takes the place of TIP_DESTINATION.
	s.bDestinationSelect = true;
	EXPECT_EQ(Ids(s), "TIP_CLUES TIP_DESTINATION_1");
	s.bDestinationTipsShown = true;
	aTips = DueTips(s);
	ASSERT_EQ(aTips.size(), 3u);
	EXPECT_STREQ(aTips[0].mTip, "TIP_DESTINATION_2") << "the reminder is offered first";
	EXPECT_TRUE(aTips[0].bRepeats);
	EXPECT_EQ(aTips[0].mDelay, 5.0f);

	s.mChapter = 1;
	s.bDestinationTipsShown = false;
	EXPECT_EQ(Ids(s), "TIP_DESTINATION_2") << "after the first chapter it needs no introduction";
	// A running scene game holds back even the reminder.
	s.bSceneGame = true;
	EXPECT_EQ(Ids(s), "");
}

TEST(TipScheduleTest, OnTheMenuOnlyThePlayTip)
{
	// In play this state would offer three tips.
	TipState_s s = Playing();
	s.bMenuShown = true;
	std::vector<DueTip_s> aTips = DueTips(s);
	ASSERT_EQ(aTips.size(), 1u);
	EXPECT_STREQ(aTips[0].mTip, "TIP_PLAY");
	EXPECT_EQ(aTips[0].mX, 470);
	EXPECT_EQ(aTips[0].mY, 650);
	EXPECT_EQ(aTips[0].mDelay, 2.0f);
	s.bDiaryOpen = true;
	EXPECT_EQ(Ids(s), "");
}

// A tip waiting to show is judged by the state after a change of scene: the schedule's own tips
// hold while they would be offered (the pending one itself not counting as a tip in the way);
// tips that others give always hold.
TEST(TipScheduleTest, AWaitingTipHoldsWhileItWouldBeOffered)
{
	TipState_s aFinished = Playing();
	aFinished.mChapter = 1;
	aFinished.bTipPending = true;
	aFinished.bCluesLeft = false;
	aFinished.bDestinationSelect = true;
	aFinished.mSceneCount = 2;
	TipState_s aPlaceWithClues = aFinished;
	aPlaceWithClues.bCluesLeft = true;
	aPlaceWithClues.bDestinationSelect = false;
	// Nothing is overdue here, so a waiting hint would not hold either.
	aPlaceWithClues.fLastFoundObject = 0.0f;
	TipState_s anIdlePlace = Playing();
	// DueTips offers nothing while this is set, yet TipStillDue has to keep the waiting hint.
	anIdlePlace.bTipPending = true;
	const struct
	{
		const char* mTip;
		const TipState_s& mState;
		bool bHolds;
	} CASES[] = {
		{"TIP_DESTINATION_2", aFinished, true},
		{"TIP_DESTINATION_2", aPlaceWithClues, false},
		{"TIP_HINT", aFinished, false},
		{"TIP_HINT", anIdlePlace, true},
		{"TIP_DIARY", aPlaceWithClues, true},
		{"TIP_PUZZLE", aPlaceWithClues, true},
	};
	// Iterates by reference, since the case number in the message is the distance of aCase from
	// the start of CASES.
	for (const auto& aCase : CASES)
		EXPECT_EQ(TipStillDue(aCase.mState, aCase.mTip), aCase.bHolds) << aCase.mTip << " in case " << &aCase - CASES;
}

} // namespace
