#ifndef TESTS_GAME_SCENES_BOTHRENDERERSFIXTURE_H
#define TESTS_GAME_SCENES_BOTHRENDERERSFIXTURE_H

// The game started in software, which a test may start again through OpenGL to see the same screen
// in both renderers.

#include "gamesupport/GameFixture.h"

#include <string>

namespace SceneTest
{

class BothRenderersFixture : public Fenwix::Test::GameFixture
{
protected:
	Fenwix::Test::GameOptions_t Options() override
	{
		Fenwix::Test::GameOptions_t anOptions;
		anOptions.mRenderer = Fenwix::Test::Renderer::Software;
		return anOptions;
	}

	// Ends the game and starts it again through OpenGL; false, with the reason, where there is none.
	bool RestartInOpenGL(std::string& theReason)
	{
		Fenwix::Test::GameOptions_t anOptions;
		anOptions.mRenderer = Fenwix::Test::Renderer::OpenGL;
		return RestartGame(anOptions, theReason);
	}
};

} // namespace SceneTest

#endif
