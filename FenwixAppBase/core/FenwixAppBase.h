#ifndef FENWIX_CORE_FENWIXAPPBASE_H
#define FENWIX_CORE_FENWIXAPPBASE_H

#include "core/Common.h"

#include <array>
#include <map>
#include <mutex>
#include <set>
#include <vector>

namespace Fenwix
{

class Buffer;
class ImageDisplayLink;
class MemoryImage;

// The one application object. Its operations are grouped by service; each group has its own
// source file, named in the group's heading below.
class FenwixAppBase
{
public:
	// --- Construction, start-up, main loop and shutdown (FenwixAppBase.cpp) ---
	FenwixAppBase();
	virtual ~FenwixAppBase();

	// --- Settings store (FenwixAppBaseRegistry.cpp) ---
	// Value types of RegistryRead and RegistryWrite: 0 string, 1 four-byte int, 2 raw data.
	// A read fails for a missing name, an empty value and an unknown type.
	bool RegistryRead(const std::string& theValueName, unsigned long* theType, unsigned char* theValue,
	                  unsigned long* theLength);
	bool RegistryReadKey(const std::string& theValueName, unsigned long* theType,
	                     unsigned char* theValue, unsigned long* theLength, int theKey);
	bool RegistryWrite(const std::string& theValueName, unsigned long theType,
	                   const unsigned char* theValue, unsigned long theLength);
	bool RegistryReadString(const std::string& theKey, std::string* theString);
	bool RegistryReadInteger(const std::string& theKey, int* theValue);
	bool RegistryReadBoolean(const std::string& theKey, bool* theValue);
	bool RegistryReadData(const std::string& theKey, unsigned char* theValue, unsigned long* theLength);
	bool RegistryWriteString(const std::string& theValueName, const std::string& theString);
	bool RegistryWriteInteger(const std::string& theValueName, int theValue);
	bool RegistryWriteBoolean(const std::string& theValueName, bool theValue);
	bool RegistryWriteData(const std::string& theValueName, const unsigned char* theValue,
	                       unsigned long theLength);
	bool RegistryEraseKey(const std::string& _theKeyName);
	bool RegistryEraseValue(const std::string& _theValueName);
	bool RegistryGetSubKeys(const std::string& theKeyName, std::vector<std::string>* theSubKeys);
	// The file is HOME + "/." + IniDir + "/" + IniFile; nothing is read while HOME is unset.
	bool ReadRegistryFromIni(const std::string& IniFile, const std::string& IniDir);
	// Replaces the file through a temporary file; false, with a message on stderr, when it fails.
	bool WriteRegistryToIni(const std::string& IniFile, const std::string& IniDir);
	virtual void ReadFromRegistry();
	virtual void WriteToRegistry();
	// Stand-ins for the cursor and renderer services of the application object, which the
	// settings store applies and records; they go when those services land.
	void EnableCustomCursors(bool enabled);
	bool Is3DAccelerated();

private:
	// False while the store is off (empty mRegKey); loads the settings file on the first call.
	bool LoadRegistryOnce();
	bool WriteRegistryFile(const std::string& thePath);
	bool KeepDamagedRegistryFile(const std::string& thePath);

public:

	// --- Property maps (FenwixAppBaseProperties.cpp) ---
	FenwixString GetString(const std::string& theId);
	FenwixString GetString(const std::string& theId, const FenwixString& theDefault);
	bool GetBoolean(const std::string& theId);
	bool GetBoolean(const std::string& theId, bool theDefault);
	int GetInteger(const std::string& theId);
	int GetInteger(const std::string& theId, int theDefault);
	double GetDouble(const std::string& theId);
	double GetDouble(const std::string& theId, double theDefault);
	std::vector<std::string> GetStringVector(const std::string& theId);
	void SetString(const std::string& theId, const FenwixWString& theValue);
	void SetBoolean(const std::string& theId, bool theValue);
	void SetInteger(const std::string& theId, int theValue);
	void SetDouble(const std::string& theId, double theValue);
	bool LoadProperties(const std::string& theFileName, bool required, bool checkSig);
	bool LoadProperties();
	// Decides whether a data file's bytes carry a valid signature; the framework signs nothing.
	virtual bool CheckSignature(const Buffer& theBuffer, const std::string& theFileName);

	// --- Memory-image registry and blend tables (FenwixAppBaseImages.cpp) ---
	void AddMemoryImage(MemoryImage* theMemoryImage);
	void RemoveMemoryImage(MemoryImage* theMemoryImage);

public:
	// --- Construction, start-up, main loop and shutdown: state ---

	// --- Settings store: state ---
	std::map<std::string, std::string> mRegistry;
	std::string mRegKey;
	bool mReadFromRegistry = false;
	// The settings file failed to parse; the next write keeps it as a ".bak" copy first.
	bool mRegistryFileDamaged = false;
	int mPreferredX = -1;
	int mPreferredY = -1;
	double mMusicVolume = 0.85;
	double mSfxVolume = 0.85;
	int mMuteCount = 0;
	int mAutoMuteCount = 0;
	bool mIsWindowed = true;
	bool mCustomCursorsEnabled = false;
	bool mWaitForVSync = false;
	bool mLastShutdownWasGraceful = true;

	// --- Property maps: state ---
	std::map<std::string, FenwixWString> mStringProperties;
	std::map<std::string, bool> mBoolProperties;
	std::map<std::string, int> mIntProperties;
	std::map<std::string, double> mDoubleProperties;
	std::map<std::string, std::vector<std::string>> mStringVectorProperties;

	// --- Memory-image registry and blend tables: state ---
	// Saturating sum of two 8-bit channels: entry i is i up to 255, then 255. One table for every
	// application, so that images drawn without one (tools, tests) add alike.
	static constexpr std::array<uint8_t, 512> mAdd8BitMaxTable = [] {
		std::array<uint8_t, 512> aTable{};
		for (size_t i = 0; i < aTable.size(); i++)
			aTable[i] = static_cast<uint8_t>(i < 256 ? i : 255);
		return aTable;
	}();
	// Guards mMemoryImageSet: the loading thread creates images while the main thread runs. Whoever
	// walks the set holds it too.
	std::mutex mMemoryImageSetMutex;
	std::set<MemoryImage*> mMemoryImageSet;
	// Set by the display device; none while there is no display.
	ImageDisplayLink* mImageDisplayLink = nullptr;
};

extern FenwixAppBase* gFenwixAppBase;

} // namespace Fenwix

#endif
