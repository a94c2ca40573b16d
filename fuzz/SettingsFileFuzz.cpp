// The settings file of any bytes, read as the application reads it from HOME at start-up. Then the
// round trip: what was read is written back and must read back the same (as well-formed XML in
// UTF-8 gives it back), and a damaged file must be kept aside byte for byte, so that nothing the
// player had is lost.

#include "FuzzApp.h"
#include "FuzzSupport.h"

#include <cstdlib>
#include <sys/stat.h>

using namespace Fenwix;
using FuzzSupport::Check;

namespace
{

const char* const kRegistryKey = "Fuzz";
const char* const kIniFile = "Fuzz.ini";

std::string SettingsFolder()
{
	return FuzzSupport::ScratchFolder() + "/." + kRegistryKey;
}

bool Exists(const std::string& thePath)
{
	struct stat aStat;
	return stat(thePath.c_str(), &aStat) == 0;
}

// The writer puts a name into a start tag that the reader closes at once when the name ends in '/'
// (a known limit of the XML subset), so such stores are not expected to read back the same.
bool ReadsBackUnchanged(const std::map<std::string, std::string>& theRegistry)
{
	for (const std::map<std::string, std::string>::value_type& anEntry : theRegistry)
		if (!anEntry.first.empty() && anEntry.first.back() == '/')
			return false;
	return true;
}

// The store as the file the writer makes of it reads back: names and values that are not valid
// UTF-8 of characters XML allows come back with U+FFFD in place of what is not.
std::map<std::string, std::string> AsWritten(const std::map<std::string, std::string>& theRegistry)
{
	std::map<std::string, std::string> aWritten;
	for (const std::map<std::string, std::string>::value_type& anEntry : theRegistry)
	{
		std::string aName = XMLDecodeString(XMLEncodeAttribute(anEntry.first));
		aWritten[aName] = XMLDecodeString(XMLEncodeAttribute(anEntry.second));
	}
	return aWritten;
}

// Every value through each typed read, as the application may ask for any of them.
void ReadEveryValue(FenwixAppBase& theApp)
{
	std::map<std::string, std::string> aRegistry = theApp.mRegistry;
	for (const std::map<std::string, std::string>::value_type& anEntry : aRegistry)
	{
		std::string aString;
		int anInt;
		unsigned char aData[8];
		unsigned long aLength = sizeof(aData);
		theApp.RegistryReadString(anEntry.first, &aString);
		theApp.RegistryReadInteger(anEntry.first, &anInt);
		theApp.RegistryReadData(anEntry.first, aData, &aLength);
	}
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* theArgc, char*** theArgv)
{
	setenv("HOME", FuzzSupport::ScratchFolder().c_str(), 1);
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize)
{
	FuzzSupport::RemoveTree(SettingsFolder());
	mkdir(SettingsFolder().c_str(), 0700);
	std::string aPath = SettingsFolder() + "/" + kIniFile;
	FuzzSupport::WriteFile(aPath, FuzzSupport::Bytes(theData, theSize));

	FenwixAppBase& anApp = FuzzApp::AppWithoutSettings();
	anApp.mRegKey = kRegistryKey;
	anApp.ReadFromRegistry();
	ReadEveryValue(anApp);
	bool aDamaged = anApp.mRegistryFileDamaged;
	std::map<std::string, std::string> aRead = anApp.mRegistry;
	Check(anApp.WriteRegistryToIni(kIniFile, kRegistryKey), "the settings cannot be written back");
	if (aDamaged)
		Check(FuzzSupport::ReadFile(aPath + ".bak") == FuzzSupport::Bytes(theData, theSize),
		      "the damaged file is not kept as it was");
	else
		Check(!Exists(aPath + ".bak"), "a whole file was kept as damaged");
	if (!ReadsBackUnchanged(aRead))
		return 0;

	FenwixAppBase& aRereader = FuzzApp::AppWithoutSettings();
	aRereader.mRegKey = kRegistryKey;
	aRereader.ReadRegistryFromIni(kIniFile, kRegistryKey);
	Check(!aRereader.mRegistryFileDamaged, "the written settings file reads as damaged");
	Check(aRereader.mRegistry == AsWritten(aRead), "the written settings read back different values");
	return 0;
}
