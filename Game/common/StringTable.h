#ifndef GAME_COMMON_STRINGTABLE_H
#define GAME_COMMON_STRINGTABLE_H

// The string table: every text the player sees comes from one XML file of named values, loaded
// once at start-up into the application's property maps and read back with
// FenwixAppBase::GetString. The file's first "variables" element lists the entries:
//   <int name="..." val="..."/>     decimal, as atoi reads it          -> SetInteger
//   <float name="..." val="..."/>   as atof reads it, in single precision -> SetDouble
//   <string name="..." val="..."/>  the bytes, one wide character each  -> SetString
//   <bool name="..." val="..."/>    "false", "FALSE" and "" are false, any other text true -> SetBoolean
//   <hex name="..." val="..."/>     a 32-bit strtoul with base 16, saturating at 0xFFFFFFFF, the
//                                   bits taken as an int                -> SetInteger
// Other elements are skipped, and so is an entry without a name; a missing val reads as "". A later
// entry replaces an earlier one of the same name in the same map ("int" and "hex" share one).

#include "core/Common.h"

class TiXmlDocument;

namespace Fenwix
{

class FenwixAppBase;

// The string table's file in the data folder.
extern const char* const gStringTableFile;

// Parses a data file (opened without regard to case) into theDocument as TinyXML's own loader
// would, but never reading past the file's bytes. False when it cannot be read or is not
// well-formed; then theError, when given, receives the reason with the file name and line.
bool LoadXmlDocument(const FenwixString& theFile, TiXmlDocument& theDocument, FenwixString* theError = nullptr);

// Loads the string table file (a data path, opened without regard to case) into theApp's property
// maps. False, with nothing stored, when the file cannot be opened or is not well-formed XML; then
// theError, when given, receives the reason with the file name and line. True otherwise, also when
// the document holds no "variables" element (nothing is stored).
bool LoadStringTable(FenwixAppBase& theApp, const FenwixString& theFile, FenwixString* theError = nullptr);

} // namespace Fenwix

#endif
