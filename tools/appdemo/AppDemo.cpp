// A window that shows the application object at work: the fixed-step loop (bars growing with the
// update and frame counts, which are also printed), the loading thread, a sound on every click
// (panned to the side clicked) and a looping music track, both generated at start-up. Closing the
// window or pressing Escape ends it, and the settings file is written on the way out.
//
//   appdemo [--frames N]   ends by itself after N update steps

#include "app/FenwixAppBase.h"
#include "images/MemoryImage.h"
#include "sound/MusicInterface.h"
#include "sound/SoundManager.h"
#include "widgets/Widget.h"
#include "widgets/WidgetManager.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{

using namespace Fenwix;

const int kClickSound = 0;
const int kMusicSong = 0;

void PutLE(std::vector<unsigned char>& theBytes, uint32_t theValue, int theSize)
{
	for (int i = 0; i < theSize; i++)
		theBytes.push_back((unsigned char)(theValue >> (8 * i)));
}

// A mono 16-bit WAV file of the notes given in Hz, each lasting theNoteMs with a short fade.
bool WriteNotes(const FenwixString& thePath, const std::vector<double>& theNotes, int theNoteMs)
{
	const int kRate = 22050;
	const int aNoteSamples = kRate * theNoteMs / 1000;
	uint32_t aDataSize = (uint32_t)(aNoteSamples * theNotes.size() * 2);
	std::vector<unsigned char> aBytes;
	aBytes.insert(aBytes.end(), {'R', 'I', 'F', 'F'});
	PutLE(aBytes, 36 + aDataSize, 4);
	aBytes.insert(aBytes.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
	PutLE(aBytes, 16, 4);
	PutLE(aBytes, 1, 2);
	PutLE(aBytes, 1, 2);
	PutLE(aBytes, kRate, 4);
	PutLE(aBytes, kRate * 2, 4);
	PutLE(aBytes, 2, 2);
	PutLE(aBytes, 16, 2);
	aBytes.insert(aBytes.end(), {'d', 'a', 't', 'a'});
	PutLE(aBytes, aDataSize, 4);
	for (double aNote : theNotes)
	{
		for (int i = 0; i < aNoteSamples; i++)
		{
			double anEnvelope = std::min(1.0, (aNoteSamples - i) / (0.2 * aNoteSamples));
			double aValue = 6000.0 * anEnvelope * std::sin(2.0 * M_PI * aNote * i / kRate);
			PutLE(aBytes, (uint32_t)(int32_t)aValue & 0xFFFF, 2);
		}
	}
	FILE* aFile = fopen(thePath.c_str(), "wb");
	if (aFile == nullptr)
		return false;
	bool isWritten = fwrite(aBytes.data(), 1, aBytes.size(), aFile) == aBytes.size();
	return fclose(aFile) == 0 && isWritten;
}

class DemoApp;

// Covers the window: draws the counters and plays the click sound.
class DemoBoard : public Widget
{
public:
	explicit DemoBoard(DemoApp* theApp) : mApp(theApp) {}

	void Update() override;
	void Draw(Graphics* g) override;
	void MouseDown(int x, int y, int theClickCount) override;
	void KeyDown(SDLKey theKey) override;

	DemoApp* mApp;
	int mLastClickX = -1;
	int mLastClickY = -1;
};

class DemoApp : public FenwixAppBase
{
public:
	int mMaxUpdates = -1;
	FenwixString mSoundFolder;
	DemoBoard mBoard;

	DemoApp() : mBoard(this)
	{
		mProdName = "AppDemo";
		mRegKey = "Fenwix\\AppDemo";
		mWidth = 1024;
		mHeight = 768;
		mNumLoadingThreadTasks = 2;
		const char* aHome = getenv("HOME");
		mSoundFolder = FenwixString(aHome != nullptr ? aHome : ".") + "/.Fenwix_AppDemo";
	}

	~DemoApp() override { mWidgetManager->RemoveWidget(&mBoard); }

	void Init() override
	{
		FenwixAppBase::Init();
		mBoard.Resize(0, 0, mWidth, mHeight);
		mWidgetManager->AddWidget(&mBoard);
		mWidgetManager->SetFocus(&mBoard);
	}

	// Runs on the loading thread: makes the two sounds and loads the click into the sound manager.
	void LoadingThreadProc() override
	{
		MkDir(mSoundFolder);
		if (!WriteNotes(ClickFile(), {880.0, 1320.0}, 40) ||
			!WriteNotes(MusicFile(), {262, 330, 392, 523, 392, 330, 294, 349, 440, 587, 440, 349}, 250))
		{
			fprintf(stderr, "appdemo: could not write the sounds to %s\n", mSoundFolder.c_str());
			Shutdown();
			return;
		}
		mCompletedLoadingThreadTasks++;
		if (!mSoundManager->LoadSound(kClickSound, ClickFile()))
			fprintf(stderr, "appdemo: could not load %s\n", ClickFile().c_str());
		mCompletedLoadingThreadTasks++;
		SetCursor(1);
	}

	void LoadingThreadCompleted() override
	{
		if (!mMusicInterface->LoadMusic(kMusicSong, MusicFile()))
			fprintf(stderr, "appdemo: could not load %s\n", MusicFile().c_str());
		mMusicInterface->FadeIn(kMusicSong, 0, 0.001, false);
		printf("loaded (progress %.1f); click to play a sound, Escape or close the window to quit\n",
			   GetLoadingThreadProgress());
	}

	void ShutdownHook() override
	{
		printf("shutting down after %d updates and %d frames\n", mUpdateCount, mDrawCount);
	}

	FenwixString ClickFile() const { return mSoundFolder + "/click.wav"; }
	FenwixString MusicFile() const { return mSoundFolder + "/music.wav"; }
};

void DemoBoard::Update()
{
	MarkDirty();
	if (mApp->mUpdateCount % 100 == 0)
		printf("updates %d frames %d\n", mApp->mUpdateCount, mApp->mDrawCount);
	if (mApp->mMaxUpdates >= 0 && mApp->mUpdateCount >= mApp->mMaxUpdates)
		mApp->Shutdown();
}

void FillBar(Image* theScreen, int theY, int theLength, const Color& theColor)
{
	theScreen->FillRect(TRect<int>(24, theY, theLength % 977, 40), theColor, 0);
}

// The board draws onto the screen image, which hands each fill to OpenGL or to the window surface.
void DemoBoard::Draw(Graphics* g)
{
	Image* aScreen = mApp->mWidgetManager->mImage;
	if (aScreen == nullptr)
		return;
	aScreen->FillRect(TRect<int>(0, 0, mWidth, mHeight), Color(24, 28, 40), 0);
	FillBar(aScreen, 200, mApp->mUpdateCount / 2, Color(90, 200, 120));
	FillBar(aScreen, 260, mApp->mDrawCount / 2, Color(90, 140, 230));
	int aProgress = (int)(mApp->GetLoadingThreadProgress() * 976.0);
	FillBar(aScreen, 320, aProgress, Color(230, 180, 80));
	if (mLastClickX >= 0)
		aScreen->FillRect(TRect<int>(mLastClickX - 8, mLastClickY - 8, 16, 16), Color(240, 80, 80), 0);
}

void DemoBoard::MouseDown(int x, int y, int theClickCount)
{
	mLastClickX = x;
	mLastClickY = y;
	int aPan = (x - mWidth / 2) * 10000 / std::max(1, mWidth / 2);
	mApp->PlaySample(kClickSound, aPan);
}

void DemoBoard::KeyDown(SDLKey theKey)
{
	if (theKey == SDLK_ESCAPE)
		mApp->Shutdown();
}

// The N of "--frames N", or -1 to run until the window is closed.
int ParseFrames(int argc, char** argv)
{
	for (int i = 1; i + 1 < argc; i++)
	{
		if (strcmp(argv[i], "--frames") != 0)
			continue;
		char* anEnd = nullptr;
		long aFrames = strtol(argv[i + 1], &anEnd, 10);
		if (*anEnd != '\0' || aFrames < 0 || aFrames > 100000000)
		{
			fprintf(stderr, "appdemo: --frames needs a count of update steps\n");
			exit(2);
		}
		return (int)aFrames;
	}
	return -1;
}

} // namespace

int main(int argc, char** argv)
{
	DemoApp* anApp = new DemoApp();
	anApp->mMaxUpdates = ParseFrames(argc, argv);
	anApp->Init();
	anApp->Start();
	anApp->Shutdown();
	FenwixString aSettings = anApp->mSoundFolder + "/Fenwix.AppDemo.ini";
	delete anApp;
	FILE* aFile = fopen(aSettings.c_str(), "rb");
	if (aFile == nullptr)
	{
		fprintf(stderr, "appdemo: the settings file %s was not written\n", aSettings.c_str());
		return 1;
	}
	fclose(aFile);
	printf("settings written to %s\n", aSettings.c_str());
	return 0;
}
