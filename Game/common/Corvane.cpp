/*
 * Ties each resource's global variable to its id, string id and kind. gResources and
 * RESOURCE_NAMES are parallel tables indexed by ResourceId, so a resource must stand at the same
 * position in the enum and in both tables. The extract functions copy what the manager has loaded
 * into the globals, so a group has to be loaded before it is extracted. Lookups by id check the
 * kind and then go through gResources, while lookups by value use a reverse map that is rebuilt on
 * demand.
 */
#include "common/Corvane.h"

#include "images/MemoryImage.h"
#include "resources/ResourceManager.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <string>

namespace Fenwix
{

Image* IMAGE_CUSTOM_CURSOR = nullptr;
Font* FONT_CORVANE = nullptr;
Font* FONT_CORVANESMALL = nullptr;
Font* FONT_CORVANEMEDIUM = nullptr;
Image* IMAGE_SPLASH = nullptr;
Image* IMAGE_CORVANELOADINGBAR = nullptr;
Image* IMAGE_CORVANELOADINGBARBG = nullptr;
Image* IMAGE_FIREWORKS = nullptr;
Image* IMAGE_BIGFLARE = nullptr;
Image* IMAGE_ARROW = nullptr;
Image* IMAGE_FLAME = nullptr;
Image* IMAGE_MESSAGE_BOX = nullptr;
Image* IMAGE_MESSAGE_BOX_BUTTON = nullptr;
Image* IMAGE_TOOLTIP = nullptr;
Image* IMAGE_TOOLTIP_BUTTON = nullptr;
Image* IMAGE_TOOLTIP_ARROWS = nullptr;
int SOUND_FOUND = -1;
int SOUND_MISSED = -1;
int SOUND_PAGETURN = -1;
int SOUND_MESSAGE_BOX = -1;
int SOUND_BUTTON = -1;
int SOUND_SWING = -1;
int SOUND_TIMBALS = -1;
int SOUND_PAPER = -1;
int SOUND_SLIDE = -1;
int SOUND_BTN = -1;
int SOUND_CRASH = -1;
int SOUND_THUNDER1 = -1;
int SOUND_THUNDER2 = -1;
int SOUND_EARTHQUAKE = -1;
int SOUND_WALL = -1;
int SOUND_TREASURE = -1;

// The void pointers drop the variable's type, so a slot may be cast back only to the kind that
// RESOURCE_NAMES gives for the same index. Slot 4, for example, is IMAGE_SPLASH in both tables and
// must be read as an Image*.
void* gResources[RESOURCE_ID_MAX + 1] = {
	&IMAGE_CUSTOM_CURSOR, &FONT_CORVANE,	  &FONT_CORVANESMALL, &FONT_CORVANEMEDIUM,
	&IMAGE_SPLASH,		  &IMAGE_CORVANELOADINGBAR, &IMAGE_CORVANELOADINGBARBG, &IMAGE_FIREWORKS,
	&IMAGE_BIGFLARE,	  &IMAGE_ARROW,		  &IMAGE_FLAME,		  &IMAGE_MESSAGE_BOX,
	&IMAGE_MESSAGE_BOX_BUTTON, &IMAGE_TOOLTIP, &IMAGE_TOOLTIP_BUTTON, &IMAGE_TOOLTIP_ARROWS,
	&SOUND_FOUND,		  &SOUND_MISSED,	  &SOUND_PAGETURN,	  &SOUND_MESSAGE_BOX,
	&SOUND_BUTTON,		  &SOUND_SWING,		  &SOUND_TIMBALS,	  &SOUND_PAPER,
	&SOUND_SLIDE,		  &SOUND_BTN,		  &SOUND_CRASH,		  &SOUND_THUNDER1,
	&SOUND_THUNDER2,	  &SOUND_EARTHQUAKE,  &SOUND_WALL,		  &SOUND_TREASURE,
	nullptr};

// Starts true so that the first GetIdByVariable call builds its map; that function clears it, and
// Extract sets it again.
bool gNeedRecalcVariableToIdMap = true;

namespace
{

enum ResourceKind
{
	KIND_IMAGE,
	KIND_FONT,
	KIND_SOUND
};

// One row per id; mKind decides how the matching gResources slot may be read, and mStringId is the
// name the manager is asked for.
struct ResourceName
{
	ResourceKind mKind;
	const char* mStringId;
};

const ResourceName RESOURCE_NAMES[RESOURCE_ID_MAX] = {
	{KIND_IMAGE, "IMAGE_CUSTOM_CURSOR"},
	{KIND_FONT, "FONT_CORVANE"},
	{KIND_FONT, "FONT_CORVANESMALL"},
	{KIND_FONT, "FONT_CORVANEMEDIUM"},
	{KIND_IMAGE, "IMAGE_SPLASH"},
	{KIND_IMAGE, "IMAGE_CORVANELOADINGBAR"},
	{KIND_IMAGE, "IMAGE_CORVANELOADINGBARBG"},
	{KIND_IMAGE, "IMAGE_FIREWORKS"},
	{KIND_IMAGE, "IMAGE_BIGFLARE"},
	{KIND_IMAGE, "IMAGE_ARROW"},
	{KIND_IMAGE, "IMAGE_FLAME"},
	{KIND_IMAGE, "IMAGE_MESSAGE_BOX"},
	{KIND_IMAGE, "IMAGE_MESSAGE_BOX_BUTTON"},
	{KIND_IMAGE, "IMAGE_TOOLTIP"},
	{KIND_IMAGE, "IMAGE_TOOLTIP_BUTTON"},
	{KIND_IMAGE, "IMAGE_TOOLTIP_ARROWS"},
	{KIND_SOUND, "SOUND_FOUND"},
	{KIND_SOUND, "SOUND_MISSED"},
	{KIND_SOUND, "SOUND_PAGETURN"},
	{KIND_SOUND, "SOUND_MESSAGE_BOX"},
	{KIND_SOUND, "SOUND_BUTTON"},
	{KIND_SOUND, "SOUND_SWING"},
	{KIND_SOUND, "SOUND_TIMBALS"},
	{KIND_SOUND, "SOUND_PAPER"},
	{KIND_SOUND, "SOUND_SLIDE"},
	{KIND_SOUND, "SOUND_BTN"},
	{KIND_SOUND, "SOUND_CRASH"},
	{KIND_SOUND, "SOUND_THUNDER1"},
	{KIND_SOUND, "SOUND_THUNDER2"},
	{KIND_SOUND, "SOUND_EARTHQUAKE"},
	{KIND_SOUND, "SOUND_WALL"},
	{KIND_SOUND, "SOUND_TREASURE"},
};

// The range test precedes the table read, so any int may be passed. RESOURCE_ID_MAX itself is
// refused, although gResources has a null slot there.
bool IsKind(int theId, ResourceKind theKind)
{
	return theId >= 0 && theId < RESOURCE_ID_MAX && RESOURCE_NAMES[theId].mKind == theKind;
}

// Each fetch throws when the manager has no such loaded resource; the caller stops there.
void FetchImage(ResourceManager* theManager, Image*& theVariable, const char* theStringId)
{
	// The assignment happens only if the manager returns, so a throw leaves the variable with its
	// earlier value.
	theVariable = static_cast<Image*>(theManager->GetImageThrow(theStringId));
}

void FetchFont(ResourceManager* theManager, Font*& theVariable, const char* theStringId)
{
	theVariable = theManager->GetFontThrow(theStringId);
}

void FetchSound(ResourceManager* theManager, int& theVariable, const char* theStringId)
{
	theVariable = theManager->GetSoundThrow(theStringId);
}

// The order decides what a failure leaves behind: if FONT_CORVANEMEDIUM throws, FONT_CORVANE is
// already set, while the small font and the cursor stay as they were.
void FetchInit(ResourceManager* theManager)
{
	FetchFont(theManager, FONT_CORVANE, "FONT_CORVANE");
	FetchFont(theManager, FONT_CORVANEMEDIUM, "FONT_CORVANEMEDIUM");
	FetchFont(theManager, FONT_CORVANESMALL, "FONT_CORVANESMALL");
	FetchImage(theManager, IMAGE_CUSTOM_CURSOR, "IMAGE_CUSTOM_CURSOR");
}

void FetchTitleScreen(ResourceManager* theManager)
{
	FetchImage(theManager, IMAGE_CORVANELOADINGBAR, "IMAGE_CORVANELOADINGBAR");
	FetchImage(theManager, IMAGE_CORVANELOADINGBARBG, "IMAGE_CORVANELOADINGBARBG");
	FetchImage(theManager, IMAGE_SPLASH, "IMAGE_SPLASH");
}

void FetchCORVANEImages(ResourceManager* theManager)
{
	FetchImage(theManager, IMAGE_ARROW, "IMAGE_ARROW");
	FetchImage(theManager, IMAGE_BIGFLARE, "IMAGE_BIGFLARE");
	FetchImage(theManager, IMAGE_FIREWORKS, "IMAGE_FIREWORKS");
	FetchImage(theManager, IMAGE_FLAME, "IMAGE_FLAME");
	FetchImage(theManager, IMAGE_MESSAGE_BOX, "IMAGE_MESSAGE_BOX");
	FetchImage(theManager, IMAGE_MESSAGE_BOX_BUTTON, "IMAGE_MESSAGE_BOX_BUTTON");
	FetchImage(theManager, IMAGE_TOOLTIP, "IMAGE_TOOLTIP");
	FetchImage(theManager, IMAGE_TOOLTIP_ARROWS, "IMAGE_TOOLTIP_ARROWS");
	FetchImage(theManager, IMAGE_TOOLTIP_BUTTON, "IMAGE_TOOLTIP_BUTTON");
}

void FetchCORVANESounds(ResourceManager* theManager)
{
	FetchSound(theManager, SOUND_BTN, "SOUND_BTN");
	FetchSound(theManager, SOUND_BUTTON, "SOUND_BUTTON");
	FetchSound(theManager, SOUND_CRASH, "SOUND_CRASH");
	FetchSound(theManager, SOUND_EARTHQUAKE, "SOUND_EARTHQUAKE");
	FetchSound(theManager, SOUND_FOUND, "SOUND_FOUND");
	FetchSound(theManager, SOUND_MESSAGE_BOX, "SOUND_MESSAGE_BOX");
	FetchSound(theManager, SOUND_MISSED, "SOUND_MISSED");
	FetchSound(theManager, SOUND_PAGETURN, "SOUND_PAGETURN");
	FetchSound(theManager, SOUND_PAPER, "SOUND_PAPER");
	FetchSound(theManager, SOUND_SLIDE, "SOUND_SLIDE");
	FetchSound(theManager, SOUND_SWING, "SOUND_SWING");
	FetchSound(theManager, SOUND_THUNDER1, "SOUND_THUNDER1");
	FetchSound(theManager, SOUND_THUNDER2, "SOUND_THUNDER2");
	FetchSound(theManager, SOUND_TIMBALS, "SOUND_TIMBALS");
	FetchSound(theManager, SOUND_TREASURE, "SOUND_TREASURE");
	FetchSound(theManager, SOUND_WALL, "SOUND_WALL");
}

bool Extract(ResourceManager* theManager, void (*theFetch)(ResourceManager*))
{
	// Set before the fetch rather than after it, because a fetch that throws midway may already
	// have changed some variables and made the reverse map stale.
	gNeedRecalcVariableToIdMap = true;
	try
	{
		theFetch(theManager);
	}
	catch (const ResourceManagerException&)
	{
		// Only the manager's own exception becomes false; any other type passes through to the
		// caller.
		return false;
	}
	return true;
}

void FetchCORVANE(ResourceManager* theManager)
{
	// Images come first, so a missing image means that no sound variable is touched.
	FetchCORVANEImages(theManager);
	FetchCORVANESounds(theManager);
}

// Gives a variable's content as one integer type, so that pointers and sound ids can be keys of
// the same map. theId is not checked and must lie from 0 to RESOURCE_ID_MAX - 1.
intptr_t VariableValue(int theId)
{
	// Sounds need their own read: where a pointer is wider than an int, reading the slot as a
	// void* would run past the variable.
	if (RESOURCE_NAMES[theId].mKind == KIND_SOUND)
		return *static_cast<int*>(gResources[theId]);
	return reinterpret_cast<intptr_t>(*static_cast<void**>(gResources[theId]));
}

} // namespace

bool ExtractInitResources(ResourceManager* theManager)
{
	return Extract(theManager, FetchInit);
}

bool ExtractTitleScreenResources(ResourceManager* theManager)
{
	return Extract(theManager, FetchTitleScreen);
}

bool ExtractCORVANEResources(ResourceManager* theManager)
{
	return Extract(theManager, FetchCORVANE);
}

bool ExtractResourcesByName(ResourceManager* theManager, const char* theName)
{
	if (strcmp(theName, "Init") == 0)
		return ExtractInitResources(theManager);
	if (strcmp(theName, "CORVANE") == 0)
		return ExtractCORVANEResources(theManager);
	if (strcmp(theName, "TitleScreen") == 0)
		return ExtractTitleScreenResources(theManager);
	return false;
}

const char* GetStringIdById(int theId)
{
	return theId >= 0 && theId < RESOURCE_ID_MAX ? RESOURCE_NAMES[theId].mStringId : "";
}

ResourceId GetIdByStringId(const char* theStringId)
{
	// Filled on the first call and then kept, since the string ids are constant; no recalculation
	// flag is needed, unlike for GetIdByVariable. theStringId must not be null, because the search
	// builds a std::string from it.
	static std::map<std::string, ResourceId> aMap;
	if (aMap.empty())
	{
		for (int i = 0; i < RESOURCE_ID_MAX; i++)
			aMap[RESOURCE_NAMES[i].mStringId] = static_cast<ResourceId>(i);
	}
	std::map<std::string, ResourceId>::const_iterator anItr = aMap.find(theStringId);
	return anItr != aMap.end() ? anItr->second : RESOURCE_ID_MAX;
}

ResourceId GetIdByImage(Image* theImage)
{
	return GetIdByVariable(theImage);
}

ResourceId GetIdByFont(Font* theFont)
{
	return GetIdByVariable(theFont);
}

ResourceId GetIdBySound(int theSound)
{
	// Widening to intptr_t first keeps the sign, so -1 becomes the same key that VariableValue
	// yields for a sound holding -1.
	return GetIdByVariable(reinterpret_cast<const void*>(static_cast<intptr_t>(theSound)));
}

Image* GetImageById(int theId)
{
	// Null can also mean a valid image id whose variable has not been filled yet.
	return IsKind(theId, KIND_IMAGE) ? *static_cast<Image**>(gResources[theId]) : nullptr;
}

Font* GetFontById(int theId)
{
	return IsKind(theId, KIND_FONT) ? *static_cast<Font**>(gResources[theId]) : nullptr;
}

int GetSoundById(int theId)
{
	// Likewise, -1 stands both for an id of another kind and for a sound not yet extracted.
	return IsKind(theId, KIND_SOUND) ? *static_cast<int*>(gResources[theId]) : -1;
}

Image** GetImageRefById(int theId)
{
	// This is the address of the global itself, so a write through it changes what the screens
	// read.
	return IsKind(theId, KIND_IMAGE) ? static_cast<Image**>(gResources[theId]) : nullptr;
}

Font** GetFontRefById(int theId)
{
	return IsKind(theId, KIND_FONT) ? static_cast<Font**>(gResources[theId]) : nullptr;
}

int* GetSoundRefById(int theId)
{
	return IsKind(theId, KIND_SOUND) ? static_cast<int*>(gResources[theId]) : nullptr;
}

Image* LoadImageById(ResourceManager* theManager, int theId)
{
	Image** aVariable = GetImageRefById(theId);
	// A non-null address also proves that theId is in range, which the RESOURCE_NAMES access after
	// it relies on.
	if (aVariable == nullptr)
		return nullptr;
	*aVariable = static_cast<Image*>(theManager->LoadImage(RESOURCE_NAMES[theId].mStringId));
	// Whatever the manager returned is now in the variable, so a null result has replaced the
	// earlier pointer.
	return *aVariable;
}

bool ReplaceImageById(ResourceManager* theManager, int theId, Image* theImage)
{
	Image** aVariable = GetImageRefById(theId);
	MemoryImage* aMemoryImage = dynamic_cast<MemoryImage*>(theImage);
	// ReplaceImage comes last in the chain, so ownership is offered only after the id and the type
	// have passed. A null theImage, or one that is not a MemoryImage, fails the dynamic_cast and
	// stops before it.
	if (aVariable == nullptr || aMemoryImage == nullptr ||
		!theManager->ReplaceImage(RESOURCE_NAMES[theId].mStringId, aMemoryImage))
		return false;
	*aVariable = theImage;
	return true;
}

} // namespace Fenwix

Fenwix::ResourceId GetIdByVariable(const void* theValue)
{
	using namespace Fenwix;
	static std::map<intptr_t, ResourceId> aMap;
	if (gNeedRecalcVariableToIdMap)
	{
		// Ids are inserted in ascending order and later ones overwrite earlier ones. Before any
		// sound is extracted all 16 hold -1, so looking up -1 gives SOUND_TREASURE_ID, 31.
		aMap.clear();
		for (int i = 0; i < RESOURCE_ID_MAX; i++)
			aMap[VariableValue(i)] = static_cast<ResourceId>(i);
		gNeedRecalcVariableToIdMap = false;
	}
	std::map<intptr_t, ResourceId>::const_iterator anItr = aMap.find(reinterpret_cast<intptr_t>(theValue));
	return anItr != aMap.end() ? anItr->second : RESOURCE_ID_MAX;
}
