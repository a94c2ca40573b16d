#ifndef GAME_COMMON_SERIALIZE_H
#define GAME_COMMON_SERIALIZE_H

// The saved-game store: an in-memory map from text keys to text values with typed access, and the
// reader and writer of the file that holds one player profile. The file is, with no header or
// trailer:
//   count (4 bytes, unsigned big-endian), then count times:
//   key length K (4 bytes, unsigned big-endian), value length V (4 bytes, unsigned big-endian),
//   K key bytes, V value bytes (no terminating zeros),
// the entries in the map's key order (bytes compared as unsigned values).
//
// A profile holds the player's progress, so nothing in it may be lost: `Store` replaces the file
// atomically or not at all, lengths are written in full, and `Fetch` tells a damaged file from a
// whole one so that the caller can keep the damaged file aside instead of overwriting it.

#include <map>
#include <string>

namespace Fenwix
{

class CSerialization
{
public:
	typedef std::map<std::string, std::string> Storage;

	// An empty store when theFile is null; otherwise the store that `Fetch`(theFile) reads.
	explicit CSerialization(const char* theFile = nullptr);
	explicit CSerialization(const std::string& theFile);

	// Reads a profile file. False for a null path and for a file that cannot be opened or read
	// (the store is then unchanged). Otherwise the store is replaced by the file's entries; a file
	// that ends inside an entry, or whose count is larger than its entries, keeps the entries read
	// whole before the damage and the result is false. True for a whole, undamaged file (an empty
	// file counts as a store of no entries). A key that occurs twice keeps the later value; keys
	// and values are taken up to their first zero byte, if any.
	bool Fetch(const char* thePath);
	bool Fetch(const std::string& thePath);

	// Writes the whole store to thePath, replacing the file atomically. False, with any earlier
	// file at thePath untouched, for a null path or any error in creating, writing, syncing,
	// closing or renaming the temporary file.
	bool Store(const char* thePath) const;
	bool Store(const std::string& thePath) const;

	// Sets the key to the value, creating or replacing the entry; nothing if either pointer is null.
	void Write(const char* theKey, const char* theValue);
	void Write(const char* theKey, const std::string& theValue);
	void Write(const std::string& theKey, const char* theValue);
	void Write(const std::string& theKey, const std::string& theValue);
	// The number as "%d".
	void WriteI(const char* theKey, int theValue);
	void WriteI(const std::string& theKey, int theValue);
	// The number, widened to double, as "%.03f" (0.1 is stored as "0.100").
	void WriteF(const char* theKey, float theValue);
	void WriteF(const std::string& theKey, float theValue);
	// "1" for true, "0" for false.
	void WriteB(const char* theKey, bool theValue);
	void WriteB(const std::string& theKey, bool theValue);

	// The stored value; "" for a null or absent key. The result is a copy.
	std::string Read(const char* theKey) const;
	std::string Read(const std::string& theKey) const;
	// The value read as `atoi` reads it (leading blanks, optional sign, decimal digits; anything
	// else and an absent key give 0); numbers beyond the int range saturate at INT_MIN / INT_MAX.
	int ReadI(const char* theKey) const;
	int ReadI(const std::string& theKey) const;
	// The value read as `atof` reads it, in single precision (beyond its range: plus or minus
	// infinity); an absent key gives 0.
	float ReadF(const char* theKey) const;
	float ReadF(const std::string& theKey) const;
	// True when `ReadI` of the value is greater than 0: "1" and "2" are true; "0", "-1", "",
	// "true" and an absent key are false.
	bool ReadB(const char* theKey) const;
	bool ReadB(const std::string& theKey) const;

	// The indexed keys "%s_%d" and "%s_%d_%d", of any length. A null name counts as "".
	static std::string IP(const char* theName, int theId);
	static std::string IP2(const char* theName, int theId, int theId2);

	// The file image of the store, as `Store` writes it. Empty only when the store cannot be
	// written (a count, key or value length beyond 32 bits).
	std::string Serialize() const;
	// Parses a file image into theEntries (which it first empties). Returns true for a whole image,
	// false when it ends inside the count or an entry or holds fewer entries than its count (the
	// entries read whole are then in theEntries). Bytes after the last entry are ignored.
	static bool Parse(const std::string& theImage, Storage& theEntries);

public:
	// The entries, ordered by key with bytes compared as unsigned values (std::string's order).
	Storage GSerializationStorage;
};

} // namespace Fenwix

#endif
