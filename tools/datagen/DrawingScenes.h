#ifndef DATAGEN_DRAWINGSCENES_H
#define DATAGEN_DRAWINGSCENES_H

#include "DataSet.h"
#include "SceneSpec.h"

namespace Fenwix
{
namespace DataGen
{

// "Effects": an object of every effect the naming rules give, with their companions (a "_Lighting"
// and a "_Fireplace" overlay, "STATIC_STEAM", "GOLD_FISH_MIRROR", "Moonstone" and "Basement"
// without "Wall", a butterfly's second picture) and a lighting layer. The water and the fog over
// water start hidden, as the naming rules hide them.
SceneSpec EffectsSceneSpec();

// "Gallery": a row of objects for every way an object is drawn (plain, turned, stretched, and the
// ones a test gives a look: translucent, tinted, dark, shadowed, cropped, hinted, picked up, turned
// about a pivot), none both scaled and turned. Object i is the i-th of GALLERY_OBJECTS.
SceneSpec GallerySceneSpec();
enum GalleryObject
{
	GALLERY_PLAIN,
	GALLERY_GLASS,
	GALLERY_TINTED,
	GALLERY_DARK,
	GALLERY_SHADOWED,
	GALLERY_TURNED,
	GALLERY_STRETCHED,
	GALLERY_CROPPED,
	GALLERY_HINTED,
	GALLERY_LIFTED,
	GALLERY_PIVOT,
	GALLERY_OBJECTS
};

// Both scenes, and the steam's hiss "sounds/steam.wav" (the game asks for "Sounds\steam").
[[nodiscard]] bool AddDrawingScenes(DataSet& theDataSet);

} // namespace DataGen
} // namespace Fenwix

#endif
