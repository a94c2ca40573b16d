/*
 * Keeps the set of registered memory images under one mutex; removal releases that lock before
 * Remove3DData runs for the image.
 */
#include "core/FenwixAppBase.h"

namespace Fenwix
{

void FenwixAppBase::AddMemoryImage(MemoryImage* theMemoryImage)
{
	std::lock_guard<std::mutex> aLock(mMemoryImageSetMutex);
	mMemoryImageSet.insert(theMemoryImage);
}

void FenwixAppBase::RemoveMemoryImage(MemoryImage* theMemoryImage)
{
	{
		std::lock_guard<std::mutex> aLock(mMemoryImageSetMutex);
		mMemoryImageSet.erase(theMemoryImage);
	}
	Remove3DData(theMemoryImage);
}

} // namespace Fenwix
