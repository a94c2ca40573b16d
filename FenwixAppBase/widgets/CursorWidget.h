#ifndef FENWIX_WIDGETS_CURSORWIDGET_H
#define FENWIX_WIDGETS_CURSORWIDGET_H

#include "widgets/Widget.h"

namespace Fenwix
{

class Image;

// Draws one image and is never found under the mouse, so it can follow the mouse.
class CursorWidget : public Widget
{
public:
	Image* mImage;

public:
	CursorWidget();

	void Draw(Graphics* g) override;

	// Also sizes the widget to the image.
	void SetImage(Image* theImage);
	// The image's centre, rounded towards zero.
	TPoint<int> GetHotspot();
};

} // namespace Fenwix

#endif
