/*
 * Loads a scene: ReadTables reads the sprite and type tables, and FetchDatFile then uses them to
 * read the placed objects of one variant, so the tables come first. What an object does beyond its
 * stored fields follows from its type name. One pass over the list applies the naming rules, which
 * set effect types, flags and hiding; a second links each object to companions named after it with
 * a suffix, such as a shadow or a box. The links are plain pointers to other objects of the scene.
 */
#include "scenes/ScnFile.h"

#include "platform/CaseCompare.h"
#include "scenes/ScnDatFile.h"
#include "scenes/ScnFormat.h"
#include "shell/ShellApp.h"

#include <cctype>
#include <cstring>

namespace Fenwix
{

namespace
{

enum Match
{
	PREFIX,
	EXACT
};

// What a rule does beyond setting the effect type and flags.
enum SpecialRule
{
	NO_SPECIAL,
	ANIM_PICTURE,
	STEAM_EMITTER,
	SMOKE_EMITTER,
	GOLD_FISH_MIRROR,
	BUTTERFLY_WINGS,
	PORTAL
};

const int KEEP_TYPE = -1;

// A naming rule: objects whose type name matches (without regard to case) get the effect type,
// the decoration flag and the hiding, set the scene's effect flag, and run the special rule.
struct NamingRule_t
{
	const char* mName;
	Match mMatch;
	// A longer prefix that the rule leaves to another rule; may be null.
	const char* mUnless;
	// The rule applies only to decorations (flag 0x2 set by the file or an earlier rule).
	bool mDecorationOnly;
	int mObjType;
	bool mDecoration;
	bool mHide;
	bool ScnFile::*mSceneEffect;
	SpecialRule mSpecial;
};

// In order: a later rule that matches overwrites the effect type of an earlier one.
const NamingRule_t NAMING_RULES[] = {
	{"ANIM", PREFIX, nullptr, false, KEEP_TYPE, true, false, nullptr, ANIM_PICTURE},
	{"EFFECT_FLY", PREFIX, nullptr, false, ScnObject::EFFECT_FLIES, true, false, nullptr, NO_SPECIAL},
	{"EFFECT_STEAM", PREFIX, nullptr, false, ScnObject::EFFECT_STEAM, true, false, nullptr, STEAM_EMITTER},
	{"EFFECT_SMOKE", PREFIX, nullptr, false, ScnObject::EFFECT_SMOKE, true, false, nullptr, SMOKE_EMITTER},
	{"EFFECT_WATER", PREFIX, nullptr, false, ScnObject::EFFECT_WATER, true, true, nullptr, NO_SPECIAL},
	{"EFFECT_FOG", PREFIX, nullptr, false, ScnObject::EFFECT_FOG, true, false, nullptr, NO_SPECIAL},
	{"EFFECT_FOG_WATER", PREFIX, nullptr, false, ScnObject::EFFECT_FOG_WATER, true, true, nullptr, NO_SPECIAL},
	{"EFFECT_LILY", PREFIX, nullptr, false, ScnObject::EFFECT_LILY, true, false, nullptr, NO_SPECIAL},
	{"PTERODACTIL", PREFIX, nullptr, false, ScnObject::EFFECT_CREATURE, false, false, nullptr, NO_SPECIAL},
	{"Skeleton_3", EXACT, nullptr, false, ScnObject::EFFECT_CREATURE, false, false, nullptr, NO_SPECIAL},
	{"LIGHTING", PREFIX, nullptr, false, ScnObject::EFFECT_MOONSTONE_LIGHT, false, false, nullptr, NO_SPECIAL},
	{"PALM", PREFIX, nullptr, true, ScnObject::EFFECT_PALM, false, false, nullptr, NO_SPECIAL},
	{"EFFECT_BALLOON", PREFIX, nullptr, false, ScnObject::EFFECT_BALLOON, true, false, nullptr, NO_SPECIAL},
	{"EFFECT_FISH", PREFIX, nullptr, false, ScnObject::EFFECT_FISH, true, false, nullptr, NO_SPECIAL},
	{"GOLD_FISH", EXACT, nullptr, false, ScnObject::EFFECT_GOLD_FISH, true, false, nullptr, GOLD_FISH_MIRROR},
	{"EFFECT_FLARE", PREFIX, nullptr, false, ScnObject::EFFECT_FLARE, true, false, &ScnFile::bEffectFlare, NO_SPECIAL},
	{"EFFECT_FIREPLACE", PREFIX, nullptr, false, ScnObject::EFFECT_FIREPLACE, true, false, &ScnFile::bEffectFireplace, NO_SPECIAL},
	{"EFFECT_FIRE", PREFIX, "EFFECT_FIREPLACE", false, ScnObject::EFFECT_FLAME, true, false, &ScnFile::bEffectFire, NO_SPECIAL},
	{"EFFECT_FLAME", PREFIX, nullptr, false, ScnObject::EFFECT_FLAME, true, false, &ScnFile::bEffectFire, NO_SPECIAL},
	{"EFFECT_GODRAYS", PREFIX, nullptr, false, ScnObject::EFFECT_RAYS, true, false, &ScnFile::bEffectGodrays, NO_SPECIAL},
	{"EFFECT_LIGHT", PREFIX, nullptr, false, ScnObject::EFFECT_RAYS, true, false, &ScnFile::bEffectGodrays, NO_SPECIAL},
	// Butterflies animate the light rays, whether or not the scene has rays.
	{"BUTTERFLY", PREFIX, nullptr, false, KEEP_TYPE, false, false, &ScnFile::bEffectGodrays, BUTTERFLY_WINGS},
	{"portal_", PREFIX, nullptr, false, KEEP_TYPE, true, true, nullptr, PORTAL},
};

// The first wing picture of each of the five butterflies; their second pictures end in "_2".
const char* const BUTTERFLIES[] = {"BUTTERFLY_1_1", "BUTTERFLY_2_1", "BUTTERFLY_3_1", "BUTTERFLY_4_1",
								   "BUTTERFLY_5_1"};

bool HasPrefix(const char* theName, const char* thePrefix)
{
	return strnicmp(theName, thePrefix, static_cast<int>(strlen(thePrefix))) == 0;
}

bool Matches(const NamingRule_t& theRule, const char* theTypeName, uint32_t theFlags)
{
	if (theRule.mDecorationOnly && (theFlags & ScnObject::FLAG_EFFECT) == 0)
		return false;
	// EFFECT_FIREPLACE_1 also begins with EFFECT_FIRE; without this test that later rule would
	// overwrite its type with EFFECT_FLAME and switch on the scene's fire effect.
	if (theRule.mUnless != nullptr && HasPrefix(theTypeName, theRule.mUnless))
		return false;
	if (theRule.mMatch == EXACT)
		return stricmp(theTypeName, theRule.mName) == 0;
	return HasPrefix(theTypeName, theRule.mName);
}

bool IsButterfly(const char* theTypeName)
{
	for (const char* aName : BUTTERFLIES)
	{
		if (stricmp(theTypeName, aName) == 0)
			return true;
	}
	return false;
}

// Closes the file on each way out of a loader. A unique_ptr does not call its deleter for null, so
// a failed open needs no special care.
struct FileCloser
{
	void operator()(FILE* theFile) const { fclose(theFile); }
};

} // namespace

void ScnFile::ReportRefusedFile(const std::string& thePath, const std::string& theReason)
{
	fprintf(stderr, "Scene file %s refused: %s\n", thePath.c_str(), theReason.c_str());
}

bool ScnFile::ReadTables()
{
	const std::string aPath = ScnFormat::ScrPath(name);
	std::unique_ptr<FILE, FileCloser> aFile(OpenDataFile(aPath));
	if (aFile == nullptr)
		return false;
	std::string anError;
	if (mTables.Read(aFile.get(), anError))
		return true;
	ReportRefusedFile(aPath, anError);
	return false;
}

// Replaces the placed objects with those of one variant. The old ones go before the file is
// opened, so a failure leaves an empty object list, while the header fields keep their former
// values.
bool ScnFile::FetchDatFile(int theVariant)
{
	RetireObjects();
	const std::string aPath = ScnFormat::DatPath(name, theVariant);
	std::unique_ptr<FILE, FileCloser> aFile(OpenDataFile(aPath));
	if (aFile == nullptr)
		return false;
	ScnDatFile aDat;
	std::string anError;
	if (!aDat.Read(aFile.get(), mTables, anError))
	{
		ReportRefusedFile(aPath, anError);
		return false;
	}
	static_cast<ScnDatHeader&>(*this) = aDat;
	objects = std::move(aDat.mObjects);
	for (auto& anObject : objects)
		ApplyNamingRules(*anObject);
	// Linking waits until the naming pass has covered the whole list, because MakePuzzlePiece
	// depends on the flags and hiding set there, and LinkShadow on the display name.
	for (size_t anIndex = 0; anIndex < objects.size(); anIndex++)
		LinkObject(static_cast<int>(anIndex));
	FindBonusItems();
	return true;
}

// The animation list and the insects point into the old objects, so they go with them.
void ScnFile::RetireObjects()
{
	objects_anim.clear();
	mFly.clear();
	// A report made during Update may load new objects while UpdateTransition still holds a
	// pointer to the old one and clears a flag in it afterwards. The old objects therefore live on
	// until the outermost Update empties mRetiredObjects; at other times they are freed at once.
	if (mUpdateDepth > 0)
	{
		for (auto& anObject : objects)
			mRetiredObjects.push_back(std::move(anObject));
	}
	objects.clear();
}

// Runs through the whole table without stopping at a match, so flags add up and the last type
// wins: EFFECT_FOG_WATER_1 first becomes EFFECT_FOG, then EFFECT_FOG_WATER, and is hidden.
void ScnFile::ApplyNamingRules(ScnObject& theObject)
{
	const char* aTypeName = GetTypeName(theObject.type);
	for (const NamingRule_t& aRule : NAMING_RULES)
	{
		if (!Matches(aRule, aTypeName, theObject.flags))
			continue;
		if (aRule.mObjType != KEEP_TYPE)
			theObject.mObjType = aRule.mObjType;
		if (aRule.mDecoration)
			theObject.flags |= ScnObject::FLAG_EFFECT;
		if (aRule.mHide)
			theObject.bOffscreen = true;
		if (aRule.mSceneEffect != nullptr)
			this->*aRule.mSceneEffect = true;
		ApplySpecialRule(aRule.mSpecial, theObject, aTypeName);
	}
	SetDisplayName(theObject, aTypeName);
	theObject.mDefObjType = theObject.mObjType;
}

void ScnFile::ApplySpecialRule(int theRule, ScnObject& theObject, const char* theTypeName)
{
	switch (theRule)
	{
	case ANIM_PICTURE:
		// The first picture shows until the cycle starts; the offset is the pictures' own.
		if (!objects_anim.empty())
			theObject.bOffscreen = true;
		// UpdateAnimCycle fades through the pictures in this order. Adding must follow the test
		// for an empty list, or the first picture would be hidden too.
		objects_anim.push_back(&theObject);
		theObject.x += 1;
		theObject.y += 1;
		break;
	case STEAM_EMITTER:
		PlaceSteamEmitter(theObject);
		break;
	case SMOKE_EMITTER:
		PlaceSmokeEmitter(theObject);
		break;
	case GOLD_FISH_MIRROR:
		if (ScnObject* aMirror = FindObjByName("GOLD_FISH_MIRROR"))
			aMirror->bOffscreen = true;
		break;
	case BUTTERFLY_WINGS:
		// A second wing picture such as BUTTERFLY_1_2 is only hidden; it gets neither the effect
		// type nor the decoration flag.
		if (IsButterfly(theTypeName))
		{
			theObject.mObjType = ScnObject::EFFECT_BUTTERFLY;
			theObject.flags |= ScnObject::FLAG_EFFECT;
		}
		else
			theObject.bOffscreen = true;
		break;
	case PORTAL:
		// The rest of the name is the portal's value: portal_cellar and Portal_cellar both give
		// "cellar".
		theObject.mPortal = theTypeName + strlen("portal_");
		theObject.mAlpha = 0;
		break;
	}
}

// Stops at the first digit: OLD_LAMP_2 is collected as "old lamp ", then becomes "Old lamp" when
// the first letter is raised and the trailing space dropped. A name that begins with a digit gives
// an empty string.
std::string ScnFile::DisplayName(const std::string& theTypeName)
{
	std::string aName;
	for (char aChar : theTypeName)
	{
		if (isdigit(static_cast<unsigned char>(aChar)))
			break;
		aName += aChar == '_' ? ' ' : static_cast<char>(tolower(static_cast<unsigned char>(aChar)));
	}
	if (!aName.empty())
		aName[0] = static_cast<char>(toupper(static_cast<unsigned char>(aName[0])));
	while (!aName.empty() && aName.back() == ' ')
		aName.pop_back();
	return aName;
}

// mOriginalObjectName keeps the name derived from the type; mObjectName gives way to the app's
// text for it, unless that is empty.
void ScnFile::SetDisplayName(ScnObject& theObject, const char* theTypeName)
{
	theObject.mObjectName = theObject.mOriginalObjectName = DisplayName(theTypeName);
	if (mApp == nullptr)
		return;
	std::string aText = mApp->GetString(theObject.mObjectName);
	if (!aText.empty())
		theObject.mObjectName = aText;
}

void ScnFile::LinkObject(int theIndex)
{
	ScnObject& anObject = *objects[static_cast<size_t>(theIndex)];
	const std::string aTypeName = GetTypeName(anObject.type);
	anObject.mID = theIndex;
	// The number from the file counts within the type, and GetFrame maps it, so this must run only
	// once per object. oframe keeps the unmapped number, from which UpdateObject counts on.
	anObject.frameID = GetFrame(anObject.type, anObject.frameID);
	LinkLighting(anObject, aTypeName);
	anObject.mMask = FindObjByName((aTypeName + "_Target").c_str());
	if (anObject.mMask != nullptr)
	{
		anObject.mMask->flags |= ScnObject::FLAG_EFFECT;
		anObject.mMask->bOffscreen = true;
	}
	LinkBox(anObject, aTypeName);
	LinkShadow(anObject, aTypeName);
	if (bPuzzleMode)
		MakePuzzlePiece(anObject, aTypeName);
}

// Takes "_Fireplace" only when there is no "_Lighting". The flag and hiding set on the companion
// also keep MakePuzzlePiece from making it a piece if its turn comes later.
void ScnFile::LinkLighting(ScnObject& theObject, const std::string& theTypeName)
{
	theObject.mLighting = FindObjByName((theTypeName + "_Lighting").c_str());
	if (theObject.mLighting == nullptr)
		theObject.mLighting = FindObjByName((theTypeName + "_Fireplace").c_str());
	if (theObject.mLighting == nullptr)
		return;
	theObject.mLighting->flags |= ScnObject::FLAG_EFFECT;
	theObject.mLighting->bOffscreen = true;
}

void ScnFile::LinkBox(ScnObject& theObject, const std::string& theTypeName)
{
	// The first three name a box that shows only when an owner shows it; an "_incomplete" box
	// stays in view.
	const char* const HIDDEN_BOXES[] = {"_Box", "_Complete", "_Placed"};
	for (const char* aSuffix : HIDDEN_BOXES)
	{
		// A miss leaves mBox null and the search goes on, so "_Box" wins over "_Placed" when both
		// exist, and "_incomplete" comes last.
		theObject.mBox = FindObjByName((theTypeName + aSuffix).c_str());
		if (theObject.mBox != nullptr)
		{
			theObject.mBox->flags |= ScnObject::FLAG_EFFECT;
			theObject.mBox->bOffscreen = true;
			return;
		}
	}
	theObject.mBox = FindObjByName((theTypeName + "_incomplete").c_str());
	if (theObject.mBox != nullptr)
		theObject.mBox->flags |= ScnObject::FLAG_EFFECT;
}

void ScnFile::LinkShadow(ScnObject& theObject, const std::string& theTypeName)
{
	theObject.mShadow = FindObjByName((theTypeName + "_Shadow").c_str());
	// LAMP_2 looks for LAMP_2_Shadow first, then for Lamp_Shadow if the app has no other text for
	// its name, so numbered objects can share a shadow.
	if (theObject.mShadow == nullptr)
		theObject.mShadow = FindObjByName((theObject.mObjectName + "_Shadow").c_str());
	if (theObject.mShadow == nullptr)
		return;
	theObject.mShadow->flags |= ScnObject::FLAG_EFFECT;
	theObject.mShadow->bShadowObject = true;
}

void ScnFile::MakePuzzlePiece(ScnObject& theObject, const std::string& theTypeName)
{
	if ((theObject.flags & ScnObject::FLAG_EFFECT) != 0 || theObject.bOffscreen)
		return;
	// This lookup goes by type name alone, so a shadow that LinkShadow found by display name is
	// dropped from a piece.
	theObject.mShadow = FindObjByName((theTypeName + "_Shadow").c_str());
	theObject.bPuzzleElement = true;
	if (theObject.mShadow == nullptr)
		return;
	theObject.mShadow->bOffscreen = true;
	// A shadow that stands before its owner in the list may already have become a piece in its own
	// turn, and this takes the mark back. A later one is passed over because LinkShadow has
	// flagged it.
	theObject.mShadow->bPuzzleElement = false;
}

// Steam leaves to the left and downwards, bends upwards and grows and fades with its travel; it
// is emitted in puffs, none until the first.
void ScnFile::PlaceSteamEmitter(const ScnObject& theObject)
{
	// The first steam object fixes the position; further ones change nothing while the particle
	// system exists.
	if (mPS_steam == nullptr)
		mPS_steam = std::make_unique<CParticleSystem>(theObject.x, theObject.y, -80, 40, -50, 25, 0, true, 150);
}

// Smoke rises at about 20 pixels a second, a particle every half second.
void ScnFile::PlaceSmokeEmitter(const ScnObject& theObject)
{
	if (mPS_smoke == nullptr)
		mPS_smoke = std::make_unique<CParticleSystem>(theObject.x, theObject.y, 0, -20, 0, 7, 0.5f, false, 0);
}

} // namespace Fenwix
