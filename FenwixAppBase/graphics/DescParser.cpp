/*
 * Reads descriptor files as commands and turns their arguments into strings, numbers and lists.
 * LoadDescriptor gathers characters into one command at a time, ParseDescriptorLine splits it into
 * a tree of elements, and HandleCommand receives that tree. The DataTo methods then convert single
 * elements, looking names up in mDefineMap. Lists own their children and copy them deeply, and
 * mIsList decides which type an element is cast to. Failures return false, and those passed
 * through Error also leave a message.
 */
#include "graphics/DescParser.h"

#include <algorithm>
#include <cstdio>

namespace Fenwix
{

namespace
{

bool IsQuote(char theChar)
{
	return theChar == '\'' || theChar == '"';
}

bool IsSeparator(char theChar)
{
	return theChar == ' ' || theChar == '\t' || theChar == '\n' || theChar == ',';
}

bool IsBlank(int theChar)
{
	return theChar == ' ' || theChar == '\t';
}

// A single element has depth 0, an empty list 1, and (a, (b)) 2.
int ListDepth(const DataElement* theElement)
{
	if (!theElement->mIsList)
		return 0;
	int aDepth = 0;
	for (const DataElement* anElement : static_cast<const ListDataElement*>(theElement)->mElementVector)
		aDepth = std::max(aDepth, ListDepth(anElement));
	return aDepth + 1;
}

// Lists count themselves as well as their contents, so (1, (2, 3)) gives 5.
size_t ElementCount(const DataElement* theElement)
{
	if (!theElement->mIsList)
		return 1;
	size_t aCount = 1;
	for (const DataElement* anElement : static_cast<const ListDataElement*>(theElement)->mElementVector)
		aCount += ElementCount(anElement);
	return aCount;
}

// The lexical state of the command being gathered from a descriptor file.
struct GatherState
{
	bool mAtLineStart = true;
	bool mInComment = false;
	bool mInSingleQuotes = false;
	bool mInDoubleQuotes = false;
	bool mBackslashHeld = false;

	bool InQuotes() const { return mInSingleQuotes || mInDoubleQuotes; }
};

} // namespace

DataElement::~DataElement()
{
}

SingleDataElement::SingleDataElement() : DataElement(false)
{
}

SingleDataElement::SingleDataElement(FenwixString theString) : DataElement(false), mString(std::move(theString))
{
}

DataElement* SingleDataElement::Duplicate() const
{
	return new SingleDataElement(*this);
}

ListDataElement::ListDataElement() : DataElement(true)
{
}

ListDataElement::ListDataElement(const ListDataElement& theList) : DataElement(theList)
{
	for (const DataElement* anElement : theList.mElementVector)
		mElementVector.push_back(anElement->Duplicate());
}

ListDataElement& ListDataElement::operator=(const ListDataElement& theList)
{
	// Without this test, assigning a list to itself would delete the elements it is about to copy.
	if (this == &theList)
		return *this;
	for (DataElement* anElement : mElementVector)
		delete anElement;
	mElementVector.clear();
	for (const DataElement* anElement : theList.mElementVector)
		mElementVector.push_back(anElement->Duplicate());
	return *this;
}

ListDataElement::~ListDataElement()
{
	for (DataElement* anElement : mElementVector)
		delete anElement;
}

DataElement* ListDataElement::Duplicate() const
{
	return new ListDataElement(*this);
}

DescParser::DescParser() : mCmdSep(CMDSEP_SEMICOLON), mCurrentLineNum(0)
{
}

DescParser::~DescParser()
{
}

// mError holds the latest bare message, while mFirstError keeps the earliest one together with its
// line and file. The result is false so that callers can report and fail in one return statement.
bool DescParser::Error(const FenwixString& theError)
{
	mError = theError;
	FenwixString aReport = theError;
	if (mCurrentLineNum > 0)
		aReport += StrFormat(" on Line %d", mCurrentLineNum);
	if (!mCurrentFile.empty())
		aReport += " in File '" + mCurrentFile + "'";
	KeepFirstError(aReport);
	return false;
}

void DescParser::KeepFirstError(const FenwixString& theReport)
{
	if (mFirstError.empty())
		mFirstError = theReport;
}

// Lookup is by the upper-case name, so a define can be found only if its key was stored in upper
// case. The returned element still belongs to mDefineMap and must not be deleted by the caller.
DataElement* DescParser::Dereference(const FenwixString& theString)
{
	DataElementMap::iterator anItr = mDefineMap.find(StringToUpper(theString));
	return anItr == mDefineMap.end() ? nullptr : anItr->second;
}

bool DescParser::LoadDescriptor(const FenwixString& theFileName)
{
	mCurrentLineNum = 0;
	mError.clear();
	mFirstError.clear();
	FILE* aFile = OpenDataFile(theFileName, "r");
	// A file that cannot be opened fails with both error strings empty, as Error is not called.
	if (aFile == nullptr)
		return false;
	mCurrentFile = theFileName;
	bool aSuccess = ReadCommands(aFile);
	mCurrentLine.clear();
	// Clearing the line and file keeps errors raised after the load from being reported at a place
	// in this file.
	mCurrentLineNum = 0;
	mCurrentFile.clear();
	fclose(aFile);
	return aSuccess;
}

bool DescParser::EndCommand()
{
	bool aSuccess = mCurrentLine.empty() || ParseDescriptorLine(mCurrentLine);
	mCurrentLine.clear();
	return aSuccess;
}

bool DescParser::ReadCommands(FILE* theFile)
{
	GatherState aState;
	int aNewLineCount = 0;
	for (int aChar = fgetc(theFile); aChar != EOF; aChar = fgetc(theFile))
	{
		if (aChar == '\r')
			continue;
		if (aChar == '\n')
			++aNewLineCount;
		// At a line start, blanks and empty lines are dropped and a '#' opens a comment up to the
		// newline. Newlines are counted before this, so skipped lines still count towards the line
		// number.
		if (aState.mAtLineStart)
		{
			if (IsBlank(aChar) || aChar == '\n')
				continue;
			aState.mAtLineStart = false;
			aState.mInComment = aChar == '#';
		}
		else if (aChar == '\n')
		{
			aState.mAtLineStart = true;
			if (aState.mInComment)
			{
				aState.mInComment = false;
				continue;
			}
		}
		if (aState.mInComment)
			continue;
		// A backslash in quotes is held back until the next character, so that an escaped quote
		// does not end the string. Both characters are then stored, because ParseListAt resolves
		// the escape itself.
		if (aChar == '\\' && aState.InQuotes() && !aState.mBackslashHeld)
		{
			aState.mBackslashHeld = true;
			continue;
		}
		if (aChar == '\'' && !aState.mInDoubleQuotes && !aState.mBackslashHeld)
			aState.mInSingleQuotes = !aState.mInSingleQuotes;
		else if (aChar == '"' && !aState.mInSingleQuotes && !aState.mBackslashHeld)
			aState.mInDoubleQuotes = !aState.mInDoubleQuotes;
		else if (aChar == ';' && (mCmdSep & CMDSEP_SEMICOLON) != 0 && !aState.InQuotes())
		{
			if (!EndCommand())
				return false;
			// The fresh state also counts as a line start, so a '#' comment may follow the
			// semicolon on the same line.
			aState = GatherState();
			continue;
		}
		if (aState.mBackslashHeld)
		{
			mCurrentLine += '\\';
			aState.mBackslashHeld = false;
		}
		if (mCurrentLine.empty())
			mCurrentLineNum = aNewLineCount + 1;
		mCurrentLine += static_cast<char>(aChar);
	}
	// The last command needs no semicolon; without the CMDSEP_SEMICOLON bit, the whole file is one
	// command.
	return EndCommand();
}

bool DescParser::ParseDescriptorLine(const FenwixString& theDescriptorLine)
{
	ListDataElement aParams;
	if (!ParseToList(theDescriptorLine, &aParams, false, nullptr))
		return false;
	if (aParams.mElementVector.empty())
		return true;
	// The first element names the command, so it has to be a word. aParams and its elements are
	// destroyed when this method returns.
	if (aParams.mElementVector[0]->mIsList)
		return Error("Missing Command");
	return HandleCommand(aParams);
}

bool DescParser::ParseToList(const FenwixString& theString, ListDataElement* theList, bool expectListEnd,
							 int* theStringPos)
{
	int aPos = 0;
	return ParseListAt(theString, theList, expectListEnd, theStringPos != nullptr ? theStringPos : &aPos, 1);
}

// thePos is shared by all nesting levels: an inner call stops just past its ')' and the outer one
// resumes there. theDepth starts at 1 for the top list, and the limit bounds the recursion.
bool DescParser::ParseListAt(const FenwixString& theString, ListDataElement* theList, bool expectListEnd,
							 int* thePos, int theDepth)
{
	bool inSingleQuotes = false;
	bool inDoubleQuotes = false;
	bool anEscapePending = false;
	SingleDataElement* aToken = nullptr;
	// A token joins the list at its first character, so the list already owns it if an error ends
	// the parse early.
	auto anAppend = [&](char theChar) {
		if (aToken == nullptr)
		{
			aToken = new SingleDataElement();
			theList->mElementVector.push_back(aToken);
		}
		aToken->mString += theChar;
	};
	while (*thePos >= 0 && *thePos < static_cast<int>(theString.size()))
	{
		char aChar = theString[(*thePos)++];
		if (anEscapePending)
		{
			anAppend(aChar);
			anEscapePending = false;
			continue;
		}
		bool aToggled = false;
		if (aChar == '\'' && !inDoubleQuotes)
		{
			inSingleQuotes = !inSingleQuotes;
			aToggled = true;
		}
		else if (aChar == '"' && !inSingleQuotes)
		{
			inDoubleQuotes = !inDoubleQuotes;
			aToggled = true;
		}
		if (aChar == '\\')
		{
			anEscapePending = true;
			continue;
		}
		// Quote marks stay in the token, the closing one included, so that later steps can tell
		// quoted text from a name.
		if (aToggled || inSingleQuotes || inDoubleQuotes)
		{
			anAppend(aChar);
			continue;
		}
		if (aChar == ')')
			return expectListEnd ? true : Error("Unexpected List End");
		if (aChar == '(')
		{
			if (aToken != nullptr)
				return Error("Unexpected List Start");
			if (theDepth + 1 > MAX_LIST_DEPTH)
				return Error("List Nesting Too Deep");
			ListDataElement* aSubList = new ListDataElement();
			theList->mElementVector.push_back(aSubList);
			if (!ParseListAt(theString, aSubList, true, thePos, theDepth + 1))
				return false;
		}
		else if (IsSeparator(aChar))
			aToken = nullptr;
		else
			anAppend(aChar);
	}
	if (inSingleQuotes)
		return Error("Unterminated Single Quotes");
	if (inDoubleQuotes)
		return Error("Unterminated Double Quotes");
	if (expectListEnd)
		return Error("Unterminated List");
	return true;
}

// The first character alone decides: a digit, sign or quote marks a literal, and anything else is
// taken as a name to look up.
bool DescParser::IsImmediate(const FenwixString& theString)
{
	if (theString.empty())
		return false;
	char aChar = theString[0];
	return (aChar >= '0' && aChar <= '9') || aChar == '-' || aChar == '+' || IsQuote(aChar);
}

// Quotes of the opening kind are dropped unless another stands right before them, so 'it''s'
// becomes it's.
FenwixString DescParser::Unquote(const FenwixString& theQuotedString)
{
	if (theQuotedString.empty() || !IsQuote(theQuotedString[0]))
		return theQuotedString;
	char aQuote = theQuotedString[0];
	FenwixString aResult;
	for (size_t i = 0; i < theQuotedString.size(); ++i)
	{
		if (theQuotedString[i] != aQuote || (i > 0 && theQuotedString[i - 1] == aQuote))
			aResult += theQuotedString[i];
	}
	return aResult;
}

bool DescParser::GetValues(ListDataElement* theSource, ListDataElement* theValues)
{
	size_t aCount = 0;
	return GetValuesAt(theSource, theValues, 1, &aCount);
}

// theValues is emptied first, so it must not be the same list as theSource. theCount runs across
// all levels, limiting the total size, not that of each list. On failure theValues keeps what was
// added so far.
bool DescParser::GetValuesAt(ListDataElement* theSource, ListDataElement* theValues, int theDepth, size_t* theCount)
{
	*theValues = ListDataElement();
	for (DataElement* anElement : theSource->mElementVector)
	{
		if (++*theCount > MAX_LIST_ELEMENTS)
			return Error("List Too Large");
		if (anElement->mIsList)
		{
			if (theDepth + 1 > MAX_LIST_DEPTH)
				return Error("List Nesting Too Deep");
			ListDataElement* aSubList = new ListDataElement();
			theValues->mElementVector.push_back(aSubList);
			if (!GetValuesAt(static_cast<ListDataElement*>(anElement), aSubList, theDepth + 1, theCount))
				return false;
			continue;
		}
		const FenwixString& aToken = static_cast<SingleDataElement*>(anElement)->mString;
		if (!aToken.empty() && IsQuote(aToken[0]))
			theValues->mElementVector.push_back(new SingleDataElement(Unquote(aToken)));
		else if (IsImmediate(aToken))
			theValues->mElementVector.push_back(new SingleDataElement(aToken));
		else if (!AppendDefine(aToken, theValues, theDepth, theCount))
			return false;
	}
	return true;
}

bool DescParser::AppendDefine(const FenwixString& theName, ListDataElement* theValues, int theDepth, size_t* theCount)
{
	DataElementMap::iterator anItr = mDefineMap.find(StringToUpper(theName));
	if (anItr == mDefineMap.end())
		return Error("Unable to Dereference \"" + theName + "\"");
	// The define goes one level below the current list: at depth 1, a define of depth 2 reaches
	// level 3. Both limits are checked before the copy is made.
	if (theDepth + ListDepth(anItr->second) > MAX_LIST_DEPTH)
		return Error("List Nesting Too Deep");
	// The element counted for the name itself is replaced by the define's own elements.
	*theCount += ElementCount(anItr->second) - 1;
	if (*theCount > MAX_LIST_ELEMENTS)
		return Error("List Too Large");
	// The copy keeps the define intact when theValues is freed. Names inside it are not looked up
	// here; they stay as stored.
	theValues->mElementVector.push_back(anItr->second->Duplicate());
	return true;
}

FenwixString DescParser::DataElementToString(const DataElement* theDataElement)
{
	if (!theDataElement->mIsList)
		return static_cast<const SingleDataElement*>(theDataElement)->mString;
	FenwixString aResult = "(";
	const std::vector<DataElement*>& anElements = static_cast<const ListDataElement*>(theDataElement)->mElementVector;
	for (size_t i = 0; i < anElements.size(); ++i)
	{
		if (i > 0)
			aResult += ", ";
		aResult += DataElementToString(anElements[i]);
	}
	return aResult + ")";
}

// An unknown name is no error here: its own text is the result, without quotes. A list, given
// directly or through a define, returns false with theString empty.
bool DescParser::DataToString(DataElement* theSource, FenwixString* theString)
{
	theString->clear();
	if (theSource->mIsList)
		return false;
	const FenwixString& aToken = static_cast<SingleDataElement*>(theSource)->mString;
	DataElement* aDefine = Dereference(aToken);
	if (aDefine == nullptr)
	{
		*theString = Unquote(aToken);
		return true;
	}
	if (aDefine->mIsList)
		return false;
	*theString = Unquote(static_cast<SingleDataElement*>(aDefine)->mString);
	return true;
}

bool DescParser::DataToInt(DataElement* theSource, int* theInt)
{
	*theInt = 0;
	FenwixString aString;
	// The result is not checked, so for a list an empty string goes to StringToInt, whose answer
	// is returned.
	DataToString(theSource, &aString);
	return StringToInt(aString, theInt);
}

// Accepts a list, or the name of a define that holds one. Nested lists are refused, and
// theStringVector is empty after any failure.
bool DescParser::DataToStringVector(DataElement* theSource, std::vector<FenwixString>* theStringVector)
{
	theStringVector->clear();
	ListDataElement aValues;
	if (theSource->mIsList)
	{
		if (!GetValues(static_cast<ListDataElement*>(theSource), &aValues))
			return false;
	}
	else
	{
		const FenwixString& aToken = static_cast<SingleDataElement*>(theSource)->mString;
		DataElement* aDefine = Dereference(aToken);
		if (aDefine == nullptr)
			return Error("Unable to Dereference \"" + aToken + "\"");
		if (!aDefine->mIsList)
			return false;
		aValues = *static_cast<ListDataElement*>(aDefine);
	}
	for (DataElement* anElement : aValues.mElementVector)
	{
		if (anElement->mIsList)
		{
			theStringVector->clear();
			return false;
		}
		theStringVector->push_back(static_cast<SingleDataElement*>(anElement)->mString);
	}
	return true;
}

bool DescParser::DataToIntVector(DataElement* theSource, std::vector<int>* theIntVector)
{
	theIntVector->clear();
	std::vector<FenwixString> aStrings;
	if (!DataToStringVector(theSource, &aStrings))
		return false;
	for (const FenwixString& aString : aStrings)
	{
		// A string that is not a number ends the conversion, and values read before it remain in
		// theIntVector.
		int aValue = 0;
		if (!StringToInt(aString, &aValue))
			return false;
		theIntVector->push_back(aValue);
	}
	return true;
}

bool DescParser::DataToDoubleVector(DataElement* theSource, std::vector<double>* theDoubleVector)
{
	theDoubleVector->clear();
	std::vector<FenwixString> aStrings;
	if (!DataToStringVector(theSource, &aStrings))
		return false;
	for (const FenwixString& aString : aStrings)
	{
		double aValue = 0;
		if (!StringToDouble(aString, &aValue))
			return false;
		theDoubleVector->push_back(aValue);
	}
	return true;
}

bool DescParser::DataToList(DataElement* theSource, ListDataElement* theValues)
{
	if (theSource->mIsList)
		return GetValues(static_cast<ListDataElement*>(theSource), theValues);
	// A name that is unknown or stands for a single value returns false without setting an error,
	// and leaves theValues untouched.
	DataElement* aDefine = Dereference(static_cast<SingleDataElement*>(theSource)->mString);
	if (aDefine == nullptr || !aDefine->mIsList)
		return false;
	*theValues = *static_cast<ListDataElement*>(aDefine);
	return true;
}

} // namespace Fenwix
