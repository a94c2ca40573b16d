#ifndef FENWIX_CORE_INSETS_H
#define FENWIX_CORE_INSETS_H

namespace Fenwix
{

// Margins of a dialog or widget box.
class Insets
{
public:
	int mLeft;
	int mTop;
	int mRight;
	int mBottom;

public:
	Insets() : mLeft(0), mTop(0), mRight(0), mBottom(0) {}
	Insets(int theLeft, int theTop, int theRight, int theBottom)
		: mLeft(theLeft), mTop(theTop), mRight(theRight), mBottom(theBottom)
	{
	}
};

} // namespace Fenwix

#endif
