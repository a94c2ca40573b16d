#ifndef GAME_PLAY_ITEMLIST_H
#define GAME_PLAY_ITEMLIST_H

// The side panel's list of items to find: one line per display name, counting the objects of that
// name still on the scene, and how each line looks as its objects are found. Rebuilt on every draw
// from the scene's items; nothing here draws.

#include "core/Color.h"
#include "core/Common.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Fenwix
{

class ScnObject;

// One line of the list.
struct ItemDisplay_s
{
	std::string mName;         // the display name the line stands for
	std::string mNameOriginal; // its object's original name, which the "#" override is found by
	int mCount;                // objects of that name still to find
	int mObjID;                // the scene object standing for the line
	int mID;                   // position in the item list of the line's first item

	ItemDisplay_s(int theID, const std::string& theName, const std::string& theNameOriginal, int theCount,
	              int theObjID);
};

// The lines for theItems (indexes into theObjects, in list order). An object counts while it is
// shown, fading out or carried (theCarried). The line's object is the latest of its items that is
// not picked up or is still fading, so a found line follows its last object's fade.
std::vector<ItemDisplay_s> BuildItemList(const std::vector<int>& theItems,
                                         const std::vector<std::unique_ptr<ScnObject>>& theObjects,
                                         const ScnObject* theCarried);

// The line's text: its name, with the count in parentheses from 2 on; a string-table text under
// "#" and the original name in the same form replaces it. theLookup gives "" for a missing text.
FenwixString ItemLineText(const ItemDisplay_s& theLine,
                          const std::function<FenwixString(const std::string&)>& theLookup);

struct ItemLineLook_s
{
	Color mColor;
	float mStrike; // the struck part of the line's width, 0 to 1
};

// White while objects are left; a line whose one object was picked up greys and is struck through
// as that object fades (theObject is the line's mObjID); grey and struck whole once none is left.
ItemLineLook_s ItemLineLook(const ItemDisplay_s& theLine, const ScnObject& theObject);

// The first line with objects left, whose picture the panel shows in picture mode; null for none.
const ItemDisplay_s* FirstLineLeft(const std::vector<ItemDisplay_s>& theLines);

} // namespace Fenwix

#endif
