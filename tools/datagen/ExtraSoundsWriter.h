#ifndef DATAGEN_EXTRASOUNDSWRITER_H
#define DATAGEN_EXTRASOUNDSWRITER_H

#include <string>
#include <utility>
#include <vector>

namespace Fenwix
{
namespace DataGen
{

// "properties/extra.xml": one top-level element per scene, named after the scene in lower case,
// whose children each give one further sound name of the scene in their attribute "val".
class ExtraSoundsWriter
{
public:
	// False for a scene given twice (its lower-case name) or a name that is not plain ASCII.
	[[nodiscard]] bool AddScene(const std::string& theScene, const std::vector<std::string>& theSounds);
	bool IsEmpty() const { return mScenes.empty(); }

	std::string ToXml() const;

private:
	std::vector<std::pair<std::string, std::vector<std::string>>> mScenes;
};

const char* const EXTRA_SOUNDS_PATH = "properties/extra.xml";

} // namespace DataGen
} // namespace Fenwix

#endif
