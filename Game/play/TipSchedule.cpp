/*
 * Turns a snapshot of the game state into the list of tips due at that moment, and tells whether a
 * waiting tip would still be on that list. Nothing is kept between calls. TipStillDue reruns
 * DueTips on a copy of the state, so a changed condition affects both what is offered and what
 * still holds.
 */
#include "play/TipSchedule.h"

namespace Fenwix
{

namespace
{

const float TIP_DELAY = 0.1f;
const float REPEATED_TIP_DELAY = 5.0f;

// Every tip DueTips may offer.
const char* const SCHEDULED_TIPS[] = {"TIP_PLAY", "TIP_DESTINATION_2", "TIP_CLUES", "TIP_TIMER",
                                      "TIP_HINT", "TIP_DESTINATION", "TIP_DESTINATION_1"};

bool DestinationReminderDue(const TipState_s& s)
{
	return s.bScreen && s.bDestinationSelect && !s.bCluesLeft && !s.bSceneGame && s.mSceneCount > 1 &&
	       (s.bDestinationTipsShown || s.mChapter != 0);
}

// The hint is suggested when the player has found nothing for a while that grows with the chapter.
bool HintDue(const TipState_s& s)
{
	// The wait is 20 seconds plus 10 per chapter: more than 20 in chapter 0, more than 50 in
	// chapter 3.
	return s.bScreen && !s.bTipPending && s.mPlaySeconds > 2 && s.fLastFoundObject > s.mChapter * 10 + 20 &&
	       !s.bDestinationSelect && s.bCluesLeft && s.bHintFull;
}

} // namespace

std::vector<DueTip_s> DueTips(const TipState_s& s)
{
	std::vector<DueTip_s> aTips;
	// The menu shuts out every other tip; with the diary open as well, the list is empty.
	if (s.bMenuShown)
	{
		if (!s.bDiaryOpen)
			aTips.push_back({"TIP_PLAY", 470, 650, 2.0f, false});
		return aTips;
	}
	bool bFirstChapter = s.mChapter == 0;
	if (DestinationReminderDue(s))
		aTips.push_back({"TIP_DESTINATION_2", 872, 311, REPEATED_TIP_DELAY, true});
	if (bFirstChapter && s.mPlaySeconds > 0)
		aTips.push_back({"TIP_CLUES", 872, 311, TIP_DELAY, false});
	if (!s.bRelaxedMode && bFirstChapter && s.mPlaySeconds > 9)
		aTips.push_back({"TIP_TIMER", 877, 97, TIP_DELAY, false});
	if (HintDue(s))
		aTips.push_back({"TIP_HINT", 911, 525, TIP_DELAY, false});
	if (bFirstChapter && s.bScreen && !s.bDestinationSelect && !s.bCluesLeft && s.bDestinationVisible)
		aTips.push_back({"TIP_DESTINATION", s.mDestinationX, s.mDestinationY, TIP_DELAY, false});
	if (bFirstChapter && s.bScreen && s.bDestinationSelect)
		aTips.push_back({"TIP_DESTINATION_1", 888, 260, TIP_DELAY, false});
	return aTips;
}

bool TipStillDue(const TipState_s& theState, const std::string& theTip)
{
	// A tip added to DueTips must also be listed in SCHEDULED_TIPS, or it would hold here whatever
	// the state.
	bool isScheduled = false;
	for (const char* aTip : SCHEDULED_TIPS)
		isScheduled = isScheduled || theTip == aTip;
	if (!isScheduled)
		return true;
	TipState_s aState = theState;
	// HintDue refuses while a tip is pending, so without this a waiting "TIP_HINT" would rule
	// itself out.
	aState.bTipPending = false;
	for (const DueTip_s& aTip : DueTips(aState))
		if (theTip == aTip.mTip)
			return true;
	return false;
}

} // namespace Fenwix
