/*
 * Checks what a running application object does for its game: dialogs, dialog button ids, counted
 * muting, cursors, and reading and writing whole files. The fixture gives a ServicesApp its size,
 * ties a test driver to it and calls Init, so a test body begins with the sound, music and widget
 * objects in place. Tests call the application directly and then read its public fields, the
 * interfaces behind it, or files under the driver's home folder. Where an effect is put off to a
 * later step, as with deleted dialogs or the first mouse motion, the driver runs that step.
 */
#include "app/FenwixAppBase.h"

#include "core/Buffer.h"
#include "display/DDInterface.h"
#include "sound/SDLMixerMusicInterface.h"
#include "sound/SDLMixerSoundManager.h"
#include "support/AppTestDriver.h"
#include "support/FileFaults.h"
#include "support/TempFolder.h"
#include "widgets/Dialog.h"
#include "widgets/WidgetManager.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>
#include <vector>

namespace Fenwix
{
namespace
{

using Test::AppTestDriver;

// Counts the dialogs it has seen deleted and can refuse to make dialogs.
class ServicesApp : public FenwixAppBase
{
public:
	// While this is true NewDialog returns null, which takes DoDialog down the path where there is
	// no dialog to register.
	bool mMakeNoDialogs = false;
	std::vector<int> mPressed;
	std::vector<int> mDepressed;
	int mModalOpens = 0;
	int mModalCloses = 0;

	Dialog* NewDialog(int theDialogId, bool isModal, const FenwixString& theDialogHeader,
					  const FenwixString& theDialogLines, const FenwixString& theDialogFooter,
					  int theButtonMode) override
	{
		if (mMakeNoDialogs)
			return nullptr;
		return FenwixAppBase::NewDialog(theDialogId, isModal, theDialogHeader, theDialogLines, theDialogFooter,
										theButtonMode);
	}

	// The ids are stored in call order and not passed on, so a test can compare the whole sequence
	// at once.
	void ButtonPress(int theId) override { mPressed.push_back(theId); }
	void ButtonDepress(int theId) override { mDepressed.push_back(theId); }
	void ModalOpen() override { mModalOpens++; }
	void ModalClose() override { mModalCloses++; }
};

// A dialog that reports its deletion.
class CountedDialog : public Dialog
{
public:
	// The counter belongs to the caller and must outlive the dialog, because the destructor writes
	// through this pointer.
	CountedDialog(int theId, int* theDeletions)
		: Dialog(nullptr, nullptr, theId, true, "", "Line", "", BUTTONS_YES_NO), mDeletions(theDeletions)
	{
	}
	~CountedDialog() override { (*mDeletions)++; }

	int* mDeletions;
};

class ServicesTest : public ::testing::Test
{
protected:
	std::unique_ptr<ServicesApp> mApp;
	std::unique_ptr<AppTestDriver> mDriver;

	void SetUp() override
	{
		AppTestDriver::PrepareEnvironment();
		mApp.reset(new ServicesApp());
		mApp->mWidth = 1024;
		mApp->mHeight = 768;
		mApp->mIsWindowed = false;
		mDriver.reset(new AppTestDriver(mApp.get()));
		mApp->Init();
	}

	void TearDown() override
	{
		// The driver was built on the application's raw pointer, so it goes first.
		mDriver.reset();
		mApp.reset();
	}

	// These casts are unchecked. They hold only after Init, and only while Init makes the
	// SDL_mixer classes, which the startup tests confirm with dynamic_cast.
	SDLMixerSoundManager* Sounds() { return static_cast<SDLMixerSoundManager*>(mApp->mSoundManager); }
	SDLMixerMusicInterface* Music() { return static_cast<SDLMixerMusicInterface*>(mApp->mMusicInterface); }
};

TEST_F(ServicesTest, AddDialogPlacesAnUnsizedDialogAndMakesItModal)
{
	Dialog* aDialog = new Dialog(nullptr, nullptr, 3, true, "Header", "Line", "", Dialog::BUTTONS_YES_NO);
	mApp->AddDialog(aDialog);
	// The expected place agrees with a dialog of half the 1024 width, centred: (1024 - 512) / 2 =
	// 256. The top agrees with a fifth of the 768 height, 153 in whole numbers.
	EXPECT_EQ(aDialog->mX, 256);
	EXPECT_EQ(aDialog->mY, 153);
	EXPECT_EQ(aDialog->mWidth, 512);
	EXPECT_EQ(aDialog->mHeight, aDialog->GetPreferredHeight(512));
	EXPECT_EQ(mApp->GetDialog(3), aDialog);
	EXPECT_EQ(mApp->GetDialogCount(), 1);
	EXPECT_EQ(mApp->mWidgetManager->mBaseModalWidget, aDialog);
	EXPECT_EQ(mApp->mModalOpens, 1);
	EXPECT_TRUE(mApp->KillDialog(3));
	EXPECT_EQ(mApp->mModalCloses, 1);
	EXPECT_EQ(mApp->mWidgetManager->mBaseModalWidget, nullptr);
	// The id is free after the first kill, so a second one finds nothing and reports false.
	EXPECT_FALSE(mApp->KillDialog(3));
	EXPECT_EQ(mApp->GetDialog(3), nullptr);
}

TEST_F(ServicesTest, AddingUnderATakenIdKillsTheOldDialogAfterTheUpdate)
{
	int aDeletions = 0;
	CountedDialog* anOld = new CountedDialog(4, &aDeletions);
	mApp->AddDialog(anOld);
	// Adding the same dialog again under its own id must not count as a replacement, or it would
	// be killed while still in use.
	mApp->AddDialog(anOld);
	EXPECT_EQ(aDeletions, 0);
	EXPECT_EQ(mApp->GetDialogCount(), 1);
	// As from inside an update step, whose deletions wait for the end of the step.
	mApp->mUpdateAppDepth = 1;
	mApp->AddDialog(4, new Dialog(nullptr, nullptr, 4, false, "", "", "", Dialog::BUTTONS_NONE));
	mApp->mUpdateAppDepth = 0;
	// The new dialog has already taken the only place in the list while the old one is still
	// alive. The update run below is what lets the waiting deletion happen.
	EXPECT_EQ(aDeletions, 0);
	EXPECT_EQ(mApp->mDialogList.size(), 1u);
	mDriver->RunUpdates(1);
	EXPECT_EQ(aDeletions, 1);
	EXPECT_NE(mApp->GetDialog(4), nullptr);
}

TEST_F(ServicesTest, KilledDialogWithResultMinusOneGetsZero)
{
	Dialog* aDialog = mApp->DoDialog(8, false, "", "Line", "", Dialog::BUTTONS_FOOTER);
	aDialog->mResult = -1;
	// The last argument leaves the dialog undeleted, so the test can read its result afterwards
	// and must delete it itself.
	mApp->KillDialog(8, true, false);
	EXPECT_EQ(aDialog->mResult, 0);
	EXPECT_EQ(aDialog->mWidgetManager, nullptr);
	delete aDialog;
}

TEST_F(ServicesTest, DoDialogWithoutADialogRegistersNothing)
{
	mApp->DoDialog(9, true, "", "Line", "", Dialog::BUTTONS_YES_NO);
	mApp->mMakeNoDialogs = true;
	// The failed call must not disturb the dialog already held under id 9, so the count stays at
	// 1.
	EXPECT_EQ(mApp->DoDialog(9, true, "", "Other", "", Dialog::BUTTONS_YES_NO), nullptr);
	EXPECT_EQ(mApp->GetDialogCount(), 1);
}

TEST_F(ServicesTest, DialogButtonsBecomeApplicationButtonIds)
{
	// Button 1000 of dialog 5 becomes 2000 + 5 = 2005 and button 1001 becomes 3000 + 5 = 3005.
	// Button 7 is neither, so it reaches no application handler.
	const int kButtons[] = {1000, 1001, 7};
	for (int aButton : kButtons)
	{
		mApp->DialogButtonPress(5, aButton);
		mApp->DialogButtonDepress(5, aButton);
	}
	// The call through the listener base must land in the same code. It is a press only, so 2006
	// appears in the first list and not in the second.
	static_cast<DialogListener*>(mApp.get())->DialogButtonPress(6, 1000);
	EXPECT_EQ(mApp->mPressed, (std::vector<int>{2005, 3005, 2006}));
	EXPECT_EQ(mApp->mDepressed, (std::vector<int>{2005, 3005}));
}

TEST_F(ServicesTest, MuteIsCountedAndUnmutingRestoresTheVolumes)
{
	mApp->SetMusicVolume(0.6);
	mApp->SetSfxVolume(0.7);
	mApp->Mute(false);
	mApp->Mute(false);
	// Two mutes less one unmute leave a count of 1, so the application is still silent. Only the
	// next unmute brings the volumes back.
	mApp->Unmute(false);
	EXPECT_TRUE(mApp->IsMuted());
	EXPECT_EQ(Sounds()->mMasterVolume, 0.0f);
	EXPECT_EQ(Music()->mMasterVolume, 0.0f);
	mApp->Unmute(false);
	EXPECT_FALSE(mApp->IsMuted());
	EXPECT_EQ(Sounds()->mMasterVolume, 0.7f);
	EXPECT_EQ(Music()->mMasterVolume, 0.6f);
	// An unmute too many leaves the count at 0. At -1 the next Mute would only bring it back to 0
	// and silence nothing.
	mApp->Unmute(false);
	EXPECT_EQ(mApp->mMuteCount, 0);
	// The application's own volumes are doubles that muting leaves alone, while the interfaces
	// hold floats; hence 0.6 here and 0.6f above.
	EXPECT_EQ(mApp->GetMusicVolume(), 0.6);
	EXPECT_EQ(mApp->GetSfxVolume(), 0.7);
}

TEST_F(ServicesTest, VolumeSetWhileMutedIsKeptForUnmuting)
{
	mApp->Mute(true);
	mApp->SetSfxVolume(0.4);
	// Only the remembered volume changes while muted. The mixer stays at zero until the unmute
	// passes 0.4 on.
	EXPECT_EQ(Sounds()->mMasterVolume, 0.0f);
	mApp->Unmute(true);
	EXPECT_EQ(Sounds()->mMasterVolume, 0.4f);
	EXPECT_EQ(mApp->mAutoMuteCount, 0);
	mApp->Unmute(true);
	EXPECT_EQ(mApp->mAutoMuteCount, 0);
}

TEST_F(ServicesTest, MasterVolumeIsStoredAsTheSoundVolume)
{
	mApp->SetMasterVolume(0.5);
	EXPECT_EQ(mApp->GetSfxVolume(), 0.5);
	EXPECT_EQ(mApp->GetMasterVolume(), 0.0);
}

TEST_F(ServicesTest, CursorTakesEffectAtTheFirstMouseMotion)
{
	if (!AppTestDriver::HasRealDisplay())
		FENWIX_NO_DISPLAY();
	mApp->SetCursor(11);
	// An argument of -1 only asks SDL for the state: 1 is shown, 0 is hidden. The cursor chosen
	// above is not in force yet.
	EXPECT_EQ(SDL_ShowCursor(-1), 1);
	mDriver->MouseMove(mApp->mUpdateCount, 5, 5);
	mDriver->RunUpdates(2);
	EXPECT_EQ(SDL_ShowCursor(-1), 0);
	EXPECT_TRUE(mApp->mSysCursor);
}

TEST_F(ServicesTest, CursorNumbersSelectSystemCursors)
{
	if (!AppTestDriver::HasRealDisplay())
		FENWIX_NO_DISPLAY();
	// Setting this by hand takes the place of a first mouse motion, so SetCursor acts at once.
	mApp->mMouseIn = true;
	struct Case
	{
		int mCursor;
		SDL_Cursor* mShown;
		int mVisible;
	};
	// The order of the rows matters. Numbers -1 and 11 keep whichever SDL cursor was last
	// selected, here the dragging one from number 13, and 11 also hides it.
	const Case kCases[] = {{1, mApp->mHandCursor, 1}, {3, mApp->mHandCursor, 1},  {2, mApp->mDraggingCursor, 1},
						   {13, mApp->mDraggingCursor, 1}, {-1, mApp->mDraggingCursor, 1}, {11, mApp->mDraggingCursor, 0},
						   {0, mApp->mArrowCursor, 1}};
	for (const Case& aCase : kCases)
	{
		mApp->SetCursor(aCase.mCursor);
		EXPECT_EQ(SDL_GetCursor(), aCase.mShown) << aCase.mCursor;
		EXPECT_EQ(SDL_ShowCursor(-1), aCase.mVisible) << aCase.mCursor;
	}
	EXPECT_EQ(mApp->GetCursor(), 0);
}

TEST_F(ServicesTest, ImageCursorsShowOnlyWhenEnabledOrForNumberTwelve)
{
	mApp->mMouseIn = true;
	int aStandIn = 0;
	// The cursor code passes the image on to the display device and never reads it.
	Image* anImage = reinterpret_cast<Image*>(&aStandIn);
	mApp->SetCursorImage(13, anImage);
	mApp->SetCursorImage(1, anImage);
	mApp->SetCursor(1);
	// The image for number 1 is remembered, but the system cursor is used while custom cursors are
	// off.
	EXPECT_TRUE(mApp->mSysCursor);
	EXPECT_EQ(mApp->mDDInterface->mCursorImage, nullptr);
	// Enabling must apply the image to the current cursor at once, without another SetCursor.
	mApp->EnableCustomCursors(true);
	EXPECT_FALSE(mApp->mSysCursor);
	EXPECT_EQ(mApp->mDDInterface->mCursorImage, anImage);
	EXPECT_TRUE(mApp->mCustomCursorDirty);
	mApp->EnableCustomCursors(false);
	EXPECT_TRUE(mApp->mSysCursor);
	EXPECT_EQ(mApp->mDDInterface->mCursorImage, nullptr);
	// Custom cursors are off again here, yet number 12 still shows its image.
	mApp->SetCursorImage(12, anImage);
	mApp->SetCursor(12);
	EXPECT_FALSE(mApp->mSysCursor);
	EXPECT_EQ(mApp->mDDInterface->mCursorImage, anImage);
}

TEST_F(ServicesTest, WriteBytesMakesFoldersAndReplacesTheFileWhole)
{
	FenwixString aPath = AppTestDriver::HomeFolder() + "/a/b/file.dat";
	EXPECT_TRUE(mApp->WriteBytesToFile(aPath, "first content", 13));
	EXPECT_TRUE(mApp->WriteBytesToFile(aPath, "second", 6));
	// The second text is shorter than the first, so any bytes left over from the old content would
	// show.
	EXPECT_EQ(ReadTextFile(aPath), "second");
	EXPECT_TRUE(mApp->FileExists(aPath));
	EXPECT_FALSE(mApp->FileExists(aPath + ".tmp"));
	Buffer aBuffer;
	aBuffer.SetData((const unsigned char*)"xyz", 3);
	EXPECT_TRUE(mApp->WriteBufferToFile(aPath, &aBuffer));
	Buffer aRead;
	EXPECT_TRUE(mApp->ReadBufferFromFile(aPath, &aRead));
	EXPECT_EQ(aRead.GetDataLen(), 3);
}

TEST_F(ServicesTest, FailedWriteLeavesTheOldFile)
{
	FenwixString aPath = AppTestDriver::HomeFolder() + "/kept.dat";
	ASSERT_TRUE(mApp->WriteBytesToFile(aPath, "old", 3));

	// A file-size limit makes the write fail part-way.
	const std::string aBig(64 * 1024, 'n');
	// The 64 KiB of data cannot fit under the 4096-byte limit. Had the target been emptied before
	// the write, the old text would be lost.
	EXPECT_FALSE(Fenwix::Test::WithFileSizeLimit(
		4096, [&] { return mApp->WriteBytesToFile(aPath, aBig.data(), (unsigned long)aBig.size()); }));
	EXPECT_EQ(ReadTextFile(aPath), "old");
	// The path names an existing folder, which a file cannot replace.
	EXPECT_FALSE(mApp->WriteBytesToFile(AppTestDriver::HomeFolder(), "x", 1));
}

TEST_F(ServicesTest, ReadingFiles)
{
	FenwixString anEmpty = AppTestDriver::HomeFolder() + "/empty.dat";
	ASSERT_TRUE(mApp->WriteBytesToFile(anEmpty, "", 0));
	Buffer aBuffer;
	aBuffer.SetData((const unsigned char*)"xyz", 3);
	EXPECT_TRUE(mApp->ReadBufferFromFile(anEmpty, &aBuffer));
	EXPECT_EQ(aBuffer.GetDataLen(), 0);
	// The buffer is filled again so that the next two failures can be seen to leave its 3 bytes
	// alone, unlike the empty file, which is a success and clears it.
	aBuffer.SetData((const unsigned char*)"xyz", 3);
	EXPECT_FALSE(mApp->ReadBufferFromFile(anEmpty + ".missing", &aBuffer));
	EXPECT_FALSE(mApp->ReadBufferFromFile(AppTestDriver::HomeFolder(), &aBuffer));
	EXPECT_EQ(aBuffer.GetDataLen(), 3);
	EXPECT_FALSE(mApp->FileExists(anEmpty + ".missing"));
}

} // namespace
} // namespace Fenwix
