#ifndef FENWIX_DISPLAY_DDINTERFACE_H
#define FENWIX_DISPLAY_DDINTERFACE_H

#include "core/Common.h"
#include "core/Ratio.h"
#include "core/Rect.h"
#include "images/ImageDisplayLink.h"
#include "images/NativeDisplay.h"

#include <SDL.h>
#include <cstdint>
#include <mutex>
#include <set>

namespace Fenwix
{

class D3DInterface;
class DDImage;
class DisplayApp;
class Image;
class MemoryImage;

// The display device: the screen image over the window surface, the display's pixel format (its
// NativeDisplay base, taken from the window surface's own layout), the software cursor, the set of
// live display images and the OpenGL renderer. One device serves the whole run; Init rebuilds it
// for every new window or renderer.
class DDInterface : public NativeDisplay, public ImageDisplayLink
{
public:
	enum
	{
		RESULT_OK = 0,
		RESULT_FAIL = 1,
		RESULT_DD_CREATE_FAIL = 2,
		RESULT_SURFACE_FAIL = 3,
		RESULT_EXCLUSIVE_FAIL = 4,
		RESULT_DISPCHANGE_FAIL = 5,
		RESULT_INVALID_COLORDEPTH = 6,
		RESULT_3D_FAIL = 7
	};

	DisplayApp* mApp;
	D3DInterface* mD3DInterface;
	SDL_Surface* mPrimarySurface;
	SDL_Surface* mSecondarySurface;
	SDL_Surface* mDrawSurface;
	bool mIs3D;
	int mWidth;
	int mHeight;
	Ratio mAspect;
	int mDesktopWidth;
	int mDesktopHeight;
	Ratio mDesktopAspect;
	bool mIsWidescreen;
	int mDisplayWidth;
	int mDisplayHeight;
	Ratio mDisplayAspect;
	TRect<int> mPresentationRect;
	int mFullscreenBits;
	uint32_t mRefreshRate;
	uint32_t mMillisecondsPerFrame;
	int mScanLineFailCount;
	int* mRedAddTable;
	int* mGreenAddTable;
	int* mBlueAddTable;
	uint32_t mRedConvTable[256];
	uint32_t mGreenConvTable[256];
	uint32_t mBlueConvTable[256];
	bool mInitialized;
	void* mHWnd;
	SDL_Surface* mOldCursorArea;
	bool mIsWindowed;
	DDImage* mScreenImage;
	// Guards mDDImageSet: display images are made and deleted on the loading thread too.
	std::mutex mDDImageSetMutex;
	std::set<DDImage*> mDDImageSet;
	bool mVideoOnlyDraw;
	uint32_t mInitCount;
	int mCursorWidth;
	int mCursorHeight;
	int mCursorX;
	int mCursorY;
	Image* mCursorImage;
	bool mHasOldCursorArea;
	DDImage* mOldCursorAreaImage;
	FenwixString mErrorString;

public:
	explicit DDInterface(DisplayApp* theApp);
	DDInterface(const DDInterface&) = delete;
	DDInterface& operator=(const DDInterface&) = delete;
	~DDInterface() override;

	static FenwixString ResultToString(int theResult);

	int Init(void* theWindow, bool IsWindowed);
	void Cleanup();
	// Drops every texture and leaves the renderer without a context, before the window changes.
	void ReleaseRendererData();
	int CreateSurface(SDL_Surface** theSurface, int width, int height, bool mVideoMemory);
	DDImage* GetScreenImage();
	void SetVideoOnlyDraw(bool videoOnlyDraw);
	void RemapMouse(int& theX, int& theY);
	unsigned long GetColorRef(unsigned long theRGB);
	void AddDDImage(DDImage* theDDImage);
	void RemoveDDImage(DDImage* theDDImage);
	void Remove3DData(MemoryImage* theImage);
	bool Redraw(TRect<int>* theClipRect);
	void RestoreOldCursorArea();
	void DrawCursor();
	bool SetCursorImage(Image* theImage);

	NativeDisplay* GetNativeDisplay() override;
	bool RecoverBits(MemoryImage* theImage) override;

private:
	bool TakeWindowLayout();
	void DerivePixelFormat();
	void MakeTables();
	void FreeAddTables();
	void MakeCursorArea();
	TRect<int> CursorBox() const;
	void DetachImages();
};

} // namespace Fenwix

#endif
