/*
 * Draws and measures text with a font whose glyphs are images held in layers. Point size, scale
 * and tags decide which layers are active and how large they are; a change to them only marks the
 * active list stale, and the next measuring or drawing call rebuilds it. Drawing first queues a
 * command for a character in each active layer, sorted into 256 buckets, and then plays the
 * buckets in order, so layers overlap by their order and not by their place in the string. The
 * queue is global to all fonts, so one string has to be finished before another begins.
 */
#include "graphics/ImageFont.h"

#include "display/DisplayApp.h"
#include "graphics/FontMath.h"
#include "graphics/Graphics.h"
#include "images/MemoryImage.h"

#include <algorithm>

namespace Fenwix
{

// The one glyph queue: text drawing stays on the main thread and never re-enters itself.
RenderCommand gRenderCommandPool[ImageFont::MAX_RENDER_COMMANDS];
// Each bucket is a linked list through mNext of commands in the pool. The tail lets a command be
// appended without walking the list, which keeps queueing order within the bucket.
RenderCommand* gRenderHead[256];
RenderCommand* gRenderTail[256];

namespace
{

// A rescaled glyph image larger than this is not made; its layer then draws nothing.
const int64_t MAX_SCALED_IMAGE_PIXELS = int64_t(1) << 26;

int ScaleValue(int64_t theValue, double theScale)
{
	return TruncToInt(theValue * theScale);
}

// Each channel of the text colour times the layer's multiplier, plus its addend, kept to 0..255.
int TintChannel(int theColor, int theMult, int theAdd)
{
	// A multiplier of 255 with an addend of 0 leaves the channel as it is. A channel of 200 with
	// multiplier 128 and addend 20 gives 100 + 20 = 120.
	int64_t aValue = static_cast<int64_t>(theColor) * theMult / 255 + theAdd;
	return static_cast<int>(std::min<int64_t>(255, std::max<int64_t>(0, aValue)));
}

Color TintColor(const Color& theColor, const FontLayer& theLayer)
{
	Color aColor;
	for (int i = 0; i < 4; ++i)
		aColor[i] = TintChannel(theColor[i], theLayer.mColorMult[i], theLayer.mColorAdd[i]);
	return aColor;
}

DisplayApp* ImageOwner(const FontLayer* theLayer)
{
	// The layer's own application comes first, then the global one. The result is null when
	// neither exists, and CopyScaledImage tests for that.
	return theLayer != nullptr && theLayer->mFontData->mApp != nullptr ? theLayer->mFontData->mApp : gDisplayApp;
}

// Rescaled glyph images are memory images made here; without an application they are copied as such.
Image* CopyScaledImage(const FontLayer* theLayer, Image* theImage)
{
	DisplayApp* anApp = ImageOwner(theLayer);
	if (anApp != nullptr)
		return anApp->CopyImage(theImage);
	return new MemoryImage(*static_cast<MemoryImage*>(theImage));
}

} // namespace

ActiveFontLayer::ActiveFontLayer() : mBaseFontLayer(nullptr), mScaledImage(nullptr), mOwnsImage(false)
{
}

ActiveFontLayer::ActiveFontLayer(const ActiveFontLayer& theActiveFontLayer)
	: mBaseFontLayer(theActiveFontLayer.mBaseFontLayer), mScaledImage(theActiveFontLayer.mScaledImage),
	  mOwnsImage(theActiveFontLayer.mOwnsImage)
{
	std::copy(theActiveFontLayer.mScaledCharImageRects, theActiveFontLayer.mScaledCharImageRects + 256,
			  mScaledCharImageRects);
	// An owned image is duplicated because each destructor deletes its own; sharing it would
	// delete it twice. A borrowed image stays shared with the font layer.
	if (mOwnsImage && mScaledImage != nullptr)
		mScaledImage = CopyScaledImage(mBaseFontLayer, mScaledImage);
}

ActiveFontLayer::~ActiveFontLayer()
{
	// At its native size a layer lends out its own image, which must survive this object.
	if (mOwnsImage)
		delete mScaledImage;
}

void ImageFont::InitFields()
{
	// The reference taken here is given back by the DeRef in the destructor.
	mFontData = (new FontData())->Ref();
	mPointSize = 0;
	mActiveListValid = false;
	mScale = 1.0;
	mForceScaledImagesWhite = false;
}

ImageFont::ImageFont(DisplayApp* theFenwixApp, FenwixString theFontDescFileName)
{
	InitFields();
	// The data must be loaded before the next two steps: the default point size comes from it, and
	// the choice of layers depends on that size.
	mFontData->Load(theFenwixApp, ReplaceBackSlashes(theFontDescFileName));
	mPointSize = mFontData->mDefaultPointSize;
	GenerateActiveFontLayers();
	mActiveListValid = true;
}

ImageFont::ImageFont(Image* theFontImage, const FenwixString& theFontDescFileName)
{
	InitFields();
	mFontData->LoadLegacy(theFontImage, theFontDescFileName);
	mPointSize = mFontData->mDefaultPointSize;
	GenerateActiveFontLayers();
	mActiveListValid = true;
}

ImageFont::ImageFont(Image* theFontImage)
{
	InitFields();
	// No descriptor is loaded here, so the flag is set by hand; without it the layers would not be
	// built and nothing would be drawn. The active list stays stale, and Prepare builds it at
	// first use.
	mFontData->mInitialized = true;
	mFontData->AddImageLayer(theFontImage);
	mPointSize = mFontData->mDefaultPointSize;
}

ImageFont::ImageFont(const ImageFont& theImageFont)
	: Font(theImageFont), mFontData(theImageFont.mFontData->Ref()), mPointSize(theImageFont.mPointSize),
	  mTagVector(theImageFont.mTagVector), mActiveListValid(theImageFont.mActiveListValid),
	  mScale(theImageFont.mScale), mForceScaledImagesWhite(theImageFont.mForceScaledImagesWhite)
{
	// The copy shares the font data, so layer pointers in copied entries stay valid. A stale list
	// is not worth copying and is left empty for Prepare to rebuild.
	if (!mActiveListValid)
		return;
	for (const ActiveFontLayer& anActive : theImageFont.mActiveLayerList)
		mActiveLayerList.push_back(anActive);
}

ImageFont::~ImageFont()
{
	mFontData->DeRef();
}

Font* ImageFont::Duplicate()
{
	return new ImageFont(*this);
}

bool ImageFont::UsesLayer(const FontLayer& theLayer) const
{
	// Both limits are inclusive, and a maximum of -1 means no upper limit. With limits 10 and 14,
	// size 14 passes and size 15 does not.
	if (theLayer.mMinPointSize > mPointSize || (theLayer.mMaxPointSize != -1 && mPointSize > theLayer.mMaxPointSize))
		return false;
	// The font must carry every tag the layer requires, and below, none that it excludes. A layer
	// without tags passes both tests.
	for (const FenwixString& aTag : theLayer.mRequiredTags)
	{
		if (std::find(mTagVector.begin(), mTagVector.end(), aTag) == mTagVector.end())
			return false;
	}
	for (const FenwixString& aTag : mTagVector)
	{
		if (std::find(theLayer.mExcludedTags.begin(), theLayer.mExcludedTags.end(), aTag) !=
			theLayer.mExcludedTags.end())
			return false;
	}
	return true;
}

double ImageFont::LayerScale(const FontLayer& theLayer) const
{
	// A layer with point size 0 has no size of its own to compare with, so only the font's scale
	// applies; this also keeps the division below from dividing by zero. Size 18 at scale 1.5 with
	// a layer made for 12 gives 2.25.
	if (theLayer.mPointSize == 0)
		return mScale;
	return mPointSize * mScale / theLayer.mPointSize;
}

void ImageFont::GenerateActiveFontLayers()
{
	// Without initialized data the existing list and metrics are left as they are.
	if (!mFontData->mInitialized)
		return;
	mActiveLayerList.clear();
	for (FontLayer& aLayer : mFontData->mFontLayerList)
	{
		if (UsesLayer(aLayer))
			ActivateLayer(&aLayer);
	}
	// The metrics are taken from the active layers, so this has to follow the loop.
	ComputeMetrics();
}

void ImageFont::ActivateLayer(FontLayer* theLayer)
{
	mActiveLayerList.emplace_back();
	ActiveFontLayer& anActive = mActiveLayerList.back();
	// The entry only points at the layer; the font's reference to its data keeps that layer alive.
	anActive.mBaseFontLayer = theLayer;
	// At native size the layer's image and rectangles are used directly. mOwnsImage stays false,
	// so the destructor leaves the image alone.
	if (mScale == 1.0 && (theLayer->mPointSize == 0 || theLayer->mPointSize == mPointSize))
	{
		anActive.mScaledImage = static_cast<MemoryImage*>(theLayer->mImage);
		for (int i = 0; i < 256; ++i)
			anActive.mScaledCharImageRects[i] = theLayer->mCharData[i].mImageRect;
		return;
	}
	RescaleLayer(&anActive, LayerScale(*theLayer));
}

// Lays the glyphs out in one row, in character order, at the new size.
void ImageFont::RescaleLayer(ActiveFontLayer* theActiveLayer, double theScale)
{
	FontLayer* aLayer = theActiveLayer->mBaseFontLayer;
	int64_t anX = 0;
	int aHeight = 0;
	for (int i = 0; i < 256; ++i)
	{
		const TRect<int>& aRect = aLayer->mCharData[i].mImageRect;
		// A negative size becomes 0, so the row position never moves back. Widths of 10 and 6 at
		// scale 1.5 make cells of 15 and 9, placed at x 0 and 15.
		int aCellWidth = std::max(0, ScaleValue(aRect.mWidth, theScale));
		int aCellHeight = std::max(0, ScaleValue(aRect.mHeight, theScale));
		theActiveLayer->mScaledCharImageRects[i] = TRect<int>(ClampToInt(anX), 0, aCellWidth, aCellHeight);
		anX += aCellWidth;
		aHeight = std::max(aHeight, aCellHeight);
	}
	// Each side is tested before the product: with both at most 2^26, the product is at most 2^52
	// and fits in 64 bits. On return mScaledImage is still null, which DrawQueue skips.
	if (anX > MAX_SCALED_IMAGE_PIXELS || aHeight > MAX_SCALED_IMAGE_PIXELS || anX * aHeight > MAX_SCALED_IMAGE_PIXELS)
		return;
	MemoryImage* anImage = new MemoryImage(ImageOwner(aLayer));
	anImage->Create(static_cast<int>(anX), aHeight);
	// Pointer and ownership flag are set together, so the destructor frees the image.
	theActiveLayer->mScaledImage = anImage;
	theActiveLayer->mOwnsImage = true;
	Image* aSource = static_cast<MemoryImage*>(aLayer->mImage);
	if (aSource != nullptr)
	{
		Graphics aGraphics(anImage);
		for (int i = 0; i < 256; ++i)
		{
			const TRect<int>& aCell = theActiveLayer->mScaledCharImageRects[i];
			if (aCell.mWidth > 0 && aCell.mHeight > 0)
				aGraphics.DrawImage(aSource, aCell, aLayer->mCharData[i].mImageRect);
		}
	}
	if (mForceScaledImagesWhite)
	{
		// Sets the colour bits of each pixel to white and keeps the top byte, so the glyph shapes
		// remain in the alpha and the tint alone gives the colour.
		uint32_t* aBits = anImage->GetBits();
		for (int64_t i = 0; i < anX * aHeight; ++i)
			aBits[i] |= 0x00FFFFFFu;
		anImage->BitsChanged();
	}
	// Comes last, once the pixels have their final values.
	anImage->Palletize();
}

void ImageFont::ComputeMetrics()
{
	mAscent = 0;
	mAscentPadding = 0;
	mHeight = 0;
	mLineSpacingOffset = 0;
	// The smallest padding and the largest spacing offset win, so the first layer has to replace
	// the starting 0. Paddings of 3 and 5 give 3, and offsets of -4 and -2 give -2; compared with
	// the initial 0, both results would be 0.
	bool isFirst = true;
	for (const ActiveFontLayer& anActive : mActiveLayerList)
	{
		const FontLayer& aLayer = *anActive.mBaseFontLayer;
		double aScale = LayerScale(aLayer);
		int aPadding = ScaleValue(aLayer.mAscentPadding, aScale);
		int aSpacingOffset = ScaleValue(aLayer.mLineSpacingOffset, aScale);
		mAscent = std::max(mAscent, ScaleValue(aLayer.mAscent, aScale));
		// A layer height of 0 means that none was set, and the default height stands in.
		mHeight = std::max(mHeight, ScaleValue(aLayer.mHeight != 0 ? aLayer.mHeight : aLayer.mDefaultHeight, aScale));
		mAscentPadding = isFirst ? aPadding : std::min(mAscentPadding, aPadding);
		mLineSpacingOffset = isFirst ? aSpacingOffset : std::max(mLineSpacingOffset, aSpacingOffset);
		isFirst = false;
	}
}

void ImageFont::Prepare()
{
	if (mActiveListValid)
		return;
	GenerateActiveFontLayers();
	mActiveListValid = true;
}

int ImageFont::StringWidth(const FenwixString& theString)
{
	int64_t aWidth = 0;
	char aPrevChar = 0;
	for (char aChar : theString)
	{
		// Each step adds one character plus its kerning against the one before. The first has no
		// predecessor and gets no kerning.
		aWidth += CharWidthKern(aChar, aPrevChar);
		aPrevChar = aChar;
	}
	return ClampToInt(aWidth);
}

int ImageFont::CharWidth(char theChar)
{
	return CharWidthKern(theChar, 0);
}

int ImageFont::CharWidthKern(char theChar, char thePrevChar)
{
	Prepare();
	// The cast keeps characters above 127 from becoming negative indexes where char is signed.
	// Metrics and kerning are looked up by the mapped character, not the original one.
	unsigned char aChar = mFontData->mCharMap[static_cast<unsigned char>(theChar)];
	unsigned char aPrevChar = thePrevChar != 0 ? mFontData->mCharMap[static_cast<unsigned char>(thePrevChar)] : 0;
	int64_t aMaxWidth = 0;
	for (const ActiveFontLayer& anActive : mActiveLayerList)
	{
		const FontLayer& aLayer = *anActive.mBaseFontLayer;
		double aScale = LayerScale(aLayer);
		int64_t aWidth = ScaleValue(aLayer.mCharData[aChar].mWidth, aScale);
		// Spacing belongs to a pair, so it is added only when there is a previous character. It is
		// scaled together with the kerning but apart from the width, as in QueueGlyphs, so that
		// both round alike.
		if (aPrevChar != 0)
			aWidth += ScaleValue(static_cast<int64_t>(aLayer.mSpacing) + aLayer.mCharData[aPrevChar].mKerningOffsets[aChar],
								 aScale);
		// The widest layer decides. Starting from 0 also means that strong negative kerning cannot
		// make the width negative.
		aMaxWidth = std::max(aMaxWidth, aWidth);
	}
	return ClampToInt(aMaxWidth);
}

void ImageFont::DrawString(Graphics* g, int theX, int theY, const FenwixString& theString, const Color& theColor,
						   const TRect<int>& theClipRect)
{
	DrawStringEx(g, theX, theY, theString, theColor, &theClipRect, nullptr, nullptr);
}

void ImageFont::DrawStringEx(Graphics* g, int theX, int theY, const FenwixString& theString, const Color& theColor,
							 const TRect<int>* theClipRect, std::list<TRect<int>>* theDrawnAreas, int* theWidth)
{
	// The lists still hold the previous string's commands, which would be drawn again if they were
	// not cleared.
	std::fill(gRenderHead, gRenderHead + 256, nullptr);
	std::fill(gRenderTail, gRenderTail + 256, nullptr);
	if (theDrawnAreas != nullptr)
		theDrawnAreas->clear();
	if (!mFontData->mInitialized)
	{
		if (theWidth != nullptr)
			*theWidth = 0;
		return;
	}
	Prepare();
	bool wasColorizing = g->GetColorizeImages();
	g->SetColorizeImages(true);
	int anX = theX;
	int aUsed = 0;
	for (size_t i = 0; i < theString.size(); ++i)
	{
		unsigned char aChar = mFontData->mCharMap[static_cast<unsigned char>(theString[i])];
		// 0 stands for no following character, so the last glyph adds neither spacing nor kerning.
		unsigned char aNext =
			i + 1 < theString.size() ? mFontData->mCharMap[static_cast<unsigned char>(theString[i + 1])] : 0;
		anX = QueueGlyphs(anX, theY, aChar, aNext, theColor, theDrawnAreas, &aUsed);
	}
	if (theWidth != nullptr)
		*theWidth = ClampToInt(static_cast<int64_t>(anX) - theX);
	// DrawQueue sets a colour for each command, so the caller's colour is kept here and put back
	// afterwards, like the colorizing flag.
	Color anOldColor = g->GetColor();
	DrawQueue(g);
	g->SetColor(anOldColor);
	g->SetColorizeImages(wasColorizing);
}

// Queues one character's glyph in every active layer; returns the farthest advance.
int ImageFont::QueueGlyphs(int theX, int theY, unsigned char theChar, unsigned char theNextChar,
						   const Color& theColor, std::list<TRect<int>>* theDrawnAreas, int* theUsed)
{
	// Starting from theX keeps the pen from moving left, whatever the kerning.
	int64_t aFarthest = theX;
	for (const ActiveFontLayer& anActive : mActiveLayerList)
	{
		// Stops before writing past the pool. Layers reached after it is full are neither drawn
		// nor counted in the advance.
		if (*theUsed >= MAX_RENDER_COMMANDS)
			break;
		const FontLayer& aLayer = *anActive.mBaseFontLayer;
		const CharData& aData = aLayer.mCharData[theChar];
		double aScale = LayerScale(aLayer);
		int64_t anOffsetX = static_cast<int64_t>(aLayer.mOffset.mX) + aData.mOffset.mX;
		// This is the distance from the baseline theY up to the glyph's top. An ascent of 20 with
		// offsets of 0 and 5 gives 15, so the glyph is drawn from theY - 15 down.
		int64_t aRise = static_cast<int64_t>(aLayer.mAscent) - aLayer.mOffset.mY - aData.mOffset.mY;
		int64_t aKern = theNextChar != 0 ? static_cast<int64_t>(aLayer.mSpacing) + aData.mKerningOffsets[theNextChar] : 0;
		int64_t aWidth = aData.mWidth;
		if (aScale != 1.0)
		{
			// The parts of each distance are summed first and scaled once, so each distance is
			// rounded only once.
			anOffsetX = TruncToInt(anOffsetX * aScale);
			aRise = TruncToInt(aRise * aScale);
			aKern = TruncToInt(aKern * aScale);
			aWidth = ScaleValue(aData.mWidth, aScale);
		}
		RenderCommand& aCommand = gRenderCommandPool[(*theUsed)++];
		const TRect<int>& aSrc = anActive.mScaledCharImageRects[theChar];
		aCommand.mImage = anActive.mScaledImage;
		aCommand.mDest[0] = ClampToInt(theX + anOffsetX);
		aCommand.mDest[1] = ClampToInt(theY - aRise);
		aCommand.mSrc[0] = aSrc.mX;
		aCommand.mSrc[1] = aSrc.mY;
		aCommand.mSrc[2] = aSrc.mWidth;
		aCommand.mSrc[3] = aSrc.mHeight;
		aCommand.mMode = aLayer.mDrawMode;
		aCommand.mColor = TintColor(theColor, aLayer);
		// Pool entries are reused, and a link left from an earlier string would lead DrawQueue
		// into the wrong commands.
		aCommand.mNext = nullptr;
		// The shift by 128 makes room for negative orders: a sum of 0 lands in bucket 128 and -130
		// is held at bucket 0. Orders beyond either end share the outermost bucket.
		int64_t anOrder = static_cast<int64_t>(aLayer.mBaseOrder) + aData.mOrder + 128;
		int aBucket = static_cast<int>(std::min<int64_t>(255, std::max<int64_t>(0, anOrder)));
		if (gRenderTail[aBucket] != nullptr)
			gRenderTail[aBucket]->mNext = &aCommand;
		else
			gRenderHead[aBucket] = &aCommand;
		gRenderTail[aBucket] = &aCommand;
		if (theDrawnAreas != nullptr)
			theDrawnAreas->push_back(TRect<int>(aCommand.mDest[0], aCommand.mDest[1], aSrc.mWidth, aSrc.mHeight));
		// The layer that reaches farthest sets the next pen position for all layers.
		aFarthest = std::max(aFarthest, theX + aWidth + aKern);
	}
	return ClampToInt(aFarthest);
}

// Lower buckets first; inside a bucket in queueing order.
void ImageFont::DrawQueue(Graphics* g)
{
	for (int aBucket = 0; aBucket < 256; ++aBucket)
	{
		for (RenderCommand* aCommand = gRenderHead[aBucket]; aCommand != nullptr; aCommand = aCommand->mNext)
		{
			int anOldMode = g->GetDrawMode();
			// A mode of -1 keeps the context's own mode. The old mode is put back after each
			// command, so one layer's mode does not carry over to the next.
			if (aCommand->mMode != -1)
				g->SetDrawMode(aCommand->mMode);
			g->SetColor(aCommand->mColor);
			if (aCommand->mImage != nullptr)
				g->DrawImage(aCommand->mImage, aCommand->mDest[0], aCommand->mDest[1],
							 TRect<int>(aCommand->mSrc[0], aCommand->mSrc[1], aCommand->mSrc[2], aCommand->mSrc[3]));
			g->mDrawMode = anOldMode;
		}
	}
}

void ImageFont::SetPointSize(int thePointSize)
{
	mPointSize = thePointSize;
	// Only marks the list stale, so several changes in a row cost a single rebuild.
	mActiveListValid = false;
}

int ImageFont::GetPointSize()
{
	return mPointSize;
}

void ImageFont::SetScale(double theScale)
{
	mScale = theScale;
	mActiveListValid = false;
}

int ImageFont::GetDefaultPointSize()
{
	return mFontData->mDefaultPointSize;
}

bool ImageFont::AddTag(const FenwixString& theTagName)
{
	// A tag is held once, so RemoveTag needs to erase only one entry. A refused duplicate leaves
	// the active list valid.
	if (HasTag(theTagName))
		return false;
	// Tags are stored in upper case, and HasTag and RemoveTag convert their argument the same way,
	// so case does not matter to callers.
	mTagVector.push_back(StringToUpper(theTagName));
	mActiveListValid = false;
	return true;
}

bool ImageFont::RemoveTag(const FenwixString& theTagName)
{
	std::vector<FenwixString>::iterator anItr = std::find(mTagVector.begin(), mTagVector.end(), StringToUpper(theTagName));
	if (anItr == mTagVector.end())
		return false;
	mTagVector.erase(anItr);
	mActiveListValid = false;
	return true;
}

bool ImageFont::HasTag(const FenwixString& theTagName)
{
	return std::find(mTagVector.begin(), mTagVector.end(), StringToUpper(theTagName)) != mTagVector.end();
}

FenwixString ImageFont::GetDefine(const FenwixString& theName)
{
	DataElement* aDefine = mFontData->Dereference(theName);
	// An unknown name gives an empty string, which looks the same to the caller as a define with
	// empty text.
	return aDefine != nullptr ? mFontData->DataElementToString(aDefine) : FenwixString();
}

} // namespace Fenwix
