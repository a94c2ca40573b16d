/*
 * Tells which screens the game shows by running one test per named screen against the live
 * application. Lookup by name and the text listing walk the same table, so its order is also the
 * order of the listing.
 */
#include "gamesupport/NamedScreens.h"

#include "menus/MainMenu.h"
#include "shell/BigMessage.h"
#include "shell/Board.h"
#include "shell/GameApp.h"
#include "shell/Tooltip.h"

namespace Fenwix
{
namespace Test
{

namespace
{

// Null while there is no board or the board has no menu, so the tests below check it before
// reading the menu.
MainMenu* MenuOf(GameApp& theApp)
{
	return theApp.mBoard != nullptr ? theApp.mBoard->mMenu : nullptr;
}

} // namespace

const std::vector<NamedScreen>& NamedScreens()
{
	// Built on first use and kept until exit, so pointers from FindScreen stay valid.
	static const std::vector<NamedScreen> SCREENS = {
		{"title", [](GameApp& theApp) { return theApp.mTitleScreen != nullptr; }},
		{"board", [](GameApp& theApp) { return theApp.mBoard != nullptr; }},
		{"main menu", [](GameApp& theApp) { return MenuOf(theApp) != nullptr && MenuOf(theApp)->bMenu; }},
		{"new-profile dialog", [](GameApp& theApp) { return MenuOf(theApp) != nullptr && MenuOf(theApp)->mNewGame != nullptr; }},
		{"play", [](GameApp& theApp) { return MenuOf(theApp) != nullptr && !MenuOf(theApp)->bMenu; }},
		{"page effect", [](GameApp& theApp) { return theApp.IsPageEffect(); }},
		{"message box", [](GameApp&) { return BigMessage::IsMessageBox(); }},
		{"tooltip", [](GameApp&) { return Tooltip::IsTooltipBox(); }},
	};
	return SCREENS;
}

const NamedScreen* FindScreen(const std::string& theName)
{
	for (const NamedScreen& aScreen : NamedScreens())
	{
		if (theName == aScreen.mName)
			return &aScreen;
	}
	return nullptr;
}

std::string ScreensShowing(GameApp& theApp)
{
	std::string aNames;
	for (const NamedScreen& aScreen : NamedScreens())
	{
		// Several screens can show at once: the main menu needs a board, so it is listed as
		// "board, main menu".
		if (aScreen.mIsShowing(theApp))
			aNames += (aNames.empty() ? "" : ", ") + std::string(aScreen.mName);
	}
	return aNames.empty() ? "nothing" : aNames;
}

} // namespace Test
} // namespace Fenwix
