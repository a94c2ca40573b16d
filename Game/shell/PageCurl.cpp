#include "shell/PageCurl.h"

namespace Fenwix
{

void PageCurl::PageEffect(CEventListener* mListener)
{
	if (mListener != nullptr && fT >= 300)
		fT = 0;
}

bool PageCurl::IsPageEffect()
{
	return fT < 300;
}

void PageCurl::Update(float theFrac)
{
	fT += 30 * theFrac;
}

} // namespace Fenwix
