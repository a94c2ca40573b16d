#ifndef FENWIX_WIDGETS_WIDGETCONTAINER_H
#define FENWIX_WIDGETS_WIDGETCONTAINER_H

#include "core/Point.h"
#include "core/Rect.h"

#include <atomic>
#include <list>

namespace Fenwix
{

class Graphics;
class Widget;
class WidgetManager;

// What a widget may do in the tree walks.
enum
{
	WidgetFlag_Update = 1,
	WidgetFlag_MarkDirty = 2,
	WidgetFlag_Draw = 4,
	WidgetFlag_Clip = 8,
	WidgetFlag_Mouse = 16,
	WidgetFlag_Focus = 32
};

// A change to a flag mask: the added bits are set, then the removed bits cleared.
struct FlagsMod
{
	int mAddFlags = 0;
	int mRemoveFlags = 0;
};

void ModFlags(int& theFlags, const FlagsMod& theFlagsMod);
int GetModFlags(int theFlags, const FlagsMod& theFlagsMod);

// The flags of a walk: one mask for the widgets from the base modal widget on, one for those
// met before it.
class ModalFlags
{
public:
	int mOverFlags = 0;
	int mUnderFlags = 0;
	bool mIsOver = false;

public:
	void ModFlags(const FlagsMod& theFlagsMod);
	int GetFlags() const { return mIsOver ? mOverFlags : mUnderFlags; }
};

// Applies a modifier to both masks for one scope. mIsOver is deliberately left alone: once a walk
// has passed the base modal widget, every widget after it is above it.
class AutoModalFlags
{
public:
	ModalFlags* mModalFlags;
	int mOldOverFlags;
	int mOldUnderFlags;

public:
	AutoModalFlags(ModalFlags* theModalFlags, const FlagsMod& theFlagsMod);
	AutoModalFlags(const AutoModalFlags&) = delete;
	AutoModalFlags& operator=(const AutoModalFlags&) = delete;
	~AutoModalFlags();
};

typedef std::list<Widget*> WidgetList;

// A node of the widget tree: the children in z-order (bottom first), a rectangle in the parent's
// coordinates and the walks that update, draw and hit-test the subtree.
class WidgetContainer
{
public:
	WidgetList mWidgets;
	WidgetManager* mWidgetManager;
	WidgetContainer* mParent;
	bool mUpdateIteratorModified;
	WidgetList::iterator mUpdateIterator;
	unsigned long mLastWMUpdateCount;
	int mUpdateCnt;
	bool mDirty;
	int mX;
	int mY;
	int mWidth;
	int mHeight;
	bool mHasAlpha;
	bool mClip;
	FlagsMod mWidgetFlagsMod;
	int mPriority;
	int mZOrder;
	// Set by a MarkDirty from another thread; the main thread's next update walk applies it.
	std::atomic<bool> mPendingDirty;

public:
	WidgetContainer();
	WidgetContainer(const WidgetContainer&) = delete;
	WidgetContainer& operator=(const WidgetContainer&) = delete;
	virtual ~WidgetContainer();

	virtual TRect<int> GetRect();
	virtual bool Intersects(WidgetContainer* theWidget);

	virtual void AddWidget(Widget* theWidget);
	virtual void RemoveWidget(Widget* theWidget);
	virtual bool HasWidget(Widget* theWidget);
	virtual void DisableWidget(Widget* theWidget) {}
	virtual void RemoveAllWidgets(bool doDelete = false, bool recursive = false);

	virtual void SetFocus(Widget* theWidget) {}
	virtual bool IsBelow(Widget* theWidget1, Widget* theWidget2);
	virtual void MarkAllDirty();
	virtual void BringToFront(Widget* theWidget);
	virtual void BringToBack(Widget* theWidget);
	virtual void PutBehind(Widget* theWidget, Widget* theRefWidget);
	virtual void PutInfront(Widget* theWidget, Widget* theRefWidget);
	virtual TPoint<int> GetAbsPos();

	virtual void MarkDirty();
	virtual void MarkDirtyFull();
	virtual void MarkDirtyFull(WidgetContainer* theWidget);
	virtual void MarkDirty(WidgetContainer* theWidget);

	virtual void AddedToManager(WidgetManager* theWidgetManager);
	virtual void RemovedFromManager(WidgetManager* theWidgetManager);

	virtual void Update();
	virtual void UpdateAll(ModalFlags* theFlags);
	virtual void UpdateF(float theFrac) {}
	virtual void UpdateFAll(ModalFlags* theFlags, float theFrac);
	virtual void Draw(Graphics* g) {}
	virtual void DrawAll(ModalFlags* theFlags, Graphics* g);
	virtual void SysColorChangedAll();
	virtual void SysColorChanged() {}

	void InsertWidgetHelper(const WidgetList::iterator& where, Widget* theWidget);
	bool IsBelowHelper(Widget* theWidget1, Widget* theWidget2, bool* found);
	Widget* GetWidgetAtHelper(int x, int y, int theFlags, bool* found, int* theWidgetX, int* theWidgetY);

private:
	WidgetList::iterator FindWidget(Widget* theWidget);
	void EraseWidget(const WidgetList::iterator& theItr);
	void Reinsert(Widget* theWidget, bool toFront);
	void MarkBelowDirty(WidgetList::iterator theItr, WidgetContainer* theWidget);
	void ApplyPendingDirty();
	void UpdateChildren(ModalFlags* theFlags, bool isFractional, float theFrac);
	void DrawChildren(ModalFlags* theFlags, Graphics* g);
	Widget* GetChildAt(Widget* theChild, int x, int y, int theFlags, bool* found, int* theWidgetX,
					   int* theWidgetY);
};

} // namespace Fenwix

#endif
