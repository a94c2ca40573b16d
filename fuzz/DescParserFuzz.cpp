// A descriptor file of any bytes through the descriptor reader, every argument of every command
// through each value conversion. The commands themselves belong to the font data reader; until it
// exists a few fixed defines stand in for the ones its Define command makes.

#include "graphics/DescParser.h"

#include "FuzzSupport.h"

using namespace Fenwix;
using FuzzSupport::Check;

namespace
{

class ConvertingParser : public DescParser
{
public:
	ConvertingParser()
	{
		mDefineMap["ONE"] = new SingleDataElement("1");
		mDefineMap["WORD"] = new SingleDataElement("'quoted word'");
		ListDataElement* aPair = new ListDataElement();
		aPair->mElementVector.push_back(new SingleDataElement("5"));
		aPair->mElementVector.push_back(new SingleDataElement("-6.5"));
		mDefineMap["PAIR"] = aPair;
		ListDataElement* aDeep = new ListDataElement();
		ListDataElement* anInner = aDeep;
		for (int aDepth = 1; aDepth < MAX_LIST_DEPTH; ++aDepth)
		{
			ListDataElement* aNext = new ListDataElement();
			anInner->mElementVector.push_back(aNext);
			anInner = aNext;
		}
		mDefineMap["DEEP"] = aDeep;
	}

	~ConvertingParser() override
	{
		for (DataElementMap::value_type& anEntry : mDefineMap)
			delete anEntry.second;
	}

	bool HandleCommand(const ListDataElement& theParams) override
	{
		Check(!theParams.mElementVector.empty() && !theParams.mElementVector[0]->mIsList,
		      "a command without its command word");
		DataElementToString(&theParams);
		for (size_t i = 1; i < theParams.mElementVector.size(); ++i)
			ConvertEveryWay(theParams.mElementVector[i]);
		return true;
	}

private:
	void ConvertEveryWay(DataElement* theArgument)
	{
		FenwixString aString;
		int anInt;
		std::vector<FenwixString> aStrings;
		std::vector<int> anInts;
		std::vector<double> aDoubles;
		ListDataElement aList;
		DataToString(theArgument, &aString);
		DataToInt(theArgument, &anInt);
		DataToStringVector(theArgument, &aStrings);
		DataToIntVector(theArgument, &anInts);
		DataToDoubleVector(theArgument, &aDoubles);
		if (DataToList(theArgument, &aList))
			DataElementToString(&aList);
	}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize)
{
	ConvertingParser aParser;
	if (!aParser.LoadDescriptor(FuzzSupport::InputFile("font.txt", theData, theSize)))
		Check(!aParser.mFirstError.empty(), "a failed load without its reason");
	return 0;
}
