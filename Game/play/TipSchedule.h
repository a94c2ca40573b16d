#ifndef GAME_PLAY_TIPSCHEDULE_H
#define GAME_PLAY_TIPSCHEDULE_H

// Which one-time tips are due, in the order the Player offers them each step. The Player offers
// each with Tip, which takes only the first that is neither pending nor shown before; so a tip due
// alongside an earlier one comes once the earlier has been shown.

#include <string>
#include <vector>

namespace Fenwix
{

// What the tips depend on, as it stands this step.
struct TipState_s
{
	bool bMenuShown;
	bool bDiaryOpen;
	bool bRelaxedMode;
	bool bTipPending;
	bool bHintFull;
	int mChapter;
	int mPlaySeconds; // whole seconds of play
	// The investigation screen, when there is one.
	bool bScreen;
	float fLastFoundObject; // seconds since the last find
	bool bDestinationSelect;
	bool bCluesLeft;  // the active scene has clues left
	bool bSceneGame;  // the active scene has a mini-game
	int mSceneCount;
	bool bDestinationVisible; // the panel's "Destination" button
	int mDestinationX;        // its place on the screen
	int mDestinationY;
	// "TIP_DESTINATION" and "TIP_DESTINATION_1" have both been shown.
	bool bDestinationTipsShown;
};

struct DueTip_s
{
	const char* mTip;
	int mX;
	int mY;
	float mDelay;
	// Taken off the shown tips again at once, so that it repeats while it is due.
	bool bRepeats;
};

// The tips due this step, in the order to offer them.
std::vector<DueTip_s> DueTips(const TipState_s& theState);
// Whether theTip, the one waiting to show, still holds in theState: false for a tip of this
// schedule that would not be offered now. Tips that others give (the journal's, the panel's, a
// game's) are not the schedule's to judge: they hold.
bool TipStillDue(const TipState_s& theState, const std::string& theTip);

} // namespace Fenwix

#endif
