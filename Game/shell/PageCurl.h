#ifndef GAME_SHELL_PAGECURL_H
#define GAME_SHELL_PAGECURL_H

namespace Fenwix
{

class CEventListener;
class Graphics;

// The short fade from black that screens start when they change page or view: it blocks the
// investigation screen's clicks for its first 300 units and is idle from 800 on.
class PageCurl
{
public:
	// Units of 1/3000 s since the effect started (30 per hundredth of a second).
	float fT = 800;

public:
	void PageEffect(CEventListener* mListener);
	bool IsPageEffect();
	void Update(float theFrac);
	void Draw(Graphics* g);
};

} // namespace Fenwix

#endif
