/*
 * Reads an XML properties document element by element and stores each entry in the application
 * through mApp. Both public calls create a fresh XMLParser and hand over to DoParseProperties,
 * which works down through ParseTopLevel and ParseProperties to a reader for the entry's shape and
 * then to StoreProperty. The levels all pull from the same mXMLParser, so a reader must consume
 * its element through the end tag before it returns true. False travels back up and stops the
 * parse, while Fail records the message and sets the flag that decides the final result.
 */
#include "app/PropertiesParser.h"

#include "app/FenwixAppBase.h"
#include "core/Buffer.h"

namespace Fenwix
{

PropertiesParser::PropertiesParser(FenwixAppBase* theApp) : mApp(theApp), mHasFailed(false)
{
}

PropertiesParser::~PropertiesParser() = default;

bool PropertiesParser::ParsePropertiesFile(const std::string& theFilename)
{
	mXMLParser.reset(new XMLParser());
	mXMLParser->OpenFile(theFilename);
	return DoParseProperties();
}

bool PropertiesParser::ParsePropertiesBuffer(const Buffer& theBuffer)
{
	mXMLParser.reset(new XMLParser());
	// The conversion stops at the first invalid UTF-8 sequence, so the parser sees only the text
	// before it.
	mXMLParser->SetStringSource(theBuffer.UTF8ToWideString());
	return DoParseProperties();
}

FenwixString PropertiesParser::GetErrorText()
{
	return mError;
}

void PropertiesParser::Fail(const FenwixString& theErrorText)
{
	if (mHasFailed)
		return;
	mHasFailed = true;
	mError = theErrorText;
	if (mXMLParser->GetCurrentLineNum() > 0)
		mError += StrFormat(" on Line %d", mXMLParser->GetCurrentLineNum());
	if (!mXMLParser->GetFileName().empty())
		mError += StrFormat(" in File '%s'", mXMLParser->GetFileName().c_str());
}

bool PropertiesParser::DoParseProperties()
{
	XMLElement anElement;
	while (!mXMLParser->HasFailed() && mXMLParser->NextElement(&anElement) && ParseTopLevel(anElement))
		;
	// The readers return false without a message when NextElement delivers nothing, so the
	// parser's own error is collected here.
	if (mXMLParser->HasFailed())
		Fail(mXMLParser->GetErrorText());
	// Must follow Fail, which asks the parser for the line and the file name.
	mXMLParser.reset();
	return !mHasFailed;
}

// Several "Properties" elements may follow each other; false ends the document.
bool PropertiesParser::ParseTopLevel(const XMLElement& theElement)
{
	if (theElement.mType == XML_START && theElement.mValue == "Properties")
		return ParseProperties();
	if (theElement.mType == XML_START)
		Fail("Invalid Section '" + theElement.mValue + "'");
	else if (theElement.mType == XML_TEXT)
		Fail("Element Not Expected '" + theElement.mValue + "'");
	return !mHasFailed;
}

bool PropertiesParser::ParseProperties()
{
	XMLElement anElement;
	while (mXMLParser->NextElement(&anElement))
	{
		// The entry readers consume their own end tags, so an end tag seen at this level closes
		// "Properties" itself.
		if (anElement.mType == XML_END)
			return true;
		if (anElement.mType == XML_TEXT)
		{
			Fail("Element Not Expected '" + anElement.mValue + "'");
			return false;
		}
		if (anElement.mType != XML_START)
			continue;

		// The reference stays good while the value is read because the nested readers fill their
		// own XMLElement, not this one.
		const FenwixString& aName = anElement.mValue;
		FenwixString aValue;
		std::vector<std::string> aList;
		bool aRead;
		if (aName == "StringArray")
			aRead = ParseStringArray(&aList);
		else if (aName == "String" || aName == "Boolean" || aName == "Integer" || aName == "Double")
			aRead = ParseSingleElement(&aValue);
		else
		{
			Fail("Invalid Section '" + aName + "'");
			return false;
		}
		if (!aRead)
			return false;

		// The id is looked up only now, from the start tag's own record.
		XMLParamMap::const_iterator anId = anElement.mAttributes.find("id");
		// A missing id is no error; the entry is stored under an empty id.
		std::string anIdText = anId == anElement.mAttributes.end() ? std::string() : anId->second;
		if (!StoreProperty(aName, anIdText, aValue, aList))
			return false;
	}
	return false;
}

bool PropertiesParser::StoreProperty(const FenwixString& theKind, const std::string& theId,
                                     const FenwixString& theValue, const std::vector<std::string>& theList)
{
	// ParseProperties lets only five kinds through, so the last branch can only be "Double". The
	// two string kinds need no conversion check and always succeed.
	if (theKind == "String")
		mApp->SetString(theId, StringToWString(theValue));
	else if (theKind == "StringArray")
		mApp->mStringVectorProperties.insert(std::make_pair(theId, theList));
	else if (theKind == "Boolean")
		return StoreBoolean(theId, theValue);
	else if (theKind == "Integer")
		return StoreInteger(theId, theValue);
	else
		return StoreDouble(theId, theValue);
	return true;
}

bool PropertiesParser::StoreBoolean(const std::string& theId, const FenwixString& theValue)
{
	// Upper-casing makes the words case-insensitive: "yes" becomes "YES" and stores true. An empty
	// element matches neither list and fails.
	FenwixString anUpper = Upper(theValue);
	if (anUpper == "1" || anUpper == "YES" || anUpper == "ON" || anUpper == "TRUE")
		mApp->SetBoolean(theId, true);
	else if (anUpper == "0" || anUpper == "NO" || anUpper == "OFF" || anUpper == "FALSE")
		mApp->SetBoolean(theId, false);
	else
	{
		Fail("Invalid Boolean Value: '" + anUpper + "'");
		return false;
	}
	return true;
}

bool PropertiesParser::StoreInteger(const std::string& theId, const FenwixString& theValue)
{
	int anInt;
	// anInt has no value until the conversion succeeds, so nothing is stored before this test.
	if (!StringToInt(theValue, &anInt))
	{
		Fail("Invalid Integer Value: '" + theValue + "'");
		return false;
	}
	mApp->SetInteger(theId, anInt);
	return true;
}

bool PropertiesParser::StoreDouble(const std::string& theId, const FenwixString& theValue)
{
	double aDouble;
	if (!StringToDouble(theValue, &aDouble))
	{
		Fail("Invalid Double Value: '" + theValue + "'");
		return false;
	}
	mApp->SetDouble(theId, aDouble);
	return true;
}

// Reads up to and including the end tag of an element whose start tag is already taken. An element
// without text succeeds with an empty value.
bool PropertiesParser::ParseSingleElement(FenwixString* theValue)
{
	theValue->clear();
	XMLElement anElement;
	while (mXMLParser->NextElement(&anElement))
	{
		if (anElement.mType == XML_START)
		{
			Fail("Unexpected Section: '" + anElement.mValue + "'");
			return false;
		}
		// Assignment, not appending: if several text elements arrive, the last one is the value.
		if (anElement.mType == XML_TEXT)
			*theValue = anElement.mValue;
		else if (anElement.mType == XML_END)
			return true;
	}
	return false;
}

// Collects the nested "String" values in document order, duplicates included. An array without
// entries succeeds and gives an empty vector.
bool PropertiesParser::ParseStringArray(std::vector<std::string>* theStringVector)
{
	theStringVector->clear();
	XMLElement anElement;
	while (mXMLParser->NextElement(&anElement))
	{
		if (anElement.mType == XML_END)
			return true;
		if (anElement.mType == XML_TEXT)
		{
			Fail("Element Not Expected '" + anElement.mValue + "'");
			return false;
		}
		if (anElement.mType != XML_START)
			continue;
		if (anElement.mValue != "String")
		{
			Fail("Invalid Section '" + anElement.mValue + "'");
			return false;
		}
		FenwixString aValue;
		if (!ParseSingleElement(&aValue))
			return false;
		// The nested end tag is already consumed here, so the next end tag the loop meets closes
		// the array.
		theStringVector->push_back(aValue);
	}
	return false;
}

} // namespace Fenwix
