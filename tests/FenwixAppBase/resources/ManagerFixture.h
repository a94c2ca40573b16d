#ifndef TESTS_FENWIXAPPBASE_RESOURCES_MANAGERFIXTURE_H
#define TESTS_FENWIXAPPBASE_RESOURCES_MANAGERFIXTURE_H

// A manager without an application, its images served from memory, fed a manifest per test.

#include "FakeServices.h"
#include "ResourceTestFiles.h"
#include "images/MemoryImage.h"
#include "resources/ResourceManager.h"

#include <gtest/gtest.h>

namespace ResourceTest
{

class ManagerFixture : public ::testing::Test
{
protected:
	TempFolder mFolder;
	FakeServices mImages;
	Fenwix::ResourceManager mManager{nullptr};

	ManagerFixture() { mManager.SetServices(&mImages); }

	void Parse(const std::string& theXML)
	{
		std::string aPath = mFolder.Write("resources.xml", theXML);
		ASSERT_TRUE(mManager.ParseResourcesFile(aPath)) << mManager.GetErrorText();
	}

	Fenwix::MemoryImage* ImageOf(const std::string& theId)
	{
		return dynamic_cast<Fenwix::MemoryImage*>(mManager.GetImage(theId).get());
	}
	Fenwix::ResourceManager::ImageRes* ImageRes(const std::string& theId)
	{
		return static_cast<Fenwix::ResourceManager::ImageRes*>(mManager.mImageMap.at(theId));
	}
};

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
