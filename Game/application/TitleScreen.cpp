/*
 * Runs the splash pictures shown during loading and then hands over to the application. UpdateF
 * advances the clocks and calls NextPicture, which shifts img to img_prev and loads the successor,
 * while Draw only reads that state. LoadingComplete takes the screen down and notifies the
 * application.
 */
#include "application/TitleScreen.h"

#include "application/GameApp.h"
#include "common/Corvane.h"
#include "core/Color.h"
#include "graphics/Graphics.h"
#include "images/MemoryImage.h"
#include "sound/MusicInterface.h"
#include "widgets/WidgetManager.h"

#include <algorithm>
#include <cmath>

namespace Fenwix
{

TitleScreen::TitleScreen(GameApp* app) : CEventListener(LISTENER_TITLE_SCREEN), mApp(app), img(IMAGE_SPLASH)
{
}

// The splash resource belongs to the resource manager; the numbered pictures are the screen's own.
TitleScreen::~TitleScreen()
{
	DeletePicture(img_prev);
	DeletePicture(img);
}

void TitleScreen::DeletePicture(Image* theImage)
{
	if (theImage != IMAGE_SPLASH)
		delete theImage;
}

bool TitleScreen::IsFinished()
{
	return bFinished && fFinished <= 0;
}

void TitleScreen::LoadingComplete()
{
	mApp->mWidgetManager->RemoveWidget(this);
	mApp->SafeDeleteWidget(this);
	// mApp is read here after SafeDeleteWidget, so that call must not destroy this object at once.
	mApp->TitleScreenIsFinished();
}

void TitleScreen::UpdateF(float theFrac)
{
	float anOldT = fT;
	fAlpha -= theFrac;
	fT += 0.0025f * theFrac;
	if (bFinished && fFinished > 0)
		fFinished = std::max(fFinished - 0.01f * theFrac, 0.0f);
	// True when fT passes a whole number: a step from 0.999 to 1.0015 asks for splash1.
	if (std::floor(fT) > std::floor(anOldT) && !bFinished)
		NextPicture((int)std::floor(fT));
}

void TitleScreen::NextPicture(int theNumber)
{
	// The older picture is freed before img_prev is overwritten, since no other member points to
	// it.
	DeletePicture(img_prev);
	img_prev = img;
	img = mApp->GetImage(StrFormat("Data\\images\\splash%d", theNumber));
	fAlpha = 255;
	if (img != nullptr)
		return;
	img = mApp->GetImage("Data\\images\\splash_final");
	mApp->Music()->FadeIn(0, 0, 0.002, false);
	bFinished = true;
	fFinished = 7;
}

// Brightness follows the loading progress; the outgoing picture cross-fades into the new one, and
// the last picture darkens during its final second or so.
void TitleScreen::Draw(Graphics* g)
{
	int a = (int)(mApp->GetLoadingThreadProgress() * 255);
	g->SetColorizeImages(true);
	g->SetColor(Color(a, a, a, 255));
	if (img == nullptr)
	{
		g->SetColor(Color(0, 0, 0, 255));
		g->FillRect(0, 0, 1024, 768);
	}
	else if (img_prev != nullptr && fAlpha > 0)
	{
		g->SetColor(Color(a, a, a, (int)fAlpha));
		g->DrawImage(img_prev, 0, 0);
		g->SetColor(Color(a, a, a, 255 - (int)fAlpha));
		g->DrawImage(img, 0, 0);
	}
	else
	{
		if (bFinished)
		{
			// At 7 the result is capped at 255, at 1.0 it is 205, and below about 0.2 it is 0, so
			// the picture is black shortly before IsFinished turns true.
			int d = std::min(std::max((int)(fFinished * 255) - 50, 0), 255);
			g->SetColor(Color(d, d, d, 255));
		}
		g->DrawImage(img, 0, 0);
	}
	g->SetColorizeImages(false);
}

} // namespace Fenwix
