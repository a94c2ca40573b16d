/*
 * Stores the application's named properties in one map per type and answers lookups with a default
 * for ids that aren't there. Strings are held wide and narrowed on the way out. LoadProperties
 * reads a file into a buffer and hands it, with this object, to PropertiesParser.
 */
#include "app/FenwixAppBase.h"
#include "app/PropertiesParser.h"
#include "core/Buffer.h"

namespace Fenwix
{

namespace
{

// Each wide character goes back to the one byte it was widened from, whatever the locale: the
// texts come in byte by byte (StringToWString) and must come out the same.
FenwixString NarrowBytes(const FenwixWString& theString)
{
	FenwixString aResult;
	aResult.reserve(theString.size());
	// The mask also undoes sign extension: byte 0xE9 widened to 0xFFFFFFE9 comes back as 0xE9.
	for (wchar_t aChar : theString)
		aResult += static_cast<char>(aChar & 0xFF);
	return aResult;
}

template <typename Map, typename Value>
Value FindProperty(const Map& theMap, const std::string& theId, const Value& theDefault)
{
	// Uses find rather than operator[], so asking for an unknown id doesn't add an entry. The
	// result is a copy, which later changes to the map don't affect.
	typename Map::const_iterator anIt = theMap.find(theId);
	return anIt == theMap.end() ? theDefault : anIt->second;
}

} // namespace

FenwixString FenwixAppBase::GetString(const std::string& theId)
{
	return GetString(theId, FenwixString());
}

FenwixString FenwixAppBase::GetString(const std::string& theId, const FenwixString& theDefault)
{
	// FindProperty doesn't fit here, because the map holds wide strings while the default is
	// narrow.
	std::map<std::string, FenwixWString>::const_iterator anIt = mStringProperties.find(theId);
	return anIt == mStringProperties.end() ? theDefault : NarrowBytes(anIt->second);
}

bool FenwixAppBase::GetBoolean(const std::string& theId)
{
	return GetBoolean(theId, false);
}

bool FenwixAppBase::GetBoolean(const std::string& theId, bool theDefault)
{
	return FindProperty(mBoolProperties, theId, theDefault);
}

int FenwixAppBase::GetInteger(const std::string& theId)
{
	return GetInteger(theId, 0);
}

int FenwixAppBase::GetInteger(const std::string& theId, int theDefault)
{
	return FindProperty(mIntProperties, theId, theDefault);
}

double FenwixAppBase::GetDouble(const std::string& theId)
{
	return GetDouble(theId, 0.0);
}

double FenwixAppBase::GetDouble(const std::string& theId, double theDefault)
{
	return FindProperty(mDoubleProperties, theId, theDefault);
}

std::vector<std::string> FenwixAppBase::GetStringVector(const std::string& theId)
{
	// An unknown id gives an empty vector, the same as a property stored with no strings.
	return FindProperty(mStringVectorProperties, theId, std::vector<std::string>());
}

void FenwixAppBase::SetString(const std::string& theId, const FenwixWString& theValue)
{
	// A second value for the same id replaces the first; the same id may exist separately in the
	// maps of other types.
	mStringProperties[theId] = theValue;
}

void FenwixAppBase::SetBoolean(const std::string& theId, bool theValue)
{
	mBoolProperties[theId] = theValue;
}

void FenwixAppBase::SetInteger(const std::string& theId, int theValue)
{
	mIntProperties[theId] = theValue;
}

void FenwixAppBase::SetDouble(const std::string& theId, double theValue)
{
	mDoubleProperties[theId] = theValue;
}

bool FenwixAppBase::LoadProperties(const std::string& theFileName, bool required, bool checkSig)
{
	Buffer aBuffer;
	// A file that can't be read is an error only if it is required; an optional one counts as
	// loaded and leaves the properties as they were.
	if (!ReadBufferFromFile(theFileName, &aBuffer))
		return !required;
	if (checkSig && !CheckSignature(aBuffer, theFileName))
		return false;
	PropertiesParser aParser(this);
	return aParser.ParsePropertiesBuffer(aBuffer);
}

bool FenwixAppBase::LoadProperties()
{
	return LoadProperties("properties\\default.xml", true, false);
}

bool FenwixAppBase::CheckSignature(const Buffer& theBuffer, const std::string& theFileName)
{
	return false;
}

} // namespace Fenwix
