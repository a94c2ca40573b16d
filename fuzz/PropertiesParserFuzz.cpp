// A properties file of any bytes into the application's property maps, both ways the framework
// reads one: through the file's bytes as UTF-8 text, and straight from the file.

#include "app/PropertiesParser.h"

#include "FuzzApp.h"
#include "FuzzSupport.h"

using namespace Fenwix;
using FuzzSupport::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize)
{
	std::string aPath = FuzzSupport::InputFile("input.xml", theData, theSize);
	FuzzApp::AppWithoutProperties().LoadProperties(aPath, true, false);

	PropertiesParser aParser(&FuzzApp::AppWithoutProperties());
	bool aParsed = aParser.ParsePropertiesFile(aPath);
	Check(aParsed == aParser.GetErrorText().empty(), "the error text disagrees with the result");
	return 0;
}
