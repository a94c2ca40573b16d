/*
 * Turns a described change into a function that can be applied to copies of a good store again and
 * again. The key-edit constructors build that function from their edits; the last one takes it
 * ready-made.
 */
#include "gamesupport/SaveDamage.h"

#include <utility>

namespace Fenwix
{
namespace Test
{

namespace
{

struct OwnedEdit
{
	std::string mKey;
	bool bRemoved;
	std::string mValue;
};

// The edits with their texts copied, so that a damage outlives the strings it was made from.
std::function<void(CSerialization&)> EditsChange(const std::vector<KeyEdit>& theEdits)
{
	std::vector<OwnedEdit> anEdits;
	// Null and empty differ: null marks the key for removal, while "" is written as an empty
	// value.
	for (const KeyEdit& anEdit : theEdits)
		anEdits.push_back({anEdit.mKey, anEdit.mValue == nullptr, anEdit.mValue != nullptr ? anEdit.mValue : ""});
	return [anEdits](CSerialization& theStore) {
		// Edits run in list order, so a later edit of the same key wins.
		for (const OwnedEdit& anEdit : anEdits)
		{
			if (anEdit.bRemoved)
				theStore.GSerializationStorage.erase(anEdit.mKey);
			else
				theStore.Write(anEdit.mKey, anEdit.mValue.c_str());
		}
	};
}

} // namespace

SaveDamage::SaveDamage(const char* theKey, const char* theValue, const char* theReason)
	: mWhat(std::string(theKey) + "=" + (theValue != nullptr ? theValue : "(absent)")),
	  mChange(EditsChange({{theKey, theValue}})), mReason(theReason != nullptr ? theReason : "")
{
}

SaveDamage::SaveDamage(const char* theWhat, const std::vector<KeyEdit>& theEdits)
	: mWhat(theWhat), mChange(EditsChange(theEdits))
{
}

SaveDamage::SaveDamage(const char* theWhat, std::function<void(CSerialization&)> theChange)
	: mWhat(theWhat), mChange(std::move(theChange))
{
}

CSerialization SaveDamage::Applied(const CSerialization& theGood) const
{
	// The change is made to a copy, so each damage starts from the same good store.
	CSerialization aStore = theGood;
	mChange(aStore);
	return aStore;
}

} // namespace Test
} // namespace Fenwix
