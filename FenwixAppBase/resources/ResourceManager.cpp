/*
 * Looks up, counts, replaces and releases the images, sounds and fonts kept as records in three
 * maps keyed by id. The lookups go through FindRes and a downcast to the record type of the map
 * searched, and they load nothing. Releasing empties a record through its DeleteResource but
 * leaves it in the map, so the same id can be filled again; the records themselves go in the
 * destructor. Releasing a group also takes it out of mLoadedGroups, the set that IsGroupLoaded
 * reads.
 */
#include "resources/ResourceManager.h"

#include "graphics/Font.h"
#include "images/MemoryImage.h"
#include "resources/ResourceApp.h"
#include "sound/SoundManager.h"

#include <iterator>

namespace Fenwix
{

void ResourceManager::ImageRes::DeleteResource()
{
	mImage.Release();
}

void ResourceManager::SoundRes::DeleteResource()
{
	// The sign test must come before the cast: -1 marks an empty record and would turn into a huge
	// unsigned id.
	if (mSoundId >= 0 && mSoundManager != nullptr)
		mSoundManager->ReleaseSound(static_cast<unsigned int>(mSoundId));
	mSoundId = -1;
}

ResourceManager::FontRes::~FontRes()
{
	// The manager's destructor has already called DeleteResource by now; the null pointers it
	// leaves make this second call harmless.
	DeleteResource();
}

void ResourceManager::FontRes::DeleteResource()
{
	// The font goes before the picture, because MakeFontOnPicture builds the font on it.
	delete mFont;
	mFont = nullptr;
	delete mImage;
	mImage = nullptr;
}

ResourceManager::ResourceManager(ResourceApp* theApp) : mApp(theApp)
{
}

ResourceManager::~ResourceManager()
{
	for (ResMap* aMap : {&mImageMap, &mSoundMap, &mFontMap})
	{
		for (ResMap::value_type& anEntry : *aMap)
		{
			// SoundRes has no destructor of its own, so without this call deleting the record
			// would leave its sound id taken.
			anEntry.second->DeleteResource();
			delete anEntry.second;
		}
		aMap->clear();
	}
}

// Callers downcast the result according to the map they pass, so each map must hold records of its
// own kind only.
ResourceManager::BaseRes* ResourceManager::FindRes(const ResMap& theMap, const FenwixString& theId)
{
	ResMap::const_iterator anItr = theMap.find(theId);
	return anItr == theMap.end() ? nullptr : anItr->second;
}

SharedImageRef ResourceManager::GetImage(const FenwixString& theId)
{
	ImageRes* aRes = static_cast<ImageRes*>(FindRes(mImageMap, theId));
	return aRes == nullptr ? SharedImageRef() : aRes->mImage;
}

int ResourceManager::GetSound(const FenwixString& theId)
{
	SoundRes* aRes = static_cast<SoundRes*>(FindRes(mSoundMap, theId));
	return aRes == nullptr ? -1 : aRes->mSoundId;
}

Font* ResourceManager::GetFont(const FenwixString& theId)
{
	FontRes* aRes = static_cast<FontRes*>(FindRes(mFontMap, theId));
	return aRes == nullptr ? nullptr : aRes->mFont;
}

SharedImageRef ResourceManager::GetImageThrow(const FenwixString& theId)
{
	ImageRes* aRes = static_cast<ImageRes*>(FindRes(mImageMap, theId));
	if (aRes != nullptr && static_cast<Image*>(aRes->mImage) != nullptr)
		return aRes->mImage;
	// A record that the program is to fill may still be empty while the allowance is set; an
	// unknown id throws even then.
	if (aRes != nullptr && mAllowMissingProgramResources && aRes->mFromProgram)
		return SharedImageRef();
	Fail(StrFormat("Image resource not found: %s", theId.c_str()));
	throw ResourceManagerException(StrFormat("Image resource not found: %s", theId.c_str()));
}

int ResourceManager::GetSoundThrow(const FenwixString& theId)
{
	SoundRes* aRes = static_cast<SoundRes*>(FindRes(mSoundMap, theId));
	if (aRes != nullptr && aRes->mSoundId != -1)
		return aRes->mSoundId;
	if (aRes != nullptr && mAllowMissingProgramResources && aRes->mFromProgram)
		return -1;
	Fail(StrFormat("Sound resource not found: %s", theId.c_str()));
	throw ResourceManagerException(StrFormat("Sound resource not found: %s", theId.c_str()));
}

Font* ResourceManager::GetFontThrow(const FenwixString& theId)
{
	FontRes* aRes = static_cast<FontRes*>(FindRes(mFontMap, theId));
	if (aRes != nullptr && aRes->mFont != nullptr)
		return aRes->mFont;
	if (aRes != nullptr && mAllowMissingProgramResources && aRes->mFromProgram)
		return nullptr;
	Fail(StrFormat("Font resource not found: %s", theId.c_str()));
	throw ResourceManagerException(StrFormat("Font resource not found: %s", theId.c_str()));
}

const XMLParamMap& ResourceManager::GetImageAttributes(const FenwixString& theId)
{
	// Static because a reference to it is returned and must outlive the call.
	static const XMLParamMap kNoAttributes;
	BaseRes* aRes = FindRes(mImageMap, theId);
	return aRes == nullptr ? kNoAttributes : aRes->mXMLAttributes;
}

bool ResourceManager::IsGroupLoaded(const FenwixString& theGroup)
{
	return mLoadedGroups.count(theGroup) != 0;
}

int ResourceManager::CountResources(const ResMap& theMap, const FenwixString& theGroup)
{
	int aCount = 0;
	for (const ResMap::value_type& anEntry : theMap)
	{
		const BaseRes* aRes = anEntry.second;
		// An empty group name counts the whole map, program records included, while a named group
		// leaves those out. With three records in a group, one of them from the program, asking
		// for that group gives 2.
		if (theGroup.empty() || (aRes->mResGroup == theGroup && !aRes->mFromProgram))
			aCount++;
	}
	return aCount;
}

int ResourceManager::GetNumImages(const FenwixString& theGroup)
{
	return CountResources(mImageMap, theGroup);
}

int ResourceManager::GetNumSounds(const FenwixString& theGroup)
{
	return CountResources(mSoundMap, theGroup);
}

int ResourceManager::GetNumFonts(const FenwixString& theGroup)
{
	return CountResources(mFontMap, theGroup);
}

int ResourceManager::GetNumResources(const FenwixString& theGroup)
{
	return GetNumImages(theGroup) + GetNumSounds(theGroup) + GetNumFonts(theGroup);
}

// On false the record did not take theImage, so it still belongs to the caller. The old image is
// released before the new one is stored.
bool ResourceManager::ReplaceImage(const FenwixString& theId, MemoryImage* theImage)
{
	ImageRes* aRes = static_cast<ImageRes*>(FindRes(mImageMap, theId));
	if (aRes == nullptr)
		return false;
	aRes->DeleteResource();
	aRes->mImage = theImage;
	// Only the record's own handle owns the image; the copies it hands out lend it.
	aRes->mImage.mOwnsUnshared = theImage != nullptr;
	return true;
}

bool ResourceManager::DeleteImage(const FenwixString& theId)
{
	return ReplaceImage(theId, nullptr);
}

bool ResourceManager::ReplaceSound(const FenwixString& theId, int theSound)
{
	SoundRes* aRes = static_cast<SoundRes*>(FindRes(mSoundMap, theId));
	if (aRes == nullptr)
		return false;
	aRes->DeleteResource();
	aRes->mSoundId = theSound;
	// The id will be released through this manager, so theSound must be one of its ids.
	aRes->mSoundManager = mApp == nullptr ? nullptr : mApp->mSoundManager;
	return true;
}

// Emptying the record deletes its old font and the picture stored beside it, so theFont must be
// neither that font nor one drawing on that picture.
bool ResourceManager::ReplaceFont(const FenwixString& theId, Font* theFont)
{
	FontRes* aRes = static_cast<FontRes*>(FindRes(mFontMap, theId));
	if (aRes == nullptr)
		return false;
	aRes->DeleteResource();
	aRes->mFont = theFont;
	return true;
}

bool ResourceManager::DeleteFont(const FenwixString& theId)
{
	return ReplaceFont(theId, nullptr);
}

// Unlike CountResources, a named group here includes the program's records too.
void ResourceManager::DeleteResources(ResMap& theMap, const FenwixString& theGroup)
{
	for (ResMap::value_type& anEntry : theMap)
	{
		if (theGroup.empty() || anEntry.second->mResGroup == theGroup)
			anEntry.second->DeleteResource();
	}
}

void ResourceManager::DeleteResources(const FenwixString& theGroup)
{
	DeleteResources(mImageMap, theGroup);
	DeleteResources(mSoundMap, theGroup);
	DeleteResources(mFontMap, theGroup);
	// Every resource is gone, so no group can stay counted as loaded.
	if (theGroup.empty())
		mLoadedGroups.clear();
	else
		mLoadedGroups.erase(theGroup);
}

void ResourceManager::DeleteExtraImageBuffers(const FenwixString& theGroup)
{
	for (ResMap::value_type& anEntry : mImageMap)
	{
		ImageRes* aRes = static_cast<ImageRes*>(anEntry.second);
		MemoryImage* anImage = aRes->mImage;
		if (anImage != nullptr && (theGroup.empty() || aRes->mResGroup == theGroup))
			anImage->DeleteExtraBuffers();
	}
}

void ResourceManager::SetAllowMissingProgramImages(bool allow)
{
	mAllowMissingProgramResources = allow;
}

FenwixString ResourceManager::DumpCurResGroup(FenwixString& theText)
{
	// Indexed by ResType, so the order must follow that enum.
	static const char* const kKinds[] = {"     res is an image\r\n", "     res is a sound\r\n",
										 "     res is a font\r\n"};
	// The list is set by StartLoadResources, which must have run first.
	FENWIX_ASSERT(mCurResGroupList != nullptr);
	theText = StrFormat("About to dump %d elements from current res group name %s\r\n",
						static_cast<int>(mCurResGroupList->size()), mCurResGroup.c_str());
	for (ResList::iterator anItr = mCurResGroupList->begin(); anItr != mCurResGroupList->end(); ++anItr)
	{
		BaseRes* aRes = *anItr;
		theText += StrFormat("%s: %s\r\n", aRes->mId.c_str(), aRes->mPath.c_str());
		theText += aRes->mFromProgram ? "     res is from program\r\n" : kKinds[aRes->mType];
		// The load iterator already stands one past the last record taken. After two records of
		// five have been taken it points at the third, so the note follows the second; before any
		// is taken, no note appears.
		if (std::next(anItr) == mCurResGroupListItr)
			theText += "iterator has reached mCurResGroupItr\r\n";
	}
	theText += "Done dumping resources\r\n";
	return theText;
}

} // namespace Fenwix
