#ifndef FENWIX_APP_PROPERTIESPARSER_H
#define FENWIX_APP_PROPERTIESPARSER_H

#include "core/Common.h"
#include "core/XMLParser.h"

#include <memory>
#include <string>
#include <vector>

namespace Fenwix
{

class Buffer;
class FenwixAppBase;

// Fills the application's property maps from an XML properties file: "Properties" elements holding
// "String", "StringArray", "Boolean", "Integer" and "Double" entries, each with an "id".
// Serves one parse; values stored before a failure stay in the maps.
class PropertiesParser
{
public:
	explicit PropertiesParser(FenwixAppBase* theApp);
	virtual ~PropertiesParser();
	PropertiesParser(const PropertiesParser&) = delete;
	PropertiesParser& operator=(const PropertiesParser&) = delete;

	bool ParsePropertiesFile(const std::string& theFilename);
	// The buffer holds UTF-8 text.
	bool ParsePropertiesBuffer(const Buffer& theBuffer);
	// The first failure, with " on Line %d" and " in File '%s'" when they are known.
	FenwixString GetErrorText();

protected:
	void Fail(const FenwixString& theErrorText);
	bool ParseSingleElement(FenwixString* theValue);
	bool ParseStringArray(std::vector<std::string>* theStringVector);
	bool ParseProperties();
	bool DoParseProperties();

	FenwixAppBase* mApp;
	// Exists only while a parse runs.
	std::unique_ptr<XMLParser> mXMLParser;
	FenwixString mError;
	bool mHasFailed;

private:
	bool ParseTopLevel(const XMLElement& theElement);
	bool StoreProperty(const FenwixString& theKind, const std::string& theId, const FenwixString& theValue,
	                   const std::vector<std::string>& theList);
	bool StoreBoolean(const std::string& theId, const FenwixString& theValue);
	bool StoreInteger(const std::string& theId, const FenwixString& theValue);
	bool StoreDouble(const std::string& theId, const FenwixString& theValue);
};

} // namespace Fenwix

#endif
