/*
 * Supplies the string, number, formatting, XML and path helpers of the framework, and the lookup
 * that opens data files whatever the case of their names. Narrow and wide overloads forward to
 * shared templates, so both widths follow the same rules. AsciiLower serves case conversion,
 * searching and file name matching alike, and DigitValue serves both the integer parser and XML
 * character references. Opening a data file runs from OpenDataFile through ResolveDataPath, which
 * turns backslashes into slashes, tries the exact path, and only then matches directory entries
 * component by component.
 */
#include "core/Common.h"

#include "core/Buffer.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <vector>

namespace Fenwix
{

FenwixString gAppDataFolder;

void AssertFailed(const char* theFile, unsigned theLine, const char* theExpression)
{
	fprintf(stderr, "%s:%u: failed assertion `%s'\n", theFile, theLine, theExpression);
	fflush(stderr);
	abort();
}

namespace
{

// The default POSIX locale's mapping, written out so that it holds whatever locale the program
// runs in and never indexes a table with a negative char.
template <typename CharT>
CharT AsciiUpper(CharT theChar)
{
	// Going through the unsigned type of the same width turns a negative char into 128..255,
	// outside the letter range, so the byte 0xE9 is compared as 233 and returned unchanged.
	const uint32_t aCode = static_cast<std::make_unsigned_t<CharT>>(theChar);
	return (aCode >= 'a' && aCode <= 'z') ? static_cast<CharT>(aCode - ('a' - 'A')) : theChar;
}

template <typename CharT>
CharT AsciiLower(CharT theChar)
{
	const uint32_t aCode = static_cast<std::make_unsigned_t<CharT>>(theChar);
	return (aCode >= 'A' && aCode <= 'Z') ? static_cast<CharT>(aCode + ('a' - 'A')) : theChar;
}

// The parameter is taken by value and serves as the working copy, so the caller's string is not
// altered.
template <typename StringT>
StringT ToUpper(StringT theString)
{
	for (auto& aChar : theString)
		aChar = AsciiUpper(aChar);
	return theString;
}

template <typename StringT>
StringT ToLower(StringT theString)
{
	for (auto& aChar : theString)
		aChar = AsciiLower(aChar);
	return theString;
}

bool IsSeparator(char theChar)
{
	return theChar == '/' || theChar == '\\';
}

const char* const kSeparators = "/\\";

} // namespace

FenwixString StringToUpper(const FenwixString& theString) { return ToUpper(theString); }
FenwixWString StringToUpper(const FenwixWString& theString) { return ToUpper(theString); }
FenwixString StringToLower(const FenwixString& theString) { return ToLower(theString); }
FenwixWString StringToLower(const FenwixWString& theString) { return ToLower(theString); }
FenwixString Upper(const FenwixString& theString) { return ToUpper(theString); }
FenwixWString Upper(const FenwixWString& theString) { return ToUpper(theString); }
FenwixString Lower(const FenwixString& theString) { return ToLower(theString); }
FenwixWString Lower(const FenwixWString& theString) { return ToLower(theString); }

// --- Narrow and wide strings ---

FenwixWString StringToWString(const FenwixString& theString)
{
	FenwixWString aResult;
	aResult.reserve(theString.size());
	// The inner cast prevents sign extension: byte 0xE9 becomes wide character 233 rather than a
	// negative value.
	for (char aChar : theString)
		aResult.push_back(static_cast<wchar_t>(static_cast<unsigned char>(aChar)));
	return aResult;
}

FenwixString WStringToString(const FenwixWString& theString)
{
	for (wchar_t aChar : theString)
		if (aChar < 0)
			return FenwixString();
	// With a null destination wcstombs only measures: it returns the byte count without the
	// terminator, or -1 for a character the locale cannot express. Conversion stops at the first
	// null character, so anything after an embedded one is dropped.
	const size_t aLength = wcstombs(nullptr, theString.c_str(), 0);
	if (aLength == static_cast<size_t>(-1))
		return FenwixString();
	const size_t kStackSize = 16384;
	// The strict comparison leaves room for the terminator: 16383 bytes still fit the stack
	// buffer, 16384 go to the heap.
	if (aLength < kStackSize)
	{
		char aBuffer[kStackSize];
		wcstombs(aBuffer, theString.c_str(), kStackSize);
		return FenwixString(aBuffer, aLength);
	}
	std::vector<char> aBuffer(aLength + 1);
	wcstombs(aBuffer.data(), theString.c_str(), aBuffer.size());
	return FenwixString(aBuffer.data(), aLength);
}

FenwixString StringToFenwixString(const FenwixString& theString) { return theString; }
FenwixString FenwixStringToString(const FenwixString& theString) { return theString; }
FenwixString WStringToFenwixString(const FenwixWString& theString) { return WStringToString(theString); }
FenwixWString FenwixStringToWString(const FenwixString& theString) { return StringToWString(theString); }

// --- Numbers ---

int HexDigitValue(long theChar)
{
	if (theChar >= '0' && theChar <= '9')
		return static_cast<int>(theChar - '0');
	if (theChar >= 'a' && theChar <= 'f')
		return static_cast<int>(theChar - 'a' + 10);
	if (theChar >= 'A' && theChar <= 'F')
		return static_cast<int>(theChar - 'A' + 10);
	return -1;
}

namespace
{

// The digit's value in the radix (10 or 16), or -1.
template <typename CharT>
int DigitValue(CharT theChar, uint32_t theRadix)
{
	if (theRadix == 16)
		return HexDigitValue(static_cast<long>(theChar));
	return theChar >= '0' && theChar <= '9' ? static_cast<int>(theChar - '0') : -1;
}

// Unsigned arithmetic so that long texts wrap as 32-bit values instead of overflowing.
template <typename StringT>
bool ParseInt(const StringT& theString, int* theOut)
{
	*theOut = 0;
	if (theString.empty())
		return false;
	const bool isNegative = theString[0] == '-';
	uint32_t aRadix = 10;
	uint32_t aValue = 0;
	// For "0x1F" the leading 0 leaves the value at zero, the x at index 1 switches the radix to
	// 16, and the remaining digits give 1 * 16 + 15 = 31. The result is stored only after the
	// whole text has passed, so a failure leaves the zero written at the start.
	for (size_t i = isNegative ? 1 : 0; i < theString.size(); ++i)
	{
		const auto aChar = theString[i];
		const int aDigit = DigitValue(aChar, aRadix);
		if (aDigit >= 0)
			aValue = aValue * aRadix + static_cast<uint32_t>(aDigit);
		else if ((aChar == 'x' || aChar == 'X') && i == 1 && aValue == 0)
			aRadix = 16;
		else
			return false;
	}
	// Negating in unsigned arithmetic is defined for every value, including the one whose signed
	// negation would overflow.
	if (isNegative)
		aValue = 0u - aValue;
	*theOut = static_cast<int32_t>(aValue);
	return true;
}

template <typename StringT>
bool ParseDouble(const StringT& theString, double* theOut)
{
	*theOut = 0;
	if (theString.empty())
		return false;
	const bool isNegative = theString[0] == '-';
	size_t i = isNegative ? 1 : 0;
	double aValue = 0;
	// The whole part ends at the point or at the end of the text; any other character that is not
	// a digit, such as a comma or an exponent letter, fails the parse.
	for (; i < theString.size() && theString[i] != '.'; ++i)
	{
		if (theString[i] < '0' || theString[i] > '9')
			return false;
		aValue = aValue * 10 + static_cast<double>(theString[i] - '0');
	}
	double aMultiplier = 0.1;
	// The first ++i steps over the point; without a point, i is already at the end and the loop
	// does not run. "12.5" has 12 from the loop above and adds 5 * 0.1.
	for (++i; i < theString.size(); ++i)
	{
		if (theString[i] < '0' || theString[i] > '9')
			return false;
		aValue += static_cast<double>(theString[i] - '0') * aMultiplier;
		aMultiplier /= 10;
	}
	*theOut = isNegative ? -aValue : aValue;
	return true;
}

} // namespace

bool StringToInt(const FenwixString& theString, int* theOut) { return ParseInt(theString, theOut); }
bool StringToInt(const FenwixWString& theString, int* theOut) { return ParseInt(theString, theOut); }
bool StringToDouble(const FenwixString& theString, double* theOut) { return ParseDouble(theString, theOut); }
bool StringToDouble(const FenwixWString& theString, double* theOut) { return ParseDouble(theString, theOut); }

FenwixString CommaSeperate(int theValue)
{
	if (theValue == 0)
		return "0";
	FenwixString aResult;
	for (int aDigits = 0; theValue > 0; ++aDigits, theValue /= 10)
	{
		// Digits are put in front from the lowest up, so a comma is due before each further group
		// of three: 1234 grows as "4", "34", "234", ",234", "1,234".
		if (aDigits > 0 && aDigits % 3 == 0)
			aResult.insert(aResult.begin(), ',');
		aResult.insert(aResult.begin(), static_cast<char>('0' + theValue % 10));
	}
	return aResult;
}

// --- Formatting ---

namespace
{

// Formats from a copy of theArgs, because vsnprintf uses up the list it is given and vformat may
// have to format the same arguments several times.
int FormatInto(char* theBuffer, size_t theSize, const char* theFormat, va_list theArgs)
{
	va_list aCopy;
	va_copy(aCopy, theArgs);
	const int aLength = vsnprintf(theBuffer, theSize, theFormat, aCopy);
	va_end(aCopy);
	return aLength;
}

} // namespace

FenwixString vformat(const char* theFormat, va_list theArgs)
{
	const size_t kStackSize = 160;
	const size_t kLastGrowth = 999999;
	char aStack[kStackSize + 1];
	int aLength = FormatInto(aStack, sizeof(aStack), theFormat, theArgs);
	if (aLength < 0)
		return FenwixString();
	// aStack has one byte more than kStackSize, so a text of exactly 160 characters fits together
	// with its terminator.
	if (static_cast<size_t>(aLength) <= kStackSize)
		return FenwixString(aStack, static_cast<size_t>(aLength));

	size_t aSize = kStackSize;
	std::vector<char> aHeap;
	// vsnprintf reports the full length even when it truncates, which tells the loop whether to go
	// on. A text of 500 characters is formatted again at 320 and then at 640. Doubling ends once
	// the size passes kLastGrowth, at 1310720, and a longer text is cut to that many characters.
	while (static_cast<size_t>(aLength) > aSize && aSize <= kLastGrowth)
	{
		aSize *= 2;
		aHeap.resize(aSize + 1);
		aLength = FormatInto(aHeap.data(), aHeap.size(), theFormat, theArgs);
		if (aLength < 0)
			return FenwixString();
	}
	return FenwixString(aHeap.data(), std::min(static_cast<size_t>(aLength), aSize));
}

FenwixString StrFormat(const char* theFormat, ...)
{
	va_list anArgs;
	va_start(anArgs, theFormat);
	FenwixString aResult = vformat(theFormat, anArgs);
	va_end(anArgs);
	return aResult;
}

// --- XML entities ---

namespace
{

template <typename StringT>
void AppendAscii(StringT& theString, const char* theText)
{
	for (; *theText; ++theText)
		theString.push_back(static_cast<typename StringT::value_type>(*theText));
}

template <typename StringT>
bool EqualsAscii(const StringT& theString, const char* theText)
{
	size_t i = 0;
	for (; i < theString.size() && theText[i]; ++i)
		if (theString[i] != static_cast<typename StringT::value_type>(theText[i]))
			return false;
	// Both texts must end together, so neither "am" nor "ampx" equals "amp".
	return i == theString.size() && !theText[i];
}

const char* EntityFor(uint32_t theChar)
{
	switch (theChar)
	{
	case '<': return "&lt;";
	case '&': return "&amp;";
	case '>': return "&gt;";
	case '"': return "&quot;";
	case '\'': return "&apos;";
	case '\n': return "&cr;";
	default: return nullptr;
	}
}

// Only the first space of a run stays a space; those after it become "&nbsp;", so "a", two spaces
// and "b" give "a &nbsp;b". A line feed becomes "&cr;", which XML does not predefine but
// EntityChar knows, so XMLDecode restores both.
template <typename StringT>
StringT XMLEncode(const StringT& theString)
{
	StringT aResult;
	bool afterSpace = false;
	for (auto aChar : theString)
	{
		const char* anEntity = EntityFor(static_cast<uint32_t>(aChar));
		if (aChar == ' ' && afterSpace)
			AppendAscii(aResult, "&nbsp;");
		else if (anEntity)
			AppendAscii(aResult, anEntity);
		else
			aResult.push_back(aChar);
		afterSpace = aChar == ' ';
	}
	return aResult;
}

template <typename StringT>
typename StringT::value_type EntityChar(const StringT& theName)
{
	static const struct
	{
		const char* mName;
		char mChar;
	} kEntities[] = {{"lt", '<'},	  {"amp", '&'},	 {"gt", '>'}, {"quot", '"'},
					 {"apos", '\''}, {"nbsp", ' '}, {"cr", '\n'}};
	for (const auto& anEntity : kEntities)
		if (EqualsAscii(theName, anEntity.mName))
			return static_cast<typename StringT::value_type>(anEntity.mChar);
	return '&';
}

bool IsXMLChar(uint32_t theChar)
{
	return theChar == '\t' || theChar == '\n' || theChar == '\r' || (theChar >= 0x20 && theChar <= 0xD7FF) ||
		   (theChar >= 0xE000 && theChar <= 0xFFFD) || (theChar >= 0x10000 && theChar <= 0x10FFFF);
}

// The character of a reference's name ("#233", "#xE9"): false for any other name, one of too many
// digits, and one naming a character XML does not allow.
template <typename StringT>
bool ReferencedChar(const StringT& theName, uint32_t* theChar)
{
	// Seven digits are enough for the highest code point, 1114111 in decimal, and seven
	// hexadecimal digits take 28 bits, so aValue cannot overflow.
	const size_t MAX_DIGITS = 7;
	const uint32_t aRadix = theName.size() > 1 && theName[0] == '#' && theName[1] == 'x' ? 16 : 10;
	// The digits start after "#" or "#x". "#xE9" is read from index 2 as 14 * 16 + 9 = 233; only a
	// lowercase x selects hexadecimal.
	const size_t aFirst = aRadix == 16 ? 2 : 1;
	if (theName.empty() || theName[0] != '#' || theName.size() <= aFirst || theName.size() - aFirst > MAX_DIGITS)
		return false;
	uint32_t aValue = 0;
	for (size_t i = aFirst; i < theName.size(); ++i)
	{
		const int aDigit = DigitValue(theName[i], aRadix);
		if (aDigit < 0)
			return false;
		aValue = aValue * aRadix + static_cast<uint32_t>(aDigit);
	}
	*theChar = aValue;
	return IsXMLChar(aValue);
}

void AppendChar(FenwixString& theString, uint32_t theChar)
{
	AppendUTF8(theString, theChar);
}

void AppendChar(FenwixWString& theString, uint32_t theChar)
{
	theString.push_back(static_cast<wchar_t>(theChar));
}

template <typename StringT>
StringT XMLDecode(const StringT& theString)
{
	StringT aResult;
	for (size_t i = 0; i < theString.size(); ++i)
	{
		// An ampersand with no semicolon anywhere after it is ordinary text and is copied as it
		// is.
		const size_t aSemicolon = theString[i] == '&' ? theString.find(';', i + 1) : StringT::npos;
		if (aSemicolon == StringT::npos)
		{
			aResult.push_back(theString[i]);
			continue;
		}
		const StringT aName = theString.substr(i + 1, aSemicolon - i - 1);
		uint32_t aChar;
		if (ReferencedChar(aName, &aChar))
			AppendChar(aResult, aChar);
		else
			aResult.push_back(EntityChar(aName));
		// Continues behind the semicolon, since the loop's own increment steps over it. Decoded
		// characters are therefore not scanned again: "&amp;lt;" gives "&lt;", not "<".
		i = aSemicolon;
	}
	return aResult;
}

// The characters an attribute value cannot hold as they are; null for the others.
const char* AttributeReferenceFor(uint32_t theChar)
{
	// The line feed must be caught before EntityFor, which would answer with "&cr;", an entity a
	// standard XML reader does not know.
	switch (theChar)
	{
	case '\t': return "&#9;";
	case '\n': return "&#10;";
	case '\r': return "&#13;";
	default: return EntityFor(theChar);
	}
}

} // namespace

FenwixString XMLEncodeString(const FenwixString& theString) { return XMLEncode(theString); }
FenwixWString XMLEncodeString(const FenwixWString& theString) { return XMLEncode(theString); }
FenwixString XMLDecodeString(const FenwixString& theString) { return XMLDecode(theString); }
FenwixWString XMLDecodeString(const FenwixWString& theString) { return XMLDecode(theString); }

FenwixString XMLEncodeAttribute(const FenwixString& theString)
{
	const char* const REPLACEMENT = "\xEF\xBF\xBD";
	FenwixString aResult;
	for (size_t i = 0; i < theString.size();)
	{
		uint32_t aChar = 0;
		const size_t aLength = UTF8CharAt(theString, i, &aChar);
		// The length test comes first because a length of zero means that no character was decoded
		// at this byte.
		if (aLength == 0 || !IsXMLChar(aChar))
			aResult += REPLACEMENT;
		else if (const char* aReference = AttributeReferenceFor(aChar))
			aResult += aReference;
		else
			aResult.append(theString, i, aLength);
		// An undecodable byte reports length 0, so at least one byte is skipped; otherwise the
		// loop would never end.
		i += std::max<size_t>(aLength, 1);
	}
	return aResult;
}

// --- Case-insensitive searching ---

int StrFindNoCase(const char* theStr, const char* theFind)
{
	for (size_t aStart = 0; theStr[aStart]; ++aStart)
	{
		size_t i = 0;
		while (theFind[i] && theStr[aStart + i] && AsciiLower(theStr[aStart + i]) == AsciiLower(theFind[i]))
			++i;
		if (!theFind[i])
			return static_cast<int>(aStart);
	}
	return -1;
}

bool StrPrefixNoCase(const char* theStr, const char* thePrefix, int theMaxLength)
{
	int i = 0;
	for (; i < theMaxLength && theStr[i] && thePrefix[i]; ++i)
		if (AsciiLower(theStr[i]) != AsciiLower(thePrefix[i]))
			return false;
	// Reaching the limit counts as a match: "ab" against "abc" is true with a limit of 2, but
	// false with 5, where theStr ends while the prefix still has a character. A limit of zero or
	// less is true at once.
	return i >= theMaxLength || !thePrefix[i];
}

// --- Paths ---

FenwixString GetFileName(const FenwixString& thePath, bool noExtension)
{
	const size_t aSeparator = thePath.find_last_of(kSeparators);
	const size_t aStart = aSeparator == FenwixString::npos ? 0 : aSeparator + 1;
	size_t anEnd = thePath.size();
	if (noExtension)
	{
		const size_t aDot = thePath.rfind('.');
		// A dot before aStart belongs to a directory, so "a.b/c" stays "c". Only the last
		// extension goes: "x.tar.gz" gives "x.tar".
		if (aDot != FenwixString::npos && aDot >= aStart)
			anEnd = aDot;
	}
	return thePath.substr(aStart, anEnd - aStart);
}

FenwixString GetFileDir(const FenwixString& thePath, bool withSlash)
{
	const size_t aSeparator = thePath.find_last_of(kSeparators);
	if (aSeparator == FenwixString::npos)
		return FenwixString();
	return thePath.substr(0, withSlash ? aSeparator + 1 : aSeparator);
}

// Removes a single separator: "a//" becomes "a/", and "/" becomes empty.
FenwixString RemoveTrailingSlash(const FenwixString& thePath)
{
	if (!thePath.empty() && IsSeparator(thePath.back()))
		return thePath.substr(0, thePath.size() - 1);
	return thePath;
}

FenwixString BuildIniName(FenwixString theCopy, const FenwixString& theSubstitute)
{
	FenwixString aResult;
	for (char aChar : theCopy)
	{
		if (IsSeparator(aChar))
			aResult += theSubstitute;
		else
			aResult.push_back(aChar);
	}
	return aResult;
}

FenwixString ReplaceBackSlashes(FenwixString thePath)
{
	FenwixString aResult;
	for (size_t i = 0; i < thePath.size(); ++i)
	{
		if (thePath[i] != '\\')
		{
			aResult.push_back(thePath[i]);
			continue;
		}
		aResult.push_back('/');
		// Two adjacent backslashes count as one separator, as in text where they were escaped.
		// Forward slashes that are already doubled stay so.
		if (i + 1 < thePath.size() && thePath[i + 1] == '\\')
			++i;
	}
	return aResult;
}

void MkDir(const FenwixString& thePath)
{
	// mkdir creates one level at a time, so parents must come first: "a/b/c" makes "a", then
	// "a/b", and the call after the loop makes the full path. A leading slash yields an empty
	// name, whose failure is ignored like the others.
	for (size_t i = 0; i < thePath.size(); ++i)
		if (IsSeparator(thePath[i]))
			mkdir(thePath.substr(0, i).c_str(), 0777);
	mkdir(thePath.c_str(), 0777);
}

bool AllowAllAccess(const FenwixString& theFileName)
{
	chmod(theFileName.c_str(), 0666);
	return true;
}

namespace
{

bool HasDrive(const FenwixString& thePath)
{
	return thePath.size() >= 2 && thePath[1] == ':';
}

// Drops the last component of a path that ends in a separator, unless it is itself "..".
void StepUp(FenwixString& thePath, char theSeparator)
{
	// thePath must not be empty; the loop in FoldLeadingSegments sees to that. "a/b/" becomes
	// "a/", "a/" becomes empty, and "../" grows to "../../" because there is no known name to
	// remove.
	const size_t anEnd = thePath.size() - 1;
	const size_t aPrevious = anEnd == 0 ? FenwixString::npos : thePath.find_last_of(kSeparators, anEnd - 1);
	const size_t aStart = aPrevious == FenwixString::npos ? 0 : aPrevious + 1;
	if (thePath.compare(aStart, anEnd - aStart, "..") == 0)
		thePath += FenwixString("..") + theSeparator;
	else
		thePath.erase(aStart);
}

// Folds the leading "." and ".." segments of theRest into thePath, and the first plain name.
void FoldLeadingSegments(FenwixString& thePath, FenwixString& theRest, char theSeparator)
{
	// Once thePath is used up, the remaining segments stay in theRest: "../../x" read from "a/"
	// leaves "../x". A last piece without a separator behind it is not examined.
	while (!thePath.empty())
	{
		const size_t aSeparator = theRest.find_first_of(kSeparators);
		if (aSeparator == FenwixString::npos)
			return;
		const FenwixString aSegment = theRest.substr(0, aSeparator);
		theRest.erase(0, aSeparator + 1);
		if (aSegment == "..")
			StepUp(thePath, theSeparator);
		else if (aSegment.empty())
		{
			// An empty segment means that theRest began with a separator here, so it restarts from
			// the root and what thePath held is discarded.
			thePath = FenwixString(1, theSeparator);
			return;
		}
		else if (aSegment != ".")
		{
			// Folding stops at the first plain name, so a ".." further on remains in the result.
			thePath += aSegment + theSeparator;
			return;
		}
	}
}

} // namespace

// A theRelPath with a drive is returned untouched. Otherwise "../pics/x.png" read from
// "C:\data\sounds" gives "C:\data\pics\x.png": one backslash in either argument makes every
// separator of the result a backslash.
FenwixString GetPathFrom(const FenwixString& theRelPath, const FenwixString& theDir)
{
	if (HasDrive(theRelPath))
		return theRelPath;
	const bool hasBackslash =
		theRelPath.find('\\') != FenwixString::npos || theDir.find('\\') != FenwixString::npos;
	const char aSeparator = hasBackslash ? '\\' : '/';

	FenwixString aDrive;
	FenwixString aPath = theDir;
	if (HasDrive(aPath))
	{
		// The drive is set aside while segments are folded so that stepping up cannot remove it.
		aDrive = aPath.substr(0, 2);
		aPath.erase(0, 2);
	}
	// StepUp relies on this closing separator. An empty directory stays empty, as a separator
	// there would turn a relative path into one from the root.
	if (!aPath.empty() && !IsSeparator(aPath.back()))
		aPath.push_back(aSeparator);

	FenwixString aRest = theRelPath;
	FoldLeadingSegments(aPath, aRest, aSeparator);
	FenwixString aResult = aDrive + aPath + aRest;
	for (char& aChar : aResult)
		if (IsSeparator(aChar))
			aChar = aSeparator;
	return aResult;
}

FenwixString GetAppDataFolder()
{
	return gAppDataFolder;
}

// --- Data files ---

namespace
{

bool PathExists(const FenwixString& thePath)
{
	struct stat aStat;
	return stat(thePath.c_str(), &aStat) == 0;
}

bool EqualNoCase(const FenwixString& theA, const FenwixString& theB)
{
	if (theA.size() != theB.size())
		return false;
	for (size_t i = 0; i < theA.size(); ++i)
		if (AsciiLower(theA[i]) != AsciiLower(theB[i]))
			return false;
	return true;
}

// The entry of theDir equal to theName without regard to case; the first in byte order when
// several are, so that the choice does not depend on the directory's order.
bool FindEntryNoCase(const FenwixString& theDir, const FenwixString& theName, FenwixString* theFound)
{
	// An empty theDir stands for the current directory, which opendir needs spelled as ".".
	DIR* aDir = opendir(theDir.empty() ? "." : theDir.c_str());
	if (!aDir)
		return false;
	bool isFound = false;
	while (const dirent* anEntry = readdir(aDir))
	{
		const FenwixString aName = anEntry->d_name;
		if (EqualNoCase(aName, theName) && (!isFound || aName < *theFound))
		{
			*theFound = aName;
			isFound = true;
		}
	}
	closedir(aDir);
	return isFound;
}

// Builds the existing path component by component; false when a component has no match.
bool MatchComponents(const FenwixString& thePath, FenwixString* theResult)
{
	FenwixString aResult = !thePath.empty() && thePath[0] == '/' ? "/" : "";
	size_t aStart = 0;
	while (aStart < thePath.size())
	{
		size_t anEnd = thePath.find('/', aStart);
		if (anEnd == FenwixString::npos)
			anEnd = thePath.size();
		const FenwixString aName = thePath.substr(aStart, anEnd - aStart);
		aStart = anEnd + 1;
		// Doubled slashes, and the one at the start already placed in aResult, produce empty names
		// that add nothing.
		if (aName.empty())
			continue;
		FenwixString aMatch = aName;
		// The spelling as given wins when it exists, and the directory is scanned only when it
		// does not. aResult is empty or ends in a slash here, so the name can be appended
		// directly.
		if (!PathExists(aResult + aName) && !FindEntryNoCase(aResult, aName, &aMatch))
			return false;
		aResult += aMatch;
		// Restores the slash that followed the name, so "Pics/" may become "pics/" but keeps its
		// ending.
		if (anEnd < thePath.size())
			aResult.push_back('/');
	}
	*theResult = aResult;
	return true;
}

} // namespace

FenwixString ResolveDataPath(const FenwixString& thePath)
{
	const FenwixString aPath = ReplaceBackSlashes(thePath);
	FenwixString aMatch;
	// An exact path costs one stat and no directory scan. With no match the given spelling is
	// returned, so opening for writing can still create a new file under that name.
	if (PathExists(aPath) || !MatchComponents(aPath, &aMatch))
		return aPath;
	return aMatch;
}

FILE* OpenDataFile(const FenwixString& thePath, const char* theMode)
{
	return fopen(ResolveDataPath(thePath).c_str(), theMode);
}

} // namespace Fenwix
