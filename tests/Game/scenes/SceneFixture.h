#ifndef TESTS_GAME_SCENES_SCENEFIXTURE_H
#define TESTS_GAME_SCENES_SCENEFIXTURE_H

// Scenes built in a scratch data folder of their own, on a game application that is never started:
// the pictures given here come from memory, others from the folder; the sound manager records what
// is loaded and played.

#include "SceneBytes.h"
#include "TestScene.h"

#include "sound/SoundInstance.h"
#include "sound/SoundManager.h"
#include "display/DDImage.h"
#include "scenes/ScnFile.h"
#include "shell/EventListener.h"
#include "application/GameApp.h"
#include "support/AppTestDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace SceneTest
{

class FakeSoundInstance : public Fenwix::SoundInstance
{
public:
	unsigned int mSound;
	double mBaseVolume = -1;
	double mVolume = -1;
	int mPlays = 0;
	bool mLooping = true;
	bool mAutoRelease = false;

	explicit FakeSoundInstance(unsigned int theSound) : mSound(theSound) {}
	void Release() override {}
	void SetBaseVolume(double theBaseVolume) override { mBaseVolume = theBaseVolume; }
	void SetBasePan(int theBasePan) override {}
	void AdjustPitch(double theNumSteps) override {}
	void SetVolume(double theVolume) override { mVolume = theVolume; }
	void SetPan(int thePosition) override {}
	bool Play(bool looping, bool autoRelease) override
	{
		mPlays++;
		mLooping = looping;
		mAutoRelease = autoRelease;
		return true;
	}
	void Stop() override {}
	bool IsPlaying() override { return mPlays > 0; }
	bool IsReleased() override { return false; }
	double GetVolume() override { return mVolume; }
};

// Loads the files named in mFiles (ids from 10 up), fails on every other; records each load,
// release and instance.
class FakeSoundManager : public Fenwix::SoundManager
{
public:
	std::set<std::string> mFiles;
	std::vector<std::string> mLoads;
	std::vector<unsigned int> mReleased;
	std::vector<std::unique_ptr<FakeSoundInstance>> mInstances;
	std::map<unsigned int, std::string> mLoaded;
	int mStops = 0;

	// The names played, in order.
	std::vector<std::string> Played() const
	{
		std::vector<std::string> aNames;
		for (const auto& anInstance : mInstances)
		{
			if (anInstance->mPlays > 0)
				aNames.push_back(mLoaded.at(anInstance->mSound));
		}
		return aNames;
	}

	bool Initialized() override { return true; }
	bool LoadSound(unsigned int theSfxID, const std::string& theFilename) override { return false; }
	int LoadSound(const std::string& theFilename) override
	{
		mLoads.push_back(theFilename);
		if (mFiles.count(theFilename) == 0)
			return -1;
		unsigned int anId = 10 + static_cast<unsigned int>(mLoaded.size());
		mLoaded[anId] = theFilename;
		return static_cast<int>(anId);
	}
	void ReleaseSound(unsigned int theSfxID) override { mReleased.push_back(theSfxID); }
	void SetVolume(double theVolume) override {}
	bool SetBaseVolume(unsigned int theSfxID, double theBaseVolume) override { return true; }
	bool SetBasePan(unsigned int theSfxID, int theBasePan) override { return true; }
	Fenwix::SoundInstance* GetSoundInstance(unsigned int theSfxID) override
	{
		if (mLoaded.count(theSfxID) == 0)
			return nullptr;
		mInstances.push_back(std::make_unique<FakeSoundInstance>(theSfxID));
		return mInstances.back().get();
	}
	void ReleaseSounds() override {}
	void ReleaseChannels() override {}
	double GetMasterVolume() override { return 1; }
	void SetMasterVolume(double theVolume) override {}
	void Flush() override {}
	void SetCooperativeWindow(void* theHWnd, bool isWindowed) override {}
	void StopAllSounds() override { mStops++; }
	int GetFreeSoundId() override { return 0; }
	int GetNumSounds() override { return static_cast<int>(mLoaded.size()); }
};

// A picture made in memory: its size and the pixel (0xAARRGGBB) at each point.
struct Picture
{
	int mWidth;
	int mHeight;
	std::function<uint32_t(int, int)> mPixel;
};

class SceneApp : public Fenwix::GameApp
{
public:
	std::map<std::string, Picture> mPictures;
	std::map<std::string, int> mImageRequests;
	// What the scenes are told about the renderer; drawing goes wherever the test sends it.
	bool mIs3D = false;

	bool Is3DAccelerated() override { return mIs3D; }

	Fenwix::DDImage* GetImage(const Fenwix::FenwixString& theFileName, bool commitBits) override
	{
		mImageRequests[theFileName]++;
		auto aPicture = mPictures.find(theFileName);
		if (aPicture == mPictures.end())
			return GameApp::GetImage(theFileName, commitBits);
		Fenwix::DDImage* anImage = new Fenwix::DDImage(mDDInterface);
		anImage->Create(aPicture->second.mWidth, aPicture->second.mHeight);
		uint32_t* aBits = anImage->GetBits();
		for (int y = 0; y < aPicture->second.mHeight; y++)
			for (int x = 0; x < aPicture->second.mWidth; x++)
				aBits[y * aPicture->second.mWidth + x] = aPicture->second.mPixel(x, y);
		anImage->BitsChanged();
		return anImage;
	}
};

// Records every report of a scene, with the object's flags at the moment of the report, and runs
// an optional action inside it.
class PickupRecorder : public Fenwix::CEventListener
{
public:
	struct Report
	{
		int mIndex;
		uint32_t mFlags;
	};
	std::vector<Report> mReports;
	std::function<void(Fenwix::ScnFile*, int)> mAction;

	PickupRecorder() : CEventListener(0) {}
	void OnPickup(Fenwix::ScnFile* theFile, int theIndex) override
	{
		mReports.push_back({theIndex, theFile->objects[static_cast<size_t>(theIndex)]->flags});
		if (mAction)
			mAction(theFile, theIndex);
	}
	std::vector<int> Indexes() const
	{
		std::vector<int> anIndexes;
		for (const Report& aReport : mReports)
			anIndexes.push_back(aReport.mIndex);
		return anIndexes;
	}
};

// The atlas of the sample set's scene "Test", in memory: opaque at x 0-47 and half transparent at
// x 48-63.
inline Picture TestAtlas()
{
	return {64, 32, [](int x, int y) { return x < 48 ? 0xFF804020u : 0x80804020u; }};
}

// The points of the scene "Test" and the objects found there: the key lies under a cover that is
// opaque at its left and half transparent at its right.
inline void ExpectTestSceneHits(Fenwix::ScnFile& theScene)
{
	struct Query
	{
		const char* mWhat;
		int mX;
		int mY;
		int mExcept;
		bool mByRect;
		int mOffsetX;
		int mExpected;
	};
	const Query QUERIES[] = {
		{"the cover is translucent there", 110, 100, -1, false, 0, 0},
		{"the cover is opaque there", 90, 100, -1, false, 0, -1},
		{"by rectangle a decoration neither hits nor blocks", 90, 100, -1, true, 0, 0},
		{"right of both sectors", 120, 100, -1, false, 0, -1},
		{"the key left out", 100, 100, 0, false, 0, -1},
		{"the shake offset is taken off", 95, 100, -1, false, 5, -1},
		{"the portal is hidden", 500, 100, -1, false, 0, -1},
	};
	for (const Query& aQuery : QUERIES)
	{
		theScene.bSelectByRect = aQuery.mByRect;
		theScene.mOffsetX = aQuery.mOffsetX;
		EXPECT_EQ(aQuery.mExpected, theScene.GetObjectAt(aQuery.mX, aQuery.mY, aQuery.mExcept, false)) << aQuery.mWhat;
	}
	theScene.bSelectByRect = false;
	theScene.mOffsetX = 0;
}

// The names, items and pick-up of the scene "Test": the key's display name comes from the string
// table, the cover is a decoration and the portal a hidden one; the key alone is an item, and its
// pick-up ends after 1.5 s.
inline void ExpectTestSceneNamesItemsAndPickUp(Fenwix::ScnFile& theScene)
{
	using Fenwix::ScnObject;
	const ScnObject& aKey = *theScene.objects[0];
	EXPECT_EQ("Rusty key", aKey.mObjectName);
	EXPECT_EQ("Old key", aKey.mOriginalObjectName);
	const ScnObject& aPortal = *theScene.objects[2];
	EXPECT_EQ("Garden", aPortal.mPortal);
	EXPECT_TRUE(aPortal.bOffscreen);
	EXPECT_EQ(static_cast<uint32_t>(ScnObject::FLAG_EFFECT), aPortal.flags);
	EXPECT_EQ(0, aPortal.mAlpha);

	EXPECT_EQ(0, theScene.FindObjByNameID("rusty KEY"));
	EXPECT_EQ(0, theScene.FindObjByNameID("old_key_2"));
	EXPECT_EQ(255, theScene.FindObjType("cover"));
	EXPECT_EQ(1, theScene.FindObjType("Cover"));

	const ScnObject& aCover = *theScene.objects[1];
	EXPECT_EQ(std::vector<int>({1, 1, 1, 1}),
			  std::vector<int>({aCover.cropTop, aCover.cropBottom, aCover.cropLeft, aCover.cropRight}));
	theScene.FillItems(5, false);
	EXPECT_EQ(std::vector<int>({0}), theScene.mItems);

	PickupRecorder aListener;
	theScene.mOnPickup = &aListener;
	theScene.PickupObject(0, 900, 700);
	int aStep = 0;
	while (aListener.mReports.empty() && aStep < 1000)
	{
		theScene.Update(1.0f);
		aStep++;
	}
	// 1.5 s of steps of 0.01 s, summed in single precision, end one step late.
	EXPECT_EQ(151, aStep);
	EXPECT_EQ(std::vector<int>({0}), aListener.Indexes());
	theScene.mOnPickup = nullptr;
}

class SceneFixture : public ::testing::Test
{
protected:
	std::string mOldFolder;
	std::string mFolder;
	std::unique_ptr<SceneApp> mApp;
	// Owned by the application.
	FakeSoundManager* mSounds = nullptr;

	void SetUp() override
	{
		Fenwix::Test::AppTestDriver::PrepareEnvironment();
		const ::testing::TestInfo* aTest = ::testing::UnitTest::GetInstance()->current_test_info();
		mFolder = std::string(FENWIX_TEST_BINARY_DIR) + "/test-scenes/" + aTest->test_suite_name() + "." + aTest->name();
		std::filesystem::remove_all(mFolder);
		std::filesystem::create_directories(mFolder);
		char aBuffer[4096];
		mOldFolder = getcwd(aBuffer, sizeof(aBuffer)) != nullptr ? aBuffer : ".";
		ASSERT_EQ(0, chdir(mFolder.c_str()));
		mApp = std::make_unique<SceneApp>();
		mSounds = new FakeSoundManager();
		mApp->mSoundManager = mSounds;
	}

	void TearDown() override
	{
		mApp.reset();
		EXPECT_EQ(0, chdir(mOldFolder.c_str()));
		std::filesystem::remove_all(mFolder);
	}

	void WriteFile(const std::string& thePath, const std::string& theBytes)
	{
		std::filesystem::create_directories(std::filesystem::path(thePath).parent_path());
		FILE* aFile = fopen(thePath.c_str(), "wb");
		ASSERT_NE(nullptr, aFile);
		EXPECT_EQ(theBytes.size(), fwrite(theBytes.data(), 1, theBytes.size(), aFile));
		EXPECT_EQ(0, fclose(aFile));
	}

	// The scene's tables and its object list (theVariant 0: "n.dat", else "n_k.dat").
	void WriteScene(const std::string& theName, const std::string& theScr, const std::string& theDat,
					int theVariant = 0)
	{
		WriteFile("Data/" + theName + "/" + theName + ".scr", theScr);
		WriteDat(theName, theDat, theVariant);
	}

	void WriteDat(const std::string& theName, const std::string& theDat, int theVariant = 0)
	{
		std::string aStem = "Data/" + theName + "/" + theName;
		WriteFile(theVariant == 0 ? aStem + ".dat" : aStem + "_" + std::to_string(theVariant) + ".dat", theDat);
	}

	// The scene's atlas, as the scene asks for it.
	void SetAtlas(const std::string& theName, const Picture& thePicture)
	{
		mApp->mPictures["Data\\" + theName + "\\" + theName] = thePicture;
	}

	std::unique_ptr<Fenwix::ScnFile> Load(const std::string& theName, bool thePuzzleMode = false,
										  bool theLoadSounds = false, bool theLoadImagesNow = true)
	{
		return std::make_unique<Fenwix::ScnFile>(mApp.get(), theName, thePuzzleMode, theLoadSounds, theLoadImagesNow);
	}

	// The scene "named": one sector of 10 by 20 pixels, one type per name, each with one object at
	// (20 i, 20), with the given file flags.
	std::unique_ptr<Fenwix::ScnFile> LoadOnePerType(const std::vector<std::string>& theNames,
													const std::vector<int>& theFlags = {}, bool thePuzzleMode = false)
	{
		std::vector<SceneBytes::Type> aTypes;
		std::vector<int> aFrames;
		std::vector<SceneBytes::Record> aRecords;
		for (size_t i = 0; i < theNames.size(); i++)
		{
			aTypes.push_back({theNames[i], static_cast<int>(i)});
			aFrames.push_back(0);
			int aFlags = i < theFlags.size() ? theFlags[i] : 0;
			aRecords.push_back({static_cast<int>(20 * i), 20, static_cast<int>(i), aFlags});
		}
		WriteScene("named", SceneBytes::Scr({{0, 0, 10, 20}}, aFrames, aTypes), SceneBytes::Dat(aRecords));
		return Load("named", thePuzzleMode);
	}

	// The sample set's scene "Test", its files written by the scene writer, its atlas in memory.
	std::unique_ptr<Fenwix::ScnFile> LoadTestScene(bool theLoadImagesNow = true)
	{
		const Fenwix::DataGen::SceneSpec aScene = Fenwix::DataGen::TestSceneSpec();
		WriteScene(aScene.mName, Fenwix::DataGen::ScrBytes(aScene),
				   Fenwix::DataGen::DatBytes(aScene.mHeader, aScene.mObjects));
		SetAtlas(aScene.mName, TestAtlas());
		for (const auto& aString : aScene.mStrings)
			mApp->SetString(aString.first, Fenwix::StringToWString(aString.second));
		return Load(aScene.mName, false, false, theLoadImagesNow);
	}

	static void Steps(Fenwix::ScnFile& theScene, int theSteps)
	{
		for (int i = 0; i < theSteps; i++)
			theScene.Update(1.0f);
	}
};

} // namespace SceneTest

#endif
