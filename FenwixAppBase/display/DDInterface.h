#ifndef FENWIX_DISPLAY_DDINTERFACE_H
#define FENWIX_DISPLAY_DDINTERFACE_H

#include "core/Common.h"
#include "core/Rect.h"

#include <cstdint>

namespace Fenwix
{

class FenwixAppBase;
class Image;
class MemoryImage;

// The display device: stands between the application and the window's pixels, and presents each
// frame (an OpenGL buffer swap, or a flip of the SDL window surface).
class DDInterface
{
public:
	enum
	{
		RESULT_OK = 0,
		RESULT_FAIL = 1,
		RESULT_3D_FAIL = 7
	};

	FenwixAppBase* mApp;
	bool mIs3D;
	int mWidth;
	int mHeight;
	int mDisplayWidth;
	int mDisplayHeight;
	Rect mPresentationRect;
	int mFullscreenBits;
	uint32_t mRefreshRate;
	uint32_t mMillisecondsPerFrame;
	bool mInitialized;
	bool mIsWindowed;
	MemoryImage* mScreenImage;
	bool mVideoOnlyDraw;
	uint32_t mInitCount;
	int mCursorX;
	int mCursorY;
	Image* mCursorImage;
	FenwixString mErrorString;

public:
	explicit DDInterface(FenwixAppBase* theApp);
	DDInterface(const DDInterface&) = delete;
	DDInterface& operator=(const DDInterface&) = delete;
	virtual ~DDInterface();

	int Init(void* theWindow, bool isWindowed);
	MemoryImage* GetScreenImage();
	void Redraw(Rect* theClipRect);
	// True when the software cursor image changed.
	bool SetCursorImage(Image* theImage);
	void SetVideoOnlyDraw(bool videoOnly);
	void Remove3DData(MemoryImage* theImage);
};

} // namespace Fenwix

#endif
