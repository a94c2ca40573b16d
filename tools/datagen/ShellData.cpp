/*
 * Fills a DataSet with what the game needs around its scenes: fonts, cursor, title and main
 * pictures, sounds, music and a string. AddShellData runs the parts in turn and stops at the first
 * that fails, with earlier files and entries left in place. Pictures with a resource id pass
 * through WritePictureResource, which writes the file and then lists it in the manifest; the
 * follow-up splashes go through WriteLoosePicture and get no manifest entry.
 */
#include "ShellData.h"

#include "FontBuilder.h"
#include "GlyphRasterizer.h"
#include "PictureWriter.h"
#include "ShellArt.h"
#include "ShellSounds.h"

#include <string>

namespace Fenwix
{
namespace DataGen
{

namespace
{
// The title screen shows the splash resource, then "Data\images\splash1", "splash2", ... every four
// seconds until one is missing, then "splash_final" for seven seconds. One numbered picture keeps
// that path in use while start-up stays short.
const int NUMBERED_SPLASHES = 1;

bool WritePictureResource(DataSet& theDataSet, const char* theGroup, const char* theId, const std::string& theName,
                          const Picture& thePicture, const AttributeList& theExtra = AttributeList())
{
	// One name serves both the file and the manifest entry, so the two cannot drift apart, and a
	// picture that fails to write is not listed.
	return WritePicture(theDataSet.Root(), theName, thePicture.mRaster, thePicture.mWithAlpha, thePicture.mExactSpots) &&
	       theDataSet.Manifest().AddImage(theGroup, theId, theName, theExtra);
}

bool AddFonts(DataSet& theDataSet)
{
	const FontRecipe FONTS[] = {
		MenuItemFont(),
		{"FONT_CORVANESMALL", DEJAVU_SANS, 14, "fonts/corvane_small"},
		{"FONT_CORVANEMEDIUM", DEJAVU_SANS_BOLD, 18, "fonts/corvane_medium"},
	};
	for (const FontRecipe& aRecipe : FONTS)
	{
		std::string aDescriptor;
		// The descriptor comes out of BuildFont and goes into the manifest, so the build has to
		// run first.
		if (!BuildFont(theDataSet.Root(), aRecipe, aDescriptor) ||
		    !theDataSet.Manifest().AddFont(GROUP_INIT, aRecipe.mId, aDescriptor))
			return false;
	}
	return true;
}

bool WriteLoosePicture(DataSet& theDataSet, const std::string& theName, int theShape)
{
	Picture aSplash = DrawSplash(theShape);
	// The title screen finds these by file name, so theName must keep to the pattern it looks for.
	return WritePicture(theDataSet.Root(), theName, aSplash.mRaster, aSplash.mWithAlpha);
}

bool AddTitlePictures(DataSet& theDataSet)
{
	// The bar's background is 16 pixels larger than the bar in both directions, which leaves a rim
	// of 8 when the bar is centred on it.
	if (!WritePictureResource(theDataSet, GROUP_TITLE_SCREEN, "IMAGE_SPLASH", "Data/images/splash",
	                          DrawSplash(0)) ||
	    !WritePictureResource(theDataSet, GROUP_TITLE_SCREEN, "IMAGE_CORVANELOADINGBAR", "images/loading_bar",
	                          DrawLoadingBar(400, 24, Rgb{210, 170, 70})) ||
	    !WritePictureResource(theDataSet, GROUP_TITLE_SCREEN, "IMAGE_CORVANELOADINGBARBG", "images/loading_bar_bg",
	                          DrawLoadingBar(416, 40, Rgb{90, 75, 60})))
		return false;
	// The number doubles as the shape, so splash, splash1 and splash_final show shapes 0, 1 and 2.
	// A second numbered picture would look the same as splash_final.
	for (int i = 1; i <= NUMBERED_SPLASHES; ++i)
	{
		if (!WriteLoosePicture(theDataSet, "Data/images/splash" + std::to_string(i), i))
			return false;
	}
	return WriteLoosePicture(theDataSet, "Data/images/splash_final", 2);
}

bool AddMainPictures(DataSet& theDataSet)
{
	const Rgb aButtonFill{96, 74, 44};
	const Rgb aButtonBorder{220, 190, 120};
	// The cols values come from the constants the strips are drawn with, so the manifest and the
	// picture agree: 33 flame frames of 60 pixels make a strip 1980 wide. The tooltip button
	// repeats the two colours of DrawTooltip; change them together.
	return WritePictureResource(theDataSet, GROUP_MAIN, "IMAGE_FIREWORKS", "images/fireworks", DrawFireworks()) &&
	       WritePictureResource(theDataSet, GROUP_MAIN, "IMAGE_BIGFLARE", "images/big_flare", DrawBigFlare()) &&
	       WritePictureResource(theDataSet, GROUP_MAIN, "IMAGE_ARROW", "images/sparkle", DrawSparkle()) &&
	       WritePictureResource(theDataSet, GROUP_MAIN, "IMAGE_FLAME", "images/flame", DrawFlameStrip(),
	                            {{"cols", std::to_string(FLAME_FRAMES)}}) &&
	       WritePictureResource(theDataSet, GROUP_MAIN, "IMAGE_MESSAGE_BOX", "images/message_box", DrawMessageBox()) &&
	       WritePictureResource(theDataSet, GROUP_MAIN, "IMAGE_MESSAGE_BOX_BUTTON", "images/message_box_button",
	                            DrawSmallButton(48, 36, aButtonFill, aButtonBorder)) &&
	       WritePictureResource(theDataSet, GROUP_MAIN, "IMAGE_TOOLTIP", "images/tooltip", DrawTooltip()) &&
	       WritePictureResource(theDataSet, GROUP_MAIN, "IMAGE_TOOLTIP_BUTTON", "images/tooltip_button",
	                            DrawSmallButton(48, 30, Rgb{30, 62, 54}, Rgb{120, 185, 150})) &&
	       WritePictureResource(theDataSet, GROUP_MAIN, "IMAGE_TOOLTIP_ARROWS", "images/tooltip_arrows",
	                            DrawTooltipArrows(), {{"cols", std::to_string(TOOLTIP_ARROW_CELS)}});
}

bool AddShellStrings(DataSet& theDataSet)
{
	// The message box's Cancel button; its OK label is fixed in the program.
	return theDataSet.Strings().AddString("CANCEL", "Cancel");
}
} // namespace

const FontRecipe& MenuItemFont()
{
	// Built on the first call and alive until the program ends, so callers may keep the reference.
	// AddFonts builds its font from a copy of this same recipe.
	static const FontRecipe aFont{"FONT_CORVANE", DEJAVU_SERIF_BOLD, 24, "fonts/corvane"};
	return aFont;
}

bool AddShellData(DataSet& theDataSet)
{
	return AddFonts(theDataSet) &&
	       WritePictureResource(theDataSet, GROUP_INIT, "IMAGE_CUSTOM_CURSOR", "images/custom_cursor", DrawCursor()) &&
	       AddTitlePictures(theDataSet) && AddMainPictures(theDataSet) && AddShellSounds(theDataSet) &&
	       AddMusicTracks(theDataSet) && AddShellStrings(theDataSet);
}

} // namespace DataGen
} // namespace Fenwix
