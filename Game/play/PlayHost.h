#ifndef GAME_PLAY_PLAYHOST_H
#define GAME_PLAY_PLAYHOST_H

// What a game in play needs of the screen above it: the main menu that it leaves and returns to,
// the journal, the music, and the game-mode and options dialogs that the game shows modally. The
// main menu is that screen in the game; tests stand in for it.

namespace Fenwix
{

class CEventListener;
class DiaryPages;
class Intro;
class Player;

class PlayHost
{
public:
	virtual ~PlayHost() {}

	// --- The main menu ---
	// Shown instead of the game.
	virtual bool IsMenuShown() = 0;
	// Shows the menu again, its scene's clock restarting.
	virtual void ShowMenu() = 0;
	// One of the menu's own dialogs is open (new profile, profile list, options over the menu).
	virtual bool IsMenuDialogOpen() = 0;
	// The music: the menu theme or a scene track, forced to change or not, with rain or not.
	virtual void ShuffleMusic(bool bMainTheme, bool bForceChange, bool bRain) = 0;
	// The story reached a point worth keeping (an episode's or a chapter's end, a mini-game won):
	// the host saves the game as its quitting would, once the player's calls have returned. A host
	// that keeps no profile does nothing.
	virtual void ReachedCheckpoint() {}

	// --- The journal ---
	// Its contents; named apart from the menu's Diary class, which a host also names.
	virtual DiaryPages* Journal() = 0;
	// Replaces the journal by a new, empty one.
	virtual void NewDiary() = 0;
	virtual bool IsDiaryShown() = 0;
	// Opens the journal, coming from the screen point (theX, theY): the panel's journal button.
	virtual void OpenDiary(int theX, int theY) = 0;
	// Adds a story page for each captioned picture of the cut-scene.
	virtual void AddStoryPages(Intro* theCutScene) = 0;

	// --- The in-game dialogs ---
	// Each runs until answered and returns its result: 1 Continue, 2 Main menu; -1 when a dialog of
	// its kind is open already or the game shuts down meanwhile. The game-mode dialog sets the
	// player's mode as it is clicked.
	virtual int ShowGameModeDialog(Player* thePlayer) = 0;
	virtual int ShowOptionsDialog() = 0;
	// The dialog of each kind while it is open, else null; the game hands it input, steps and
	// drawing meanwhile.
	virtual CEventListener* OptionsDialog() = 0;
	virtual CEventListener* GameModeDialog() = 0;
};

} // namespace Fenwix

#endif
