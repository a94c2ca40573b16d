/*
 * Hosts a Player inside the real application, with the harness standing in for the main menu as
 * both its widget and its host. Input and drawing come from the widget manager and are forwarded
 * to the Player, while the Player's requests to its host are counted or recorded and answered with
 * preset results. SetUp writes the panel and map scenes into a folder of the test's own before the
 * harness is built. A test then adds its scenes, opens them with StartScreen, and chooses what to
 * find with SetItems, which needs an active screen.
 */
#include "PlayFixture.h"

#include "SceneWriter.h"
#include "Output.h"

#include "core/Common.h"
#include "play/EpisodeRules.h"
#include "scenes/Intro.h"
#include "widgets/WidgetManager.h"

#include <filesystem>
#include <map>
#include <unistd.h>

using namespace Fenwix;

namespace PlayTest
{

PlayHarness::PlayHarness(GameApp* theApp) : mPlayer(theApp), mDiary(new DiaryPages(theApp)), mApp(theApp)
{
	mPlayer.mHost = this;
	Resize(0, 0, 1024, 768);
	theApp->mWidgetManager->AddWidget(this);
	theApp->mWidgetManager->SetFocus(this);
}

PlayHarness::~PlayHarness()
{
	mApp->mWidgetManager->RemoveWidget(this);
}

void PlayHarness::ShowMenu()
{
	bMenu = true;
	mMenuShown++;
}

void PlayHarness::NewDiary()
{
	// This frees the old pages, so a pointer taken from Journal() earlier is no longer valid.
	mDiary.reset(new DiaryPages(mApp));
	mNewDiaries++;
}

void PlayHarness::OpenDiary(int theX, int theY)
{
	bDiary = true;
	mDiaryOpenings.push_back(std::make_pair(theX, theY));
}

void PlayHarness::AddStoryPages(Intro* theCutScene)
{
	for (const Frame_t& aFrame : theCutScene->frames)
	{
		// A cut-scene may end in a frame without a picture: the first chapter has five frames but
		// records four names.
		if (!aFrame.imgname.empty())
			mStoryPictures.push_back(aFrame.imgname);
	}
}

int PlayHarness::ShowGameModeDialog(Player* thePlayer)
{
	mGameModeShown++;
	return mGameModeResult;
}

int PlayHarness::ShowOptionsDialog()
{
	mOptionsShown++;
	return mOptionsResult;
}

void PlayHarness::MouseMove(int x, int y)
{
	if (!bMenu)
		mPlayer.MouseMove(x, y);
}

void PlayHarness::MouseDrag(int x, int y)
{
	if (!bMenu)
		mPlayer.MouseDrag(x, y);
}

void PlayHarness::MouseDown(int x, int y, int theClickCount)
{
	if (!bMenu)
		mPlayer.MouseDown(x, y, theClickCount);
}

void PlayHarness::MouseUp(int x, int y, int theClickCount)
{
	if (!bMenu)
		mPlayer.MouseUp(x, y, theClickCount);
}

void PlayHarness::KeyDown(SDLKey theKey)
{
	// The character goes out before the key. Each call tests bMenu for itself, so if the character
	// brings up the menu, the key is held back.
	if (theKey == SDLK_RETURN)
		KeyChar('\r');
	if (!bMenu)
		mPlayer.KeyDown(theKey);
}

void PlayHarness::KeyChar(char theChar)
{
	if (!bMenu)
		mPlayer.KeyChar(theChar);
}

DataGen::SceneSpec MakeScene(const std::string& theName, const std::vector<TestObject>& theObjects)
{
	DataGen::SceneSpec aScene;
	aScene.mName = theName;
	std::map<std::string, int> aTypes;
	int x = 0;
	int y = 0;
	int aRowHeight = 0;
	for (const TestObject& anObject : theObjects)
	{
		// The first object of a type fixes its sector size; later ones of that type reuse the
		// sector, and their own sizes are ignored.
		if (aTypes.count(anObject.mType) == 0)
		{
			// With sectors 40 wide, 25 fill a row up to x 1000; the next would reach 1040, so it
			// starts a new row below the tallest of this one.
			if (x + anObject.mWidth > 1024)
			{
				x = 0;
				y += aRowHeight;
				aRowHeight = 0;
			}
			// Sectors, frames and types grow together, so one index serves for all three.
			int aType = static_cast<int>(aScene.mTypes.size());
			aTypes[anObject.mType] = aType;
			aScene.mSectors.push_back({x, y, x + anObject.mWidth, y + anObject.mHeight});
			aScene.mFrames.push_back(aType);
			aScene.mTypes.push_back({anObject.mType, aType});
			x += anObject.mWidth;
			aRowHeight = std::max(aRowHeight, anObject.mHeight);
			aScene.mAtlasWidth = std::max(aScene.mAtlasWidth, x);
		}
		aScene.mObjects.push_back({anObject.mX, anObject.mY, aTypes[anObject.mType], anObject.mFlags});
	}
	aScene.mAtlasHeight = y + aRowHeight;
	aScene.mAlpha = {{0, 0, aScene.mAtlasWidth, aScene.mAtlasHeight, 255}};
	return aScene;
}

DataGen::SceneSpec PanelScene()
{
	// Panel coordinates: the panel stands 845 pixels right of the screen's left edge. Every state
	// of a button lies on its plain object, after it.
	const int DX = 845;
	std::vector<TestObject> anObjects;
	auto Button = [&](const char* theName, int x, int y, std::vector<const char*> theStates) {
		anObjects.push_back({theName, x - DX, y, 48, 48});
		for (const char* aState : theStates)
			anObjects.push_back({std::string(theName) + aState, x - DX, y, 48, 48});
	};
	// The screen's x 900 becomes 900 - 845 = 55 in the panel.
	Button("Journal", 900, 650, {"_highlight", "_pressed"});
	Button("Hint", 911, 525, {"_highlight", "_pressed", "_interior", "_highlight_interior", "_pressed_interior"});
	Button("Destination", 970, 650, {"_highlight", "_pressed"});
	Button("Menu", 940, 715, {"_highlight", "_pressed"});
	anObjects.push_back({"Hour", 940 - DX, 94, 8, 32});
	anObjects.push_back({"Minute", 940 - DX, 94, 8, 48});
	return MakeScene("Menu", anObjects);
}

DataGen::SceneSpec MapScene(const std::vector<std::string>& theScenes)
{
	std::vector<TestObject> anObjects;
	for (size_t i = 0; i < theScenes.size(); i++)
		anObjects.push_back({theScenes[i], 100 + 100 * static_cast<int>(i), 100, 32, 32});
	return MakeScene("map", anObjects);
}

std::vector<TestObject> Fillers(int theCount)
{
	static const char* const NAMES[] = {"Apple", "Basket", "Candle",   "Dagger", "Envelope", "Feather", "Glove",
	                                    "Helmet", "Inkwell", "Jug",    "Kettle", "Ladle",    "Mirror",  "Necklace",
	                                    "Oar",    "Pipe",    "Quill",  "Ribbon", "Spoon",    "Teapot"};
	std::vector<TestObject> aFillers;
	// Twelve to a row: index 11 stands at (740, 80), index 12 at (80, 140). A count above the 20
	// names gives 20.
	for (int i = 0; i < theCount && i < static_cast<int>(sizeof(NAMES) / sizeof(NAMES[0])); i++)
		aFillers.push_back({NAMES[i], 80 + 60 * (i % 12), 80 + 60 * (i / 12)});
	return aFillers;
}

void PlayFixture::SetUp()
{
	GameFixture::SetUp();
	// A skip in the base SetUp returns only from there, so it has to be tested again here.
	if (IsSkipped())
		return;
	RunUntilBoard();
	const ::testing::TestInfo* aTest = ::testing::UnitTest::GetInstance()->current_test_info();
	// Suite, test and process id keep tests running in parallel out of each other's folders.
	mFolder = std::string(FENWIX_TEST_BINARY_DIR) + "/test-scenes/" + aTest->test_suite_name() + "." + aTest->name() +
			  "." + std::to_string(getpid());
	std::filesystem::remove_all(mFolder);
	std::filesystem::create_directories(mFolder);
	ASSERT_EQ(0, chdir(mFolder.c_str()));
	AddScene(PanelScene());
	AddScene(MapScene({"Cabinet", "Garden", "Garage"}));
	mHarness.reset(new PlayHarness(mApp.get()));
	// Otherwise the game mode dialog would be asked for; the test of that dialog turns this on
	// again.
	mHarness->mPlayer.bSelectGameMode = false;
	// The sample data's story texts are blanked: boxes without a text close by themselves, and a
	// test gives the texts it looks for.
	SetString("TIP16_TEXT", "");
	// A test has to set its own texts after SetUp, or this loop would blank them.
	for (int aChapter = 0; aChapter <= 5; aChapter++)
	{
		for (int anEpisode = -1; anEpisode <= 20; anEpisode++)
		{
			for (const char* aKind : {"OBJECTIVE", "OBJECTIVE_HEADER", "CLUE", "COMPLETE"})
				SetString(EpisodeKey(aChapter, anEpisode, aKind), "");
			SetString(EpisodePuzzleKey(aChapter, anEpisode), "");
		}
	}
	// A tip's bubble stands the game still for seconds: tests of tips let them come again.
	for (const char* aTip : {"TIP_PLAY", "TIP_CLUES", "TIP_TIMER", "TIP_HINT", "TIP_DESTINATION", "TIP_DESTINATION_1",
	                         "TIP_DIARY"})
		mHarness->mPlayer.SetTipShown(aTip);
}

void PlayFixture::TearDown()
{
	// The harness's destructor still uses the application's widget manager, so it goes before the
	// base fixture is torn down.
	mHarness.reset();
	GameFixture::TearDown();
	// The name is still empty if SetUp was skipped before choosing a folder.
	if (!mFolder.empty())
		std::filesystem::remove_all(mFolder);
}

void PlayFixture::AddScene(const DataGen::SceneSpec& theScene)
{
	ASSERT_TRUE(DataGen::WriteScene(mFolder, theScene)) << DataGen::LastError();
}

void PlayFixture::SetString(const std::string& theId, const std::string& theText)
{
	mApp->SetString(theId, StringToWString(theText));
}

ScreenSelect& PlayFixture::StartScreen(const std::vector<std::string>& theScenes)
{
	Player& aPlayer = ThePlayer();
	// The Player's pointer is simply overwritten, so a screen made earlier must go through
	// EndScreen first.
	aPlayer.mScreenSelect = new ScreenSelect(mApp.get(), &aPlayer);
	aPlayer.mActiveEventListener = aPlayer.mScreenSelect;
	for (const std::string& aName : theScenes)
	{
		int anIndex = aPlayer.mScreenSelect->AddScreen(aName, 0, "", 0);
		SceneFile(anIndex).LoadImages();
	}
	aPlayer.mScreenSelect->mMenu->LoadImages();
	aPlayer.mScreenSelect->SetActiveScreen(0);
	return *aPlayer.mScreenSelect;
}

void PlayFixture::EndScreen()
{
	Player& aPlayer = ThePlayer();
	// Scene games point back to the screen as their host, so they are erased while it still
	// exists.
	aPlayer.ErasePuzzles();
	delete aPlayer.mScreenSelect;
	aPlayer.mScreenSelect = nullptr;
	aPlayer.mActiveEventListener = nullptr;
}

ScnFile& PlayFixture::SceneFile(int theIndex)
{
	// The index is not checked: it must be one of a scene already added to the current screen.
	return *ThePlayer().mScreenSelect->mScreens[static_cast<size_t>(theIndex)].mFile;
}

void PlayFixture::SetItems(const std::vector<std::string>& theTypes)
{
	ScreenSelect& aScreen = *ThePlayer().mScreenSelect;
	ScnFile& aFile = *aScreen.ActiveEntry()->mFile;
	aFile.mItems.clear();
	for (const std::string& aType : theTypes)
		aFile.AddManualItem(aType.c_str());
	// The count of clues left is kept apart from the item list and must match it: eight items give
	// 8, and finding five leaves 3.
	aScreen.ActiveEntry()->mClues = static_cast<int>(aFile.mItems.size());
}

ScnObject& PlayFixture::Object(int theScene, const std::string& theType)
{
	ScnObject* anObject = SceneFile(theScene).FindObjByName(theType.c_str());
	// A fatal test assertion can only return from a void function, so a missing object is reported
	// by an exception.
	if (anObject == nullptr)
		throw std::runtime_error("no object " + theType);
	return *anObject;
}

void PlayFixture::Click(int x, int y)
{
	// This waits for the input alone. What a click sets off, such as an item leaving the scene,
	// may take more steps, so tests wait for that themselves.
	ClickAt(x, y);
	RunUntilInputDone();
}

} // namespace PlayTest
