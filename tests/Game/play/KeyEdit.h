#ifndef TESTS_GAME_PLAY_KEYEDIT_H
#define TESTS_GAME_PLAY_KEYEDIT_H

// One change to a saved-game store, for tables of spoiled profiles.

#include "common/Serialize.h"

#include <string>

namespace GameTest
{

struct KeyEdit
{
	const char* mKey;
	const char* mValue; // null: the key is removed

	// theWhole with this change made.
	Fenwix::CSerialization Applied(const Fenwix::CSerialization& theWhole) const
	{
		Fenwix::CSerialization aStore = theWhole;
		if (mValue == nullptr)
			aStore.GSerializationStorage.erase(mKey);
		else
			aStore.Write(mKey, mValue);
		return aStore;
	}

	std::string Describe() const { return std::string(mKey) + "=" + (mValue != nullptr ? mValue : "(absent)"); }
};

} // namespace GameTest

#endif
