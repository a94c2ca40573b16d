/*
 * Gathers the scenes' extra sound names in memory and turns them into XML text in the order they
 * were added.
 */
#include "ExtraSoundsWriter.h"

#include "Output.h"
#include "XmlText.h"

#include <cctype>

namespace Fenwix
{
namespace DataGen
{

bool ExtraSoundsWriter::AddScene(const std::string& theScene, const std::vector<std::string>& theSounds)
{
	// The lower-case name is both the duplicate check's key and the element's name, so "Hall"
	// after "hall" fails.
	std::string anElement;
	for (char aChar : theScene)
		anElement += static_cast<char>(std::tolower(static_cast<unsigned char>(aChar)));
	for (const auto& aScene : mScenes)
	{
		if (aScene.first == anElement)
			return Fail("extra sounds of scene " + theScene + " given twice");
	}
	// The names are checked before the scene is stored, so a failed call leaves nothing of it
	// behind.
	for (const std::string& aSound : theSounds)
	{
		if (!CheckPlainText(aSound, "extra sound of " + theScene))
			return false;
	}
	mScenes.emplace_back(anElement, theSounds);
	return true;
}

std::string ExtraSoundsWriter::ToXml() const
{
	std::string aText = "<?xml version=\"1.0\"?>\n";
	for (const auto& aScene : mScenes)
	{
		aText += "<" + aScene.first + ">\n";
		for (const std::string& aSound : aScene.second)
			aText += "  <sound val=" + XmlAttribute(aSound) + "/>\n";
		aText += "</" + aScene.first + ">\n";
	}
	return aText;
}

} // namespace DataGen
} // namespace Fenwix
