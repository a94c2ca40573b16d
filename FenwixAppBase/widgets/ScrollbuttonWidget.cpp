/*
 * Paints a scroll bar's arrow button in layers: a grey face, then the shared bevel or, while
 * pressed, a flat dark frame, and the arrow last. Draw hands DrawArrow an offset of one pixel when
 * pressed, so the arrow moves right and down with the button.
 */
#include "widgets/ScrollbuttonWidget.h"

#include "graphics/Graphics.h"
#include "widgets/ScrollbarWidget.h"

namespace Fenwix
{

ScrollbuttonWidget::ScrollbuttonWidget(int theId, ButtonListener* theButtonListener, int theType)
	: ButtonWidget(theId, theButtonListener), mHorizontal(false), mType(theType)
{
}

void ScrollbuttonWidget::Draw(Graphics* g)
{
	g->SetColor(Color(212, 212, 212));
	g->FillRect(0, 0, mWidth, mHeight);
	int anOffset = 0;
	if (IsButtonDown())
	{
		anOffset = 1;
		g->SetColor(Color(132, 132, 132));
		g->DrawRect(0, 0, mWidth - 1, mHeight - 1);
	}
	else
		ScrollbarWidget::DrawBevel(g, 0, 0, mWidth, mHeight);
	g->SetColor(mDisabled ? Color(132, 132, 132) : Color::Black);
	DrawArrow(g, anOffset);
}

// The arrow is four one-pixel strips of growing length, its tip towards the arrow's direction.
void ScrollbuttonWidget::DrawArrow(Graphics* g, int theOffset)
{
	int d = theOffset;
	if (mHorizontal || mType == 3 || mType == 4)
	{
		bool isLeft = mId == 0 || mType == 3;
		for (int i = 0; i < 4; i++)
		{
			// With a width of 16, a left arrow fills columns 6, 7, 8, 9 with heights 1, 3, 5, 7. A
			// right arrow starts at column 9 and goes back.
			int x = isLeft ? (mWidth - 4) / 2 + i + d : (mWidth - 4) / 2 - i + d + 3;
			g->FillRect(x, mHeight / 2 - i + d - 1, 1, 2 * i + 1);
		}
		return;
	}
	bool isUp = mId == 0 || mType == 1;
	for (int i = 0; i < 4; i++)
	{
		int y = isUp ? (mHeight - 4) / 2 + i + d : (mHeight - 4) / 2 - i + d + 3;
		g->FillRect(mWidth / 2 - i + d - 1, y, 2 * i + 1, 1);
	}
}

} // namespace Fenwix
