#include "display/SharedImage.h"

#include "app/FenwixAppBase.h"
#include "display/DDImage.h"
#include "images/MemoryImage.h"
#include "support/JpegTestFiles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace Fenwix
{
namespace
{

// Counts the files it loads; a delay widens the window in which a second request can arrive.
class CountingApp : public FenwixAppBase
{
public:
	std::atomic<int> mLoads{0};
	int mLoadDelayMs = 0;

	DDImage* GetImage(const FenwixString& theFileName, bool commitBits) override
	{
		mLoads++;
		std::this_thread::sleep_for(std::chrono::milliseconds(mLoadDelayMs));
		return FenwixAppBase::GetImage(theFileName, commitBits);
	}
};

class SharedImageTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		JpegTest::WriteGreyJpeg(mFolder.File("images/foo.jpg"), 4, 2, 0x40);
		JpegTest::WriteGreyJpeg(mFolder.File("images/_foo.jpg"), 4, 2, 0x80);
	}

	// Every handle of a test is gone by now; cleaning leaves the map empty before the app goes.
	void TearDown() override
	{
		mApp.CleanSharedImages();
		EXPECT_TRUE(mApp.mSharedImages.mMap.empty());
	}

	std::string Foo(const char* theSpelling = "images/foo") { return mFolder.File(theSpelling); }

	TempFolder mFolder;
	CountingApp mApp;
};

TEST_F(SharedImageTest, SameNameInAnyCaseSharesOneLoad)
{
	bool isNew = false;
	SharedImageRef aFirst = mApp.GetSharedImage(Foo("images/Foo"), "", &isNew);
	EXPECT_TRUE(isNew);
	SharedImageRef aSecond = mApp.GetSharedImage(Foo("IMAGES/foo"), "", &isNew);
	EXPECT_FALSE(isNew);
	EXPECT_EQ(mApp.mLoads, 1);
	ASSERT_NE(static_cast<MemoryImage*>(aFirst), nullptr);
	EXPECT_EQ(static_cast<MemoryImage*>(aFirst), static_cast<MemoryImage*>(aSecond));
	EXPECT_EQ(aFirst.mSharedImage->mRefCount, 2);
	EXPECT_EQ(static_cast<DDImage*>(aFirst), static_cast<MemoryImage*>(aFirst));
	EXPECT_EQ(aFirst->GetBits()[0], 0x80404040u); // loaded with its alpha companion
	EXPECT_EQ(aFirst->mFilePath, Foo("images/Foo"));
}

TEST_F(SharedImageTest, VariantsAreSeparateEntries)
{
	SharedImageRef anA = mApp.GetSharedImage(Foo(), "a");
	SharedImageRef aB = mApp.GetSharedImage(Foo(), "b");
	SharedImageRef anUpperA = mApp.GetSharedImage(Foo(), "A");
	EXPECT_EQ(mApp.mLoads, 2);
	EXPECT_EQ(mApp.mSharedImages.mMap.size(), 2u);
	EXPECT_NE(static_cast<MemoryImage*>(anA), static_cast<MemoryImage*>(aB));
	EXPECT_EQ(anA.mSharedImage, anUpperA.mSharedImage);
}

TEST_F(SharedImageTest, BangNameGivesAnEmptyImageWithoutLoading)
{
	SharedImageRef aRef = mApp.GetSharedImage("!glyphs", "");
	DDImage* anImage = aRef;
	ASSERT_NE(anImage, nullptr);
	EXPECT_EQ(anImage->mWidth, 0);
	EXPECT_EQ(anImage->mHeight, 0);
	EXPECT_EQ(mApp.mLoads, 0);
}

TEST_F(SharedImageTest, FailedLoadIsRememberedUntilCleaned)
{
	bool isNew = false;
	{
		SharedImageRef aFirst = mApp.GetSharedImage(Foo("images/missing"), "", &isNew);
		EXPECT_TRUE(isNew);
		EXPECT_EQ(static_cast<MemoryImage*>(aFirst), nullptr);
		SharedImageRef aSecond = mApp.GetSharedImage(Foo("images/missing"), "", &isNew);
		EXPECT_FALSE(isNew);
		EXPECT_EQ(static_cast<Image*>(aSecond), nullptr);
		EXPECT_EQ(mApp.mLoads, 1);
	}
	mApp.CleanSharedImages();
	EXPECT_TRUE(mApp.mSharedImages.mMap.empty());
	SharedImageRef aThird = mApp.GetSharedImage(Foo("images/missing"), "", &isNew);
	EXPECT_TRUE(isNew);
	EXPECT_EQ(mApp.mLoads, 2);
}

TEST_F(SharedImageTest, LastHandleGoingPurgesAtTheNextCleaning)
{
	SharedImageRef aRef = mApp.GetSharedImage(Foo(), "");
	SharedImageRef aCopy = aRef;
	MemoryImage* anImage = aRef;
	aRef.Release();
	EXPECT_FALSE(mApp.mSharedImages.mCleanup);
	aCopy.Release();
	EXPECT_TRUE(mApp.mSharedImages.mCleanup);
	EXPECT_EQ(mApp.mMemoryImageSet.count(anImage), 1u); // not deleted yet

	// Asked for again before cleaning: the same image, not loaded again, and cleaning keeps it.
	aRef = mApp.GetSharedImage(Foo(), "");
	EXPECT_EQ(static_cast<MemoryImage*>(aRef), anImage);
	mApp.CleanSharedImages();
	EXPECT_FALSE(mApp.mSharedImages.mCleanup);
	EXPECT_EQ(mApp.mSharedImages.mMap.size(), 1u);
	EXPECT_EQ(mApp.mLoads, 1);

	aRef.Release();
	mApp.CleanSharedImages();
	EXPECT_TRUE(mApp.mSharedImages.mMap.empty());
	EXPECT_EQ(mApp.mMemoryImageSet.count(anImage), 0u);
	aRef = mApp.GetSharedImage(Foo(), "");
	EXPECT_EQ(mApp.mLoads, 2);
}

TEST_F(SharedImageTest, CleaningWaitsForTheFlag)
{
	SharedImageRef aKept = mApp.GetSharedImage(Foo(), "kept");
	mApp.GetSharedImage(Foo(), "dropped");
	EXPECT_TRUE(mApp.mSharedImages.mCleanup);
	mApp.mSharedImages.mCleanup = false;
	mApp.CleanSharedImages();
	EXPECT_EQ(mApp.mSharedImages.mMap.size(), 2u);
	mApp.mSharedImages.mCleanup = true;
	mApp.CleanSharedImages();
	ASSERT_EQ(mApp.mSharedImages.mMap.size(), 1u);
	EXPECT_EQ(mApp.mSharedImages.mMap.begin()->first.second, "KEPT");
}

TEST_F(SharedImageTest, HandleCountsFollowCopiesAndAssignments)
{
	SharedImageRef aRef = mApp.GetSharedImage(Foo(), "");
	SharedImage* anEntry = aRef.mSharedImage;
	{
		SharedImageRef aCopy(aRef);
		SharedImageRef anAssigned;
		anAssigned = aRef;
		EXPECT_EQ(anEntry->mRefCount, 3);
		anAssigned = anAssigned;
		aCopy = anEntry;
		EXPECT_EQ(anEntry->mRefCount, 3);
		anAssigned = static_cast<SharedImage*>(nullptr);
		EXPECT_EQ(anEntry->mRefCount, 2);
	}
	EXPECT_EQ(anEntry->mRefCount, 1);
	EXPECT_FALSE(mApp.mSharedImages.mCleanup);
}

TEST_F(SharedImageTest, UnsharedImagesAreLentNotOwned)
{
	MemoryImage anUnshared(&mApp);
	SharedImageRef aRef;
	aRef = &anUnshared;
	EXPECT_EQ(static_cast<MemoryImage*>(aRef), &anUnshared);
	EXPECT_EQ(static_cast<Image*>(aRef), &anUnshared);
	EXPECT_EQ(aRef.operator->(), &anUnshared);
	EXPECT_EQ(static_cast<DDImage*>(aRef), nullptr); // only the entry's image is a display image

	SharedImageRef aCopy(aRef);
	EXPECT_EQ(static_cast<MemoryImage*>(aCopy), &anUnshared);
	EXPECT_FALSE(aCopy.mOwnsUnshared);

	SharedImageRef anAssigned = mApp.GetSharedImage(Foo(), "");
	anAssigned = aRef;
	EXPECT_EQ(static_cast<MemoryImage*>(anAssigned), nullptr);
	EXPECT_EQ(anAssigned.mSharedImage, nullptr);

	// The unshared image wins over the entry's while the handle holds both.
	SharedImageRef aBoth = mApp.GetSharedImage(Foo(), "");
	aBoth.mUnsharedImage = &anUnshared;
	EXPECT_EQ(static_cast<MemoryImage*>(aBoth), &anUnshared);
	aBoth.Release();
	EXPECT_EQ(anUnshared.mWidth, 0); // still alive: released handles never delete a lent image
}

// Two requests of a key at once open the file once; the later one waits for the earlier's load
// and gets its image.
TEST_F(SharedImageTest, ConcurrentRequestsLoadOnce)
{
	mApp.mLoadDelayMs = 50;
	SharedImageRef aLoaderRef;
	std::thread aLoader([&] { aLoaderRef = mApp.GetSharedImage(Foo(), ""); });
	while (mApp.mLoads == 0)
		std::this_thread::yield();
	SharedImageRef aMainRef = mApp.GetSharedImage(Foo("IMAGES/FOO"), "");
	aLoader.join();
	EXPECT_EQ(mApp.mLoads, 1);
	ASSERT_NE(static_cast<MemoryImage*>(aMainRef), nullptr);
	EXPECT_EQ(static_cast<MemoryImage*>(aMainRef), static_cast<MemoryImage*>(aLoaderRef));
	EXPECT_EQ(aMainRef.mSharedImage->mRefCount, 2);
}

// The loading thread asks for and drops images while the main thread cleans every step.
TEST_F(SharedImageTest, LoadingThreadAndCleaningShareTheMap)
{
	std::atomic<bool> isDone{false};
	std::thread aLoader([&] {
		for (int i = 0; i < 200; i++)
		{
			SharedImageRef aRef = mApp.GetSharedImage(Foo(), std::to_string(i % 7));
			SharedImageRef aCopy = aRef;
			EXPECT_NE(static_cast<MemoryImage*>(aCopy), nullptr);
		}
		isDone = true;
	});
	while (!isDone)
	{
		SharedImageRef aRef = mApp.GetSharedImage(Foo(), "3");
		mApp.CleanSharedImages();
	}
	aLoader.join();
}

// A request of a loaded key and the handles of its entry held on another thread: the handles
// count under the store's lock while the request finds the entry.
TEST_F(SharedImageTest, HandlesOnOneEntryCountWhileAnotherThreadAsksForIt)
{
	SharedImageRef aHeld = mApp.GetSharedImage(Foo(), "");
	std::atomic<bool> isDone{false};
	std::thread aHolder([&] {
		for (int i = 0; i < 2000; i++)
		{
			SharedImageRef aCopy = aHeld;
			aCopy.Release();
		}
		isDone = true;
	});
	while (!isDone)
	{
		SharedImageRef aRequest = mApp.GetSharedImage(Foo(), "");
	}
	aHolder.join();
	EXPECT_EQ(aHeld.mSharedImage->mRefCount, 1);
}

} // namespace
// A handle still held when the application goes is reported; teardown goes on, and the handle's
// late release is harmless. The handle's record then stays until the process ends, so this runs in
// a child that ends without the leak check (_exit skips it).
TEST(SharedImageExitTest, HandleLeakedAtExitIsReportedAndTeardownGoesOn)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_EXIT(
		{
			int aStatus = 0;
			{
				TempFolder aFolder;
				JpegTest::WriteGreyJpeg(aFolder.File("images/foo.jpg"), 4, 2, 0x40);
				SharedImageRef aLeaked;
				{
					FenwixAppBase anApp;
					aLeaked = anApp.GetSharedImage(aFolder.File("images/foo"), "");
					aStatus = aLeaked.mSharedImage != nullptr ? 0 : 2;
				}
				aLeaked.Release();
				if (aLeaked.mSharedImage != nullptr)
					aStatus = 3;
			}
			_exit(aStatus);
		},
		testing::ExitedWithCode(0), "still has 1 handle\\(s\\) at exit");
}

} // namespace Fenwix
