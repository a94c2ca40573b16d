#ifndef FENWIX_WIDGETS_STOCKWIDGETHELPERS_H
#define FENWIX_WIDGETS_STOCKWIDGETHELPERS_H

#include "widgets/Widget.h"
#include "widgets/WidgetApp.h"
#include "widgets/WidgetManager.h"

#include <climits>

namespace Fenwix
{

// Truncates towards zero like a cast, but saturates at the ends of int and maps NaN to 0, so
// positions computed from values that an owner may set freely never overflow.
inline int TruncToInt(double theValue)
{
	if (!(theValue == theValue))
		return 0;
	if (theValue >= (double)INT_MAX)
		return INT_MAX;
	if (theValue <= (double)INT_MIN)
		return INT_MIN;
	return (int)theValue;
}

// The application's cursor, for a widget that is in a tree.
inline void SetWidgetCursor(Widget* theWidget, int theCursorNum)
{
	if (theWidget->mWidgetManager != nullptr && theWidget->mWidgetManager->mApp != nullptr)
		theWidget->mWidgetManager->mApp->SetCursor(theCursorNum);
}

} // namespace Fenwix

#endif
