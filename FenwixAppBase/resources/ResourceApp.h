#ifndef FENWIX_RESOURCES_RESOURCEAPP_H
#define FENWIX_RESOURCES_RESOURCEAPP_H

#include "display/DisplayApp.h"

namespace Fenwix
{

class SoundManager;

// The part of the application object that the resource manager talks to: its display images and
// the sound manager that loads the manifest's sounds.
class ResourceApp : public DisplayApp
{
public:
	// None until the application makes one; the resource manager reads it at each load.
	SoundManager* mSoundManager = nullptr;
};

} // namespace Fenwix

#endif
