#include "display/SharedImage.h"

#include "display/DDImage.h"
#include "images/MemoryImage.h"

#include <cstdio>
#include <vector>

namespace Fenwix
{

namespace
{

// A handle on an entry outside a store (there is then no loading thread) counts without a lock.
std::unique_lock<std::mutex> LockEntry(const SharedImage* theSharedImage)
{
	if (theSharedImage->mStore == nullptr)
		return std::unique_lock<std::mutex>();
	return std::unique_lock<std::mutex>(theSharedImage->mStore->mMutex);
}

void AddReference(SharedImage* theSharedImage)
{
	if (theSharedImage == nullptr)
		return;
	std::unique_lock<std::mutex> aLock = LockEntry(theSharedImage);
	theSharedImage->mRefCount++;
}

void DropReference(SharedImage* theSharedImage)
{
	std::unique_lock<std::mutex> aLock = LockEntry(theSharedImage);
	theSharedImage->mRefCount--;
	if (theSharedImage->mRefCount == 0 && theSharedImage->mStore != nullptr)
		theSharedImage->mStore->mCleanup = true;
}

} // namespace

SharedImage::SharedImage() : mImage(nullptr), mRefCount(0), mLoading(false), mStore(nullptr)
{
}

SharedImage::~SharedImage()
{
	delete mImage;
}

SharedImageRef::SharedImageRef() : mSharedImage(nullptr), mUnsharedImage(nullptr), mOwnsUnshared(false)
{
}

SharedImageRef::SharedImageRef(const SharedImageRef& theSharedImageRef)
	: mSharedImage(theSharedImageRef.mSharedImage), mUnsharedImage(theSharedImageRef.mUnsharedImage),
	  mOwnsUnshared(false)
{
	AddReference(mSharedImage);
}

SharedImageRef::SharedImageRef(SharedImage* theSharedImage)
	: mSharedImage(theSharedImage), mUnsharedImage(nullptr), mOwnsUnshared(false)
{
	AddReference(mSharedImage);
}

SharedImageRef::~SharedImageRef()
{
	Release();
}

void SharedImageRef::Release()
{
	if (mOwnsUnshared)
		delete mUnsharedImage;
	mUnsharedImage = nullptr;
	if (mSharedImage != nullptr)
		DropReference(mSharedImage);
	mSharedImage = nullptr;
}

SharedImageRef& SharedImageRef::operator=(const SharedImageRef& theSharedImageRef)
{
	return *this = theSharedImageRef.mSharedImage;
}

// The new reference is counted before the old one goes, so that an entry assigned to a handle
// already on it never reaches 0 and cannot be cleaned away in between.
SharedImageRef& SharedImageRef::operator=(SharedImage* theSharedImage)
{
	AddReference(theSharedImage);
	Release();
	mSharedImage = theSharedImage;
	return *this;
}

SharedImageRef& SharedImageRef::operator=(MemoryImage* theUnsharedImage)
{
	Release();
	mUnsharedImage = theUnsharedImage;
	return *this;
}

SharedImageRef::operator DDImage*()
{
	return mSharedImage != nullptr ? mSharedImage->mImage : nullptr;
}

SharedImageRef::operator MemoryImage*()
{
	if (mUnsharedImage != nullptr)
		return mUnsharedImage;
	return mSharedImage != nullptr ? mSharedImage->mImage : nullptr;
}

SharedImageRef::operator Image*()
{
	return static_cast<MemoryImage*>(*this);
}

MemoryImage* SharedImageRef::operator->()
{
	return *this;
}

// The entry's count goes up under the lock, so cleaning cannot take a revived entry away; the
// file is loaded outside it, so the main thread does not wait for the loading thread's decoding.
// Handles read the entry's store before they take its lock, so the store is set only when the entry
// is made, before any other thread can reach it.
SharedImageRef SharedImageStore::Get(const FenwixString& theFileName, const FenwixString& theVariant, bool* isNew,
									 const Loader& theLoad)
{
	std::pair<FenwixString, FenwixString> aKey(StringToUpper(theFileName), StringToUpper(theVariant));
	std::unique_lock<std::mutex> aLock(mMutex);
	std::pair<std::map<std::pair<FenwixString, FenwixString>, SharedImage>::iterator, bool> anInsert =
		mMap.try_emplace(aKey);
	SharedImage* anEntry = &anInsert.first->second;
	if (anInsert.second)
		anEntry->mStore = this;
	anEntry->mRefCount++;
	SharedImageRef aRef;
	aRef.mSharedImage = anEntry;
	if (isNew != nullptr)
		*isNew = anInsert.second;
	if (!anInsert.second)
	{
		mLoaded.wait(aLock, [anEntry] { return !anEntry->mLoading; });
		aLock.unlock();
		return aRef;
	}
	anEntry->mLoading = true;
	aLock.unlock();
	DDImage* anImage = theLoad();
	aLock.lock();
	anEntry->mImage = anImage;
	anEntry->mLoading = false;
	aLock.unlock();
	mLoaded.notify_all();
	return aRef;
}

void SharedImageStore::Clean()
{
	std::vector<DDImage*> anUnused;
	{
		std::lock_guard<std::mutex> aLock(mMutex);
		if (!mCleanup)
			return;
		for (auto anEntry = mMap.begin(); anEntry != mMap.end();)
		{
			if (anEntry->second.mRefCount != 0)
			{
				++anEntry;
				continue;
			}
			anUnused.push_back(anEntry->second.mImage);
			anEntry->second.mImage = nullptr;
			anEntry = mMap.erase(anEntry);
		}
		mCleanup = false;
	}
	// Images leave the memory-image registry as they go, which takes that registry's lock.
	for (DDImage* anImage : anUnused)
		delete anImage;
}

// At exit every handle should be gone. One still held is a leak in the caller: it is reported and
// its image freed all the same, so that teardown goes on and the settings are still written.
void SharedImageStore::Release()
{
	std::vector<DDImage*> anImages;
	{
		std::lock_guard<std::mutex> aLock(mMutex);
		for (auto anEntry = mMap.begin(); anEntry != mMap.end();)
		{
			anImages.push_back(anEntry->second.mImage);
			anEntry->second.mImage = nullptr;
			if (anEntry->second.mRefCount == 0)
			{
				anEntry = mMap.erase(anEntry);
				continue;
			}
			fprintf(stderr, "Shared image '%s' still has %d handle(s) at exit\n", anEntry->first.first.c_str(),
					anEntry->second.mRefCount);
			// The entry outlives the store on purpose, so that the leaked handle's late release
			// still counts down valid memory, then without a lock.
			anEntry->second.mStore = nullptr;
			new auto(mMap.extract(anEntry++));
		}
	}
	for (DDImage* anImage : anImages)
		delete anImage;
}

} // namespace Fenwix
