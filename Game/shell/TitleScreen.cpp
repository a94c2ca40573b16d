/*
 * Plays a slide show on the title screen, then holds a last picture for a while. UpdateF drives a
 * clock, and each whole number it passes makes NextPicture load the splash with that number. The
 * first number without a picture ends the series and starts the countdown IsFinished waits for.
 */
#include "shell/TitleScreen.h"

#include "core/MusicInterface.h"
#include "images/Image.h"
#include "shell/Corvane.h"
#include "shell/GameApp.h"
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
	// Both parts are needed: the countdown means nothing until the last picture has set it.
	return bFinished && fFinished <= 0;
}

void TitleScreen::LoadingComplete()
{
	mApp->mWidgetManager->RemoveWidget(this);
	mApp->SafeDeleteWidget(this);
	mApp->TitleScreenIsFinished();
}

void TitleScreen::UpdateF(float theFrac)
{
	float anOldT = fT;
	fAlpha -= theFrac;
	// One picture lasts 1 / 0.0025 = 400 units of theFrac.
	fT += 0.0025f * theFrac;
	if (bFinished && fFinished > 0)
		fFinished = std::max(fFinished - 0.01f * theFrac, 0.0f);
	if (std::floor(fT) > std::floor(anOldT) && !bFinished)
		NextPicture((int)std::floor(fT));
}

void TitleScreen::NextPicture(int theNumber)
{
	// The picture before last goes first; the current one must survive as img_prev.
	DeletePicture(img_prev);
	img_prev = img;
	img = mApp->GetPicture(StrFormat("Data\\images\\splash%d", theNumber));
	fAlpha = 255;
	if (img != nullptr)
		return;
	img = mApp->GetPicture("Data\\images\\splash_final");
	mApp->mMusicInterface->FadeIn(0, 0, 0.002, false);
	bFinished = true;
	fFinished = 7;
}

} // namespace Fenwix
