/*
 * Reads an XML resource manifest and files its images, sounds and fonts as records, each in a map
 * for its kind and in the list of its group. ParseResourcesFile opens the parser and looks for the
 * manifest tag, DoParseResources walks the groups, ParseResources walks the entries of one group,
 * and ParseEntry picks a parser by tag. SetDefaults entries change the path and id prefix used by
 * the entries after them, so the order in the manifest matters. Errors go through Fail, which
 * keeps the first and returns false, so a parser can report and stop in one statement.
 */
#include "resources/ResourceManager.h"

#include "resources/ResourceApp.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace Fenwix
{

namespace
{

// atoi, but a value beyond the int range stops at its limit instead of being undefined.
int TextToInt(const char* theText)
{
	// strtoll stops at its own limits on overflow, so the clamp below sees a defined value:
	// "3000000000" gives 2147483647. Text without a leading number gives 0.
	long long aValue = strtoll(theText, nullptr, 10);
	return static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, aValue)));
}

// "%x", keeping theValue when the text holds no hexadecimal number.
uint32_t HexToColor(const FenwixString& theText, uint32_t theValue)
{
	char* anEnd = nullptr;
	unsigned long long aValue = strtoull(theText.c_str(), &anEnd, 16);
	if (anEnd == theText.c_str())
		return theValue;
	// Digits beyond 32 bits stop at the maximum: "1FFFFFFFF" gives 0xFFFFFFFF, not its low 32
	// bits.
	return static_cast<uint32_t>(std::min<unsigned long long>(aValue, UINT32_MAX));
}

// "%lf", keeping theValue when the text holds no number.
double TextToDouble(const FenwixString& theText, double theValue)
{
	char* anEnd = nullptr;
	double aValue = strtod(theText.c_str(), &anEnd);
	return anEnd == theText.c_str() ? theValue : aValue;
}

// Flags count by presence alone, so nopal="0" acts the same as nopal="1".
bool HasAttribute(const XMLParamMap& theAttributes, const char* theName)
{
	return theAttributes.find(theName) != theAttributes.end();
}

// The attribute's value, or theDefault when it is absent.
FenwixString Attribute(const XMLParamMap& theAttributes, const char* theName, const FenwixString& theDefault = "")
{
	XMLParamMap::const_iterator anItr = theAttributes.find(theName);
	return anItr == theAttributes.end() ? theDefault : anItr->second;
}

int IntAttribute(const XMLParamMap& theAttributes, const char* theName, int theDefault)
{
	XMLParamMap::const_iterator anItr = theAttributes.find(theName);
	// The default covers only an absent attribute. One that is present but not a number reads as
	// 0, so rows="" gives 0 and not 1.
	return anItr == theAttributes.end() ? theDefault : TextToInt(anItr->second.c_str());
}

bool IsCelCount(int theCount)
{
	return theCount >= 1 && theCount <= 65535;
}

bool StartsWith(const FenwixString& theText, const char* thePrefix)
{
	return theText.compare(0, strlen(thePrefix), thePrefix) == 0;
}

} // namespace

// Keys that differ only in case are equal under this order, so a map using it holds one entry for
// "Logo" and "LOGO".
bool StringLessNoCase::operator()(const FenwixString& theFirst, const FenwixString& theSecond) const
{
	return strcasecmp(theFirst.c_str(), theSecond.c_str()) < 0;
}

// The list has one more element than the text has commas and so is never empty: "1,,3" gives 1, 0,
// 3 and an empty text gives a single 0. TextToInt stops at the comma by itself, so no piece has to
// be cut out.
void ReadIntVector(const FenwixString& theText, std::vector<int>& theList)
{
	theList.clear();
	size_t aStart = 0;
	for (;;)
	{
		theList.push_back(TextToInt(theText.c_str() + aStart));
		size_t aComma = theText.find(',', aStart);
		if (aComma == FenwixString::npos)
			return;
		aStart = aComma + 1;
	}
}

// Only the first error is kept, since later ones tend to follow from it. The line and file can be
// added only while the parser exists, so callers report before deleting it.
bool ResourceManager::Fail(const FenwixString& theErrorText)
{
	if (mHasFailed)
		return false;
	mHasFailed = true;
	mError = theErrorText;
	if (mXMLParser != nullptr)
	{
		int aLine = mXMLParser->GetCurrentLineNum();
		if (aLine > 0)
			mError += StrFormat(" on Line %d", aLine);
		if (!mXMLParser->GetFileName().empty())
			mError += StrFormat(" in File '%s'", mXMLParser->GetFileName().c_str());
	}
	return false;
}

bool ResourceManager::HadError()
{
	return mHasFailed;
}

FenwixString ResourceManager::GetErrorText()
{
	return mError;
}

// A leading "!" marks a name that is not a file under the default path, such as "!program" or
// "!sys:", and is kept whole. With the default path "images/", "logo" becomes "images/logo".
FenwixString ResourceManager::ResolvePath(const FenwixString& thePath)
{
	if (StartsWith(thePath, "!"))
		return thePath;
	return mDefaultPath + thePath;
}

// Fills the record and files it by id. On false the record is in neither the map nor the group
// list and still belongs to the caller; mHadAlreadyDefinedError then tells a duplicate id from a
// missing path.
bool ResourceManager::ParseCommonResource(XMLElement& theElement, BaseRes* theRes, ResMap& theMap)
{
	// Cleared first, or a missing path here could pass for the duplicate found at an earlier
	// entry.
	mHadAlreadyDefinedError = false;
	const XMLParamMap& anAttributes = theElement.mAttributes;
	FenwixString aPath = Attribute(anAttributes, "path");
	if (aPath.empty())
		return Fail("No path specified.");
	theRes->mXMLAttributes = anAttributes;
	theRes->mFromProgram = aPath == "!program";
	theRes->mPath = ResolvePath(aPath);
	// Without an id the file name of the resolved path serves as one. The prefix goes before
	// either kind: "IMG_" and "LOGO" give "IMG_LOGO".
	FenwixString anId = Attribute(anAttributes, "id", GetFileName(theRes->mPath, true));
	theRes->mResGroup = mCurResGroup;
	theRes->mId = mDefaultIdPrefix + anId;
	if (theMap.insert(ResMap::value_type(theRes->mId, theRes)).second)
	{
		mCurResGroupList->push_back(theRes);
		return true;
	}
	mHadAlreadyDefinedError = true;
	return Fail("Resource already defined.");
}

// Takes ownership of theRes: it ends up in the map or is deleted here. The caller must go on with
// the returned record, which may be an older one, and stop on null.
ResourceManager::BaseRes* ResourceManager::FileResource(XMLElement& theElement, BaseRes* theRes, ResMap& theMap)
{
	if (ParseCommonResource(theElement, theRes, theMap))
		return theRes;
	if (!mHadAlreadyDefinedError || !mAllowAlreadyDefinedResources)
	{
		delete theRes;
		return nullptr;
	}
	// Re-reading a manifest refreshes the record already filed, which keeps its group and place.
	mError.clear();
	// The duplicate was recorded as an error by Fail. Left set, it would make DoParseResources
	// return false and would hide a real error later on.
	mHasFailed = false;
	// The insertion failed because this id is present, so the lookup finds the older record and
	// adds nothing.
	BaseRes* aFiled = theMap[theRes->mId];
	aFiled->mPath = theRes->mPath;
	aFiled->mXMLAttributes = theRes->mXMLAttributes;
	delete theRes;
	return aFiled;
}

bool ResourceManager::ParseImageResource(XMLElement& theElement)
{
	BaseRes* aRes = FileResource(theElement, new ImageRes(), mImageMap);
	if (aRes == nullptr)
		return false;
	return ParseImageAttributes(static_cast<ImageRes*>(aRes), theElement.mAttributes);
}

// Each field is set from its attribute or put back to a default, so a refreshed record keeps no
// setting that the manifest has since dropped.
bool ResourceManager::ParseImageAttributes(ImageRes* theRes, const XMLParamMap& theAttributes)
{
	theRes->mPalletize = !HasAttribute(theAttributes, "nopal");
	theRes->mA4R4G4B4 = HasAttribute(theAttributes, "a4r4g4b4");
	theRes->mA8R8G8B8 = HasAttribute(theAttributes, "a8r8g8b8");
	theRes->mDDSurface = HasAttribute(theAttributes, "ddsurface");
	theRes->mPurgeBits = HasAttribute(theAttributes, "nobits");
	// Without an application the 2D flag is the one looked at. Either flag can only add to
	// "nobits", not undo it.
	bool is3D = mApp != nullptr && mApp->Is3DAccelerated();
	if (HasAttribute(theAttributes, is3D ? "nobits3d" : "nobits2d"))
		theRes->mPurgeBits = true;
	theRes->mMinimizeSubdivisions = HasAttribute(theAttributes, "minsubdivide");
	theRes->mAutoFindAlpha = !HasAttribute(theAttributes, "noalpha");
	theRes->mAlphaImage.clear();
	// The alpha pictures take the default path directly and not through ResolvePath, so a leading
	// "!" has no special meaning for them.
	if (HasAttribute(theAttributes, "alphaimage"))
		theRes->mAlphaImage = mDefaultPath + Attribute(theAttributes, "alphaimage");
	theRes->mAlphaColor = HexToColor(Attribute(theAttributes, "alphacolor"), 0xFFFFFF);
	theRes->mVariant = Attribute(theAttributes, "variant");
	theRes->mAlphaGridImage.clear();
	if (HasAttribute(theAttributes, "alphagrid"))
		theRes->mAlphaGridImage = mDefaultPath + Attribute(theAttributes, "alphagrid");
	theRes->mRows = IntAttribute(theAttributes, "rows", 1);
	theRes->mCols = IntAttribute(theAttributes, "cols", 1);
	// Cel sizes divide by these, and a cel is at least a pixel of a picture no larger than 65535
	// pixels a side (the JPEG limit); the animation sizes its tables from them.
	if (!IsCelCount(theRes->mRows) || !IsCelCount(theRes->mCols))
		return Fail("Invalid rows or cols.");
	return ParseAnimAttributes(theRes, theAttributes);
}

// Looks the kind up without regard to case, so "Loop" matches "loop". With "none", or no anim
// attribute, the other animation attributes are not read.
bool ResourceManager::ParseAnimAttributes(ImageRes* theRes, const XMLParamMap& theAttributes)
{
	static const struct
	{
		const char* mName;
		AnimType mType;
	} kAnimTypes[] = {{"none", AnimType_None}, {"once", AnimType_Once}, {"loop", AnimType_Loop},
					  {"pingpong", AnimType_PingPong}};

	AnimInfo& anAnim = theRes->mAnimInfo;
	// Starts from fresh values, so a refreshed image loses its former delays and frame map. They
	// also serve as the default for framedelay below.
	anAnim = AnimInfo();
	FenwixString aKind = Attribute(theAttributes, "anim", "none");
	const auto* aFound = std::find_if(std::begin(kAnimTypes), std::end(kAnimTypes), [&](const auto& theType) {
		return strcasecmp(theType.mName, aKind.c_str()) == 0;
	});
	if (aFound == std::end(kAnimTypes))
		return Fail("Invalid animation type.");
	anAnim.mAnimType = aFound->mType;
	if (anAnim.mAnimType == AnimType_None)
		return true;
	anAnim.mFrameDelay = IntAttribute(theAttributes, "framedelay", anAnim.mFrameDelay);
	int aBeginDelay = IntAttribute(theAttributes, "begindelay", 0);
	int anEndDelay = IntAttribute(theAttributes, "enddelay", 0);
	if (HasAttribute(theAttributes, "perframedelay"))
		ReadIntVector(Attribute(theAttributes, "perframedelay"), anAnim.mPerFrameDelay);
	if (HasAttribute(theAttributes, "framemap"))
		ReadIntVector(Attribute(theAttributes, "framemap"), anAnim.mFrameMap);
	// The larger side is passed on: a strip of 1 row and 8 columns gives 8.
	anAnim.Compute(std::max(theRes->mRows, theRes->mCols), aBeginDelay, anEndDelay);
	return true;
}

// Absent attributes leave the record as it is, so a refreshed sound keeps its earlier volume and
// pan, unlike an image, whose fields are reset.
bool ResourceManager::ParseSoundResource(XMLElement& theElement)
{
	BaseRes* aRes = FileResource(theElement, new SoundRes(), mSoundMap);
	if (aRes == nullptr)
		return false;
	SoundRes* aSoundRes = static_cast<SoundRes*>(aRes);
	const XMLParamMap& anAttributes = theElement.mAttributes;
	// A volume that is not a number keeps the present value, while such a pan becomes 0.
	if (HasAttribute(anAttributes, "volume"))
		aSoundRes->mVolume = TextToDouble(Attribute(anAttributes, "volume"), aSoundRes->mVolume);
	if (HasAttribute(anAttributes, "pan"))
		aSoundRes->mPanning = TextToInt(Attribute(anAttributes, "pan").c_str());
	return true;
}

bool ResourceManager::ParseFontResource(XMLElement& theElement)
{
	BaseRes* aRes = FileResource(theElement, new FontRes(), mFontMap);
	if (aRes == nullptr)
		return false;
	FontRes* aFontRes = static_cast<FontRes*>(aRes);
	const XMLParamMap& anAttributes = theElement.mAttributes;
	if (HasAttribute(anAttributes, "image"))
		aFontRes->mImagePath = Attribute(anAttributes, "image");
	if (HasAttribute(anAttributes, "tags"))
		aFontRes->mTags = Attribute(anAttributes, "tags");
	// ResolvePath left the "!" in front, so the prefix can still be seen here. "!sys:Serif"
	// becomes the system font name "Serif".
	if (!StartsWith(aFontRes->mPath, "!sys:"))
		return true;
	aFontRes->mSysFont = true;
	aFontRes->mPath = aFontRes->mPath.substr(strlen("!sys:"));
	return ParseSysFontAttributes(aFontRes, anAttributes);
}

bool ResourceManager::ParseSysFontAttributes(FontRes* theRes, const XMLParamMap& theAttributes)
{
	theRes->mSize = IntAttribute(theAttributes, "size", 0);
	// A missing size, a zero and an unreadable one all arrive here as 0 and are refused.
	if (theRes->mSize <= 0)
		return Fail("SysFont needs point size");
	theRes->mBold = HasAttribute(theAttributes, "bold");
	theRes->mItalic = HasAttribute(theAttributes, "italic");
	theRes->mShadow = HasAttribute(theAttributes, "shadow");
	theRes->mUnderline = HasAttribute(theAttributes, "underline");
	return true;
}

// The new defaults hold until another SetDefaults changes them, also across groups, as nothing
// here resets them when a group starts. An absent attribute leaves its default alone. The slash is
// taken off and put back so that "images" and "images/" both give "images/".
bool ResourceManager::ParseSetDefaults(XMLElement& theElement)
{
	const XMLParamMap& anAttributes = theElement.mAttributes;
	if (HasAttribute(anAttributes, "path"))
		mDefaultPath = RemoveTrailingSlash(Attribute(anAttributes, "path")) + "/";
	if (HasAttribute(anAttributes, "idprefix"))
		mDefaultIdPrefix = RemoveTrailingSlash(Attribute(anAttributes, "idprefix"));
	return true;
}

// Tags must match exactly, case included.
bool ResourceManager::ParseEntry(XMLElement& theElement)
{
	const FenwixString& aTag = theElement.mValue;
	if (aTag == "Image")
		return ParseImageResource(theElement);
	if (aTag == "Sound")
		return ParseSoundResource(theElement);
	if (aTag == "Font")
		return ParseFontResource(theElement);
	if (aTag == "SetDefaults")
		return ParseSetDefaults(theElement);
	return Fail("Invalid Section '" + aTag + "'");
}

// Returns true only at the end tag of the group. The end tag of each entry is consumed together
// with its start, so an end seen at the top of the loop can only be the group's.
bool ResourceManager::ParseResources()
{
	XMLElement anElement;
	while (mXMLParser->NextElement(&anElement))
	{
		if (anElement.mType == XML_START)
		{
			if (!ParseEntry(anElement))
				return false;
			if (!mXMLParser->NextElement(&anElement))
				break;
			// An entry carries everything in its attributes; text or a nested element inside it is
			// an error.
			if (anElement.mType != XML_END)
				return Fail("Unexpected element found.");
		}
		else if (anElement.mType == XML_END)
			return true;
		else if (anElement.mType == XML_TEXT)
			return Fail("Element Not Expected '" + anElement.mValue + "'");
	}
	// A manifest cut inside a group would silently lose the group's remaining entries.
	if (!mXMLParser->HasFailed())
		Fail("Unexpected End of File");
	// When the parser itself failed, nothing is reported here; DoParseResources passes on the
	// parser's own message.
	return false;
}

// Reads the groups up to the end of the file and then deletes the parser, whatever the outcome.
bool ResourceManager::DoParseResources()
{
	XMLElement anElement;
	while (!mXMLParser->HasFailed() && mXMLParser->NextElement(&anElement))
	{
		if (anElement.mType == XML_START)
		{
			if (anElement.mValue != "Resources")
			{
				Fail("Invalid Section '" + anElement.mValue + "'");
				break;
			}
			mCurResGroup = Attribute(anElement.mAttributes, "id");
			if (mCurResGroup.empty())
			{
				Fail("No id specified.");
				break;
			}
			// A group id met a second time continues the list it already has.
			mCurResGroupList = &mResGroupMap[mCurResGroup];
			if (!ParseResources())
				break;
		}
		else if (anElement.mType == XML_TEXT)
		{
			Fail("Element Not Expected '" + anElement.mValue + "'");
			break;
		}
	}
	// This must come before the deletion, since both the message and the line number are taken
	// from the parser. If an error is already recorded, Fail ignores this one.
	if (mXMLParser->HasFailed())
		Fail(mXMLParser->GetErrorText());
	delete mXMLParser;
	mXMLParser = nullptr;
	// The list took the entries; loading starts from StartLoadResources, not from here.
	mCurResGroupList = nullptr;
	return !mHasFailed;
}

// The first start tag decides; whatever precedes it is passed over. A wrong tag returns false
// without an error text, which the caller supplies.
bool ResourceManager::SkipToManifestTag()
{
	XMLElement anElement;
	while (mXMLParser->NextElement(&anElement))
	{
		if (anElement.mType == XML_START)
			return anElement.mValue == "ResourceManifest";
	}
	if (mXMLParser->HasFailed())
		Fail(mXMLParser->GetErrorText());
	return false;
}

bool ResourceManager::ParseResourcesFile(const FenwixString& theFilename)
{
	mXMLParser = new XMLParser();
	if (!mXMLParser->OpenFile(theFilename))
		Fail("Resource file not found: " + theFilename);
	if (!SkipToManifestTag())
		Fail("Expecting ResourceManifest tag");
	// Runs even after the failures above, because it deletes the parser. The recorded error makes
	// its result false in any case.
	return DoParseResources();
}

// Allows known ids for the length of one parse, so that their records are refreshed. The former
// setting comes back whether or not the parse succeeds.
bool ResourceManager::ReparseResourcesFile(const FenwixString& theFilename)
{
	bool aWasAllowed = mAllowAlreadyDefinedResources;
	mAllowAlreadyDefinedResources = true;
	bool aResult = ParseResourcesFile(theFilename);
	mAllowAlreadyDefinedResources = aWasAllowed;
	return aResult;
}

} // namespace Fenwix
