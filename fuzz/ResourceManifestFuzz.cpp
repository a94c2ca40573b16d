// A resource manifest of any bytes, parsed and parsed again as a reload does, then every group
// walked. Nothing is loaded: without services no picture or font would load anyway.

#include "app/FenwixAppBase.h"
#include "resources/ResourceManager.h"

#include "FuzzApp.h"
#include "FuzzSupport.h"

using namespace Fenwix;
using FuzzSupport::Check;

namespace
{

// Every record that a group lists must be alive (the sanitizer checks the touch) and of a known kind.
void WalkEveryGroup(ResourceManager& theManager)
{
	for (const ResourceManager::ResGroupMap::value_type& aGroup : theManager.mResGroupMap)
		for (const ResourceManager::BaseRes* aRes : aGroup.second)
			Check(aRes->mType >= ResourceManager::ResType_Image && aRes->mType <= ResourceManager::ResType_Font,
			      "a group lists a record of no known kind");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize)
{
	std::string aPath = FuzzSupport::InputFile("resources.xml", theData, theSize);
	ResourceManager aManager(&FuzzApp::App());
	bool aParsed = aManager.ParseResourcesFile(aPath);
	Check(aParsed == !aManager.HadError() && aParsed == aManager.GetErrorText().empty(),
	      "the error text disagrees with the result");
	WalkEveryGroup(aManager);
	aManager.ReparseResourcesFile(aPath);
	WalkEveryGroup(aManager);
	return 0;
}
