#ifndef GAME_SCENES_INTRO_H
#define GAME_SCENES_INTRO_H

// The cut-scene player: a slideshow of captioned pictures that pan or zoom between black letterbox
// bars, and of text frames such as a chapter's title, cross-fading into each other. A click or a
// typed key skips to the next frame.

#include "shell/EventListener.h"

#include <string>
#include <vector>

namespace Fenwix
{

class ShellApp;
class Image;

enum EFFECT_T
{
	NONE = 0,
	LEFTRIGHT = 1,
	RIGHTLEFT = 2,
	TOPBOTTOM = 3,
	BOTTOMTOP = 4,
	ZOOMIN = 5,
	ZOOMOUT = 6
};

struct Frame_t
{
	// Loaded on the frame's first draw and owned by the cut-scene; copies share it.
	Image* img = nullptr;
	// A picture that would not load is not asked for again.
	bool bImgFailed = false;
	// Scale of the picture, 1 its own size.
	float zoom = 1;
	// Progress of the effect, 0 to 1.
	float t = 0;
	// Horizontal centre of the vertical pans and the zooms, in half screen widths.
	float param = 0;
	EFFECT_T effect = NONE;
	std::string comment;
	// The string-table id the text came from.
	std::string tcomment;
	// Under "Data/cutscene/"; empty for a text frame.
	std::string imgname;
	int mTrackID = 0;
};

class Intro : public CEventListener
{
public:
	std::vector<Frame_t> frames;
	// The whole part is the current frame, the fraction its progress.
	float mCurrentFrame = 0;
	ShellApp* theApp;
	// Ornaments of the top and bottom bars; owned, null when they did not load.
	Image* vignette;
	Image* vignetteb;
	int mChapterID;
	bool bFinished = false;
	// A click or key ends the whole cut-scene instead of one frame.
	bool bAllowFullSkip;

public:
	Intro(ShellApp* theApp, int theChapterID, bool allowFullSkip);
	~Intro() override;
	Intro(const Intro&) = delete;
	Intro& operator=(const Intro&) = delete;

	// A frame captioned from the string table: tcomment's text, else the text of "intro" + tcomment,
	// else tcomment itself; without tcomment the picture's name is the key. The pointer is valid
	// until the next AddFrame.
	Frame_t* AddFrame(const char* img, EFFECT_T effect, const char* tcomment, int mTrackID);
	// The same with its own zoom and centre; the caption is tcomment's text, else tcomment itself.
	Frame_t* AddFrame(const char* img, float zoom, EFFECT_T effect, float param, const char* tcomment,
					  int mTrackID);
	// A chapter title: any part given as -1 is left out.
	std::string ChapterDayLoc(int chapter, int day, int loc);
	std::string ChapterDay(int chapter, int day);
	bool Finished();

	void Update(float theFrac) override;
	void Draw(Graphics* g) override;
	void MouseMove(int x, int y) override {}
	void KeyChar(char theChar) override;
	void KeyDown(SDLKey theKey) override {}
	void KeyUp(SDLKey theKey) override {}
	void MouseDown(int x, int y, int theClickCount) override {}
	void MouseUp(int x, int y, int theClickCount) override;
	void MouseDrag(int x, int y) override {}

private:
	Frame_t* AppendFrame(const char* img, float zoom, EFFECT_T effect, float param, int mTrackID);
	void Skip();
	void DrawFrame(Graphics* g, int frameID, int alpha);
	bool LoadPicture(Frame_t& theFrame);
	void DrawPicture(Graphics* g, Frame_t& theFrame, int alpha);
	void DrawTitle(Graphics* g, const Frame_t& theFrame, int alpha);
	void DrawBars(Graphics* g);
	void DrawCaption(Graphics* g, const Frame_t& theFrame, int alpha);
	void DrawScaledImage(Graphics* g, Image* img, float x, float y, float sx, float sy, int alpha);
};

} // namespace Fenwix

#endif
