/*
 * Answers image, font and surface requests of resource code from tables that a test fills in
 * first, and keeps notes the test can check afterwards. GetSharedImage looks in a weak map and
 * falls back on DecodeImage, which builds a fresh MemoryImage from mFiles; GetImage decodes as
 * well but bypasses the sharing. Pictures, font files and surfaces have to be registered before
 * the tested code runs, because an unregistered one yields null or false.
 */
#ifndef TESTS_FENWIXAPPBASE_RESOURCES_FAKESERVICES_H
#define TESTS_FENWIXAPPBASE_RESOURCES_FAKESERVICES_H

// Image services over pictures held in memory: a shared-image map keyed like the application's
// (upper-cased file and variant), with counts of what was decoded and asked for.

#include "core/Common.h"
#include "graphics/Font.h"
#include "images/MemoryImage.h"
#include "resources/ResourceServices.h"

#include <map>
#include <set>
#include <utility>
#include <vector>

namespace ResourceTest
{

struct Picture
{
	int mWidth;
	int mHeight;
	std::vector<uint32_t> mPixels;
};

// An image font made from a descriptor, with the tags it was given.
class FakeFont : public Fenwix::Font
{
public:
	std::string mDescriptor;
	Fenwix::Image* mImage = nullptr;
	std::vector<std::string> mTags;
	bool mPrepared = false;

	Fenwix::Font* Duplicate() override { return new FakeFont(*this); }
};

class FakeServices : public Fenwix::ResourceServices
{
public:
	// Looked up by exact spelling, unlike mShared, which ignores case.
	std::map<std::string, Picture> mFiles;
	std::map<std::string, int> mDecodes;
	// Weak, so the map keeps no image alive: once the last reference goes, the entry expires and
	// the next request decodes again.
	std::map<std::pair<std::string, std::string>, std::weak_ptr<Fenwix::Image>> mShared;
	// The alpha compose colour at each new shared image, and the colour now.
	std::vector<uint32_t> mComposeColors;
	uint32_t mComposeColor = 0xFFFFFF;
	std::set<Fenwix::MemoryImage*> mSurfaces;
	std::set<Fenwix::MemoryImage*> mWantSurface;
	// Descriptor files that hold a font.
	std::set<std::string> mFontFiles;

	// A picture of one colour.
	void AddPicture(const std::string& thePath, int theWidth, int theHeight, uint32_t theColor)
	{
		mFiles[thePath] = Picture{theWidth, theHeight,
								  std::vector<uint32_t>(static_cast<size_t>(theWidth * theHeight), theColor)};
	}

	void SetAlphaComposeColor(uint32_t theColor) override { mComposeColor = theColor; }

	Fenwix::ResourceImageRef GetSharedImage(const std::string& theFileName, const std::string& theVariant,
											bool* isNew) override
	{
		std::pair<std::string, std::string> aKey(Fenwix::StringToUpper(theFileName), Fenwix::StringToUpper(theVariant));
		// operator[] adds an empty entry for an unknown key, so unknown and expired images take
		// the same path below.
		if (Fenwix::ResourceImageRef anImage = mShared[aKey].lock())
		{
			*isNew = false;
			return anImage;
		}
		*isNew = true;
		mComposeColors.push_back(mComposeColor);
		// A file that is not in mFiles gives a null reference while isNew stays true; a later
		// request tries again.
		Fenwix::ResourceImageRef anImage(DecodeImage(theFileName));
		mShared[aKey] = anImage;
		return anImage;
	}

	// Makes a new image at each call, and only a successful decode is counted.
	Fenwix::MemoryImage* DecodeImage(const std::string& theFileName) override
	{
		std::map<std::string, Picture>::const_iterator anItr = mFiles.find(theFileName);
		if (anItr == mFiles.end())
			return nullptr;
		mDecodes[theFileName]++;
		Fenwix::MemoryImage* anImage = new Fenwix::MemoryImage(nullptr);
		anImage->SetBits(anItr->second.mPixels.data(), anItr->second.mWidth, anItr->second.mHeight);
		return anImage;
	}

	Fenwix::Image* GetImage(const std::string& theFileName, bool commitBits) override
	{
		Fenwix::MemoryImage* anImage = DecodeImage(theFileName);
		if (anImage != nullptr && commitBits)
			anImage->CommitBits();
		return anImage;
	}

	bool HasSurface(Fenwix::MemoryImage* theImage) override { return mSurfaces.count(theImage) != 0; }
	void SetWantDDSurface(Fenwix::MemoryImage* theImage) override { mWantSurface.insert(theImage); }

	Fenwix::Font* MakeImageFont(Fenwix::Image* theFontImage, const std::string& theFileName) override
	{
		if (mFontFiles.count(theFileName) == 0)
			return nullptr;
		FakeFont* aFont = new FakeFont();
		aFont->mDescriptor = theFileName;
		aFont->mImage = theFontImage;
		return aFont;
	}

	void AddFontTags(Fenwix::Font* theFont, const std::vector<std::string>& theTags) override
	{
		// The cast holds only for fonts that came from MakeImageFont or from Duplicate.
		FakeFont* aFont = static_cast<FakeFont*>(theFont);
		aFont->mTags.insert(aFont->mTags.end(), theTags.begin(), theTags.end());
		aFont->mPrepared = true;
	}

	bool IsShared(const std::string& theFileName, const std::string& theVariant = "")
	{
		// An unknown key gains an empty entry here, which counts as expired and so as not shared.
		return !mShared[std::make_pair(Fenwix::StringToUpper(theFileName), Fenwix::StringToUpper(theVariant))]
					.expired();
	}
};

} // namespace ResourceTest

#endif
