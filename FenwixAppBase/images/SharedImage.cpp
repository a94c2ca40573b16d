#include "images/SharedImage.h"

#include "core/FenwixAppBase.h"
#include "display/DDImage.h"
#include "images/MemoryImage.h"

namespace Fenwix
{

namespace
{

// A handle on an entry made outside any application (there is then no loading thread) counts
// without a lock.
std::unique_lock<std::mutex> LockSharedImages()
{
	if (gFenwixAppBase == nullptr)
		return std::unique_lock<std::mutex>();
	return std::unique_lock<std::mutex>(gFenwixAppBase->mSharedImageMutex);
}

void AddReference(SharedImage* theSharedImage)
{
	if (theSharedImage == nullptr)
		return;
	std::unique_lock<std::mutex> aLock = LockSharedImages();
	theSharedImage->mRefCount++;
}

void DropReference(SharedImage* theSharedImage)
{
	std::unique_lock<std::mutex> aLock = LockSharedImages();
	theSharedImage->mRefCount--;
	if (theSharedImage->mRefCount == 0 && gFenwixAppBase != nullptr)
		gFenwixAppBase->mCleanupSharedImages = true;
}

} // namespace

SharedImage::SharedImage() : mImage(nullptr), mRefCount(0), mLoading(false)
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

} // namespace Fenwix
