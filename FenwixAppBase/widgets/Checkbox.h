#ifndef FENWIX_WIDGETS_CHECKBOX_H
#define FENWIX_WIDGETS_CHECKBOX_H

#include "widgets/Widget.h"

namespace Fenwix
{

class Image;

// Told the new state of a check box. Listeners are never deleted through this interface.
class CheckboxListener
{
public:
	virtual void CheckboxChecked(int theId, bool checked) = 0;

protected:
	~CheckboxListener() {}
};

// A two-state box drawn from two images, from two parts of one image, or as plain rectangles
// when it has no images; every press flips it.
class Checkbox : public Widget
{
public:
	CheckboxListener* mListener;
	int mId;
	bool mChecked;
	Image* mUncheckedImage;
	Image* mCheckedImage;
	// Parts of the unchecked image, used when mCheckedRect has a width.
	TRect<int> mCheckedRect;
	TRect<int> mUncheckedRect;
	Color mOutlineColor;
	Color mBkgColor;
	Color mCheckColor;

public:
	Checkbox(Image* theUncheckedImage, Image* theCheckedImage, int theId, CheckboxListener* theCheckboxListener);

	virtual void SetChecked(bool checked, bool tellListener = true);
	virtual bool IsChecked();

	void Draw(Graphics* g) override;
	using Widget::MouseDown;
	void MouseDown(int x, int y, int theBtnNum, int theClickCount) override;

private:
	void DrawPlainBox(Graphics* g);
};

} // namespace Fenwix

#endif
