#ifndef GAME_SHELL_TOOLTIP_H
#define GAME_SHELL_TOOLTIP_H

#include "core/Common.h"
#include "widgets/Dialog.h"

namespace Fenwix
{

class Graphics;
class ShellApp;
class TooltipButton;

// Where the bubble goes for a tip point: its top-left corner, its final rectangle and the arrow cel
// that points from it to the tip (0 to 2 left of the tip: level, below, above; 3 to 5 right of it:
// above, below, level).
struct TooltipPlacement_t
{
	int mDlgX;
	int mDlgY;
	int mArrowID;
};

// The game's one hint bubble: a framed caption and text with an arrow at a point of the screen. It
// is not modal; it closes by itself after five seconds, on the next click or key, or as soon as a
// message box opens, fading out before it removes itself. ShellApp::ShowTooltip opens one.
class Tooltip : public Dialog
{
public:
	enum
	{
		RESULT_OK = 1000,
		RESULT_CANCEL = 1001
	};

	ShellApp& mApp;
	int mTipX;
	int mTipY;
	int mArrowID;
	int mDlgX;
	int mDlgY;
	// Seconds left before the tooltip asks to close.
	float fTime = 5;
	TooltipButton* mOkButton = nullptr;
	FenwixString mTooltip;
	FenwixString big_Tooltip_caption;
	float fSize = 0;
	int mSavedResult;
	int mAppearState = 0;

public:
	// The side of the tip the box of a W by H picture with arrow cels of cw by ch takes in an area of
	// theAreaWidth by theAreaHeight.
	static TooltipPlacement_t Place(int theTipX, int theTipY, int W, int H, int cw, int ch, int theAreaWidth,
									int theAreaHeight);

	Tooltip(ShellApp& theApp, const FenwixString& theTooltip, const FenwixString& caption, int x, int y,
			bool bOkButton);
	~Tooltip() override;

	void UpdateF(float theFrac) override;
	void Draw(Graphics* g) override;
	void MouseDown(int x, int y, int theClickCount) override;
	void MouseUp(int x, int y, int theClickCount) override;
	void KeyDown(SDLKey theKey) override;
	void ButtonDepress(int theId) override;

private:
	void PlaceBox();
	void DrawArrow(Graphics* g, int theAlpha);
	void DrawTexts(Graphics* g, int theAlpha);
	void AskToClose(int theResult);
	void CancelDrag();
	void FadeOut(float theFrac);
};

} // namespace Fenwix

#endif
