#ifndef GAME_MINIGAMES_SCENEGAME_H
#define GAME_MINIGAMES_SCENEGAME_H

// What the listener of every scene game does alike, written once: the game is a listener on its
// own scene, hosted by the investigation screen through MiniGameHost. A game's own class adds its
// rules and its drawing: its step (Step), what its cheat does (Cheat, the win road unless it says
// otherwise), its side panel's text and commands where they differ.
//
// - A scene that lacks an object the game needs leaves the game broken (bBroken): it takes the
//   win road at its first update and ignores the cheat key, so the story goes on.
// - The win road (Win): the host solves, ends and detaches the game.
// - The fail road (Fail): the message box with the game's texts, answered before the game deals
//   or reloads its level.
// - The opacity the screen gives is the scene's; the scene is drawn without its effects.
// - The side panel's text is the string table's text of the game's name.

#include "minigames/MiniGameFrame.h"
#include "scenes/ScnFile.h"
#include "shell/EventListener.h"

#include <string>
#include <utility>

namespace Fenwix
{

class CSerialization;
class MiniGameHost;
class ShellApp;

class SceneGame : public CEventListener, public ScnFile
{
public:
	// The game of listener theID and name theIDName on the scene theScene, its pictures loaded at
	// once with theLoadImagesNow (the games that test their pictures' alpha before the first draw).
	SceneGame(int theID, const std::string& theIDName, ShellApp* theApp, MiniGameHost* theHost,
			  const std::string& theScene, bool theLoadImagesNow);

	void SetAlpha(int theAlpha) override;
	// A broken game takes the win road; any other takes its Step.
	void Update(float theFrac) override;
	// Enter in the cheat mode runs Cheat, unless the game is broken.
	void KeyChar(char theChar) override;
	std::string GetInfo() override;
	bool IsDiaryPuzzle() override { return false; }
	void ObjectDrawn(Graphics* g, ScnObject* obj) override {}
	void ObjectDrawing(Graphics* g, ScnObject* obj) override {}

	MiniGameHost* mHost;
	bool bBroken = false;

protected:
	// One update step of a game that is not broken.
	virtual void Step(float theFrac) {}
	virtual void Cheat();
	void Win();
	void Fail(const char* theText, const char* theHeader);
};

// A scene game whose board is the rules class Rules: its state is the rules' own keys in the
// profile. A saved state the rules refuse leaves the fresh game (one line on stderr); one they take
// is shown by RulesLoaded. Either way the load succeeds, so the profile loads on.
template <class Rules>
class RulesSceneGame : public SceneGame
{
public:
	bool save(CSerialization* theStore) override
	{
		mRules.Save(*theStore);
		return true;
	}
	bool load(CSerialization* theStore) override
	{
		if (mRules.Load(*theStore))
			RulesLoaded();
		else
			ReportRefusedState(mIDName, mRules.LoadError());
		return true;
	}

	Rules mRules;

protected:
	template <class... RulesArgs>
	RulesSceneGame(int theID, const std::string& theIDName, ShellApp* theApp, MiniGameHost* theHost,
				   const std::string& theScene, bool theLoadImagesNow, RulesArgs&&... theRulesArgs)
		: SceneGame(theID, theIDName, theApp, theHost, theScene, theLoadImagesNow),
		  mRules(std::forward<RulesArgs>(theRulesArgs)...)
	{
	}

	// The scene follows the rules just loaded.
	virtual void RulesLoaded() {}
};

} // namespace Fenwix

#endif
