// A properties file of any bytes into a fresh application's property maps.

#include "core/FenwixAppBase.h"
#include "core/PropertiesParser.h"

#include "FuzzSupport.h"

using namespace Fenwix;
using FuzzSupport::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize)
{
	std::string aPath = FuzzSupport::InputFile("input.xml", theData, theSize);
	FenwixAppBase anApp;
	PropertiesParser aParser(&anApp);
	bool aParsed = aParser.ParsePropertiesFile(aPath);
	Check(aParsed == aParser.GetErrorText().empty(), "the error text disagrees with the result");
	return 0;
}
