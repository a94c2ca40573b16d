#ifndef GAME_SCENES_SCNFILE_H
#define GAME_SCENES_SCNFILE_H

// A scene: the sprite atlas cut into sectors, the placed objects in drawing order, the scene's
// pictures and sounds, its timed transitions and the list of items to find. Every game screen,
// menu, the diary and each mini-game is built on one, named after its folder under "Data/".
//
// The class is one, its operations grouped by role; each group has its own source file, named in
// the group's heading below.

#include "images/Image.h"
#include "scenes/ParticleSystem.h"
#include "scenes/ScnDatFile.h"
#include "scenes/ScnObject.h"
#include "scenes/ScnTables.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Fenwix
{

class CEventListener;
class ShellApp;
class Graphics;

// One flying insect of a fly swarm or a butterfly, circling its parent object.
struct Fly_s
{
	float x = 0;
	float y = 0;
	float angle = 0;  // heading of a butterfly, degrees
	float tx = 0;	  // the point it flies to
	float ty = 0;
	float tangle = 0;  // heading towards that point
	float time = 0;	   // seconds since the point was chosen
	float maxtime = 0;
	int rad = 0;  // half-size of the square around the parent where points are chosen
	bool bFly = true;
	ScnObject* parent = nullptr;
};

// The header of the object list read last is kept as the scene's own (hversion, hnumObjects, ...).
class ScnFile : public ScnDatHeader
{
public:
	// Sound list entries: not loaded yet, and failed to load (never tried again).
	enum
	{
		SOUND_NOT_LOADED = -2,
		SOUND_FAILED = -1
	};

	// --- Construction, pictures and table lookups (ScnFile.cpp) ---
	// Reads the scene named theName (tables, then objects of variant 0). With theLoadSounds the
	// twelve numbered sounds and the extra ones are listed and ambient sounds play; without, the
	// twelve names are listed by the first PlaySFX. The atlas, background and lighting layer load
	// now with theLoadImagesNow, else with LoadImages (the first draw).
	ScnFile(ShellApp* theApp, const std::string& theName, bool thePuzzleMode, bool theLoadSounds, bool theLoadImagesNow);
	virtual ~ScnFile();
	ScnFile(const ScnFile&) = delete;
	ScnFile& operator=(const ScnFile&) = delete;

	// Loads whichever of the atlas, background and lighting layer is still missing, once.
	void LoadImages();
	// Whether the application draws through OpenGL; false without an application.
	bool IsOpenGL() const;

	// Lookups in the tables; an index outside them gives 0, "" or, for GetFrame, -1.
	short GetFrame(int theObjID, int theFrameID) const;
	short GetFramesMax(int theObjID) const;
	// Sector sizes and corners; a sector outside the table is empty.
	int GetTileWidth(int theTileID) const;
	int GetTileHeight(int theTileID) const;
	int GetLeft(int theFrameID) const;
	int GetTop(int theFrameID) const;
	const char* GetTypeName(int theID) const;
	// The first type named exactly theType (case counts); 255 when none is.
	unsigned char FindObjType(const char* theType) const;
	// The type name of object theID.
	const char* GetObjectName(int theID) const;
	// The object's sector size times its scale, truncated.
	int GetObjectWidth(int theObjID) const;
	int GetObjectHeight(int theObjID) const;
	// Object theID shows frame theFrame of its type (an empty sector when the type has no such frame).
	void SetFrame(int theID, int theFrame);
	// Shows another band of the atlas in a sector (a strip of digits). False, changing nothing,
	// for a sector outside the table or a bottom above the top.
	bool SetSectorRows(int theTileID, short theTop, short theBottom);
	// A new object of theType at (theX, theY) showing its first frame in theScene, for the caller to
	// own; none when theScene has no such type.
	static std::unique_ptr<ScnObject> NewObj(const ScnFile* theScene, unsigned char theType, short theX, short theY);
	// Objects of a type in list order; none past the last or for an object not in the list.
	ScnObject* FindFirstObj(short theType);
	ScnObject* FindNextObj(ScnObject* theObject, short theType);

	// --- Object lists: reading and naming rules (ScnFileLoad.cpp) ---
	// Replaces the objects by those of variant theVariant ("n.dat" for 0, else "n_k.dat") and
	// applies the naming rules and links. False, with no objects, when the file is missing or
	// refused (a refused file is named on stderr with the reason).
	bool FetchDatFile(int theVariant);
	// The name shown for an object of a type unless the string table has a text under it: the type
	// name in lower case with blanks for underscores, up to its first digit, its first character in
	// upper case and without trailing blanks ("Old_key_2" gives "Old key").
	static std::string DisplayName(const std::string& theTypeName);

	// --- Sounds (ScnFileSound.cpp) ---
	// Appends the extra sound names of theScene in "properties/extra.xml"; false, adding nothing,
	// when the file cannot be read. A file that is there but does not parse is named on stderr.
	static bool LoadExtraSounds(const char* theScene, std::vector<std::string>& theList);
	// Plays scene sound theSFXID once at full volume; a sound outside the list or one that fails to
	// load plays nothing.
	void PlaySFX(int theSFXID);
	// Stops every playing sound, the scene's and all others.
	void StopAllSounds();
	// The ambient sound, the steam puff and a random lightning flash come within 0.1 s.
	void EnterScene();

	// --- Update and transitions (ScnFileUpdate.cpp) ---
	// One update step; theFrac is the step in hundredths of a second. Reports the objects whose
	// transition or pick-up has ended to mOnPickup, which may reorder, reload or update the scene
	// again during the call.
	void Update(float theFrac);

	// --- Drawing (ScnFileDraw.cpp) ---
	// Loads the pictures still missing, then draws: modes 0 and 2 the scene (background, lighting
	// layer, objects with their effects, hint pulses and light overlays, popping objects last),
	// mode 1 the overlay (zooming pick-ups and the sparkle rings of hints). Nothing without g or
	// the atlas. Objects of opacity 0 are passed by, hooks and all, but for those whose effect
	// sets their opacity as they are drawn.
	void Draw(Graphics* g, int mMode);
	// The hooks around each object of modes 0 and 2, and once with a null object around the
	// background. The scene's own bodies run the effects of the objects' types; an override that
	// does not call them switches the effects off for that scene. ObjectDrawing may hide the
	// object from the normal draw; ObjectDrawn shows the effect objects again.
	virtual void ObjectDrawn(Graphics* g, ScnObject* obj);
	virtual void ObjectDrawing(Graphics* g, ScnObject* obj);
	// Object id's sector of img_alpha stretched to the rectangle, as two white textured
	// triangles; nothing without img_alpha or the sector table, or for an id outside the list.
	void DrawObjectAlpha(Graphics* g, int id, int x, int y, int sx, int sy);
	// Scenes draw no rain.
	void DrawRain(Graphics* g) {}

	// --- Effects (ScnEffects*.cpp: the update half here, the drawing half in each family's header) ---
	// The heading of a direction in degrees: down 360, right 270, up 180, left 450; a zero vector
	// gives 360.
	static float Vector2Angle(float dx, float dy);

	// --- Hit tests (ScnFileHitTest.cpp) ---
	// The atlas pixel at (theX, theY) within sector theFrameID of theScene: its opacity, or the whole
	// 0xAARRGGBB value with theColor; 0 outside the sector or the picture, or without them.
	static int GetFrameAlpha(int theFrameID, int theX, int theY, Image* theImage, const ScnFile* theScene,
							 bool theColor);
	// The top-most object under the point (given with the shake offset), or -1.
	int GetObjectAt(int theX, int theY, int theExcept, bool theSelectShadows);
	// The last object of the group whose box, grown by 15 pixels, holds the point; none when none does.
	ScnObject* GetGroupTarget(int theX, int theY, int theGroupID);

	// --- Names, items, order and pick-up (ScnFileItems.cpp) ---
	// The first object whose display name or type name is theName, without regard to case.
	ScnObject* FindObjByName(const char* theName);
	int FindObjByNameID(const char* theName);
	// Objects whose type name starts with thePrefix (no case): hidden; shown, or with a null prefix
	// every object back to its defaults; back to their defaults (every object for a null prefix).
	void HideItems(const char* thePrefix);
	void ShowItems(const char* thePrefix);
	void ResetItems(const char* thePrefix);
	// Adds theCount random eligible objects to mItems, each with the copies of its display name.
	void FillItems(int theCount, bool theFillBonusItems);
	// mItems becomes theCount random eligible objects of the prefix; the others are hidden and
	// count as picked up.
	void RandomItems(const char* thePrefix, int theCount);
	void AddManualItem(const char* theName);
	// The first display name shared by six objects or more is the bonus group.
	void FindBonusItems();
	void HideBonusItems();
	// Reordering: the new index, or -1, doing nothing, for an object that is not in the list. The
	// indexes held elsewhere (mItems, mID, owners') are not adjusted.
	int MoveToTop(ScnObject* theObject);
	int MoveToTop(int theID);
	int MoveToBottom(int theID);
	// Moves the object to the bottom, puts it home and darkens it: 0, or -1 doing nothing.
	int SetObjectInPlace(int theID);
	bool ObjectInPlace(int theID);
	// Starts the pick-up of object theID; the journal point is stored for owners.
	void PickupObject(int theID, int theX, int theY);
	void Hint(int theID);

public:
	ShellApp* mApp;
	// Shake offset: added to drawing positions, taken off hit-test points.
	int mOffsetX = 0;
	int mOffsetY = 0;
	bool bPuzzleMode;
	bool bDrawEffects = true;
	float fTime = 0;
	std::vector<std::unique_ptr<ScnObject>> objects;
	// The "ANIM" pictures, cross-faded in turn (or built up once with bOneWayAnim).
	std::vector<ScnObject*> objects_anim;
	float fTimeAnimate = 0;
	bool bOneWayAnim = false;
	bool bAnimate = true;
	float fAnimateDelay = 0;
	float fAnimateSpeed = 3;
	float fAllItemsFoundDelay = 0.5f;
	std::vector<Fly_s> mFly;
	bool bEffectFlare = false;
	bool bEffectFireplace = false;
	bool bEffectFireplaceDrawn = false;
	bool bEffectFireplaceDoFire = false;
	float fQuakeTime = 0;
	float fBgAnimTimeout = 0;
	float mBgAnimIntensity = 100;
	float mTargetBgAnimIntensity = 100;
	float mMinBgAnimIntensity = 0;
	float fFlareTimeout = 0;
	float mFlareIntensity = 100;
	float mTargetFlareIntensity = 100;
	float fLightingAnimTimeout = 0;
	float mLightingAnimIntensity = 0;
	float mTargetLightingAnimIntensity = 0;
	float fLightingEffect = 0;
	bool bRandomLighting = false;
	float fRandomLightingEffect = 0;
	float fRainOffset = 0;
	float fRainSpeed = 1;
	float fWaveSpeed = 1;
	float waveAmplitude = 0.5f;
	float waveHeight = 10;
	float fFireSpeed = 15;
	bool bRain = false;
	// Hit tests use the sectors' rectangles instead of the atlas opacity.
	bool bSelectByRect = false;
	int mGlobalAlpha = 255;
	bool bEffectGodrays = false;
	float fGodraysTimeout = 0;
	float mGodraysIntensity = 100;
	float mTargetGodraysIntensity = 100;
	bool bEffectFire = false;
	std::unique_ptr<Image> img;	 // the sprite atlas
	std::unique_ptr<Image> thumb;
	std::unique_ptr<Image> img_alpha;
	std::unique_ptr<Image> img_bg;
	std::unique_ptr<Image> img_bg_1;  // lighting layer over the background
	std::unique_ptr<Image> img_rain;
	// Made by the first smoke and steam objects, kept over reloads.
	std::unique_ptr<CParticleSystem> mPS_smoke;
	std::unique_ptr<CParticleSystem> mPS_steam;
	int mSteamSnd = -1;
	float fSteamTimeout = 0;
	float fNextSteamTimeout = 2;
	// The atlas, background and lighting layer are still to be loaded.
	bool bLoadImages = true;
	// Ambient sounds, the steam hiss and thunder play.
	bool bUpdateSounds;
	// Told of every object whose transition or pick-up ends; borrowed.
	CEventListener* mOnPickup = nullptr;
	std::string name;
	// The first of the scene's own files (its tables, then its objects) that did not read when the
	// scene was built, missing or refused; empty when both read.
	std::string mUnreadFile;
	ScnTables mTables;
	std::vector<std::string> mSoundName;
	// Per name: SOUND_NOT_LOADED, SOUND_FAILED or the sound manager's id.
	std::vector<int> mSoundID;
	int mBonusItems = 0;
	std::string mBonusName;
	float fSoundTimeout;
	// Indexes of the objects to find, in the order added; may hold an index twice.
	std::vector<int> mItems;

private:
	// ScnFile.cpp
	bool IsObject(int theID) const;
	bool IsSector(int theTileID) const;
	void LoadImage(std::unique_ptr<Image>& theImage, const std::string& theFileName);

	// ScnFileLoad.cpp
	// One line on stderr for a data file of the scene that does not read.
	static void ReportRefusedFile(const std::string& thePath, const std::string& theReason);
	// False when the tables' file is missing or refused (refused ones are named on stderr).
	bool ReadTables();
	// Deletes the objects, or keeps them until the outermost Update returns.
	void RetireObjects();
	void ApplyNamingRules(ScnObject& theObject);
	void ApplySpecialRule(int theRule, ScnObject& theObject, const char* theTypeName);
	void SetDisplayName(ScnObject& theObject, const char* theTypeName);
	void LinkObject(int theIndex);
	void LinkLighting(ScnObject& theObject, const std::string& theTypeName);
	void LinkBox(ScnObject& theObject, const std::string& theTypeName);
	void LinkShadow(ScnObject& theObject, const std::string& theTypeName);
	void MakePuzzlePiece(ScnObject& theObject, const std::string& theTypeName);
	// The first steam and smoke objects place the scene's emitters at their position.
	void PlaceSteamEmitter(const ScnObject& theObject);
	void PlaceSmokeEmitter(const ScnObject& theObject);

	// ScnFileSound.cpp
	void AddNumberedSounds();
	// The sound manager's id of list entry theIndex, loaded on first use; -1 when it cannot be.
	int SoundId(size_t theIndex);
	void PlaySound(int theSoundId, bool atRandomVolume);
	void UpdateAmbientSounds(float theSeconds);
	void ReleaseSounds();

	// ScnFileUpdate.cpp
	void UpdateAnimCycle(float theSeconds);
	void UpdateTransitions(float theSeconds);
	void UpdateTransition(size_t theIndex, float theSeconds);
	void UpdateObject(size_t theIndex, float theSeconds, bool isMessageBox);
	void UpdatePickup(size_t theIndex, float theSeconds);
	// Tells the listener that object theIndex is done; false when the listener has moved or removed
	// it, so that the caller leaves it alone.
	bool Report(size_t theIndex, const ScnObject* theObject);
	// The effects' update steps (ScnEffects*.cpp).
	void UpdateQuake(float theSeconds);
	void UpdateSmoke(float theSeconds);
	void UpdateSteam(float theSeconds);
	void UpdateFireplace(float theFrac);
	void UpdateLighting(float theFrac);
	void UpdateFlare(float theSeconds);
	void UpdateGodrays(float theSeconds);
	void UpdateInsects(float theSeconds);

	// ScnFileDraw.cpp
	void DrawScene(Graphics* g);
	void DrawObject(Graphics* g, ScnObject& theObject);
	void DrawOverlay(Graphics* g);
	// The rings of the object and of its drag targets and boxes, each object once.
	void DrawSparkleChain(Graphics* g, ScnObject& theObject);
	void DrawSparkleRing(Graphics* g, const ScnObject& theObject);

	// ScnFileHitTest.cpp
	// Whether the point lies in the object's unscaled sector rectangle grown by theMargin.
	bool InSectorRect(const ScnObject& theObject, int theX, int theY, int theMargin) const;
	bool IsHitCandidate(int theIndex, int theExcept, bool theSelectShadows) const;

	// ScnFileItems.cpp
	bool HasTypePrefix(int theIndex, const char* thePrefix) const;
	bool IsItem(int theIndex) const;
	bool IsEligibleItem(int theIndex) const;
	void AddCopiesOfItems();
	int MoveTo(int theFrom, int theTo);

	// Nesting depth of Update; objects replaced meanwhile wait in mRetiredObjects until it is 0.
	int mUpdateDepth = 0;
	std::vector<std::unique_ptr<ScnObject>> mRetiredObjects;
};

} // namespace Fenwix

#endif
