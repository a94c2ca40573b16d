#ifndef FENWIX_GRAPHICS_DESCPARSER_H
#define FENWIX_GRAPHICS_DESCPARSER_H

#include "core/Common.h"

#include <map>
#include <vector>

namespace Fenwix
{

// A value of the descriptor language: one token, or a parenthesised list of values.
class DataElement
{
public:
	bool mIsList;

public:
	explicit DataElement(bool theIsList) : mIsList(theIsList) {}
	DataElement(const DataElement& theElement) = default;
	DataElement& operator=(const DataElement& theElement) = default;
	virtual ~DataElement();
	virtual DataElement* Duplicate() const = 0;
};

class SingleDataElement : public DataElement
{
public:
	// The token as written: quotes and doubled quotes stay until a conversion unquotes them.
	FenwixString mString;

public:
	SingleDataElement();
	explicit SingleDataElement(FenwixString theString);
	DataElement* Duplicate() const override;
};

class ListDataElement : public DataElement
{
public:
	// Owned: deleted with the list.
	std::vector<DataElement*> mElementVector;

public:
	ListDataElement();
	ListDataElement(const ListDataElement& theList);
	ListDataElement& operator=(const ListDataElement& theList);
	~ListDataElement() override;
	DataElement* Duplicate() const override;
};

typedef std::map<FenwixString, DataElement*> DataElementMap;

// Reads a descriptor file, cuts it into commands ended by ';', parses each into a list whose first
// element is the command word and hands it to HandleCommand.
class DescParser
{
public:
	enum
	{
		CMDSEP_SEMICOLON = 1
	};

	// Lists nest at most this deep, the command itself counting as one: parsing, copying and freeing
	// them all recurse.
	static const int MAX_LIST_DEPTH = 32;
	// Defines that name earlier defines multiply; this bounds what one command's values may grow to.
	static const size_t MAX_LIST_ELEMENTS = 1 << 16;

	int mCmdSep;
	FenwixString mError;
	// The first error of the current load with its line and file; empty while none happened.
	FenwixString mFirstError;
	int mCurrentLineNum;
	FenwixString mCurrentLine;
	DataElementMap mDefineMap;

public:
	DescParser();
	virtual bool Error(const FenwixString& theError);
	virtual DataElement* Dereference(const FenwixString& theString);
	virtual bool HandleCommand(const ListDataElement& theParams) = 0;
	virtual ~DescParser();

	bool LoadDescriptor(const FenwixString& theFileName);
	bool ParseDescriptorLine(const FenwixString& theDescriptorLine);
	bool ParseToList(const FenwixString& theString, ListDataElement* theList, bool expectListEnd, int* theStringPos);
	bool IsImmediate(const FenwixString& theString);
	FenwixString Unquote(const FenwixString& theQuotedString);
	bool GetValues(ListDataElement* theSource, ListDataElement* theValues);
	FenwixString DataElementToString(const DataElement* theDataElement);
	bool DataToString(DataElement* theSource, FenwixString* theString);
	bool DataToInt(DataElement* theSource, int* theInt);
	bool DataToStringVector(DataElement* theSource, std::vector<FenwixString>* theStringVector);
	bool DataToIntVector(DataElement* theSource, std::vector<int>* theIntVector);
	bool DataToDoubleVector(DataElement* theSource, std::vector<double>* theDoubleVector);
	bool DataToList(DataElement* theSource, ListDataElement* theValues);

protected:
	// Keeps theReport when it is the first error since the load began.
	void KeepFirstError(const FenwixString& theReport);

private:
	FenwixString mCurrentFile;

	bool ParseListAt(const FenwixString& theString, ListDataElement* theList, bool expectListEnd, int* thePos,
					 int theDepth);
	bool GetValuesAt(ListDataElement* theSource, ListDataElement* theValues, int theDepth, size_t* theCount);
	bool AppendDefine(const FenwixString& theName, ListDataElement* theValues, int theDepth, size_t* theCount);
	bool ReadCommands(FILE* theFile);
	bool EndCommand();
};

} // namespace Fenwix

#endif
