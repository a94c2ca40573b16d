/*
 * Keeps the global pointer to the current application and answers thread and renderer queries for
 * it.
 */
#include "display/DisplayApp.h"

#include "display/DDInterface.h"

namespace Fenwix
{

DisplayApp* gDisplayApp = nullptr;

DisplayApp::DisplayApp()
{
	gDisplayApp = this;
}

DisplayApp::~DisplayApp()
{
	// A later application may have taken the pointer over, so only its own is cleared.
	if (gDisplayApp == this)
		gDisplayApp = nullptr;
}

bool DisplayApp::IsMainThread()
{
	return mPrimaryThreadId == 0 || SDL_ThreadID() == mPrimaryThreadId;
}

bool DisplayApp::Is3DAccelerated()
{
	return mDDInterface != nullptr ? mDDInterface->mIs3D : mIs3DAtExit;
}

void DisplayApp::Remove3DData(MemoryImage* theMemoryImage)
{
	if (mDDInterface != nullptr)
		mDDInterface->Remove3DData(theMemoryImage);
}

} // namespace Fenwix
