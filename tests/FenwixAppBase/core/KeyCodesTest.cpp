/*
 * Checks the mapping between SDL key codes and names in both directions, first with chosen pairs
 * and then over the whole name table and the printable range. Names are found without regard to
 * case, and failure is "UNKNOWN" one way and 0 the other.
 */
#include "core/KeyCodes.h"

#include <gtest/gtest.h>

using namespace Fenwix;

TEST(KeyCodesTest, CodeToName)
{
	// Codes of capital letters are unknown because SDL keys use the lowercase ones.
	const struct
	{
		int mCode;
		const char* mName;
	} kCases[] = {
		{273, "UP"},	 {32, "SPACE"},	   {306, "LCONTROL"}, {305, "RCONTROL"}, {300, "UNKNOWN"},
		{0, "UNKNOWN"},	 {97, "a"},		   {33, "!"},		  {64, "@"},		 {91, "["},
		{127, "\x7F"},	 {9, "TAB"},	   {13, "RETURN"},	  {27, "ESCAPE"},	 {282, "F1"},
		{296, "F15"},	 {297, "UNKNOWN"}, {65, "UNKNOWN"},	  {90, "UNKNOWN"},	 {277, "INSERT"},
	};
	for (const auto& aCase : kCases)
		EXPECT_EQ(GetKeyNameFromCode(static_cast<SDLKey>(aCase.mCode)), aCase.mName) << aCase.mCode;
}

TEST(KeyCodesTest, NameToCode)
{
	const struct
	{
		const char* mName;
		int mCode;
	} kCases[] = {
		{"up", 273},	 {"Up", 273},	{"UP", 273},  {"A", 97},		{"a", 97},
		{"delete", 127}, {"F15", 296},	{"f1", 282},  {" ", 0},			{"lcontrol", 306},
		{"ESCAPE", 27},	 {"1", 49},		{"", 0},	  {"NOSUCHKEY", 0}, {"\xC4", 0},
		{"unknown", 0},	 {"RALT", 307}, {"~", 126},	  {"Tab", 9},
	};
	for (const auto& aCase : kCases)
		EXPECT_EQ(GetKeyCodeFromName(aCase.mName), aCase.mCode) << aCase.mName;
	EXPECT_EQ(GetKeyCodeFromName("ABCDEFGHIJK"), 0);
	EXPECT_EQ(GetKeyCodeFromName("ABCDEFGHIJ"), 0);
}

TEST(KeyCodesTest, EveryTableNameRoundTrips)
{
	for (const KeyNameEntry& anEntry : aKeyCodeArray)
	{
		EXPECT_EQ(GetKeyCodeFromName(anEntry.mKeyName), anEntry.mKeyCode) << anEntry.mKeyName;
		// Code 127 gives the raw character, not "DELETE", so this entry works from name to code
		// only.
		if (anEntry.mKeyCode != SDLK_DELETE)
		{
			EXPECT_EQ(GetKeyNameFromCode(anEntry.mKeyCode), anEntry.mKeyName);
		}
	}
	for (int aCode = 33; aCode <= 127; ++aCode)
	{
		const SDLKey aKey = static_cast<SDLKey>(aCode);
		const bool isUpperCaseLetter = aCode >= 'A' && aCode <= 'Z';
		// Capital codes become "UNKNOWN", which leads back to 0.
		EXPECT_EQ(GetKeyCodeFromName(GetKeyNameFromCode(aKey)), isUpperCaseLetter ? 0 : aCode);
	}
}
