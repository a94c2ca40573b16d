// A legacy widths file of any bytes, read against a 32 by 16 font picture.

#include "graphics/FontData.h"
#include "images/MemoryImage.h"

#include "FuzzSupport.h"

using namespace Fenwix;
using FuzzSupport::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize)
{
	MemoryImage aPicture;
	aPicture.Create(32, 16);
	FontData aData;
	if (!aData.LoadLegacy(&aPicture, FuzzSupport::InputFile("widths.txt", theData, theSize)))
		return 0;
	const FontLayer& aLayer = *aData.mFontLayerMap.at("");
	for (const CharData& aChar : aLayer.mCharData)
		Check(aChar.mImageRect.mX >= 0 && aChar.mImageRect.mX + aChar.mImageRect.mWidth <= aPicture.mWidth,
		      "a glyph outside the picture");
	return 0;
}
