#ifndef FENWIX_IMAGES_SHAREDIMAGE_H
#define FENWIX_IMAGES_SHAREDIMAGE_H

namespace Fenwix
{

class DDImage;
class Image;
class MemoryImage;

// One entry of the application's shared-image map: a loaded image and the number of handles on
// it. The entry owns its image. The map, the counts and mLoading are guarded by the application's
// mSharedImageMutex, since the loading thread asks for shared images while the main thread runs.
class SharedImage
{
public:
	DDImage* mImage;
	int mRefCount;
	// The first request of the key is still loading the file; later requests wait for it.
	bool mLoading;

public:
	SharedImage();
	SharedImage(const SharedImage&) = delete;
	SharedImage& operator=(const SharedImage&) = delete;
	~SharedImage();
};

// A counted handle on a shared-image entry, or an uncounted pointer to an image outside the map
// (mUnsharedImage). When the last handle on an entry lets go, the application is told that
// cleaning is due; the entry goes at the end of the next update step.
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

} // namespace Fenwix

#endif
