#ifndef TESTS_FENWIXAPPBASE_RESOURCES_MANAGERFIXTURE_H
#define TESTS_FENWIXAPPBASE_RESOURCES_MANAGERFIXTURE_H

// A manager on an application without a window, fed a manifest per test. The test's folder is the
// working directory, so manifests name their pictures as the game's do, relative to it.

#include "support/TempFolder.h"
#include "app/FenwixAppBase.h"
#include "display/DDImage.h"
#include "resources/ResourceManager.h"
#include "support/JpegTestFiles.h"

#include <gtest/gtest.h>

#include <map>
#include <unistd.h>

namespace ResourceTest
{

// Counts the picture files that the application loads, by name.
class CountingApp : public Fenwix::FenwixAppBase
{
public:
	std::map<std::string, int> mLoads;

	Fenwix::DDImage* GetImage(const std::string& theFileName, bool commitBits) override
	{
		mLoads[theFileName]++;
		return FenwixAppBase::GetImage(theFileName, commitBits);
	}
};

// Enters a folder for its lifetime.
class WorkingDirectory
{
public:
	explicit WorkingDirectory(const std::string& thePath)
	{
		char aBuffer[4096];
		if (getcwd(aBuffer, sizeof(aBuffer)) != nullptr)
			mPrevious = aBuffer;
		EXPECT_EQ(0, chdir(thePath.c_str()));
	}
	~WorkingDirectory()
	{
		if (!mPrevious.empty())
		{
			EXPECT_EQ(0, chdir(mPrevious.c_str()));
		}
	}
	WorkingDirectory(const WorkingDirectory&) = delete;
	WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
	std::string mPrevious;
};

class ManagerFixture : public ::testing::Test
{
protected:
	TempFolder mFolder;
	WorkingDirectory mWorkingDirectory{mFolder.Path()};
	CountingApp mApp;
	Fenwix::ResourceManager mManager{&mApp};

	void Parse(const std::string& theXML)
	{
		std::string aPath = mFolder.Write("resources.xml", theXML);
		ASSERT_TRUE(mManager.ParseResourcesFile(aPath)) << mManager.GetErrorText();
	}

	// A one-valued greyscale JPEG, which decodes to exactly that value; theName without ".jpg".
	void AddPicture(const std::string& theName, int theWidth, int theHeight, uint8_t theGrey)
	{
		Fenwix::JpegTest::WriteGreyJpeg(mFolder.File(theName + ".jpg"), theWidth, theHeight, theGrey);
	}

	// What the decoder makes of a picture written here, as opaque pixels.
	std::vector<uint32_t> Decoded(const std::string& theName)
	{
		return Fenwix::JpegTest::DecodeWithLibjpeg(mFolder.File(theName + ".jpg"));
	}

	Fenwix::DDImage* ImageOf(const std::string& theId) { return mManager.GetImage(theId); }
	Fenwix::ResourceManager::ImageRes* ImageRes(const std::string& theId)
	{
		return static_cast<Fenwix::ResourceManager::ImageRes*>(mManager.mImageMap.at(theId));
	}
	Fenwix::SharedImage& SharedEntry(const std::string& theFileName, const std::string& theVariant = "")
	{
		return mApp.mSharedImages.mMap.at({Fenwix::StringToUpper(theFileName), Fenwix::StringToUpper(theVariant)});
	}
};

// The image a handle holds, for comparing.
inline Fenwix::Image* ImageIn(Fenwix::SharedImageRef theRef)
{
	return theRef;
}

// A manifest of one group per argument pair: the group's name, then its entries.
inline std::string Manifest(std::initializer_list<std::pair<std::string, std::string>> theGroups)
{
	std::string aXML = "<ResourceManifest>\n";
	for (const auto& aGroup : theGroups)
		aXML += "<Resources id=\"" + aGroup.first + "\">\n" + aGroup.second + "\n</Resources>\n";
	return aXML + "</ResourceManifest>\n";
}

} // namespace ResourceTest

#endif
