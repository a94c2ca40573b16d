#ifndef FENWIX_WIDGETS_BUTTONWIDGET_H
#define FENWIX_WIDGETS_BUTTONWIDGET_H

#include "widgets/Widget.h"

namespace Fenwix
{

class ButtonListener;
class Font;
class Image;

// Colours of a new button: label, label while over, dark, light and inner frame edges, background.
extern int gButtonWidgetColors[6][3];

// A push button: reports press, ticks while held over it and a release over it to its listener,
// and fades its over look in and out.
class ButtonWidget : public Widget
{
public:
	enum
	{
		COLOR_LABEL,
		COLOR_LABEL_HILITE,
		COLOR_DARK_OUTLINE,
		COLOR_LIGHT_OUTLINE,
		COLOR_MEDIUM_OUTLINE,
		COLOR_BKG,
		NUM_COLORS
	};

	int mId;
	FenwixString mLabel;
	int mLabelJustify;
	Font* mFont;
	Image* mButtonImage;
	Image* mOverImage;
	Image* mDownImage;
	Image* mDisabledImage;
	TRect<int> mNormalRect;
	TRect<int> mOverRect;
	TRect<int> mDownRect;
	TRect<int> mDisabledRect;
	bool mInverted;
	bool mBtnNoDraw;
	bool mFrameNoDraw;
	ButtonListener* mButtonListener;
	double mOverAlpha;
	double mOverAlphaSpeed;
	double mOverAlphaFadeInSpeed;

public:
	ButtonWidget(int theId, ButtonListener* theButtonListener);
	~ButtonWidget() override;

	void Update() override;
	void Draw(Graphics* g) override;
	void SetDisabled(bool isDisabled) override;
	void MouseEnter() override;
	void MouseLeave() override;
	void MouseMove(int x, int y) override;
	void MouseDown(int x, int y, int theClickCount) override { Widget::MouseDown(x, y, theClickCount); }
	void MouseUp(int x, int y) override { Widget::MouseUp(x, y); }
	void MouseUp(int x, int y, int theClickCount) override { Widget::MouseUp(x, y, theClickCount); }
	void MouseDown(int x, int y, int theBtnNum, int theClickCount) override;
	void MouseUp(int x, int y, int theBtnNum, int theClickCount) override;

	virtual void DrawButtonImage(Graphics* g, Image* theImage, const TRect<int>& theRect, int x, int y);
	virtual void SetFont(Font* theFont);
	virtual bool IsButtonDown();

	bool HaveButtonImage(Image* theImage, const TRect<int>& theRect);

protected:
	bool NeedsRedrawOnHover();
	void DrawPlainLook(Graphics* g, bool isDown);
	void DrawImageLook(Graphics* g, bool isDown);
	void DrawFadedOverLook(Graphics* g);
	// The label in colour 1 while over, else colour 0.
	void DrawLabel(Graphics* g, int x, int y);
};

} // namespace Fenwix

#endif
