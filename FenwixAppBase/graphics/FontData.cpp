/*
 * Builds the layers of a font either from a descriptor script or from an image with a plain widths
 * file. For a script, Load runs the inherited parser, which passes each command to HandleCommand;
 * a table picks the handler, which changes a named layer, the character map or the defines.
 * Handlers note bad parameters in flags, and these become one message after the handler returns.
 * Layers live in mFontLayerList while mFontLayerMap only points into it, so the list must not move
 * its elements as it grows.
 */
#include "graphics/FontData.h"

#include "display/DisplayApp.h"
#include "images/MemoryImage.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <strings.h>

namespace Fenwix
{

namespace
{

bool IsIntValue(int64_t theValue)
{
	return theValue >= INT_MIN && theValue <= INT_MAX;
}

// Reads the low eight bits as two's complement: -3 gives 253 and then -3 again, while 200 gives
// -56.
int8_t LowByteSigned(int theValue)
{
	int aLow = theValue & 0xFF;
	return static_cast<int8_t>(aLow >= 128 ? aLow - 256 : aLow);
}

// A colour factor times 255, truncated; false when the product is no int.
bool FactorToComponent(double theFactor, int* theComponent)
{
	double aValue = std::trunc(theFactor * 255.0);
	// The negated range test also refuses NaN, for which both comparisons are false. A factor of
	// 0.5 gives 127.5, cut to 127; factors above 1 are not clamped.
	if (!(aValue >= INT_MIN && aValue <= INT_MAX))
		return false;
	*theComponent = static_cast<int>(aValue);
	return true;
}

// Plain char may be signed, so the cast makes byte 0xE9 index entry 233 and not a negative one.
// Callers first check that the string holds one character.
unsigned char CharIndex(const FenwixString& theChar)
{
	return static_cast<unsigned char>(theChar[0]);
}

} // namespace

// Problems a command found while it went on; one message is reported at its end.
struct FontData::CommandFlags
{
	bool mInvalidNumParams = false;
	bool mInvalidParamType = false;
	bool mSizeMismatch = false;
};

struct FontData::Command
{
	const char* mName;
	// Counts the command word too, so a command with two arguments has 3. Handlers index the
	// parameters without a size check of their own, so this number must cover the highest index
	// they use.
	size_t mNumParams;
	// False when the command failed at once, its message already reported.
	bool (*mHandler)(FontData* theData, const ListDataElement& theParams, CommandFlags& theFlags);
};

// HandleCommand searches this table ignoring case. The rows that pass a member pointer let one
// handler serve several commands: LayerSetHeight and LayerSetAscent both run CmdLayerIntField on
// different fields.
const FontData::Command FontData::gCommands[] = {
	{"Define", 3, [](FontData* d, const ListDataElement& p, CommandFlags& f) { return d->CmdDefine(p, f); }},
	{"CreateHorzSpanRectList", 4,
	 [](FontData* d, const ListDataElement& p, CommandFlags& f) { return d->CmdCreateHorzSpanRectList(p, f); }},
	{"SetDefaultPointSize", 2,
	 [](FontData* d, const ListDataElement& p, CommandFlags& f) { return d->CmdSetDefaultPointSize(p, f); }},
	{"SetCharMap", 3, [](FontData* d, const ListDataElement& p, CommandFlags& f) { return d->CmdSetCharMap(p, f); }},
	{"CreateLayer", 2, [](FontData* d, const ListDataElement& p, CommandFlags& f) { return d->CmdCreateLayer(p, f); }},
	{"CreateLayerFrom", 3,
	 [](FontData* d, const ListDataElement& p, CommandFlags& f) { return d->CmdCreateLayerFrom(p, f); }},
	{"LayerRequireTags", 3,
	 [](FontData* d, const ListDataElement& p, CommandFlags& f) { return d->CmdLayerRequireTags(p, f); }},
	{"LayerExcludeTags", 3,
	 [](FontData* d, const ListDataElement& p, CommandFlags& f) { return d->CmdLayerExcludeTags(p, f); }},
	{"LayerPointRange", 4,
	 [](FontData* d, const ListDataElement& p, CommandFlags& f) { return d->CmdLayerPointRange(p, f); }},
	{"LayerSetPointSize", 3,
	 [](FontData* d, const ListDataElement& p, CommandFlags& f) {
		 return d->CmdLayerIntField(p, f, &FontLayer::mPointSize);
	 }},
	{"LayerSetHeight", 3,
	 [](FontData* d, const ListDataElement& p, CommandFlags& f) {
		 return d->CmdLayerIntField(p, f, &FontLayer::mHeight);
	 }},
	{"LayerSetImage", 3,
	 [](FontData* d, const ListDataElement& p, CommandFlags& f) { return d->CmdLayerSetImage(p, f); }},
	{"LayerSetDrawMode", 3,
	 [](FontData* d, const ListDataElement& p, CommandFlags& f) { return d->CmdLayerSetDrawMode(p, f); }},
	{"LayerSetColorMult", 3,
	 [](FontData* d, const ListDataElement& p, CommandFlags& f) {
		 return d->CmdLayerColor(p, f, &FontLayer::mColorMult);
	 }},
	{"LayerSetColorAdd", 3,
	 [](FontData* d, const ListDataElement& p, CommandFlags& f) {
		 return d->CmdLayerColor(p, f, &FontLayer::mColorAdd);
	 }},
	{"LayerSetAscent", 3,
	 [](FontData* d, const ListDataElement& p, CommandFlags& f) {
		 return d->CmdLayerIntField(p, f, &FontLayer::mAscent);
	 }},
	{"LayerSetAscentPadding", 3,
	 [](FontData* d, const ListDataElement& p, CommandFlags& f) {
		 return d->CmdLayerIntField(p, f, &FontLayer::mAscentPadding);
	 }},
	{"LayerSetLineSpacingOffset", 3,
	 [](FontData* d, const ListDataElement& p, CommandFlags& f) {
		 return d->CmdLayerIntField(p, f, &FontLayer::mLineSpacingOffset);
	 }},
	{"LayerSetOffset", 3,
	 [](FontData* d, const ListDataElement& p, CommandFlags& f) { return d->CmdLayerSetOffset(p, f); }},
	{"LayerSetCharWidths", 4,
	 [](FontData* d, const ListDataElement& p, CommandFlags& f) {
		 return d->CmdLayerCharInts(p, f, &CharData::mWidth);
	 }},
	{"LayerSetSpacing", 3,
	 [](FontData* d, const ListDataElement& p, CommandFlags& f) {
		 return d->CmdLayerIntField(p, f, &FontLayer::mSpacing);
	 }},
	{"LayerSetImageMap", 4,
	 [](FontData* d, const ListDataElement& p, CommandFlags& f) { return d->CmdLayerSetImageMap(p, f); }},
	{"LayerSetCharOffsets", 4,
	 [](FontData* d, const ListDataElement& p, CommandFlags& f) { return d->CmdLayerSetCharOffsets(p, f); }},
	{"LayerSetKerningPairs", 4,
	 [](FontData* d, const ListDataElement& p, CommandFlags& f) { return d->CmdLayerSetKerningPairs(p, f); }},
	{"LayerSetBaseOrder", 3,
	 [](FontData* d, const ListDataElement& p, CommandFlags& f) {
		 return d->CmdLayerIntField(p, f, &FontLayer::mBaseOrder);
	 }},
	{"LayerSetCharOrders", 4,
	 [](FontData* d, const ListDataElement& p, CommandFlags& f) {
		 return d->CmdLayerCharInts(p, f, &CharData::mOrder);
	 }},
};

CharData::CharData() : mWidth(0), mOrder(0)
{
	std::memset(mKerningOffsets, 0, sizeof(mKerningOffsets));
}

FontLayer::FontLayer(FontData* theFontData)
	: mFontData(theFontData), mColorMult(Color::White), mColorAdd(0, 0, 0, 0), mDrawMode(-1), mSpacing(0),
	  mMinPointSize(-1), mMaxPointSize(-1), mPointSize(0), mAscent(0), mAscentPadding(0), mHeight(0),
	  mDefaultHeight(0), mLineSpacingOffset(0), mBaseOrder(0)
{
}

// The reference count starts at zero, so whoever keeps the object must call Ref. The character map
// starts as the identity; SetCharMap and the legacy letter folding redirect single entries.
FontData::FontData() : mInitialized(false), mRefCount(0), mApp(nullptr), mDefaultPointSize(0)
{
	for (int i = 0; i < 256; ++i)
		mCharMap[i] = static_cast<unsigned char>(i);
}

FontData::~FontData()
{
	for (DataElementMap::value_type& anEntry : mDefineMap)
		delete anEntry.second;
}

FontData* FontData::Ref()
{
	++mRefCount;
	return this;
}

// The object deletes itself when the count falls to zero, so it must come from new and must not be
// used after the last DeRef.
void FontData::DeRef()
{
	if (--mRefCount <= 0)
		delete this;
}

bool FontData::Load(DisplayApp* theFenwixApp, const FenwixString& theFontDescFileName)
{
	if (mInitialized)
		return false;
	mApp = theFenwixApp;
	mCurrentLine.clear();
	// Set before parsing starts: Error puts the header in front of its reports, and LoadLayerImage
	// takes the image folder from mSourceFile.
	mFontErrorHeader = "Font Descriptor Error in " + theFontDescFileName + "\r\n";
	mSourceFile = theFontDescFileName;
	mInitialized = LoadDescriptor(theFontDescFileName);
	return mInitialized;
}

// Always returns false, so callers can report and fail in one statement. KeepFirstError holds on
// to the earliest report, so later ones do not replace the original cause.
bool FontData::Error(const FenwixString& theError)
{
	FenwixString aReport = mFontErrorHeader + theError;
	if (mCurrentLineNum > 0)
		aReport += " on Line " + StrFormat("%d:\r\n\r\n", mCurrentLineNum) + mCurrentLine;
	KeepFirstError(aReport);
	return false;
}

// The map needs the address of the element inside the list, hence the push comes first. An image
// that is no MemoryImage gives a null mImage, yet its height still becomes the default height and
// ascent.
FontLayer* FontData::AddImageLayer(Image* theImage)
{
	mFontLayerList.push_back(FontLayer(this));
	FontLayer* aLayer = &mFontLayerList.back();
	mFontLayerMap[""] = aLayer;
	aLayer->mImage = dynamic_cast<MemoryImage*>(theImage);
	int aHeight = theImage != nullptr ? theImage->mHeight : 0;
	aLayer->mDefaultHeight = aHeight;
	aLayer->mAscent = aHeight;
	return aLayer;
}

bool FontData::LoadLegacy(Image* theFontImage, const FenwixString& theFontDescFileName)
{
	if (mInitialized)
		return false;
	// Comes before the widths are read because each glyph rectangle takes its height from the
	// layer's default height. A null image counts as width 0 below, so any glyph with a positive
	// width is then refused.
	FontLayer* aLayer = AddImageLayer(theFontImage);
	FILE* aFile = OpenDataFile(theFontDescFileName, "r");
	if (aFile == nullptr)
		return false;
	mSourceFile = theFontDescFileName;
	mFontErrorHeader = "Font Descriptor Error in " + theFontDescFileName + "\r\n";
	bool aSuccess = ReadLegacyWidths(aFile, aLayer, theFontImage != nullptr ? theFontImage->mWidth : 0);
	fclose(aFile);
	if (!aSuccess)
		return false;
	FoldLegacyLetters(aLayer);
	mInitialized = true;
	return true;
}

// The widths file: the space advance, the ascent, then character and width pairs naming the glyphs
// of a horizontal strip from the left. A strip that leaves the image is refused.
bool FontData::ReadLegacyWidths(FILE* theFile, FontLayer* theLayer, int theImageWidth)
{
	// The space has its own number at the front because %1s below skips white space and could not
	// name it. The ascent read here replaces the image height set by AddImageLayer.
	if (fscanf(theFile, "%d%d", &theLayer->mCharData[' '].mWidth, &theLayer->mAscent) != 2)
		return Error("Invalid Number of Parameters");
	int anImageHeight = theLayer->mDefaultHeight;
	int64_t anX = 0;
	for (;;)
	{
		char aChar[2] = {0, 0};
		int aWidth = 0;
		// The end of the file makes fscanf return EOF, which ends the loop with success. A
		// character with no number after it still counts as one item and gets width 0.
		if (fscanf(theFile, "%1s%d", aChar, &aWidth) < 1 || aChar[0] == 0)
			return true;
		// With an image 30 wide and the pairs A 10, B 12, C 9, A starts at 0 and B at 10, but C
		// would end at 31 and is refused. A negative width would move the edge back over earlier
		// glyphs.
		if (aWidth < 0 || anX + aWidth > theImageWidth)
			return Error("Image rectangle out of bounds");
		CharData& aData = theLayer->mCharData[static_cast<unsigned char>(aChar[0])];
		aData.mImageRect = TRect<int>(static_cast<int>(anX), 0, aWidth, anImageHeight);
		aData.mWidth = aWidth;
		anX += aWidth;
	}
}

// Lets a strip with one letter case serve both: if A has a width and a has none, a is mapped to A,
// and the reverse. Where both or neither have a width, the mapping stays.
void FontData::FoldLegacyLetters(const FontLayer* theLayer)
{
	for (int anUpper = 'A'; anUpper <= 'Z'; ++anUpper)
	{
		int aLower = anUpper - 'A' + 'a';
		if (theLayer->mCharData[anUpper].mWidth == 0 && theLayer->mCharData[aLower].mWidth != 0)
			mCharMap[anUpper] = static_cast<unsigned char>(aLower);
	}
	for (int aLower = 'a'; aLower <= 'z'; ++aLower)
	{
		int anUpper = aLower - 'a' + 'A';
		if (theLayer->mCharData[aLower].mWidth == 0 && theLayer->mCharData[anUpper].mWidth != 0)
			mCharMap[aLower] = static_cast<unsigned char>(anUpper);
	}
}

bool FontData::HandleCommand(const ListDataElement& theParams)
{
	if (theParams.mElementVector.empty() || theParams.mElementVector[0]->mIsList)
		return Error("Missing Command");
	const FenwixString& aWord = static_cast<const SingleDataElement*>(theParams.mElementVector[0])->mString;
	for (const Command& aCommand : gCommands)
	{
		if (strcasecmp(aWord.c_str(), aCommand.mName) != 0)
			continue;
		CommandFlags aFlags;
		// A wrong count skips the handler, which keeps its indexes in range. A handler that
		// returns false has already reported, so its flags are not looked at.
		if (theParams.mElementVector.size() != aCommand.mNumParams)
			aFlags.mInvalidNumParams = true;
		else if (!aCommand.mHandler(this, theParams, aFlags))
			return false;
		return ReportFlags(aFlags);
	}
	return Error("Unknown Command");
}

// Gives one message even if several flags are set: parameter count first, then type, then list
// sizes. A handler's own true therefore does not yet mean that the command worked.
bool FontData::ReportFlags(const CommandFlags& theFlags)
{
	if (theFlags.mInvalidNumParams)
		return Error("Invalid Number of Parameters");
	if (theFlags.mInvalidParamType)
		return Error("Invalid Paramater Type");
	if (theFlags.mSizeMismatch)
		return Error("List Size Mismatch");
	return true;
}

// A list fails without a message, while an unknown name reports at once; the type message that
// follows cannot replace it, as the first error is kept. Upper case matches the keys made by
// GetName, so layer names ignore case.
bool FontData::DataToLayer(DataElement* theSource, FontLayer** theFontLayer)
{
	*theFontLayer = nullptr;
	if (theSource->mIsList)
		return false;
	FontLayerMap::iterator anItr =
		mFontLayerMap.find(StringToUpper(static_cast<SingleDataElement*>(theSource)->mString));
	if (anItr == mFontLayerMap.end())
		return Error("Undefined Layer");
	*theFontLayer = anItr->second;
	return true;
}

// Takes one token with a packed integer or a list of exactly four factors: (1 0.5 0 1) becomes
// 255, 127, 0, 255. theColor is written only on success, so a bad value leaves the layer's old
// colour.
bool FontData::GetColorFromDataElement(DataElement* theElement, Color& theColor)
{
	if (!theElement->mIsList)
	{
		int aPacked = 0;
		if (!StringToInt(static_cast<SingleDataElement*>(theElement)->mString, &aPacked))
			return false;
		theColor = Color(aPacked);
		return true;
	}
	std::vector<double> aFactors;
	if (!DataToDoubleVector(theElement, &aFactors) || aFactors.size() != 4)
		return false;
	int aComponents[4];
	for (int i = 0; i < 4; ++i)
	{
		if (!FactorToComponent(aFactors[i], &aComponents[i]))
			return false;
	}
	theColor = Color(aComponents[0], aComponents[1], aComponents[2], aComponents[3]);
	return true;
}

bool FontData::GetName(DataElement* theElement, FenwixString* theName, CommandFlags& theFlags)
{
	if (theElement->mIsList)
	{
		theFlags.mInvalidParamType = true;
		return false;
	}
	*theName = StringToUpper(static_cast<SingleDataElement*>(theElement)->mString);
	return true;
}

// Parses the token as written, without looking up a define. The result is zeroed first, so a
// caller that must keep an old value on failure has to pass a local.
bool FontData::GetRawInt(DataElement* theElement, int* theInt, CommandFlags& theFlags)
{
	*theInt = 0;
	if (theElement->mIsList || !StringToInt(static_cast<SingleDataElement*>(theElement)->mString, theInt))
	{
		theFlags.mInvalidParamType = true;
		return false;
	}
	return true;
}

bool FontData::GetLayer(DataElement* theElement, FontLayer** theLayer, CommandFlags& theFlags)
{
	if (DataToLayer(theElement, theLayer))
		return true;
	theFlags.mInvalidParamType = true;
	return false;
}

// The layer and the character strings of a per-character command.
bool FontData::GetLayerStrings(const ListDataElement& theParams, FontLayer** theLayer,
							  std::vector<FenwixString>* theChars, CommandFlags& theFlags)
{
	if (!GetLayer(theParams.mElementVector[1], theLayer, theFlags))
		return false;
	if (DataToStringVector(theParams.mElementVector[2], theChars))
		return true;
	theFlags.mInvalidParamType = true;
	return false;
}

// Fetches two parallel lists that the caller walks with one index, which is valid only because
// their lengths are compared here. It stops at the first problem, so at most one flag is set.
bool FontData::GetLayerInts(const ListDataElement& theParams, FontLayer** theLayer,
							std::vector<FenwixString>* theChars, std::vector<int>* theInts, CommandFlags& theFlags)
{
	if (!GetLayerStrings(theParams, theLayer, theChars, theFlags))
		return false;
	if (!DataToIntVector(theParams.mElementVector[3], theInts))
	{
		theFlags.mInvalidParamType = true;
		return false;
	}
	if (theChars->size() == theInts->size())
		return true;
	theFlags.mSizeMismatch = true;
	return false;
}

bool FontData::GetLayerLists(const ListDataElement& theParams, FontLayer** theLayer,
							 std::vector<FenwixString>* theChars, ListDataElement* theLists, CommandFlags& theFlags)
{
	if (!GetLayerStrings(theParams, theLayer, theChars, theFlags))
		return false;
	if (!DataToList(theParams.mElementVector[3], theLists))
	{
		theFlags.mInvalidParamType = true;
		return false;
	}
	if (theChars->size() == theLists->mElementVector.size())
		return true;
	theFlags.mSizeMismatch = true;
	return false;
}

// Takes ownership of theValue; null just removes the name. The old value is deleted first, so
// theValue must not be the stored object or a part of it.
void FontData::SetDefine(const FenwixString& theName, DataElement* theValue)
{
	DataElementMap::iterator anItr = mDefineMap.find(theName);
	if (anItr != mDefineMap.end())
	{
		delete anItr->second;
		mDefineMap.erase(anItr);
	}
	if (theValue != nullptr)
		mDefineMap[theName] = theValue;
}

bool FontData::CmdDefine(const ListDataElement& theParams, CommandFlags& theFlags)
{
	FenwixString aName;
	if (!GetName(theParams.mElementVector[1], &aName, theFlags))
		return true;
	if (IsImmediate(aName))
	{
		theFlags.mInvalidParamType = true;
		return true;
	}
	// Removed before the new value is evaluated, so a definition cannot build on its own earlier
	// value, and a failed evaluation leaves the name undefined.
	SetDefine(aName, nullptr);
	DataElement* aValue = theParams.mElementVector[2];
	if (aValue->mIsList)
	{
		ListDataElement* aList = new ListDataElement();
		if (!GetValues(static_cast<ListDataElement*>(aValue), aList))
		{
			delete aList;
			return false;
		}
		SetDefine(aName, aList);
		return true;
	}
	DataElement* aDefine = Dereference(static_cast<SingleDataElement*>(aValue)->mString);
	// Duplicated in both cases because the map must own what it stores: aValue is deleted with the
	// command list, and a dereferenced value still belongs to its own define.
	SetDefine(aName, aDefine != nullptr ? aDefine->Duplicate() : aValue->Duplicate());
	return true;
}

// Stores a list of rectangles laid side by side, in the form LayerSetImageMap takes. The rectangle
// (10 0 0 20) with widths (5 7) gives (10 0 5 20) and (15 0 7 20); the third input number must be
// present but is not used.
bool FontData::CmdCreateHorzSpanRectList(const ListDataElement& theParams, CommandFlags& theFlags)
{
	FenwixString aName;
	std::vector<int> aRect;
	std::vector<int> aWidths;
	if (!GetName(theParams.mElementVector[1], &aName, theFlags))
		return true;
	if (!DataToIntVector(theParams.mElementVector[2], &aRect) || aRect.size() != 4 ||
		!DataToIntVector(theParams.mElementVector[3], &aWidths))
	{
		theFlags.mInvalidParamType = true;
		return true;
	}
	ListDataElement* aList = new ListDataElement();
	int64_t anX = aRect[0];
	for (int aWidth : aWidths)
	{
		// Tested before a span is made and not after the addition, since the edge past the last
		// span is never stored and may leave the int range. aList has no owner yet, so it is
		// deleted here.
		if (!IsIntValue(anX))
		{
			delete aList;
			theFlags.mInvalidParamType = true;
			return true;
		}
		ListDataElement* aSpan = new ListDataElement();
		for (int aValue : {static_cast<int>(anX), aRect[1], aWidth, aRect[3]})
			aSpan->mElementVector.push_back(new SingleDataElement(StrFormat("%d", aValue)));
		aList->mElementVector.push_back(aSpan);
		anX += aWidth;
	}
	SetDefine(aName, aList);
	return true;
}

bool FontData::CmdSetDefaultPointSize(const ListDataElement& theParams, CommandFlags& theFlags)
{
	GetRawInt(theParams.mElementVector[1], &mDefaultPointSize, theFlags);
	return true;
}

bool FontData::CmdSetCharMap(const ListDataElement& theParams, CommandFlags& theFlags)
{
	std::vector<FenwixString> aFrom;
	std::vector<FenwixString> aTo;
	if (!DataToStringVector(theParams.mElementVector[1], &aFrom) ||
		!DataToStringVector(theParams.mElementVector[2], &aTo))
	{
		theFlags.mInvalidParamType = true;
		return true;
	}
	if (aFrom.size() != aTo.size())
	{
		theFlags.mSizeMismatch = true;
		return true;
	}
	// A pair whose strings are not both one character long is skipped and flagged; the other pairs
	// still take effect.
	for (size_t i = 0; i < aFrom.size(); ++i)
	{
		if (aFrom[i].size() == 1 && aTo[i].size() == 1)
			mCharMap[CharIndex(aFrom[i])] = CharIndex(aTo[i]);
		else
			theFlags.mInvalidParamType = true;
	}
	return true;
}

// The layer joins the list in either case, but a name already taken goes on pointing to the
// earlier layer. The map stores the address of the list element because theLayer may be a
// temporary.
void FontData::AddLayer(const FenwixString& theName, const FontLayer& theLayer)
{
	mFontLayerList.push_back(theLayer);
	if (mFontLayerMap.count(theName) != 0)
	{
		Error("Layer Already Exists");
		return;
	}
	mFontLayerMap[theName] = &mFontLayerList.back();
}

bool FontData::CmdCreateLayer(const ListDataElement& theParams, CommandFlags& theFlags)
{
	FenwixString aName;
	if (GetName(theParams.mElementVector[1], &aName, theFlags))
		AddLayer(aName, FontLayer(this));
	return true;
}

bool FontData::CmdCreateLayerFrom(const ListDataElement& theParams, CommandFlags& theFlags)
{
	FenwixString aName;
	FontLayer* aSource = nullptr;
	if (GetName(theParams.mElementVector[1], &aName, theFlags) &&
		GetLayer(theParams.mElementVector[2], &aSource, theFlags))
		AddLayer(aName, *aSource);
	return true;
}

bool FontData::CmdLayerRequireTags(const ListDataElement& theParams, CommandFlags& theFlags)
{
	FontLayer* aLayer = nullptr;
	std::vector<FenwixString> aTags;
	if (!GetLayerStrings(theParams, &aLayer, &aTags, theFlags))
		return true;
	// Appends, so repeated commands add up and do not replace earlier tags.
	for (const FenwixString& aTag : aTags)
		aLayer->mRequiredTags.push_back(StringToUpper(aTag));
	return true;
}

bool FontData::CmdLayerExcludeTags(const ListDataElement& theParams, CommandFlags& theFlags)
{
	FontLayer* aLayer = nullptr;
	std::vector<FenwixString> aTags;
	if (!GetLayerStrings(theParams, &aLayer, &aTags, theFlags))
		return true;
	for (const FenwixString& aTag : aTags)
		aLayer->mExcludedTags.push_back(StringToUpper(aTag));
	return true;
}

bool FontData::CmdLayerPointRange(const ListDataElement& theParams, CommandFlags& theFlags)
{
	FontLayer* aLayer = nullptr;
	int aMin = 0;
	int aMax = 0;
	if (GetLayer(theParams.mElementVector[1], &aLayer, theFlags) &&
		GetRawInt(theParams.mElementVector[2], &aMin, theFlags) &&
		GetRawInt(theParams.mElementVector[3], &aMax, theFlags))
	{
		// Both numbers were read into locals first, so the layer never gets a new minimum beside
		// an old maximum.
		aLayer->mMinPointSize = aMin;
		aLayer->mMaxPointSize = aMax;
	}
	return true;
}

// theField selects the member to set. Any int is accepted without a range check, and a bad layer
// or number leaves the field as it was.
bool FontData::CmdLayerIntField(const ListDataElement& theParams, CommandFlags& theFlags, int FontLayer::*theField)
{
	FontLayer* aLayer = nullptr;
	int aValue = 0;
	if (GetLayer(theParams.mElementVector[1], &aLayer, theFlags) &&
		GetRawInt(theParams.mElementVector[2], &aValue, theFlags))
		aLayer->*theField = aValue;
	return true;
}

bool FontData::CmdLayerSetImage(const ListDataElement& theParams, CommandFlags& theFlags)
{
	FontLayer* aLayer = nullptr;
	FenwixString aFileName;
	if (!GetLayer(theParams.mElementVector[1], &aLayer, theFlags))
		return true;
	if (!DataToString(theParams.mElementVector[2], &aFileName))
	{
		theFlags.mInvalidParamType = true;
		return true;
	}
	return LoadLayerImage(aLayer, aFileName);
}

// Layer images are shared through the application, so a picture used by several fonts loads once.
bool FontData::LoadLayerImage(FontLayer* theLayer, const FenwixString& theFileName)
{
	if (mApp == nullptr)
		return Error("Failed to Load Image");
	FenwixString aPath = GetPathFrom(theFileName, GetFileDir(mSourceFile, false));
	bool isNew = false;
	SharedImageRef anImage = mApp->GetSharedImage(aPath, "", &isNew);
	MemoryImage* aMemoryImage = anImage;
	if (aMemoryImage == nullptr)
		return Error("Failed to Load Image");
	// Palletize works on the shared picture itself, so it runs only for the request that first
	// loaded it.
	if (isNew)
		aMemoryImage->Palletize();
	theLayer->mImage = anImage;
	return true;
}

bool FontData::CmdLayerSetDrawMode(const ListDataElement& theParams, CommandFlags& theFlags)
{
	FontLayer* aLayer = nullptr;
	int aMode = 0;
	if (!GetLayer(theParams.mElementVector[1], &aLayer, theFlags) ||
		!GetRawInt(theParams.mElementVector[2], &aMode, theFlags))
		return true;
	// An unknown mode is flagged and the layer keeps the one it had.
	if (!IsDrawMode(aMode))
		theFlags.mInvalidParamType = true;
	else
		aLayer->mDrawMode = aMode;
	return true;
}

bool FontData::CmdLayerColor(const ListDataElement& theParams, CommandFlags& theFlags, Color FontLayer::*theField)
{
	FontLayer* aLayer = nullptr;
	if (!GetLayer(theParams.mElementVector[1], &aLayer, theFlags))
		return true;
	if (!GetColorFromDataElement(theParams.mElementVector[2], aLayer->*theField))
		theFlags.mInvalidParamType = true;
	return true;
}

bool FontData::CmdLayerSetOffset(const ListDataElement& theParams, CommandFlags& theFlags)
{
	FontLayer* aLayer = nullptr;
	std::vector<int> anOffset;
	if (!GetLayer(theParams.mElementVector[1], &aLayer, theFlags))
		return true;
	if (!DataToIntVector(theParams.mElementVector[2], &anOffset) || anOffset.size() != 2)
		theFlags.mInvalidParamType = true;
	else
		aLayer->mOffset = TPoint<int>(anOffset[0], anOffset[1]);
	return true;
}

// theField selects the width or the order of a character. Entries are applied one by one, so a
// string of the wrong length sets the flag while the valid entries around it are still stored.
bool FontData::CmdLayerCharInts(const ListDataElement& theParams, CommandFlags& theFlags, int CharData::*theField)
{
	FontLayer* aLayer = nullptr;
	std::vector<FenwixString> aChars;
	std::vector<int> aValues;
	if (!GetLayerInts(theParams, &aLayer, &aChars, &aValues, theFlags))
		return true;
	for (size_t i = 0; i < aChars.size(); ++i)
	{
		if (aChars[i].size() == 1)
			aLayer->mCharData[CharIndex(aChars[i])].*theField = aValues[i];
		else
			theFlags.mInvalidParamType = true;
	}
	return true;
}

bool FontData::CmdLayerSetImageMap(const ListDataElement& theParams, CommandFlags& theFlags)
{
	FontLayer* aLayer = nullptr;
	std::vector<FenwixString> aChars;
	ListDataElement aRects;
	if (!GetLayer(theParams.mElementVector[1], &aLayer, theFlags))
		return true;
	// SetImageRect reads the image size through this pointer, so LayerSetImage has to come first
	// in the descriptor. GetLayerLists finds the same layer again; the early lookup lets this
	// check run before the lists are read.
	if (static_cast<MemoryImage*>(aLayer->mImage) == nullptr)
		return Error("Layer image not set");
	if (!GetLayerLists(theParams, &aLayer, &aChars, &aRects, theFlags))
		return true;
	for (size_t i = 0; i < aChars.size(); ++i)
	{
		std::vector<int> aRect;
		// A misshapen entry is flagged and skipped, but a rectangle outside the image ends the
		// command at once; rectangles set before it stay, and the default height is not
		// recomputed.
		if (aChars[i].size() != 1 || !DataToIntVector(aRects.mElementVector[i], &aRect) || aRect.size() != 4)
			theFlags.mInvalidParamType = true;
		else if (!SetImageRect(aLayer, CharIndex(aChars[i]), aRect))
			return Error("Image rectangle out of bounds");
	}
	// The largest glyph height plus vertical offset over all characters, not just those named
	// here, and at least 0: height 20 with offset 3 gives 23. Offsets count as they stand now, so
	// LayerSetCharOffsets must come earlier to be included.
	int64_t aDefaultHeight = 0;
	for (const CharData& aData : aLayer->mCharData)
		aDefaultHeight = std::max(aDefaultHeight, static_cast<int64_t>(aData.mImageRect.mHeight) + aData.mOffset.mY);
	aLayer->mDefaultHeight = static_cast<int>(std::min<int64_t>(aDefaultHeight, INT_MAX));
	return true;
}

// A glyph rectangle must lie inside the layer image; one of negative size could only be drawn by
// reading outside it.
bool FontData::SetImageRect(FontLayer* theLayer, int theChar, const std::vector<int>& theRect)
{
	MemoryImage* anImage = theLayer->mImage;
	// Edges may touch the border: in an image 100 wide, x 90 with width 10 passes and width 11
	// does not. The sums are 64-bit because two large ints would overflow and could slip past the
	// test.
	if (theRect[0] < 0 || theRect[1] < 0 || theRect[2] < 0 || theRect[3] < 0 ||
		static_cast<int64_t>(theRect[0]) + theRect[2] > anImage->mWidth ||
		static_cast<int64_t>(theRect[1]) + theRect[3] > anImage->mHeight)
		return false;
	theLayer->mCharData[theChar].mImageRect = TRect<int>(theRect[0], theRect[1], theRect[2], theRect[3]);
	return true;
}

bool FontData::CmdLayerSetCharOffsets(const ListDataElement& theParams, CommandFlags& theFlags)
{
	FontLayer* aLayer = nullptr;
	std::vector<FenwixString> aChars;
	ListDataElement anOffsets;
	if (!GetLayerLists(theParams, &aLayer, &aChars, &anOffsets, theFlags))
		return true;
	for (size_t i = 0; i < aChars.size(); ++i)
	{
		// Declared inside the loop so that each character starts with an empty vector and the size
		// test sees only its own numbers.
		std::vector<int> anOffset;
		if (aChars[i].size() != 1 || !DataToIntVector(anOffsets.mElementVector[i], &anOffset) ||
			anOffset.size() != 2)
			theFlags.mInvalidParamType = true;
		else
			aLayer->mCharData[CharIndex(aChars[i])].mOffset = TPoint<int>(anOffset[0], anOffset[1]);
	}
	return true;
}

bool FontData::CmdLayerSetKerningPairs(const ListDataElement& theParams, CommandFlags& theFlags)
{
	FontLayer* aLayer = nullptr;
	std::vector<FenwixString> aPairs;
	std::vector<int> anOffsets;
	if (!GetLayerInts(theParams, &aLayer, &aPairs, &anOffsets, theFlags))
		return true;
	for (size_t i = 0; i < aPairs.size(); ++i)
	{
		if (aPairs[i].size() != 2)
		{
			theFlags.mInvalidParamType = true;
			continue;
		}
		unsigned char aFirst = static_cast<unsigned char>(aPairs[i][0]);
		unsigned char aSecond = static_cast<unsigned char>(aPairs[i][1]);
		// Stored under the first character and indexed by the second: AV with -3 sets entry V of A
		// and leaves VA alone. An offset must lie within -128 to 127 to be kept unchanged.
		aLayer->mCharData[aFirst].mKerningOffsets[aSecond] = LowByteSigned(anOffsets[i]);
	}
	return true;
}

} // namespace Fenwix
