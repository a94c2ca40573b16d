#ifndef DATAGEN_OBJECTMANIFEST_H
#define DATAGEN_OBJECTMANIFEST_H

#include <string>
#include <vector>

namespace Fenwix
{
namespace DataGen
{

// One placed object of a scene's default object list, as a player finds it on the screen.
struct ObjectEntry_t
{
	std::string mScene;
	int mIndex;
	std::string mType;
	// The display name the player sees (after the string table).
	std::string mName;
	// Centre and size in screen pixels: the record's position, the sector's size times the scale.
	int mX;
	int mY;
	int mWidth;
	int mHeight;
	int mFlags;
};

// The object manifest the generator writes beside the data ("objects.txt" in the data folder), so
// that tests and smoke scripts click objects by name. Plain text: lines starting with '#' are
// comments, every other line is one object with its fields separated by tabs, in the order of
// ObjectEntry_t: scene, index, type name, display name, x, y, width, height, flags.
class ObjectManifest
{
public:
	void Add(const ObjectEntry_t& theEntry) { mEntries.push_back(theEntry); }
	const std::vector<ObjectEntry_t>& Entries() const { return mEntries; }
	std::vector<ObjectEntry_t>& Entries() { return mEntries; }

	// The first object of theScene whose type name or display name is theName, ignoring ASCII
	// case as the game's own object lookup does; null when there is none.
	const ObjectEntry_t* Find(const std::string& theScene, const std::string& theName) const;
	// Moves the objects of theScene theOffsetX pixels right: where a player sees a scene the game
	// draws shifted.
	void ShiftScene(const std::string& theScene, int theOffsetX);

	std::string ToText() const;
	// Replaces the entries by those of theText; false, with the reason kept (Output.h) and no
	// entries, for a line that is not nine fields or whose numbers do not read.
	[[nodiscard]] bool Parse(const std::string& theText);
	[[nodiscard]] bool Load(const std::string& thePath);

private:
	std::vector<ObjectEntry_t> mEntries;
};

const char* const OBJECT_MANIFEST_PATH = "objects.txt";

} // namespace DataGen
} // namespace Fenwix

#endif
