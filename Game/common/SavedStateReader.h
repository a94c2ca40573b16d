#ifndef GAME_SHELL_SAVEDSTATEREADER_H
#define GAME_SHELL_SAVEDSTATEREADER_H

// Reading saved state with every value checked. A screen or mini-game reads its keys through one
// reader into a scratch copy of its state and adopts the copy only when `Ok()` still holds at the
// end: a key that is missing, a value that does not parse completely or lies outside its range, or
// a failed check of the caller's own (`Fail`) leaves the live state untouched. The reader keeps the
// first failure's text for the one line the caller prints.

#include <string>

namespace Fenwix
{

class CSerialization;

class SavedStateReader
{
public:
	explicit SavedStateReader(const CSerialization& theStore);

	// A decimal integer as `CSerialization::WriteI` writes it ("-12"), from theMin to theMax.
	int Int(const std::string& theKey, int theMin, int theMax);
	// "1" or "0", as `CSerialization::WriteB` writes it.
	bool Bool(const std::string& theKey);
	// A finite decimal number from theMin to theMax.
	float Float(const std::string& theKey, float theMin, float theMax);
	// Any value, the empty one included, as long as the key is present.
	std::string Text(const std::string& theKey);
	// Whether the key is present, for keys written only at times; records nothing.
	bool Has(const std::string& theKey) const;

	// Records a failed check of the caller's own; only the first failure is kept.
	void Fail(const std::string& theWhy);
	bool Ok() const { return mError.empty(); }
	// "" while Ok(); else the first failure, naming its key.
	const std::string& Error() const { return mError; }

private:
	// The key's value, or null (after recording the failure) when the key is absent.
	const std::string* Find(const std::string& theKey);
	void FailKey(const std::string& theKey, const char* theWhy);

	const CSerialization& mStore;
	std::string mError;
};

} // namespace Fenwix

#endif
