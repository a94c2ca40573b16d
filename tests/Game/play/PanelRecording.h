#ifndef TESTS_GAME_PLAY_PANELRECORDING_H
#define TESTS_GAME_PLAY_PANELRECORDING_H

// What one draw of the side panel wrote: its fonts and the screen stood in for by recorders, so a
// test reads the texts, their places and colours, and the strikes and pictures drawn.

#include "common/Corvane.h"
#include "graphics/Graphics.h"
#include "play/ScreenSelect.h"
#include "support/RecordingFont.h"
#include "support/RecordingImage.h"

#include <string>
#include <vector>

namespace PlayTest
{

struct PanelDraw
{
	Fenwix::Test::RecordingFont mSmall{6}; // stands in for FONT_CORVANESMALL
	Fenwix::Test::RecordingFont mLarge{10}; // for FONT_CORVANE
	Fenwix::RecordingImage mImage{1024, 768};

	// Draws theScreen's panel into the recorders.
	explicit PanelDraw(Fenwix::ScreenSelect& theScreen)
	{
		Fenwix::Font* aSmall = Fenwix::FONT_CORVANESMALL;
		Fenwix::Font* aLarge = Fenwix::FONT_CORVANE;
		Fenwix::FONT_CORVANESMALL = &mSmall;
		Fenwix::FONT_CORVANE = &mLarge;
		Fenwix::Graphics g(&mImage);
		theScreen.DrawPanel(&g);
		Fenwix::FONT_CORVANESMALL = aSmall;
		Fenwix::FONT_CORVANE = aLarge;
	}

	std::vector<std::string> Texts() const { return mSmall.Texts(); }
	bool Wrote(const std::string& theText) const { return mSmall.Find(theText) != nullptr; }
	// The one-pixel strikes over item lines: "FillRect (x,y,w,1) rgba(128,128,128,255) 0".
	std::vector<std::string> Strikes() const
	{
		std::vector<std::string> aStrikes;
		for (const std::string& aCall : mImage.Texts())
		{
			if (aCall.compare(0, 8, "FillRect") == 0 && aCall.find("rgba(128,128,128,255)") != std::string::npos)
				aStrikes.push_back(aCall);
		}
		return aStrikes;
	}
	// The calls that drew theImage.
	std::vector<const Fenwix::RecordedCall*> CallsWith(const Fenwix::Image* theImage) const
	{
		std::vector<const Fenwix::RecordedCall*> aCalls;
		for (const Fenwix::RecordedCall& aCall : mImage.mCalls)
		{
			if (aCall.mImage == theImage)
				aCalls.push_back(&aCall);
		}
		return aCalls;
	}
};

} // namespace PlayTest

#endif
