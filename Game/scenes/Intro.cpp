#include "scenes/Intro.h"

#include "common/Corvane.h"
#include "core/Color.h"
#include "core/Common.h"
#include "graphics/Graphics.h"
#include "images/Image.h"
#include "scenes/SceneDrawing.h"
#include "shell/ShellApp.h"

#include <algorithm>
#include <cmath>

namespace Fenwix
{

namespace
{

// Screen layout: a black bar above and below the picture band.
const int SCREEN_WIDTH = 1024;
const int SCREEN_HEIGHT = 768;
const int BAND_TOP = 80;
const int BAND_BOTTOM = 576;
const int BAND_HEIGHT = BAND_BOTTOM - BAND_TOP;
const int BOTTOM_BAR_HEIGHT = SCREEN_HEIGHT - BAND_BOTTOM;
const int TITLE_CENTRE_Y = 328;
const int CAPTION_CENTRE_Y = 712;
const int VIGNETTE_TOP_Y = 1;
const int VIGNETTE_BOTTOM_Y = 596;
const int VIGNETTE_ALPHA = 128;

// Play rates per second: frames, a picture's effect, and the extra pace of text frames.
const float FRAME_RATE = 0.09f;
const float EFFECT_RATE = 0.08f;
const float TEXT_FRAME_EXTRA_RATE = 0.21f;

const char* const PICTURE_FOLDER = "Data/cutscene/";

bool IsZoom(EFFECT_T theEffect)
{
	return theEffect == ZOOMIN || theEffect == ZOOMOUT;
}

// Keeps a panned picture over the band where it is large enough to cover it.
void HoldOverBand(float sw, float sh, float* x, float* y)
{
	if (*x + sw < SCREEN_WIDTH)
		*x = SCREEN_WIDTH - sw;
	*x = std::min(*x, 0.0f);
	if (*y + sh < BAND_BOTTOM)
		*y = BAND_BOTTOM - sh;
	*y = std::min(*y, (float)BAND_TOP);
}

void SetWhite(Graphics* g, int alpha)
{
	g->SetColor(Color(255, 255, 255, alpha));
}

// Word-wrapped, centred lines of the current font, their block centred on theCentreY.
void WriteCentred(Graphics* g, const std::string& theText, int theCentreY, int theBoxHeight)
{
	int h = g->GetWordWrappedHeight(SCREEN_WIDTH, theText, -1, nullptr);
	g->WriteWordWrapped(TRect<int>(0, theCentreY - h / 2, SCREEN_WIDTH, theBoxHeight < 0 ? h : theBoxHeight),
						theText, -1, 0, nullptr, -1, nullptr);
}

} // namespace

Intro::Intro(ShellApp* theApp, int theChapterID, bool allowFullSkip)
	: CEventListener(LISTENER_INTRO),
	  theApp(theApp),
	  vignette(theApp->GetImage("Data/images/gui/vignette")),
	  vignetteb(theApp->GetImage("Data/images/gui/vignetteb")),
	  mChapterID(theChapterID),
	  bAllowFullSkip(allowFullSkip)
{
}

Intro::~Intro()
{
	for (Frame_t& aFrame : frames)
		delete aFrame.img;
	delete vignette;
	delete vignetteb;
}

Frame_t* Intro::AppendFrame(const char* img, float zoom, EFFECT_T effect, float param, int mTrackID)
{
	Frame_t aFrame;
	aFrame.imgname = img != nullptr ? img : "";
	aFrame.zoom = zoom;
	aFrame.effect = effect;
	aFrame.param = param;
	aFrame.mTrackID = mTrackID;
	frames.push_back(aFrame);
	return &frames.back();
}

Frame_t* Intro::AddFrame(const char* img, EFFECT_T effect, const char* tcomment, int mTrackID)
{
	Frame_t* aFrame = AppendFrame(img, 1, effect, 0, mTrackID);
	std::string k = tcomment != nullptr ? tcomment : img;
	aFrame->tcomment = k;
	aFrame->comment = theApp->GetString(k);
	if (aFrame->comment.empty())
	{
		aFrame->tcomment = "intro" + k;
		aFrame->comment = theApp->GetString(aFrame->tcomment);
	}
	if (aFrame->comment.empty())
		aFrame->comment = k;
	return aFrame;
}

Frame_t* Intro::AddFrame(const char* img, float zoom, EFFECT_T effect, float param, const char* tcomment,
						 int mTrackID)
{
	Frame_t* aFrame = AppendFrame(img, zoom, effect, param, mTrackID);
	if (tcomment != nullptr)
	{
		aFrame->tcomment = tcomment;
		aFrame->comment = theApp->GetString(tcomment);
		if (aFrame->comment.empty())
			aFrame->comment = tcomment;
	}
	return aFrame;
}

std::string Intro::ChapterDayLoc(int chapter, int day, int loc)
{
	std::string aText;
	if (chapter != -1)
		aText += StrFormat("%s %d\n", theApp->GetString("Chapter").c_str(), chapter);
	if (day != -1)
		aText += StrFormat("\n%s %d", theApp->GetString("Day").c_str(), day);
	if (loc != -1)
		aText += StrFormat("\n%s", theApp->GetString(StrFormat("location_%d", loc)).c_str());
	return aText;
}

std::string Intro::ChapterDay(int chapter, int day)
{
	return StrFormat("%s %d\n%s %d", theApp->GetString("Chapter").c_str(), chapter,
					 theApp->GetString("Day").c_str(), day);
}

bool Intro::Finished()
{
	return mCurrentFrame > (float)frames.size() || bFinished;
}

// A frame's effect keeps running while the next one fades in; text frames speed the clock up both
// while they show and while the next frame fades in over them.
void Intro::Update(float theFrac)
{
	float dt = theFrac / 100;
	mCurrentFrame += FRAME_RATE * dt;
	int k = (int)mCurrentFrame;
	for (int aFrameID : {k - 1, k})
	{
		if (aFrameID < 0 || aFrameID >= (int)frames.size())
			continue;
		Frame_t& aFrame = frames[aFrameID];
		aFrame.t = std::min(aFrame.t + EFFECT_RATE * dt, 1.0f);
		if (aFrame.imgname.empty())
			mCurrentFrame += TEXT_FRAME_EXTRA_RATE * dt;
	}
}

void Intro::KeyChar(char theChar)
{
	Skip();
}

void Intro::MouseUp(int x, int y, int theClickCount)
{
	Skip();
}

void Intro::Skip()
{
	if (bAllowFullSkip)
	{
		theApp->PageEffect(this);
		bFinished = true;
	}
	else
		mCurrentFrame = std::ceil(mCurrentFrame);
}

// The first half of each frame's time cross-fades from the previous frame.
void Intro::Draw(Graphics* g)
{
	g->SetColor(Color::Black);
	g->FillRect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
	int k = (int)mCurrentFrame;
	float a = std::min(2 * (mCurrentFrame - k), 1.0f);
	DrawFrame(g, k - 1, (int)(255 - 255 * a));
	DrawFrame(g, k, (int)(255 * a));
}

// Each frame draws its own bars, so the newer frame's bars cover the older frame's caption.
void Intro::DrawFrame(Graphics* g, int frameID, int alpha)
{
	if (frameID < 0 || frameID >= (int)frames.size())
		return;
	Frame_t& aFrame = frames[frameID];
	if (!LoadPicture(aFrame))
		return;
	if (aFrame.img != nullptr)
		DrawPicture(g, aFrame, alpha);
	else
		DrawTitle(g, aFrame, alpha);
	DrawBars(g);
	if (aFrame.img != nullptr && !aFrame.comment.empty())
		DrawCaption(g, aFrame, alpha);
}

// False while a picture frame has no picture: it then draws nothing at all.
bool Intro::LoadPicture(Frame_t& theFrame)
{
	if (theFrame.imgname.empty() || theFrame.img != nullptr)
		return true;
	if (!theFrame.bImgFailed)
	{
		theFrame.img = theApp->GetImage(PICTURE_FOLDER + theFrame.imgname);
		theFrame.bImgFailed = theFrame.img == nullptr;
	}
	return theFrame.img != nullptr;
}

void Intro::DrawPicture(Graphics* g, Frame_t& theFrame, int alpha)
{
	// The software path cannot scale a picture well enough to zoom it.
	if (!theApp->Is3DAccelerated() && IsZoom(theFrame.effect))
	{
		theFrame.param = 1;
		theFrame.t = 0;
		theFrame.zoom = 1;
	}
	float t = theFrame.t;
	float s = theFrame.zoom;
	if (theFrame.effect == ZOOMIN)
		s = theFrame.zoom + t;
	else if (theFrame.effect == ZOOMOUT)
		s = theFrame.zoom - t;
	float sw = theFrame.img->GetWidth() * s;
	float sh = theFrame.img->GetHeight() * s;
	float d = sw - SCREEN_WIDTH;
	float aCentredX = SCREEN_WIDTH / 2 * theFrame.param - sw / 2;
	float x = 0;
	float y = BAND_TOP;
	switch (theFrame.effect)
	{
	case LEFTRIGHT:
		x = -d * (1 - t);
		break;
	case RIGHTLEFT:
		x = -d * t;
		break;
	case TOPBOTTOM:
		x = aCentredX;
		y = BAND_TOP - t * (sh - BAND_HEIGHT);
		break;
	case BOTTOMTOP:
		x = aCentredX;
		y = BAND_TOP - (1 - t) * (sh - BAND_HEIGHT);
		break;
	case ZOOMIN:
	case ZOOMOUT:
		x = aCentredX;
		y = SCREEN_HEIGHT / 2 - sh / 2;
		break;
	default:
		break;
	}
	if (!IsZoom(theFrame.effect))
		HoldOverBand(sw, sh, &x, &y);
	DrawScaledImage(g, theFrame.img, x, y, sw, sh, alpha);
}

void Intro::DrawTitle(Graphics* g, const Frame_t& theFrame, int alpha)
{
	g->SetFont(FONT_CORVANE);
	SetWhite(g, alpha);
	WriteCentred(g, theFrame.comment, TITLE_CENTRE_Y, -1);
}

void Intro::DrawBars(Graphics* g)
{
	g->SetColorizeImages(true);
	g->SetColor(Color::Black);
	g->FillRect(0, 0, SCREEN_WIDTH, BAND_TOP);
	SetWhite(g, VIGNETTE_ALPHA);
	if (vignette != nullptr)
		g->DrawImage(vignette, SCREEN_WIDTH / 2 - vignette->GetWidth() / 2, VIGNETTE_TOP_Y);
	g->SetColor(Color::Black);
	g->FillRect(0, BAND_BOTTOM, SCREEN_WIDTH, BOTTOM_BAR_HEIGHT);
	SetWhite(g, VIGNETTE_ALPHA);
	if (vignetteb != nullptr)
		g->DrawImage(vignetteb, SCREEN_WIDTH / 2 - vignetteb->GetWidth() / 2, VIGNETTE_BOTTOM_Y);
	g->SetColorizeImages(false);
}

void Intro::DrawCaption(Graphics* g, const Frame_t& theFrame, int alpha)
{
	g->SetFont(FONT_CORVANEMEDIUM);
	SetWhite(g, alpha);
	WriteCentred(g, theFrame.comment, CAPTION_CENTRE_Y, BOTTOM_BAR_HEIGHT);
}

// With OpenGL the picture is stretched, then laid once more as two textured triangles over the same
// rectangle; the software path draws it at its own size. A picture faded out is not drawn: the
// renderer takes a vertex colour of opacity 0 as opaque, which would bring the previous frame's
// picture back in full for the second half of every frame.
void Intro::DrawScaledImage(Graphics* g, Image* img, float x, float y, float sx, float sy, int alpha)
{
	if (alpha <= 0)
		return;
	g->SetColorizeImages(true);
	SetWhite(g, alpha);
	if (!theApp->Is3DAccelerated())
	{
		g->DrawImage(img, (int)x, (int)y);
		g->SetColorizeImages(false);
		return;
	}
	g->DrawImage(img, (int)x, (int)y, (int)sx, (int)sy);
	g->SetColorizeImages(false);
	TriVertex aVertices[2][3];
	FillQuad(aVertices, x, y, sx, sy, 0, 0, 1, 1, ((uint32_t)alpha << 24) | 0xFFFFFFu);
	g->DrawTrianglesTex(img, aVertices, 2);
}

} // namespace Fenwix
