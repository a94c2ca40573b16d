/*
 * Sets gFenwixAppBase on construction and clears it on destruction if still current.
 */
#include "core/FenwixAppBase.h"

namespace Fenwix
{

FenwixAppBase* gFenwixAppBase = nullptr;

FenwixAppBase::FenwixAppBase()
{
	gFenwixAppBase = this;
}

FenwixAppBase::~FenwixAppBase()
{
	if (gFenwixAppBase == this)
		gFenwixAppBase = nullptr;
}

} // namespace Fenwix
