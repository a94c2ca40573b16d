#ifndef FENWIX_TESTS_WIDGETS_STOCKWIDGETFIXTURES_H
#define FENWIX_TESTS_WIDGETS_STOCKWIDGETFIXTURES_H

#include "WidgetFixtures.h"

#include "support/RecordingImage.h"
#include "widgets/ScrollListener.h"

#include <string>
#include <vector>

namespace Fenwix
{
namespace Test
{

// Remembers each reported position and the update step it came in.
class RecordingScrollListener : public ScrollListener
{
public:
	std::vector<double> mPositions;
	std::vector<int> mSteps;
	FenwixAppBase* mApp = nullptr;

	void ScrollPosition(int theId, double thePosition) override
	{
		mPositions.push_back(thePosition);
		mSteps.push_back(mApp != nullptr ? mApp->mUpdateCount : 0);
	}
};

// The drawing calls of one Draw of a widget onto a 400 by 300 recording image.
inline std::vector<std::string> DrawCalls(Widget& theWidget)
{
	RecordingImage aScreen(400, 300);
	Graphics g(&aScreen);
	theWidget.Draw(&g);
	return aScreen.Texts();
}

inline std::string Fill(int x, int y, int w, int h, int r, int g, int b, int a = 255)
{
	return "FillRect (" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) + "," +
		   std::to_string(h) + ") rgba(" + std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b) +
		   "," + std::to_string(a) + ") 0";
}

inline std::string Grey(int x, int y, int w, int h, int theGrey)
{
	return Fill(x, y, w, h, theGrey, theGrey, theGrey);
}

} // namespace Test
} // namespace Fenwix

#endif
