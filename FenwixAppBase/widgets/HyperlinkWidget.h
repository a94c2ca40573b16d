#ifndef FENWIX_WIDGETS_HYPERLINKWIDGET_H
#define FENWIX_WIDGETS_HYPERLINKWIDGET_H

#include "widgets/ButtonWidget.h"

namespace Fenwix
{

// A button drawn as a centred, underlined label that changes colour under the mouse.
class HyperlinkWidget : public ButtonWidget
{
public:
	Color mColor;
	Color mOverColor;
	// Lines of underline.
	int mUnderlineSize;
	// Pixels from the baseline to the first underline.
	int mUnderlineOffset;

public:
	HyperlinkWidget(int theId, ButtonListener* theButtonListener);

	void Draw(Graphics* g) override;
	void MouseEnter() override;
	void MouseLeave() override;
};

} // namespace Fenwix

#endif
