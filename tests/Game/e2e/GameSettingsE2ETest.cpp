// The settings file the game writes at exit, with the game killed while it writes.
#include "GameRun.h"
#include "GameScreens.h"
#include "PlayerInput.h"
#include "support/TempFolder.h"
#include "support/DataFolders.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <poll.h>
#include <string>
#include <thread>
#include <sys/inotify.h>
#include <unistd.h>

namespace
{

const char* const SETTINGS_FOLDER = "/.Hobwick_Quillory";
const char* const SETTINGS_FILE = "/.Hobwick_Quillory/Hobwick.Quillory.ini";

// A settings file from an earlier run, with a key the game does not know (the store keeps it).
const char* const OLD_SETTINGS = "<?xml version=\"1.0\" ?>\n<Registry>\n\t<Key ID=\"E2EMarker\">\n"
								 "\t\t<Value value=\"kept\"/>\n\t</Key>\n\t<Key ID=\"MusicVolume\">\n"
								 "\t\t<Value value=\"40\"/>\n\t</Key>\n</Registry>\n";

// Whether the settings file is still OLD_SETTINGS; otherwise it must be a whole file written by the
// game that kept what the old one held.
bool IsOldOrWholeNewFile(const std::string& thePath)
{
	std::string aText = ReadTextFile(thePath);
	if (aText == OLD_SETTINGS)
		return false;
	TiXmlDocument aDocument;
	aDocument.Parse(aText.c_str());
	EXPECT_FALSE(aDocument.Error()) << aText;
	if (aDocument.Error())
		return true;
	std::string aKeys;
	for (TiXmlElement* aKey = aDocument.RootElement()->FirstChildElement("Key"); aKey != nullptr;
		 aKey = aKey->NextSiblingElement("Key"))
		aKeys += std::string(aKey->Attribute("ID")) + " ";
	EXPECT_NE(aKeys.find("E2EMarker "), std::string::npos) << aText;
	EXPECT_NE(aKeys.find("InProgress "), std::string::npos) << aText;
	EXPECT_NE(aText.find("<Value value=\"40\"/>"), std::string::npos) << aText;
	return true;
}

void WriteOldSettings(const std::string& theHome)
{
	std::filesystem::create_directories(theHome + SETTINGS_FOLDER);
	WriteTextFile(theHome + SETTINGS_FILE, OLD_SETTINGS);
}

// Waits for file events in the settings folder and kills the game right after the
// theKillAfter-th one (counting from 1); false when the game ended first or nothing came in time.
bool KillAfterEvent(int theWatch, GameE2E::RunningGame& theGame, int theKillAfter)
{
	int aCount = 0;
	std::chrono::steady_clock::time_point anEnd =
		std::chrono::steady_clock::now() + std::chrono::seconds(GameE2E::EXIT_SECONDS);
	while (std::chrono::steady_clock::now() < anEnd && !theGame.HasEnded())
	{
		pollfd aPoll{theWatch, POLLIN, 0};
		if (poll(&aPoll, 1, 50) <= 0)
			continue;
		alignas(inotify_event) char aBuffer[4096];
		ssize_t aLength = read(theWatch, aBuffer, sizeof(aBuffer));
		for (ssize_t anOffset = 0; anOffset < aLength;)
		{
			const inotify_event* anEvent = reinterpret_cast<const inotify_event*>(aBuffer + anOffset);
			anOffset += static_cast<ssize_t>(sizeof(inotify_event) + anEvent->len);
			if (++aCount == theKillAfter)
			{
				theGame.Signal(SIGKILL);
				return true;
			}
		}
	}
	return false;
}

// Killed at each step of its writes at exit (a temporary created, written, renamed over the file,
// and the same again from its destructor), the game leaves the settings file whole: the earlier
// file or the complete new one, never a part of either. Where in the write each kill lands depends
// on the machine's timing; the test records how many came before the file was replaced.
TEST(GameSettingsE2ETest, AKillWhileTheSettingsAreWrittenLeavesTheOldOrTheNewFileWhole)
{
	GameE2E::PrivateDisplay aDisplay;
	ASSERT_TRUE(aDisplay.IsRunning());
	int aKilledBeforeTheNewFile = 0;
	for (int aKillAfter = 1; aKillAfter <= 6; aKillAfter++)
	{
		SCOPED_TRACE("killed after file event " + std::to_string(aKillAfter));
		TempFolder aHome;
		WriteOldSettings(aHome.Path());
		int aWatch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
		ASSERT_GE(aWatch, 0);
		ASSERT_GE(inotify_add_watch(aWatch, (aHome.Path() + SETTINGS_FOLDER).c_str(),
									IN_CREATE | IN_CLOSE_WRITE | IN_MOVED_TO),
				  0);
		GameE2E::RunningGame aGame(Fenwix::SampleDataFolder(), aHome.Path());
		unsigned long aWindow = aGame.WaitForWindow(GameE2E::WINDOW_SECONDS);
		ASSERT_NE(aWindow, 0u) << "no window within " << GameE2E::WINDOW_SECONDS << " s";
		ASSERT_TRUE(GameE2E::SendCloseRequest(aWindow));
		bool isKilled = KillAfterEvent(aWatch, aGame, aKillAfter);
		int aStatus = aGame.WaitForExit(GameE2E::EXIT_SECONDS);
		close(aWatch);
		ASSERT_TRUE(isKilled || aStatus == 0) << "the end on the window's close: status " << aStatus;

		if (!IsOldOrWholeNewFile(aHome.Path() + SETTINGS_FILE))
			aKilledBeforeTheNewFile++;
	}
	RecordProperty("KillsBeforeTheNewFile", aKilledBeforeTheNewFile);
}

// A closed terminal at any moment of the start: before the game's handlers are installed the
// signal ends it at once and the old file stays as it was; after, the game ends on the signal,
// writes the file whole and exits with 128 + SIGHUP (or 0 for a signal that came while SDL started,
// before the game could note which signal it was: it then ends as on its close button). Where each
// signal landed depends on the machine; the test records how many came before the handlers.
TEST(GameSettingsE2ETest, HangupDuringTheStartKeepsTheSettingsFile)
{
	GameE2E::PrivateDisplay aDisplay;
	ASSERT_TRUE(aDisplay.IsRunning());
	int aBeforeTheHandlers = 0;
	for (int aDelay : {0, 10, 40, 150, 400, 1000})
	{
		SCOPED_TRACE("hangup after " + std::to_string(aDelay) + " ms");
		TempFolder aHome;
		WriteOldSettings(aHome.Path());
		GameE2E::RunningGame aGame(Fenwix::SampleDataFolder(), aHome.Path());
		std::this_thread::sleep_for(std::chrono::milliseconds(aDelay));
		aGame.Signal(SIGHUP);
		int aStatus = aGame.WaitForExit(GameE2E::EXIT_SECONDS);
		ASSERT_NE(aStatus, GameE2E::STILL_RUNNING) << "no end within " << GameE2E::EXIT_SECONDS << " s of the hangup";
		bool isWritten = IsOldOrWholeNewFile(aHome.Path() + SETTINGS_FILE);
		bool isHandled = aStatus == 128 + SIGHUP || aStatus == 0;
		EXPECT_EQ(isWritten, isHandled) << "status " << aStatus;
		if (!isHandled)
			aBeforeTheHandlers++;
	}
	RecordProperty("HangupsBeforeTheHandlers", aBeforeTheHandlers);
}

} // namespace
