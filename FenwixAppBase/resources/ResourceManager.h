#ifndef FENWIX_RESOURCES_RESOURCEMANAGER_H
#define FENWIX_RESOURCES_RESOURCEMANAGER_H

#include "core/Common.h"
#include "core/XMLParser.h"
#include "display/SharedImage.h"
#include "images/Image.h"

#include <exception>
#include <list>
#include <map>
#include <set>
#include <vector>

namespace Fenwix
{

class DDImage;
class ResourceApp;
class Font;
class MemoryImage;
class SoundManager;

// Orders group names without regard to case.
struct StringLessNoCase
{
	bool operator()(const FenwixString& theFirst, const FenwixString& theSecond) const;
};

// Thrown by the throwing lookups with the manager's first recorded error.
class ResourceManagerException : public std::exception
{
public:
	FenwixString what;

	explicit ResourceManagerException(const FenwixString& theWhat) : what(theWhat) {}
	virtual ~ResourceManagerException() {}
};

// The catalogue of images, sounds and fonts read from the resource manifest, loaded by group or
// one resource at a time and looked up by id.
// Nothing here is locked: one thread at a time uses the manager, handed over by start-up order.
// The main thread parses and loads the first groups before the loading thread starts, the loading
// thread then loads its group, and the main thread comes back to the manager only after it has
// seen the loading thread's completion flag, which orders those uses.
class ResourceManager
{
public:
	enum ResType
	{
		ResType_Image = 0,
		ResType_Sound = 1,
		ResType_Font = 2
	};

	struct BaseRes
	{
		ResType mType;
		FenwixString mId;
		FenwixString mResGroup;
		FenwixString mPath;
		XMLParamMap mXMLAttributes;
		bool mFromProgram = false;

		explicit BaseRes(ResType theType) : mType(theType) {}
		BaseRes(const BaseRes&) = delete;
		BaseRes& operator=(const BaseRes&) = delete;
		virtual ~BaseRes() {}
		virtual void DeleteResource() {}
	};

	struct ImageRes : public BaseRes
	{
		SharedImageRef mImage;
		FenwixString mAlphaImage;
		FenwixString mAlphaGridImage;
		FenwixString mVariant;
		bool mAutoFindAlpha = true;
		bool mPalletize = true;
		bool mA4R4G4B4 = false;
		bool mA8R8G8B8 = false;
		bool mDDSurface = false;
		bool mPurgeBits = false;
		bool mMinimizeSubdivisions = false;
		int mRows = 1;
		int mCols = 1;
		uint32_t mAlphaColor = 0xFFFFFF;
		AnimInfo mAnimInfo;

		ImageRes() : BaseRes(ResType_Image) {}
		void DeleteResource() override;
	};

	struct SoundRes : public BaseRes
	{
		int mSoundId = -1;
		double mVolume = -1;
		int mPanning = 0;
		// The sound manager that holds the id; the application deletes it after the resources.
		SoundManager* mSoundManager = nullptr;

		SoundRes() : BaseRes(ResType_Sound) {}
		void DeleteResource() override;
	};

	struct FontRes : public BaseRes
	{
		Font* mFont = nullptr;
		Image* mImage = nullptr;
		FenwixString mImagePath;
		FenwixString mTags;
		bool mSysFont = false;
		bool mBold = false;
		bool mItalic = false;
		bool mUnderline = false;
		bool mShadow = false;
		int mSize = 0;

		FontRes() : BaseRes(ResType_Font) {}
		~FontRes() override;
		void DeleteResource() override;
	};

	typedef std::map<FenwixString, BaseRes*> ResMap;
	typedef std::list<BaseRes*> ResList;
	typedef std::map<FenwixString, ResList, StringLessNoCase> ResGroupMap;

	std::set<FenwixString, StringLessNoCase> mLoadedGroups;
	ResMap mImageMap;
	ResMap mSoundMap;
	ResMap mFontMap;
	XMLParser* mXMLParser = nullptr;
	FenwixString mError;
	bool mHasFailed = false;
	ResourceApp* mApp;
	FenwixString mCurResGroup;
	FenwixString mDefaultPath;
	FenwixString mDefaultIdPrefix;
	bool mAllowMissingProgramResources = false;
	bool mAllowAlreadyDefinedResources = false;
	bool mHadAlreadyDefinedError = false;
	ResGroupMap mResGroupMap;
	ResList* mCurResGroupList = nullptr;
	ResList::iterator mCurResGroupListItr;

public:
	explicit ResourceManager(ResourceApp* theApp);
	ResourceManager(const ResourceManager&) = delete;
	ResourceManager& operator=(const ResourceManager&) = delete;

	// --- Manifest parsing (ResourceManagerParse.cpp) ---
	virtual bool ParseCommonResource(XMLElement& theElement, BaseRes* theRes, ResMap& theMap);
	virtual bool ParseSoundResource(XMLElement& theElement);
	virtual bool ParseImageResource(XMLElement& theElement);
	virtual bool ParseFontResource(XMLElement& theElement);
	virtual bool ParseSetDefaults(XMLElement& theElement);
	virtual bool ParseResources();

	// --- Loading, lookup and release (ResourceManagerLoad.cpp, ResourceManager.cpp) ---
	virtual void DeleteResources(ResMap& theMap, const FenwixString& theGroup);
	virtual bool DoLoadImage(ImageRes* theRes);
	virtual bool DoLoadFont(FontRes* theRes);
	virtual bool DoLoadSound(SoundRes* theRes);
	virtual ~ResourceManager();
	virtual bool LoadNextResource();
	virtual void ResourceLoadedHook(BaseRes* theRes) {}
	virtual void StartLoadResources(const FenwixString& theGroup);
	virtual bool LoadResources(const FenwixString& theGroup);
	virtual SharedImageRef GetImageThrow(const FenwixString& theId);
	virtual int GetSoundThrow(const FenwixString& theId);
	virtual Font* GetFontThrow(const FenwixString& theId);
	virtual void DeleteResources(const FenwixString& theGroup);

	bool ParseResourcesFile(const FenwixString& theFilename);
	bool ReparseResourcesFile(const FenwixString& theFilename);
	bool HadError();
	FenwixString GetErrorText();
	// Records theErrorText unless an error is already recorded; always false.
	bool Fail(const FenwixString& theErrorText);
	bool DoParseResources();

	SharedImageRef LoadImage(const FenwixString& theId);
	Font* LoadFont(const FenwixString& theId);

	SharedImageRef GetImage(const FenwixString& theId);
	int GetSound(const FenwixString& theId);
	Font* GetFont(const FenwixString& theId);
	const XMLParamMap& GetImageAttributes(const FenwixString& theId);
	bool IsGroupLoaded(const FenwixString& theGroup);
	int GetNumImages(const FenwixString& theGroup);
	int GetNumSounds(const FenwixString& theGroup);
	int GetNumFonts(const FenwixString& theGroup);
	int GetNumResources(const FenwixString& theGroup);

	// The record owns the given image (or font); null releases what it held.
	bool ReplaceImage(const FenwixString& theId, MemoryImage* theImage);
	bool DeleteImage(const FenwixString& theId);
	bool ReplaceSound(const FenwixString& theId, int theSound);
	bool ReplaceFont(const FenwixString& theId, Font* theFont);
	bool DeleteFont(const FenwixString& theId);
	void DeleteExtraImageBuffers(const FenwixString& theGroup);
	void SetAllowMissingProgramImages(bool allow);
	FenwixString DumpCurResGroup(FenwixString& theText);

private:
	bool ParseImageAttributes(ImageRes* theRes, const XMLParamMap& theAttributes);
	bool ParseAnimAttributes(ImageRes* theRes, const XMLParamMap& theAttributes);
	bool ParseSysFontAttributes(FontRes* theRes, const XMLParamMap& theAttributes);
	bool ParseEntry(XMLElement& theElement);
	BaseRes* FileResource(XMLElement& theElement, BaseRes* theRes, ResMap& theMap);
	FenwixString ResolvePath(const FenwixString& thePath);
	bool SkipToManifestTag();

	bool LoadAlphaImage(ImageRes* theRes, DDImage* theImage);
	bool LoadAlphaGridImage(ImageRes* theRes, DDImage* theImage);
	void ApplyImageSettings(ImageRes* theRes, DDImage* theImage);
	bool MayPurgeHere(DDImage* theImage);
	Font* MakeFont(FontRes* theRes);
	Font* MakeFontOnPicture(FontRes* theRes);
	Font* DuplicateRefFont(const FenwixString& theRefId);
	static bool NeedsLoading(BaseRes* theRes);
	static void AddFontTags(Font* theFont, const FenwixString& theTags);
	int CountResources(const ResMap& theMap, const FenwixString& theGroup);
	BaseRes* FindRes(const ResMap& theMap, const FenwixString& theId);
};

// The tags of a font's "tags" attribute, split at commas, blanks, tabs, carriage returns and line
// feeds.
std::vector<FenwixString> SplitFontTags(const FenwixString& theTags);

// The comma-separated decimal list of theText into theList (cleared first); an empty text gives
// one 0.
void ReadIntVector(const FenwixString& theText, std::vector<int>& theList);

} // namespace Fenwix

#endif
