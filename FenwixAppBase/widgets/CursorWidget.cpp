/*
 * Draws an image as a mouse cursor, taking its size from that image and its hotspot from the
 * image's middle.
 */
#include "widgets/CursorWidget.h"

#include "graphics/Graphics.h"
#include "images/Image.h"

namespace Fenwix
{

CursorWidget::CursorWidget() : mImage(nullptr)
{
	mMouseVisible = false;
}

void CursorWidget::Draw(Graphics* g)
{
	if (mImage != nullptr)
		g->DrawImage(mImage, 0, 0);
}

void CursorWidget::SetImage(Image* theImage)
{
	mImage = theImage;
	// A null image stops the drawing but leaves the last size.
	if (mImage != nullptr)
		Resize(mX, mY, mImage->GetWidth(), mImage->GetHeight());
}

TPoint<int> CursorWidget::GetHotspot()
{
	if (mImage == nullptr)
		return TPoint<int>(0, 0);
	return TPoint<int>(mImage->GetWidth() / 2, mImage->GetHeight() / 2);
}

} // namespace Fenwix
