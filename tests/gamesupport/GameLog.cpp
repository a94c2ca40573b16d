/*
 * Keeps a record of the boxes, tooltips, sounds and music operations of a running game, both as
 * typed records and as lines of text in the order they happened. ShellRecorder turns shell events
 * into records, while RecordingSoundManager and RecordingMusicInterface wrap the real players,
 * note a call and pass it on. The Add methods of GameLog stamp each entry with the current step
 * and write its line, and the query methods only read what was gathered.
 */
#include "gamesupport/GameLog.h"

#include "app/FenwixAppBase.h"
#include "shell/BigButton.h"
#include "shell/BigMessage.h"
#include "shell/Tooltip.h"

#include <algorithm>
#include <sstream>

namespace Fenwix
{
namespace Test
{

namespace
{

// Shared by AddSound and Unplayed, so a sound reads the same in both. Sound 7 refused at step 120
// starts with "120 sound 7" and ends with the note about the channel.
std::string SoundLine(const SoundRecord& theSound)
{
	return std::to_string(theSound.mStep) + " sound " + std::to_string(theSound.mId) + " " + theSound.mFile +
		   (theSound.mPlayed ? "" : " (no free channel: not played)");
}

} // namespace

std::string AnswerName(BoxAnswer theAnswer)
{
	switch (theAnswer)
	{
	case BoxAnswer::Ok:
		return "OK";
	case BoxAnswer::Cancel:
		return "Cancel";
	case BoxAnswer::None:
		break;
	}
	return "none";
}

// Finds the earliest box with exactly this caption; later boxes with the same caption are not
// reached. The result points into the log's own record, so an answer given later shows up there.
const MessageBoxRecord* GameLog::FindBox(const std::string& theCaption) const
{
	for (const MessageBoxRecord& aBox : mBoxes)
	{
		if (aBox.mCaption == theCaption)
			return &aBox;
	}
	return nullptr;
}

// Counts requests, whether or not they got a channel. If sound 7 was asked for three times and
// refused once, this gives 3, PlayedCount gives 2 and Unplayed has one line for it.
int GameLog::SoundCount(int theId) const
{
	return static_cast<int>(std::count_if(mSounds.begin(), mSounds.end(),
										  [theId](const SoundRecord& theSound) { return theSound.mId == theId; }));
}

int GameLog::PlayedCount(int theId) const
{
	return static_cast<int>(std::count_if(mSounds.begin(), mSounds.end(), [theId](const SoundRecord& theSound) {
		return theSound.mId == theId && theSound.mPlayed;
	}));
}

std::string GameLog::Unplayed() const
{
	std::string aText;
	for (const SoundRecord& aSound : mSounds)
	{
		if (!aSound.mPlayed)
			aText += SoundLine(aSound) + "\n";
	}
	return aText;
}

// The name has to match the string a RecordingMusicInterface method logs, such as "Play" or
// "FadeOutAll"; an unknown name gives an empty list.
std::vector<MusicRecord> GameLog::MusicOf(const std::string& theOperation) const
{
	std::vector<MusicRecord> aRecords;
	for (const MusicRecord& aRecord : mMusic)
	{
		if (aRecord.mOperation == theOperation)
			aRecords.push_back(aRecord);
	}
	return aRecords;
}

std::string GameLog::Text() const
{
	std::string aText;
	for (const std::string& aLine : mLines)
		aText += aLine + "\n";
	return aText;
}

void GameLog::AddBox(const MessageBoxRecord& theBox)
{
	mBoxes.push_back(theBox);
	// The step is set on the stored copy, so whatever the caller left in mShownStep does not
	// matter.
	mBoxes.back().mShownStep = Step();
	std::string aButtons;
	for (const std::string& aButton : theBox.mButtons)
		aButtons += (aButtons.empty() ? "" : ", ") + aButton;
	mLines.push_back(std::to_string(Step()) + " message box '" + theBox.mCaption + "': " + theBox.mText + " [" +
					 aButtons + "]");
}

void GameLog::CloseBox(BoxAnswer theAnswer)
{
	// The answer belongs to the box added last. With no box recorded there is nothing to answer,
	// and no line is written.
	if (mBoxes.empty())
		return;
	mBoxes.back().mAnswer = theAnswer;
	mBoxes.back().mClosedStep = Step();
	mLines.push_back(std::to_string(Step()) + " answered " + AnswerName(theAnswer) + ": '" + mBoxes.back().mCaption +
					 "'");
}

void GameLog::AddTooltip(const TooltipRecord& theTooltip)
{
	mTooltips.push_back(theTooltip);
	// Replaces the placeholder 0 that TooltipShown passes.
	mTooltips.back().mStep = Step();
	mLines.push_back(std::to_string(Step()) + " tooltip '" + theTooltip.mCaption + "' at " +
					 std::to_string(theTooltip.mX) + "," + std::to_string(theTooltip.mY) + ": " + theTooltip.mText);
}

void GameLog::AddSound(int theId, const std::string& theFile, bool isPlayed)
{
	mSounds.push_back(SoundRecord{theId, theFile, Step(), isPlayed});
	// Built from the stored record, so the line and the record carry the same step.
	mLines.push_back(SoundLine(mSounds.back()));
}

void GameLog::AddSoundVolume(const std::string& theWhich, double theValue)
{
	mSoundVolumes.push_back(VolumeRecord{theWhich, theValue, Step()});
	// A stream prints 0.5 as "0.5", where std::to_string would give "0.500000".
	std::ostringstream aLine;
	aLine << Step() << " " << theWhich << " volume " << theValue;
	mLines.push_back(aLine.str());
}

// Operations on all songs pass -1 as theSong. A file name is added only when there is one: playing
// song 3 from offset 0 at step 200 gives "200 music Play 3 0".
void GameLog::AddMusic(const std::string& theOperation, int theSong, double theValue, const std::string& theFile)
{
	mMusic.push_back(MusicRecord{theOperation, theSong, theValue, theFile, Step()});
	std::ostringstream aLine;
	aLine << Step() << " music " << theOperation << " " << theSong << " " << theValue << (theFile.empty() ? "" : " ")
		  << theFile;
	mLines.push_back(aLine.str());
}

void ShellRecorder::MessageBoxShown(const BigMessage& theBox)
{
	MessageBoxRecord aRecord;
	aRecord.mText = theBox.mMessage;
	aRecord.mCaption = theBox.big_message_caption;
	aRecord.mButtons.push_back(theBox.mOkButton->mLabel);
	// A box without a cancel button is recorded with its one label.
	if (theBox.mCancelButton != nullptr)
		aRecord.mButtons.push_back(theBox.mCancelButton->mLabel);
	// The box is logged before the hook runs, so the hook gets the record with its step filled in,
	// and anything a box script causes comes after the box in the log.
	mLog.AddBox(aRecord);
	if (mOnBoxShown)
		mOnBoxShown(mLog.mBoxes.back());
}

// A box that returns false was cancelled, unless shutdown ended its wait.
void ShellRecorder::MessageBoxClosed(bool isOk)
{
	// Without this check a wait broken off by shutdown would be recorded as the player's Cancel.
	// The application pointer is tested first because it may be null.
	bool isShutdown = gFenwixAppBase != nullptr && gFenwixAppBase->mShutdown;
	mLog.CloseBox(isOk ? BoxAnswer::Ok : isShutdown ? BoxAnswer::None : BoxAnswer::Cancel);
}

void ShellRecorder::TooltipShown(const Tooltip& theTooltip)
{
	mLog.AddTooltip(TooltipRecord{theTooltip.mTooltip, theTooltip.big_Tooltip_caption, theTooltip.mTipX, theTooltip.mTipY, 0});
}

bool RecordingSoundManager::LoadSound(unsigned int theSfxID, const FenwixString& theFilename)
{
	// Loading happens outside the lock, which guards only the table of names. A file that failed
	// to load is not entered, so GetSoundInstance does not take it for a loaded sound.
	bool isLoaded = mManager->LoadSound(theSfxID, theFilename);
	if (isLoaded)
	{
		std::lock_guard<std::mutex> aLock(mFilesLock);
		mFiles[theSfxID] = theFilename;
	}
	return isLoaded;
}

int RecordingSoundManager::LoadSound(const FenwixString& theFilename)
{
	int anId = mManager->LoadSound(theFilename);
	// A negative id means the load failed, and it must not be converted to an unsigned key.
	if (anId >= 0)
	{
		std::lock_guard<std::mutex> aLock(mFilesLock);
		mFiles[static_cast<unsigned int>(anId)] = theFilename;
	}
	return anId;
}

void RecordingSoundManager::ReleaseSound(unsigned int theSfxID)
{
	mManager->ReleaseSound(theSfxID);
	std::lock_guard<std::mutex> aLock(mFilesLock);
	// Once forgotten, a later request for this id that yields no instance is not recorded as
	// unplayed.
	mFiles.erase(theSfxID);
}

void RecordingSoundManager::ReleaseSounds()
{
	mManager->ReleaseSounds();
	std::lock_guard<std::mutex> aLock(mFilesLock);
	mFiles.clear();
}

// Every player of a sound asks for an instance and plays it at once: the instance is the mixer's
// channel, and a request it had no channel for plays nothing. Both are recorded, each request for a
// sound the game loaded, played or not: channels free up as their sounds play out in real time,
// which a test's steps do not follow. A sound never loaded plays nothing and is not recorded.
SoundInstance* RecordingSoundManager::GetSoundInstance(unsigned int theSfxID)
{
	SoundInstance* anInstance = mManager->GetSoundInstance(theSfxID);
	std::string aFile;
	bool isLoaded = false;
	{
		// The name is copied under the lock and the lock is dropped before logging, so the entry
		// may be erased by another thread without harm to this call.
		std::lock_guard<std::mutex> aLock(mFilesLock);
		std::map<unsigned int, std::string>::const_iterator anEntry = mFiles.find(theSfxID);
		isLoaded = anEntry != mFiles.end();
		if (isLoaded)
			aFile = anEntry->second;
	}
	// An instance counts as played even if no file name is known, and is then logged with an empty
	// name. No instance counts as unplayed only for a loaded sound.
	if (anInstance != nullptr || isLoaded)
		mLog.AddSound(static_cast<int>(theSfxID), aFile, anInstance != nullptr);
	return anInstance;
}

void RecordingSoundManager::SetVolume(double theVolume)
{
	// The value is logged as the game asked for it, before the wrapped manager sees it.
	mLog.AddSoundVolume("sfx", theVolume);
	mManager->SetVolume(theVolume);
}

void RecordingSoundManager::SetMasterVolume(double theVolume)
{
	mLog.AddSoundVolume("sfx master", theVolume);
	mManager->SetMasterVolume(theVolume);
}

bool RecordingMusicInterface::LoadMusic(int theSongId, const FenwixString& theFileName)
{
	// Logged before the attempt, so unlike the sound table the music log also holds loads that
	// fail.
	mLog.AddMusic("Load", theSongId, 0, theFileName);
	return mMusic->LoadMusic(theSongId, theFileName);
}

void RecordingMusicInterface::PlayMusic(int theSongId, int theOffset, bool noLoop)
{
	// The offset takes the value column; noLoop is passed on but not recorded.
	mLog.AddMusic("Play", theSongId, theOffset);
	mMusic->PlayMusic(theSongId, theOffset, noLoop);
}

void RecordingMusicInterface::StopMusic(int theSongId)
{
	mLog.AddMusic("Stop", theSongId, 0);
	mMusic->StopMusic(theSongId);
}

void RecordingMusicInterface::PauseMusic(int theSongId)
{
	mLog.AddMusic("Pause", theSongId, 0);
	mMusic->PauseMusic(theSongId);
}

void RecordingMusicInterface::ResumeMusic(int theSongId)
{
	mLog.AddMusic("Resume", theSongId, 0);
	mMusic->ResumeMusic(theSongId);
}

void RecordingMusicInterface::StopAllMusic()
{
	// The -1 stands for all songs, as in the other operations without a song id.
	mLog.AddMusic("StopAll", -1, 0);
	mMusic->StopAllMusic();
}

void RecordingMusicInterface::UnloadMusic(int theSongId)
{
	mLog.AddMusic("Unload", theSongId, 0);
	mMusic->UnloadMusic(theSongId);
}

void RecordingMusicInterface::UnloadAllMusic()
{
	mLog.AddMusic("UnloadAll", -1, 0);
	mMusic->UnloadAllMusic();
}

void RecordingMusicInterface::PauseAllMusic()
{
	mLog.AddMusic("PauseAll", -1, 0);
	mMusic->PauseAllMusic();
}

void RecordingMusicInterface::ResumeAllMusic()
{
	mLog.AddMusic("ResumeAll", -1, 0);
	mMusic->ResumeAllMusic();
}

void RecordingMusicInterface::FadeIn(int theSongId, int theOffset, double theSpeed, bool noLoop)
{
	// The value here is the speed, not the offset as in PlayMusic, so the two operations must be
	// read differently.
	mLog.AddMusic("FadeIn", theSongId, theSpeed);
	mMusic->FadeIn(theSongId, theOffset, theSpeed, noLoop);
}

void RecordingMusicInterface::FadeOut(int theSongId, bool stopSong, double theSpeed)
{
	// Whether the song stops after the fade is passed on but cannot be seen in the log.
	mLog.AddMusic("FadeOut", theSongId, theSpeed);
	mMusic->FadeOut(theSongId, stopSong, theSpeed);
}

void RecordingMusicInterface::FadeOutAll(bool stopSong, double theSpeed)
{
	mLog.AddMusic("FadeOutAll", -1, theSpeed);
	mMusic->FadeOutAll(stopSong, theSpeed);
}

void RecordingMusicInterface::SetSongVolume(int theSongId, double theVolume)
{
	mLog.AddMusic("SongVolume", theSongId, theVolume);
	mMusic->SetSongVolume(theSongId, theVolume);
}

void RecordingMusicInterface::SetSongMaxVolume(int theSongId, double theMaxVolume)
{
	mLog.AddMusic("SongMaxVolume", theSongId, theMaxVolume);
	mMusic->SetSongMaxVolume(theSongId, theMaxVolume);
}

void RecordingMusicInterface::SetVolume(double theVolume)
{
	// Named apart from "SongVolume", so MusicOf can tell the overall volume from that of a single
	// song.
	mLog.AddMusic("Volume", -1, theVolume);
	mMusic->SetVolume(theVolume);
}

void RecordingMusicInterface::SetMusicAmplify(int theSongId, double theAmp)
{
	mLog.AddMusic("Amplify", theSongId, theAmp);
	mMusic->SetMusicAmplify(theSongId, theAmp);
}

} // namespace Test
} // namespace Fenwix
