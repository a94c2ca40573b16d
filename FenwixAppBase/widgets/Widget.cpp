#include "widgets/Widget.h"

#include "widgets/WidgetManager.h"

namespace Fenwix
{

Widget::~Widget()
{
	if (mWidgetManager != nullptr)
		mWidgetManager->RemoveWidget(this);
}

void Widget::Resize(int theX, int theY, int theWidth, int theHeight)
{
	mX = theX;
	mY = theY;
	mWidth = theWidth;
	mHeight = theHeight;
	MarkDirty();
}

bool Widget::Contains(int theX, int theY)
{
	return theX >= mX && theX < mX + mWidth && theY >= mY && theY < mY + mHeight;
}

void Widget::MarkDirty()
{
	mDirty = true;
}

} // namespace Fenwix
