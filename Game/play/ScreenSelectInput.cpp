/*
 * Turns mouse and key events into play: finding listed objects, carrying others to their slots,
 * and passing input on to the running mini-game or the side panel. Carrying goes from press to
 * press, not by holding the button: ClickScene starts it, mouse moves take the object along, and
 * the next press reaches DropObject, which places the object or sends it home. Between those calls
 * mPickupObject is the shared state. While a game runs in the scene, presses do not reach the
 * scene's objects.
 */
#include "play/ScreenSelect.h"

#include "common/CheatMode.h"
#include "common/Corvane.h"
#include "platform/CaseCompare.h"
#include "play/Player.h"
#include "play/PlayHost.h"
#include "shell/ShellApp.h"

#include <algorithm>
#include <utility>

namespace Fenwix
{

namespace
{

// The last column of the scene; right of it, clicks are the panel's.
const int SCENE_RIGHT_EDGE = 853;
// Around the slot and the carried object, squares this much larger than their tile width meet;
// around a drag target, a rectangle this much larger than its tile.
const int DROP_MARGIN = 20;
const int TARGET_MARGIN = 10;
const int FIREPLACE_TYPE = 7;

TRect<int> CentredRect(float theX, float theY, int theWidth, int theHeight)
{
	// The halves are whole numbers: centre 100 with width 75 gives a left edge of 100 - 37 = 63.
	return TRect<int>(static_cast<int>(theX) - theWidth / 2, static_cast<int>(theY) - theHeight / 2, theWidth,
	                  theHeight);
}

bool IsHidden(ScnFile& theFile, const char* theName)
{
	// An object the scene lacks counts as not hidden, so a scene without the completed bone holds
	// no later bone back.
	ScnObject* anObject = theFile.FindObjByName(theName);
	return anObject != nullptr && anObject->bOffscreen;
}

// The skeleton's bones go on in order: the second once the first stands complete, the others once
// the second does. Out of order, a bone may still land on a bone of its group.
bool IsBoneOutOfOrder(ScnFile& theFile, const char* theTypeName)
{
	if (stricmp(theTypeName, "Skeleton_2") == 0)
		return IsHidden(theFile, "Skeleton_1_Complete");
	for (const char* aLater : {"Skeleton_3", "Skeleton_4", "Skeleton_5"})
	{
		if (stricmp(theTypeName, aLater) == 0)
			return IsHidden(theFile, "Skeleton_2_Complete");
	}
	return false;
}

} // namespace

void ScreenSelect::MouseMove(int x, int y)
{
	if (Host()->IsDiaryShown() || Host()->IsMenuShown() || ActiveEntry() == nullptr)
		return;
	mMX = x;
	mMY = y;
	if (CEventListener* aGame = ActiveGame())
		aGame->MouseMove(x, y);
	if (mPickupObject != nullptr)
	{
		mPickupObject->x = static_cast<float>(x);
		mPickupObject->y = static_cast<float>(y);
	}
	MouseMovePanel(x, y);
}

void ScreenSelect::MouseDrag(int x, int y)
{
	if (Host()->IsDiaryShown())
		return;
	// Unlike in MouseMove, a running game takes the drag alone, and the panel's hover state is
	// left as it was.
	if (CEventListener* aGame = ActiveGame())
	{
		aGame->MouseDrag(x, y);
		return;
	}
	MouseMovePanel(x, y);
	if (mPickupObject != nullptr)
	{
		mPickupObject->x = static_cast<float>(x);
		mPickupObject->y = static_cast<float>(y);
	}
}

void ScreenSelect::MouseDown(int x, int y, int theClickCount)
{
	if (Host()->IsDiaryShown() || Host()->IsMenuShown() || ActiveEntry() == nullptr || mApp->IsPageEffect())
		return;
	if (CEventListener* aGame = ActiveGame())
	{
		MouseDownPanel(x, y);
		// The panel's press may have changed the screen; the game is asked for again.
		if ((aGame = ActiveGame()) != nullptr)
			aGame->MouseDown(x, y, theClickCount);
		return;
	}
	// Tested before the panel's edge, so a press over the panel also ends the carrying instead of
	// pressing a button.
	if (mPickupObject != nullptr)
	{
		DropObject(x, y);
		return;
	}
	// Column 853 still belongs to the scene, 854 to the panel; a scene not yet loaded leaves the
	// whole screen to the panel.
	if (ActiveEntry()->mFile == nullptr || x > SCENE_RIGHT_EDGE)
	{
		MouseDownPanel(x, y);
		return;
	}
	ClickScene(x, y);
}

void ScreenSelect::MouseUp(int x, int y, int theClickCount)
{
	if (Host()->IsDiaryShown() || Host()->IsMenuShown() || ActiveEntry() == nullptr || mApp->IsPageEffect())
		return;
	if (CEventListener* aGame = ActiveGame())
		aGame->MouseUp(x, y, theClickCount);
	MouseUpPanel(x, y);
}

void ScreenSelect::ClickScene(int x, int y)
{
	ScnFileInfo_s& anEntry = *ActiveEntry();
	ScnFile& aFile = *anEntry.mFile;
	bool bPaused = mPlayer->mPaused != 0;
	// Counted before the hit is known, so good clicks count too; FindItem clears the count on a
	// find, while starting to carry leaves it.
	mMisclicks.CountClick(bPaused, anEntry.mClues);
	int aHit = aFile.GetObjectAt(x, y, -1, false);
	if (!bPaused && aHit != -1)
	{
		ScnObject& anObject = *aFile.objects[static_cast<size_t>(aHit)];
		// An object with a slot can be carried but not found by a click: if it is not among the
		// scene's items, the click is a miss. PlaceObject takes the slot away, which sends later
		// clicks to FindItem, where bPickedup rules the object out.
		if (anObject.mBox != nullptr && !anObject.bPickedup)
		{
			if (std::find(aFile.mItems.begin(), aFile.mItems.end(), aHit) != aFile.mItems.end())
			{
				StartCarrying(anObject, x, y);
				return;
			}
		}
		else if (FindItem(aHit))
			return;
	}
	mApp->PlaySample(SOUND_MISSED);
}

void ScreenSelect::StartCarrying(ScnObject& theObject, int x, int y)
{
	mPickupObject = &theObject;
	theObject.bOffscreen = true;
	theObject.mShadowLevel = 1;
	// An object caught on its way back must stop gliding, or the glide would compete with the
	// mouse for its position.
	theObject.flags &= ~static_cast<uint32_t>(ScnObject::FLAG_GLIDE_HOME);
	theObject.x = static_cast<float>(x);
	theObject.y = static_cast<float>(y);
	// The type comes back from mDefObjType when the drop fails or SpawnPuzzle breaks off the
	// carrying; both also undo bOffscreen and mShadowLevel set above.
	theObject.mObjType = 0;
	theObject.scale = 100;
	theObject.rotation = 0;
	theObject.bHint = false;
}

// In picture mode only the first item still to find can be found.
bool ScreenSelect::FindItem(int theObject)
{
	ScnFile& aFile = *ActiveEntry()->mFile;
	bool bFound = false;
	for (int anItem : aFile.mItems)
	{
		if (anItem < 0 || anItem >= static_cast<int>(aFile.objects.size()) ||
		    aFile.objects[static_cast<size_t>(anItem)]->bPickedup)
			continue;
		// With items 4, 7, 9 and 4 already picked up, a click on 9 is found in the normal mode; in
		// picture mode the loop stops at 7 and the click misses.
		bFound = anItem == theObject;
		if (bFound || bPictureMode)
			break;
	}
	if (!bFound)
		return false;
	mApp->PlaySample(SOUND_FOUND);
	fLastFoundObject = 0.0f;
	int aJournalX = 0;
	int aJournalY = 0;
	JournalPoint(&aJournalX, &aJournalY);
	aFile.PickupObject(theObject, aJournalX, aJournalY);
	mMisclicks.Clear();
	return true;
}

void ScreenSelect::DropObject(int x, int y)
{
	ScnObject& anObject = *mPickupObject;
	// Cleared before the outcome is known, so neither a placed nor a refused object stays attached
	// to the mouse.
	mPickupObject = nullptr;
	ScnFile& aFile = *ActiveEntry()->mFile;
	ScnObject* aGroupTarget = nullptr;
	if (DropSucceeds(aFile, anObject, x, y, &aGroupTarget))
	{
		PlaceObject(aFile, anObject, aGroupTarget);
		return;
	}
	mApp->PlaySample(SOUND_MISSED);
	anObject.flags |= ScnObject::FLAG_GLIDE_HOME;
	anObject.mObjType = anObject.mDefObjType;
	anObject.bOffscreen = false;
	anObject.mShadowLevel = 0;
}

bool ScreenSelect::DropSucceeds(ScnFile& theFile, ScnObject& theObject, int x, int y, ScnObject** theGroupTarget)
{
	if (theObject.mBox == nullptr)
		return false;
	const ScnObject& aSlot = *theObject.mBox;
	// Tile widths of 60 and 40 give squares of 80 and 60, which overlap while the centres are less
	// than 40 + 30 = 70 apart on both axes.
	int aSlotSide = theFile.GetTileWidth(aSlot.frameID) + DROP_MARGIN;
	TRect<int> aSlotRect = CentredRect(aSlot.x, aSlot.y, aSlotSide, aSlotSide);
	int anObjectSide = theFile.GetTileWidth(theObject.frameID) + DROP_MARGIN;
	TRect<int> anObjectRect = CentredRect(static_cast<float>(x), static_cast<float>(y), anObjectSide, anObjectSide);

	// A scene-wide DRAG_TARGET takes precedence and leaves the slot's rectangle in force, adding
	// only the pixel test below. The object's own drag target replaces that rectangle, and while
	// hidden it refuses the drop unless a group target is hit.
	ScnObject* aTarget = theFile.FindObjByName("DRAG_TARGET");
	bool bRectTest = true;
	if (aTarget == nullptr && (aTarget = theObject.mDragTarget) != nullptr)
	{
		bRectTest = !aTarget->bOffscreen;
		aSlotRect = CentredRect(aTarget->x, aTarget->y, theFile.GetTileWidth(aTarget->frameID) + TARGET_MARGIN,
		                        theFile.GetTileHeight(aTarget->frameID) + TARGET_MARGIN);
	}
	if (theObject.mGroupID != 0)
		*theGroupTarget = theFile.GetGroupTarget(x, y, theObject.mGroupID);
	// This must stay ahead of the bone check, which would otherwise refuse a bone dropped on its
	// own group.
	if (*theGroupTarget != nullptr)
		return true;
	if (!bRectTest || IsBoneOutOfOrder(theFile, theFile.GetTypeName(theObject.type)))
		return false;
	// The second test looks at the target's opacity under the mouse, so an irregular shape accepts
	// drops that its rectangle would miss.
	return aSlotRect.Intersects(anObjectRect) ||
	       (aTarget != nullptr && aTarget->GetAlpha(x, y, theFile.img.get(), &theFile, false) >= 1);
}

void ScreenSelect::PlaceObject(ScnFile& theFile, ScnObject& theObject, ScnObject* theGroupTarget)
{
	theObject.bPickedup = true;
	// The two exchange slots: if A with slot 1 lands on B with slot 2, A fills slot 2 and B is
	// left with slot 1, so no slot is lost or used twice.
	if (theGroupTarget != nullptr)
		std::swap(theObject.mBox, theGroupTarget->mBox);
	if (ScnObject* aSlot = theObject.mBox)
	{
		// A hidden slot is the picture of the object in place and is now revealed; a visible one
		// marks the gap and fades out with the object.
		if (aSlot->bOffscreen)
		{
			aSlot->bOffscreen = false;
			if (theObject.bSmoothMove)
			{
				// The slot's picture starts where the object was let go and glides home from
				// there, its lighting, if it has one, moving with it.
				for (ScnObject* aPart : {aSlot, aSlot->mLighting})
				{
					if (aPart == nullptr)
						continue;
					aPart->x = theObject.x;
					aPart->y = theObject.y;
					aPart->flags |= ScnObject::FLAG_GLIDE_HOME;
				}
			}
			else if (aSlot->mObjType == FIREPLACE_TYPE)
				theFile.ShowItems("Effect_fire");
		}
		else
		{
			aSlot->flags |= ScnObject::FLAG_FADE_OUT;
			// Once hidden, the target also fails the rectangle test in DropSucceeds for other
			// objects that share it.
			if (theObject.mDragTarget != nullptr)
				theObject.mDragTarget->bOffscreen = true;
			if (stricmp(theObject.mOriginalObjectName.c_str(), "Moonstone") == 0)
				theFile.AddManualItem("Writing");
			if (stricmp(theObject.mOriginalObjectName.c_str(), "Stick") == 0)
				mApp->PlaySample(SOUND_WALL);
		}
	}
	// The fade starts from full opacity, whatever the object had before.
	theObject.mAlpha = 255;
	theObject.flags |= ScnObject::FLAG_FADE_OUT;
	theObject.mBox = nullptr;
	mApp->PlaySample(SOUND_FOUND);
}

void ScreenSelect::KeyChar(char theChar)
{
	if (CEventListener* aGame = ActiveGame())
	{
		aGame->KeyChar(theChar);
		return;
	}
	if (gCheatMode == 0 || theChar != '\r')
		return;
	ScnFileInfo_s* anEntry = ActiveEntry();
	if (anEntry == nullptr)
	{
		mPlayer->AllCluesFound();
		return;
	}
	if (ScnFile* aFile = anEntry->mFile)
	{
		// A copy, so the loop stays valid even if picking up an object alters the scene's own
		// list.
		const std::vector<int> anItems = aFile->mItems;
		for (int anItem : anItems)
		{
			if (anItem >= 0 && anItem < static_cast<int>(aFile->objects.size()))
			{
				const ScnObject& anObject = *aFile->objects[static_cast<size_t>(anItem)];
				// Each object is given its own position as the destination, not the journal
				// button's as in FindItem.
				aFile->PickupObject(anItem, static_cast<int>(anObject.x), static_cast<int>(anObject.y));
			}
		}
	}
}

void ScreenSelect::KeyDown(SDLKey theKey)
{
	if (CEventListener* aGame = ActiveGame())
		aGame->KeyDown(theKey);
}

void ScreenSelect::KeyUp(SDLKey theKey)
{
	if (CEventListener* aGame = ActiveGame())
		aGame->KeyUp(theKey);
}

} // namespace Fenwix
