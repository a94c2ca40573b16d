#include "images/ImageApp.h"

namespace Fenwix
{

ImageApp* gImageApp = nullptr;

ImageApp::ImageApp()
{
	gImageApp = this;
}

ImageApp::~ImageApp()
{
	if (gImageApp == this)
		gImageApp = nullptr;
}

void ImageApp::AddMemoryImage(MemoryImage* theMemoryImage)
{
	std::lock_guard<std::mutex> aLock(mMemoryImageSetMutex);
	mMemoryImageSet.insert(theMemoryImage);
}

void ImageApp::RemoveMemoryImage(MemoryImage* theMemoryImage)
{
	{
		std::lock_guard<std::mutex> aLock(mMemoryImageSetMutex);
		mMemoryImageSet.erase(theMemoryImage);
	}
	Remove3DData(theMemoryImage);
}

} // namespace Fenwix
