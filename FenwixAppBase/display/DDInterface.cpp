/*
 * Sets up the window's pixel format and off-screen surfaces, owns the screen image laid over the
 * window surface, and presents frames with a software cursor on top. Init must take the window's
 * masks before it makes a surface, then derives shifts, widths and lookup tables from the primary
 * surface, and starts the renderer last. Redraw saves the pixels under the cursor, draws the
 * cursor, presents, and puts the pixels back, so the cursor does not stay in the picture. Live
 * display images register in a set shared between threads, from which the destructor detaches
 * them.
 */
#include "display/DDInterface.h"

#include "display/D3DInterface.h"
#include "display/DDImage.h"
#include "display/DisplayApp.h"

#include <algorithm>

namespace Fenwix
{

namespace
{
// Lowest set bit of the mask; a zero mask leaves theShift as it was.
void MaskShift(uint32_t theMask, int& theShift)
{
	for (int i = 0; i < 32; i++)
	{
		if ((theMask >> i) & 1)
		{
			theShift = i;
			return;
		}
	}
}

// Counts from the shift up to the highest set bit, so gaps inside a mask count too. For 0x07E0 and
// shift 5 the last non-zero result comes at m = 5, which gives 6. A zero mask gives 0.
int MaskBits(uint32_t theMask, int theShift)
{
	int aBits = 0;
	for (int m = 0; theShift + m <= 31; m++)
	{
		if ((theMask >> (theShift + m)) != 0)
			aBits = m + 1;
	}
	return aBits;
}

// Builds a saturating table indexed by the sum of two channel values. With 5 bits the maximum is
// 31 and the table has 63 entries, so 20 + 20 reads entry 40 and gets 31. The caller owns the
// array and must free it with delete[].
int* MakeAddTable(int theBits)
{
	int aMax = (1 << theBits) - 1;
	int* aTable = new int[2 * aMax + 1];
	for (int i = 0; i <= 2 * aMax; i++)
		aTable[i] = std::min(i, aMax);
	return aTable;
}

// Scales an 8-bit level to a channel already in its place in the pixel. For mask 0xF800 and level
// 128 the quotient is 0x7C7C, and masking leaves 0x7800, which is 15 of 31. The product is 64-bit
// because a mask in the top byte times 255 would overflow 32 bits.
void FillConvTable(uint32_t* theTable, uint32_t theMask)
{
	for (uint64_t i = 0; i < 256; i++)
		theTable[i] = static_cast<uint32_t>((static_cast<uint64_t>(theMask) * i) / 255) & theMask;
}
}

DDInterface::DDInterface(DisplayApp* theApp)
	: mApp(theApp), mD3DInterface(nullptr), mPrimarySurface(nullptr), mSecondarySurface(nullptr),
	  mDrawSurface(nullptr), mIs3D(theApp->mAutoEnable3D), mWidth(0), mHeight(0), mDesktopWidth(0),
	  mDesktopHeight(0), mIsWidescreen(false), mDisplayWidth(0), mDisplayHeight(0), mFullscreenBits(0),
	  mRefreshRate(60), mMillisecondsPerFrame(16), mScanLineFailCount(0), mRedAddTable(nullptr),
	  mGreenAddTable(nullptr), mBlueAddTable(nullptr), mRedConvTable(), mGreenConvTable(), mBlueConvTable(),
	  mInitialized(false), mHWnd(nullptr), mOldCursorArea(nullptr), mIsWindowed(true), mScreenImage(nullptr),
	  mVideoOnlyDraw(false), mInitCount(0), mCursorWidth(64), mCursorHeight(64), mCursorX(0), mCursorY(0),
	  mCursorImage(nullptr), mHasOldCursorArea(false), mOldCursorAreaImage(nullptr)
{
	mD3DInterface = new D3DInterface();
	mApp->mImageDisplayLink = this;
}

DDInterface::~DDInterface()
{
	// The renderer object is deleted only after ReleaseRendererData has used it.
	FreeAddTables();
	Cleanup();
	ReleaseRendererData();
	DetachImages();
	delete mD3DInterface;
	// Another device may have taken over the link, so it is cleared only while it still points
	// here.
	if (mApp->mImageDisplayLink == this)
		mApp->mImageDisplayLink = nullptr;
}

// Images that outlive the device keep their pixels in their bits and stop asking for it.
void DDInterface::DetachImages()
{
	// The set is emptied under the lock and walked outside it. The mutex is not recursive, so a
	// call back into RemoveDDImage from the loop would otherwise deadlock.
	std::set<DDImage*> anImages;
	{
		std::lock_guard<std::mutex> aLock(mDDImageSetMutex);
		anImages.swap(mDDImageSet);
	}
	for (DDImage* anImage : anImages)
	{
		anImage->DeleteDDSurface();
		anImage->mDDInterface = nullptr;
	}
}

FenwixString DDInterface::ResultToString(int theResult)
{
	switch (theResult)
	{
	case RESULT_OK:
		return "RESULT_OK";
	case RESULT_FAIL:
		return "RESULT_FAIL";
	case RESULT_DD_CREATE_FAIL:
		return "RESULT_DD_CREATE_FAIL";
	case RESULT_SURFACE_FAIL:
		return "RESULT_SURFACE_FAIL";
	case RESULT_EXCLUSIVE_FAIL:
		return "RESULT_EXCLUSIVE_FAIL";
	case RESULT_DISPCHANGE_FAIL:
		return "RESULT_DISPCHANGE_FAIL";
	case RESULT_INVALID_COLORDEPTH:
		return "RESULT_INVALID_COLORDEPTH";
	default:
		return "RESULT_UNKNOWN";
	}
}

// May run again for a new window, since Cleanup first drops what the last run made. A failure
// returns with mInitialized still false, which keeps Redraw and RemapMouse inactive.
int DDInterface::Init(void* theWindow, bool IsWindowed)
{
	mInitialized = false;
	Cleanup();
	mWidth = mApp->mWidth;
	mHeight = mApp->mHeight;
	mAspect.Set(mWidth, mHeight);
	mDisplayWidth = mWidth;
	mDisplayHeight = mHeight;
	mDisplayAspect = mAspect;
	// The picture starts out filling the whole game area, which makes RemapMouse an identity
	// mapping.
	mPresentationRect = TRect<int>(0, 0, mWidth, mHeight);
	mApp->mScreenBounds = mPresentationRect;
	mFullscreenBits = mApp->mFullscreenBits;
	mIsWindowed = IsWindowed;
	mHasOldCursorArea = false;
	if (!TakeWindowLayout())
		return RESULT_FAIL;
	MakeCursorArea();
	CreateSurface(&mPrimarySurface, mWidth, mHeight, true);
	CreateSurface(&mDrawSurface, mWidth, mHeight, true);
	// CreateSurface writes its pointer only on success and Cleanup has set it to null, so a null
	// here means that creation failed.
	if (mPrimarySurface == nullptr)
	{
		mErrorString = FenwixString("Could not create the primary surface: ") + SDL_GetError();
		return RESULT_FAIL;
	}
	// The tables are sized by the channel widths and filled from the masks, so the format has to
	// be derived first.
	DerivePixelFormat();
	MakeTables();
	// Passing the current flag back in is what recreates the screen image that Cleanup deleted.
	SetVideoOnlyDraw(mVideoOnlyDraw);
	if (mIs3D && !mD3DInterface->InitFromDDInterface(this))
	{
		mErrorString = "3D init error: " + D3DInterface::mErrorString;
		return RESULT_3D_FAIL;
	}
	if (!mIs3D)
		mD3DInterface->Cleanup();
	mInitCount++;
	mInitialized = true;
	return RESULT_OK;
}

// The display's format is the window surface's own layout (0x00RRGGBB in a 32-bit window, 5-6-5 in
// a 16-bit screen), so the off-screen surfaces blit to it without conversion and no channel sits
// where an alpha would.
bool DDInterface::TakeWindowLayout()
{
	SDL_Surface* aWindow = mApp->surface;
	if (aWindow == nullptr)
	{
		mErrorString = "No video surface";
		return false;
	}
	int aBits = aWindow->format->BitsPerPixel;
	// SDL reports a 5-5-5 layout as 15 bits per pixel in two bytes.
	if (aBits != 15 && aBits != 16 && aBits != 32)
	{
		mErrorString = "Unsupported colour depth " + StrFormat("%d", aBits);
		return false;
	}
	// A non-zero depth also makes GetNativeDisplay start handing out this object.
	mRGBBits = aBits;
	mRedMask = aWindow->format->Rmask;
	mGreenMask = aWindow->format->Gmask;
	mBlueMask = aWindow->format->Bmask;
	if ((mRedMask | mGreenMask | mBlueMask) == 0)
	{
		// An OpenGL window surface may carry no masks; its images are drawn in their bits anyway.
		mRedMask = aBits == 32 ? 0x00FF0000 : 0xF800;
		mGreenMask = aBits == 32 ? 0x0000FF00 : 0x07E0;
		mBlueMask = aBits == 32 ? 0x000000FF : 0x001F;
	}
	return true;
}

void DDInterface::MakeCursorArea()
{
	CreateSurface(&mOldCursorArea, mCursorWidth, mCursorHeight, true);
	// Blending is turned off so that putting the saved pixels back overwrites the cursor instead
	// of mixing with it.
	if (mOldCursorArea != nullptr)
		SDL_SetAlpha(mOldCursorArea, 0, 0);
	mOldCursorAreaImage = new DDImage(this);
	mOldCursorAreaImage->SetSurface(mOldCursorArea);
	mOldCursorAreaImage->SetImageMode(false, false);
}

// Needs a primary surface. A 5-6-5 layout gives shifts 11, 5 and 0 and widths 5, 6 and 5.
void DDInterface::DerivePixelFormat()
{
	const SDL_PixelFormat* aFormat = mPrimarySurface->format;
	mRGBBits = aFormat->BitsPerPixel;
	mRedMask = aFormat->Rmask;
	mGreenMask = aFormat->Gmask;
	mBlueMask = aFormat->Bmask;
	MaskShift(mRedMask, mRedShift);
	MaskShift(mGreenMask, mGreenShift);
	MaskShift(mBlueMask, mBlueShift);
	mRedBits = MaskBits(mRedMask, mRedShift);
	mGreenBits = MaskBits(mGreenMask, mGreenShift);
	mBlueBits = MaskBits(mBlueMask, mBlueShift);
}

void DDInterface::MakeTables()
{
	// Init can run more than once, so the arrays of an earlier run go before new ones are
	// allocated.
	FreeAddTables();
	mRedAddTable = MakeAddTable(mRedBits);
	mGreenAddTable = MakeAddTable(mGreenBits);
	mBlueAddTable = MakeAddTable(mBlueBits);
	FillConvTable(mRedConvTable, mRedMask);
	FillConvTable(mGreenConvTable, mGreenMask);
	FillConvTable(mBlueConvTable, mBlueMask);
}

void DDInterface::FreeAddTables()
{
	delete[] mRedAddTable;
	mRedAddTable = nullptr;
	delete[] mGreenAddTable;
	mGreenAddTable = nullptr;
	delete[] mBlueAddTable;
	mBlueAddTable = nullptr;
}

void DDInterface::Cleanup()
{
	mInitialized = false;
	delete mScreenImage;
	mScreenImage = nullptr;
	for (SDL_Surface** aSurface : {&mDrawSurface, &mSecondarySurface, &mPrimarySurface})
	{
		if (*aSurface != nullptr)
			SDL_FreeSurface(*aSurface);
		*aSurface = nullptr;
	}
	// The saved-area surface is not freed here directly: the image set over it is deleted and the
	// bare pointer dropped.
	delete mOldCursorAreaImage;
	mOldCursorAreaImage = nullptr;
	mOldCursorArea = nullptr;
}

void DDInterface::ReleaseRendererData()
{
	mD3DInterface->Cleanup();
	mD3DInterface->mHasContext = false;
}

// On failure theSurface is left untouched. The surfaces get an alpha mask of 0, so they carry no
// alpha channel.
int DDInterface::CreateSurface(SDL_Surface** theSurface, int width, int height, bool mVideoMemory)
{
	if (mRGBBits != 15 && mRGBBits != 16 && mRGBBits != 32)
		return RESULT_FAIL;
	// SDL takes the hardware flag as a request and may still return a software surface.
	Uint32 aFlags = mVideoMemory ? SDL_HWSURFACE : SDL_SWSURFACE;
	SDL_Surface* aSurface =
		SDL_CreateRGBSurface(aFlags, width, height, mRGBBits, mRedMask, mGreenMask, mBlueMask, 0);
	if (aSurface == nullptr)
		return RESULT_FAIL;
	*theSurface = aSurface;
	return RESULT_OK;
}

DDImage* DDInterface::GetScreenImage()
{
	return mScreenImage;
}

// Replaces the screen image, so a pointer obtained earlier from GetScreenImage is no longer valid
// afterwards.
void DDInterface::SetVideoOnlyDraw(bool videoOnlyDraw)
{
	mVideoOnlyDraw = videoOnlyDraw;
	delete mScreenImage;
	mScreenImage = new DDImage(this);
	mScreenImage->SetSurface(mApp->surface);
	mScreenImage->mNoLock = mVideoOnlyDraw;
	mScreenImage->mVideoMemory = mVideoOnlyDraw;
	mScreenImage->SetImageMode(false, false);
}

// Maps a window position to game coordinates. With a picture 1280 wide starting at x = 160 and a
// game width of 640, 800 becomes (800 - 160) * 640 / 1280 = 320. The result is not clamped, so a
// point outside the picture maps outside the game area.
void DDInterface::RemapMouse(int& theX, int& theY)
{
	if (!mInitialized || mPresentationRect.mWidth == 0 || mPresentationRect.mHeight == 0)
		return;
	int64_t aX = static_cast<int64_t>(theX - mPresentationRect.mX) * mWidth / mPresentationRect.mWidth;
	int64_t aY = static_cast<int64_t>(theY - mPresentationRect.mY) * mHeight / mPresentationRect.mHeight;
	theX = static_cast<int>(aX);
	theY = static_cast<int>(aY);
}

unsigned long DDInterface::GetColorRef(unsigned long theRGB)
{
	return 0;
}

void DDInterface::AddDDImage(DDImage* theDDImage)
{
	std::lock_guard<std::mutex> aLock(mDDImageSetMutex);
	mDDImageSet.insert(theDDImage);
}

// Erasing an image that DetachImages has already taken out of the set does nothing.
void DDInterface::RemoveDDImage(DDImage* theDDImage)
{
	std::lock_guard<std::mutex> aLock(mDDImageSetMutex);
	mDDImageSet.erase(theDDImage);
}

void DDInterface::Remove3DData(MemoryImage* theImage)
{
	mD3DInterface->RemoveMemoryImage(theImage);
}

NativeDisplay* DDInterface::GetNativeDisplay()
{
	return mRGBBits != 0 ? this : nullptr;
}

bool DDInterface::RecoverBits(MemoryImage* theImage)
{
	return mD3DInterface->RecoverBits(theImage);
}

bool DDInterface::Redraw(TRect<int>* theClipRect)
{
	if (!mInitialized)
		return false;
	if (mIs3D)
	{
		// An error recorded by the renderer ends 3D mode for this device; this frame is not
		// presented.
		if (!D3DInterface::mErrorString.empty())
		{
			mIs3D = false;
			return false;
		}
		// Flushing comes before DrawCursor, which captures the pixels beneath the cursor.
		mD3DInterface->Flush();
	}
	DrawCursor();
	if (mIs3D)
		SDL_GL_SwapBuffers();
	else
		SDL_Flip(mScreenImage->mSurface);
	RestoreOldCursorArea();
	return true;
}

// The box is centred on the cursor: at x = 100 with width 64 it starts at 68.
TRect<int> DDInterface::CursorBox() const
{
	return TRect<int>(mCursorX - mCursorWidth / 2, mCursorY - mCursorHeight / 2, mCursorWidth, mCursorHeight);
}

// SDL's rectangle fields are 16 bits wide, so larger values would wrap in these casts.
static SDL_Rect ToSDLRect(const TRect<int>& theRect)
{
	SDL_Rect aRect;
	aRect.x = static_cast<Sint16>(theRect.mX);
	aRect.y = static_cast<Sint16>(theRect.mY);
	aRect.w = static_cast<Uint16>(theRect.mWidth);
	aRect.h = static_cast<Uint16>(theRect.mHeight);
	return aRect;
}

void DDInterface::DrawCursor()
{
	if (mCursorImage == nullptr)
	{
		// With no cursor drawn there is nothing for RestoreOldCursorArea to put back.
		mHasOldCursorArea = false;
		return;
	}
	TRect<int> aBox = CursorBox();
	bool isSaved = false;
	if (mIs3D)
	{
		// The y coordinate is turned to count from the bottom of the screen, as OpenGL does: with
		// height 480 and a box top of 100, the lower edge is at 316.
		mD3DInterface->FillOldCursorAreaTexture(aBox.mX, mHeight - aBox.mY - 64);
		isSaved = true;
	}
	else if (mOldCursorArea != nullptr)
	{
		SDL_Rect aSource = ToSDLRect(aBox);
		SDL_Rect aDest = {0, 0, 64, 64};
		// SDL clips a box that hangs over the screen edge and shifts the destination to match, so
		// the saved pixels keep their place within the box. A result of 0 means success.
		isSaved = SDL_UpperBlit(mScreenImage->mSurface, &aSource, mOldCursorArea, &aDest) == 0;
	}
	mHasOldCursorArea = isSaved;
	// Centres the image in the cursor box. At x = 100 a 32-wide image in a 64-wide box starts at
	// 100 + 16 - 32 = 84.
	int aX = mCursorX + (mCursorWidth - mCursorImage->mWidth) / 2 - mCursorWidth / 2;
	int aY = mCursorY + (mCursorHeight - mCursorImage->mHeight) / 2 - mCursorHeight / 2;
	mScreenImage->BltClipped(mCursorImage, aX, aY, TRect<int>(0, 0, mCursorImage->mWidth, mCursorImage->mHeight),
							 TRect<int>(0, 0, mScreenImage->mWidth, mScreenImage->mHeight), Color::White,
							 DRAWMODE_NORMAL);
}

void DDInterface::RestoreOldCursorArea()
{
	if (!mHasOldCursorArea)
		return;
	// The box is computed afresh, so the cursor position must not change between DrawCursor and
	// this call.
	TRect<int> aBox = CursorBox();
	if (mIs3D)
		mD3DInterface->BltOldCursorArea(static_cast<float>(aBox.mX), static_cast<float>(aBox.mY), Color::White);
	else
	{
		SDL_Rect aSource = {0, 0, 64, 64};
		SDL_Rect aDest = ToSDLRect(aBox);
		SDL_UpperBlit(mOldCursorArea, &aSource, mScreenImage->mSurface, &aDest);
	}
	mHasOldCursorArea = false;
}

// Returns whether the image changed. The device never deletes the cursor image, so it must stay
// alive while set; null turns the cursor off.
bool DDInterface::SetCursorImage(Image* theImage)
{
	if (theImage == mCursorImage)
		return false;
	mCursorImage = theImage;
	return true;
}

} // namespace Fenwix
