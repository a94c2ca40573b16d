/*
 * Runs the side panel beside the scene: clock, journal, hint meter, destination list, menu button
 * and the text naming what is left to find. The mouse handlers choose which picture of a button is
 * visible (plain, hovered or pressed), and that visibility is the shared state: a release runs the
 * command whose pressed picture lies under the pointer, and drawing paints what was left visible.
 * MouseMovePanel therefore serves as the general refresh, called again after a press, a release or
 * a change of mode. While the episode has a single scene the journal stands shifted, so hit tests
 * and drawing wrap themselves in a matching pair of ShiftJournal calls.
 */
#include "play/ScreenSelect.h"

#include "common/CheatMode.h"
#include "common/Corvane.h"
#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "images/DrawMode.h"
#include "diary/DiaryPages.h"
#include "play/EpisodeRules.h"
#include "play/HintChoice.h"
#include "play/ItemList.h"
#include "play/SnakeHunt.h"
#include "play/PlayHost.h"
#include "play/Player.h"
#include "shell/BigMessage.h"
#include "shell/GameApp.h"
#include "shell/TextFormat.h"
#include "shell/TextWrap.h"
#include "shell/Tooltip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace Fenwix
{

namespace
{

// The clock: a press within this circle pauses the game on its release.
const int CLOCK_X = 940;
const int CLOCK_Y = 94;
const int CLOCK_RADIUS_SQUARED = 3968;
const char* const JOURNAL_OBJECTS[] = {"Journal", "Journal_highlight", "Journal_pressed"};

// The hint meter's sparkles are emitted at this period, in seconds, while it blinks.
const float SPARKLE_PERIOD = 0.05f;
const char* const TIP_PUZZLE = "TIP_PUZZLE";
const float TIP_PUZZLE_DELAY = 5.0f;
const int HEADER_WIDTH = 128;
// With the cheat the list stops before it reaches the hint button.
const int CHEAT_LIST_BOTTOM = 450;
// The item picture's centre; the first snake's outline stands further left.
const float ITEM_PICTURE_X = 941.0f;
const float ITEM_PICTURE_Y = 300.0f;
const float SNAKE_1_SHIFT = 45.0f;
// A destination entry's button: its centre's column on the screen and its row below the entry's
// top.
const int DESTINATION_BUTTON_X = 941 - 30;
const int DESTINATION_BUTTON_DY = 90;

const Color WHITE(255, 255, 255, 255);
const Color TITLE_SHADOW(0, 0, 0, 200);
const Color HIGHLIGHT_RED(255, 0, 0, 255);

// Compares squared distances, so no root is needed: 62 pixels straight down gives 3844 and is
// inside, 63 gives 3969 and is just outside.
bool InClock(int x, int y)
{
	int dx = x - CLOCK_X;
	int dy = y - CLOCK_Y;
	return dx * dx + dy * dy <= CLOCK_RADIUS_SQUARED;
}

void Write(Graphics* g, const FenwixString& theText, int x, int y, int theWidth, int theJustification)
{
	g->WriteString(theText, x, y, theWidth, theJustification, true, 0, -1, -1);
}

} // namespace

// The shift is added to the current position, so calls must come in pairs, left then back; an
// unpaired one would make the journal drift with every mouse move or frame. Callers keep
// MultipleScreens() in a local so that both halves of the pair take the same decision.
void ScreenSelect::ShiftJournal(bool toTheLeft)
{
	for (const char* aName : JOURNAL_OBJECTS)
	{
		if (ScnObject* anObject = PanelObject(aName))
		{
			anObject->x += toTheLeft ? -JOURNAL_SHIFT : JOURNAL_SHIFT;
			anObject->bProjected = false;
		}
	}
}

bool ScreenSelect::IsPanelButtonAt(const char* theName, int x, int y)
{
	int aHit = mMenu->GetObjectAt(x, y, -1, false);
	// The test against -1 comes first so that a pointer over nothing cannot match a name whose
	// lookup finds nothing either.
	return aHit != -1 && aHit == mMenu->FindObjByNameID(theName);
}

void ScreenSelect::HideButton(const char* thePlain, const char* theHovered, const char* thePressed)
{
	for (const char* aName : {thePlain, theHovered, thePressed})
	{
		if (ScnObject* anObject = PanelObject(aName))
			anObject->bOffscreen = true;
	}
}

// Starts from all three pictures hidden, shows the plain one, and swaps it for the hovered or
// pressed one if the pointer is on it. If the plain picture is missing, the button stays hidden
// altogether. With keepPlain the plain picture stays visible beneath the other.
void ScreenSelect::RefreshButton(const char* thePlain, const char* theHovered, const char* thePressed, int x, int y,
                                 int thePressSound, bool keepPlain)
{
	HideButton(thePlain, theHovered, thePressed);
	ScnObject* aPlain = PanelObject(thePlain);
	if (aPlain == nullptr)
		return;
	// Shown before the hit test, so the pointer is tried against the plain picture and not against
	// whichever one the previous refresh left.
	aPlain->bOffscreen = false;
	if (!IsPanelButtonAt(thePlain, x, y))
		return;
	aPlain->bOffscreen = !keepPlain;
	ScnObject* aState = PanelObject(bMouseDown ? thePressed : theHovered);
	if (aState != nullptr)
		aState->bOffscreen = false;
	// Sounds on the first refresh of a press. MouseMovePanel copies bMouseDown into bPrevMouseDown
	// at its end, so dragging onto a button with the mouse already held is silent.
	if (bMouseDown && !bPrevMouseDown)
		mApp->PlaySample(thePressSound);
}

// Built afresh on each call. The hit test and the drawing both index this list, so the nth entry
// under the pointer is the nth one drawn.
std::vector<int> ScreenSelect::DestinationList() const
{
	return DestinationScenes(Progress(), mActiveScreenID);
}

void ScreenSelect::MouseMovePanel(int x, int y)
{
	// A command's highlight is the last drawing's, for the pointer where it was then: once the
	// pointer is elsewhere (e.g. a click on the game right after a box a command asked), a release
	// before the next frame must not run the command again.
	if (x != mMouseX || y != mMouseY)
		bSkipHighlight = bSolveLaterHighlight = bResetHighlight = false;
	mMouseX = x;
	mMouseY = y;
	ScnFileInfo_s* anActive = ActiveEntry();
	if (bDestinationSelect && anActive != nullptr)
	{
		std::vector<int> aList = DestinationList();
		int anEntry = DestinationEntryAt(x, y, static_cast<int>(aList.size()));
		// Holds a scene's index in mScreens, not its row in the list; -1 means the pointer is on
		// no entry.
		mHighlightID = anEntry == -1 ? -1 : aList[static_cast<size_t>(anEntry)];
		// With clues left in the active scene the list takes the mouse for itself. The buttons and
		// bPrevMouseDown stay as they were until the release that closes the list refreshes them.
		// With none left, the panel goes on working beside the list.
		if (anActive->mClues > 0)
			return;
	}
	if (bMouseDown)
	{
		bool bOnClock = InClock(x, y);
		if (bOnClock && !bPrevMouseDown)
			mApp->PlaySample(SOUND_BUTTON);
		// Follows the pointer while the mouse is held, so sliding off the clock before the release
		// cancels the pause.
		bPushedTimer = bOnClock;
	}
	// The journal is tested where DrawPanel draws it, which for a single scene is the shifted
	// place.
	bool bMultiple = MultipleScreens();
	if (!bMultiple)
		ShiftJournal(true);
	RefreshButton("Journal", "Journal_highlight", "Journal_pressed", x, y, SOUND_BUTTON, false);
	if (!bMultiple)
		ShiftJournal(false);
	HideButton("Hint", "Hint_highlight", "Hint_pressed");
	// A game still to open hides the hint as a running one does.
	bool bHintShown = !bDestinationSelect && (anActive == nullptr || !HasGame(*anActive));
	// The press sound tells in advance what the release will do: the same 1.0 threshold decides in
	// UseHint between a hint and the message that the meter is not full.
	if (bHintShown)
		RefreshButton("Hint", "Hint_highlight", "Hint_pressed", x, y,
		              mPlayer->fHint >= 1.0f ? SOUND_FOUND : SOUND_MISSED, false);
	if (bMultiple)
		RefreshButton("Destination", "Destination_highlight", "Destination_pressed", x, y, SOUND_BUTTON, false);
	else
		HideButton("Destination", "Destination_highlight", "Destination_pressed");
	RefreshButton("Menu", "Menu_highlight", "Menu_pressed", x, y, SOUND_BUTTON, true);
	// Must come last: the clock and the buttons above compare the two flags to recognise a new
	// press.
	bPrevMouseDown = bMouseDown;
}

void ScreenSelect::MouseDownPanel(int x, int y)
{
	bMouseDown = true;
	MouseMovePanel(x, y);
	// Set again here because MouseMovePanel can return before it reaches the clock while the
	// destination list is open; without this, the flag could still hold the answer for an earlier
	// press.
	bPushedTimer = InClock(x, y);
}

void ScreenSelect::MouseUpPanel(int x, int y)
{
	if (Host()->IsDiaryShown() || Tooltip::IsTooltipBox())
		return;
	if (bDestinationSelect)
	{
		// Read before any switch, so it is the scene being left that decides. If it has clues, a
		// release closes the list whether or not it lands on an entry; if it has none, this step
		// leaves the list open.
		ScnFileInfo_s* anActive = ActiveEntry();
		if (anActive != nullptr && anActive->mClues > 0)
			bDestinationSelect = false;
		if (IsEntry(mHighlightID))
		{
			mApp->PageEffect(this);
			InitScreen(mHighlightID);
			SetActiveScreen(mHighlightID);
			mApp->PlaySample(SOUND_BUTTON);
		}
		if (!bDestinationSelect)
		{
			// Cleared before the refresh so that a button under the pointer comes up hovered, not
			// pressed. The return keeps the click that closed the list from also working a panel
			// button beneath it.
			bMouseDown = false;
			MouseMovePanel(x, y);
			mHighlightID = -1;
			return;
		}
	}
	// bMouseDown is still set here on purpose: this refresh puts the pressed picture under the
	// pointer, and the hit test below looks for the "_pressed" names. Clearing the flag earlier
	// would leave no command to find.
	MouseMovePanel(x, y);
	if (bPushedTimer)
	{
		SilenceScenes();
		mPlayer->mPaused = 1;
		bPushedTimer = false;
	}
	RunGameCommands();
	ScnFileInfo_s* anActive = ActiveEntry();
	// A release on the clock has just set mPaused, so it goes no further. The test of mFile is
	// also what UseHint relies on, since it dereferences the active entry's file unchecked.
	if (anActive != nullptr && anActive->mFile != nullptr && mPlayer->mPaused == 0)
	{
		bool bMultiple = MultipleScreens();
		// MouseMovePanel has already put the journal back, so it is shifted once more for this hit
		// test.
		if (!bMultiple)
			ShiftJournal(true);
		int aHit = mMenu->GetObjectAt(x, y, -1, false);
		if (!bMultiple)
			ShiftJournal(false);
		if (aHit != -1 && aHit == mMenu->FindObjByNameID("Hint_pressed"))
			UseHint();
		else if (aHit != -1 && aHit == mMenu->FindObjByNameID("Menu_pressed"))
		{
			SilenceScenes();
			mPlayer->Quit2MainMenu();
		}
		else if (aHit != -1 && aHit == mMenu->FindObjByNameID("Destination_pressed"))
		{
			bDestinationSelect = true;
			HideHint();
			// Works out mHighlightID for the pointer's present place, now that the list is open.
			MouseMovePanel(x, y);
		}
		else if (aHit != -1 && aHit == mMenu->FindObjByNameID("Journal_pressed"))
			ShowDiary();
	}
	// Cleared after the commands have been matched; the refresh that follows turns a pressed
	// picture into a hovered one.
	bMouseDown = false;
	MouseMovePanel(x, y);
}

// Pauses the game and opens the diary from the journal's place on the screen. If the episode names
// a puzzle that is found and not yet solved, the diary is turned to the page of its PUZZLES
// bookmark; otherwise its page is left alone.
void ScreenSelect::ShowDiary()
{
	SilenceScenes();
	mApp->PlaySample(SOUND_PAGETURN);
	mPlayer->fTipTimeout = 0;
	mPlayer->mPaused = 1;
	int aJournalX = 0;
	int aJournalY = 0;
	JournalPoint(&aJournalX, &aJournalY);
	Host()->OpenDiary(aJournalX, aJournalY);
	std::string aPuzzle = mApp->GetString(EpisodePuzzleKey(mPlayer->mActiveChapterID, mPlayer->mActiveEpisodeID));
	CEventListener* aGame = aPuzzle.empty() ? nullptr : mPlayer->FindPuzzle(aPuzzle);
	Bookmark_t* aPuzzles = Host()->Journal()->FindBookmark("PUZZLES");
	if (aGame != nullptr && !aGame->IsPuzzleSolved() && aPuzzles != nullptr)
		Host()->Journal()->mPageID = Host()->Journal()->mPrevPageID = aPuzzles->mPageID;
}

// A full meter marks an item: one to carry to its slot before any other, else one at random.
void ScreenSelect::UseHint()
{
	if (mPlayer->fHint < 1.0f)
	{
		BigMessage::showMessageDialog(mApp->GetString("STATUS1_TEXT"), mApp->GetString("STATUS1_HEADER"), false);
		return;
	}
	// Needs an active entry with a loaded file, which MouseUpPanel checks before calling.
	ScnFile& aFile = *ActiveEntry()->mFile;
	// Filled in the order of mItems, picked-up items included, so that the index ChooseHintItem
	// returns can be used directly on mItems.
	std::vector<HintCandidate_s> aCandidates;
	bool bAny = false;
	for (int anItem : aFile.mItems)
	{
		const ScnObject& anObject = *aFile.objects[static_cast<size_t>(anItem)];
		aCandidates.push_back({anObject.bPickedup, anObject.bHint, anObject.mBox != nullptr});
		bAny = bAny || (!anObject.bPickedup && !anObject.bHint);
	}
	// With every item picked up or already marked there is nothing to choose. Leaving before fHint
	// is reset keeps the meter full.
	if (!bAny)
		return;
	// Picture mode passes 0 in place of a random number, so chance plays no part in the choice
	// there.
	int aChoice = ChooseHintItem(aCandidates, gCheatMode != 0, bPictureMode, bPictureMode ? 0 : rand());
	aFile.Hint(aFile.mItems[static_cast<size_t>(aChoice)]);
	mPlayer->fHint = 0.0f;
	mPlayer->SetTipShown("TIP_HINT");
}

void ScreenSelect::DrawPanel(Graphics* g)
{
	// Panel objects keep their x relative to this offset. Code that needs a screen position adds
	// it, and DrawDestinationButton takes it off.
	mMenu->mOffsetX = 845;
	// Paints nothing itself: like DrawHintFilling below, it poses panel objects that mMenu->Draw
	// then paints, so both must run before that call.
	DrawClockHands();
	if (Host()->IsDiaryShown())
		mMenu->HideItems("Journal");
	bool bMultiple = MultipleScreens();
	if (!bMultiple)
		ShiftJournal(true);
	if (bMultiple)
	{
		ScnObject* aPlain = PanelObject("Destination");
		ScnObject* aHovered = PanelObject("Destination_highlight");
		ScnObject* aPressed = PanelObject("Destination_pressed");
		// Button pictures are otherwise chosen on mouse events. This makes the destination button
		// appear when a second scene opens while the pointer rests.
		bool bNoneShown = (aPlain == nullptr || aPlain->bOffscreen) && (aHovered == nullptr || aHovered->bOffscreen) &&
		                  (aPressed == nullptr || aPressed->bOffscreen);
		if (bNoneShown && aPlain != nullptr)
			aPlain->bOffscreen = false;
	}
	ScnObject* aFilling = nullptr;
	DrawHintFilling(&aFilling);
	mMenu->Draw(g, 0);
	if (aFilling != nullptr)
		DrawHintSparkles(g, *aFilling);
	// Called while the journal is still shifted, since the question marks take their place from
	// its current x.
	DrawJournalMarks(g);
	if (!bMultiple)
		ShiftJournal(false);
	if (Host()->IsDiaryShown() && !bDestinationSelect)
	{
		if (ScnObject* aHighlight = PanelObject("Journal_highlight"))
			aHighlight->bOffscreen = false;
	}
	DrawClockText(g);
	DrawMenuLabel(g);
	DrawHeader(g);
	DrawGameCommands(g);
	if (bDestinationSelect)
		DrawDestinations(g);
	else if (ActiveGame() == nullptr && bPictureMode)
		DrawItemPicture(g);
	else if (ActiveGame() == nullptr)
		DrawItemList(g);
}

// Sparkles rise from the meter while it blinks after a refill.
void ScreenSelect::DrawHintSparkles(Graphics* g, ScnObject& theFilling)
{
	int aMode = g->GetDrawMode();
	g->SetDrawMode(DRAWMODE_ADDITIVE);
	ps->Draw(g, IMAGE_FIREWORKS);
	g->SetDrawMode(aMode);
	// Hidden once painted; DrawHintFilling shows it again next frame if its button is still the
	// visible one. Otherwise the filling of the plain button would remain when the hovered one
	// takes over.
	theFilling.bOffscreen = true;
	if (mPlayer->fBlinkHint <= 0.0f)
	{
		ps->fDefPPS = 0.0f;
		return;
	}
	// A zero fDefPPS means the sparkles were off, so fPPS is set on the first frame of a blink and
	// left alone on the later ones.
	if (ps->fDefPPS == 0.0f)
		ps->fPPS = SPARKLE_PERIOD;
	ps->fDefPPS = SPARKLE_PERIOD;
	// DrawHintFilling has moved the filling down to its current level, so the sparkles start from
	// there.
	ps->fX = theFilling.x + mMenu->mOffsetX;
	ps->fY = theFilling.y + mMenu->mOffsetY;
}

// While a diary puzzle waits, question marks pulse on the journal and a tip points at it now and
// then.
void ScreenSelect::DrawJournalMarks(Graphics* g)
{
	ScnObject* aJournal = PanelObject("Journal");
	if (aJournal == nullptr || aJournal->bOffscreen || !mPlayer->DiaryPuzzlesInProgress())
		return;
	// The absolute value turns the sine's negative half into a second pulse, so the alpha runs
	// between 0 and 255 and back twice in each full wave.
	int anAlpha = std::abs(static_cast<int>(255.0f * std::sin(4.0f * fTime)));
	int x = static_cast<int>(aJournal->x + mMenu->mOffsetX);
	g->SetFont(FONT_CORVANE);
	g->SetColor(Color(0, 0, 0, anAlpha));
	Write(g, "?", static_cast<int>(aJournal->x + 2 + mMenu->mOffsetX), static_cast<int>(aJournal->y + 15), -1, 0);
	g->SetColor(Color(128, 0, 0, anAlpha));
	Write(g, "?", x, static_cast<int>(aJournal->y + 13), -1, 0);
	if (Host()->IsMenuShown() || mPlayer->mPaused != 0 || mPlayer->fTipTimeout > 0.0f ||
	    mPlayer->TipShown(TIP_PUZZLE))
		return;
	// Scheduled, the reminder leaves the shown tips again, so that it comes back.
	if (mPlayer->Tip(TIP_PUZZLE, x, static_cast<int>(aJournal->y), TIP_PUZZLE_DELAY))
		mPlayer->EraseTip(TIP_PUZZLE);
}

void ScreenSelect::DrawClockHands()
{
	ScnObject* anHour = PanelObject("Hour");
	ScnObject* aMinute = PanelObject("Minute");
	bool bShown = !mPlayer->bRelaxedMode && !mPlayer->bSelectGameMode;
	// Minutes gone, from a limit in minutes and a remaining time in seconds. With a limit of 30
	// and 1650 seconds left it is (1800 - 1650) / 60 = 2.5. The "Hour" object then counts the
	// whole minutes, at -12 degrees, and "Minute" the 30 seconds, at -180. Both casts drop
	// fractions, so the hands move in steps of 6 degrees.
	float anElapsed = (mPlayer->mMaxTime * 60.0f - mPlayer->mCurrentTime) / 60.0f;
	if (anHour != nullptr)
	{
		anHour->bOffscreen = !bShown;
		anHour->bProjected = false;
		anHour->rotation = -6.0f * static_cast<int>(anElapsed);
	}
	if (aMinute != nullptr)
	{
		aMinute->bOffscreen = !bShown;
		aMinute->bProjected = false;
		aMinute->rotation = -6.0f * static_cast<int>(60.0f * (anElapsed - std::floor(anElapsed)));
	}
}

// The meter fills its button from the bottom; it blinks for a second after a refill.
void ScreenSelect::DrawHintFilling(ScnObject** theFilling)
{
	const char* const BUTTONS[][2] = {
		{"Hint", "Hint_interior"}, {"Hint_pressed", "Hint_pressed_interior"}, {"Hint_highlight", "Hint_highlight_interior"}};
	// Takes the interior of the first button picture that is visible. With all of them hidden, as
	// during a game, theFilling keeps the caller's null and no sparkles are drawn.
	for (const auto& aButton : BUTTONS)
	{
		ScnObject* aShown = PanelObject(aButton[0]);
		if (aShown != nullptr && !aShown->bOffscreen)
		{
			*theFilling = PanelObject(aButton[1]);
			break;
		}
	}
	ScnObject* aFilling = *theFilling;
	if (aFilling == nullptr)
		return;
	float aLevel = std::fmin(std::fmax(mPlayer->fHint, 0.0f), 1.0f);
	int aHeight = mMenu->GetTileHeight(aFilling->frameID);
	// The empty part is cropped off the top: at level 0.25 a tile 80 high loses 60 rows and is
	// moved down by 60, so the remaining 20 stay at the bottom. Counting from oy, not y, keeps the
	// move from adding up over frames.
	aFilling->cropTop = static_cast<int>((1.0f - aLevel) * aHeight);
	aFilling->y = aFilling->oy + aFilling->cropTop;
	aFilling->bProjected = false;
	// Even tenths of fBlinkHint hide the filling and odd ones show it: 0.95 gives 9 and is shown,
	// 0.85 gives 8 and is hidden. At zero or below it is shown steadily.
	aFilling->bOffscreen = mPlayer->fBlinkHint > 0.0f && static_cast<int>(10.0f * mPlayer->fBlinkHint) % 2 == 0;
}

void ScreenSelect::DrawClockText(Graphics* g)
{
	if (mPlayer->bRelaxedMode || mPlayer->bSelectGameMode)
	{
		if (mLogoPanel != nullptr)
			g->DrawImage(mLogoPanel.get(), 937 - mLogoPanel->GetWidth() / 2, 90 - mLogoPanel->GetHeight() / 2);
		return;
	}
	g->SetFont(FONT_CORVANEMEDIUM);
	g->SetColor(Color(0, 0, 0, 255));
	// A game running in the scene shows the clock as paused too.
	if (mPlayer->mPaused != 0 || ActiveGame() != nullptr)
	{
		Write(g, mApp->GetString("PAUSED"), 941, 98, -1, 0);
		return;
	}
	Write(g, ":", 942, 96, -1, 0);
	Write(g, mPlayer->GetSeconds(), 943, 98, 0, -1);
	Write(g, mPlayer->GetMinutes(), 939, 98, 0, 1);
}

void ScreenSelect::DrawMenuLabel(Graphics* g)
{
	g->SetFont(FONT_CORVANESMALL);
	ScnObject* aHighlight = PanelObject("Menu_highlight");
	if (aHighlight != nullptr && !aHighlight->bOffscreen)
	{
		g->SetColor(WHITE);
		Write(g, mApp->GetString("MENU"), 942, 725, -1, 0);
		return;
	}
	g->SetColor(Color(180, 180, 180, 200));
	Write(g, mApp->GetString("MENU"), 940, 725, -1, 0);
}

// Above the list: how many items the episode has left (or, in picture mode, how many outlines),
// the running game's own text, or what the destination list is for.
void ScreenSelect::DrawHeader(Graphics* g)
{
	ScnObject* aHintHighlight = PanelObject("Hint_highlight");
	g->SetFont(FONT_CORVANESMALL);
	int aLineSpacing = static_cast<int>(0.9f * g->GetFont()->GetHeight());
	// Measured from the hint button's home position, so the header keeps its height whatever is
	// done to y; without that object it starts from 0.
	int y = aHintHighlight != nullptr ? static_cast<int>(aHintHighlight->oy - 45) : 0;
	CEventListener* aGame = ActiveGame();
	FenwixString aText;
	if (bDestinationSelect)
	{
		ScnFileInfo_s* anActive = ActiveEntry();
		// The text changes once the active scene has neither clues nor a game left.
		bool bDone = anActive != nullptr && anActive->mClues <= 0 && !HasGame(*anActive);
		aText = mApp->GetString(bDone ? "destination_select" : "destination");
	}
	else if (aGame != nullptr)
	{
		aText = aGame->GetInfo();
		y = 210;
	}
	else if (bPictureMode)
	{
		aText = FormatTextNumbers(mApp->GetString("contour"), OutlinesLeft());
		y -= 50;
	}
	else
	{
		aText = FormatTextNumbers(mApp->GetString("findobjects"), TotalClues());
	}
	g->SetColor(WHITE);
	// The thin line above the text is left out for a running game's own text, unless the
	// destination list is open over it.
	if (bDestinationSelect || aGame == nullptr)
		g->FillRect(890, y - 3, 108, 1);
	int aHeight = g->GetWordWrappedHeight(HEADER_WIDTH, aText, aLineSpacing, nullptr);
	g->WriteWordWrapped(TRect<int>(878, y, HEADER_WIDTH, aHeight), aText, aLineSpacing, 0, nullptr, -1, nullptr);
}

// In the snake episode the outlines are the snakes of its scene still to catch; elsewhere the
// episode's items.
int ScreenSelect::OutlinesLeft()
{
	// Counts the snakes in the episode's first scene, whichever scene is active, and gives 0
	// before that scene's file is there.
	if (IsSnakeEpisode(mPlayer->mActiveChapterID, mPlayer->mActiveEpisodeID))
		return mScreens.empty() || mScreens.front().mFile == nullptr ? 0
		                                                             : SnakesLeft(*mScreens.front().mFile, 1, SNAKE_COUNT);
	return TotalClues();
}

// Every scene of the episode counts, the ones not shown too.
int ScreenSelect::TotalClues() const
{
	int64_t aTotal = 0;
	// Summed in 64 bits and capped after each scene, so the addition cannot overflow and the final
	// cast fits an int.
	for (const ScnFileInfo_s& anEntry : mScreens)
		aTotal = std::min<int64_t>(aTotal + anEntry.mClues, INT32_MAX);
	return static_cast<int>(aTotal);
}

// One line per display name, greyed and struck through as its last object goes.
void ScreenSelect::DrawItemList(Graphics* g)
{
	ScnFileInfo_s* anEntry = ActiveEntry();
	if (anEntry == nullptr || anEntry->mFile == nullptr)
		return;
	ScnFile& aFile = *anEntry->mFile;
	auto aLookup = [this](const std::string& theId) { return mApp->GetString(theId); };
	g->SetFont(FONT_CORVANESMALL);
	bool bCheat = gCheatMode != 0;
	int y = bCheat ? 210 : 215;
	for (const ItemDisplay_s& aLine : BuildItemList(aFile.mItems, aFile.objects, mPickupObject))
	{
		// Tested before a line is written, so one starting at 450 is still drawn and may reach
		// below it.
		if (bCheat && y > CHEAT_LIST_BOTTOM)
			break;
		// With the cheat, finished names are left out and take up no room in the shorter list.
		if (bCheat && aLine.mCount == 0)
			continue;
		ItemLineLook_s aLook = ItemLineLook(aLine, *aFile.objects[static_cast<size_t>(aLine.mObjID)]);
		g->SetColor(aLook.mColor);
		// Moves on by the height the wrapped text took, less 3 pixels to set the lines closer; a
		// name that wraps pushes down those after it.
		y += SWriteWordWrapped(g, TRect<int>(886, y, 110, 768), ItemLineText(aLine, aLookup), 14, 0, aLook.mStrike,
		                       nullptr, -1, nullptr) -
		     3;
	}
}

// Picture mode: the next item's outline, cut from the scene's silhouette picture.
void ScreenSelect::DrawItemPicture(Graphics* g)
{
	ScnFileInfo_s* anEntry = ActiveEntry();
	if (anEntry == nullptr || anEntry->mFile == nullptr)
		return;
	ScnFile& aFile = *anEntry->mFile;
	// Loaded when first needed and kept with the scene's file. A name that fails is remembered, so
	// a missing picture is not looked for again on every frame.
	if (aFile.img_alpha == nullptr && mMissingSilhouettes.count(aFile.name) == 0)
	{
		aFile.img_alpha.reset(mApp->GetImage("Data\\" + aFile.name + "\\" + aFile.name + "_"));
		if (aFile.img_alpha == nullptr)
			mMissingSilhouettes.insert(aFile.name);
	}
	if (aFile.img_alpha == nullptr)
		return;
	std::vector<ItemDisplay_s> aLines = BuildItemList(aFile.mItems, aFile.objects, mPickupObject);
	// Null once nothing is left to find, and then no outline is drawn.
	const ItemDisplay_s* aLine = FirstLineLeft(aLines);
	if (aLine == nullptr)
		return;
	// A copy in the picture's pose is drawn, so that the object keeps its own.
	const ScnObject& anObject = *aFile.objects[static_cast<size_t>(aLine->mObjID)];
	ScnObject aPicture = anObject;
	bool bShifted = IsSnakeEpisode(mPlayer->mActiveChapterID, mPlayer->mActiveEpisodeID) &&
	                &anObject == aFile.FindObjByName(SnakeName(1).c_str());
	aPicture.x = ITEM_PICTURE_X - (bShifted ? SNAKE_1_SHIFT : 0);
	aPicture.y = ITEM_PICTURE_Y;
	aPicture.rotation = 0;
	aPicture.scale = 100;
	aPicture.cropTop = aPicture.cropBottom = aPicture.cropLeft = aPicture.cropRight = 0;
	// The copy brought the object's own flag along, though its place, turn and scale have just
	// been changed.
	aPicture.bProjected = false;
	aPicture.Draw(g, aFile.img_alpha.get(), &aFile);
}

void ScreenSelect::DrawDestinations(Graphics* g)
{
	std::vector<int> aList = DestinationList();
	ScnFileInfo_s* anActive = ActiveEntry();
	// The thumbnails pulse when the active scene is finished, and then just those of scenes with
	// clues left.
	bool bPulse = anActive != nullptr && anActive->mClues <= 0 && mPlayer->mPaused == 0;
	g->SetFont(FONT_CORVANESMALL);
	for (size_t n = 0; n < aList.size(); n++)
	{
		int anIndex = aList[n];
		// Done before the entry is read, since its file, thumbnail and clue count are used right
		// below.
		InitScreen(anIndex);
		const ScnFileInfo_s& anEntry = mScreens[static_cast<size_t>(anIndex)];
		int y = DestinationEntryTop(static_cast<int>(n));
		bool bHighlighted = anIndex == mHighlightID;
		if (anEntry.mFile != nullptr && anEntry.mFile->thumb != nullptr)
		{
			int aPulse = 0;
			if (bPulse && anEntry.mClues > 0)
				aPulse = std::abs(static_cast<int>(std::sin(1.5f * fTime + n * M_PI / 2) * 64));
			int aGrey = (bHighlighted ? 255 : 200) - aPulse;
			g->SetColorizeImages(true);
			g->SetColor(Color(aGrey, aGrey, aGrey, 255));
			g->DrawImage(anEntry.mFile->thumb.get(), 886, y);
			// Switched off again so that the tint does not carry over to the images drawn next.
			g->SetColorizeImages(false);
		}
		DrawDestinationButton(g, y, bHighlighted);
		char aCount[16];
		snprintf(aCount, sizeof(aCount), "%d", anEntry.mClues);
		const FenwixString aCountText = HasGame(anEntry) ? FenwixString("?") : FenwixString(aCount);
		bool bNarrow = g->StringWidth(anEntry.mTitle) < 80;
		// The first pass writes a dark copy one pixel right and down, the second the text itself;
		// the other way round the shadow would cover the text.
		for (int aPass = 0; aPass < 2; aPass++)
		{
			int aShift = aPass == 0 ? 1 : 0;
			g->SetColor(aPass == 0 ? TITLE_SHADOW : (bHighlighted ? HIGHLIGHT_RED : WHITE));
			if (bNarrow)
				Write(g, anEntry.mTitle, 951 + aShift, y + 90 + aShift, -1, 0);
			else
				g->WriteWordWrapped(TRect<int>(926 + aShift, y + 65 + aShift, 70, 25), anEntry.mTitle, 12, 0, nullptr,
				                    -1, nullptr);
			Write(g, aCountText, 894 + aShift, y + 93 + aShift, -1, 0);
		}
	}
}

// The panel's pressed hint button stands for the entry's button: moved under the entry, dark
// unless the entry is highlighted, and put back once drawn.
void ScreenSelect::DrawDestinationButton(Graphics* g, int theTop, bool bHighlighted)
{
	ScnObject* aButton = PanelObject("Hint_pressed");
	if (aButton == nullptr)
		return;
	// The real button is borrowed, not a copy, so whatever is changed here must be restored, or
	// later hit tests and drawing of the panel would find it under a destination entry.
	const float aHomeX = aButton->x;
	const float aHomeY = aButton->y;
	const bool wasDark = aButton->bDark;
	// Turns the screen column into a panel one: 911 - 845 = 66 with the offset DrawPanel sets.
	aButton->x = static_cast<float>(DESTINATION_BUTTON_X - mMenu->mOffsetX);
	aButton->y = static_cast<float>(theTop + DESTINATION_BUTTON_DY);
	aButton->bDark = !bHighlighted;
	aButton->bProjected = false;
	aButton->Draw(g, mMenu->img.get(), mMenu.get());
	aButton->x = aHomeX;
	aButton->y = aHomeY;
	aButton->bDark = wasDark;
	// Cleared a second time because the position has changed again since the drawing.
	aButton->bProjected = false;
}

} // namespace Fenwix
