#ifndef FENWIX_CORE_COMMON_H
#define FENWIX_CORE_COMMON_H

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>

namespace Fenwix
{

typedef std::string FenwixString;
typedef std::wstring FenwixWString;

// Prints "<file>:<line>: failed assertion `<expression>'" to stderr and stops the program.
[[noreturn]] void AssertFailed(const char* theFile, unsigned theLine, const char* theExpression);

// Empty for the whole run; kept so that callers have one place to ask.
extern FenwixString gAppDataFolder;

// --- Case conversion: only the ASCII letters change, bytes 128-255 pass through ---
FenwixString StringToUpper(const FenwixString& theString);
FenwixWString StringToUpper(const FenwixWString& theString);
FenwixString StringToLower(const FenwixString& theString);
FenwixWString StringToLower(const FenwixWString& theString);
FenwixString Upper(const FenwixString& theString);
FenwixWString Upper(const FenwixWString& theString);
FenwixString Lower(const FenwixString& theString);
FenwixWString Lower(const FenwixWString& theString);

// --- Narrow and wide strings ---
// One wide character per byte, holding the byte's unsigned value.
FenwixWString StringToWString(const FenwixString& theString);
// Converts in the program's locale; a string that cannot be converted gives an empty string.
FenwixString WStringToString(const FenwixWString& theString);
FenwixString StringToFenwixString(const FenwixString& theString);
FenwixString FenwixStringToString(const FenwixString& theString);
FenwixString WStringToFenwixString(const FenwixWString& theString);
FenwixWString FenwixStringToWString(const FenwixString& theString);

// --- Numbers ---
// Strict parsers: decimal or "0x" hexadecimal integers, and decimals without exponent. Malformed
// text returns false with *theOut set to 0. Integers wrap as 32-bit values.
bool StringToInt(const FenwixString& theString, int* theOut);
bool StringToInt(const FenwixWString& theString, int* theOut);
bool StringToDouble(const FenwixString& theString, double* theOut);
bool StringToDouble(const FenwixWString& theString, double* theOut);
// The value of a hexadecimal digit of either case, or -1 for any other character.
int HexDigitValue(long theChar);
// "1,234,567"; a negative value gives an empty string.
FenwixString CommaSeperate(int theValue);

// --- Formatting ---
FenwixString StrFormat(const char* theFormat, ...) __attribute__((format(printf, 1, 2)));
FenwixString vformat(const char* theFormat, va_list theArgs) __attribute__((format(printf, 1, 0)));

// --- XML entities ---
FenwixString XMLEncodeString(const FenwixString& theString);
FenwixWString XMLEncodeString(const FenwixWString& theString);
// Entities back to their characters, as well as character references ("&#233;", "&#xE9;") to a
// character XML allows, in UTF-8 in the narrow form; any other entity gives a lone '&'.
FenwixString XMLDecodeString(const FenwixString& theString);
FenwixWString XMLDecodeString(const FenwixWString& theString);
// An attribute value of a well-formed XML 1.0 document in UTF-8: the markup characters as the
// five predefined entities, tab, line feed and carriage return as character references (a reader
// takes them as spaces otherwise), spaces as they are; U+FFFD in place of each character XML does
// not allow (control characters, beyond U+10FFFF) and of each byte that begins no valid UTF-8
// sequence (a lone or cut sequence, an overlong form, a surrogate, U+FFFE, U+FFFF). What a valid
// UTF-8 string gives, XMLDecodeString gives back.
FenwixString XMLEncodeAttribute(const FenwixString& theString);

// --- Case-insensitive searching ---
// Index of the first occurrence of theFind in theStr, or -1.
int StrFindNoCase(const char* theStr, const char* theFind);
// True when thePrefix begins theStr, looking at no more than theMaxLength characters.
bool StrPrefixNoCase(const char* theStr, const char* thePrefix, int theMaxLength);

// --- Paths: a separator is a slash or a backslash ---
FenwixString GetFileName(const FenwixString& thePath, bool noExtension = false);
FenwixString GetFileDir(const FenwixString& thePath, bool withSlash = false);
FenwixString RemoveTrailingSlash(const FenwixString& thePath);
FenwixString BuildIniName(FenwixString theCopy, const FenwixString& theSubstitute);
FenwixString ReplaceBackSlashes(FenwixString thePath);
// Creates every directory along the path; failures (an existing directory) are ignored.
void MkDir(const FenwixString& thePath);
// Makes the file readable and writable by everyone; always returns true.
bool AllowAllAccess(const FenwixString& theFileName);
// The path that theRelPath names when read from the directory theDir (leading "." and ".." folded).
FenwixString GetPathFrom(const FenwixString& theRelPath, const FenwixString& theDir);
FenwixString GetAppDataFolder();

// --- Data files ---
// The data was written for a file system that ignores case and takes backslashes ("Sounds\steam",
// "Data/Pics/" beside "data/pics/"). Every loader of data files goes through these two.
// The path as given (backslashes turned into slashes) when it exists; else the existing path whose
// components match it without regard to case; else the path as given.
FenwixString ResolveDataPath(const FenwixString& thePath);
// fopen of ResolveDataPath(thePath); nullptr when the file cannot be opened.
FILE* OpenDataFile(const FenwixString& thePath, const char* theMode = "rb");

} // namespace Fenwix

// Invariant checks stay on in every build.
#define FENWIX_ASSERT(theExpression) \
	((theExpression) ? (void)0 : ::Fenwix::AssertFailed(__FILE__, __LINE__, #theExpression))

#endif
