#include "resources/ResourceManager.h"

#include "core/FenwixAppBase.h"
#include "core/SoundManager.h"
#include "graphics/Font.h"
#include "images/MemoryImage.h"

#include <memory>

namespace Fenwix
{

namespace
{

const uint32_t kDefaultAlphaComposeColor = 0xFFFFFF;

// Gives every pixel of theDest the blue byte of theAlpha's pixel as its alpha.
void CopyAlphaRow(uint32_t* theDest, const uint32_t* theAlpha, int theWidth)
{
	for (int x = 0; x < theWidth; x++)
		theDest[x] = (theDest[x] & 0x00FFFFFF) | ((theAlpha[x] & 0xFF) << 24);
}

} // namespace

void ResourceManager::StartLoadResources(const FenwixString& theGroup)
{
	mError.clear();
	mHasFailed = false;
	mCurResGroup = theGroup;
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
	if (HadError())
		return false;
	mLoadedGroups.insert(theGroup);
	return true;
}

bool ResourceManager::NeedsLoading(BaseRes* theRes)
{
	if (theRes->mFromProgram)
		return false;
	switch (theRes->mType)
	{
	case ResType_Image:
		return static_cast<ImageRes*>(theRes)->mImage == nullptr;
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
	ResourceImageRef aRef;
	bool isNew = false;
	if (mServices != nullptr)
	{
		mServices->SetAlphaComposeColor(theRes->mAlphaColor);
		aRef = mServices->GetSharedImage(theRes->mPath, theRes->mVariant, &isNew);
		mServices->SetAlphaComposeColor(kDefaultAlphaComposeColor);
	}
	MemoryImage* anImage = dynamic_cast<MemoryImage*>(aRef.get());
	if (anImage == nullptr)
		return Fail(StrFormat("Failed to load image: %s", theRes->mPath.c_str()));
	// An image shared with an earlier record keeps the alpha that record gave it.
	if (isNew && !theRes->mAlphaImage.empty() && !LoadAlphaImage(theRes, anImage))
		return false;
	if (isNew && !theRes->mAlphaGridImage.empty() && !LoadAlphaGridImage(theRes, anImage))
		return false;
	anImage->CommitBits();
	theRes->mImage = aRef;
	ApplyImageSettings(theRes, anImage);
	ResourceLoadedHook(theRes);
	return true;
}

void ResourceManager::ApplyImageSettings(ImageRes* theRes, MemoryImage* theImage)
{
	theImage->mPurgeBits = theRes->mPurgeBits;
	if (theRes->mDDSurface)
	{
		theImage->CommitBits();
		if (!theImage->mHasAlpha)
		{
			mServices->SetWantDDSurface(theImage);
			theImage->mPurgeBits = true;
		}
	}
	if (theRes->mPalletize)
	{
		if (mServices->HasSurface(theImage))
			theImage->mWantPal = true;
		else
			theImage->Palletize();
	}
	if (theRes->mAnimInfo.mAnimType != AnimType_None)
	{
		delete theImage->mAnimInfo;
		theImage->mAnimInfo = new AnimInfo(theRes->mAnimInfo);
	}
	theImage->mNumRows = theRes->mRows;
	theImage->mNumCols = theRes->mCols;
	if (theImage->mPurgeBits)
		theImage->PurgeBits();
}

bool ResourceManager::LoadAlphaImage(ImageRes* theRes, MemoryImage* theImage)
{
	std::unique_ptr<MemoryImage> anAlpha(mServices->DecodeImage(theRes->mAlphaImage));
	if (anAlpha == nullptr)
		return Fail(StrFormat("Failed to load image: %s", theRes->mAlphaImage.c_str()));
	if (anAlpha->mWidth != theImage->mWidth || anAlpha->mHeight != theImage->mHeight)
		return Fail(StrFormat("AlphaImage size mismatch between %s and %s", theRes->mPath.c_str(),
							  theRes->mAlphaImage.c_str()));
	uint32_t* aBits = theImage->GetBits();
	const uint32_t* anAlphaBits = anAlpha->GetBits();
	size_t aWidth = static_cast<size_t>(theImage->mWidth);
	for (size_t y = 0; y < static_cast<size_t>(theImage->mHeight); y++)
		CopyAlphaRow(aBits + y * aWidth, anAlphaBits + y * aWidth, theImage->mWidth);
	theImage->BitsChanged();
	return true;
}

bool ResourceManager::LoadAlphaGridImage(ImageRes* theRes, MemoryImage* theImage)
{
	std::unique_ptr<MemoryImage> anAlpha(mServices->DecodeImage(theRes->mAlphaGridImage));
	if (anAlpha == nullptr)
		return Fail(StrFormat("Failed to load image: %s", theRes->mAlphaGridImage.c_str()));
	// The manifest parser refuses grids without rows or columns.
	int aCelWidth = theImage->mWidth / theRes->mCols;
	int aCelHeight = theImage->mHeight / theRes->mRows;
	if (anAlpha->mWidth != aCelWidth || anAlpha->mHeight != aCelHeight)
		return Fail(StrFormat("GridAlphaImage size mismatch between %s and %s", theRes->mPath.c_str(),
							  theRes->mAlphaGridImage.c_str()));
	uint32_t* aBits = theImage->GetBits();
	const uint32_t* anAlphaBits = anAlpha->GetBits();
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
	if (theRes->mVolume >= 0)
		aSoundManager->SetBaseVolume(aSfxId, theRes->mVolume);
	if (theRes->mPanning != 0)
		aSoundManager->SetBasePan(aSfxId, theRes->mPanning);
	theRes->mSoundId = anId;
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
		aStart = theTags.find_first_not_of(kSeparators, anEnd);
	}
	return aTags;
}

Font* ResourceManager::MakeFont(FontRes* theRes)
{
	static const char kRefPrefix[] = "!ref:";
	if (theRes->mPath.compare(0, sizeof(kRefPrefix) - 1, kRefPrefix) == 0 && theRes->mImagePath.empty())
	{
		FenwixString aRefId = theRes->mPath.substr(sizeof(kRefPrefix) - 1);
		Font* aRefFont = GetFont(aRefId);
		if (aRefFont == nullptr)
			Fail("Ref font not found: " + aRefId);
		return aRefFont == nullptr ? nullptr : aRefFont->Duplicate();
	}
	Image* aFontImage = nullptr;
	if (!theRes->mImagePath.empty())
	{
		aFontImage = mServices == nullptr ? nullptr : mServices->GetImage(theRes->mImagePath, true);
		if (aFontImage == nullptr)
		{
			Fail(StrFormat("Failed to load image: %s", theRes->mImagePath.c_str()));
			return nullptr;
		}
		delete theRes->mImage;
		theRes->mImage = aFontImage;
	}
	Font* aFont = mServices == nullptr ? nullptr : mServices->MakeImageFont(aFontImage, theRes->mPath);
	if (aFont == nullptr)
		Fail(StrFormat("Failed to load font: %s", theRes->mPath.c_str()));
	return aFont;
}

void ResourceManager::AddFontTags(Font* theFont, const FenwixString& theTags)
{
	std::vector<FenwixString> aTags = SplitFontTags(theTags);
	if (!aTags.empty())
		mServices->AddFontTags(theFont, aTags);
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

ResourceImageRef ResourceManager::LoadImage(const FenwixString& theId)
{
	ImageRes* aRes = static_cast<ImageRes*>(FindRes(mImageMap, theId));
	if (aRes == nullptr)
		return ResourceImageRef();
	if (aRes->mImage == nullptr && (aRes->mFromProgram || !DoLoadImage(aRes)))
		return ResourceImageRef();
	return aRes->mImage;
}

Font* ResourceManager::LoadFont(const FenwixString& theId)
{
	FontRes* aRes = static_cast<FontRes*>(FindRes(mFontMap, theId));
	if (aRes == nullptr)
		return nullptr;
	if (aRes->mFont == nullptr && (aRes->mFromProgram || !DoLoadFont(aRes)))
		return nullptr;
	return aRes->mFont;
}

} // namespace Fenwix
