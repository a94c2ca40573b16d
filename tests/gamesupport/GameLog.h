#ifndef TESTS_SUPPORT_GAMELOG_H
#define TESTS_SUPPORT_GAMELOG_H

// What the game said while a test ran it: every message box (text, caption, buttons and the answer
// given), tooltip, sound asked for (and whether the mixer played it), sound volume change and music
// operation (tracks and volumes), in order, each with the update step it came at. The real objects
// report it: the message box and the tooltip through the shell's observer hook, sounds and music
// through a recording sound manager and music interface that wrap the real SDL_mixer ones
// (GameFixture installs all three).

#include "sound/MusicInterface.h"
#include "sound/SoundManager.h"
#include "shell/ShellObserver.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Fenwix
{
namespace Test
{

enum class BoxAnswer
{
	None, // still open, or ended by shutdown
	Ok,
	Cancel
};

struct MessageBoxRecord
{
	std::string mText;
	std::string mCaption;
	// The labels of the buttons, left to right.
	std::vector<std::string> mButtons;
	BoxAnswer mAnswer = BoxAnswer::None;
	int mShownStep = 0;
	int mClosedStep = -1;
};

struct TooltipRecord
{
	std::string mText;
	std::string mCaption;
	int mX;
	int mY;
	int mStep;
};

struct SoundRecord
{
	// The sound manager's id (the resource id's value) and the file it was loaded from.
	int mId;
	std::string mFile;
	int mStep;
	// The mixer had a channel to play it on; false when every channel was taken.
	bool mPlayed;
};

struct VolumeRecord
{
	// "sfx" for the sound effects' volume, "sfx master" for the sound manager's master volume.
	std::string mWhich;
	double mValue;
	int mStep;
};

struct MusicRecord
{
	// The music interface's operation: "Load", "Play", "Stop", "Pause", "Resume", "StopAll",
	// "Unload", "UnloadAll", "PauseAll", "ResumeAll", "FadeIn", "FadeOut", "FadeOutAll",
	// "SongVolume", "SongMaxVolume", "Volume", "Amplify".
	std::string mOperation;
	// The song, -1 for operations on all songs.
	int mSong;
	// The volume, speed or amplification given; 0 when the operation has none.
	double mValue;
	// The file, for "Load".
	std::string mFile;
	int mStep;
};

class GameLog
{
public:
	// The update step entries are stamped with.
	std::function<int()> mStepCounter;

	std::vector<MessageBoxRecord> mBoxes;
	std::vector<TooltipRecord> mTooltips;
	std::vector<SoundRecord> mSounds;
	std::vector<VolumeRecord> mSoundVolumes;
	std::vector<MusicRecord> mMusic;

	// The first box with this caption, or null.
	const MessageBoxRecord* FindBox(const std::string& theCaption) const;
	// How often the game asked for the sound with this id.
	int SoundCount(int theId) const;
	// How often the mixer played it.
	int PlayedCount(int theId) const;
	// One line for each sound asked for that the mixer had no channel for; "" when every one played.
	std::string Unplayed() const;
	// The music records of one operation, in order.
	std::vector<MusicRecord> MusicOf(const std::string& theOperation) const;
	// One line per record, in the order they came: for failure messages.
	std::string Text() const;

	void AddBox(const MessageBoxRecord& theBox);
	void CloseBox(BoxAnswer theAnswer);
	void AddTooltip(const TooltipRecord& theTooltip);
	void AddSound(int theId, const std::string& theFile, bool isPlayed);
	void AddSoundVolume(const std::string& theWhich, double theValue);
	void AddMusic(const std::string& theOperation, int theSong, double theValue, const std::string& theFile = "");

private:
	int Step() const { return mStepCounter ? mStepCounter() : 0; }

	std::vector<std::string> mLines;
};

std::string AnswerName(BoxAnswer theAnswer);

// The shell's observer: message boxes and tooltips into the log; the fixture may listen too.
class ShellRecorder : public ShellObserver
{
public:
	explicit ShellRecorder(GameLog& theLog) : mLog(theLog) {}

	// Called after a box is recorded, before it waits for the player.
	std::function<void(const MessageBoxRecord&)> mOnBoxShown;

	void MessageBoxShown(const BigMessage& theBox) override;
	void MessageBoxClosed(bool isOk) override;
	void TooltipShown(const Tooltip& theTooltip) override;

private:
	GameLog& mLog;
};

// The application's sound manager, recording each loaded sound the game asks to play and whether
// the mixer had a channel for it; every call goes on to the real manager, which it owns.
class RecordingSoundManager : public SoundManager
{
public:
	RecordingSoundManager(SoundManager* theManager, GameLog& theLog) : mManager(theManager), mLog(theLog) {}

	bool Initialized() override { return mManager->Initialized(); }
	bool LoadSound(unsigned int theSfxID, const FenwixString& theFilename) override;
	int LoadSound(const FenwixString& theFilename) override;
	void ReleaseSound(unsigned int theSfxID) override;
	void SetVolume(double theVolume) override;
	bool SetBaseVolume(unsigned int theSfxID, double theBaseVolume) override
	{
		return mManager->SetBaseVolume(theSfxID, theBaseVolume);
	}
	bool SetBasePan(unsigned int theSfxID, int theBasePan) override { return mManager->SetBasePan(theSfxID, theBasePan); }
	SoundInstance* GetSoundInstance(unsigned int theSfxID) override;
	void ReleaseSounds() override;
	void ReleaseChannels() override { mManager->ReleaseChannels(); }
	double GetMasterVolume() override { return mManager->GetMasterVolume(); }
	void SetMasterVolume(double theVolume) override;
	void Flush() override { mManager->Flush(); }
	void SetCooperativeWindow(void* theHWnd, bool isWindowed) override
	{
		mManager->SetCooperativeWindow(theHWnd, isWindowed);
	}
	void StopAllSounds() override { mManager->StopAllSounds(); }
	int GetFreeSoundId() override { return mManager->GetFreeSoundId(); }
	int GetNumSounds() override { return mManager->GetNumSounds(); }

private:
	std::unique_ptr<SoundManager> mManager;
	GameLog& mLog;
	// The loading thread loads sounds while the main thread plays them.
	std::mutex mFilesLock;
	std::map<unsigned int, std::string> mFiles;
};

// The application's music interface, recording every operation but the per-step Update and the
// IsPlaying query; every call goes on to the real interface, which it owns.
class RecordingMusicInterface : public MusicInterface
{
public:
	RecordingMusicInterface(MusicInterface* theMusic, GameLog& theLog) : mMusic(theMusic), mLog(theLog) {}

	bool LoadMusic(int theSongId, const FenwixString& theFileName) override;
	void PlayMusic(int theSongId, int theOffset = 0, bool noLoop = false) override;
	void StopMusic(int theSongId) override;
	void PauseMusic(int theSongId) override;
	void ResumeMusic(int theSongId) override;
	void StopAllMusic() override;
	void UnloadMusic(int theSongId) override;
	void UnloadAllMusic() override;
	void PauseAllMusic() override;
	void ResumeAllMusic() override;
	void FadeIn(int theSongId, int theOffset = -1, double theSpeed = 0.002, bool noLoop = false) override;
	void FadeOut(int theSongId, bool stopSong = true, double theSpeed = 0.004) override;
	void FadeOutAll(bool stopSong = true, double theSpeed = 0.004) override;
	void SetSongVolume(int theSongId, double theVolume) override;
	void SetSongMaxVolume(int theSongId, double theMaxVolume) override;
	bool IsPlaying(int theSongId) override { return mMusic->IsPlaying(theSongId); }
	void SetVolume(double theVolume) override;
	void SetMusicAmplify(int theSongId, double theAmp) override;
	void Update() override { mMusic->Update(); }

private:
	std::unique_ptr<MusicInterface> mMusic;
	GameLog& mLog;
};

} // namespace Test
} // namespace Fenwix

#endif
