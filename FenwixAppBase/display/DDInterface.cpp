#include "display/DDInterface.h"

#include "core/FenwixAppBase.h"

#include <SDL.h>

namespace Fenwix
{

DDInterface::DDInterface(FenwixAppBase* theApp)
	: mApp(theApp),
	  mIs3D(theApp->mAutoEnable3D),
	  mWidth(0),
	  mHeight(0),
	  mDisplayWidth(0),
	  mDisplayHeight(0),
	  mFullscreenBits(0),
	  mRefreshRate(60),
	  mMillisecondsPerFrame(16),
	  mInitialized(false),
	  mIsWindowed(true),
	  mScreenImage(nullptr),
	  mVideoOnlyDraw(false),
	  mInitCount(0),
	  mCursorX(0),
	  mCursorY(0),
	  mCursorImage(nullptr)
{
}

DDInterface::~DDInterface()
{
}

int DDInterface::Init(void* theWindow, bool isWindowed)
{
	mInitialized = false;
	mIsWindowed = isWindowed;
	mWidth = mApp->mWidth;
	mHeight = mApp->mHeight;
	mDisplayWidth = mWidth;
	mDisplayHeight = mHeight;
	mFullscreenBits = mApp->mFullscreenBits;
	mPresentationRect = Rect(0, 0, mWidth, mHeight);
	SDL_Surface* aSurface = SDL_GetVideoSurface();
	if (aSurface == nullptr)
	{
		mErrorString = "No video surface";
		return RESULT_FAIL;
	}
	if (mIs3D && (aSurface->flags & SDL_OPENGL) == 0)
		return RESULT_3D_FAIL;
	mInitialized = true;
	mInitCount++;
	return RESULT_OK;
}

MemoryImage* DDInterface::GetScreenImage()
{
	return mScreenImage;
}

void DDInterface::Redraw(Rect* theClipRect)
{
	SDL_Surface* aSurface = SDL_GetVideoSurface();
	if (!mInitialized || aSurface == nullptr)
		return;
	if (mIs3D)
		SDL_GL_SwapBuffers();
	else
		SDL_Flip(aSurface);
}

bool DDInterface::SetCursorImage(Image* theImage)
{
	if (theImage == mCursorImage)
		return false;
	mCursorImage = theImage;
	return true;
}

void DDInterface::SetVideoOnlyDraw(bool videoOnly)
{
	mVideoOnlyDraw = videoOnly;
}

// No renderer data is kept for images yet.
void DDInterface::Remove3DData(MemoryImage* theImage)
{
}

} // namespace Fenwix
