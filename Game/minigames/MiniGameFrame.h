#ifndef GAME_MINIGAMES_MINIGAMEFRAME_H
#define GAME_MINIGAMES_MINIGAMEFRAME_H

// What every mini-game does alike: its cheat key, looking up the scene objects it
// needs, and the word it leaves when a profile's state of it is refused.

#include <string>

namespace Fenwix
{

class ScnFile;
class ScnObject;

// Enter while the cheat mode is on: it ends or solves a game at once.
bool IsCheatKey(char theChar);

// The scene objects a game looks up by name. A name the scene lacks gives null and one line on
// stderr naming the scene and the name; the game then counts as broken and ends itself without
// touching what it lacks (a scene game by its win road at its first update, a diary game by
// reporting itself solved), so that a faulty scene neither crashes the game nor blocks the story.
class GameObjects
{
public:
	explicit GameObjects(ScnFile& theScene) : mScene(theScene) {}

	ScnObject* Find(const std::string& theName);
	// The atlas sector of the first frame of the type named exactly theType, or -1 (and broken).
	int FindFrame(const std::string& theType);
	// Some name was missing.
	bool IsBroken() const { return bBroken; }

private:
	void Missing(const char* theWhat, const std::string& theName);

	ScnFile& mScene;
	bool bBroken = false;
};

// The opacity of theObject's picture at (theDX, theDY) from its centre, as the hit shape of a piece
// that the game draws at many places: the object is moved to the origin for the test (the game
// places it again before it draws it). 0 without an object.
int AlphaFromCentre(ScnFile& theScene, ScnObject* theObject, int theDX, int theDY);

// The scene's turning star, about to be drawn as theObject: it turns 30 degrees a second of the
// game's clock theSeconds. Nothing for any other object.
void TurnTwirl(ScnObject* theObject, ScnObject* theTwirl, float theSeconds);

// A profile's saved state of theGame was refused for theWhy: one line on stderr, and the game keeps
// the fresh state its constructor dealt.
void ReportRefusedState(const std::string& theGame, const std::string& theWhy);

} // namespace Fenwix

#endif
