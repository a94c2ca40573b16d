#ifndef FENWIX_CORE_FENWIXAPPBASE_H
#define FENWIX_CORE_FENWIXAPPBASE_H

#include "core/Common.h"

namespace Fenwix
{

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

public:
	// --- Construction, start-up, main loop and shutdown: state ---

	// --- Settings store: state ---

	// --- Memory-image registry and blend tables: state ---
};

extern FenwixAppBase* gFenwixAppBase;

} // namespace Fenwix

#endif
