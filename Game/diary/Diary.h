#ifndef GAME_DIARY_DIARY_H
#define GAME_DIARY_DIARY_H

// The diary as the main menu owns it: the scene "Diary" (its first type's frame 0 is the bookmark
// tab, frame 1 the open book) over the diary's contents, and whether it is open. The main menu
// replaces the whole diary when a chapter is chosen or a profile is loaded, so nothing may keep a
// pointer to it: the game reaches it as MainMenu::mDiary every time.
//
// Opening and closing: an opener calls SetTrajectory, clears bClose and sets the menu's bDiary;
// the menu's next update runs Update, which opens the book at once (t = 1). Closing sets bClose;
// the next Update sets t to 0 and the menu then ends the diary (clears mActiveListeners and its
// bDiary).
//
// Drawing (DiaryDraw.cpp) lays each shown page out from its markup and places the diary puzzles
// of the page (DiaryPuzzles.cpp); it also finds the page button under the mouse, which the next
// mouse-up answers (DiaryInput.cpp). Tabs and arrows are hovered by mouse moves.

#include "core/Rect.h"
#include "diary/DiaryPages.h"
#include "scenes/ScnFile.h"

#include <memory>
#include <string>
#include <vector>

namespace Fenwix
{

class CEventListener;
class GameApp;
class Graphics;
class Image;
class MainMenu;
class Player;

// A picture of the pages, cached under the name as the markup first wrote it.
struct Picture_t
{
	std::string mTitle;
	std::shared_ptr<Image> mImage;
};

// The page button under the mouse at the last draw: its action ("skip", "shuffle", "restart") on
// the diary puzzle named mParam.
struct Diary_button_t
{
	bool bHighlight = false;
	std::string mAction;
	std::string mParam;
};

class Diary : public ScnFile, public DiaryPages
{
public:
	// The page frame of a left page, relative to the book's top-left corner, and the right page's
	// distance from it.
	static const int PAGE_LEFT = 56;
	static const int PAGE_TOP = 34;
	static const int PAGE_WIDTH = 386;
	static const int PAGE_HEIGHT = 546;
	static const int RIGHT_PAGE_SHIFT = 410;
	// The tabs' centre column and the first tab's centre row; each shown tab lies 60 below the one
	// before.
	static const int TAB_X = 930;
	static const int TAB_Y = 170;
	static const int TAB_STEP = 60;

	// The open path: the book is drawn centred on (x2, y2); the start point is only stored.
	float x1 = 0;
	float y1 = 0;
	float x2 = 0;
	float y2 = 0;
	// 1 while the diary is open, 0 while it is closed or closing.
	float t = 0;
	MainMenu* mMenu;
	// The diary has been asked to close.
	bool bClose = false;
	Diary_button_t mActiveButton;
	// The bookmark whose tab is under the mouse, -1 for none.
	int mHighlightBookmark = -1;
	bool bRightHighlight = false;
	bool bLeftHighlight = false;
	int mMouseX = 0;
	int mMouseY = 0;
	// The diary puzzles placed on the shown pages at the last draw; owned by the player's games in
	// progress.
	std::vector<CEventListener*> mActiveListeners;
	// Every picture the pages have shown, for the diary's life.
	std::vector<Picture_t> mPictures;
	// Opened from the main menu, on the credits.
	bool bMenu = false;
	// Read by the main menu once the diary has closed: play then goes on. The diary never sets it.
	bool bPlayAfterClose = false;
	// The book is drawn fully opaque.
	bool bAlpha = false;

public:
	Diary(GameApp* theApp, MainMenu* theMenu);

	// Stores the open path and both flags and forgets what was hovered before; the book opens at
	// the next Update.
	void SetTrajectory(float theX1, float theY1, float theX2, float theY2, bool isMenu, bool isAlpha);
	// t follows bClose; an open diary completes a pending page turn.
	void Update(float theFrac);

	// --- Drawing (DiaryDraw.cpp) ---
	// The veil, the scene, the book, the tabs and the two shown pages with their puzzles.
	void Draw(Graphics* g);
	// Lays out and draws page thePageID on the left or right half of the book, places and draws its
	// diary puzzles and records the hovered page button.
	void DrawPageContent(Graphics* g, int thePageID, bool bRight);
	// Turns to the pair whose left page is theNextPageID with the page-turn sound, or closes the
	// diary for -1; nothing while a turn is pending.
	void PageCurl(int theNextPageID);
	// The frame of the left or right page on the screen.
	TRect<int> PageFrame(bool bRight) const;
	// The book's top-left corner on the screen.
	TPoint<int> BookCorner() const;

	// --- Input (DiaryInput.cpp): moves and presses are ignored until the diary is open; passed on
	// to the puzzles of the shown pages in the order they were placed ---
	void MouseMove(int x, int y);
	void MouseDown(int x, int y, int theClickCount);
	void MouseUp(int x, int y, int theClickCount);
	void MouseDrag(int x, int y);
	void KeyChar(char theChar);

	// A tab as drawn: the bookmark it stands for and its centre row.
	struct Tab_s
	{
		size_t mBookmark;
		int mY;
	};
	// The tabs drawn, top to bottom: with bMenu only the credits and the closing mark; never a
	// section whose first pair is empty.
	std::vector<Tab_s> ShownTabs() const;

protected:
	// An open diary turns the page to the pair; a closed one shows it at once.
	void TurnTo(int thePageID) override;

private:
	// Whether bookmark theIndex is the section shown.
	bool IsCurrentSection(size_t theIndex) const;
	void DrawBook(Graphics* g);
	void DrawTabs(Graphics* g);
	// The text of page thePageID: its string-table text, else itself; "" outside the pages.
	std::string PageText(int thePageID) const;
	void DrawPageFooter(Graphics* g, int thePageID, bool bRight, const TRect<int>& theFlow);
	void DrawPicture(Graphics* g, const std::string& theName, const TRect<int>& theFrame, TRect<int>* theFlow);
	Image* Picture(const std::string& theName);
	bool IsSolved(const std::string& theName);
	Player* ThePlayer() const;
	// Makes the diary puzzle theID when it is not in progress, places it on the flow and moves the
	// flow on (DiaryPuzzles.cpp).
	void PlacePuzzle(int theID, const TRect<int>& theFrame, TRect<int>* theFlow);
	void AnswerButton();
	// The game in progress named theName unless it is solved; null otherwise.
	CEventListener* UnsolvedGame(const std::string& theName);
	// A click on the pages: the first shown page not yet read counts as read.
	void MarkShownPageRead();
	// Outside the pages, or a page without text.
	bool IsPageEmpty(int thePageID) const;
	void Forward(void (CEventListener::*theCall)(int, int), int x, int y);
	void Forward(void (CEventListener::*theCall)(int, int, int), int x, int y, int theClickCount);
};

} // namespace Fenwix

#endif
