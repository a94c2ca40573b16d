#ifndef GAME_COMMON_CORVANE_H
#define GAME_COMMON_CORVANE_H

// The game's 32 named resources: a global per resource, filled from the resource manager after
// each of the three start-up groups has loaded, and read directly by the screens afterwards.

namespace Fenwix
{

class Font;
class Image;
class ResourceManager;

enum ResourceId
{
	IMAGE_CUSTOM_CURSOR_ID,
	FONT_CORVANE_ID,
	FONT_CORVANESMALL_ID,
	FONT_CORVANEMEDIUM_ID,
	IMAGE_SPLASH_ID,
	IMAGE_CORVANELOADINGBAR_ID,
	IMAGE_CORVANELOADINGBARBG_ID,
	IMAGE_FIREWORKS_ID,
	IMAGE_BIGFLARE_ID,
	IMAGE_ARROW_ID,
	IMAGE_FLAME_ID,
	IMAGE_MESSAGE_BOX_ID,
	IMAGE_MESSAGE_BOX_BUTTON_ID,
	IMAGE_TOOLTIP_ID,
	IMAGE_TOOLTIP_BUTTON_ID,
	IMAGE_TOOLTIP_ARROWS_ID,
	SOUND_FOUND_ID,
	SOUND_MISSED_ID,
	SOUND_PAGETURN_ID,
	SOUND_MESSAGE_BOX_ID,
	SOUND_BUTTON_ID,
	SOUND_SWING_ID,
	SOUND_TIMBALS_ID,
	SOUND_PAPER_ID,
	SOUND_SLIDE_ID,
	SOUND_BTN_ID,
	SOUND_CRASH_ID,
	SOUND_THUNDER1_ID,
	SOUND_THUNDER2_ID,
	SOUND_EARTHQUAKE_ID,
	SOUND_WALL_ID,
	SOUND_TREASURE_ID,
	RESOURCE_ID_MAX
};

// Group "Init".
extern Image* IMAGE_CUSTOM_CURSOR;
extern Font* FONT_CORVANE;
extern Font* FONT_CORVANESMALL;
extern Font* FONT_CORVANEMEDIUM;
// Group "TitleScreen".
extern Image* IMAGE_SPLASH;
extern Image* IMAGE_CORVANELOADINGBAR;
extern Image* IMAGE_CORVANELOADINGBARBG;
// Group "CORVANE", filled on the loading thread before it reports completion.
extern Image* IMAGE_FIREWORKS;
extern Image* IMAGE_BIGFLARE;
extern Image* IMAGE_ARROW;
extern Image* IMAGE_FLAME;
extern Image* IMAGE_MESSAGE_BOX;
extern Image* IMAGE_MESSAGE_BOX_BUTTON;
extern Image* IMAGE_TOOLTIP;
extern Image* IMAGE_TOOLTIP_BUTTON;
extern Image* IMAGE_TOOLTIP_ARROWS;
// Sound ids; -1 until extracted, since 0 is a valid id of another sound.
extern int SOUND_FOUND;
extern int SOUND_MISSED;
extern int SOUND_PAGETURN;
extern int SOUND_MESSAGE_BOX;
extern int SOUND_BUTTON;
extern int SOUND_SWING;
extern int SOUND_TIMBALS;
extern int SOUND_PAPER;
extern int SOUND_SLIDE;
extern int SOUND_BTN;
extern int SOUND_CRASH;
extern int SOUND_THUNDER1;
extern int SOUND_THUNDER2;
extern int SOUND_EARTHQUAKE;
extern int SOUND_WALL;
extern int SOUND_TREASURE;

// The address of each variable in id order, then null.
extern void* gResources[RESOURCE_ID_MAX + 1];
extern bool gNeedRecalcVariableToIdMap;

// Each fills its group's variables in the listed order and stops at the first resource the
// manager cannot give, returning false; the variables fetched before it keep their values.
bool ExtractInitResources(ResourceManager* theManager);
bool ExtractTitleScreenResources(ResourceManager* theManager);
bool ExtractCORVANEResources(ResourceManager* theManager);
// The extraction of "Init", "TitleScreen" or "CORVANE" (exact names); false for any other name.
bool ExtractResourcesByName(ResourceManager* theManager, const char* theName);

// Lookups by id answer only for ids 0 to 31 of the right kind: "" (string id), null (image, font,
// addresses) or -1 (sound) otherwise.
const char* GetStringIdById(int theId);
// RESOURCE_ID_MAX when no string id matches exactly.
ResourceId GetIdByStringId(const char* theStringId);
ResourceId GetIdByImage(Image* theImage);
ResourceId GetIdByFont(Font* theFont);
ResourceId GetIdBySound(int theSound);
Image* GetImageById(int theId);
Font* GetFontById(int theId);
int GetSoundById(int theId);
Image** GetImageRefById(int theId);
Font** GetFontRefById(int theId);
int* GetSoundRefById(int theId);
// Loads the image through the manager into its variable; null for an id that is not an image.
Image* LoadImageById(ResourceManager* theManager, int theId);
// The manager takes ownership of theImage for the id's string id and the variable holds it; false,
// with theImage still the caller's, for an id that is not an image of the manifest.
bool ReplaceImageById(ResourceManager* theManager, int theId, Image* theImage);

} // namespace Fenwix

// The id whose variable holds theValue (a sound id passed as its integer value); when several
// do, the highest id. RESOURCE_ID_MAX when none does.
Fenwix::ResourceId GetIdByVariable(const void* theValue);

#endif
