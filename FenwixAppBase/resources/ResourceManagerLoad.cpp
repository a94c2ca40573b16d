/*
 * Loads manifest resources, either a group at a time or singly by id. StartLoadResources clears
 * the error state and sets a list and iterator that LoadNextResource then walks, loading one
 * resource per call and handing it to the loader for its type; LoadResources runs that to the end
 * and marks the group loaded. The loaders fill the record late, after the steps that can fail, so
 * a failed resource still counts as unloaded. Failures are recorded through Fail, and a recorded
 * error stops the walk.
 */
#include "resources/ResourceManager.h"

#include "display/DDImage.h"
#include "display/DDInterface.h"
#include "graphics/FontData.h"
#include "graphics/ImageFont.h"
#include "images/ImageLib.h"
#include "resources/ResourceApp.h"
#include "sound/SoundManager.h"

#include <memory>

namespace Fenwix
{

namespace
{

const uint32_t kDefaultAlphaComposeColor = 0xFFFFFF;

// Gives every pixel of theDest the blue byte of theAlpha's pixel as its alpha.
void CopyAlphaRow(uint32_t* theDest, const uint32_t* theAlpha, int theWidth)
{
	// Only the top byte changes: 0x80123456 with a mask pixel of 0xFF0000C0 becomes 0xC0123456.
	for (int x = 0; x < theWidth; x++)
		theDest[x] = (theDest[x] & 0x00FFFFFF) | ((theAlpha[x] & 0xFF) << 24);
}

} // namespace

void ResourceManager::StartLoadResources(const FenwixString& theGroup)
{
	mError.clear();
	mHasFailed = false;
	mCurResGroup = theGroup;
	// Indexing the map creates an empty list for an unknown group, so loading such a group does
	// nothing and succeeds. The pointer stays valid while other groups are added, since map
	// entries do not move.
	mCurResGroupList = &mResGroupMap[theGroup];
	mCurResGroupListItr = mCurResGroupList->begin();
}

bool ResourceManager::LoadResources(const FenwixString& theGroup)
{
	mError.clear();
	mHasFailed = false;
	StartLoadResources(theGroup);
	while (LoadNextResource())
	{
	}
	// LoadNextResource returns false both at the end of the list and on failure; the error state
	// tells them apart. What was loaded before a failure stays loaded.
	if (HadError())
		return false;
	mLoadedGroups.insert(theGroup);
	return true;
}

bool ResourceManager::NeedsLoading(BaseRes* theRes)
{
	// The program supplies these itself, through ReplaceImage for example, so their being empty is
	// no reason to load.
	if (theRes->mFromProgram)
		return false;
	switch (theRes->mType)
	{
	case ResType_Image:
		return static_cast<Image*>(static_cast<ImageRes*>(theRes)->mImage) == nullptr;
	case ResType_Sound:
		return static_cast<SoundRes*>(theRes)->mSoundId == -1;
	case ResType_Font:
		return static_cast<FontRes*>(theRes)->mFont == nullptr;
	}
	return false;
}

bool ResourceManager::LoadNextResource()
{
	if (HadError() || mCurResGroupList == nullptr)
		return false;
	while (mCurResGroupListItr != mCurResGroupList->end())
	{
		// The iterator moves on before the load, so a failing resource is not tried again in the
		// same run. Records that need nothing are passed over within one call: with only the
		// second of three unloaded, the first call loads it and the next returns false.
		BaseRes* aRes = *mCurResGroupListItr++;
		if (!NeedsLoading(aRes))
			continue;
		switch (aRes->mType)
		{
		case ResType_Image:
			return DoLoadImage(static_cast<ImageRes*>(aRes));
		case ResType_Sound:
			return DoLoadSound(static_cast<SoundRes*>(aRes));
		case ResType_Font:
			return DoLoadFont(static_cast<FontRes*>(aRes));
		}
	}
	return false;
}

bool ResourceManager::DoLoadImage(ImageRes* theRes)
{
	SharedImageRef aRef;
	bool isNew = false;
	if (mApp != nullptr)
	{
		// The compose colour is a global, so it is set for this one call and put back afterwards;
		// otherwise later images would see this record's colour.
		ImageLib::gAlphaComposeColor = static_cast<int>(theRes->mAlphaColor);
		aRef = mApp->GetSharedImage(theRes->mPath, theRes->mVariant, &isNew);
		ImageLib::gAlphaComposeColor = static_cast<int>(kDefaultAlphaComposeColor);
	}
	DDImage* anImage = aRef;
	if (anImage == nullptr)
		return Fail(StrFormat("Failed to load image: %s", theRes->mPath.c_str()));
	// An image shared with an earlier record keeps the alpha that record gave it.
	if (isNew && !theRes->mAlphaImage.empty() && !LoadAlphaImage(theRes, anImage))
		return false;
	if (isNew && !theRes->mAlphaGridImage.empty() && !LoadAlphaGridImage(theRes, anImage))
		return false;
	anImage->CommitBits();
	// Stored only after the alpha steps have succeeded. On an earlier return aRef simply goes out
	// of scope and the record stays empty.
	theRes->mImage = aRef;
	ApplyImageSettings(theRes, anImage);
	ResourceLoadedHook(theRes);
	return true;
}

// Runs for shared images as well as new ones, so the record loaded last decides the purge flag and
// the grid size.
void ResourceManager::ApplyImageSettings(ImageRes* theRes, DDImage* theImage)
{
	theImage->mPurgeBits = theRes->mPurgeBits;
	if (theRes->mDDSurface)
	{
		theImage->CommitBits();
		if (!theImage->mHasAlpha)
		{
			theImage->mWantDDSurface = true;
			theImage->mPurgeBits = true;
		}
	}
	if (theRes->mPalletize)
	{
		// An image that already has a surface is only flagged as wanting a palette; the others are
		// converted at once.
		if (theImage->mSurface == nullptr)
			theImage->Palletize();
		else
			theImage->mWantPal = true;
	}
	if (theRes->mAnimInfo.mAnimType != AnimType_None)
	{
		// The image gets its own copy, so the record's settings stay independent of it. A shared
		// image may already carry one from an earlier record, hence the delete.
		delete theImage->mAnimInfo;
		theImage->mAnimInfo = new AnimInfo(theRes->mAnimInfo);
	}
	theImage->mNumRows = theRes->mRows;
	theImage->mNumCols = theRes->mCols;
	// Tests the image's flag rather than the record's, because the surface branch above may have
	// set it.
	if (theImage->mPurgeBits && MayPurgeHere(theImage))
		theImage->PurgeBits();
}

// Purging an image that wants a display surface makes that surface first when the software path
// draws, and SDL surfaces are made on the main thread only. On the loading thread such an image
// keeps its pixels, with its purge flag set, until the images are next re-initialised.
bool ResourceManager::MayPurgeHere(DDImage* theImage)
{
	// An image without an interface does not count as software, so it may be purged on either
	// thread.
	bool isSoftware = theImage->mDDInterface != nullptr && !theImage->mDDInterface->mIs3D;
	return !(theImage->mWantDDSurface && isSoftware) || mApp == nullptr || mApp->IsMainThread();
}

bool ResourceManager::LoadAlphaImage(ImageRes* theRes, DDImage* theImage)
{
	std::unique_ptr<ImageLib::Image> anAlpha(ImageLib::GetImage(theRes->mAlphaImage, true));
	if (anAlpha == nullptr)
		return Fail(StrFormat("Failed to load image: %s", theRes->mAlphaImage.c_str()));
	// The copy below uses the image's width and height for both buffers, so a smaller mask would
	// be read past its end.
	if (anAlpha->mWidth != theImage->mWidth || anAlpha->mHeight != theImage->mHeight)
		return Fail(StrFormat("AlphaImage size mismatch between %s and %s", theRes->mPath.c_str(),
							  theRes->mAlphaImage.c_str()));
	uint32_t* aBits = theImage->GetBits();
	const uint32_t* anAlphaBits = anAlpha->mBits;
	size_t aWidth = static_cast<size_t>(theImage->mWidth);
	for (size_t y = 0; y < static_cast<size_t>(theImage->mHeight); y++)
		CopyAlphaRow(aBits + y * aWidth, anAlphaBits + y * aWidth, theImage->mWidth);
	theImage->BitsChanged();
	return true;
}

bool ResourceManager::LoadAlphaGridImage(ImageRes* theRes, DDImage* theImage)
{
	std::unique_ptr<ImageLib::Image> anAlpha(ImageLib::GetImage(theRes->mAlphaGridImage, true));
	if (anAlpha == nullptr)
		return Fail(StrFormat("Failed to load image: %s", theRes->mAlphaGridImage.c_str()));
	// The manifest parser refuses grids without rows or columns.
	int aCelWidth = theImage->mWidth / theRes->mCols;
	// Integer division drops any remainder: an image 103 wide with 4 columns has cells 25 wide,
	// and its last 3 pixel columns keep their alpha.
	int aCelHeight = theImage->mHeight / theRes->mRows;
	if (anAlpha->mWidth != aCelWidth || anAlpha->mHeight != aCelHeight)
		return Fail(StrFormat("GridAlphaImage size mismatch between %s and %s", theRes->mPath.c_str(),
							  theRes->mAlphaGridImage.c_str()));
	uint32_t* aBits = theImage->GetBits();
	const uint32_t* anAlphaBits = anAlpha->mBits;
	size_t aWidth = static_cast<size_t>(theImage->mWidth);
	for (size_t aCelY = 0; aCelY < static_cast<size_t>(theRes->mRows); aCelY++)
	{
		for (size_t aCelX = 0; aCelX < static_cast<size_t>(theRes->mCols); aCelX++)
		{
			for (size_t y = 0; y < static_cast<size_t>(aCelHeight); y++)
			{
				size_t aStart = (aCelY * aCelHeight + y) * aWidth + aCelX * aCelWidth;
				CopyAlphaRow(aBits + aStart, anAlphaBits + y * aCelWidth, aCelWidth);
			}
		}
	}
	theImage->BitsChanged();
	return true;
}

bool ResourceManager::DoLoadSound(SoundRes* theRes)
{
	SoundManager* aSoundManager = mApp == nullptr ? nullptr : mApp->mSoundManager;
	if (aSoundManager == nullptr)
		return Fail(StrFormat("Failed to load sound: %s", theRes->mPath.c_str()));
	int anId = aSoundManager->GetFreeSoundId();
	if (anId < 0)
		return Fail("Out of free sound ids");
	unsigned int aSfxId = static_cast<unsigned int>(anId);
	if (!aSoundManager->LoadSound(aSfxId, theRes->mPath))
		return Fail(StrFormat("Failed to load sound: %s", theRes->mPath.c_str()));
	// A negative volume, the default, leaves the sound manager's own setting alone, while 0 is
	// applied as a real volume.
	if (theRes->mVolume >= 0)
		aSoundManager->SetBaseVolume(aSfxId, theRes->mVolume);
	if (theRes->mPanning != 0)
		aSoundManager->SetBasePan(aSfxId, theRes->mPanning);
	theRes->mSoundId = anId;
	// Kept so that DeleteResource gives the id back to the manager that issued it.
	theRes->mSoundManager = aSoundManager;
	ResourceLoadedHook(theRes);
	return true;
}

std::vector<FenwixString> SplitFontTags(const FenwixString& theTags)
{
	static const char kSeparators[] = ", \t\r\n";
	std::vector<FenwixString> aTags;
	size_t aStart = theTags.find_first_not_of(kSeparators);
	while (aStart != FenwixString::npos)
	{
		size_t anEnd = theTags.find_first_of(kSeparators, aStart);
		aTags.push_back(theTags.substr(aStart, anEnd - aStart));
		// Skipping whole runs of separators means no empty tags: "Bold, Big,,Red" gives three,
		// starting at 0, 6 and 11. After the last tag anEnd is npos, so this search finds nothing
		// and the loop ends.
		aStart = theTags.find_first_not_of(kSeparators, anEnd);
	}
	return aTags;
}

Font* ResourceManager::MakeFontOnPicture(FontRes* theRes)
{
	DDImage* aPicture = mApp == nullptr ? nullptr : mApp->GetImage(theRes->mImagePath, true);
	if (aPicture == nullptr)
	{
		Fail(StrFormat("Failed to load image: %s", theRes->mImagePath.c_str()));
		return nullptr;
	}
	// A failed attempt leaves its picture in the record, so a retry frees that one first. The
	// record owns the picture; the font only draws on it.
	delete theRes->mImage;
	theRes->mImage = aPicture;
	return new ImageFont(aPicture, theRes->mPath);
}

Font* ResourceManager::DuplicateRefFont(const FenwixString& theRefId)
{
	// GetFont does not load, so the font referred to must already be loaded, for instance by
	// standing earlier in the group.
	Font* aRefFont = GetFont(theRefId);
	if (aRefFont == nullptr)
	{
		Fail("Ref font not found: " + theRefId);
		return nullptr;
	}
	return aRefFont->Duplicate();
}

// A font whose descriptor did not load comes back as null, with the error recorded.
Font* ResourceManager::MakeFont(FontRes* theRes)
{
	// An image path takes precedence over this prefix. The array's size counts the terminating
	// zero, hence the - 1 below: 5 characters are compared and cut off, so "!ref:Title" refers to
	// "Title".
	static const char kRefPrefix[] = "!ref:";
	Font* aFont;
	if (!theRes->mImagePath.empty())
		aFont = MakeFontOnPicture(theRes);
	else if (theRes->mPath.compare(0, sizeof(kRefPrefix) - 1, kRefPrefix) == 0)
		aFont = DuplicateRefFont(theRes->mPath.substr(sizeof(kRefPrefix) - 1));
	else
		aFont = new ImageFont(mApp, theRes->mPath);
	if (aFont == nullptr)
		return nullptr;
	ImageFont* anImageFont = dynamic_cast<ImageFont*>(aFont);
	// Only image fonts have a descriptor to check; a duplicate of another font type passes as it
	// is.
	if (anImageFont != nullptr && (anImageFont->mFontData == nullptr || !anImageFont->mFontData->mInitialized))
	{
		delete aFont;
		Fail(StrFormat("Failed to load font: %s", theRes->mPath.c_str()));
		return nullptr;
	}
	return aFont;
}

void ResourceManager::AddFontTags(Font* theFont, const FenwixString& theTags)
{
	ImageFont* anImageFont = dynamic_cast<ImageFont*>(theFont);
	if (anImageFont == nullptr || theTags.empty())
		return;
	for (const FenwixString& aTag : SplitFontTags(theTags))
		anImageFont->AddTag(aTag);
	// Called once after the last tag rather than for each; a font without tags returns above and
	// never gets here.
	anImageFont->Prepare();
}

bool ResourceManager::DoLoadFont(FontRes* theRes)
{
	if (!theRes->mSysFont)
	{
		Font* aFont = MakeFont(theRes);
		if (aFont == nullptr)
			return false;
		AddFontTags(aFont, theRes->mTags);
		theRes->mFont = aFont;
	}
	ResourceLoadedHook(theRes);
	return true;
}

SharedImageRef ResourceManager::LoadImage(const FenwixString& theId)
{
	ImageRes* aRes = static_cast<ImageRes*>(FindRes(mImageMap, theId));
	if (aRes == nullptr)
		return SharedImageRef();
	// A program record is returned if it has been filled but never loaded from here. Loading a
	// single image does not mark its group as loaded.
	if (static_cast<Image*>(aRes->mImage) == nullptr && (aRes->mFromProgram || !DoLoadImage(aRes)))
		return SharedImageRef();
	return aRes->mImage;
}

Font* ResourceManager::LoadFont(const FenwixString& theId)
{
	FontRes* aRes = static_cast<FontRes*>(FindRes(mFontMap, theId));
	if (aRes == nullptr)
		return nullptr;
	// The order of the tests matters: DoLoadFont runs only for an empty record that the program
	// does not supply, so a font already held is not built twice.
	if (aRes->mFont == nullptr && (aRes->mFromProgram || !DoLoadFont(aRes)))
		return nullptr;
	return aRes->mFont;
}

} // namespace Fenwix
