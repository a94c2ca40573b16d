/*
 * Checks the widget tree: the order of siblings, the update and draw walks, dirty marks, modal
 * flags, hit tests and removal. Named probe widgets write their calls to a shared log, and helpers
 * turn the child list or the dirty flags into a short string such as "ABCT", from back to front.
 * The cases call the manager directly, without an application, and several change the tree in the
 * middle of a walk to show that the walk copes.
 */
#include "WidgetFixtures.h"

#include "widgets/WidgetContainer.h"

#include <thread>

namespace Fenwix
{
namespace
{

using Test::ProbeWidget;

// A 1024 by 768 tree without an application; the widgets belong to the test.
class TreeTest : public ::testing::Test
{
protected:
	WidgetManager mManager{nullptr};
	std::vector<std::string> mLog;
	// Declared after the log and the manager, so the widgets are destroyed first, while what they
	// point to still exists.
	std::vector<std::unique_ptr<ProbeWidget>> mOwned;

	void SetUp() override { mManager.Resize(TRect<int>(0, 0, 1024, 768), TRect<int>(0, 0, 1024, 768)); }
	// Detaches the widgets without deleting them, since mOwned does that; deleting one that still
	// has a parent would stop the program.
	void TearDown() override { mManager.RemoveAllWidgets(false, true); }

	// Creates a widget that the test owns but that is in no tree yet, so a case can set its z
	// order or leave it out.
	ProbeWidget* Make(const std::string& theName, int theX = 0, int theY = 0, int theWidth = 10, int theHeight = 10)
	{
		mOwned.emplace_back(new ProbeWidget(theName, &mLog, theX, theY, theWidth, theHeight));
		return mOwned.back().get();
	}
	ProbeWidget* Add(const std::string& theName, int theX = 0, int theY = 0, int theWidth = 10, int theHeight = 10,
					 WidgetContainer* theParent = nullptr)
	{
		ProbeWidget* aWidget = Make(theName, theX, theY, theWidth, theHeight);
		(theParent != nullptr ? theParent : &mManager)->AddWidget(aWidget);
		return aWidget;
	}

	// Joins the children's names from back to front. The cast requires that the container hold
	// ProbeWidgets alone.
	std::string Order(WidgetContainer* theContainer = nullptr)
	{
		std::string anOrder;
		for (Widget* aWidget : (theContainer != nullptr ? theContainer : &mManager)->mWidgets)
			anOrder += static_cast<ProbeWidget*>(aWidget)->mName;
		return anOrder;
	}

	// Clears the manager and its direct children but goes no deeper; a case that looks at a nested
	// widget must clear that one itself.
	void ClearDirty()
	{
		mManager.mDirty = false;
		for (Widget* aWidget : mManager.mWidgets)
			aWidget->mDirty = false;
	}

	std::string Dirty()
	{
		std::string aDirty;
		for (Widget* aWidget : mManager.mWidgets)
		{
			if (aWidget->mDirty)
				aDirty += static_cast<ProbeWidget*>(aWidget)->mName;
		}
		return aDirty;
	}

	std::vector<std::string> Updates()
	{
		mLog.clear();
		mManager.UpdateFrame();
		return mLog;
	}
};

TEST(FlagsTest, ModifiersAddThenRemoveAndTheModalPairPicksItsMask)
{
	FlagsMod aMod;
	aMod.mAddFlags = WidgetFlag_MarkDirty | WidgetFlag_Mouse;
	aMod.mRemoveFlags = WidgetFlag_Mouse | WidgetFlag_Focus;
	// Mouse is both added and removed, and removal wins: 61 | 2 | 16 is 63, and taking away 16 and
	// 32 leaves 15.
	EXPECT_EQ(GetModFlags(61, aMod), 61 - 16 - 32 + 2);
	ModalFlags aFlags;
	aFlags.mOverFlags = 61;
	aFlags.mUnderFlags = 13;
	EXPECT_EQ(aFlags.GetFlags(), 13);
	{
		AutoModalFlags aScope(&aFlags, aMod);
		aFlags.mIsOver = true;
		EXPECT_EQ(aFlags.GetFlags(), 15);
	}
	// The end of the scope restores both masks but leaves mIsOver as it was set inside.
	EXPECT_EQ(aFlags.mOverFlags, 61);
	EXPECT_EQ(aFlags.mUnderFlags, 13);
	EXPECT_TRUE(aFlags.mIsOver);
}

TEST_F(TreeTest, SiblingsKeepZOrderWhateverTheHint)
{
	ProbeWidget* aTop = Make("T");
	// A higher z order than the others, so T stays last although it is added first and C is later
	// brought to the front.
	aTop->mZOrder = 1;
	mManager.AddWidget(aTop);
	ProbeWidget* anA = Add("A");
	Add("B");
	ProbeWidget* aC = Add("C");
	EXPECT_EQ(Order(), "ABCT");
	mManager.BringToBack(aC);
	EXPECT_EQ(Order(), "CABT");
	mManager.BringToFront(aC);
	EXPECT_EQ(Order(), "ABCT");
	mManager.PutBehind(aC, anA);
	EXPECT_EQ(Order(), "CABT");
	mManager.PutInfront(aC, anA);
	EXPECT_EQ(Order(), "ACBT");
	mManager.PutBehind(aC, aTop);
	EXPECT_EQ(Order(), "ABCT");
	mManager.BringToFront(aTop);
	// The hint asks for a place just above the lowest widget, but the z order still holds T above
	// its siblings.
	mManager.PutInfront(aTop, mManager.mWidgets.front());
	EXPECT_EQ(Order(), "ABCT");
}

TEST_F(TreeTest, AddingTwiceKeepsOneEntryAndOneManagerCall)
{
	ProbeWidget* aWidget = Add("A");
	mManager.AddWidget(aWidget);
	EXPECT_EQ(mManager.mWidgets.size(), 1u);
	EXPECT_EQ(aWidget->mAddedToManager, 1);
	EXPECT_EQ(aWidget->mWidgetManager, &mManager);
	EXPECT_EQ(aWidget->mParent, &mManager);
}

// Removes a chosen widget, possibly itself, during its update.
class RemovingWidget : public ProbeWidget
{
public:
	Widget* mVictim = nullptr;
	using ProbeWidget::ProbeWidget;

	void Update() override
	{
		ProbeWidget::Update();
		// A removed widget has no parent, so this check keeps a later update from removing the
		// same victim again.
		if (mVictim != nullptr && mVictim->mParent != nullptr)
			mVictim->mParent->RemoveWidget(mVictim);
	}
};

TEST_F(TreeTest, RemovalDuringTheUpdateWalkNeitherSkipsNorRevisits)
{
	// Which of four widgets removes which, and the updates that must follow. A victim ahead of the
	// walk gets no update (1 removes 2), while one already passed, or the remover itself, must not
	// make the walk miss its successor.
	struct Case
	{
		int mRemover;
		int mVictim;
		std::vector<std::string> mUpdates;
	};
	const Case kCases[] = {
		{1, 1, {"0 update", "1 update", "2 update", "3 update"}},
		{1, 2, {"0 update", "1 update", "3 update"}},
		{2, 0, {"0 update", "1 update", "2 update", "3 update"}},
		{3, 3, {"0 update", "1 update", "2 update", "3 update"}},
	};
	for (const Case& aCase : kCases)
	{
		// Empties the tree of the previous case's widgets, which stay alive in mOwned.
		mManager.RemoveAllWidgets(false, false);
		std::vector<RemovingWidget*> aWidgets;
		for (int i = 0; i < 4; i++)
		{
			RemovingWidget* aWidget = new RemovingWidget(std::to_string(i), &mLog);
			mOwned.emplace_back(aWidget);
			aWidgets.push_back(aWidget);
			mManager.AddWidget(aWidget);
		}
		aWidgets[aCase.mRemover]->mVictim = aWidgets[aCase.mVictim];
		EXPECT_EQ(Updates(), aCase.mUpdates) << aCase.mRemover << " removes " << aCase.mVictim;
		EXPECT_EQ(mManager.mWidgets.size(), 3u);
	}
}

// Brings itself to the front during its update: the walk must not update it twice.
class FrontingWidget : public ProbeWidget
{
public:
	using ProbeWidget::ProbeWidget;

	void Update() override
	{
		ProbeWidget::Update();
		// Moves this widget behind the walk's back to a place still to be visited, where a plain
		// walk by position would meet it again.
		mParent->BringToFront(this);
	}
};

TEST_F(TreeTest, ReorderingDuringTheWalkUpdatesEachWidgetOncePerFrame)
{
	Add("A");
	FrontingWidget* aFronting = new FrontingWidget("F", &mLog);
	mOwned.emplace_back(aFronting);
	mManager.AddWidget(aFronting);
	Add("B");
	EXPECT_EQ(Updates(), (std::vector<std::string>{"A update", "F update", "B update"}));
	EXPECT_EQ(Order(), "ABF");
}

TEST_F(TreeTest, OpaqueMarkReachesOverlappingWidgetsAboveOnly)
{
	Add("a", 0, 0, 100, 100);
	ProbeWidget* aMiddle = Add("m", 50, 50, 100, 100);
	Add("b", 120, 120, 100, 100);
	Add("c", 300, 300, 10, 10);
	ProbeWidget* aHidden = Add("h", 60, 60, 10, 10);
	aHidden->mVisible = false;
	ClearDirty();
	aMiddle->MarkDirty();
	// m covers 50 to 150 both ways, so b at 120 overlaps it from above. a overlaps too but lies
	// below an opaque widget, c is clear of it, and h is hidden.
	EXPECT_EQ(Dirty(), "mb");
	EXPECT_TRUE(mManager.mDirty);
}

TEST_F(TreeTest, TranslucentMarkReachesDownToTheFirstOpaqueCover)
{
	Add("z", 0, 0, 1024, 768);
	Add("c", 0, 0, 500, 500);
	Add("o", 5, 5, 20, 20);
	ProbeWidget* aGlass = Add("g", 10, 10, 100, 100);
	aGlass->mHasAlpha = true;
	Add("u", 50, 50, 10, 10);
	ClearDirty();
	aGlass->MarkDirty();
	// g shows what is beneath it, so marking goes down to c, the first opaque widget that covers
	// it whole. z lies under that cover and needs no redraw; o, between them, and u, above, do.
	EXPECT_EQ(Dirty(), "cogu");
}

TEST_F(TreeTest, CoverOffScreenIsClippedToTheRoot)
{
	Add("c", -50, -50, 200, 200);
	ProbeWidget* aGlass = Add("g", -10, -10, 100, 100);
	aGlass->mHasTransparencies = true;
	ClearDirty();
	// mHasTransparencies also makes the mark reach below, as mHasAlpha does in the case above.
	aGlass->MarkDirtyFull();
	EXPECT_EQ(Dirty(), "cg");
}

TEST_F(TreeTest, NestedMarkRedrawsTheTopLevelAncestorWhole)
{
	ProbeWidget* aParent = Add("p", 100, 100, 200, 200);
	ProbeWidget* aChild = Add("k", 10, 10, 20, 20, aParent);
	Add("q", 150, 150, 10, 10);
	ClearDirty();
	aChild->mDirty = false;
	aChild->MarkDirty();
	EXPECT_TRUE(aChild->mDirty);
	// q touches the parent at 100 to 300 but not the child at 110 to 130; it is marked because the
	// whole top-level parent is redrawn.
	EXPECT_EQ(Dirty(), "pq");
}

TEST_F(TreeTest, HidingRedrawsBelowShowingOnlyAbove)
{
	Add("a", 0, 0, 100, 100);
	ProbeWidget* aMiddle = Add("m", 20, 20, 50, 50);
	Add("b", 30, 30, 10, 10);
	ClearDirty();
	// Hiding uncovers what lay beneath, so a is marked as well. Shown again, the opaque m covers
	// that area itself and a stays clean.
	aMiddle->SetVisible(false);
	EXPECT_EQ(Dirty(), "amb");
	ClearDirty();
	aMiddle->SetVisible(true);
	EXPECT_EQ(Dirty(), "mb");
}

TEST_F(TreeTest, DrawWalkDrawsDirtyTopLevelWidgetsWithTheirChildren)
{
	ProbeWidget* aParent = Add("p", 100, 100, 200, 200);
	Add("k", 10, 10, 20, 20, aParent);
	Add("q", 500, 500, 10, 10);
	// Draws away the marks left by building the tree, so the next call finds nothing to do and
	// returns false.
	mManager.DrawScreen();
	mLog.clear();
	EXPECT_FALSE(mManager.DrawScreen());
	EXPECT_TRUE(mLog.empty());
	aParent->MarkDirty();
	EXPECT_TRUE(mManager.DrawScreen());
	EXPECT_EQ(mLog, (std::vector<std::string>{"p draw", "k draw"}));
	EXPECT_FALSE(aParent->mDirty);
}

TEST_F(TreeTest, ModalWidgetSplitsTheWalksIntoUnderAndOverFlags)
{
	ProbeWidget* anUnder = Add("a", 0, 0, 100, 100);
	ProbeWidget* aModal = Add("m", 0, 0, 100, 100);
	Add("b", 0, 0, 100, 100);
	FlagsMod aBelow;
	// Applies to the widgets below the modal one: a gets no update, drawing or mouse, while m and
	// b above keep all three.
	aBelow.mRemoveFlags = WidgetFlag_Update | WidgetFlag_Draw | WidgetFlag_Mouse;
	mManager.AddBaseModal(aModal, aBelow);
	EXPECT_EQ(Updates(), (std::vector<std::string>{"m update", "b update"}));
	mLog.clear();
	mManager.MarkAllDirty();
	mManager.DrawScreen();
	EXPECT_EQ(mLog, (std::vector<std::string>{"m draw", "b draw"}));
	mManager.RemoveWidget(mManager.mWidgets.back());
	EXPECT_EQ(mManager.GetWidgetAt(50, 50, nullptr, nullptr), aModal);
	// Taking the modal widget out of the tree lets the mouse reach a again, even before its modal
	// entry is removed.
	mManager.RemoveWidget(aModal);
	EXPECT_EQ(mManager.GetWidgetAt(50, 50, nullptr, nullptr), anUnder);
	mManager.RemoveBaseModal(aModal);
	EXPECT_EQ(Updates(), (std::vector<std::string>{"a update"}));
}

TEST_F(TreeTest, HitTestFindsChildrenOutsideTheirParentAndSkipsHiddenParts)
{
	ProbeWidget* aParent = Add("p", 100, 100, 50, 50);
	// The child starts 60 pixels into a parent only 50 wide, so it covers 160 to 180 on screen,
	// and the point (165, 105) is (5, 5) within it.
	ProbeWidget* aChild = Add("k", 60, 0, 20, 20, aParent);
	int x = 0;
	int y = 0;
	EXPECT_EQ(mManager.GetWidgetAt(165, 105, &x, &y), aChild);
	EXPECT_EQ(x, 5);
	EXPECT_EQ(y, 5);
	EXPECT_EQ(mManager.GetWidgetAt(110, 120, &x, &y), aParent);
	EXPECT_EQ(x, 10);
	// A left inset of 20 takes local x 10 out of the area that answers to the mouse.
	aParent->mMouseInsets = Insets(20, 0, 0, 0);
	EXPECT_EQ(mManager.GetWidgetAt(110, 120, nullptr, nullptr), nullptr);
	aParent->mMouseVisible = true;
	aChild->mVisible = false;
	EXPECT_EQ(mManager.GetWidgetAt(165, 105, nullptr, nullptr), nullptr);
}

TEST_F(TreeTest, IsBelowWalksDepthFirstInDrawingOrder)
{
	ProbeWidget* aParent = Add("p");
	ProbeWidget* aChild = Add("k", 0, 0, 10, 10, aParent);
	ProbeWidget* aSibling = Add("s");
	EXPECT_TRUE(mManager.IsBelow(aParent, aChild));
	EXPECT_TRUE(mManager.IsBelow(aChild, aSibling));
	EXPECT_FALSE(mManager.IsBelow(aSibling, aChild));
	EXPECT_FALSE(mManager.IsBelow(Make("x"), Make("y")));
}

TEST_F(TreeTest, RemoveAllCanEmptyAndDeleteASubtree)
{
	ProbeWidget* aParent = Add("p");
	// Not handed to mOwned, because RemoveAllWidgets(true, true) deletes the children and a second
	// owner would delete them again.
	ProbeWidget* aChild = new ProbeWidget("k", &mLog);
	aParent->AddWidget(aChild);
	aParent->AddWidget(new ProbeWidget("l", &mLog));
	mManager.RemoveWidget(aParent);
	aParent->RemoveAllWidgets(true, true);
	EXPECT_TRUE(aParent->mWidgets.empty());
}

TEST_F(TreeTest, DeletingAWidgetStillInATreeStopsTheProgram)
{
	// The block runs in a child process, so the failed assertion ends that process and not the
	// test run.
	EXPECT_DEATH(
		{
			WidgetManager aManager(nullptr);
			Widget* aWidget = new Widget();
			aManager.AddWidget(aWidget);
			delete aWidget;
		},
		"mParent == NULL");
}

TEST_F(TreeTest, MarksFromAnotherThreadWaitForTheNextUpdate)
{
	ProbeWidget* aWidget = Add("a", 0, 0, 100, 100);
	ClearDirty();
	std::thread aLoader([aWidget] { aWidget->MarkDirty(); });
	// Waits until the mark has certainly been made, so the clean flag below shows that it was held
	// back, not that the thread was late.
	aLoader.join();
	EXPECT_FALSE(aWidget->mDirty);
	mManager.UpdateFrame();
	EXPECT_TRUE(aWidget->mDirty);
}

} // namespace
} // namespace Fenwix
