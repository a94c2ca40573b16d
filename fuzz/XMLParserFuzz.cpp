// The XML reader on any bytes: as a string source with comments reported, and from a file with the
// decoder that the byte-order mark picks and with the UTF-8 and UTF-16 decoders forced.

#include "core/XMLParser.h"

#include "FuzzSupport.h"

using namespace Fenwix;
using FuzzSupport::Check;

namespace
{

void ReadAll(XMLParser& theParser)
{
	XMLElement anElement;
	while (theParser.NextElement(&anElement))
	{
		Check(anElement.mType >= XML_START && anElement.mType <= XML_COMMENT, "an event of no known type");
		for (XMLParamMap::iterator anAttribute : anElement.mAttributeIteratorList)
			Check(anElement.mAttributes.count(anAttribute->first) == 1, "a listed attribute not in the map");
	}
	if (theParser.HasFailed())
		Check(!theParser.GetErrorText().empty() && theParser.GetCurrentLineNum() >= 1,
		      "a failure without its reason and line");
}

void ReadFile(const std::string& thePath, bool forceEncoding, XMLParser::XMLEncodingType theEncoding)
{
	XMLParser aParser;
	if (forceEncoding)
		aParser.SetEncodingType(theEncoding);
	Check(aParser.OpenFile(thePath), "the input file does not open");
	ReadAll(aParser);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize)
{
	XMLParser aParser;
	aParser.AllowComments(true);
	aParser.SetStringSource(FuzzSupport::Bytes(theData, theSize));
	ReadAll(aParser);

	std::string aPath = FuzzSupport::InputFile("input.xml", theData, theSize);
	ReadFile(aPath, false, XMLParser::ASCII);
	ReadFile(aPath, true, XMLParser::UTF_8);
	ReadFile(aPath, true, XMLParser::UTF_16_BE);
	return 0;
}
