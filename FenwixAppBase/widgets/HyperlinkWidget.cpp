/*
 * Paints a button as link text, working out position and colour afresh from mFont, mLabel and
 * mIsOver at each draw; the mouse handlers ask for a redraw once ButtonWidget has run.
 */
#include "widgets/HyperlinkWidget.h"

#include "graphics/Font.h"
#include "graphics/Graphics.h"

namespace Fenwix
{

HyperlinkWidget::HyperlinkWidget(int theId, ButtonListener* theButtonListener)
	: ButtonWidget(theId, theButtonListener),
	  mColor(Color::White),
	  mOverColor(Color::White),
	  mUnderlineSize(1),
	  mUnderlineOffset(3)
{
	mDoFinger = true;
}

void HyperlinkWidget::Draw(Graphics* g)
{
	if (mFont == nullptr)
		return;
	int aLabelWidth = mFont->StringWidth(mLabel);
	int x = (mWidth - aLabelWidth) / 2;
	// y is the baseline: at height 20 and ascent 12 it is 15, so with the default offset the
	// underline starts at 18.
	int y = (mHeight + mFont->GetAscent()) / 2 - 1;
	g->SetFont(mFont);
	g->SetColor(mIsOver ? mOverColor : mColor);
	g->DrawString(mLabel, x, y);
	for (int i = 0; i < mUnderlineSize; i++)
		g->FillRect(x, y + mUnderlineOffset + i, aLabelWidth, 1);
}

// The label's colour depends on the mouse, so the change must be redrawn.
void HyperlinkWidget::MouseEnter()
{
	ButtonWidget::MouseEnter();
	MarkDirtyFull();
}

void HyperlinkWidget::MouseLeave()
{
	ButtonWidget::MouseLeave();
	MarkDirtyFull();
}

} // namespace Fenwix
