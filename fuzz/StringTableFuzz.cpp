// A string table file of any bytes into the application's property maps.

#include "common/StringTable.h"

#include "FuzzApp.h"
#include "FuzzSupport.h"

using namespace Fenwix;
using FuzzSupport::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize)
{
	// The scratch file is rewritten from each input, and its path is what the loader gets.
	std::string aPath = FuzzSupport::InputFile("lang.xml", theData, theSize);
	// The last check asks for empty maps after a failed load, so the four property maps must hold
	// nothing before it.
	FenwixAppBase& anApp = FuzzApp::AppWithoutProperties();
	FenwixString anError;
	if (LoadStringTable(anApp, aPath, &anError))
		return 0;
	Check(!anError.empty(), "a failed load without its reason");
	Check(anApp.mStringProperties.empty() && anApp.mIntProperties.empty() && anApp.mBoolProperties.empty() &&
	          anApp.mDoubleProperties.empty(),
	      "a failed load stored entries");
	return 0;
}
