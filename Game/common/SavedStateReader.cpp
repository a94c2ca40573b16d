/*
 * Parses stored strings into range-checked values. The typed reads look their key up through Find
 * and report trouble through FailKey and Fail, which keep the first message in mError. After a
 * failure a read still returns a fallback, so a caller can read on and test Ok() once at the end.
 */
#include "common/SavedStateReader.h"

#include "common/Serialize.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace Fenwix
{

// Only a reference is kept, so the store must outlive the reader.
SavedStateReader::SavedStateReader(const CSerialization& theStore) : mStore(theStore) {}

const std::string* SavedStateReader::Find(const std::string& theKey)
{
	CSerialization::Storage::const_iterator anEntry = mStore.GSerializationStorage.find(theKey);
	if (anEntry == mStore.GSerializationStorage.end())
	{
		FailKey(theKey, "is missing");
		return nullptr;
	}
	return &anEntry->second;
}

void SavedStateReader::FailKey(const std::string& theKey, const char* theWhy)
{
	Fail("key \"" + theKey + "\" " + theWhy);
}

void SavedStateReader::Fail(const std::string& theWhy)
{
	// An empty reason gets a substitute text, because Ok() takes an empty mError as success.
	if (mError.empty())
		mError = theWhy.empty() ? std::string("failed check") : theWhy;
}

int SavedStateReader::Int(const std::string& theKey, int theMin, int theMax)
{
	const std::string* aValue = Find(theKey);
	if (aValue == nullptr)
		return theMin;
	const char* aText = aValue->c_str();
	// strtoll alone would accept leading blanks and a plus sign, so the first character is checked
	// here; a lone "-" is refused too.
	bool isWellFormed = !aValue->empty() && (isdigit(static_cast<unsigned char>(aText[0])) ||
	                                         (aText[0] == '-' && aText[1] != '\0'));
	char* anEnd = nullptr;
	errno = 0;
	long long aNumber = isWellFormed ? strtoll(aText, &anEnd, 10) : 0;
	// The end test refuses "12x", where parsing stops after two characters, and errno catches
	// numbers too large for long long.
	if (!isWellFormed || errno != 0 || anEnd != aText + aValue->size())
	{
		FailKey(theKey, "is not a whole number");
		return theMin;
	}
	if (aNumber < theMin || aNumber > theMax)
	{
		FailKey(theKey, "is out of range");
		return theMin;
	}
	return static_cast<int>(aNumber);
}

bool SavedStateReader::Bool(const std::string& theKey)
{
	const std::string* aValue = Find(theKey);
	if (aValue == nullptr)
		return false;
	if (*aValue != "0" && *aValue != "1")
	{
		FailKey(theKey, "is not 0 or 1");
		return false;
	}
	return *aValue == "1";
}

float SavedStateReader::Float(const std::string& theKey, float theMin, float theMax)
{
	const std::string* aValue = Find(theKey);
	if (aValue == nullptr)
		return theMin;
	const char* aText = aValue->c_str();
	char* anEnd = nullptr;
	// An empty or blank-led value skips strtof and leaves anEnd null, which the next test refuses;
	// isfinite turns away the "inf" and "nan" that strtof accepts.
	float aNumber = aValue->empty() || isspace(static_cast<unsigned char>(aText[0])) ? NAN : strtof(aText, &anEnd);
	if (anEnd != aText + aValue->size() || !std::isfinite(aNumber))
	{
		FailKey(theKey, "is not a number");
		return theMin;
	}
	if (aNumber < theMin || aNumber > theMax)
	{
		FailKey(theKey, "is out of range");
		return theMin;
	}
	return aNumber;
}

bool SavedStateReader::Has(const std::string& theKey) const
{
	return mStore.GSerializationStorage.count(theKey) != 0;
}

std::string SavedStateReader::Text(const std::string& theKey)
{
	const std::string* aValue = Find(theKey);
	return aValue != nullptr ? *aValue : std::string();
}

} // namespace Fenwix
