/*
 * Provides the application's shared services: dialogs, mouse cursors, sound volumes, and file
 * access. Dialogs are registered by id in mDialogMap and mDialogList and handed to the widget
 * manager; killing one takes it out of these at once but leaves the deletion to the update loop.
 * Cursor requests all end in EnforceCursor, which works out from the stored state what to show.
 * The volume setters store the wanted level and pass on 0 while muted. Files are written by
 * replacing them whole and read completely before the buffer changes.
 */
#include "app/FenwixAppBase.h"
#include "core/ReplaceFile.h"

#include "app/CursorData.h"
#include "core/Buffer.h"
#include "display/DDImage.h"
#include "display/DDInterface.h"
#include "sound/MusicInterface.h"
#include "sound/SDLMixerMusicInterface.h"
#include "sound/SoundInstance.h"
#include "sound/SoundManager.h"
#include "widgets/Dialog.h"
#include "widgets/WidgetManager.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace Fenwix
{

Dialog* FenwixAppBase::NewDialog(int theDialogId, bool isModal, const FenwixString& theDialogHeader,
								 const FenwixString& theDialogLines, const FenwixString& theDialogFooter,
								 int theButtonMode)
{
	return new Dialog(nullptr, nullptr, theDialogId, isModal, theDialogHeader, theDialogLines, theDialogFooter,
					  theButtonMode);
}

// A derived NewDialog may make no dialog; then nothing is killed or registered.
Dialog* FenwixAppBase::DoDialog(int theDialogId, bool isModal, const FenwixString& theDialogHeader,
								const FenwixString& theDialogLines, const FenwixString& theDialogFooter,
								int theButtonMode)
{
	Dialog* aDialog = NewDialog(theDialogId, isModal, theDialogHeader, theDialogLines, theDialogFooter, theButtonMode);
	if (aDialog == nullptr)
		return nullptr;
	// Done after the new dialog exists, so when none is made, the old one with this id stays open.
	KillDialog(theDialogId);
	AddDialog(theDialogId, aDialog);
	return aDialog;
}

Dialog* FenwixAppBase::GetDialog(int theDialogId)
{
	std::map<int, Dialog*>::iterator anItr = mDialogMap.find(theDialogId);
	return anItr == mDialogMap.end() ? nullptr : anItr->second;
}

// Adding the dialog already registered under its id keeps it rather than deleting it.
void FenwixAppBase::AddDialog(int theDialogId, Dialog* theDialog)
{
	if (GetDialog(theDialogId) == theDialog)
		return;
	KillDialog(theDialogId);
	// A dialog without a width gets a default place: on an 800 by 600 screen it is 400 wide at x
	// 200, y 120, with the height it asks for at that width.
	if (theDialog->mWidth == 0)
	{
		int aWidth = mWidth / 2;
		theDialog->Resize((mWidth - aWidth) / 2, mHeight / 5, aWidth, theDialog->GetPreferredHeight(aWidth));
	}
	mDialogMap[theDialogId] = theDialog;
	mDialogList.push_back(theDialog);
	mWidgetManager->AddWidget(theDialog);
	if (theDialog->IsModal())
	{
		mWidgetManager->AddBaseModal(theDialog);
		ModalOpen();
	}
}

void FenwixAppBase::AddDialog(Dialog* theDialog)
{
	AddDialog(theDialog->mId, theDialog);
}

// Returns false if the id isn't registered. deleteWidget implies removal from the widget manager;
// with both flags false, the dialog is only unregistered and its modal state ended, and the caller
// still has to dispose of it.
bool FenwixAppBase::KillDialog(int theDialogId, bool removeWidget, bool deleteWidget)
{
	std::map<int, Dialog*>::iterator anItr = mDialogMap.find(theDialogId);
	if (anItr == mDialogMap.end())
		return false;
	Dialog* aDialog = anItr->second;
	// A dialog closed without an answer ends with 0 instead of -1; a result already given is kept.
	if (aDialog->mResult == -1)
		aDialog->mResult = 0;
	std::list<Dialog*>::iterator aListItr = std::find(mDialogList.begin(), mDialogList.end(), aDialog);
	if (aListItr != mDialogList.end())
		mDialogList.erase(aListItr);
	// Unregistered before the calls below, so code they run that looks up this id no longer finds
	// the dying dialog.
	mDialogMap.erase(anItr);
	if (removeWidget || deleteWidget)
		mWidgetManager->RemoveWidget(aDialog);
	if (aDialog->IsModal())
	{
		ModalClose();
		mWidgetManager->RemoveBaseModal(aDialog);
	}
	if (deleteWidget)
		SafeDeleteWidget(aDialog);
	return true;
}

bool FenwixAppBase::KillDialog(int theDialogId)
{
	return KillDialog(theDialogId, true, true);
}

bool FenwixAppBase::KillDialog(Dialog* theDialog)
{
	// Goes by the id alone, so it closes whichever dialog is registered under it.
	return KillDialog(theDialog->mId, true, true);
}

int FenwixAppBase::GetDialogCount()
{
	return (int)mDialogMap.size();
}

void FenwixAppBase::DialogButtonPress(int theDialogId, int theButtonId)
{
	// For dialog 5, Yes becomes button 2005 and No 3005; other buttons are ignored. Ids 1000 apart
	// would collide: Yes of 1005 is also 3005.
	if (theButtonId == Dialog::ID_YES)
		ButtonPress(theDialogId + 2000);
	else if (theButtonId == Dialog::ID_NO)
		ButtonPress(theDialogId + 3000);
}

void FenwixAppBase::DialogButtonDepress(int theDialogId, int theButtonId)
{
	if (theButtonId == Dialog::ID_YES)
		ButtonDepress(theDialogId + 2000);
	else if (theButtonId == Dialog::ID_NO)
		ButtonDepress(theDialogId + 3000);
}

void FenwixAppBase::MakeCursors()
{
	mArrowCursor = SDL_GetCursor();
	unsigned char aFinger[CURSOR_DATA_SIZE];
	unsigned char aDragging[CURSOR_DATA_SIZE];
	// The conversion changes its bytes in place, so it is given copies and the shared tables stay
	// as they were.
	memcpy(aFinger, gFingerCursorData, CURSOR_DATA_SIZE);
	memcpy(aDragging, gDraggingCursorData, CURSOR_DATA_SIZE);
	ConvertCursorToSDL(aFinger);
	ConvertCursorToSDL(aDragging);
	// A 32 by 32 cursor at one bit per pixel takes 128 bytes: the picture comes first and the mask
	// follows at offset 128. The last two numbers are the hot spot.
	mHandCursor = SDL_CreateCursor(aFinger, aFinger + 128, 32, 32, 11, 4);
	mDraggingCursor = SDL_CreateCursor(aDragging, aDragging + 128, 32, 32, 15, 10);
}

void FenwixAppBase::FreeCursors()
{
	if (mHandCursor != nullptr)
		SDL_FreeCursor(mHandCursor);
	if (mDraggingCursor != nullptr)
		SDL_FreeCursor(mDraggingCursor);
	if (mArrowCursor != nullptr)
		SDL_FreeCursor(mArrowCursor);
	// Cleared so that a second call frees nothing twice.
	mHandCursor = nullptr;
	mDraggingCursor = nullptr;
	mArrowCursor = nullptr;
}

// SDL calls stay on the main thread: a cursor chosen elsewhere waits for the next step.
void FenwixAppBase::SetCursor(int theCursorNum)
{
	if (theCursorNum < 0 || theCursorNum > 12)
		return;
	// Stored before the pending flag is raised, so the main thread finds the new number when it
	// sees the flag.
	mCursorNum = theCursorNum;
	if (IsMainThread())
		EnforceCursor();
	else
		mCursorPending = true;
}

void FenwixAppBase::ApplyPendingCursor()
{
	// Reads and clears the flag in one atomic step; a request arriving between a separate read and
	// clear would be lost.
	if (mCursorPending.exchange(false))
		EnforceCursor();
}

int FenwixAppBase::GetCursor()
{
	return mCursorNum;
}

void FenwixAppBase::EnableCustomCursors(bool enabled)
{
	mCustomCursorsEnabled = enabled;
	// Needed because ShowSystemCursor leaves visibility alone for numbers without a cursor of
	// their own; after a custom image, the pointer would stay hidden.
	if (!enabled)
		SDL_ShowCursor(1);
	EnforceCursor();
}

void FenwixAppBase::SetCursorImage(int theCursorNum, Image* theImage)
{
	if (theCursorNum < 0 || theCursorNum > 12)
		return;
	// Only the pointer is kept, so the image must outlive its use here. Null returns this number
	// to the system cursor.
	mCursorImages[theCursorNum] = theImage;
	EnforceCursor();
}

void FenwixAppBase::EnforceCursor()
{
	// Without a display interface nothing is shown yet, but the choices already stored are used by
	// the next call that has one.
	if (mDDInterface == nullptr)
		return;
	bool isSystemCursor = true;
	int aCursorNum = mCursorNum;
	if (!mMouseIn)
	{
		SDL_SetCursor(mArrowCursor);
		SDL_ShowCursor(1);
	}
	else if (mCursorImages[aCursorNum] != nullptr && (mCustomCursorsEnabled || aCursorNum == 12))
	{
		// The dirty flag makes DrawDirtyStuff redraw even if no widget changed, since this cursor
		// is part of the drawn picture.
		if (mDDInterface->SetCursorImage(mCursorImages[aCursorNum]))
			mCustomCursorDirty = true;
		SDL_ShowCursor(0);
		isSystemCursor = false;
	}
	else
		ShowSystemCursor(aCursorNum);
	if (isSystemCursor && mDDInterface->SetCursorImage(nullptr))
		mCustomCursorDirty = true;
	mSysCursor = isSystemCursor;
}

// Numbers 0 to 2 have their own cursors and 11 hides the pointer. The rest, or a cursor that
// wasn't created, leave the pointer as it is.
void FenwixAppBase::ShowSystemCursor(int theCursorNum)
{
	SDL_Cursor* aCursor = nullptr;
	if (theCursorNum == 0)
		aCursor = mArrowCursor;
	else if (theCursorNum == 1)
		aCursor = mHandCursor;
	else if (theCursorNum == 2)
		aCursor = mDraggingCursor;
	if (aCursor != nullptr)
	{
		SDL_SetCursor(aCursor);
		SDL_ShowCursor(1);
	}
	else if (theCursorNum == 11)
		SDL_ShowCursor(0);
}

void FenwixAppBase::PlaySample(int theSoundNum)
{
	if (mSoundManager == nullptr)
		return;
	SoundInstance* anInstance = mSoundManager->GetSoundInstance((unsigned int)theSoundNum);
	// No instance to be had means the sound is silently skipped.
	if (anInstance != nullptr)
		anInstance->Play(false, true);
}

void FenwixAppBase::PlaySample(int theSoundNum, int thePan)
{
	if (mSoundManager == nullptr)
		return;
	SoundInstance* anInstance = mSoundManager->GetSoundInstance((unsigned int)theSoundNum);
	if (anInstance == nullptr)
		return;
	anInstance->SetPan(thePan);
	anInstance->Play(false, true);
}

double FenwixAppBase::GetMasterVolume()
{
	return mSoundManager->GetMasterVolume();
}

double FenwixAppBase::GetMusicVolume()
{
	return mMusicVolume;
}

double FenwixAppBase::GetSfxVolume()
{
	return mSfxVolume;
}

bool FenwixAppBase::IsMuted()
{
	return mMuteCount > 0;
}

void FenwixAppBase::SetMasterVolume(double theMasterVolume)
{
	mSfxVolume = theMasterVolume;
	mSoundManager->SetMasterVolume(theMasterVolume);
}

void FenwixAppBase::SetMusicVolume(double theVolume)
{
	mMusicVolume = theVolume;
	// mMusicVolume keeps the wanted level while the player gets 0, so unmuting can restore it.
	if (mMusicInterface != nullptr)
		mMusicInterface->SetVolume(IsMuted() ? 0.0 : mMusicVolume);
}

void FenwixAppBase::SetSfxVolume(double theVolume)
{
	mSfxVolume = theVolume;
	if (mSoundManager != nullptr)
		mSoundManager->SetVolume(IsMuted() ? 0.0 : mSfxVolume);
}

// Mutes are counted, so each needs its own Unmute: after Mute(true) and Mute(false), Unmute(true)
// still leaves the sound off. Setting both volumes to their own values applies the new state.
void FenwixAppBase::Mute(bool autoMute)
{
	mMuteCount++;
	if (autoMute)
		mAutoMuteCount++;
	SetMusicVolume(mMusicVolume);
	SetSfxVolume(mSfxVolume);
}

void FenwixAppBase::Unmute(bool autoMute)
{
	if (mMuteCount > 0)
	{
		mMuteCount--;
		if (autoMute && mAutoMuteCount > 0)
			mAutoMuteCount--;
	}
	SetMusicVolume(mMusicVolume);
	SetSfxVolume(mSfxVolume);
}

MusicInterface* FenwixAppBase::CreateMusicInterface()
{
	// Both cases return an object, so UpdateFrames can call Update without caring whether there is
	// sound.
	if (mNoSoundNeeded)
		return new MusicInterface();
	return new SDLMixerMusicInterface(mInvisHWnd);
}

bool FenwixAppBase::FileExists(const FenwixString& theFileName)
{
	// Tests by opening, so a file that exists but can't be opened counts as absent.
	FILE* aFile = OpenDataFile(theFileName);
	if (aFile == nullptr)
		return false;
	fclose(aFile);
	return true;
}

bool FenwixAppBase::WriteBytesToFile(const FenwixString& theFileName, const void* theData, unsigned long theDataLen)
{
	size_t aSlash = theFileName.find_last_of("/\\");
	// "saves/a/x.dat" asks for the folder "saves/a". A slash in first place means the root, which
	// needs no making.
	if (aSlash != FenwixString::npos && aSlash > 0)
		MkDir(theFileName.substr(0, aSlash));
	std::string aBytes;
	// With length 0 theData isn't touched and may be null; the result is an empty file.
	if (theDataLen > 0)
		aBytes.assign(static_cast<const char*>(theData), theDataLen);
	return ReplaceFileContents(theFileName, aBytes);
}

bool FenwixAppBase::WriteBufferToFile(const FenwixString& theFileName, const Buffer* theBuffer)
{
	return WriteBytesToFile(theFileName, theBuffer->GetDataPtr(), (unsigned long)theBuffer->GetDataLen());
}

namespace
{

// The file's length, with the position back at its start; -1 when it cannot be told.
long FileLength(FILE* theFile)
{
	if (fseek(theFile, 0, SEEK_END) != 0)
		return -1;
	long aLength = ftell(theFile);
	if (aLength < 0 || fseek(theFile, 0, SEEK_SET) != 0)
		return -1;
	return aLength;
}

bool ReadWhole(FILE* theFile, std::vector<unsigned char>& theBytes)
{
	long aLength = FileLength(theFile);
	if (aLength < 0 || aLength > INT32_MAX)
		return false;
	theBytes.resize((size_t)aLength);
	// An empty file succeeds without a read. Fewer bytes than the measured length are a failure,
	// not a shorter result.
	return aLength == 0 || fread(theBytes.data(), 1, theBytes.size(), theFile) == theBytes.size();
}

} // namespace

// The buffer keeps its old content unless the whole file was read.
bool FenwixAppBase::ReadBufferFromFile(const FenwixString& theFileName, Buffer* theBuffer, bool dontWriteToDemo)
{
	FILE* aFile = OpenDataFile(theFileName);
	if (aFile == nullptr)
		return false;
	std::vector<unsigned char> aBytes;
	bool isRead = ReadWhole(aFile, aBytes);
	bool isClosed = fclose(aFile) == 0;
	if (!isRead || !isClosed)
		return false;
	theBuffer->Clear();
	theBuffer->SetData(aBytes);
	return true;
}

void FenwixAppBase::SetAlphaDisabled(bool isDisabled)
{
	if (isDisabled == mAlphaDisabled)
		return;
	mAlphaDisabled = isDisabled;
	mDDInterface->SetVideoOnlyDraw(isDisabled);
	// Fetched after the mode change, so that the widgets draw into the image the interface uses
	// now; everything is then marked for redrawing.
	mWidgetManager->mImage = mDDInterface->GetScreenImage();
	mWidgetManager->MarkAllDirty();
}

} // namespace Fenwix
