/*
 * Keeps gWidgetApp at the most recently constructed application until that one dies.
 */
#include "widgets/WidgetApp.h"

namespace Fenwix
{

WidgetApp* gWidgetApp = nullptr;

WidgetApp::WidgetApp()
{
	gWidgetApp = this;
}

WidgetApp::~WidgetApp()
{
	if (gWidgetApp == this)
		gWidgetApp = nullptr;
}

} // namespace Fenwix
