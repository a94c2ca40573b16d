#ifndef FENWIX_DISPLAY_DISPLAYAPP_H
#define FENWIX_DISPLAY_DISPLAYAPP_H

#include "core/Common.h"
#include "core/Rect.h"
// The images made here are display images, which callers take as their base classes.
#include "display/DDImage.h"
#include "display/SharedImage.h"
#include "images/ImageApp.h"

#include <SDL.h>
#include <cstdint>

namespace Fenwix
{

class DDInterface;

// The part of the application object that the display device and display images talk to: the
// window and its size, the display device, the main thread, and the display images the
// application makes (loaded, copied, derived and shared).
class DisplayApp : public ImageApp
{
public:
	DisplayApp();
	~DisplayApp() override;

	// True on the thread that ran Init, and before Init.
	bool IsMainThread();
	bool Is3DAccelerated() override;
	void Remove3DData(MemoryImage* theMemoryImage) override;

	// --- Image files, copies, derived and shared images (DisplayAppImages.cpp) ---
	// The images made here are display images bound to the display device, owned by the caller.
	// The picture with its alpha companion; none when it cannot be loaded.
	virtual DDImage* GetImage(const FenwixString& theFileName, bool commitBits = true);
	DDImage* CopyImage(Image* theImage, const TRect<int>& theRect);
	DDImage* CopyImage(Image* theImage);
	// None unless both are memory images and both rectangles (the second at the first one's size)
	// lie inside their images. theFadeFactor is taken within 0 to 1.
	DDImage* CreateCrossfadeImage(Image* theImage1, const TRect<int>& theRect1, Image* theImage2,
								  const TRect<int>& theRect2, double theFadeFactor);
	DDImage* CreateColorizedImage(Image* theImage, const Color& theColor);
	// Names and variants match without regard to case. A name starting with '!' gives an empty
	// image for the caller to fill. A second request of a key being loaded waits for that load.
	virtual SharedImageRef GetSharedImage(const FenwixString& theFileName, const FenwixString& theVariant = "",
										  bool* isNew = nullptr);
	// Deletes the entries no handle holds any more, when some count has dropped to 0.
	void CleanSharedImages();
	void ReleaseSharedImages();

private:
	DDImage* NewImage();
	DDImage* MakeSharedImage(const FenwixString& theFileName);

public:
	// --- The window and the display device: state ---
	SDL_Surface* surface = nullptr;
	int mWidth = 640;
	int mHeight = 480;
	int mFullscreenBits = 16;
	bool mPhysMinimized = false;
	bool mAutoEnable3D = false;
	uint32_t mPrimaryThreadId = 0;
	DDInterface* mDDInterface = nullptr;
	Rect mScreenBounds;
	// The renderer in use when the display device was deleted, for the settings written after it.
	bool mIs3DAtExit = false;

	// --- Shared images: state ---
	SharedImageStore mSharedImages;
};

// The application that display images made without a display device named belong to; none
// outside an application.
extern DisplayApp* gDisplayApp;

} // namespace Fenwix

#endif
