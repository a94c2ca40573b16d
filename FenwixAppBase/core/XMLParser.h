#ifndef FENWIX_CORE_XMLPARSER_H
#define FENWIX_CORE_XMLPARSER_H

#include "core/Common.h"
#include "core/XMLFileState.h"

#include <cstdio>
#include <list>
#include <map>
#include <vector>

namespace Fenwix
{

enum XMLElementType
{
	XML_NONE = 0,
	XML_START = 1,
	XML_END = 2,
	XML_TEXT = 3,
	XML_INSTRUCTION = 4,
	XML_COMMENT = 5
};

typedef std::map<FenwixString, FenwixString> XMLParamMap;
typedef std::list<XMLParamMap::iterator> XMLParamMapIteratorList;

// One event of the reader; the caller keeps one record and hands it to every NextElement.
class XMLElement
{
public:
	int mType = XML_NONE;
	// The open elements when the event began: a start event's parents, an end event's path
	// including the element it closes.
	FenwixString mSection;
	FenwixString mValue;
	FenwixString mInstruction;
	XMLParamMap mAttributes;
	// The attributes in the order they were read; a name given twice is listed twice.
	XMLParamMapIteratorList mAttributeIteratorList;
};

// Inserts the attribute or replaces its value, and lists it in the order list unless the name is
// "/"; true when the name was new. The reader and the writer both add attributes this way.
bool AddXMLAttribute(XMLElement* theElement, const FenwixString& theAttribute, const FenwixString& theValue);

// A pull reader for the small XML subset the framework writes and ships: one event per call,
// failures as a bool, an error text and the line reached.
class XMLParser : public XMLFileState
{
public:
	enum XMLEncodingType
	{
		ASCII = 0,
		UTF_8 = 1,
		UTF_16 = 2,
		UTF_16_LE = 3,
		UTF_16_BE = 4
	};

	XMLParser();
	virtual ~XMLParser() = default;

	void SetEncodingType(XMLEncodingType theEncoding);
	void AllowComments(bool allow);
	bool OpenFile(const std::string& theFileName);
	void SetStringSource(const FenwixWString& theString);
	// Each byte becomes one character of value 0-255.
	void SetStringSource(const FenwixString& theString);

	// True with one event in theElement; false at the end of the input or on a failure.
	bool NextElement(XMLElement* theElement);

protected:
	typedef bool (XMLParser::*GetCharFunc)(wchar_t* theChar, bool* theError);

	void Init();
	bool AddAttribute(XMLElement* theElement, const FenwixString& theAttribute,
	                  const FenwixString& theValue);

	bool GetAsciiChar(wchar_t* theChar, bool* theError);
	bool GetUTF8Char(wchar_t* theChar, bool* theError);
	bool GetUTF16Char(wchar_t* theChar, bool* theError);
	bool GetUTF16LEChar(wchar_t* theChar, bool* theError);
	bool GetUTF16BEChar(wchar_t* theChar, bool* theError);

	bool mAllowComments;
	std::vector<wchar_t> mBufferedText;
	FenwixString mSection;
	GetCharFunc mGetCharFunc;
	bool mForcedEncodingType;
	bool mFirstChar;
	bool mByteSwap;

private:
	struct Step;
	enum ReadResult { READ_CHAR, READ_END, READ_BAD };
	enum StepResult { STEP_MORE, STEP_DONE, STEP_FAILED };

	ReadResult ReadChar(unsigned char* theChar);
	void SelectDecoder(XMLEncodingType theEncoding);
	void DetectEncoding();
	void PushBack(const FenwixString& theText);

	void ResetElement(XMLElement* theElement);
	StepResult CommentChar(XMLElement* theElement, unsigned char theChar);
	StepResult InstructionChar(XMLElement* theElement, unsigned char theChar);
	StepResult MarkupChar(XMLElement* theElement, Step* theStep, unsigned char theChar);
	StepResult BracketChar(XMLElement* theElement, Step* theStep, unsigned char theChar);
	void TakeChar(XMLElement* theElement, Step* theStep, unsigned char theChar);
	void TakeTagChar(XMLElement* theElement, Step* theStep, unsigned char theChar);
	FenwixString CompleteAttribute(XMLElement* theElement, Step* theStep);
	StepResult CloseStartTag(XMLElement* theElement, Step* theStep);
	StepResult CloseEndTag(XMLElement* theElement);

	bool ReadUTF8Sequence(int theLead, wchar_t* theChar);
	bool ReadUTF16Unit(bool bigEndian, unsigned* theUnit);
	bool ReadUTF16Char(bool bigEndian, wchar_t* theChar);
};

} // namespace Fenwix

#endif
