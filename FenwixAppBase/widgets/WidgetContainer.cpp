/*
 * Implements the widget tree: z-ordered child lists, dirty marks and the recursive walks. The
 * update and draw walks carry a pair of flag masks that a node modifies for its own subtree, and
 * mIsOver switches between them once the base modal widget is met. Dirty marks climb through the
 * parents to the root, which spreads them to overlapping top-level widgets. Handlers may change
 * the tree during a walk, so the loops that call them use a copied list or a cursor kept in the
 * container.
 */
#include "widgets/WidgetContainer.h"

#include "core/Common.h"
#include "graphics/Graphics.h"
#include "widgets/Widget.h"
#include "widgets/WidgetManager.h"

#include <algorithm>
#include <iterator>

namespace Fenwix
{

void ModFlags(int& theFlags, const FlagsMod& theFlagsMod)
{
	// A bit in both masks ends up cleared: flags 1 with add 4 and remove 5 give 0.
	theFlags = (theFlags | theFlagsMod.mAddFlags) & ~theFlagsMod.mRemoveFlags;
}

int GetModFlags(int theFlags, const FlagsMod& theFlagsMod)
{
	ModFlags(theFlags, theFlagsMod);
	return theFlags;
}

void ModalFlags::ModFlags(const FlagsMod& theFlagsMod)
{
	// The qualified name is needed because the member function hides the free one.
	Fenwix::ModFlags(mOverFlags, theFlagsMod);
	Fenwix::ModFlags(mUnderFlags, theFlagsMod);
}

AutoModalFlags::AutoModalFlags(ModalFlags* theModalFlags, const FlagsMod& theFlagsMod)
	: mModalFlags(theModalFlags), mOldOverFlags(theModalFlags->mOverFlags), mOldUnderFlags(theModalFlags->mUnderFlags)
{
	theModalFlags->ModFlags(theFlagsMod);
}

AutoModalFlags::~AutoModalFlags()
{
	// The saved masks are put back because undoing the modifier could not tell which bits were set
	// before.
	mModalFlags->mOverFlags = mOldOverFlags;
	mModalFlags->mUnderFlags = mOldUnderFlags;
}

// mWidgets is declared before mUpdateIterator, so it already exists when its end() is taken.
WidgetContainer::WidgetContainer()
	: mWidgetManager(nullptr),
	  mParent(nullptr),
	  mUpdateIteratorModified(false),
	  mUpdateIterator(mWidgets.end()),
	  mLastWMUpdateCount(0),
	  mUpdateCnt(0),
	  mDirty(false),
	  mX(0),
	  mY(0),
	  mWidth(0),
	  mHeight(0),
	  mHasAlpha(false),
	  mClip(true),
	  mPriority(0),
	  mZOrder(0),
	  mPendingDirty(false)
{
}

WidgetContainer::~WidgetContainer()
{
	// The widget must have left its parent and given up its children by now; nothing is deleted
	// here.
	FENWIX_ASSERT(mParent == NULL);
	FENWIX_ASSERT(mWidgets.empty());
}

TRect<int> WidgetContainer::GetRect()
{
	return TRect<int>(mX, mY, mWidth, mHeight);
}

bool WidgetContainer::Intersects(WidgetContainer* theWidget)
{
	return GetRect().Intersects(theWidget->GetRect());
}

WidgetList::iterator WidgetContainer::FindWidget(Widget* theWidget)
{
	return std::find(mWidgets.begin(), mWidgets.end(), theWidget);
}

bool WidgetContainer::HasWidget(Widget* theWidget)
{
	return FindWidget(theWidget) != mWidgets.end();
}

// A running update walk must neither skip nor revisit a child, so the cursor steps past the one
// that leaves.
void WidgetContainer::EraseWidget(const WidgetList::iterator& theItr)
{
	if (theItr == mUpdateIterator)
	{
		// The step comes before the erase, which would invalidate the cursor.
		++mUpdateIterator;
		// Tells UpdateChildren that the cursor already stands on the next child.
		mUpdateIteratorModified = true;
	}
	mWidgets.erase(theItr);
}

// The position is only a hint, since the list must stay sorted by z-order. With orders 0, 0, 5 a
// new 0 hinted at the end moves back over the 5 and lands third; hinted at the beginning it lands
// first.
void WidgetContainer::InsertWidgetHelper(const WidgetList::iterator& where, Widget* theWidget)
{
	int aZOrder = theWidget->mZOrder;
	WidgetList::iterator anItr = where;
	while (anItr != mWidgets.end() && (*anItr)->mZOrder < aZOrder)
		++anItr;
	if (anItr != mWidgets.end() && (*anItr)->mZOrder == aZOrder)
	{
		// On an equal z-order the widget goes directly beneath the hinted one, which is what
		// BringToBack and PutBehind rely on.
		mWidgets.insert(anItr, theWidget);
		return;
	}
	while (anItr != mWidgets.begin())
	{
		WidgetList::iterator aPrev = std::prev(anItr);
		if ((*aPrev)->mZOrder <= aZOrder)
			break;
		anItr = aPrev;
	}
	mWidgets.insert(anItr, theWidget);
}

void WidgetContainer::AddWidget(Widget* theWidget)
{
	// Adding a widget that is already a child does nothing.
	if (HasWidget(theWidget))
		return;
	InsertWidgetHelper(mWidgets.end(), theWidget);
	// List position, manager and parent must be in place before the calls below, because
	// MarkDirtyFull climbs through mParent and the root looks the widget up in its list.
	theWidget->mWidgetManager = mWidgetManager;
	theWidget->mParent = this;
	if (mWidgetManager != nullptr)
	{
		theWidget->AddedToManager(mWidgetManager);
		theWidget->MarkDirtyFull();
		// The new widget may lie under a mouse that is not moving.
		mWidgetManager->RehupMouse();
	}
	MarkDirty();
}

// The widget's own removal work may change the list, so the position is looked up afterwards.
void WidgetContainer::RemoveWidget(Widget* theWidget)
{
	if (!HasWidget(theWidget))
		return;
	// Runs while the widget is still in the list and still knows its parent.
	theWidget->WidgetRemovedHelper();
	theWidget->mParent = nullptr;
	WidgetList::iterator anItr = FindWidget(theWidget);
	if (anItr != mWidgets.end())
		EraseWidget(anItr);
}

void WidgetContainer::RemoveAllWidgets(bool doDelete, bool recursive)
{
	while (!mWidgets.empty())
	{
		// Takes the front child afresh on each pass, because removal changes the list.
		Widget* aWidget = mWidgets.front();
		RemoveWidget(aWidget);
		// Grandchildren go before the delete, since the destructor asserts an empty child list.
		if (recursive)
			aWidget->RemoveAllWidgets(doDelete, recursive);
		if (doDelete)
			delete aWidget;
	}
}

void WidgetContainer::Reinsert(Widget* theWidget, bool toFront)
{
	// Callers check HasWidget first, because end() must not be erased.
	EraseWidget(FindWidget(theWidget));
	InsertWidgetHelper(toFront ? mWidgets.end() : mWidgets.begin(), theWidget);
	theWidget->OrderInManagerChanged();
}

void WidgetContainer::BringToFront(Widget* theWidget)
{
	if (HasWidget(theWidget))
		Reinsert(theWidget, true);
}

void WidgetContainer::BringToBack(Widget* theWidget)
{
	if (HasWidget(theWidget))
		Reinsert(theWidget, false);
}

void WidgetContainer::PutBehind(Widget* theWidget, Widget* theRefWidget)
{
	if (!HasWidget(theWidget))
		return;
	EraseWidget(FindWidget(theWidget));
	// The z-order outranks the reference: a widget of order 5 put behind one of order 0 stays
	// above it. A reference that is not a child yields end() as the hint.
	InsertWidgetHelper(FindWidget(theRefWidget), theWidget);
	theWidget->OrderInManagerChanged();
}

void WidgetContainer::PutInfront(Widget* theWidget, Widget* theRefWidget)
{
	if (!HasWidget(theWidget))
		return;
	EraseWidget(FindWidget(theWidget));
	WidgetList::iterator aHint = FindWidget(theRefWidget);
	// end() must not be incremented, so an unknown reference keeps it as the hint.
	if (aHint != mWidgets.end())
		++aHint;
	InsertWidgetHelper(aHint, theWidget);
	theWidget->OrderInManagerChanged();
}

// Walks the subtree in drawing order, parent before children, and the first of the two widgets met
// is the lower one. The found flag separates "not below" from "neither is here".
bool WidgetContainer::IsBelowHelper(Widget* theWidget1, Widget* theWidget2, bool* found)
{
	for (Widget* aChild : mWidgets)
	{
		if (aChild == theWidget1 || aChild == theWidget2)
		{
			*found = true;
			return aChild == theWidget1;
		}
		bool isBelow = aChild->IsBelowHelper(theWidget1, theWidget2, found);
		if (*found)
			return isBelow;
	}
	return false;
}

bool WidgetContainer::IsBelow(Widget* theWidget1, Widget* theWidget2)
{
	bool found = false;
	return IsBelowHelper(theWidget1, theWidget2, &found);
}

TPoint<int> WidgetContainer::GetAbsPos()
{
	TPoint<int> aPos(mX, mY);
	// A child at (5, 5) in a parent at (10, 20) under a root at (0, 0) gives (15, 25).
	return mParent == nullptr ? aPos : aPos + mParent->GetAbsPos();
}

// The loading thread marks the title screen dirty while the main thread walks the tree; it only
// raises a flag that the main thread's next update walk turns into a real mark.
void WidgetContainer::MarkDirty()
{
	if (!WidgetManager::IsTreeThread())
	{
		mPendingDirty = true;
		return;
	}
	if (mParent != nullptr)
		mParent->MarkDirty(this);
	else
		mDirty = true;
}

void WidgetContainer::MarkDirtyFull()
{
	if (!WidgetManager::IsTreeThread())
	{
		mPendingDirty = true;
		return;
	}
	if (mParent != nullptr)
		mParent->MarkDirtyFull(this);
	else
		mDirty = true;
}

void WidgetContainer::ApplyPendingDirty()
{
	if (mPendingDirty.exchange(false))
		MarkDirtyFull();
}

// Only the root resolves overlaps between its children; a nested widget's mark reaches its
// top-level ancestor, which is redrawn whole.
void WidgetContainer::MarkDirty(WidgetContainer* theWidget)
{
	// Besides saving work, this ends the recursion between siblings that overlap each other.
	if (theWidget->mDirty)
		return;
	MarkDirty();
	// Must be set before the siblings are visited, or two overlapping widgets would mark each
	// other without end.
	theWidget->mDirty = true;
	if (mParent != nullptr)
		return;
	if (theWidget->mHasAlpha)
	{
		// What lies beneath shows through, so it has to be redrawn as well.
		MarkDirtyFull(theWidget);
		return;
	}
	WidgetList::iterator anItr = std::find(mWidgets.begin(), mWidgets.end(), theWidget);
	if (anItr == mWidgets.end())
		return;
	// Redrawing this widget would paint over those above it, so the overlapping ones follow, and
	// each spreads the mark further in turn.
	for (++anItr; anItr != mWidgets.end(); ++anItr)
	{
		Widget* aWidget = *anItr;
		if (aWidget->mVisible && aWidget->Intersects(theWidget))
			MarkDirty(aWidget);
	}
}

// Has no early return for a dirty widget, because an earlier plain mark may have left the siblings
// beneath it unmarked.
void WidgetContainer::MarkDirtyFull(WidgetContainer* theWidget)
{
	MarkDirtyFull();
	theWidget->mDirty = true;
	if (mParent != nullptr)
		return;
	WidgetList::iterator anItr = std::find(mWidgets.begin(), mWidgets.end(), theWidget);
	if (anItr == mWidgets.end())
		return;
	MarkBelowDirty(anItr, theWidget);
	// The helper took its iterator by value, so this starts at the widget itself, where MarkDirty
	// returns at once.
	for (; anItr != mWidgets.end(); ++anItr)
	{
		Widget* aWidget = *anItr;
		if (aWidget->mVisible && aWidget->Intersects(theWidget))
			MarkDirty(aWidget);
	}
}

// Walks down from just below the widget until an opaque sibling covers all of it on screen.
void WidgetContainer::MarkBelowDirty(WidgetList::iterator theItr, WidgetContainer* theWidget)
{
	TRect<int> aRect = theWidget->GetRect().Intersection(TRect<int>(0, 0, mWidth, mHeight));
	// The corners are inclusive points: x 10 with width 5 ends at 14. Two opposite corners inside
	// a rectangle prove that it covers the whole area.
	int aRight = aRect.mX + aRect.mWidth - 1;
	int aBottom = aRect.mY + aRect.mHeight - 1;
	while (theItr != mWidgets.begin())
	{
		Widget* aWidget = *--theItr;
		if (!aWidget->mVisible)
			continue;
		if (!aWidget->mHasTransparencies && !aWidget->mHasAlpha && aWidget->Contains(aRect.mX, aRect.mY) &&
			aWidget->Contains(aRight, aBottom))
		{
			MarkDirty(aWidget);
			return;
		}
		if (aWidget->Intersects(theWidget))
			MarkDirty(aWidget);
	}
}

void WidgetContainer::MarkAllDirty()
{
	MarkDirty();
	for (Widget* aWidget : mWidgets)
	{
		// With the flag set first, the child's own mark stops at its parent instead of running the
		// overlap search.
		aWidget->mDirty = true;
		aWidget->MarkAllDirty();
	}
}

void WidgetContainer::AddedToManager(WidgetManager* theWidgetManager)
{
	// Loops over a copy, since AddedToManager may change the child list.
	for (Widget* aWidget : WidgetList(mWidgets))
	{
		aWidget->mWidgetManager = theWidgetManager;
		aWidget->AddedToManager(theWidgetManager);
		MarkDirty();
	}
}

void WidgetContainer::RemovedFromManager(WidgetManager* theWidgetManager)
{
	for (Widget* aWidget : WidgetList(mWidgets))
	{
		// Leave, release and focus handlers run here while the child still has its manager
		// pointer.
		theWidgetManager->DisableWidget(aWidget);
		aWidget->RemovedFromManager(theWidgetManager);
		aWidget->mWidgetManager = nullptr;
	}
	// Otherwise the next press would test a popup that is no longer in the tree.
	if (theWidgetManager->mPopupCommandWidget == this)
		theWidgetManager->mPopupCommandWidget = nullptr;
}

void WidgetContainer::Update()
{
	mUpdateCnt++;
}

void WidgetContainer::UpdateAll(ModalFlags* theFlags)
{
	AutoModalFlags anAutoFlags(theFlags, mWidgetFlagsMod);
	ApplyPendingDirty();
	if (theFlags->GetFlags() & WidgetFlag_MarkDirty)
		MarkDirty();
	// Without a manager there is no frame counter to compare with, so the walk ends here.
	if (mWidgetManager == nullptr)
		return;
	unsigned long aFrame = (unsigned long)mWidgetManager->mUpdateCnt;
	if ((theFlags->GetFlags() & WidgetFlag_Update) && mLastWMUpdateCount != aFrame)
	{
		// Noted before the call, so a walk started from within Update does not update this widget
		// again in the same frame.
		mLastWMUpdateCount = aFrame;
		Update();
	}
	UpdateChildren(theFlags, false, 0.0f);
}

void WidgetContainer::UpdateFAll(ModalFlags* theFlags, float theFrac)
{
	AutoModalFlags anAutoFlags(theFlags, mWidgetFlagsMod);
	// Unlike Update, this has no once-per-frame check.
	if (theFlags->GetFlags() & WidgetFlag_Update)
		UpdateF(theFrac);
	UpdateChildren(theFlags, true, theFrac);
}

// The cursor is a member so that a child may remove or reorder its siblings, itself included,
// while it updates.
void WidgetContainer::UpdateChildren(ModalFlags* theFlags, bool isFractional, float theFrac)
{
	mUpdateIterator = mWidgets.begin();
	while (mUpdateIterator != mWidgets.end())
	{
		mUpdateIteratorModified = false;
		Widget* aWidget = *mUpdateIterator;
		// The flag stays set for the rest of the walk, so the siblings after the modal widget use
		// the over mask too.
		if (mWidgetManager != nullptr && aWidget == mWidgetManager->mBaseModalWidget)
			theFlags->mIsOver = true;
		if (isFractional)
			aWidget->UpdateFAll(theFlags, theFrac);
		else
			aWidget->UpdateAll(theFlags);
		if (!mUpdateIteratorModified)
			++mUpdateIterator;
	}
	// If a child's update ran a nested walk over this container, the cursor is now at end(); the
	// flag keeps the outer loop from stepping past it.
	mUpdateIteratorModified = true;
}

void WidgetContainer::DrawAll(ModalFlags* theFlags, Graphics* g)
{
	// Overlays of lower priority must be painted before this widget so that they end up beneath
	// it. With 1 and 3 waiting and a priority of 3, only 1 is drawn now.
	if (mWidgetManager != nullptr && mPriority > mWidgetManager->mMinDeferredOverlayPriority)
		mWidgetManager->FlushDeferredOverlayWidgets(mPriority);
	AutoModalFlags anAutoFlags(theFlags, mWidgetFlagsMod);
	if (mClip && (theFlags->GetFlags() & WidgetFlag_Clip))
		g->ClipRect(0, 0, mWidth, mHeight);
	if (mWidgets.empty())
	{
		if (theFlags->GetFlags() & WidgetFlag_Draw)
			Draw(g);
		return;
	}
	if (theFlags->GetFlags() & WidgetFlag_Draw)
	{
		// Restores the state that Draw changed, so that the children start from a clipped but
		// otherwise untouched context.
		g->PushState();
		Draw(g);
		g->PopState();
	}
	DrawChildren(theFlags, g);
}

void WidgetContainer::DrawChildren(ModalFlags* theFlags, Graphics* g)
{
	for (Widget* aWidget : mWidgets)
	{
		if (!aWidget->mVisible)
			continue;
		if (mWidgetManager != nullptr && aWidget == mWidgetManager->mBaseModalWidget)
			theFlags->mIsOver = true;
		// A copy per child keeps its translation and clipping away from its siblings.
		Graphics aChildG(*g);
		aChildG.Translate(aWidget->mX, aWidget->mY);
		aWidget->DrawAll(theFlags, &aChildG);
		aWidget->mDirty = false;
	}
}

void WidgetContainer::SysColorChangedAll()
{
	SysColorChanged();
	for (Widget* aWidget : WidgetList(mWidgets))
		aWidget->SysColorChangedAll();
}

Widget* WidgetContainer::GetChildAt(Widget* theChild, int x, int y, int theFlags, bool* found, int* theWidgetX,
									int* theWidgetY)
{
	// The point arrives in the parent's coordinates: x 25 over a child at 10 becomes 15.
	int aLocalX = x - theChild->mX;
	int aLocalY = y - theChild->mY;
	Widget* aWidget = theChild->GetWidgetAtHelper(aLocalX, aLocalY, theFlags, found, theWidgetX, theWidgetY);
	if (*found)
		return aWidget;
	// The inset rectangle is tested with the parent's point, IsPointVisible with the local one.
	if (!theChild->mMouseVisible || !theChild->GetInsetRect().Contains(x, y) ||
		!theChild->IsPointVisible(aLocalX, aLocalY))
		return nullptr;
	if (theWidgetX != nullptr)
		*theWidgetX = aLocalX;
	if (theWidgetY != nullptr)
		*theWidgetY = aLocalY;
	*found = true;
	return theChild;
}

// Children are searched top first; a child's own children come before it and may stick out of
// its rectangle.
Widget* WidgetContainer::GetWidgetAtHelper(int x, int y, int theFlags, bool* found, int* theWidgetX,
										   int* theWidgetY)
{
	// The flags were passed by value, so the change reaches only this subtree.
	ModFlags(theFlags, mWidgetFlagsMod);
	bool isBelowModal = false;
	for (WidgetList::reverse_iterator anItr = mWidgets.rbegin(); anItr != mWidgets.rend(); ++anItr)
	{
		Widget* aChild = *anItr;
		int aFlags = GetModFlags(theFlags, aChild->mWidgetFlagsMod);
		if (isBelowModal && mWidgetManager != nullptr)
			ModFlags(aFlags, mWidgetManager->mBelowModalFlagsMod);
		if ((aFlags & WidgetFlag_Mouse) && aChild->mVisible)
		{
			Widget* aWidget = GetChildAt(aChild, x, y, aFlags, found, theWidgetX, theWidgetY);
			if (*found)
				return aWidget;
		}
		// Tested after the search of the child, so the modal widget keeps its own flags and only
		// the siblings beneath it are restricted.
		if (mWidgetManager != nullptr && aChild == mWidgetManager->mBaseModalWidget)
			isBelowModal = true;
	}
	*found = false;
	return nullptr;
}

} // namespace Fenwix
