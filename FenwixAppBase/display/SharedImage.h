#ifndef FENWIX_DISPLAY_SHAREDIMAGE_H
#define FENWIX_DISPLAY_SHAREDIMAGE_H

#include "core/Common.h"

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <utility>

namespace Fenwix
{

class DDImage;
class Image;
class MemoryImage;
class SharedImageStore;

// One entry of the application's shared images: a loaded image and the number of handles on it.
// The entry owns its image. The counts and mLoading are guarded by the lock of the store that holds
// the entry, since the loading thread asks for shared images while the main thread runs.
class SharedImage
{
public:
	DDImage* mImage;
	int mRefCount;
	// The first request of the key is still loading the file; later requests wait for it.
	bool mLoading;
	// None for an entry made outside a store, whose handles count without a lock.
	SharedImageStore* mStore;

public:
	SharedImage();
	SharedImage(const SharedImage&) = delete;
	SharedImage& operator=(const SharedImage&) = delete;
	~SharedImage();
};

// A counted handle on a shared-image entry, or an uncounted pointer to an image outside the store
// (mUnsharedImage). When the last handle on an entry lets go, its store is told that cleaning is
// due; the entry goes at the end of the next update step.
class SharedImageRef
{
public:
	SharedImage* mSharedImage;
	MemoryImage* mUnsharedImage;
	// Set by the resource manager alone, for an image that a record owns (ReplaceImage); any other
	// unshared image belongs to whoever made it. Copies never own.
	bool mOwnsUnshared;

public:
	SharedImageRef();
	SharedImageRef(const SharedImageRef& theSharedImageRef);
	SharedImageRef(SharedImage* theSharedImage);
	~SharedImageRef();

	void Release();

	// Takes the other handle's entry but not its unshared image.
	SharedImageRef& operator=(const SharedImageRef& theSharedImageRef);
	SharedImageRef& operator=(SharedImage* theSharedImage);
	SharedImageRef& operator=(MemoryImage* theUnsharedImage);

	// The entry's image only: an unshared image need not be a display image.
	operator DDImage*();
	// The unshared image when there is one, else the entry's image, else none.
	operator MemoryImage*();
	operator Image*();
	MemoryImage* operator->();
};

// The application's shared images, keyed by upper-case file name and variant, with the lock that
// guards them.
class SharedImageStore
{
public:
	typedef std::function<DDImage*()> Loader;

	SharedImageStore() = default;
	SharedImageStore(const SharedImageStore&) = delete;
	SharedImageStore& operator=(const SharedImageStore&) = delete;

	// A handle on the entry of the key, made by theLoad (outside the lock) when the key is new. A
	// second request of a key being loaded waits for that load.
	SharedImageRef Get(const FenwixString& theFileName, const FenwixString& theVariant, bool* isNew,
					   const Loader& theLoad);
	// Deletes the entries no handle holds any more, when some count has dropped to 0.
	void Clean();
	// Deletes every image at exit; an entry still held is reported and left behind for its handle.
	void Release();

	// Guards mMap with its entries' counts and loading flags, and mCleanup.
	std::mutex mMutex;
	// Wakes the requests waiting for the load of an entry.
	std::condition_variable mLoaded;
	std::map<std::pair<FenwixString, FenwixString>, SharedImage> mMap;
	bool mCleanup = false;
};

} // namespace Fenwix

#endif
