/*
 * Holds one picture as 32-bit pixels, as a 256-colour palette with an index per pixel, or as words
 * in the display's native format, and derives run tables and weighted colours from these. GetBits
 * turns whichever form is held back into pixels, while the other getters build their data on
 * demand and keep it. Code that writes pixels or palette must call BitsChanged afterwards, which
 * drops the derived data and lets the next CommitBits rescan the transparency flags. Palletize and
 * PurgeBits can give up the pixels, so a pointer from GetBits must not be kept across them.
 */
#include "images/MemoryImage.h"

#include "images/ImageApp.h"
#include "images/ImageDisplayLink.h"
#include "images/NativeWords.h"
#include "images/PixelBlend.h"
#include "images/Quantize.h"

#include <algorithm>
#include <cstring>

namespace Fenwix
{

namespace
{
// A size of zero or below counts as no pixels, which keeps a negative int from turning into a huge
// size_t.
size_t PixelCount(int theWidth, int theHeight)
{
	if (theWidth <= 0 || theHeight <= 0)
		return 0;
	return static_cast<size_t>(theWidth) * static_cast<size_t>(theHeight);
}

// Shifts of 32 or more (or negative ones, which no valid format has) give 0.
uint32_t ShiftRight(uint32_t theValue, int theShift)
{
	return theShift >= 0 && theShift < 32 ? theValue >> theShift : 0;
}

// Undoes the scaling of a field by alpha, then moves its top bit to bit 7. With mask 0xFF00, shift
// 8, 8 bits and alpha 127, a field of 64 gives 0x400000 / 128 = 0x8000, which ends up as 128.
// Narrower fields come back with zeros in their low bits.
uint32_t FromNativeField(uint32_t theNative, uint32_t theAlpha, uint32_t theMask, int theShift, int theBits)
{
	uint32_t aScaled = ((theNative & theMask) << 8) / (theAlpha + 1);
	return ShiftRight((aScaled & theMask) << 8, theShift + theBits);
}

uint32_t FromNative(uint32_t theNative, const NativeDisplay& theFormat)
{
	uint32_t a = theNative >> 24;
	uint32_t r = FromNativeField(theNative, a, theFormat.mRedMask, theFormat.mRedShift, theFormat.mRedBits);
	uint32_t g = FromNativeField(theNative, a, theFormat.mGreenMask, theFormat.mGreenShift, theFormat.mGreenBits);
	uint32_t b = FromNativeField(theNative, a, theFormat.mBlueMask, theFormat.mBlueShift, theFormat.mBlueBits);
	return (a << 24) | (r << 16) | (g << 8) | b;
}

// A run table of the whole picture, row by row; theClassOf takes a pixel's index in the picture.
template <class ClassOf> void FillRunTable(uint8_t* theTable, int theWidth, int theHeight, ClassOf theClassOf)
{
	for (int y = 0; y < theHeight; y++)
	{
		size_t aRowStart = static_cast<size_t>(y) * static_cast<size_t>(theWidth);
		FillRunRow(theTable + aRowStart, theWidth, [&](int x) { return theClassOf(aRowStart + size_t(x)); });
	}
}

// The copy is made with memcpy, so T must be a plain type. A null source gives null, so absent
// buffers stay absent in the copied image.
template <class T> T* CopyArray(const T* theSource, size_t theCount)
{
	if (theSource == nullptr)
		return nullptr;
	T* aCopy = new T[theCount];
	memcpy(aCopy, theSource, theCount * sizeof(T));
	return aCopy;
}
}

MemoryImage::MemoryImage() : mApp(gImageApp)
{
	Init();
}

MemoryImage::MemoryImage(ImageApp* theApp) : mApp(theApp)
{
	Init();
}

MemoryImage::MemoryImage(const MemoryImage& theMemoryImage)
	: Image(theMemoryImage), mBits(nullptr), mBitsChangedCount(theMemoryImage.mBitsChangedCount),
	  mD3DData(nullptr), mD3DFlags(theMemoryImage.mD3DFlags), mColorTable(nullptr), mColorIndices(nullptr),
	  mForcedMode(theMemoryImage.mForcedMode), mHasTrans(theMemoryImage.mHasTrans),
	  mHasAlpha(theMemoryImage.mHasAlpha), mIsVolatile(theMemoryImage.mIsVolatile),
	  mPurgeBits(theMemoryImage.mPurgeBits), mWantPal(theMemoryImage.mWantPal), mNativeAlphaData(nullptr),
	  mRLAlphaData(nullptr), mRLAdditiveData(nullptr), mBitsChanged(theMemoryImage.mBitsChanged),
	  mDrawnUnconverted(false), mWeightedAddData(nullptr), mDrawnWeightedAdd(false), mApp(theMemoryImage.mApp), mNativeFormat(theMemoryImage.mNativeFormat)
{
	// The source lends its pixels for the copy when it holds the picture in no copyable form.
	MemoryImage& aSource = const_cast<MemoryImage&>(theMemoryImage);
	// Neither pixels nor palette: the picture is in native words, in the renderer, or nowhere yet.
	// GetBits then builds pixels, which are released again below so that the source ends up
	// holding what it held before.
	bool aMadeSourceBits = aSource.mBits == nullptr && aSource.mColorTable == nullptr;
	if (aMadeSourceBits)
		aSource.GetBits();

	size_t aCount = PixelCount(mWidth, mHeight);
	// The extra element carries the guard word along; without it the copy's first BitsChanged
	// would report an overrun.
	if (aSource.mBits != nullptr)
		mBits = CopyArray(aSource.mBits, aCount + 1);
	mColorTable = CopyArray(aSource.mColorTable, 256);
	mColorIndices = CopyArray(aSource.mColorIndices, aCount);
	// The native words number 256 for a palettised source and one per pixel otherwise.
	mNativeAlphaData = CopyArray(aSource.mNativeAlphaData, aSource.mColorTable != nullptr ? 256 : aCount);
	mRLAlphaData = CopyArray(aSource.mRLAlphaData, aCount);
	mRLAdditiveData = CopyArray(aSource.mRLAdditiveData, aCount);

	if (aMadeSourceBits)
	{
		delete[] aSource.mBits;
		aSource.mBits = nullptr;
	}
	if (mApp != nullptr)
		mApp->AddMemoryImage(this);
}

MemoryImage::~MemoryImage()
{
	// The application lets go of the image while its buffers still exist.
	if (mApp != nullptr)
		mApp->RemoveMemoryImage(this);
	FreeAllBuffers();
}

// Frees nothing, so it is meant for a newly constructed object. mApp must be set beforehand
// because the image is registered here, after its fields hold defined values.
void MemoryImage::Init()
{
	mBits = nullptr;
	mBitsChangedCount = 0;
	mD3DData = nullptr;
	mD3DFlags = 0;
	mColorTable = nullptr;
	mColorIndices = nullptr;
	mForcedMode = false;
	mHasTrans = false;
	mHasAlpha = false;
	mIsVolatile = false;
	mPurgeBits = false;
	mWantPal = false;
	mNativeAlphaData = nullptr;
	mRLAlphaData = nullptr;
	mRLAdditiveData = nullptr;
	mBitsChanged = false;
	mDrawnUnconverted = false;
	mWeightedAddData = nullptr;
	mDrawnWeightedAdd = false;
	if (mApp != nullptr)
		mApp->AddMemoryImage(this);
}

// One word more than the pixels, holding the guard that BitsChanged checks; an empty image still
// gets that word. The pixels themselves are left undefined, and mBits is for the caller to set.
uint32_t* MemoryImage::AllocateBits()
{
	size_t aCount = PixelCount(mWidth, mHeight);
	uint32_t* aBits = new uint32_t[aCount + 1];
	aBits[aCount] = MEMORYCHECK_ID;
	return aBits;
}

void MemoryImage::FreeBits()
{
	delete[] mBits;
	mBits = nullptr;
}

void MemoryImage::FreeAllBuffers()
{
	FreeBits();
	FreePalette();
	FreeNativeData();
	FreeRunTables();
}

void MemoryImage::FreePalette()
{
	delete[] mColorIndices;
	mColorIndices = nullptr;
	delete[] mColorTable;
	mColorTable = nullptr;
}

// The weighted colours go with the native data: both are made from the pixels, and both are
// dropped wherever the pixels may have changed.
void MemoryImage::FreeNativeData()
{
	delete[] mNativeAlphaData;
	mNativeAlphaData = nullptr;
	delete[] mWeightedAddData;
	mWeightedAddData = nullptr;
	mDrawnWeightedAdd = false;
}

void MemoryImage::FreeRunTables()
{
	delete[] mRLAlphaData;
	mRLAlphaData = nullptr;
	delete[] mRLAdditiveData;
	mRLAdditiveData = nullptr;
}

// Null when there is no application, no display link, or no native display from the link.
NativeDisplay* MemoryImage::GetDisplayFormat() const
{
	if (mApp == nullptr || mApp->mImageDisplayLink == nullptr)
		return nullptr;
	return mApp->mImageDisplayLink->GetNativeDisplay();
}

bool MemoryImage::DrawsIn3D() const
{
	return mApp != nullptr && mApp->Is3DAccelerated();
}

// The guard is looked up at the current width times height, so a buffer must be replaced or freed
// before BitsChanged runs with a new size, as SetBits and Create do.
void MemoryImage::BitsChanged()
{
	mBitsChanged = true;
	// Counting through uint32_t makes the step past the largest int wrap instead of being
	// undefined signed overflow.
	mBitsChangedCount = static_cast<int>(static_cast<uint32_t>(mBitsChangedCount) + 1u);
	mDrawnUnconverted = false;
	FreeNativeData();
	FreeRunTables();
	// Something wrote past the last pixel: the heap can no longer be trusted.
	if (mBits != nullptr && mBits[PixelCount(mWidth, mHeight)] != MEMORYCHECK_ID)
		AssertFailed(__FILE__, __LINE__, "mBits[mWidth*mHeight] == MEMORYCHECK_ID");
}

// mHasTrans means some alpha is 0, mHasAlpha that some alpha lies between 1 and 254. For alphas
// 255, 0, 128 both are set after the third pixel and the scan ends. A mode forced by SetImageMode
// is left untouched.
void MemoryImage::CommitBits()
{
	if (!mBitsChanged || mForcedMode)
		return;
	if (mBits != nullptr || mColorTable != nullptr)
	{
		const uint32_t* aColors = mBits != nullptr ? mBits : mColorTable;
		size_t aCount = mBits != nullptr ? PixelCount(mWidth, mHeight) : 256;
		mHasTrans = false;
		mHasAlpha = false;
		// Once both are found, no pixel can change them.
		for (size_t i = 0; i < aCount && !(mHasTrans && mHasAlpha); i++)
		{
			uint32_t anAlpha = aColors[i] >> 24;
			if (anAlpha == 0)
				mHasTrans = true;
			else if (anAlpha != 255)
				mHasAlpha = true;
		}
	}
	else
	{
		// With neither pixels nor palette there is nothing to scan, and the picture counts as
		// having transparent pixels but no partial alpha.
		mHasTrans = true;
		mHasAlpha = false;
	}
	mBitsChanged = false;
}

// Tries the held forms in order: pixels, palette, native words, the renderer's copy, and finally
// zeroed pixels. The image owns the result.
uint32_t* MemoryImage::GetBits()
{
	if (mBits != nullptr)
		return mBits;

	size_t aCount = PixelCount(mWidth, mHeight);
	mBits = AllocateBits();
	if (mColorTable != nullptr)
	{
		for (size_t i = 0; i < aCount; i++)
			mBits[i] = mColorTable[mColorIndices[i]];
		// The palette goes because the pixels replace it. The native words must go too: they are
		// 256 palette entries, and later readers would index them by pixel once mColorTable is
		// null.
		FreePalette();
		FreeNativeData();
		return mBits;
	}
	if (mNativeAlphaData != nullptr)
	{
		FillBitsFromNativeData();
		return mBits;
	}
	// The renderer may fill the pixels or leave them as they are: either way they are defined.
	memset(mBits, 0, aCount * sizeof(uint32_t));
	// A failed recovery may have written part of the picture, so the pixels are zeroed again.
	if (mD3DData != nullptr && mApp != nullptr && mApp->mImageDisplayLink != nullptr &&
		!mApp->mImageDisplayLink->RecoverBits(this))
		memset(mBits, 0, aCount * sizeof(uint32_t));
	return mBits;
}

// Needs one native word per pixel, which holds here because GetBits deals with a palette first.
// mNativeFormat is the format the words were made with, not necessarily the display's present one.
void MemoryImage::FillBitsFromNativeData()
{
	size_t aCount = PixelCount(mWidth, mHeight);
	for (size_t i = 0; i < aCount; i++)
		mBits[i] = FromNative(mNativeAlphaData[i], mNativeFormat);
}

// Copies theBits, which stays the caller's. Passing the image's own buffer returns at once,
// without BitsChanged, so code that edited it in place must make that call itself.
void MemoryImage::SetBits(const uint32_t* theBits, int theWidth, int theHeight, bool commitBits)
{
	if (theBits == mBits)
		return;
	FreePalette();
	if (theWidth != mWidth || theHeight != mHeight || mBits == nullptr)
	{
		delete[] mBits;
		mWidth = theWidth > 0 ? theWidth : 0;
		mHeight = theHeight > 0 ? theHeight : 0;
		mBits = AllocateBits();
	}
	size_t aCount = PixelCount(mWidth, mHeight);
	if (aCount > 0)
		memcpy(mBits, theBits, aCount * sizeof(uint32_t));
	mBits[aCount] = MEMORYCHECK_ID;
	// BitsChanged has to precede CommitBits, which does nothing while mBitsChanged is false.
	BitsChanged();
	if (commitBits)
		CommitBits();
}

void MemoryImage::Create(int theWidth, int theHeight)
{
	// The old buffer must go before the size changes, or BitsChanged would look for the guard at
	// the wrong place. No new one is allocated here; GetBits does that on first use.
	FreeBits();
	// A palette of the old size cannot describe the new picture.
	FreePalette();
	mWidth = theWidth > 0 ? theWidth : 0;
	mHeight = theHeight > 0 ? theHeight : 0;
	// Until the next CommitBits the picture is taken to have both kinds of transparency.
	mHasTrans = true;
	mHasAlpha = true;
	BitsChanged();
}

void MemoryImage::Clear()
{
	uint32_t* aBits = GetBits();
	if (aBits == nullptr)
		return;
	memset(aBits, 0, PixelCount(mWidth, mHeight) * sizeof(uint32_t));
	BitsChanged();
}

void MemoryImage::SetImageMode(bool hasTrans, bool hasAlpha)
{
	mForcedMode = true;
	mHasTrans = hasTrans;
	mHasAlpha = hasAlpha;
}

void MemoryImage::SetVolatile(bool isVolatile)
{
	mIsVolatile = isVolatile;
}

// The result has 256 words for a palettised image and one per pixel otherwise, so readers must
// check mColorTable. Words already held are returned whatever theDisplay says; a changed format
// takes effect only once they have been freed, for example by DeleteNativeData.
void* MemoryImage::GetNativeAlphaData(NativeDisplay* theDisplay)
{
	if (mNativeAlphaData != nullptr)
		return mNativeAlphaData;

	CommitBits();
	mNativeFormat = *theDisplay;
	if (mColorTable != nullptr)
	{
		mNativeAlphaData = new uint32_t[256];
		ToNativeWords(mColorTable, mNativeAlphaData, 256, mNativeFormat);
		return mNativeAlphaData;
	}
	// A display image whose surface cannot be read gives no pixels: there is nothing to convert,
	// and nothing is kept, so a later call tries again.
	const uint32_t* aBits = GetBits();
	if (aBits == nullptr)
		return nullptr;
	size_t aCount = PixelCount(mWidth, mHeight);
	mNativeAlphaData = new uint32_t[aCount];
	ToNativeWords(aBits, mNativeAlphaData, aCount, mNativeFormat);
	return mNativeAlphaData;
}

// One class byte per pixel, even for a palettised image.
uint8_t* MemoryImage::GetRLAlphaData()
{
	CommitBits();
	if (mRLAlphaData != nullptr)
		return mRLAlphaData;

	uint8_t* aTable = new uint8_t[PixelCount(mWidth, mHeight)];
	if (mColorTable != nullptr)
		FillRunTable(aTable, mWidth, mHeight,
					 [this](size_t i) { return AlphaClass(mColorTable[mColorIndices[i]]); });
	else
	{
		// Native words keep alpha in their top byte, as FromNative relies on, so they serve as
		// well as pixels and spare a purged image from rebuilding its own.
		const uint32_t* aPixels = mNativeAlphaData != nullptr ? mNativeAlphaData : GetBits();
		for (int y = 0; y < mHeight; y++)
			FillAlphaRuns(aPixels + size_t(y) * size_t(mWidth), aTable + size_t(y) * size_t(mWidth), mWidth);
	}
	mRLAlphaData = aTable;
	return mRLAlphaData;
}

uint8_t* MemoryImage::GetRLAdditiveData(NativeDisplay* theNative)
{
	if (mRLAdditiveData != nullptr)
		return mRLAdditiveData;

	// The classes depend on the native colours, so these are made first; for a palettised image
	// they are looked up through the pixel's index.
	const uint32_t* aNative = static_cast<const uint32_t*>(GetNativeAlphaData(theNative));
	if (aNative == nullptr)
		return nullptr;
	uint8_t* aTable = new uint8_t[PixelCount(mWidth, mHeight)];
	if (mColorTable != nullptr)
		FillRunTable(aTable, mWidth, mHeight,
					 [&](size_t i) { return ColourClass(aNative[mColorIndices[i]]); });
	else
		for (int y = 0; y < mHeight; y++)
			FillColourRuns(aNative + size_t(y) * size_t(mWidth), aTable + size_t(y) * size_t(mWidth), mWidth);
	mRLAdditiveData = aTable;
	return mRLAdditiveData;
}

// Returns null on the first call after the pixels change and builds the colours on the second, so
// a picture redrawn between draws does not pay for them. A palettised image gets null as well, so
// callers need another way to draw.
const uint32_t* MemoryImage::GetWeightedAddData()
{
	if (mWeightedAddData != nullptr || mColorTable != nullptr)
		return mWeightedAddData;
	const uint32_t* aBits = mDrawnWeightedAdd ? GetBits() : nullptr;
	mDrawnWeightedAdd = true;
	if (aBits == nullptr)
		return nullptr;
	// The white weighted add onto zero leaves exactly what it adds.
	const AddWhiteWeightedBlend anAdd{gAdd8BitMaxTable.data()};
	// The parentheses zero the array, which the blend needs as its starting point.
	mWeightedAddData = new uint32_t[PixelCount(mWidth, mHeight)]();
	for (int y = 0; y < mHeight; y++)
		BlendSpan(anAdd, mWeightedAddData + size_t(y) * size_t(mWidth), aBits + size_t(y) * size_t(mWidth), mWidth);
	return mWeightedAddData;
}

// CommitBits runs first so that pending flags come from the full pixels rather than the palette.
bool MemoryImage::Palletize()
{
	CommitBits();
	if (mColorTable != nullptr)
		return true;
	const uint32_t* aBits = GetBits();
	if (aBits == nullptr)
		return false;

	mColorIndices = new uint8_t[PixelCount(mWidth, mHeight)];
	// Entries past the colours found are read by CommitBits and the native data: keep them defined.
	mColorTable = new uint32_t[256]();
	if (!Quantize8Bit(aBits, mWidth, mHeight, mColorIndices, mColorTable))
	{
		// The pixels are still in place, so the image goes on unpalettised, and clearing mWantPal
		// keeps ReInit from trying again.
		FreePalette();
		mWantPal = false;
		return false;
	}
	FreeBits();
	// Native words made per pixel have the wrong length for a palettised image. The run tables
	// stay, being per pixel in both forms.
	FreeNativeData();
	mWantPal = true;
	return true;
}

// Frees the pixels once another form can stand in: the 3D data when drawing in 3D, native words
// otherwise. mPurgeBits is set even when nothing can be freed yet, so ReInit tries again.
void MemoryImage::PurgeBits()
{
	mPurgeBits = true;
	if (DrawsIn3D())
	{
		if (mD3DData == nullptr)
			return;
	}
	else
	{
		if (mBits == nullptr && mColorIndices == nullptr)
			return;
		// Without a display format no native data can hold the picture: the pixels stay.
		NativeDisplay* aDisplay = GetDisplayFormat();
		if (aDisplay == nullptr)
			return;
		GetNativeAlphaData(aDisplay);
	}
	FreeBits();
	// Without 3D data the palette stays, because its native words are reached through
	// mColorIndices.
	if (mD3DData != nullptr)
		FreePalette();
}

void MemoryImage::DeleteSWBuffers()
{
	// The native words may be the last form of the picture, so pixels are rebuilt before those
	// words are freed.
	if (mBits == nullptr && mColorIndices == nullptr)
		GetBits();
	FreeNativeData();
	FreeRunTables();
}

void MemoryImage::Delete3DBuffers()
{
}

void MemoryImage::DeleteExtraBuffers()
{
	DeleteSWBuffers();
	Delete3DBuffers();
}

void MemoryImage::ReInit()
{
	// Palletizing drops native words, so it runs before PurgeBits, which may rely on them.
	if (mWantPal)
		Palletize();
	if (mPurgeBits)
		PurgeBits();
}

void MemoryImage::DeleteNativeData()
{
	if (mBits == nullptr && mColorIndices == nullptr)
		GetBits();
	FreeNativeData();
	// The additive runs come from native colours and go with them; the alpha runs do not depend on
	// the display format and are kept.
	delete[] mRLAdditiveData;
	mRLAdditiveData = nullptr;
}

} // namespace Fenwix
