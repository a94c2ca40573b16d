/*
 * Keeps one checked flag, flips it on a press or sets it by call, and draws it in one of three
 * looks. Both ways of changing it store the new state first, then tell the listener, then mark the
 * widget for redrawing. Drawing reads the flag and picks images, image parts or plain rectangles
 * by which images and source rectangles are set.
 */
#include "widgets/Checkbox.h"

#include "graphics/Graphics.h"

namespace Fenwix
{

Checkbox::Checkbox(Image* theUncheckedImage, Image* theCheckedImage, int theId,
				   CheckboxListener* theCheckboxListener)
	: mListener(theCheckboxListener),
	  mId(theId),
	  mChecked(false),
	  mUncheckedImage(theUncheckedImage),
	  mCheckedImage(theCheckedImage),
	  mOutlineColor(Color::White),
	  mBkgColor(80, 80, 80),
	  mCheckColor(255, 255, 0)
{
	mDoFinger = true;
}

void Checkbox::SetChecked(bool checked, bool tellListener)
{
	mChecked = checked;
	if (tellListener && mListener != nullptr)
		mListener->CheckboxChecked(mId, checked);
	MarkDirty();
}

bool Checkbox::IsChecked()
{
	return mChecked;
}

// A single image without source rectangles draws nothing.
void Checkbox::Draw(Graphics* g)
{
	// A width of 0 stands for no source rectangles; otherwise both states come from
	// mUncheckedImage and mCheckedImage is ignored.
	bool hasParts = mCheckedRect.mWidth != 0;
	if (!hasParts && mUncheckedImage != nullptr && mCheckedImage != nullptr)
		g->DrawImage(mChecked ? mCheckedImage : mUncheckedImage, 0, 0);
	else if (hasParts && mUncheckedImage != nullptr)
		g->DrawImage(mUncheckedImage, 0, 0, mChecked ? mCheckedRect : mUncheckedRect);
	else if (mUncheckedImage == nullptr && mCheckedImage == nullptr)
		DrawPlainBox(g);
}

void Checkbox::DrawPlainBox(Graphics* g)
{
	g->SetColor(mOutlineColor);
	g->FillRect(0, 0, mWidth, mHeight);
	g->SetColor(mBkgColor);
	g->FillRect(1, 1, mWidth - 2, mHeight - 2);
	if (!mChecked)
		return;
	g->SetColor(mCheckColor);
	g->DrawLine(1, 1, mWidth - 2, mHeight - 2);
	g->DrawLine(mWidth - 1, 1, 1, mHeight - 2);
}

void Checkbox::MouseDown(int x, int y, int theBtnNum, int theClickCount)
{
	Widget::MouseDown(x, y, theBtnNum, theClickCount);
	mChecked = !mChecked;
	if (mListener != nullptr)
		mListener->CheckboxChecked(mId, mChecked);
	MarkDirty();
}

} // namespace Fenwix
