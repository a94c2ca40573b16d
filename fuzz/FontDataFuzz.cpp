// A font descriptor of any bytes, loaded as an image font loads its descriptor. A layer picture it
// names is looked for beside the descriptor, where none exists.

#include "graphics/FontData.h"

#include "FuzzApp.h"
#include "FuzzSupport.h"

using namespace Fenwix;
using FuzzSupport::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize)
{
	FontData aData;
	if (!aData.Load(&FuzzApp::App(), FuzzSupport::InputFile("font.txt", theData, theSize)))
		Check(!aData.mFirstError.empty(), "a failed load without its reason");
	return 0;
}
