#ifndef FENWIX_WIDGETS_SCROLLBUTTONWIDGET_H
#define FENWIX_WIDGETS_SCROLLBUTTONWIDGET_H

#include "widgets/ButtonWidget.h"

namespace Fenwix
{

// An arrow button of a scroll bar, drawn as a grey bevel with a small triangle.
class ScrollbuttonWidget : public ButtonWidget
{
public:
	bool mHorizontal;
	// 3 and 4 force the horizontal layout; 3 a left arrow, 1 an up arrow.
	int mType;

public:
	ScrollbuttonWidget(int theId, ButtonListener* theButtonListener, int theType);

	void Draw(Graphics* g) override;

private:
	void DrawArrow(Graphics* g, int theOffset);
};

} // namespace Fenwix

#endif
