#ifndef TESTS_SUPPORT_SAVEDAMAGE_H
#define TESTS_SUPPORT_SAVEDAMAGE_H

// Damaged saved games for load tests: each damage is made to a copy of a good store, and the load
// must refuse the copy with a reason and leave the loading object as it was.

#include "common/Serialize.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Fenwix
{
namespace Test
{

// One key of a store set to a value, or removed.
struct KeyEdit
{
	const char* mKey;
	const char* mValue; // null: the key is removed
};

class SaveDamage
{
public:
	// One key set to theValue, or removed when theValue is null. theReason, when given, is a part
	// of the reason the refusal must give.
	SaveDamage(const char* theKey, const char* theValue, const char* theReason = nullptr);
	// Several keys edited together, named theWhat.
	SaveDamage(const char* theWhat, const std::vector<KeyEdit>& theEdits);
	// Any other change, named theWhat.
	SaveDamage(const char* theWhat, std::function<void(CSerialization&)> theChange);

	// theGood with the damage made.
	CSerialization Applied(const CSerialization& theGood) const;
	const std::string& Describe() const { return mWhat; }
	// Empty when any reason will do.
	const std::string& Reason() const { return mReason; }

private:
	std::string mWhat;
	std::function<void(CSerialization&)> mChange;
	std::string mReason;
};

// Loads theStore into theGame; false with the reason in theError when it is refused. The rules of
// a mini-game keep the reason in LoadError(); the player and the diary hand it out.
template <typename Game>
auto LoadSaved(Game& theGame, const CSerialization& theStore, std::string* theError)
	-> decltype(theGame.LoadError(), bool())
{
	const bool isLoaded = theGame.Load(theStore);
	*theError = theGame.LoadError();
	return isLoaded;
}

template <typename Game>
auto LoadSaved(Game& theGame, const CSerialization& theStore, std::string* theError)
	-> decltype(theGame.Load(theStore, theError))
{
	return theGame.Load(theStore, theError);
}

// Each damage made to a copy of theGood is loaded into a fresh object, theMake() (which returns it
// by value, so an object that cannot be copied is made in place); the load must be refused with a
// reason, and theState(object) must be what it was before the load.
template <typename Make, typename State>
void ExpectDamagedSavesRefused(const CSerialization& theGood, const std::vector<SaveDamage>& theDamages,
							   Make theMake, State theState)
{
	for (const SaveDamage& aDamage : theDamages)
	{
		SCOPED_TRACE(aDamage.Describe());
		const CSerialization aStore = aDamage.Applied(theGood);
		auto aGame = theMake();
		const auto aBefore = theState(aGame);
		std::string anError;
		EXPECT_FALSE(LoadSaved(aGame, aStore, &anError));
		EXPECT_FALSE(anError.empty());
		EXPECT_NE(anError.find(aDamage.Reason()), std::string::npos) << anError;
		EXPECT_EQ(theState(aGame), aBefore);
	}
}

} // namespace Test
} // namespace Fenwix

#endif
