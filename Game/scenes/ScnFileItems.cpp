/*
 * Looks objects up by name, chooses the ones to find, and changes their visibility, order and
 * pick-up state. The choice is kept in mItems as positions in the object list, so a later
 * reordering makes those entries point at other objects. FillItems adds to the list while
 * RandomItems starts it afresh. FindBonusItems has to run before FillItems, which leaves out
 * objects named like the bonus group.
 */
#include "scenes/ScnFile.h"

#include "common/CheatMode.h"
#include "platform/CaseCompare.h"
#include "shell/ShellApp.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace Fenwix
{

namespace
{

const int BONUS_GROUP_SIZE = 6;

bool SameName(const std::string& theA, const std::string& theB)
{
	return stricmp(theA.c_str(), theB.c_str()) == 0;
}

// rand() % theCount for a positive count.
size_t RandomIndex(size_t theCount)
{
	return static_cast<size_t>(rand()) % theCount;
}

} // namespace

ScnObject* ScnFile::FindObjByName(const char* theName)
{
	int anIndex = FindObjByNameID(theName);
	return anIndex < 0 ? nullptr : objects[static_cast<size_t>(anIndex)].get();
}

int ScnFile::FindObjByNameID(const char* theName)
{
	if (theName == nullptr)
		return -1;
	for (size_t anIndex = 0; anIndex < objects.size(); anIndex++)
	{
		const ScnObject& anObject = *objects[anIndex];
		// Both names are tried on one object before the next, so an early match by type name beats
		// a later one by display name.
		if (stricmp(anObject.mObjectName.c_str(), theName) == 0 || stricmp(GetTypeName(anObject.type), theName) == 0)
			return static_cast<int>(anIndex);
	}
	return -1;
}

// Only as many characters as the prefix has are compared, so "key" matches "KEY_2". A null prefix
// matches nothing here; callers that take it to mean every object test for it themselves.
bool ScnFile::HasTypePrefix(int theIndex, const char* thePrefix) const
{
	return thePrefix != nullptr &&
		   strnicmp(GetObjectName(theIndex), thePrefix, static_cast<int>(strlen(thePrefix))) == 0;
}

void ScnFile::HideItems(const char* thePrefix)
{
	for (size_t anIndex = 0; anIndex < objects.size(); anIndex++)
	{
		if (HasTypePrefix(static_cast<int>(anIndex), thePrefix))
			objects[anIndex]->bOffscreen = true;
	}
}

void ScnFile::ShowItems(const char* thePrefix)
{
	if (thePrefix == nullptr)
	{
		ResetItems(nullptr);
		return;
	}
	for (size_t anIndex = 0; anIndex < objects.size(); anIndex++)
	{
		if (HasTypePrefix(static_cast<int>(anIndex), thePrefix))
			objects[anIndex]->bOffscreen = false;
	}
}

void ScnFile::ResetItems(const char* thePrefix)
{
	for (size_t anIndex = 0; anIndex < objects.size(); anIndex++)
	{
		if (thePrefix == nullptr || HasTypePrefix(static_cast<int>(anIndex), thePrefix))
			objects[anIndex]->SetDefaults();
	}
}

bool ScnFile::IsItem(int theIndex) const
{
	return std::find(mItems.begin(), mItems.end(), theIndex) != mItems.end();
}

// Neither animated nor a decoration, not a shadow, in view, not of the bonus group, no portal.
bool ScnFile::IsEligibleItem(int theIndex) const
{
	const ScnObject& anObject = *objects[static_cast<size_t>(theIndex)];
	return (anObject.flags & (ScnObject::FLAG_ANIMATED | ScnObject::FLAG_EFFECT)) == 0 && !anObject.bShadowObject &&
		   !anObject.bOffscreen && !SameName(anObject.mObjectName, mBonusName) && anObject.mPortal.empty();
}

// The bonus flag makes no difference: bonus objects are never items. In cheat mode (gCheatMode) every
// eligible object is taken.
void ScnFile::FillItems(int theCount, bool theFillBonusItems)
{
	// A count of 0 still adds nothing in cheat mode. The size of the whole list is a limit the
	// candidates cannot exceed, so none is dropped below.
	if (gCheatMode != 0 && theCount != 0)
		theCount = static_cast<int>(objects.size());
	if (theCount <= 0)
		return;
	std::vector<int> aCandidates;
	for (int anIndex = 0; anIndex < static_cast<int>(objects.size()); anIndex++)
	{
		if (!IsItem(anIndex) && IsEligibleItem(anIndex))
			aCandidates.push_back(anIndex);
	}
	if (aCandidates.empty())
		return;
	// Dropping at random, rather than picking, leaves the survivors in list order: with 10
	// candidates and a count of 4, six are removed.
	while (aCandidates.size() > static_cast<size_t>(theCount))
		aCandidates.erase(aCandidates.begin() + static_cast<std::ptrdiff_t>(RandomIndex(aCandidates.size())));
	mItems.insert(mItems.end(), aCandidates.begin(), aCandidates.end());
	// May take the list past theCount: if one of two objects named "Old key" was chosen, the other
	// joins it.
	AddCopiesOfItems();
}

// Every object in view that shares the display name of an item is to be found with it, whatever
// else would keep it out of the list.
void ScnFile::AddCopiesOfItems()
{
	for (int anIndex = 0; anIndex < static_cast<int>(objects.size()); anIndex++)
	{
		const ScnObject& anObject = *objects[static_cast<size_t>(anIndex)];
		// Looser than IsEligibleItem: animated objects and portals may join as copies.
		if (IsItem(anIndex) || anObject.bOffscreen || (anObject.flags & ScnObject::FLAG_EFFECT) != 0 ||
			anObject.bShadowObject)
			continue;
		const bool isCopy = std::any_of(mItems.begin(), mItems.end(), [this, &anObject](int theItem) {
			// An entry that no longer fits the object list is passed over before it is used as an
			// index.
			return IsObject(theItem) && SameName(objects[static_cast<size_t>(theItem)]->mObjectName, anObject.mObjectName);
		});
		if (isCopy)
			mItems.push_back(anIndex);
	}
}

// Unlike FillItems, this lets shadows and bonus objects in and adds no copies. Objects already out
// of view are not considered, and a null prefix leaves the list empty.
void ScnFile::RandomItems(const char* thePrefix, int theCount)
{
	mItems.clear();
	for (int anIndex = 0; anIndex < static_cast<int>(objects.size()); anIndex++)
	{
		const ScnObject& anObject = *objects[static_cast<size_t>(anIndex)];
		if ((anObject.flags & (ScnObject::FLAG_ANIMATED | ScnObject::FLAG_EFFECT)) == 0 && !anObject.bOffscreen &&
			anObject.mPortal.empty() && HasTypePrefix(anIndex, thePrefix))
			mItems.push_back(anIndex);
	}
	// A negative count works as 0, which hides every matching object.
	const size_t aKept = static_cast<size_t>(std::max(theCount, 0));
	while (mItems.size() > aKept)
	{
		size_t aDropped = RandomIndex(mItems.size());
		// The object is marked before its entry is erased, since that entry is the only link to it
		// here.
		ScnObject& anObject = *objects[static_cast<size_t>(mItems[aDropped])];
		anObject.bOffscreen = true;
		anObject.bPickedup = true;
		mItems.erase(mItems.begin() + static_cast<std::ptrdiff_t>(aDropped));
	}
}

void ScnFile::AddManualItem(const char* theName)
{
	int anIndex = FindObjByNameID(theName);
	if (anIndex >= 0)
		mItems.push_back(anIndex);
}

// Every object counts, hidden ones and decorations too. Without a group the old name stays.
void ScnFile::FindBonusItems()
{
	mBonusItems = 0;
	for (const auto& anObject : objects)
	{
		// Each object is counted along with itself, so a group needs six in all. The first one in
		// list order whose name reaches that decides, even if a later group is larger.
		int aSame = static_cast<int>(std::count_if(objects.begin(), objects.end(), [&anObject](const auto& theOther) {
			return SameName(theOther->mObjectName, anObject->mObjectName);
		}));
		if (aSame >= BONUS_GROUP_SIZE)
		{
			mBonusItems = aSame;
			mBonusName = anObject->mObjectName;
			// When no group is found, mBonusItems is 0 but HideBonusItems and IsEligibleItem go on
			// comparing with the name found earlier.
			return;
		}
	}
}

void ScnFile::HideBonusItems()
{
	for (auto& anObject : objects)
	{
		if (SameName(anObject->mObjectName, mBonusName))
			anObject->bOffscreen = true;
	}
}

// theTo is the place after the removal and is not checked. With five objects, a move from 1 to 4
// erases one and inserts behind the remaining four. The objects in between shift by one place,
// while pointers to the moved object stay valid.
int ScnFile::MoveTo(int theFrom, int theTo)
{
	if (!IsObject(theFrom))
		return -1;
	std::unique_ptr<ScnObject> anObject = std::move(objects[static_cast<size_t>(theFrom)]);
	objects.erase(objects.begin() + theFrom);
	objects.insert(objects.begin() + theTo, std::move(anObject));
	return theTo;
}

int ScnFile::MoveToTop(ScnObject* theObject)
{
	for (size_t anIndex = 0; anIndex < objects.size(); anIndex++)
	{
		if (objects[anIndex].get() == theObject)
			return MoveToTop(static_cast<int>(anIndex));
	}
	return -1;
}

int ScnFile::MoveToTop(int theID)
{
	return IsObject(theID) ? MoveTo(theID, static_cast<int>(objects.size()) - 1) : -1;
}

int ScnFile::MoveToBottom(int theID)
{
	return MoveTo(theID, 0);
}

int ScnFile::SetObjectInPlace(int theID)
{
	if (MoveToBottom(theID) < 0)
		return -1;
	// The move has put the object first; theID may by now name a different one.
	ScnObject& anObject = *objects.front();
	anObject.x = anObject.ox;
	anObject.y = anObject.oy;
	anObject.bDark = true;
	anObject.bProjected = false;
	return 0;
}

bool ScnFile::ObjectInPlace(int theID)
{
	return IsObject(theID) && objects[static_cast<size_t>(theID)]->InPlace();
}

// A second pick-up or hint goes on from the object's old clock.
void ScnFile::PickupObject(int theID, int theX, int theY)
{
	if (!IsObject(theID))
		return;
	ScnObject& anObject = *objects[static_cast<size_t>(theID)];
	anObject.bPickedup = true;
	// DrawOverlay gives a hinted object its ring and not its zoom, so the hint must end for the
	// zoom to show.
	anObject.bHint = false;
	if (!anObject.bZoomOnPickup)
		anObject.fPickedupTime = 1;
	anObject.mTargetX = theX;
	anObject.mTargetY = theY;
	anObject.cropTop = anObject.cropBottom = anObject.cropLeft = anObject.cropRight = 1;
	// The shadow is an object of its own in the scene, so it has to be marked separately.
	if (anObject.mShadow != nullptr)
		anObject.mShadow->flags |= ScnObject::FLAG_FADE_OUT;
}

// Sets only the flag; from then on the drawing adds the pulse and ring, and GetObjectAt tries the
// object before unhinted ones.
void ScnFile::Hint(int theID)
{
	if (IsObject(theID))
		objects[static_cast<size_t>(theID)]->bHint = true;
}

} // namespace Fenwix
