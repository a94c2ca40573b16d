#ifndef TESTS_GAME_SCENES_SCENEDRAWFIXTURE_H
#define TESTS_GAME_SCENES_SCENEDRAWFIXTURE_H

// Scenes drawn onto a recording screen: the calls each drawing made, the scene's pictures named,
// the drawing hooks marked among them, and stand-ins for the game's effect pictures.

#include "SceneFixture.h"

#include "graphics/Graphics.h"
#include "images/MemoryImage.h"
#include "support/RecordingImage.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace SceneTest
{

// A scene whose hooks leave a mark among the calls of the screen it draws on ("drawing 3", "drawn
// -" for the null object), and then do what the scene's own do.
class HookedScene : public Fenwix::ScnFile
{
public:
	using Fenwix::ScnFile::ScnFile;
	Fenwix::RecordingImage* mScreen = nullptr;

	void ObjectDrawing(Fenwix::Graphics* g, Fenwix::ScnObject* obj) override
	{
		Mark("drawing", obj);
		ScnFile::ObjectDrawing(g, obj);
	}
	void ObjectDrawn(Fenwix::Graphics* g, Fenwix::ScnObject* obj) override
	{
		Mark("drawn", obj);
		ScnFile::ObjectDrawn(g, obj);
	}

private:
	void Mark(const std::string& theHook, const Fenwix::ScnObject* obj)
	{
		if (mScreen == nullptr)
			return;
		Fenwix::RecordedCall aCall;
		aCall.mText = theHook + " " + (obj == nullptr ? "-" : std::to_string(obj->mID));
		mScreen->mCalls.push_back(aCall);
	}
};

// One of the game's resource pictures (IMAGE_ARROW, IMAGE_FLAME, ...) stood in for by a blank
// picture of the given size while it lives.
class StandInImage
{
public:
	StandInImage(Fenwix::Image*& theSlot, int theWidth, int theHeight) : mSlot(theSlot), mOld(theSlot)
	{
		mImage.Create(theWidth, theHeight);
		mSlot = &mImage;
	}
	~StandInImage() { mSlot = mOld; }
	StandInImage(const StandInImage&) = delete;
	StandInImage& operator=(const StandInImage&) = delete;
	Fenwix::Image* Get() { return &mImage; }

private:
	Fenwix::Image*& mSlot;
	Fenwix::Image* mOld;
	Fenwix::MemoryImage mImage;
};

class SceneDrawFixture : public SceneFixture
{
protected:
	std::unique_ptr<HookedScene> mScene;
	// The names the calls give the scene's pictures and the stand-ins.
	std::map<const Fenwix::Image*, std::string> mNames;

	void TearDown() override
	{
		mScene.reset();
		SceneFixture::TearDown();
	}

	void LoadHooked(const std::string& theName)
	{
		mScene = std::make_unique<HookedScene>(mApp.get(), theName, false, false, true);
		mNames[mScene->img.get()] = "atlas";
		mNames[mScene->img_bg.get()] = "bg";
		mNames[mScene->img_bg_1.get()] = "lighting";
	}

	// What one drawing in theMode handed to the screen, pictures by their names.
	std::vector<std::string> DrawMode(int theMode)
	{
		Fenwix::RecordingImage aScreen(1024, 768);
		Fenwix::Graphics g(&aScreen);
		mScene->mScreen = &aScreen;
		mScene->Draw(&g, theMode);
		mScene->mScreen = nullptr;
		mLastCalls = aScreen.mCalls;
		return Named(aScreen.mCalls);
	}

	std::vector<std::string> Named(const std::vector<Fenwix::RecordedCall>& theCalls) const
	{
		std::vector<std::string> aTexts;
		for (const Fenwix::RecordedCall& aCall : theCalls)
		{
			std::string aText = aCall.mText;
			auto aName = mNames.find(aCall.mImage);
			size_t aSource = aText.find(" - ");
			if (aCall.mImage != nullptr && aName != mNames.end() && aSource != std::string::npos)
				aText.replace(aSource, 3, " " + aName->second + " ");
			aTexts.push_back(aText);
		}
		return aTexts;
	}

	// The calls of the last DrawMode that drew theImage.
	std::vector<Fenwix::RecordedCall> CallsOf(const Fenwix::Image* theImage) const
	{
		std::vector<Fenwix::RecordedCall> aCalls;
		for (const Fenwix::RecordedCall& aCall : mLastCalls)
			if (aCall.mImage == theImage && theImage != nullptr)
				aCalls.push_back(aCall);
		return aCalls;
	}

	std::vector<Fenwix::RecordedCall> mLastCalls;
};

} // namespace SceneTest

#endif
