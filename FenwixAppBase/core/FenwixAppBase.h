#ifndef FENWIX_CORE_FENWIXAPPBASE_H
#define FENWIX_CORE_FENWIXAPPBASE_H

#include "core/Common.h"

#include <array>
#include <mutex>
#include <set>

namespace Fenwix
{

class ImageDisplayLink;
class MemoryImage;

// The one application object. Its operations are grouped by service; each group has its own
// source file, named in the group's heading below.
class FenwixAppBase
{
public:
	// --- Construction, start-up, main loop and shutdown (FenwixAppBase.cpp) ---
	FenwixAppBase();
	virtual ~FenwixAppBase();

	// --- Settings store (FenwixAppBaseRegistry.cpp) ---

	// --- Memory-image registry and blend tables (FenwixAppBaseImages.cpp) ---
	void AddMemoryImage(MemoryImage* theMemoryImage);
	void RemoveMemoryImage(MemoryImage* theMemoryImage);

public:
	// --- Construction, start-up, main loop and shutdown: state ---

	// --- Settings store: state ---

	// --- Memory-image registry and blend tables: state ---
	// Saturating sum of two 8-bit channels: entry i is i up to 255, then 255. One table for every
	// application, so that images drawn without one (tools, tests) add alike.
	static constexpr std::array<uint8_t, 512> mAdd8BitMaxTable = [] {
		std::array<uint8_t, 512> aTable{};
		for (size_t i = 0; i < aTable.size(); i++)
			aTable[i] = static_cast<uint8_t>(i < 256 ? i : 255);
		return aTable;
	}();
	// Guards mMemoryImageSet: the loading thread creates images while the main thread runs. Whoever
	// walks the set holds it too.
	std::mutex mMemoryImageSetMutex;
	std::set<MemoryImage*> mMemoryImageSet;
	// Set by the display device; none while there is no display.
	ImageDisplayLink* mImageDisplayLink = nullptr;
};

extern FenwixAppBase* gFenwixAppBase;

} // namespace Fenwix

#endif
