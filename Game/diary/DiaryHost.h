#ifndef GAME_DIARY_DIARYHOST_H
#define GAME_DIARY_DIARYHOST_H

// What the diary needs of the screen that owns it: the player whose diary games its pages show,
// and whether the main menu lies beneath it (the credits opened over the menu). The main menu is
// that screen in the game; the diary knows no menu class.

namespace Fenwix
{

class Player;

class DiaryHost
{
public:
	virtual ~DiaryHost() {}

	// The player of the current profile; null without one.
	virtual Player* DiaryPlayer() = 0;
	// The main menu is shown rather than the game in play.
	virtual bool IsMenuShown() = 0;
};

} // namespace Fenwix

#endif
