/*
 * Keeps a timer that Update advances and Draw turns into a black cover of falling opacity.
 */
#include "shell/PageCurl.h"

#include "core/Color.h"
#include "graphics/Graphics.h"

namespace Fenwix
{

void PageCurl::PageEffect(CEventListener* mListener)
{
	// A running effect restarts only once it has reached 300.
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

void PageCurl::Draw(Graphics* g)
{
	if (fT >= 800)
		return;
	g->SetColorizeImages(true);
	// At fT 400 the alpha is 127.
	g->SetColor(Color(0, 0, 0, (int)(255 * (1 - fT / 800))));
	g->FillRect(0, 0, 1024, 768);
}

} // namespace Fenwix
