/*
 * Keeps the settings as a map from name to text, loaded from an XML file in the home folder at the
 * first read or write. The typed methods convert to and from that text through RegistryRead and
 * RegistryWrite, which change memory only; WriteRegistryToIni puts the whole map on disk. An empty
 * mRegKey turns storage off. ReadFromRegistry and WriteToRegistry move the application's own
 * fields in and out. If the file was found damaged while loading, it is copied aside before the
 * next save replaces it.
 */
#include "app/FenwixAppBase.h"
#include "core/ReplaceFile.h"
#include "core/XMLParser.h"
#include "core/XMLWriter.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace Fenwix
{

namespace
{

// These only choose a conversion during a call. The map keeps no type, so a value written as an
// integer can be read back as a string.
enum RegistryType : unsigned long
{
	REG_STRING = 0,
	REG_INTEGER = 1,
	REG_DATA = 2
};

// Only the last backslash-separated part of a value name names the setting.
std::string LastNamePart(const std::string& theValueName)
{
	// "Game\Sound\Volume" gives "Volume", so names that differ only in the parts before it share
	// one entry.
	size_t aSlash = theValueName.rfind('\\');
	return aSlash == std::string::npos ? theValueName : theValueName.substr(aSlash + 1);
}

// atoi's reading (blanks, sign, digits, 0 when there are none) without its overflow: a number
// outside the int range gives the nearest int.
int TextToInt(const std::string& theText)
{
	// strtoll itself stops at the ends of its own range, so even a number too long for long long
	// ends at INT_MAX or INT_MIN below.
	long long aValue = strtoll(theText.c_str(), nullptr, 10);
	if (aValue > INT_MAX)
		return INT_MAX;
	if (aValue < INT_MIN)
		return INT_MIN;
	return static_cast<int>(aValue);
}

double ClampUnit(double theValue)
{
	// Written as a negated test so that NaN, which fails every comparison, gives 0 too.
	if (!(theValue > 0.0))
		return 0.0;
	return theValue > 1.0 ? 1.0 : theValue;
}

int VolumePercent(double theVolume)
{
	// The fraction is cut off, not rounded: 0.855 is stored as 85. Clamping first keeps the result
	// within 0 to 100.
	return static_cast<int>(ClampUnit(theVolume) * 100.0);
}

// A missing or empty HOME gives no settings file at all rather than one beside the root.
bool GetHomeFolder(std::string* theHome)
{
	const char* aHome = getenv("HOME");
	if (aHome == nullptr || *aHome == '\0')
		return false;
	*theHome = aHome;
	return true;
}

bool MakeFolder(const std::string& theFolder)
{
	struct stat aStat;
	// stat follows links, so a link to a folder is accepted. mkdir makes one level only, so the
	// parent has to exist.
	if (stat(theFolder.c_str(), &aStat) == 0 && S_ISDIR(aStat.st_mode))
		return true;
	return mkdir(theFolder.c_str(), 0777) == 0;
}

// Copies the file to theCopyPath in one piece; a missing file is nothing to copy.
bool CopyFileIfPresent(const std::string& thePath, const std::string& theCopyPath)
{
	FILE* aFile = fopen(thePath.c_str(), "rb");
	// Only a missing file counts as success; one that exists but can't be opened, for instance for
	// lack of rights, must stop the save.
	if (aFile == nullptr)
		return errno == ENOENT;
	std::string aBytes;
	char aChunk[4096];
	size_t aRead;
	while ((aRead = fread(aChunk, 1, sizeof(aChunk), aFile)) > 0)
		aBytes.append(aChunk, aRead);
	// fread returns 0 both at the end and on an error, and ferror tells them apart. After an error
	// the copy isn't written, so an earlier one stays.
	bool isRead = ferror(aFile) == 0;
	fclose(aFile);
	return isRead && ReplaceFileContents(theCopyPath, aBytes);
}

} // namespace

void FenwixAppBase::ReportSettingsError(const std::string& theText)
{
	// The set remembers what was reported, so a save that keeps failing for the same reason prints
	// its message once.
	if (mReportedSettingsErrors.insert(theText).second)
		fprintf(stderr, "Settings: %s\n", theText.c_str());
}

bool FenwixAppBase::RegistryRead(const std::string& theValueName, unsigned long* theType,
                                 unsigned char* theValue, unsigned long* theLength)
{
	return RegistryReadKey(theValueName, theType, theValue, theLength, 0);
}

bool FenwixAppBase::RegistryReadKey(const std::string& theValueName, unsigned long* theType,
                                    unsigned char* theValue, unsigned long* theLength, int theKey)
{
	if (!LoadRegistryOnce())
		return false;
	// Looking up an unknown name adds it with an empty text. Empty means not set, so a setting
	// stored as an empty string also reads as missing, and the caller keeps its default.
	std::map<std::string, std::string>::iterator anEntry =
		mRegistry.insert(std::make_pair(LastNamePart(theValueName), std::string())).first;
	const std::string& aText = anEntry->second;
	if (aText.empty())
		return false;
	switch (*theType)
	{
	case REG_STRING:
		// Length 0 asks only whether the setting exists and leaves theValue alone, so it may be
		// null. With length 4, "hello" gives "hel" and the zero.
		if (*theLength > 0)
		{
			// The terminating zero always lands inside the caller's buffer.
			size_t aCount = std::min<size_t>(aText.size(), *theLength - 1);
			memcpy(theValue, aText.data(), aCount);
			theValue[aCount] = 0;
		}
		return true;
	case REG_INTEGER:
	{
		// The length isn't consulted here: theValue must have room for an int. memcpy lets it have
		// any alignment.
		int anInt = TextToInt(aText);
		memcpy(theValue, &anInt, sizeof(anInt));
		return true;
	}
	case REG_DATA:
		// The closing zero is copied only if it fits: "abc" with length 3 arrives without one, so
		// the caller can't count on it. The length isn't updated.
		memcpy(theValue, aText.c_str(), std::min<size_t>(aText.size() + 1, *theLength));
		return true;
	default:
		return false;
	}
}

bool FenwixAppBase::RegistryWrite(const std::string& theValueName, unsigned long theType,
                                  const unsigned char* theValue, unsigned long theLength)
{
	// Loading has to come before the write, because reading the file clears the map and would
	// throw the new value away.
	if (!LoadRegistryOnce())
		return false;
	const char* aBytes = reinterpret_cast<const char*>(theValue);
	std::string aText;
	if (theType == REG_INTEGER)
	{
		int anInt;
		memcpy(&anInt, theValue, sizeof(anInt));
		aText = StrFormat("%d", anInt);
	}
	else if (theType == REG_STRING)
		aText = aBytes;
	else if (theType == REG_DATA)
		aText.assign(aBytes, strnlen(aBytes, theLength));
	mRegistry[LastNamePart(theValueName)] = aText;
	return true;
}

bool FenwixAppBase::LoadRegistryOnce()
{
	if (mRegKey.empty())
		return false;
	if (!mReadFromRegistry)
	{
		ReadRegistryFromIni(BuildIniName(mRegKey, ".") + ".ini", BuildIniName(mRegKey, "_"));
		// Set even if there was no file, so its absence doesn't cause a new attempt at each
		// access.
		mReadFromRegistry = true;
	}
	return true;
}

// Read whole, however long: a string cut here would no longer name what it named when written.
bool FenwixAppBase::RegistryReadString(const std::string& theKey, std::string* theString)
{
	unsigned long aType = REG_STRING;
	unsigned long aLength = 0;
	// Serves as an existence test only; the full text is then taken straight from the map.
	if (!RegistryRead(theKey, &aType, nullptr, &aLength))
		return false;
	*theString = mRegistry[LastNamePart(theKey)];
	return true;
}

bool FenwixAppBase::RegistryReadInteger(const std::string& theKey, int* theValue)
{
	int anInt;
	unsigned long aType = REG_INTEGER;
	unsigned long aLength = sizeof(anInt);
	if (!RegistryRead(theKey, &aType, reinterpret_cast<unsigned char*>(&anInt), &aLength))
		return false;
	*theValue = anInt;
	return true;
}

bool FenwixAppBase::RegistryReadBoolean(const std::string& theKey, bool* theValue)
{
	int anInt;
	if (!RegistryReadInteger(theKey, &anInt))
		return false;
	*theValue = anInt != 0;
	return true;
}

bool FenwixAppBase::RegistryReadData(const std::string& theKey, unsigned char* theValue,
                                     unsigned long* theLength)
{
	unsigned long aType = REG_DATA;
	return RegistryRead(theKey, &aType, theValue, theLength);
}

bool FenwixAppBase::RegistryWriteString(const std::string& theValueName, const std::string& theString)
{
	return RegistryWrite(theValueName, REG_STRING, reinterpret_cast<const unsigned char*>(theString.c_str()),
	                     static_cast<unsigned long>(theString.length()));
}

bool FenwixAppBase::RegistryWriteInteger(const std::string& theValueName, int theValue)
{
	return RegistryWrite(theValueName, REG_INTEGER, reinterpret_cast<const unsigned char*>(&theValue),
	                     sizeof(theValue));
}

bool FenwixAppBase::RegistryWriteBoolean(const std::string& theValueName, bool theValue)
{
	return RegistryWriteInteger(theValueName, theValue ? 1 : 0);
}

bool FenwixAppBase::RegistryWriteData(const std::string& theValueName, const unsigned char* theValue,
                                      unsigned long theLength)
{
	return RegistryWrite(theValueName, REG_DATA, theValue, theLength);
}

bool FenwixAppBase::RegistryEraseKey(const std::string& _theKeyName)
{
	if (mRegKey.empty())
		return false;
	mRegistry.erase(_theKeyName);
	return true;
}

bool FenwixAppBase::RegistryEraseValue(const std::string& _theValueName)
{
	if (mRegKey.empty())
		return false;
	for (std::map<std::string, std::string>::value_type& anEntry : mRegistry)
		if (anEntry.second == _theValueName)
			anEntry.second.clear();
	return false;
}

bool FenwixAppBase::RegistryGetSubKeys(const std::string& theKeyName, std::vector<std::string>* theSubKeys)
{
	return false;
}

bool FenwixAppBase::ReadRegistryFromIni(const std::string& IniFile, const std::string& IniDir)
{
	std::string aHome;
	// No home folder or no file is the normal first start, not a failure, and the map stays as it
	// is.
	if (!GetHomeFolder(&aHome))
		return true;
	std::string aPath = aHome + "/." + IniDir + "/" + IniFile;
	XMLParser aParser;
	if (!aParser.OpenFile(aPath))
		return true;
	mRegistry.clear();
	std::string aName;
	std::string aText;
	XMLElement anElement;
	while (aParser.NextElement(&anElement))
	{
		// Expects a Key element with an ID inside Registry, holding a Value element with a value
		// attribute. The pair is stored when Value ends, and a repeated ID overwrites the earlier
		// text.
		if (anElement.mType == XML_START && anElement.mSection == "Registry" && anElement.mValue == "Key")
			aName = anElement.mAttributes["ID"];
		else if (anElement.mType == XML_START && anElement.mSection == "Registry/Key" &&
		         anElement.mValue == "Value")
			aText = anElement.mAttributes["value"];
		else if (anElement.mType == XML_END && anElement.mSection == "Registry/Key")
			mRegistry[aName] = aText;
	}
	// Entries read before the error stay in use. The flag makes the next save keep a copy of the
	// file first.
	if (aParser.HasFailed())
	{
		mRegistryFileDamaged = true;
		ReportSettingsError(StrFormat("%s: %s on line %d; the file will be kept as %s.bak", aPath.c_str(),
		                              aParser.GetErrorText().c_str(), aParser.GetCurrentLineNum(),
		                              aPath.c_str()));
	}
	return true;
}

bool FenwixAppBase::WriteRegistryFile(const std::string& thePath)
{
	XMLWriter aWriter;
	// The document is built in memory, so an error in the writer is found before the disk is
	// touched.
	aWriter.OpenMemory();
	aWriter.StartElement("Registry");
	for (const std::map<std::string, std::string>::value_type& anEntry : mRegistry)
	{
		aWriter.StartElement("Key");
		aWriter.WriteAttribute("ID", anEntry.first);
		aWriter.StartElement("Value");
		aWriter.WriteAttribute("value", anEntry.second);
		aWriter.StopElement();
		aWriter.StopElement();
	}
	aWriter.StopElement();
	aWriter.CloseFile();
	if (aWriter.HasFailed())
	{
		ReportSettingsError(aWriter.GetErrorText());
		return false;
	}
	if (!ReplaceFileContents(thePath, aWriter.GetDocument()))
	{
		ReportSettingsError("cannot write " + thePath + ": " + strerror(errno));
		return false;
	}
	return true;
}

// A damaged file is kept first; the new one replaces the old in one piece, so a failed write (or a
// crash) leaves the old file as it was.
bool FenwixAppBase::WriteRegistryToIni(const std::string& IniFile, const std::string& IniDir)
{
	std::string aHome;
	if (mRegKey.empty() || !GetHomeFolder(&aHome))
		return false;
	std::string aFolder = aHome + "/." + IniDir;
	if (!MakeFolder(aFolder))
	{
		ReportSettingsError("cannot create the folder " + aFolder + ": " + strerror(errno));
		return false;
	}
	std::string aPath = aFolder + "/" + IniFile;
	// The order matters: if the damaged file can't be copied, the save is given up rather than
	// destroying the only copy.
	return KeepDamagedRegistryFile(aPath) && WriteRegistryFile(aPath);
}

// The damaged file is copied rather than moved, so that the settings path holds a whole file at
// every moment.
bool FenwixAppBase::KeepDamagedRegistryFile(const std::string& thePath)
{
	if (!mRegistryFileDamaged)
		return true;
	std::string aBackupPath = thePath + ".bak";
	if (!CopyFileIfPresent(thePath, aBackupPath))
	{
		ReportSettingsError("cannot keep the damaged " + thePath + " as " + aBackupPath + ": " +
		                    strerror(errno));
		return false;
	}
	ReportSettingsError("the damaged " + thePath + " is kept as " + aBackupPath);
	// Cleared only after a successful copy, so a failed one is tried again. Left set, it would
	// make the next save copy the new file over the kept one.
	mRegistryFileDamaged = false;
	return true;
}

void FenwixAppBase::ReadFromRegistry()
{
	// A RegistryKey property takes precedence over the current key. It must be settled first,
	// since the reads below depend on it.
	mRegKey = GetString("RegistryKey", mRegKey);
	if (mRegKey.empty())
		return;
	int anInt;
	bool aBool;
	// A missing setting leaves its field alone. Stored percentages are clamped, so 150 gives 1.0
	// and -5 gives 0.0. Only the fields change here; the sound objects aren't told.
	if (RegistryReadInteger("MusicVolume", &anInt))
		mMusicVolume = ClampUnit(anInt / 100.0);
	if (RegistryReadInteger("SfxVolume", &anInt))
		mSfxVolume = ClampUnit(anInt / 100.0);
	if (RegistryReadInteger("Muted", &anInt))
		mMuteCount = anInt > 0 ? 1 : 0;
	if (RegistryReadInteger("ScreenMode", &anInt))
		mIsWindowed = anInt == 0;
	if (RegistryReadInteger("PreferredX", &anInt))
		mPreferredX = anInt;
	if (RegistryReadInteger("PreferredY", &anInt))
		mPreferredY = anInt;
	if (RegistryReadInteger("CustomCursors", &anInt))
		EnableCustomCursors(anInt != 0);
	if (RegistryReadBoolean("WaitForVSync", &aBool))
		mWaitForVSync = aBool;
	// WriteToRegistry stores 0, so any other number found here means the last run didn't get that
	// far.
	if (RegistryReadInteger("InProgress", &anInt))
		mLastShutdownWasGraceful = anInt == 0;
}

void FenwixAppBase::WriteToRegistry()
{
	RegistryWriteInteger("MusicVolume", VolumePercent(mMusicVolume));
	RegistryWriteInteger("SfxVolume", VolumePercent(mSfxVolume));
	// Automatic mutes aren't saved as the user's choice: counts of 1 and 1 store 0, while 2 and 1
	// store 1.
	RegistryWriteInteger("Muted", mMuteCount > mAutoMuteCount ? 1 : 0);
	RegistryWriteInteger("ScreenMode", mIsWindowed ? 0 : 1);
	RegistryWriteInteger("PreferredX", mPreferredX);
	RegistryWriteInteger("PreferredY", mPreferredY);
	RegistryWriteInteger("CustomCursors", mCustomCursorsEnabled ? 1 : 0);
	RegistryWriteInteger("InProgress", 0);
	RegistryWriteBoolean("WaitForVSync", mWaitForVSync);
	RegistryWriteBoolean("Is3D", Is3DAccelerated());
}

} // namespace Fenwix
