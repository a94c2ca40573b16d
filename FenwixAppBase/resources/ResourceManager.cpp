#include "resources/ResourceManager.h"

#include <cstdio>
#include <tinyxml.h>

namespace Fenwix
{

ResourceManager::ResourceManager(FenwixAppBase* theApp) : mApp(theApp), mHasFailed(false)
{
}

ResourceManager::~ResourceManager()
{
}

bool ResourceManager::Fail(const FenwixString& theError)
{
	mHasFailed = true;
	mError = theError;
	return false;
}

bool ResourceManager::ParseResourcesFile(const FenwixString& theFilename)
{
	FILE* aFile = fopen(theFilename.c_str(), "rb");
	if (aFile == nullptr)
		return Fail("Resource file not found: " + theFilename);
	TiXmlDocument aDocument;
	bool isParsed = aDocument.LoadFile(aFile);
	fclose(aFile);
	if (!isParsed)
		return Fail(aDocument.ErrorDesc());
	TiXmlElement* aRoot = aDocument.RootElement();
	if (aRoot == nullptr || aRoot->ValueStr() != "ResourceManifest")
		return Fail("Expecting ResourceManifest tag");
	return true;
}

FenwixString ResourceManager::GetErrorText() const
{
	return mError;
}

} // namespace Fenwix
