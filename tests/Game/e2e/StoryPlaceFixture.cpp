/*
 * Prepares a home whose settings name the last profile, and sets the in-process game to a dummy
 * display and software renderer.
 */
#include "StoryPlaceFixture.h"

#include "support/TempFolder.h"

#include <filesystem>

using namespace Fenwix::Test;

namespace GameE2E
{

void WriteLastProfile(const std::string& theHome, const std::string& theName)
{
	std::filesystem::create_directories(theHome + "/.Hobwick_Quillory");
	WriteTextFile(theHome + "/.Hobwick_Quillory/Hobwick.Quillory.ini",
				  "<?xml version=\"1.0\" ?>\n<Registry>\n\t<Key ID=\"LastProfile\">\n\t\t<Value value=\"" + theName +
					  "\"/>\n\t</Key>\n</Registry>\n");
}

GameOptions_t StoryPlaceFixture::Options()
{
	// The base options are kept, so only display and renderer differ.
	GameOptions_t anOptions = MenuPlayFixture::Options();
	anOptions.mDisplay = Display::Dummy;
	anOptions.mRenderer = Renderer::Software;
	return anOptions;
}

} // namespace GameE2E
