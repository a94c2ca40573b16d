#ifndef TESTS_TOOLS_DATAGEN_GENERATEDSCENE_H
#define TESTS_TOOLS_DATAGEN_GENERATEDSCENE_H

// A scene of a generated data set as the game's readers see it: its tables, one of its object
// lists and the names the game's lookup by name compares (display names after the string table).

#include "DisplayName.h"

#include "scenes/ScnDatFile.h"
#include "scenes/ScnFormat.h"
#include "scenes/ScnTables.h"

#include <tinyxml.h>

#include <cstdio>
#include <map>
#include <string>
#include <strings.h>
#include <vector>

namespace Fenwix
{
namespace Test
{

typedef std::map<std::string, std::string> StringTable_t;

// The "string" entries of the data set's string table.
inline StringTable_t ReadStringTable(const std::string& theRoot)
{
	StringTable_t aTable;
	TiXmlDocument aDocument((theRoot + "/Data/Lang/Eng/lang.xml").c_str());
	if (!aDocument.LoadFile())
		return aTable;
	const TiXmlElement* aVariables = aDocument.FirstChildElement("variables");
	for (const TiXmlElement* e = aVariables ? aVariables->FirstChildElement("string") : nullptr; e != nullptr;
	     e = e->NextSiblingElement("string"))
		if (e->Attribute("name") != nullptr && e->Attribute("val") != nullptr)
			aTable[e->Attribute("name")] = e->Attribute("val");
	return aTable;
}

struct GeneratedScene
{
	ScnTables mTables;
	ScnDatFile mList;
	std::vector<std::string> mNames; // what the lookup by name compares besides the type name
	std::string mError;

	bool Read(const std::string& theRoot, const std::string& theScene, int theVariant, const StringTable_t& theStrings)
	{
		FILE* aScr = fopen((theRoot + "/" + ScnFormat::ScrPath(theScene)).c_str(), "rb");
		if (aScr == nullptr)
			return Fail("no tables of " + theScene);
		bool isRead = mTables.Read(aScr, mError);
		fclose(aScr);
		FILE* aDat = fopen((theRoot + "/" + ScnFormat::DatPath(theScene, theVariant)).c_str(), "rb");
		if (!isRead || aDat == nullptr)
			return aDat == nullptr ? Fail("no object list of " + theScene) : false;
		isRead = mList.Read(aDat, mTables, mError);
		fclose(aDat);
		for (size_t i = 0; isRead && i < mList.mObjects.size(); ++i)
		{
			std::string aName = DataGen::DisplayNameOf(TypeOf(i));
			auto aText = theStrings.find(aName);
			mNames.push_back(aText != theStrings.end() && !aText->second.empty() ? aText->second : aName);
		}
		return isRead;
	}

	size_t Count() const { return mList.mObjects.size(); }
	const ScnObject& Object(size_t i) const { return *mList.mObjects[i]; }
	std::string TypeOf(size_t i) const { return mTables.GetTypeName(mList.mObjects[i]->type); }
	int SectorOf(size_t i) const { return mTables.GetFrame(mList.mObjects[i]->type, mList.mObjects[i]->frameID); }
	int Width(size_t i) const { return mTables.GetTileWidth(SectorOf(i)); }
	int Height(size_t i) const { return mTables.GetTileHeight(SectorOf(i)); }

	// The first object whose display name or type name is theName, ignoring case; -1 for none.
	int FindByName(const std::string& theName) const
	{
		for (size_t i = 0; i < Count(); ++i)
			if (strcasecmp(mNames[i].c_str(), theName.c_str()) == 0 || strcasecmp(TypeOf(i).c_str(), theName.c_str()) == 0)
				return static_cast<int>(i);
		return -1;
	}

private:
	bool Fail(const std::string& theError)
	{
		mError = theError;
		return false;
	}
};

} // namespace Test
} // namespace Fenwix

#endif
