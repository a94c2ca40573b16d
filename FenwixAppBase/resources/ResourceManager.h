#ifndef FENWIX_RESOURCES_RESOURCEMANAGER_H
#define FENWIX_RESOURCES_RESOURCEMANAGER_H

#include "core/Common.h"

namespace Fenwix
{

class FenwixAppBase;

// The catalogue of images, sounds and fonts read from the resource manifest.
class ResourceManager
{
public:
	FenwixAppBase* mApp;
	bool mHasFailed;
	FenwixString mError;

public:
	explicit ResourceManager(FenwixAppBase* theApp);
	ResourceManager(const ResourceManager&) = delete;
	ResourceManager& operator=(const ResourceManager&) = delete;
	virtual ~ResourceManager();

	// True when the root element "ResourceManifest" and its contents were read.
	bool ParseResourcesFile(const FenwixString& theFilename);
	FenwixString GetErrorText() const;

private:
	bool Fail(const FenwixString& theError);
};

} // namespace Fenwix

#endif
