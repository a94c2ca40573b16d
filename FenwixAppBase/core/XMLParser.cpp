/*
 * Turns a character stream into XML events, one for each successful NextElement call. Characters
 * come from mBufferedText first, then from the file through the decoder in mGetCharFunc, and go to
 * a handler chosen by the element type reached so far. mBufferedText is a stack whose back is the
 * next character, so the parser can put back a '<' or an end tag of its own making. mSection holds
 * the path of open elements between calls, while the Step flags last for one event. OpenFile and
 * SetStringSource both run Init to begin a new document.
 */
#include "core/XMLParser.h"

namespace Fenwix
{

namespace
{

// Accepts the controls 9 to 13, so vertical tab and form feed count as white space too.
bool IsXMLSpace(unsigned char theChar)
{
	return theChar == ' ' || (theChar >= '\t' && theChar <= '\r');
}

bool EndsWith(const FenwixString& theString, char theChar)
{
	return !theString.empty() && theString.back() == theChar;
}

} // namespace

// A repeated name overwrites the earlier value and gives false. The list records the order of
// arrival; "/" goes into the map but not into the list.
bool AddXMLAttribute(XMLElement* theElement, const FenwixString& theAttribute, const FenwixString& theValue)
{
	std::pair<XMLParamMap::iterator, bool> aResult =
		theElement->mAttributes.insert(XMLParamMap::value_type(theAttribute, theValue));
	if (!aResult.second)
		aResult.first->second = theValue;
	if (theAttribute != "/")
		theElement->mAttributeIteratorList.push_back(aResult.first);
	return aResult.second;
}

// The flags of one NextElement call; nothing of them carries over to the next event.
struct XMLParser::Step
{
	bool mInQuote = false;
	// Tells an empty quoted value from one not yet begun: after x="" the value text is empty, yet
	// the next word must start a new attribute.
	bool mGotEndQuote = false;
	// White space seen but not yet acted on; the next character taken decides what it separates.
	bool mHasSpace = false;
	bool mDoingAttribute = false;
	// False while the name is being read, true once '=' has been met outside quotes.
	bool mAttributeValue = false;
	// Kept as bytes so that names and values with bytes 128-255 come back as they were written.
	FenwixString mAttributeName;
	FenwixString mAttributeValueText;
};

XMLParser::XMLParser()
	: mAllowComments(false),
	  mGetCharFunc(&XMLParser::GetUTF8Char), mForcedEncodingType(false), mFirstChar(false),
	  mByteSwap(false)
{
}

void XMLParser::SetEncodingType(XMLEncodingType theEncoding)
{
	// The range check guards the table lookup in SelectDecoder. An accepted choice also stops
	// OpenFile from detecting the encoding.
	if (theEncoding < ASCII || theEncoding > UTF_16_BE)
		return;
	SelectDecoder(theEncoding);
	mForcedEncodingType = true;
}

void XMLParser::SelectDecoder(XMLEncodingType theEncoding)
{
	// Indexed by the encoding value, so the order must follow the enum.
	static const GetCharFunc aDecoders[] = {&XMLParser::GetAsciiChar, &XMLParser::GetUTF8Char,
	                                        &XMLParser::GetUTF16Char, &XMLParser::GetUTF16LEChar,
	                                        &XMLParser::GetUTF16BEChar};
	mGetCharFunc = aDecoders[theEncoding];
}

void XMLParser::AllowComments(bool allow)
{
	mAllowComments = allow;
}

bool XMLParser::OpenFile(const std::string& theFileName)
{
	if (!TakeFile(OpenDataFile(theFileName, "r"), theFileName))
		return false;
	if (!mForcedEncodingType)
		DetectEncoding();
	Init();
	return true;
}

// The byte-order mark decides; the bytes looked at stay part of the input.
void XMLParser::DetectEncoding()
{
	unsigned char aHead[3] = {0, 0, 0};
	size_t aCount = fread(aHead, 1, sizeof(aHead), mFile);
	// Rewinding also clears the end-of-file flag that a file shorter than three bytes has set.
	rewind(mFile);
	// Without a mark the bytes pass through one for one.
	SelectDecoder(ASCII);
	if (aCount >= 2 && ((aHead[0] == 0xFF && aHead[1] == 0xFE) || (aHead[0] == 0xFE && aHead[1] == 0xFF)))
		SelectDecoder(UTF_16);
	else if (aCount >= 3 && aHead[0] == 0xEF && aHead[1] == 0xBB && aHead[2] == 0xBF)
		SelectDecoder(UTF_8);
}

void XMLParser::SetStringSource(const FenwixWString& theString)
{
	Init();
	// Stored reversed, because ReadChar takes characters from the back.
	mBufferedText.assign(theString.rbegin(), theString.rend());
}

void XMLParser::SetStringSource(const FenwixString& theString)
{
	SetStringSource(StringToWString(theString));
}

void XMLParser::Init()
{
	ResetState();
	mSection.clear();
	// Lets the UTF-8 and UTF-16 decoders drop a byte-order mark at the start of the new input.
	mFirstChar = true;
	mByteSwap = false;
}

bool XMLParser::AddAttribute(XMLElement* theElement, const FenwixString& theAttribute,
                             const FenwixString& theValue)
{
	return AddXMLAttribute(theElement, theAttribute, theValue);
}

// --- Character input ---

XMLParser::ReadResult XMLParser::ReadChar(unsigned char* theChar)
{
	wchar_t aChar;
	// Waiting text must come before the file, or a '<' that was put back would be read out of
	// order.
	if (!mBufferedText.empty())
	{
		aChar = mBufferedText.back();
		mBufferedText.pop_back();
	}
	else if (mFile != nullptr)
	{
		// Must start as false, because the ASCII and UTF-16 decoders never set it and their
		// failures read as the end of input.
		bool anError = false;
		if (!(this->*mGetCharFunc)(&aChar, &anError))
			return anError ? READ_BAD : READ_END;
	}
	else
		return READ_END;
	*theChar = static_cast<unsigned char>(aChar & 0xFF);
	if (*theChar == '\n')
		mLineNum++;
	return READ_CHAR;
}

// Pushes the last character first, so the text is read in its own order and ahead of whatever was
// already waiting.
void XMLParser::PushBack(const FenwixString& theText)
{
	for (FenwixString::const_reverse_iterator anIt = theText.rbegin(); anIt != theText.rend(); ++anIt)
		mBufferedText.push_back(static_cast<unsigned char>(*anIt));
}

bool XMLParser::GetAsciiChar(wchar_t* theChar, bool* theError)
{
	int aByte = fgetc(mFile);
	if (aByte == EOF)
		return false;
	*theChar = static_cast<wchar_t>(aByte);
	return true;
}

bool XMLParser::GetUTF8Char(wchar_t* theChar, bool* theError)
{
	// Goes round a second time only when the first character is a byte-order mark. Later marks are
	// passed on as characters.
	for (;;)
	{
		int aLead = fgetc(mFile);
		if (aLead == EOF)
		{
			*theError = false;
			return false;
		}
		if (aLead < 0x80)
			*theChar = static_cast<wchar_t>(aLead);
		else if (!ReadUTF8Sequence(aLead, theChar))
		{
			*theError = true;
			return false;
		}
		bool aLeadingMark = mFirstChar && *theChar == 0xFEFF;
		mFirstChar = false;
		if (!aLeadingMark)
			return true;
	}
}

// A sequence of 2 to 5 bytes after theLead; overlong forms, surrogates and U+FFFE/U+FFFF fail.
bool XMLParser::ReadUTF8Sequence(int theLead, wchar_t* theChar)
{
	static const int aMaskData[] = {0xC0, 0xE0, 0xF0, 0xF8, 0xFC};
	int aLength = 0;
	// The top bits of the lead give the length: 110xxxxx means 2, 1110xxxx means 3, and so on up
	// to 5. A stray continuation byte or a lead from 0xFC up matches nothing and fails.
	for (int i = 0; i < 4 && aLength == 0; i++)
		if ((theLead & aMaskData[i + 1]) == aMaskData[i])
			aLength = i + 2;
	if (aLength == 0)
		return false;
	// Keeps the value bits of the lead, to which each following byte adds six: E2 82 AC gives 2,
	// then 0x82, then 0x20AC.
	unsigned long aValue = theLead & (0xFF >> (aLength + 1));
	int aSecond = 0;
	for (int i = 1; i < aLength; i++)
	{
		int aByte = fgetc(mFile);
		if (aByte == EOF || (aByte & 0xC0) != 0x80)
			return false;
		if (i == 1)
			aSecond = aByte;
		aValue = (aValue << 6) | (aByte & 0x3F);
	}
	// A sequence is overlong when the masked bits of the lead, and from three bytes on also those
	// of the second byte, are all zero. E0 9F fails because 0x9F lacks the 0x20 bit, while E0 A0
	// passes. For two bytes the lead alone decides, and C0 and C1 fail.
	static const int aLeadOverlong[] = {0x3E, 0x1F, 0x0F, 0x07};
	static const int aSecondOverlong[] = {0xFF, 0x20, 0x30, 0x38};
	bool anOverlong = (theLead & aLeadOverlong[aLength - 2]) == 0 &&
	                  (aLength == 2 || (aSecond & aSecondOverlong[aLength - 2]) == 0);
	if (anOverlong || (aValue >= 0xD800 && aValue <= 0xDFFF) || aValue == 0xFFFE || aValue == 0xFFFF)
		return false;
	*theChar = static_cast<wchar_t>(aValue);
	return true;
}

bool XMLParser::ReadUTF16Unit(bool bigEndian, unsigned* theUnit)
{
	int aFirst = fgetc(mFile);
	// Half a unit at the end of the file counts as no unit.
	int aSecond = aFirst == EOF ? EOF : fgetc(mFile);
	if (aSecond == EOF)
		return false;
	*theUnit = bigEndian ? static_cast<unsigned>((aFirst << 8) | aSecond)
	                     : static_cast<unsigned>((aSecond << 8) | aFirst);
	return true;
}

// A lone or reversed surrogate ends the input, as the end of the file does.
bool XMLParser::ReadUTF16Char(bool bigEndian, wchar_t* theChar)
{
	unsigned aUnit;
	if (!ReadUTF16Unit(bigEndian, &aUnit) || (aUnit >= 0xDC00 && aUnit <= 0xDFFF))
		return false;
	if (aUnit < 0xD800 || aUnit > 0xDBFF)
	{
		*theChar = static_cast<wchar_t>(aUnit);
		return true;
	}
	// The two halves carry ten bits each above 0x10000: D83D DE00 becomes 0x1F600.
	unsigned aLow;
	if (!ReadUTF16Unit(bigEndian, &aLow) || aLow < 0xDC00 || aLow > 0xDFFF)
		return false;
	*theChar = static_cast<wchar_t>(0x10000 + ((aUnit - 0xD800) << 10) + (aLow - 0xDC00));
	return true;
}

// Without a byte-order mark the units are taken as little-endian.
bool XMLParser::GetUTF16Char(wchar_t* theChar, bool* theError)
{
	if (mFirstChar)
	{
		mFirstChar = false;
		// The first unit is read as little-endian, so the bytes FF FE give 0xFEFF and keep that
		// order, while FE FF give 0xFFFE and switch to big-endian. Another unit is data, and the
		// file goes back to this position.
		long aStart = ftell(mFile);
		unsigned aUnit;
		if (ReadUTF16Unit(false, &aUnit) && (aUnit == 0xFEFF || aUnit == 0xFFFE))
			mByteSwap = aUnit == 0xFFFE;
		else
			fseek(mFile, aStart, SEEK_SET);
	}
	return ReadUTF16Char(mByteSwap, theChar);
}

bool XMLParser::GetUTF16LEChar(wchar_t* theChar, bool* theError)
{
	return ReadUTF16Char(false, theChar);
}

bool XMLParser::GetUTF16BEChar(wchar_t* theChar, bool* theError)
{
	return ReadUTF16Char(true, theChar);
}

// --- Events ---

void XMLParser::ResetElement(XMLElement* theElement)
{
	theElement->mType = XML_NONE;
	// Copied before the tag changes the path: in <a><b></b> the start of b reports "a" and its end
	// "a/b".
	theElement->mSection = mSection;
	theElement->mValue.clear();
	theElement->mAttributes.clear();
	theElement->mAttributeIteratorList.clear();
	theElement->mInstruction.clear();
}

// False means either the end of the input or a failure, which HasFailed tells apart.
bool XMLParser::NextElement(XMLElement* theElement)
{
	ResetElement(theElement);
	Step aStep;
	for (;;)
	{
		unsigned char aChar;
		ReadResult aRead = ReadChar(&aChar);
		if (aRead == READ_BAD)
		{
			Fail("Illegal Character");
			return false;
		}
		if (aRead == READ_END)
		{
			// White space alone leaves the type at XML_NONE, so it may trail the document; an
			// unfinished tag or text is an error.
			if (theElement->mType != XML_NONE)
				Fail("Unexpected End of File");
			return false;
		}

		StepResult aResult;
		if (theElement->mType == XML_COMMENT)
			aResult = CommentChar(theElement, aChar);
		else if (theElement->mType == XML_INSTRUCTION)
			aResult = InstructionChar(theElement, aChar);
		else
			aResult = MarkupChar(theElement, &aStep, aChar);

		if (aResult == STEP_FAILED)
			return false;
		if (aResult == STEP_DONE)
		{
			// Decoding waits until the handlers have stored or compared the raw name, so mSection
			// holds names as they were written.
			theElement->mValue = XMLDecodeString(theElement->mValue);
			if (theElement->mType != XML_COMMENT || mAllowComments)
				return true;
			// An unwanted comment is dropped, and the loop goes on to the next event with fresh
			// flags.
			ResetElement(theElement);
			aStep = Step();
		}
	}
}

XMLParser::StepResult XMLParser::CommentChar(XMLElement* theElement, unsigned char theChar)
{
	// The comment text gathers here while mValue stays "!--"; the closing "-->" is cut off at the
	// end.
	FenwixString& aText = theElement->mInstruction;
	aText += static_cast<char>(theChar);
	if (theChar == '>' && aText.size() > 2 && aText.compare(aText.size() - 3, 2, "--") == 0)
	{
		aText.erase(aText.size() - 3);
		return STEP_DONE;
	}
	return STEP_MORE;
}

XMLParser::StepResult XMLParser::InstructionChar(XMLElement* theElement, unsigned char theChar)
{
	// Characters before the first white space form the target, and that space is the first
	// character of mInstruction. <?xml a?> gives "xml" and " a".
	bool aTarget = theElement->mInstruction.empty() && !IsXMLSpace(theChar);
	FenwixString& aText = aTarget ? theElement->mValue : theElement->mInstruction;
	aText += static_cast<char>(theChar);
	if (theChar == '>' && aText.size() > 1 && aText[aText.size() - 2] == '?')
	{
		aText.erase(aText.size() - 2);
		return STEP_DONE;
	}
	return STEP_MORE;
}

XMLParser::StepResult XMLParser::MarkupChar(XMLElement* theElement, Step* theStep, unsigned char theChar)
{
	int& aType = theElement->mType;
	// Quotes are tested first so that brackets, slashes and white space inside them are plain
	// characters.
	if (theChar == '"')
	{
		theStep->mInQuote = !theStep->mInQuote;
		if (!theStep->mInQuote)
			theStep->mGotEndQuote = true;
		// In text the quote mark itself is kept; in a tag it only delimits.
		if (aType == XML_NONE || aType == XML_TEXT)
			TakeChar(theElement, theStep, theChar);
		return STEP_MORE;
	}
	if (theStep->mInQuote)
	{
		TakeChar(theElement, theStep, theChar);
		return STEP_MORE;
	}
	if (theChar == '<' || theChar == '>')
		return BracketChar(theElement, theStep, theChar);
	// These characters change the type only directly after '<'. A later '/' is taken like other
	// characters and left to CloseStartTag.
	if ((theChar == '/' || theChar == '?') && aType == XML_START && theElement->mValue.empty())
	{
		aType = theChar == '/' ? XML_END : XML_INSTRUCTION;
		return STEP_MORE;
	}
	if (IsXMLSpace(theChar))
	{
		// Leading white space is not noted, so it cannot become a space in the text.
		if (!theElement->mValue.empty())
			theStep->mHasSpace = true;
		if (aType == XML_START && theElement->mValue == "!--")
			aType = XML_COMMENT;
		return STEP_MORE;
	}
	// This limit holds outside quotes; quoted bytes were taken above.
	if (theChar < ' ' || theChar >= 128)
	{
		Fail("Illegal Character");
		return STEP_FAILED;
	}
	TakeChar(theElement, theStep, theChar);
	return STEP_MORE;
}

XMLParser::StepResult XMLParser::BracketChar(XMLElement* theElement, Step* theStep, unsigned char theChar)
{
	int& aType = theElement->mType;
	if (theChar == '<' && aType == XML_TEXT)
	{
		// Text ends where the next tag begins, and its '<' goes back so that the following call
		// starts with it.
		mBufferedText.push_back('<');
		return STEP_DONE;
	}
	if (theChar == '<' && aType == XML_NONE)
	{
		aType = XML_START;
		return STEP_MORE;
	}
	if (theChar == '>' && aType == XML_START)
		return CloseStartTag(theElement, theStep);
	if (theChar == '>' && aType == XML_END)
		return CloseEndTag(theElement);
	// What is left is a '<' inside a tag or a '>' without one.
	Fail(theChar == '<' ? "Unexpected '<'" : "Unexpected '>'");
	return STEP_FAILED;
}

// Whitespace runs in text and end tags fold into one space; leading and trailing runs vanish.
void XMLParser::TakeChar(XMLElement* theElement, Step* theStep, unsigned char theChar)
{
	if (theElement->mType == XML_NONE)
		theElement->mType = XML_TEXT;
	if (theElement->mType == XML_START)
	{
		TakeTagChar(theElement, theStep, theChar);
		return;
	}
	// The space is written only when another character follows, which is how a trailing run
	// disappears.
	if (theStep->mHasSpace)
	{
		theElement->mValue += ' ';
		theStep->mHasSpace = false;
	}
	theElement->mValue += static_cast<char>(theChar);
}

void XMLParser::TakeTagChar(XMLElement* theElement, Step* theStep, unsigned char theChar)
{
	if (theStep->mHasSpace)
	{
		// White space starts a new attribute unless it stands beside '='. In x = "1" y="2" the
		// gaps around the first '=' still belong to x, while y finds a filled value and so
		// completes x.
		bool aNewAttribute = !theStep->mDoingAttribute ||
		                     (!theStep->mAttributeValue && theChar != '=') ||
		                     (theStep->mAttributeValue &&
		                      (!theStep->mAttributeValueText.empty() || theStep->mGotEndQuote));
		if (aNewAttribute)
		{
			if (theStep->mDoingAttribute)
				CompleteAttribute(theElement, theStep);
			else
				theStep->mDoingAttribute = true;
			theStep->mAttributeValue = false;
		}
		theStep->mHasSpace = false;
	}
	if (!theStep->mDoingAttribute)
		theElement->mValue += static_cast<char>(theChar);
	else if (theChar == '=' && !theStep->mInQuote)
	{
		// Inside quotes '=' is part of the value, so a value such as "a=b" survives a round trip.
		theStep->mAttributeValue = true;
		// Forgets the quotes of an earlier attribute; otherwise a space between '=' and the value
		// would end this attribute too soon.
		theStep->mGotEndQuote = false;
	}
	else if (theStep->mAttributeValue)
		theStep->mAttributeValueText += static_cast<char>(theChar);
	else
		theStep->mAttributeName += static_cast<char>(theChar);
}

FenwixString XMLParser::CompleteAttribute(XMLElement* theElement, Step* theStep)
{
	// Name and value are decoded only here, after the tag syntax has been read from the raw text.
	FenwixString aName = XMLDecodeString(theStep->mAttributeName);
	AddAttribute(theElement, aName, XMLDecodeString(theStep->mAttributeValueText));
	theStep->mAttributeName.clear();
	theStep->mAttributeValueText.clear();
	return aName;
}

XMLParser::StepResult XMLParser::CloseStartTag(XMLElement* theElement, Step* theStep)
{
	// An empty element shows its '/' in one of three places: <a /> leaves it as an attribute name,
	// <a x="1"/> at the end of the value and <a/> at the end of the tag name.
	bool anEmptyElement = theStep->mAttributeName == "/";
	if (!anEmptyElement && !theStep->mAttributeName.empty())
	{
		// The '/' of "/>" sits at the end of the undecoded value; taking it off before decoding
		// keeps a value from being decoded twice.
		anEmptyElement = EndsWith(theStep->mAttributeValueText, '/');
		if (anEmptyElement)
			theStep->mAttributeValueText.pop_back();
		CompleteAttribute(theElement, theStep);
	}
	else if (!anEmptyElement && EndsWith(theElement->mValue, '/'))
	{
		theElement->mValue.pop_back();
		anEmptyElement = true;
	}
	if (anEmptyElement)
	{
		// With this end tag put back, the next call reports XML_END, and callers see <a/> just as
		// <a></a>.
		PushBack("</" + theElement->mValue + ">");
		theStep->mAttributeName.clear();
	}
	if (!mSection.empty())
		mSection += '/';
	mSection += theElement->mValue;
	return STEP_DONE;
}

XMLParser::StepResult XMLParser::CloseEndTag(XMLElement* theElement)
{
	if (mSection.empty())
	{
		Fail("Unexpected End");
		return STEP_FAILED;
	}
	// The part after the last slash is the innermost open element. With "a/b", </b> matches and
	// leaves "a"; closing a then leaves the path empty.
	size_t aSlash = mSection.rfind('/');
	size_t aNameStart = aSlash == FenwixString::npos ? 0 : aSlash + 1;
	FenwixString anOpenName = mSection.substr(aNameStart);
	if (anOpenName != theElement->mValue)
	{
		Fail("End '" + theElement->mValue + "' Doesn't Match Start '" + anOpenName + "'");
		return STEP_FAILED;
	}
	mSection.erase(aSlash == FenwixString::npos ? 0 : aSlash);
	return STEP_DONE;
}

} // namespace Fenwix
